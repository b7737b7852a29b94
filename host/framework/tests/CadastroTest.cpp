// Register base on both engines: opening under the selection, numbering, defaults,
// host validation, rules, form model and its status bar, writes by key.
#include "host/core/Excecoes.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMDireitoUsuario_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDatasetRegLog_U.h"
#include "host/framework/NEditoresCampo_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFormVisual_U.h"
#include "host/framework/NpqPowerParam_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Ninicializacao_U.h"
#include "host/schema/Nusuario_U.h"
#include "host/testkit/BancoTeste.h"

#include <gtest/gtest.h>

namespace {

// Item register used by most tests and as the base of the variants below. Its description drives
// the opening filter, the validation, the menu action and the form, while two overrides add what a
// description cannot say: the company of a new row and a refusal of its own.
class TTesteDMItem : public TnDMClientDataSet
{
public:
    TTesteDMItem()
    {
        Descricao.tabela = QStringLiteral("TESTEITEM");
        // Same columns as the table's primary key. Item codes repeat between companies, so a write
        // by CODIGOITEM alone would reach the other company's row.
        Descricao.chave = QStringLiteral("CODIGOEMPRESA;CODIGOITEM");
        Descricao.ordem = QStringLiteral("CODIGOEMPRESA, CODIGOITEM");
        // Name of the selection entry that limits the rows opened; the menu action also asks for
        // it before opening the register.
        Descricao.selecao = QStringLiteral("CodigoEmpresa");
        Descricao.caption = QStringLiteral("Itens de Teste");
        Descricao.menu.categoria = QStringLiteral("01 Cadastros\\09 Testes");
        Descricao.menu.caption = QStringLiteral("Itens");
        Descricao.menu.indice = 5;
        // The order matters to the subclasses: one reaches the company as position 0, and another
        // needs CHAVESEQ to come after VALOR.
        Descricao.campos = {
            TnCampoCadastro("CODIGOEMPRESA", ftInteger, 0, "Empresa").Requerido(),
            TnCampoCadastro("CODIGOITEM", ftInteger, 0, "Código").Requerido().AutoNumerar(),
            TnCampoCadastro("DESCRICAO", ftString, 60, "Descrição").Requerido(),
            TnCampoCadastro("VALOR", ftFMTBcd, 2, "Valor").Precisao(18)
                .Restricao("VALOR > -1", "Valor não pode ser negativo!")
                .RegraHabilitado("IGUAL(ATIVO, 1)"),
            TnCampoCadastro("ATIVO", ftSmallint, 0, "Ativo").RegraValor("1"),
            TnCampoCadastro("CHAVESEQ", ftLargeint, 0, "Sequência").AutoIncrementar("DYN_GENTESTEITEM(CODIGOEMPRESA)"),
        };
    }
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override
    {
        // what the registers of the system do: the company from the selection
        ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetValue(SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")));
        // The company has to be set by now, because both numbers depend on it: with items 1 and 2
        // in company 2, CODIGOITEM becomes 3, and the sequence of CHAVESEQ takes CODIGOEMPRESA as
        // its argument.
        DMAutoIncrementarCheck(ds->FieldByName(QStringLiteral("CODIGOITEM")));
        DMAutoIncrementarCheck(ds->FieldByName(QStringLiteral("CHAVESEQ")));
    }
    void ValidarDado() override
    {
        // The host's checks of required fields and restrictions run first, so the register's own
        // rule sees a row that has passed them.
        TnDMClientDataSet::ValidarDado();
        // Thrown as EnField, so that the caller learns which field was refused along with the
        // message.
        if (Campo(QStringLiteral("DESCRICAO"))->AsString() == QLatin1String("PROIBIDO"))
            throw EnField(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição proibida!"));
    }
};

// Master register over the companies of the test table, for details.
class TTesteDMGrupo : public TnDMClientDataSet
{
public:
    TTesteDMGrupo()
    {
        Descricao.tabela = QStringLiteral("TESTEGRUPO");
        Descricao.chave = QStringLiteral("CODIGOEMPRESA");
        Descricao.ordem = QStringLiteral("CODIGOEMPRESA");
        // Register and consultation name each other here; this link is how the consultation is
        // told of written rows.
        Descricao.cadCons = QStringLiteral("TTesteDCGrupo");
        Descricao.campos = {TnCampoCadastro("CODIGOEMPRESA", ftInteger), TnCampoCadastro("NOME", ftString, 30)};
    }
protected:
    void DepoisConfigurar(Nutilform::TnForm* form) override
    {
        // The detail is tied to the master by CODIGOEMPRESA and is the form's only one, which lets
        // the test take it with front().
        form->CriarDetalheEmPage(QStringLiteral("TTesteDMItem"), QStringLiteral("CODIGOEMPRESA"), QStringLiteral("Itens"));
    }
};

// Its consultation companion: told of the rows the register writes.
class TTesteDCGrupo : public TTesteDMGrupo
{
public:
    // Runs after the master's constructor, so it keeps the table and fields and replaces the
    // companion's name. The `consulta` flag is what makes PegarTipoObjeto answer ntoConsulta.
    TTesteDCGrupo()
    {
        Descricao.consulta = true;
        Descricao.cadCons = QStringLiteral("TTesteDMGrupo");
    }
    void SincroCopiarDados(TnDMClientDataSet* cadastro) override
    {
        ++copias;
        // The base does the copying of the row; without this call the count would rise while the
        // consultation kept the old values.
        TnDMClientDataSet::SincroCopiarDados(cadastro);
    }
    int copias = 0;
};

// Item register where the configuration of VALOR switches ATIVO, which a later field's rule reads.
class TTesteDMItemRegras : public TTesteDMItem
{
public:
    TTesteDMItemRegras()
    {
        // Gives CHAVESEQ the very rule text that VALOR already has, so a result kept from the
        // first evaluation could be wrongly reused for the second.
        for (TnCampoCadastro& c : Descricao.campos)
            if (c.nome == QLatin1String("CHAVESEQ"))
                c.RegraHabilitado("IGUAL(ATIVO, 1)");
    }
    void ConfigurarCampo(TField* campo) override
    {
        // The base must decide VALOR before ATIVO is switched. VALOR is thus judged with ATIVO = 1
        // and stays enabled, and fields configured later see 0.
        TnDMClientDataSet::ConfigurarCampo(campo);
        if (trocarAtivo && campo->FieldName() == QLatin1String("VALOR"))
            Campo(QStringLiteral("ATIVO"))->SetAsInteger(0);
    }
    // Off by default, so that opening and starting the edit leave ATIVO alone until the test asks
    // for the switch.
    bool trocarAtivo = false;
};

// Gives each test two companies with two items each and a selection on company 2. Registered
// classes, open registers and the selection are global, so whatever SetUp or a test adds to them
// has to be undone before the next test.
class CadastroTest : public VornTestKit::BancoTesteFixture
{
protected:
    void SetUp() override
    {
        BancoTesteFixture::SetUp();
        Con().ExecuteDirect(QStringLiteral(
            "CREATE TABLE TESTEITEM (CODIGOEMPRESA INTEGER NOT NULL, CODIGOITEM INTEGER NOT NULL, "
            "DESCRICAO VARCHAR(60) NOT NULL, VALOR NUMERIC(18,2), ATIVO SMALLINT, CHAVESEQ BIGINT, "
            "PRIMARY KEY (CODIGOEMPRESA, CODIGOITEM))"));
        // Codes 1 and 2 exist in both companies, with descriptions such as "Item 2.1", so a filter
        // or write that ignores the company shows up in the results.
        for (int emp : {1, 2})
            for (int i = 1; i <= 2; ++i)
                Con().ExecuteDirect(QStringLiteral("INSERT INTO TESTEITEM (CODIGOEMPRESA, CODIGOITEM, DESCRICAO, VALOR, ATIVO) "
                                                   "VALUES (:e, :i, :d, 10.5, 1)"),
                                    QVariantMap{{"e", emp}, {"i", i}, {"d", QStringLiteral("Item %1.%2").arg(emp).arg(i)}});
        Con().ExecuteDirect(QStringLiteral("CREATE TABLE TESTEGRUPO (CODIGOEMPRESA INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30))"));
        Con().ExecuteDirect(QStringLiteral("INSERT INTO TESTEGRUPO (CODIGOEMPRESA, NOME) VALUES (1, 'Um')"));
        Con().ExecuteDirect(QStringLiteral("INSERT INTO TESTEGRUPO (CODIGOEMPRESA, NOME) VALUES (2, 'Dois')"));
        // Registers are created by class name, also for details and from the menu, so the classes
        // must be registered before a test asks for one.
        Nutilform::nRegisterClass<TTesteDMItem>();
        Nutilform::nRegisterClass<TTesteDMGrupo>();
        Nutilform::nRegisterClass<TTesteDCGrupo>();
        SelecaoAtual().Limpar();
        SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), 2);
    }
    void TearDown() override
    {
        // Instances go before their classes are unregistered and before the base fixture tears
        // down, so no register is left using either.
        Nutilform::DestruirTodosDM();
        Nutilform::nUnRegisterClass<TTesteDMItem>();
        Nutilform::nUnRegisterClass<TTesteDMGrupo>();
        Nutilform::nUnRegisterClass<TTesteDCGrupo>();
        SelecaoAtual().Limpar();
        BancoTesteFixture::TearDown();
    }
    // Counts in the table by SQL, not in a dataset, so pending changes that were never applied are
    // not mistaken for written rows.
    int Contar(const QString& cond)
    {
        return Nutildb::PegarValorCampo(QStringLiteral("TESTEITEM"), QStringLiteral("COUNT(*)"), cond).toInt();
    }
};

TEST_F(CadastroTest, AbreSoAEmpresaDaSelecao)
{
    // Lower case on purpose: the class is found without regard to case.
    auto* dm = Nutilform::CriarDM<TTesteDMItem>(QStringLiteral("ttestedmitem"));
    dm->Abrir();
    // The table has four rows; two shows that the selection's company was applied.
    EXPECT_EQ(dm->nClientDataSet->RecordCount(), 2);
    EXPECT_EQ(dm->Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger(), 2);
    EXPECT_EQ(dm->EmpresaAberta(), 2);
    EXPECT_EQ(dm->Campo(QStringLiteral("DESCRICAO"))->DisplayLabel, QStringLiteral("Descrição"));
}

TEST_F(CadastroTest, IncluiNumeraComValoresPadraoEGravaPelaChave)
{
    auto* dm = Nutilform::CriarDM<TTesteDMItem>(QStringLiteral("TTesteDMItem"));
    dm->Abrir();
    TnClientDataSet* ds = dm->nClientDataSet.get();
    ds->Append();
    EXPECT_EQ(dm->EstadoForm(), QStringLiteral("dsInsert"));
    EXPECT_EQ(dm->Campo(QStringLiteral("CODIGOITEM"))->AsInteger(), 3);    // highest of company 2 + 1
    EXPECT_EQ(dm->Campo(QStringLiteral("ATIVO"))->AsInteger(), 1);         // value rule
    EXPECT_FALSE(dm->Campo(QStringLiteral("CHAVESEQ"))->IsNull());        // sequence of the company
    dm->Campo(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("Novo"));
    // Text input takes the decimal comma.
    dm->Campo(QStringLiteral("VALOR"))->SetAsString(QStringLiteral("7,25"));
    ds->Post();
    // Post keeps the row in the dataset's pending changes; ApplyUpdates writes them and answers
    // the number of errors.
    EXPECT_EQ(dm->ApplyUpdates(0), 0);
    EXPECT_EQ(Contar(QStringLiteral("CODIGOEMPRESA = 2 AND CODIGOITEM = 3 AND DESCRICAO = 'Novo'")), 1);

    // edit and delete through the register
    ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOITEM"), 1));
    ds->Edit();
    dm->Campo(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("Alterado"));
    ds->Post();
    dm->ApplyUpdates(0);
    EXPECT_EQ(Contar(QStringLiteral("CODIGOEMPRESA = 2 AND CODIGOITEM = 1 AND DESCRICAO = 'Alterado'")), 1);
    // Item 1 of company 1 has the same item code and must keep its text.
    EXPECT_EQ(Contar(QStringLiteral("CODIGOEMPRESA = 1 AND CODIGOITEM = 1 AND DESCRICAO = 'Item 1.1'")), 1);
    ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOITEM"), 2));
    ds->Delete();
    dm->ApplyUpdates(0);
    // Two rows to begin with, one included and one deleted.
    EXPECT_EQ(Contar(QStringLiteral("CODIGOEMPRESA = 2")), 2);
    EXPECT_EQ(Contar(QStringLiteral("CODIGOEMPRESA = 1")), 2);
}

// Values typed into a new row and the field the refusal must name.
struct CasoRecusa
{
    const char* descricao;
    const char* valor;
    const char* campo;
};

TEST_F(CadastroTest, ValidacaoDoHostEDoCadastroRecusaComEnField)
{
    // Spaces alone count as an empty required field, -5 breaks the restriction VALOR > -1, and
    // "PROIBIDO" passes the host's checks to be refused by the register's own.
    const CasoRecusa casos[] = {
        {"", "1", "DESCRICAO"},
        {"   ", "1", "DESCRICAO"},
        {"Negativo", "-5", "VALOR"},
        {"PROIBIDO", "1", "DESCRICAO"},
    };
    auto* dm = Nutilform::CriarDM<TTesteDMItem>(QStringLiteral("TTesteDMItem"));
    dm->Abrir();
    for (const auto& c : casos) {
        dm->nClientDataSet->Append();
        dm->Campo(QStringLiteral("DESCRICAO"))->SetAsString(QString::fromUtf8(c.descricao));
        dm->Campo(QStringLiteral("VALOR"))->SetAsString(QString::fromUtf8(c.valor));
        try {
            dm->nClientDataSet->Post();
            // Reached when Post accepts the row. The failure is recorded without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << c.descricao;
        } catch (const EnField& e) {
            EXPECT_EQ(e.Campo(), QString::fromUtf8(c.campo)) << c.descricao;
            if (QString::fromUtf8(c.campo) == QLatin1String("VALOR")) {
                EXPECT_EQ(e.Message(), QStringLiteral("Valor não pode ser negativo!"));
            }
        }
        // A refused Post leaves the new row in insertion; it has to be dropped before the next
        // case appends its own.
        dm->nClientDataSet->Cancel();
    }
    // the key cannot change
    dm->nClientDataSet->First();
    dm->nClientDataSet->Edit();
    // No item 99 exists, so the refusal comes from changing the key and not from a duplicate.
    dm->Campo(QStringLiteral("CODIGOITEM"))->SetAsInteger(99);
    EXPECT_THROW(dm->nClientDataSet->Post(), EnField);
    dm->nClientDataSet->Cancel();
    // Neither the refused inclusions nor the key change may remain to be written by a later
    // ApplyUpdates.
    EXPECT_EQ(dm->nClientDataSet->ChangeCount(), 0);
}

TEST_F(CadastroTest, RegrasDeCampoFormEAtualizarDM)
{
    auto* dm = Nutilform::CriarDM<TTesteDMItem>(QStringLiteral("TTesteDMItem"));
    dm->Abrir();
    Nutilform::TnForm* form = dm->CriarForm();
    EXPECT_EQ(form->Caption(), QStringLiteral("Itens de Teste"));
    ASSERT_NE(form->FindAction(QStringLiteral("actDataSetInsert")), nullptr);
    EXPECT_TRUE(form->EstadoCampo(QStringLiteral("VALOR")).habilitado);
    dm->nClientDataSet->Edit();
    dm->Campo(QStringLiteral("ATIVO"))->SetAsInteger(0);
    // Evaluates the field's rule again with the value just typed: IGUAL(ATIVO, 1) is false for 0,
    // which disables VALOR both in the form and in the dataset field.
    dm->ChecarConfigurarCampo(QStringLiteral("VALOR"));
    EXPECT_FALSE(form->EstadoCampo(QStringLiteral("VALOR")).habilitado);
    EXPECT_FALSE(dm->Campo(QStringLiteral("VALOR"))->Enabled);
    dm->nClientDataSet->Cancel();

    TnActionList menu;
    dm->GerarPrincAction(menu, {});
    ASSERT_EQ(menu.Count(), 1);
    // The action is named "act" plus the class name, the same name under which rights are granted.
    EXPECT_EQ(menu[0]->Name, QStringLiteral("actTTesteDMItem"));
    EXPECT_EQ(menu[0]->VerificaSelecao, QStringLiteral("CodigoEmpresa"));

    // Inserted behind the register's back, so its count moves from 2 to 3 only when the register
    // really reloads.
    Con().ExecuteDirect(QStringLiteral("INSERT INTO TESTEITEM (CODIGOEMPRESA, CODIGOITEM, DESCRICAO) VALUES (2, 50, 'x')"));
    Nutilform::AtualizarDM(QStringLiteral("TTESTEDMITEM"), nullptr, 1);     // another company: untouched
    EXPECT_EQ(dm->nClientDataSet->RecordCount(), 2);
    // The company given is the one the register has open, and the name again differs in case.
    Nutilform::AtualizarDM(QStringLiteral("TTESTEDMITEM"), nullptr, 2);
    EXPECT_EQ(dm->nClientDataSet->RecordCount(), 3);
}

TEST_F(CadastroTest, RegraRepetidaVeValorMudadoNaMesmaPassada)
{
    // The fixture does not register this class, so the test does it and undoes it at the end.
    Nutilform::nRegisterClass<TTesteDMItemRegras>();
    struct Caso
    {
        bool trocar;
        bool valor, chaveSeq;   // enabled after the pass
    };
    for (const Caso& c : {Caso{false, true, true}, Caso{true, true, false}}) {
        auto* dm = Nutilform::CriarDM<TTesteDMItemRegras>(QStringLiteral("TTesteDMItemRegras"));
        dm->Abrir();
        dm->nClientDataSet->Edit();
        // Makes both rules true at the start of the pass, so a disabled field can only result from
        // the switch.
        dm->Campo(QStringLiteral("ATIVO"))->SetAsInteger(1);
        dm->trocarAtivo = c.trocar;
        dm->ChecarConfigurarCampos();
        EXPECT_EQ(dm->Campo(QStringLiteral("VALOR"))->Enabled, c.valor) << c.trocar;
        // With the switch, VALOR is configured first and then sets ATIVO to 0, so the same rule
        // must now answer false for CHAVESEQ. Without it both fields stay enabled.
        EXPECT_EQ(dm->Campo(QStringLiteral("CHAVESEQ"))->Enabled, c.chaveSeq) << c.trocar;
        dm->nClientDataSet->Cancel();
        // The next round needs a new instance, and none may be left when the class is
        // unregistered.
        Nutilform::DestruirTodosDM();
    }
    Nutilform::nUnRegisterClass<TTesteDMItemRegras>();
}

TEST_F(CadastroTest, DetalheSegueOMestreEConsultaESincronizada)
{
    SelecaoAtual().Limpar();   // the detail shows the master's company, not the selection's
    auto* mestre = Nutilform::CriarDM<TTesteDMGrupo>(QStringLiteral("TTesteDMGrupo"));
    auto* consulta = Nutilform::CriarDM<TTesteDCGrupo>(QStringLiteral("TTesteDCGrupo"));
    // Opened before the master writes, so that it already holds the row the change must reach.
    consulta->Abrir();
    EXPECT_EQ(consulta->PegarTipoObjeto(), ntoConsulta);
    mestre->Abrir();
    Nutilform::TnForm* form = mestre->CriarForm();
    auto* det = form->ControlesDe<Nutilform::TnDetalhe>().front();
    // Opens the detail's register as an instance owned by the master, which is why it is looked up
    // by class and owner name below.
    TnDMClientDataSet* item = mestre->AbrirDetalhe(det);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Nutilform::InstanciaDM(QStringLiteral("TTesteDMItem"), mestre->Name()), item);
    EXPECT_EQ(item->nClientDataSet->RecordCount(), 2);
    // The master stands on its first row, company 1.
    EXPECT_EQ(item->Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger(), 1);
    mestre->nClientDataSet->Next();
    // Moving the master is enough: the detail has been filtered again without any call on it.
    EXPECT_EQ(item->Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger(), 2);

