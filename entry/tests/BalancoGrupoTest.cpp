// Group balance sheet: a group whose second company leaves it in September, ten asset and six
// liability accounts with a balance; the dates and their columns, the account filter, the rows
// without balance and the two-column model.
#include "EntryComum.h"

#include "entry/consolidation/VornDPGrupoEmpresaConsultaBalanco_U.h"
#include "host/core/Decimal.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Runs the balance sheet query against a seeded two-company group and checks the datasets it
// publishes. SetUp writes the chart, the memberships and the postings. Executar then creates a
// query instance, fills its parameters and runs it, and Resultado picks one dataset by key: "0"
// for the group, or a company's number. Colunas, Texto and Linhas turn that dataset into plain
// strings, so the tests compare lists and maps. The last test drives the query by hand, because it
// expects refusals and a failed run.
const QString kConsulta = QStringLiteral("TVornDPGrupoEmpresaConsultaBalanco");

class BalancoGrupo : public EntryFixture
{
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        // Plan and group come before the accounts and memberships that refer to them by number.
        // Conta always writes to group plan 1, so the plan created here has to keep that number.
        PlanoGrupo(1);
        Grupo(1, QStringLiteral("Holding"), 1);
        // 1 / 1.1 / 1.1.01..08, 2 / 2.1 / 2.1.01..04, 2.2 / 2.2.01 never move, 3 / 3.1
        Conta(1, 1, "1");
        Conta(11, 1, "1.1");
        for (int i = 1; i <= 8; ++i)
            Conta(1100 + i, 2, QStringLiteral("1.1.0%1").arg(i).toLatin1());
        Conta(2, 1, "2");
        Conta(21, 1, "2.1");
        for (int i = 1; i <= 4; ++i)
            Conta(2100 + i, 2, QStringLiteral("2.1.0%1").arg(i).toLatin1());
        Conta(22, 1, "2.2");
        Conta(2201, 2, "2.2.01");
        Conta(3, 1, "3");
        Conta(31, 2, "3.1");
        Membro(1, 1, QDate(2020, 1, 1), QDate(), 0);
        // Company 2 belongs to the group until 30 September 2026. A balance at 30/06/2026
        // therefore includes it and one at 31/12/2026 does not, which is what the tests on dates
        // rely on.
        Membro(1, 2, QDate(2020, 1, 1), QDate(2026, 9, 30));
        // Company 1 debits 10, 20 up to 70 to 1.1.01 to 1.1.07, 280 in total. The 80 posted to
        // 1.1.08 on 1 August brings its assets to 360 in December, while June still shows 280.
        for (int i = 1; i <= 7; ++i)
            Lancar(1, QDate(2026, 3, 10), 1100 + i, 31, i * 10);
        Lancar(1, QDate(2026, 8, 1), 1108, 31, 80);
        // Credits of 5, 10, 15 and 20 give the liabilities a total of 50. Account 31 takes the
        // other side here and in the asset postings, so class 3 has a balance as well and its
        // absence from the results is not due to a zero.
        for (int i = 1; i <= 4; ++i)
            Lancar(1, QDate(2026, 3, 10), 31, 2100 + i, i * 5);
        // The only posting of company 2. It lifts 1.1.01 from 10 to 110, but just at dates when
        // the company is still a member.
        Lancar(2, QDate(2026, 3, 10), 1101, 31, 100);
    }
    // The same account in the group chart and in both companies' charts, related one to one.
    static void Conta(qint64 conta, int tipo, const QByteArray& classif)
    {
        const QString c = QString::fromLatin1(classif);
        ProdutoTeste::Exec("insert into PLANOGRUPOEMPRESACONTAS (CODIGOPLANOGRUPOEMP, CODIGOCONTAGRUPOEMP, TIPOCONTA, "
                           "CLASSIFCONTA, DESCRCONTA) values (1, ?, ?, ?, ?)",
                           {conta, tipo, c, QStringLiteral("Grupo ") + c});
        for (int e = 1; e <= 2; ++e) {
            ProdutoTeste::Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
                               "values (?, ?, ?, ?, ?)",
                               {e, conta, tipo, c, QStringLiteral("Conta ") + c});
            // Only accounts of type 2 are tied to the group chart; they are also the only ones
            // Lancar posts to. A new account that receives postings needs type 2 here, or its
            // balance has no route to the group.
            if (tipo == 2)
                ProdutoTeste::Exec("insert into PLANOGRUPOEMPRELACESPEC (CODIGOEMPRESA, CONTACTB, CODIGOPLANOGRUPOEMP, "
                                   "CODIGOCONTAGRUPOEMP) values (?, ?, 1, ?)",
                                   {e, conta, conta});
        }
    }
    // The key comes from m_chave, so this helper cannot be static like Conta. The date also feeds
    // the timestamp column, fixed at nine o'clock.
    void Lancar(int empresa, const QDate& data, qint64 deb, qint64 cred, int valor)
    {
        ProdutoTeste::Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, "
                           "CONTACTBCRED, CODIGOHISTCTB, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) "
                           "values (?, ?, 1, ?, ?, ?, 1, ?, ?, 2, 'AA')",
                           {empresa, ++m_chave, data, deb, cred, Decimal(valor), QDateTime(data, QTime(9, 0))});
    }
    // Builds a new instance for each call, so no parameter survives from an earlier case. The
    // caller owns the instance and keeps it in scope while reading the datasets obtained through
    // Resultado.
    std::unique_ptr<TVornDPGrupoEmpresaConsultaBalanco> Executar(const QVariantMap& params)
    {
        std::unique_ptr<TVornDPGrupoEmpresaConsultaBalanco> dp(Nutilform::CriarDMNovo<TVornDPGrupoEmpresaConsultaBalanco>(kConsulta));
        TnpqPowerParam& p = dp->npqPowerParam;
        p.Param(QStringLiteral("pGrupoEmpresarial")).SetAsString(QStringLiteral("1"));
        p.Param(QStringLiteral("pDataBalanco")).SetAsString(QStringLiteral("31/12/2026"));
        // Applied after the defaults, so a case can replace the base date or the group simply by
        // naming the parameter again.
        for (auto it = params.begin(); it != params.end(); ++it)
            p.Param(it.key()).SetAsString(it.value().toString());
        dp->Executar();
        // ASSERT macros need a function returning void, so a failed run is only recorded here and
        // the caller goes on. Tests that may get no dataset check the pointer themselves.
        EXPECT_FALSE(dp->TeveErro()) << dp->Tree().Texto().toStdString();
        return dp;
    }
    static TnClientDataSet* Resultado(TVornDPGrupoEmpresaConsultaBalanco& dp, const char* codigo = "0")
    {
        auto* lista = dp.npqPowerParam.Objeto<TnDicionarioDataSet>(QStringLiteral("LstDataSetBalanco"));
        return lista ? lista->Find(QString::fromLatin1(codigo)) : nullptr;
    }
    // Takes the fields whose names begin with "Saldo", in dataset order. The two-column model
    // prefixes its names, as in AtivoSaldo31122026, so this returns nothing for it and that test
    // looks its fields up by name.
    static QStringList Colunas(TnClientDataSet& ds)
    {
        QStringList l;
        for (int i = 0; i < ds.FieldCount(); ++i)
            if (ds.Fields(i)->FieldName().startsWith(QLatin1String("Saldo")))
                l << ds.Fields(i)->FieldName();
        return l;
    }
    static QString Texto(TnClientDataSet& ds, const QString& campo)
    {
        TField* f = ds.FieldByName(campo);
        // An empty cell becomes "-" and a zero amount "0.00", which keeps "not in the group" apart
        // from "no balance". Text is trimmed, so indentation has to be checked on the field
        // itself.
        return f->IsNull() ? QStringLiteral("-") : f->DataType() == ftFMTBcd ? f->AsDecimal().ToString(2) : f->AsString().trimmed();
    }
    // Classification -> the balance columns' cells, in column order.
    static QMap<QString, QStringList> Linhas(TnClientDataSet& ds)
    {
        QMap<QString, QStringList> l;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList v;
            for (const QString& c : Colunas(ds))
                v << Texto(ds, c);
            // The map sorts by classification and a repeated one replaces the earlier row. Row
            // order and duplicates are therefore not visible through this helper;
            // DatasColunasEContas walks the dataset for that. The loop also leaves the cursor at
            // the end.
            l.insert(Texto(ds, QStringLiteral("ClassifConta")), v);
        }
        return l;
    }
    // Incremented before use, so the first posting gets key 1, and shared by both companies.
    // GoogleTest builds a new fixture object per test, which restarts it at zero.
    qint64 m_chave = 0;
};

