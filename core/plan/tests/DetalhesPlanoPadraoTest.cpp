// Detail registers of a standard account, opened as the account form opens them (by class name
// over a master dataset of PLANOPADRAO on "CODIGOPADRAO;CONTACTB"): rows follow the current
// account; calculated-account terms (no self reference, key); orientation text (4000
// characters, required); correlated subaccounts (group numbering per plan, analytic accounts
// only, one account per subaccount across groups, one group per account, accounts beyond 32
// bits); referential links (analytic referential accounts only, the lookup filter); languages
// (key, registered languages only); and the registers' hidden menu actions.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornDCCalcPlanoPadrao_U.h"
#include "core/plan/VornDCPlanoPadraoIdioma_U.h"
#include "core/plan/VornDCPlanoPadraoPlanoRefer_U.h"
#include "core/plan/VornDMCalcPlanoPadrao_U.h"
#include "core/plan/VornDMPlanoPadraoDescr_U.h"
#include "core/plan/VornDMPlanoPadraoIdioma_U.h"
#include "core/plan/VornDMPlanoPadraoPlanoRefer_U.h"
#include "core/plan/VornDMPlanoPadraoSubConta_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NInsercaoForm_U.h"

#include <QDate>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {
using Nutilform::TnTipoClasse;

const qint64 kGrande = 3000000000LL;   // beyond a 32-bit integer

/* Fixture: standard plans 1 and 2, referential plan 9.

     plan 1   1  synthetic 1     "ATIVO"
              10 synthetic 1.1   "CIRCULANTE"
              11 analytic  1.1.01 "CAIXA GERAL"
              12 analytic  1.1.02 "BANCOS"
              13 analytic  1.1.03 "APLICACOES"
              3000000000 analytic 1.1.04 "OUTROS"
     plan 2   11 analytic  1.1.01, with a subaccount row of group 7 (plan 1 never sees it)
     referential plan 9:  100 synthetic, 101 analytic
     languages 1 and 2
*/
// The details as the account form creates them: page caption ("" on the main page), class, key.
struct DetalheConta { const char* pagina; const char* classe; const char* chave; };
const DetalheConta kDetalhes[] = {
    {"", "TVornDMCalcPlanoPadrao", "CodigoPadrao;ContaCtb"},
    {"Orientações (&4)", "TVornDMPlanoPadraoDescr", "CODIGOPADRAO;CONTACTB"},
    {"Idiomas (&5)", "TVornDMPlanoPadraoIdioma", "CODIGOPADRAO;CONTACTB"},
    {"Plano Referencial (&6)", "TVornDMPlanoPadraoPlanoRefer", "CODIGOPADRAO;CONTACTB"},
    {"Subcontas Correlatas (&8)", "TVornDMPlanoPadraoSubConta", "CodigoPadrao;ContaCtb"},
};

// Stand-in for the standard account register: its form creates the detail registers by name.
class TTesteDMContasPadrao : public TnDMClientDataSet
{
public:
    TTesteDMContasPadrao()
    {
        Descricao.tabela = QStringLiteral("PLANOPADRAO");
        Descricao.chave = QStringLiteral("CODIGOPADRAO;CONTACTB");
        Descricao.ordem = QStringLiteral("CODIGOPADRAO, CONTACTB");
        Descricao.caption = QStringLiteral("Contas Padrão");
        Descricao.campos = {TnCampoCadastro("CODIGOPADRAO", ftSmallint), TnCampoCadastro("CONTACTB", ftLargeint),
                            TnCampoCadastro("TIPOCONTA", ftSmallint), TnCampoCadastro("CLASSIFCONTA", ftString, 30),
                            TnCampoCadastro("DESCRCONTA", ftString, 50)};
    }

protected:
    void DepoisConfigurar(Nutilform::TnForm* form) override
    {
        for (const DetalheConta& d : kDetalhes)
            form->CriarDetalhe(QString::fromLatin1(d.classe), QString::fromLatin1(d.chave),
                               *d.pagina ? form->CriarTabSheet(QString::fromUtf8(d.pagina)) : nullptr);
    }
};

