// Budget registers and the budget duplication on both engines: the type code range, the
// managerial row's refusals (company without cost centres, synthetic account), the keys, the
// configuration read again at each row, the copy with an index, all or nothing, and deletion.
//
// Company 1 uses cost centres (centres 10 A and 20 A); company 2 has no configuration row
// (UTILCENTROCUSTO is NOT NULL in the schema, so a blank flag stands for the empty one).
// Branches 1, 2 and 3 of company 1; the chart of BancoBalancete (11 S, 111 A, 112 A ...).
#include "OrcamentoTeste.h"

#include "core/queries/VornDMOrcamentoCtb_U.h"
#include "core/queries/VornDMOrcamentoGer_U.h"
#include "core/queries/VornDMTipoOrcamento_U.h"
#include "core/queries/VornDPDuplicarOrcamentoCtb_U.h"
#include "core/queries/VornDPDuplicarOrcamentoGer_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Woconsts_U.h"

#include <QDate>

namespace {

using OrcamentoTeste::OrcamentoTest;
using ProdutoTeste::Exec;

// Writes budget rows through the register modules and copies or deletes them through the
// duplication modules, then compares error texts and stored rows. A successful write or run gives
// an empty error text, so one comparison covers both acceptance and refusal. The duplication tests
// seed the origin rows, run the module with text parameters, and read the table back as sorted
// lines of branch, type, account, month and amount. Where the run's own messages matter, the
// module is kept alive to read its message list.
TEST_F(OrcamentoTest, TypeCodesOutsideTheRangeAreRefused)
{
    auto dm = Abrir<TVornDMTipoOrcamento>("TVornDMTipoOrcamento");
    // The accepted codes run from 1 to 9999. 0 and 10000 sit just outside the two limits, and 9999
    // is the highest one allowed.
    const struct { int codigo; QString erro; } casos[] = {
        {0, QStringLiteral("Código do tipo orçamento inválido!")},
        {10000, QStringLiteral("Código do tipo orçamento inválido!")},
        {-1, QStringLiteral("Código do tipo orçamento inválido!")},
        {9999, QString()},
        {3, QString()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Gravar(*dm, {{"CODIGOEMPRESA", 1}, {"CODIGOTIPOORCAM", c.codigo}, {"DESCRTIPOORCAM", "X"}}), c.erro)
            << c.codigo;
    // The two types the fixture already has, plus 9999 and 3. The refused codes left no row.
    EXPECT_EQ(Nutilproduto::PegarValor("select count(*) from TIPOORCAMENTO where CODIGOEMPRESA = 1", {}).toInt(), 4);
}

TEST_F(OrcamentoTest, ManagerialRowRefusals)
{
    // A null cfg means that the company gets no configuration row at all, which differs from a row
    // with a blank flag. An empty campo means that no field is blamed because the row is accepted.
    struct Caso { const char* nome; int empresa; const char* cfg; qint64 conta; QString erro; const char* campo; };
    const Caso casos[] = {
        {"conta analitica", 1, "1", 111, QString(), ""},
        {"conta sintetica", 1, "1", 11, Woconsts::VornSTipoContaInvalida(), "CONTACTB"},
        {"sem configuracao", 2, nullptr, 111, Woconsts::VornSEmpresaNaoUsaCentroCusto(), "CODIGOTIPOORCAM"},
        {"UTILCENTROCUSTO vazio", 2, " ", 111, Woconsts::VornSEmpresaNaoUsaCentroCusto(), "CODIGOTIPOORCAM"},
        {"UTILCENTROCUSTO 0", 2, "0", 111, Woconsts::VornSEmpresaNaoUsaCentroCusto(), "CODIGOTIPOORCAM"},
    };
    for (const Caso& c : casos) {
        // Each case starts with company 2 unconfigured, so the flag of the case before cannot
        // carry over.
        Exec("delete from CFGEMPRESACTB where CODIGOEMPRESA = 2");
        if (c.cfg)
            Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC, UTILCENTROCUSTO) "
                 "values (2, ?, ?, ?)",
                 {QDate(2026, 1, 1), QDate(2026, 12, 31), QString::fromLatin1(c.cfg)});
        // Company 2 needs centre 10 as well, so that a missing centre is not the cause of the
        // refusal. The insert is skipped when the row exists, because three cases pass here.
        if (c.empresa == 2)
            Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, CLASSIFCENTROCUSTO, "
                 "DESCRCENTROCUSTO) select 2, 10, 2, '1.10', 'X' where not exists (select 1 from CENTROCUSTO "
                 "where CODIGOEMPRESA = 2 and CODIGOCENTROCUSTO = 10)");
        // The company is selected before the module is opened, and each case opens a new one.
        Selecionar(c.empresa);
        auto dm = Abrir<TVornDMOrcamentoGer>("TVornDMOrcamentoGer");
        QString campo;
        // The field blamed depends on the cause: the account when it is synthetic, the budget type
        // when the company does not use cost centres.
        EXPECT_EQ(Gravar(*dm, {{"CODIGOEMPRESA", c.empresa}, {"CODIGOESTAB", 1}, {"CODIGOTIPOORCAM", 1},
                               {"CODIGOMOEDA", 0}, {"CONTACTB", c.conta}, {"CODIGOCENTROCUSTO", 10},
                               {"DATAORCAMGER", jan}, {"VALORORCAMGER", 100}},
                         &campo),
                  c.erro)
            << c.nome;
        EXPECT_EQ(campo, QString::fromLatin1(c.campo)) << c.nome;
    }
    // The one row is that of the first case, the only one accepted.
    EXPECT_EQ(Nutilproduto::PegarValor("select count(*) from ORCAMENTOGER", {}).toInt(), 1);
}

