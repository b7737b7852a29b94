// Company chart register: numbering, classification text and nature, automatic values,
// special inserts and the headless path other subsystems use.
#include "BancoPlano.h"

#include "chart/VornDMPlanoEspec_U.h"
#include "chart/WoconstsPlano_U.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NForm_U.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace PlanoTeste;
using ProdutoTeste::Exec;

namespace {
class PlanoEspec : public BancoPlano
{
protected:
    std::unique_ptr<TVornDMPlanoEspec> Plano() { return Abrir<TVornDMPlanoEspec>("TVornDMPlanoEspec"); }
    void Padrao(qint64 inicial, qint64 final)
    {
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL) values (5, 'P', ?, ?)",
             {inicial, final});
        ConfigEmpresa(5);
    }
    void Grupos(qint64 cliIni, qint64 cliFim, qint64 forIni, qint64 forFim)
    {
        Exec("insert into GRUPESSOA (CODIGOGRUPESSOA, DESCRGRUPESSOA, INTCONTACLIINI, INTCONTACLIFIM, INTCONTAFORINI, "
             "INTCONTAFORFIM) values (4, 'G', ?, ?, ?, ?)",
             {cliIni, cliFim, forIni, forFim});
        Exec("insert into CFGEMPRESAGEM (CODIGOEMPRESA, USAGRUPESSOAPADRAO) values (1, 1)");
    }
    QVariant Valor(const QString& sql, const QVariantMap& params = {})
    {
        auto c = Con().ExecuteQuery(sql, params);
        return c->Next() ? c->Value(0) : QVariant();
    }
    // A new analytic row with a description; the caller posts it.
    void NovaConta(TVornDMPlanoEspec& p, const QString& classif, int tipo = 2, const QString& descr = "CONTA NOVA")
    {
        TnClientDataSet* ds = p.nClientDataSet.get();
        ds->Append();
        ds->FieldByName("TIPOCONTA")->SetValue(tipo);
        ds->FieldByName("CLASSIFCONTA")->SetText(classif);
        ds->FieldByName("DESCRCONTA")->SetValue(descr);
    }
};
} // namespace

TEST_F(PlanoEspec, NumeracaoAutomatica)
{
    struct Caso
    {
        const char* nome;
        qint64 padraoIni, padraoFim;          // 0: no standard plan
        bool grupos;                          // customers 50000-59999, suppliers 60000-69999
        std::vector<qint64> contas;
        qint64 esperada;                      // 0: refused
    };
    const Caso casos[] = {
        {"sem configuracao", 0, 0, false, {}, 1},
        {"proximo do plano", 0, 0, false, {7, 8}, 9},
        {"maior codigo ocupado", 0, 0, false, {1, 99999999999999LL}, 2},
        {"proposta no intervalo padrao", 1000, 1999, false, {1000, 1499}, 2000},
        {"proposta fora do intervalo", 1000, 1999, false, {1000, 2499}, 2500},
        {"grupos: area livre ocupada", 1, 1999, true, {1999, 2000, 2001, 2002, 2003, 2004, 50009}, 2005},
        {"grupos: area livre vazia", 1, 1999, true, {1999, 50009}, 2000},
        {"grupos: proposta fora dos intervalos", 1, 1999, true, {1999, 70000}, 70001},
        {"grupos: area livre esgotada", 1, 1999, true, {2000, 49999, 50009}, 0},
    };
    for (const Caso& c : casos) {
        if (c.padraoIni)
            Padrao(c.padraoIni, c.padraoFim);
        if (c.grupos) {
            Grupos(50000, 59999, 60000, 69999);
            ConfigPlano("CODIGOGRUPESSOA", {4});
            Exec("update CFGPLANOESPEC set CODIGOGRUPESSOA = 4");
        }
        for (qint64 conta : c.contas)
            Conta(conta, 2, "1.01.001");
        auto p = Plano();
        const QString erro = Erro([&] { p->nClientDataSet->Append(); });
        if (c.esperada == 0)
            EXPECT_FALSE(erro.isEmpty()) << c.nome;
        else
            EXPECT_EQ(p->nClientDataSet->FieldByName("CONTACTB")->AsLargeInt(), c.esperada) << c.nome << " " << erro.toStdString();
        p.reset();
        for (const char* t : {"PLANOESPEC", "CFGPLANOESPEC", "CFGEMPRESACTB", "CFGPLANOPADRAO", "GRUPESSOA", "CFGEMPRESAGEM"})
            Exec(QString("delete from %1").arg(t));
    }
}

