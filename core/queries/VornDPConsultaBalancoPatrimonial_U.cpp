// Balance sheet: the process, its parameters and the company loop over the pipeline.
#include "core/queries/VornDPConsultaBalancoPatrimonial_U.h"

#include "core/queries/VornConsultaBalancoPatrimonialFactory_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/db/NDMConexao_U.h"

#include <QScopeGuard>

using namespace queries::patrimonial;

namespace {
// Builds a balance sheet for each selected company and gathers the results, one dataset per
// company code, into the dictionary published as "LstCds". The constructor sets up the menu entry,
// the parameters and the grid options; ValidarDado checks the two dates; Executar then loops over
// the companies. For each one, ProcessarEmpresa reads the parameters, takes a factory, runs its
// balance pipeline in a read-only transaction and copies the outcome into a fresh in-memory
// dataset. A company that fails is reported in the message tree and keeps its entry, so the others
// are still processed.
const QString kClasse = QStringLiteral("TVornDPConsultaBalancoPatrimonial");
}

TVornDPConsultaBalancoPatrimonial::TVornDPConsultaBalancoPatrimonial()
{
    Menu.categoria = QStringLiteral("03 Consultas");
    Menu.caption = QStringLiteral("Balanço Patrimonial");
    Menu.indice = 109;
    CaptionProcesso = Menu.caption;

    using T = TnTipoParam;
    // One rule serves both to enable and to require the previous base date, so the field is
    // mandatory exactly when it can be filled in. ValidarDado tests the same flag again in code.
    const QString comAnterior = QStringLiteral("IGUAL( pIncluirSaldoAnterior , 1 )");
    npqPowerParam.Add({
        TnDefParam("pCodigoEmpresa", "", T::MultiSelecao).Dicionario("CODIGOEMPRESA").MultiSelecao(),
        TnDefParam("pCodigoEstab", "", T::MultiSelecao).Dicionario("CODIGOESTAB").MultiSelecao(),
        TnDefParam("pModelo", "Modelo", T::Combo, "1").Itens("Padrão=0;Duas Colunas=1").Requerido(),
        TnDefParam("pDataBase", "Data base para o balanço", T::Data).Dicionario("DICDATA").Requerido(),
        TnDefParam("pIncluirSaldoAnterior", "Incluir saldo balanço anterior", T::SimNao, "0").Dicionario("DICSIMNAO")
            .Requerido(),
        TnDefParam("pDataBaseAnterior", "Data base balanço anterior", T::Data).Dicionario("DICDATA")
            .RegraHabilitado(comAnterior).RegraRequerido(comAnterior),
        TnDefParam("pImprimirSomenteSintetica", "Imprimir Somente Contas Sintéticas", T::SimNao, "0")
            .Dicionario("DICSIMNAO").Requerido(),
        TnDefParam("pEntraBalanco", "Imprimir campo entra no balanço", T::SimNao, "0").Dicionario("DICSIMNAO").Requerido(),
        TnDefParam("pImpSaldoZero", "Imprimir Contas sem Saldo e sem Movimento", T::SimNao, "0").Dicionario("DICSIMNAO")
            .Requerido().Hint("Informe se é para listar as contas com saldo zero e com movimento"),
        TnDefParam("pDemonstrarUsuario", "Demonstrar Usuário", T::SimNao, "0").Dicionario("DICSIMNAO").Requerido()
            .Hint("Informe Sim para imprimir o usuário do sistema no cabeçalho do relatório"),
        TnDefParam("pDetalharClienteFornecedor", "Detalhar Clientes/Fornecedores", T::SimNao, "0").Dicionario("DICSIMNAO")
            .Requerido(),
        TnDefParam("pCodigoIdioma", "", T::Texto).Dicionario("CODIGOIDIOMA")
            .Hint("Informe o código do idioma ou deixe em branco para não considerar"),
        TnDefParam("pCodigoMoeda", "", T::Texto, "0").Hint("Informe o código da moeda para conversão"),
    });

    // These options are set on the process's own dataset, which serves here as a template:
    // ProcessarEmpresa copies its grid configuration to each company's dataset. An option added
    // here therefore reaches every tab.
    TnConfigGrid& grade = Nutilgrid::ConfigGrid(*nClientDataSet);
    for (TnOpcaoGrid o : {goZebrar, goPermitirFiltro, goPermitirMoverColuna, goTotalizarValores, goPermitePaginacao,
                          goColumnHidingEnabled, goGridReadOnly, goCelulaAlturaAutomatica, goHeaderAulturaAutomatica})
        grade.Set(o);
    npqPowerParam.SetObjeto<TnClientDataSet>(QStringLiteral("dataset"), nClientDataSet.get());
}

TVornDPConsultaBalancoPatrimonial::~TVornDPConsultaBalancoPatrimonial() = default;

Nutilform::TnClassInfo TVornDPConsultaBalancoPatrimonial::InfoClasse()
{
    return Nutilform::ClassInfoDe<TVornDPConsultaBalancoPatrimonial>(kClasse, Nutilform::TnTipoClasse::Processo);
}

void TVornDPConsultaBalancoPatrimonial::AntesConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::AntesConfigurar(form);
    // ProcessarEmpresa reports a failed company only through MsgTree, so the tree has to be
    // visible for the user to learn why a tab is empty.
    SetMsgTreeExibir(true);
}

