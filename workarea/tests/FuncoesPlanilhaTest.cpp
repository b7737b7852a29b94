// The spreadsheet formula functions of the work-area library: a table of calls and their
// texts (number and date masks, repetition with its cap, the placeholders of company and
// page, the value error), and the functions present only while the library is loaded.
#include "host/framework/NRepositorioFuncoesPlanilha_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "workarea/VornCoreWorkArea_U.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Evaluates spreadsheet functions by name or numeric id in the shared repository and compares the
// resulting texts. The fixture starts the library before each test and finalizes it afterwards,
// and the functions exist only in between. Starts are counted, so a test that finalizes more often
// than it starts must start again before it ends. A failed call comes back as a result that
// carries an error, not as an exception.
TnResultadoFormula Chamar(const char* nome, const QVariantList& p)
{
    return RepositorioFuncoesPlanilha().Avaliar(QString::fromLatin1(nome), p);
}

class FuncoesPlanilha : public ::testing::Test
{
protected:
    void SetUp() override { BibliotecaVornCoreWorkArea().Iniciar(); }
    void TearDown() override { BibliotecaVornCoreWorkArea().Finalizar(); }
};

TEST_F(FuncoesPlanilha, ChamadasETextos)
{
    // 2026-03-05 (day 46086 of the spreadsheet), at 13:30
    const double dia = 46086.0, diaHora = 46086.5625;
    // Masks use a comma for thousands and a point for decimals, while the output has them the
    // other way round. REPT turns 2.5 into 2 repetitions and "3,5" into 4, as rounding halves to
    // the even number does. Its cap is on the length of the result: 32767 characters pass, but
    // "ab" 16384 times makes 32768 and fails. A null text marks the case whose long result is
    // built in the loop.
    const struct { const char* nome; QVariantList p; const char* texto; } casos[] = {
        {"FMTNUM", {1234567.891, "9,990.00"}, "1.234.567,89"},
        {"FMTNUM", {1234567.891, "#,##0.00"}, "1.234.567,89"},
        {"FMTNUM", {0.5, "9,990.00"}, "0,50"},
        {"FMTNUM", {12.6, "999"}, "13"},
        {"FMTNUM", {12.6, "###"}, "13"},
        {"FMTNUM", {-3, "0.0;(0.0)"}, "(3,0)"},
        {"FMTNUM", {"1234,5", "#,##0.00"}, "1.234,50"},
        {"FMTNUM", {2.5}, "2,5"},
        {"FMTNUM", {"abc", "#,##0.00"}, "#VALUE!"},
        {"FORMATARDATAHORA", {dia}, "05/03/2026"},
        {"FORMATARDATAHORA", {diaHora}, "05/03/2026 13:30:00"},
        {"FORMATARDATAHORA", {diaHora, "yyyy-mm-dd hh:nn"}, "2026-03-05 13:30"},
        {"FORMATARDATAHORA", {"não é data", "yyyy"}, "#VALUE!"},
        {"REPT", {"ab", 3}, "ababab"},
        {"REPT", {"ab"}, ""},
        {"REPT", {"ab", 2.5}, "abab"},
        {"REPT", {"ab", "3,5"}, "abababab"},
        {"REPT", {"ab", 0}, ""},
        {"REPT", {"ab", -2}, ""},
        {"REPT", {"x", 32767}, nullptr},
        {"REPT", {"ab", 16384}, "#VALUE!"},
        {"REPT", {"x", 1e9}, "#VALUE!"},
        {"gerEMP", {7}, "Emp(7)"},
        {"gerEMP", {}, "Emp()"},
        {"gerEMP", {QVariant()}, "Emp()"},
        {"gerPAG", {}, "Pag()"},
        {"gerPAG", {1}, "#VALUE!"},
    };
    for (const auto& c : casos) {
        const TnResultadoFormula r = Chamar(c.nome, c.p);
        if (c.texto)
            EXPECT_EQ(r.Texto(), QString::fromUtf8(c.texto)) << c.nome << " " << QVariant(c.p).toString().toStdString();
        else
            EXPECT_EQ(r.Texto(), QString(32767, QLatin1Char('x'))) << c.nome;
    }
    // The text alone could be an ordinary string, so the error code is checked as well.
    EXPECT_EQ(Chamar("FMTNUM", {"abc"}).erro, TnResultadoFormula::kErroValor);
}

TEST_F(FuncoesPlanilha, NomesEIdsSoComABibliotecaCarregada)
{
    const struct { const char* nome; int id; } ids[] = {
        {"gerEMP", 2054}, {"gerPAG", 2059}, {"FORMATARDATAHORA", 2060}, {"FMTNUM", 2075}, {"REPT", 2061}};
    for (const auto& f : ids) {
        const TnDefFuncaoPlanilha* def = RepositorioFuncoesPlanilha().FuncaoPorId(f.id);
        // Stops the test before the null definition would be read on the next line.
        ASSERT_NE(def, nullptr) << f.nome;
        EXPECT_EQ(def->nome, QString::fromLatin1(f.nome));
    }
    EXPECT_EQ(RepositorioFuncoesPlanilha().Avaliar(2061, {"x", 2}).Texto(), QStringLiteral("xx"));
    // a second start only counts: one finalization leaves them in place
    BibliotecaVornCoreWorkArea().Iniciar();
    // The count goes from two back to one, so the functions stay.
    BibliotecaVornCoreWorkArea().Finalizar();
    EXPECT_TRUE(RepositorioFuncoesPlanilha().Existe(QStringLiteral("REPT")));
    // This one brings the count to zero and removes the functions, both by name and by id.
    BibliotecaVornCoreWorkArea().Finalizar();
    for (const auto& f : ids) {
        EXPECT_FALSE(RepositorioFuncoesPlanilha().Existe(QString::fromLatin1(f.nome))) << f.nome;
        EXPECT_EQ(RepositorioFuncoesPlanilha().FuncaoPorId(f.id), nullptr);
    }
    // Calling a function that is gone gives an error result.
    EXPECT_TRUE(Chamar("REPT", {"x", 2}).TemErro());
    // Gives TearDown's finalization a start to match.
    BibliotecaVornCoreWorkArea().Iniciar();
}

} // namespace
