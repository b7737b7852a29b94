// Field maps cached per dataset and the data dictionary applied to fields.
#include "host/data/NFieldMapper_U.h"
#include "host/data/Nutildicionario_U.h"

#include <gtest/gtest.h>

namespace {

struct TMapPlano : TnFieldMap
{
    TnCampoMapa CONTACTB{this, "CONTACTB"};
    TnCampoMapa DESCRCONTA{this, "DESCRCONTA"};
    TnCampoMapa NATURSALDO{this, "NATURSALDO", true};
};

struct TMapFaltando : TnFieldMap
{
    TnCampoMapa CONTACTB{this, "CONTACTB"};
    TnCampoMapa NAOEXISTE{this, "NAOEXISTE"};
};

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
    EXPECT_EQ(&m, &TnFieldMapper::MapearFields<TMapPlano>(*ds));
    EXPECT_NE(&m, &TnFieldMapper::MapearFields<TMapPlano>(*outro));
    EXPECT_EQ(m.CONTACTB->AsInteger(), 7);
    EXPECT_EQ(m.DESCRCONTA->AsString(), "Caixa");
    EXPECT_FALSE(m.NATURSALDO.Ligado());
    EXPECT_THROW(m.NATURSALDO->AsInteger(), Exception);
    try {
        TnFieldMapper::MapearFields<TMapFaltando>(*ds);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains("NAOEXISTE"));
    }
    TnFieldMapper::MapFree<TMapPlano>(*ds);
    TMapPlano& novo = TnFieldMapper::MapearFields<TMapPlano>(*ds);
    EXPECT_EQ(novo.CONTACTB->AsInteger(), 7);
    auto avulso = TnFieldMapper::Mapear<TMapPlano>(*ds);
    EXPECT_EQ(avulso->DESCRCONTA.Campo(), ds->FieldByName("DESCRCONTA"));
}

TEST(Dicionario, AplicarEntradas)
{
    TnDefinicaoCampo conta;
    conta.Nome = "CONTACTB";
    conta.Caption = "Conta";
    conta.DisplayFormat = "0000";
    conta.Lookup = {"TVornDCPlanoEspec", "", "CONTACTB", "", "DESCRCONTA"};
    Nutildicionario::Registrar(conta);

    auto ds = Plano();
    ds->FieldByName("ATIVA")->Dicionario = "DICSIMNAO";
    AplicarDicionario(*ds);
    EXPECT_EQ(ds->FieldByName("CONTACTB")->Caption(), "Conta");
    EXPECT_EQ(ds->FieldByName("CONTACTB")->DisplayText(), "0007");
    EXPECT_EQ(ds->FieldByName("ATIVA")->DisplayText(), "Sim");
    // the host's own caption entry
    EXPECT_EQ(ds->FieldByName("DESCRCONTA")->Caption(), "Descrição");
    EXPECT_EQ(Nutildicionario::PegarDefinicao("dicsimnao").Items, QStringList({"Sim=1", "Não=0"}));
    EXPECT_FALSE(Nutildicionario::Dicionario("NAOHA").has_value());
    EXPECT_THROW(Nutildicionario::PegarDefinicao("NAOHA"), Exception);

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
    const QDate data(2026, 3, 9);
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
