// Debit/credit differences of a company on both engines, entries posted through the entry register:
// by day per company and per branch (opening balances included), by user, batch and transaction, the
// earlier-difference check, the running list after inserts, edits and deletes, a missing company.
#include "LctoCtbTeste.h"

#include "host/core/Excecoes.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NDMValorSaldoDebCred_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/NFraValorSaldoDebCred_U.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace LctoTeste;
using ProdutoTeste::Exec;

namespace {

// Company 1, 2026 (CONTROLAFECHAM set per case):
//   opening balances 31/12/2025 b1 acc 4 D 500; 01/01 b1 acc 3 D 1000, b2 acc 12 C 1000
//   key  day    br  deb cred  value   user batch trans
//   E1   05/01  1   3   4     100.50  1    -     1
//   E2   05/01  1   3   -       0.10  2    -     2
//   E3   05/01  1   -   4       0.20  2    -     2
//   E4   06/01  1   3   -      50.00  3    -     3
//   E5   06/01  2   -   4      50.00  3    -     4
//   E6   07/01  1   3   -      30.00  1    10    5
//   E7   07/01  1   -   4      30.00  2    12    5
struct Lcto { const char* dia; const char* estab; const char* deb; const char* cred; const char* valor; int usuario; int lote; int trans; };
// Compares the difference lists with figures worked out by hand, with plain queries and with a
// freshly opened list. SetUp posts these seven entries in this order through the register, so
// position i here is also position i in m_chaves. An empty account leaves that side out, and a
// batch of 0 is stored as null. Each test sets the grouping rule, takes a new module from Modulo
// and reads its lists as text.
const Lcto cLctos[] = {
    {"05/01/2026", "1", "3", "4", "100,50", 1, 0, 1}, {"05/01/2026", "1", "3", "", "0,10", 2, 0, 2},
    {"05/01/2026", "1", "", "4", "0,20", 2, 0, 2},     {"06/01/2026", "1", "3", "", "50,00", 3, 0, 3},
    {"06/01/2026", "2", "", "4", "50,00", 3, 0, 4},     {"07/01/2026", "1", "3", "", "30,00", 1, 10, 5},
    {"07/01/2026", "1", "", "4", "30,00", 2, 12, 5},
};

// One line per row: "dd/MM/yyyy branch key difference".
QString Texto(TnClientDataSet& ds, const char* chave = nullptr)
{
    // Reads the whole dataset and leaves it at the end. Branch 0 marks a row grouped by company,
    // and a null key prints as "-", so "05/01 0 - -0.10" is the group of entries without a batch.
    QStringList linhas;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QString l = ds.FieldByName(QStringLiteral("DATASALDO"))->AsDate().toString(QStringLiteral("dd/MM")) + ' ' +
                    ds.FieldByName(QStringLiteral("CODIGOESTAB"))->AsString();
        if (chave) {
            TField* f = ds.FieldByName(QLatin1String(chave));
            l += ' ' + (f->IsNull() ? QStringLiteral("-") : f->AsString());
        }
        linhas << l + ' ' + ds.FieldByName(QStringLiteral("DIFERENCA"))->AsDecimal().ToString(2);
    }
    return linhas.join(QStringLiteral("; "));
}

// Every test starts from the same balances and entries, posted once through the register that
// m_tela keeps open for the tests that change them. The grouping rule is not set here, so a test
// calls Regra before it opens a list.
class DiferencaDebCred : public LctoCtbFixture
{
protected:
    void SetUp() override
    {
        LctoCtbFixture::SetUp();
        // Account 4 gets 500 with nothing against it, so 31/12 never balances. The two balances of
        // 01/01 cancel out for the company but not for each branch.
        SaldoInicial(1, 4, D(2025, 12, 31), 1, "500");
        SaldoInicial(1, 3, D(2026, 1, 1), 1, "1000");
        SaldoInicial(2, 12, D(2026, 1, 1), -1, "1000");
        m_tela = Tela();
        for (const Lcto& l : cLctos) {
            Lancar(m_tela, {{"DATALCTOCTB", l.dia}, {"CODIGOESTAB", l.estab}, {"CONTACTBDEB", l.deb},
                            {"CONTACTBCRED", l.cred}, {"VALORLCTOCTB", l.valor}});
            // Read right after posting, while the register still stands on the new row.
            const qint64 chave = m_tela->Campo("CHAVELCTOCTB")->AsLargeInt();
            m_chaves.push_back(chave);
            // User, batch and transaction are written straight into the table, so the groups do
            // not depend on what the register assigns by itself. The batch needs a typed null,
            // because 0 would form a group of its own.
            Exec("update LCTOCTB set CODIGOUSUARIO = ?, CODIGOLOTECTB = ?, TRANSCTB = ? where CODIGOEMPRESA = 1 and CHAVELCTOCTB = ?",
                 {l.usuario, l.lote ? QVariant(l.lote) : QVariant(QMetaType(QMetaType::Int)), l.trans, chave});
        }
    }