    mestre->nClientDataSet->Edit();
    mestre->Campo(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Dois B"));
    mestre->nClientDataSet->Post();
    mestre->ApplyUpdates(0);
    // One written row, one notice to the consultation.
    EXPECT_EQ(consulta->copias, 1);
    ASSERT_TRUE(consulta->nClientDataSet->Locate(QStringLiteral("CODIGOEMPRESA"), 2));
    // The new name is there although the test never refreshed the consultation.
    EXPECT_EQ(consulta->Campo(QStringLiteral("NOME"))->AsString(), QStringLiteral("Dois B"));
    Nutilform::DestruirDM(QStringLiteral("TTesteDMGrupo"));
    // The detail is destroyed along with its master. The owner's name is written out because
    // `mestre` can no longer be asked.
    EXPECT_EQ(Nutilform::InstanciaDM(QStringLiteral("TTesteDMItem"), QStringLiteral("TesteDMGrupo")), nullptr);
}

// Records what the user would see when a form opens.
class TTesteAbridor : public Nutilform::TnAbridorClassesSemTela
{
public:
    bool ShowFormModal(const QString& classe) override
    {
        aberto = classe;
        // Read during the call, because the selection is put back as soon as the action ends.
        empresaVista = SelecaoAtual().Valor(QStringLiteral("CODIGOEMPRESA")).toInt();
        return true;
    }
    QString aberto;
    // Tells "never opened" from a missing company, which would read as 0.
    int empresaVista = -1;
};

TEST_F(CadastroTest, AcaoAbrirCadastroLevaALinhaMestre)
{
    auto abridor = std::make_shared<TTesteAbridor>();
    // The opener is global; the previous one is kept to be put back at the end.
    auto anterior = Nutilform::SetAbridorClasses(abridor);
    // The fixture selects company 2, the same company as the row used below. Cleared here so that
    // the 2 seen by the opener can come only from the master's row.
    SelecaoAtual().Limpar();
    auto* mestre = Nutilform::CriarDM<TTesteDMGrupo>(QStringLiteral("TTesteDMGrupo"));
    mestre->Abrir();
    // Rows are ordered by company, so the last one is company 2.
    mestre->nClientDataSet->Last();
    TnActAbrirCadastro* a = mestre->CriarActAbrirCadastro(QStringLiteral("actItens"), QStringLiteral("Itens"),
                                                          QStringLiteral("TTesteDMItem"), QStringLiteral("CODIGOEMPRESA"));
    EXPECT_EQ(mestre->Form()->FindAction(QStringLiteral("actitens")), a);
    EXPECT_TRUE(a->Execute());
    EXPECT_EQ(abridor->aberto, QStringLiteral("TTesteDMItem"));
    EXPECT_EQ(abridor->empresaVista, 2);
    EXPECT_FALSE(SelecaoAtual().Existe(QStringLiteral("CODIGOEMPRESA")));   // selection as it was
    Nutilform::SetAbridorClasses(anterior);
}

TEST_F(CadastroTest, RegistroDeLogUmPorLinha)
{
    Nutildb::TnResultadoSQL linhas(Nutildb::ExecutarSQL(QStringLiteral("SELECT CODIGOITEM, DESCRICAO FROM TESTEITEM WHERE CODIGOEMPRESA = 1")));
    TnDatasetRegLog log;
    log.cadastro = QStringLiteral("TTesteDMItem");
    log.operacao = 7;
    log.descricao = QStringLiteral("Itens / Teste");
    log.mensagem = QStringLiteral("Registro excluído em decorrencia da exclusão da transação efetuada pelo usuário");
    // The log borrows the dataset that `linhas` owns, so `linhas` must live until LogDB returns.
    log.dataset = linhas.get();
    log.campos = {QStringLiteral("CODIGOITEM")};
    // One log entry for each row of the dataset: items 1 and 2 of company 1.
    EXPECT_EQ(Nutil::LogDB(log), 2);
    // The fields listed in `campos` are added to the end of the description as "[CODIGOITEM=2]",
    // which tells the entries of one operation apart.
    EXPECT_EQ(Nutildb::PegarValorCampo(QStringLiteral("NH_LOGDB"), QStringLiteral("COUNT(*)"),
                                       QStringLiteral("ORIGEM = 'TTesteDMItem' AND OPERACAO = '7' AND DESCRICAO LIKE '%[CODIGOITEM=2]'"))
                  .toInt(),
              1);
}

TEST_F(CadastroTest, AbrirPeloMenuConfereDireitoESelecao)
{
    TnActionList& menu = Nutilaction::AcoesMenu();
    // The menu list is shared by the whole process, so it is emptied before and after the test.
    menu.Clear();
    Nutilaction::GerarAcoesMenu();
    ASSERT_NE(menu.Find(QStringLiteral("actTTesteDMItem")), nullptr);
    // Rights kept in memory start empty, so user 9 has none until one is granted below.
    nDMDireitoUsuario()->SetArmazem(std::make_shared<TnArmazemDireitosMemoria>());
    Nutilsessao::SetUsuario(9, QStringLiteral("operador"), false);
    // The selection still holds company 2 here, so the missing right is what refuses the opening.
    EXPECT_THROW(Nutilform::AbrirPeloMenu(QStringLiteral("TTesteDMItem")), Exception);
    nDMDireitoUsuario()->ConcederDireito(9, QStringLiteral("actTTesteDMItem"));
    SelecaoAtual().Limpar();
    // The right has been granted by now, so what refuses is the empty selection.
    EXPECT_THROW(Nutilform::AbrirPeloMenu(QStringLiteral("TTesteDMItem")), Exception);   // no company chosen
    SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), 1);
    TnDM* dm = Nutilform::AbrirPeloMenu(QStringLiteral("ttestedmitem"));
    ASSERT_NE(dm->Form(), nullptr);
    // The two rows are those of company 1, the company just chosen.
    EXPECT_EQ(static_cast<TTesteDMItem*>(dm)->nClientDataSet->RecordCount(), 2);
    // User, rights store and menu are global and would otherwise carry over to the next test.
    Nutilsessao::SetUsuario(0, QString(), false);
    nDMDireitoUsuario()->SetArmazem(nullptr);
    menu.Clear();
}

