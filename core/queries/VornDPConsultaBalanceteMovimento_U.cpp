// Trial balance "Balancete Débito Crédito Movimento".
#include "core/queries/VornDPConsultaBalanceteMovimento_U.h"

#include "core/queries/VornConsultaBalanceteMovimentoFactory_U.h"

#include "host/core/Nutilinclusao_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NDicionarioDataSet_U.h"
#include "host/framework/Nutilsessao_U.h"

#include <QScopeGuard>

namespace {
using T = TnTipoParam;
// Runs the trial balance for each selected company and publishes one dataset per company. Executar
// drops the previous result, calls ExecutarEmpresa in turn, then publishes the list as LstCds and
// triggers the grid set-up. ExecutarEmpresa reads the parameters, lists an empty dataset,
// generates the balances in a read-only transaction, puts the generated dataset in its place and
// has MontarBandas build the header bands. FParams and FCdsAtual hold the company in progress, so
// companies have to run one after another.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

QString Texto(TnpqPowerParam& pq, const char* alias) { return pq.Param(QLatin1String(alias)).GetAsString(); }
// Only a value that reads as 1 counts as yes.
bool Sim(TnpqPowerParam& pq, const char* alias) { return VornConsultaBalancete::Inteiro(Texto(pq, alias)) == 1; }
} // namespace