    // natureza is 1 for a debit balance and -1 for a credit balance; the value itself is positive
    // in both cases.
    static void SaldoInicial(int estab, qint64 conta, const QDate& dia, int natureza, const char* valor)
    {
        Exec("insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO, "
             "NATUREZASALDO, VALORSALDO, DATAHORAIMPLSALDOCTB) values (1, ?, 0, 'LN', ?, ?, ?, ?, ?)",
             {estab, conta, dia, natureza, QString::fromLatin1(valor), QDateTime::currentDateTime()});
    }

    // 1 groups the differences by company and 2 by company and branch. It is stored in the
    // company's settings, so it has to be set before a module reads them.
    static void Regra(int controlaFecham)
    {
        Exec("update CFGEMPRESACTB set CONTROLAFECHAM = ? where CODIGOEMPRESA = 1", {controlaFecham});
    }

    // Gives a new module on each call, so nothing loaded by one case reaches the next. The fixture
    // owns it, and the pointer stays valid until the test ends. Company 1 is preset; tests that
    // need another one replace it.
    TnDMValorSaldoDebCred* Modulo(const QString& sufixo = QString())
    {
        auto* dm = Nutilform::CriarDMNovo<TnDMValorSaldoDebCred>(QStringLiteral("TnDMValorSaldoDebCred"));
        m_modulos.emplace_back(dm);
        dm->SetName(sufixo);
        dm->SetCodigoEmpresa(1);
        return dm;
    }

    TVornDMLctoCtb* m_tela = nullptr;
    // Same order as cLctos: m_chaves.at(1) is the key of E2.
    std::vector<qint64> m_chaves;
    std::vector<std::unique_ptr<TnDMValorSaldoDebCred>> m_modulos;
};

} // namespace

