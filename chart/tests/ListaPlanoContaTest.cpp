// The chart listing driven through its operations: the alias and classification filters and
// what they hand back, folding and unfolding, the keyword search, the confirmation, the filter
// switch, the complete description and the form it sets up.
#include "BancoPlano.h"

#include "chart/VornDPListaPlanoConta_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"

using namespace PlanoTeste;
using ProdutoTeste::Exec;

namespace {
using L = TVornDPListaPlanoConta;

class ListaPlano : public BancoPlano
{
protected:
    void SetUp() override
    {
        BancoPlano::SetUp();
        ConfigPlano();
        struct C { qint64 conta; int tipo; const char* classif; const char* descr; const char* apelido; };
        const C contas[] = {
            {1, 1, "1", "ATIVO", "ATIVO"},
            {11, 1, "1.01", "CIRCULANTE", "CIRC"},
            {111, 2, "1.01.001", "CAIXA", "CAIXA"},
            {112, 2, "1.01.002", "BANCOS CONTA MOVIMENTO", "BANCO"},
            {12, 1, "1.02", "REALIZAVEL", "REAL"},
            {121, 2, "1.02.001", "CAIXA ECONOMICA", "CAIXAECO"},
            {2, 1, "2", "PASSIVO", "PASSIVO"},
            {21, 1, "2.01", "OBRIGACOES", "OBRIG"},
            {211, 2, "2.01.001", "FORNECEDORES", "FORN"},
        };
        for (const C& c : contas) {
            Conta(c.conta, c.tipo, c.classif);
            Exec("update PLANOESPEC set DESCRCONTA = ?, APELIDOCONTA = ? where CONTACTB = ?", {c.descr, c.apelido, c.conta});
        }
        m_lista.reset(Nutilform::CriarDMNovo<L>("TVornDPListaPlanoConta"));
        Param("pCodigoEmpresa", "1");
    }
    void TearDown() override
    {
        ConexaoHost().Interativo = false;
        m_lista.reset();
        BancoPlano::TearDown();
    }
    void Param(const char* alias, const QString& valor) { m_lista->npqPowerParam.Param(alias).SetAsString(valor); }
    QString Resultado() { return m_lista->npqPowerParam.Param("pContaCtbResult").GetAsString(); }
    // "account:control" of the rows, in order.
    QStringList Linhas()
    {
        QStringList l;
        TnClientDataSet* ds = m_lista->nClientDataSet.get();
        const int atual = ds->RecNo();
        for (ds->First(); !ds->Eof(); ds->Next())
            l << QString::number(qint64(ds->FieldByName("ContaCtb")->AsFloat())) + ":"
                    + ds->FieldByName("Controle")->AsString();
        ds->SetRecNo(atual);
        return l;
    }
    qint64 Atual() { return qint64(m_lista->nClientDataSet->FieldByName("ContaCtb")->AsFloat()); }
    void Ir(qint64 conta) { ASSERT_TRUE(m_lista->nClientDataSet->Locate("ContaCtb", double(conta))); }
    void Listar(const QString& tipo, const QString& apelido, const QString& classif = QString())
    {
        Param("pTipoFiltro", tipo);
        Param("pApelidoConta", apelido);
        Param("pClassifConta", classif);
        m_lista->Executar();
    }
    std::unique_ptr<L> m_lista;
};
} // namespace

TEST_F(ListaPlano, FiltroPorApelido)
{
    ConexaoHost().Interativo = true;
    struct Caso { QVariant opcao; QString texto; QString resultado; QStringList linhas; };
    const Caso casos[] = {
        // one alias match: handed back at once
        {QVariant(), "banco", "112", {"112:"}},
        // two alias matches, one exact: the exact one only when the option is not 1
        {QVariant(), "CAIXA", " ", {"1:-", "11:-", "111:", "12:-", "121:"}},
        {1, "CAIXA", " ", {"1:-", "11:-", "111:", "12:-", "121:"}},
        {2, "CAIXA", "111", {"111:", "121:"}},
        // a word of the description, whatever its case
        {QVariant(), "economica", "121", {"121:"}},
        {QVariant(), "XYZ", " ", {"1:+", "2:+"}},
    };
    for (const Caso& c : casos) {
        Exec("update OPCAOSISTEMA set FORMACONSULTAPLANO = ?", {c.opcao.isNull() ? QVariant(QMetaType(QMetaType::Int)) : c.opcao});
        Listar("1", c.texto);
        EXPECT_EQ(Resultado(), c.resultado) << c.texto.toStdString();
        EXPECT_EQ(Linhas(), c.linhas) << c.texto.toStdString();
    }
    EXPECT_EQ(m_dialogos->Mensagens(), QStringList({"Apelido não encontrado!"}));
}