// Listed in the order the rows must appear. ModeloDuasColunas indexes this list by row number, so
// its size has to match the record count asserted there.
const QStringList kAtivo{"1", "1.1", "1.1.01", "1.1.02", "1.1.03", "1.1.04", "1.1.05", "1.1.06", "1.1.07", "1.1.08"};
const QStringList kPassivo{"2", "2.1", "2.1.01", "2.1.02", "2.1.03", "2.1.04"};

TEST_F(BalancoGrupo, DatasColunasEContas)
{
    // The columns run from the newest date to the oldest, whichever parameter holds which, and two
    // equal dates give one column. Accounts 2.2 and 2.2.01 appear only when rows without balance
    // are requested. In the last case class 3 is dropped although the filter includes it, 2.1
    // comes without its parent 2, and 2.1.04 is taken out by the omit filter.
    const struct { const char* caso; QVariantMap params; QStringList colunas; QStringList contas; } casos[] = {
        {"uma data", {}, {"Saldo31122026"}, kAtivo + kPassivo},
        {"anterior igual", {{"pDataBalancoAnterior", "31/12/2026"}}, {"Saldo31122026"}, kAtivo + kPassivo},
        {"anterior mais antiga", {{"pDataBalancoAnterior", "30/06/2026"}}, {"Saldo31122026", "Saldo30062026"}, kAtivo + kPassivo},
        {"base mais antiga", {{"pDataBalanco", "30/06/2026"}, {"pDataBalancoAnterior", "31/12/2026"}},
         {"Saldo31122026", "Saldo30062026"}, kAtivo + kPassivo},
        {"sem saldo incluídas", {{"pImprimirContaSemSaldo", "1"}}, {"Saldo31122026"}, kAtivo + kPassivo + QStringList{"2.2", "2.2.01"}},
        {"somente sintéticas", {{"pImprimirSomenteSintetica", "1"}}, {"Saldo31122026"}, {"1", "1.1", "2", "2.1"}},
        {"classe 3 nunca", {{"pIncluirGrupo", "'3';'2.1'"}, {"pOmitirGrupo", "2.1.04"}}, {"Saldo31122026"},
         {"2.1", "2.1.01", "2.1.02", "2.1.03"}},
    };
    for (const auto& c : casos) {
        auto dp = Executar(c.params);
        TnClientDataSet* ds = Resultado(*dp);
        ASSERT_NE(ds, nullptr) << c.caso;
        EXPECT_EQ(Colunas(*ds), c.colunas) << c.caso;
        QStringList contas;
        for (ds->First(); !ds->Eof(); ds->Next())
            contas << Texto(*ds, QStringLiteral("ClassifConta"));
        EXPECT_EQ(contas, c.contas) << c.caso;
        // The query's own dataset must hold as many rows as the group dataset under key "0".
        EXPECT_EQ(dp->nClientDataSet->RecordCount(), ds->RecordCount()) << c.caso;
    }
}