TEST_F(OrcamentoTest, ConfigurationChangeIsSeenAtTheNextRow)
{
    // The module stays open while the configuration changes underneath it, which is the point of
    // the test.
    auto dm = Abrir<TVornDMOrcamentoGer>("TVornDMOrcamentoGer");
    // Only the centre varies. The second row has a key of its own, so its refusal comes from the
    // changed flag and not from a duplicate.
    auto linha = [&](qint64 centro) {
        return Gravar(*dm, {{"CODIGOEMPRESA", 1}, {"CODIGOESTAB", 1}, {"CODIGOTIPOORCAM", 1}, {"CODIGOMOEDA", 0},
                            {"CONTACTB", 111}, {"CODIGOCENTROCUSTO", centro}, {"DATAORCAMGER", jan},
                            {"VALORORCAMGER", 5}});
    };
    EXPECT_EQ(linha(10), QString());
    Exec("update CFGEMPRESACTB set UTILCENTROCUSTO = '0' where CODIGOEMPRESA = 1");
    EXPECT_EQ(linha(20), Woconsts::VornSEmpresaNaoUsaCentroCusto());
    // The module's own answer must follow the table too, not just the message.
    EXPECT_FALSE(dm->UsaCentroCusto());
}

TEST_F(OrcamentoTest, AccountingRowsKeys)
{
    auto dm = Abrir<TVornDMOrcamentoCtb>("TVornDMOrcamentoCtb");
    // Varies type, currency and account and keeps the rest fixed, so that each call shows which
    // parts belong to the key.
    auto linha = [&](int tipo, int moeda, qint64 conta) {
        return Gravar(*dm, {{"CODIGOEMPRESA", 1}, {"CODIGOESTAB", 1}, {"CODIGOTIPOORCAM", tipo}, {"CODIGOMOEDA", moeda},
                            {"CONTACTB", conta}, {"DATAORCAM", jan}, {"VALORORCAM", 10}});
    };
    EXPECT_EQ(linha(1, 0, 11), QString()) << "a synthetic account takes an accounting budget";
    EXPECT_EQ(linha(1, 2, 11), QString()) << "another currency";
    EXPECT_EQ(linha(2, 0, 11), QString()) << "another type";
    EXPECT_NE(linha(1, 0, 11), QString()) << "the same key twice";
    EXPECT_NE(linha(7, 0, 111), QString()) << "a type the company does not have";
    // The lines do not show the currency, so the two equal ones are the rows of currency 0 and 2.
    // The third is type 2, and the two refused rows are absent.
    EXPECT_EQ(LinhasCtb(), QStringList({"1|1|11|01/2026|10.00", "1|1|11|01/2026|10.00", "1|2|11|01/2026|10.00"}));
}

