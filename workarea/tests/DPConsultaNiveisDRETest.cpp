// "Estrutura DRE" over a statement plan in the database, opened by class name with pCodigoDRE as
// the plan register does: rows, order, names, account rows one mask group deeper.
#include "BancoProdutoTeste.h"

#include "workarea/VornDPConsultaNiveisDRE_U.h"

#include "core/plan/VornFieldExpressions_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NForm_U.h"

#include "host/framework/Nutilform_U.h"

#include <gtest/gtest.h>
#include <QScopeGuard>
#include <memory>

namespace {
using ProdutoTeste::Exec;

// Fixture that seeds one statement plan of five rows, whose mask 9.99.999 allows three levels.
// Rodar creates the process by class name, hands it the plan code as text and runs it; the tests
// then read the rows from nClientDataSet. Two tests build the process themselves because they need
// it before or after a step that Rodar hides.
class NiveisDRE : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        // Nothing in this fixture unregisters the class, so a later test in the same program can
        // find it already there; the check keeps it from being registered twice.
        if (!Nutilform::ClasseRegistrada(TVornDPConsultaNiveisDRE::kClasse))
            Nutilform::nRegisterClass<TVornDPConsultaNiveisDRE>(TVornDPConsultaNiveisDRE::kClasse,
                                                               Nutilform::TnTipoClasse::Processo);
        Exec("insert into CFGDRE (CODIGODRE, DESCRDRE, MASCCLASSIFDRE) values (1, 'DRE', '9.99.999')");
        // The placeholders are, in order, account, classification, description, classification
        // type and account type. Classification type 1 is expected back as "S" and 2 as "A".
        const char* linha = "insert into DRE (CODIGODRE, CONTADRE, CLASSIFCONTADRE, DESCRCONTADRE, TIPOCLASSIFDRE, "
                            "TIPOCONTADRE) values (1, ?, ?, ?, ?, ?)";
        Exec(linha, {10, "1", "RECEITAS", 1, 1});
        Exec(linha, {20, "1.01", "VENDAS", 1, 1});
        Exec(linha, {30, "1.01", "SERVICOS", 2, 1});   // an account row: "1.01.001" under VENDAS
        Exec(linha, {40, "2", "RESULTADO", 1, 4});
        // Account type 9 has no name in the list 1 to 5, so this row must come out with an empty
        // type name instead of being dropped.
        Exec(linha, {50, "2.01", "OUTRO", 1, 9});
        // A translation for account 20 alone. The listing must still show "1.01-VENDAS" and still
        // have five rows, so this record may neither replace the name nor multiply the row.
        Exec("insert into DREIDIOMA (CODIGODRE, CONTADRE, CODIGOIDIOMA, DESCRCONTADRE) values (1, 20, 1, 'SALES')");
    }
    void TearDown() override
    {
        // Data modules that are still alive go before the base fixture is taken down, the reverse
        // of the order in SetUp.
        Nutilform::DestruirTodosDM();
        BancoProduto::TearDown();
    }
    // Opened and run as the plan register's action does.
    std::unique_ptr<TVornDPConsultaNiveisDRE> Rodar(const QString& plano)
    {
        std::unique_ptr<TVornDPConsultaNiveisDRE> dp(
            Nutilform::CriarDMNovo<TVornDPConsultaNiveisDRE>(TVornDPConsultaNiveisDRE::kClasse));
        dp->npqPowerParam.Param(QStringLiteral("pCodigoDRE")).SetValue(plano);
        dp->Executar();
        return dp;
    }
};

TEST_F(NiveisDRE, LinhasComNiveisEmOrdem)
{
    auto dp = Rodar(QStringLiteral("1"));
    TnClientDataSet& r = *dp->nClientDataSet;
    ASSERT_EQ(r.RecordCount(), 5);
    struct Esperado { double conta; const char* sa; const char* classif; const char* tipo; int nivel; const char* sup; const char* pai; };
    // Accounts 20 and 30 share the classification 1.01, and the account row 30 comes first. Its
    // two groups plus one give level 3, with superior level 2 and its own classification 1.01 as
    // parent; account 20 has level 2 and parent 1. Top rows have superior level "0" and an empty
    // parent.
    const Esperado linhas[] = {
        {10, "S", "1-RECEITAS", "Normal", 1, "0", ""},        {30, "A", "1.01-SERVICOS", "Normal", 3, "2", "1.01"},
        {20, "S", "1.01-VENDAS", "Normal", 2, "1", "1"},      {40, "S", "2-RESULTADO", "Resultado Líquido", 1, "0", ""},
        {50, "S", "2.01-OUTRO", "", 2, "1", "2"},
    };
    r.First();
    for (const Esperado& e : linhas) {
        ASSERT_FALSE(r.Eof());
        const QString id = QString::number(e.conta);
        EXPECT_EQ(r.FieldByName(QStringLiteral("CODIGODRE"))->AsInteger(), 1);
        EXPECT_EQ(r.FieldByName(QStringLiteral("CONTACTB"))->AsFloat(), e.conta);
        EXPECT_EQ(r.FieldByName(QStringLiteral("TIPOCLASSIFDRE"))->AsString(), QString::fromLatin1(e.sa)) << id.toStdString();
        EXPECT_EQ(r.FieldByName(QStringLiteral("CLASSIFDESCRICAO"))->AsString(), QString::fromLatin1(e.classif));
        EXPECT_EQ(r.FieldByName(QStringLiteral("DESCRTIPOCONTADRE"))->AsString(), QString::fromUtf8(e.tipo));
        EXPECT_EQ(r.FieldByName(QStringLiteral("NIVEL"))->AsInteger(), e.nivel) << id.toStdString();
        EXPECT_EQ(r.FieldByName(QStringLiteral("NIVELCONTASUPERIOR"))->AsString(), QString::fromLatin1(e.sup));
        EXPECT_EQ(r.FieldByName(QStringLiteral("CLASSIFCONTAPAI"))->AsString(), QString::fromLatin1(e.pai)) << id.toStdString();
        r.Next();
    }
    EXPECT_EQ(r.FieldByName(QStringLiteral("CLASSIFDESCRICAO"))->DisplayLabel, QStringLiteral("Classificação/Descrição"));
}

