// Comma-file entry import: files of one and of several companies posted company by company, all
// or nothing per company (wrong lines, unbalanced days, a date outside the fiscal year, a refused
// posting), batches created or given, person accounts undone with their company, the parameters
// that follow the values, folders of a job-executor run, and the round trip with the export.
#include "IntegracaoFPATeste.h"
#include "SaldosArmazenadosRecalculo.h"

#include "core/processing/VornDMLoteCtb_U.h"
#include "core/processing/VornDPExportaLctoCtb_U.h"
#include "core/processing/VornDPIntegracaoFPA_U.h"
#include "posting/VornDMLctoCtb_U.h"
#include "posting/VornDMLctoGer_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutil_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/testkit/TestKit.h"

#include <QDir>
#include <QFile>
#include <memory>

using IntegracaoFPATeste::Arquivo;
using IntegracaoFPATeste::Contar;
using IntegracaoFPATeste::Tabelas;
using ProdutoTeste::Exec;

namespace {

using Pares = std::vector<std::pair<QString, QString>>;

// Runs the import process inside the test program and compares its message tree, as text, with the
// rows it leaves in the database. SetUp seeds the companies, registers the entry and batch
// modules, installs scripted dialogs and empties a folder for the test's own files; TearDown takes
// back what is global to the process. Importar builds a new process object for each run and
// returns either the tree or the refused parameter, and ImportarArquivo adds the usual parameters
// for a file. Lctos turns a company's entries into text, so a whole result can be compared at
// once. Cases in one test share the database, so the loops delete the entries of the case before.
class ImportacaoFPA : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        IntegracaoFPATeste::SemearBanco(Con());
        // ClasseRegistrada is asked first so that a class already known is not registered twice;
        // TearDown unregisters the three names again.
        for (const auto& info : {TVornDMLctoCtb::InfoClasse(), TVornDMLctoGer::InfoClasse()})
            if (!Nutilform::ClasseRegistrada(info.nome))
                Nutilform::nRegisterClass(info);
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDMLoteCtb")))
            Nutilform::nRegisterClass<TVornDMLoteCtb>(QStringLiteral("TVornDMLoteCtb"), Nutilform::TnTipoClasse::Cadastro);
        dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        // SetDialogos returns the dialogs in force until now; they are kept so TearDown can
        // install them again.
        anteriores = SetDialogos(dialogos);
        // Each test has a folder named after itself, as in ".../PastaDoExecutorDeJobs", so files
        // of one test are not found by another.
        pasta = QDir(VornTestKit::PastaTemporaria())
                    .filePath(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        QDir(pasta).removeRecursively();
        QDir().mkpath(pasta);
    }
    void TearDown() override
    {
        // Some tests turn this process-wide flag on. Clearing it here works even when a test stops
        // at a failed assertion, and keeps the next test from running as a job.
        Nutil::SetEhExecutorJobs(false);
        SetDialogos(anteriores);
        for (const char* n : {"TVornDMLctoCtb", "TVornDMLctoGer", "TVornDMLoteCtb"})
            Nutilform::nUnRegisterClass(QString::fromLatin1(n));
        ProdutoTeste::BancoProduto::TearDown();
    }
    // Runs the import with these parameters; the message tree, and the refusal of a parameter
    // as "Parâmetro alias: texto".
    QString Importar(const Pares& pares)
    {
        TVornDPIntegracaoFPA dp;
        // Set ahead of the given pairs, so a test may replace the origin by passing its own.
        dp.npqPowerParam.Param(QStringLiteral("pCodigoOrigLctoCtb")).SetValue(QStringLiteral("FP"));
        for (const auto& [alias, valor] : pares)
            dp.npqPowerParam.Param(alias).SetValue(valor);
        try {
            // EnParam is the one exception turned into text here; another kind goes on to gtest
            // and fails the test.
            ExecutarProcesso(dp, false);
        } catch (const EnParam& e) {
            return QStringLiteral("Parâmetro %1: %2").arg(e.Parametro(), e.Message());
        }
        // One message per line, two spaces of indentation per level: "  [OK] Lançamentos..."
        // stands under "[OK] 0001 - EMPRESA TESTE 1".
        return dp.Tree().Texto();
    }
    // An empresa of 0 leaves pCodigoEmpresa out altogether, as the several-company files need. The
    // pairs in outros come last, so they are set after the usual ones.
    QString ImportarArquivo(const char* nome, int formato, int empresa, const Pares& outros = {})
    {
        Pares p{{"pArquivo", Arquivo(QString::fromLatin1(nome))}, {"pFormatoArquivo", QString::number(formato)}};
        if (empresa)
            p.push_back({"pCodigoEmpresa", QString::number(empresa)});
        p.insert(p.end(), outros.begin(), outros.end());
        return Importar(p);
    }
    // Gives a company's entries as nine columns joined by "|", one entry per line in key order,
    // and an empty text when there are none. A null account leaves its column empty:
    // "1|15/01/2020|3001||250.00|20|INSS|FP|" is a debit without a credit account, and the final
    // "|" means no batch.
    static QString Lctos(int empresa)
    {
        QStringList r;
        auto cur = ConexaoHost().ExecuteQuery(
            QStringLiteral("select CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB, CODIGOHISTCTB, "
                           "COMPLHIST, CODIGOORIGLCTOCTB, CODIGOLOTECTB from LCTOCTB where CODIGOEMPRESA = :e "
                           "order by CHAVELCTOCTB"),
            QVariantMap{{QStringLiteral("e"), empresa}});
        while (cur->Next()) {
            QStringList c;
            // Columns 1 and 4 are the date and the value, formatted by hand so the text does not
            // depend on how the database returns them. A change in the select's column order has
            // to be followed here.
            for (int i = 0; i < 9; ++i)
                c << (i == 1 ? Nutilproduto::ParaData(cur->Value(i)).toString(QStringLiteral("dd/MM/yyyy"))
                      : i == 4 ? Decimal::FromVariant(cur->Value(i)).ToString(2)
                               : cur->Value(i).toString().trimmed());
            r << c.join(QLatin1Char('|'));
        }
        return r.join(QLatin1Char('\n'));
    }
    // Path of a file in the test's own folder; Arquivo, in contrast, gives the files kept with the
    // tests.
    QString Arq(const char* nome) const { return QDir(pasta).filePath(QString::fromLatin1(nome)); }

