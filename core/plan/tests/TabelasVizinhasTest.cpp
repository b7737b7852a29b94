// The neighbours' tables the plan maintenance reads and writes: each in a fresh database with
// its key, the columns the plan work uses and the first columns that the copies of a plan's
// rows rely on; the foreign keys of the exchange-variation configuration refuse what they must.
#include "BancoProdutoTeste.h"

#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"

#include <QStringList>

using namespace ProdutoTeste;

namespace {

// Gives the primary key's columns in key order, in upper case, so that a test can compare the
// whole list: the same columns in another order fail. A table that does not exist has no catalog
// rows and gives an empty list, which then differs from the expected key.
QStringList Chave(TnDMConexao& con, const QString& tabela)
{
    const QString sql = con.EhSQLite()
        ? QStringLiteral("SELECT name FROM pragma_table_info(:t) WHERE pk > 0 ORDER BY pk")
        : QStringLiteral("SELECT k.column_name FROM information_schema.table_constraints c "
                         "JOIN information_schema.key_column_usage k ON k.constraint_name = c.constraint_name "
                         "AND k.table_schema = c.table_schema AND k.table_name = c.table_name "
                         "WHERE c.constraint_type = 'PRIMARY KEY' AND c.table_schema = current_schema() "
                         "AND upper(c.table_name) = upper(:t) ORDER BY k.ordinal_position");
    QStringList l;
    auto cur = con.ExecuteQuery(sql, QVariantMap{{QStringLiteral("t"), con.EhSQLite() ? tabela : tabela.toLower()}});
    while (cur->Next())
        l << cur->Value(0).toString().toUpper();
    return l;
}

// The condition is false for every row, so nothing is read, but the result still describes its
// columns in table order. The table name goes into the text because an identifier cannot be bound
// as a parameter. Names come as FieldNames gives them, without the upper-casing done in Chave, and
// the tests compare them with upper-case names.
QStringList Colunas(TnDMConexao& con, const QString& tabela)
{
    return con.ExecuteQuery(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabela))->FieldNames();
}

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class TabelasVizinhas : public BancoProduto {};

} // namespace

// The key must match exactly, in columns and order, while the used columns need only exist, so a
// table may gain other columns without breaking this test.
TEST_F(TabelasVizinhas, ChavesEColunasUsadas)
{
    struct Caso { const char* tabela; QStringList chave; QStringList usadas; };
    const Caso casos[] = {
        {"TABLCTOCTBPROGPADRAO", {"CODIGOPADRAO", "CODIGOLCTOPROG"}, {"DESCRICAO"}},
        {"TABLCTOCTBPROGPADRAODET", {"CODIGOPADRAO", "CODIGOLCTOPROG", "SEQUENCIA"},
         {"TIPOCODIGOESTAB", "CONTACTBDEB", "CONTACTBCRED", "CODIGOHISTCTB", "COMPLHIST", "VALORLCTOCTB"}},
        {"TABLCTOCTBPROGESPEC", {"CODIGOEMPRESA", "CODIGOLCTOPROG"}, {"DESCRICAO"}},
        {"TABLCTOCTBPROGESPECDET", {"CODIGOEMPRESA", "CODIGOLCTOPROG", "SEQUENCIA"},
         {"TIPOCODIGOESTAB", "CODIGOESTAB", "CONTACTBDEB", "CONTACTBCRED", "CODIGOHISTCTB", "COMPLHIST",
          "VALORLCTOCTB"}},
        {"ORCAMENTOCTB", {"CODIGOEMPRESA", "CODIGOESTAB", "CODIGOTIPOORCAM", "CODIGOMOEDA", "CONTACTB", "DATAORCAM"},
         {"VALORORCAM"}},
        {"ORCAMENTOGER",
         {"CODIGOEMPRESA", "CODIGOESTAB", "CODIGOTIPOORCAM", "CODIGOMOEDA", "CONTACTB", "CODIGOCENTROCUSTO",
          "DATAORCAMGER"},
         {"VALORORCAMGER"}},
        {"CONCBANCDEFCOMPL", {"CODIGOHISTCTB", "CODIGOEMPRESA", "CONTACTB", "DESCRBANCO"},
         {"CONTACTBCPARTCRED", "CONTACTBCPARTDEB", "AVALIARDESCR", "CFGCOMPLHISTCTB"}},
        {"BANCOCONTA", {"CODIGOCONTABANCARIA"}, {"CODIGOEMPRESA", "CODIGOESTAB", "CONTACTB"}},
        {"BANCOCONTASALDO", {"CODIGOCONTABANCARIA"}, {"DATASALDO", "VALOR"}},
        {"DREDETALHE", {"CODIGODRE", "CONTADRE", "CONTADRECALC"}, {"OPERACAO"}},
        {"CONFIGIBGE", {"CODIGOEMPRESA"}, {"TIPOPESQUISA"}},
        {"RELACCONTAESCRRESUMIDADET", {"CODIGOEMPRESA", "CODIGOESTAB", "SEQ", "CONTACTB"}, {}},
        {"AJUSTARAPELIDOPLANOESPECTMP", {"CODIGOEMPRESA", "CODIGOESTAB", "CODIGOUSUARIO", "ID"},
         {"REGISTRO", "DATA", "NATUREZA", "TIPO", "NIVEL", "ORDENACAO", "CLASSIFICACAO", "CLASSIFICACAOANT",
          "DESCRICAO"}},
        {"CONTRATOEXPLORACAO", {"CODIGOIMOVEL", "SEQCONTRATOEXPLORACAO"}, {"TIPOEXPLORACAO", "PERCEXPLORACAO"}},
        {"CONTRATOEXPLORACAODET", {"CODIGOIMOVEL", "SEQCONTRATOEXPLORACAO", "SEQ"}, {"PERCRATEIOCONTRAPARTE"}},
        {"CFGVARIACAOCAMBIALESPEC", {"CODIGOEMPRESA", "CONTACTB"},
         {"CONTACTBDEB", "CODIGOHISTDEB", "CONTACTBCRED", "CODIGOHISTCRED"}},
        {"CFGVARIACAOCAMBIALPADRAO", {"CODIGOPADRAO", "CONTACTB"},
         {"CONTACTBDEB", "CODIGOHISTDEB", "CONTACTBCRED", "CODIGOHISTCRED"}},
        {"PLANOGRUPOEMPRELACPADRAO", {"CODIGOPADRAO", "CONTACTBPADRAO", "CODIGOPLANOGRUPOEMP"},
         {"CODIGOCONTAGRUPOEMP"}},
    };
    for (const Caso& c : casos) {
        const QString tabela = QString::fromLatin1(c.tabela);
        EXPECT_EQ(Chave(Con(), tabela), c.chave) << c.tabela;
        const QStringList colunas = Colunas(Con(), tabela);
        // An empty list, as for RELACCONTAESCRRESUMIDADET, skips this loop and leaves the key as
        // the only check.
        for (const QString& u : c.usadas)
            EXPECT_TRUE(colunas.contains(u)) << c.tabela << "." << u.toStdString();
    }
}

