// Balance sheet and the year-end closing: on the closing's reconciliation company (two branches,
// groups 1 to 4, opening balances, the counterpart under group 2) assets minus liabilities and
// equity are the open result summed from the tables; after the closing has run they are equal.
#include "ZeramentoCtbTeste.h"

#include "core/queries/VornDPConsultaBalancoPatrimonial_U.h"
#include "posting/VornDPGerarSaldoCtbIndividual_U.h"

#include "host/framework/NDicionarioDataSet_U.h"

namespace {

using namespace ZeramentoCtbTeste;

// Runs the balance sheet at 31/12/2026 on the company of the closing tests, before and after the
// closing, in both layouts. Before it, assets exceed group 2 by the result still held in groups 3
// and 4; afterwards the two must match.
class BalancoZeramento : public Zeramento
{
protected:
    void SetUp() override
    {
        Zeramento::SetUp();
        // Another fixture may have registered or removed these names, so each one is registered
        // only when absent.
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDPGerarSaldoCtbIndividual")))
            Nutilform::nRegisterClass<TVornDPGerarSaldoCtbIndividual>(QStringLiteral("TVornDPGerarSaldoCtbIndividual"),
                                                                      Nutilform::TnTipoClasse::Processo);
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDPConsultaBalancoPatrimonial")))
            Nutilform::nRegisterClass(TVornDPConsultaBalancoPatrimonial::InfoClasse());
    }
    // SaldoAtual of the synthetic rows "1" and "2" of the balance sheet on the closing date.
    std::pair<Decimal, Decimal> Grupos(const char* modelo)
    {
        // A new process for each call, so the second round reads the tables as the closing left
        // them.
        std::unique_ptr<TVornDPConsultaBalancoPatrimonial> dp(
            Nutilform::CriarDMNovo<TVornDPConsultaBalancoPatrimonial>(QStringLiteral("TVornDPConsultaBalancoPatrimonial")));
        dp->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        dp->npqPowerParam.Param(QStringLiteral("pDataBase")).SetValue(QStringLiteral("31/12/2026"));
        dp->npqPowerParam.Param(QStringLiteral("pModelo")).SetValue(QString::fromLatin1(modelo));
        ExecutarProcesso(*dp, false);
        TnClientDataSet& ds = *dp->npqPowerParam.Objeto<TnDicionarioDataSet>(QStringLiteral("LstCds"))->Find(QStringLiteral("1"));
        // Both start at zero, so a group whose row is missing comes back as zero and not as an
        // error.
        std::pair<Decimal, Decimal> r;
        const bool duas = modelo[0] == '1';
        for (ds.First(); !ds.Eof(); ds.Next())
            for (const char* lado : {"Ativo", "Passivo"}) {
                const QString p = duas ? QLatin1String(lado) : QString();
                const QString cl = ds.FieldByName(p + QStringLiteral("ClassifConta"))->AsString();
                // Equality, not a prefix, so that only the group's total row is taken and not
                // those beneath it.
                if (cl == QStringLiteral("1"))
                    r.first = ds.FieldByName(p + QStringLiteral("SaldoAtual"))->AsDecimal();
                else if (cl == QStringLiteral("2"))
                    r.second = ds.FieldByName(p + QStringLiteral("SaldoAtual"))->AsDecimal();
                // The single layout has one set of fields, and a second pass would only read the
                // same cells again.
                if (!duas)
                    break;
            }
        return r;
    }
};

TEST_F(BalancoZeramento, AtivoIgualPassivoMaisPatrimonioAposOZeramento)
{
    ContasConciliacao();
    DadosConciliacao();
    Configurar(1, {2});
    // revenues minus costs and expenses of groups 3 and 4, by plain SQL
    const QString grupo34 = QStringLiteral(" in (select CONTACTB from PLANOESPEC where CODIGOEMPRESA = 1 and TIPOCONTA = 2 "
                                           "and (CLASSIFCONTA like '3%' or CLASSIFCONTA like '4%'))");
    // Credits less debits less the signed opening balances, which are positive for debit: credits
    // of 500, debits of 200 and a debit opening of 50 would give 250. The coalesce covers a sum
    // over no rows, which is null. These sums have no date limit, so they match the sheet only
    // while the data has nothing in groups 3 and 4 after 31/12/2026.
    const Decimal resultado =
        Soma(QStringLiteral("select coalesce(sum(VALORLCTOCTB), 0) from LCTOCTB where CODIGOEMPRESA = 1 and CONTACTBCRED") + grupo34)
        - Soma(QStringLiteral("select coalesce(sum(VALORLCTOCTB), 0) from LCTOCTB where CODIGOEMPRESA = 1 and CONTACTBDEB") + grupo34)
        - Soma(QStringLiteral("select coalesce(sum(VALORSALDO * NATUREZASALDO), 0) from IMPLSALDOCTB where CODIGOEMPRESA = 1 "
                              "and CONTACTB") + grupo34);
    // With a zero result both sides would already agree before the closing, and the final
    // comparison would prove nothing.
    ASSERT_NE(resultado, Decimal());
    for (const char* modelo : {"0", "1"}) {
        SCOPED_TRACE(modelo);
        const auto [ativo, passivo] = Grupos(modelo);
        EXPECT_EQ(ativo - passivo, resultado);
    }
    // The answer to the confirmation is set before the process runs.
    m_dialogos->Responder(QStringLiteral("Sim"));
    QString arvore;
    // An empty text means the closing finished without error; arvore receives its messages, shown
    // if the next check fails.
    ASSERT_EQ(Processo({}, &arvore), QString());
    ASSERT_GT(ContarZZ(), 0) << arvore;
    for (const char* modelo : {"0", "1"}) {
        SCOPED_TRACE(modelo);
        const auto [ativo, passivo] = Grupos(modelo);
        // Rules out an equality of zero with zero, which missing group rows would also give.
        EXPECT_NE(ativo, Decimal());
        EXPECT_EQ(ativo, passivo);
    }
}

} // namespace