TEST_F(ListaPlano, FiltroPorClassificacao)
{
    Listar("2", QString(), " 1.01 ");
    EXPECT_EQ(Linhas(), QStringList({"11:-", "111:", "112:"}));
    EXPECT_EQ(Resultado(), QString(" "));
    // messages only on an interactive connection
    Listar("2", QString(), "9");
    EXPECT_EQ(Linhas(), QStringList({"1:+", "2:+"}));
    EXPECT_TRUE(m_dialogos->Mensagens().isEmpty());
    ConexaoHost().Interativo = true;
    Listar("2", QString(), "3");
    EXPECT_EQ(m_dialogos->Mensagens(), QStringList({"Classificação não encontrada!"}));
    // no filter, or a blank one: the whole chart, unfolded
    Listar("", QString());
    EXPECT_EQ(Linhas().size(), 9);
    Listar("2", QString(), " ");
    EXPECT_EQ(Linhas().first(), QString("1:-"));
    EXPECT_EQ(Linhas().size(), 9);
}

TEST_F(ListaPlano, DobrarEDesdobrar)
{
    Listar("", QString());
    // folding removes every row below, however deep, and keeps the account
    Ir(1);
    EXPECT_TRUE(m_lista->nDBGridKeyDown(L::kTeclaMenos, 0));
    EXPECT_EQ(Linhas(), QStringList({"1:+", "2:-", "21:-", "211:"}));
    EXPECT_EQ(Atual(), 1);
    // an analytic row or a row already folded: the key goes on
    EXPECT_FALSE(m_lista->nDBGridKeyDown(L::kTeclaMenos, 0));
    // unfolding adds one level, its synthetic accounts folded
    EXPECT_TRUE(m_lista->nDBGridKeyDown(L::kTeclaMais, 0));
    EXPECT_EQ(Linhas(), QStringList({"1:-", "11:+", "12:+", "2:-", "21:-", "211:"}));
    EXPECT_EQ(Atual(), 1);
    Ir(11);
    m_lista->nDBGridDblClick();
    EXPECT_EQ(Linhas(), QStringList({"1:-", "11:-", "111:", "112:", "12:+", "2:-", "21:-", "211:"}));
    Ir(21);
    EXPECT_TRUE(m_lista->nDBGridKeyDown(L::kTeclaCima, L::kAlt));
    EXPECT_EQ(Linhas().mid(6), QStringList({"21:+"}));
    Ir(21);
    EXPECT_TRUE(m_lista->nDBGridKeyDown(L::kTeclaBaixo, L::kAlt));
    EXPECT_EQ(Linhas().mid(6), QStringList({"21:-", "211:"}));
    // Ctrl with the keypad keys: the groups only, the whole chart
    EXPECT_TRUE(m_lista->nDBGridKeyDown(L::kTeclaMenos, L::kCtrl));
    EXPECT_EQ(Linhas(), QStringList({"1:+", "2:+"}));
    EXPECT_TRUE(m_lista->nDBGridKeyDown(L::kTeclaMais, L::kCtrl));
    EXPECT_EQ(Linhas().size(), 9);
}

TEST_F(ListaPlano, PesquisaPorPalavraChave)
{
    Listar("", QString());
    struct Caso { QString texto; bool proxima; qint64 atual; };
    const Caso casos[] = {
        {"1.02", false, 12},           // a classification prefix
        {"fornecedores", false, 211},  // a word, whatever its case
        {"zzz", false, 211},           // a miss keeps the row
        {"CAIXA", false, 211},         // only from the current row down
    };
    for (const Caso& c : casos) {
        m_dialogos->ResponderTexto(c.texto);
        m_lista->actPesquisarExecute();
        EXPECT_EQ(Atual(), c.atual) << c.texto.toStdString();
    }
    EXPECT_EQ(m_dialogos->Mensagens(), QStringList({"Texto não encontrado!!", "Texto não encontrado!!"}));
    // the next one from the row after, with the last text
    Ir(1);
    m_dialogos->ResponderTexto("caixa");
    m_lista->actPesquisarExecute();
    EXPECT_EQ(Atual(), 111);
    m_lista->actPesquisarNextExecute();
    EXPECT_EQ(Atual(), 121);
    // an empty answer does nothing
    m_dialogos->ResponderTexto("");
    m_lista->actPesquisarExecute();
    EXPECT_EQ(Atual(), 121);
}