    QString pasta;
    std::shared_ptr<TnDialogosRoteirizados> dialogos;
    std::shared_ptr<IDialogos> anteriores;
};

// The state of a refused import: no entries, no managerial rows, no batches, and the 18 accounts
// that the seeding leaves in PLANOESPEC. A person account left behind would make it 19.
const char* kVazio = "LCTOCTB=0 LCTOGER=0 LOTECTB=0 PLANOESPEC=18";

} // namespace

TEST_F(ImportacaoFPA, ArquivosDeUmaOuVariasEmpresas)
{
    // The expected result of one import: the whole message tree, the row counts of the four tables
    // and the entries of companies 1 and 2.
    struct Caso
    {
        const char* arquivo;
        int formato, empresa;
        Pares outros;
        const char* arvore;
        const char* tabelas;
        const char* empresa1;
        const char* empresa2;
    };
    // Days are balanced by company, across branches. On 15/01 of "dia.fpa" the debit of 250.00 in
    // branch 1 is closed by the credit of 250.00 in branch 2, and the 1500.00 entry closes itself
    // with both accounts, so the day goes in.
    const Caso casos[] = {
        {"dia.fpa", 1, 1, {},
         "[OK] 0001 - EMPRESA TESTE 1\n"
         "  [OK] Lançamentos contabilizados com sucesso!\n",
         "LCTOCTB=4 LCTOGER=0 LOTECTB=0 PLANOESPEC=18",
         "1|15/01/2020|1001|2001|1500.00|12|FOLHA JANEIRO|FP|\n"
         "1|15/01/2020|3001||250.00|20|INSS|FP|\n"
         "2|15/01/2020||1001|250.00|20|INSS FILIAL|FP|\n"
         "1|16/01/2020|1002|1001|80.00|12|NF 10, PARCELA 1|FP|",
         ""},
        {"dia-desbalanceado.fpa", 1, 1, {},
         "[EMPRESA] 0001 - EMPRESA TESTE 1\n"
         "  [ERRO] Existe uma diferença de 99,90 D - 0,00 C = 99,90 nos valores do dia 16/01/2020 !\n"
         "[ERRO] Operação Cancelada!\n",
         kVazio, "", ""},
        {"fora-exercicio.fpa", 1, 1, {},
         "[EMPRESA] 0001 - EMPRESA TESTE 1\n"
         "[ERRO] Linha 2: A data do lançamento encontra-se fora do exercício social de 01/01/2020 a 31/12/2020 da "
         "empresa!\n"
         "[ERRO] Verifique as empresas com problema!\n",
         kVazio, "", ""},
        // wrong lines listed, each by its line (blank line 7 counted); the person account of
        // line 8 goes with the company
        {"erros.fpa", 1, 1, {},
         "[EMPRESA] 0001 - EMPRESA TESTE 1\n"
         "  [ERRO] Linha 2: Código para conta contábil de débito inválido! Conta não cadastrada: 9999\n"
         "  [ERRO] Linha 5: Código para filial inválido! Filial não cadastrada: 9\n"
         "  [ERRO] Linha 9: Código para histórico inválido! Histórico não cadastrado: 77\n"
         "[ERRO] Operação Cancelada!\n",
         kVazio, "", ""},
        {"erros.fpa", 1, 1, {{"pCriarLote", "1"}, {"pDescrLote", "FOLHA"}},
         "[EMPRESA] 0001 - EMPRESA TESTE 1\n"
         "  [ERRO] Linha 2: Código para conta contábil de débito inválido! Conta não cadastrada: 9999\n"
         "  [ERRO] Linha 5: Código para filial inválido! Filial não cadastrada: 9\n"
         "  [ERRO] Linha 9: Código para histórico inválido! Histórico não cadastrado: 77\n"
         "[ERRO] Operação Cancelada!\n",
         kVazio, "", ""},
        // a company without configuration: no date is inside its fiscal year
        {"dia.fpa", 1, 3, {},
         "[EMPRESA] 0003 - EMPRESA TESTE 3\n"
         "[ERRO] Linha 1: A data do lançamento encontra-se fora do exercício social de  a  da empresa!\n"
         "[ERRO] Verifique as empresas com problema!\n",
         kVazio, "", ""},
        // two companies, each posted in its own transaction; blank lines between and after blocks
        {"empresas.fpa", 2, 0, {},
         "[OK] 0001 - EMPRESA TESTE 1\n"
         "  [OK] Lançamentos contabilizados com sucesso!\n"
         "[OK] 0002 - EMPRESA TESTE 2\n"
         "  [OK] Lançamentos contabilizados com sucesso!\n",
         "LCTOCTB=5 LCTOGER=0 LOTECTB=0 PLANOESPEC=18",
         "1|10/02/2020|1001|2001|300.00|12|EMPRESA 1|FP|\n2|10/02/2020|3001|1001|45.00|20|EMPRESA 1 INSS|FP|",
         "1|11/02/2020|1001|2001|700.00|12|EMPRESA 2|FP|\n1|11/02/2020|1002||5.00|12|EMPRESA 2 DEBITO|FP|\n"
         "2|11/02/2020||1002|5.00|12|EMPRESA 2 CREDITO|FP|"},
        {"empresas-desbalanceado.fpa", 2, 0, {},
         "[OK] 0001 - EMPRESA TESTE 1\n"
         "  [OK] Lançamentos contabilizados com sucesso!\n"
         "[EMPRESA] 0002 - EMPRESA TESTE 2\n"
         "  [ERRO] Existe uma diferença de 5,00 D - 0,00 C = 5,00 nos valores do dia 12/02/2020 !\n"
         "[ERRO] Operação Cancelada!\n",
         "LCTOCTB=1 LCTOGER=0 LOTECTB=0 PLANOESPEC=18", "1|10/02/2020|1001|2001|300.00|12|EMPRESA 1|FP|", ""},
        {"inscricao-invalida.fpa", 2, 0, {},
         "[OBS] A inscrição federal 11.222.333/0001-00 é inválida. Verifique o Arquivo Importado se esta de "
         "acordo com as instrução de Ajuda (F1)\n"
         "[ERRO] Linha 1: Empresa  não encontrada! Nenhum lançamento desta linha em diante foi importado.\n",
         kVazio, "", ""},
    };
    for (const Caso& c : casos) {
        // The company is traced with the file because "dia.fpa" is used for two companies and the
        // file name alone would not tell which case failed.
        SCOPED_TRACE(c.arquivo);
        SCOPED_TRACE(c.empresa);
        // Managerial rows go before the entries they belong to. PLANOESPEC is left as it is, so an
        // account that a refused case failed to undo would also upset the counts of the following
        // cases.
        Exec("delete from LCTOGER");
        Exec("delete from LCTOCTB");
        Exec("delete from LOTECTB");
        EXPECT_EQ(ImportarArquivo(c.arquivo, c.formato, c.empresa, c.outros), QString::fromUtf8(c.arvore));
        EXPECT_EQ(Tabelas(), QString::fromLatin1(c.tabelas));
        // Both companies are checked in all cases: rows that went to the other company are caught
        // even when the totals in the tables agree.
        EXPECT_EQ(Lctos(1), QString::fromUtf8(c.empresa1));
        EXPECT_EQ(Lctos(2), QString::fromUtf8(c.empresa2));
    }
}