// The first administrator is created with its right or not at all: a half-made one
// would keep a later start from creating it again.
TEST_F(CadastroTest, AdministradorCriadoComSeuDireitoOuNada)
{
    // Queries the table at each call, so the same lambda serves before and after the retry.
    const auto usuarios = [&] {
        return Nutildb::PegarValorCampo(QStringLiteral("USUARIO"), QStringLiteral("COUNT(*)"), QString()).toInt();
    };
    const auto senha = [] { return QStringLiteral("segredo-de-teste"); };
    // With the rights table out of the way, granting the administrator's right must fail while the
    // USUARIO table is still available.
    Con().ExecutarScript(QStringLiteral("ALTER TABLE DIREITOUSUARIO RENAME TO DIREITOUSUARIOX"));
    EXPECT_THROW(Ninicializacao::PrepararBanco(Con(), false, senha), std::exception);
    Con().ExecutarScript(QStringLiteral("ALTER TABLE DIREITOUSUARIOX RENAME TO DIREITOUSUARIO"));
    // The failed attempt must close its transaction as well as take back the user; an open one
    // would hide whether the count of 0 is final.
    EXPECT_FALSE(Con().InTransaction(1));
    EXPECT_EQ(usuarios(), 0);

    // The second start finds no user and creates the administrator, which shows that the failed
    // one left nothing to block it.
    EXPECT_TRUE(Ninicializacao::PrepararBanco(Con(), false, senha).administradorCriado);
    EXPECT_EQ(usuarios(), 1);
    const int admin = Nusuario::CodigoUsuario(Con(), QStringLiteral("admin"));
    EXPECT_TRUE(TnArmazemDireitosBanco(&Con()).Tem(admin, QString::fromLatin1(DireitoAdministrador)));
}

} // namespace