TEST_F(PlanoEspec, ClassificacaoENatureza)
{
    ConfigPlano();
    Conta(1, 1, "1", 1);
    Conta(11, 1, "1.01", -1);            // a title with a nature other than its group's
    Conta(12, 1, "1.02.001", 1);
    Conta(13, 1, "1.02", 1);
    Conta(14, 1, "1.02.002", -1);        // the customers' title
    Conta(3, 1, "3", -1);
    struct Caso { const char* digitado; int tipo; const char* classif; int natureza; };
    const Caso casos[] = {
        {"101001", 2, "1.01.001", -1},   // parent title's nature
        {"1.01.001", 2, "1.01.001", -1},
        {"102002", 2, "1.02.002", -1},   // analytic under the title of its own classification
        {"3", 1, "3", 1},                // first level: the group's nature
        {"4", 1, "4", -1},
        {"301", 1, "3.01", -1},          // group 3's mask is "9.99"; the title above decides
        {"0", 1, "0", 1},                // "0" names no group: group 1
        {"9.1", 2, "9.1", 0},            // no title found: nature untouched
    };
    for (const Caso& c : casos) {
        auto p = Plano();
        TnClientDataSet* ds = p->nClientDataSet.get();
        ds->Append();
        ds->FieldByName("TIPOCONTA")->SetValue(c.tipo);
        ds->FieldByName("CLASSIFCONTA")->SetText(c.digitado);
        EXPECT_EQ(ds->FieldByName("CLASSIFCONTA")->AsString(), QString(c.classif)) << c.digitado;
        EXPECT_EQ(ds->FieldByName("NATURSALDO")->AsInteger(), c.natureza) << c.digitado;
        ds->Cancel();
    }
    auto p = Plano();
    EXPECT_EQ(p->ClassifContaDoKeyUp(190, "1.1."), QString("1.01."));
    EXPECT_EQ(p->ClassifContaDoKeyUp(51, "3012"), QString("3.01"));      // group 3's mask
    EXPECT_EQ(p->GetMask(3), QString("9.99"));
    EXPECT_EQ(p->GetMask(10), QString());
    EXPECT_EQ(p->PegarTipoGrupo("2.1"), 2);
    EXPECT_EQ(p->PegarTipoGrupo("x"), -1);
}