TEST_F(DiferencaDebCred, GruposQueNaoFechamPorEmpresaEPorEstab)
{
    struct Caso { int regra; const char* tipo; const char* esperado; };
    // On 05/01 the debits are 100.50 + 0.10 and the credits 100.50 + 0.20, hence -0.10. 06/01
    // balances for the company but gives 50.00 and -50.00 by branch. 07/01 balances by day and by
    // transaction, yet not by user or batch, since its two sides differ in both. The opening
    // balances appear only in the day lists, as they have no user, batch or transaction.
    const Caso casos[] = {
        {1, "dia", "31/12 0 500.00; 05/01 0 -0.10"},
        {2, "dia", "31/12 1 500.00; 01/01 1 1000.00; 01/01 2 -1000.00; 05/01 1 -0.10; 06/01 1 50.00; 06/01 2 -50.00"},
        {1, "usuario", "05/01 0 2 -0.10; 07/01 0 1 30.00; 07/01 0 2 -30.00"},
        {2, "usuario", "05/01 1 2 -0.10; 06/01 1 3 50.00; 06/01 2 3 -50.00; 07/01 1 1 30.00; 07/01 1 2 -30.00"},
        {1, "lote", "05/01 0 - -0.10; 07/01 0 10 30.00; 07/01 0 12 -30.00"},
        {1, "transacao", "05/01 0 2 -0.10; 06/01 0 3 50.00; 06/01 0 4 -50.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.regra) + " " + c.tipo);
        Regra(c.regra);
        TnDMValorSaldoDebCred* dm = Modulo();
        const QString tipo = QString::fromLatin1(c.tipo);
        if (tipo == "dia") {
            dm->SetTipoDefirenca(TnDMValorSaldoDebCred::tdDia);
            dm->Refresh();
            EXPECT_EQ(Texto(dm->cdsDiferenca()), c.esperado);
            EXPECT_EQ(dm->PorEstab(), c.regra == 2);
        } else if (tipo == "usuario") {
            dm->SetTipoDefirenca(TnDMValorSaldoDebCred::tdUsuario);
            dm->Refresh();
            EXPECT_EQ(Texto(dm->cdsDiferenca(), "CODIGOUSUARIO"), c.esperado);
        } else if (tipo == "lote") {
            dm->SetTipoDefirenca(TnDMValorSaldoDebCred::tdLote);
            dm->Refresh();
            EXPECT_EQ(Texto(dm->cdsDiferenca(), "CODIGOLOTECTB"), c.esperado);
        } else {
            // Transactions go to a dataset of their own, so this branch reads
            // cdsDiferencaTransacao and not cdsDiferenca.
            dm->SetTipoDefirenca(TnDMValorSaldoDebCred::tdTransacao);
            dm->Refresh();
            EXPECT_EQ(Texto(dm->cdsDiferencaTransacao(), "TRANSCTB"), c.esperado);
            // The key starts with the company, followed by the day and the transaction.
            // Transaction 4 on 06/01 is the entry of branch 2, with -50.00.
            EXPECT_TRUE(dm->cdsDiferencaTransacao().FindKey({1, D(2026, 1, 6), 4})) << "indexada por dia e transação";
        }
    }
}

// Each list against the same grouping over every entry (and every stored daily row), debits and
// credits included: two-sided entries share the unbalanced groups (a transaction, a user, the
// entries without a batch or transaction), a transaction runs over two days, a side is account 0
// (a side for the stored balances, none for the entry lists).
TEST_F(DiferencaDebCred, TotaisDosGruposIguaisAosDeTodosOsLancamentos)
{
    //   key   day    br  deb cred  value  user batch trans
    //   1001  05/01  1   3   4     7.00   2    -     2
    //   1002  05/01  1   3   4     9.00   1    -     -
    //   1003  05/01  2   3   -     1.00   2    -     -
    //   1004  07/01  1   3   -     2.00   1    10    6
    //   1005  08/01  1   -   4     3.00   1    10    6
    //   1006  08/01  1   3   4     4.00   1    10    6
    //   1007  09/01  1   3   0     5.00   3    12    7
    //   1008  09/01  1   0   -     6.00   3    -     7
    struct Extra { qint64 chave; QDate dia; int estab; qint64 deb, cred; const char* valor; int usuario, lote, trans; };
    // In deb and cred, -1 is stored as null and 0 as a real zero, so both kinds of missing account
    // are covered. In lote and trans, 0 is stored as null.
    const Extra extras[] = {
        {1001, D(2026, 1, 5), 1, 3, 4, "7.00", 2, 0, 2},   {1002, D(2026, 1, 5), 1, 3, 4, "9.00", 1, 0, 0},
        {1003, D(2026, 1, 5), 2, 3, -1, "1.00", 2, 0, 0},  {1004, D(2026, 1, 7), 1, 3, -1, "2.00", 1, 10, 6},
        {1005, D(2026, 1, 8), 1, -1, 4, "3.00", 1, 10, 6}, {1006, D(2026, 1, 8), 1, 3, 4, "4.00", 1, 10, 6},
        {1007, D(2026, 1, 9), 1, 3, 0, "5.00", 3, 12, 7},  {1008, D(2026, 1, 9), 1, 0, -1, "6.00", 3, 0, 7},
    };
    // Typed nulls, so that a missing value is bound with an integer type on both engines.
    const QVariant nuloLongo(QMetaType(QMetaType::LongLong)), nuloInt(QMetaType(QMetaType::Int));
    for (const Extra& e : extras)
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, CONTACTBDEB, "
             "CONTACTBCRED, VALORLCTOCTB, CODIGOUSUARIO, CODIGOLOTECTB, TRANSCTB, DATAHORALCTOCTB, ORIGEMDADO, "
             "CODIGOORIGLCTOCTB) values (1, ?, ?, ?, 'LN', ?, ?, ?, ?, ?, ?, ?, 2, 'AA')",
             {e.chave, e.estab, e.dia, e.deb >= 0 ? QVariant(e.deb) : nuloLongo, e.cred >= 0 ? QVariant(e.cred) : nuloLongo,
              QString::fromLatin1(e.valor), e.usuario, e.lote ? QVariant(e.lote) : nuloInt,
              e.trans ? QVariant(qint64(e.trans)) : nuloLongo, QDateTime(D(2026, 1, 1), QTime(8, 0))});

    // "dd/MM branch key debits credits difference", sorted
    const auto linhas = [](TnClientDataSet& ds, const char* chave) {
        // The lines are sorted because the row order of a list and of a query may differ, and only
        // their contents are compared here.
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QString l = ds.FieldByName(QStringLiteral("DATASALDO"))->AsDate().toString(QStringLiteral("dd/MM")) + ' '
                        + ds.FieldByName(QStringLiteral("CODIGOESTAB"))->AsString();
            if (chave) {
                TField* f = ds.FieldByName(QLatin1String(chave));
                l += ' ' + (f->IsNull() ? QStringLiteral("-") : f->AsString());
            }
            for (const char* v : {"VALORDEB", "VALORCRED", "DIFERENCA"})
                l += ' ' + ds.FieldByName(QLatin1String(v))->AsDecimal().ToString(2);
            r << l;
        }
        r.sort();
        return r.join(QStringLiteral("; "));
    };
    const auto esperado = [](const QString& sql) {
        // Expects the date, the branch, an optional key and then debits and credits. Five columns
        // mean that a key is present; the two sums are taken from the end so that both shapes
        // work.
        QStringList r;
        for (const QVariantList& l : Nutilproduto::PegarLinhas(sql, {})) {
            const Decimal deb = Decimal::FromVariant(l.at(l.size() - 2)), cred = Decimal::FromVariant(l.at(l.size() - 1));
            // The lists hold only groups that do not balance, while the query returns every group.
            if (deb == cred)
                continue;
            QString t = Nutilproduto::ParaData(l.at(0)).toString(QStringLiteral("dd/MM")) + ' ' + QString::number(Nutilproduto::ParaInt64(l.at(1)));
            if (l.size() == 5)
                t += ' ' + (l.at(2).isNull() ? QStringLiteral("-") : QString::number(Nutilproduto::ParaInt64(l.at(2))));
            r << t + ' ' + deb.ToString(2) + ' ' + cred.ToString(2) + ' ' + (deb - cred).ToString(2);
        }
        r.sort();
        return r.join(QStringLiteral("; "));
    };
    // A value counts for a side only when that side has an account other than 0. Entry 1007 adds
    // 5.00 to the debits and nothing to the credits, and 1008 adds nothing to either side.
    const QString lados = QStringLiteral("cast(sum(case when coalesce(CONTACTBDEB, 0) <> 0 then VALORLCTOCTB else 0 end) as "
                                         "numeric(18,2)), cast(sum(case when coalesce(CONTACTBCRED, 0) <> 0 then VALORLCTOCTB "
                                         "else 0 end) as numeric(18,2))");
    for (int regra : {1, 2}) {
        Regra(regra);
        // Under rule 1 the branch is the constant 0 and stays out of the grouping; under rule 2 it
        // is selected and grouped. The two strings have to change together, or the query is no
        // longer valid.
        const QString estab = regra == 2 ? QStringLiteral("CODIGOESTAB") : QStringLiteral("0");
        const QString grupo = regra == 2 ? QStringLiteral(", CODIGOESTAB") : QString();
        struct Caso { int tipo; const char* coluna; };
        for (const Caso& c : {Caso{TnDMValorSaldoDebCred::tdDia, nullptr}, Caso{TnDMValorSaldoDebCred::tdUsuario, "CODIGOUSUARIO"},
                              Caso{TnDMValorSaldoDebCred::tdLote, "CODIGOLOTECTB"}, Caso{TnDMValorSaldoDebCred::tdTransacao, "TRANSCTB"}}) {
            SCOPED_TRACE(std::to_string(regra) + " " + (c.coluna ? c.coluna : "dia"));
            TnDMValorSaldoDebCred* dm = Modulo();
            dm->SetTipoDefirenca(c.tipo);
            // The same period is written into the queries below, so the dates have to change in
            // both places. It starts after the opening balances.
            dm->SetDataIni(D(2026, 1, 5));
            dm->SetDataFim(D(2026, 1, 9));
            dm->Refresh();
            // Lists with a key are checked against the entries, and the day list against the daily
            // rows stored in SALDOCTB. For transaction 2 on 05/01 under rule 1, the debits are
            // 0.10 + 7.00 and the credits 0.20 + 7.00, so the line ends in "7.10 7.20 -0.10". The
            // day is always part of the group, so transaction 6 gives one line for 07/01 and
            // another for 08/01.
            const QString sql = c.coluna
                ? QStringLiteral("select DATALCTOCTB, %1, %2, %3 from LCTOCTB where CODIGOEMPRESA = 1 and DATALCTOCTB between "
                                 "'2026-01-05' and '2026-01-09' group by DATALCTOCTB%4, %2")
                      .arg(estab, QLatin1String(c.coluna), lados, grupo)
                : QStringLiteral("select DATASALDO, %1, cast(sum(VALORDEB) as numeric(18,2)), cast(sum(VALORCRED) as "
                                 "numeric(18,2)) from SALDOCTB where CODIGOEMPRESA = 1 and DATASALDO between '2026-01-05' "
                                 "and '2026-01-09' group by DATASALDO%2")
                      .arg(estab, grupo);
            TnClientDataSet& ds = c.tipo == TnDMValorSaldoDebCred::tdTransacao ? dm->cdsDiferencaTransacao() : dm->cdsDiferenca();
            const QString obtido = linhas(ds, c.coluna);
            EXPECT_EQ(obtido, esperado(sql));
            // Without this, two empty results would agree and the comparison would prove nothing.
            EXPECT_FALSE(obtido.isEmpty());
        }
    }
}

