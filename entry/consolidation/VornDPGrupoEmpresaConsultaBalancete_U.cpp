// Group trial balance: the process.
#include "entry/consolidation/VornDPGrupoEmpresaConsultaBalancete_U.h"

#include "entry/consolidation/nGrupoEmpresaConsultaBalanceteFactory_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NAction_U.h"

#include <QScopeGuard>

namespace {
const QString kPublicado = QStringLiteral("LstPlanoBalancete");
const QString kConsultaContas = QStringLiteral("TVornDCPlanoGrupoEmpresaContas");
} // namespace

TVornDPGrupoEmpConsultaBalancete::TVornDPGrupoEmpConsultaBalancete()
{
    Menu.categoria = QStringLiteral("00 Áreas de Trabalho\\02 Grupo de Empresas - Holding\\30 Consultas");
    Menu.caption = QStringLiteral("Balancete");
    Menu.indice = 10;
    Menu.controlaDireito = true;
    Menu.pacote = QStringLiteral("Entry");
    CaptionProcesso = Menu.caption;
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam("pTipoSaldoCtb", "Tipo Saldo Contábil", T::Combo, "0").Itens("Societário=0;Fiscal=1").Requerido()
            .Hint("Selecione o tipo do saldo contábil a calcular"),
        TnDefParam("pDataInicial", "Data Inicial", T::Data).Dicionario("DICDATA").Requerido()
            .Hint("Informe a data inicial do filtro"),
        TnDefParam("pDataFinal", "Data Final", T::Data).Dicionario("DICDATA").Requerido()
            .Hint("Informe a data final do filtro"),
        TnDefParam("pImprimirContaSemSaldo", "Imprimir Conta Sem Saldo e Sem Movimento", T::SimNao, "0")
            .Dicionario("DICSIMNAO").Requerido().Hint("Informe se deseja imprimir contas sem saldo"),
        TnDefParam("pDetalharPorEmpresa", "Detalhar Saldo por Empresa", T::SimNao, "0").Dicionario("DICSIMNAO").Requerido(),
        TnDefParam("pExibirValoresEliminacao", "Exibir Valores de Eliminação", T::SimNao, "0").Dicionario("DICSIMNAO")
            .Hint("Informe se deseja exibir Valores de Eliminação"),
        TnDefParam("pGrupoEmpresarial", "Grupo Empresarial", T::Texto).Dicionario("CODIGORELACAOEMP").Requerido(),
        TnDefParam("pEmpresaBalancente", QString(), T::MultiSelecao).Dicionario("CODIGOEMPRESA").MultiSelecao()
            .Hint("Informe apenas um código empresa"),
        TnDefParam("pIncluirGrupo", "Incluir Grupo", T::MultiSelecao).MultiSelecao(),
        TnDefParam("pOmitirGrupo", "Omitir Grupo", T::MultiSelecao).MultiSelecao(),
        TnDefParam("pFiltroOrigemLcto", "Filtro Origem Lançamentos", T::Texto).Dicionario("CODIGOORIGLCTOCTB"),
        TnDefParam("pCodigoIdioma", QString(), T::Texto).Dicionario("CODIGOIDIOMA")
            .Hint("Informe o código do idioma ou deixe em branco para não considerar"),
        TnDefParam("pCodigoMoeda", QString(), T::Texto, "0").Hint("Informe o código da moeda para conversão"),
    });
    // the group chart's classifications; the lookup keyed also by the group's chart waits for
    // a link that can take the chart from the group parameter
    npqPowerParam.npqPowerParamConfigurarFieldDef = [](TnpqPowerParam*, TnParam* p) {
        if (p->Alias() == QLatin1String("pIncluirGrupo") || p->Alias() == QLatin1String("pOmitirGrupo"))
            p->SetLink(kConsultaContas, QStringLiteral("CLASSIFCONTA"));
    };
    TnGrupoEmpresaConsultaBalanceteFactory::New()->DataSetSaldo()->Configurar(*nClientDataSet);
    npqPowerParam.SetObjeto(QStringLiteral("dataset"), static_cast<TnClientDataSet*>(nClientDataSet.get()));
}

TVornDPGrupoEmpConsultaBalancete::~TVornDPGrupoEmpConsultaBalancete()
{
    LiberarResultado();
}

void TVornDPGrupoEmpConsultaBalancete::LiberarResultado()
{
    npqPowerParam.RemoverObjeto(kPublicado);
    FLstPlanoBalancete.reset();
}

void TVornDPGrupoEmpConsultaBalancete::AntesConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::AntesConfigurar(form);
    SetMsgTreeExibir(true);
}

void TVornDPGrupoEmpConsultaBalancete::Executar()
{
    TnDMPowerParam::Executar();
    TnFraProgresso* progresso = Progresso() ? Progresso() : CriarProgresso(this);
    const bool circular = progresso->Circular();
    progresso->SetCircular(true);
    progresso->SetTextoTotal(QStringLiteral("Gerando Saldo Plano Consolidado..."));
    auto restaurar = qScopeGuard([progresso, circular] { progresso->SetCircular(circular); });
    try {
        LiberarResultado();
        nClientDataSet->EmptyDataSet();
        FLstPlanoBalancete = TnGrupoEmpresaConsultaBalanceteFactory::New()
                                 ->GerarSaldoBalancete()
                                 ->AtualizaProgresso([this](const QString& texto) { IncProgressoTotal(texto); })
                                 ->Executar(npqPowerParam);
        if (TnClientDataSet* grupo = FLstPlanoBalancete->Find(QStringLiteral("0"))) {
            nClientDataSet->CopyData(*grupo);
            nClientDataSet->First();
            grupo->First();
        }
        npqPowerParam.SetObjeto(kPublicado, FLstPlanoBalancete);
        npqPowerParam.ExecutarAction(QStringLiteral("actConfigurarCxGrid"));
    } catch (const Exception& e) {
        LiberarResultado();
        MsgTree(ntmErro, kErroConsulta + e.Message());
    } catch (const std::exception& e) {
        LiberarResultado();
        MsgTree(ntmErro, kErroConsulta + QString::fromUtf8(e.what()));
    }
}

void TVornDPGrupoEmpConsultaBalancete::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    if (TnAction* a = GerarActionMenu(lista, Menu, onExecute))
        a->ClasseAreaTrabalho = QStringLiteral("TVornDPAreaTrabalhoMoedaFuncional");
}
