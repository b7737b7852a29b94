// Demo data of the person accounts of the standard-plan demo company.
#include "core/plan/VornDemoContasPessoa_U.h"

#include "core/plan/VornDemoEmpresaPlanoPadrao_U.h"
#include "core/plan/VornDemoPlanoPadrao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"

#include <QDateTime>

namespace VornDemoContasPessoa {

namespace {
// Seeds one customer and one supplier for the demo company, with their account reservations in the
// person group and one chart row for each. Tables and base rows are checked before the first
// write, so a database that lacks them, or already has the customer, is left unchanged. The
// company's settings are written next, then the people with their reservations, and last the chart
// accounts under the two classification lines named in those settings.
struct PessoaDemo { int codigo; const char* nome; const char* inscr; int tipo; qint64 cli; qint64 forn; };
const PessoaDemo kPessoas[] = {
    {PessoaCliente, "MARIA APARECIDA SOUZA", "52998224725", 1, 100001, 500001},
    {PessoaFornecedor, "DISTRIBUIDORA CENTRAL LTDA", "04252011000110", 2, 100002, 500002},
};
// The demo chart's customers and suppliers lines.
const char* const kClassifClientes = "1.1.03";
const char* const kClassifFornecedores = "2.1.01";
} // namespace

void ContasPessoaDemo(TnDMConexao& con)
{
    const int empresa = VornDemoEmpresaPlanoPadrao::CodigoEmpresa;
    const int grupo = VornDemoPlanoPadrao::CodigoGrupo;
    // One missing table ends the routine silently, since the statements below name each of these
    // six.
    for (const char* t : {"PESSOA", "GRUPESSOA", "GRUPESSOACONTACTB", "CFGPLANOESPEC", "CFGEMPRESAGEM", "PLANOESPEC"})
        if (!Nutildb::ExisteTabela(con, QString::fromLatin1(t)))
            return;
    const QVariantMap pe{{QStringLiteral("e"), empresa}, {QStringLiteral("g"), grupo}, {QStringLiteral("p"), PessoaCliente}};
    // The company's plan settings and the group must exist, because the first is only updated and
    // the second only referenced. An existing PessoaCliente row counts as already seeded; the
    // PESSOA and PLANOESPEC inserts have no delete before them, so this test is what keeps a
    // second run from repeating them.
    if (!con.ExecuteQuery(QStringLiteral("select 1 from CFGPLANOESPEC where CODIGOEMPRESA = :e"), pe)->Next()
        || !con.ExecuteQuery(QStringLiteral("select 1 from GRUPESSOA where CODIGOGRUPESSOA = :g"), pe)->Next()
        || con.ExecuteQuery(QStringLiteral("select 1 from PESSOA where CODIGOPESSOA = :p"), pe)->Next())
        return;
    con.ExecuteDirect(QStringLiteral("update CFGPLANOESPEC set CODIGOGRUPESSOA = :g, CLASSIFCLIENTE = :c, CLASSIFFORNEC = :f "
                                     "where CODIGOEMPRESA = :e"),
                      {{QStringLiteral("e"), empresa}, {QStringLiteral("g"), grupo},
                       {QStringLiteral("c"), QString::fromLatin1(kClassifClientes)},
                       {QStringLiteral("f"), QString::fromLatin1(kClassifFornecedores)}});
    // Clearing first leaves a single row for the company whether or not one existed; other column
    // values of an old row are lost.
    con.ExecuteDirect(QStringLiteral("delete from CFGEMPRESAGEM where CODIGOEMPRESA = :e"), {{QStringLiteral("e"), empresa}});
    con.ExecuteDirect(QStringLiteral("insert into CFGEMPRESAGEM (CODIGOEMPRESA, USAGRUPESSOAPADRAO) values (:e, 1)"),
                      {{QStringLiteral("e"), empresa}});
    for (const PessoaDemo& p : kPessoas) {
        const QVariantMap v{{QStringLiteral("p"), p.codigo}, {QStringLiteral("n"), QString::fromUtf8(p.nome)},
                            {QStringLiteral("i"), QString::fromLatin1(p.inscr)}, {QStringLiteral("t"), p.tipo},
                            {QStringLiteral("g"), grupo}, {QStringLiteral("c"), p.cli}, {QStringLiteral("f"), p.forn}};
        con.ExecuteDirect(QStringLiteral("insert into PESSOA (CODIGOPESSOA, NOMEPESSOA, INSCRFEDERAL, TIPOINSCR) values (:p, :n, :i, :t)"), v);
        // A leftover reservation for this group and person is replaced, not joined by a second
        // one.
        con.ExecuteDirect(QStringLiteral("delete from GRUPESSOACONTACTB where CODIGOGRUPESSOA = :g and CODIGOPESSOA = :p"), v);
        con.ExecuteDirect(QStringLiteral("insert into GRUPESSOACONTACTB (CODIGOGRUPESSOA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR) "
                                         "values (:g, :p, :c, :f)"),
                          v);
    }
    // the client's account under its reservation; the supplier's under another number
    const struct { qint64 conta; const char* classif; const char* descr; int natureza; } contas[] = {
        {100001, kClassifClientes, "MARIA APARECIDA SOUZA", 1},
        {ContaFornecedorErrada, kClassifFornecedores, "DISTRIBUIDORA CENTRAL", -1},
    };
    // The customer's 100001 is written out both in this list and in kPessoas, so the two must
    // change together for the chart row to match the CONTACTBCLI reservation.
    for (const auto& c : contas)
        con.ExecuteDirect(QStringLiteral("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, "
                                         "NATURSALDO, DATAHORACADAST) values (:e, :c, 2, :cl, :d, :n, :h)"),
                          {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), c.conta},
                           {QStringLiteral("cl"), QString::fromLatin1(c.classif)}, {QStringLiteral("d"), QString::fromUtf8(c.descr)},
                           {QStringLiteral("n"), c.natureza}, {QStringLiteral("h"), QDateTime::currentDateTime()}});
}

} // namespace VornDemoContasPessoa