template<class T> void Registrar(const char* nome, TnTipoClasse tipo)
{
    Nutilform::nRegisterClass(Nutilform::ClassInfoDe<T>(QString::fromLatin1(nome), tipo));
}

class DetalhesPlanoPadrao : public BancoPlanoPadrao
{
protected:
    void SetUp() override
    {
        BancoPlanoPadrao::SetUp();
        Registrar<TTesteDMContasPadrao>("TTesteDMContasPadrao", TnTipoClasse::Cadastro);
        Registrar<TVornDMCalcPlanoPadrao>("TVornDMCalcPlanoPadrao", TnTipoClasse::Cadastro);
        Registrar<TVornDCCalcPlanoPadrao>("TVornDCCalcPlanoPadrao", TnTipoClasse::Consulta);
        Registrar<TVornDMPlanoPadraoDescr>("TVornDMPlanoPadraoDescr", TnTipoClasse::Cadastro);
        Registrar<TVornDMPlanoPadraoIdioma>("TVornDMPlanoPadraoIdioma", TnTipoClasse::Cadastro);
        Registrar<TVornDCPlanoPadraoIdioma>("TVornDCPlanoPadraoIdioma", TnTipoClasse::Consulta);
        Registrar<TVornDMPlanoPadraoPlanoRefer>("TVornDMPlanoPadraoPlanoRefer", TnTipoClasse::Cadastro);
        Registrar<TVornDCPlanoPadraoPlanoRefer>("TVornDCPlanoPadraoPlanoRefer", TnTipoClasse::Consulta);
        Registrar<TVornDMPlanoPadraoSubConta>("TVornDMPlanoPadraoSubConta", TnTipoClasse::Cadastro);
        for (int padrao : {1, 2})
            Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL) values (?, ?, 1, ?)",
                 {padrao, QStringLiteral("PADRAO %1").arg(padrao), 9999999999LL});
        ContaPadrao(1, 1, 1, "1", "ATIVO");
        ContaPadrao(1, 10, 1, "1.1", "CIRCULANTE");
        ContaPadrao(1, 11, 2, "1.1.01", "CAIXA GERAL");
        ContaPadrao(1, 12, 2, "1.1.02", "BANCOS");
        ContaPadrao(1, 13, 2, "1.1.03", "APLICACOES");
        ContaPadrao(1, kGrande, 2, "1.1.04", "OUTROS");
        ContaPadrao(2, 11, 2, "1.1.01", "CAIXA");
        Exec("insert into PLANOPADRAOSUBCONTA (CODIGOPADRAO, CONTACTB, CODIDENTGRUPO, CONTACTBSUB, NATUREZA) "
             "values (2, 11, 7, 11, '70')");
        Exec("insert into PLANOREFERENCIAL (CODIGOPLANOREFER, DESCRPLANOREFER) values (9, 'REFERENCIAL')");
        for (auto [conta, tipo] : {std::pair{100, 1}, std::pair{101, 2}})
            Exec("insert into PLANOREFERCONTAS (CODIGOPLANOREFER, CODIGOCONTA, CLASSIFCONTAREFER, DESCRCONTA, DATAINICIAL, "
                 "TIPOCONTA, CLASSIFCONTA) values (9, ?, ?, 'REFERENCIAL', ?, ?, ?)",
                 {conta, QString::number(conta), QDate(2020, 1, 1), tipo, QString::number(conta)});
        for (int idioma : {1, 2})
            Exec("insert into IDIOMA (CODIGOIDIOMA, DESCRIDIOMA) values (?, ?)", {idioma, QStringLiteral("IDIOMA %1").arg(idioma)});
        m_mestre = Nutilform::CriarDM<TnDMClientDataSet>(QStringLiteral("TTesteDMContasPadrao"));
        m_mestre->ConfigurarSemTela();
        m_mestre->Abrir();
        m_form = m_mestre->CriarForm();
    }
    void TearDown() override
    {
        Nutilform::DestruirTodosDM();
        for (const char* c : {"TTesteDMContasPadrao", "TVornDMCalcPlanoPadrao", "TVornDCCalcPlanoPadrao",
                              "TVornDMPlanoPadraoDescr", "TVornDMPlanoPadraoIdioma", "TVornDCPlanoPadraoIdioma",
                              "TVornDMPlanoPadraoPlanoRefer", "TVornDCPlanoPadraoPlanoRefer", "TVornDMPlanoPadraoSubConta"})
            Nutilform::nUnRegisterClass(QString::fromLatin1(c));
        BancoPlanoPadrao::TearDown();
    }
    void ContaPadrao(int padrao, qint64 conta, int tipo, const char* classif, const char* descr)
    {
        Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (?, ?, ?, ?, ?)",
             {padrao, conta, tipo, QString::fromLatin1(classif), QString::fromLatin1(descr)});
    }
    // The detail of that class, opened by the master as its form does, on the master's account.
    TnDMClientDataSet* Detalhe(const char* classe, int padrao = 1, qint64 conta = 11)
    {
        Nutilform::TnDetalhe* det = nullptr;
        for (auto* d : m_form->ControlesDe<Nutilform::TnDetalhe>())
            if (d->Classe == QLatin1String(classe))
                det = d;
        EXPECT_NE(det, nullptr) << classe;
        TnDMClientDataSet* dm = det->Instancia ? dynamic_cast<TnDMClientDataSet*>(det->Instancia) : nullptr;
        if (!dm)
            dm = m_mestre->AbrirDetalhe(det);
        Mestre(padrao, conta);
        return dm;
    }
    void Mestre(int padrao, qint64 conta)
    {
        EXPECT_TRUE(m_mestre->nClientDataSet->Locate("CODIGOPADRAO;CONTACTB", QVariantList{padrao, conta}))
            << padrao << "/" << conta;
    }
    // A new row of the detail with the values given, posted and applied; the refusal ("" when
    // none) and its field. A refused row is cancelled.
    QString Incluir(TnDMClientDataSet* dm, const std::vector<std::pair<const char*, QVariant>>& valores,
                    QString* campo = nullptr)
    {
        TnClientDataSet* ds = dm->nClientDataSet.get();
        const QString erro = Erro([&] {
            ds->Append();
            for (const auto& [nome, valor] : valores)
                ds->FieldByName(nome)->SetValue(valor);
            ds->Post();
            if (dm->ApplyUpdates(0) != 0)
                throw Exception(QStringLiteral("não gravado"));
        }, campo);
        if (!erro.isEmpty()) {
            if (ds->State() != dsBrowse)
                ds->Cancel();
            ds->CancelUpdates();
        }
        return erro;
    }
    // A row typed on the detail's form: the insert action, then the values.
    TnClientDataSet* IniciarNoForm(TnDMClientDataSet* dm)
    {
        if (!dm->Form())
            dm->CriarForm();
        Nutilform::IniciarInsercao(dm);
        return dm->nClientDataSet.get();
    }

    TnDMClientDataSet* m_mestre = nullptr;
    Nutilform::TnForm* m_form = nullptr;
};
} // namespace

