// The standard chart of accounts register headless: the plan's range, the classification laid on
// its group's mask, the nature suggested from the tree, the checks before a delete and the
// removal from the following companies' plans, "Nova Conta no Grupo", the fixed-asset and
// account-type refusals, the configuration's JSON and the configuration's lookups.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornDMCfgPlanoPadrao_U.h"
#include "core/plan/VornDMPlanoPadrao_U.h"
#include "core/plan/WoconstsPlanoPadrao_U.h"
#include "host/core/Formatacao_U.h"
#include "host/framework/NFrmConGrid_U.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {
const char* const kOk = "";

/* Standard plan 1: range 1..999; group 1 masked 9.9.99 (nature 1, asset), group 2 without a
   mask (nature -1, liability), group 3 a result group; client classification 1.1.05.

     account  type  classification  nature
       1      S     1               1
       2      S     1.1             -1     (differs from its group, so the parent's nature shows)
       3      S     1.1.01          1
       4      A     1.1.05          1      client classification
       6      A     1.1.03          1      company 1 has an entry on it
       7      A     1.1.04          1      free in every company
       8      S     1.2             1      no standard subordinate
      20      S     2               -1

   Companies 1 and 2 follow plan 1 and hold accounts 6 and 7; company 3 keeps its own plan and
   also holds 7. Plan 3 has no configuration. */
class PlanoPadrao : public BancoPlanoPadrao
{
protected:
    void SetUp() override
    {
        BancoPlanoPadrao::SetUp();
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL, MASCGRUPO1, NATURGRUPO1, "
             "NATURGRUPO2, NATURGRUPO3, TIPOGRUPO1, TIPOGRUPO2, TIPOGRUPO3, CLASSIFCLIENTE) "
             "values (1, 'PLANO UM', 1, 999, '9.9.99', 1, -1, 1, 1, 2, 3, '1.1.05')");
        struct L { qint64 conta; int tipo; const char* classif; int natureza; };
        for (const L& l : {L{1, 1, "1", 1}, L{2, 1, "1.1", -1}, L{3, 1, "1.1.01", 1}, L{4, 2, "1.1.05", 1},
                           L{6, 2, "1.1.03", 1}, L{7, 2, "1.1.04", 1}, L{8, 1, "1.2", 1}, L{20, 1, "2", -1}})
            ContaPadrao(1, l.conta, l.tipo, l.classif, l.natureza);
        for (int empresa : {1, 2, 3}) {
            if (empresa != 1)
                VornTestKit::SemearEmpresa(Con(), empresa);
            Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) "
                 "values (?, ?, ?, ?)",
                 {empresa, empresa == 3 ? QVariant() : QVariant(1), QDate(2026, 1, 1), QDate(2026, 12, 31)});
            Conta(empresa, 7, 2, "1.1.04");
            if (empresa != 3)
                Conta(empresa, 6, 2, "1.1.03");
        }
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, VALORLCTOCTB, "
             "DATAHORALCTOCTB, ORIGEMDADO) values (1, 1, 1, ?, 6, 10, ?, 2)",
             {QDate(2026, 1, 5), QDateTime(QDate(2026, 1, 5), QTime(10, 0))});
    }
    void ContaPadrao(int plano, qint64 conta, int tipo, const QString& classif, int natureza)
    {
        Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, NATURSALDO, "
             "APELIDOCONTA, EMITIRBALANCO, CTRLSALDO, TIPOCOTACAO, COTACAO, CONTAIMOB, NATURIMOB, TIPOENCARGO, "
             "TAXAENCARGO, LIMITEENCARGO) values (?, ?, ?, ?, ?, ?, ?, 1, 1, 1, 1, '0', 1, 1, 0, 0)",
             {plano, conta, tipo, classif, QStringLiteral("CONTA %1").arg(conta), natureza, QStringLiteral("C%1").arg(conta)});
    }
    std::unique_ptr<TVornDMPlanoPadrao> Plano() { return Abrir<TVornDMPlanoPadrao>("TVornDMPlanoPadrao"); }
    using Valores = std::vector<std::pair<const char*, QVariant>>;
    // Types the values into a new row, in order (as a user, through the fields' text).
    void Digitar(TVornDMPlanoPadrao& dm, const Valores& valores)
    {
        TnClientDataSet* ds = dm.nClientDataSet.get();
        if (ds->State() != dsInsert)
            ds->Append();
        for (const auto& [campo, valor] : valores)
            ds->FieldByName(QString::fromLatin1(campo))->SetText(valor.toString());
    }
    QString Gravar(TVornDMPlanoPadrao& dm, QString* campo = nullptr)
    {
        TnClientDataSet* ds = dm.nClientDataSet.get();
        const QString erro = Erro([&] { ds->Post(); }, campo);
        if (!erro.isEmpty()) {
            if (ds->State() == dsInsert || ds->State() == dsEdit)
                ds->Cancel();
            return erro;
        }
        return Erro([&] {
            if (dm.ApplyUpdates(0) != 0)
                throw Exception(dm.nDataSetProvider.LastError());
        });
    }
    QString Incluir(TVornDMPlanoPadrao& dm, const Valores& valores, QString* campo = nullptr)
    {
        Valores v{{"CODIGOPADRAO", 1}, {"TIPOCONTA", 2}};
        v.insert(v.end(), valores.begin(), valores.end());
        v.push_back({"DESCRCONTA", "CONTA NOVA"});
        Digitar(dm, v);
        return Gravar(dm, campo);
    }
    QString Excluir(TVornDMPlanoPadrao& dm, qint64 conta, QString* campo = nullptr)
    {
        TnClientDataSet* ds = dm.nClientDataSet.get();
        EXPECT_TRUE(ds->Locate(QStringLiteral("CODIGOPADRAO;CONTACTB"), QVariantList{1, conta})) << conta;
        const QString erro = Erro([&] { ds->Delete(); }, campo);
        if (!erro.isEmpty())
            return erro;
        return Erro([&] {
            if (dm.ApplyUpdates(0) != 0)
                throw Exception(dm.nDataSetProvider.LastError());
        });
    }
    QString Editar(TVornDMPlanoPadrao& dm, qint64 conta, const char* campo, const QVariant& valor)
    {
        TnClientDataSet* ds = dm.nClientDataSet.get();
        EXPECT_TRUE(ds->Locate(QStringLiteral("CODIGOPADRAO;CONTACTB"), QVariantList{1, conta})) << conta;
        ds->Edit();
        ds->FieldByName(QString::fromLatin1(campo))->SetText(valor.toString());
        return Gravar(dm);
    }
};

