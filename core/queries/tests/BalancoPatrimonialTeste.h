// Fixture of the balance-sheet tests: a company whose chart has groups 1 to 4 with
// classifications of one, three and six characters, opening balances and entries over two
// years; the process run as the host runs it, with the engine recording what it was asked;
// result rows printed as text so a failure shows the difference.
#pragma once

#include "BancoProdutoTeste.h"

#include "core/queries/VornDPConsultaBalancoPatrimonial_U.h"
#include "posting/VornDPGerarSaldoCtbIndividual_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/data/Field_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NDicionarioDataSet_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"

#include <map>
#include <ostream>
#include <memory>
#include <vector>

// Texts in failure messages.
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }

namespace BalancoPatrimonialTeste {

using ProdutoTeste::Exec;

// The accounting engine, recording the dates it was asked for.
class MotorGravador : public TVornDPGerarSaldoCtbIndividual
{
public:
    // Static because the process creates the engine by its registered name and the tests never
    // hold the instance.
    static inline QStringList datas;   // "pDataInicial pDataFinal" of each run
    static inline QString falhar;      // a company whose run fails
    void Executar() override
    {
        // The check comes before the recording, so a failed run leaves no dates in the list.
        if (!falhar.isEmpty() && npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).GetAsString() == falhar)
            throw Exception(QStringLiteral("falha do motor"));
        datas << npqPowerParam.Param(QStringLiteral("pDataInicial")).GetAsString() + QLatin1Char(' ')
                     + npqPowerParam.Param(QStringLiteral("pDataFinal")).GetAsString();
        // The inherited engine still does the work, so the balances the tests compare are real
        // ones.
        TVornDPGerarSaldoCtbIndividual::Executar();
    }
};

using Params = std::vector<std::pair<const char*, QString>>;