// Fields asked by a literal name are kept by the literal's address: the answers follow fields
// added later, and literals sharing a slot of the cache still get their own field.
TEST_F(CadastroTest, CampoPorNomeLiteralSegueOsCampos)
{
    auto* dm = Nutilform::CriarDM<TTesteDMItem>(QStringLiteral("TTesteDMItem"));
    dm->Abrir();
    // Asking before the field exists also checks that a miss is not remembered: the same name must
    // be found once the field is added. The Achar form answers nullptr, the other throws.
    EXPECT_EQ(dm->AcharCampoLiteral("EXTRA"), nullptr);
    EXPECT_THROW(dm->CampoLiteral("EXTRA"), Exception);
    TField* extra = dm->nClientDataSet->AddField(QStringLiteral("EXTRA"), ftInteger);
    EXPECT_EQ(dm->AcharCampoLiteral("EXTRA"), extra);
    // many addresses of the same few names: more than the cache has slots
    const char* nomes[] = {"CODIGOEMPRESA", "CODIGOITEM", "DESCRICAO", "VALOR", "ATIVO", "nada"};
    // Each buffer is a different address. The vector is sized once so the addresses stay put, and
    // 16 characters hold the longest name, CODIGOEMPRESA (13), with its terminator.
    std::vector<std::array<char, 16>> literais(300);
    // The six names repeat: buffer 0 holds CODIGOEMPRESA, 5 holds "nada", 6 CODIGOEMPRESA again.
    // "nada" is no field, so nullptr is expected for it.
    for (size_t i = 0; i < literais.size(); ++i)
        std::snprintf(literais[i].data(), literais[i].size(), "%s", nomes[i % std::size(nomes)]);
    // The first round fills the cache; the second asks again for addresses whose slots others have
    // taken meanwhile.
    for (int volta = 0; volta < 2; ++volta)
        for (size_t i = 0; i < literais.size(); ++i)
            EXPECT_EQ(dm->AcharCampoLiteral(literais[i].data()),
                      dm->nClientDataSet->FindField(QString::fromLatin1(nomes[i % std::size(nomes)])))
                << literais[i].data();
    // one buffer holding another name later
    std::snprintf(literais[0].data(), literais[0].size(), "%s", "VALOR");
    // This address answered CODIGOEMPRESA before, so the cache has to compare the name as well as
    // the address.
    EXPECT_EQ(dm->AcharCampoLiteral(literais[0].data()), dm->nClientDataSet->FindField(QStringLiteral("VALOR")));
}

