// Ledger-by-account result frame.
#include "workarea/VornFMConsultaContaCtb_U.h"

#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMcxStyles_U.h"
#include "host/framework/NpqPowerParam_U.h"

// Sets up the ledger grid's footer, sends a double click on to the process action
// "nActAbrirLctoCtb" and picks the style of each cell as it is drawn. Styling reads the current
// row of the view's dataset, so it depends on the query delivering CONTACTB; without that field no
// style is applied.
void TVornFMConsultaContaCtb::ConfigurarGerente()
{
    TnFrmPowerParamCxGrid::ConfigurarGerente();
    TnGerentecxGrid* v = ViewPrincipal();
    if (!v)
        return;
    v->SetFooterMultiSummaries(false);
    v->MostrarOcultarRodape();
    v->MostrarRodapeQuandoAgruparColunas(true);
}

void TVornFMConsultaContaCtb::nDBGridCellDblClick(TnGerentecxGrid&, int, const QString&)
{
    if (TnpqPowerParam* pq = Parametros())
        pq->ExecutarAction(QStringLiteral("nActAbrirLctoCtb"));
}

void TVornFMConsultaContaCtb::DoOnGetContentStyle(TnGerentecxGrid& view, TField* campo, TnEstilo& estilo)
{
    TnClientDataSet* ds = view.DataSet();
    if (!ds || !campo)
        return;
    TField* conta = ds->FindField(QStringLiteral("CONTACTB"));
    if (!conta)
        return;
    const TnDMcxStyles& s = nDMcxStyles();
    if (conta->IsNull())
        estilo.Aplicar(s.cxStyleSemConta);
    // The rules below concern the balance cell alone, while the style for a null account above
    // reaches every cell of the row.
    if (campo->FieldName().compare(QLatin1String("VALORSALDOCTB"), Qt::CaseInsensitive) != 0)
        return;
    TField* anterior = ds->FindField(QStringLiteral("VALORSALDOANT"));
    if (anterior && !anterior->IsNull())
        estilo.Aplicar(s.cxStyleSaldoAnterior);
    TField* natureza = ds->FindField(QStringLiteral("NATURCONTA"));
    const QString saldo = campo->AsString().trimmed();
    // The last character of the balance text is its nature: "150,00D" on an account of nature "C"
    // compares "D" with "C" and turns red.
    if (!conta->IsNull() && natureza && !saldo.isEmpty() && saldo.right(1) != natureza->AsString().trimmed()) {
        // red wins over the opening-balance style
        estilo = TnEstilo();
        estilo.Aplicar(s.cxStyleVermelho);
    }
}
