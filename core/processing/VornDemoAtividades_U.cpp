// Demo data of the activities: three activities of the demo company over its fiscal year, the
// apportionment of the revenue and administrative-expense accounts among them, and the activity
// rows of the demo entries on those accounts, each side shared by the apportionment.
#include "core/processing/VornDemoAtividades_U.h"

#include "host/core/Decimal.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDemo_U.h"
#include "posting/VornServicoAtividade_U.h"

#include <QDate>
#include <QVariantMap>
#include <vector>

namespace {

// Seeds activity data for the demo company in three stages: the activities, the percentage of each
// account given to each activity, and then the activity rows for the entry sides booked on those
// accounts. AtividadesDemo does this once, since existing activities make it return early. The
// accounts accepted in the second stage are kept in a list that decides which entries the third
// stage splits. Registrar hands the function to the demo mechanism together with the name
// LancamentosDemo, and Remover withdraws it under the name it was registered with.
struct AtividadeDemo { qint64 codigo; const char* descr; };
const AtividadeDemo kAtividades[] = {{1, "COMÉRCIO"}, {2, "SERVIÇOS"}, {3, "LOCAÇÃO"}};

// account, activity, share (%)
struct RateioDemo { qint64 conta; qint64 atividade; const char* percentual; };
// The shares of each account add up to 100: 70 + 30 for account 21 and 50 + 30 + 20 for account
// 31. They are held as text so that they become Decimal values without passing through a binary
// fraction.
const RateioDemo kRateios[] = {{21, 1, "70"}, {21, 2, "30"}, {31, 1, "50"}, {31, 2, "30"}, {31, 3, "20"}};

bool Existe(TnDMConexao& con, const QString& sql, const QVariantMap& p)
{
    auto c = con.ExecuteQuery(sql, p);
    return c->Next() && c->Value(0).toInt() > 0;
}

void AtividadesDemo(TnDMConexao& con)
{
    // All five tables are required before anything is written, so a database with only some of
    // them gets no partial demo data.
    for (const char* t : {"ATIVDIFERENC", "ATIVDIFERENCPLESPECRATEIO", "LCTOATIVDIFERENC", "PLANOESPEC", "LCTOCTB"})
        if (!Nutildb::ExisteTabela(con, QString::fromLatin1(t)))
            return;
    const int e = Demo::CodigoEmpresaDemo;
    const QVariantMap pe{{QStringLiteral("e"), e}};
    if (Existe(con, QStringLiteral("SELECT COUNT(*) FROM ATIVDIFERENC WHERE CODIGOEMPRESA = :e"), pe))
        return;
    // The current year stays in use when the configuration table, its row or a valid date is
    // lacking. Only the year of the fiscal start is taken: a fiscal year starting in July still
    // gives activities running from 1 January to 31 December of that year.
    int ano = QDate::currentDate().year();
    if (Nutildb::ExisteTabela(con, QStringLiteral("CFGEMPRESACTB"))) {
        auto cfg = con.ExecuteQuery(QStringLiteral("SELECT DATAINICIALEXERC FROM CFGEMPRESACTB WHERE CODIGOEMPRESA = :e"), pe);
        if (cfg->Next() && cfg->Value(0).toDate().isValid())
            ano = cfg->Value(0).toDate().year();
    }
    for (const AtividadeDemo& a : kAtividades)
        con.ExecuteDirect(QStringLiteral("INSERT INTO ATIVDIFERENC (CODIGOEMPRESA, CODIGOATIVDIF, DESCRATIVDIF, DATAINICIAL, "
                                         "DATAFINAL) VALUES (:e, :a, :d, :ini, :fim)"),
                          {{QStringLiteral("e"), e}, {QStringLiteral("a"), a.codigo}, {QStringLiteral("d"), QString::fromUtf8(a.descr)},
                           {QStringLiteral("ini"), QDate(ano, 1, 1)}, {QStringLiteral("fim"), QDate(ano, 12, 31)}});
    QList<qint64> contas;
    for (const RateioDemo& r : kRateios) {
        // The chart is consulted until the account is accepted; after that its remaining shares
        // are inserted directly. An account missing from the chart gets no shares and, being
        // absent from contas, no entry rows either.
        if (!contas.contains(r.conta)) {
            if (!Existe(con, QStringLiteral("SELECT COUNT(*) FROM PLANOESPEC WHERE CODIGOEMPRESA = :e AND CONTACTB = :c"),
                        {{QStringLiteral("e"), e}, {QStringLiteral("c"), r.conta}}))
                continue;
            contas << r.conta;
        }
        con.ExecuteDirect(QStringLiteral("INSERT INTO ATIVDIFERENCPLESPECRATEIO (CODIGOEMPRESA, CONTACTB, CODIGOATIVDIF, PERCENTUAL) "
                                         "VALUES (:e, :c, :a, :p)"),
                          {{QStringLiteral("e"), e}, {QStringLiteral("c"), r.conta}, {QStringLiteral("a"), r.atividade},
                           {QStringLiteral("p"), Decimal::FromText(QString::fromLatin1(r.percentual)).ToVariant()}});
    }
    // each side of the demo entries on those accounts, shared as the entry register shares it
    const QString kInserir = QStringLiteral("INSERT INTO LCTOATIVDIFERENC (CODIGOEMPRESA, CHAVELCTOCTB, CONTACTB, NATURLCTOCTB, "
                                            "CODIGOATIVDIF, DATALCTOCTB, VALORLCTOATIV, ORIGEMDADO) "
                                            "VALUES (:e, :k, :c, :n, :a, :d, :v, :o)");
    // An entry with both debit and credit on apportioned accounts gets rows from both turns, told
    // apart by NATURLCTOCTB 1 or -1.
    for (int lado : {1, -1}) {
        auto cur = con.ExecuteQuery(QStringLiteral("SELECT CHAVELCTOCTB, %1, DATALCTOCTB, VALORLCTOCTB FROM LCTOCTB "
                                                   "WHERE CODIGOEMPRESA = :e ORDER BY CHAVELCTOCTB")
                                        .arg(lado == 1 ? QStringLiteral("CONTACTBDEB") : QStringLiteral("CONTACTBCRED")),
                                    pe);
        // The rows are read in full first, so the query is not being walked while the loop
        // inserts.
        const QList<QVariantList> linhas = cur->FetchAll();
        for (const QVariantList& l : linhas) {
            const qint64 conta = l.at(1).toLongLong();
            if (!contas.contains(conta))
                continue;
            // Both vectors are filled in the same order, so partes[i] belongs to daConta[i]. For
            // account 31 the percentages handed over are 50, 30 and 20, for activities 1, 2 and 3.
            std::vector<const RateioDemo*> daConta;
            std::vector<Decimal> percentuais;
            for (const RateioDemo& r : kRateios)
                if (r.conta == conta) {
                    daConta.push_back(&r);
                    percentuais.push_back(Decimal::FromText(QString::fromLatin1(r.percentual)));
                }
            const std::vector<Decimal> partes = TServicoAtividade::Ratear(Decimal::FromVariant(l.at(3)), percentuais);
            for (size_t i = 0; i < partes.size(); ++i) {
                if (partes[i].IsZero())
                    continue;
                con.ExecuteDirect(kInserir, {{QStringLiteral("e"), e}, {QStringLiteral("k"), l.at(0)}, {QStringLiteral("c"), conta},
                                             {QStringLiteral("n"), lado}, {QStringLiteral("a"), daConta[i]->atividade},
                                             {QStringLiteral("d"), l.at(2)}, {QStringLiteral("v"), partes[i].ToVariant()},
                                             {QStringLiteral("o"), int(oaAutomatico)}});
            }
        }
    }
}

} // namespace

namespace VornDemoAtividades {

void Registrar()
{
    // over the demo chart and entries of the posting library
    Demo::Registrar(QStringLiteral("AtividadesDemo"), AtividadesDemo, {QStringLiteral("LancamentosDemo")});
}

void Remover()
{
    Demo::Remover(QStringLiteral("AtividadesDemo"));
}

} // namespace VornDemoAtividades
