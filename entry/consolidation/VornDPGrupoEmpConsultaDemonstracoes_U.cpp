// Group statements query: the process.
#include "entry/consolidation/VornDPGrupoEmpConsultaDemonstracoes_U.h"

#include "entry/consolidation/nGrupoEmpConsultaDemonstFactory_U.h"
#include "entry/consolidation/VornGrupoEmpresaResultado_U.h"
#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NFraProgresso_U.h"

#include <QScopeGuard>
#include <algorithm>

namespace {
const QString kAreaTrabalho = QStringLiteral("TVornDPAreaTrabalhoMoedaFuncional");

int Inteiro(TnpqPowerParam& p, const char* alias, int padrao = 0)
{
    return StrToIntDef(p.Param(QLatin1String(alias)).GetAsString().trimmed(), padrao);
}

QDate Data(TnpqPowerParam& p, const char* alias)
{
    return StrToDateDef(p.Param(QLatin1String(alias)).GetAsString());
}
} // namespace

TVornDPGrupoEmpConsultaDemonstracoes::TVornDPGrupoEmpConsultaDemonstracoes()
{
    Menu.categoria = QStringLiteral("00 Áreas de Trabalho\\02 Grupo de Empresas - Holding\\30 Consultas");
    Menu.caption = QStringLiteral("Demonstrações");
    Menu.indice = 30;
    Menu.imagem = 30;
    Menu.controlaDireito = true;
    Menu.pacote = QStringLiteral("Entry");
    CaptionProcesso = Menu.caption;
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam("pTipoDemonstracao", "Demonstração", T::Combo, "1").Itens("DRE=1;DFCD=2;DFCI=3").Requerido()
            .Hint("Selecione o tipo de demonstracao"),
        TnDefParam("pTipoSaldoCtb", "Tipo Saldo Contábil", T::Combo, "0").Itens("Societário=0;Fiscal=1").Requerido()
            .Hint("Selecione o tipo do saldo contábil a calcular"),
        TnDefParam("pDataInicial", "Data Inicial", T::Data).Dicionario("DATAINICIAL").Requerido()
            .Hint("Informe a data inicial para gerar a demonstração"),
        TnDefParam("pDataFinal", "Data Final", T::Data).Dicionario("DATAFINAL").Requerido()
            .Hint("Informe a data final para gerar a demonstração"),
        TnDefParam("pDataInicialAnterior", "Data Inicial Periodo Anterior", T::Data).Dicionario("DATAINICIAL")
            .Hint("Informe a data inicial para gerar a demonstração anterior"),
        TnDefParam("pDataFinalAnterior", "Data Final Periodo Anterior", T::Data).Dicionario("DATAINICIAL")
            .Hint("Informe a data final para gerar a demonstração anterior"),
        TnDefParam("pDetalharPorEmpresa", "Detalhar Saldo por Empresa", T::SimNao, "0").Dicionario("DICSIMNAO").Requerido(),
        TnDefParam("pGrupoEmpresarial", "Grupo Empresarial", T::Texto).Dicionario("CODIGORELACAOEMP").Requerido(),
        TnDefParam("pEmpresaDemonstracao", "Empresa", T::MultiSelecao).Dicionario("CODIGOEMPRESA").MultiSelecao(),
        TnDefParam("pFiltroOrigemLcto", "Filtro Origem Lançamentos", T::Texto).Dicionario("CODIGOORIGLCTOCTB"),
        TnDefParam("pCodigoIdioma", "Idioma", T::Texto).Dicionario("CODIGOIDIOMA")
            .Hint("Informe o código do idioma ou deixe em branco para não considerar"),
        TnDefParam("pCodigoMoeda", "Moeda", T::Texto, "0").Hint("Informe o código da moeda para conversão"),
    });
    npqPowerParam.SetObjeto(QStringLiteral("dataset"), static_cast<TnClientDataSet*>(nClientDataSet.get()));
}

TVornDPGrupoEmpConsultaDemonstracoes::~TVornDPGrupoEmpConsultaDemonstracoes()
{
    LiberarResultado();
}

void TVornDPGrupoEmpConsultaDemonstracoes::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    if (TnAction* a = GerarActionMenu(lista, Menu, onExecute))
        a->ClasseAreaTrabalho = kAreaTrabalho;
}

