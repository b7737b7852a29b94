// Group balance sheet: the process.
#include "entry/consolidation/VornDPGrupoEmpresaConsultaBalanco_U.h"

#include "entry/consolidation/VornGrupoEmpresaFiltroGrupo_U.h"
#include "entry/consolidation/VornGrupoEmpresaResultado_U.h"
#include "entry/consolidation/nGrupoEmpresaConsultaBalancoFactory_U.h"
#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NAction_U.h"

#include <QScopeGuard>
#include <algorithm>

namespace {
const QString kPublicado = QStringLiteral("LstDataSetBalanco");
const QString kConsultaContas = QStringLiteral("TVornDCPlanoGrupoEmpresaContas");

int Inteiro(TnpqPowerParam& p, const char* alias)
{
    return StrToIntDef(p.Param(QLatin1String(alias)).GetAsString(), 0);
}
} // namespace

TVornDPGrupoEmpresaConsultaBalanco::TVornDPGrupoEmpresaConsultaBalanco()
{
    Menu.categoria = QStringLiteral("00 Áreas de Trabalho\\02 Grupo de Empresas - Holding\\30 Consultas");
    Menu.caption = QStringLiteral("Balanço");
    Menu.indice = 20;
    Menu.controlaDireito = true;
    Menu.pacote = QStringLiteral("Entry");
    CaptionProcesso = Menu.caption;
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam("pDataBalanco", "Data Base para Balanço", T::Data).Dicionario("DICDATA").Requerido()
            .Hint("Informe a data para gerar o balanço"),
        TnDefParam("pDataBalancoAnterior", "Data Base para Balanço Anterior", T::Data).Dicionario("DICDATA")
            .Hint("Informe a data para gerar o balanço anterior"),
        TnDefParam("pImprimirContaSemSaldo", "Imprimir Conta Sem Saldo", T::SimNao, "0").Dicionario("DICSIMNAO").Requerido()
            .Hint("Informe se deseja imprimir contas sem saldo"),
        TnDefParam("pImprimirSomenteSintetica", "Imprimir Somente Sintéticas", T::SimNao, "0").Dicionario("DICSIMNAO")
            .Requerido().Hint("Informe se deseja imprimir apenas contas do tipo sintética"),
        TnDefParam("pDetalharPorEmpresa", "Detalhar Saldo por Empresa", T::SimNao, "0").Dicionario("DICSIMNAO").Requerido(),
        TnDefParam("pModeloBalanco", "Modelo", T::Combo, "0").Itens("Padrão=0;Duas Colunas=1").Requerido(),
        TnDefParam("pGrupoEmpresarial", "Grupo Empresarial", T::Texto).Dicionario("CODIGORELACAOEMP").Requerido(),
        TnDefParam("pEmpresaBalanco", QString(), T::MultiSelecao).Dicionario("CODIGOEMPRESA").MultiSelecao(),
        TnDefParam("pIncluirGrupo", "Incluir Grupo", T::MultiSelecao).MultiSelecao(),
        TnDefParam("pOmitirGrupo", "Omitir Grupo", T::MultiSelecao).MultiSelecao(),
        TnDefParam("pCodigoIdioma", QString(), T::Texto).Dicionario("CODIGOIDIOMA")
            .Hint("Informe o código do idioma ou deixe em branco para não considerar"),
        TnDefParam("pCodigoMoeda", QString(), T::Texto, "0").Hint("Informe o código da moeda para conversão"),
    });
    // the group chart's classifications (see the group trial balance)
    npqPowerParam.npqPowerParamConfigurarFieldDef = [](TnpqPowerParam*, TnParam* p) {
        if (p->Alias() == QLatin1String("pIncluirGrupo") || p->Alias() == QLatin1String("pOmitirGrupo"))
            p->SetLink(kConsultaContas, QStringLiteral("CLASSIFCONTA"));
    };
    npqPowerParam.SetObjeto(QStringLiteral("dataset"), static_cast<TnClientDataSet*>(nClientDataSet.get()));
}

TVornDPGrupoEmpresaConsultaBalanco::~TVornDPGrupoEmpresaConsultaBalanco()
{
    LiberarResultado();
}

