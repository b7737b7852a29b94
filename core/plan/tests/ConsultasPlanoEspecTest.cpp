// Lookups over company-plan tables: the composed account line of the second chart lookup
// (whole within its 85 characters, "." marking analytic accounts, the selected company only),
// and the language and nickname-adjustment lookups reading their tables on both engines.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornDCAJUSTARAPELIDOPLANOESPECTMP_U.h"
#include "core/plan/VornDCPlanoEspecIdioma_U.h"
#include "core/plan/VornDCPlanoEspecLumo_U.h"

#include <QDate>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {

// SetUp pairs these names with the lookup classes by index, while TearDown just walks the array. A
// new name therefore needs its own registration in SetUp at the same index, and reordering the
// array would register a class under another's name.
const char* const kClasses[] = {"TVornDCPlanoEspecLumo", "TVornDCPlanoEspecIdioma", "TVornDCAJUSTARAPELIDOPLANOESPECTMP"};

class ConsultasPlanoEspecTest : public BancoPlanoPadrao
{
protected:
    void SetUp() override
    {
        // The base fixture goes up first here and comes down last in TearDown, so the lookup names
        // are registered strictly inside its lifetime.
        BancoPlanoPadrao::SetUp();
        using Nutilform::TnTipoClasse;
        Nutilform::nRegisterClass<TVornDCPlanoEspecLumo>(QString::fromLatin1(kClasses[0]), TnTipoClasse::Consulta);
        Nutilform::nRegisterClass<TVornDCPlanoEspecIdioma>(QString::fromLatin1(kClasses[1]), TnTipoClasse::Consulta);
        Nutilform::nRegisterClass<TVornDCAJUSTARAPELIDOPLANOESPECTMP>(QString::fromLatin1(kClasses[2]), TnTipoClasse::Consulta);
    }
    void TearDown() override
    {
        for (const char* c : kClasses)
            Nutilform::nUnRegisterClass(QString::fromLatin1(c));
        BancoPlanoPadrao::TearDown();
    }
    // The open lookup's rows: the named fields joined by "|", rows in the dataset's order.
    static QStringList Linhas(TnDMClientDataSet& dm, const QStringList& campos)
    {
        // Moves the dataset's own cursor from First to Eof, so a caller that needs a current row
        // afterwards must position it again. An empty dataset gives an empty list.
        QStringList l;
        TnClientDataSet& ds = *dm.nClientDataSet;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList c;
            for (const QString& f : campos)
                c << ds.FieldByName(f)->AsString();
            l << c.join('|');
        }
        return l;
    }
};

TEST_F(ConsultasPlanoEspecTest, LinhaDaContaComposta)
{
    const QString classif30 = "1.2.3.4.5.6.7.8.9.10.11.12.134";
    // The 33-character text is padded with dots to 49 and closed by "Z", which makes 50. A
    // composed line cut by even one character would lose the "Z" and fail the comparison.
    const QString descr50 = QString("DESCRICAO DE CINQUENTA CARACTERES").leftJustified(49, '.') + "Z";
    ASSERT_EQ(classif30.size(), 30);
    Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, APELIDOCONTA) values "
         "(1, 1, 1, '1', 'ATIVO', 'AT'), (1, 11, 2, '1.1.01', 'CAIXA', 'CX'), (2, 12, 2, '1.1.02', 'OUTRA EMPRESA', 'OE')");
    // No nickname is given, so this row must end in an empty field after the last "|". The account
    // number is too large for 32 bits and must still come back digit by digit.
    Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, 9999999999, 2, ?, ?)",
         {classif30, descr50});
    auto dm = Abrir<TVornDCPlanoEspecLumo>("TVornDCPlanoEspecLumo");
    // The analytic separator, two spaces, a dot and two spaces, takes 5 characters, so the longest
    // line is 30 + 5 + 50 = 85. A synthetic account has 5 plain spaces there, which keeps the
    // descriptions in step. Account 12 belongs to company 2 and must not appear.
    EXPECT_EQ(Linhas(*dm, {"CONTACTB", "TIPOCONTA", "DESCRCONTA", "APELIDOCONTA"}),
              QStringList({"1|1|1     ATIVO|AT", "11|2|1.1.01  .  CAIXA|CX",
                           "9999999999|2|" + classif30 + "  .  " + descr50 + "|"}));
    EXPECT_EQ(dm->nClientDataSet->FieldByName("DESCRCONTA")->Size(), 85);
}

TEST_F(ConsultasPlanoEspecTest, IdiomasEAjusteDeApelidos)
{
    Exec("insert into IDIOMA (CODIGOIDIOMA, DESCRIDIOMA) values (2, 'INGLES')");
    // 3000000000 is above 2147483647, the signed 32-bit limit, so an account read as a plain int
    // would not match the expected row.
    Exec("insert into PLANOESPECIDIOMA (CODIGOEMPRESA, CONTACTB, CODIGOIDIOMA, DESCRCONTA) values (1, 3000000000, 2, 'CASH')");
    // The row with ID 2 is inserted before ID 1, yet the lookup must return ID 1 first, so
    // insertion order cannot satisfy the test. ORDENACAO 4000000000 again needs more than a signed
    // 32-bit integer.
    Exec("insert into AJUSTARAPELIDOPLANOESPECTMP (CODIGOEMPRESA, CODIGOESTAB, CODIGOUSUARIO, ID, REGISTRO, DATA, NATUREZA, "
         "TIPO, NIVEL, ORDENACAO, CLASSIFICACAO, CLASSIFICACAOANT, DESCRICAO) values "
         "(1, 1, 5, 2, 'I050', ?, 1, 'A', 3, 4000000000, '1.1.01', '1.1', 'CAIXA'), "
         "(1, 1, 5, 1, 'I050', ?, 1, 'S', 2, 10, '1.1', '1', 'CIRCULANTE')",
         {QDate(2026, 1, 1), QDate(2026, 1, 1)});
    auto idiomas = Abrir<TVornDCPlanoEspecIdioma>("TVornDCPlanoEspecIdioma");
    EXPECT_EQ(Linhas(*idiomas, {"CODIGOEMPRESA", "CONTACTB", "CODIGOIDIOMA", "DESCRCONTA"}),
              QStringList({"1|3000000000|2|CASH"}));
    auto ajuste = Abrir<TVornDCAJUSTARAPELIDOPLANOESPECTMP>("TVornDCAJUSTARAPELIDOPLANOESPECTMP");
    EXPECT_EQ(Linhas(*ajuste, {"ID", "TIPO", "NIVEL", "ORDENACAO", "CLASSIFICACAO", "CLASSIFICACAOANT", "DESCRICAO"}),
              QStringList({"1|S|2|10|1.1|1|CIRCULANTE", "2|A|3|4000000000|1.1.01|1.1|CAIXA"}));
}

} // namespace
