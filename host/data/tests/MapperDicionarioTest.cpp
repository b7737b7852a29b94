// Field maps cached per dataset and the data dictionary applied to fields.
#include "host/data/NFieldMapper_U.h"
#include "host/data/Nutildicionario_U.h"

#include <gtest/gtest.h>

namespace {

// Each member registers itself with the map through `this` under its field name. NATURSALDO passes
// a third argument of true, which lets the dataset lack that field; Plano() does lack it, and
// mapping still succeeds.
struct TMapPlano : TnFieldMap
{
    TnCampoMapa CONTACTB{this, "CONTACTB"};
    TnCampoMapa DESCRCONTA{this, "DESCRCONTA"};
    TnCampoMapa NATURSALDO{this, "NATURSALDO", true};
};

// NAOEXISTE has no optional flag, so mapping this struct onto Plano() has to throw instead of
// leaving the member unbound.
struct TMapFaltando : TnFieldMap
{
    TnCampoMapa CONTACTB{this, "CONTACTB"};
    TnCampoMapa NAOEXISTE{this, "NAOEXISTE"};
};

// One posted row on a memory dataset. ATIVA is mapped by neither struct; the dictionary test uses
// it as a coded field. The caller owns the result, and maps made from it point at its fields.
std::unique_ptr<TnClientDataSet> Plano()
{
    auto ds = std::make_unique<TnClientDataSetMem>("cdsPlano");
    ds->AddField("CONTACTB", ftInteger);
    ds->AddField("DESCRCONTA", ftString, 40);
    ds->AddField("ATIVA", ftFixedChar, 1);
    ds->CreateDataSet();
    ds->Append();
    ds->FieldByName("CONTACTB")->SetAsInteger(7);
    ds->FieldByName("DESCRCONTA")->SetAsString("Caixa");
    ds->FieldByName("ATIVA")->SetAsString("1");
    ds->Post();
    return ds;
}

} // namespace

TEST(FieldMapper, MapaPorConjuntoEClasse)
{
    auto ds = Plano();
    auto outro = Plano();
    TMapPlano& m = TnFieldMapper::MapearFields<TMapPlano>(*ds);
    // Identity is compared by address: the same dataset and map class give back the same object.
    // The dataset `outro` has the same layout and row, so the next check shows that the cache goes
    // by dataset instance, not by structure.
    EXPECT_EQ(&m, &TnFieldMapper::MapearFields<TMapPlano>(*ds));
    EXPECT_NE(&m, &TnFieldMapper::MapearFields<TMapPlano>(*outro));
    EXPECT_EQ(m.CONTACTB->AsInteger(), 7);
    EXPECT_EQ(m.DESCRCONTA->AsString(), "Caixa");
    // The optional field that was not found reports itself as unbound, and access through the
    // arrow throws instead of following a null pointer.
    EXPECT_FALSE(m.NATURSALDO.Ligado());
    EXPECT_THROW(m.NATURSALDO->AsInteger(), Exception);
    try {
        TnFieldMapper::MapearFields<TMapFaltando>(*ds);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains("NAOEXISTE"));
    }
    // After MapFree the reference `m` must not be used again. The new map is judged by the value
    // it reads, because an allocator may reuse the old address and comparing addresses would prove
    // nothing.
    TnFieldMapper::MapFree<TMapPlano>(*ds);
    TMapPlano& novo = TnFieldMapper::MapearFields<TMapPlano>(*ds);
    EXPECT_EQ(novo.CONTACTB->AsInteger(), 7);
    auto avulso = TnFieldMapper::Mapear<TMapPlano>(*ds);
    // The bound member points at the dataset's own field object, not at a copy.
    EXPECT_EQ(avulso->DESCRCONTA.Campo(), ds->FieldByName("DESCRCONTA"));
}

