// Maintenance of the previous plan's data (ECD register I157): the result form.
#include "workarea/VornFPAjustarApelidoPlanoEspec_U.h"

#include "workarea/VornGradesProcesso_U.h"

#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMcxStyles_U.h"
#include "host/framework/NGrade_U.h"
#include "host/framework/Nutilsessao_U.h"

namespace {
// Lists the accounts of type A and hangs a detail view under them. ConfigurarGerente sets up the
// main grid, its record filter and, when its dataset is published, the detail; ActConfigurarCxGrid
// lays the detail out later and does nothing while there is none. Once both are set up, entering
// either grid with the mouse repaints both through RepintarGrid.
const QString kTipoConta = QStringLiteral("TIPOCONTA");
} // namespace

void TVornFPAjustarApelidoPlanoEspec::ConfigurarGerente()
{
    TnFrmPowerParamcxGridCloseTab::ConfigurarGerente();
    // Registered before the main view is tested, so the action exists even when the method returns
    // early.
    AddActionProcesso(QStringLiteral("ActConfigurarCxGrid"), [this](TnAction&) { ActConfigurarCxGrid(); });
    TnGerentecxGrid* v = ViewPrincipal();
    if (!v)
        return;
    v->MostrarOcultarCustomizacaoRapidaColunas(false);
    v->MostrarOcultarRodape(false);
    // The argument is the opposite of the current option, not a fixed value: with barraPesquisa
    // on, this asks for off.
    v->MostrarOcultarBarraDePesquisa(!v->Opcoes().barraPesquisa);
    v->OnMouseEnter = [this](TnGerentecxGrid&) { RepintarGrid(); };
    // a null account type reads as synthetic: the grid lists analytic accounts only
    v->OnFiltrarRegistro = [](TnClientDataSet& ds) {
        // A dataset without the field ends like a null value: it reads as "S" and the record is
        // left out.
        const TField* f = ds.FindField(kTipoConta);
        return (f && !f->IsNull() ? f->AsString() : QStringLiteral("S")) == QStringLiteral("A");
    };
    // the previous plan's accounts of each account, when the process published them
    if (TnClientDataSet* det = Nutilform::DataSetDoNome(this, QStringLiteral("nClientDataSetDet")); det && !v->GetDetalhes(kDetalhe))
        v->CriarDetalhe(kDetalhe, det, QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CONTACTB"));
}

void TVornFPAjustarApelidoPlanoEspec::DoOnGetContentStyle(TnGerentecxGrid& view, TField*, TnEstilo& estilo)
{
    if (VornGradesProcesso::CampoIgual(view, kTipoConta, QStringLiteral("S")))
        estilo.Aplicar(nDMcxStyles().cxStyleSintetica);
    VornGradesProcesso::EstiloAlteracao(view, estilo, false);
}

void TVornFPAjustarApelidoPlanoEspec::ActConfigurarCxGrid()
{
    TnGerentecxGrid* d = FGerente.GetDetalhes(kDetalhe);
    if (!d)
        return;
    // In the cloud the existing bands are kept; elsewhere they are cleared before the fields are
    // laid out again.
    if (!Nutil::EhCloud())
        d->LimparBandas();
    d->ConfigurarGridFields(true, true);
    d->MostrarOcultarCustomizacaoRapidaColunas(false);
    d->ColumnAutoWidth(true);
    d->OnMouseEnter = [this](TnGerentecxGrid&) { RepintarGrid(); };
}

void TVornFPAjustarApelidoPlanoEspec::RepintarGrid()
{
    // The detail is absent until its dataset has been published, hence the test on each view.
    for (TnGerentecxGrid* g : {ViewPrincipal(), FGerente.GetDetalhes(kDetalhe)})
        if (g)
            g->Repintar();
}