TEST_F(ImportacaoFPA, LotesCriadosOuInformados)
{
    // Company 1 gets batch 4, whose origin is "fp" in lower case, and batch 9 of another origin.
    // Company 2 has a batch 3 with the right origin, so its refusal can come from its
    // configuration and not from a missing batch.
    Exec("insert into LOTECTB (CODIGOEMPRESA, CODIGOLOTECTB, DESCRLOTECTB, DATAINICIALLOTECTB, DATAFINALLOTECTB, "
         "VALORLOTECTB, SITUACAOLOTECTB, CODIGOORIGLCTOCTB) values (1, 4, 'FOLHA', ?, ?, 0, '0', 'fp'), "
         "(1, 9, 'OUTRA', ?, ?, 0, '0', 'CP'), (2, 3, 'SEM LOTES', ?, ?, 0, '0', 'FP')",
         {QDate(2020, 1, 1), QDate(2020, 1, 31), QDate(2020, 1, 1), QDate(2020, 1, 31), QDate(2020, 1, 1),
          QDate(2020, 1, 31)});
    const QString ok = QStringLiteral("[OK] 0001 - EMPRESA TESTE 1\n  [OK] Lançamentos contabilizados com sucesso!\n");
    // Builds the tree of a company refused as a whole: the company, the reason at the outer level
    // and the closing line.
    const auto falha = [](const char* empresa, const char* texto) {
        return QStringLiteral("[EMPRESA] %1\n[ERRO] %2\n[ERRO] Verifique as empresas com problema!\n")
            .arg(QString::fromUtf8(empresa), QString::fromUtf8(texto));
    };
    // A null lotes means company 1's batches must be as they were before the import; an empty lote
    // means no entry was posted.
    struct Caso
    {
        const char* nome;
        int empresa;
        Pares outros;
        QString arvore;
        const char* lote;      // batch of the entries and their origin
        const char* lotes;     // the company's batches afterwards
    };
    // In the new batch the number is 9 + 1 = 10 and the dates are those of the first and last
    // entries. The total adds the value of each entry, with one-sided debits and credits both
    // counted: 1500.00 + 250.00 + 250.00 + 80.00 = 2080.00.
    const Caso casos[] = {
        // a new closed batch after the company's highest, with the first and last dates and the total
        {"novo", 1, {{"pCriarLote", "1"}, {"pDescrLote", "FOLHA JANEIRO"}}, ok, "10|FP",
         "4|FOLHA|01/01/2020|31/01/2020|0.00|0|fp\n9|OUTRA|01/01/2020|31/01/2020|0.00|0|CP\n10|FOLHA JANEIRO|15/01/2020|"
         "16/01/2020|2080.00|1|FP"},
        // an existing batch whose origin differs only in case: the entries take the batch's
        {"existente", 1, {{"pCriarLote", "2"}, {"pCodigoLote", "4"}}, ok, "4|fp", nullptr},
        {"outra origem", 1, {{"pCriarLote", "2"}, {"pCodigoLote", "9"}},
         falha("0001 - EMPRESA TESTE 1", "Origem do lote inválida! A origem do lote e dos lançamentos devem ser idênticas."),
         "", nullptr},
        {"inexistente", 1, {{"pCriarLote", "2"}, {"pCodigoLote", "8"}},
         falha("0001 - EMPRESA TESTE 1", "O lote informado não esta cadastrado!"), "", nullptr},
        {"empresa sem lotes", 2, {{"pCriarLote", "2"}, {"pCodigoLote", "3"}},
         falha("0002 - EMPRESA TESTE 2", "Esta empresa não está configurada para usar lotes!"), "", nullptr},
        {"empresa sem lotes, novo", 2, {{"pCriarLote", "1"}, {"pDescrLote", "X"}},
         falha("0002 - EMPRESA TESTE 2", "Esta empresa não está configurada para usar lotes!"), "", nullptr},
    };
    // Also the expected state after entries go into existing batch 4: its value stays 0.00 and its
    // situation 0, unlike the new batch, which is written with its total and situation 1.
    const QString lotesAntes =
        "4|FOLHA|01/01/2020|31/01/2020|0.00|0|fp\n9|OUTRA|01/01/2020|31/01/2020|0.00|0|CP";
    // Batches of a company in number order, with dates and value formatted as in the expected
    // texts.
    const auto lotes = [](int empresa) {
        QStringList r;
        auto cur = ConexaoHost().ExecuteQuery(
            QStringLiteral("select CODIGOLOTECTB, DESCRLOTECTB, DATAINICIALLOTECTB, DATAFINALLOTECTB, VALORLOTECTB, "
                           "SITUACAOLOTECTB, CODIGOORIGLCTOCTB from LOTECTB where CODIGOEMPRESA = :e order by 1"),
            QVariantMap{{QStringLiteral("e"), empresa}});
        while (cur->Next())
            r << QStringList{cur->Value(0).toString(), cur->Value(1).toString(),
                             Nutilproduto::ParaData(cur->Value(2)).toString(QStringLiteral("dd/MM/yyyy")),
                             Nutilproduto::ParaData(cur->Value(3)).toString(QStringLiteral("dd/MM/yyyy")),
                             Decimal::FromVariant(cur->Value(4)).ToString(2), cur->Value(5).toString().trimmed(),
                             cur->Value(6).toString().trimmed()}
                     .join(QLatin1Char('|'));
        return r.join(QLatin1Char('\n'));
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Entries are deleted before the batch they may point to.
        Exec("delete from LCTOCTB");
        // Without this the batch made by the first case would remain, and the later cases, which
        // expect batches 4 and 9 alone, would fail.
        Exec("delete from LOTECTB where CODIGOLOTECTB = 10");
        EXPECT_EQ(ImportarArquivo("dia.fpa", 1, c.empresa, c.outros), c.arvore);
        QStringList doLote;
        // Reads the entries of all companies. If they did not all share one batch and origin, the
        // result would have several parts joined by ";" and differ from the expected single one.
        auto cur = ConexaoHost().ExecuteQuery(
            QStringLiteral("select distinct CODIGOLOTECTB, CODIGOORIGLCTOCTB from LCTOCTB"));
        while (cur->Next())
            doLote << cur->Value(0).toString() + QLatin1Char('|') + cur->Value(1).toString().trimmed();
        EXPECT_EQ(doLote.join(QLatin1Char(';')), QString::fromLatin1(c.lote));
        // Company 1's batches are compared in the company 2 cases too, where they must not have
        // changed.
        EXPECT_EQ(lotes(1), c.lotes ? QString::fromUtf8(c.lotes) : lotesAntes);
    }
}