// Register that keeps the row's description in its form's status bar.
class TTesteDMItemStatus : public TTesteDMItem
{
public:
    void AntesConfigurar(Nutilform::TnForm* form) override
    {
        TTesteDMItem::AntesConfigurar(form);
        // Panels are numbered in the order they are added: 0 for the description, 1 for the item
        // code.
        Nutilform::AddPainelStatus(form, 300);
        Nutilform::AddPainelStatus(form, 75);
        // The test opens the register before making the form, so no scroll is coming and the first
        // row must be shown now.
        AtualizarPaineis();
    }
    void nClientDataSetAfterScroll(TnClientDataSet*) override { AtualizarPaineis(); }
    void AtualizarPaineis()
    {
        // Scrolls also happen while the register opens without a form, and the form can exist
        // before the dataset is active or both panels are added. In those states there is nothing
        // to write to or read from.
        if (!Form() || Nutilform::QtdPaineisStatus(Form()) < 2 || !nClientDataSet->Active())
            return;
        Nutilform::SetTextoPainelStatus(Form(), 0, Campo(QStringLiteral("DESCRICAO"))->AsString());
        Nutilform::SetTextoPainelStatus(Form(), 1, Campo(QStringLiteral("CODIGOITEM"))->AsString());
    }
};

TEST_F(CadastroTest, PaineisDeStatusDoFormSeguemALinha)
{
    Nutilform::nRegisterClass<TTesteDMItemStatus>();
    auto* dm = Nutilform::CriarDM<TTesteDMItemStatus>(QStringLiteral("TTesteDMItemStatus"));
    dm->Abrir();
    Nutilform::TnForm* form = dm->CriarForm();
    ASSERT_EQ(Nutilform::QtdPaineisStatus(form), 2);
    EXPECT_EQ(Nutilform::LarguraPainelStatus(form, 0), 300);
    EXPECT_EQ(Nutilform::LarguraPainelStatus(form, 1), 75);
    EXPECT_EQ(Nutilform::TextoPainelStatus(form, 0), QStringLiteral("Item 2.1"));
    EXPECT_EQ(Nutilform::TextoPainelStatus(form, 1), QStringLiteral("1"));
    int avisos = 0;
    // A notice may come without a control, hence the null check; others may concern some other
    // control, hence the name.
    const int id = form->Observar([&](Nutilform::TnForm&, Nutilform::TnControleForm* c) {
        if (c && c->Name() == QLatin1String("nStatusBar"))
            ++avisos;
    });
    // Nothing here writes to the panels: the scroll handler of the register does.
    dm->nClientDataSet->Next();
    EXPECT_EQ(Nutilform::TextoPainelStatus(form, 0), QStringLiteral("Item 2.2"));
    EXPECT_EQ(Nutilform::TextoPainelStatus(form, 1), QStringLiteral("2"));
    EXPECT_GT(avisos, 0);   // what the drawn bar listens to
    dm->nClientDataSet->First();
    EXPECT_EQ(Nutilform::TextoPainelStatus(form, 0), QStringLiteral("Item 2.1"));
    // The observer holds a reference to the local counter, so it is removed before the counter
    // goes out of scope.
    form->DeixarDeObservar(id);
    // out of range panels are ignored
    Nutilform::SetTextoPainelStatus(form, 5, QStringLiteral("x"));
    EXPECT_EQ(Nutilform::QtdPaineisStatus(form), 2);
    // The instance must be gone before its class is unregistered.
    Nutilform::DestruirTodosDM();
    Nutilform::nUnRegisterClass<TTesteDMItemStatus>();
}

