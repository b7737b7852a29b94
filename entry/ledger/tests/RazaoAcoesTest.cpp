// The ledger's large-result export (the chunk size lowered), the functional-currency closing rows,
// printing through a recording report service, the company check of "Editar", the value exits
// and the rows that open nothing.
#include "RazaoTeste.h"

#include "host/framework/NExportacaoArquivos_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/framework/NTabelaObjetos_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "posting/VornDMLctoCtb_U.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

namespace {

using RazaoTeste::Razao;

// Each newline ends one line, so splitting on it gives one piece more than there are lines, hence
// the minus 1. A header and 10 rows give 11, an empty file gives 0. A last line without its
// newline would not be counted. A file that cannot be opened gives -1, which matches no expected
// count.
int LinhasArquivo(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(f.readAll().split('\n').size()) - 1;   // the header, then one line per row
}

// The year's ledger of the fixture has 10 rows; chunks of 10 and of 9.
TEST_F(Razao, ExportacaoEmArquivos)
{
    struct Caso { const char* nome; int limite; const char* imprimindo; int arquivos; int linhasNoResultado; QList<int> linhas; };
    // The 10 rows under a limit of 10 fit one file: 10 + header = 11 lines. Under 9 they split
    // into 9 + 1 rows, and since each file repeats the header that makes 10 and 2 lines. While
    // printing, the limit of 9 does not split the file, and the 10 rows also stay in the result
    // instead of being emptied out.
    const Caso casos[] = {
        {"exatamente um arquivo", 10, "0", 1, 0, {11}},
        {"uma linha a mais", 9, "0", 2, 0, {10, 2}},
        {"imprimindo", 9, "1", 1, 10, {11}},
    };
    // The limit is set through a static call and outlives the ledger object, so it goes back to 0
    // on every way out, including an ASSERT that leaves the test early.
    auto restaurar = qScopeGuard([] { TnExportacaoArquivos::SetLimiteTeste(0); });
    for (const Caso& c : casos) {
        TnExportacaoArquivos::SetLimiteTeste(c.limite);
        auto dp = Novo();
        Definir(*dp, {{"pEstaImprimindoRelatorio", QLatin1String(c.imprimindo)}});
        dp->Executar();
        EXPECT_EQ(dp->nClientDataSet->RecordCount(), c.linhasNoResultado) << c.nome;
        const auto& msgs = dp->ListaMensagem().Itens();
        QString pasta;
        // A printing run leaves no message naming its folder, so the folder is looked up in the
        // temporary directory. QDir::Time sorts the newest first, which makes the first match the
        // one this run has just made.
        if (QLatin1String(c.imprimindo) == QLatin1String("1")) {
            EXPECT_TRUE(msgs.empty()) << c.nome;
            const QStringList dirs = QDir(Nutilarquivo::PegarDirTemp()).entryList({QStringLiteral("Razao_Contas_Contabeis_*")},
                                                                                   QDir::Dirs, QDir::Time);
            ASSERT_FALSE(dirs.isEmpty());
            pasta = QDir(Nutilarquivo::PegarDirTemp()).filePath(dirs.first());
        } else {
            ASSERT_EQ(msgs.size(), 3u) << c.nome;
            EXPECT_EQ(msgs[0].tipo, int(ntmObservacao));
            EXPECT_EQ(msgs[0].mensagem, QStringLiteral("O volume de dados gerado é muito grande e não poderá ser exibido. "
                                                       "Portanto o sistema exportou os dados para arquivos."));
            ASSERT_TRUE(msgs[1].mensagem.startsWith(QStringLiteral("Arquivos gerados em ")));
            // The folder path is whatever follows the prefix "Arquivos gerados em ", which is 20
            // characters long with its final space. A change to that text must change this number
            // too.
            pasta = msgs[1].mensagem.mid(20);
            // The count is of rows, not of file lines: 11 - 1 in the first case, (10 - 1) + (2 -
            // 1) in the second, 10 both times.
            EXPECT_EQ(msgs[2].mensagem, QStringLiteral("Número de registros exportados: 10")) << c.nome;
        }
        EXPECT_TRUE(QFileInfo(pasta).fileName().startsWith(QStringLiteral("Razao_Contas_Contabeis_"))) << pasta.toStdString();
        const QStringList arquivos = QDir(pasta).entryList(QDir::Files, QDir::Name);
        ASSERT_EQ(arquivos.size(), c.arquivos) << c.nome;
        for (int i = 0; i < c.arquivos; ++i) {
            // The number is padded to four digits, as in exportacao_0001.txt, so sorting by name
            // also gives the order of writing and c.linhas[i] can be matched by position.
            EXPECT_EQ(arquivos[i], QStringLiteral("exportacao_%1.txt").arg(i + 1, 4, 10, QLatin1Char('0')));
            EXPECT_EQ(LinhasArquivo(QDir(pasta).filePath(arquivos[i])), c.linhas[i]) << c.nome;
        }
        QDir(pasta).removeRecursively();
    }
}

// A functional-currency closing sits in its own table, not among the entries, and has neither an
// origin nor a document of its own there. The cases fix when the ledger still shows it: with no
// origin filter or one that lists ZZ, and with no document filter.
TEST_F(Razao, ZeramentoEmMoedaFuncional)
{
    Exec("INSERT INTO MOEDA (CODIGOMOEDA, NOMEMOEDA) VALUES (2, 'DOLAR')");
    Exec("INSERT INTO OPCAOMOEDAFUNCIONAL (CODIGOEMPRESA, CODIGOESTAB, DATAINICIAL, CODIGOMOEDA) VALUES (1, 1, '2020-01-01', 2)");
    // Account 31 has credits of 1000 and 200, which become 200 and 40 in the currency. Their sum,
    // 240, is the amount of the closing inserted next, debited to 31.
    Exec("UPDATE LCTOCTB SET VALORLCTOMOEDA = VALORLCTOCTB / 5 WHERE CODIGOEMPRESA = 1");
    Exec("INSERT INTO ZERAMENTOCTBMOEDA (CODIGOEMPRESA, CHAVEZERAMENTO, CODIGOESTAB, DATAZERAMENTO, CONTACTBDEB, CONTACTBCRED, "
         "VALORZERAMENTO, CODIGOUSUARIO) VALUES (1, 900, 1, '2026-12-31', 31, 21, 240, 77)");
    struct Caso { const char* origens; const char* documento; bool comZeramento; };
    const Caso casos[] = {{"", "", true}, {"AA;ZZ", "", true}, {"AA", "", false}, {"", "NF1", false}};
    for (const Caso& c : casos) {
        const QStringList linhas = Rodar({{"pCodigoMoeda", QStringLiteral("2")}, {"pContaCtb", QStringLiteral("31")},
                                          {"pCodigoOrigLctoCtb", QLatin1String(c.origens)},
                                          {"pNumDocumento", QLatin1String(c.documento)}});
        // The D keeps the closing apart from the running balance, which reaches 240,00C on the row
        // before it.
        EXPECT_EQ(linhas.filter(QStringLiteral("| 240,00D |")).size(), c.comZeramento ? 1 : 0) << c.origens << c.documento;
        // The document case is left out of this check. In the others the first entry shows 200,00C
        // both as amount and as balance, but filter counts lines, so the result is still 1.
        if (!*c.documento) {
            EXPECT_EQ(linhas.filter(QStringLiteral("| 200,00C |")).size(), 1) << c.origens;   // 1000 / 5 in the currency
        }
    }
}

TEST_F(Razao, ImprimirEntregaOsParesDoRazao)
{
    auto gravador = std::make_shared<TnServicoRelatorioGravador>();
    auto anterior = SetServicoRelatorio(gravador);
    auto restaurar = qScopeGuard([&] { SetServicoRelatorio(anterior); });
    auto dp = Novo();
    Definir(*dp, {{"pContaCtb", QStringLiteral("111")}, {"pOrdem", QStringLiteral("2")}});
    dp->Executar();
    // Printing has to walk through the rows, so the cursor is first put on the last of the three
    // (the opening row and entries 1 and 2). The final RecNo check would prove little from the
    // first row.
    dp->nClientDataSet->Last();
    // Giving up in the format question must send no request at all. The second call answers
    // "Texto", so the single recorded request can only come from it.
    m_dialogos->Responder(QStringLiteral("Cancelar"));
    dp->actExibirRelatorioLctoCtb();
    EXPECT_TRUE(gravador->Pedidos.empty());
    m_dialogos->Responder(QStringLiteral("Texto"));
    dp->actExibirRelatorioLctoCtb();
    ASSERT_EQ(gravador->Pedidos.size(), 1u);
    const TnPedidoRelatorio& p = gravador->Pedidos[0];
    EXPECT_EQ(p.modelo, QStringLiteral("VornRRRazao"));
    QStringList pares;
    // The pairs are compared as an ordered list because pContasSemMov is sent twice, first 0 and
    // then 1, and a map would lose one of them. The text of the pClientRefer handle is not a fixed
    // value, so it is replaced by # before comparing.
    for (const auto& [n, v] : p.pares)
        pares << n + u'=' + (n == QLatin1String("pClientRefer") ? QStringLiteral("#") : v);
    EXPECT_EQ(pares.join(u' ').toStdString(),
              "pDataInicial=01/01/2026 pDataFinal=31/12/2026 pContaCtb=111 pFiltroOrigemLcto= pCodigoEmpresa=1 pCodigoEstab= "
              "pOrdem=2 pContasSemMov=0 pClientRefer=# ReportFor=2 pContaTitulo=1 pTotalDebCred=1 pListarSaldo=1 "
              "pListarDebCred=A pContraPartida=1 pChaveLcto=1 pInclLivroFol=0 pContasSemMov=1 pImpFolhaInicial=1 "
              "pImpRelCadaFilial=0");
    // the rows were read through the handle, which is gone afterwards
    ASSERT_TRUE(p.dados);
    EXPECT_EQ(p.dados->RecordCount(), 3);
    EXPECT_FALSE(Nutilobjeto::Valido(p.Valor(QStringLiteral("pClientRefer"))));
    EXPECT_EQ(dp->nClientDataSet->RecNo(), 3);   // back on the row it was on
}

TEST_F(Razao, EditarSoNaEmpresaLogada)
{
    // The ledger runs on company 1 while the logged company is 2. The action must then show its
    // message and abort before it opens the entry register or leaves a key in the selection.
    nDMGlobal().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QStringLiteral("2"));
    auto dp = Novo();
    Definir(*dp, {{"pContaCtb", QStringLiteral("111")}});
    dp->Executar();
    TnClientDataSet& ds = *dp->nClientDataSet;
    ASSERT_TRUE(ds.Locate(QStringLiteral("CHAVELCTOCTB"), 1));
    m_dialogos->Responder(QStringLiteral("Ok"));
    EXPECT_THROW(dp->npqPowerParam.ExecutarAction(QStringLiteral("nActAbrirLctoCtb")), EAbort);
    ASSERT_EQ(m_dialogos->Transcricao().size(), 1u);
    EXPECT_EQ(m_dialogos->Transcricao()[0].texto,
              QStringLiteral("A empresa logada difere da empresa que esta tentando acessar os lançamentos contábeis, favor "
                             "alterar a Empresa logada."));
    EXPECT_EQ(Nutilform::InstanciaDM(QStringLiteral("TVornDMLctoCtb"), QStringLiteral("Individual")), nullptr);
    EXPECT_FALSE(SelecaoAtual().Existe(QStringLiteral("CHAVELCTOCTB")));
    EXPECT_EQ(ds.RecordCount(), 3);
    // an opening row opens nothing and asks nothing
    ds.First();
    // The opening row has a null CHAVELCTOCTB, so there is no entry to open. The transcript still
    // holds one dialog after both calls: the company message from before. Without this early way
    // out, the differing company would bring up a second message.
    dp->AbrirCadastroLCTOCTB();
    dp->actAbrirNovoLctoCtb();
    EXPECT_EQ(m_dialogos->Transcricao().size(), 1u);
}