// A posting the entry register refuses (an inactive description) undoes the company; in a file
// of two companies the one posted before stays.
TEST_F(ImportacaoFPA, PostagemRecusadaDesfazAEmpresa)
{
    const QString arquivo = Arq("recusada.fpa");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("11.222.333/0001-81, 1, 10022020, 1001, 2001, 300.00,12,\"EMPRESA 1\"\r\n"
            "44.556.677/0001-86, 1, 11022020, 1001, 2001, 700.00,12,\"EMPRESA 2\"\r\n"
            "44.556.677/0001-86, 1, 11022020, 1002, 2001, 5.00,30,\"INATIVO\"\r\n"
            "11.222.333/0001-81, 1, 12022020, 1001, 2001, 1.00,12,\"NAO LIDA\"\r\n");
    f.close();
    // No company is passed: format 2 takes it from the registration number at the start of each
    // line.
    const QString arvore = Importar({{"pArquivo", arquivo}, {"pFormatoArquivo", "2"}});
    EXPECT_TRUE(arvore.startsWith(QStringLiteral("[OK] 0001 - EMPRESA TESTE 1\n"))) << arvore.toStdString();
    EXPECT_TRUE(arvore.contains(QStringLiteral("[ERRO] 0002 - EMPRESA TESTE 2\n"))) << arvore.toStdString();
    EXPECT_TRUE(arvore.contains(QStringLiteral("[ERRO] 30 não existe ou está inativo, verifique."))) << arvore.toStdString();
    EXPECT_TRUE(arvore.endsWith(QStringLiteral("[ERRO] Problemas encontrados: 1\n[ERRO] Verifique as empresas com problema!\n")))
        << arvore.toStdString();
    EXPECT_EQ(Lctos(1), "1|10/02/2020|1001|2001|300.00|12|EMPRESA 1|FP|");
    EXPECT_EQ(Lctos(2), "");
    // Undoing company 2 has to undo its stored balances along with its entries; a difference here
    // would mean one was kept without the other.
    EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(Con()), 0);
}

// Person accounts a company's lines create stand or fall with the company.
TEST_F(ImportacaoFPA, ContasDePessoasComAEmpresa)
{
    const QString arquivo = Arq("pessoa.fpa");
    // WriteOnly truncates the file, so each call replaces the former text, and the QFile closes it
    // on leaving the lambda, before the import opens it. The assertion returns from the lambda,
    // not from the test.
    const auto gravar = [&](const QByteArray& texto) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    };
    // The debit field holds "C" and a person's document number instead of an account number. The
    // line is balanced by itself, so whether it is posted depends on what follows it.
    const QByteArray cliente = " 1, 20012020,C529.982.247-25, 2001, 10.00,12,\"CLIENTE\"\r\n";
    // 1050 is the account the import gives this person, as the last check of the test shows; it
    // counts 0 before a successful run.
    const auto conta1050 = [] { return Contar(QStringLiteral("select count(*) from PLANOESPEC where CONTACTB = 1050")); };
    // cancelled by an unbalanced day, and rolled back by a refused posting: no account left
    for (const QByteArray& resto : {QByteArray(" 1, 21012020, 1001, 0, 1.00,12,\"SOBRA\"\r\n"),
                                    QByteArray(" 1, 21012020, 1001, 2001, 1.00,30,\"INATIVO\"\r\n")}) {
        // The person's line comes first and is good in both rounds. The second line makes the
        // failure: a debit of 1.00 with no credit in one, the inactive description 30 in the
        // other.
        gravar(cliente + resto);
        const QString arvore = Importar({{"pArquivo", arquivo}, {"pCodigoEmpresa", "1"}});
        EXPECT_TRUE(arvore.contains(QStringLiteral("[ERRO]"))) << arvore.toStdString();
        EXPECT_EQ(conta1050(), 0) << arvore.toStdString();
        EXPECT_EQ(Tabelas(), kVazio);
    }
    // The same person's line alone: now the account is created and kept, which proves that the
    // earlier zeros came from undoing and not from a line that creates nothing.
    gravar(cliente);
    EXPECT_EQ(Importar({{"pArquivo", arquivo}, {"pCodigoEmpresa", "1"}}),
              "[OK] 0001 - EMPRESA TESTE 1\n  [OK] Lançamentos contabilizados com sucesso!\n");
    EXPECT_EQ(conta1050(), 1);
    EXPECT_EQ(Lctos(1), "1|20/01/2020|1050|2001|10.00|12|CLIENTE|FP|");
}