// Company 1 (natures 1 debit, 2 and 3 credit, 4 debit), base 31/03/2026:
//  1 S "1"  11 S "1.1"  111 A "1.1.01"  112 A "1.1.02"  113 A "1.1.03" (never moved)
//  12 S "1.2"  121 A "1.2.01"  122 A "1.2.02"
//  2 S "2"  21 S "2.1"  211 A "2.1.01"  212 A "2.1.02"
//  3 S "3"  31 S "3.1"  311 A "3.1.01"   4 S "4"  41 S "4.1"  411 A "4.1.01"
// opening 31/12/2024: 111 D 1000, 211 C 1000; 10/06/2025 112 > 311 500;
// 10/03/2026 411 > 111 200; 15/03/2026 121 > 212 300; 20/03/2026 122 > 212 50.
class Balanco : public ProdutoTeste::BancoProduto
{
protected:
    // Puts MotorGravador in the place of the engine under the same registered name, so the report
    // uses it without knowing. The static fields are cleared here because they survive from one
    // test to the next.
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        // The name is released first so that the recorder takes the place of whatever was
        // registered under it.
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDPGerarSaldoCtbIndividual"));
        Nutilform::nRegisterClass<MotorGravador>(QStringLiteral("TVornDPGerarSaldoCtbIndividual"),
                                                 Nutilform::TnTipoClasse::Processo);
        // The report's class is not unregistered in TearDown, so from the second test on it is
        // already there.
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDPConsultaBalancoPatrimonial")))
            Nutilform::nRegisterClass(TVornDPConsultaBalancoPatrimonial::InfoClasse());
        MotorGravador::datas.clear();
        MotorGravador::falhar.clear();
    }
    // Undoes SetUp in reverse: data modules go first, while their classes are still registered,
    // then the recorder, and the base fixture last. The engine's name is left unregistered, so a
    // fixture that needs the real engine has to register it, as BalancoZeramento does.
    void TearDown() override
    {
        Nutilform::DestruirTodosDM();
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDPGerarSaldoCtbIndividual"));
        ProdutoTeste::BancoProduto::TearDown();
    }

    // Seeds the company and the nature of each group, 1 for debit and -1 for credit. Tests that
    // want a company without a chart call SemearEmpresa directly and skip this.
    void Empresa(int e)
    {
        VornTestKit::SemearEmpresa(Con(), e);
        Exec("insert into CFGPLANOESPEC (CODIGOEMPRESA, NATURGRUPO1, NATURGRUPO2, NATURGRUPO3, NATURGRUPO4) "
             "values (?, 1, -1, -1, 1)", {e});
    }
    // tipo is 1 for synthetic and 2 for analytic accounts. The description repeats the
    // classification, so a printed row shows at once whether the right description reached it.
    void Conta(int e, qint64 c, int tipo, const QString& classif)
    {
        Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, TIPOCONTROLECONTABIL) "
             "values (?, ?, ?, ?, ?, 'LN')",
             {e, c, tipo, classif, QStringLiteral("CONTA %1").arg(classif)});
    }
    // One row holds both the debit and the credit account, so every entry is balanced by itself.
    // The key comes from the company's own sequence.
    void Lancar(int e, const QDate& d, qint64 deb, qint64 cred, const Decimal& valor, int estab = 1)
    {
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, CONTACTBDEB, "
             "CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) "
             "values (?, ?, ?, ?, 'LN', ?, ?, ?, ?, 2, 'AA')",
             {e, Nutilsequence::ProximaChaveLctoCtb(Con(), e), estab, d, deb, cred, valor.ToVariant(),
              QDateTime(d, QTime(8, 0))});
    }
    // The value is given without sign and natureza carries it: 1 debit, -1 credit. SaldosSQL
    // multiplies the two. The caller must supply the opposite balance to keep the opening in
    // equilibrium.
    void Implantar(int e, qint64 conta, int natureza, const Decimal& valor, const QDate& data, int estab = 1)
    {
        Exec("insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATASALDO, NATUREZASALDO, VALORSALDO, "
             "DATAHORAIMPLSALDOCTB) values (?, ?, ?, ?, ?, ?, ?)",
             {e, estab, conta, data, natureza, valor.ToVariant(), QDateTime(data, QTime(8, 0))});
    }
    // Amounts are read from text, so no binary rounding enters the expected values.
    static Decimal Dec(const char* t) { return Decimal::FromText(QString::fromLatin1(t)); }

    // Builds the chart and movements listed above the class. Groups 3 and 4 do get movements, so
    // their absence from the report shows that they are excluded and not merely zero; account 113
    // gets none, for the tests on accounts without balance.
    void Plano()
    {
        Empresa(1);
        struct C { qint64 c; int t; const char* cl; };
        for (const C& c : {C{1, 1, "1"}, C{11, 1, "1.1"}, C{111, 2, "1.1.01"}, C{112, 2, "1.1.02"}, C{113, 2, "1.1.03"},
                           C{12, 1, "1.2"}, C{121, 2, "1.2.01"}, C{122, 2, "1.2.02"}, C{2, 1, "2"}, C{21, 1, "2.1"},
                           C{211, 2, "2.1.01"}, C{212, 2, "2.1.02"}, C{3, 1, "3"}, C{31, 1, "3.1"}, C{311, 2, "3.1.01"},
                           C{4, 1, "4"}, C{41, 1, "4.1"}, C{411, 2, "4.1.01"}})
            Conta(1, c.c, c.t, QString::fromLatin1(c.cl));
        Implantar(1, 111, 1, Dec("1000.00"), QDate(2024, 12, 31));
        Implantar(1, 211, -1, Dec("1000.00"), QDate(2024, 12, 31));
        // This entry falls before 31/12/2025 and the three others after it, so the previous and
        // current balances differ: group 1 goes from 1500.00 to 1650.00.
        Lancar(1, QDate(2025, 6, 10), 112, 311, Dec("500.00"));
        Lancar(1, QDate(2026, 3, 10), 411, 111, Dec("200.00"));
        Lancar(1, QDate(2026, 3, 15), 121, 212, Dec("300.00"));
        Lancar(1, QDate(2026, 3, 20), 122, 212, Dec("50.00"));
    }

    // The process as the host runs it; the refusal's parameter and message, or empty.
    struct Execucao
    {
        // Datasets are reached through this process, so the Execucao must be kept for as long as a
        // dataset taken from it is in use.
        std::unique_ptr<TVornDPConsultaBalancoPatrimonial> dp;
        QString erro, parametro;
        TnClientDataSet* Cds(const QString& empresa = QStringLiteral("1")) const
        {
            // Null when the process left no list, for example after a refused parameter, so tests
            // check erro first.
            auto* lst = dp->npqPowerParam.Objeto<TnDicionarioDataSet>(QStringLiteral("LstCds"));
            return lst ? lst->Find(empresa) : nullptr;
        }
    };
    // Starts from company 1, base 31/03/2026 and the single-column layout, then applies params on
    // top, so a test names only what it changes.
    Execucao Rodar(const Params& params)
    {
        Execucao r;
        r.dp.reset(Nutilform::CriarDMNovo<TVornDPConsultaBalancoPatrimonial>(QStringLiteral("TVornDPConsultaBalancoPatrimonial")));
        TnpqPowerParam& p = r.dp->npqPowerParam;
        p.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        p.Param(QStringLiteral("pDataBase")).SetValue(QStringLiteral("31/03/2026"));
        p.Param(QStringLiteral("pModelo")).SetValue(QStringLiteral("0"));
        // Applied after the defaults, in order, so a given value replaces the default and the last
        // of two equal names wins.
        for (const auto& [a, v] : params)
            p.Param(QLatin1String(a)).SetValue(v);
        // Only refusals tied to a parameter become a result. Any other exception leaves Rodar and
        // fails the test.
        try {
            ExecutarProcesso(*r.dp, false);
        } catch (const EnParam& e) {
            r.erro = e.Message();
            r.parametro = e.Parametro();
        }
        return r;
    }

    static QString Texto(const TField* f)
    {
        // Null prints as nothing while zero prints as 0.00, which lets the tests tell an empty
        // cell from a zero balance.
        if (f->IsNull())
            return QString();
        // Two fixed decimals make the text independent of the scale stored in the field.
        if (f->DataType() == ftFMTBcd)
            return f->AsDecimal().ToString(2);
        return f->AsString();
    }
    // "classif S/A account |description| previous current" per row (a prefix for each side).
    static QStringList Linhas(TnClientDataSet& ds, const QString& lado = QString())
    {
        // Walks the whole dataset and leaves the cursor at the end; callers that read fields
        // afterwards must position it again.
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList l;
            for (const char* c : {"ClassifConta", "TipoConta", "CodigoConta"})
                l << Texto(ds.FieldByName(lado + QLatin1String(c)));
            l << QLatin1Char('|') + Texto(ds.FieldByName(lado + QStringLiteral("DescrConta"))) + QLatin1Char('|');
            for (const char* c : {"SaldoAnterior", "SaldoAtual"})
                l << Texto(ds.FieldByName(lado + QLatin1String(c)));
            r << l.join(QLatin1Char(' ')).trimmed();
        }
        return r;
    }
    // The leaves of the bands, depth first, and every caption.
    static QStringList Folhas(TnClientDataSet& ds);
    static QStringList Captions(TnClientDataSet& ds);

    // Balances of every account of groups 1 and 2 on a date from the tables alone: each analytic
    // account's debits minus credits of LCTOCTB plus its IMPLSALDOCTB rows, by plain SQL; a
    // synthetic account sums the analytic accounts under its classification; signed by the
    // group's nature. Classification -> balance.
    std::map<QString, Decimal> SaldosSQL(int e, const QDate& data)
    {
        // Signed balance per account, debit positive. The three queries add into it, and an
        // account found by none of them reads as zero.
        std::map<qint64, Decimal> porConta;
        // Debits, credits with the sign turned, and opening balances, all up to and including the
        // date. On 31/03/2026 account 111 gives 0 - 200 + 1000 = 800.
        const QString sqls[] = {
            QStringLiteral("select CONTACTBDEB, sum(VALORLCTOCTB) from LCTOCTB where CODIGOEMPRESA = :e and DATALCTOCTB <= :d "
                           "and CONTACTBDEB is not null group by CONTACTBDEB"),
            QStringLiteral("select CONTACTBCRED, -sum(VALORLCTOCTB) from LCTOCTB where CODIGOEMPRESA = :e and DATALCTOCTB <= :d "
                           "and CONTACTBCRED is not null group by CONTACTBCRED"),
            QStringLiteral("select CONTACTB, sum(VALORSALDO * NATUREZASALDO) from IMPLSALDOCTB where CODIGOEMPRESA = :e "
                           "and DATASALDO <= :d group by CONTACTB"),
        };
        for (const QString& sql : sqls) {
            const auto c = Con().ExecuteQuery(sql, QVariantMap{{QStringLiteral("e"), e}, {QStringLiteral("d"), data}});
            while (c->Next())
                porConta[c->Value(0).toLongLong()] += Decimal::FromVariant(c->Value(1));
        }
        // The chart is loaded whole because each synthetic account has to look through all the
        // others for its analytic ones.
        struct P { QString classif; int tipo; qint64 conta; };
        std::vector<P> plano;
        const auto c = Con().ExecuteQuery(QStringLiteral("select CLASSIFCONTA, TIPOCONTA, CONTACTB from PLANOESPEC "
                                                         "where CODIGOEMPRESA = :e"),
                                          QVariantMap{{QStringLiteral("e"), e}});
        // Trailing blanks are trimmed, as they would break the comparisons of classifications
        // below.
        while (c->Next())
            plano.push_back({c->Value(0).toString().trimmed(), c->Value(1).toInt(), c->Value(2).toLongLong()});
        std::map<QString, Decimal> r;
        for (const P& p : plano) {
            // Groups 3 and 4 are left out, as in the report, so the size of the map can be
            // compared with the number of accounts shown.
            if (!p.classif.startsWith(u'1') && !p.classif.startsWith(u'2'))
                continue;
            Decimal v;
            // An analytic account takes only itself. A synthetic one takes those that start with
            // its classification plus a dot; without the dot, "1.1" would also collect "1.10.01".
            // Only analytic accounts are added, so no amount counts twice through an intermediate
            // level.
            for (const P& a : plano)
                if (a.tipo == 2 && (a.classif == p.classif || (p.tipo == 1 && a.classif.startsWith(p.classif + u'.'))))
                    v += porConta[a.conta];
            v = v.Round(2);
            // Group 2 has credit nature, so its sign is turned: 212 holds -350 and is returned as
            // 350. The signs are fixed here rather than read from CFGPLANOESPEC, so they fit only
            // companies with the natures set by Empresa.
            r[p.classif] = p.classif.startsWith(u'2') ? -v : v;
        }
        return r;
    }
};

// Filtros is not in the expected lists because it has no band. The definition is inline because
// several test sources include this header.
inline QStringList Balanco::Folhas(TnClientDataSet& ds)
{
    QStringList r;
    for (const TnGridBand* b : Nutilgrid::GridBands(ds).Todas())
        if (b->Folha())
            r << b->Field();
    return r;
}

// Leaf bands are skipped here; the others are printed as Name=Caption, so a caption on the wrong
// band is noticed.
inline QStringList Balanco::Captions(TnClientDataSet& ds)
{
    QStringList r;
    for (const TnGridBand* b : Nutilgrid::GridBands(ds).Todas())
        if (!b->Folha())
            r << b->Name + QLatin1Char('=') + b->Caption;
    return r;
}

} // namespace BalancoPatrimonialTeste
