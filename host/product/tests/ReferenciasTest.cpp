// The host's reference list over the whole module schema: for each reference, a row of the
// referring table alone keeps the row it names from going, by a register's check (dependents
// aside) and by a plain delete (dependents included); with no referring row both go.
#include "BancoProdutoTeste.h"

#include "host/core/Excecoes.h"
#include "host/db/Nutilreferencia_U.h"
#include "host/product/NContaCtbEmUso_U.h"

#include <QDate>
#include <QDateTime>
#include <map>
#include <set>

using namespace ProdutoTeste;

namespace {

// Referred rows (company 1 with branches 1 and 2 comes with the fixture): account 10 on debits,
// 11 on credits, history 1, batch 1, origin '01', cost centre 5, activity 7, language 2, entry 100,
// programmed entry 6001 (standard 1 of plan 1).
void SemearReferidos()
{
    const QDate dia(2026, 3, 10);
    // Two accounts are needed so that the debit and credit columns of one row name different
    // accounts. A refusal can then be traced to one column: account 10 is held by CONTACTBDEB,
    // account 11 by CONTACTBCRED.
    for (int conta : {10, 11})
        Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, NATURSALDO) "
             "values (1, ?, 2, ?, 'CONTA', 1)",
             {conta, QStringLiteral("1.1.%1").arg(conta)});
    Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB) values (1, 'HISTORICO')");
    // This batch leaves CODIGOORIGLCTOCTB null on purpose of the origin tests: origin '01' stays
    // free until batch 2 of LinhasReferentes is written.
    Exec("insert into LOTECTB (CODIGOEMPRESA, CODIGOLOTECTB, DESCRLOTECTB, DATAINICIALLOTECTB, DATAFINALLOTECTB) "
         "values (1, 1, 'LOTE', ?, ?)",
         {dia, dia});
    Exec("insert into ORIGEMLCTOCTB (CODIGOORIGLCTOCTB, DESCRORIGLCTOCTB) values ('01', 'ORIGEM')");
    Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, CLASSIFCENTROCUSTO, DESCRCENTROCUSTO) "
         "values (1, 5, 2, '1', 'CENTRO')");
    Exec("insert into ATIVDIFERENC (CODIGOEMPRESA, CODIGOATIVDIF, DATAINICIAL, DATAFINAL) values (1, 7, ?, ?)", {dia, dia});
    Exec("insert into IDIOMA (CODIGOIDIOMA, DESCRIDIOMA) values (2, 'INGLES')");
    // programmed entries: company template 6001, standard plan 1 with accounts 10 and 11 and template 1
    Exec("insert into TABLCTOCTBPROGESPEC (CODIGOEMPRESA, CODIGOLCTOPROG, DESCRICAO) values (1, 6001, 'ALUGUEL')");
    // The same account numbers are repeated in the standard plan, a table of its own, so that the
    // rows keyed by CODIGOPADRAO have accounts to name.
    for (int conta : {10, 11})
        Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, ?, 2, ?, 'CONTA')",
             {conta, QStringLiteral("1.1.%1").arg(conta)});
    Exec("insert into TABLCTOCTBPROGPADRAO (CODIGOPADRAO, CODIGOLCTOPROG, DESCRICAO) values (1, 1, 'ALUGUEL')");
}

