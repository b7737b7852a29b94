// Comma entry file reader: single lines of every format read into staged rows or refused with
// their messages, managerial lines, customer/supplier accounts by federal registration, the
// day balance, and files in UTF-8, UTF-16 and Windows-1252 read alike.
#include "BancoProdutoTeste.h"

#include "core/processing/VornDPIntegracaoFPA_U.h"
#include "posting/NDMContabilizaContabil_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NGravadorTexto_U.h"
#include "host/data/NLeitorTexto_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/VornsfuncoesPessoa_U.h"
#include "host/testkit/BancoTeste.h"
#include "host/testkit/TestKit.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <memory>

using ProdutoTeste::Exec;

namespace {

// Company 1 (branches 1 and 2, fiscal year 2020, managerial entries on):
//   chart  1 "1" synthetic, 1001 "1.1.01" and 1002 "1.1.02" analytic, 2001 "2.1.01" analytic
//   description 12 "PAGAMENTO"
//   person 7 (CPF 529.982.247-25) reserved client 1050 (not in the chart), supplier 2001
class IntegracaoFPA : public ProdutoTeste::BancoProduto
{
protected:
    // The base fixture goes first because the inserts run on the connection it provides. The rows
    // seeded here are the starting point for each test, and tests that change them do so with
    // their own statements.
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        VornTestKit::SemearEmpresa(Con(), 1);
        // The bounds decide which entry dates are accepted, and UTILCENTROCUSTO '1' lets
        // managerial lines through; LinhasGerenciais sets it to '0' to get the refusal.
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC, UTILCENTROCUSTO) "
             "values (1, ?, ?, '1')",
             {QDate(2020, 1, 1), QDate(2020, 12, 31)});
        // CLASSIFCLIENTE is the classification that a newly created client account receives, so
        // ContasDePessoas expects 1050 to appear under "1.1.02".
        Exec("insert into CFGPLANOESPEC (CODIGOEMPRESA, CLASSIFCLIENTE, CLASSIFFORNEC, NATURGRUPO1, NATURGRUPO2) "
             "values (1, '1.1.02', '2.1.01', 1, -1)");
        for (auto [conta, tipo, classif] : {std::tuple{1, 1, "1"}, std::tuple{1001, 2, "1.1.01"},
                                            std::tuple{1002, 2, "1.1.02"}, std::tuple{2001, 2, "2.1.01"}})
            Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
                 "values (1, ?, ?, ?, 'CONTA')",
                 {conta, tipo, QString::fromLatin1(classif)});
        Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB, STATUS) values (12, 'PAGAMENTO', 0)");
        Exec("insert into PESSOA (CODIGOPESSOA, NOMEPESSOA, INSCRFEDERAL, TIPOINSCR) values (7, 'CLIENTE SA', "
             "'529.982.247-25', 1)");
        // Account 1050 must stay out of PLANOESPEC: adding it to the chart above would leave
        // ContasDePessoas with no creation to observe.
        Exec("insert into PESSOACONTACTB (CODIGOEMPRESA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR) values (1, 7, 1050, 2001)");
        NovoLeitor();
    }
    // Replaces the reader with a fresh one, so error count, staged rows and messages start again
    // from nothing. Fields set on the former reader, such as FEmpEstab, are lost and have to be
    // set after this call.
    void NovoLeitor()
    {
        dp = std::make_unique<TVornDPIntegracaoFPA>();
        dp->FCodigoOrigemLote = QStringLiteral("FP");
        dp->CarregarHistoricos();
        dp->PrepararEmpresa(1);
    }
    void TearDown() override
    {
        // The reader and its datasets are destroyed before the base fixture is taken down, so
        // nothing of the reader outlives what it was built on.
        dp.reset();
        ProdutoTeste::BancoProduto::TearDown();
    }

    // The staged entry rows as text: branch|date|debit|credit|value|description|complement.
    QStringList Lctos() const
    {
        // Although the method is const, it walks the reader's own dataset and leaves the cursor at
        // the end.
        QStringList saida;
        TnClientDataSet& c = dp->DMContabil().cdsLctoCtb;
        for (c.First(); !c.Eof(); c.Next()) {
            const auto v = [&](const char* n) { return c.FieldByName(QString::fromLatin1(n))->AsString(); };
            // Date and value get a fixed format, so 7.25 and 10 compare as "7.25" and "10.00". An
            // account given as 0 in the line shows up as an empty column.
            saida << QStringList{v("CodigoEstab"), c.FieldByName("DataLctoCtb")->AsDate().toString("dd/MM/yyyy"),
                                 v("ContaCtbDeb"), v("ContaCtbCred"),
                                 c.FieldByName("ValorLctoCtb")->AsDecimal().ToString(2), v("CodigoHistCtb"), v("ComplHist")}
                         .join(QLatin1Char('|'));
        }
        return saida;
    }
    // Managerial rows as text: entry key|nature|account|cost centre|value, where nature is 1 for a
    // debit and -1 for a credit.
    QStringList Gerenciais() const
    {
        QStringList saida;
        TnClientDataSet& g = dp->DMContabil().cdsLctoGer;
        for (g.First(); !g.Eof(); g.Next()) {
            const auto v = [&](const char* n) { return g.FieldByName(QString::fromLatin1(n))->AsString(); };
            saida << QStringList{v("ChaveLctoCtb"), v("NaturLctoCtb"), v("ContaCtb"), v("CodigoCentroCusto"),
                                 g.FieldByName("ValorLctoGer")->AsDecimal().ToString(2)}
                         .join(QLatin1Char('|'));
        }
        return saida;
    }
    // Messages under the company node.
    QStringList Mensagens() const
    {
        QStringList saida;
        // Each message is its type number, a space and the text. Just the direct children of the
        // current company node count, so messages hung elsewhere, such as the day differences,
        // don't appear here.
        for (const auto& n : dp->Tree().Nos())
            if (n.pai == dp->FEmpItem)
                saida << QStringLiteral("%1 %2").arg(n.tipo).arg(n.texto);
        return saida;
    }

    std::unique_ptr<TVornDPIntegracaoFPA> dp;
};

