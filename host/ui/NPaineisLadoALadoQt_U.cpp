// Side-by-side panels of a form model on screen.
#include "host/ui/NPaineisLadoALadoQt_U.h"

#include "host/framework/NControlesForm_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/ui/NControlesFormQt_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NEstiloQt_U.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

using namespace Nutilform;

// Draws a form model's top-level left and client panels as the two sides of a splitter, building
// labels, nested panels and grids recursively; the grids come from the caller's callback. Widths
// travel both ways: a drag is reported to the model's SplitterMovido hook, and a width changed in
// the model returns through an observer that resizes the widgets. The model is not owned and must
// outlive the splitter, whose destruction still calls it to end the observation.
const QString kLargura = QStringLiteral("width");

bool Lateral(const TnControleForm* c)
{
    auto* p = dynamic_cast<const TnPainel*>(c);
    if (!p || p->Parent())
        return false;
    const TnAlinhamento a = Alinhamento(p);
    return a == TnAlinhamento::Esquerda || a == TnAlinhamento::Cliente;
}

// The first match in the model's order wins; a second top-level panel with the same alignment is
// not drawn by this code.
TnPainel* PainelAlinhado(TnForm* modelo, TnAlinhamento alinhamento)
{
    for (TnPainel* p : modelo->ControlesDe<TnPainel>())
        if (!p->Parent() && Alinhamento(p) == alinhamento)
            return p;
    return nullptr;
}

// The splitter of the two panels: it keeps the left panel at the model's width as it resizes.
class TnDivisorLateral : public QSplitter
{
public:
    TnDivisorLateral(TnForm* modelo, TnPainel* esquerda, QWidget* pai)
        : QSplitter(Qt::Horizontal, pai), m_modelo(modelo), m_esquerda(esquerda)
    {
        // This name is what SplitterMovido receives. Without one in the layout it is derived from
        // the panel: "pnlA" gives "pnlASplitter".
        const QString nome = esquerda->Layout(QStringLiteral("NomeSplitter")).toString();
        setObjectName(nome.isEmpty() ? esquerda->Name() + QStringLiteral("Splitter") : nome);
        if (const int largura = esquerda->Layout(QStringLiteral("larguraSplitter")).toInt(); largura > 0)
            setHandleWidth(largura);
        setChildrenCollapsible(false);
        connect(this, &QSplitter::splitterMoved, this, [this](int posicao, int) {
            // Qt does not support exceptions leaving a slot, so an error of the hook is shown
            // here.
            try {
                m_modelo->Eventos().SplitterMovido(objectName(), posicao);
            } catch (const std::exception& e) {
                Nutilui::MostrarErro(e, this);
            }
        });
    }
    // The left panel at the width the model gives it (none: the splitter's own share).
    void AplicarLargura()
    {
        const int largura = m_esquerda->Layout(kLargura).toInt();
        // Does nothing until both panels are in and the splitter has a size; the resize that
        // follows applies the width.
        if (largura <= 0 || count() < 2 || width() <= 0)
            return;
        // The right side gets what is left: at 1000 wide with a 300 panel and a handle of 5, the
        // sizes are 300 and 695. The minimum of 1 covers a left width larger than the splitter.
        // setSizes does not emit splitterMoved, so this cannot loop back into the hook.
        setSizes({largura, std::max(1, width() - largura - handleWidth())});
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        // The base shares the new space between both sides first, and then the left one is put
        // back to the model's width. Where the model gives a width, a dragged one survives a
        // resize only if the model took it over.
        QSplitter::resizeEvent(e);
        AplicarLargura();
    }

private:
    TnForm* m_modelo;
    TnPainel* m_esquerda;
};

void AplicarLarguraFilho(QWidget* w, const TnPainel* p)
{
    // at most the model's width, so that the splitter may still narrow the panel
    if (const int largura = p->Layout(kLargura).toInt(); largura > 0)
        w->setMaximumWidth(largura);
}

