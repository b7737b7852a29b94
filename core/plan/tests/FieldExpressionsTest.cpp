// The accounting field-expression functions, called by name through the host registry.
#include "BancoProdutoTeste.h"

#include "core/plan/VornFieldExpressions_U.h"
#include "host/core/Decimal.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NFieldExpression_U.h"

using namespace ProdutoTeste;

namespace {
// Seed dates are written in ISO form, while the functions under test receive day/month/year text
// such as "15/06/2025".
QDate D(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }
// Registering and unregistering must use the same library name, so it is kept in one place.
const QString kBiblioteca = QStringLiteral("TesteFuncoes");

// Arguments travel as text, numbers and dates included, so the cases can also pass malformed
// values such as "x" or "".
QVariant F(const char* nome, const QStringList& args)
{
    return FieldExpressionFunctions().Executar(QString::fromLatin1(nome), args);
}

struct Caso
{
    const char* nome;
    QStringList args;
    QVariant esperado;     // invalid = no value
};

class Funcoes : public BancoProduto
{
protected:
    // Company 1 follows plan 4 and uses lots and cost centres; company 2 has no plan and has the
    // opposite cost centre and origin settings. Most yes/no functions can thus be asked once for
    // each answer. Company 8 holds the largest 64-bit account code, which leaves no room for a
    // next one.
    void SetUp() override
    {
        BancoProduto::SetUp();
        VornFieldExpressions::Registrar(kBiblioteca);
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC, UTILLOTE, "
             "UTILCENTROCUSTO, INFORMAORIGEMLCTOCTB) values (1, 4, ?, ?, '1', '1', '0')",
             {D("2026-01-01"), D("2026-12-31")});
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC, UTILCENTROCUSTO, "
             "INFORMAORIGEMLCTOCTB) values (2, ?, ?, '0', '1')",
             {D("2026-01-01"), D("2026-12-31")});
        Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
             "values (1, 1, 1, '1', 'ATIVO')");
        Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
             "values (1, 3, 1, '3', 'RESULTADO')");
        Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
             "values (8, 9223372036854775807, 1, '1', 'ULTIMA')");
    }
    void TearDown() override
    {
        // The functions are removed before the base class tears down, in the reverse order of
        // SetUp.
        VornFieldExpressions::Desregistrar(kBiblioteca);
        BancoProduto::TearDown();
    }
    // Runs a table of cases and compares in three ways, depending on the expected value. An
    // invalid one demands an invalid result, a Decimal is compared as a Decimal, and the rest is
    // compared as text.
    void Verificar(const std::vector<Caso>& casos)
    {
        for (const Caso& c : casos) {
            const QVariant r = F(c.nome, c.args);
            const std::string id = std::string(c.nome) + "(" + c.args.join(',').toStdString() + ")";
            if (!c.esperado.isValid()) {
                EXPECT_FALSE(r.isValid()) << id << " = " << r.toString().toStdString();
            } else if (c.esperado.canConvert<Decimal>() && c.esperado.typeId() == qMetaTypeId<Decimal>()) {
                EXPECT_EQ(Decimal::FromVariant(r), c.esperado.value<Decimal>()) << id;
            } else {
                // Comparing text lets 4 match whatever integer type the function returns. The
                // price is that "" also matches a null or invalid result, so tests that care about
                // the difference check the type separately.
                EXPECT_EQ(r.toString(), c.esperado.toString()) << id;
            }
        }
    }
};
} // namespace

TEST_F(Funcoes, TodasRegistradasNaOrdem)
{
    const auto& lista = TVornFieldExpressions::Funcoes();
    // Asserted, not expected, because front and back below are undefined on an empty list. Adding
    // a function means changing this count.
    ASSERT_EQ(lista.size(), 32u);
    EXPECT_EQ(lista.front().first, "PEGARTEMLOTECTB");
    EXPECT_EQ(lista.back().first, "BUSCARTIPOPESQUISA");
    for (const auto& f : lista)
        EXPECT_TRUE(FieldExpressionFunctions().Existe(f.first)) << f.first.toStdString();
}