// The leading "1 " is the message type that Mensagens puts before the text, not part of the
// message itself.
const QString kColunas = QStringLiteral(
    "1 Quantidade de colunas do arquivo importado não condiz com a parametrização de importação efetuada! Verifique o "
    "Arquivo Importado se esta de acordo com as instrução de Ajuda (F1)");

} // namespace

TEST_F(IntegracaoFPA, LinhasDeLancamento)
{
    struct Caso
    {
        const char* nome;
        int formato;
        QString linha;
        QString staged;     // empty: refused
        QString mensagem;   // under the company node
        int erros;
    };
    const QString ok;
    // The date forms 01022020, 01/02/2020 and 010220 give the same day. The fixed-width line is
    // cut at widths 2, 10, 10, 10 and 14, with the rest as complement; it carries no description
    // code, so that column stays empty. In format 3 the value 15000 has two implied decimals and
    // becomes 150.00, and the seventh column is dropped.
    const Caso casos[] = {
        {"exemplo", 1, QStringLiteral(" 1, 01022020, 1001, 0, 150.50,12,\"ABC\""), "1|01/02/2020|1001||150.50|12|ABC", ok, 0},
        {"complemento com virgulas", 1, QStringLiteral("1,01/02/2020,1001,2001,10,12,NF 1, 2, 3"),
         "1|01/02/2020|1001|2001|10.00|12|NF 1, 2, 3", ok, 0},
        {"colunas vazias seguidas", 1, QStringLiteral("2,010220,,,7.25,,ABC"), "2|01/02/2020|||7.25||ABC", ok, 0},
        // a comma between quotes stays in its column
        {"aspas", 1, QStringLiteral("1,\"01/02/20\",\"1002\",\"2001\",\"3,5\",\"12\",\"A\"\"B\""),
         "1|01/02/2020|1002|2001|3.50|12|AB", ok, 0},
        {"aspas e virgula decimal", 1, QStringLiteral("1,\"01/02/20\",\"1002\",\"2001\",\"3.5\",\"12\",\"A\"\"B\""),
         "1|01/02/2020|1002|2001|3.50|12|AB", ok, 0},
        {"primeira coluna longa", 1, QStringLiteral("12345, 01022020, 1001, 0, 1.00,12,"), {}, kColunas, 1},
        {"poucas colunas", 1, QStringLiteral("1, 01022020, 1001, 0, 1.00"), {}, kColunas, 1},
        {"largura fixa", 1, QStringLiteral("0101/02/2020      1001      2001        150.50NF 10"),
         "1|01/02/2020|1001|2001|150.50||NF 10", ok, 0},
        {"ponto e virgula", 3, QStringLiteral("01/02/2020;1001;2001;15000;12;ALUGUEL;sobra"),
         "2|01/02/2020|1001|2001|150.00|12|ALUGUEL", ok, 0},
        {"conta inexistente", 1, QStringLiteral("1,01022020,9999,0,1,12,X"), {},
         QStringLiteral("0 Código para conta contábil de débito inválido! Conta não cadastrada: 9999"), 1},
        {"credito sintetico", 1, QStringLiteral("1,01022020,0,1,1,12,X"), {},
         QStringLiteral("0 Conta contábil de crédito inválida! A conta deve ser do tipo analítica: 1"), 1},
        {"valor ilegivel", 1, QStringLiteral("1,01022020,1001,0,12a,12,X"), {},
         QStringLiteral("0 Valor R$: \"12a\" não é um número válido."), 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new reader per case keeps the exact comparisons below valid; with a shared one, the
        // second refused line would already count two errors.
        NovoLeitor();
        // Format 3 lines carry no branch, so the staged row takes this one: the semicolon case
        // expects 2. Comma lines keep the branch written in their first column.
        dp->FEmpEstab = 2;
        dp->ProcessarLinha(dp->ConverterLinha(c.linha, c.formato));
        EXPECT_EQ(dp->FErros, c.erros);
        // A refused line must leave no staged row at all, not a partly filled one.
        EXPECT_EQ(Lctos(), c.erros == 0 ? QStringList{c.staged} : QStringList{});
        EXPECT_EQ(Mensagens(), c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem});
    }
}