// Records each nested panel's widget in `filhos` so that later width changes can find it; the
// panel passed in is not recorded. Controls other than labels, panels and grids are skipped.
QWidget* DesenharPainel(TnForm* modelo, TnPainel* painel, bool vertical,
                        const std::function<QWidget*(TnGrade*, QWidget*)>& grade,
                        QHash<TnControleForm*, QPointer<QWidget>>& filhos, QWidget* pai)
{
    auto* w = new QFrame(pai);
    w->setObjectName(painel->Name());
    Nutilui::AplicarEstilo(w, painel->Estilo());
    const bool borda = painel->Layout(QStringLiteral("borda")).toBool();
    // The selector names this frame, so the border does not spread to nested frames or to labels,
    // which are QFrames too.
    if (borda)
        w->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid gray; }").arg(painel->Name()));
    QBoxLayout* lay = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(w)) : new QHBoxLayout(w);
    lay->setContentsMargins(borda ? 2 : 0, borda ? 2 : 0, borda ? 2 : 0, borda ? 2 : 0);
    lay->setSpacing(vertical ? 2 : 0);
    const bool direita = painel->Layout(QStringLiteral("DaDireita")).toBool();
    // the children share the row up to their widths; the rest stays empty on the far side
    if (direita && !vertical)
        lay->addStretch(0);
    for (TnControleForm* c : modelo->Controles()) {
        if (c->Parent() != painel)
            continue;
        if (auto* r = dynamic_cast<TnRotulo*>(c)) {
            QLabel* l = Nutilui::CriarRotuloQt(r, w);
            if (borda)
                l->setAlignment(Qt::AlignCenter);
            l->setVisible(r->Visible());
            lay->addWidget(l);
        } else if (auto* p = dynamic_cast<TnPainel*>(c)) {
            QWidget* filho = DesenharPainel(modelo, p, p->Layout(QStringLiteral("Vertical")).toBool(), grade, filhos, w);
            // Expanding lets the children of a row share it until each reaches its maximum width.
            filho->setSizePolicy(QSizePolicy::Expanding, filho->sizePolicy().verticalPolicy());
            AplicarLarguraFilho(filho, p);
            filhos.insert(p, filho);
            lay->addWidget(filho, vertical ? 0 : 1);
        } else if (auto* g = dynamic_cast<TnGrade*>(c)) {
            if (QWidget* gw = grade(g, w))
                lay->addWidget(gw, 1);
        }
    }
    if (!direita && !vertical)
        lay->addStretch(0);
    if (const int altura = painel->Layout(QStringLiteral("height")).toInt(); altura > 0)
        w->setFixedHeight(altura);
    w->setVisible(painel->Visible());
    return w;
}

} // namespace

namespace Nutilui {

bool GradeEmPainelLateral(const TnGrade* grade)
{
    // The nearest top-level side panel above the grid decides. A client panel without a left one
    // does not count, because no splitter is made then.
    for (const TnControleForm* p = grade ? grade->Parent() : nullptr; p; p = p->Parent())
        if (Lateral(p))
            return PainelAlinhado(p->Form(), TnAlinhamento::Esquerda) != nullptr;
    return false;
}

QWidget* CriarPaineisLadoALado(TnForm* modelo, const std::function<QWidget*(TnGrade*, QWidget*)>& grade, QWidget* pai)
{
    TnPainel* esquerda = PainelAlinhado(modelo, TnAlinhamento::Esquerda);
    if (!esquerda)
        return nullptr;
    auto* divisor = new TnDivisorLateral(modelo, esquerda, pai);
    // Shared with the observer, which is called long after this function returns; the QPointer
    // reads as null once a child widget is gone.
    auto filhos = std::make_shared<QHash<TnControleForm*, QPointer<QWidget>>>();
    divisor->addWidget(DesenharPainel(modelo, esquerda, true, grade, *filhos, divisor));
    if (TnPainel* cliente = PainelAlinhado(modelo, TnAlinhamento::Cliente))
        divisor->addWidget(DesenharPainel(modelo, cliente, true, grade, *filhos, divisor));
    // The last side takes the extra space, which is the client panel when there is one.
    divisor->setStretchFactor(divisor->count() - 1, 1);
    // widths the model sets (its resize and splitter hooks) are followed
    const int observador = modelo->Observar([divisor, esquerda, filhos](TnForm&, TnControleForm* c) {
        if (c == esquerda)
            divisor->AplicarLargura();
        else if (auto* p = dynamic_cast<TnPainel*>(c); p && filhos->value(p))
            AplicarLarguraFilho(filhos->value(p), p);
    });
    // Ends the observation with the splitter, since the callback holds a plain pointer to it.
    QObject::connect(divisor, &QObject::destroyed, [modelo, observador] { modelo->DeixarDeObservar(observador); });
    return divisor;
}

} // namespace Nutilui