TEST_F(PlanoEspec, ValoresAutomaticos)
{
    ConfigPlano("CODIGODRE,CODIGODOAR", {7, 8});
    Exec("insert into DRE (CODIGODRE, CONTADRE, TIPOCONTADRE) values (7, 900, 1)");
    Conta(3, 1, "3");
    Conta(1, 1, "1");
    auto p = Plano();
    TnClientDataSet* ds = p->nClientDataSet.get();
    NovaConta(*p, "301", 2, "Receita de Vendas");
    EXPECT_EQ(ds->FieldByName("CODIGODRE")->AsInteger(), 7);     // after insert
    ds->FieldByName("CONTADRE")->SetValue(900);
    ds->FieldByName("CONTADOAR")->SetValue(901);                 // DOAR takes no result group
    ds->FieldByName("CONTAIMOB")->SetValue("0");
    ds->FieldByName("TAXAENCARGO")->SetText("5");
    ds->FieldByName("AJUSTEVALORPRESENTE")->SetValue("0");
    ds->FieldByName("TAXAPADRAOAJUSTE")->SetText("3");
    ds->FieldByName("TIPOCONTACALC")->SetValue(2);
    ASSERT_EQ(Erro([&] { ds->Post(); }), QString());
    EXPECT_EQ(ds->FieldByName("APELIDOCONTA")->AsString(), QString("RECEIVENDA"));
    EXPECT_EQ(ds->FieldByName("CODIGODOAR")->AsInteger(), 8);
    EXPECT_TRUE(ds->FieldByName("CONTADOAR")->IsNull());
    EXPECT_EQ(ds->FieldByName("CONTADRE")->AsLargeInt(), 900);
    EXPECT_EQ(ds->FieldByName("TAXAENCARGO")->AsString(), ds->FieldByName("LIMITEENCARGO")->AsString());
    EXPECT_TRUE(ds->FieldByName("TAXAPADRAOAJUSTE")->IsNull());
    EXPECT_EQ(ds->FieldByName("TIPOCONTACALC")->AsInteger(), 1);
    EXPECT_EQ(ds->FieldByName("NATURIMOB")->AsInteger(), 1);
    EXPECT_EQ(ds->FieldByName("CODIGOUSUARIO")->AsInteger(), 1);
    EXPECT_FALSE(ds->FieldByName("DATAHORACADAST")->IsNull());
    EXPECT_TRUE(ds->FieldByName("CODIGODLPA")->IsNull());       // a statement the company does not use
    p->ApplyUpdates(0);
    EXPECT_EQ(Valor("select APELIDOCONTA from PLANOESPEC where CLASSIFCONTA = '3.01'").toString(), QString("RECEIVENDA"));

    // a fixed-asset account keeps its charge and needs the present-value rate when adjusted
    NovaConta(*p, "101", 2, "Maquinas");
    ds->FieldByName("CONTAIMOB")->SetValue("1");
    ds->FieldByName("TIPOENCARGO")->SetValue(2);
    ds->FieldByName("TAXAENCARGO")->SetText("10");
    ds->FieldByName("AJUSTEVALORPRESENTE")->SetValue("1");
    QString campo;
    EXPECT_FALSE(Erro([&] { ds->Post(); }, &campo).isEmpty());
    EXPECT_EQ(campo, QString("TAXAPADRAOAJUSTE"));
    ds->FieldByName("TAXAPADRAOAJUSTE")->SetText("2");
    ASSERT_EQ(Erro([&] { ds->Post(); }), QString());
    EXPECT_EQ(ds->FieldByName("TAXAENCARGO")->AsString(), QString("10"));
}

TEST_F(PlanoEspec, CodigosDeQuatorzeDigitosEHierarquia)
{
    ConfigPlano();
    Conta(1, 1, "1");
    auto p = Plano();
    TnClientDataSet* ds = p->nClientDataSet.get();
    struct Caso { qint64 conta; const char* classif; int tipo; const char* campo; };
    const Caso casos[] = {
        {99999999999999LL, "101", 2, ""},
        {99999999999998LL, "1", 1, "CLASSIFCONTA"},            // "Conta existente!"
        {100000000000000LL, "102", 2, "CONTACTB"},             // beyond fourteen digits
        {5, "2", 2, "CLASSIFCONTA"},                            // one level must be a title
        {6, "2.01", 2, "CLASSIFCONTA"},                         // no title above
    };
    for (const Caso& c : casos) {
        NovaConta(*p, c.classif, c.tipo);
        ds->FieldByName("CONTACTB")->SetValue(c.conta);
        ds->FieldByName("NATURSALDO")->SetValue(1);
        QString campo;
        const QString erro = Erro([&] { ds->Post(); }, &campo);
        EXPECT_EQ(campo, QString(c.campo)) << c.conta << " " << erro.toStdString();
        if (ds->State() == dsInsert)
            ds->Cancel();
    }
    ASSERT_EQ(Erro([&] { p->ApplyUpdates(0); }), QString());
    EXPECT_EQ(Valor("select CLASSIFCONTA from PLANOESPEC where CONTACTB = :c", {{"c", 99999999999999LL}}).toString(),
              QString("1.01"));
    EXPECT_EQ(Erro([&] { p->nClientDataSet->Locate("CONTACTB", 1); p->nClientDataSet->Delete(); }),
              QString("Conta com subordinadas no plano!"));
}

