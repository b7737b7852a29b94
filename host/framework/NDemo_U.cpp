// Demo hooks and the host's demo company.
#include "host/framework/NDemo_U.h"

#include "host/db/NDMConexao_U.h"

#include <QDate>
#include <QVariantMap>
#include <algorithm>
#include <vector>

namespace Demo {

namespace {
void EmpresaDemo(TnDMConexao& con)
{
    const QVariantMap pe{{QStringLiteral("e"), CodigoEmpresaDemo}};
    auto c = con.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM EMPRESA WHERE CODIGOEMPRESA = :e"), pe);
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

std::vector<std::pair<QString, Gancho>>& Lista()
{
    static std::vector<std::pair<QString, Gancho>> l{{QStringLiteral("EmpresaDemo"), EmpresaDemo}};
    return l;
}
} // namespace

void Registrar(const QString& nome, Gancho fn)
{
    for (auto& [n, f] : Lista())
        if (n.compare(nome, Qt::CaseInsensitive) == 0) {
            f = std::move(fn);
            return;
        }
    Lista().emplace_back(nome, std::move(fn));
}

void Remover(const QString& nome)
{
    auto& l = Lista();
    l.erase(std::remove_if(l.begin(), l.end(), [&](const auto& p) { return p.first.compare(nome, Qt::CaseInsensitive) == 0; }),
            l.end());
}

QStringList Ganchos()
{
    QStringList l;
    for (const auto& [n, f] : Lista())
        l << n;
    return l;
}

int Executar(TnDMConexao& con)
{
    GuardaTransacao t(con);
    int n = 0;
    for (const auto& [nome, fn] : Lista())
        if (fn) {
            fn(con);
            ++n;
        }
    t.Commit();
    return n;
}

} // namespace Demo
