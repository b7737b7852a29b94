// Journal-entry query result frame.
#include "workarea/VornFMConsultaLctoctb_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NGerenteColunas_U.h"
#include "host/framework/NpqPowerParam_U.h"

// Prepares the entries grid with its footer sums and opens the clicked entry through the process
// action "ActAbrirCadastro". The virtual CampoValor and LarguraTipoLancamento let a derived form
// reuse this set-up with another value column and width. Sums and widths are set before the layout
// is stored, so that they belong to the default.
void TVornFMConsultaLctoctb::ConfigurarGerente()
{
    TnFrmPowerParamCxGrid::ConfigurarGerente();
    TnGerentecxGrid* v = ViewPrincipal();
    if (!v)
        return;
    v->SetFooterMultiSummaries(false);
    v->MostrarOcultarRodape(true);
    v->MostrarRodapeQuandoAgruparColunas(true);
    v->GerenteColunas().AlterarLargura({QStringLiteral("HISTORICO"), QStringLiteral("TIPOLANCAMENTO")}, {80, LarguraTipoLancamento()});
    v->CriarColunasSomatoriasNoRodapeParaFieldsNumericos({CampoValor()});
    v->CriarColunasSomatoriasNoRodapeDeGrupoParaFieldsNumericos({CampoValor()});
    v->SetGravarCfgGrid(true);
    v->StoreAsDefaultConfig();
    // the saved layout over the default one
    v->RestoreFormIniFile();
}

void TVornFMConsultaLctoctb::nDBGridCellDblClick(TnGerentecxGrid& view, int linha, const QString&)
{
    // a group row (no entry under it) opens nothing
    TnClientDataSet* ds = view.DataSet();
    // Rows count from 1: with 10 records, 1 to 10 are accepted, while 0 and 11 are ignored.
    if (!ds || linha < 1 || linha > ds->RecordCount())
        return;
    if (TnpqPowerParam* pq = Parametros())
        pq->ExecutarAction(QStringLiteral("ActAbrirCadastro"));
}