TEST_F(PlanoEspec, NovaContaNoGrupo)
{
    ConfigPlano();
    Conta(1, 1, "1");
    Conta(11, 1, "1.01");
    Conta(21, 1, "2");
    Conta(12, 1, "2.01");                // code 12 used by group 2
    auto p = Plano();
    struct Caso { int grupo; QString msg; };
    const Caso casos[] = {
        {3, "Nenhuma conta foi cadastrada no grupo 3! É necessário cadastrar a conta de 1º nível neste grupo 3 para "
            "sugerir a próxima."},
        {1, "A conta 12 (próxima conta do grupo 1) está sendo usada em outro grupo! Este plano não possui intervalos "
            "definidos para os grupos."},
        {2, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Erro([&] { p->SugerirContaGrupo(c.grupo); }), c.msg) << c.grupo;
    TnClientDataSet* ds = p->nClientDataSet.get();
    ASSERT_EQ(ds->State(), dsInsert);
    EXPECT_EQ(ds->FieldByName("CONTACTB")->AsLargeInt(), 22);
    EXPECT_EQ(ds->FieldByName("CODIGOEMPRESA")->AsInteger(), 1);
    ds->Cancel();

    Padrao(1000, 1999);
    p->LimparChaveConfig();
    EXPECT_EQ(Erro([&] { p->SugerirContaGrupo(2); }), QString("Esta empresa utiliza plano de contas padrão!"));
}

TEST_F(PlanoEspec, NovaContaClienteFornecedor)
{
    ConfigPlano("CLASSIFCLIENTE,CLASSIFFORNEC", {"1.01.001", "2.01.001"});
    Conta(1, 1, "1");
    Conta(11, 1, "1.01");
    Conta(111, 2, "1.01.001");
    Exec("insert into PESSOA (CODIGOPESSOA, NOMEPESSOA, INSCRFEDERAL, TIPOINSCR) values (1, 'CLIENTE UM', '11.222.333/0001-81', 2)");
    Exec("insert into PESSOA (CODIGOPESSOA, NOMEPESSOA, INSCRFEDERAL, TIPOINSCR) values (2, 'SEM CONTA', '52998224725', 1)");
    Exec("insert into PESSOACONTACTB (CODIGOEMPRESA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR) values (1, 1, 50001, 60001)");
    Exec("insert into PESSOACONTACTB (CODIGOEMPRESA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR) values (1, 2, 0, null)");
    auto p = Plano();
    const QString semNumero = "Número para conta Cliente/Fornecedor não foi encontrado! É necessário cadastrá-los, acesse "
                              "no menu Cadastros\\Plano de Contas Padrão o cadastro Grupo de Clientes/Fornecedores - "
                              "Contas Contábeis.";
    struct Caso { const char* tipo; const char* doc; QString msg; };
    const Caso casos[] = {
        {"CTACLI", "abc", "CNPJ/CPF inválido!"},
        {"CTACLI", "99999999999", "CNPJ/CPF informado não foi encontrado! É necessário cadastrar a pessoa."},
        {"CTACLI", "529.982.247-25", semNumero},      // account column 0
        {"CTAFOR", "52998224725", semNumero},         // account column empty
        {"CTACLI", "11222333000181", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Erro([&] { p->InserirContaPessoa(c.tipo, c.doc); }), c.msg) << c.doc;
    TnClientDataSet* ds = p->nClientDataSet.get();
    ASSERT_EQ(ds->State(), dsInsert);
    EXPECT_EQ(ds->FieldByName("CONTACTB")->AsLargeInt(), 50001);
    EXPECT_EQ(ds->FieldByName("TIPOCONTA")->AsInteger(), 2);
    EXPECT_EQ(ds->FieldByName("CLASSIFCONTA")->AsString(), QString("1.01.001"));
    EXPECT_EQ(ds->FieldByName("DESCRCONTA")->AsString(), QString("CLIENTE UM"));
    ASSERT_EQ(Erro([&] { ds->Post(); }), QString());     // analytic under an analytic-titled classification
    p->ApplyUpdates(0);

    // the supplier side, asked through the host's input dialog
    m_dialogos->ResponderTexto("11222333000181");
    p->InserirContaPessoa("CTAFOR");
    EXPECT_EQ(ds->FieldByName("CONTACTB")->AsLargeInt(), 60001);
    EXPECT_EQ(ds->FieldByName("CLASSIFCONTA")->AsString(), QString("2.01.001"));
    ds->Cancel();
}

TEST_F(PlanoEspec, NovaContaPorGrupoDePessoas)
{
    Grupos(50000, 59999, 60000, 69999);
    ConfigPlano("CLASSIFCLIENTE", {"1.01"});
    Exec("update CFGPLANOESPEC set CODIGOGRUPESSOA = 4");
    Exec("insert into PESSOA (CODIGOPESSOA, NOMEPESSOA, INSCRFEDERAL) values (1, 'CLIENTE GRUPO', '11222333000181')");
    Exec("insert into GRUPESSOACONTACTB (CODIGOGRUPESSOA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR) values (4, 1, 50010, 60010)");
    auto p = Plano();
    p->InserirContaPessoa("CTACLI", "11222333000181");
    EXPECT_EQ(p->nClientDataSet->FieldByName("CONTACTB")->AsLargeInt(), 50010);
    p->nClientDataSet->Cancel();

    // unknown person: offered the person register, which this installation lacks
    m_dialogos->Responder("Sim");
    m_dialogos->Responder("Ok");
    bool abortou = false;
    try {
        p->InserirContaPessoa("CTACLI", "52998224725");
    } catch (const EAbort&) {
        abortou = true;
    }
    EXPECT_TRUE(abortou);
    EXPECT_EQ(p->CPFCNPJPessoa(), QString("52998224725"));
    ASSERT_EQ(m_dialogos->Transcricao().size(), 2u);
    EXPECT_EQ(m_dialogos->Transcricao()[0].texto, Format(Woconsts::VornSCPFCNPJNovo(), {QString("52998224725")}));
    EXPECT_EQ(TVornDMPlanoEspec::ValidarInscricaoFederal("52998224725", true), 1);
    EXPECT_EQ(TVornDMPlanoEspec::ValidarInscricaoFederal("11222333000181", true), 2);
    EXPECT_EQ(TVornDMPlanoEspec::ValidarInscricaoFederal("x1", true), 255);
    EXPECT_EQ(TVornDMPlanoEspec::ValidarInscricaoFederal("123", true), 255);
}

TEST_F(PlanoEspec, EmpresaSemConfiguracao)
{
    auto p = Plano();
    EXPECT_EQ(p->GetMask(1), QString());
    EXPECT_TRUE(p->MascGrupos().isEmpty());
    SetEmpresaAtiva(1);
    const QJsonObject o = QJsonDocument::fromJson(p->PegarJsonConfigExtra().toUtf8()).object();
    for (const char* chave : {"MascGrupos", "NatuGrupos", "TipoGrupos"}) {
        ASSERT_TRUE(o.value(chave).isArray()) << chave;
        EXPECT_TRUE(o.value(chave).toArray().isEmpty()) << chave;
    }
    // typed text stays as typed; the chart still numbers and saves
    NovaConta(*p, "1", 1, "Ativo");
    EXPECT_EQ(p->nClientDataSet->FieldByName("CLASSIFCONTA")->AsString(), QString("1"));
    p->nClientDataSet->FieldByName("NATURSALDO")->SetValue(1);
    ASSERT_EQ(Erro([&] { p->nClientDataSet->Post(); }), QString());
    p->ApplyUpdates(0);
    EXPECT_EQ(Valor("select count(*) from PLANOESPEC where CODIGOEMPRESA = 1").toInt(), 1);

    ConfigPlano();
    p->LimparChaveConfig();
    const QJsonObject cheio = QJsonDocument::fromJson(p->PegarJsonConfigExtra().toUtf8()).object();
    EXPECT_EQ(cheio.value("MascGrupos").toArray().size(), 9);
    EXPECT_EQ(cheio.value("TipoGrupos").toArray().at(2).toInt(), 3);
}

TEST_F(PlanoEspec, InserirEspeciaisNoFormulario)
{
    ConfigPlano();
    Conta(1, 1, "1");
    auto p = Plano();
    Nutilform::TnForm* form = p->CriarForm();
    ASSERT_NE(form, nullptr);
    auto* menu = form->Find<Nutilform::TnPopupMenu>("nPopupMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Itens().size(), 11u);
    ASSERT_NE(form->FindAction("actInserirEspeciais"), nullptr);
    EXPECT_EQ(form->FindAction("actInserirEspeciais")->ShortCut, QString("Ctrl+F3"));
    EXPECT_FALSE(form->FindAction("nActAbrirCadastroPessoa")->Visible());
    TnAction* grupo1 = form->FindAction("Grupo1");
    ASSERT_NE(grupo1, nullptr);
    grupo1->Execute();
    EXPECT_EQ(p->nClientDataSet->State(), dsInsert);
    EXPECT_EQ(p->nClientDataSet->FieldByName("CONTACTB")->AsLargeInt(), 2);
    p->nClientDataSet->Cancel();
    // the person register belongs to another module: the action says so
    m_dialogos->Responder("Ok");
    form->FindAction("nActAbrirCadastroPessoa")->Execute();
    ASSERT_EQ(m_dialogos->Transcricao().size(), 1u);
    EXPECT_TRUE(m_dialogos->Transcricao()[0].texto.contains("cadastro de pessoas"));
}

TEST_F(PlanoEspec, PropriedadesPorNome)
{
    Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL) values (5, 'P', 1000, 99999999999999)");
    Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, CODIGODRE, CODIGODLPA) "
         "values (5, 1000, 1, '1', 'ATIVO', 3, 9)");
    ConfigEmpresa(5);
    ConfigPlano("CLASSIFCLIENTE", {"1.01.001"});
    auto p = Plano();
    struct Caso { const char* nome; QVariant valor; };
    const Caso casos[] = {
        {"UsaPlanoPadrao", true}, {"CodigoPadrao", 5}, {"IntervaloMin", 1000LL}, {"IntervaloMax", 99999999999999LL},
        {"ClassifCli", "1.01.001"}, {"UsaGrupoForCli", false}, {"CodigoPadraoDRE", 3}, {"CodigoPAdraoDLPA", 9},
        {"CodigoPadraoDOAR", 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TnDM::GetPropertyValue(p.get(), c.nome), c.valor) << c.nome;
    EXPECT_EQ(TnDM::GetPropertyValue(p.get(), "MascGrupos").toList().size(), 9);
}

TEST_F(PlanoEspec, DataOpcaoSPED)
{
    Exec("insert into OPCAOSPEDCTB (CODIGOEMPRESA, DATAOPCAO) values (1, ?)", {QDate(2020, 1, 1)});
    Exec("insert into OPCAOSPEDCTB (CODIGOEMPRESA, DATAOPCAO) values (1, ?)", {QDate(2024, 7, 1)});
    Exec("insert into OPCAOSPEDCTB (CODIGOEMPRESA, DATAOPCAO) values (2, ?)", {QDate(2025, 1, 1)});
    SetEmpresaAtiva(1);
    EXPECT_EQ(Plano()->DataOpcaoSPED(), QDate(2024, 7, 1));           // the company's latest option
    nDMGlobal().SetExternalVar("gDATALCTOCTB_MAIORIGUAL", "01/03/2026");
    auto p = Plano();
    EXPECT_EQ(p->DataOpcaoSPED(), QDate(2026, 3, 1));                 // the selected period wins
    nDMGlobal().RemoverExternalVar("gDATALCTOCTB_MAIORIGUAL");
    p->Refresh();
    EXPECT_EQ(p->DataOpcaoSPED(), QDate(2024, 7, 1));
}