// Editors beyond their type: the company code with the linked edit (its lookup names the group, as
// a process parameter's does), a button inside the description's editor, and the value's editor
// showing a text the row composes.
class TTesteDMItemEditores : public TTesteDMItem
{
public:
    TTesteDMItemEditores()
    {
        TLookupCadastro grupo;
        grupo.Cadastro = QStringLiteral("TTesteDMGrupo");
        grupo.KeyFields = QStringLiteral("CODIGOEMPRESA");
        grupo.ResultField = QStringLiteral("NOME");
        // Position 0 is CODIGOEMPRESA. The lookup finds the group by that code and answers its
        // NOME.
        Descricao.campos[0].Lookup(grupo);
    }
    void AntesConfigurar(Nutilform::TnForm* form) override
    {
        TTesteDMItem::AntesConfigurar(form);
        Nutilform::TnEditoresCampo& editores = form->EditoresCampo();
        editores.SetTipoControle(QStringLiteral("CodigoEmpresa"), Nutilform::TnTipoControleCampo::EditLinkado);
        // The handler captures the register, so it may run only while the register exists.
        editores.SetBotao(QStringLiteral("DESCRICAO"), QStringLiteral("Gerar descrição"), [this] {
            ++cliques;
            // A row already being edited or included is kept as it is; only from browsing does the
            // button have to start an edit before setting the field.
            if (nClientDataSet->State() == dsBrowse)
                nClientDataSet->Edit();
            Campo(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("Gerada %1").arg(cliques));
        });
        // The text is composed from the dataset passed in, so it follows the current row,
        // including values typed but not yet posted.
        editores.SetOnTexto(QStringLiteral("VALOR"), [](TnClientDataSet& ds) {
            return ds.FieldByName(QStringLiteral("ATIVO"))->AsInteger() == 1 ? QStringLiteral("Ativo") : QStringLiteral("Inativo");
        });
    }
    int cliques = 0;
};