TEST_F(Razao, SaidaDosValores)
{
    auto dp = Novo();
    TnParam& min = dp->npqPowerParam.Param(QStringLiteral("pValorMin"));
    TnParam& max = dp->npqPowerParam.Param(QStringLiteral("pValorMax"));
    struct Caso { TnParam* sai; const char* valor; const char* antesMax; const char* min; const char* max; };
    // Leaving the minimum with 150 copies it to an empty maximum. Leaving it with 0 keeps the 0
    // but clears a maximum of 200. On the maximum's own exit 0 becomes empty, while 300 stays and
    // does not touch the minimum.
    const Caso casos[] = {
        {&min, "150", "", "150", "150"},
        {&min, "0", "200", "0", ""},
        {&max, "0", "", "", ""},
        {&max, "300", "", "", "300"},
    };
    for (const Caso& c : casos) {
        min.SetValue(QString());
        // The earlier maximum goes in before the tested value. In the last two cases both writes
        // hit the same parameter, and the other order would wipe the value under test. Both fields
        // are reset each time because one ledger object serves all the cases.
        max.SetValue(QString::fromLatin1(c.antesMax));
        c.sai->SetValue(QString::fromLatin1(c.valor));
        c.sai->Sair();
        EXPECT_EQ(min.GetAsString().toStdString(), c.min) << c.valor;
        EXPECT_EQ(max.GetAsString().toStdString(), c.max) << c.valor;
    }
}

} // namespace