TEST_F(DiferencaDebCred, PeriodoDosValoresGlobaisEDiferencaAnterior)
{
    Regra(1);
    SetExternalVar("gCodigoEmpresaAtiva", "1");
    SetExternalVar("gDATALCTOCTB_MAIORIGUAL", "01/01/2026");
    SetExternalVar("gDATALCTOCTB_MENORIGUAL", "31/01/2026");
    TnDMValorSaldoDebCred* dm = Modulo();
    // Undoes the company preset by Modulo, so the company has to come from the global value, as
    // the period does.
    dm->SetCodigoEmpresa(0);
    dm->SetUsaAtualizacaoExternalVars(true);
    dm->Refresh();
    // The period starts on 01/01, so the 500 of 31/12 stays outside and only 05/01 is left.
    EXPECT_EQ(Texto(dm->cdsDiferenca()), "05/01 0 -0.10");
    SetExternalVar("gDATALCTOCTB_MAIORIGUAL", "06/01/2026");
    // From 06/01 on, each day balances for the company: 50 against 50, then 30 against 30.
    dm->Refresh();
    EXPECT_TRUE(dm->cdsDiferenca().IsEmpty()) << "lidos de novo a cada atualização";

    struct Caso { QDate dia; bool anterior; };
    // Only days before the one asked about count. 31/12 has a difference of its own but none
    // earlier, so the answer is false; from 01/01 on, the 500 of 31/12 makes it true.
    const Caso casos[] = {{D(2025, 12, 31), false}, {D(2026, 1, 1), true}, {D(2026, 1, 5), true}};
    for (const Caso& c : casos)
        EXPECT_EQ(dm->VerificarDiferencaAnterior(1, c.dia), c.anterior) << c.dia.toString().toStdString();
    EXPECT_TRUE(dm->cdsDiferenca().IsEmpty()) << "a pergunta não muda a seleção";
}