// One row of each referring table, naming every referred row above that it can name.
const std::map<QString, const char*>& LinhasReferentes()
{
    // The key is the referring table, and one row serves all of that table's references: the
    // LCTOCTB row names a branch, two accounts, a history, a batch, an origin and a programmed
    // entry. A table that joins the reference list needs a row here, and a row whose table leaves
    // the list must go, since the main test checks both directions. The values :dia and :quando
    // are filled in by Inserir.
    static const std::map<QString, const char*> linhas{
        {"ESTAB", "insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, APELIDOESTAB, INSCRFEDERAL, TIPOINSCR, "
                  "DATAINICIOATIV, SIGLAESTADO) values (1, 3, 'FILIAL 3', 'F3', '11222333000343', 1, :dia, 'SP')"},
        {"LCTOCTB", "insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, CONTACTBCRED, "
                    "VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOHISTCTB, CODIGOLOTECTB, CODIGOORIGLCTOCTB, "
                    "CODIGOLCTOPROG) values (1, 100, 1, :dia, 10, 11, 100, :quando, 2, 1, 1, '01', 6001)"},
        {"IMPLSALDOCTB", "insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, "
                         "DATASALDO, NATUREZASALDO, VALORSALDO, DATAHORAIMPLSALDOCTB) values (1, 1, 0, 'LN', 10, :dia, 1, 5, :quando)"},
        {"IMPLSALDOGER", "insert into IMPLSALDOGER (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, "
                         "CODIGOCENTROCUSTO, VALORSALDOGER, ORIGEMDADO) values (1, 1, 0, 'LN', 10, 5, 5, 1)"},
        {"ZERAMENTOGER", "insert into ZERAMENTOGER (CODIGOEMPRESA, CODIGOESTAB, DATAZERAGER, CODIGOCENTROCUSTO, CONTACTB, "
                         "NATURLCTOGER, VALORZERAGER, ORIGEMDADO) values (1, 1, :dia, 5, 10, 1, 5, 1)"},
        {"ZERAMENTOGERMOEDA", "insert into ZERAMENTOGERMOEDA (CODIGOEMPRESA, CODIGOESTAB, DATAZERAGER, CODIGOCENTROCUSTO, "
                              "CONTACTB, NATURLCTOGER, VALORZERAGER) values (1, 1, :dia, 5, 10, 1, 5)"},
        {"LCTOGER", "insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
                    "VALORLCTOGER, ORIGEMDADO) values (1, 100, 1, 5, 10, :dia, 30, 1)"},
        {"LCTOCTBEXCLUIDO", "insert into LCTOCTBEXCLUIDO (IDLCTOCTBEXCL, CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, "
                            "CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO) "
                            "values (1, 1, 99, 1, :dia, 10, 11, 50, :quando, 2)"},
        {"LCTOATIVDIFERENC", "insert into LCTOATIVDIFERENC (CODIGOEMPRESA, CHAVELCTOCTB, CONTACTB, NATURLCTOCTB, CODIGOATIVDIF, "
                             "DATALCTOCTB, VALORLCTOATIV, ORIGEMDADO) values (1, 100, 10, 1, 7, :dia, 30, 1)"},
        {"SALDOCTBMENSALHIST", "insert into SALDOCTBMENSALHIST (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATASALDO, "
                               "TIPOLANCAMENTO, CODIGOHISTCTB, VALORDEB, VALORCRED) values (1, 1, 10, :dia, 'LN', 1, 1, 0)"},
        {"LOTECTB", "insert into LOTECTB (CODIGOEMPRESA, CODIGOLOTECTB, DESCRLOTECTB, DATAINICIALLOTECTB, DATAFINALLOTECTB, "
                    "CODIGOORIGLCTOCTB) values (1, 2, 'LOTE 2', :dia, :dia, '01')"},
        {"CENTROCUSTOIDIOMA", "insert into CENTROCUSTOIDIOMA (CODIGOEMPRESA, CODIGOCENTROCUSTO, CODIGOIDIOMA, DESCRCENTROCUSTO) "
                              "values (1, 5, 2, 'CENTRE')"},
        {"IDIOMAORTOGRAFIA", "insert into IDIOMAORTOGRAFIA (CODIGOIDIOMA, TERMOORIGINAL, TERMOTRADUZIDO) "
                             "values (2, 'CONTA', 'ACCOUNT')"},
        {"PLANOESPECIDIOMA", "insert into PLANOESPECIDIOMA (CODIGOEMPRESA, CONTACTB, CODIGOIDIOMA, DESCRCONTA) "
                             "values (1, 10, 2, 'ACCOUNT')"},
        {"PLANOPADRAOIDIOMA", "insert into PLANOPADRAOIDIOMA (CODIGOPADRAO, CONTACTB, CODIGOIDIOMA, DESCRCONTA) "
                              "values (1, 10, 2, 'ACCOUNT')"},
        {"LCTOCTBEXTEMP", "insert into LCTOCTBEXTEMP (CODIGOEMPRESA, CHAVELCTOCTB, DATAEXTEMP) values (1, 100, :dia)"},
        {"LCTOCTBPARTICIPANTE", "insert into LCTOCTBPARTICIPANTE (CODIGOEMPRESA, CHAVELCTOCTB) values (1, 100)"},
        {"LCTOCTBQ100", "insert into LCTOCTBQ100 (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOIMOVEL, ORIGEMRECURSO, TIPODOCUMENTO, "
                        "TIPOLANCAMENTO, CODIGOPESSOA) values (1, 100, 1, '1', 1, 1, 1)"},
        {"TABLCTOCTBPROGESPECDET", "insert into TABLCTOCTBPROGESPECDET (CODIGOEMPRESA, CODIGOLCTOPROG, SEQUENCIA, "
                                   "TIPOCODIGOESTAB, CODIGOESTAB, CONTACTBDEB, CONTACTBCRED, CODIGOHISTCTB) "
                                   "values (1, 6001, 1, 3, 1, 10, 11, 1)"},
        {"TABLCTOCTBPROGPADRAODET", "insert into TABLCTOCTBPROGPADRAODET (CODIGOPADRAO, CODIGOLCTOPROG, SEQUENCIA, "
                                    "TIPOCODIGOESTAB, CONTACTBDEB, CONTACTBCRED, CODIGOHISTCTB) values (1, 1, 1, 1, 10, 11, 1)"},
        {"TABLCTOCTBPROGESPECCENCUSTO", "insert into TABLCTOCTBPROGESPECCENCUSTO (CODIGOEMPRESA, CODIGOLCTOPROG, SEQUENCIA, "
                                        "CONTACTB, CODIGOCENTROCUSTO, PERCENTUAL) values (1, 6001, 1, 10, 5, 50)"},
    };
    return linhas;
}