TEST_F(PlanoPadrao, IntervaloDoPlano)
{
    auto dm = Plano();
    struct Caso { int plano; qint64 conta; const char* classif; QString erro; };
    const Caso casos[] = {
        {1, 999, "1106", kOk},
        {1, 1000, "1107", Woconsts::VornSContaPadraoForaIntervalo()},
        {3, 1, "1", Woconsts::VornSContaPadraoForaIntervalo()},   // no configuration: range 0..0
    };
    for (const Caso& c : casos) {
        QString campo;
        EXPECT_EQ(Incluir(*dm, {{"CODIGOPADRAO", c.plano}, {"CONTACTB", c.conta}, {"CLASSIFCONTA", c.classif},
                                {"NATURSALDO", 1}},
                          &campo),
                  c.erro)
            << c.conta;
        if (!c.erro.isEmpty())
            EXPECT_EQ(campo, "CONTACTB");
    }
    EXPECT_EQ(Linhas("select CODIGOPADRAO, CONTACTB, CLASSIFCONTA, NATURSALDO from PLANOPADRAO where CONTACTB >= 999"),
              "1,999,1.1.06,1");
}

TEST_F(PlanoPadrao, ClassificacaoNaMascaraDoGrupo)
{
    auto dm = Plano();
    struct Caso { const char* digitado; int tipo; const char* gravado; };
    const Caso casos[] = {
        {"1104", 2, "1.1.04"},   // typed without separators, laid on 9.9.99 (then refused: it exists)
        {"1106", 2, "1.1.06"},
        {"2101", 2, "2101"},     // group 2 has no mask
    };
    for (const Caso& c : casos) {
        Digitar(*dm, {{"CODIGOPADRAO", 1}, {"TIPOCONTA", c.tipo}, {"CLASSIFCONTA", c.digitado}});
        EXPECT_EQ(dm->nClientDataSet->FieldByName("CLASSIFCONTA")->AsString(), c.gravado) << c.digitado;
        dm->nClientDataSet->Cancel();
    }
    // a new account is numbered in its plan, after the plan's last one
    EXPECT_EQ(Incluir(*dm, {{"CLASSIFCONTA", "1106"}}), kOk);
    EXPECT_EQ(Linhas("select CONTACTB, CLASSIFCONTA, TIPOCONTACALC, CONTAIMOB, TIPOCONTROLECONTABIL from PLANOPADRAO "
                     "where CLASSIFCONTA = '1.1.06'"),
              "21,1.1.06,1,0,LN");
    EXPECT_EQ(Valor("select CODIGOUSUARIO from PLANOPADRAO where CONTACTB = 21").toInt(), Nutilsessao::CodigoUsuario());
    EXPECT_FALSE(Valor("select APELIDOCONTA from PLANOPADRAO where CONTACTB = 21").toString().isEmpty());
}

