// Rural cash-book forms with an apportionment detail: the common result form.
#include "workarea/VornFMRateioLCDPR_U.h"

#include "workarea/VornGradesProcesso_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NGerenteColunas_U.h"

namespace {
// Builds a main grid with an apportionment detail under each row and lets derived forms supply the
// columns, detail name and link field. The set-up configures the main grid, creates the detail
// grid from it, applies one set of column rules to each and registers the actions. Some actions
// fold or unfold the details; others copy grid state into parameters, where the process can read
// it.
void AplicarColunas(TnGerentecxGrid& v, const QString& bloqueadas, const QString& ocultas, const QString& naoCustomizaveis)
{
    VornGradesProcesso::Bloquear(v, bloqueadas);
    VornGradesProcesso::Ocultar(v, ocultas, true);
    v.GerenteColunas().VisivelParaCustomizacao(naoCustomizaveis, false);
}

void SetParametro(TnpqPowerParam* pq, const QString& alias, const QString& valor)
{
    // A missing process or parameter is passed over, so a process that lacks the alias can still
    // run the action.
    if (TnParam* p = pq ? pq->VerificaParametro(alias) : nullptr)
        p->SetValue(valor);
}
} // namespace

void TVornFMRateioLCDPR::ConfigurarGerente()
{
    TnFrmPowerParamcxGridCloseTab::ConfigurarGerente();
    TnGerentecxGrid* v = ViewPrincipal();
    // Without a main view the set-up ends here, with neither a detail grid nor any of the actions
    // below.
    if (!v)
        return;
    VornGradesProcesso::EditavelSemExclusao(*v);
    v->MostrarOcultarCustomizacaoRapidaColunas(true);
    QStringList todas;
    for (const TnColunaGrid& c : v->Colunas())
        todas << c.campo;
    // Every column is unlocked first and the derived form's list is locked afterwards; the reverse
    // order would undo those locks.
    v->GerenteColunas().ReadOnly(todas.join(u';'), false);
    const TColunasGrade principal = ColunasPrincipal();
    AplicarColunas(*v, principal.bloqueadas, principal.ocultas, principal.naoCustomizaveis);

    // The detail grid hangs on the main view and is linked by CampoVinculo; the pointer is kept so
    // that derived forms can reach the grid after this set-up.
    FGerenteCxGridRateioProdutor = VornGradesProcesso::CriarDetalhePublicado(*this, *v, NomeDetalhe(), CampoVinculo(), dsRateioProdutor);
    TnGerentecxGrid& d = *FGerenteCxGridRateioProdutor;
    // Routes the detail's cell styling to this form's virtual method, so an override covers the
    // detail grid too.
    d.SetDoOnGetContentStyle([this](TnGerentecxGrid& view, TField* f, TnEstilo& e) { DoOnGetContentStyle(view, f, e); });
    VornGradesProcesso::EditavelSemPaineis(d);
    const TColunasGrade detalhe = ColunasDetalhe();
    AplicarColunas(d, detalhe.bloqueadas, detalhe.ocultas, detalhe.naoCustomizaveis);

    AddActionProcesso(QStringLiteral("ActMostrarGrid"), [this](TnAction&) { ActMostrarGrid(); });
    AddActionProcesso(QStringLiteral("ActExpandirGridDetalhe"), [this](TnAction&) { ActExpandirGridDetalhe(true); });
    AddActionProcesso(QStringLiteral("ActRecolherGridDetalhe"), [this](TnAction&) { ActExpandirGridDetalhe(false); });
    AddActionProcesso(QStringLiteral("ActFiltro"), [this](TnAction&) { ActFiltro(); });
    AddActionProcesso(QStringLiteral("ActGetFieldReplicar"), [this](TnAction&) { ActGetFieldReplicar(); });
    // Called last, when both grids and the common actions are in place.
    AdicionarAcoes();
}

void TVornFMRateioLCDPR::DoOnGetContentStyle(TnGerentecxGrid& view, TField*, TnEstilo& estilo)
{
    // The field is ignored, so the style does not depend on which column is drawn.
    VornGradesProcesso::EstiloAlteracao(view, estilo, true);
}

void TVornFMRateioLCDPR::ActMostrarGrid()
{
    if (TnGerentecxGrid* v = ViewPrincipal())
        VornGradesProcesso::ExpandirDetalhes(*v, true);
}

void TVornFMRateioLCDPR::ActExpandirGridDetalhe(bool expandir)
{
    if (TnGerentecxGrid* v = ViewPrincipal())
        VornGradesProcesso::ExpandirDetalhes(*v, expandir);
}

void TVornFMRateioLCDPR::ActFiltro()
{
    // Copies the grid's filter text as it stands at this moment; a later change reaches pFiltro
    // only when the action runs again.
    if (TnGerentecxGrid* v = ViewPrincipal())
        SetParametro(Parametros(), QStringLiteral("pFiltro"), v->TextoFiltro());
}

void TVornFMRateioLCDPR::ActGetFieldReplicar()
{
    // Hands over the view's current column, so the process has to run this while the wanted column
    // is still the current one.
    if (TnGerentecxGrid* v = ViewPrincipal())
        SetParametro(Parametros(), QStringLiteral("pFieldReplicar"), v->CampoAtual());
}