TEST_F(ListaPlano, ConfirmacaoPorTipo)
{
    Listar("2", QString(), "1");
    struct Caso { QString selecao; qint64 conta; QString erro; QString resultado; };
    const Caso casos[] = {
        {"1", 111, "Selecione uma conta contábil do tipo Sintética!", " "},
        {"2", 11, "Selecione uma conta contábil do tipo Analítica!", " "},
        {"1", 11, "", "11"},
        {"0", 111, "", "111"},
    };
    for (const Caso& c : casos) {
        Param("pContaCtbResult", " ");
        Param("pTipoSelecao", c.selecao);
        Ir(c.conta);
        EXPECT_EQ(Erro([&] { m_lista->actConfirmarExecute(); }), c.erro);
        EXPECT_EQ(Resultado(), c.resultado);
        EXPECT_EQ(m_lista->Confirmado(), c.erro.isEmpty());
        m_lista->Executar();
    }
}

TEST_F(ListaPlano, ChaveDoFiltroEDescricaoCompleta)
{
    Listar("1", "BANCO");
    EXPECT_EQ(Linhas(), QStringList({"112:"}));
    m_lista->actLimparFiltroExecute();
    EXPECT_EQ(Linhas().size(), 9);
    m_lista->actLimparFiltroExecute();
    EXPECT_EQ(Linhas(), QStringList({"112:"}));

    Exec("insert into PLANOESPECDESCR (CODIGOEMPRESA, CONTACTB, DESCRCOMPLCONTA) values (1, 112, 'Contas em bancos')");
    m_lista->actListarDescricaoDetalhada();
    Listar("", QString());
    Ir(11);
    m_lista->actListarDescricaoDetalhada();
    EXPECT_EQ(m_dialogos->Mensagens(),
              QStringList({"Descrição Completa da Conta:  112 - A - 1.01.002  .  BANCOS CONTA MOVIMENTO - BANCO: Contas em bancos",
                           "Descrição Completa da Conta:  11 - S - 1.01     CIRCULANTE - CIRC: \n"}));
}

TEST_F(ListaPlano, FormularioComOPlanoInteiro)
{
    struct Caso { QString filtro; int botoes; int linhas; };
    const Caso casos[] = {{"", 4, 9}, {"1", 5, 0}};
    for (const Caso& c : casos) {
        std::unique_ptr<L> p(Nutilform::CriarDMNovo<L>("TVornDPListaPlanoConta"));
        p->npqPowerParam.Param("pCodigoEmpresa").SetAsString("1");
        p->npqPowerParam.Param("pTipoFiltro").SetAsString(c.filtro);
        Nutilform::TnForm* form = p->CriarForm();
        EXPECT_EQ(int(form->ControlesDe<Nutilform::TnToolButton>().size()), c.botoes);
        EXPECT_EQ(p->nClientDataSet->RecordCount(), c.linhas);
        ASSERT_NE(form->Find<Nutilform::TnGrade>("nDBGrid"), nullptr);
        EXPECT_EQ(form->FindAction("actExecutar")->Caption, QString("Atualizar plano de contas"));
        EXPECT_TRUE(form->ActionsEscondidas());
        EXPECT_EQ(form->FindAction("actConfirmar") != nullptr, !c.filtro.isEmpty());
        // a resized window gives the description what the other columns and a margin leave
        auto* grade = form->Find<Nutilform::TnGrade>("nDBGrid");
        form->Eventos().FormResize(1000, 600);
        EXPECT_EQ(grade->Layout("larguraColuna:DESCRCONTA").toInt(), 1000 - 270 - 75);
        form->Eventos().FormResize(300, 600);
        EXPECT_EQ(grade->Layout("larguraColuna:DESCRCONTA").toInt(), 100);   // never below 100
    }
    TnActionList lista;
    m_lista->GerarPrincAction(lista, {});
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista[0]->Category, QString("03 Consultas"));
    EXPECT_EQ(lista[0]->ShortCut, QString("Ctrl+Shift+F7"));
}