TEST_F(BalancoGrupo, SaldosPorDataEEmpresaQueSaiuDoGrupo)
{
    auto dp = Executar({{"pDataBalancoAnterior", "30/06/2026"}, {"pDetalharPorEmpresa", "1"}});
    const QMap<QString, QStringList> grupo = Linhas(*Resultado(*dp));
    // company 2 counts at the earlier date only; 1.1.08 moves in August
    EXPECT_EQ(grupo.value("1.1.01"), (QStringList{"10.00", "110.00"}));
    // In June the account exists but has not moved, so the group shows 0.00 and not an empty cell.
    EXPECT_EQ(grupo.value("1.1.08"), (QStringList{"80.00", "0.00"}));
    // December is 280 + 80 = 360 from company 1 alone; June is 280 plus the 100 of company 2, 380.
    EXPECT_EQ(grupo.value("1"), (QStringList{"360.00", "380.00"}));
    // The balance comes from a credit of 4 * 5 = 20 and is shown as a positive amount on the
    // liability side.
    EXPECT_EQ(grupo.value("2.1.04"), (QStringList{"20.00", "20.00"}));
    TnClientDataSet* saiu = Resultado(*dp, "2");
    ASSERT_NE(saiu, nullptr);
    // not in the group at the base date: that column stays empty
    EXPECT_EQ(Linhas(*saiu), (QMap<QString, QStringList>{{"1", {"-", "100.00"}}, {"1.1", {"-", "100.00"}},
                                                          {"1.1.01", {"-", "100.00"}}}));
    // Linhas left the cursor past the last row, so the row has to be located before its fields are
    // read.
    ASSERT_TRUE(saiu->Locate(QStringLiteral("ClassifConta"), QStringLiteral("1.1.01")));
    // Read without Texto, whose trimming would hide the six leading blanks, as many as the
    // characters of "1.1.01". The text is the group chart's description, not the company's "Conta
    // 1.1.01".
    EXPECT_EQ(saiu->FieldByName(QStringLiteral("DescrConta"))->AsString(), QStringLiteral("      Grupo 1.1.01"));
}