TEST_F(CadastroTest, EditoresLinkadoComBotaoETextoDaLinha)
{
    Nutilform::nRegisterClass<TTesteDMItemEditores>();
    auto* dm = Nutilform::CriarDM<TTesteDMItemEditores>(QStringLiteral("TTesteDMItemEditores"));
    // Made before Abrir, unlike in the other tests, to see the editors without any rows.
    Nutilform::TnForm* form = dm->CriarForm();
    Nutilform::TnEditoresCampo& ed = form->EditoresCampo();
    // without rows nothing is shown beside the editors
    EXPECT_EQ(ed.Texto(QStringLiteral("CODIGOEMPRESA")), QString());
    dm->Abrir();

    EXPECT_EQ(ed.TipoControle(QStringLiteral("codigoempresa")), Nutilform::TnTipoControleCampo::EditLinkado);
    // The numeric value is fixed too, so reordering the enumeration breaks this check.
    EXPECT_EQ(int(ed.TipoControle(QStringLiteral("codigoempresa"))), 5);
    EXPECT_EQ(ed.TipoControle(QStringLiteral("DESCRICAO")), Nutilform::TnTipoControleCampo::Padrao);
    EXPECT_EQ(ed.CamposLinkados(), QStringList{QStringLiteral("CODIGOEMPRESA")});

    // the linked description: of the row's code, of a code being typed
    struct Caso { QVariant valor; QString texto; };
    // A code is accepted as a number or as typed text. An unknown code (99), a null and a blank
    // all give an empty description instead of an error.
    for (const Caso& c : {Caso{1, "Um"}, Caso{QStringLiteral("2"), "Dois"}, Caso{99, ""}, Caso{QVariant(), ""},
                          Caso{QStringLiteral(" "), ""}})
        EXPECT_EQ(ed.TextoDoValor(QStringLiteral("CODIGOEMPRESA"), c.valor), c.texto) << c.valor.toString().toStdString();
    // The current row belongs to company 2.
    EXPECT_EQ(ed.Texto(QStringLiteral("CODIGOEMPRESA")), QStringLiteral("Dois"));
    EXPECT_EQ(ed.Texto(QStringLiteral("DESCRICAO")), QString());   // no lookup, no callback
    // the callback's text follows the row
    EXPECT_EQ(ed.Texto(QStringLiteral("VALOR")), QStringLiteral("Ativo"));
    dm->nClientDataSet->Edit();
    dm->Campo(QStringLiteral("ATIVO"))->SetAsInteger(0);
    // The value is still unposted, and Cancel then returns ATIVO to 1.
    EXPECT_EQ(ed.Texto(QStringLiteral("VALOR")), QStringLiteral("Inativo"));
    dm->nClientDataSet->Cancel();

    // the button: runs the handler on its field only, and not while the editor is disabled
    int avisos = 0;
    const int id = form->Observar([&](Nutilform::TnForm&, Nutilform::TnControleForm*) { ++avisos; });
    EXPECT_TRUE(ed.TemBotao(QStringLiteral("descricao")));
    EXPECT_EQ(ed.HintBotao(QStringLiteral("DESCRICAO")), QStringLiteral("Gerar descrição"));
    // VALOR has a text callback but no button, so the click is refused and no handler runs.
    EXPECT_FALSE(ed.ClicarBotao(QStringLiteral("VALOR")));
    ASSERT_TRUE(ed.ClicarBotao(QStringLiteral("DESCRICAO")));
    // The dataset was browsing after the Cancel above, so the handler itself started this edit.
    EXPECT_EQ(dm->nClientDataSet->State(), dsEdit);
    EXPECT_EQ(dm->Campo(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("Gerada 1"));
    dm->nClientDataSet->Post();
    EXPECT_EQ(dm->ApplyUpdates(0), 0);
    EXPECT_EQ(Contar(QStringLiteral("DESCRICAO = 'Gerada 1'")), 1);
    form->SetCampoHabilitado(QStringLiteral("DESCRICAO"), false);
    // The refusal happens before the handler is called, which is why the click count stays at 1.
    EXPECT_FALSE(ed.ClicarBotao(QStringLiteral("DESCRICAO")));
    EXPECT_EQ(dm->cliques, 1);
    // Earlier steps may have notified too; from zero, the two calls below account for exactly two
    // notices.
    avisos = 0;
    ed.SetTipoControle(QStringLiteral("DESCRICAO"), Nutilform::TnTipoControleCampo::Padrao);
    // An empty handler takes the button away.
    ed.SetBotao(QStringLiteral("DESCRICAO"), QString(), {});
    EXPECT_FALSE(ed.TemBotao(QStringLiteral("DESCRICAO")));
    EXPECT_EQ(avisos, 2);   // what the drawn form listens to
    form->DeixarDeObservar(id);

    // a process parameter with the linked edit: the group's name beside its code
    TnpqPowerParam pq;
    // Both parameters have the same link; EditLinkado with a result field is the only difference,
    // so it alone explains why the second shows no text.
    TnParam* grupo = pq.Add(TnDefParam(QStringLiteral("pGrupo"), QStringLiteral("Grupo"), TnTipoParam::LinkConsulta)
                                .Link(QStringLiteral("TTesteDMGrupo"), QStringLiteral("CODIGOEMPRESA"))
                                .EditLinkado(QStringLiteral("NOME")));
    TnParam* semLinkado = pq.Add(TnDefParam(QStringLiteral("pOutro"), QStringLiteral("Outro"), TnTipoParam::LinkConsulta)
                                     .Link(QStringLiteral("TTesteDMGrupo"), QStringLiteral("CODIGOEMPRESA")));
    EXPECT_TRUE(grupo->EditLinkado());
    EXPECT_FALSE(semLinkado->EditLinkado());
    // No value has been set yet, so there is no code to look up.
    EXPECT_EQ(grupo->TextoLinkado(), QString());
    grupo->SetAsInteger(1);
    semLinkado->SetAsInteger(1);
    EXPECT_EQ(grupo->TextoLinkado(), QStringLiteral("Um"));
    // A typed text takes the place of the stored value 1 and is trimmed before the search.
    EXPECT_EQ(grupo->TextoLinkado(QStringLiteral(" 2 ")), QStringLiteral("Dois"));
    EXPECT_EQ(grupo->TextoLinkado(QStringLiteral("7")), QString());
    EXPECT_EQ(semLinkado->TextoLinkado(), QString());
    // Registers opened along the way are destroyed too, before the class goes.
    Nutilform::DestruirTodosDM();
    Nutilform::nUnRegisterClass<TTesteDMItemEditores>();
}