TEST_F(DetalhesPlanoPadrao, LinhasSeguemAContaDoMestre)
{
    struct Caso { const char* classe; std::vector<std::pair<const char*, QVariant>> valores; const char* tabela; };
    const Caso casos[] = {
        {"TVornDMCalcPlanoPadrao", {{"CONTACTBCALC", 12}, {"OPERACAO", 1}}, "CALCPLANOPADRAO"},
        {"TVornDMPlanoPadraoDescr", {{"DESCRCOMPLCONTA", "Dinheiro em caixa"}}, "PLANOPADRAODESCR"},
        {"TVornDMPlanoPadraoIdioma", {{"CODIGOIDIOMA", 2}, {"DESCRCONTA", "CASH"}}, "PLANOPADRAOIDIOMA"},
        {"TVornDMPlanoPadraoPlanoRefer", {{"CODIGOPLANOREFER", 9}, {"CODIGOCONTA", 101}}, "PLANOPADRAOPLANOREFER"},
        {"TVornDMPlanoPadraoSubConta", {{"CODIDENTGRUPO", 1}, {"CONTACTBSUB", 12}, {"NATUREZA", "70"}},
         "PLANOPADRAOSUBCONTA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.classe);
        TnDMClientDataSet* dm = Detalhe(c.classe);
        ASSERT_NE(dm, nullptr);
        EXPECT_EQ(dm->nClientDataSet->RecordCount(), 0);
        ASSERT_EQ(Incluir(dm, c.valores), QString());
        // the key comes from the master's row
        EXPECT_EQ(Linhas(QStringLiteral("select CODIGOPADRAO, CONTACTB from %1 where CODIGOPADRAO = 1").arg(c.tabela)), QString("1,11"));
        Mestre(1, 12);
        EXPECT_EQ(dm->nClientDataSet->RecordCount(), 0);
        Mestre(1, 11);
        EXPECT_EQ(dm->nClientDataSet->RecordCount(), 1);
    }
}

TEST_F(DetalhesPlanoPadrao, TermosDaContaCalculada)
{
    TnDMClientDataSet* calc = Detalhe("TVornDMCalcPlanoPadrao", 1, 10);
    struct Caso { qint64 termo; int operacao; bool gravado; QString erro, campo; };
    const Caso casos[] = {
        {10, 1, false, "Conta Padrão Cálculo inválida!\n\rA Conta Padrão Cálculo informada deve ser diferente da Conta "
                       "Padrão!", "CONTACTBCALC"},
        {11, 1, true, "", ""},
        {1, 2, true, "", ""},    // a synthetic account enters too
        {11, 2, false, "*", ""}, // once per result account, whatever the operation (the table key)
    };
    for (const Caso& c : casos) {
        QString campo;
        const QString erro = Incluir(calc, {{"CONTACTBCALC", c.termo}, {"OPERACAO", c.operacao}}, &campo);
        if (c.erro == QLatin1String("*"))
            EXPECT_FALSE(erro.isEmpty()) << c.termo;
        else
            EXPECT_EQ(erro, c.erro) << c.termo;
        EXPECT_EQ(campo, c.campo) << c.termo;
    }
    EXPECT_EQ(Linhas("select CONTACTB, CONTACTBCALC, OPERACAO from CALCPLANOPADRAO order by CONTACTBCALC"),
              QString("10,1,2;10,11,1"));
}

TEST_F(DetalhesPlanoPadrao, TextoDeOrientacao)
{
    TnDMClientDataSet* descr = Detalhe("TVornDMPlanoPadraoDescr");
    QString campo;
    EXPECT_FALSE(Incluir(descr, {{"DESCRCOMPLCONTA", QVariant()}}, &campo).isEmpty());
    EXPECT_EQ(campo, QString("DESCRCOMPLCONTA"));
    // the whole text, accented letters included
    const QString texto = QString(3999, QChar(u'x')) + QChar(u'ç');
    ASSERT_EQ(Incluir(descr, {{"DESCRCOMPLCONTA", texto}}), QString());
    EXPECT_EQ(Valor("select DESCRCOMPLCONTA from PLANOPADRAODESCR where CODIGOPADRAO = 1 and CONTACTB = 11").toString(),
              texto);
}

TEST_F(DetalhesPlanoPadrao, GrupoDaPrimeiraSubcontaENumeracaoPorPlano)
{
    TnDMClientDataSet* sub = Detalhe("TVornDMPlanoPadraoSubConta");
    // typed on the form: plan 1 has no group yet (plan 2's group 7 is not counted), then the
    // account keeps its group and the next account takes the next one
    struct Caso { qint64 conta, subconta; int grupo; };
    const Caso casos[] = {{11, 12, 1}, {11, 13, 1}, {kGrande, 11, 2}, {13, kGrande, 3}};
    for (const Caso& c : casos) {
        Mestre(1, c.conta);
        TnClientDataSet* ds = IniciarNoForm(sub);
        EXPECT_EQ(ds->FieldByName("CODIDENTGRUPO")->AsInteger(), c.grupo) << c.conta;
        ds->FieldByName("CONTACTBSUB")->SetValue(c.subconta);
        ds->FieldByName("NATUREZA")->SetValue("70");
        ASSERT_EQ(Erro([&] { Nutilform::GravarInsercao(sub); }), QString()) << c.conta;
        Nutilform::CancelarInsercao(sub);
    }
    EXPECT_EQ(TVornDMPlanoPadraoSubConta::PegarGrupoSubConta(1, kGrande), 2);
    EXPECT_EQ(TVornDMPlanoPadraoSubConta::PegarGrupoSubConta(1, 12), -1);
    EXPECT_EQ(Linhas("select CONTACTB, CODIDENTGRUPO, CONTACTBSUB from PLANOPADRAOSUBCONTA where CODIGOPADRAO = 1 "
                     "order by CODIDENTGRUPO, CONTACTBSUB"),
              QString("11,1,12;11,1,13;%1,2,11;13,3,%1").arg(kGrande));
    // a row not typed on the form gets no group of its own
    sub->Form()->SetInsercao(false);
    sub->nClientDataSet->Append();
    EXPECT_TRUE(sub->Campo("CODIDENTGRUPO")->IsNull());
    sub->nClientDataSet->Cancel();
}

TEST_F(DetalhesPlanoPadrao, SubcontasRecusadas)
{
    Exec("insert into PLANOPADRAOSUBCONTA (CODIGOPADRAO, CONTACTB, CODIDENTGRUPO, CONTACTBSUB, NATUREZA) "
         "values (1, 11, 1, 12, '70')");
    TnDMClientDataSet* sub = Detalhe("TVornDMPlanoPadraoSubConta");
    const QString grupoDiferente =
        "A \"Identificação Grupo Subconta\" não pode ser diferente do Grupo das demais Subcontas Correlatas...";
    struct Caso { qint64 conta; int grupo; qint64 subconta; QString erro, campo; };
    const Caso casos[] = {
        {10, 5, 12, "Subcontas Correlatas somente poderão ser cadastradas para Contas Padrões Analíticas...", ""},
        {13, 2, 10, "A Conta Correlata informada dever ser do tipo Analítica...", "CONTACTBSUB"},
        {13, 2, 999, "A Conta Correlata informada dever ser do tipo Analítica...", "CONTACTBSUB"},   // no such account
        {13, 2, 12, "A Conta Correlata informada já foi relacionada com a Conta Padrão \"11  |  1.1.01  |  CAIXA GERAL\"",
         "CONTACTBSUB"},
        {11, 3, 13, grupoDiferente, "CODIDENTGRUPO"},
        {13, 1, 12, "", ""},   // the same group: accepted
        {11, 1, 13, "", ""},
    };
    for (const Caso& c : casos) {
        Mestre(1, c.conta);
        QString campo;
        EXPECT_EQ(Incluir(sub, {{"CODIDENTGRUPO", c.grupo}, {"CONTACTBSUB", c.subconta}, {"NATUREZA", "70"}}, &campo),
                  c.erro)
            << c.conta << " " << c.subconta;
        EXPECT_EQ(campo, c.campo) << c.conta << " " << c.subconta;
    }
    EXPECT_EQ(Valor("select count(*) from PLANOPADRAOSUBCONTA where CODIGOPADRAO = 1").toInt(), 3);
}

TEST_F(DetalhesPlanoPadrao, ContaReferencialAnalitica)
{
    TnDMClientDataSet* refer = Detalhe("TVornDMPlanoPadraoPlanoRefer");
    const QString analitica = "É permitido somente contas do tipo analítica!";
    struct Caso { int plano; qint64 conta; QString erro; };
    const Caso casos[] = {
        {9, 100, analitica},   // synthetic
        {9, 555, analitica},   // not in the referential plan
        {8, 101, analitica},   // another plan's number
        {9, 101, ""},
    };
    for (const Caso& c : casos) {
        QString campo;
        EXPECT_EQ(Incluir(refer, {{"CODIGOPLANOREFER", c.plano}, {"CODIGOCONTA", c.conta}}, &campo), c.erro) << c.conta;
        EXPECT_EQ(campo, c.erro.isEmpty() ? QString() : QString("CODIGOCONTA")) << c.conta;
    }
    EXPECT_EQ(Linhas("select CONTACTB, CODIGOPLANOREFER, CODIGOCONTA from PLANOPADRAOPLANOREFER"), QString("11,9,101"));
    // only analytic referential accounts are offered, added to what the host filters
    EXPECT_EQ(refer->FiltroConsulta("codigoconta"), QString(" TIPOCONTA = 2"));
    EXPECT_EQ(refer->FiltroConsulta("CODIGOPLANOREFER"), QString());
    refer->SetImportacao(true);
    EXPECT_EQ(refer->FiltroConsulta("CODIGOCONTA"), QString());
}

TEST_F(DetalhesPlanoPadrao, UmaDescricaoPorIdioma)
{
    TnDMClientDataSet* idiomas = Detalhe("TVornDMPlanoPadraoIdioma");
    ASSERT_EQ(Incluir(idiomas, {{"CODIGOIDIOMA", 2}, {"DESCRCONTA", "CASH"}}), QString());
    EXPECT_FALSE(Incluir(idiomas, {{"CODIGOIDIOMA", 2}, {"DESCRCONTA", "PETTY CASH"}}).isEmpty());
    ASSERT_EQ(Incluir(idiomas, {{"CODIGOIDIOMA", 1}, {"DESCRCONTA", "CAJA"}}), QString());
    // a language of the language register only
    QString campo;
    EXPECT_EQ(Incluir(idiomas, {{"CODIGOIDIOMA", 3}, {"DESCRCONTA", "KASSE"}}, &campo),
              QString("Não existe Idioma com o código 3."));
    EXPECT_EQ(campo, QString("CODIGOIDIOMA"));
    // the same language on another account
    Mestre(1, 12);
    ASSERT_EQ(Incluir(idiomas, {{"CODIGOIDIOMA", 2}, {"DESCRCONTA", "BANKS"}}), QString());
    EXPECT_EQ(Linhas("select CONTACTB, CODIGOIDIOMA, DESCRCONTA from PLANOPADRAOIDIOMA order by CONTACTB, CODIGOIDIOMA"),
              QString("11,1,CAJA;11,2,CASH;12,2,BANKS"));
}

TEST_F(DetalhesPlanoPadrao, AcoesSoPeloNome)
{
    // opened inside the account's form or by name, never from a menu item of their own
    struct Caso { const char* classe; bool direito; };
    const Caso casos[] = {
        {"TVornDMCalcPlanoPadrao", true},        {"TVornDCCalcPlanoPadrao", true},
        {"TVornDMPlanoPadraoDescr", false},      {"TVornDMPlanoPadraoIdioma", true},
        {"TVornDCPlanoPadraoIdioma", true},      {"TVornDMPlanoPadraoPlanoRefer", false},
        {"TVornDCPlanoPadraoPlanoRefer", false}, {"TVornDMPlanoPadraoSubConta", false},
    };
    for (const Caso& c : casos) {
        std::unique_ptr<TnDM> dm(Nutilform::CriarDMNovo(c.classe));
        TnActionList lista;
        dm->GerarPrincAction(lista, {});
        ASSERT_EQ(lista.Count(), 1) << c.classe;
        EXPECT_EQ(lista[0]->Name, QString("act") + c.classe);
        EXPECT_FALSE(lista[0]->CriarMenu) << c.classe;
        EXPECT_EQ(lista[0]->ControlaDireito, c.direito) << c.classe;
    }
    // the orientation text's page keeps no standard action
    std::unique_ptr<TnDM> descr(Nutilform::CriarDMNovo("TVornDMPlanoPadraoDescr"));
    EXPECT_EQ(descr->CriarForm()->ActionsPermitidas(), 0u);
}