TEST(Dicionario, AplicarEntradas)
{
    TnDefinicaoCampo conta;
    conta.Nome = "CONTACTB";
    conta.Caption = "Conta";
    conta.DisplayFormat = "0000";
    // The first value names the register the lookup callback is asked for. CONTACTB is the key
    // there and DESCRCONTA the shown column; together they name the field CONTACTB_DESCRCONTA read
    // at the end.
    conta.Lookup = {"TVornDCPlanoEspec", "", "CONTACTB", "", "DESCRCONTA"};
    Nutildicionario::Registrar(conta);

    auto ds = Plano();
    // Here the entry is chosen by the field's Dicionario property, not by its own name. The stored
    // "1" then shows as "Sim" through the item "Sim=1".
    ds->FieldByName("ATIVA")->Dicionario = "DICSIMNAO";
    AplicarDicionario(*ds);
    EXPECT_EQ(ds->FieldByName("CONTACTB")->Caption(), "Conta");
    EXPECT_EQ(ds->FieldByName("CONTACTB")->DisplayText(), "0007");
    EXPECT_EQ(ds->FieldByName("ATIVA")->DisplayText(), "Sim");
    // the host's own caption entry
    EXPECT_EQ(ds->FieldByName("DESCRCONTA")->Caption(), "Descrição");
    // Entry names match regardless of case. For an unknown name Dicionario gives an empty
    // optional, while PegarDefinicao throws.
    EXPECT_EQ(Nutildicionario::PegarDefinicao("dicsimnao").Items, QStringList({"Sim=1", "Não=0"}));
    EXPECT_FALSE(Nutildicionario::Dicionario("NAOHA").has_value());
    EXPECT_THROW(Nutildicionario::PegarDefinicao("NAOHA"), Exception);

    // The callback hands out a raw pointer to this dataset, so it has to stay alive while the
    // lookup field of `ds` is read.
    auto plano = Plano();
    int pedidos = 0;
    Nutildb::AddFieldLookup(*ds, [&](const TLookupCadastro& l) {
        ++pedidos;
        EXPECT_EQ(l.Cadastro, "TVornDCPlanoEspec");
        return plano.get();
    });
    EXPECT_EQ(pedidos, 1);
    ds->First();
    EXPECT_EQ(ds->FieldByName("CONTACTB_DESCRCONTA")->AsString(), "Caixa");
}