TVornDPConsultaBalanceteMovimento::TVornDPConsultaBalanceteMovimento()
{
    CaptionProcesso = QStringLiteral("Balancete Débito Crédito Movimento");
    Menu.categoria = QStringLiteral("03 Consultas");
    Menu.caption = QStringLiteral("Balancete Débito Crédito Movimento");
    Menu.indice = 100;
    Menu.controlaDireito = true;
    // Parametros and MontarBandas read these parameters by the same names, so a rename has to be
    // made there too. Branch, entry origin, currency and language may stay blank; the others are
    // required.
    npqPowerParam.Add({
        TnDefParam(QStringLiteral("pCodigoEmpresa"), QString(), T::MultiSelecao).Dicionario(QStringLiteral("CODIGOEMPRESA")).MultiSelecao().Requerido(),
        TnDefParam(QStringLiteral("pCodigoEstab"), QString(), T::MultiSelecao).Dicionario(QStringLiteral("CODIGOESTAB")).MultiSelecao(),
        TnDefParam(QStringLiteral("pDataInicial"), QStringLiteral("Data Inicial"), T::Data).Dicionario(QStringLiteral("DICDATA")).Requerido(),
        TnDefParam(QStringLiteral("pDataFinal"), QStringLiteral("Data Final"), T::Data).Dicionario(QStringLiteral("DICDATA")).Requerido(),
        TnDefParam(QStringLiteral("pTipoConsultaBalancete"), QStringLiteral("Tipo Consulta Balancete"), T::Combo, QStringLiteral("1"))
            .Itens(QStringLiteral("Débito e Crédito=0;Débito, Crédito e Movimento=1;Movimento=2")).Requerido(),
        TnDefParam(QStringLiteral("pQuebrarMovPeriodo"), QStringLiteral("Quebrar Movimento por Período"), T::SimNao, QStringLiteral("0"))
            .Dicionario(QStringLiteral("DICSIMNAO")).Requerido(),
        TnDefParam(QStringLiteral("pGerarCentroCusto"), QStringLiteral("Gerar Valores por Centro de Custo"), T::SimNao, QStringLiteral("0"))
            .Dicionario(QStringLiteral("DICSIMNAO")).Requerido(),
        TnDefParam(QStringLiteral("pImpSaldoZero"), QStringLiteral("Imprimir Contas sem Saldo e sem Movimento"), T::SimNao, QStringLiteral("0"))
            .Dicionario(QStringLiteral("DICSIMNAO")).Requerido(),
        TnDefParam(QStringLiteral("pTipoSaldoCtb"), QStringLiteral("Tipo Saldo"), T::Combo, QStringLiteral("0"))
            .Itens(QStringLiteral("Societário=0;Fiscal=1")).Hint(QStringLiteral("Selecione o tipo do saldo contábil a calcular")).Requerido(),
        TnDefParam(QStringLiteral("pRelacionarEstab"), QStringLiteral("Relacionar Filiais"), T::Combo, QStringLiteral("0"))
            .Itens(QStringLiteral("Não=0;Sim, sem sintética=1;Sim, com sintética=2;Sim, sintética mais uma filial=3")).Requerido(),
        TnDefParam(QStringLiteral("pDemonstrarUsuario"), QStringLiteral("Demonstrar Usuário"), T::SimNao, QStringLiteral("0"))
            .Dicionario(QStringLiteral("DICSIMNAO")).Requerido(),
        TnDefParam(QStringLiteral("pDetalharClienteFornecedor"), QStringLiteral("Detalhar Clientes/Fornecedores"), T::SimNao, QStringLiteral("0"))
            .Dicionario(QStringLiteral("DICSIMNAO")).Requerido(),
        TnDefParam(QStringLiteral("pGerarMoedaFuncionalEmReais"), QStringLiteral("Gerar Moeda Funcional em Reais"), T::SimNao, QStringLiteral("0"))
            .Dicionario(QStringLiteral("DICSIMNAO")).Requerido(),
        TnDefParam(QStringLiteral("pFiltroOrigemLcto"), QStringLiteral("Filtro Origem Lançamentos"), T::MultiSelecao)
            .Link(QStringLiteral("VornDCOrigemLctoCtb"), QStringLiteral("CodigoOrigLctoCtb")).Dicionario(QStringLiteral("CODIGOORIGLCTOCTB")).MultiSelecao(),
        TnDefParam(QStringLiteral("pCodigoMoeda"), QString(), T::Texto, QStringLiteral("0")).Hint(QStringLiteral("Informe o código da moeda para conversão")),
        TnDefParam(QStringLiteral("pCodigoIdioma"), QString(), T::Texto).Dicionario(QStringLiteral("CODIGOIDIOMA"))
            .Hint(QStringLiteral("Informe o código do idioma ou deixe em branco para não considerar")),
    });
    // These options are set once on the process's own dataset, which then acts as the model:
    // ExecutarEmpresa copies them to each company's dataset.
    TnConfigGrid& cfg = Nutilgrid::ConfigGrid(*nClientDataSet);
    for (TnOpcaoGrid o : {goZebrar, goPermitirFiltro, goTotalizarValores, goPermitePaginacao, goColumnHidingEnabled,
                          goGridReadOnly, goCelulaAlturaAutomatica, goHeaderAulturaAutomatica})
        cfg.Set(o);
    // The raw pointer leaves ownership with nClientDataSet.
    npqPowerParam.SetObjeto(QStringLiteral("dataset"), static_cast<TnClientDataSet*>(nClientDataSet.get()));
}

TVornDPConsultaBalanceteMovimento::~TVornDPConsultaBalanceteMovimento()
{
    // Withdraws the published list before the members it refers to are destroyed.
    LiberarResultado();
}

void TVornDPConsultaBalanceteMovimento::LiberarResultado()
{
    // The published entry goes first, so the list can no longer be found through the parameters
    // while the members are being released.
    npqPowerParam.RemoverObjeto(QStringLiteral("LstCds"));
    FCdsAtual.reset();
    FLstPlanoBalancete.reset();
    FLstCds.reset();
}

void TVornDPConsultaBalanceteMovimento::AntesConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::AntesConfigurar(form);
    // Shows the message tree, which is where ExecutarEmpresa reports a company that failed.
    SetMsgTreeExibir(true);
}

