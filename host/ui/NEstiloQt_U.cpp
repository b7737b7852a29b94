// Style hints on widgets.
#include "host/ui/NEstiloQt_U.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace Nutilui {

// Translates the model's style hints into Qt colours, fonts, palettes and rich text. CorQt is the
// base for both outputs: AplicarEstilo puts its colours in a widget's palette and HtmlEstilo
// writes them as CSS. System colour numbers are looked up in the application palette at each call,
// the others are split into their components. AplicarEstilo also leaves a mark on the widget,
// which later tells it whether there is a style to undo.
QColor CorQt(int cor)
{
    if (Nutilestilo::CorSistema(cor)) {
        // the application's look, so a theme change follows
        const QPalette p = QGuiApplication::palette();
        switch (cor) {
        case Nutilestilo::clWindow: return p.color(QPalette::Base);
        case Nutilestilo::clWindowText: return p.color(QPalette::Text);
        case Nutilestilo::clHighlight: return p.color(QPalette::Highlight);
        case Nutilestilo::clHighlightText: return p.color(QPalette::HighlightedText);
        case Nutilestilo::clBtnFace: return p.color(QPalette::Button);
        case Nutilestilo::clGrayText: return p.color(QPalette::Disabled, QPalette::Text);
        case Nutilestilo::clBtnText: return p.color(QPalette::ButtonText);
        default: return p.color(QPalette::WindowText);
        }
    }
    return QColor(Nutilestilo::Vermelho(cor), Nutilestilo::Verde(cor), Nutilestilo::Azul(cor));
}

// Bold is set either way, so a style without it removes the base's bold; size and family change
// only when the style gives them.
QFont FonteQt(QFont base, const TnEstilo& estilo)
{
    base.setBold(estilo.negrito);
    if (estilo.tamanho > 0)
        base.setPointSize(estilo.tamanho);
    if (!estilo.fonte.isEmpty())
        base.setFamilies({estilo.fonte});
    return base;
}

void AplicarEstilo(QWidget* w, const TnEstilo& estilo)
{
    if (!w)
        return;
    // Dynamic property marking widgets styled here. Without it, an empty style would also wipe
    // fonts and palettes set elsewhere.
    const char* marca = "vornEstilo";
    if (estilo.Vazio()) {
        if (w->property(marca).toBool()) {
            // back to what the parent gives
            w->setFont(QFont());
            w->setPalette(QPalette());
            w->setAutoFillBackground(false);
            w->setProperty(marca, false);
        }
        return;
    }
    w->setFont(FonteQt(w->font(), estilo));
    QPalette p = w->palette();
    if (Nutilestilo::TemCor(estilo.cor))
        for (QPalette::ColorRole papel : {QPalette::WindowText, QPalette::Text})
            p.setColor(papel, CorQt(estilo.cor));
    if (Nutilestilo::TemCor(estilo.corFundo))
        for (QPalette::ColorRole papel : {QPalette::Window, QPalette::Base})
            p.setColor(papel, CorQt(estilo.corFundo));
    w->setPalette(p);
    // A plain widget such as a label paints its Window colour only with this switched on.
    w->setAutoFillBackground(Nutilestilo::TemCor(estilo.corFundo));
    w->setProperty(marca, true);
}

QString HtmlEstilo(const QString& texto, const TnEstilo& estilo)
{
    // Escaped even without a style, so the result can go into rich text either way.
    const QString t = texto.toHtmlEscaped();
    if (estilo.Vazio())
        return t;
    // Bold at 12 points gives "font-weight:bold;font-size:12pt;"; hints that are not set add
    // nothing.
    QString css;
    if (estilo.negrito)
        css += QStringLiteral("font-weight:bold;");
    if (estilo.tamanho > 0)
        css += QStringLiteral("font-size:%1pt;").arg(estilo.tamanho);
    if (!estilo.fonte.isEmpty())
        css += QStringLiteral("font-family:'%1';").arg(estilo.fonte.toHtmlEscaped());
    if (Nutilestilo::TemCor(estilo.cor))
        css += QStringLiteral("color:%1;").arg(CorQt(estilo.cor).name());
    if (Nutilestilo::TemCor(estilo.corFundo))
        css += QStringLiteral("background-color:%1;").arg(CorQt(estilo.corFundo).name());
    // Both values go in with one arg call, so a "%1" inside the text is not taken as a
    // placeholder.
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(css, t);
}

} // namespace Nutilui
