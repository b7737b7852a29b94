// Demo data of the budgets: two budget types of the demo company and, for its branch 1 in the
// national currency, a year's accounting budget of the revenue and expense accounts of the demo
// chart, month by month, in the company's fiscal year, and a managerial budget of those accounts
// on the demo cost centres, some months below what the demo entries realise there.
#include "core/queries/VornDemoOrcamento_U.h"

#include "host/core/Decimal.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDemo_U.h"

#include <QDate>
#include <QVariantMap>

namespace {

// Account and the value planned for January; each later month adds `passo`.
struct TnOrcamentoDemo { qint64 conta; int base; int passo; };
const TnOrcamentoDemo kOrcamento[] = {{21, 10000, 500}, {31, 2000, 0}, {32, 1500, 0}};
// Account, cost centre and the value planned for every month: administrative expenses on the
// board exceed it from February, online sales every month.
struct TnOrcamentoGerDemo { qint64 conta; qint64 centro; int valor; };
const TnOrcamentoGerDemo kOrcamentoGer[] = {{31, 2, 300}, {31, 3, 300}, {21, 5, 6000}, {21, 6, 2500}};

void OrcamentoGerencialDemo(TnDMConexao& con, int ano)
{
    if (!Nutildb::ExisteTabela(con, QStringLiteral("ORCAMENTOGER")) || !Nutildb::ExisteTabela(con, QStringLiteral("CENTROCUSTO")))
        return;
    for (const TnOrcamentoGerDemo& o : kOrcamentoGer) {
        const QVariantMap pc{{QStringLiteral("e"), Demo::CodigoEmpresaDemo}, {QStringLiteral("cc"), o.centro}};
        auto existe = con.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM CENTROCUSTO WHERE CODIGOEMPRESA = :e AND CODIGOCENTROCUSTO = :cc"), pc);
        if (!existe->Next() || existe->Value(0).toInt() == 0)
            continue;
        for (int m = 1; m <= 12; ++m)
            con.ExecuteDirect(QStringLiteral("INSERT INTO ORCAMENTOGER (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPOORCAM, CODIGOMOEDA, "
                                             "CONTACTB, CODIGOCENTROCUSTO, DATAORCAMGER, VALORORCAMGER) "
                                             "VALUES (:e, 1, 1, 0, :c, :cc, :d, :v)"),
                              {{QStringLiteral("e"), Demo::CodigoEmpresaDemo}, {QStringLiteral("c"), o.conta},
                               {QStringLiteral("cc"), o.centro}, {QStringLiteral("d"), QDate(ano, m, 1)},
                               {QStringLiteral("v"), QVariant::fromValue(Decimal(o.valor))}});
    }
}

void OrcamentoDemo(TnDMConexao& con)
{
    for (const char* t : {"TIPOORCAMENTO", "ORCAMENTOCTB", "PLANOESPEC"})
        if (!Nutildb::ExisteTabela(con, QString::fromLatin1(t)))
            return;
    const QVariantMap pe{{QStringLiteral("e"), Demo::CodigoEmpresaDemo}};
    auto c = con.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM TIPOORCAMENTO WHERE CODIGOEMPRESA = :e"), pe);
    if (c->Next() && c->Value(0).toInt() > 0)
        return;
    for (const auto& [codigo, descr] : {std::pair{1, "ORÇAMENTO ANUAL"}, std::pair{2, "REVISÃO DO ORÇAMENTO"}})
        con.ExecuteDirect(QStringLiteral("INSERT INTO TIPOORCAMENTO (CODIGOEMPRESA, CODIGOTIPOORCAM, DESCRTIPOORCAM) "
                                         "VALUES (:e, :t, :d)"),
                          {{QStringLiteral("e"), Demo::CodigoEmpresaDemo}, {QStringLiteral("t"), codigo},
                           {QStringLiteral("d"), QString::fromUtf8(descr)}});
    int ano = QDate::currentDate().year();
    if (Nutildb::ExisteTabela(con, QStringLiteral("CFGEMPRESACTB"))) {
        auto cfg = con.ExecuteQuery(QStringLiteral("SELECT DATAINICIALEXERC FROM CFGEMPRESACTB WHERE CODIGOEMPRESA = :e"), pe);
        if (cfg->Next() && cfg->Value(0).toDate().isValid())
            ano = cfg->Value(0).toDate().year();
    }
    for (const TnOrcamentoDemo& o : kOrcamento) {
        const QVariantMap pc{{QStringLiteral("e"), Demo::CodigoEmpresaDemo}, {QStringLiteral("c"), o.conta}};
        auto existe = con.ExecuteQuery(
            QStringLiteral("SELECT COUNT(*) FROM PLANOESPEC WHERE CODIGOEMPRESA = :e AND CONTACTB = :c AND TIPOCONTA = 2"), pc);
        if (!existe->Next() || existe->Value(0).toInt() == 0)
            continue;
        for (int m = 1; m <= 12; ++m)
            con.ExecuteDirect(QStringLiteral("INSERT INTO ORCAMENTOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPOORCAM, "
                                             "CODIGOMOEDA, CONTACTB, DATAORCAM, VALORORCAM) VALUES (:e, 1, 1, 0, :c, :d, :v)"),
                              {{QStringLiteral("e"), Demo::CodigoEmpresaDemo}, {QStringLiteral("c"), o.conta},
                               {QStringLiteral("d"), QDate(ano, m, 1)},
                               {QStringLiteral("v"), QVariant::fromValue(Decimal(o.base + o.passo * (m - 1)))}});
    }
    OrcamentoGerencialDemo(con, ano);
}

} // namespace

namespace VornDemoOrcamento {

void Registrar()
{
    // over the demo chart and configuration of the posting library and the demo cost centres
    Demo::Registrar(QStringLiteral("OrcamentoDemo"), OrcamentoDemo,
                    {QStringLiteral("LancamentosDemo"), QStringLiteral("SaldosGerenciaisDemo")});
}

void Remover()
{
    Demo::Remover(QStringLiteral("OrcamentoDemo"));
}

} // namespace VornDemoOrcamento