TEST_F(NiveisDRE, PlanoInexistenteOuCodigoInvalidoNaoListaNada)
{
    // A code that is not a number, an empty one and a number without a plan all end in an empty
    // dataset, not in an exception. The process returned by Rodar lives until the end of the full
    // expression, long enough for the count to be read.
    for (const char* plano : {"X", "", "2"})
        EXPECT_EQ(Rodar(QString::fromLatin1(plano))->nClientDataSet->RecordCount(), 0) << plano;
}

TEST_F(NiveisDRE, TipoForaDaListaTemNomeVazio)
{
    // The five named types, then the neighbours on both sides of the range, 0 and 6, and a
    // negative value, which give an empty name.
    const std::pair<int, const char*> casos[] = {{1, "Normal"}, {2, "Resultado"}, {3, "Fórmula"},
                                                 {4, "Resultado Líquido"}, {5, "Resultado Agrupado"},
                                                 {0, ""}, {6, ""}, {-1, ""}};
    for (const auto& [tipo, nome] : casos)
        EXPECT_EQ(TVornDPConsultaNiveisDRE::DescricaoTipoConta(tipo), QString::fromUtf8(nome)) << tipo;
}

TEST_F(NiveisDRE, FalhaAoLerOPlanoEhInformada)
{
    Exec("drop table DREIDIOMA");
    // Built here and not through Rodar: an exception inside Rodar would destroy the process before
    // it was returned, and the dataset could not be checked afterwards.
    std::unique_ptr<TVornDPConsultaNiveisDRE> dp(
        Nutilform::CriarDMNovo<TVornDPConsultaNiveisDRE>(TVornDPConsultaNiveisDRE::kClasse));
    dp->npqPowerParam.Param(QStringLiteral("pCodigoDRE")).SetValue(QStringLiteral("1"));
    EXPECT_ANY_THROW(dp->Executar());
    EXPECT_EQ(dp->nClientDataSet->RecordCount(), 0);
}
TEST_F(NiveisDRE, EditarSoParaPlanoDeResultado)
{
    VornFieldExpressions::Registrar(QStringLiteral("NiveisDRETeste"));
    // A failed ASSERT_NE leaves the test at once; the guard still removes the registration, so it
    // does not reach the tests that follow.
    auto desregistrar = qScopeGuard([] { VornFieldExpressions::Desregistrar(QStringLiteral("NiveisDRETeste")); });
    // Plan 2 differs from plan 1 by its TIPODEMONSTRACAO of 3, which is what must disable the
    // action. Plan 1 is inserted without that column and keeps the action enabled.
    Exec("insert into CFGDRE (CODIGODRE, DESCRDRE, MASCCLASSIFDRE, TIPODEMONSTRACAO) values (2, 'DVA', '9.99', 3)");
    Exec("insert into DRE (CODIGODRE, CONTADRE, CLASSIFCONTADRE, DESCRCONTADRE, TIPOCLASSIFDRE, TIPOCONTADRE) "
         "values (2, 10, '1', 'VALOR ADICIONADO', 1, 1)");
    for (const auto& [plano, habilitado] : {std::pair{"1", true}, std::pair{"2", false}}) {
        std::unique_ptr<TVornDPConsultaNiveisDRE> dp(
            Nutilform::CriarDMNovo<TVornDPConsultaNiveisDRE>(TVornDPConsultaNiveisDRE::kClasse));
        // The form exists before the run, so the enabled state read below is the one left by
        // Executar for the plan just set.
        Nutilform::TnForm* form = dp->CriarForm();
        dp->npqPowerParam.Param(QStringLiteral("pCodigoDRE")).SetValue(QString::fromLatin1(plano));
        dp->Executar();
        TnAction* editar = form->FindAction(QStringLiteral("nActAbrirFormNiveis"));
        ASSERT_NE(editar, nullptr);
        EXPECT_EQ(editar->Caption, QStringLiteral("Editar"));
        EXPECT_FALSE(editar->Visible());
        EXPECT_FALSE(editar->ControlaDireito);
        EXPECT_EQ(editar->Enabled(), habilitado) << plano;
    }
}

} // namespace