TEST_F(BalancoGrupo, ModeloDuasColunas)
{
    for (const char* semSaldo : {"0", "1"}) {
        auto dp = Executar({{"pModeloBalanco", "1"}, {"pImprimirContaSemSaldo", semSaldo}});
        TnClientDataSet* ds = Resultado(*dp);
        ASSERT_NE(ds, nullptr);
        ASSERT_NE(ds->FindField(QStringLiteral("AtivoSaldo31122026")), nullptr);
        ASSERT_NE(ds->FindField(QStringLiteral("PassivoSaldo31122026")), nullptr);
        EXPECT_EQ(ds->FindField(QStringLiteral("ClassifConta")), nullptr);
        // the zero liability rows go before the layout
        const QStringList passivo = semSaldo[0] == '1' ? kPassivo + QStringList{"2.2", "2.2.01"} : kPassivo;
        // The longer side sets the number of rows. Ten assets face six liabilities, or eight with
        // the rows without balance, so both runs give ten. The assertion also keeps kAtivo[linha]
        // within range.
        ASSERT_EQ(ds->RecordCount(), 10) << semSaldo;
        int linha = 0;
        for (ds->First(); !ds->Eof(); ds->Next(), ++linha) {
            EXPECT_EQ(Texto(*ds, QStringLiteral("AtivoClassifConta")), kAtivo[linha]);
            // Past the last liability the right half is blank: rows 6 to 9 in the first run, 8 and
            // 9 in the second. The balance there must be empty, not zero.
            const QString esperado = linha < passivo.size() ? passivo[linha] : QStringLiteral("-");
            EXPECT_EQ(Texto(*ds, QStringLiteral("PassivoClassifConta")), esperado) << semSaldo << ' ' << linha;
            if (linha >= passivo.size()) {
                EXPECT_EQ(Texto(*ds, QStringLiteral("PassivoSaldo31122026")), QStringLiteral("-"));
            }
        }
        EXPECT_EQ(dp->nClientDataSet->FindField(QStringLiteral("PassivoDescrConta")) != nullptr, true);
    }
}

TEST_F(BalancoGrupo, DataBaseInvalidaRecusada)
{
    std::unique_ptr<TVornDPGrupoEmpresaConsultaBalanco> dp(Nutilform::CriarDMNovo<TVornDPGrupoEmpresaConsultaBalanco>(kConsulta));
    dp->npqPowerParam.Param(QStringLiteral("pGrupoEmpresarial")).SetAsString(QStringLiteral("1"));
    // An impossible day and month, zeros, plain text and an empty value must all be refused with
    // the same message, naming the base date parameter.
    for (const char* data : {"32/13/2026", "00/00/0000", "abc", ""}) {
        dp->npqPowerParam.Param(QStringLiteral("pDataBalanco")).SetAsString(QString::fromLatin1(data));
        try {
            dp->ValidarDado();
            ADD_FAILURE() << "aceitou " << data;
        } catch (const EnParam& e) {
            EXPECT_EQ(e.Parametro(), QStringLiteral("pDataBalanco")) << data;
            EXPECT_EQ(e.Message(), QStringLiteral("Informe uma data válida!")) << data;
        }
    }
    // a failed run leaves nothing published
    dp->npqPowerParam.Param(QStringLiteral("pDataBalanco")).SetAsString(QStringLiteral("31/12/2019"));
    // The date is well formed but falls one day before both memberships begin. Executar is called
    // directly, since the fixture's helper expects a run without errors; the failure is read from
    // the message tree and not caught as an exception.
    dp->Executar();
    EXPECT_TRUE(dp->Tree().Texto().contains(TVornDPGrupoEmpresaConsultaBalanco::kErroConsulta)) << dp->Tree().Texto().toStdString();
    EXPECT_FALSE(dp->npqPowerParam.TemObjeto(QStringLiteral("LstDataSetBalanco")));
}

} // namespace