TEST_F(OrcamentoTest, DuplicationWithAnIndex)
{
    // The amount 333.33 in the next row brings out the rounding to cents: times 1,10 it is
    // 366.663, stored as 366.66, and times 1,99 it is 663.3267, stored as 663.33.
    Ctb(1, 1, 0, 111, jan, "1000.00");
    Ctb(1, 2, 0, 112, jan, "333.33");
    // A February row in the origin branch lies outside the origin month, so it must not appear
    // among the copies.
    Ctb(1, 1, 0, 111, fev, "7.00");
    // The index is typed with a decimal comma. An empty one copies the amounts unchanged.
    const struct { const char* indice; const char* v111; const char* v112; } casos[] = {
        {"1,10", "1100.00", "366.66"},
        {"", "1000.00", "333.33"},
        {"0,01", "10.00", "3.33"},
        {"1,99", "1990.00", "663.33"},
    };
    for (const auto& c : casos) {
        // Removes the copies of the case before, since rows already present at the destination
        // make a duplication fail.
        Exec("delete from ORCAMENTOCTB where CODIGOESTAB <> 1");
        std::unique_ptr<TVornDPDuplicarOrcamentoCtb> dp;
        EXPECT_EQ(Duplicar<TVornDPDuplicarOrcamentoCtb>("TVornDPDuplicarOrcamentoCtb",
                                                        {{"pOpcao", "0"}, {"pCodigoEstab", "1"}, {"pDataOrigem", "01/2026"},
                                                         {"pCodEstabDest", "2;3"}, {"pDataDestino", "02/2026"},
                                                         {"pIndiceAjuste", c.indice}},
                                                        &dp),
                  QString())
            << c.indice;
        const QString a = QString::fromLatin1(c.v111), b = QString::fromLatin1(c.v112);
        // Two origin rows to two branches give four rows, and both types are copied because no
        // type is given as a filter.
        EXPECT_EQ(LinhasCtb("CODIGOESTAB <> 1"),
                  QStringList({"2|1|111|02/2026|" + a, "2|2|112|02/2026|" + b, "3|1|111|02/2026|" + a,
                               "3|2|112|02/2026|" + b}))
            << c.indice;
        EXPECT_TRUE(dp->ListaMensagem().Texto().contains("Operação concluída!")) << c.indice;
    }
}

TEST_F(OrcamentoTest, IndexOutsideTheIntervalIsRefused)
{
    Ctb(1, 1, 0, 111, jan, "1000.00");
    // The limits themselves are refused, while 0,01 and 1,99 pass in the test above, so the index
    // must lie strictly between 0 and 2.
    for (const char* indice : {"0", "2", "-1", "2,5"}) {
        std::unique_ptr<TnDMPowerParam> dp(Nutilform::CriarDMNovo<TnDMPowerParam>("TVornDPDuplicarOrcamentoCtb"));
        // Option 1 is the deletion, which does not need an index, yet a bad one still stops it
        // before the origin row is touched.
        for (const auto& [a, v] : std::vector<std::pair<const char*, const char*>>{
                 {"pOpcao", "1"}, {"pCodigoEstab", "1"}, {"pDataOrigem", "01/2026"}, {"pIndiceAjuste", indice}})
            dp->npqPowerParam.Param(QString::fromLatin1(a)).SetValue(QString::fromLatin1(v));
        QString campo;
        try {
            dp->Executar();
        } catch (const EnParam& e) {
            campo = e.Parametro();
            EXPECT_EQ(e.Message(), Woconsts::VornSIndiceReajusteInvalido());
        }
        // If nothing is thrown, campo stays empty and this comparison fails, so a silent
        // acceptance is noticed.
        EXPECT_EQ(campo, "pIndiceAjuste") << indice;
    }
    EXPECT_EQ(LinhasCtb(), QStringList({"1|1|111|01/2026|1000.00"}));
}

TEST_F(OrcamentoTest, DuplicationIsAllOrNothing)
{
    Ctb(1, 1, 0, 111, jan, "1000.00");
    Ctb(1, 1, 0, 112, jan, "50.00");
    Ctb(1, 2, 0, 31, jan, "20.00");
    // This row and the next already occupy a destination key, one in each branch and with
    // different types. The January row of account 111 has no such clash and could be copied by
    // itself.
    Ctb(3, 1, 0, 112, fev, "1.00");
    Ctb(2, 2, 0, 31, fev, "2.00");
    std::unique_ptr<TVornDPDuplicarOrcamentoCtb> dp;
    EXPECT_FALSE(Duplicar<TVornDPDuplicarOrcamentoCtb>("TVornDPDuplicarOrcamentoCtb",
                                                       {{"pOpcao", "0"}, {"pCodigoEstab", "1"}, {"pDataOrigem", "01/2026"},
                                                        {"pCodEstabDest", "2;3"}, {"pDataDestino", "02/2026"}},
                                                       &dp)
                     .isEmpty());
    const QString texto = dp->ListaMensagem().Texto();
    // The arguments are branch, month, currency, type and account. Both clashes must be in the
    // text, so the run goes on after the first one to report the other.
    EXPECT_TRUE(texto.contains(Format(Woconsts::VornSOrcamContabilNaoDuplicado(), {"3", "02/2026", "0", "1", "112"})))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(Format(Woconsts::VornSOrcamContabilNaoDuplicado(), {"2", "02/2026", "0", "2", "31"})))
        << texto.toStdString();
    // The two earlier rows keep their old amounts, and nothing of the copy remains, not even for
    // account 111, which had no clash.
    EXPECT_EQ(LinhasCtb("CODIGOESTAB <> 1"), QStringList({"2|2|31|02/2026|2.00", "3|1|112|02/2026|1.00"}));
}