// Copies the current parameters into one structure for a single company. pCodigoEmpresa may hold
// several codes, so the company comes from the argument instead; the other values are the same for
// each company of the run.
TnParametroConf TVornDPConsultaBalanceteMovimento::Parametros(int codigoEmpresa)
{
    TnpqPowerParam& pq = npqPowerParam;
    TnParametroConf p;
    p.CodigoEmpresa = QString::number(codigoEmpresa);
    p.CodigoEstab = Texto(pq, "pCodigoEstab");
    p.ImpSaldoZero = Texto(pq, "pImpSaldoZero");
    // The same parameter is kept twice, as text in the line above and as a yes or no here, so both
    // fields must go on reading pImpSaldoZero.
    p.ImprimirContaSemSaldo = Sim(pq, "pImpSaldoZero");
    p.DetalharClienteFornecedor = Sim(pq, "pDetalharClienteFornecedor");
    p.RelacionarEstab = VornConsultaBalancete::Inteiro(Texto(pq, "pRelacionarEstab"));
    p.DemonstrarUsuario = Sim(pq, "pDemonstrarUsuario");
    p.QuebrarMovPeriodo = Sim(pq, "pQuebrarMovPeriodo");
    p.GerarCentroCusto = Sim(pq, "pGerarCentroCusto");
    // The combo's numbers 0, 1 and 2 are cast straight to the enumeration, so its members must
    // keep those values.
    p.TipoConsultaBalancete = TnTipoConsultaBalancete(VornConsultaBalancete::Inteiro(Texto(pq, "pTipoConsultaBalancete"), 2));
    p.GerarMoedaFuncionalEmReais = Texto(pq, "pGerarMoedaFuncionalEmReais");
    p.TipoSaldoCtb = Texto(pq, "pTipoSaldoCtb");
    p.DataInicial = pq.Param(QStringLiteral("pDataInicial")).GetAsDate();
    p.DataFinal = pq.Param(QStringLiteral("pDataFinal")).GetAsDate();
    p.FiltroLctoAtivo = Texto(pq, "pFiltroOrigemLcto").trimmed();
    p.CodigoIdioma = Texto(pq, "pCodigoIdioma");
    p.CodigoMoeda = Texto(pq, "pCodigoMoeda");
    return p;
}

void TVornDPConsultaBalanceteMovimento::Executar()
{
    TnDMPowerParam::Executar();
    // the previous run's result goes before this one is built
    LiberarResultado();
    // Each run starts a new list, so a company left out this time does not linger from the run
    // before.
    FLstCds = std::make_shared<TnDicionarioDataSet>();
    for (int empresa : GetLstCodigoEmpresa(Texto(npqPowerParam, "pCodigoEmpresa")))
        ExecutarEmpresa(empresa);
    // Published before the action below runs, so that its handler can find the list under this
    // name.
    npqPowerParam.SetObjeto(QStringLiteral("LstCds"), FLstCds);
    npqPowerParam.ExecutarAction(QStringLiteral("actConfigurarCxGrid"));
}

