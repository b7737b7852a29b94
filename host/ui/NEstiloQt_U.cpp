// Style hints on widgets.
#include "host/ui/NEstiloQt_U.h"

#include <QFont>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace Nutilui {

QColor CorQt(int cor) { return QColor(Nutilestilo::Vermelho(cor), Nutilestilo::Verde(cor), Nutilestilo::Azul(cor)); }

void AplicarEstilo(QWidget* w, const TnEstilo& estilo)
{
    if (!w)
        return;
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
    QFont f = w->font();
    f.setBold(estilo.negrito);
    if (estilo.tamanho > 0)
        f.setPointSize(estilo.tamanho);
    w->setFont(f);
    QPalette p = w->palette();
    if (estilo.cor >= 0)
        for (QPalette::ColorRole papel : {QPalette::WindowText, QPalette::Text})
            p.setColor(papel, CorQt(estilo.cor));
    if (estilo.corFundo >= 0)
        for (QPalette::ColorRole papel : {QPalette::Window, QPalette::Base})
            p.setColor(papel, CorQt(estilo.corFundo));
    w->setPalette(p);
    w->setAutoFillBackground(estilo.corFundo >= 0);
    w->setProperty(marca, true);
}

QString HtmlEstilo(const QString& texto, const TnEstilo& estilo)
{
    const QString t = texto.toHtmlEscaped();
    if (estilo.Vazio())
        return t;
    QString css;
    if (estilo.negrito)
        css += QStringLiteral("font-weight:bold;");
    if (estilo.tamanho > 0)
        css += QStringLiteral("font-size:%1pt;").arg(estilo.tamanho);
    if (estilo.cor >= 0)
        css += QStringLiteral("color:%1;").arg(CorQt(estilo.cor).name());
    if (estilo.corFundo >= 0)
        css += QStringLiteral("background-color:%1;").arg(CorQt(estilo.corFundo).name());
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(css, t);
}

} // namespace Nutilui
