// The standard descriptions' register on its form model, headless: modal display of an
// instance the caller made, the field hooks in order (a consumed key leaves the field as it was),
// focus requests, and the insertion form (rows typed one after another until cancel, a stored
// row or InsercaoContinua false end it).
#include "HistoricoComum.h"

#include "history/VornDMHistoricoCtb_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"

#include <memory>

namespace {

class FormularioHistorico : public HistoricoFixture
{
protected:
    void SetUp() override
    {
        HistoricoFixture::SetUp();
        m_cad.reset(Nutilform::CriarDMNovo<TnDMClientDataSet>(QStringLiteral("TVornDMHistoricoCtb")));
        ASSERT_NE(m_cad, nullptr);
        m_cad->Abrir();
        m_form = m_cad->CriarForm();
    }
    void TearDown() override
    {
        Nutilform::SetTratadorModal({});
        m_form = nullptr;
        m_cad.reset();
        HistoricoFixture::TearDown();
    }
    bool Acao(const char* nome) { return m_form->FindAction(QString::fromLatin1(nome))->Execute(); }
    Nutilform::TnEventosForm& Eventos() { return m_form->Eventos(); }
    QString Descricao() const { return m_cad->Campo(QStringLiteral("DESCRHISTCTB"))->AsString(); }
    std::unique_ptr<TnDMClientDataSet> m_cad;
    Nutilform::TnForm* m_form = nullptr;
};

TEST_F(FormularioHistorico, ExibicaoModalDeUmaInstanciaDoChamador)
{
    // headless without a handler: not confirmed, nothing typed
    EXPECT_FALSE(Nutilform::ShowFormModal(m_cad.get()));
    EXPECT_EQ(m_cad->nClientDataSet->RecordCount(), 0);

    // the test's user: types a row, posts it and confirms
    TnDM* recebido = nullptr;
    Nutilform::SetTratadorModal([&](TnDM* dm, Nutilform::TnForm* form) {
        recebido = dm;
        form->FindAction(QStringLiteral("actDataSetInsert"))->Execute();
        form->Eventos().DigitarCampo(QStringLiteral("DESCRHISTCTB"), QStringLiteral("Pagamento de aluguel"));
        form->FindAction(QStringLiteral("actDataSetPost"))->Execute();
        form->Eventos().Fechar(true);
        return form->Eventos().Confirmado();
    });
    EXPECT_TRUE(Nutilform::ShowFormModal(m_cad.get()));
    EXPECT_EQ(recebido, m_cad.get());
    // the caller reads what was typed
    EXPECT_EQ(Descricao(), QStringLiteral("Pagamento de aluguel"));
    EXPECT_EQ(Contar("select count(*) from HISTORICOCTB where DESCRHISTCTB = 'Pagamento de aluguel'"), 1);
    EXPECT_FALSE(m_form->Insercao());   // closing ended the insertion
    EXPECT_FALSE(Eventos().FechamentoPedido());
}

TEST_F(FormularioHistorico, GanchosDoCampoEmOrdemETeclaConsumida)
{
    QStringList ordem;
    Eventos().SetOnEnterCampo("CODIGOGRUPOHISTCTB", [&] { ordem << "entrar grupo"; });
    Eventos().SetOnExitCampo("CODIGOGRUPOHISTCTB", [&] { ordem << "sair grupo"; });
    Eventos().SetOnEnterCampo("DESCRHISTCTB", [&] { ordem << "entrar descr"; });
    Eventos().SetOnExitCampo("DESCRHISTCTB", [&] { ordem << "sair descr:" + Descricao(); });
    // digits are refused, "a" becomes "A"
    Eventos().SetOnKeyPressCampo("DESCRHISTCTB", [&](Nutilform::TnEditorCampo&, int& tecla, int) {
        ordem << QStringLiteral("tecla %1").arg(QChar(tecla));
        if (QChar(tecla).isDigit())
            tecla = 0;
        else if (tecla == 'a')
            tecla = 'A';
    });
    const Nutilform::TnTeclaCampo anterior = m_form->OnKeyUpCampo("DESCRHISTCTB");
    m_form->SetOnKeyUpCampo("DESCRHISTCTB", [&](Nutilform::TnEditorCampo& ed, int, int) {
        if (anterior)
            anterior(ed, 0, 0);
        ordem << "soltar " + ed.texto;
    });

    ASSERT_TRUE(Acao("actDataSetInsert"));
    ASSERT_TRUE(Eventos().FocarCampo("CODIGOGRUPOHISTCTB"));
    EXPECT_TRUE(Eventos().DigitarCampo("DESCRHISTCTB", "ab"));
    EXPECT_EQ(ordem, QStringList({"entrar grupo", "sair grupo", "entrar descr", "tecla a", "soltar A", "tecla b",
                                  "soltar Ab", "sair descr:Ab"}));
    EXPECT_EQ(Eventos().CampoAtual(), QString());

    // every key consumed: the field keeps its value
    ordem.clear();
    EXPECT_FALSE(Eventos().DigitarCampo("DESCRHISTCTB", "42"));
    EXPECT_EQ(Descricao(), QStringLiteral("Ab"));
    EXPECT_EQ(ordem, QStringList({"entrar descr", "tecla 4", "soltar Ab", "tecla 2", "soltar Ab", "sair descr:Ab"}));
}

TEST_F(FormularioHistorico, FocoSoParaCampoQuePodeRecebeLo)
{
    ASSERT_TRUE(Acao("actDataSetInsert"));
    const struct { const char* campo; bool pode; } casos[] = {
        {"DESCRHISTCTB", true}, {"NAOEXISTE", false}, {"STATUS", false}, {"CODIGOGRUPOHISTCTB", false}};
    m_cad->EdEnabledField(QStringLiteral("STATUS"), false);
    m_form->SetCampoVisivel(QStringLiteral("CODIGOGRUPOHISTCTB"), false);
    for (const auto& c : casos) {
        EXPECT_EQ(Eventos().FocarCampo(QString::fromLatin1(c.campo)), c.pode) << c.campo;
        EXPECT_EQ(Eventos().CampoAtual(), QStringLiteral("DESCRHISTCTB")) << c.campo;
    }
    // an exit hook's refusal keeps the field current
    Eventos().SetOnExitCampo("DESCRHISTCTB", [] { throw Exception(QStringLiteral("Informe a descrição")); });
    EXPECT_THROW(Eventos().SairCampo(), Exception);
    EXPECT_EQ(Eventos().CampoAtual(), QStringLiteral("DESCRHISTCTB"));
}

TEST_F(FormularioHistorico, InsercaoSeguidaAteCancelarOuVoltarAUmRegistroGravado)
{
    EXPECT_FALSE(Nutilform::GetFormInsercao(m_cad.get()));
    ASSERT_TRUE(Acao("actDataSetInsert"));
    for (const char* descricao : {"Compra de material", "Venda a prazo"}) {
        EXPECT_TRUE(Nutilform::GetFormInsercao(m_cad.get())) << descricao;
        ASSERT_TRUE(Eventos().DigitarCampo("DESCRHISTCTB", QString::fromUtf8(descricao)));
        ASSERT_TRUE(Acao("actDataSetPost")) << descricao;
    }
    // a third new row waits, still an insertion form
    EXPECT_TRUE(Nutilform::GetFormInsercao(m_cad.get()));
    EXPECT_EQ(m_cad->nClientDataSet->State(), dsInsert);
    EXPECT_EQ(Contar("select count(*) from HISTORICOCTB"), 2);
    ASSERT_TRUE(Acao("actDataSetCancel"));
    EXPECT_FALSE(Nutilform::GetFormInsercao(m_cad.get()));
    EXPECT_EQ(m_cad->nClientDataSet->RecordCount(), 2);

    // a move to a stored row ends it as well
    ASSERT_TRUE(Acao("actDataSetInsert"));
    m_cad->nClientDataSet->Cancel();
    EXPECT_TRUE(Nutilform::GetFormInsercao(m_cad.get()));
    m_cad->nClientDataSet->First();
    EXPECT_FALSE(Nutilform::GetFormInsercao(m_cad.get()));

    // once InsercaoContinua is false the post adds no new row
    ASSERT_TRUE(Acao("actDataSetInsert"));
    m_cad->SetInsercaoContinua(false);
    ASSERT_TRUE(Eventos().DigitarCampo("DESCRHISTCTB", "Juros pagos"));
    ASSERT_TRUE(Acao("actDataSetPost"));
    EXPECT_EQ(m_cad->nClientDataSet->State(), dsBrowse);
    EXPECT_FALSE(Nutilform::GetFormInsercao(m_cad.get()));
    EXPECT_EQ(Contar("select count(*) from HISTORICOCTB"), 3);
    // rows typed without the insert action are no insertion
    ASSERT_TRUE(Eventos().DigitarCampo("DESCRHISTCTB", "Juros recebidos"));
    EXPECT_FALSE(Nutilform::GetFormInsercao(m_cad.get()));
}

TEST_F(FormularioHistorico, FecharEncerraAInsercao)
{
    ASSERT_TRUE(Acao("actDataSetInsert"));
    bool perguntado = false;
    Eventos().EncadearCloseQuery([&](bool& pode) { perguntado = true; pode = false; });
    EXPECT_FALSE(Eventos().PodeFechar());
    EXPECT_TRUE(perguntado);
    EXPECT_TRUE(Nutilform::GetFormInsercao(m_cad.get()));   // the form stayed
    Eventos().SetOnCloseQuery({});
    EXPECT_TRUE(Eventos().PodeFechar());
    EXPECT_FALSE(Nutilform::GetFormInsercao(m_cad.get()));
}

} // namespace