TEST_F(Funcoes, PlanoEConfiguracao)
{
    // Company 5 has an entry in lot 7 and no accounts, which separates the functions that look at
    // entries from those that look at the chart.
    Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, VALORLCTOCTB, DATAHORALCTOCTB, "
         "ORIGEMDADO, CODIGOLOTECTB) values (5, 1, 1, ?, 10, ?, 2, 7)",
         {D("2026-01-10"), QDateTime(D("2026-01-10"), QTime(10, 0))});
    // INCREMENTARVALOR takes a table, a field and a company and gives the highest code plus one.
    // Company 1 has accounts 1 and 3, so the answer is 4, and company 9 has none, so it is 1. A
    // table name with extra text gives no value, and so does company 8, where adding one would
    // overflow.
    Verificar({
        {"TEMPLANOESPEC", {"1"}, true}, {"TEMPLANOESPEC", {"2"}, false}, {"TEMPLANOESPEC", {"x"}, false},
        {"TEMLCTOCTB", {"1"}, true},        // accounts and no entries: as TEMPLANOESPEC
        {"TEMLCTOCTB", {"5"}, true},        // entries without a chart
        {"TEMLCTOCTB", {"2"}, false},
        {"USAPLANOPADRAO", {"1"}, true}, {"USAPLANOPADRAO", {"2"}, false}, {"USAPLANOPADRAO", {"9"}, false},
        {"HABILITARMASCARAPLANOESPEC", {"1", "1"}, false}, {"HABILITARMASCARAPLANOESPEC", {"1", "2"}, true},
        {"HABILITARMASCARAPLANOESPEC", {"2", "1"}, true},
        {"EMPRESAINFORMALOTECTB", {"1"}, true}, {"EMPRESAINFORMALOTECTB", {"2"}, false},
        {"EMPRESAINFORMALOTECTB", {"0"}, false},
        {"EMPRESAINFORMAORIGEM", {"2"}, true}, {"EMPRESAINFORMAORIGEM", {"1"}, false},
        {"PEGARTEMLOTECTB", {"5", "7"}, true}, {"PEGARTEMLOTECTB", {"5", "8"}, false},
        {"PEGARTEMLOTECTB", {"0", "7"}, false},
        {"HABILITARMASCARAPLANOPADRAO", {"0", "1"}, true},
        {"HABILITARMASCARAPLANOPADRAO", {"4", "1"}, false},   // a company of plan 4 has account "1"
        {"HABILITARMASCARAPLANOPADRAO", {"4", "2"}, true},
        {"INCREMENTARVALOR", {"PLANOESPEC", "NOMECONTACTB", "1"}, 4},
        {"INCREMENTARVALOR", {"PLANOESPEC", "NOMECONTACTB", "9"}, 1},
        {"INCREMENTARVALOR", {"PLANOESPEC;X", "NOMECONTACTB", "1"}, QVariant()},
        {"INCREMENTARVALOR", {"PLANOESPEC", "NOMECONTACTB", "8"}, QVariant()},   // past the largest code
    });
}

TEST_F(Funcoes, SugerirDatasDoExercicio)
{
    // The suggestion follows the current year, so the expected dates are computed and not fixed.
    // The keyword is case-sensitive: "datainicial" gives no value.
    const int ano = QDate::currentDate().year();
    Verificar({
        {"SUGERIRDATAINIFIMEXERC", {"DATAINICIAL"}, QDate(ano, 1, 1)},
        {"SUGERIRDATAINIFIMEXERC", {"DATAFINAL"}, QDate(ano, 12, 31)},
        {"SUGERIRDATAINIFIMEXERC", {"datainicial"}, QVariant()},
        {"SUGERIRDATAINIFIMEXERC", {"OUTRA"}, QVariant()},
    });
}

