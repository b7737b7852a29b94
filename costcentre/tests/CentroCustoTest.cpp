// Cost centres: the equality filter of lookups, the group masks and their freezing, the
// hierarchy and mask rules of centres, typed classifications, the managerial-entry lookup and
// the library start-up.
#include "CentroCustoTeste.h"

#include "costcentre/HostCentroCusto_U.h"
#include "costcentre/VornCoreCostCentre_U.h"
#include "costcentre/VornDCCentroCustoLctoGer_U.h"
#include "costcentre/VornDCCentroCusto_U.h"
#include "costcentre/VornDMCentroCusto_U.h"
#include "costcentre/VornDMCfgCentroCusto_U.h"
#include "costcentre/WoconstsCentroCusto_U.h"
#include "host/core/Formatacao_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NFrmConGridPlanos_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/product/Nutilproduto_U.h"

#include <algorithm>

namespace {

using CentroCustoTeste::Fixture;
using VornCentroCusto::LerFiltroIgualdades;

// The lists set how a value is read: a CONTACTB of '7' comes back as 7, while a DESCRCENTROCUSTO
// must be quoted text. A field in neither list, such as APELIDO, makes the whole filter fail.
const QStringList kNumericos{"CODIGOEMPRESA", "CONTACTB", "CODIGOCENTROCUSTO"};
const QStringList kTextos{"DESCRCENTROCUSTO"};

// Accepted filters are compared pair by pair in the order written, so the reader must keep that
// order and neither sort nor merge the conditions.
TEST(FiltroIgualdades, LidosEstritamente)
{
    // Expected pairs are flattened as field, value, field, value. The rows with "and" or an equals
    // sign inside quotes show that quoted text is skipped as a whole before the next condition is
    // looked for, and a doubled quote stands for one quote.
    const struct { const char* filtro; QVariantList esperado; } aceitos[] = {
        {"", {}},
        {"   ", {}},
        {"CODIGOEMPRESA = 1 and CONTACTB = 123", {"CODIGOEMPRESA", 1, "CONTACTB", 123}},
        {"codigoempresa=1   AND   contactb=123", {"CODIGOEMPRESA", 1, "CONTACTB", 123}},
        {"t_t.CODIGOEMPRESA = 1", {"CODIGOEMPRESA", 1}},
        {"CONTACTB = 12345678901234", {"CONTACTB", Q_INT64_C(12345678901234)}},
        {"DESCRCENTROCUSTO = 'Sand and Co' and CODIGOEMPRESA = 1", {"DESCRCENTROCUSTO", "Sand and Co", "CODIGOEMPRESA", 1}},
        {"DESCRCENTROCUSTO = 'O''Brien'and CONTACTB = '7'", {"DESCRCENTROCUSTO", "O'Brien", "CONTACTB", 7}},
        {"DESCRCENTROCUSTO = 'CONTACTB = 9'", {"DESCRCENTROCUSTO", "CONTACTB = 9"}},
    };
    for (const auto& c : aceitos) {
        QVariantList lido;
        for (const auto& p : LerFiltroIgualdades(QString::fromUtf8(c.filtro), kNumericos, kTextos))
            lido << p.campo << p.valor;
        // A fatal check, because the loop below indexes the expected list by the size of the one
        // read. The values are then compared as text, so 1 matches whether it is held as a 32-bit
        // or a 64-bit number.
        ASSERT_EQ(lido.size(), c.esperado.size()) << c.filtro;
        for (int i = 0; i < lido.size(); ++i)
            EXPECT_EQ(lido[i].toString(), c.esperado[i].toString()) << c.filtro;
    }
    // Besides foreign operators, these rows pin the joints: a number must be separated from the
    // following "and", although a closing quote need not be. A trailing "and", a repeated field,
    // an unclosed quote and leftover text after the last condition are refused too.
    const char* recusados[] = {
        "CODIGOEMPRESA = 1 or 1 = 1",     "CODIGOEMPRESA = 1; delete from CENTROCUSTO",
        "CODIGOEMPRESA = 1andCONTACTB = 2", "CODIGOEMPRESA = 'x'",
        "APELIDO = 1",                    "CODIGOEMPRESA = 1 and CODIGOEMPRESA = 2",
        "CODIGOEMPRESA = 1 and",          "CODIGOEMPRESA 1",
        "DESCRCENTROCUSTO = 'aberto",     "CODIGOEMPRESA > 1",
        "(CODIGOEMPRESA = 1)",            "CODIGOEMPRESA = 1 and CONTACTB = 2 andx",
    };
    for (const char* f : recusados)
        EXPECT_THROW(LerFiltroIgualdades(QString::fromUtf8(f), kNumericos, kTextos), Exception) << f;
}

TEST(ClassificacaoNaMascara, NiveisCompletos)
{
    // A classification may stop at any level of the mask but not inside one: under "9.99.999" both
    // "1.01" and "1.01.001" pass, while "1.01.01" fails because the third level needs three
    // digits. A trailing dot, missing dots, a level beyond the mask, an empty classification and
    // an empty mask all fail.
    const struct { const char* classif; const char* mascara; bool ok; } casos[] = {
        {"1", "9.99.999", true},       {"1.01", "9.99.999", true}, {"1.01.001", "9.99.999", true},
        {"1.1", "9.99.999", false},    {"1.01.01", "9.99.999", false}, {"1.01.001.1", "9.99.999", false},
        {"101", "9.99.999", false},    {"1.01.", "9.99.999", false}, {"3.01", "9.99", true}, {"", "9.99", false},
        {"1", "", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(VornCentroCusto::ClassificacaoNaMascara(c.classif, c.mascara), c.ok) << c.classif << " " << c.mascara;
}

// ---------------------------------------------------------------- masks

class MascarasTest : public Fixture
{
protected:
    // Posts a new configuration of company 1 with these masks (group -> mask) and natures;
    // answers the refusal ("" when saved) and its field.
    QString Gravar(const QMap<int, QString>& mascaras, const QMap<int, int>& naturezas = {}, QString* campo = nullptr)
    {
        // A register is opened afresh for each call, so a record left pending by a refused post
        // dies with it and cannot reach the next case.
        auto dm = Abrir<TVornDMCfgCentroCusto>("TVornDMCfgCentroCusto");
        TnClientDataSet* ds = dm->nClientDataSet.get();
        return Erro([&] {
            ds->Append();
            ds->FieldByName("CODIGOEMPRESA")->SetValue(1);
            // Groups absent from the map are not assigned at all, which leaves the register to
            // fill their masks and natures during the save.
            for (auto it = mascaras.cbegin(); it != mascaras.cend(); ++it)
                ds->FieldByName(QString("MASCGRUPO%1").arg(it.key()))->SetValue(it.value());
            for (auto it = naturezas.cbegin(); it != naturezas.cend(); ++it)
                ds->FieldByName(QString("NATURGRUPO%1").arg(it.key()))->SetValue(it.value());
            ds->Post();
            dm->ApplyUpdates(0);
        }, campo);
    }
};

TEST_F(MascarasTest, PrimeiroNivelDigitoDoGrupoEFormato)
{
    // The company must use cost centres first; otherwise the refusal about the company would come
    // in place of the mask errors tested here.
    ConfigEmpresa();
    const QString primDig = Woconsts::VornSValidarPrimDigClassificacao();
    const QString formato = Woconsts::VornSFormatoMascGrupoInvalido();
    // Two errors are told apart. The first level must be a single 9 followed by a further level,
    // so "99.99", "9", ".9.99" and "8.99" give the first-digit text. A correct start with an empty
    // level, a letter, a comma or a final dot gives the format text. The last two rows have a
    // valid group 1, so the message and field must name the later group.
    const struct { QMap<int, QString> mascaras; QString erro; QString campo; } casos[] = {
        {{{1, "99.99"}}, Format(primDig, {1}), "MASCGRUPO1"},
        {{{1, "9"}}, Format(primDig, {1}), "MASCGRUPO1"},
        {{{1, ".9.99"}}, Format(primDig, {1}), "MASCGRUPO1"},
        {{{1, "9..9"}}, Format(formato, {1}), "MASCGRUPO1"},
        {{{1, "9.9a"}}, Format(formato, {1}), "MASCGRUPO1"},
        {{{1, "9.99."}}, Format(formato, {1}), "MASCGRUPO1"},
        {{{1, "9.99.999"}, {3, "8.99"}}, Format(primDig, {3}), "MASCGRUPO3"},
        {{{1, "9.99.999"}, {9, "9.99,999"}}, Format(formato, {9}), "MASCGRUPO9"},
    };
    for (const auto& c : casos) {
        QString campo;
        // The label is the mask of the lowest group in the map. The last two rows therefore both
        // print "9.99.999" and are told apart by the expected field.
        EXPECT_EQ(Gravar(c.mascaras, {}, &campo), c.erro) << c.mascaras.first().toStdString();
        EXPECT_EQ(campo, c.campo) << c.mascaras.first().toStdString();
    }
    // None of the refused configurations may have left a row behind.
    EXPECT_EQ(Contar("select count(*) from CFGCENTROCUSTO"), 0);
}

TEST_F(MascarasTest, GruposSeguemOPrimeiroENaturezasAlternam)
{
    ConfigEmpresa();
    // Groups 1 and 4 alone are given, to show which masks are filled in and which are kept.
    ASSERT_EQ(Gravar({{1, "9.99.999"}, {4, "9.9"}}), "");
    const QVariantList l = Nutilproduto::PegarLinha(
        "select MASCGRUPO2, MASCGRUPO3, MASCGRUPO4, MASCGRUPO9, NATURGRUPO1, NATURGRUPO2, NATURGRUPO3, NATURGRUPO8 "
        "from CFGCENTROCUSTO where CODIGOEMPRESA = 1");
    ASSERT_EQ(l.size(), 8);
    // Group 2 was not given, so it takes the mask of group 1.
    EXPECT_EQ(l[0].toString(), "9.99.999");
    EXPECT_EQ(l[1].toString(), "9.99.999");
    EXPECT_EQ(l[2].toString(), "9.9");
    // Group 9 also follows group 1 and not group 4, the nearest given group before it: the source
    // of the copy is group 1.
    EXPECT_EQ(l[3].toString(), "9.99.999");
    // Natures not given alternate by parity: 1 for odd groups and -1 for even ones, hence 1, -1, 1
    // and -1 for groups 1, 2, 3 and 8.
    EXPECT_EQ(l[4].toInt(), 1);
    EXPECT_EQ(l[5].toInt(), -1);
    EXPECT_EQ(l[6].toInt(), 1);
    EXPECT_EQ(l[7].toInt(), -1);
}

TEST_F(MascarasTest, NaturezaForaDeDevedorCredorRecusada)
{
    ConfigEmpresa();
    QString campo;
    // The mask is valid and 0 is assigned explicitly to the nature of group 2, so the default by
    // parity must not cover up a wrong value.
    EXPECT_EQ(Gravar({{1, "9.99"}}, {{2, 0}}, &campo), Format(WoconstsCentroCusto::NaturezaInvalida(), {2}));
    EXPECT_EQ(campo, "NATURGRUPO2");
}

TEST_F(MascarasTest, EmpresaSemCentroDeCustoRecusada)
{
    const struct { bool comConfig; } casos[] = {{true}, {false}};
    for (const auto& c : casos) {
        if (c.comConfig)
            ConfigEmpresa("0");
        QString campo;
        EXPECT_EQ(Gravar({{1, "9.99"}}, {}, &campo), Woconsts::VornSEmpresaNaoUsaCentroCusto());
        // The refusal concerns the company but is tied to the first mask field, although the mask
        // itself is well formed.
        EXPECT_EQ(campo, "MASCGRUPO1");
    }
}

TEST_F(MascarasTest, MascaraCongeladaComCentroDePrimeiroNivel)
{
    ConfigEmpresa();
    Mascaras();
    // One first-level centre in group 1 is enough to freeze that group's mask. Group 2 has no
    // centre and stays editable.
    Centro(1, 1, "1");
    auto dm = Abrir<TVornDMCfgCentroCusto>("TVornDMCfgCentroCusto");
    TnClientDataSet* ds = dm->nClientDataSet.get();
    EXPECT_FALSE(dm->MascaraEditavel(1));
    EXPECT_TRUE(dm->MascaraEditavel(2));
    // The rows run in order on the same record. The freeze covers a changed mask only: the nature
    // of the frozen group may still change, and posting the same mask again is not a change.
    const struct { const char* campo; QVariant valor; QString erro; } casos[] = {
        {"MASCGRUPO1", "9.9", Format(WoconstsCentroCusto::MascaraCongelada(), {1})},
        {"MASCGRUPO2", "9.9", ""},
        {"NATURGRUPO1", -1, ""},
        {"MASCGRUPO1", "9.99.999", ""},   // unchanged
    };
    for (const auto& c : casos) {
        QString campo;
        EXPECT_EQ(Erro([&] {
            ds->Edit();
            ds->FieldByName(c.campo)->SetValue(c.valor);
            ds->Post();
            dm->ApplyUpdates(0);
        }, &campo), c.erro) << c.campo;
        if (!c.erro.isEmpty()) {
            EXPECT_EQ(campo, c.campo);
            // A refused post leaves the record in edit with "9.9" in group 1. Without the cancel
            // the next rows would carry that value along and fail as well.
            ds->Cancel();
        }
    }
    // The accepted change of group 2 has reached the table, while group 1 below still has its
    // first mask.
    EXPECT_EQ(Nutilproduto::PegarValor("select MASCGRUPO2 from CFGCENTROCUSTO where CODIGOEMPRESA = 1").toString(), "9.9");
    EXPECT_EQ(Nutilproduto::PegarValor("select MASCGRUPO1 from CFGCENTROCUSTO where CODIGOEMPRESA = 1").toString(),
              "9.99.999");
    // the configuration stays while the company has centres
    EXPECT_EQ(Erro([&] { ds->Delete(); }), WoconstsCentroCusto::ConfiguracaoComCentros());
}

// ---------------------------------------------------------------- centres

class CentrosTest : public Fixture
{
protected:
    // The register is opened before the tests write the company's configuration and masks, so
    // these tests also need it to read them after opening and not just once at that moment.
    void SetUp() override
    {
        Fixture::SetUp();
        // Opening needs the registered classes and the selected company, both set up by the base
        // fixture just before.
        m_dm = Abrir<TVornDMCentroCusto>("TVornDMCentroCusto");
    }
    void TearDown() override
    {
        // The register is released while its class is still registered and the database still
        // open; the base teardown ends both.
        m_dm.reset();
        Fixture::TearDown();
    }
    // Posts and applies a new centre; the refusal ("" when saved) and its field.
    QString Incluir(const QString& classif, int tipo, QString* campo = nullptr, bool comoTexto = false)
    {
        TnClientDataSet* ds = m_dm->nClientDataSet.get();
        // Post and ApplyUpdates run under one guard, so a refusal from either step is answered in
        // the same way.
        const QString erro = Erro([&] {
            ds->Append();
            ds->FieldByName("CODIGOEMPRESA")->SetValue(1);
            ds->FieldByName("TIPOCENTROCUSTO")->SetValue(tipo);
            if (comoTexto)
                ds->FieldByName("CLASSIFCENTROCUSTO")->SetText(classif);
            else
                ds->FieldByName("CLASSIFCENTROCUSTO")->SetValue(classif);
            ds->FieldByName("DESCRCENTROCUSTO")->SetValue("CENTRO " + classif);
            ds->Post();
            m_dm->ApplyUpdates(0);
        }, campo);
        // After a refusal the new record is still pending. It is dropped here so the next call
        // starts from browse state; the message was already taken above.
        if (ds->State() != dsBrowse)
            ds->Cancel();
        return erro;
    }
    // Owned by the test and shared by its calls, so centres included earlier remain visible to the
    // later checks.
    std::unique_ptr<TVornDMCentroCusto> m_dm;
};

TEST_F(CentrosTest, HierarquiaEMascaraDoGrupo)
{
    ConfigEmpresa();
    Mascaras();
    const QString fora = WoconstsCentroCusto::ClassificacaoForaMascara();
    // The rows build on one another and their order matters. "2" is refused as an analytic centre
    // of one level, so "2.01" then lacks its title. "1.01" and "1.01.001" are repeated once they
    // exist, the second with another kind to get its own message. Kind 1 is a title and kind 2 an
    // analytic centre.
    const struct { const char* classif; int tipo; QString erro; } casos[] = {
        {"1", 1, ""},
        {"1.01", 1, ""},
        {"1.01.001", 2, ""},
        {"1.01.002", 2, ""},
        {"2", 2, "Contas c/ 1 nível devem ser Título!"},
        {"1.02.001", 2, "Falta conta título nivel anterior!"},
        {"2.01", 1, "Falta conta título!"},
        {"1.01", 1, "Conta existente!"},
        {"1.01.001", 1, "Classificação já existe para conta título!"},
        {"1.1", 1, Format(fora, {"1.1", "9.99.999"})},
        {"1.01.0001", 2, Format(fora, {"1.01.0001", "9.99.999"})},
        {"3.001", 1, Format(fora, {"3.001", "9.99"})},
        {"0.01", 1, WoconstsCentroCusto::ClassificacaoSemGrupo()},
        {"3", 1, ""},
        {"3.01", 2, ""},
    };
    for (const auto& c : casos) {
        QString campo;
        EXPECT_EQ(Incluir(c.classif, c.tipo, &campo), c.erro) << c.classif;
        if (!c.erro.isEmpty()) {
            EXPECT_EQ(campo, "CLASSIFCENTROCUSTO") << c.classif;
        }
    }
    // Accepted are 1, 1.01, 1.01.001, 1.01.002, 3 and 3.01, which makes six. A highest code of 6
    // as well shows that the refused rows used up no code.
    EXPECT_EQ(Contar("select count(*) from CENTROCUSTO where CODIGOEMPRESA = 1"), 6);
    // codes numbered in order
    EXPECT_EQ(Contar("select max(CODIGOCENTROCUSTO) from CENTROCUSTO where CODIGOEMPRESA = 1"), 6);
}

TEST_F(CentrosTest, ExclusaoEAlteracaoDeTituloComSubordinadas)
{
    ConfigEmpresa();
    Mascaras();
    // Included in this order the three centres get codes 1, 2 and 3, which the language rows below
    // rely on.
    ASSERT_EQ(Incluir("1", 1), "");
    ASSERT_EQ(Incluir("1.01", 1), "");
    ASSERT_EQ(Incluir("1.01.001", 2), "");
    TnClientDataSet* ds = m_dm->nClientDataSet.get();
    // The title 1.01 is put under the cursor, since both Delete and Edit act on the current
    // record.
    ASSERT_TRUE(ds->Locate("CLASSIFCENTROCUSTO", "1.01"));
    QString campo;
    EXPECT_EQ(Erro([&] { ds->Delete(); }, &campo), "Conta com subordinadas no plano!");
    EXPECT_EQ(campo, "CLASSIFCENTROCUSTO");
    // Turning the title into an analytic centre would leave 1.01.001 without a title above it, so
    // it is refused with the same text as the deletion.
    EXPECT_EQ(Erro([&] {
        ds->Edit();
        ds->FieldByName("TIPOCENTROCUSTO")->SetValue(2);
        ds->Post();
    }), "Conta com subordinadas no plano!");
    // Leaves the refused edit, so that the cursor can move on and the title keeps its kind.
    ds->Cancel();
    // the leaf goes, then its title, each with its descriptions per language
    for (int centro : {1, 2, 3})
        for (int idioma : {2, 3})
            Nutilproduto::Executar("insert into CENTROCUSTOIDIOMA (CODIGOEMPRESA, CODIGOCENTROCUSTO, CODIGOIDIOMA, "
                                   "DESCRCENTROCUSTO) values (1, ?, ?, 'CENTRE')",
                                   {centro, idioma});
    ASSERT_TRUE(ds->Locate("CLASSIFCENTROCUSTO", "1.01.001"));
    // The title is deleted before ApplyUpdates runs, so the check for subordinates must already
    // see the leaf as gone. Deleting in the opposite order would be refused.
    EXPECT_EQ(Erro([&] {
        ds->Delete();
        ds->Locate("CLASSIFCENTROCUSTO", "1.01");
        ds->Delete();
        m_dm->ApplyUpdates(0);
    }), "");
    // Centre 1 remains with its two descriptions. Three centres with two languages made six rows,
    // so the four of centres 2 and 3 must have gone with them.
    EXPECT_EQ(Contar("select count(*) from CENTROCUSTO"), 1);
    EXPECT_EQ(Contar("select count(*) from CENTROCUSTOIDIOMA where CODIGOCENTROCUSTO = 1"), 2);
    EXPECT_EQ(Contar("select count(*) from CENTROCUSTOIDIOMA"), 2);
}

TEST_F(CentrosTest, CentroComLancamentosOuRegrasFicaAnaliticoENaoSai)
{
    ConfigEmpresa();
    Mascaras();
    ASSERT_EQ(Incluir("1", 1), "");
    ASSERT_EQ(Incluir("1.01", 1), "");
    ASSERT_EQ(Incluir("1.01.001", 2), "");
    // Both rows point at code 3, which is 1.01.001, the third centre included: one is an
    // apportionment rule and the other a managerial entry.
    const char* usos[] = {
        "insert into RATCENTROCUSTO (CODIGOEMPRESA, CONTACTB, CODIGOCENTROCUSTO, PERCRATEIO) values (1, 123, 3, 10)",
        "insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
        "VALORLCTOGER, ORIGEMDADO) values (1, 1, 1, 3, 123, '2026-03-10', 10, 2)",
    };
    TnClientDataSet* ds = m_dm->nClientDataSet.get();
    for (const char* uso : usos) {
        // Both tables are emptied before each pass, so each use has to block the centre by itself.
        ProdutoTeste::Exec("delete from RATCENTROCUSTO");
        ProdutoTeste::Exec("delete from LCTOGER");
        ProdutoTeste::Exec(uso);
        ASSERT_TRUE(ds->Locate("CLASSIFCENTROCUSTO", "1.01.001"));
        QString campo;
        EXPECT_EQ(Erro([&] { ds->Delete(); }, &campo), WoconstsCentroCusto::CentroEmUsoExcluir()) << uso;
        // A refused deletion is tied to the code field, and a refused change of kind further down
        // to the kind field.
        EXPECT_EQ(campo, "CODIGOCENTROCUSTO");
        EXPECT_EQ(Erro([&] {
            ds->Edit();
            ds->FieldByName("TIPOCENTROCUSTO")->SetValue(1);
            ds->Post();
        }, &campo), WoconstsCentroCusto::CentroEmUsoSintetico()) << uso;
        EXPECT_EQ(campo, "TIPOCENTROCUSTO");
        ds->Cancel();
    }
    // The centre is still there and still analytic after both rounds of refusals.
    EXPECT_EQ(Contar("select count(*) from CENTROCUSTO where TIPOCENTROCUSTO = 2"), 1);
}

TEST_F(CentrosTest, EmpresaSemCentrosOuSemMascaras)
{
    // In the first row the masks exist, yet the company's own switch decides; in the second the
    // company uses centres but has no masks. The two refusals land on different fields.
    const struct { const char* usa; bool mascaras; QString erro; QString campo; } casos[] = {
        {"0", true, Woconsts::VornSEmpresaNaoUsaCentroCusto(), "CODIGOCENTROCUSTO"},
        {"1", false, Woconsts::VornSFaltaConfigCentroCusto(), "CLASSIFCENTROCUSTO"},
    };
    for (const auto& c : casos) {
        // Rows of the previous case are removed, so that each case sees just the configuration it
        // writes.
        ProdutoTeste::Exec("delete from CFGEMPRESACTB");
        ProdutoTeste::Exec("delete from CFGCENTROCUSTO");
        ConfigEmpresa(c.usa);
        if (c.mascaras)
            Mascaras();
        QString campo;
        EXPECT_EQ(Incluir("1", 1, &campo), c.erro) << c.usa;
        EXPECT_EQ(campo, c.campo) << c.usa;
    }
}

TEST_F(CentrosTest, ClassificacaoDigitadaSegueAMascaraDoGrupo)
{
    ConfigEmpresa();
    Mascaras();
    // Typed dots are dropped and the digits poured into the mask of the group named by the first
    // digit. "1.1.001" gives 11001 and so "1.10.01"; "30199" falls under "9.99", which holds three
    // digits, and is cut to "3.01".
    const struct { const char* digitado; const char* gravado; } casos[] = {
        {"1", "1"}, {"101", "1.01"}, {"1.1.001", "1.10.01"}, {"301", "3.01"}, {"30199", "3.01"}, {"", ""},
    };
    TField* f = m_dm->nClientDataSet->FieldByName("CLASSIFCENTROCUSTO");
    // One pending record serves all rows and is cancelled at the end, so nothing is posted.
    m_dm->nClientDataSet->Append();
    m_dm->nClientDataSet->FieldByName("CODIGOEMPRESA")->SetValue(1);
    for (const auto& c : casos) {
        f->SetText(c.digitado);
        EXPECT_EQ(f->AsString(), c.gravado) << c.digitado;
    }
    // With 190 the unfinished level is completed with a zero and the dot added, so "1.1" turns
    // into "1.01.". With 49 the text is just fitted to the mask, and "3011" loses its last digit.
    EXPECT_EQ(m_dm->ClassifContaDoKeyUp(190, "1.1"), "1.01.");
    EXPECT_EQ(m_dm->ClassifContaDoKeyUp(49, "3011"), "3.01");
    // read by name from other libraries
    EXPECT_TRUE(TnDM::GetPropertyValue(m_dm.get(), "UsaCentroCusto").toBool());
    // The list counts from zero, so position 2 holds the mask of group 3.
    EXPECT_EQ(TnDM::GetPropertyValue(m_dm.get(), "MascGrupos").toStringList().value(2), "9.99");
    m_dm->nClientDataSet->Cancel();
}

TEST_F(CentrosTest, SemMascarasOTextoFicaComoDigitado)
{
    ConfigEmpresa("0");
    Mascaras();   // the company does not use cost centres: its masks are not read
    TField* f = m_dm->nClientDataSet->FieldByName("CLASSIFCENTROCUSTO");
    m_dm->nClientDataSet->Append();
    m_dm->nClientDataSet->FieldByName("CODIGOEMPRESA")->SetValue(1);
    f->SetText("101");
    // With masks read, "101" would have become "1.01", as in the test above.
    EXPECT_EQ(f->AsString(), "101");
    EXPECT_TRUE(m_dm->MascGrupos().isEmpty());
    EXPECT_FALSE(TnDM::GetPropertyValue(m_dm.get(), "UsaCentroCusto").toBool());
    m_dm->nClientDataSet->Cancel();
}

// ---------------------------------------------------------------- lookups

class ConsultaLctoGerTest : public Fixture
{
protected:
    // Company 1 gets two titles and three analytic centres, company 2 one of each; code 1 exists
    // in both, so a code alone does not identify a centre. The distribution is set on account 10,
    // the title "3", and reaches 11 and 123 by their classification, but not 124 under "4".
    void SetUp() override
    {
        Fixture::SetUp();
        ConfigEmpresa();
        Mascaras();
        Centro(1, 1, "1");
        Centro(2, 1, "1.01");
        Centro(3, 2, "1.01.001", "Produção");
        Centro(4, 2, "1.01.002", "Sand and Co");
        Centro(5, 2, "1.01.003", "Administração");
        ConfigEmpresa("1", 2);
        Mascaras(2);
        Centro(1, 1, "1", "", 2);
        Centro(9, 2, "1.01", "Outra empresa", 2);
        Conta(10, 1, "3");
        Conta(11, 1, "3.01");
        Conta(123, 2, "3.01.001");
        Conta(124, 2, "4.01.001");
        Distribuicao(10);
        // Opened after the rows are written, so the lookup starts on complete data.
        m_dc = Abrir<TVornDCCentroCustoLctoGer>("TVornDCCentroCustoLctoGer");
    }
    void TearDown() override
    {
        // Released before the base teardown, which unregisters the class and closes the database.
        m_dc.reset();
        Fixture::TearDown();
    }
    // Walks the whole data set and so moves its cursor. The codes are sorted because the lookup is
    // ordered by its display text and the expected lists by code.
    QList<qint64> Centros()
    {
        QList<qint64> l;
        TnClientDataSet* ds = m_dc->nClientDataSet.get();
        for (ds->First(); !ds->Eof(); ds->Next())
            l << ds->FieldByName("CODIGOCENTROCUSTO")->AsLargeInt();
        std::sort(l.begin(), l.end());
        return l;
    }
    std::unique_ptr<TVornDCCentroCustoLctoGer> m_dc;
};

TEST_F(ConsultaLctoGerTest, CentrosPermitidosDaConta)
{
    EXPECT_EQ(m_dc->nClientDataSet->RecordCount(), 0);   // opened empty
    // Account and company are both needed, and the order of the conditions does not matter. The
    // row with doubled quotes is one literal text that matches no description, so it finds nothing
    // instead of widening the search.
    const struct { const char* filtro; QList<qint64> centros; } casos[] = {
        {"CODIGOEMPRESA = 1 and CONTACTB = 123", {3, 4, 5}},
        {"", {}},
        {"CODIGOEMPRESA = 1 and CONTACTB = 123 and DESCRCENTROCUSTO = 'Sand and Co'", {4}},
        {"DESCRCENTROCUSTO = 'Sand and Co' and CONTACTB = 123 and CODIGOEMPRESA = 1", {4}},
        {"CODIGOEMPRESA = 1 and CONTACTB = 123 and DESCRCENTROCUSTO = 'x'' or ''1'' = ''1'", {}},
        {"CODIGOEMPRESA = 1 and CONTACTB = 124", {}},       // the account takes no managerial split
        {"CODIGOEMPRESA = 1 and CONTACTB = 11", {3, 4, 5}}, // a title under the group: kind decides later
        {"CONTACTB = 123", {}},                             // no company
        {"CODIGOEMPRESA = 2 and CONTACTB = 123", {}},       // the chart of company 2 has no such account
        {"CODIGOEMPRESA = 1 and CODIGOCENTROCUSTO = 2 and CONTACTB = 123", {}},   // a title is never offered
    };
    for (const auto& c : casos) {
        // The same lookup is reused, so each fetch must replace the rows of the one before; the
        // empty results following full ones depend on it.
        m_dc->FetchRegistros(c.filtro);
        EXPECT_EQ(Centros(), c.centros) << c.filtro;
    }
    m_dc->FetchRegistros("CODIGOEMPRESA = 1 and CONTACTB = 123");
    TnClientDataSet* ds = m_dc->nClientDataSet.get();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // The account is not a property of the centre: each row repeats the one asked for, so the
        // three-part key used below can find it.
        EXPECT_EQ(ds->FieldByName("CONTACTB")->AsLargeInt(), 123);
        EXPECT_EQ(ds->FieldByName("CODIGOEMPRESA")->AsInteger(), 1);
    }
    // ordered by the display text, found by the entry's key
    ds->First();
    EXPECT_EQ(ds->FieldByName("CODIGOCENTROCUSTO")->AsLargeInt(), 3);
    // The value carries a dot between classification and description, while the display text below
    // shows spaces there.
    EXPECT_EQ(ds->Lookup("CODIGOEMPRESA;CONTACTB;CODIGOCENTROCUSTO", QVariantList{1, 123, 4}, "DESCRCENTROCUSTO").toString(),
              "1.01.002  .  Sand and Co");
    ASSERT_TRUE(ds->Locate("CODIGOCENTROCUSTO", 4));
    EXPECT_EQ(ds->FieldByName("DESCRCENTROCUSTO")->DisplayText(), "1.01.002     Sand and Co");
    // Three centres match, but with both extra arguments at 1 the call answers 1 and a single row
    // is left.
    EXPECT_EQ(m_dc->FetchRegistros("CODIGOEMPRESA = 1 and CONTACTB = 123", 1, 1), 1);
    EXPECT_EQ(ds->RecordCount(), 1);
}

TEST_F(ConsultaLctoGerTest, FiltroMalFormadoRecusado)
{
    // The message must repeat the refused filter in full. The third one is well formed and fails
    // because TIPOCONTA is not a field this lookup accepts.
    for (const char* f : {"CODIGOEMPRESA = 1 or 1 = 1", "CODIGOEMPRESA = 1 and CONTACTB = 123; drop table CENTROCUSTO",
                          "CODIGOEMPRESA = 1 and TIPOCONTA = 2"})
        EXPECT_EQ(Erro([&] { m_dc->FetchRegistros(f); }), Format(WoconstsCentroCusto::FiltroInvalido(), {f})) << f;
    // Five centres of company 1 and two of company 2 are untouched by the refused filters.
    EXPECT_EQ(Contar("select count(*) from CENTROCUSTO"), 7);
}

TEST_F(ConsultaLctoGerTest, ConsultaDeCentrosMostraArvore)
{
    auto dc = Abrir<TVornDCCentroCusto>("TVornDCCentroCusto");
    TnClientDataSet* ds = dc->nClientDataSet.get();
    EXPECT_EQ(ds->RecordCount(), 7);   // every company: the lookup asks for no selection
    // Titles show "S" as their kind and analytic centres show nothing.
    const struct { qint64 codigo; const char* tipo; const char* descr; } casos[] = {
        {1, "S", "1     CENTRO 1"},
        {2, "S", "1.01     CENTRO 2"},
        {3, "", "1.01.001     Produção"},
    };
    for (const auto& c : casos) {
        // The company is part of the key, as code 1 would otherwise match a centre of either
        // company.
        ASSERT_TRUE(ds->Locate("CODIGOEMPRESA;CODIGOCENTROCUSTO", QVariantList{1, c.codigo}));
        EXPECT_EQ(ds->FieldByName("TIPOCENTROCUSTO")->DisplayText(), c.tipo);
        EXPECT_EQ(ds->FieldByName("DESCRCENTROCUSTO")->DisplayText(), QString::fromUtf8(c.descr));
    }
    ASSERT_TRUE(ds->Locate("CODIGOEMPRESA;CODIGOCENTROCUSTO", QVariantList{1, 3}));
    EXPECT_EQ(ds->FieldByName("DESCRCENTROCUSTO")->AsString(), QString::fromUtf8("1.01.001  .  Produção"));
}

TEST_F(ConsultaLctoGerTest, PesquisaDosCentrosAbreTVornFCCentroCusto)
{
    // Warnings of earlier tests are cleared, so the check for an empty list further down speaks
    // for this test alone.
    Nutilform::LimparAvisosFormConsulta();
    // the register's search goes to its companion, whose description names the form
    for (const char* classe : {"TVornDMCentroCusto", "TVornDCCentroCusto"}) {
        SCOPED_TRACE(classe);
        std::unique_ptr<TnFrmConGrid> f = Nutilform::CriarFormConsulta(QString::fromLatin1(classe));
        EXPECT_EQ(f->ClassName(), "TVornFCCentroCusto");
        // A view of the same object, still owned by f. It is checked before use because the cast
        // gives null for a form of another type.
        auto* planos = dynamic_cast<TnFrmConGridPlanos*>(f.get());
        ASSERT_NE(planos, nullptr);
        EXPECT_EQ(planos->CampoClassif(), "CLASSIFCENTROCUSTO");
        EXPECT_EQ(planos->CampoTipo(), "TIPOCENTROCUSTO");
        EXPECT_EQ(f->Quantidade(), 7);
        // The filter ignores case and accents: "PRODUCAO" finds "Produção". The choice below
        // counts within the filtered rows, so 0 is centre 3.
        f->SetFiltro("DESCRCENTROCUSTO", "PRODUCAO");
        ASSERT_EQ(f->Quantidade(), 1);
        EXPECT_TRUE(f->Escolher(0));
        EXPECT_EQ(f->ValorEscolhido("CODIGOCENTROCUSTO").toInt(), 3);
    }
    EXPECT_TRUE(Nutilform::AvisosFormConsulta().isEmpty());
    // reached through the description only: neither registry knows the form by name
    EXPECT_FALSE(Nutilform::ClasseRegistrada("TVornFCCentroCusto"));
    EXPECT_FALSE(Nutilform::FormConsultaRegistrado("TVornFCCentroCusto"));
    // headless the lookup chooses nothing, unless a handler answers for the user
    EXPECT_FALSE(Nutilform::ShowConsulta("TVornDCCentroCusto", "CODIGOCENTROCUSTO").isValid());
    // The handler outlives this scope once set, so the previous one is kept and put back at the
    // end; otherwise later lookups would go on answering "sand".
    const auto anterior = Nutilform::SetAoConsultar([](TnFrmConGrid& f) {
        f.SetFiltro("DESCRCENTROCUSTO", "sand");
        f.Escolher(0);
    });
    // The returned field is found regardless of case, and the handler's choice is centre 4, "Sand
    // and Co".
    EXPECT_EQ(Nutilform::ShowConsulta("TVornDCCentroCusto", "codigocentrocusto").toInt(), 4);
    Nutilform::SetAoConsultar(anterior);
}

// ---------------------------------------------------------------- start-up

TEST_F(Fixture, BibliotecaRegistraUmaVezEDesregistraAoDescarregar)
{
    // in the library's start-up order
    const QStringList classes{"TVornDMRatCentroCusto",     "TVornDCRatCentroCusto",
                              "TVornDMCfgCentroCusto",     "TVornDMCentroCusto",
                              "TVornDCCentroCusto",        "TVornDMCentroCustoIdioma",
                              "TVornDCCentroCustoIdioma",  "TVornDMPlEspecCenCus",
                              "TVornDCPlEspecCencus",      "TVornDMIdioma",
                              "TVornDCIdioma",             "TVornDCCentroCustoLctoGer",
                              "TVornDPConfigurarIdiomaSintaxeOrtografica", "TVornDMIdiomaOrtografia",
                              "TVornDCIdiomaOrtografia"};
    // Other classes may be registered too, so the list is narrowed to this library's classes
    // without changing their order, and then compared as a sequence.
    QStringList ordem;
    for (const QString& c : Nutilform::ClassesRegistradas())
        if (classes.contains(c))
            ordem << c;
    EXPECT_EQ(ordem, classes);
    for (const QString& c : classes)
        EXPECT_TRUE(Nutilform::ClasseRegistrada(c)) << c.toStdString();
    // Class names are looked up without regard to case.
    EXPECT_TRUE(Nutilform::ClasseRegistrada("tvorndmcentrocusto"));
    const int antes = int(Nutilform::ClassesRegistradas().size());
    // A second start adds no class but is counted. With the fixture's own start there are two, so
    // the first Finalizar below leaves the classes in place and the second removes them.
    BibliotecaVornCoreCostCentre().Iniciar();
    EXPECT_EQ(int(Nutilform::ClassesRegistradas().size()), antes);
    BibliotecaVornCoreCostCentre().Finalizar();
    EXPECT_TRUE(Nutilform::ClasseRegistrada("TVornDMCentroCusto"));
    BibliotecaVornCoreCostCentre().Finalizar();
    for (const QString& c : classes)
        EXPECT_FALSE(Nutilform::ClasseRegistrada(c)) << c.toStdString();
    EXPECT_ANY_THROW(Nutilform::CriarDM("TVornDMCentroCusto"));
    // Started again so that the fixture's teardown has a start to match its Finalizar.
    BibliotecaVornCoreCostCentre().Iniciar();
    EXPECT_NE(Nutilform::CriarDM("TVornDMCentroCusto"), nullptr);
}

TEST_F(Fixture, AcoesDeMenuDaBiblioteca)
{
    // The first number counts all actions a class generates, the second those that ask for a menu
    // entry. Lookups have actions but no entries: TVornDCIdioma has 7 and 0.
    const struct { const char* classe; int acoes; int listadas; } casos[] = {
        {"TVornDMCfgCentroCusto", 3, 3}, {"TVornDMCentroCusto", 3, 3}, {"TVornDCCentroCusto", 5, 0},
        {"TVornDCCentroCustoLctoGer", 1, 0}, {"TVornDMPlEspecCenCus", 1, 1}, {"TVornDMRatCentroCusto", 1, 1},
        {"TVornDMIdioma", 3, 2}, {"TVornDCIdioma", 7, 0}, {"TVornDMCentroCustoIdioma", 3, 0},
        {"TVornDCCentroCustoIdioma", 4, 0}, {"TVornDMIdiomaOrtografia", 1, 1}, {"TVornDCIdiomaOrtografia", 1, 0},
        {"TVornDPConfigurarIdiomaSintaxeOrtografica", 1, 1},
    };
    for (const auto& c : casos) {
        // The test owns each new instance, which is neither configured nor opened: the actions
        // must be available without either.
        std::unique_ptr<TnDM> dm(Nutilform::CriarDMNovo(c.classe));
        TnActionList lista;
        dm->GerarPrincAction(lista, {});
        int listadas = 0;
        for (int i = 0; i < lista.Count(); ++i) {
            EXPECT_EQ(lista[i]->Pacote, "CostCentre") << c.classe;
            // Actions of one class share the same name, so the name tells the class but not the
            // single action.
            EXPECT_EQ(lista[i]->Name, QString("act") + c.classe);
            listadas += lista[i]->CriarMenu ? 1 : 0;
        }
        EXPECT_EQ(lista.Count(), c.acoes) << c.classe;
        EXPECT_EQ(listadas, c.listadas) << c.classe;
    }
}

} // namespace