class Referencias : public BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        // The company comes before the referred rows because most of those carry CODIGOEMPRESA 1.
        VornTestKit::SemearEmpresa(Con(), 1);
        SemearReferidos();
    }
    // Writes the table's row from LinhasReferentes, passing only the parameters its SQL mentions:
    // LCTOCTB gets both, LCTOGER only dia, and LCTOCTBPARTICIPANTE none.
    void Inserir(const QString& tabela)
    {
        const QVariantMap p{{QStringLiteral("dia"), QDate(2026, 3, 10)},
                            {QStringLiteral("quando"), QDateTime(QDate(2026, 3, 10), QTime(9, 0))}};
        QVariantMap usados;
        // at() throws for a table without a row, which is why the main test checks the map before
        // it gets here.
        const QString sql = QString::fromUtf8(LinhasReferentes().at(tabela));
        // The match is plain text, so a new placeholder must be added to p and must not begin with
        // the name of another one, or the shorter name would be passed as well.
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            if (sql.contains(QLatin1Char(':') + it.key()))
                usados.insert(it.key(), it.value());
        Con().ExecuteDirect(sql, usados);
    }
    // The referred key that the referring row names, as a condition and its values.
    QString Chave(const Nutilreferencia::TnReferencia& r, QVariantMap& params)
    {
        // the row just written (the fixture's batch names no origin)
        auto cur = Con().ExecuteQuery(QStringLiteral("select %1 from %2 where %3 is not null")
                                          .arg(r.colunas.join(u','), r.tabela, r.colunas.join(QStringLiteral(" is not null and "))));
        // Only the first matching row is read. The not-null filter matters for LOTECTB, where the
        // seeded batch 1 has no origin and only batch 2 names '01'.
        EXPECT_TRUE(cur->Next());
        QStringList partes;
        // Columns pair up by position: the value read from colunas[i] is compared with
        // colunasRef[i]. A reference from CODIGOEMPRESA, CONTACTBCRED to CODIGOEMPRESA, CONTACTB
        // gives "CODIGOEMPRESA = :k0 and CONTACTB = :k1" with the values 1 and 11.
        for (int i = 0; i < r.colunasRef.size(); ++i) {
            partes << QStringLiteral("%1 = :k%2").arg(r.colunasRef[i]).arg(i);
            params.insert(QStringLiteral("k%1").arg(i), cur->Value(i));
        }
        return partes.join(QStringLiteral(" and "));
    }
};

} // namespace