void TVornDPConsultaBalanceteMovimento::ExecutarEmpresa(int codigoEmpresa)
{
    // Reuses the progress panel if there is one and creates it otherwise.
    TnFraProgresso* progresso = Progresso() ? Progresso() : CriarProgresso();
    progresso->SetProgressoVisivel(2);
    // Hides the progress again on each way out, including an exception.
    auto esconder = qScopeGuard([progresso] { progresso->SetProgressoVisivel(0); });
    try {
        FParams = Parametros(codigoEmpresa);
        std::shared_ptr<IConsultaBalanceteFactory> fabrica = TnConsultaBalanceteMovimentoFactory::New();
        // the company's tab exists, defined and labelled, even when its run fails
        FCdsAtual = fabrica->DataSetSaldo(FParams)->CriarDataSet();
        // The company code makes the name unique within the list: company 12 gets Cds12.
        FCdsAtual->Name = QStringLiteral("Cds") + QString::number(codigoEmpresa);
        Nutilgrid::CopiarConfigGrid(*nClientDataSet, *FCdsAtual);
        // Added before the generation starts. If that fails, this empty but defined dataset is
        // what the list keeps for the company.
        FLstCds->Add(codigoEmpresa, FCdsAtual);
        FLstPlanoBalancete.reset();

        {
            TnDMConexao& con = ConexaoHost();
            con.StartTransactionRO(1);
            // Closes the transaction when the block ends, whether the generation finished or
            // threw. The work on the result below and the query in MontarBandas happen after it is
            // closed.
            auto fechar = qScopeGuard([&con] { con.CommitRO(1); });
            FLstPlanoBalancete = fabrica->GerarSaldoBalancete(FParams)
                                     ->AtualizaProgresso([progresso](const QString& texto) { progresso->IncProgressoTotal(texto, 0); })
                                     ->Executar();
        }
        // the stage's dataset becomes the company's: its rows, index and fields, without a copy
        for (const auto& [chave, ds] : FLstPlanoBalancete->Itens()) {
            // Takes a shared reference, so the dataset stays alive through FLstCds and FCdsAtual
            // as well as through the stage's own list.
            std::shared_ptr<TnClientDataSet> resultado = FLstPlanoBalancete->Compartilhado(chave);
            // This is a different object from the empty dataset, so name, grid options and field
            // definitions have to be applied again.
            resultado->Name = FCdsAtual->Name;
            Nutilgrid::CopiarConfigGrid(*nClientDataSet, *resultado);
            fabrica->DataSetSaldo(FParams)->SetarDefinicaoFields(*resultado);
            // With several items the last one remains current; with none, the empty dataset
            // created above stays.
            FCdsAtual = resultado;
            // Uses the same company code as the first Add, so that the generated dataset takes the
            // place of the empty one.
            FLstCds->Add(codigoEmpresa, FCdsAtual);
        }
        FCdsAtual->First();
        // Comes after the swap, because the bands belong to the dataset that will be shown and not
        // to the empty one.
        MontarBandas(*FCdsAtual);
    } catch (const std::exception& e) {
        // The exception ends here, so a failure in one company is reported and the loop in
        // Executar goes on to the next.
        MsgTree(ntmErro, kErroConsulta + QString::fromUtf8(e.what()));
    }
}