TEST_F(ImportacaoFPA, RecusasDosParametros)
{
    const QString dia = Arquivo(QStringLiteral("dia.fpa"));
    struct Caso { const char* nome; Pares pares; const char* erro; };
    // Each case breaks one parameter and keeps the others usable, so the message must name that
    // parameter. Where pFormatoArquivo is not given, the process's own initial value applies.
    const Caso casos[] = {
        {"arquivo inexistente", {{"pArquivo", Arq("nada.fpa")}, {"pCodigoEmpresa", "1"}},
         "Parâmetro pArquivo: Não foi possível encontrar este arquivo!"},
        {"sem empresa", {{"pArquivo", dia}, {"pCodigoEmpresa", ""}},
         "Parâmetro pCodigoEmpresa: Código empresa inválido! Informe uma empresa para este formato de arquivo."},
        {"sem filial", {{"pArquivo", dia}, {"pFormatoArquivo", "3"}, {"pCodigoEmpresa", "1"}},
         "Parâmetro pCodigoEstab: Código filial inválido! Informe uma filial para este formato de arquivo."},
        {"lote zero", {{"pArquivo", dia}, {"pCodigoEmpresa", "1"}, {"pCriarLote", "2"}, {"pCodigoLote", "0"}},
         "Parâmetro pCodigoLote: Código do lote inválido!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Importar(c.pares), QString::fromUtf8(c.erro));
    }
    // A refused parameter stops the run before anything is written, so one check after the loop
    // covers all the cases.
    EXPECT_EQ(Tabelas(), kVazio);
}

// Which parameters a run takes follows the format, the batch mode and the kind of run.
TEST_F(ImportacaoFPA, ParametrosSeguemOsValores)
{
    // The two parameter values are texts, as they would be set by a user, and esperado lists the
    // six parameters in the order of the loop below.
    struct Caso { bool job; const char* formato; const char* lote; const char* esperado; };
    // per parameter: H enabled, R required, V visible (lower case when not)
    const Caso casos[] = {
        {false, "1", "0", "pArquivo=HRV pNomePasta=hrv pCodigoEmpresa=HrV pCodigoEstab=hrV pDescrLote=hrV pCodigoLote=hrV"},
        {false, "3", "1", "pArquivo=HRV pNomePasta=hrv pCodigoEmpresa=HrV pCodigoEstab=HrV pDescrLote=HRV pCodigoLote=hrV"},
        {false, "2", "2", "pArquivo=HRV pNomePasta=hrv pCodigoEmpresa=hrV pCodigoEstab=hrV pDescrLote=hrV pCodigoLote=HrV"},
        {true, "2", "0", "pArquivo=hrv pNomePasta=HRV pCodigoEmpresa=hrV pCodigoEstab=hrV pDescrLote=hrV pCodigoLote=hrV"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        // Set before the process object is created, so the object is built in the kind of run
        // being tested. TearDown clears it after the last case, which leaves it on.
        Nutil::SetEhExecutorJobs(c.job);
        TVornDPIntegracaoFPA dp;
        // Nothing is executed in this test: setting the values must be enough to change the state
        // of the other parameters.
        dp.npqPowerParam.Param(QStringLiteral("pFormatoArquivo")).SetValue(QString::fromLatin1(c.formato));
        dp.npqPowerParam.Param(QStringLiteral("pCriarLote")).SetValue(QString::fromLatin1(c.lote));
        QStringList estado;
        // The order of this list is part of the comparison, because the states are joined into one
        // text.
        for (const char* alias : {"pArquivo", "pNomePasta", "pCodigoEmpresa", "pCodigoEstab", "pDescrLote", "pCodigoLote"}) {
            const TnParam& p = dp.npqPowerParam.Param(QString::fromLatin1(alias));
            estado << QStringLiteral("%1=%2%3%4").arg(QLatin1String(alias), p.Habilitado() ? "H" : "h",
                                                      p.Requerido() ? "R" : "r", p.Visivel() ? "V" : "v");
        }
        EXPECT_EQ(estado.join(QLatin1Char(' ')), QString::fromLatin1(c.esperado));
    }
}

TEST_F(ImportacaoFPA, PastaDoExecutorDeJobs)
{
    // a copy of the folder: the imported files are moved
    const QString copia = Arq("folha");
    QDir().mkpath(copia);
    // Files only, so a subfolder in the source would not be copied.
    for (const QString& nome : QDir(Arquivo(QStringLiteral("folha"))).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(Arquivo(QStringLiteral("folha/") + nome), QDir(copia).filePath(nome)));
    // The folder parameter is enabled in a job run only, so the flag has to be on before Importar
    // creates the process.
    Nutil::SetEhExecutorJobs(true);
    const QString arvore = Importar({{"pNomePasta", copia}, {"pFormatoArquivo", "2"}});
    // Two files with two companies each give 2 x 2 = 4 success messages.
    EXPECT_EQ(arvore.count(QStringLiteral("[OK] Lançamentos contabilizados com sucesso!")), 4) << arvore.toStdString();
    EXPECT_FALSE(arvore.contains(QStringLiteral("[ERRO]"))) << arvore.toStdString();
    // in name order: January before February
    EXPECT_EQ(Lctos(1), "1|31/01/2020|3001|2001|12000.00|20|FOLHA JANEIRO|FP|\n"
                        "1|29/02/2020|3001|2001|12500.00|20|FOLHA FEVEREIRO|FP|");
    // Key order is posting order, so January before February here shows the files were taken in
    // name order for this company as well.
    EXPECT_EQ(Lctos(2), "1|31/01/2020|3001|2001|8000.00|20|FOLHA JANEIRO|FP|\n"
                        "2|29/02/2020|3001|2001|8100.00|20|FOLHA FEVEREIRO|FP|");
    // QDir::Files leaves folders out, so the new "Importados" does not count and the list must be
    // empty.
    EXPECT_EQ(QDir(copia).entryList(QDir::Files), QStringList{});
    EXPECT_EQ(QDir(copia + QStringLiteral("/Importados")).entryList(QDir::Files),
              (QStringList{"01-janeiro.fpa", "02-fevereiro.ctb"}));
    // the folder now empty: the warning, nothing imported
    Exec("delete from LCTOCTB");
    // The folder is passed without a final slash, and the message shows it with one.
    EXPECT_EQ(Importar({{"pNomePasta", copia}, {"pFormatoArquivo", "2"}}),
              "[OBS] A pasta informada não possui arquivos para importação. Por gentileza verificar o caminho da pasta "
              "informado " + copia + "/\n");
    EXPECT_EQ(Tabelas(), kVazio);
    // A folder that does not exist is refused as a parameter, whereas the empty one above is just
    // a warning in the tree.
    EXPECT_EQ(Importar({{"pNomePasta", copia + "/nada/"}, {"pFormatoArquivo", "2"}}),
              "Parâmetro pNomePasta: Não foi possível encontrar esta pasta: \"" + copia + "/nada/\"");
}

namespace {

// Company 1's entries of January and February 2020, inserted as typed ones (its stored balances
// kept by the database as rows change).
void LancamentosDaEmpresa1()
{
    // An account of 0 stands for none and is written as null; a hist of 0 is written as 0.
    struct L { qint64 chave; int estab; QDate data; qint64 deb, cred; const char* valor; int hist; const char* complemento; };
    // Chosen to cover the forms an entry can take: both accounts, debit only, credit only, and no
    // complement. Entries 2 and 3 close each other at 20.00 on 06/01, so each day balances. The
    // first complement has accents, a comma and quotes, to strain the text fields of the file.
    const L lctos[] = {
        {1, 1, QDate(2020, 1, 5), 3001, 1001, "150.50", 12, "Ação, \"x\" fim"},
        {2, 2, QDate(2020, 1, 6), 3001, 0, "20.00", 20, "INSS"},
        {3, 2, QDate(2020, 1, 6), 0, 1001, "20.00", 0, "SEM HIST"},   // a complement only: description 0
        {4, 1, QDate(2020, 2, 7), 1002, 2001, "1000.00", 12, ""},
    };
    // The null carries the LongLong type, so the parameter is bound as a null number rather than
    // as an untyped value.
    const auto nulo = [](qint64 v) { return v ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong)); };
    for (const L& l : lctos)
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, VALORLCTOCTB, DATAHORALCTOCTB, "
             "ORIGEMDADO, CONTACTBDEB, CONTACTBCRED, CODIGOHISTCTB, COMPLHIST, CODIGOORIGLCTOCTB) "
             "values (1, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, 'FP')",
             {l.chave, l.estab, l.data, Decimal::FromText(QString::fromLatin1(l.valor)), QDateTime(l.data, QTime(9, 0)),
              nulo(l.deb), nulo(l.cred), l.hist,
              *l.complemento ? QVariant(QString::fromUtf8(l.complemento)) : QVariant(QMetaType(QMetaType::QString))});
    // natureza is 1 for rows on the entry's debit account and -1 for those on its credit account.
    struct G { qint64 chave; int natureza; int centro; qint64 conta; QDate data; const char* valor; };
    // Entry 1 is split on its debit side, 100.00 + 50.50 = 150.50, and has its full 150.50 on one
    // cost centre on the credit side. Entries 3 and 4 have no managerial rows, so the round trip
    // also covers entries without any.
    const G ger[] = {
        {1, 1, 5, 3001, QDate(2020, 1, 5), "100.00"}, {1, 1, 7, 3001, QDate(2020, 1, 5), "50.50"},
        {1, -1, 5, 1001, QDate(2020, 1, 5), "150.50"}, {2, 1, 7, 3001, QDate(2020, 1, 6), "20.00"},
    };
    for (const G& g : ger)
        Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
             "VALORLCTOGER, ORIGEMDADO) values (1, ?, ?, ?, ?, ?, ?, 1)",
             {g.chave, g.natureza, g.centro, g.conta, g.data, Decimal::FromText(QString::fromLatin1(g.valor))});
}