TEST_F(DiferencaDebCred, OrigensDeUmDiaSobASuaLinha)
{
    Regra(1);
    TnDMValorSaldoDebCred* dm = Modulo();
    dm->AbrirDiferencaGlobal();
    TnClientDataSet& ds = dm->cdsDiferenca();
    // The searches below take the day from the current row of ds, so the cursor has to stand on
    // 05/01 first.
    ASSERT_TRUE(ds.Locate(QStringLiteral("DATASALDO"), D(2026, 1, 5)));
    // The three searches append to this one dataset, so the order of the calls is the order of the
    // expected lines.
    auto detalhe = dm->CriarCDSMovimentacao();
    dm->BuscarDiferencasTransacao(ds, *detalhe);
    dm->BuscarDiferencasLote(ds, *detalhe);
    // With true, user 1 is listed although their entry balances. The balanced transaction 1 does
    // not appear among the transactions.
    dm->BuscarDiferencasUsuario(ds, *detalhe, true);
    QStringList rotulos;
    for (detalhe->First(); !detalhe->Eof(); detalhe->Next())
        rotulos << detalhe->FieldByName(QStringLiteral("DESCRICAO"))->AsString() + ' ' +
                       detalhe->FieldByName(QStringLiteral("DIFERENCA"))->AsDecimal().ToString(2);
    EXPECT_EQ(rotulos.join("; "), "Transação: 2 -0.10; sem lote -0.10; Usuário: 1 0.00; Usuário: 2 -0.10");
}

