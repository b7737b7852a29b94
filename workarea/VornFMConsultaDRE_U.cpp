// Income statement: the result form with the company tabs.
#include "workarea/VornFMConsultaDRE_U.h"

#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NGerenteColunas_U.h"
#include "host/framework/Nutilform_U.h"

// Shows the income statement on company tabs and opens the account ledger from a row. The set-up
// adds a named action that restores and refits the layout, while each run builds the tabs and then
// activates them in turn to fit them. A double click passes through several checks before the
// ledger is called with the parameters of this form, so the ledger covers the same period and
// branches as the statement.
void TVornFMConsultaDRE::ConfigurarGerente()
{
    TVornFMAbasEmpresa::ConfigurarGerente();
    AddActionProcesso(QStringLiteral("ActReconfigurarBandas"), [this](TnAction&) { ActReconfigurarBandasExecute(); });
}

void TVornFMConsultaDRE::actConfigurarCxGridExecute()
{
    AjustarAbasAtivando(MontarAbas(NomeObjetoAbas(), AbasBanded()));
}

void TVornFMConsultaDRE::ActReconfigurarBandasExecute()
{
    // The current layout becomes the default before the saved one is laid over it; fitting comes
    // last so that it works on the restored columns.
    FGerente.StoreAsDefaultConfig();
    FGerente.RestoreFormIniFile();
    FGerente.AutoAjustarCelula(true);
    if (TnGerentecxGrid* principal = ViewPrincipal())
        principal->MelhorAjuste();
}

void TVornFMConsultaDRE::ConfigurarColunas(TnGerentecxGrid& aba)
{
    OcultarCamposForaDasBandas(aba);
    // Set after the columns outside the bands are hidden, because that step could otherwise leave
    // SALDOATUAL out of sight.
    aba.GerenteColunas().Visivel(QStringLiteral("SALDOATUAL"), true);
    aba.GerenteColunas().VisivelParaCustomizacao(QStringLiteral("SALDOATUAL"), true);
}

void TVornFMConsultaDRE::nDBGridCellDblClick(TnGerentecxGrid& view, int, const QString&)
{
    TnClientDataSet* ds = view.DataSet();
    if (!ds || ds->IsEmpty())
        return;
    if (EdFindFieldControl(QStringLiteral("pGerarSomenteContasSinteticas")).GetAsString().trimmed() == QLatin1String("1"))
        return;
    const TField* tipo = ds->FindField(QStringLiteral("TIPOCLASSIFDREAS"));
    // Only "S" or a missing type field stops here; another value, even an empty one, goes on to
    // the ledger.
    if (!tipo || tipo->AsString() == QLatin1String("S"))
        return;
    if (!Nutilform::ClasseRegistrada(kClasseRazao)) {
        nShowMessage(kRazaoIndisponivel);
        return;
    }
    // A missing or null account is passed as empty text, and the ledger still opens.
    const TField* conta = ds->FindField(CampoContaRazao());
    auto texto = [this](const char* alias) { return EdFindFieldControl(QLatin1String(alias)).GetAsString(); };
    // The company comes from the tab's dataset name without its first three characters, so "abc12"
    // gives "12"; the other values come from the form's parameter controls.
    Nutilform::ShowPowerParam(kClasseRazao,
                              {QStringLiteral("pCodigoEmpresa=") + ds->Name.mid(3),
                               QStringLiteral("pCodigoEstab=") + texto("pCodigoEstab"),
                               QStringLiteral("pContaCtb=") + (conta && !conta->IsNull() ? conta->AsString().trimmed() : QString()),
                               QStringLiteral("pDataInicial=") + texto("pDataInicial"),
                               QStringLiteral("pDataFinal=") + texto("pDataFinal"),
                               QStringLiteral("pTipoSaldoCtb=") + texto("pTipoSaldo")},
                              {true, true, false, true, -1, -1, false});
}