TEST_F(PlanoPadrao, NaturezaSugeridaPelaArvore)
{
    auto dm = Plano();
    struct Caso { int tipo; const char* classif; QVariant natureza; };
    const Caso casos[] = {
        {2, "1.1.01", 1},    // the synthetic account of the same classification
        {2, "1.1.02", -1},   // the parent synthetic 1.1
        {1, "1.1.01", -1},   // a synthetic account takes its parent's
        {1, "2", -1},        // one level: the group's nature
        {1, "3", 1},
        {1, "4", QVariant()},   // a group without nature leaves it
    };
    for (const Caso& c : casos) {
        Digitar(*dm, {{"CODIGOPADRAO", 1}, {"TIPOCONTA", c.tipo}, {"CLASSIFCONTA", c.classif}});
        EXPECT_EQ(dm->nClientDataSet->FieldByName("NATURSALDO")->Value(), c.natureza) << c.classif << " " << c.tipo;
        dm->nClientDataSet->Cancel();
    }
}

TEST_F(PlanoPadrao, ExclusaoDeSinteticaComSubordinadasNasEmpresas)
{
    // synthetic 1.2 of the standard plan has no subordinate there; the companies' own rows decide
    struct Caso { int empresa; int tipo; const char* classif; QString erro; };
    const Caso casos[] = {
        {1, 2, "1.2.01", Woconsts::VornSContaSubordinadasPlanoEspec()},
        {2, 2, "1.2", Woconsts::VornSContaSubordinadasPlanoEspec()},
        {2, 1, "1.2", kOk},       // a synthetic 1.2 of its own goes with the standard one
        {1, 2, "1.21", kOk},      // not under 1.2
        {3, 2, "1.2.01", kOk},    // company 3 does not follow the plan
    };
    for (const Caso& c : casos) {
        Conta(c.empresa, 900, c.tipo, c.classif);
        auto dm = Plano();
        QString campo;
        EXPECT_EQ(Excluir(*dm, 8, &campo), c.erro) << c.empresa << " " << c.classif;
        if (!c.erro.isEmpty())
            EXPECT_EQ(campo, "CONTACTB");
        Exec("delete from PLANOESPEC where CONTACTB = 900");
        if (c.erro.isEmpty())
            ContaPadrao(1, 8, 1, "1.2", 1);
    }
}

TEST_F(PlanoPadrao, ExclusaoDeAnaliticaDeixaAsEmpresasDoPlano)
{
    auto dm = Plano();
    QString campo;
    // the client classification, and an account with an entry in a following company
    EXPECT_EQ(Excluir(*dm, 4, &campo), Woconsts::VornSContaUsadaCfgPlanoCliFor());
    EXPECT_EQ(campo, "CONTACTB");
    EXPECT_EQ(Excluir(*dm, 6, &campo),
              Format(Woconsts::VornSContaPadraoEmUsoEmpresa(), {QString("6"), QString("1"), QString("lançamentos contábeis (conta de débito)")}));
    dm = Plano();
    // a free account leaves the standard plan and the following companies' plans, company 3 keeps its own
    EXPECT_EQ(Excluir(*dm, 7), kOk);
    EXPECT_EQ(Linhas("select CODIGOEMPRESA, CONTACTB from PLANOESPEC order by 1, 2"), "1,6;2,6;3,7");
    EXPECT_EQ(Valor("select count(*) from PLANOPADRAO where CONTACTB in (4, 6, 7)").toInt(), 2);
}

