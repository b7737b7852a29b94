// Company and branch pairs of two selections, read through their field map, and the pair's
// message node under its company's node, made once per key.
#include "host/framework/NEmpresaEstab_U.h"
#include "host/testkit/BancoTeste.h"

#include <gtest/gtest.h>

namespace {

// Checks which company and branch pairs a pair of selection texts yields, and how the message node
// of a branch hangs below its company. SetUp adds companies 2 and 3, and Pares flattens the
// resulting rows into one string, so a whole selection, its order included, is compared at once.
// The node test reads no rows: it builds the tree in memory and compares its printed text.
class EmpresaEstab : public VornTestKit::EmpresaTesteFixture
{
protected:
    void SetUp() override
    {
        // Company 1 of the expected pairs is not seeded here, so it has to come from the base
        // set-up.
        EmpresaTesteFixture::SetUp();
        VornTestKit::SemearEmpresa(Con(), 2);
        VornTestKit::SemearEmpresa(Con(), 3);
    }
    QString Pares(const QString& empresas, const QString& estabs)
    {
        auto ds = CriarListaEmpresaEstab(empresas, estabs);
        auto& m = TnFieldMapper::MapearFields<TnMapCdsEmpresaEstab>(*ds);
        QStringList r;
        for (ds->First(); !ds->Eof(); ds->Next())
            r << QStringLiteral("%1/%2 %3").arg(m.CODIGOEMPRESA->AsString(), m.CODIGOESTAB->AsString(),
                                                m.APELIDOESTAB->AsString());
        return r.join(QLatin1Char(' '));
    }
};

TEST_F(EmpresaEstab, ParesDasSelecoes)
{
    // An empty text selects everything, ";" lists codes and ".." is a range with both ends, so
    // "2..3" with branch "2" gives 2/2 and 3/2. A branch no company has gives an empty string.
    const struct { const char* empresas; const char* estabs; const char* pares; } casos[] = {
        {"", "", "1/1 F1 1/2 F2 2/1 F1 2/2 F2 3/1 F1 3/2 F2"},
        {"1;3", "", "1/1 F1 1/2 F2 3/1 F1 3/2 F2"},
        {"2..3", "2", "2/2 F2 3/2 F2"},
        {"1", "5", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Pares(QString::fromUtf8(c.empresas), QString::fromLatin1(c.estabs)), QString::fromLatin1(c.pares))
            << c.empresas << " | " << c.estabs;
    // a text item is a bound value, never SQL (PostgreSQL refuses it for the integer column)
    try {
        EXPECT_EQ(Pares(QStringLiteral("1'; delete from ESTAB; --"), {}), QString());
    } catch (const Exception&) {
    }
    // Each pair prints one slash, so 3 companies with 2 branches give 6: the rows are still there
    // after the text above.
    EXPECT_EQ(Pares({}, {}).count(QLatin1Char('/')), 6);
}

TEST_F(EmpresaEstab, NoDoParSobONoDaEmpresa)
{
    TnTreeMessager arvore;
    TnControleMensagem controle;
    controle.SetTree(&arvore);
    const TnNoMensagem a = CriarNoEstab(controle, 1, QStringLiteral("EMPRESA UM"), 1, QStringLiteral("MATRIZ"));
    const TnNoMensagem b = CriarNoEstab(controle, 1, QStringLiteral("EMPRESA UM"), 2, QStringLiteral("FILIAL"));
    EXPECT_EQ(CriarNoEstab(controle, 1, QStringLiteral("EMPRESA UM"), 2, QStringLiteral("FILIAL")), b);
    controle.AddAviso(QStringLiteral("feito"), b);
    EXPECT_NE(a, b);
    EXPECT_EQ(controle.NoChave(ChaveNoEstab(1, 2), QString()), b);
    // Three calls for company 1 print its line once, and the notice hangs under branch 2, the node
    // it was given.
    EXPECT_EQ(arvore.Texto(), QStringLiteral("[EMPRESA] 0001 - EMPRESA UM\n  [INFO] 0001 - MATRIZ\n  [INFO] 0002 - FILIAL\n"
                                             "    [AVISO] feito\n"));
}

} // namespace