// Rows of a company without its keys: entries in key order, each managerial row after its entry.
QStringList LinhasDaEmpresa(int empresa)
{
    // Keys are used to order the entries and to find their managerial rows but are left out of the
    // text, since a second company's entries get keys of their own.
    QStringList r;
    const auto texto = [](const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); };
    for (const QVariantList& l : Nutilproduto::PegarLinhas(
             "select CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB, CODIGOHISTCTB, "
             "COMPLHIST from LCTOCTB where CODIGOEMPRESA = ? order by CHAVELCTOCTB",
             {empresa})) {
        // Accents and double quotes do not survive the export, so they are removed here on both
        // sides of the comparison: "Ação, \"x\" fim" becomes "Acao, x fim".
        QString complemento = Nutil::ExcluiAcentos(texto(l[7]));
        complemento.remove(QLatin1Char('"'));
        r << QStringList{texto(l[1]), Nutilproduto::ParaData(l[2]).toString(Qt::ISODate), texto(l[3]), texto(l[4]),
                         Decimal::FromVariant(l[5]).ToString(2), texto(l[6]), complemento}
                 .join(QLatin1Char('|'));
        // Ordered by natureza and cost centre, not by insertion, so credit rows (-1) come before
        // debit rows (1) whatever order they were written in.
        for (const QVariantList& g : Nutilproduto::PegarLinhas(
                 "select NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, VALORLCTOGER from LCTOGER where "
                 "CODIGOEMPRESA = ? and CHAVELCTOCTB = ? order by NATURLCTOCTB, CODIGOCENTROCUSTO",
                 {empresa, l[0]}))
            r << QStringLiteral("  ") + QStringList{texto(g[0]), texto(g[1]), texto(g[2]),
                                                   Nutilproduto::ParaData(g[3]).toString(Qt::ISODate),
                                                   Decimal::FromVariant(g[4]).ToString(2)}
                                           .join(QLatin1Char('|'));
    }
    return r;
}

// Daily balances followed by monthly ones in a single list. The company is not among the columns,
// so the lists of two companies can be compared directly.
QStringList SaldosDaEmpresa(int empresa)
{
    QStringList r;
    for (const char* sql : {"select CODIGOESTAB, CONTACTB, DATASALDO, TIPOLANCAMENTO, VALORDEB, VALORCRED from SALDOCTB "
                            "where CODIGOEMPRESA = ? order by 1, 2, 3, 4",
                            "select CODIGOESTAB, CONTACTB, DATASALDO, TIPOLANCAMENTO, VALORDEB, VALORCRED from SALDOCTBMENSAL "
                            "where CODIGOEMPRESA = ? order by 1, 2, 3, 4"})
        for (const QVariantList& l : Nutilproduto::PegarLinhas(QString::fromLatin1(sql), {empresa}))
            r << QStringList{l[0].toString(), l[1].toString(), l[2].toString(), l[3].toString().trimmed(),
                             Decimal::FromVariant(l[4]).ToString(2), Decimal::FromVariant(l[5]).ToString(2)}
                     .join(QLatin1Char('|'));
    return r;
}

