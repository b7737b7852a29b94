// Entry origins register: user codes on save, system origins neither edited nor deleted.
#include "BancoPlano.h"

#include "chart/VornDMOrigemLctoCtb_U.h"
#include "host/core/Formatacao_U.h"
#include "host/framework/Woconsts_U.h"
#include "host/product/Woconsts_U.h"

using namespace PlanoTeste;
using ProdutoTeste::Exec;

namespace {
class OrigemLctoCtb : public BancoPlano
{
protected:
    void SetUp() override
    {
        BancoPlano::SetUp();
        Exec("delete from ORIGEMLCTOCTB");
        Exec("insert into ORIGEMLCTOCTB (CODIGOORIGLCTOCTB, DESCRORIGLCTOCTB) values ('ZZ', 'Encerramento')");
        Exec("insert into ORIGEMLCTOCTB (CODIGOORIGLCTOCTB, DESCRORIGLCTOCTB) values ('07', 'Folha')");
    }
    std::unique_ptr<TVornDMOrigemLctoCtb> Origens() { return Abrir<TVornDMOrigemLctoCtb>("TVornDMOrigemLctoCtb"); }

    // Posts and applies `acao` on the register; the refusal's text ("" when written) and its field.
    template<class F> QString Gravar(F&& acao, QString* campo)
    {
        auto dm = Origens();
        TnClientDataSet* ds = dm->nClientDataSet.get();
        const QString erro = Erro([&] { acao(*ds); }, campo);
        if (!erro.isEmpty() && ds->State() != dsBrowse)
            ds->Cancel();
        dm->ApplyUpdates(0);
        return erro;
    }
    QString Descricao(const QString& codigo)
    {
        auto c = Con().ExecuteQuery("select DESCRORIGLCTOCTB from ORIGEMLCTOCTB where CODIGOORIGLCTOCTB = :c",
                                    {{"c", codigo}});
        return c->Next() ? c->Value(0).toString() : QString();
    }
};
} // namespace

TEST_F(OrigemLctoCtb, CodigoDoUsuarioAoIncluir)
{
    const QString numerico = Woconsts::VornSCodigoOrigemUsuarioInvalido();
    const QString tamanho = Woconsts::VornSCodigoOrigemUsuarioTamInvalido();
    struct Caso { const char* codigo; QString erro; };
    const Caso casos[] = {{"08", ""}, {"7", tamanho}, {"A7", numerico}, {"-1", numerico}, {"-2", ""}, {"AI", numerico}};
    for (const Caso& c : casos) {
        QString campo;
        const QString erro = Gravar([&](TnClientDataSet& ds) {
            ds.Append();
            ds.FieldByName("CODIGOORIGLCTOCTB")->SetValue(QString(c.codigo));
            ds.FieldByName("DESCRORIGLCTOCTB")->SetValue("Nova");
            ds.Post();
        }, &campo);
        EXPECT_EQ(erro, c.erro) << c.codigo;
        EXPECT_EQ(campo, c.erro.isEmpty() ? QString() : QString("CODIGOORIGLCTOCTB")) << c.codigo;
        EXPECT_EQ(Descricao(c.codigo), c.erro.isEmpty() ? QString("Nova") : QString()) << c.codigo;
    }
}

TEST_F(OrigemLctoCtb, OrigensDoSistemaNaoSaoAlteradasNemExcluidas)
{
    struct Caso
    {
        const char* nome;
        const char* codigo;
        bool excluir;
        QString erro;
        const char* fica;           // description of `codigo` afterwards ("" = gone)
        const char* novo = nullptr; // code typed over the saved one
    };
    const Caso casos[] = {
        {"alterar ZZ", "ZZ", false, Woconsts::VornSCodigoOrigemUsuarioInvalido(), "Encerramento"},
        {"excluir ZZ", "ZZ", true, Woconsts::VornSNaoApagarOrigemOrvane(), "Encerramento"},
        {"trocar o código de 07", "07", false, Format(Woconsts::VornSChaveNaoAlteravel(), {"Origem"}), "Folha", "08"},
        {"alterar 07", "07", false, "", "Outra"},
        {"excluir 07", "07", true, "", ""},
    };
    for (const Caso& c : casos) {
        QString campo;
        const QString erro = Gravar([&](TnClientDataSet& ds) {
            ASSERT_TRUE(ds.Locate("CODIGOORIGLCTOCTB", QString(c.codigo)));
            if (c.excluir) {
                ds.Delete();
                return;
            }
            ds.Edit();
            ds.FieldByName("DESCRORIGLCTOCTB")->SetValue("Outra");
            if (c.novo)
                ds.FieldByName("CODIGOORIGLCTOCTB")->SetValue(QString(c.novo));
            ds.Post();
        }, &campo);
        EXPECT_EQ(erro, c.erro) << c.nome;
        EXPECT_EQ(campo, c.erro.isEmpty() ? QString() : QString("CODIGOORIGLCTOCTB")) << c.nome;
        EXPECT_EQ(Descricao(c.codigo), QString(c.fica)) << c.nome;
        if (c.novo) {
            EXPECT_EQ(Descricao(c.novo), QString()) << c.nome;
        }
    }
}