TEST_F(OrcamentoTest, DeletionTouchesOnlyTheOriginBranchMonthAndType)
{
    // The first two rows are the ones to delete. Each of the other three differs from them in one
    // thing only: type, month or branch.
    Ctb(1, 2, 0, 111, mar, "1.00");
    Ctb(1, 2, 0, 112, mar, "2.00");
    Ctb(1, 1, 0, 111, mar, "3.00");
    Ctb(1, 2, 0, 111, fev, "4.00");
    Ctb(2, 2, 0, 111, mar, "5.00");
    // Option 1 deletes. A destination branch and month are given as well, and the result shows
    // that they have no effect: no row appears for branch 3 or for May.
    EXPECT_EQ(Duplicar<TVornDPDuplicarOrcamentoCtb>("TVornDPDuplicarOrcamentoCtb",
                                                    {{"pOpcao", "1"}, {"pCodigoEstab", "1"}, {"pDataOrigem", "03/2026"},
                                                     {"pTipoOrcamento", "2"}, {"pCodEstabDest", "3"},
                                                     {"pDataDestino", "05/2026"}}),
              QString());
    EXPECT_EQ(LinhasCtb(), QStringList({"1|1|111|03/2026|3.00", "1|2|111|02/2026|4.00", "2|2|111|03/2026|5.00"}));
}

TEST_F(OrcamentoTest, ManagerialDuplicationCopiesTheCostCentre)
{
    Ger(1, 1, 111, 10, jan, "100.00");
    Ger(1, 1, 111, 20, jan, "200.00");
    // Occupies centre 20 at the destination, so the copy to branch 3 fails as a whole, although
    // centre 10 is free there.
    Ger(3, 1, 111, 20, fev, "9.00");
    std::unique_ptr<TVornDPDuplicarOrcamentoGer> dp;
    EXPECT_FALSE(Duplicar<TVornDPDuplicarOrcamentoGer>("TVornDPDuplicarOrcamentoGer",
                                                       {{"pOpcao", "0"}, {"pCodigoEstab", "1"}, {"pDataOrigem", "01/2026"},
                                                        {"pCodEstabDest", "3"}, {"pDataDestino", "02/2026"}},
                                                       &dp)
                     .isEmpty());
    // The managerial message has the cost centre as an additional last argument, because an
    // account can have one row per centre.
    EXPECT_TRUE(dp->ListaMensagem().Texto().contains(
        Format(Woconsts::VornSOrcamGerencialNaoDuplicado(), {"3", "02/2026", "0", "1", "111", "20"})));
    // The centre filter limits the copy to centre 10, whose 100.00 becomes 150 with the index 1,5.
    EXPECT_EQ(Duplicar<TVornDPDuplicarOrcamentoGer>("TVornDPDuplicarOrcamentoGer",
                                                    {{"pOpcao", "0"}, {"pCodigoEstab", "1"}, {"pDataOrigem", "01/2026"},
                                                     {"pCodigoCentroCusto", "10"}, {"pCodEstabDest", "2"},
                                                     {"pDataDestino", "02/2026"}, {"pIndiceAjuste", "1,5"}}),
              QString());
    // Only the first three characters are compared, so the way the decimals are written does not
    // matter.
    EXPECT_EQ(Nutilproduto::PegarValor("select VALORORCAMGER from ORCAMENTOGER where CODIGOESTAB = 2 and "
                                       "CODIGOCENTROCUSTO = 10",
                                       {})
                  .toString()
                  .left(3),
              "150");
    // Three seeded rows and the one copied to branch 2. The failed run before it added none.
    EXPECT_EQ(Nutilproduto::PegarValor("select count(*) from ORCAMENTOGER", {}).toInt(), 4);
}

} // namespace
