// Chart consult forms: classification and type fields, and the title filter that keeps the
// synthetic accounts above the matching ones.
#include "host/data/NClientDataSet_U.h"
#include "posting/VornFCPlanoEspecFiltros_U.h"
#include "posting/VornFCPlanoEspec_U.h"

#include <gtest/gtest.h>

namespace {

// Runs two consult forms over one in-memory chart and reads back the rows that their filters let
// through. SetUp fills ds with two companies, each test attaches ds to a form of its own, and
// Classificacoes turns the form's cursor into "company:classification" strings to compare.
// Classifications repeat between the companies, so a row is identified only by the pair. The
// filter steps within a test build on each other, so their order matters.
class ConsultaPlanoEspec : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ds.AddField(QStringLiteral("CODIGOEMPRESA"), ftSmallint);
        ds.AddField(QStringLiteral("TIPOCONTA"), ftSmallint);
        ds.AddField(QStringLiteral("DESCRCONTA"), ftString, 60);
        // Hidden on purpose: the title filter has to work from a classification column that the
        // grid does not show.
        ds.AddField(QStringLiteral("CLASSIFCONTA"), ftString, 30)->Visible = false;
        ds.CreateDataSet();
        // Type 1 rows are the titles and type 2 rows the accounts below them. 1.1 and 1.10 share
        // their first characters without one being the parent of the other, and 1.1 is a title in
        // company 1 but a plain account in company 2.
        const struct { int empresa; int tipo; const char* classif; const char* descr; } contas[] = {
            {1, 1, "1", "Ativo"},         {1, 1, "1.1", "Circulante"}, {1, 2, "1.1.01", "Caixa geral"},
            {1, 1, "1.10", "Outros"},     {1, 2, "1.10.01", "Bancos"}, {1, 1, "2", "Passivo"},
            {1, 2, "2.1", "Fornecedores"}, {2, 1, "1", "Ativo da outra"}, {2, 2, "1.1", "Caixa da outra"},
        };
        for (const auto& c : contas) {
            ds.Append();
            ds.FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetAsInteger(c.empresa);
            ds.FieldByName(QStringLiteral("TIPOCONTA"))->SetAsInteger(c.tipo);
            ds.FieldByName(QStringLiteral("CLASSIFCONTA"))->SetAsString(QString::fromLatin1(c.classif));
            ds.FieldByName(QStringLiteral("DESCRCONTA"))->SetAsString(QString::fromLatin1(c.descr));
            ds.Post();
        }
    }
    // Walks the form's filtered cursor from the first row and leaves it at the end, so the list
    // holds just the rows that pass the filters, in cursor order.
    static QStringList Classificacoes(TnFrmConGrid& f)
    {
        QStringList l;
        TnClientDataSet* c = f.Cursor();
        for (c->First(); !c->Eof(); c->Next())
            l << c->FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsString() + QLatin1Char(':')
                     + c->FieldByName(QStringLiteral("CLASSIFCONTA"))->AsString();
        return l;
    }
    // The forms receive its address. They are locals of the test bodies, so they are destroyed
    // before this fixture member.
    TnClientDataSetMem ds;
};

TEST_F(ConsultaPlanoEspec, FiltroDeTitulos)
{
    TVornFCPlanoEspecFiltros f;
    f.FormCreate();
    // With the company as key column, titles are looked up inside one company: "bancos" below
    // brings 1:1 and 1:1.10 but not 2:1.
    f.SetCampoChave(QStringLiteral("CODIGOEMPRESA"));
    f.SetDataSet(&ds);
    f.FormShow();
    EXPECT_EQ(f.CampoClassif(), QStringLiteral("CLASSIFCONTA"));
    EXPECT_FALSE(f.FiltroTitulo());   // the box starts at "Não"
    // Matches "Caixa geral" and "Caixa da outra", so the comparison ignores case and accepts a
    // part of the text.
    f.SetFiltro(QStringLiteral("DESCRCONTA"), QStringLiteral("caixa"));
    EXPECT_EQ(Classificacoes(f), (QStringList{"1:1.1.01", "2:1.1"}));
    // Ctrl+F: "Sim"
    ASSERT_TRUE(f.TeclaAtalho(QStringLiteral("Ctrl+F")));
    ASSERT_TRUE(f.FiltroTitulo());
    struct Caso { const char* coluna; const char* texto; QStringList linhas; };
    const Caso casos[] = {
        // the titles above the match stay; 1.10 is no parent of 1.1.01, and title 2 has no match
        {"DESCRCONTA", "caixa", {"1:1", "1:1.1", "1:1.1.01", "2:1", "2:1.1"}},
        // a title that matches by itself stays without matching subordinates
        {"DESCRCONTA", "passivo", {"1:2"}},
        {"DESCRCONTA", "bancos", {"1:1", "1:1.10", "1:1.10.01"}},
        // a title rejected by the key column stays rejected
        {"CODIGOEMPRESA", "2", {"2:1", "2:1.1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // A filter stays on its column until it is replaced, so both columns are emptied or the
        // previous case would narrow this one.
        f.SetFiltro(QStringLiteral("DESCRCONTA"), QString());
        f.SetFiltro(QStringLiteral("CODIGOEMPRESA"), QString());
        f.SetFiltro(QString::fromLatin1(c.coluna), QString::fromLatin1(c.texto));
        EXPECT_EQ(Classificacoes(f), c.linhas);
    }
    // Filters on two columns add up: 2:1.1 matches "caixa" but fails the company filter, and its
    // title 2:1 goes with it.
    f.SetFiltro(QStringLiteral("CODIGOEMPRESA"), QStringLiteral("1"));
    f.SetFiltro(QStringLiteral("DESCRCONTA"), QStringLiteral("caixa"));
    EXPECT_EQ(Classificacoes(f), (QStringList{"1:1", "1:1.1", "1:1.1.01"}));
    // back to "Não": synthetic accounts are filtered like any other
    f.SetIndiceCaixa(QString::fromLatin1(TVornFCPlanoEspecFiltros::kCaixa), 0);
    // Both filters are still in force here, so of the three rows above only the account that
    // matches by itself is left.
    EXPECT_EQ(Classificacoes(f), QStringList{"1:1.1.01"});
}

TEST_F(ConsultaPlanoEspec, ConsultaDoPlanoPelaClassificacao)
{
    TVornFCPlanoEspec f;
    // Both field names are asked for before a dataset is attached, so they cannot depend on one.
    EXPECT_EQ(f.CampoClassif(), QStringLiteral("CLASSIFCONTA"));
    EXPECT_EQ(f.CampoTipo(), QStringLiteral("TIPOCONTA"));
    f.SetDataSet(&ds);
    f.FormShow();
    f.SetFiltro(QStringLiteral("TIPOCONTA"), QStringLiteral("1"));
    // Four titles of company 1 (1, 1.1, 1.10, 2) and one of company 2. No filter on the company is
    // set, so both count.
    EXPECT_EQ(f.Quantidade(), 5);
}

} // namespace