void TVornDPGrupoEmpConsultaDemonstracoes::LiberarResultado()
{
    npqPowerParam.RemoverObjeto(kPublicado);
    FLstPlanoDemonstracoes.reset();
}

void TVornDPGrupoEmpConsultaDemonstracoes::ValidarDado()
{
    TnDMPowerParam::ValidarDado();
    const bool inicial = Data(npqPowerParam, "pDataInicialAnterior").isValid();
    const bool final_ = Data(npqPowerParam, "pDataFinalAnterior").isValid();
    if (!inicial && final_)
        throw EnParam(QStringLiteral("pDataInicialAnterior"), QStringLiteral("Informe uma data inicial válida!"));
    if (inicial && !final_)
        throw EnParam(QStringLiteral("pDataFinalAnterior"), QStringLiteral("Informe uma data final válida!"));
}

void TVornDPGrupoEmpConsultaDemonstracoes::AntesConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::AntesConfigurar(form);
    npqPowerParam.SetObjeto(QStringLiteral("dataset"), static_cast<TnClientDataSet*>(nClientDataSet.get()));
    SetMsgTreeExibir(true);
}

TConsultaDemonstConfig TVornDPGrupoEmpConsultaDemonstracoes::LerConfig()
{
    TnpqPowerParam& p = npqPowerParam;
    FPeriodoSaldoList.clear();
    for (const auto& [inicio, fim] : {std::pair{"pDataInicial", "pDataFinal"}, std::pair{"pDataInicialAnterior", "pDataFinalAnterior"}}) {
        const TPeriodoSaldo periodo{int(FPeriodoSaldoList.size()), Data(p, inicio), Data(p, fim)};
        const auto igual = [&periodo](const TPeriodoSaldo& x) {
            return x.DataInicial == periodo.DataInicial && x.DataFinal == periodo.DataFinal;
        };
        if (periodo.DataInicial.isValid() && std::none_of(FPeriodoSaldoList.begin(), FPeriodoSaldoList.end(), igual))
            FPeriodoSaldoList.push_back(periodo);
    }
    TConsultaDemonstConfig c;
    c.TipoDemonstracao = Inteiro(p, "pTipoDemonstracao", 1);
    c.TipoSaldoCtb = Inteiro(p, "pTipoSaldoCtb");
    c.GrupoEmpresarial = Inteiro(p, "pGrupoEmpresarial");
    c.CodigoEmpresa = p.Param(QStringLiteral("pEmpresaDemonstracao")).GetAsString().trimmed();
    c.DetalharPorEmpresa = Inteiro(p, "pDetalharPorEmpresa") == 1;
    c.PeriodoSaldoList = FPeriodoSaldoList;
    c.FiltroOrigem = p.Param(QStringLiteral("pFiltroOrigemLcto")).GetAsString().trimmed();
    c.CodigoIdioma = Inteiro(p, "pCodigoIdioma");
    c.CodigoMoeda = Inteiro(p, "pCodigoMoeda");
    c.Progresso = Progresso();
    return c;
}

void TVornDPGrupoEmpConsultaDemonstracoes::Executar()
{
    TnDMPowerParam::Executar();
    TnFraProgresso* progresso = Progresso() ? Progresso() : CriarProgresso(this);
    const bool circular = progresso->Circular();
    progresso->SetCircular(true);
    progresso->SetTextoTotal(QStringLiteral("Gerando Consulta Demonstrações contábeis..."));
    auto restaurar = qScopeGuard([progresso, circular] { progresso->SetCircular(circular); });
    try {
        LiberarResultado();
        if (nClientDataSet->Active())
            nClientDataSet->EmptyDataSet();
        FLstPlanoDemonstracoes = TnGrupoEmpConsultaDemonstFactory::New()->CarregarPlano()->Executar(LerConfig());
        VornGrupoEmpresaResultado::PublicarGrupo(*FLstPlanoDemonstracoes, *nClientDataSet);
        npqPowerParam.SetObjeto(kPublicado, FLstPlanoDemonstracoes);
        npqPowerParam.ExecutarAction(QStringLiteral("actConfigurarCxGrid"));
    } catch (const std::exception& e) {
        LiberarResultado();
        MsgTree(ntmErro, kErroConsulta + QString::fromUtf8(e.what()));
    }
}