TEST_F(Funcoes, CentrosDeCustoEMascaras)
{
    // Company 1 has masks for groups 1 and 2 and none for 3, and company 2 has one for group 1
    // only. The gaps are what the cases without a mask use.
    Exec("insert into CFGCENTROCUSTO (CODIGOEMPRESA, MASCGRUPO1, MASCGRUPO2) values (1, '9.99.999', '9.9')");
    Exec("insert into CFGCENTROCUSTO (CODIGOEMPRESA, MASCGRUPO1) values (2, '9.9')");
    Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, CLASSIFCENTROCUSTO, DESCRCENTROCUSTO) "
         "values (1, 10, '1', 'ADMINISTRACAO')");
    Exec("insert into PLANOREFERENCIAL (CODIGOPLANOREFER, DESCRPLANOREFER, MASCCLASSIF) values (3, 'RFB', '9.99.99')");
    Exec("insert into PLANOREFERENCIAL (CODIGOPLANOREFER, DESCRPLANOREFER) values (4, 'SEM MASCARA')");
    Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB) values (12, 'PAGTO FORNECEDOR')");
    // The logged company has to be set before the cases run, because USACENTROCUSTO answers from
    // it.
    SetExternalVar("gCodigoEmpresa", "1");
    // The first character of the classification picks the group: "1.01" gives the mask of group 1
    // and "2" that of group 2. Formatting 101001 splits it into 1, 01 and 001, the shape of
    // 9.99.999. An unknown reference plan or history code gives an empty text, not an error.
    Verificar({
        {"CLASSIFICACAOUSACENTROCUSTO", {"1", "1"}, false}, {"CLASSIFICACAOUSACENTROCUSTO", {"1", "2"}, true},
        {"CLASSIFICACAOUSACENTROCUSTO", {"2", "1"}, true},
        {"PEGARMASCARACFGEMP", {"1.01", "1"}, "9.99.999"}, {"PEGARMASCARACFGEMP", {"2", "1"}, "9.9"},
        {"PEGARMASCARACFGEMP", {"X", "1"}, "9.99.999"},      // not a digit: group 1
        {"PEGARMASCARACFGEMP", {"3", "1"}, ""},              // group without a mask
        {"PEGARMASCARACFGEMP", {"1.01", "2"}, "1.01"},       // company without cost centres
        {"FORMATAMASKCLASSIF", {"1", "101001"}, "1.01.001"}, {"FORMATAMASKCLASSIF", {"2", "101"}, "101"},
        {"PEGARMASCARAPLCONTASREF", {"3"}, "9.99.99"}, {"PEGARMASCARAPLCONTASREF", {"4"}, ""},
        {"PEGARMASCARAPLCONTASREF", {"abc"}, ""},
        {"PEGARDESCRICAOHISTORICO", {"12"}, "PAGTO FORNECEDOR"}, {"PEGARDESCRICAOHISTORICO", {"13"}, ""},
        {"USACENTROCUSTO", {"2"}, true},                     // the logged company (1) answers
    });
    // The same function is asked again with the roles swapped. With company 2 logged, argument "1"
    // answers false although company 1 uses cost centres, so the argument has no influence.
    SetExternalVar("gCodigoEmpresa", "2");
    Verificar({{"USACENTROCUSTO", {"1"}, false}});
}

TEST_F(Funcoes, MoedaFuncional)
{
    // Establishment 1 has a closed period covering 2025, and establishment 2 an open one starting
    // in 2026. Entry 40 belongs to establishment 2, and entry 41 to establishment 3, which has no
    // option at all.
    Exec("insert into OPCAOMOEDAFUNCIONAL (CODIGOEMPRESA, CODIGOESTAB, DATAINICIAL, DATAFINAL, CODIGOMOEDA) "
         "values (1, 1, ?, ?, 220)", {D("2025-01-01"), D("2025-12-31")});
    Exec("insert into OPCAOMOEDAFUNCIONAL (CODIGOEMPRESA, CODIGOESTAB, DATAINICIAL, CODIGOMOEDA) "
         "values (1, 2, ?, 978)", {D("2026-01-01")});
    const QDateTime agora(D("2026-01-10"), QTime(9, 0));
    Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, VALORLCTOCTB, DATAHORALCTOCTB, "
         "ORIGEMDADO) values (1, 40, 2, ?, 10, ?, 2)", {D("2026-01-10"), agora});
    Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, VALORLCTOCTB, DATAHORALCTOCTB, "
         "ORIGEMDADO) values (1, 41, 3, ?, 10, ?, 2)", {D("2026-01-10"), agora});
    // The dates probe the edges: 01/01/2026 is the day after the closed period and 31/12/2025 the
    // day before the open one, and both give false. The VALIDA functions receive an entry key and
    // reach the establishment through it, so 40 passes while 41 and the missing 99 do not.
    // Unreadable or empty arguments answer false.
    Verificar({
        {"UTILIZAMOEDAFUNC", {"1", "1", "15/06/2025"}, true}, {"UTILIZAMOEDAFUNC", {"1", "1", "01/01/2026"}, false},
        {"UTILIZAMOEDAFUNC", {"1", "2", "31/12/2030"}, true}, {"UTILIZAMOEDAFUNC", {"1", "2", "31/12/2025"}, false},
        {"UTILIZAMOEDAFUNC", {"1", "2", "xx"}, false}, {"UTILIZAMOEDAFUNC", {"2", "1", "15/06/2025"}, false},
        {"VALIDAMOEDAFUNC", {"1", "15/01/2026", "40"}, true}, {"VALIDAMOEDAFUNC", {"1", "15/01/2026", "41"}, false},
        {"VALIDAMOEDAFUNC", {"1", "15/01/2026", "99"}, false}, {"VALIDAMOEDAFUNC", {"1", "", "40"}, false},
        {"VALIDAMOEDAFUNCSEMDATA", {"1", "40"}, true}, {"VALIDAMOEDAFUNCSEMDATA", {"1", "41"}, false},
        {"VALIDAMOEDAFUNCSEMDATA", {"", "40"}, false},
    });
}