// The parameter is the value given to Regra, so the steps run once by company and once by branch.
class ListaCorrente : public DiferencaDebCred, public testing::WithParamInterface<int> {};

TEST_P(ListaCorrente, IgualAUmaNovaConsultaAposCadaAlteracao)
{
    {
        Regra(GetParam());
        TnDMValorSaldoDebCred* corrente = Modulo(QStringLiteral("Tela"));
        // Refresh loads the starting list once. From then on only CalcularDiferencaRecord changes
        // it, and that calculation is what the test checks.
        corrente->SetTipoDefirenca(TnDMValorSaldoDebCred::tdCorrente);
        corrente->Refresh();
        TnClientDataSet* ds = m_tela->nClientDataSet.get();

        // the change as the entry screen hands it over: the row before and after
        auto valores = [&](TnDifLctoCtb& d, bool novos) {
            (novos ? d.Data : d.DataOld) = m_tela->Campo("DATALCTOCTB")->AsDate();
            (novos ? d.CodigoEstab : d.CodigoEstabOld) = m_tela->Campo("CODIGOESTAB")->AsInteger();
            (novos ? d.ContaDeb : d.ContaDebOld) = m_tela->Campo("CONTACTBDEB")->AsLargeInt();
            (novos ? d.ContaCred : d.ContaCredOld) = m_tela->Campo("CONTACTBCRED")->AsLargeInt();
            (novos ? d.Valor : d.ValorOld) = m_tela->Campo("VALORLCTOCTB")->AsDecimal();
        };
        auto alterar = [&](int i, const char* campo, const char* texto) {
            ASSERT_TRUE(ds->Locate(QStringLiteral("CHAVELCTOCTB"), m_chaves.at(size_t(i))));
            TnDifLctoCtb d;
            d.Operacao = TnTipoOperacao::Editar;
            // The old values have to be read before Edit changes the row, and the new ones after
            // the change is written. The running list needs both to take the entry out of its old
            // group and add it to the new one.
            valores(d, false);
            ds->Edit();
            // Takes the text as a user types it, with a decimal comma and the day first in dates.
            m_tela->Campo(campo)->SetText(QString::fromLatin1(texto));
            ds->Post();
            ASSERT_EQ(m_tela->ApplyUpdates(0), 0);
            valores(d, true);
            corrente->CalcularDiferencaRecord(d);
        };
        struct Passo { const char* nome; std::function<void()> fazer; };
        // The steps build on one another. Positions count from zero: "valor" raises E2 from 0,10
        // to 0,30, which turns 05/01 from -0.10 to 0.10. "data" moves E4 away from 06/01 and
        // leaves E5 alone there with -50.00. "estab" moves E5 to branch 1, and "exclusão" removes
        // E3, after which 05/01 stands at 0.30.
        const Passo passos[] = {
            {"inclusão", [&] {
                 Lancar(m_tela, {{"DATALCTOCTB", "08/01/2026"}, {"CONTACTBCRED", ""}, {"VALORLCTOCTB", "0,20"}});
                 TnDifLctoCtb d;
                 // Only the new side is filled, since an inserted row has no earlier state.
                 // Operacao keeps its default here, while the edit and the deletion set it.
                 valores(d, true);
                 corrente->CalcularDiferencaRecord(d);
             }},
            {"valor", [&] { alterar(1, "VALORLCTOCTB", "0,30"); }},
            {"data", [&] { alterar(3, "DATALCTOCTB", "08/01/2026"); }},
            {"estab", [&] { alterar(4, "CODIGOESTAB", "1"); }},
            {"exclusão", [&] {
                 ASSERT_TRUE(ds->Locate(QStringLiteral("CHAVELCTOCTB"), m_chaves.at(2)));
                 TnDifLctoCtb d;
                 d.Operacao = TnTipoOperacao::Excluir;
                 // Read before Delete, because the row's values can no longer be taken from the
                 // register afterwards.
                 valores(d, false);
                 ds->Delete();
                 ASSERT_EQ(m_tela->ApplyUpdates(0), 0);
                 corrente->CalcularDiferencaRecord(d);
             }},
        };
        for (const Passo& p : passos) {
            SCOPED_TRACE(p.nome);
            p.fazer();
            // A new module queries the database from scratch. Its list has to equal the running
            // one after each step, so a mistake is reported at the step that caused it.
            TnDMValorSaldoDebCred* nova = Modulo();
            nova->AbrirDiferencaGlobal();
            EXPECT_EQ(Texto(corrente->cdsDiferenca()), Texto(nova->cdsDiferenca()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PorEmpresaEPorEstab, ListaCorrente, testing::Values(1, 2));

TEST_F(DiferencaDebCred, EmpresaAusenteRecusada)
{
    // Covers both a company that was not given and one that is not registered.
    for (int empresa : {0, 99}) {
        TnDMValorSaldoDebCred* dm = Modulo();
        dm->SetCodigoEmpresa(empresa);
        try {
            dm->AbrirDiferencaGlobal();
            // Records the failure without leaving the loop, so the second company is tried as
            // well.
            ADD_FAILURE() << "sem recusa para " << empresa;
        } catch (const EnParam& e) {
            // The refusal has to name the parameter, which lets the caller tell this case from
            // other parameter errors.
            EXPECT_EQ(e.Parametro(), "CodigoEmpresa");
        }
    }
}

TEST_F(DiferencaDebCred, QuadroMostraAsPaginasDosSeusAjustes)
{
    using F = TnFraValorSaldoDebCred;
    Regra(1);
    TnDMValorSaldoDebCred* dm = Modulo();
    dm->AbrirDiferencaGlobal();
    dm->AbrirDiferencaTransacao();
    // Has the fields of a difference list but no rows, for the case where everything balances.
    TnClientDataSet vazio;
    TnDMValorSaldoDebCred::ConfigurarFields(vazio);

    // The first five flags are inputs. paginas lists the expected captions in page order, and
    // visivel tells whether the frame as a whole shows.
    struct Caso { const char* nome; bool difs, sped, ultimos, prog, difsVazias; const char* paginas; bool visivel; };
    // In the last case the page remains switched on but the frame is hidden, as an empty
    // difference list leaves it nothing to show.
    const Caso casos[] = {
        {"só diferenças", true, false, false, false, false, "Diferenças", true},
        {"escrituração digital", true, true, false, false, false, "Diferenças Transações", true},
        {"últimos e programados", false, false, true, true, false, "Últimos Lançamentos Lançamentos Programados", true},
        {"nada ligado", false, false, false, false, false, "", false},
        {"diferenças zeradas", true, false, false, false, true, "Diferenças", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new frame for each case, so the options of the previous one do not carry over.
        F fra;
        fra.SetCdsDiferenca(c.difsVazias ? &vazio : &dm->cdsDiferenca());
        fra.SetCdsDifTransacao(&dm->cdsDiferencaTransacao());
        fra.SetCdsLctoCtb(m_tela->nClientDataSet.get());
        // The register's dataset serves the scheduled entries too; this test looks only at which
        // pages show, not at their rows.
        fra.SetCdsLctoProg(m_tela->nClientDataSet.get());
        fra.SetExibirDiferencas(c.difs);
        fra.SetOptanteSPED(c.sped);
        fra.SetExibirUltimosLancamentos(c.ultimos);
        fra.SetLctoProgAtivo(c.prog);
        fra.Mostrar();
        QStringList paginas;
        for (int p = 0; p < F::pgQuantidade; ++p)
            if (fra.PaginaVisivel(F::Pagina(p)))
                paginas << F::Caption(F::Pagina(p));
        EXPECT_EQ(paginas.join(' '), c.paginas);
        EXPECT_EQ(fra.Visivel(), c.visivel);
        // The active page must be one of the visible ones. With no page visible there is nothing
        // to require.
        if (!paginas.isEmpty())
            EXPECT_TRUE(fra.PaginaVisivel(fra.PaginaAtiva()));
    }

    // the last entries: selecting the page refreshes it, a double click hands over the row
    F fra;
    fra.SetCdsLctoCtb(m_tela->nClientDataSet.get());
    fra.SetExibirUltimosLancamentos(true);
    int atualizadas = 0;
    qint64 chave = 0;
    fra.OnSelecionarUltimosLancamentos = [&](TnClientDataSet&) { ++atualizadas; };
    fra.OnDoubleClickGridLcto = [&](TnClientDataSet& ds) { chave = ds.FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt(); };
    fra.Mostrar();
    fra.SetPaginaAtiva(F::pgUltimosLancamentos);
    // The row number counts from 1, like SetRecNo(2) below, which moves the register to the same
    // row to compare the keys.
    fra.GridLctoDblClick(2);
    EXPECT_EQ(atualizadas, 0) << "já era a página ativa";
    m_tela->nClientDataSet->SetRecNo(2);
    EXPECT_EQ(chave, m_tela->Campo("CHAVELCTOCTB")->AsLargeInt());
    EXPECT_NE(chave, 0);
    fra.SetExibirDiferencas(true);
    fra.SetCdsDiferenca(&dm->cdsDiferenca());
    // Moves to another page first, because only a real change back to the last entries calls the
    // refresh handler. The count of 1 shows that leaving the page does not call it.
    fra.SetPaginaAtiva(F::pgDiferencas);
    fra.SetPaginaAtiva(F::pgUltimosLancamentos);
    EXPECT_EQ(atualizadas, 1);
}

TEST_F(DiferencaDebCred, QuadroDispostoNoFormularioDoCadastro)
{
    using F = TnFraValorSaldoDebCred;
    Regra(1);
    TnDMValorSaldoDebCred* dm = Modulo();
    dm->AbrirDiferencaGlobal();
    F fra;
    Nutilform::TnForm& form = *m_tela->Form();
    // Creates the frame's controls inside the register's form. The checks below look them up there
    // by name and do not ask the frame.
    ASSERT_NE(fra.CriarNoForm(form), nullptr);
    fra.SetCdsDiferenca(&dm->cdsDiferenca());
    fra.SetCdsLctoCtb(m_tela->nClientDataSet.get());
    fra.SetExibirUltimosLancamentos(true);
    fra.Mostrar();
    auto* painel = form.Find<Nutilform::TnPainel>(QStringLiteral("FraDifSaldo"));
    ASSERT_NE(painel, nullptr);
    EXPECT_EQ(painel->Layout(QStringLiteral("align")).toString(), "bottom");
    EXPECT_TRUE(painel->Visible());
    QStringList paginas;
    // The form can have tab sheets of its own, so only the visible ones directly under the frame's
    // panel are collected.
    for (auto* p : form.ControlesDe<Nutilform::TnTabSheet>())
        if (p->Parent() == painel && p->Visible())
            paginas << p->Caption();
    EXPECT_EQ(paginas.join(", "), "Diferenças, Últimos Lançamentos");
    auto* grade = form.Find<Nutilform::TnGrade>(QStringLiteral("grdFra0"));
    ASSERT_NE(grade, nullptr);
    // The grid stores the name of its dataset, and the form's module has to resolve it, although
    // the dataset belongs to the difference module.
    EXPECT_EQ(m_tela->FindComponent<TnClientDataSet>(grade->DataSet), &dm->cdsDiferenca()) << "a grade acha o conjunto pelo nome";
}