// Each reference is tried in a transaction of its own: clear the other referring tables, write the
// one referring row, derive the referred key from it, then try the plain delete and the register's
// check against that key.
TEST_F(Referencias, CadaTabelaReferenteRecusaAExclusao)
{
    // Collects the tables met in the list, for the reverse check after the loop.
    std::set<QString> listadas;
    // The loop variable must stay a reference: its address is compared below with the pointer that
    // ReferenciaEmUso returns, and a copy would never match.
    for (const Nutilreferencia::TnReferencia& r : Nutilreferencia::Referencias()) {
        SCOPED_TRACE((r.tabela + u'.' + r.colunas.join(u',') + u'>' + r.tabelaRef).toStdString());
        listadas.insert(r.tabela);
        // The assertion leaves the test at once, and it stands before StartTransaction so that
        // leaving here does not abandon an open transaction.
        ASSERT_TRUE(LinhasReferentes().count(r.tabela)) << "tabela referente sem linha no teste";
        // The steps below empty whole tables and add rows under fixed keys; undoing them at the
        // end of the pass lets the next reference start from the seeded state.
        Con().StartTransaction();
        // the fixture's own referring rows (the branches of the company) out of the way
        for (const Nutilreferencia::TnReferencia& outra : Nutilreferencia::ReferenciasA(r.tabelaRef))
            if (outra.tabela != r.tabela)
                Con().ExecuteDirect(QStringLiteral("delete from %1").arg(outra.tabela));
        // an entry and a template line are referred to by rows of their own
        if (r.tabelaRef == QLatin1String("LCTOCTB") || r.tabelaRef == QLatin1String("TABLCTOCTBPROGESPECDET"))
            Inserir(r.tabelaRef);
        // The referring row goes in after the other tables are cleared and after the row it
        // depends on. For LCTOGER, for example, entry 100 has to be there first when the reference
        // under test leads to LCTOCTB.
        Inserir(r.tabela);
        QVariantMap params;
        // The condition and its parameters identify the one referred row and serve three times:
        // for the delete, for the in-use check and for the final count.
        const QString onde = Chave(r, params);
        // The expected text carries this reference's own description and table, so a refusal
        // caused by some other reference would not pass.
        const QString recusa = QStringLiteral("Exclusão não permitida: o registro ainda é usado em %1 (%2).")
                                   .arg(r.descricao, r.tabela);
        // a plain delete counts every reference
        const QString texto = ErroDe([&] { Nutilreferencia::ExcluirOnde(Con(), r.tabelaRef, onde, params); });
        EXPECT_EQ(texto, recusa);
        // a register's delete removes the dependents first: they never stop it
        const auto valor = [&](const QString& coluna) {
            // The check asks for key values by referred column name, while params holds them by
            // position as k0, k1 and so on. A column outside the key yields a null QVariant.
            const int i = r.colunasRef.indexOf(coluna);
            return i < 0 ? QVariant() : params.value(QStringLiteral("k%1").arg(i));
        };
        // The result is a pointer to the reference that blocks, or null. Comparing addresses tells
        // apart two references from the same table, such as the debit and credit columns, which
        // the table name alone could not.
        const Nutilreferencia::TnReferencia* emUso = Nutilreferencia::ReferenciaEmUso(Con(), r.tabelaRef, valor);
        // The only referring row belongs to r, so if r is a dependent the register's check has
        // nothing left to report, although the plain delete above was refused because of that same
        // row.
        if (r.dependente)
            EXPECT_EQ(emUso, nullptr);
        else
            EXPECT_EQ(emUso, &r);
        // the row stayed
        EXPECT_EQ(Con().ExecuteQuery(QStringLiteral("select count(*) from %1 where %2").arg(r.tabelaRef, onde), params)
                      ->FetchAll().value(0).value(0).toInt(),
                  1);
        // Also takes back the deletes from the other referring tables, which the following
        // references rely on.
        Con().RollBack();
    }
    // no row in the test for a table the list does not name
    for (const auto& [tabela, sql] : LinhasReferentes())
        EXPECT_TRUE(listadas.count(tabela)) << tabela.toStdString();
}

