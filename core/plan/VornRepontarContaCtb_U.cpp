// Re-pointing a company's records from one account to another over the plan swap's inventory.
#include "core/plan/VornRepontarContaCtb_U.h"

#include "core/plan/VornInventarioTrocaPlano_U.h"
#include "host/core/Decimal.h"
#include "host/core/Nutil_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/NContaCtbEmUso_U.h"

#include <QDateTime>
#include <QStringList>
#include <map>
#include <tuple>
#include <vector>

namespace Vornrepontarcontactb {

// Walks the plan swap's inventory for the company and sends one update per account column. The
// result is the sum of the rows each statement changed, so a row holding `de` in two columns is
// rewritten twice and counts as 2.
int RepontarConta(TnDMConexao& con, int empresa, qint64 de, qint64 para, const QSet<QString>& exceto)
{
    TnInventarioTrocaPlano inventario;
    inventario.SetCodigoEmpresa(empresa);
    int linhas = 0;
    // Entries before FListaTabCampPrimeiroUpdate are never visited, here or in OndeContaEmUso.
    for (int i = inventario.FListaTabCampPrimeiroUpdate; i < inventario.Count(); ++i) {
        const TnDadoTP& d = inventario.Item(i);
        // The lookup in `exceto` is case-sensitive, hence the upper-casing. The existence test
        // comes last so that the database is asked only about tables that passed the other two.
        if (d.SomenteConsulta || exceto.contains(d.Tabela.toUpper()) || !Nutildb::ExisteTabela(con, d.Tabela))
            continue;
        // Each column is matched on its own, so a row's other account columns keep their values.
        // PegarWhere has to supply the where clause, because the column test is appended with
        // "and".
        for (const QString& coluna : d.Campos)
            linhas += con.ExecuteDirect(QStringLiteral("update ") + d.Tabela + QStringLiteral(" set ") + coluna
                                            + QStringLiteral(" = :pPara") + inventario.PegarWhere(i)
                                            + QStringLiteral(" and ") + coluna + QStringLiteral(" = :pDe"),
                                        {{QStringLiteral("pPara"), para}, {QStringLiteral("pDe"), de}});
    }
    return linhas;
}

QString OndeContaEmUso(TnDMConexao& con, int empresa, qint64 conta)
{
    // The account-in-use check goes first because it answers with a readable description. The
    // inventory, which can only give a table name, is searched when it finds nothing.
    if (const Nutilreferencia::TnReferencia* r = Ncontactbemuso::ReferenciaEmUso(con, empresa, conta))
        return r->descricao;
    TnInventarioTrocaPlano inventario;
    inventario.SetCodigoEmpresa(empresa);
    // Entries marked SomenteConsulta are not skipped here, so an account can still be reported in
    // use by a table that RepontarConta leaves alone.
    for (int i = inventario.FListaTabCampPrimeiroUpdate; i < inventario.Count(); ++i) {
        const TnDadoTP& d = inventario.Item(i);
        if (!Nutildb::ExisteTabela(con, d.Tabela))
            continue;
        QStringList lados;
        for (const QString& coluna : d.Campos)
            lados << coluna + QStringLiteral(" = :pConta");
        // The parentheses around the joined columns matter: "and" binds tighter than "or", so
        // without them the second column would match rows outside the inventory's condition.
        if (con.ExecuteQuery(QStringLiteral("select 1 from ") + d.Tabela + inventario.PegarWhere(i) + QStringLiteral(" and (")
                                 + lados.join(QStringLiteral(" or ")) + QLatin1Char(')'),
                             {{QStringLiteral("pConta"), conta}})
                ->Next())
            return d.Tabela.toUpper();
    }
    return QString();
}

int JuntarSaldosIniciais(TnDMConexao& con, int empresa, const QList<qint64>& contas, qint64 para, bool manterLinhaUnica)
{
    // `para` joins the list so that a balance it already has is netted with the others and
    // replaced by the new row.
    QList<qint64> todas = contas;
    if (!todas.contains(para))
        todas << para;
    QStringList marcas;
    QVariantMap pc{{QStringLiteral("e"), empresa}};
    // One marker per account: accounts 10 and 20 with `para` 30 give ":c0, :c1, :c2". The values
    // share `pc` with the company, and the delete below reuses both.
    for (int i = 0; i < todas.size(); ++i) {
        marcas << QStringLiteral(":c%1").arg(i);
        pc.insert(QStringLiteral("c%1").arg(i), todas.at(i));
    }
    const QString emContas = QStringLiteral("CONTACTB in (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');

    using Chave = std::tuple<int, int, QString>;
    struct Linha { qint64 conta; QVariant data; Decimal valor; };
    std::map<Chave, std::vector<Linha>> grupos;
    {
        // Ordering by account within the group makes the last row that of the highest account,
        // whose date the netted row takes.
        auto c = con.ExecuteQuery(QStringLiteral("select CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO, NATUREZASALDO, "
                                                 "VALORSALDO from IMPLSALDOCTB where CODIGOEMPRESA = :e and ")
                                      + emContas + QStringLiteral(" order by CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB"),
                                  pc);
        while (c->Next()) {
            // Values are rounded to cents before they are summed. A negative nature makes the
            // value negative; zero or null counts as positive.
            const Decimal valor = Nutil::RoundValor(Decimal::FromVariant(c->Value(6)), 2);
            grupos[{c->Value(0).toInt(), c->Value(1).toInt(), c->Value(2).toString().trimmed()}].push_back(
                {c->Value(3).toLongLong(), c->Value(4), c->Value(5).toInt() < 0 ? -valor : valor});
        }
    }
    int linhas = 0;
    for (const auto& [chave, rows] : grupos) {
        const auto& [estab, moeda, tipo] = chave;
        QVariantMap k = pc;
        k.insert(QStringLiteral("s"), estab);
        k.insert(QStringLiteral("m"), moeda);
        k.insert(QStringLiteral("t"), tipo);
        // Moving the single row changes only its account, so its date, nature and value stay. A
        // row already on `para` adds nothing to the count.
        if (manterLinhaUnica && rows.size() == 1) {
            if (rows.front().conta != para)
                linhas += con.ExecuteDirect(QStringLiteral("update IMPLSALDOCTB set CONTACTB = :d where CODIGOEMPRESA = :e and "
                                                           "CODIGOESTAB = :s and CODIGOMOEDA = :m and TIPOLANCAMENTO = :t and "
                                                           "CONTACTB = :c"),
                                            {{QStringLiteral("d"), para}, {QStringLiteral("e"), empresa},
                                             {QStringLiteral("s"), estab}, {QStringLiteral("m"), moeda},
                                             {QStringLiteral("t"), tipo}, {QStringLiteral("c"), rows.front().conta}});
            continue;
        }
        // With 100.00 of nature 1 and 30.00 of nature -1 the sum is 70.00: two rows deleted and
        // one inserted, so 3 is added to the count. With 100.00 on both sides only the deletion
        // counts, 2.
        Decimal soma;
        for (const Linha& l : rows)
            soma += l.valor;
        // The deletion must precede the insert, since `para` is among the accounts it removes.
        linhas += con.ExecuteDirect(QStringLiteral("delete from IMPLSALDOCTB where CODIGOEMPRESA = :e and CODIGOESTAB = :s and "
                                                   "CODIGOMOEDA = :m and TIPOLANCAMENTO = :t and ")
                                        + emContas,
                                    k);
        if (soma.IsZero())
            continue;
        // The sign goes into NATUREZASALDO as 1 or -1 and VALORSALDO gets the absolute value, the
        // form the reading above expects.
        linhas += con.ExecuteDirect(QStringLiteral("insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, "
                                                   "CONTACTB, DATASALDO, NATUREZASALDO, VALORSALDO, ORIGEMDADO, CODIGOUSUARIO, "
                                                   "DATAHORAIMPLSALDOCTB) values (:e, :s, :m, :t, :d, :dt, :n, :v, 1, :u, :h)"),
                                    {{QStringLiteral("e"), empresa}, {QStringLiteral("s"), estab}, {QStringLiteral("m"), moeda},
                                     {QStringLiteral("t"), tipo}, {QStringLiteral("d"), para},
                                     {QStringLiteral("dt"), rows.back().data}, {QStringLiteral("n"), soma.Sign() > 0 ? 1 : -1},
                                     {QStringLiteral("v"), soma.Abs().ToVariant()},
                                     {QStringLiteral("u"), Nutilsessao::CodigoUsuario()},
                                     {QStringLiteral("h"), QDateTime::currentDateTime()}});
    }
    return linhas;
}

} // namespace Vornrepontarcontactb