void TVornDPGrupoEmpresaConsultaBalanco::LiberarResultado()
{
    npqPowerParam.RemoverObjeto(kPublicado);
    FLstDataSetBalanco.reset();
}

void TVornDPGrupoEmpresaConsultaBalanco::ValidarDado()
{
    // before the host's check, whose message on a typed date would come first
    if (!StrToDateDef(npqPowerParam.Param(QStringLiteral("pDataBalanco")).GetAsString()).isValid())
        throw EnParam(QStringLiteral("pDataBalanco"), QStringLiteral("Informe uma data válida!"));
    TnDMPowerParam::ValidarDado();
}

void TVornDPGrupoEmpresaConsultaBalanco::AntesConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::AntesConfigurar(form);
    SetMsgTreeExibir(true);
}

TConsultaBalancoConfig TVornDPGrupoEmpresaConsultaBalanco::LerConfig()
{
    TnpqPowerParam& p = npqPowerParam;
    FDataSaldoList.clear();
    for (const char* alias : {"pDataBalanco", "pDataBalancoAnterior"}) {
        const QDate d = StrToDateDef(p.Param(QLatin1String(alias)).GetAsString());
        if (d.isValid() && std::find(FDataSaldoList.begin(), FDataSaldoList.end(), d) == FDataSaldoList.end())
            FDataSaldoList.push_back(d);
    }
    TConsultaBalancoConfig c;
    c.GrupoEmpresarial = Inteiro(p, "pGrupoEmpresarial");
    c.CodigoEmpresa = p.Param(QStringLiteral("pEmpresaBalanco")).GetAsString().trimmed();
    c.DetalharPorEmpresa = Inteiro(p, "pDetalharPorEmpresa") == 1;
    c.ImprimirContaSemSaldo = Inteiro(p, "pImprimirContaSemSaldo") == 1;
    c.ImprimirSomenteSinteticas = Inteiro(p, "pImprimirSomenteSintetica") == 1;
    c.ModeloBalanco = Inteiro(p, "pModeloBalanco");
    c.DataSaldoList = FDataSaldoList;
    c.CodigoIdioma = Inteiro(p, "pCodigoIdioma");
    c.CodigoMoeda = Inteiro(p, "pCodigoMoeda");
    c.IncluirGrupo = VornGrupoEmpresaFiltroGrupo::Prefixos(p.Param(QStringLiteral("pIncluirGrupo")).GetAsString());
    c.OmitirGrupo = VornGrupoEmpresaFiltroGrupo::Prefixos(p.Param(QStringLiteral("pOmitirGrupo")).GetAsString());
    c.Progresso = Progresso();
    return c;
}

void TVornDPGrupoEmpresaConsultaBalanco::Executar()
{
    TnDMPowerParam::Executar();
    TnFraProgresso* progresso = Progresso() ? Progresso() : CriarProgresso(this);
    const bool circular = progresso->Circular();
    progresso->SetCircular(true);
    progresso->SetTextoTotal(QStringLiteral("Gerando Saldo Plano Consolidado..."));
    auto restaurar = qScopeGuard([progresso, circular] { progresso->SetCircular(circular); });
    try {
        LiberarResultado();
        FLstDataSetBalanco = TnGrupoEmpresaConsultaBalancoFactory::New()->ProcessarSaldoBalanco()->Executar(LerConfig());
        VornGrupoEmpresaResultado::PublicarGrupo(*FLstDataSetBalanco, *nClientDataSet);
        npqPowerParam.SetObjeto(kPublicado, FLstDataSetBalanco);
        npqPowerParam.ExecutarAction(QStringLiteral("actConfigurarCxGrid"));
    } catch (const Exception& e) {
        LiberarResultado();
        MsgTree(ntmErro, kErroConsulta + e.Message());
    } catch (const std::exception& e) {
        LiberarResultado();
        MsgTree(ntmErro, kErroConsulta + QString::fromUtf8(e.what()));
    }
}

void TVornDPGrupoEmpresaConsultaBalanco::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    if (TnAction* a = GerarActionMenu(lista, Menu, onExecute))
        a->ClasseAreaTrabalho = QStringLiteral("TVornDPAreaTrabalhoMoedaFuncional");
}