TEST_F(PlanoPadrao, NovaContaNoGrupo)
{
    auto dm = Plano();
    dm->nClientDataSet->First();
    struct Caso { int grupo; QString erro; qint64 conta; };
    const Caso casos[] = {
        {3, QStringLiteral("Nenhuma conta foi cadastrada no grupo 3! É necessário cadastrar a conta de 1º nível neste "
                           "grupo 3 para sugerir a próxima."),
         0},
        {2, QStringLiteral("A conta 21 (próxima conta do grupo 2) está sendo usada em outro grupo! Este plano padrão não "
                           "possui intervalos definidos para os grupos."),
         0},
        {1, kOk, 22},
    };
    ContaPadrao(1, 21, 2, "1.1.07", 1);
    for (const Caso& c : casos) {
        EXPECT_EQ(Erro([&] { dm->SugerirContaGrupo(c.grupo); }), c.erro) << c.grupo;
        if (c.conta)
            EXPECT_EQ(dm->nClientDataSet->FieldByName("CONTACTB")->AsLargeInt(), c.conta);
    }
    // numbering stays off until the post: the suggested number is kept
    Digitar(*dm, {{"TIPOCONTA", 2}, {"CLASSIFCONTA", "1108"}, {"DESCRCONTA", "CONTA DO GRUPO"}});
    EXPECT_EQ(Gravar(*dm), kOk);
    EXPECT_EQ(Linhas("select CONTACTB, CLASSIFCONTA from PLANOPADRAO where DESCRCONTA = 'CONTA DO GRUPO'"), "22,1.1.08");
}

TEST_F(PlanoPadrao, ImobilizadoETipoComMovimentoNasEmpresas)
{
    Exec("insert into PATRIMONIOOBJCTB (CODIGOEMPRESA, CODIGOPATRIMONIOOBJCTB, CONTACTB) values (1, 1, 7), (2, 5, 7), "
         "(3, 1, 7)");
    auto dm = Plano();
    const QString nome1 = Valor("select NOMEEMPRESA from EMPRESA where CODIGOEMPRESA = 1").toString();
    const QString nome2 = Valor("select NOMEEMPRESA from EMPRESA where CODIGOEMPRESA = 2").toString();
    EXPECT_EQ(Editar(*dm, 7, "CONTAIMOB", "1"),
              "Não é possível modificar informações sobre o imobilizado em contas contábeis que contenham algum "
              "lançamento no módulo Patrimonial!\n1 - " + nome1 + "\n2 - " + nome2);
    EXPECT_EQ(Editar(*dm, 7, "DESCRCONTA", "OUTRA"), kOk);   // no fixed-asset field changed
    EXPECT_EQ(Editar(*dm, 6, "TIPOCONTA", 1), "Não é possível modificar Tipo da conta contábil com lançamentos!");
    Exec("delete from PLANOESPEC where CONTACTB = 7");
    EXPECT_EQ(Editar(*dm, 7, "TIPOCONTA", 1), kOk);
}

TEST_F(PlanoPadrao, ConfiguracaoExtraEmJson)
{
    Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL, MASCGRUPO2, NATURGRUPO9) "
         "values (2, 'PLANO DOIS', 1, 99, '9.99', -1)");
    auto dm = Plano();
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(dm->PegarJsonConfigExtra().toUtf8(), &erro);
    ASSERT_EQ(erro.error, QJsonParseError::NoError);
    const QJsonArray planos = doc.object().value("Configuracoes").toArray();
    ASSERT_EQ(planos.size(), 2);
    struct Caso { int plano; const char* masc1; const char* masc2; int natu1; int natu9; };
    const Caso casos[] = {{1, "9.9.99", "", 1, 0}, {2, "", "9.99", 0, -1}};
    for (int i = 0; i < 2; ++i) {
        const QJsonObject o = planos.at(i).toObject();
        const QJsonArray m = o.value("MascGrupos").toArray(), n = o.value("NatuGrupos").toArray();
        EXPECT_EQ(o.value("CodigoPadrao").toInt(), casos[i].plano);
        ASSERT_EQ(m.size(), 9);
        ASSERT_EQ(n.size(), 9);
        EXPECT_EQ(m.at(0).toString(), casos[i].masc1);
        EXPECT_EQ(m.at(1).toString(), casos[i].masc2);
        EXPECT_EQ(n.at(0).toInt(), casos[i].natu1);
        EXPECT_EQ(n.at(8).toInt(), casos[i].natu9);
    }
}

TEST_F(PlanoPadrao, ConsultasDaConfiguracaoAbremOCadastro)
{
    auto cfg = Abrir<TVornDMCfgPlanoPadrao>("TVornDMCfgPlanoPadrao");
    for (const char* c : {"CLASSIFCLIENTE", "CLASSIFFORNEC"}) {
        const TLookupCadastro& l = cfg->nClientDataSet->FieldByName(c)->LookupCadastro;
        const QString classe = Nutilform::ClasseDoLookup(l.Cadastro, l.DataSetNome);
        EXPECT_EQ(classe, "TVornDMPlanoPadrao") << c;
        TnDMClientDataSet* consulta = Nutilform::CadastroConsulta(classe);
        ASSERT_NE(consulta, nullptr);
        EXPECT_EQ(consulta->nClientDataSet->RecordCount(), 8) << c;
    }
}

} // namespace
