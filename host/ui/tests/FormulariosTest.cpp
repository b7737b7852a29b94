// Forms over classes declared here: a register with a lookup field and combo items, a
// master whose form model adds a detail page, information bar, widget box and a tool
// button; a process with combo, date and link parameters, its own validation and a
// result form registered by name; modal opening by class name; a grid-manager result form over
// the dataset the process form already shows.
#include "FixtureUi.h"
#include "PassosUsuarioTeste.h"

#include "host/core/Excecoes.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NFrmPowerParamCxGrid_U.h"
#include "host/framework/NGrade_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmConGridQt_U.h"
#include "host/ui/NFrmGerentecxGridQt_U.h"
#include "host/ui/NFrmModelo_U.h"
#include "host/ui/NModeloDataSet_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NPainelGrades_U.h"
#include "host/ui/Nutilui_U.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace VornTesteUi;

namespace {

// Contacts register over TESTEUICONTATO. The tests use it by itself, as the detail of the client
// master, embedded in a page of a process, and as the base of the panel variant, so a change to
// its fields or key reaches all four uses.
class TTesteUiDMContato : public TnDMClientDataSet
{
public:
    TTesteUiDMContato()
    {
        Descricao.tabela = QStringLiteral("TESTEUICONTATO");
        Descricao.chave = QStringLiteral("CODIGOEMPRESA;CODIGOCONTATO");
        Descricao.ordem = QStringLiteral("CODIGOEMPRESA, CODIGOCONTATO");
        Descricao.selecao = QStringLiteral("CodigoEmpresa");
        Descricao.caption = QStringLiteral("Contatos");
        // The link to the client register works by key and result: CODIGOCLIENTE is what the
        // contact stores and NOME is what the form shows beside it. With client 2 chosen, the
        // field holds 2 and the label lkpCODIGOCLIENTE reads "Beta".
        TLookupCadastro cliente;
        cliente.Cadastro = kCadastro;
        cliente.KeyFields = QStringLiteral("CODIGOCLIENTE");
        cliente.ResultField = QStringLiteral("NOME");
        // Field order here is independent of the tests, which find fields by name. TIPO pairs a
        // shown text with a stored code: choosing "Ajuste" writes AJ, which fits the field's size
        // of 2. CODIGOCONTATO is numbered by the register, so the tests never type it.
        Descricao.campos = {
            TnCampoCadastro("CODIGOEMPRESA", ftInteger, 0, "Empresa").Requerido(),
            TnCampoCadastro("CODIGOCONTATO", ftInteger, 0, "Contato").Requerido().AutoNumerar(),
            TnCampoCadastro("CODIGOCLIENTE", ftInteger, 0, "Cliente").Lookup(cliente),
            TnCampoCadastro("NOMECONTATO", ftString, 40, "Nome do contato"),
            TnCampoCadastro("TIPO", ftString, 2, "Tipo").Itens("Normal=LN;Ajuste=AJ"),
            TnCampoCadastro("DATACONTATO", ftDate, 0, "Data"),
        };
    }
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override
    {
        // The company is filled from the current selection just when it is still null, so a value
        // already placed in the new row is kept.
        TField* empresa = ds->FieldByName(QStringLiteral("CODIGOEMPRESA"));
        if (empresa->IsNull())
            empresa->SetValue(SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")));
        // Numbering runs at insert, before the user types. The fixture leaves contacts 1, 2 and 3
        // in company 1, so the next inserted row gets 4, the number the lookup test later queries.
        DMAutoIncrementarCheck(ds->FieldByName(QStringLiteral("CODIGOCONTATO")));
    }
    // names typed in upper case
    void ConfigurarTabela(TnDM*) override { Campo(QStringLiteral("NOMECONTATO"))->EditMask = QStringLiteral(">"); }
};

// Client master whose form model builds extra parts after the form is configured. It lists three
// fields of the client table; the contacts come from the other register through a detail page.
class TTesteUiDMClienteContatos : public TnDMClientDataSet
{
public:
    TTesteUiDMClienteContatos()
    {
        Descricao.tabela = QStringLiteral("TESTECLIENTE");
        Descricao.chave = QStringLiteral("CODIGOEMPRESA;CODIGOCLIENTE");
        Descricao.ordem = QStringLiteral("CODIGOEMPRESA, CODIGOCLIENTE");
        Descricao.selecao = QStringLiteral("CodigoEmpresa");
        Descricao.caption = QStringLiteral("Clientes e contatos");
        Descricao.campos = {
            TnCampoCadastro("CODIGOEMPRESA", ftInteger, 0, "Empresa").Requerido(),
            TnCampoCadastro("CODIGOCLIENTE", ftInteger, 0, "Código").Requerido(),
            TnCampoCadastro("NOME", ftString, 60, "Nome").Requerido(),
        };
    }
    // Everything here is added to the form model by name. The test then looks for the Qt side
    // under the same names (nWidgets, wNome, actMarcar), so renaming one means changing the test
    // as well.
    void DepoisConfigurar(Nutilform::TnForm* form) override
    {
        // The second argument holds the fields that tie detail to master. Moving the master to
        // another client refilters the contacts, and a contact inserted there receives the
        // client's code through this link, since the contacts' own insert event sets just the
        // company and the number.
        form->CriarDetalheEmPage(QStringLiteral("TTesteUiDMContato"), QStringLiteral("CODIGOEMPRESA;CODIGOCLIENTE"),
                                 QStringLiteral("Contatos"));
        form->CriarBarraInformacao(QStringLiteral("nInfo"), QStringLiteral("Cadastre os contatos de cada cliente."));
        form->CriarWidgetContainer(QStringLiteral("nWidgets"))->AddItem(QStringLiteral("wNome"), QStringLiteral("Cliente"),
                                                                         QStringLiteral("NOME"));
        // The lambda keeps a pointer to this object, so the action must not run after the register
        // is gone. The tool button below refers to the action by the same name instead of carrying
        // code of its own.
        form->AddAcao(QStringLiteral("actMarcar"), QStringLiteral("Marcar"), [this](TnAction&) { ++marcados; });
        form->CriarToolButton(QStringLiteral("actMarcar"), QStringLiteral("Marcar"), QStringLiteral("Marca o cliente"), true);
    }
    // Number of times actMarcar ran; the test expects 1 after one trigger.
    int marcados = 0;
};

// Process with four kinds of parameter, used to check typing, validation, the link's search and
// the opening of a result form that is registered by name.
class TTesteUiDPParametros : public TnDMPowerParam
{
public:
    TTesteUiDPParametros()
    {
        // pTipo starts at the stored code LN, which the combo shows as "Normal". pData has no
        // default and is required, so a fresh form cannot run until a date is typed. pCliente is
        // optional and takes CODIGOCLIENTE from the row chosen in the client search.
        npqPowerParam.Add({
            TnDefParam("pTipo", "Tipo", TnTipoParam::Combo, "LN").Itens("Normal=LN;Ajuste=AJ"),
            TnDefParam("pData", "Data", TnTipoParam::Data).Requerido(),
            TnDefParam("pCliente", "Cliente", TnTipoParam::LinkConsulta).Link(kCadastro, QStringLiteral("CODIGOCLIENTE")),
            TnDefParam("pResumo", "Resumido", TnTipoParam::SimNao, "1"),
        });
    }
    void ValidarDado() override
    {
        // The inherited check goes first so that a missing required date is reported as such. If
        // it came second, an empty date would reach the year test below, where an invalid QDate
        // gives year 0 and would be reported as out of period.
        TnDMPowerParam::ValidarDado();
        // The limit is on the year alone: 31/12/1999 is refused and 01/01/2000 passes. The
        // exception carries the parameter's name, which lets the form show the text at pData
        // instead of as a general error.
        if (npqPowerParam.Param(QStringLiteral("pData")).GetAsDate().year() < 2000)
            throw EnParam(QStringLiteral("pData"), QStringLiteral("Data fora do período."));
    }
    void Executar() override
    {
        TnDMPowerParam::Executar();
        // Leaves one message per completed run, with the stored code and not the shown text: "Tipo
        // AJ" after "Ajuste" is chosen. The test counts these messages to see how many runs got
        // through.
        Msg(ntmInformacao, QStringLiteral("Tipo %1").arg(npqPowerParam.Param(QStringLiteral("pTipo")).GetAsString()));
    }
    // This name belongs to a widget factory given to Nutilui::RegistrarForm, unlike the result
    // classes of the other processes, which are registered through nRegisterClass as forms.
    QString GetFormClass() override { return QStringLiteral("TTesteUiFrmResultado"); }
};

// A result form class: a grid over the process's named dataset, on a page.
class TTesteUiFMResultado : public TnDM
{
public:
    // Builds the result window from the model: the page first, because the grid needs it as its
    // parent. "dataset" must be the same name under which the process stored its data, otherwise
    // the grid has no rows to show.
    void DepoisConfigurar(Nutilform::TnForm* form) override
    {
        auto* pagina = form->CriarTabSheet(QStringLiteral("Saldos"));
        form->CriarGrade(QStringLiteral("grdSaldos"), QStringLiteral("dataset"), pagina);
        form->CriarBarraInformacao(QStringLiteral("nInfo"), QStringLiteral("Saldos por conta"));
    }
};

// Process without parameters that makes its data in memory on each run and hands it to a result
// form class.
class TTesteUiDPSaldos : public TnDMPowerParam
{
public:
    void Executar() override
    {
        TnDMPowerParam::Executar();
        // A new dataset is made per run, so rows do not pile up between runs. It is held by a
        // shared pointer because the result form reads it after this method has returned and the
        // local variable is gone.
        auto ds = std::make_shared<TnClientDataSetMem>();
        ds->AddField(QStringLiteral("CONTA"), ftString, 10);
        ds->AddField(QStringLiteral("SALDO"), ftFMTBcd, 2, false, 18);
        // The columns are declared before this call, which creates the empty dataset from them;
        // rows can be appended from here on.
        ds->CreateDataSet();
        // The typed first pair fixes the element type, which lets the second be written as plain
        // braces. The amounts use a dot as decimal mark and add up to 10.5 + 4.5 = 15, shown by
        // the result grid's footer as "15,00".
        for (const auto& [conta, saldo] : {std::pair{"1.1", "10.5"}, {"1.2", "4.5"}}) {
            ds->Append();
            ds->FieldByName(QStringLiteral("CONTA"))->SetAsString(QString::fromLatin1(conta));
            ds->FieldByName(QStringLiteral("SALDO"))->SetAsString(QString::fromLatin1(saldo));
            ds->Post();
        }
        // Publishes the dataset under the name the result form's grid asks for. It comes after the
        // rows are posted, so the form finds complete data.
        npqPowerParam.SetObjeto(QStringLiteral("dataset"), ds);
    }
    QString GetFormClass() override { return QStringLiteral("TTesteUiFMResultado"); }
};

// A process whose own form shows its dataset under the parameters (taking typing when
// `editavel`) and names a grid-manager result form over that dataset; each run adds a row and
// runs the form's action, as the plan swap's run fills its grid and fits its columns. This is the
// process's own work: the test only clicks "Executar".
class TTesteUiDPGradePropria : public TnDMPowerParam
{
public:
    // The dataset is built and published in the constructor, not in the run, so the process's own
    // form already has something to show before the first click. The member initializer below has
    // created the object by the time this body runs.
    TTesteUiDPGradePropria()
    {
        m_ds->AddField(QStringLiteral("CONTA"), ftString, 10);
        m_ds->CreateDataSet();
        // A raw pointer is passed because the process remains the owner through m_ds. The same
        // object stays published for all runs, which is why both grids can work over it.
        npqPowerParam.SetObjeto<TnClientDataSetMem>(QStringLiteral("dataset"), m_ds.get());
    }
    void DepoisConfigurar(Nutilform::TnForm* form) override
    {
        TnDMPowerParam::DepoisConfigurar(form);
        // The grid is looked up by name and may be absent, in which case the flag has no effect.
        // editavel is read at this moment, so changing it after the form has been configured does
        // not alter the grid.
        if (auto* g = form->Find<Nutilform::TnGrade>(QStringLiteral("nDBGridDataSet")))
            g->SetEditavel(editavel);
    }
    void Executar() override
    {
        TnDMPowerParam::Executar();
        // Appends without clearing, so the row count tells how many runs took place: two clicks
        // leave two rows.
        m_ds->Append();
        m_ds->FieldByName(QStringLiteral("CONTA"))->SetAsString(QStringLiteral("1.%1").arg(m_ds->RecordCount()));
        m_ds->Post();
        // actContar is supplied by the result form, not by this process. In the first run that
        // form does not exist yet and nothing is counted; in the second the action is there, so
        // two clicks give a count of 1.
        npqPowerParam.ExecutarAction(QStringLiteral("actContar"));
    }
    QString GetFormClass() override { return QStringLiteral("TTesteUiFMGerente"); }
    // Static because the process is created through its registered class name: the test sets the
    // value before the object exists.
    inline static bool editavel = false;

private:
    // Sole owner of the rows; the parameters and grids use the object without owning it, so it has
    // to live as long as the process does.
    std::unique_ptr<TnClientDataSetMem> m_ds = std::make_unique<TnClientDataSetMem>();
};

// Grid-manager result form that adds one counting action to the process whose data it shows.
class TTesteUiFMGerente : public TnFrmPowerParamCxGrid
{
public:
    void ConfigurarGerente() override
    {
        TnFrmPowerParamCxGrid::ConfigurarGerente();
        // The action goes into the process's action list, where Executar of the process finds it
        // by name. It belongs to this form and is expected to leave that list when the form goes,
        // which the test checks at its end.
        AddActionProcesso(QStringLiteral("actContar"), [](TnAction&) { ++contados; });
    }
    // Static so the test can read it without reaching the form object, which is made by the
    // framework. It survives from one case to the next and therefore has to be reset before each.
    inline static int contados = 0;
};

// A process of two pages: the parameters on the first, the contacts register embedded in the
// second (its own instance, made by the process); moving to it checks the parameters.
class TTesteUiDPPaginas : public TnDMPowerParam
{
public:
    // The date is not marked as required here. Its absence is caught by the page change instead,
    // so the test sees the refusal come from OnChanging and not from a run.
    TTesteUiDPPaginas() { npqPowerParam.Add(TnDefParam("pData", "Data", TnTipoParam::Data)); }
    // The process owns the embedded register, so forms showing it must be destroyed first. If no
    // form was ever configured the pointer is still null, and deleting null does nothing.
    ~TTesteUiDPPaginas() override { delete contatos; }
    void DepoisConfigurar(Nutilform::TnForm* form) override
    {
        using namespace Nutilform;
        TnPageControl* pc = CriarPageControl(form, QStringLiteral("nPageControl"));
        TnTabSheet* params = form->CriarTabSheet(QStringLiteral("Parâmetros ( &1 )"), QStringLiteral("tsParametros"), pc);
        TnTabSheet* lctos = form->CriarTabSheet(QStringLiteral("Contatos"), QStringLiteral("tabContato"), pc);
        // CriarDMNovo gives an instance of its own, which the caller must delete. It is opened
        // before being embedded, so the page starts with rows.
        contatos = CriarDMNovo<TnDMClientDataSet>(QStringLiteral("TTesteUiDMContato"));
        contatos->Abrir();
        // The empty link string leaves the contacts unfiltered by a master. Setting Instancia
        // makes the page show this very object, so the process and the embedded form work on the
        // same data.
        form->CriarDetalhe(QStringLiteral("TTesteUiDMContato"), QString(), lctos)->Instancia = contatos;
        // Moves the existing parameter area into the first page; without this it would stay
        // outside the pages.
        AreaParametros(form)->SetParent(params);
        // PaginaAtiva is still the page being left when this is called. Leaving page 0 needs some
        // text in pData, while leaving page 1 is allowed whatever the date. With pData empty,
        // going from 0 to 1 sets permitir to false and the tab stays at 0.
        pc->OnChanging = [this](TnPageControl& p, bool& permitir) {
            permitir = p.PaginaAtiva() != 0 || !npqPowerParam.Param(QStringLiteral("pData")).GetAsString().isEmpty();
        };
        // The action captures the page control by pointer and moves one page ahead. The shortcut
        // text becomes Ctrl+Right on the Qt action, and 227 is carried as its image index; the
        // test reads both back.
        CriarToolButtonAcao(form, QStringLiteral("actNextPage"), QStringLiteral("Próxima Aba"), QStringLiteral("Ir para Próxima Aba"),
                            QStringLiteral("Ctrl+Right"), 227, [pc](TnAction&) { pc->Proxima(); });
    }
    // Null until the form is configured. The test compares it with the register shown by the
    // embedded form.
    TnDMClientDataSet* contatos = nullptr;
};

// The contacts register with a top panel holding the contact's name editor and a red label,
// a label beside the date, and a key hook that refuses digits in the name.
class TTesteUiDMContatoPainel : public TTesteUiDMContato
{
public:
    void DepoisConfigurar(Nutilform::TnForm* form) override
    {
        using namespace Nutilform;
        TnPainel* p = form->CriarPainel(QStringLiteral("pnlNome"));
        SetAlinhamento(p, TnAlinhamento::Topo);
        // Moves the editor rather than making a second one, so the field still has a single
        // editor, now under the panel instead of its page.
        MoverCampoParaPainel(form, QStringLiteral("NOMECONTATO"), p);
        // With an empty field name the label is attached to no editor, and the last argument puts
        // it inside the panel. The date label below does the opposite: it names DATACONTATO and
        // gets its place from that editor.
        CriarRotulo(form, QStringLiteral("lblAviso"), QStringLiteral("Sem contato"), QString(), TnPosicaoRotulo::Lado, p)
            ->SetEstilo(Nutilestilo::Estilo(false, Nutilestilo::clVermelho));
        CriarRotulo(form, QStringLiteral("lblData"), QStringLiteral("dd/mm/aaaa"), QStringLiteral("DATACONTATO"));
        // the form's own pages on a page control of the model: "Extras" set by code
        pc = CriarPageControl(form, QStringLiteral("pcContato"));
        form->CriarTabSheet(QStringLiteral("Dados"), QStringLiteral("tsDados"), pc);
        // Naming TIPO in Campos assigns that field to the "Extras" page.
        form->CriarTabSheet(QStringLiteral("Extras"), QStringLiteral("tsExtras"), pc)->Campos << QStringLiteral("TIPO");
        // travar is read at each change, not when the hook is set, so the test can switch the
        // refusal on later.
        pc->OnChanging = [this](TnPageControl&, bool& permitir) { permitir = !travar; };
        // Setting the key to 0 consumes it before the editor sees it. Typing "ana1" therefore
        // leaves "ana": the three letters pass unchanged and the digit is dropped.
        form->Eventos().SetOnKeyPressCampo(QStringLiteral("NOMECONTATO"), [](TnEditorCampo&, int& tecla, int) {
            if (QChar(tecla).isDigit())
                tecla = 0;
        });
    }
    // Null until DepoisConfigurar has run, so a form over this register must be built before the
    // test uses it.
    Nutilform::TnPageControl* pc = nullptr;
    bool travar = false;
};

// Shared ground of the tests below: class registration once for the suite, and table and rows anew
// for each test.
class FormulariosTest : public UiFixture
{
protected:
    // This static method hides the one of the base fixture, so the base has to be called
    // explicitly. It goes first, as the classes are registered with a framework that must already
    // be loaded.
    static void SetUpTestSuite()
    {
        UiFixture::SetUpTestSuite();
        // Objects are created from these strings, so each must match the name used in CriarDM,
        // CriarDMNovo, CriarDetalhe and GetFormClass. A class added here also needs its entry in
        // TearDownTestSuite.
        Nutilform::nRegisterClass<TTesteUiDMContato>(QStringLiteral("TTesteUiDMContato"), Nutilform::TnTipoClasse::Cadastro);
        Nutilform::nRegisterClass<TTesteUiDMClienteContatos>(QStringLiteral("TTesteUiDMClienteContatos"),
                                                             Nutilform::TnTipoClasse::Cadastro);
        Nutilform::nRegisterClass<TTesteUiDPParametros>(QStringLiteral("TTesteUiDPParametros"), Nutilform::TnTipoClasse::Processo);
        Nutilform::nRegisterClass<TTesteUiDPSaldos>(QStringLiteral("TTesteUiDPSaldos"), Nutilform::TnTipoClasse::Processo);
        Nutilform::nRegisterClass<TTesteUiFMResultado>(QStringLiteral("TTesteUiFMResultado"), Nutilform::TnTipoClasse::Form);
        Nutilform::nRegisterClass<TTesteUiDPPaginas>(QStringLiteral("TTesteUiDPPaginas"), Nutilform::TnTipoClasse::Processo);
        Nutilform::nRegisterClass<TTesteUiDPGradePropria>(QStringLiteral("TTesteUiDPGradePropria"),
                                                          Nutilform::TnTipoClasse::Processo);
        Nutilform::nRegisterClass<TTesteUiFMGerente>(QStringLiteral("TTesteUiFMGerente"), Nutilform::TnTipoClasse::Form);
        Nutilform::nRegisterClass<TTesteUiDMContatoPainel>(QStringLiteral("TTesteUiDMContatoPainel"),
                                                           Nutilform::TnTipoClasse::Cadastro);
        // A bare dialog is enough, since the test recognises the result form by its object name.
        // The cast gives the lambda the return type QWidget*.
        Nutilui::RegistrarForm(QStringLiteral("TTesteUiFrmResultado"), [](TnDM*, QWidget* parent) {
            auto* d = new QDialog(parent);
            d->setObjectName(QStringLiteral("frmResultadoTeste"));
            return static_cast<QWidget*>(d);
        });
    }
    static void TearDownTestSuite()
    {
        Nutilui::RemoverForm(QStringLiteral("TTesteUiFrmResultado"));
        for (const char* c : {"TTesteUiDMContato", "TTesteUiDMClienteContatos", "TTesteUiDPParametros", "TTesteUiDPSaldos",
                              "TTesteUiFMResultado", "TTesteUiDPPaginas", "TTesteUiDMContatoPainel", "TTesteUiDPGradePropria",
                              "TTesteUiFMGerente"})
            Nutilform::nUnRegisterClass(QString::fromLatin1(c));
    }
    void SetUp() override
    {
        UiFixture::SetUp();
        // Plain CREATE TABLE fails if the table exists, so each test relies on the base SetUp
        // giving a database without it.
        Con().ExecutarScript(QStringLiteral(
            "CREATE TABLE TESTEUICONTATO (CODIGOEMPRESA INTEGER NOT NULL, CODIGOCONTATO INTEGER NOT NULL, "
            "CODIGOCLIENTE INTEGER, NOMECONTATO VARCHAR(40), TIPO VARCHAR(2), DATACONTATO DATE, "
            "PRIMARY KEY (CODIGOEMPRESA, CODIGOCONTATO))"));
        InserirCliente(1, QStringLiteral("Alfa"), QStringLiteral("10"));
        InserirCliente(2, QStringLiteral("Beta"), QStringLiteral("20"));
        // Contacts 1 and 2 belong to client 1 and contact 3 to client 2. The tests depend on this
        // split: the detail shows two rows for the first client and one for the second. Dates are
        // left null and the company is the active one, 1.
        for (const auto& [contato, cliente] : {std::pair{1, 1}, {2, 1}, {3, 2}})
            Con().ExecuteDirect(QStringLiteral("insert into TESTEUICONTATO (CODIGOEMPRESA, CODIGOCONTATO, CODIGOCLIENTE, "
                                               "NOMECONTATO, TIPO) values (1, :c, :k, :n, 'LN')"),
                                {{QStringLiteral("c"), contato}, {QStringLiteral("k"), cliente},
                                 {QStringLiteral("n"), QStringLiteral("Contato %1").arg(contato)}});
    }
    // Answers the next consultation with the first row whose NOME contains `filtro`.
    static void EscolherNaConsulta(const QString& filtro)
    {
        // Other kinds of dialog fail the cast and are left alone. This must be called before the
        // search is started, because a modal dialog blocks the code that opened it.
        TnDialogosQt::SetAoExibir([filtro](QDialog* d) {
            // The zero timer delays the answer until the dialog's event loop runs. With con as its
            // context the call is dropped if the dialog is destroyed first. The filter text is
            // captured by value, as the caller's string is gone by then.
            if (auto* con = dynamic_cast<TnFrmConGridQt*>(d))
                QTimer::singleShot(0, con, [con, filtro] {
                    // Filtering comes before choosing, so that row 0 means the first match and not
                    // the first client: with "Beta", row 0 is client 2.
                    con->SetFiltro(QStringLiteral("NOME"), filtro);
                    con->EscolherLinha(0);
                });
        });
    }
};

// Follows one new contact from insert to database: the lookup, the upper-case mask, the combo's
// text and code, and the date both typed and emptied, then the saved row.
TEST_F(FormulariosTest, LookupComPesquisaECombosDeItens)
{
    auto* cad = Nutilform::CriarDM<TnDMClientDataSet>(QStringLiteral("TTesteUiDMContato"));
    ASSERT_NE(cad, nullptr);
    TnFrmCadastro frm(cad);
    ASSERT_NE(qobject_cast<QComboBox*>(frm.Editor(QStringLiteral("TIPO"))), nullptr);
    ASSERT_TRUE(frm.ExecutarAcao(QStringLiteral("actDataSetInsert")));
    EscolherNaConsulta(QStringLiteral("Beta"));
    ASSERT_TRUE(frm.PesquisarCampo(QStringLiteral("CODIGOCLIENTE")));
    EXPECT_EQ(cad->Campo(QStringLiteral("CODIGOCLIENTE"))->AsInteger(), 2);
    auto* descricao = frm.findChild<QLabel*>(QStringLiteral("lkpCODIGOCLIENTE"));
    ASSERT_NE(descricao, nullptr);
    EXPECT_EQ(descricao->text(), QStringLiteral("Beta"));
    ASSERT_TRUE(frm.DigitarCampo(QStringLiteral("NOMECONTATO"), QStringLiteral("maria souza")));
    EXPECT_EQ(cad->Campo(QStringLiteral("NOMECONTATO"))->AsString(), QStringLiteral("MARIA SOUZA"));
    ASSERT_TRUE(frm.DigitarCampo(QStringLiteral("TIPO"), QStringLiteral("Ajuste")));
    EXPECT_EQ(cad->Campo(QStringLiteral("TIPO"))->AsString(), QStringLiteral("AJ"));
    ASSERT_TRUE(frm.DigitarCampo(QStringLiteral("DATACONTATO"), QStringLiteral("15/03/2026")));
    EXPECT_EQ(cad->Campo(QStringLiteral("DATACONTATO"))->AsDate(), QDate(2026, 3, 15));
    ASSERT_TRUE(frm.DigitarCampo(QStringLiteral("DATACONTATO"), QString()));
    EXPECT_TRUE(cad->Campo(QStringLiteral("DATACONTATO"))->IsNull());   // empty text = no date
    ASSERT_TRUE(frm.ExecutarAcao(QStringLiteral("actDataSetPost")));
    // Reads the row through a query of its own, so the check is on what was written and not on
    // what the register holds in memory. Number 4 follows the three contacts of SetUp.
    auto c = Con().ExecuteQuery(QStringLiteral("select CODIGOCLIENTE, TIPO from TESTEUICONTATO where CODIGOCONTATO = 4"));
    ASSERT_TRUE(c->Next());
    EXPECT_EQ(c->Value(0).toInt(), 2);
    EXPECT_EQ(c->Value(1).toString(), QStringLiteral("AJ"));
}

TEST_F(FormulariosTest, CadastroEmGradeDigitadoNasCelulas)
{
    std::unique_ptr<TnDMClientDataSet> cad(Nutilform::CriarDMNovo<TnDMClientDataSet>(QStringLiteral("TTesteUiDMContato")));
    ASSERT_NE(cad, nullptr);
    // The form type is set on this instance before the form is built, since the form takes its
    // layout from the description.
    cad->Descricao.tipoForm = Nutilform::TnTipoForm::CadGrid;
    cad->Abrir();
    TnFrmCadastro frm(cad.get());
    auto* modelo = dynamic_cast<TnModeloDataSet*>(frm.Grade()->model());
    ASSERT_NE(modelo, nullptr);
    const int nome = modelo->ColunaDoCampo(QStringLiteral("NOMECONTATO"));
    ASSERT_TRUE(frm.Grade()->editTriggers() & QAbstractItemView::DoubleClicked);
    // Rows follow the register's order by contact number, so index 1 is contact 2. Writing to the
    // cell is enough to put the dataset in edit state; no edit action is run first.
    ASSERT_TRUE(modelo->setData(modelo->index(1, nome), QStringLiteral("Contato Editado")));
    EXPECT_EQ(cad->nClientDataSet->State(), dsEdit);
    ASSERT_TRUE(frm.ExecutarAcao(QStringLiteral("actDataSetPost")));
    auto c = Con().ExecuteQuery(QStringLiteral("select NOMECONTATO from TESTEUICONTATO where CODIGOCONTATO = 2"));
    ASSERT_TRUE(c->Next());
    EXPECT_EQ(c->Value(0).toString(), QStringLiteral("Contato Editado"));
    // Lets go of the finished query before the register goes on working with the same table.
    c.reset();
    // the row being inserted is typed in its own cells
    ASSERT_TRUE(frm.ExecutarAcao(QStringLiteral("actDataSetInsert")));
    // The row being inserted is the last of the model: with three saved contacts its index is 3.
    const int nova = modelo->rowCount() - 1;
    ASSERT_TRUE(modelo->LinhaInserida(nova));
    ASSERT_TRUE(modelo->setData(modelo->index(nova, nome), QStringLiteral("Novo")));
    EXPECT_EQ(cad->Campo(QStringLiteral("NOMECONTATO"))->AsString(), QStringLiteral("Novo"));
    // There is no day 32 nor month 13. The model refuses the text by returning false and keeps the
    // reason in ErroEdicao, so the view can show it.
    EXPECT_FALSE(modelo->setData(modelo->index(nova, modelo->ColunaDoCampo(QStringLiteral("DATACONTATO"))),
                                 QStringLiteral("32/13/2026")));
    EXPECT_FALSE(modelo->ErroEdicao().isEmpty());
    frm.ExecutarAcao(QStringLiteral("actDataSetCancel"));
}

// Opens the client master and checks each part added by its DepoisConfigurar, moving from client 1
// to client 2 on the way.
TEST_F(FormulariosTest, DetalheInformacaoEBotoesDoModelo)
{
    auto* cad = Nutilform::CriarDM<TTesteUiDMClienteContatos>(QStringLiteral("TTesteUiDMClienteContatos"));
    ASSERT_NE(cad, nullptr);
    TnFrmCadastro frm(cad);
    ASSERT_EQ(frm.Detalhes().size(), 1u);
    TnFrmCadastro* det = frm.Detalhes().front();
    QStringList abas;
    for (int i = 0; i < frm.Paginas()->count(); ++i)
        abas << frm.Paginas()->tabText(i);
    EXPECT_TRUE(abas.contains(QStringLiteral("Contatos")));
    // The master opens on client 1, which has two contacts; selecting row 1 moves it to client 2,
    // which has one.
    EXPECT_EQ(det->Grade()->model()->rowCount(), 2);
    frm.Grade()->selectRow(1);
    EXPECT_EQ(det->Grade()->model()->rowCount(), 1);
    // a new detail row takes the master's key
    ASSERT_TRUE(det->ExecutarAcao(QStringLiteral("actDataSetInsert")));
    EXPECT_EQ(det->Cadastro()->Campo(QStringLiteral("CODIGOCLIENTE"))->AsInteger(), 2);
    det->ExecutarAcao(QStringLiteral("actDataSetCancel"));

    EXPECT_EQ(frm.TextoInformacao(), QStringLiteral("Cadastre os contatos de cada cliente."));
    auto* caixa = frm.findChild<QGroupBox*>(QStringLiteral("nWidgets"));
    ASSERT_NE(caixa, nullptr);
    auto* valor = caixa->findChild<QLabel*>(QStringLiteral("wNome"));
    ASSERT_NE(valor, nullptr);
    // The widget box follows the master's current row, still client 2 since the selection above.
    EXPECT_TRUE(valor->text().contains(QStringLiteral("Beta")));
    QAction* marcar = frm.AcaoQt(QStringLiteral("actMarcar"));
    ASSERT_NE(marcar, nullptr);
    marcar->trigger();
    EXPECT_EQ(cad->marcados, 1);
    // The model's action is changed first and the Qt action follows on notification, so the two
    // calls go together.
    cad->Form()->FindAction(QStringLiteral("actMarcar"))->SetEnabled(false);
    cad->Form()->Notificar(nullptr);
    EXPECT_FALSE(marcar->isEnabled());
}

TEST_F(FormulariosTest, ParametrosPorTipoValidacaoEFormDeResultado)
{
    std::unique_ptr<TnDMPowerParam> proc(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TTesteUiDPParametros")));
    ASSERT_NE(proc, nullptr);
    // Clears stored parameter values before the form is built, so that the combo starts from the
    // declared default and not from an earlier run.
    proc->LimparParamsINI();
    TnFrmPowerParam frm(proc.get());
    auto* tipo = qobject_cast<QComboBox*>(frm.Controle(QStringLiteral("pTipo")));
    ASSERT_NE(tipo, nullptr);
    EXPECT_EQ(tipo->currentText(), QStringLiteral("Normal"));
    ASSERT_TRUE(frm.DigitarParametro(QStringLiteral("pTipo"), QStringLiteral("Ajuste")));
    EXPECT_EQ(proc->npqPowerParam.Param(QStringLiteral("pTipo")).GetAsString(), QStringLiteral("AJ"));

    // required, then the process's own check, each shown at the date
    EXPECT_FALSE(frm.Executar());
    EXPECT_FALSE(frm.ErroDoParametro(QStringLiteral("pData")).isEmpty());
    ASSERT_TRUE(frm.DigitarParametro(QStringLiteral("pData"), QStringLiteral("01/01/1999")));
    EXPECT_FALSE(frm.Executar());
    EXPECT_EQ(frm.ErroDoParametro(QStringLiteral("pData")), QStringLiteral("Data fora do período."));

    // the link's search fills the key of the chosen row
    EscolherNaConsulta(QStringLiteral("Alfa"));
    auto* cliente = qobject_cast<QLineEdit*>(frm.Controle(QStringLiteral("pCliente")));
    ASSERT_NE(cliente, nullptr);
    QAction* buscar = cliente->findChild<QAction*>(QStringLiteral("actBuscar"));
    ASSERT_NE(buscar, nullptr);
    // Triggers the button inside the link's editor. The answer to the consultation was prepared
    // above, since the search does not return until a row is chosen. "Alfa" is client 1, and the
    // parameter receives the key as text.
    buscar->trigger();
    EXPECT_EQ(proc->npqPowerParam.Param(QStringLiteral("pCliente")).GetAsString(), QStringLiteral("1"));

    ASSERT_TRUE(frm.DigitarParametro(QStringLiteral("pData"), QStringLiteral("15/03/2026")));
    ASSERT_TRUE(frm.Executar());
    ASSERT_NE(frm.FormResultado(), nullptr);
    EXPECT_EQ(frm.FormResultado()->objectName(), QStringLiteral("frmResultadoTeste"));
    // Three runs were asked for but two were refused before the process could add its message,
    // which leaves one.
    EXPECT_EQ(proc->ListaMensagem().Count(), 1);
}

TEST_F(FormulariosTest, CorDeFundoDoFormularioPintadaEDesfeita)
{
    std::unique_ptr<TnDMPowerParam> proc(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TTesteUiDPParametros")));
    ASSERT_NE(proc, nullptr);
    TnFrmPowerParam frm(proc.get());
    frm.show();
    QApplication::processEvents();
    // The starting colours are taken after the window is shown and pending events are handled, so
    // the later comparisons use the settled look.
    const QColor normal = frm.palette().color(QPalette::Window);
    EXPECT_FALSE(frm.autoFillBackground());
    auto* data = frm.Controle(QStringLiteral("pData"));
    ASSERT_NE(data, nullptr);
    const QColor base = data->palette().color(QPalette::Base);
    // red while the model asks, the system button face after, the look's own at the default
    frm.Modelo()->SetCorFundo(Nutilestilo::clVermelho);
    EXPECT_EQ(frm.palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_TRUE(frm.autoFillBackground());
    EXPECT_EQ(data->palette().color(QPalette::Base), base) << "editors keep their base";
    frm.Modelo()->SetCorFundo(Nutilestilo::clBtnFace);
    EXPECT_EQ(frm.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    // -1 stands for the default: the window colour and the background flag must both return to
    // their starting values, otherwise a form once coloured would stay so.
    frm.Modelo()->SetCorFundo(-1);
    EXPECT_EQ(frm.palette().color(QPalette::Window), normal);
    EXPECT_FALSE(frm.autoFillBackground());
}

TEST_F(FormulariosTest, ClasseDeFormularioComoResultado)
{
    std::unique_ptr<TnDMPowerParam> proc(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TTesteUiDPSaldos")));
    ASSERT_NE(proc, nullptr);
    TnFrmPowerParam frm(proc.get());
    ASSERT_TRUE(frm.Executar());
    // The class is registered as a form model, so the framework wraps it in TnFrmModelo; its bar,
    // page and grid are then reached by the names given in the model.
    auto* resultado = dynamic_cast<TnFrmModelo*>(frm.FormResultado());
    ASSERT_NE(resultado, nullptr);
    EXPECT_EQ(resultado->TextoInformacao(), QStringLiteral("Saldos por conta"));
    EXPECT_EQ(resultado->Paginas()->tabText(0), QStringLiteral("Saldos"));
    TnFrmResultadoGrid* grade = resultado->Grade(QStringLiteral("grdSaldos"));
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->Grade()->model()->rowCount(), 2);
    // Column 1 is SALDO, as columns count from 0; its footer holds the sum of the two rows.
    EXPECT_EQ(grade->TextoRodape(1), QStringLiteral("15,00"));
    // a second run replaces the result form
    ASSERT_TRUE(frm.Executar());
    EXPECT_NE(frm.FormResultado(), nullptr);
}

// A grid-manager result form over the dataset the process form shows: under an editable grid
// (the user's working grid) it gets no window, is kept across runs and leaves with the form;
// under a read-only grid it is a window of its own. Made after the first run, it takes the second.
TEST_F(FormulariosTest, FormularioDeGradeSobreAGradeDoProcesso)
{
    for (const bool editavel : {true, false}) {
        SCOPED_TRACE(editavel ? "editável" : "somente leitura");
        // Both statics are set before the process is created: the flag is read while the form is
        // configured, and the counter still holds the previous case's value.
        TTesteUiDPGradePropria::editavel = editavel;
        TTesteUiFMGerente::contados = 0;
        std::unique_ptr<TnDMPowerParam> proc(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TTesteUiDPGradePropria")));
        ASSERT_NE(proc, nullptr);
        {
            // The inner block destroys the form while the process lives on, which is what makes
            // the check on leftover actions possible.
            TnFrmPowerParam frm(proc.get());
            frm.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));
            TnFrmResultadoGrid* grade = frm.Grades()->Grade(QStringLiteral("nDBGridDataSet"));
            ASSERT_NE(grade, nullptr);
            VornTesteUsuario::ClicarExecutar(&frm);
            // Both pointers are taken after the first click and compared after the second, to show
            // that the form is kept and not made again.
            TnDM* form = frm.FormDaGrade();
            QWidget* janela = frm.FormResultado();
            VornTesteUsuario::ClicarExecutar(&frm);
            EXPECT_EQ(TTesteUiFMGerente::contados, 1);
            EXPECT_EQ(grade->Grade()->model()->rowCount(), 2);
            EXPECT_EQ(frm.FormDaGrade(), form);
            EXPECT_EQ(frm.FormResultado(), janela);
            // Exactly one of the two is set in each case: an editable grid gives a form with no
            // window, a read-only one gives a window and no form on the grid.
            if (editavel) {
                EXPECT_NE(form, nullptr);
                EXPECT_EQ(janela, nullptr);
            } else {
                EXPECT_EQ(form, nullptr);
                auto* modelo = dynamic_cast<TnFrmModelo*>(janela);
                ASSERT_NE(modelo, nullptr);
                EXPECT_NE(modelo->GradeGerente(), nullptr);
            }
        }
        // the window gone, no action of its form is left on the process
        EXPECT_EQ(proc->npqPowerParam.Acoes().Find(QStringLiteral("actContar")), nullptr);
    }
}

TEST_F(FormulariosTest, ShowFormModalPeloNomeDaClasse)
{
    // ShowFormModal blocks until the form closes, so the whole visit is scripted beforehand: fill
    // the date, run, remove the result form, close. The result is true because a run was
    // completed.
    TnDialogosQt::SetAoExibir([](QDialog* d) {
        auto* frm = dynamic_cast<TnFrmPowerParam*>(d);
        if (!frm)
            return;
        QTimer::singleShot(0, frm, [frm] {
            frm->DigitarParametro(QStringLiteral("pData"), QStringLiteral("15/03/2026"));
            frm->Executar();
            delete frm->FormResultado();
            frm->close();
        });
    });
    EXPECT_TRUE(Nutilui::ShowFormModal(QStringLiteral("TTesteUiDPParametros"), nullptr));
    // Replaces the first script with one that just closes the form, so no run takes place and the
    // call returns false.
    TnDialogosQt::SetAoExibir([](QDialog* d) {
        if (auto* frm = dynamic_cast<TnFrmPowerParam*>(d))
            QTimer::singleShot(0, frm, [frm] { frm->close(); });
    });
    // closed without running: not confirmed
    EXPECT_FALSE(Nutilui::ShowFormModal(QStringLiteral("TTesteUiDPParametros"), nullptr));
}

TEST_F(FormulariosTest, ProcessoEmPaginasComCadastroEmbutido)
{
    std::unique_ptr<TnDMPowerParam> p(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TTesteUiDPPaginas")));
    ASSERT_NE(p, nullptr);
    TnFrmPowerParam frm(p.get());
    auto* abas = frm.findChild<QTabWidget*>(QStringLiteral("nPageControl"));
    ASSERT_NE(abas, nullptr);
    ASSERT_EQ(abas->count(), 2);
    EXPECT_EQ(abas->tabText(0), QStringLiteral("Parâmetros ( &1 )"));
    // the parameter area on the first page, the register's own form on the second
    EXPECT_TRUE(abas->widget(0)->findChild<QWidget*>(QStringLiteral("npParametros")) != nullptr
                || abas->widget(0)->objectName() == QLatin1String("nScrollBoxParam"));
    auto* embutido = abas->widget(1)->findChild<TnFrmCadastro*>();
    ASSERT_NE(embutido, nullptr);
    EXPECT_EQ(embutido->Cadastro(), static_cast<TTesteUiDPPaginas*>(p.get())->contatos);
    // the user's change goes through the model: refused without a date, the tab stays
    abas->setCurrentIndex(1);
    EXPECT_EQ(abas->currentIndex(), 0);
    ASSERT_TRUE(frm.DigitarParametro(QStringLiteral("pData"), QStringLiteral("10/03/2026")));
    // the page set by code (the tool button's action, with its shortcut) shows
    QAction* proxima = frm.AcaoQt(QStringLiteral("actNextPage"));
    ASSERT_NE(proxima, nullptr);
    EXPECT_EQ(proxima->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Right));
    EXPECT_EQ(proxima->property("ImageIndex").toInt(), 227);
    ASSERT_TRUE(frm.ExecutarAcao(QStringLiteral("actNextPage")));
    EXPECT_EQ(abas->currentIndex(), 1);
}

TEST_F(FormulariosTest, PainelNoTopoRotulosETeclaConsumidaNoEditor)
{
    std::unique_ptr<TnDMClientDataSet> cad(Nutilform::CriarDMNovo<TnDMClientDataSet>(QStringLiteral("TTesteUiDMContatoPainel")));
    ASSERT_NE(cad, nullptr);
    cad->Abrir();
    TnFrmCadastro frm(cad.get());
    auto* painel = frm.findChild<QFrame*>(QStringLiteral("pnlNome"));
    ASSERT_NE(painel, nullptr);
    auto* nome = qobject_cast<QLineEdit*>(frm.Editor(QStringLiteral("NOMECONTATO")));
    ASSERT_NE(nome, nullptr);
    EXPECT_TRUE(painel->isAncestorOf(nome));   // the editor left its page for the panel
    auto* aviso = painel->findChild<QLabel*>(QStringLiteral("lblAviso"));
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    auto* data = frm.findChild<QLabel*>(QStringLiteral("lblData"));
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->parentWidget()->isAncestorOf(frm.Editor(QStringLiteral("DATACONTATO")))
                || data->parentWidget() == frm.Editor(QStringLiteral("DATACONTATO"))->parentWidget());
    ASSERT_TRUE(frm.ExecutarAcao(QStringLiteral("actDataSetInsert")));
    frm.show();
    frm.activateWindow();
    // Focus and typed keys need an active window, so the steps below wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
    nome->setFocus();
    QApplication::processEvents();
    // the editor the user entered makes no focus request; code's does, and the editor follows
    const int pedidos = cad->Form()->Eventos().PedidoFoco().numero;
    QTest::keyClicks(nome, QStringLiteral("ana1"));
    EXPECT_EQ(nome->text(), QStringLiteral("ana"));   // the digit consumed by the key hook
    EXPECT_EQ(cad->Form()->Eventos().PedidoFoco().numero, pedidos);
    cad->Form()->Eventos().FocarCampo(QStringLiteral("DATACONTATO"));
    QApplication::processEvents();
    EXPECT_EQ(cad->Form()->Eventos().PedidoFoco().numero, pedidos + 1);
    EXPECT_EQ(QApplication::focusWidget(), frm.Editor(QStringLiteral("DATACONTATO")));
    // The editor showed "ana" while being typed in; once focus has moved to the date, the field
    // holds "ANA", through the upper-case mask inherited from the contacts register.
    EXPECT_EQ(cad->Campo(QStringLiteral("NOMECONTATO"))->AsString(), QStringLiteral("ANA"));
    frm.ExecutarAcao(QStringLiteral("actDataSetCancel"));

    // the page set by code shows; a refused change by the user puts the tab back
    auto* modelo = static_cast<TTesteUiDMContatoPainel*>(cad.get());
    ASSERT_TRUE(modelo->pc->SetPaginaAtiva(1));
    EXPECT_EQ(frm.Paginas()->tabText(frm.Paginas()->currentIndex()), QStringLiteral("Extras"));
    modelo->travar = true;
    // The tab is found by its text, because the form's tab widget may hold more pages than the
    // model's own page control and the indexes need not agree.
    for (int i = 0; i < frm.Paginas()->count(); ++i)
        if (frm.Paginas()->tabText(i) == QLatin1String("Dados"))
            frm.Paginas()->setCurrentIndex(i);
    EXPECT_EQ(frm.Paginas()->tabText(frm.Paginas()->currentIndex()), QStringLiteral("Extras"));
    // The model must agree with the tabs after the refusal: page 1, "Extras", is still the active
    // one.
    EXPECT_EQ(modelo->pc->PaginaAtiva(), 1);
}

} // namespace