// The balance engine's rows of a company for the year.
QStringList MotorDeSaldos(int empresa)
{
    // The engine is created by its class name through the registry, so this test needs no header
    // of it; the unique_ptr owns the object.
    std::unique_ptr<TnDMPowerParam> dp(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TVornDPGerarSaldoCtbIndividual")));
    // Without the engine the result has exactly one row, which the caller's check for more than
    // one row turns into a failure instead of comparing two equal messages.
    if (!dp)
        return {QStringLiteral("sem o motor de saldos")};
    // Comes before the parameters are set, so the run works with the values given below.
    dp->LimparParamsINI();
    dp->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QString::number(empresa));
    dp->npqPowerParam.Param(QStringLiteral("pDataInicial")).SetAsDate(QDate(2020, 1, 1));
    dp->npqPowerParam.Param(QStringLiteral("pDataFinal")).SetAsDate(QDate(2020, 12, 31));
    dp->Executar();
    QStringList r;
    TnClientDataSet& ds = *dp->nClientDataSet;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList v;
        // All fields but the company are kept, whatever columns the engine returns; with the
        // company included, the rows of companies 1 and 2 could not be equal.
        for (int i = 0; i < ds.FieldCount(); ++i)
            if (ds.Fields(i)->FieldName().compare(QLatin1String("CODIGOEMPRESA"), Qt::CaseInsensitive) != 0)
                v << ds.Fields(i)->AsString();
        r << v.join(QLatin1Char('|'));
    }
    return r;
}

} // namespace

// Entries exported by the comma double-entry layout (no key column, codes kept) and imported
// into a company of the same chart come back equal, with the same balances; exported again
// they give the same file.
TEST_F(ImportacaoFPA, IdaEVoltaPelaExportacao)
{
    LancamentosDaEmpresa1();
    // Exports branches 1 and 2 for the whole of 2020 and returns the bytes of the file. A file
    // that cannot be opened gives an empty array, which the assertion on the first export catches.
    const auto exportar = [&](int empresa, const QString& arquivo) {
        TVornDPExportaLctoCtb dp;
        for (auto [alias, valor] : {std::pair{"pCodigoEmpresa", QString::number(empresa)}, {"pCodigoEstab", "1;2"},
                                    {"pLayout", "0"}, {"pDataInicial", "01/01/2020"}, {"pDataFinal", "31/12/2020"},
                                    {"pArquivoDestino", arquivo}})
            dp.npqPowerParam.Param(QString::fromLatin1(alias)).SetValue(valor);
        ExecutarProcesso(dp, false);
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray ida = exportar(1, Arq("ida.fpa"));
    // "XX;D," starts a managerial line on the debit side. Without one in the file, the round trip
    // would say nothing about managerial rows, so the test stops here.
    ASSERT_TRUE(ida.contains("XX;D,")) << ida.toStdString();
    EXPECT_EQ(Importar({{"pArquivo", Arq("ida.fpa")}, {"pCodigoEmpresa", "2"}}),
              "[OK] 0002 - EMPRESA TESTE 2\n  [OK] Lançamentos contabilizados com sucesso!\n");
    const QStringList originais = LinhasDaEmpresa(1);
    // Four entries and four managerial rows, 4 + 4 = 8; a smaller number would mean the comparison
    // below covers less than was inserted.
    ASSERT_EQ(originais.size(), 8);
    EXPECT_EQ(originais[0], "1|2020-01-05|3001|1001|150.50|12|Acao, x fim");
    EXPECT_EQ(LinhasDaEmpresa(2), originais);
    // Company 1's balances came from rows inserted by SQL and company 2's from the import, so
    // equality shows that both ways of writing entries lead to the same balances.
    EXPECT_EQ(SaldosDaEmpresa(2), SaldosDaEmpresa(1));
    // Two empty lists would also be equal, so the comparison above counts only if there are
    // balances.
    EXPECT_FALSE(SaldosDaEmpresa(1).isEmpty());
    EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(Con()), 0);
    const QStringList motor = MotorDeSaldos(1);
    EXPECT_GT(motor.size(), 1) << motor.join('\n').toStdString();
    EXPECT_EQ(MotorDeSaldos(2), motor);
    // Compared byte by byte, which holds because the file carries neither the company nor the
    // entry keys.
    EXPECT_EQ(exportar(2, Arq("volta.fpa")), ida);
}