void TVornDPConsultaBalancoPatrimonial::ValidarDado()
{
    TnDMPowerParam::ValidarDado();
    TnpqPowerParam& p = npqPowerParam;
    // Without the previous balance its date is irrelevant, so whatever was left in that field is
    // not checked.
    if (p.Param(QStringLiteral("pIncluirSaldoAnterior")).GetAsInteger(0) != 1)
        return;
    const QDate anterior = p.Param(QStringLiteral("pDataBaseAnterior")).GetAsDate();
    if (!anterior.isValid())
        throw EnParam(QStringLiteral("pDataBaseAnterior"),
                      QStringLiteral("Informe a data base do balanço anterior para incluir o saldo anterior!"));
    const QDate base = p.Param(QStringLiteral("pDataBase")).GetAsDate();
    // Equal dates are refused too: with a base date of 31/12, a previous date of 31/12 fails and
    // 30/12 passes. The comparison is skipped when the base date itself is not valid.
    if (base.isValid() && anterior >= base)
        throw EnParam(QStringLiteral("pDataBaseAnterior"),
                      QStringLiteral("A data base do balanço anterior deve ser anterior à data base do balanço!"));
}

void TVornDPConsultaBalancoPatrimonial::Executar()
{
    TnDMPowerParam::Executar();
    // the previous run's result goes before this one is built (a result frame keeps its tabs'
    // datasets until it takes the new ones)
    npqPowerParam.RemoverObjeto(QStringLiteral("LstCds"));
    FCdsAtual.reset();
    // A new dictionary is made for each run instead of clearing the old one, so a holder of the
    // previous shared pointer keeps its datasets intact.
    FLstCds = std::make_shared<TnDicionarioDataSet>();
    for (int codigo : GetLstCodigoEmpresa(npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).GetAsString()))
        ProcessarEmpresa(codigo);
    // The dictionary is published only once every company has been through the loop, and before
    // the grid action runs, so that the action finds the complete set.
    npqPowerParam.SetObjeto(QStringLiteral("LstCds"), FLstCds);
    npqPowerParam.ExecutarAction(QStringLiteral("actConfigurarCxGrid"));
}

// Errors derived from std::exception end here and do not reach the loop in Executar. FCdsAtual is
// left pointing at this company's dataset, which is why RetornaDataSet returns the last one
// processed.
void TVornDPConsultaBalancoPatrimonial::ProcessarEmpresa(int codigoEmpresa)
{
    TnFraProgresso* progresso = Progresso() ? Progresso() : CriarProgresso(this);
    progresso->SetCircular(true);
    progresso->SetProgressoVisivel(2);
    // Declared outside the try block, so the progress display is hidden after success and also
    // after the error handling below.
    auto esconder = qScopeGuard([&] { progresso->SetProgressoVisivel(0); });
    const QString codigo = QString::number(codigoEmpresa);
    try {
        // the company's tab exists even when its pipeline fails
        FCdsAtual = std::make_shared<TnClientDataSetMem>(QStringLiteral("Cds") + codigo);
        Nutilgrid::CopiarConfigGrid(*nClientDataSet, *FCdsAtual);
        FLstCds->Add(codigo, FCdsAtual);
        // Parameters are read again for each company because the record depends on its code; the
        // error branch below uses the same record to choose the layout.
        FParams = LerParametroConf(npqPowerParam, codigo);
        FLstPlanoBalancete.reset();

        std::shared_ptr<IConsultaBalancoPatrimonialFactory> fabrica = TVornConsultaBalancoPatrimonialFactory::New();
        TnDMConexao* con = nDMConexao();
        con->StartTransactionRO(1);
        {
            // The guard ends the read-only transaction even when the pipeline throws. The inner
            // block closes it before the copying starts, which works on the datasets already
            // returned.
            auto fechar = qScopeGuard([&] { con->CommitRO(1); });
            FLstPlanoBalancete = fabrica->GerarSaldoPatrimonial(FParams)
                                     ->AtualizaProgresso([progresso](const QString& texto) {
                                         progresso->IncProgressoTotal(texto, 0);
                                     })
                                     ->Executar();
        }

        std::shared_ptr<IDataSetSaldo> definicao = fabrica->DataSetSaldo(FParams);
        for (const auto& [chave, ds] : FLstPlanoBalancete->Itens()) {
            // The order matters: the structure must exist before the dataset is created, and
            // change logging goes off before the copy so that the loaded rows are not recorded as
            // pending changes. The source's index is taken over once the rows are in, and the
            // field definitions are applied last, to fields that then exist.
            FCdsAtual->CopyStructure(*ds);
            FCdsAtual->CreateDataSet();
            FCdsAtual->SetLogChanges(false);
            FCdsAtual->CopyData(*ds);
            FCdsAtual->SetIndexFieldNames(ds->IndexFieldNames());
            FCdsAtual->First();
            definicao->SetarDefinicaoFields(*FCdsAtual);
        }
        // Bands are configured once, after the loop, on the finished dataset.
        definicao->ConfigurarBandsCalculadas(*FCdsAtual, FParams);
    } catch (const std::exception& e) {
        MsgTree(ntmErro, QStringLiteral("Encontrado Problema a Executar a Consulta: ") + QString::fromUtf8(e.what()));
        // the failed company's tab stays empty, with the layout's fields
        if (FCdsAtual && !FCdsAtual->Active()) {
            std::shared_ptr<IDataSetSaldo> definicao = TVornConsultaBalancoPatrimonialFactory::New()->DataSetSaldo(FParams);
            FCdsAtual->CopyStructure(*definicao->CriarDataSet(codigo));
            FCdsAtual->CreateDataSet();
            definicao->SetarDefinicaoFields(*FCdsAtual);
        }
    }
}
