// Registry of forms by name and the default form of each kind of data module.
#include "host/ui/Nutilui_U.h"

#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmVisual_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/Nutilform_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/Nutilselecao_U.h"

#include "host/framework/Nutilarquivo_U.h"

#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QWidget>
#include <memory>

namespace Nutilui {

namespace {
// Turns a data module, or a bare name, into the Qt window that shows it, runs that window modally,
// and sizes and places it. The factories live in one process-wide map keyed by upper-cased name,
// which CriarFormDM consults before it falls back on the module's type. Both ShowFormModal
// overloads then take the same path: window, size from the form model, display hook, exec, answer,
// with errors shown and answered as false. The geometry functions stand apart and share the key
// built by ChaveJanela. The map is a function-local static, so a registration made during static
// initialisation finds it already built.
QHash<QString, TnFabricaForm>& Fabricas()
{
    static QHash<QString, TnFabricaForm> f;
    return f;
}
} // namespace

// The name is upper-cased here and in each lookup, so case does not matter; registering a name
// again replaces its factory.
void RegistrarForm(const QString& nome, TnFabricaForm fabrica) { Fabricas().insert(nome.toUpper(), std::move(fabrica)); }
void RemoverForm(const QString& nome) { Fabricas().remove(nome.toUpper()); }
bool FormRegistrado(const QString& nome) { return Fabricas().contains(nome.toUpper()); }

QWidget* CriarFormPorNome(const QString& nome, TnDM* dm, QWidget* parent)
{
    const auto it = Fabricas().constFind(nome.toUpper());
    return it == Fabricas().cend() ? nullptr : it.value()(dm, parent);
}

QWidget* CriarFormDM(TnDM* dm, QWidget* parent)
{
    if (!dm)
        return nullptr;
    // A factory that answers nullptr counts as no form, so the default for the module's type is
    // still tried.
    if (QWidget* w = CriarFormPorNome(dm->ClassName(), dm, parent))
        return w;
    if (auto* cad = dynamic_cast<TnDMClientDataSet*>(dm))
        return new TnFrmCadastro(cad, parent);
    if (auto* proc = dynamic_cast<TnDMPowerParam*>(dm))
        return new TnFrmPowerParam(proc, parent);
    return nullptr;
}

// The modal size the model asks for: maximised, fixed, or relative to the main window and
// centred on it; otherwise the form keeps the size it gave itself.
static void AplicarTamanhoModal(TnFrmVisual* form, QWidget* parent)
{
    Nutilform::TnForm* modelo = form->Modelo();
    if (!modelo)
        return;
    // Maximised wins over the other two sizes, which are then not read.
    if (modelo->Maximizado()) {
        form->setWindowState(form->windowState() | Qt::WindowMaximized);
        return;
    }
    if (modelo->LarguraModal() > 0)
        form->resize(modelo->LarguraModal(), modelo->AlturaModal());
    // The relative size starts from the width and height the form has by now, so a fixed size set
    // above is its base; without a main window it is skipped.
    const Nutilform::TnTamanhoRelativo relativo = modelo->Eventos().TamanhoRelativoPrincipal();
    const QWidget* principal = parent ? parent->window() : nullptr;
    if (!relativo.Definido() || !principal)
        return;
    int largura = form->width(), altura = form->height();
    modelo->Eventos().TamanhoModal(principal->width(), principal->height(), largura, altura);
    form->resize(largura, altura);
    if (relativo.centrar) {
        // With the main window centred at (600, 400), an 800x600 form gets its top left corner at
        // (201, 101).
        QRect r(QPoint(), QSize(largura, altura));
        r.moveCenter(principal->frameGeometry().center());
        form->move(r.topLeft());
    }
}

// A given selecao replaces the list the class itself asks for, and a user who gives up leaves
// before any window is made. The module is declared before the window, so the window built on it
// is destroyed first on each way out, exceptions included.
bool ShowFormModal(const QString& classe, QWidget* parent, const QString& selecao)
{
    try {
        std::unique_ptr<TnDM> dm(Nutilform::CriarDMNovo(classe));
        if (!dm)
            throw Exception(QStringLiteral("Classe \"%1\" não registrada.").arg(classe));
        if (!Nutilselecao::VerificarSelecao(selecao.isEmpty() ? dm->PegarVerificaSelecao() : selecao, parent))
            return false;
        std::unique_ptr<QWidget> w(CriarFormDM(dm.get(), parent));
        auto* form = dynamic_cast<TnFrmVisual*>(w.get());
        if (!form)
            throw Exception(QStringLiteral("A classe \"%1\" não tem formulário.").arg(classe));
        form->setWindowModality(Qt::ApplicationModal);
        AplicarTamanhoModal(form, parent);
        // The hook must run before exec(), which returns only when the window has closed.
        TnDialogosQt::AoExibir(form);
        form->exec();
        const bool confirmado = form->Confirmado();
        w.reset();
        return confirmado;
    } catch (const std::exception& e) {
        MostrarErro(e, parent);
        return false;
    }
}

// The module belongs to the caller and outlives the window: Reabrir() runs before the window is
// built and Fechado() after it is gone. A null module answers false without a message.
bool ShowFormModal(TnDM* dm, QWidget* parent)
{
    if (!dm)
        return false;
    try {
        if (dm->Form())
            dm->Form()->Eventos().Reabrir();
        std::unique_ptr<QWidget> w(CriarFormDM(dm, parent));
        auto* form = dynamic_cast<TnFrmVisual*>(w.get());
        if (!form)
            throw Exception(QStringLiteral("A classe \"%1\" não tem formulário.").arg(dm->ClassName()));
        form->setWindowModality(Qt::ApplicationModal);
        AplicarTamanhoModal(form, parent);
        TnDialogosQt::AoExibir(form);
        form->exec();
        const bool confirmado = form->Confirmado();
        w.reset();
        if (dm->Form())
            dm->Form()->Eventos().Fechado();
        return confirmado;
    } catch (const std::exception& e) {
        MostrarErro(e, parent);
        return false;
    }
}

namespace {
QString ChaveJanela(const QString& chave) { return QStringLiteral("Janelas/") + chave.toUpper(); }

// Saves the window's geometry as it closes.
class TGuardaGeometria : public QObject
{
public:
    // The window is the QObject parent, so the filter is deleted with it.
    TGuardaGeometria(QWidget* janela, QString chave) : QObject(janela), m_chave(std::move(chave)) {}
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() == QEvent::Close || e->type() == QEvent::Hide)
            if (auto* w = qobject_cast<QWidget*>(alvo); w && w->isVisible())
                GuardarGeometria(w, m_chave);
        return false;
    }

private:
    QString m_chave;
};
} // namespace