namespace {

TEST_F(Razao, AcaoDeMenuRelatoriosECancelamentoPeloRelatorio)
{
    auto dp = Novo();
    TnActionList lista;
    dp->GerarPrincAction(lista, {});
    TnAction* a = lista.Find(QStringLiteral("actTVornDPConsultaContaCtb"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Category, QStringLiteral("03 Consultas"));
    EXPECT_EQ(a->Caption, QStringLiteral("Razão de Contas Contábeis"));
    EXPECT_EQ(a->ShortCut, QStringLiteral("Shift+Ctrl+F8"));
    EXPECT_EQ(a->ImageIndex, 70);
    EXPECT_EQ(a->VerificaSelecao, QStringLiteral("CodigoEmpresa"));
    EXPECT_EQ(dp->PegarRelatorios(), QStringList{QStringLiteral("VornRRRazao")});
    // the unit's start-up registers both templates and its finalization takes them back
    TVornDPConsultaContaCtb::RegistrarRelatorios();
    EXPECT_NE(Nutilrelatorio::Modelo(QStringLiteral("VornRRRazao")), nullptr);
    EXPECT_NE(Nutilrelatorio::Modelo(QStringLiteral("VornRRRazaoGrafico")), nullptr);
    TVornDPConsultaContaCtb::RemoverRelatorios();
    EXPECT_EQ(Nutilrelatorio::Modelo(QStringLiteral("VornRRRazao")), nullptr);
    // a report that asks to cancel stops the run at its first account
    TnrwReport report;
    // The cancel is asked for before the run starts, so the first time the ledger looks at the
    // report it stops, and no row is left in the result.
    report.Cancelar();
    Nutilobjeto::TnHandle<TnrwReport> handle(&report);
    Definir(*dp, {{"pReferReport", handle.Texto()}});
    dp->Executar();
    EXPECT_TRUE(dp->ExecucaoCancelada());
    EXPECT_EQ(dp->nClientDataSet->RecordCount(), 0);
    // a stale handle is refused
    QString velho;
    {
        // Only the text of the handle survives this block: the handle and its report are both
        // destroyed at the brace. The next run therefore gets a reference to an object that no
        // longer exists and must throw instead of using it.
        TnrwReport outro;
        Nutilobjeto::TnHandle<TnrwReport> h(&outro);
        velho = h.Texto();
    }
    Definir(*dp, {{"pReferReport", velho}});
    EXPECT_THROW(dp->Executar(), Exception);
}

} // namespace

namespace {

// "Novo Lancamento" on an entry row: the entry register opened by its own suffix on that entry,
// a new row based on it with the origin "CB" and no key, and nothing left behind.
TEST_F(Razao, NovoLancamentoBaseadoNoAtual)
{
    // The class is registered only when it is not there yet, so the test works alone as well as
    // after another one that registered it.
    if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDMLctoCtb")))
        Nutilform::nRegisterClass(TVornDMLctoCtb::InfoClasse());
    // The logged company matches the company of the run here, so no company message takes the
    // place of the question answered below.
    nDMGlobal().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QStringLiteral("1"));
    auto dp = Novo();
    Definir(*dp, {{"pContaCtb", QStringLiteral("111")}});
    dp->Executar();
    ASSERT_TRUE(dp->nClientDataSet->Locate(QStringLiteral("CHAVELCTOCTB"), 2));
    // The register is gone when the action returns, so what it held is copied here while it is
    // open. The defaults fail the checks if the handler is never called.
    struct Visto { QString estado, origem; bool semChave = false; qint64 conta = 0; int linhas = 0; };
    Visto visto;
    auto anterior = Nutilform::SetTratadorModal([&](TnDM* dm, Nutilform::TnForm* form) {
        auto* cad = dynamic_cast<TnDMClientDataSet*>(dm);
        TnClientDataSet& ds = *cad->nClientDataSet;
        visto.estado = ds.State() == dsInsert ? QStringLiteral("inserindo") : QStringLiteral("outro");
        visto.origem = ds.FieldByName(QStringLiteral("CODIGOORIGLCTOCTB"))->AsString();
        visto.semChave = ds.FieldByName(QStringLiteral("CHAVELCTOCTB"))->IsNull();
        Q_UNUSED(form);
        // State, origin and key are read before this line because Cancel drops the new row. What
        // remains is what the register was opened on: one row, whose key (not its account) goes
        // into conta and must be 2.
        ds.Cancel();
        visto.linhas = ds.RecordCount();
        ds.First();
        visto.conta = ds.FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt();
        return false;
    });
    auto restaurar = qScopeGuard([&] { Nutilform::SetTratadorModal(anterior); });
    // The answer is queued before the call because the question comes up inside it. The last check
    // confirms that this was the only dialog and that it was the one about recalculating the
    // ledger's balances.
    m_dialogos->Responder(QStringLiteral("Não"));
    dp->actAbrirNovoLctoCtb();
    EXPECT_EQ(visto.estado, QStringLiteral("inserindo"));
    EXPECT_EQ(visto.origem, QStringLiteral("CB"));
    EXPECT_TRUE(visto.semChave);
    // the register was opened on the row's entry alone
    EXPECT_EQ(visto.linhas, 1);
    EXPECT_EQ(visto.conta, 2);
    EXPECT_EQ(Nutilform::InstanciaDM(QStringLiteral("TVornDMLctoCtb"), QStringLiteral("Individual")), nullptr);
    EXPECT_FALSE(SelecaoAtual().Existe(QStringLiteral("CHAVELCTOCTB")));
    ASSERT_EQ(m_dialogos->Transcricao().size(), 1u);
    EXPECT_EQ(m_dialogos->Transcricao()[0].texto, Woconsts::VornSCalcSaldosRazaoContasCtb());
}

} // namespace