TEST_F(IntegracaoFPA, SemManterHistoricoEDatas)
{
    // With this off, the code column stays empty and the description's text goes before the
    // complement: code 12 with "ABC" gives "PAGAMENTO ABC". Code 0 has no text to add, so "SEM
    // CODIGO" stands alone.
    dp->FManterHistCtb = false;
    dp->ProcessarLinha(QStringLiteral("1, 01022020, 1001, 0, 150.50,12,\"ABC\""));
    dp->ProcessarLinha(QStringLiteral("1, 02022020, 0, 2001, 1,0,SEM CODIGO"));
    EXPECT_EQ(Lctos(), (QStringList{"1|01/02/2020|1001||150.50||PAGAMENTO ABC", "1|02/02/2020||2001|1.00||SEM CODIGO"}));
    // a bad branch names its line, and the reading goes on
    dp->SetLinhaArquivo(3);
    dp->ProcessarLinha(QStringLiteral("9, 01022020, 1001, 0, 1.00,12,X"));
    dp->SetLinhaArquivo(4);
    dp->ProcessarLinha(QStringLiteral("2, 01022020, 0, 1001, 1.00,12,X"));
    EXPECT_EQ(Mensagens(), QStringList{"0 Linha 3: Código para filial inválido! Filial não cadastrada: 9"});
    EXPECT_EQ(Lctos().size(), 3);
    EXPECT_EQ(dp->FErros, 1);
    // a date outside the fiscal year stops the file
    dp->SetLinhaArquivo(5);
    // Unlike the bad branch, this error leaves ProcessarLinha as an exception. It is caught by
    // hand because both the parameter name and the message are checked.
    try {
        dp->ProcessarLinha(QStringLiteral("1, 01012021, 1001, 0, 1.00,12,X"));
        ADD_FAILURE() << "sem exceção";
    } catch (const EnParam& e) {
        EXPECT_EQ(e.Parametro(), "pCodigoEmpresa");
        EXPECT_EQ(e.Message(), "Linha 5: A data do lançamento encontra-se fora do exercício social de 01/01/2020 a "
                               "31/12/2020 da empresa!");
    }
    // The line that threw has left no row behind; the three staged before it remain.
    EXPECT_EQ(Lctos().size(), 3);
}

TEST_F(IntegracaoFPA, LinhasGerenciais)
{
    const QString lcto = QStringLiteral(" 1, 01022020, 1001, 2001, 100.00,12,\"NF\"");
    dp->ProcessarLinha(lcto);
    // Managerial lines attach to the entry staged just before them: D takes its debit account
    // 1001, C its credit account 2001. Blanks, a trailing comma and a lower-case prefix are
    // accepted. The third line fails on its letter X and the fourth has no value column, which
    // makes the two errors expected below.
    for (const char* l : {"XX;D,         5, 60.00,", "xx;c,7,40", "XX;X,         9, 1.00,", "XX;D,5"})
        dp->ProcessarLinha(QString::fromLatin1(l));
    EXPECT_EQ(Gerenciais(), (QStringList{"1|1|1001|5|60.00", "1|-1|2001|7|40.00"}));
    EXPECT_EQ(Mensagens(), (QStringList{"2 O lançamento gerencial do dia 01/02/2020 para o Centro Custo 9 de valor 1.00 "
                                        "deve ser \"D\" (Débito) ou \"C\" (Crédito)!",
                                        kColunas}));
    EXPECT_EQ(dp->FErros, 2);
    // only "XX;" exactly is left alone by the format conversion
    EXPECT_EQ(dp->ConverterLinha(QStringLiteral("XX;D,5,1"), 3), "XX;D,5,1");
    // ProcessarLinha accepts the lower-case prefix, as shown above, but the format 3 conversion
    // does not recognise it and changes the line.
    EXPECT_NE(dp->ConverterLinha(QStringLiteral("xx;D,5,1"), 3), "xx;D,5,1");
    // a company without managerial entries refuses the line
    Exec("update CFGEMPRESACTB set UTILCENTROCUSTO = '0'");
    // The changed setting takes effect when the company is prepared again. Mensagens then lists
    // just what follows, which is why the two earlier messages are not expected below.
    dp->PrepararEmpresa(1);
    dp->ProcessarLinha(lcto);
    dp->ProcessarLinha(QStringLiteral("XX;D,5,1"));
    EXPECT_EQ(Mensagens(), QStringList{"0 Esta empresa não está configurada para usar lançamentos gerenciais!"});
}