bool RestaurarGeometria(QWidget* janela, const QString& chave)
{
    const QByteArray g = Nutilarquivo::CriarINIPrograma()->value(ChaveJanela(chave)).toByteArray();
    // Also false when Qt rejects the stored bytes.
    return !g.isEmpty() && janela->restoreGeometry(g);
}

void GuardarGeometria(const QWidget* janela, const QString& chave)
{
    auto ini = Nutilarquivo::CriarINIPrograma();
    ini->setValue(ChaveJanela(chave), janela->saveGeometry());
}

// Each call installs one more filter, so call it once per window.
void LembrarGeometria(QWidget* janela, const QString& chave)
{
    RestaurarGeometria(janela, chave);
    janela->installEventFilter(new TGuardaGeometria(janela, chave));
}

void AjustarAoConteudo(QWidget* janela, const QSize& minimo, int linhas)
{
    if (QLayout* l = janela->layout())
        l->activate();
    QSize t = janela->sizeHint();
    // a grid's hint is a fixed small box: what its columns and rows need is added to it
    int maisLargura = 0, maisAltura = 0;
    for (const QTableView* v : janela->findChildren<QTableView*>()) {
        // isVisibleTo asks whether the grid would show once the window does, so the measuring
        // works before the first show.
        if (!v->isVisibleTo(janela) || !v->model())
            continue;
        const int barra = v->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const int vertical = v->verticalHeader()->isVisibleTo(janela) ? v->verticalHeader()->sizeHint().width() : 0;
        const int largura = vertical + v->horizontalHeader()->length() + 2 * v->frameWidth() + barra;
        const int n = std::min(v->model()->rowCount(), linhas);
        const int cabecalho = v->horizontalHeader()->isVisibleTo(janela) ? v->horizontalHeader()->sizeHint().height() : 0;
        const int altura = cabecalho + n * v->verticalHeader()->defaultSectionSize() + 2 * v->frameWidth() + barra;
        // The largest shortfall of a single grid counts, not the sum: grids lacking 120 and 80
        // pixels of width add 120.
        maisLargura = std::max(maisLargura, largura - v->sizeHint().width());
        maisAltura = std::max(maisAltura, altura - v->sizeHint().height());
    }
    t += QSize(std::max(0, maisLargura), std::max(0, maisAltura));
    t = t.expandedTo(minimo);
    // within the main window (the top of the parents), else within the screen
    const QWidget* principal = janela->parentWidget();
    while (principal && principal->parentWidget())
        principal = principal->parentWidget();
    const QScreen* tela = principal ? principal->screen() : janela->screen();
    QSize limite = tela ? tela->availableGeometry().size() : QSize(1280, 800);
    if (principal && principal->isVisible())
        limite = limite.boundedTo(principal->size());
    // room for the window's frame
    limite -= QSize(16, 40);
    // The limit beats both minimo and the layout's minimum: a visible main window of 1000x700
    // leaves 984x660, so a wish for 1200x500 becomes 984x500.
    janela->resize(t.boundedTo(limite).expandedTo(janela->minimumSizeHint().boundedTo(limite)));
}

} // namespace Nutilui