// Builds the header as two trees of bands side by side: company, CNPJ and title over the account
// columns, and issue date, period and user over the values. Passing a band as the parent of the
// next one creates the levels. FParams must already hold this company's parameters.
void TVornDPConsultaBalanceteMovimento::MontarBandas(TnClientDataSet& ds)
{
    TnGridBands& bandas = Nutilgrid::GridBands(ds);
    bandas.Clear();
    // Refreshes the grid on leaving, which also covers the early return taken when there is no
    // split by month.
    auto atualizar = qScopeGuard([&ds] { Nutilgrid::AtualizarBandasGrid(ds); });
    const QString tipo = Texto(npqPowerParam, "pTipoConsultaBalancete");
    bool estabUnico = false;
    // The text counts as one branch only if all of it is a number: "3" gives branch 3, while "1,2"
    // or a blank text fails to convert and falls back to branch 1.
    int estab = Texto(npqPowerParam, "pCodigoEstab").trimmed().toInt(&estabUnico);
    if (!estabUnico)
        estab = 1;
    QString nome, cnpj;
    {
        auto cur = ConexaoHost().ExecuteQuery(
            QStringLiteral("select M.NOMEEMPRESA, E.INSCRFEDERAL from ESTAB E join EMPRESA M on M.CODIGOEMPRESA = E.CODIGOEMPRESA "
                           "where E.CODIGOEMPRESA = :pEmpresa and E.CODIGOESTAB = :pEstab"),
            QVariantMap{{QStringLiteral("pEmpresa"), FParams.CodigoEmpresa.toInt()}, {QStringLiteral("pEstab"), estab}});
        // With no matching row both texts stay empty, and the band for company 12 reads "12 - "
        // with nothing after it.
        if (cur->Next()) {
            nome = cur->Value(0).toString().trimmed();
            cnpj = cur->Value(1).toString().trimmed();
        }
    }
    TnGridBand* empresa = bandas.Add(QStringLiteral("Empresa"), FParams.CodigoEmpresa + QStringLiteral(" - ") + nome, nullptr, true);
    TnGridBand* bandaCnpj = bandas.Add(QStringLiteral("CNPJ"), QStringLiteral("CNPJ: ") + cnpj, empresa);
    // Any value other than 0 or 1 takes the movement title.
    const QString titulo = tipo == QLatin1String("0")   ? QStringLiteral("Balancete - Débito e Crédito")
                           : tipo == QLatin1String("1") ? QStringLiteral("Balancete - Débito, Crédito e Movimento")
                                                        : QStringLiteral("Balancete - Movimento");
    TnGridBand* esquerda = bandas.Add(QStringLiteral("BalanceteMovimento"), titulo, bandaCnpj);
    // The split by month adds a fourth level on the right: issue date, period, user, month. This
    // blank band gives the left side four levels as well: company, CNPJ, title, blank.
    if (FParams.QuebrarMovPeriodo)
        esquerda = bandas.Add(QStringLiteral("Vazio"), QStringLiteral(" "), esquerda);
    for (const char* campo : {"Filial", "CodigoConta", "TipoConta", "ClassifConta", "DescrConta", "CodigoCentroCusto",
                              "DescrCentroCusto"})
        bandas.AddField(esquerda, QString::fromLatin1(campo));

    // Has no parent, so it starts the second tree beside the company band.
    TnGridBand* emissao = bandas.Add(QStringLiteral("Emissao"),
                                     QStringLiteral("Emissão: ") + Nutilsessao::Agora().date().toString(kFormatoData));
    TnGridBand* periodo = bandas.Add(QStringLiteral("Periodo"),
                                     QStringLiteral("Período: ") + FParams.DataInicial.toString(kFormatoData) + QStringLiteral(" a ")
                                         + FParams.DataFinal.toString(kFormatoData),
                                     emissao);
    // The band is created even when the user is not to be shown, with a blank caption, because the
    // value columns hang from it.
    TnGridBand* usuario = bandas.Add(QStringLiteral("Usuario"),
                                     FParams.DemonstrarUsuario ? Nutilsessao::NomeUsuario() : QStringLiteral("  "), periodo);
    for (TnGridBand* b : {emissao, periodo, usuario})
        b->Atributo = abInformacao;
    // Without the split, the five value columns sit directly under the user band and the month
    // bands are skipped.
    if (!FParams.QuebrarMovPeriodo) {
        for (const char* campo : {"SaldoAnterior", "Debito", "Credito", "Movimento", "SaldoAtual"})
            bandas.AddField(usuario, QString::fromLatin1(campo));
        return;
    }
    // Opening and closing balances belong to no month, so each gets a blank band of its own at the
    // level of the months.
    bandas.AddField(bandas.Add(QStringLiteral("VazioUm"), QStringLiteral("   "), usuario), QStringLiteral("SaldoAnterior"));
    for (const QString& mes : FParams.Meses()) {
        // The first two characters of the key are split off for the caption: 032024 is shown as
        // 03/2024.
        TnGridBand* bm = bandas.Add(mes, mes.left(2) + QLatin1Char('/') + mes.mid(2), usuario);
        bm->Atributo = abPeriodo;
        // The key is appended to the field name unchanged, giving Debito032024 for example, so the
        // dataset's monthly fields have to be named from the same keys.
        for (const char* campo : {"Debito", "Credito", "Movimento"})
            bandas.AddField(bm, QString::fromLatin1(campo) + mes);
    }
    // Added after the loop, so the columns run from the opening balance through the months to the
    // closing balance.
    bandas.AddField(bandas.Add(QStringLiteral("VazioDois"), QStringLiteral("    "), usuario), QStringLiteral("SaldoAtual"));
}