TEST_F(Funcoes, DiferencaContabilGerencial)
{
    const QDateTime agora(D("2026-01-10"), QTime(9, 0));
    // Entry 50 has 1000.10 posted and 333.37 + 333.33 = 666.70 apportioned, which leaves 333.40.
    Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, VALORLCTOCTB, DATAHORALCTOCTB, "
         "ORIGEMDADO, CONTACTBDEB) values (1, 50, 1, ?, 1000.10, ?, 2, 31)", {D("2026-01-10"), agora});
    Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, VALORLCTOCTB, DATAHORALCTOCTB, "
         "ORIGEMDADO, CONTACTBDEB) values (1, 51, 1, ?, 0.30, ?, 2, 31)", {D("2026-01-10"), agora});
    const char* ger = "insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, "
                      "DATALCTOCTB, VALORLCTOGER, ORIGEMDADO) values (1, ?, 1, ?, 31, ?, ?, 1)";
    Exec(ger, {50, 1, D("2026-01-10"), 333.37});
    Exec(ger, {50, 2, D("2026-01-10"), 333.33});
    // 0.1 and 0.2 against 0.30 leave a tiny remainder in binary floating point. The case expects
    // no value at all, so the subtraction must be exact in decimal.
    Exec(ger, {51, 1, D("2026-01-10"), 0.1});
    Exec(ger, {51, 2, D("2026-01-10"), 0.2});
    // A zero company or key answers 0, while a real key with nothing left to apportion answers
    // with no value. Callers can tell the two apart, so they must not be merged.
    Verificar({
        {"DIFERENCAVLRCONTABILGERENCIAL", {"1", "50"}, QVariant::fromValue(Decimal::FromText(u"333.40"))},
        {"DIFERENCAVLRCONTABILGERENCIAL", {"1", "51"}, QVariant()},     // fully apportioned: no value
        {"DIFERENCAVLRCONTABILGERENCIAL", {"0", "50"}, 0}, {"DIFERENCAVLRCONTABILGERENCIAL", {"1", "0"}, 0},
        {"DIFERENCAVLRCONTABILGERENCIAL", {"1", "52"}, QVariant()},     // no entry, nothing apportioned
    });
}

TEST_F(Funcoes, DemonstracoesPorTipoDeGrupo)
{
    // Company 1 gives its groups 1, 2 and 3 the types 1, 2 and 3 and uses just DRE and DLPA. Plan
    // 4 leaves group 2 without a type and uses DRE and DOAR.
    Exec("insert into CFGPLANOESPEC (CODIGOEMPRESA, TIPOGRUPO1, TIPOGRUPO2, TIPOGRUPO3, CODIGODRE, CODIGODLPA) "
         "values (1, 1, 2, 3, 7, 8)");
    Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, TIPOGRUPO1, TIPOGRUPO3, CODIGODRE, CODIGODOAR) "
         "values (4, 1, 3, 7, 9)");
    // Two conditions must hold: the type of the account's group, taken from the first digit, has
    // to suit the statement, and the statement has to be configured. "3.1" with ntdDRE meets both
    // and "1.1" fails on the type. "1.1" with ntdDOAR is false for company 1, which has no DOAR,
    // and true for plan 4, which has one. Empty arguments and unknown statement names give false.
    Verificar({
        {"HABILITARDEMONSTCTBCONTAPLANOESPEC", {"3.1", "1", "ntdDRE"}, true},
        {"HABILITARDEMONSTCTBCONTAPLANOESPEC", {"1.1", "1", "ntdDRE"}, false},
        {"HABILITARDEMONSTCTBCONTAPLANOESPEC", {"2.3", "1", "ntdDLPA"}, true},
        {"HABILITARDEMONSTCTBCONTAPLANOESPEC", {"1.1", "1", "ntdDOAR"}, false},   // statement not used
        {"HABILITARDEMONSTCTBCONTAPLANOESPEC", {"4.1", "1", "ntdDRE"}, false},    // group without a type
        {"HABILITARDEMONSTCTBCONTAPLANOESPEC", {"", "1", "ntdDRE"}, false},
        {"HABILITARDEMONSTCTBCONTAPLANOESPEC", {"3.1", "", "ntdDRE"}, false},
        {"HABILITARDEMONSTCTBCONTAPLANOESPEC", {"3.1", "1", "ntdXYZ"}, false},
        {"HABILITARDEMONSTCTBCONTAPLANOPADRAO", {"3.1", "4", "ntdDRE"}, true},
        {"HABILITARDEMONSTCTBCONTAPLANOPADRAO", {"1.1", "4", "ntdDOAR"}, true},
        {"HABILITARDEMONSTCTBCONTAPLANOPADRAO", {"3.1", "0", "ntdDRE"}, false},
    });
}