TEST(Dicionario, SubstituirVariaveis)
{
    Nutildicionario::RegistrarVariavel("EMPRESA", [] { return QStringLiteral("Orvane"); });
    struct Caso
    {
        const char* texto;
        QVariantMap valores;
        const char* esperado;
    };
    // A fixed date keeps the expected texts independent of the clock.
    const QDate data(2026, 3, 9);
    // Names match in either case, so %empresa% finds EMPRESA. A lone percent sign, as in "100%
    // pago", and an unknown name both stay in the text as written.
    const Caso casos[] = {
        {"Pagamento ref. %MESANO%", {}, "Pagamento ref. 03/2026"},
        {"%DIA%/%MES%/%ANO% - %MESEXTENSO%", {}, "09/03/2026 - Março"},
        {"NF %NUMERO% de %empresa%", {{"NUMERO", 123}}, "NF 123 de Orvane"},
        {"100% pago %DATA%", {}, "100% pago 09/03/2026"},
        {"%DESCONHECIDA% fica", {}, "%DESCONHECIDA% fica"},
        {"sem variáveis", {}, "sem variáveis"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SubstituirDic(QString::fromUtf8(c.texto), c.valores, data), QString::fromUtf8(c.esperado)) << c.texto;
}

// A parameter shows its own caption, else its dictionary entry's (named, or its alias without the
// "p"), else its alias, logged once.
TEST(Dicionario, CaptionDeParametros)
{
    // The list of aliases without a caption is shared state, and the check after the loop compares
    // it whole, so leftovers from earlier calls would break it.
    Nutildicionario::LimparCamposSemCaption();
    struct Caso
    {
        const char* caption;
        const char* dicionario;
        const char* alias;
        const char* mostrado;
    };
    // The rows follow the order of precedence. "Filiais" wins over its entry; CODIGOEMPRESA wins
    // over the alias pEmpresas; the unknown NAOHA falls back to the alias, where pCodigoEmpresa
    // without its "p" finds "Empresa".
    const Caso casos[] = {
        {"Filiais", "CODIGOESTAB", "pCodigoEstab", "Filiais"},
        {"", "CODIGOEMPRESA", "pEmpresas", "Empresa"},
        {"", "", "pCodigoEstab", "Filial"},
        {"", "", "pCodigoMoeda", "Moeda"},
        {"", "", "pCodigoIdioma", "Idioma"},
        {"", "", "pContaCtb", "Conta"},
        {"", "", "pCodigoEstabInclusion", "Filiais"},
        {"", "NAOHA", "pCodigoEmpresa", "Empresa"},
        {"", "", "pSemEntrada", "pSemEntrada"},
        {"", "", "posicao", "posicao"},   // not a "p" prefix: no entry POSICAO either
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Nutildicionario::CaptionParametro(QString::fromUtf8(c.caption), c.dicionario, c.alias, true),
                  QString::fromUtf8(c.mostrado))
            << c.alias;
    EXPECT_EQ(Nutildicionario::CamposSemCaption(), QStringList({"pSemEntrada", "posicao"}));
    // shown again: noted once
    Nutildicionario::CaptionParametro({}, {}, "pSemEntrada", true);
    EXPECT_EQ(Nutildicionario::CamposSemCaption().count("pSemEntrada"), 1);
    // the result columns of the statements take their captions from the dictionary as well
    for (const char* nome : {"CODIGODRE", "TIPOCLASSIFDRE", "CLASSIFCONTADRE", "ORIGEMCONTA", "TIPOCONTADRE",
                             "FORMULACONTADRE", "LINHAEMBRANCO"})
        EXPECT_FALSE(Nutildicionario::CaptionDicionario(nome).isEmpty()) << nome;
}

// Amounts without a format show in pt-BR with their places; codes and keys as they are; only
// amounts count as such (footers sum them).
TEST(Dicionario, ValoresECodigosNaGrade)
{
    TnClientDataSetMem ds("cdsValores");
    ds.AddField("VALOR", ftFMTBcd, 2, false, 18);
    ds.AddField("TAXA", ftFMTBcd, 4, false, 18);
    ds.AddField("CODIGO", ftFMTBcd, 0, false, 10);
    ds.AddField("CONTACTB", ftLargeint);
    ds.AddField("CENTRO", ftFloat);
    ds.AddField("MEDIA", ftFloat);
    ds.AddField("TIPO", ftFMTBcd, 2, false, 18);
    ds.AddField("SOMA", ftFMTBcd, Decimal::Escala, false, 38);   // a sum of undeclared scale
    ds.CreateDataSet();
    // MEDIA and CENTRO share a type. The format alone makes MEDIA an amount, while CENTRO shows
    // 1001 as a plain code.
    ds.FieldByName("MEDIA")->DisplayFormat = "#,##0.00";
    // TIPO has two decimal places like VALOR, but its items turn it into a code: "3" shows as
    // "Fórmula" and does not count as an amount.
    ds.FieldByName("TIPO")->Items = QStringList({"Normal=1", "Fórmula=3"});
    ds.Append();
    ds.FieldByName("VALOR")->SetAsString("231454.4");
    ds.FieldByName("TAXA")->SetAsString("-1234.5");
    ds.FieldByName("CODIGO")->SetAsString("100000");
    ds.FieldByName("CONTACTB")->SetAsLargeInt(499999);
    ds.FieldByName("CENTRO")->SetAsFloat(1001);
    ds.FieldByName("MEDIA")->SetAsFloat(17532.2);
    ds.FieldByName("TIPO")->SetAsString("3");
    ds.FieldByName("SOMA")->SetAsString("1234.125");
    ds.Post();
    struct Caso
    {
        const char* campo;
        const char* texto;
        bool valor;
    };
    // The declared scale sets the places shown: -1234.5 with four places gives "-1.234,5000". SOMA
    // has no declared scale and keeps the three places of its value; CODIGO has scale 0 and gets
    // no separators.
    const Caso casos[] = {
        {"VALOR", "231.454,40", true}, {"TAXA", "-1.234,5000", true}, {"CODIGO", "100000", false},
        {"CONTACTB", "499999", false}, {"CENTRO", "1001", false},     {"MEDIA", "17.532,20", true},
        {"TIPO", "Fórmula", false},    {"SOMA", "1.234,125", true},
    };
    for (const Caso& c : casos) {
        const TField* f = ds.FieldByName(c.campo);
        EXPECT_EQ(f->DisplayText(), QString::fromUtf8(c.texto)) << c.campo;
        EXPECT_EQ(f->EhValor(), c.valor) << c.campo;
    }
    // the text typed back into an editor keeps no thousands separator
    EXPECT_EQ(ds.FieldByName("VALOR")->Text(), ds.FieldByName("VALOR")->AsString());
}