// Every value of a line goes through the rules of a typed value: a refused one names its line and
// field, the company is cancelled (nothing of it written) and the stored balances still match the
// entries. Line 1 of each file is a good entry, so "nothing written" means the whole company.
TEST_F(ImportacaoFPA, ValoresDaLinhaComoDigitados)
{
    const QByteArray boa = " 1, 15012020, 1001, 2001, 10.00,12,\"BOA\"\r\n";
    // Left unfinished on purpose: a case adds the value, the description and the complement. The
    // debit account is 0, meaning none, and 1001 is credited.
    const QByteArray credito = " 1, 15012020, 0, 1001, ";   // a credit line closes a debit line of its value
    // Either erro or empresa1 is filled: an empty erro marks a file that must be accepted, with
    // the entries it must leave.
    struct Caso
    {
        const char* nome;
        QByteArray linhas;      // after the good line
        const char* erro;       // message under the company ("" when the file goes in)
        const char* empresa1;   // entries of company 1 when the file goes in
    };
    // Twenty million characters in one field: the limit of 300 must be reported for it in the same
    // way as for 301.
    const QByteArray longo(20'000'000, 'x');
    const Caso casos[] = {
        {"complemento de 301", " 1, 15012020, 1001, 2001, 1.00,12," + QByteArray(301, 'x') + "\r\n",
         "Linha 2: Complemento aceita no máximo 300 caracteres.", ""},
        {"complemento de 20 milhões", " 1, 15012020, 1001, 2001, 1.00,12," + longo + "\r\n",
         "Linha 2: Complemento aceita no máximo 300 caracteres.", ""},
        {"três casas com ponto", " 1, 15012020, 1001, 2001, 100.005,12,X\r\n",
         "Linha 2: Valor R$: O valor informado tem mais casas decimais que o campo permite.", ""},
        {"três casas com vírgula entre aspas", " 1, 15012020, 1001, 2001, \"100,005\",12,X\r\n",
         "Linha 2: Valor R$: O valor informado tem mais casas decimais que o campo permite.", ""},
        {"valor entre aspas com vírgula", " 1, 15012020, 1001, 0, \"100,01\",12,\"1,X\"\r\n" + credito + "\"100,01\",12,Y\r\n"
         " 1, 15012020, 1001, 0, \"100,50\",12,Z\r\n" + credito + "100.50,12,W\r\n",
         "",
         "1|15/01/2020|1001|2001|10.00|12|BOA|FP|\n1|15/01/2020|1001||100.01|12|1,X|FP|\n"
         "1|15/01/2020||1001|100.01|12|Y|FP|\n1|15/01/2020|1001||100.50|12|Z|FP|\n1|15/01/2020||1001|100.50|12|W|FP|"},
        {"texto na conta de débito", " 1, 15012020, abc, 2001, 1.00,12,X\r\n", "Linha 2: Debite: \"abc\" não é um número válido.", ""},
        {"texto na conta de crédito", " 1, 15012020, 1001, 20x1, 1.00,12,X\r\n",
         "Linha 2: Credite: \"20x1\" não é um número válido.", ""},
        {"texto no histórico", " 1, 15012020, 1001, 2001, 1.00,abc,X\r\n", "Linha 2: Histórico: \"abc\" não é um número válido.", ""},
        {"texto no valor", " 1, 15012020, 1001, 2001, 1.0.0,12,X\r\n", "Linha 2: Valor R$: \"1.0.0\" não é um número válido.", ""},
        {"data de nove dígitos", " 1, 150120201, 1001, 2001, 1.00,12,X\r\n",
         "Linha 2: Data: \"150120201\" não é uma data válida.", ""},
        {"31 de fevereiro", " 1, 31022020, 1001, 2001, 1.00,12,X\r\n", "Linha 2: Data: \"31022020\" não é uma data válida.", ""},
        {"dia zero", " 1, 00012020, 1001, 2001, 1.00,12,X\r\n", "Linha 2: Data: \"00012020\" não é uma data válida.", ""},
        {"data em letras", " 1, abcdefgh, 1001, 2001, 1.00,12,X\r\n", "Linha 2: Data: \"abcdefgh\" não é uma data válida.", ""},
        {"caractere nulo", QByteArray(" 1, 15012020, 1001, 2001, 1.00,12,A") + QByteArray(1, '\0') + "B\r\n",
         "Linha 2: Complemento contém um caractere nulo (byte 0): o valor não é aceito.", ""},
        {"UTF-8 sem marca", " 1, 15012020, 1001, 2001, 2.00,12,MAR\xC3\x87O\r\n", "",
         "1|15/01/2020|1001|2001|10.00|12|BOA|FP|\n1|15/01/2020|1001|2001|2.00|12|MAR\xC3\x87O|FP|"},
        {"gerencial com texto no centro de custo", " 1, 15012020, 1001, 2001, 1.00,12,X\r\nXX;D,abc, 1.00\r\n",
         "Linha 3: Centro de Custo: \"abc\" não é um número válido.", ""},
        {"gerencial com três casas", " 1, 15012020, 1001, 2001, 1.00,12,X\r\nXX;D,5, 1.005\r\n",
         "Linha 3: Valor Gerencial R$: O valor informado tem mais casas decimais que o campo permite.", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("delete from LCTOGER");
        Exec("delete from LCTOCTB");
        // One file name for all cases; Truncate makes each case start from an empty file.
        const QString arquivo = Arq("caso.fpa");
        {
            // The inner block closes the file, and so flushes it, before the import reads it.
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(boa + c.linhas);
        }
        const QString arvore = Importar({{"pArquivo", arquivo}, {"pFormatoArquivo", "1"}, {"pCodigoEmpresa", "1"}});
        if (*c.erro) {
            // The indentation and the line end are part of the search: the message must be a
            // complete line under the company, with nothing added before or after.
            EXPECT_TRUE(arvore.contains(QStringLiteral("  [ERRO] ") + QString::fromUtf8(c.erro) + QLatin1Char('\n')))
                << arvore.left(2000).toStdString();
            // The output on failure is cut to 2000 characters, since a tree that repeated the long
            // complement would flood the log.
            EXPECT_TRUE(arvore.endsWith(QStringLiteral("[ERRO] Operação Cancelada!\n"))) << arvore.left(2000).toStdString();
            // The good first line must be missing too, so the counts are those of an untouched
            // database.
            EXPECT_EQ(Tabelas(), QString::fromLatin1(kVazio));
        } else {
            EXPECT_TRUE(arvore.startsWith(QStringLiteral("[OK] 0001"))) << arvore.toStdString();
            EXPECT_EQ(Lctos(1), QString::fromUtf8(c.empresa1));
        }
        // Checked for accepted and refused files alike, because the deletions at the top of the
        // loop and the import both change the entries that the balances follow.
        EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(Con()), 0);
    }
}

// A company of a several-company file that is not registered is named with its line; the blocks
// before it stay posted and nothing from its line on is read.
TEST_F(ImportacaoFPA, EmpresaNaoEncontradaComSuaLinha)
{
    const QString arquivo = Arq("desconhecida.fpa");
    {
        // Closed at the end of this block, before Importar opens the same path.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("11.222.333/0001-81, 1, 10022020, 1001, 2001, 300.00,12,\"EMPRESA 1\"\r\n"
                "\r\n"
                "11.444.777/0001-61, 1, 11022020, 1001, 2001, 700.00,12,\"DESCONHECIDA\"\r\n"
                "44.556.677/0001-86, 1, 11022020, 1001, 2001, 700.00,12,\"EMPRESA 2\"\r\n");
    }
    const QString arvore = Importar({{"pArquivo", arquivo}, {"pFormatoArquivo", "2"}});
    EXPECT_TRUE(arvore.endsWith(QStringLiteral("[ERRO] Linha 3: Empresa 11.444.777/0001-61 não encontrada! Nenhum lançamento "
                                               "desta linha em diante foi importado.\n")))
        << arvore.toStdString();
    // The first block was posted in its own transaction before the unknown company was met, so the
    // later error does not undo it.
    EXPECT_EQ(Lctos(1), "1|10/02/2020|1001|2001|300.00|12|EMPRESA 1|FP|");
    EXPECT_EQ(Lctos(2), "");
    EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(Con()), 0);
}