TEST_F(Funcoes, PercentualRateadoDoContrato)
{
    const char* contrato = "insert into CONTRATOEXPLORACAO (CODIGOIMOVEL, SEQCONTRATOEXPLORACAO, TIPOEXPLORACAO, "
                           "PERCEXPLORACAO, DATAINICIAL) values (1, ?, ?, ?, ?)";
    Exec(contrato, {1, 2, 50, D("2026-01-01")});
    Exec(contrato, {2, 2, 50, D("2026-01-01")});
    Exec(contrato, {3, 1, 100, D("2026-01-01")});
    // Only contract 2 has a counterpart row, so contract 1, with the same type and percentage,
    // shows the result without one.
    Exec("insert into CONTRATOEXPLORACAODET (CODIGOIMOVEL, SEQCONTRATOEXPLORACAO, SEQ, CODIGOPESSOA, PERCCONTRAPARTE, "
         "PERCRATEIOCONTRAPARTE) values (1, 2, 1, 40, 24.99, 49.97)");
    // Expected decimals are built from text so that 50.03 does not pass through a double.
    const auto dec = [](const char16_t* t) { return QVariant::fromValue(Decimal::FromText(t)); };
    // With 49.97 already apportioned in contract 2, the answer is what is left of one hundred: 100
    // - 49.97 = 50.03.
    Verificar({
        {"PEGARTOTALPERCENTUALRATEADO", {"1", "1", "25"}, dec(u"50")},
        {"PEGARTOTALPERCENTUALRATEADO", {"1", "2", "25"}, dec(u"50.03")},
        {"PEGARTOTALPERCENTUALRATEADO", {"1", "3", "25"}, 100},
        {"PEGARTIPOEXPLORACAO", {"1", "3"}, 1},
    });
    // Contract 9 does not exist. isNull is true for a null value and for an invalid one, so this
    // check accepts either.
    EXPECT_TRUE(F("PEGARTIPOEXPLORACAO", {"1", "9"}).isNull());
}

