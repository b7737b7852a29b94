// Hierarchy refusals of the classification checker over a company chart.
#include "BancoProdutoTeste.h"

#include "host/classificacao/NClassification_U.h"
#include "host/core/Excecoes.h"

using namespace ProdutoTeste;

namespace {
const char* const kOk = "";

class Classificacao : public BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        struct Linha { int empresa; qint64 conta; int tipo; const char* classif; };
        const Linha linhas[] = {
            {1, 1, 1, "1"}, {1, 11, 1, "1.1"}, {1, 111, 1, "1.1.01"}, {1, 1110001, 2, "1.1.01.0001"},
            {1, 110, 1, "1.10"}, {1, 2, 1, "2"}, {1, 21, 2, "2.1"}, {1, 50001, 1, "1.1.02"},
            {1, 50002, 2, "1.1.02"}, {1, 99999999999999LL, 2, "1.1.01.0003"}, {2, 3, 1, "3"},
        };
        for (const Linha& l : linhas)
            Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
                 "values (?, ?, ?, ?, 'CONTA')",
                 {l.empresa, l.conta, l.tipo, l.classif});
        c.Classificacao = "ClassifConta";
        c.TipoConta = "TipoConta";
        c.ChaveEstrangeira = "CodigoEmpresa";
        c.ChaveLocal = "ContaCtb";
        c.NomeTabela = "PlanoEspec";
        Wosfuncoes_u::ConfigurarMsgClassification(c);
    }

    // The refusal's message, "" when accepted.
    template<class F> QString Mensagem(F&& f)
    {
        try {
            f();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    }

    TnClassification c;
};
} // namespace

TEST_F(Classificacao, Inclusao)
{
    struct Caso { int empresa; const char* classif; int nivel; const char* msg; };
    const Caso casos[] = {
        {1, "1.1", 0, "Conta existente!"},
        {1, "1.1.01.0001", 0, "Classificação já existe para conta título!"},
        {1, "1.1.01.0002", 1, kOk},
        {1, "1.1.01.0001", 1, kOk},                            // analytic rows may share a classification
        {1, "1.1.03", 1, kOk},
        {1, "1.1.05.001", 1, "Falta conta título nivel anterior!"},
        {1, "2.1.01", 1, "Falta conta título nivel anterior!"}, // the level above is analytic
        {1, "3.1", 0, "Falta conta título!"},
        {2, "3.1", 0, kOk},                                    // another company's chart
        {1, "4", 1, "Contas c/ 1 nível devem ser Título!"},
        {1, "4", 0, kOk},
        {1, "1.10.01", 1, kOk},
        {1, "1.1.02", 1, kOk},                                 // under the title of its own classification
        {1, "", 0, kOk},
        // characters that a prefix search (LIKE) or a quoted text would read otherwise
        {1, "1.%", 1, "A classificação não pode conter os caracteres %, _, ' ou \"."},
        {1, "1_1", 1, "A classificação não pode conter os caracteres %, _, ' ou \"."},
        {1, "1.1'", 1, "A classificação não pode conter os caracteres %, _, ' ou \"."},
        {1, "1.\"1", 1, "A classificação não pode conter os caracteres %, _, ' ou \"."},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(Mensagem([&] { c.CheckInsert(k.classif, k.nivel, false, {k.empresa}); }), QString(k.msg))
            << k.empresa << " " << k.classif << " " << k.nivel;
}

TEST_F(Classificacao, Alteracao)
{
    struct Caso { qint64 conta; const char* classif; int nivel; const char* msg; };
    const Caso casos[] = {
        {11, "1.2", 0, "Conta com subordinadas no plano!"},
        {11, "1.1", 1, "Conta com subordinadas no plano!"},     // a title with subordinates becomes analytic
        {111, "1.1", 0, "Conta com subordinadas no plano!"},
        {110, "1.11", 0, kOk},                                  // "1.1" is no parent of "1.10"
        {1110001, "1.1.01.0001", 0, kOk},                       // its own row does not count
        {1110001, "1.1", 1, kOk},
        {21, "2.2", 1, kOk},
        {999, "1.1.09", 1, "Conta não encontrada!"},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(Mensagem([&] { c.CheckUpdate(k.classif, k.nivel, true, {1, k.conta}); }), QString(k.msg))
            << k.conta << " " << k.classif;
}

TEST_F(Classificacao, Exclusao)
{
    struct Caso { qint64 conta; const char* msg; };
    const Caso casos[] = {
        {11, "Conta com subordinadas no plano!"}, {111, "Conta com subordinadas no plano!"},
        {110, kOk}, {1110001, kOk}, {50001, "Conta com subordinadas no plano!"}, {50002, kOk},
        {99999999999999LL, kOk}, {999, "Conta não encontrada!"}, {21, kOk},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(Mensagem([&] { c.CheckDelete({1, k.conta}); }), QString(k.msg)) << k.conta;
}

TEST_F(Classificacao, ListaPropriaEPrimeiroNivel)
{
    c.CheckInsert("1.1", 1, false, {1});      // loads company 1
    EXPECT_NE(Mensagem([&] { c.CheckInsert("1.1.05.001", 1, false, {1}); }), QString());
    c.Adicionar("1.1.05", 115, 1);            // posted, not yet in the table
    EXPECT_EQ(Mensagem([&] { c.CheckInsert("1.1.05.001", 1, false, {1}); }), QString());
    c.SincroDeletar(115);
    EXPECT_NE(Mensagem([&] { c.CheckInsert("1.1.05.001", 1, false, {1}); }), QString());

    c.PrimeiroNivelAnalitico = true;
    EXPECT_EQ(Mensagem([&] { c.CheckInsert("4", 1, false, {1}); }), QString());

    // a refresh reads rows another writer added
    Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
         "values (1, 7, 1, '7', 'NOVO')");
    EXPECT_EQ(Mensagem([&] { c.CheckInsert("7", 0, false, {1}); }), QString());
    c.Refresh();
    EXPECT_EQ(Mensagem([&] { c.CheckInsert("7", 0, false, {1}); }), QString("Conta existente!"));
    EXPECT_TRUE(c.TemSubordinadas("1.1"));
    EXPECT_FALSE(c.TemSubordinadas("1.10"));
}