// Position matters here, not just presence: a column placed before CODIGOEMPRESA in PLANOESPEC
// would fail even with every name still there. Only the prefix is compared, so later columns are
// free to change.
TEST_F(TabelasVizinhas, PrimeirasColunasDasCopias)
{
    struct Caso { const char* tabela; QStringList primeiras; };
    const Caso casos[] = {
        {"PLANOESPEC", {"CODIGOEMPRESA", "CONTACTB"}},
        {"CFGDRE", {"CODIGODRE"}},
        {"DRE", {"CODIGODRE"}},
        {"DREDETALHE", {"CODIGODRE"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Colunas(Con(), QString::fromLatin1(c.tabela)).mid(0, c.primeiras.size()), c.primeiras) << c.tabela;
}

// Starts from one valid row, account 10 with debit 20, credit 30 and history 7 on both sides, and
// spoils one reference at a time, so each refusal can come only from the constraint named beside
// it.
TEST_F(TabelasVizinhas, VariacaoCambialSoComContasEHistoricosExistentes)
{
    Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB) values (7, 'VARIACAO CAMBIAL')");
    for (int conta : {10, 20, 30})
        Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
             "values (1, ?, 2, ?, 'CONTA')", {conta, QStringLiteral("1.%1").arg(conta)});
    // The placeholders follow the order of the values in each case: revalued account, debit
    // account, debit history, credit account, credit history.
    const char* cfg = "insert into CFGVARIACAOCAMBIALESPEC (CODIGOEMPRESA, CONTACTB, CONTACTBDEB, CODIGOHISTDEB, "
                      "CONTACTBCRED, CODIGOHISTCRED) values (1, ?, ?, ?, ?, ?)";
    struct Caso { const char* oque; QVariantList valores; const char* restricao; };
    const Caso recusas[] = {
        {"conta revalorizada fora do plano", {99, 20, 7, 30, 7}, "FKCFGVARCAMBCTACTBPLANOESPEC"},
        {"conta débito fora do plano", {10, 99, 7, 30, 7}, "FKCFGVARCAMBCTADEBPLANOESPEC"},
        {"conta crédito fora do plano", {10, 20, 7, 99, 7}, "FKCFGVARCAMBCTACREDPLANOESPEC"},
        {"histórico débito inexistente", {10, 20, 8, 30, 7}, "FKCFGVARESPECHISTDEBHISTCTB"},
        {"histórico crédito inexistente", {10, 20, 7, 30, 8}, "FKCFGVARESPECHISTCREDHISTCTB"},
    };
    for (const Caso& c : recusas) {
        try {
            Exec(cfg, c.valores);
            // Does not stop the loop. A row wrongly accepted for account 10 would stay and occupy
            // the key (company 1, account 10), so the failures reported after it may be only its
            // consequence.
            ADD_FAILURE() << c.oque << ": aceita";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Tipo(), TipoErroBanco::ChaveEstrangeira) << c.oque;
            if (EhPG()) {   // SQLite does not name the constraint
                EXPECT_EQ(e.Restricao().toUpper(), QString::fromLatin1(c.restricao)) << c.oque;
            }
        }
    }
    // With each reference in place the same statement passes, which shows that the refusals above
    // came from the missing rows and not from the statement itself.
    Exec(cfg, {10, 20, 7, 30, 7});
    // an account in the configuration stays in the chart
    EXPECT_THROW(Exec("delete from PLANOESPEC where CODIGOEMPRESA = 1 and CONTACTB = 30"), EDatabaseError);
}

// The third row has a free key, 3, and repeats only ledger account 100, so its refusal comes from
// that account being tied already to bank account 1. Company and establishment are the same in all
// three rows; the test says nothing of the same account under another company.
TEST_F(TabelasVizinhas, ContaContabilDeUmaSoContaBancaria)
{
    const char* tie = "insert into BANCOCONTA (CODIGOCONTABANCARIA, CODIGOEMPRESA, CONTACTB, CODIGOESTAB) "
                      "values (?, 1, ?, 1)";
    Exec(tie, {1, 100});
    Exec(tie, {2, 101});
    EXPECT_THROW(Exec(tie, {3, 100}), EDatabaseError);
}