TEST_F(Funcoes, PlanoPadraoRegrasDemonstracoesEGrupos)
{
    // company 1 follows plan 4 (range up to 899), company 6 plan 5 without an end, company 2 none
    Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, CONTAINICIAL, CONTAFINAL) values (4, 1, 899)");
    Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, CONTAINICIAL) values (5, 1)");
    Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) values (6, 5, ?, ?)",
         {D("2026-01-01"), D("2026-12-31")});
    const char* regra = "insert into PLESPREGRAAUDCTB (CODIGOEMPRESA, CODIGOREGRAAUDCTB, DESCRREGRAAUDCTB, ORIGEMDADO) "
                        "values (?, ?, 'REGRA', 2)";
    // Company 3 has codes 900 and 905, so its next is 906 and the gap is not filled. The 7000 of
    // company 1 must not leak into the other companies, and company 2, without rules, starts at 1.
    Exec(regra, {3, 900});
    Exec(regra, {3, 905});
    Exec(regra, {1, 7000});
    Exec("insert into CFGDRE (CODIGODRE, DESCRDRE, MASCCLASSIFDRE) values (7, 'DRE', '9.99.999')");
    Exec("insert into CFGDRE (CODIGODRE, DESCRDRE) values (8, 'SEM MASCARA')");
    // Type 4 makes statement 6 answer false to PEGARTIPODEMONSTRACAODRE, while 7, seeded without
    // naming a type, answers true.
    Exec("insert into CFGDRE (CODIGODRE, DESCRDRE, TIPODEMONSTRACAO) values (6, 'DFC', 4)");
    Exec("insert into DRE (CODIGODRE, CONTADRE, CLASSIFCONTADRE, DESCRCONTADRE, TIPOCONTADRE) "
         "values (7, 10, '1', 'RECEITA', 2)");
    Exec("insert into PLANOGRUPOEMPRESACFG (CODIGOPLANOGRUPOEMP, DESCRPLANOGRUPOEMP, MASCCLASSIFPLANO) "
         "values (1, 'HOLDING', '9.9.99')");
    Exec("insert into PLANOGRUPOEMPRESACFG (CODIGOPLANOGRUPOEMP, DESCRPLANOGRUPOEMP) values (2, 'SEM MASCARA')");
    // Group plan 1 has an account and plan 2 has none. USAPLANOCONTASHOLDING is false for the plan
    // with accounts and true for the empty one and for an empty argument.
    Exec("insert into PLANOGRUPOEMPRESACONTAS (CODIGOPLANOGRUPOEMP, CODIGOCONTAGRUPOEMP, TIPOCONTA, CLASSIFCONTA, "
         "DESCRCONTA) values (1, 1, 1, '1', 'ATIVO')");
    // INTERVALOPLANOPADRAOMAX has three outcomes to keep apart: the plan's end (899), 0 when the
    // plan exists with a null end, and no value when the company has no plan or no configuration.
    // Table names are accepted in mixed case, as "PlEspRegraAudCtb" shows.
    Verificar({
        {"INTERVALOPLANOPADRAOMAX", {"1"}, 899},
        {"INTERVALOPLANOPADRAOMAX", {"6"}, 0},          // the plan's end is null
        {"INTERVALOPLANOPADRAOMAX", {"2"}, QVariant()}, // no standard plan
        {"INTERVALOPLANOPADRAOMAX", {"9"}, QVariant()}, // no configuration
        {"PLESPREGRAAUDCTBTEMREGISTRO", {"3"}, true}, {"PLESPREGRAAUDCTBTEMREGISTRO", {"2"}, false},
        {"INCREMENTARVALOR", {"PlEspRegraAudCtb", "NOMECODIGOREGRAAUDCTB", "3"}, 906},
        {"INCREMENTARVALOR", {"PlEspRegraAudCtb", "NOMECODIGOREGRAAUDCTB", "3"}, 906},   // nothing reserved
        {"INCREMENTARVALOR", {"PlEspRegraAudCtb", "NOMECODIGOREGRAAUDCTB", "2"}, 1},
        {"PEGARTIPOCONTADRE", {"7", "10"}, 2},
        {"PEGARTIPODEMONSTRACAODRE", {"7"}, true}, {"PEGARTIPODEMONSTRACAODRE", {"6"}, false},
        {"PEGARTIPODEMONSTRACAODRE", {"9"}, false}, {"PEGARTIPODEMONSTRACAODRE", {"X"}, false},
        {"PEGARMASCARADRE", {"7"}, "9.99.999"}, {"PEGARMASCARADRE", {"8"}, ""}, {"PEGARMASCARADRE", {"9"}, ""},
        {"PEGARMASCARACFGGRUPOEMPHOLD", {"1"}, "9.9.99"}, {"PEGARMASCARACFGGRUPOEMPHOLD", {"2"}, ""},
        {"PEGARMASCARACFGGRUPOEMPHOLD", {"3"}, ""},
        {"USAPLANOCONTASHOLDING", {""}, true}, {"USAPLANOCONTASHOLDING", {"1"}, false},
        {"USAPLANOCONTASHOLDING", {"2"}, true},
    });
    // A line missing from statement 7 and a statement that does not exist must both give a valid
    // variant holding null. Verificar cannot express that, since its empty expectation means
    // invalid.
    for (const QStringList& linha : {QStringList{"7", "11"}, QStringList{"9", "10"}}) {
        const QVariant v = F("PEGARTIPOCONTADRE", linha);
        EXPECT_TRUE(v.isValid() && v.isNull()) << linha.join(',').toStdString();
    }
    // In the table above, "" would also match a null or invalid variant. These checks make sure
    // that a null mask and a missing group plan both come back as a real string.
    EXPECT_EQ(F("PEGARMASCARADRE", {"8"}).typeId(), QMetaType::QString);
    EXPECT_EQ(F("PEGARMASCARACFGGRUPOEMPHOLD", {"3"}).typeId(), QMetaType::QString);
}