TEST_F(IntegracaoFPA, ContasDePessoas)
{
    // client account reserved and missing from the chart: created; supplier found in the chart
    dp->ProcessarLinha(QStringLiteral("1,01022020,C529.982.247-25,F529.982.247-25,10,12,X"));
    EXPECT_EQ(dp->FErros, 0) << Mensagens().join('\n').toStdString();
    EXPECT_EQ(Lctos(), QStringList{"1|01/02/2020|1050|2001|10.00|12|X"});
    const QVariantList conta = Nutilproduto::PegarLinha(
        "select TIPOCONTA, CLASSIFCONTA, DESCRCONTA, NATURSALDO from PLANOESPEC where CODIGOEMPRESA = 1 and CONTACTB = 1050");
    // An assertion that stops the test, since indexing an empty result below would be out of
    // bounds.
    ASSERT_EQ(conta.size(), 4);
    EXPECT_EQ(conta[0].toInt(), 2);
    EXPECT_EQ(conta[1].toString(), "1.1.02");
    EXPECT_EQ(conta[2].toString(), "CLIENTE SA");
    EXPECT_EQ(conta[3].toInt(), 1);
    // the same registration later comes from the cache, without the person register
    Exec("delete from PESSOACONTACTB");
    Exec("delete from PESSOA");
    // The C and F lookups of the same registration share one cached row. With the person tables
    // emptied, the next line can find account 1050 only through it.
    ASSERT_EQ(dp->nCdsPessoaConta.RecordCount(), 1);
    dp->ProcessarLinha(QStringLiteral("1,01022020,C529.982.247-25,0,5,12,Y"));
    EXPECT_EQ(Lctos().last(), "1|01/02/2020|1050||5.00|12|Y");
    // not a CPF, CNPJ or CEI: no account
    EXPECT_EQ(dp->PegarContaCtb(1, QStringLiteral("C12345678900")), 0);
    EXPECT_EQ(dp->PegarContaCtb(1, QStringLiteral(" C529.982.247-25")), 0);   // the prefix must follow the comma
    // A plain account number may follow a blank, whereas the C prefix above may not.
    EXPECT_EQ(dp->PegarContaCtb(1, QStringLiteral(" 1001")), 1001);
}

TEST_F(IntegracaoFPA, DiferencasPorDia)
{
    // Day 01/02 has a debit of 150.50 and no credit, while day 02/02 has 10.00 on both sides. Just
    // the first day may be reported.
    dp->ProcessarLinha(QStringLiteral("1,01022020,1001,0,150.50,12,D"));
    dp->ProcessarLinha(QStringLiteral("1,02022020,1001,0,10.00,12,D"));
    dp->ProcessarLinha(QStringLiteral("1,02022020,0,2001,10,12,C"));
    // The differences are written under the node passed in, so the test makes its own and filters
    // by it instead of using Mensagens.
    const int no = dp->MsgTree(ntmInformacao, QStringLiteral("dias"));
    EXPECT_TRUE(dp->VerificarDiferencas(no));
    QStringList textos;
    for (const auto& n : dp->Tree().Nos())
        if (n.pai == no)
            textos << n.texto;
    EXPECT_EQ(textos, QStringList{"Existe uma diferença de 150,50 D - 0,00 C = 150,50 nos valores do dia 01/02/2020 !"});
    // The missing credit evens out the first day, so the result turns false. The earlier message
    // is not looked at again.
    dp->ProcessarLinha(QStringLiteral("1,01022020,0,2001,150.5,12,C"));
    EXPECT_FALSE(dp->VerificarDiferencas(no));
}

