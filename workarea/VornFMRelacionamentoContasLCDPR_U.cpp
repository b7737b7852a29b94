// Relation of accounts to the rural cash book's origins of funds: the result form.
#include "workarea/VornFMRelacionamentoContasLCDPR_U.h"

#include "workarea/VornGradesProcesso_U.h"

#include "host/framework/NDMcxStyles_U.h"
#include "host/framework/NGerenteColunas_U.h"

// Sets up an account grid whose settings can be applied again on demand. ConfigurarGerente
// registers ActReconfigurarBandas under its name and then runs it once itself, so the first
// display and later reruns go through the same code.
void TVornFMRelacionamentoContasLCDPR::ConfigurarGerente()
{
    TnFrmPowerParamCxGrid::ConfigurarGerente();
    AddActionProcesso(QStringLiteral("ActReconfigurarBandas"), [this](TnAction&) { ActReconfigurarBandas(); });
    ActReconfigurarBandas();
}

void TVornFMRelacionamentoContasLCDPR::ActReconfigurarBandas()
{
    TnGerentecxGrid* v = ViewPrincipal();
    if (!v)
        return;
    VornGradesProcesso::EditavelSemPaineis(*v);
    // Hiding concerns the columns only: DoOnGetContentStyle still tests TIPOCONTA on the hidden
    // field.
    VornGradesProcesso::Ocultar(*v, QStringLiteral("TEMALTERACAO;CLASSIFCONTA;TIPOCONTA"));
    v->GerenteColunas().Editing(QStringLiteral("CODIGOEMPRESA;CONTACTB"), false);
}

void TVornFMRelacionamentoContasLCDPR::DoOnGetContentStyle(TnGerentecxGrid& view, TField*, TnEstilo& estilo)
{
    VornGradesProcesso::EstiloAlteracao(view, estilo, false);
    // In this dataset the text "1" marks a synthetic account.
    if (VornGradesProcesso::CampoIgual(view, QStringLiteral("TIPOCONTA"), QStringLiteral("1")))
        estilo.Aplicar(nDMcxStyles().cxStyleSintetica);
}
