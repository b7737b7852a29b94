// Movement period dialog.
#include "core/processing/VornDPPeriodoMovimento_U.h"

#include "core/processing/VornPeriodoCtb_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NUtilSPEDContabil_U.h"

namespace {
// These names serve three times: the dialog declares its parameters under them, the period check
// reads its values by them, and a refusal is raised against the start date by the same name. A
// name changed in one place alone would break that link.
const QString kInicial = QStringLiteral("pDATALCTOCTB_MAIORIGUAL");
const QString kFinal = QStringLiteral("pDATALCTOCTB_MENORIGUAL");

TVornRegrasPeriodoCtb Regras()
{
    // Only the two parameter names are set; the other rules keep the defaults of the type.
    TVornRegrasPeriodoCtb r;
    r.ParamInicial = kInicial;
    r.ParamFinal = kFinal;
    return r;
}

// The range checked, with the refusal of a range that straddles the company's SPED option date.
TVornPeriodoCtb VerificarPeriodo(const TnpqPowerParam& params)
{
    // The general check runs first, so the option date is only compared with a range that has
    // already passed it.
    const TVornPeriodoCtb p = VornPeriodoCtb::Verificar(params, Regras());
    TnUtilSPEDContabil& sped = ControleSPEDContabil();
    // Company and final date must be set before the option is queried, since the object is
    // obtained by reference and asked about whatever it was last given.
    sped.SetCodigoEmpresa(p.CodigoEmpresa);
    sped.SetDataFinal(p.DataFinal);
    if (sped.GetEhOpSPEDCtb()) {
        const QDate opcao = sped.GetDataOpcao();
        // With an option date of 01/07, June alone passes and so does July alone, because a range
        // may start on the date itself. 15/06 to 01/07 is refused: the end is inclusive.
        if (p.DataInicial < opcao && opcao <= p.DataFinal)
            throw EnParam(kInicial, QStringLiteral("Esta empresa é optante do SPED em ")
                                        + opcao.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(".")
                                        + QLatin1Char('\n')
                                        + QStringLiteral("Informe um período anterior ou posterior a esta data."));
    }
    return p;
}

// Every global value of one bound: g<X>, p<X>, p<X>_Pad, g<X>Ativa for the accounting and bank names.
void GravarGlobais(const QString& sufixo, const QString& texto)
{
    // For MAIORIGUAL the first pass writes pDATALCTOCTB_MAIORIGUAL, the very name of this dialog's
    // start parameter.
    for (const char* base : {"DATALCTOCTB_", "DATALCTOBANC_"}) {
        const QString nome = QLatin1String(base) + sufixo;
        VornPeriodoCtb::GravarGlobalEPadrao(nome, texto);
        SetExternalVar(QLatin1Char('p') + nome, texto);
        SetExternalVar(QLatin1Char('g') + nome + QStringLiteral("Ativa"), texto);
    }
}
} // namespace

TVornDPPeriodoMovimento::TVornDPPeriodoMovimento()
{
    Menu.categoria = QStringLiteral("10 Configurações");
    Menu.caption = QStringLiteral("Selecionar Período Movimentos");
    Menu.atalho = QStringLiteral("F8");
    Menu.imagem = 91;
    Menu.controlaDireito = false;
    CaptionProcesso = Menu.caption;
    npqPowerParam.Add({TnDefParam(kInicial, QStringLiteral("Data Inicial"), TnTipoParam::Data),
                       TnDefParam(kFinal, QStringLiteral("Data Final"), TnTipoParam::Data)});
}

QString TVornDPPeriodoMovimento::NomesSelecaoPeriodo()
{
    // Must list the same four names that Executar adds to the selection, separated by semicolons.
    return QStringLiteral("DATALCTOCTB_MAIORIGUAL;DATALCTOCTB_MENORIGUAL;DATALCTOBANC_MAIORIGUAL;DATALCTOBANC_MENORIGUAL");
}

// The returned period is dropped; only the exception matters here. Executar checks again to get
// the dates.
void TVornDPPeriodoMovimento::ValidarDado() { VerificarPeriodo(npqPowerParam); }

void TVornDPPeriodoMovimento::Executar()
{
    TnDMPowerParam::Executar();
    // Checked before the first write below, so a refused range leaves the selection and the
    // globals as they were.
    const TVornPeriodoCtb p = VerificarPeriodo(npqPowerParam);

    TnSelecao& selecao = SelecaoAtual();
    selecao.Add(QStringLiteral("DATALCTOCTB_MAIORIGUAL"), p.DataInicial);
    selecao.Add(QStringLiteral("DATALCTOBANC_MAIORIGUAL"), p.DataInicial);
    selecao.Add(QStringLiteral("DATALCTOCTB_MENORIGUAL"), p.DataFinal);
    selecao.Add(QStringLiteral("DATALCTOBANC_MENORIGUAL"), p.DataFinal);
    const QString inicio = DateToStr(p.DataInicial);
    SetExternalVar(QStringLiteral("gDataInicialAtivo"), inicio);
    GravarGlobais(QStringLiteral("MAIORIGUAL"), inicio);
    GravarGlobais(QStringLiteral("MENORIGUAL"), DateToStr(p.DataFinal));
    // a period chosen here is no longer the automatic one a process may have set
    SetExternalVar(QStringLiteral("gDATALCTOCTB_AUTOMATICO"), QString());

    // Comes after all the writes, so that a register reloading now finds the new range.
    Nutilform::ReconfigurarDM(NomesSelecaoPeriodo());
    // the period is set: its dialog closes
    if (Form())
        Form()->Eventos().Fechar(true);
}
