// Date-range checks of the movement period and the entry filter.
#include "core/processing/VornPeriodoCtb_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NpqPowerParam_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Woconsts_U.h"

namespace VornPeriodoCtb {

namespace {
QDate LerData(const TnpqPowerParam& params, const QString& alias, bool vaziaInvalida, const QString& mensagem)
{
    const QString texto = params.VerificaParametro(alias) ? params.VerificaParametro(alias)->GetAsString().trimmed()
                                                          : QString();
    if (texto.isEmpty()) {
        if (vaziaInvalida)
            throw EnParam(alias, mensagem);
        return {};
    }
    const QDate data = StrToDateDef(texto);
    if (!data.isValid())
        throw EnParam(alias, mensagem);
    return data;
}
} // namespace

TVornPeriodoCtb Verificar(const TnpqPowerParam& params, const TVornRegrasPeriodoCtb& regras)
{
    TVornPeriodoCtb p;
    p.CodigoEmpresa = StrToIntDef(ExternalVar(QStringLiteral("gCodigoEmpresaAtiva")).trimmed(), 0);
    if (p.CodigoEmpresa <= 0)
        throw EnParam(regras.ParamInicial, Woconsts::VornSEmpresaFilialNaoSelecionado());
    p.DataInicial = LerData(params, regras.ParamInicial, regras.DataVaziaInvalida,
                            Woconsts::VornSPeriodoCtbInicialInvalido());
    p.DataFinal = LerData(params, regras.ParamFinal, regras.DataVaziaInvalida, Woconsts::VornSPeriodoCtbFinalInvalido());
    if (p.DataInicial.isValid() && p.DataFinal.isValid() && p.DataInicial > p.DataFinal)
        throw EnParam(regras.ParamInicial, Woconsts::VornSPeriodoCtbFinalMenor());

    const QVariantList cfg = Nutilproduto::PegarLinha(
        QStringLiteral("select DATAINICIALEXERC, DATAFINALEXERC, DATAINICIALLCTOUSU, DATAFINALLCTOUSU "
                       "from CFGEMPRESACTB where CODIGOEMPRESA = ?"),
        {p.CodigoEmpresa});
    if (cfg.size() < 4)
        throw EnParam(regras.ParamInicial, Woconsts::VornSEmpresaSemConfiguracao());
    p.DataInicialExerc = Nutilproduto::ParaData(cfg[0]);
    p.DataFinalExerc = Nutilproduto::ParaData(cfg[1]);
    p.DataInicialLctoUsu = Nutilproduto::ParaData(cfg[2]);
    p.DataFinalLctoUsu = Nutilproduto::ParaData(cfg[3]);

    if (regras.ExigirPeriodoUsuario && Vornsfuncoes_u::UsuarioLimitado()
        && (!p.DataInicialLctoUsu.isValid() || !p.DataFinalLctoUsu.isValid()))
        throw EnParam(regras.ParamInicial, Woconsts::VornSPeriodoLancUsuNaoEspecificado());

    // a missing date lies outside any fiscal year
    if (!p.DataInicial.isValid() || !p.DataFinal.isValid() || p.DataInicial < p.DataInicialExerc
        || p.DataFinal > p.DataFinalExerc)
        throw EnParam(regras.ParamInicial, Format(Woconsts::VornSPeriodoForaExercicioSocial(),
                                                  {DateToStr(p.DataInicialExerc), DateToStr(p.DataFinalExerc)}));
    return p;
}

void GravarGlobalEPadrao(const QString& nome, const QString& valor)
{
    SetExternalVar(QLatin1Char('g') + nome, valor);
    SetExternalVar(QLatin1Char('p') + nome + QStringLiteral("_Pad"), valor);
}

int EmpresaDaLinha(const TnDMClientDataSet& cadastro)
{
    TField* f = cadastro.Campo(QStringLiteral("CODIGOEMPRESA"));
    if (!f->IsNull())
        return f->AsInteger();
    return SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")).toInt();
}

} // namespace VornPeriodoCtb
