// Q100 entry generation: the result form.
#include "workarea/VornFPGerarLancamentosQ100_U.h"

#include "posting/VornAbrirLctoCtbIndividual_U.h"

#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NGerenteColunas_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Woconsts_U.h"

// Registers the form's interface, sets up the grid on top of the base set-up and ties a double
// click to the posted entry. The click takes its keys from the current row of the view's dataset,
// opens the entry and, if the user agrees, runs the process's "actExecutar" to load the list
// again. The form loads no data itself.
void TVornFPGerarLancamentosQ100::DescreverClasse(Nutilform::TnClassInfo& info)
{
    info.AddInterface<TVornFPGerarLancamentosQ100, IFormGerarLancamentosQ100>();
}

void TVornFPGerarLancamentosQ100::ConfigurarGerente()
{
    TnFrmPowerParamcxGridCloseTab::ConfigurarGerente();
    TnGerentecxGrid* v = ViewPrincipal();
    if (!v)
        return;
    v->MostrarOcultarRodape(false);
    v->PodeSelecionarCelula(false);
    v->SetCamposOrdem({QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CHAVELCTOCTB")});
    v->GerenteColunas().ReadOnly(QStringLiteral("COMPLHIST"), true);
    v->GerenteColunas().VisivelParaCustomizacao(QStringLiteral("COMPLHIST"), false);
    v->CaixaMarcacao(QStringLiteral("GRAVAR"), QStringLiteral("1"), QStringLiteral("0"), true);
}

void TVornFPGerarLancamentosQ100::nDBGridCellDblClick(TnGerentecxGrid& view, int, const QString&)
{
    TnClientDataSet* ds = view.DataSet();
    // A missing dataset, an empty one and an absent field all give null here, so the one test
    // below covers them together with a null key.
    const TField* chave = ds && !ds->IsEmpty() ? ds->FindField(QStringLiteral("CHAVELCTOCTB")) : nullptr;
    if (!chave || chave->IsNull())
        return;
    const TField* empresa = ds->FindField(QStringLiteral("CODIGOEMPRESA"));
    // refused for another company than the logged one: nothing was shown, nothing to reload
    if (!VornAbrirLctoCtbIndividual::Abrir(empresa ? empresa->AsInteger() : 0, chave->AsLargeInt(), false))
        return;
    // Only answer 0, the position of "Sim" in the button list, starts the reload; another answer
    // leaves the rows as they are.
    if (nMessageDlg(Woconsts::VornSCalcSaldosRazaoContasCtb(), TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não")})
        == 0)
        if (TnpqPowerParam* pq = Parametros())
            pq->ExecutarAction(QStringLiteral("actExecutar"));
}

QString TVornFPGerarLancamentosQ100::GetNomeColunaSelecionada()
{
    const TnGerentecxGrid* v = ViewPrincipal();
    if (!v || v->CampoAtual().isEmpty())
        return {};
    // A current field whose column is hidden counts as no selection and gives an empty name.
    const TnColunaGrid* c = v->Coluna(v->CampoAtual());
    return c && c->visivel ? c->campo : QString();
}