// ExcluirOnde returns the number of rows removed, so 1 shows both that nothing refused the delete
// and that the condition found its row. No referring row is inserted in this test.
TEST_F(Referencias, SemReferenteAExclusaoSimplesPassa)
{
    // the origin and the account 11 with nothing on them
    EXPECT_EQ(Nutilreferencia::ExcluirOnde(Con(), QStringLiteral("ORIGEMLCTOCTB"), QStringLiteral("CODIGOORIGLCTOCTB = :o"),
                                           {{QStringLiteral("o"), QStringLiteral("01")}}),
              1);
    // Account 11 also exists in PLANOPADRAO, but that is a separate plan and must not hold back
    // the company's account.
    EXPECT_EQ(Nutilreferencia::ExcluirOnde(Con(), QStringLiteral("PLANOESPEC"),
                                           QStringLiteral("CODIGOEMPRESA = 1 and CONTACTB = :c"), {{QStringLiteral("c"), 11}}),
              1);
}

// The account-in-use check asks the same list: every reference towards the chart, archive included.
TEST_F(Referencias, ContaEmUsoPelaMesmaLista)
{
    // Dependents are left out here, as they do not stop a register's delete.
    std::vector<const Nutilreferencia::TnReferencia*> esperadas;
    for (const Nutilreferencia::TnReferencia& r : Nutilreferencia::ReferenciasA(QStringLiteral("PLANOESPEC")))
        if (!r.dependente)
            esperadas.push_back(&r);
    // Only the sizes of the two lists are compared; the names are checked separately below. If the
    // sizes differ the test stops here.
    ASSERT_EQ(Ncontactbemuso::ReferenciasContaCtb().size(), esperadas.size());
    // Each entry becomes "TABLE.COLUMN" from colunas[1], so the account column has to stay second
    // in every reference to the chart.
    QStringList tabelas;
    for (const Nutilreferencia::TnReferencia& r : Ncontactbemuso::ReferenciasContaCtb())
        tabelas << r.tabela + u'.' + r.colunas[1];
    // These columns must all be present. The loop would not notice an extra reference; the size
    // comparison above covers that.
    for (const char* t : {"LCTOCTB.CONTACTBDEB", "LCTOCTB.CONTACTBCRED", "LCTOGER.CONTACTB", "LCTOCTBEXCLUIDO.CONTACTBDEB",
                          "LCTOCTBEXCLUIDO.CONTACTBCRED", "LCTOATIVDIFERENC.CONTACTB", "IMPLSALDOCTB.CONTACTB",
                          "IMPLSALDOGER.CONTACTB", "ZERAMENTOGER.CONTACTB", "ZERAMENTOGERMOEDA.CONTACTB"})
        EXPECT_TRUE(tabelas.contains(QString::fromLatin1(t))) << t;
}
