// Demo hooks and the host's demo company.
#include "host/framework/NDemo_U.h"

#include "host/db/NDMConexao_U.h"

#include <QDate>
#include <QVariantMap>
#include <algorithm>
#include <functional>
#include <vector>

namespace Demo {

namespace {
// Keeps a list of named hooks that fill a database with demo data, and runs them in dependency
// order inside one transaction. The list starts with the hook below, which inserts a company and
// its two establishments. Registrar and Remover change the list, while Ganchos and Executar both
// take their order from Ordem, so the names listed match the running order.
void EmpresaDemo(TnDMConexao& con)
{
    const QVariantMap pe{{QStringLiteral("e"), CodigoEmpresaDemo}};
    auto c = con.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM EMPRESA WHERE CODIGOEMPRESA = :e"), pe);
    // An existing company ends the hook at once, so a repeated run inserts no duplicates; its
    // establishments are not looked at.
    if (c->Next() && c->Value(0).toInt() > 0)
        return;
    con.ExecuteDirect(QStringLiteral("INSERT INTO EMPRESA (CODIGOEMPRESA, NOMEEMPRESA, NOMEFANTASIA, INSCRFEDERAL, TIPOINSCR) "
                                     "VALUES (:e, :nome, :fantasia, :inscr, 1)"),
                      QVariantMap{{QStringLiteral("e"), CodigoEmpresaDemo},
                                  {QStringLiteral("nome"), QStringLiteral("EMPRESA DEMONSTRAÇÃO LTDA")},
                                  {QStringLiteral("fantasia"), QStringLiteral("DEMONSTRAÇÃO")},
                                  {QStringLiteral("inscr"), QStringLiteral("11222333000181")}});
    const char* cnpj[] = {"11222333000181", "11222333000262"};
    for (int estab = 1; estab <= 2; ++estab)
        con.ExecuteDirect(QStringLiteral("INSERT INTO ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, APELIDOESTAB, INSCRFEDERAL, "
                                         "TIPOINSCR, DATAINICIOATIV, SIGLAESTADO) VALUES (:e, :b, :nome, :apelido, :inscr, 1, "
                                         ":inicio, 'SP')"),
                          QVariantMap{{QStringLiteral("e"), CodigoEmpresaDemo},
                                      {QStringLiteral("b"), estab},
                                      {QStringLiteral("nome"), estab == 1 ? QStringLiteral("MATRIZ") : QStringLiteral("FILIAL")},
                                      {QStringLiteral("apelido"), estab == 1 ? QStringLiteral("MATRIZ") : QStringLiteral("FILIAL")},
                                      {QStringLiteral("inscr"), QLatin1String(cnpj[estab - 1])},
                                      {QStringLiteral("inicio"), QDate(2020, 1, 1)}});
}

struct Item
{
    QString nome;
    Gancho fn;
    QStringList depoisDe;
};

std::vector<Item>& Lista()
{
    // A function-local static is built on the first call, so hooks registered during static
    // initialisation of other source files find the list ready.
    static std::vector<Item> l{{QStringLiteral("EmpresaDemo"), EmpresaDemo, {}}};
    return l;
}

// The hooks in running order: each after the registered hooks it names.
std::vector<const Item*> Ordem()
{
    // Depth-first walk: a hook is appended after those it names, otherwise registration order
    // holds. The pointers refer to elements of Lista(), so the list must not change while the
    // result is in use.
    std::vector<const Item*> ordem;
    QStringList vistos;
    std::function<void(const Item&)> visitar = [&](const Item& item) {
        if (vistos.contains(item.nome, Qt::CaseInsensitive))
            return;
        // Marked before its dependencies are visited, so a cycle ends: with A after B and B after
        // A, starting at A gives B, A.
        vistos << item.nome;
        // A name that matches no registered hook is simply passed over.
        for (const QString& antes : item.depoisDe)
            for (const Item& outro : Lista())
                if (outro.nome.compare(antes, Qt::CaseInsensitive) == 0)
                    visitar(outro);
        ordem.push_back(&item);
    };
    for (const Item& item : Lista())
        visitar(item);
    return ordem;
}
} // namespace

void Registrar(const QString& nome, Gancho fn, const QStringList& depoisDe)
{
    for (Item& item : Lista())
        if (item.nome.compare(nome, Qt::CaseInsensitive) == 0) {
            // Registering a known name again, in whatever case, replaces its function and
            // dependencies but keeps its place in the list.
            item.fn = std::move(fn);
            item.depoisDe = depoisDe;
            return;
        }
    Lista().push_back({nome, std::move(fn), depoisDe});
}

void Remover(const QString& nome)
{
    auto& l = Lista();
    l.erase(std::remove_if(l.begin(), l.end(), [&](const Item& i) { return i.nome.compare(nome, Qt::CaseInsensitive) == 0; }),
            l.end());
}

QStringList Ganchos()
{
    QStringList l;
    for (const Item* item : Ordem())
        l << item->nome;
    return l;
}

int Executar(TnDMConexao& con)
{
    GuardaTransacao t(con);
    int n = 0;
    // Hooks without a function are skipped and not counted, though Ganchos still lists them.
    for (const Item* item : Ordem())
        if (item->fn) {
            item->fn(con);
            ++n;
        }
    // Reached only when every hook has returned; an exception from one leaves before the commit.
    t.Commit();
    return n;
}

} // namespace Demo
