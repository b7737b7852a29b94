// Consolidated statement balances: the process.
#include "entry/consolidation/VornDPGerarSaldoDREPlanoConsolidado_U.h"

#include "entry/consolidation/nGerarSaldoDREPlanoConsolidadoFactory_U.h"
#include "host/core/Conversoes_U.h"
#include "host/framework/NAction_U.h"

#include <QScopeGuard>

using namespace saldodre;

TVornDPGerarSaldoDREPlanoConsolidado::TVornDPGerarSaldoDREPlanoConsolidado()
{
    Menu.categoria = QStringLiteral("Processos");
    Menu.caption = QStringLiteral("Gerar Saldo DRE Plano Consolidado");
    Menu.controlaDireito = false;
    Menu.pacote = QStringLiteral("Entry");
    CaptionProcesso = QStringLiteral("Gerar Saldos Demontrações Contábeis - Plano Consolidado");
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam("pTipoSaldoCtb", "Tipo Saldo Contábil", T::Combo, "0").Itens("Societário=0;Fiscal=1").Requerido()
            .Hint("Selecione o tipo do saldo contábil a calcular"),
        TnDefParam("pTipoDemonstracao", "Demonstração", T::Combo, "1").Itens("DRE=1;DFCD=2;DFCI=3").Requerido()
            .Hint("Informe qual o tipo de demonstração que deseja configurar no plano padrão selecionado"),
        TnDefParam("pDetalharPorEmpresa", "Detalhar Saldo por Empresa", T::SimNao, "0").Dicionario("DICSIMNAO")
            .Requerido(),
        TnDefParam("pDataInicial", "Data Inicial", T::Data).Dicionario("DICDATA").Requerido()
            .Hint("Informe a data inicial do filtro"),
        TnDefParam("pDataFinal", "Data Final", T::Data).Dicionario("DICDATA").Requerido()
            .Hint("Informe a data final do filtro"),
        TnDefParam("pGrupoEmpresarial", "Grupo Empresarial", T::Texto).Dicionario("CODIGORELACAOEMP").Requerido(),
        TnDefParam("pCodigoEmpresa", "Empresa", T::MultiSelecao).Dicionario("CODIGOEMPRESA").MultiSelecao()
            .Hint("Informe apenas um código empresa"),
        TnDefParam("pFiltroOrigemLcto", "Filtro Origem Lançamentos", T::Texto).Dicionario("CODIGOORIGLCTOCTB"),
        TnDefParam("pCodigoIdioma", "Idioma", T::Texto).Dicionario("CODIGOIDIOMA")
            .Hint("Informe o código do idioma ou deixe em branco para não considerar"),
        TnDefParam("pCodigoMoeda", "Moeda", T::Texto, "0").Hint("Informe o código da moeda para conversão"),
    });
}

void TVornDPGerarSaldoDREPlanoConsolidado::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    if (TnAction* a = GerarActionMenu(lista, Menu, onExecute))
        a->SetControlaDireito(false);
}

void TVornDPGerarSaldoDREPlanoConsolidado::LimparParamsINI()
{
    TnDMPowerParam::LimparParamsINI();
    static const std::pair<const char*, const char*> kReset[] = {
        {"pTipoSaldoCtb", "0"}, {"pTipoDemonstracao", "1"}, {"pDetalharPorEmpresa", "0"}, {"pDataInicial", ""},
        {"pDataFinal", ""}, {"pGrupoEmpresarial", ""}, {"pCodigoEmpresa", ""}, {"pFiltroOrigemLcto", ""},
        {"pCodigoIdioma", ""}, {"pCodigoMoeda", ""},
    };
    for (const auto& [alias, valor] : kReset)
        npqPowerParam.Param(QLatin1String(alias)).SetValue(QString::fromUtf8(valor));
}

TConfigSaldoDRE TVornDPGerarSaldoDREPlanoConsolidado::LerConfig()
{
    TnpqPowerParam& p = npqPowerParam;
    const auto inteiro = [&p](const char* alias, int padrao) {
        return StrToIntDef(p.Param(QLatin1String(alias)).GetAsString().trimmed(), padrao);
    };
    TConfigSaldoDRE c;
    c.TipoSaldoCtb = inteiro("pTipoSaldoCtb", 0);
    c.TipoDemonstracao = inteiro("pTipoDemonstracao", 1);
    c.DetalharPorEmpresa = inteiro("pDetalharPorEmpresa", 0) == 1;
    c.DataInicial = p.Param(QStringLiteral("pDataInicial")).GetAsDate();
    c.DataFinal = p.Param(QStringLiteral("pDataFinal")).GetAsDate();
    c.GrupoEmpresarial = inteiro("pGrupoEmpresarial", 0);
    c.CodigoEmpresa = p.Param(QStringLiteral("pCodigoEmpresa")).GetAsString().trimmed();
    c.FiltroOrigemLcto = p.Param(QStringLiteral("pFiltroOrigemLcto")).GetAsString().trimmed();
    c.CodigoIdioma = inteiro("pCodigoIdioma", 0);
    c.CodigoMoeda = inteiro("pCodigoMoeda", 0);
    c.Progresso = Progresso();
    return c;
}

void TVornDPGerarSaldoDREPlanoConsolidado::Executar()
{
    TnDMPowerParam::Executar();
    // no earlier result survives a run
    npqPowerParam.RemoverObjeto(kPublicado);
    FLstSaldoDRE.reset();
    TnFraProgresso* progresso = Progresso() ? Progresso() : CriarProgresso(this);
    const bool circular = progresso->Circular();
    progresso->SetCircular(true);
    auto restaurar = qScopeGuard([progresso, circular] { progresso->SetCircular(circular); });
    std::unique_ptr<TnDicionarioDataSet> resultado =
        TnGerarSaldoDREPlanoConsolidadoFactory::New()->GerarSaldoDRE(LerConfig())->Executar();
    FLstSaldoDRE = std::shared_ptr<TnDicionarioDataSet>(std::move(resultado));
    npqPowerParam.SetObjeto(kPublicado, FLstSaldoDRE);
}