TEST_F(IntegracaoFPA, ArquivosEmTresCodificacoes)
{
    // The accented letters are what tells the encodings apart: each is one byte in Windows-1252
    // and two in UTF-8. The empty line in the middle checks that blank lines do no harm.
    const QString linhas = QStringLiteral(" 1, 01022020, 1001, 2001, 1.00,12,\"Ação\"\r\n\r\n 1, 01022020, 1001, 2001, 2.00,12,Fim\r\n");
    const QString pasta = VornTestKit::PastaTemporaria();
    struct Caso { const char* nome; QByteArray bytes; };
    auto utf16 = QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    // The first two files start with a byte order mark, the Windows-1252 one has none and must
    // still be read correctly.
    const Caso casos[] = {
        {"utf8.fpa", QByteArray("\xEF\xBB\xBF") + linhas.toUtf8()},
        {"utf16.fpa", QByteArray(utf16(linhas))},
        {"ansi.fpa", Nutildb::TextoWindows1252(linhas)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(c.nome));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        // Closing flushes the buffered bytes, which must be on disk before the file is loaded
        // below.
        f.close();
        // Preparing the company again clears the staged rows; without it the second file would
        // show four rows instead of two.
        dp->PrepararEmpresa(1);
        for (const QString& l : Nutildb::CarregarArquivoTexto(arquivo))
            if (!l.trimmed().isEmpty())
                dp->ProcessarLinha(dp->ConverterLinha(l, 1));
        EXPECT_EQ(Lctos(), (QStringList{"1|01/02/2020|1001|2001|1.00|12|Ação", "1|01/02/2020|1001|2001|2.00|12|Fim"}));
    }
}

TEST_F(IntegracaoFPA, ReservaDaPessoaPeloGrupoOuPelaEmpresa)
{
    // The account expected from the company's own reservation, then the one expected once the
    // group applies. The values differ so that the result shows its source; type X has no
    // reservation in either.
    struct Caso { QChar tipo; qint64 empresa, grupo; };
    const Caso casos[] = {{'C', 1050, 1070}, {'F', 2001, 2070}, {'X', 0, 0}};
    for (const Caso& c : casos)
        EXPECT_EQ(Vornsfuncoes_u::PegarReservaContaPessoa(1, 7, c.tipo), c.empresa) << c.tipo.toLatin1();
    // a company of a standard group takes the group's reservation
    Exec("insert into GRUPESSOA (CODIGOGRUPESSOA, DESCRGRUPESSOA) values (3, 'GRUPO')");
    Exec("insert into GRUPESSOACONTACTB (CODIGOGRUPESSOA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR) values (3, 7, 1070, 2070)");
    Exec("insert into CFGEMPRESAGEM (CODIGOEMPRESA, USAGRUPESSOAPADRAO) values (1, 1)");
    Exec("update CFGPLANOESPEC set CODIGOGRUPESSOA = 3");
    for (const Caso& c : casos)
        EXPECT_EQ(Vornsfuncoes_u::PegarReservaContaPessoa(1, 7, c.tipo), c.grupo) << c.tipo.toLatin1();
    // A person without a reservation gives 0, not an error.
    EXPECT_EQ(Vornsfuncoes_u::PegarReservaContaPessoa(1, 8, 'C'), 0);
    // without the company's classification nothing is created
    Exec("update CFGPLANOESPEC set CLASSIFFORNEC = null");
    EXPECT_EQ(ProdutoTeste::ErroDe([] { Vornsfuncoes_u::GerarNovaContaCtbParaPessoa(1, 7, 'F'); }),
              "A classificação das contas de fornecedores não está configurada no plano de contas da empresa 1!");
    // The group's reservation is in force by now, so 2070 is the account that would have been
    // created. Checking 2001 would prove nothing, as it is already in the chart.
    EXPECT_FALSE(Nutilproduto::PegarTemRegistro("select 1 from PLANOESPEC where CONTACTB = 2070"));
}

TEST_F(IntegracaoFPA, ContasAnaliticasDeUmaSelecao)
{
    struct Caso { const char* selecao; const char* contas; };
    // Results come in account order, not in the order typed. In "1..1001" the range takes in
    // synthetic account 1, which expands to 1001 and 1002; so 1002 appears although it lies beyond
    // the range, and 1001 is listed once. An unknown account or an empty selection gives empty
    // text.
    const Caso casos[] = {
        {"1", "1001;1002"},             // synthetic: the analytic accounts under its classification
        {"2001;1002", "1002;2001"},
        {"1..1001", "1001;1002"},
        {"*", "1001;1002;2001"},
        {"99", ""},
        {"", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Vornsfuncoes_u::PegarContasAnaliticas(1, QString::fromLatin1(c.selecao)), QString::fromLatin1(c.contas))
            << c.selecao;
}
