// Result forms of the rural cash book, the company groups and the plan maintenance over
// stand-in processes registered under the real processes' names, on both engines: one table of
// column cases (typed, shown, offered for customisation), one of row styles, the detail
// bindings, the named actions the processes run by name, the Q100 double click, the group
// queries' tabs across runs, the plan-relation row gates and the plan forms' modes.
#include "LctoCtbTeste.h"

#include "workarea/IFormGerarLancamentosQ100_U.h"
#include "workarea/VornFMAuditoriaLCDPR_U.h"
#include "workarea/VornFMCfgDemonstracoesPlanoGrupoEmp_U.h"
#include "workarea/VornFMConsultaLCDPR_U.h"
#include "workarea/VornFMGrupoEmpConsultaDemonstracoes_U.h"
#include "workarea/VornFMGrupoEmpresaConsultaBalancete_U.h"
#include "workarea/VornFMGrupoEmpresaConsultaBalanco_U.h"
#include "workarea/VornFMGrupoEmpresaRelacionarPlano_U.h"
#include "workarea/VornFMImportacaoNFeLCDPR_U.h"
#include "workarea/VornFMLancamentoManualLCDPR_U.h"
#include "workarea/VornFMNotaExplicaDemonstracoesContabeis_U.h"
#include "workarea/VornFMRelacionamentoContasLCDPR_U.h"
#include "workarea/VornFPAjustarApelidoPlanoEspec_U.h"
#include "workarea/VornFPApuracaoResultadoLCDPR_U.h"
#include "workarea/VornFPGerarLancamentosQ100_U.h"
#include "workarea/VornFPImportacaoECDRelacConta_U.h"
#include "workarea/VornFPManutencaoContaCtbGeral_U.h"
#include "workarea/VornFPManutencaoContraparteLCDPR_U.h"
#include "workarea/VornFPManutencaoImoveisDuplicadosLCDPR_U.h"
#include "workarea/VornFPRateioLancamentoLCDPR_U.h"
#include "workarea/VornFPRelacionarLctoFiscalSocietario_U.h"
#include "workarea/VornFPTrocaPlanoPreVisualiza_U.h"
#include "workarea/VornFPTrocaPlano_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NConfigGrid_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParamTab_U.h"
#include "host/framework/NDMcxStyles_U.h"
#include "host/framework/NDicionarioDataSet_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFormVisual_U.h"
#include "host/framework/NGerenteColunas_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Woconsts_U.h"

#include <gtest/gtest.h>

namespace {

using namespace LctoTeste;
using ProdutoTeste::Exec;

// Each stand-in process names the form of its real process.
struct TProcessoForm
{
    // A string literal used twice: SetUp registers TProcessoFalso under it, and GetFormClass
    // compares it with ClassName(). A misspelt name here leaves that process without a form.
    const char* processo;
    const char* form;
    // A plain function pointer, so the class info is built when SetUp calls it, not while the
    // table is initialised.
    Nutilform::TnClassInfo (*info)();
};
// Class info for T under a given name and with the kind Form. The name is what Abrir later asks
// for, so it must equal the form name in the same table entry.
template<class T> Nutilform::TnClassInfo Form(const char* nome)
{
    return Nutilform::ClassInfoDe<T>(QString::fromLatin1(nome), Nutilform::TnTipoClasse::Form);
}
// Stringising `form` makes the registered name and the C++ type come from one token, so they
// cannot drift apart. The lambda captures nothing, which lets it convert to the function pointer
// in TProcessoForm.
#define VORN_FORM(processo, form) {processo, #form, [] { return Form<form>(#form); }}
// Process names are unique here, but form names are not: TVornFPImportacaoECDRelacConta serves
// both TVornDPImportacaoECDRelacConta and TVornDPGerarDadosPesquisaIBGEGrid. SetUp has to allow
// for that when it registers forms. A new form under test needs its entry here, or GetFormClass
// answers an empty name for its process.
const TProcessoForm kProcessos[] = {
    VORN_FORM("TVornDPGerarLancamentosQ100", TVornFPGerarLancamentosQ100),
    VORN_FORM("TVornDPRelacionamentoContasLCDPR", TVornFMRelacionamentoContasLCDPR),
    VORN_FORM("TVornDPLancamentoManualLCDPR", TVornFMLancamentoManualLCDPR),
    VORN_FORM("TVornDPManutencaoContraparteLCDPR", TVornFPManutencaoContraparteLCDPR),
    VORN_FORM("TVornDPManutencaoImoveisDuplicadosLCDPR", TVornFPManutencaoImoveisDuplicadosLCDPR),
    VORN_FORM("TVornDPRateioLancamentoLCDPR", TVornFPRateioLancamentoLCDPR),
    VORN_FORM("TVornDPImportacaoNFeLCDPR", TVornFMImportacaoNFeLCDPR),
    VORN_FORM("TVornDPConsultaLCDPR", TVornFMConsultaLCDPR),
    VORN_FORM("TVornDPApuracaoResultadoLCDPR", TVornFPApuracaoResultadoLCDPR),
    VORN_FORM("TVornDPRelacionarLctoFiscalSocietario", TVornFPRelacionarLctoFiscalSocietario),
    VORN_FORM("TVornDPGrupoEmpresaRelacionarPlanoPadrao", TVornFMGrupoEmpresaRelacionarPlano),
    VORN_FORM("TVornDPCfgDemonstracoesPlanoGrupoEmp", TVornFMCfgDemonstracoesPlanoGrupoEmp),
    VORN_FORM("TVornDPGrupoEmpConsultaBalancete", TVornFMGrupoEmpresaConsultaBalancete),
    VORN_FORM("TVornDPGrupoEmpresaConsultaBalanco", TVornFMGrupoEmpresaConsultaBalanco),
    VORN_FORM("TVornDPGrupoEmpConsultaDemonstracoes", TVornFMGrupoEmpConsultaDemonstracoes),
    VORN_FORM("TVornDPNotaExplicaDemonstracoesContabeis", TVornFMNotaExplicaDemonstracoesContabeis),
    VORN_FORM("TVornDPAjustarApelidoPlanoEspec", TVornFPAjustarApelidoPlanoEspec),
    VORN_FORM("TVornDPManutencaoContaCtbGeral", TVornFPManutencaoContaCtbGeral),
    VORN_FORM("TVornDPImportacaoECDRelacConta", TVornFPImportacaoECDRelacConta),
    VORN_FORM("TVornDPGerarDadosPesquisaIBGEGrid", TVornFPImportacaoECDRelacConta),
    VORN_FORM("TVornDPTrocaPlano", TVornFPTrocaPlano),
    VORN_FORM("TVornDPTrocaPlanoPreVisualiza", TVornFPTrocaPlanoPreVisualiza),
};
#undef VORN_FORM

// A process that publishes what the test hands it and counts what the forms make it run:
// its reload ("actExecutar"), the audits' double click, its save and cancel.
class TProcessoFalso : public TnDMPowerParamTab
{
public:
    // Parameters and actions exist from construction, so Abrir can set values and a form can add
    // its own actions before anything runs. One set of parameters serves all the processes,
    // whichever form is being tested.
    TProcessoFalso()
    {
        // Alias and caption are the same text. Tests set some of these before the form opens
        // (pCodigoEmpresa, pTipoOperacao) and read others after a form action filled them
        // (pFiltro, pFieldReplicar).
        for (const char* p : {"pFiltro", "pFieldReplicar", "pTipoOperacao", "pModeloBalanco", "pCodigoEmpresa", "pCodigoEstab"})
            npqPowerParam.Add(TnDefParam(QString::fromLatin1(p), QString::fromLatin1(p)));
        npqPowerParam.Add(TnDefParam(QStringLiteral("pDataInicial"), QStringLiteral("Início"), TnTipoParam::Data));
        npqPowerParam.Add(TnDefParam(QStringLiteral("pDataFinal"), QStringLiteral("Fim"), TnTipoParam::Data));
        // The callbacks capture `this` and live inside the process's own npqPowerParam, so the
        // counters they touch belong to the same object.
        npqPowerParam.AddAction(QStringLiteral("actExecutar"), [this](TnAction&) { ++recargas; });
        npqPowerParam.AddAction(QStringLiteral("ActcxGridDblClick"), [this](TnAction&) { ++duplos; });
    }
    QString GetFormClass() override
    {
        for (const TProcessoForm& p : kProcessos)
            if (ClassName() == QLatin1String(p.processo))
                return QString::fromLatin1(p.form);
        // Reached when the class was created under a name missing from kProcessos. The empty name
        // then goes to CriarDMNovo in Abrir.
        return {};
    }
    // Counts instead of saving, so a test can show that a form's save action ends in the process.
    void actGravarExecute() override { ++gravacoes; }
    QString CaptionForm() const override { return ClassName(); }
    // Counters start at zero with each process object, and Abrir creates a new one per call, so
    // counts never carry over from one opening to the next.
    int recargas = 0, duplos = 0, gravacoes = 0;
};

// Rows as texts, "~" for null; every field a text, the grid editable as the processes make it.
using Linhas = std::vector<QStringList>;
// Builds an in-memory dataset ready to publish. Each name in `ocultos` must also be in `campos`,
// since the field is looked up by name after the dataset is created. Values are matched to fields
// by position, so the order of `campos` fixes the meaning of each row.
std::shared_ptr<TnClientDataSetMem> Dados(const QString& nome, const QStringList& campos, const Linhas& linhas,
                                          const QStringList& ocultos = {})
{
    auto ds = std::make_shared<TnClientDataSetMem>(nome);
    for (const QString& c : campos)
        ds->AddField(c, ftString, 40);
    ds->CreateDataSet();
    for (const QString& c : ocultos)
        ds->FieldByName(c)->Visible = false;
    for (const QStringList& l : linhas) {
        ds->Append();
        // A row may be shorter than the field list. The row {"1", "1", "10", "1"} over 26 fields
        // fills the first four, and the rest stay unassigned just like "~".
        for (int i = 0; i < campos.size() && i < l.size(); ++i)
            if (l[i] != QLatin1String("~"))
                ds->FieldByName(campos[i])->SetAsString(l[i]);
        ds->Post();
    }
    // Appending leaves the cursor on the last row. Going back to the first gives every test the
    // same starting record.
    ds->First();
    // The form may change this setting: the ECD import test expects dsAll after opening, which
    // shows the form replaced the value given here.
    Nutilgrid::ConfigGrid(*ds).DataSending = dsUpdated;
    return ds;
}

// Captions in the order of the tabs received, with trailing spaces kept, so one comparison checks
// both order and exact text.
QStringList Captions(const std::vector<TnGerentecxGrid*>& abas)
{
    QStringList l;
    for (const TnGerentecxGrid* a : abas)
        l << a->Caption();
    return l;
}

class FormulariosProcessos : public LctoCtbFixture
{
protected:
    void SetUp() override
    {
        LctoCtbFixture::SetUp();
        for (const TProcessoForm& p : kProcessos) {
            // The same C++ class goes in once per process name. The registered name is what
            // ClassName() must give back for GetFormClass to work.
            Nutilform::nRegisterClass<TProcessoFalso>(QString::fromLatin1(p.processo), Nutilform::TnTipoClasse::Processo);
            // Without this check the form shared by two processes would be registered a second
            // time when the loop reaches its second entry.
            if (!Nutilform::ClasseRegistrada(QString::fromLatin1(p.form)))
                Nutilform::nRegisterClass(p.info());
        }
        // The logged company is 1. The Q100 test relies on it: its rows of company 1 open the
        // entry, and the row of company 2 is refused.
        nDMGlobal().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QStringLiteral("1"));
    }
    // Undoes SetUp in reverse. Forms go first because each was created with its process as
    // argument, then the processes, and the class names are dropped once no object created from
    // them remains. The base fixture closes last.
    void TearDown() override
    {
        m_forms.clear();
        m_processos.clear();
        for (const TProcessoForm& p : kProcessos) {
            Nutilform::nUnRegisterClass(QString::fromLatin1(p.processo));
            // For the shared form name this runs twice in the loop; the second call finds the name
            // already gone.
            Nutilform::nUnRegisterClass(QString::fromLatin1(p.form));
        }
        LctoCtbFixture::TearDown();
    }
    // The process by name with its form model, `objetos` published, then its result form
    // created by the name the process gives, as the host does.
    TnDM& Abrir(const char* processo, const std::vector<std::pair<QString, std::shared_ptr<TnClientDataSetMem>>>& objetos,
                const std::vector<std::pair<const char*, QString>>& params = {})
    {
        // The name picks the identity, the template argument the type, so the test gets a
        // TProcessoFalso whose ClassName() is the real process's name.
        auto* p = Nutilform::CriarDMNovo<TProcessoFalso>(QString::fromLatin1(processo));
        EXPECT_NE(p, nullptr) << processo;
        // Ownership is taken before any step that can throw. The test of a missing detail makes
        // Abrir throw, and the process is still released in TearDown.
        m_processos.emplace_back(p);
        // The process's own form comes before the result form, which is created with this process.
        // Tests later reach the parameter page through it.
        p->CriarForm();
        // Values go in before the result form is built, because a form may read them during its
        // set-up: the cash book's "Empresa: 4" band is there without any action being run.
        for (const auto& [alias, valor] : params)
            p->npqPowerParam.Param(QLatin1String(alias)).SetValue(valor);
        // Published before the form exists, since the set-up binds its views to these objects by
        // name. A required one that is absent makes the set-up throw.
        for (const auto& [nome, ds] : objetos)
            p->npqPowerParam.SetObjeto(nome, ds);
        // The class comes from GetFormClass rather than from the test, so a wrong pairing in
        // kProcessos shows up as a failed cast or a wrong grid.
        TnDM* f = Nutilform::CriarDMNovo(p->GetFormClass(), p);
        EXPECT_NE(f, nullptr) << processo;
        // Stored before CriarForm, so a form whose set-up throws is still owned and destroyed.
        m_forms.emplace_back(f);
        f->CriarForm();
        // The reference stays valid until TearDown even if more forms are opened, because the
        // vector holds pointers and its growth does not move the objects.
        return *f;
    }
    // The process of the latest Abrir. A test that opens a second form and still needs the first
    // process must keep a reference to it before opening the second.
    TProcessoFalso& Processo() { return *m_processos.back(); }
    // Main grid of a form that descends from TnFrmPowerParamCxGrid; on another kind of form the
    // reference cast throws std::bad_cast. Not for a form that has no main view yet, such as the
    // plan preview before its first run.
    static TnGerentecxGrid& Principal(TnDM& f)
    {
        TnGerentecxGrid* v = dynamic_cast<TnFrmPowerParamCxGrid&>(f).ViewPrincipal();
        EXPECT_NE(v, nullptr);
        return *v;
    }
    // Members are destroyed in reverse order of declaration, which would take the processes before
    // the forms. TearDown therefore clears both vectors explicitly, forms first.
    std::vector<std::unique_ptr<TnDM>> m_forms;
    std::vector<std::unique_ptr<TProcessoFalso>> m_processos;
};

// ------------------------------------------------------------------ columns of the grids

// What a user meets on a column of a form's grid: shown, offered in the customisation list,
// typed into on the first row.
struct TCasoColuna
{
    // Must be a name in kProcessos.
    const char* processo;
    const char* detalhe;   // the detail view's caption, or the main view
    // Must be in the test's shared field list, or the column lookup finds nothing and the test
    // stops.
    const char* campo;
    // Three independent answers. A column can be hidden and still count as editable, as CHAVEQ100
    // is (false, false, true), and hidden yet offered in the list, as TIPONF is (false, true,
    // true).
    bool visivel, customizavel, editavel;
};

// Opens a new process and form for each case, so no case sees layout changes made by an earlier
// one. A new rule on a column needs just one more entry in the table.
TEST_F(FormulariosProcessos, ColunasQueOUsuarioDigitaVeECustomiza)
{
    // The flags read: visible, customisable, editable. For hidden columns the last one tells
    // whether the form shut the cell, not whether the user can reach it.
    const TCasoColuna casos[] = {
        // Q100: the complement read-only and never offered; the Q100 columns typed
        {"TVornDPGerarLancamentosQ100", nullptr, "COMPLHIST", true, false, false},
        {"TVornDPGerarLancamentosQ100", nullptr, "CODIGOIMOVEL", true, true, true},
        {"TVornDPGerarLancamentosQ100", nullptr, "CHAVEQ100", false, false, true},
        // account relations: the marks hidden, the keys shut
        {"TVornDPRelacionamentoContasLCDPR", nullptr, "TEMALTERACAO", false, false, true},
        {"TVornDPRelacionamentoContasLCDPR", nullptr, "TIPOCONTA", false, false, true},
        {"TVornDPRelacionamentoContasLCDPR", nullptr, "CONTACTB", true, true, false},
        {"TVornDPRelacionamentoContasLCDPR", nullptr, "ORIGEMRECURSO", true, true, true},
        // manual entries
        {"TVornDPLancamentoManualLCDPR", nullptr, "VALOR", true, true, false},
        {"TVornDPLancamentoManualLCDPR", nullptr, "HISTORICO", true, true, true},
        // counterpart audit: only the person typed
        {"TVornDPManutencaoContraparteLCDPR", nullptr, "NOMECONTRAPARTE", true, true, false},
        {"TVornDPManutencaoContraparteLCDPR", nullptr, "CODIGOPESSOA", true, true, true},
        {"TVornDPManutencaoContraparteLCDPR", nullptr, "TEMALTERACAO", false, true, true},
        // duplicated properties: only the box
        {"TVornDPManutencaoImoveisDuplicadosLCDPR", nullptr, "AGRUPAR", true, true, true},
        {"TVornDPManutencaoImoveisDuplicadosLCDPR", nullptr, "CEP", true, true, false},
        // apportionment: the entry shut, its hidden keys, any other column typed
        {"TVornDPRateioLancamentoLCDPR", nullptr, "VALORLCTOCTB", true, true, false},
        {"TVornDPRateioLancamentoLCDPR", nullptr, "CODIGOESTAB", false, true, true},
        {"TVornDPRateioLancamentoLCDPR", nullptr, "TEMALTERACAO", false, false, true},
        {"TVornDPRateioLancamentoLCDPR", nullptr, "OBSERVACAO", true, true, true},
        {"TVornDPRateioLancamentoLCDPR", "CdsRateio", "CHAVELCTOCTB", false, true, true},
        {"TVornDPRateioLancamentoLCDPR", "CdsRateio", "PERCENTUAL", true, true, false},
        {"TVornDPRateioLancamentoLCDPR", "CdsRateio", "ORIGEMRECURSO", true, true, true},
        // invoices
        {"TVornDPImportacaoNFeLCDPR", nullptr, "NOMEEMITENTE", true, true, false},
        {"TVornDPImportacaoNFeLCDPR", nullptr, "TIPONF", false, true, true},
        {"TVornDPImportacaoNFeLCDPR", nullptr, "TEMALTERACAO", false, false, true},
        {"TVornDPImportacaoNFeLCDPR", nullptr, "OBSERVACAO", true, true, true},
        {"TVornDPImportacaoNFeLCDPR", "datasetdet", "DESCRCONTACTBDEB", true, true, false},
        {"TVornDPImportacaoNFeLCDPR", "datasetdet", "SEQ", false, true, true},
        // the cash book is read only
        {"TVornDPConsultaLCDPR", nullptr, "HISTORICO", true, true, false},
        {"TVornDPRelacionarLctoFiscalSocietario", nullptr, "HISTORICO", true, true, true},
    };
    // The union of the fields used by the cases, so a single list serves all the forms. A form
    // therefore also meets columns it has no rule for, which shows its default: OBSERVACAO stays
    // editable in the apportionment and in the invoices.
    const QStringList campos{"CODIGOEMPRESA", "CODIGOESTAB", "CHAVELCTOCTB", "SEQ", "TIPOCONTA", "CLASSIFCONTA", "CONTACTB",
                             "TEMALTERACAO", "COMPLHIST", "CODIGOIMOVEL", "CHAVEQ100", "ORIGEMRECURSO", "VALOR", "HISTORICO",
                             "NOMECONTRAPARTE", "CODIGOPESSOA", "AGRUPAR", "CEP", "VALORLCTOCTB", "OBSERVACAO", "PERCENTUAL",
                             "NOMEEMITENTE", "TIPONF", "DESCRCONTACTBDEB", "NOMEIMOVEL", "POSSUIRELACIONAMENTO"};
    // Fills the first four fields: company 1, establishment 1, entry 10, sequence 1. The change
    // mark and the account type stay null, so no row state influences the editable answer.
    const Linhas linhas{{"1", "1", "10", "1"}};
    for (const TCasoColuna& c : casos) {
        const QString caso = QStringLiteral("%1 %2 %3").arg(QLatin1String(c.processo), QLatin1String(c.detalhe ? c.detalhe : ""),
                                                            QLatin1String(c.campo));
        // All three objects are published whatever the form, because those with a detail view
        // refuse to open without theirs. CHAVEQ100 arrives already hidden by the dataset, as the
        // last argument shows.
        TnDM& f = Abrir(c.processo, {{QStringLiteral("dataset"), Dados(QStringLiteral("cds"), campos, linhas, {"CHAVEQ100"})},
                                     {QStringLiteral("CdsRateio"), Dados(QStringLiteral("rateio"), campos, linhas)},
                                     {QStringLiteral("datasetdet"), Dados(QStringLiteral("det"), campos, linhas)}});
        TnGerentecxGrid* v = &Principal(f);
        // In these forms a detail view's caption is the name under which its dataset was
        // published, so one text serves both.
        if (c.detalhe)
            v = v->GetDetalhes(QLatin1String(c.detalhe));
        // A missing view or column ends the whole test, as the checks below would dereference
        // null. The flag checks use EXPECT, so one run reports all the wrong columns with their
        // case.
        ASSERT_NE(v, nullptr) << caso.toStdString();
        const TnColunaGrid* col = v->Coluna(QLatin1String(c.campo));
        ASSERT_NE(col, nullptr) << caso.toStdString();
        EXPECT_EQ(col->visivel, c.visivel) << caso.toStdString();
        EXPECT_EQ(col->customizavel, c.customizavel) << caso.toStdString();
        // Rows are counted from 1 here.
        EXPECT_EQ(v->CelulaEditavel(1, QLatin1String(c.campo)), c.editavel) << caso.toStdString();
    }
}

// Three forms whose grids differ in how a box is stored, how rows are grouped and which options
// are on.
TEST_F(FormulariosProcessos, CaixasDeMarcacaoGruposEOrdem)
{
    TnDM& q100 = Abrir("TVornDPGerarLancamentosQ100",
                       {{QStringLiteral("dataset"), Dados(QStringLiteral("cdsQ100"), {"GRAVAR", "CODIGOEMPRESA", "CHAVELCTOCTB"},
                                                          {{"0", "1", "7"}})}});
    TnGerentecxGrid& v = Principal(q100);
    // GRAVAR is a field of the dataset but takes no part in the sort; company and entry key do.
    EXPECT_EQ(v.CamposOrdem(), QStringList({"CODIGOEMPRESA", "CHAVELCTOCTB"}));
    EXPECT_FALSE(v.Opcoes().rodape);
    EXPECT_FALSE(v.Opcoes().selecionarCelula);
    // ticking posts at once
    ASSERT_TRUE(v.MarcarCelula(1, QStringLiteral("GRAVAR"), true));
    // dsBrowse after the tick means the row was posted. In an edit state the mark could still be
    // lost with the pending change.
    EXPECT_EQ(v.DataSet()->State(), dsBrowse);
    EXPECT_EQ(v.DataSet()->FieldByName(QStringLiteral("GRAVAR"))->AsString(), QStringLiteral("1"));
    ASSERT_TRUE(v.MarcarCelula(1, QStringLiteral("GRAVAR"), false));
    // Unticking writes "0" rather than null, so the field returns to the text the row started
    // with.
    EXPECT_EQ(v.DataSet()->FieldByName(QStringLiteral("GRAVAR"))->AsString(), QStringLiteral("0"));

    // The same gesture with other stored texts: this box writes "true", where the Q100 one writes
    // "1".
    TnDM& imoveis = Abrir("TVornDPManutencaoImoveisDuplicadosLCDPR",
                          {{QStringLiteral("dataset"), Dados(QStringLiteral("cds"), {"AGRUPAR", "CEP"}, {{"false", "1"}})}});
    TnGerentecxGrid& vi = Principal(imoveis);
    EXPECT_EQ(vi.Caption(), QStringLiteral("Imoveis Duplicados"));
    ASSERT_TRUE(vi.MarcarCelula(1, QStringLiteral("AGRUPAR"), true));
    EXPECT_EQ(vi.DataSet()->FieldByName(QStringLiteral("AGRUPAR"))->AsString(), QStringLiteral("true"));
    // MarcarCelula answers false on CEP, which this form keeps read-only.
    EXPECT_FALSE(vi.MarcarCelula(1, QStringLiteral("CEP"), true));

    // The rows of SITIO are not adjacent, so two groups out of three rows shows that grouping goes
    // by value and not by runs of equal neighbours.
    TnDM& manual = Abrir("TVornDPLancamentoManualLCDPR",
                         {{QStringLiteral("dataset"), Dados(QStringLiteral("cds"), {"NOMEIMOVEL", "VALOR"},
                                                            {{"SITIO", "1"}, {"FAZENDA", "2"}, {"SITIO", "3"}})}});
    TnGerentecxGrid& vm = Principal(manual);
    EXPECT_EQ(vm.CampoAgrupamento(), QStringLiteral("NOMEIMOVEL"));
    EXPECT_TRUE(vm.Opcoes().gruposNegrito);
    EXPECT_EQ(vm.Grupos().size(), 2u);
    EXPECT_FALSE(vm.Opcoes().deletar);
    EXPECT_FALSE(vm.Opcoes().zebrado);
}

// ---------------------------------------------------------------------------- row styles

TEST_F(FormulariosProcessos, EstilosDasLinhasPelaMarcaDeAlteracao)
{
    // Expected styles are taken from the shared style module instead of literal colours, so a
    // change of palette does not break the test.
    const TnDMcxStyles& s = nDMcxStyles();
    // A default-constructed style stands for an unpainted cell.
    const TnEstilo nenhum;
    // rows: TEMALTERACAO 1, 2, 3, null; TIPOCONTA 1 (synthetic) on the last two
    const Linhas linhas{{"1", "2"}, {"2", "2"}, {"3", "1"}, {"~", "1"}};
    // Order matters: the changed style is the base and the synthetic one is applied over it, so
    // where both set something the synthetic value remains.
    TnEstilo sinteticaAlterada = s.cxStyleAlterado;
    sinteticaAlterada.Aplicar(s.cxStyleSintetica);
    struct Caso { const char* processo; const char* detalhe; TnEstilo esperados[4]; };
    // Expected styles stand at row minus one. Apportionment and invoices paint mark 1 as changed
    // and mark 2 in red; the counterpart audit paints mark 1 alone. In the account relations row 3
    // is synthetic by its type 1, whatever its mark of 3.
    const Caso casos[] = {
        {"TVornDPRateioLancamentoLCDPR", nullptr, {s.cxStyleAlterado, s.cxStyleVermelho, nenhum, nenhum}},
        {"TVornDPRateioLancamentoLCDPR", "CdsRateio", {s.cxStyleAlterado, s.cxStyleVermelho, nenhum, nenhum}},
        {"TVornDPImportacaoNFeLCDPR", nullptr, {s.cxStyleAlterado, s.cxStyleVermelho, nenhum, nenhum}},
        {"TVornDPImportacaoNFeLCDPR", "datasetdet", {s.cxStyleAlterado, s.cxStyleVermelho, nenhum, nenhum}},
        {"TVornDPManutencaoContraparteLCDPR", nullptr, {s.cxStyleAlterado, nenhum, nenhum, nenhum}},
        {"TVornDPRelacionamentoContasLCDPR", nullptr, {s.cxStyleAlterado, nenhum, s.cxStyleSintetica, s.cxStyleSintetica}},
    };
    for (const Caso& c : casos) {
        const QStringList campos{"TEMALTERACAO", "TIPOCONTA", "SEQ", "CHAVELCTOCTB"};
        // Details receive the same rows as the main dataset, so the main and detail cases can
        // share one set of expectations.
        TnDM& f = Abrir(c.processo, {{QStringLiteral("dataset"), Dados(QStringLiteral("cds"), campos, linhas)},
                                     {QStringLiteral("CdsRateio"), Dados(QStringLiteral("rateio"), campos, linhas)},
                                     {QStringLiteral("datasetdet"), Dados(QStringLiteral("det"), campos, linhas)}});
        TnGerentecxGrid* v = &Principal(f);
        if (c.detalhe)
            v = v->GetDetalhes(QLatin1String(c.detalhe));
        ASSERT_NE(v, nullptr);
        // SEQ is the cell asked about although no rule depends on it, which shows that the style
        // covers the row and not just the column holding the mark.
        for (int l = 0; l < 4; ++l)
            EXPECT_TRUE(v->EstiloCelula(l + 1, QStringLiteral("SEQ")) == c.esperados[l])
                << c.processo << ' ' << (c.detalhe ? c.detalhe : "") << " linha " << l + 1;
    }
    // a synthetic row marked changed: the synthetic style wins
    TnDM& f = Abrir("TVornDPRelacionamentoContasLCDPR",
                    {{QStringLiteral("dataset"), Dados(QStringLiteral("cds"), {"TEMALTERACAO", "TIPOCONTA"}, {{"1", "1"}})}});
    // The one combination the table above leaves out: mark 1 and type 1 on the same row.
    EXPECT_TRUE(Principal(f).EstiloCelula(1, QStringLiteral("TIPOCONTA")) == sinteticaAlterada);
}

// ------------------------------------------------------------- details and named actions

TEST_F(FormulariosProcessos, DetalhesDeRateioEAcoesPorNome)
{
    // The same fields serve main and detail, so CHAVELCTOCTB and SEQ exist on both sides and the
    // test can tell which one links them.
    const QStringList campos{"CHAVELCTOCTB", "SEQ", "VALOR"};
    TnDM& f = Abrir("TVornDPRateioLancamentoLCDPR",
                    {{QStringLiteral("dataset"), Dados(QStringLiteral("lctos"), campos, {{"10", "1", "5"}, {"11", "2", "6"}})},
                     {QStringLiteral("CdsRateio"),
                      Dados(QStringLiteral("rateio"), campos, {{"10", "1", "2"}, {"11", "1", "6"}, {"10", "2", "3"}})}});
    // GerenteRateio and DataSetRateio belong to the concrete form, hence the cast from the TnDM
    // that Abrir returns.
    auto& rateio = dynamic_cast<TVornFPRateioLancamentoLCDPR&>(f);
    TnGerentecxGrid& v = Principal(f);
    TnGerentecxGrid* d = rateio.GerenteRateio();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(rateio.DataSetRateio(), d->DataSet());
    EXPECT_EQ(d->CamposMestre(), QStringLiteral("CHAVELCTOCTB"));
    // Entry 10 is master row 1 and its detail rows are the first and third published, not
    // adjacent. Entry 11 is master row 2, with the second. Had SEQ been the link, master row 1
    // would have matched detail rows 1 and 2.
    EXPECT_EQ(d->LinhasDetalhe(1), (std::vector<int>{1, 3}));
    EXPECT_EQ(d->LinhasDetalhe(2), (std::vector<int>{2}));

    // Taken now because Processo() will mean the invoices' process after the next Abrir. The
    // object itself lives on in m_processos.
    TnpqPowerParam& pq = Processo().npqPowerParam;
    // The unfolding acts on the current record, so the cursor is moved to row 2 first and row 1
    // must stay closed.
    v.DataSet()->SetRecNo(2);
    ASSERT_TRUE(pq.ExecutarAction(QStringLiteral("ActExpandirRecord")));
    EXPECT_TRUE(d->DetalheExpandido(2));
    EXPECT_FALSE(d->DetalheExpandido(1));
    ASSERT_TRUE(pq.ExecutarAction(QStringLiteral("ActMostrarGrid")));
    // Besides unfolding all the entries, the action returns the cursor from row 2 to the first.
    EXPECT_EQ(v.DataSet()->RecNo(), 1);
    EXPECT_TRUE(d->DetalheExpandido(1) && d->DetalheExpandido(2));
    ASSERT_TRUE(pq.ExecutarAction(QStringLiteral("ActRecolherGridDetalhe")));
    EXPECT_FALSE(d->DetalheExpandido(1) || d->DetalheExpandido(2));
    // The two actions work as a pair over main and detail view alike. A process that runs the
    // first must run the second, or both views remain in the updating state.
    ASSERT_TRUE(pq.ExecutarAction(QStringLiteral("ActBeginUpdate")));
    EXPECT_TRUE(v.Atualizando() && d->Atualizando());
    ASSERT_TRUE(pq.ExecutarAction(QStringLiteral("ActEndUpdate")));
    EXPECT_FALSE(v.Atualizando() || d->Atualizando());

    // The forms hand values back through parameters: after both actions the process finds the
    // filter text in pFiltro and the current column in pFieldReplicar.
    v.SetTextoFiltro(QStringLiteral("VALOR > 5"));
    v.SetCampoAtual(QStringLiteral("VALOR"));
    ASSERT_TRUE(pq.ExecutarAction(QStringLiteral("ActFiltro")));
    ASSERT_TRUE(pq.ExecutarAction(QStringLiteral("ActGetFieldReplicar")));
    EXPECT_EQ(pq.Param(QStringLiteral("pFiltro")).GetAsString(), QStringLiteral("VALOR > 5"));
    EXPECT_EQ(pq.Param(QStringLiteral("pFieldReplicar")).GetAsString(), QStringLiteral("VALOR"));

    // invoices hang on SEQ and have no per-entry unfolding
    Abrir("TVornDPImportacaoNFeLCDPR", {{QStringLiteral("dataset"), Dados(QStringLiteral("nfe"), campos, {{"1", "7", "1"}})},
                                       {QStringLiteral("datasetdet"), Dados(QStringLiteral("det"), campos, {{"1", "7", "1"}})}});
    // The cast needs the form just opened, which is the last in m_forms.
    auto& nfe = dynamic_cast<TVornFMImportacaoNFeLCDPR&>(*m_forms.back());
    EXPECT_EQ(nfe.GerenteRateio()->CamposMestre(), QStringLiteral("SEQ"));
    // Master and detail both carry SEQ 7, so detail row 1 belongs to master row 1.
    EXPECT_EQ(nfe.GerenteRateio()->LinhasDetalhe(1), (std::vector<int>{1}));
    EXPECT_EQ(Processo().npqPowerParam.FindAction(QStringLiteral("ActExpandirRecord")), nullptr);

    // a detail the process did not publish stops the set-up
    EXPECT_THROW(Abrir("TVornDPRateioLancamentoLCDPR", {{QStringLiteral("dataset"), Dados(QStringLiteral("l"), campos, {})}}),
                 Exception);
}

// Layouts that must survive something: a new dataset, a change made on the columns, and parameters
// that are not numbers.
TEST_F(FormulariosProcessos, AuditoriasRelacoesEConsultaDoLivroCaixa)
{
    const QStringList campos{"SEQ", "CODIGOPESSOA", "TEMALTERACAO"};
    TnDM& f = Abrir("TVornDPManutencaoContraparteLCDPR",
                    {{QStringLiteral("dataset"), Dados(QStringLiteral("cds"), campos, {{"1", "5", "0"}})}});
    TnGerentecxGrid& v = Principal(f);
    EXPECT_EQ(v.Caption(), QStringLiteral("Dados Contraparte"));
    // The double click reaches the process through its named action, seen here as one count.
    v.DuploCliqueCelula(1, QStringLiteral("SEQ"));
    EXPECT_EQ(Processo().duplos, 1);
    // a reload with another column: the audit's layout holds over it
    auto novo = Dados(QStringLiteral("cds2"), {"SEQ", "CODIGOPESSOA", "TEMALTERACAO", "NOMEIMOVEL"}, {{"1", "5", "0", "X"}});
    // Re-pointing comes first and the named action afterwards, the order a process follows on
    // reload; the action is what lays the form's rules over the new columns.
    v.SetDatasource(std::static_pointer_cast<TnClientDataSet>(novo));
    ASSERT_TRUE(Processo().npqPowerParam.ExecutarAction(QStringLiteral("ActConfigurarCxGrid")));
    ASSERT_NE(v.Coluna(QStringLiteral("NOMEIMOVEL")), nullptr);
    // The column that came with the reload is shut like the others, while CODIGOPESSOA stays open.
    // The rule is thus "all but the person", not a fixed list of closed columns.
    EXPECT_FALSE(v.CelulaEditavel(1, QStringLiteral("NOMEIMOVEL")));
    EXPECT_TRUE(v.CelulaEditavel(1, QStringLiteral("CODIGOPESSOA")));
    EXPECT_FALSE(v.Coluna(QStringLiteral("TEMALTERACAO"))->visivel);

    // the relations' settings come back by name after a change
    TnDM& rel = Abrir("TVornDPRelacionamentoContasLCDPR",
                      {{QStringLiteral("dataset"), Dados(QStringLiteral("cds"), {"CONTACTB", "TIPOCONTA"}, {{"1", "2"}})}});
    TnGerentecxGrid& vr = Principal(rel);
    // Shows the column the form had hidden, so the check below proves that the action hid it again
    // and that it was not simply untouched.
    vr.GerenteColunas().Visivel(QStringLiteral("TIPOCONTA"), true);
    ASSERT_TRUE(Processo().npqPowerParam.ExecutarAction(QStringLiteral("ActReconfigurarBandas")));
    EXPECT_FALSE(vr.Coluna(QStringLiteral("TIPOCONTA"))->visivel);

    // the cash book: its header over the listing, the amounts under the period
    const QStringList livro{"DATALCTOCTB", "HISTORICO", "VALORENTRADA", "VALORSAIDA", "SALDO"};
    // Company "4" goes into its band as given. Establishment "x" is not a number, and the band
    // shows "Filial: 1".
    TnDM& caixa = Abrir("TVornDPConsultaLCDPR", {{QStringLiteral("dataset"), Dados(QStringLiteral("cds"), livro, {{"01/01/2026", "X"}})}},
                        {{"pCodigoEmpresa", QStringLiteral("4")}, {"pCodigoEstab", QStringLiteral("x")}});
    TnGerentecxGrid& vc = Principal(caixa);
    ASSERT_TRUE(vc.Banded());
    const TnGridBands& b = vc.Bandas();
    ASSERT_NE(b.Find(QStringLiteral("Titulo")), nullptr);
    EXPECT_EQ(b.Find(QStringLiteral("Titulo"))->Caption, QStringLiteral("Livro Caixa do Produtor Rural"));
    EXPECT_EQ(b.Find(QStringLiteral("Empresa"))->Caption, QStringLiteral("Empresa: 4"));
    EXPECT_EQ(b.Find(QStringLiteral("Estab"))->Caption, QStringLiteral("Filial: 1"));
    // BandaDoCampo gives the band holding the field; the group the user sees is its parent.
    // HISTORICO hangs directly under the title, SALDO under the period.
    EXPECT_EQ(b.BandaDoCampo(QStringLiteral("HISTORICO"))->Parent()->Name, QStringLiteral("Titulo"));
    EXPECT_EQ(b.BandaDoCampo(QStringLiteral("SALDO"))->Parent()->Name, QStringLiteral("Periodo"));
    EXPECT_TRUE(vc.Opcoes().somenteLeitura);
    EXPECT_TRUE(vc.Opcoes().gruposNegrito);
}

// Two returns to a known place: the first action brings the parameter page forward, the second
// puts the listing on its first row.
TEST_F(FormulariosProcessos, LancamentosManuaisVoltamAosParametros)
{
    TnDM& f = Abrir("TVornDPLancamentoManualLCDPR",
                    {{QStringLiteral("dataset"), Dados(QStringLiteral("cds"), {"NOMEIMOVEL"}, {{"A"}, {"B"}})}});
    Nutilform::TnForm* form = Processo().Form();
    Nutilform::TnTabSheet* param = Nutilform::TabSheetParam(form);
    // The page control is reached through the parameter page's parent, since the new page must be
    // added beside it.
    auto* pc = dynamic_cast<Nutilform::TnPageControl*>(param->Parent());
    ASSERT_NE(pc, nullptr);
    form->CriarTabSheet(QStringLiteral("Outra"), QStringLiteral("tsOutra"), pc);
    // Leaves the parameter page, so that the action has something to change. Moving the cursor to
    // row 2 below does the same for the second action.
    pc->SetPaginaAtiva(1);
    Principal(f).DataSet()->SetRecNo(2);
    ASSERT_TRUE(Processo().npqPowerParam.ExecutarAction(QStringLiteral("ActSetarTabSheet")));
    EXPECT_EQ(pc->TabAtiva(), param);
    ASSERT_TRUE(Processo().npqPowerParam.ExecutarAction(QStringLiteral("ActMostrarGrid")));
    EXPECT_EQ(Principal(f).DataSet()->RecNo(), 1);
}

// ------------------------------------------------------------------------------- Q100

TEST_F(FormulariosProcessos, Q100DuploCliqueMostraOLancamentoEPerguntaSeRecarrega)
{
    // A real entry in the database is needed, as the double click opens it by key. Lancar writes
    // it through the importer of the base fixture.
    TVornDMLctoCtb* lcto = Importador();
    Lancar(lcto, {});
    // The highest key is that of the entry just written, which spares the test from assuming a
    // number that could differ between engines.
    const QString chave = QString::number(Contar(QStringLiteral("select max(CHAVELCTOCTB) from LCTOCTB")));
    const QStringList campos{"GRAVAR", "CODIGOEMPRESA", "CHAVELCTOCTB", "CODIGOIMOVEL", "COMPLHIST"};
    // Row 1 has no key, row 2 has the real entry, row 3 has the same key under company 2. Each
    // leads the double click down a different path.
    TnDM& f = Abrir("TVornDPGerarLancamentosQ100",
                    {{QStringLiteral("dataset"),
                      Dados(QStringLiteral("cdsQ100"), campos, {{"0", "1", "~", "7"}, {"0", "1", chave, "8"}, {"0", "2", chave, "9"}})}});
    TnGerentecxGrid& v = Principal(f);
    auto* i = f.Supports<IFormGerarLancamentosQ100>();
    ASSERT_NE(i, nullptr);
    // Before a column is current the interface gives an empty name instead of failing.
    EXPECT_EQ(i->GetNomeColunaSelecionada(), QString());
    // Set in lower case on purpose: the answer below is the field's own spelling, so callers may
    // compare it with dataset names.
    v.SetCampoAtual(QStringLiteral("codigoimovel"));
    EXPECT_EQ(i->GetNomeColunaSelecionada(), QStringLiteral("CODIGOIMOVEL"));

    // no entry key: nothing shown, nothing asked
    v.DuploCliqueCelula(1, QStringLiteral("CODIGOIMOVEL"));
    // An empty transcript shows that the null key ended the double click before any question.
    EXPECT_TRUE(Dialogos().Transcricao().empty());
    // the entry shown; "Não" keeps the grid as it was
    int mostrados = 0;
    // Takes the place of showing modal forms, which would wait for a user. It counts just the
    // entry's module opened on a maximised form and returns false. The previous handler is kept so
    // that it can be put back.
    auto anterior = Nutilform::SetTratadorModal([&](TnDM* dm, Nutilform::TnForm* form) {
        mostrados += dm->ClassName() == QStringLiteral("TVornDMLctoCtb") && form && form->Maximizado() ? 1 : 0;
        return false;
    });
    // The answer is queued before the click, because the question is asked and answered inside it.
    Dialogos().Responder(QStringLiteral("Não"));
    v.DuploCliqueCelula(2, QStringLiteral("CODIGOIMOVEL"));
    EXPECT_EQ(mostrados, 1);
    ASSERT_EQ(Dialogos().Transcricao().size(), 1u);
    EXPECT_EQ(Dialogos().Transcricao()[0].texto, Woconsts::VornSCalcSaldosRazaoContasCtb());
    // With "Não" the process is not run again, and the next two checks show the three rows and the
    // cursor on row 2 unchanged.
    EXPECT_EQ(Processo().recargas, 0);
    EXPECT_EQ(v.DataSet()->RecordCount(), 3);
    EXPECT_EQ(v.DataSet()->RecNo(), 2);
    // The key that served to open the entry does not stay in the selection, where later code could
    // take it for the user's.
    EXPECT_FALSE(SelecaoAtual().Existe(QStringLiteral("CHAVELCTOCTB")));
    // "Sim" loads the list again
    Dialogos().Responder(QStringLiteral("Sim"));
    v.DuploCliqueCelula(2, QStringLiteral("CODIGOIMOVEL"));
    // "Sim" runs the process's "actExecutar", the same action a user's reload would run.
    EXPECT_EQ(Processo().recargas, 1);
    // another company's entry: refused, nothing asked
    Dialogos().Responder(QStringLiteral("Ok"));
    v.DuploCliqueCelula(3, QStringLiteral("CODIGOIMOVEL"));
    // The handler refers to the local counter, so it is replaced before the test returns.
    Nutilform::SetTratadorModal(anterior);
    // Two showings for three clicks on keyed rows: both on row 2 opened the entry, the one on row
    // 3 did not.
    EXPECT_EQ(mostrados, 2);
    // The question twice and then the refusal, which is a message with its own "Ok". That makes
    // three texts, the last one at index 2.
    ASSERT_EQ(Dialogos().Transcricao().size(), 3u);
    EXPECT_TRUE(Dialogos().Transcricao()[2].texto.startsWith(QStringLiteral("A empresa logada difere")));
}

// ---------------------------------------------------------------------- company groups

// One dataset per key of the group's map (0 the consolidated balance).
std::shared_ptr<TnDicionarioDataSet> Grupo(const QStringList& chaves, const QStringList& campos, const Linhas& linhas)
{
    // All the keys receive the same rows, each in a dataset of its own named "grupo" plus the key.
    // That name lets a test see whether a form renames the dataset.
    auto lst = std::make_shared<TnDicionarioDataSet>();
    for (const QString& c : chaves)
        lst->Add(c, std::static_pointer_cast<TnClientDataSet>(Dados(QStringLiteral("grupo") + c, campos, linhas)));
    return lst;
}

// Adds to the form fixture the companies behind the tabs and a two-step use: Consulta opens the
// form, Rodar plays one run of the process. Rodar depends on the list name that Consulta stored.
class FormulariosGrupo : public FormulariosProcessos
{
protected:
    void SetUp() override
    {
        FormulariosProcessos::SetUp();
        VornTestKit::SemearEmpresa(Con(), 3);
        // Gives company 1 a trade name for its tab caption. The expected captions show the
        // difference: "Empresa 1 - MATRIZ UM" against plain "Empresa 3".
        Exec("update ESTAB set NOMEFANTASIA = 'MATRIZ UM' where CODIGOEMPRESA = 1 and CODIGOESTAB = 1");
    }
    // The query's form over no main dataset, then a run publishing `chaves`.
    TVornFMGrupoEmpresaConsulta& Consulta(const char* processo, const char* lista)
    {
        // No dataset is published, so the form must open empty and build its tabs when the first
        // run arrives.
        auto& f = dynamic_cast<TVornFMGrupoEmpresaConsulta&>(Abrir(processo, {}));
        // Each query reads its map under a name of its own, so this must match the process being
        // opened.
        m_lista = QString::fromLatin1(lista);
        return f;
    }
    // Publishes a new map over the previous one and asks the form to lay itself out again. Calling
    // it twice on one form is how the tests imitate a second execution.
    void Rodar(const QStringList& chaves, const QStringList& campos = {"CodigoConta", "ClassifConta", "CampoStyle", "SALDO"})
    {
        Processo().npqPowerParam.SetObjeto(m_lista, Grupo(chaves, campos, {{"1", "1", "0", "10"}}));
        ASSERT_TRUE(Processo().npqPowerParam.ExecutarAction(QStringLiteral("actConfigurarCxGrid")));
    }
    // Name of the published map for the latest Consulta.
    QString m_lista;
};

TEST_F(FormulariosGrupo, ConsolidadoPrimeiroDepoisEmpresasPorCodigoReusadasNaNovaExecucao)
{
    struct Caso { const char* processo; const char* lista; };
    for (const Caso& c : {Caso{"TVornDPGrupoEmpConsultaBalancete", "LstPlanoBalancete"},
                          Caso{"TVornDPGrupoEmpresaConsultaBalanco", "LstDataSetBalanco"},
                          Caso{"TVornDPGrupoEmpConsultaDemonstracoes", "LstPlanoDemonstracoes"}}) {
        TVornFMGrupoEmpresaConsulta& f = Consulta(c.processo, c.lista);
        // Keys are given out of order on purpose. The tabs must come out as 0, 1, 3.
        Rodar({"3", "0", "1"});
        // The pointers are kept to compare identity later: equal captions alone would not show
        // that the tabs were reused.
        const std::vector<TnGerentecxGrid*> primeiras = f.Gerente()->AbasVisiveis();
        // The trailing spaces are part of the captions the forms build, so they must be matched
        // exactly.
        EXPECT_EQ(Captions(primeiras), (QStringList{"Saldo Consolidado     ", "Empresa 1 - MATRIZ UM     ", "Empresa 3     "}))
            << c.processo;
        // again without company 1: the same tabs re-pointed, company 1's kept hidden after them
        Rodar({"3", "0"});
        // Abas counts hidden tabs as well: three exist though two are shown. Without reuse the
        // second run would have left more than three.
        const std::vector<TnGerentecxGrid*> abas = f.Gerente()->Abas();
        ASSERT_EQ(abas.size(), 3u) << c.processo;
        EXPECT_EQ(f.Gerente()->AbasVisiveis(), (std::vector<TnGerentecxGrid*>{primeiras[0], primeiras[2]})) << c.processo;
        EXPECT_FALSE(primeiras[1]->Visivel());
        // A reused tab must look at the dataset of the new map. Left on the old one it would show
        // the figures of the previous run.
        EXPECT_EQ(primeiras[0]->DataSet(), Processo().npqPowerParam.Objeto<TnDicionarioDataSet>(m_lista)->Find(QStringLiteral("0")));
    }
}

TEST_F(FormulariosGrupo, AcabamentoDeCadaConsulta)
{
    // trial balance: datasets named by key
    TVornFMGrupoEmpresaConsulta& bal = Consulta("TVornDPGrupoEmpConsultaBalancete", "LstPlanoBalancete");
    Rodar({"0", "1"});
    // The forms rename what they receive: key "0" arrived as "grupo0" and becomes plain
    // "DataSetSaldo", key "1" becomes "DataSetSaldo1".
    EXPECT_EQ(bal.Gerente()->AbasVisiveis()[0]->DataSet()->Name, QStringLiteral("DataSetSaldo"));
    EXPECT_EQ(bal.Gerente()->AbasVisiveis()[1]->DataSet()->Name, QStringLiteral("DataSetSaldo1"));
    EXPECT_FALSE(bal.Gerente()->AbasVisiveis()[0]->Banded());

    // statements: classification and style columns hidden
    TVornFMGrupoEmpresaConsulta& dem = Consulta("TVornDPGrupoEmpConsultaDemonstracoes", "LstPlanoDemonstracoes");
    Rodar({"0"});
    // Of the four columns that Rodar publishes by default, ClassifConta and CampoStyle drop out.
    EXPECT_EQ(dem.Gerente()->AbasVisiveis()[0]->CamposVisiveis(), (QStringList{"CodigoConta", "SALDO"}));

    // balance sheet: bands only in the two-column model, each half painted by its own type
    const QStringList campos{"AtivoDescricao", "AtivoTipoConta", "PassivoDescricao", "PassivoTipoConta"};
    TVornFMGrupoEmpresaConsulta& bp = Consulta("TVornDPGrupoEmpresaConsultaBalanco", "LstDataSetBalanco");
    // The model is set before the action because the layout is chosen from it when the action
    // runs.
    Processo().npqPowerParam.Param(QStringLiteral("pModeloBalanco")).SetValue(QStringLiteral("0"));
    // Published by hand instead of through Rodar, since this row needs an asset of type S beside a
    // liability of type A.
    Processo().npqPowerParam.SetObjeto(m_lista, Grupo({"0"}, campos, {{"CAIXA", "S", "FORNECEDORES", "A"}}));
    ASSERT_TRUE(Processo().npqPowerParam.ExecutarAction(QStringLiteral("actConfigurarCxGrid")));
    TnGerentecxGrid* aba = bp.Gerente()->AbasVisiveis()[0];
    EXPECT_TRUE(aba->Banded());
    // In model 0 the view is already of the banded kind but holds no bands, and the S row is not
    // painted either.
    EXPECT_TRUE(aba->Bandas().Vazia());
    EXPECT_TRUE(aba->EstiloCelula(1, QStringLiteral("AtivoDescricao")) == TnEstilo());
    Processo().npqPowerParam.Param(QStringLiteral("pModeloBalanco")).SetValue(QStringLiteral("1"));
    // Same map, same rows; the model alone changed. Any difference in the checks below therefore
    // comes from the parameter.
    ASSERT_TRUE(Processo().npqPowerParam.ExecutarAction(QStringLiteral("actConfigurarCxGrid")));
    ASSERT_EQ(bp.Gerente()->AbasVisiveis()[0], aba);
    EXPECT_EQ(aba->Bandas().BandaDoCampo(QStringLiteral("AtivoDescricao"))->Parent()->Name, QStringLiteral("Ativo"));
    EXPECT_EQ(aba->Bandas().BandaDoCampo(QStringLiteral("PassivoDescricao"))->Parent()->Name, QStringLiteral("Passivo"));
    // The asset half has type S and gets the synthetic style. The liability half of the same row
    // has type A and stays plain, so the style is chosen per half, not per row.
    EXPECT_TRUE(aba->EstiloCelula(1, QStringLiteral("AtivoDescricao")) == nDMcxStyles().cxStyleSintetica);
    EXPECT_TRUE(aba->EstiloCelula(1, QStringLiteral("PassivoDescricao")) == TnEstilo());
}

TEST_F(FormulariosGrupo, RelacaoDoPlanoSoAlteraLinhasPermitidas)
{
    // Row 2 leaves PodeAlterar null. The expected values show that just the "0" closes a row; null
    // counts as permitted, like "1".
    TnDM& f = Abrir("TVornDPGrupoEmpresaRelacionarPlanoPadrao",
                    {{QStringLiteral("dataset"), Dados(QStringLiteral("CdsPlanoPadrao"), {"CONTACTB", "CONTAGRUPO", "PodeAlterar"},
                                                       {{"1", "10", "0"}, {"2", "20", "~"}, {"3", "30", "1"}})}});
    TnGerentecxGrid& v = Principal(f);
    const std::pair<int, bool> casos[] = {{1, false}, {2, true}, {3, true}};
    for (const auto& [linha, pode] : casos) {
        // The gate is checked twice because focusing the row and typing in its cell are separate
        // questions to the grid.
        EXPECT_EQ(v.PodeFocarRegistro(linha), pode) << linha;
        EXPECT_EQ(v.CelulaEditavel(linha, QStringLiteral("CONTAGRUPO")), pode) << linha;
    }
    // the statements' configuration keeps the host's grid
    TnDM& cfg = Abrir("TVornDPCfgDemonstracoesPlanoGrupoEmp",
                      {{QStringLiteral("dataset"), Dados(QStringLiteral("cds"), {"CODIGO"}, {{"1"}})}});
    // No caption of the form's own: "Resultado" is what the grid carries.
    EXPECT_EQ(Principal(cfg).Caption(), QStringLiteral("Resultado"));
}

// ---------------------------------------------------------------- plan and statutory forms

TEST_F(FormulariosProcessos, PlanoAnteriorListaAnaliticasEPintaAlteradas)
{
    // Listing goes by TIPOCONTA and painting by TEMALTERACAO, and the four rows cross the two.
    const QStringList campos{"CODIGOEMPRESA", "CODIGOESTAB", "CONTACTB", "TIPOCONTA", "TEMALTERACAO"};
    // Row 1 is S and changed, row 2 is A and changed, row 3 has no type, row 4 is A and unchanged.
    // The listing keeps 2 and 4, so a null type is left out just as S is.
    TnDM& f = Abrir("TVornDPAjustarApelidoPlanoEspec",
                    {{QStringLiteral("dataset"), Dados(QStringLiteral("cds"), campos,
                                                       {{"1", "1", "1", "S", "1"}, {"1", "1", "2", "A", "1"}, {"1", "1", "3", "~", "0"},
                                                        {"1", "1", "4", "A", "0"}})},
                     {QStringLiteral("nClientDataSetDet"),
                      Dados(QStringLiteral("det"), {"CODIGOEMPRESA", "CODIGOESTAB", "CONTACTB", "CONTACTBANTERIOR", "OCULTO"},
                            {{"1", "1", "2", "900", "x"}}, {"OCULTO"})}});
    TnGerentecxGrid& v = Principal(f);
    EXPECT_EQ(v.Caption(), QStringLiteral("Dados Contas"));
    EXPECT_EQ(v.LinhasListadas(), (std::vector<int>{2, 4}));
    // A row left out of the listing cannot take the focus either.
    EXPECT_FALSE(v.PodeFocarRegistro(1));
    EXPECT_TRUE(v.EstiloCelula(2, QStringLiteral("CONTACTB")) == nDMcxStyles().cxStyleAlterado);
    EXPECT_TRUE(v.EstiloCelula(4, QStringLiteral("CONTACTB")) == TnEstilo());
    EXPECT_TRUE(v.Opcoes().barraPesquisa);
    EXPECT_FALSE(v.Opcoes().rodape || v.Opcoes().customizacaoRapida);

    TnGerentecxGrid* d = v.GetDetalhes(TVornFPAjustarApelidoPlanoEspec::kDetalhe);
    ASSERT_NE(d, nullptr);
    // The detail carries account 2, which is master row 2, so its single row belongs there.
    EXPECT_EQ(d->LinhasDetalhe(2), (std::vector<int>{1}));
    // The finish of the detail is checked after this action, which a process runs once its data is
    // loaded.
    ASSERT_TRUE(Processo().npqPowerParam.ExecutarAction(QStringLiteral("ActConfigurarCxGrid")));
    // hidden columns offered for customisation, widths automatic
    EXPECT_FALSE(d->Coluna(QStringLiteral("OCULTO"))->visivel);
    // OCULTO was hidden by its dataset and remains hidden, but the user may bring it back.
    EXPECT_TRUE(d->Coluna(QStringLiteral("OCULTO"))->customizavel);
    EXPECT_TRUE(d->AutoWidth());
    EXPECT_FALSE(d->Opcoes().customizacaoRapida);
}

TEST_F(FormulariosProcessos, ClientesEFornecedoresConsultarOuConfigurar)
{
    struct Caso { const char* tipo; bool edita; };
    // "1" consults, "2" configures, and an empty operation type behaves as consulting, so editing
    // opens on an explicit "2".
    for (const Caso& c : {Caso{"1", false}, Caso{"2", true}, Caso{"", false}}) {
        // The operation type is set before the form opens, and the layout action runs after it.
        TnDM& f = Abrir("TVornDPManutencaoContaCtbGeral",
                        {{QStringLiteral("dataset"), Dados(QStringLiteral("cds"), {"ContaCtb", "CODIGOPESSOA"}, {{"11", "5"}})}},
                        {{"pTipoOperacao", QString::fromLatin1(c.tipo)}});
        ASSERT_TRUE(Processo().npqPowerParam.ExecutarAction(QStringLiteral("nActConfigurarGrid")));
        TnGerentecxGrid& v = Principal(f);
        EXPECT_EQ(v.Caption(), QStringLiteral("Contas Contábeis para Manutenção"));
        EXPECT_EQ(v.CelulaEditavel(1, QStringLiteral("CODIGOPESSOA")), c.edita) << c.tipo;
        // The edit actions and their buttons must agree. Each button is found as "tb" plus the
        // action's name; a disabled action with a visible button would offer what cannot run.
        for (const QString& nome : TVornFPManutencaoContaCtbGeral::kAcoesEdicao) {
            ASSERT_NE(f.Form()->FindAction(nome), nullptr);
            EXPECT_EQ(f.Form()->FindAction(nome)->Enabled(), c.edita) << c.tipo;
            EXPECT_EQ(f.Form()->FindControle(QStringLiteral("tb") + nome)->Visible(), c.edita) << c.tipo;
        }
        // the save on the form is the process's
        if (c.edita) {
            // The action lives on the form, yet the count rises on the process, so the form passes
            // the save on instead of doing its own.
            ASSERT_TRUE(f.Form()->FindAction(QStringLiteral("ActSalvarProcesso"))->Execute());
            EXPECT_EQ(Processo().gravacoes, 1);
        }
    }
}

// The parameter page is hidden when it is the active one and another page exists to take its
// place. Alone it stays, as hiding it would leave nothing to show, and with the other page already
// active it also stays.
TEST_F(FormulariosProcessos, PassoDoAssistenteEscondeOsParametrosSoComOutraPagina)
{
    struct Caso { bool outraPagina; int ativa; bool escondida; };
    for (const Caso& c : {Caso{true, 0, true}, Caso{false, 0, false}, Caso{true, 1, false}}) {
        TnDM& f = Abrir("TVornDPImportacaoECDRelacConta",
                        {{QStringLiteral("dataset"), Dados(QStringLiteral("cds"), {"CONTA", "OCULTO"}, {{"1", "x"}}, {"OCULTO"})}});
        Nutilform::TnForm* form = Processo().Form();
        Nutilform::TnTabSheet* param = Nutilform::TabSheetParam(form);
        auto* pc = dynamic_cast<Nutilform::TnPageControl*>(param->Parent());
        ASSERT_NE(pc, nullptr);
        // The added page comes after the parameter page, so index 0 below is the parameters and
        // index 1 the new page.
        if (c.outraPagina)
            form->CriarTabSheet(QStringLiteral("Relacionamento"), QStringLiteral("tsRelacionamento"), pc);
        pc->SetPaginaAtiva(c.ativa);
        // Dados published the dataset with dsUpdated; finding dsAll here shows that the form
        // changed the setting when it opened.
        EXPECT_EQ(Nutilgrid::ConfigGrid(*Principal(f).DataSet()).DataSending, dsAll);
        // the step loaded rows with a hidden column of their own
        Principal(f).SetDatasource(std::static_pointer_cast<TnClientDataSet>(
            Dados(QStringLiteral("cds"), {"CONTA", "OCULTO", "NOVO"}, {{"1", "x", "y"}}, {"NOVO"})));
        // The action must work on the dataset now in the grid. NOVO did not exist when the form
        // opened, and it has to end up hidden and offered.
        ASSERT_TRUE(Processo().npqPowerParam.ExecutarAction(QStringLiteral("ActConfigurarGrid")));
        EXPECT_EQ(!param->Visible(), c.escondida) << c.outraPagina << ' ' << c.ativa;
        EXPECT_FALSE(Principal(f).Coluna(QStringLiteral("NOVO"))->visivel);
        EXPECT_TRUE(Principal(f).Coluna(QStringLiteral("NOVO"))->customizavel);
        // The grid actions are registered under their own category in the process's list.
        EXPECT_EQ(Processo().npqPowerParam.FindAction(QStringLiteral("ActBeginUpdate"))->Category, QStringLiteral("cxActions"));
    }
}

// Tabs belong to companies and outlive a preview: the second run must find the tab of company 57
// instead of creating another.
TEST_F(FormulariosProcessos, PreVisualizacaoReusaAAbaDaEmpresa)
{
    const QStringList campos{"TIPOCONTA", "CONTACTB", "NOVACONTACTB", "SALDOATUAL"};
    // Builds a new map per preview, with datasets named "p" plus the key, so an old dataset can be
    // told from a new one by pointer and a renamed one by name.
    auto mapa = [&](const QStringList& chaves) {
        auto lst = std::make_shared<TnDicionarioDataSet>();
        for (const QString& c : chaves)
            lst->Add(c, std::static_pointer_cast<TnClientDataSet>(Dados(QStringLiteral("p") + c, campos, {{"A", "1", "2", "3"}})));
        return lst;
    };
    TnDM& f = Abrir("TVornDPTrocaPlanoPreVisualiza", {});
    auto& pre = dynamic_cast<TVornFPTrocaPlanoPreVisualiza&>(f);
    // The form has no main view before the first preview, so this test works through Gerente() and
    // not through Principal().
    EXPECT_EQ(pre.ViewPrincipal(), nullptr);
    TnpqPowerParam& pq = Processo().npqPowerParam;
    // Given as 57, 2 and expected as 2, 57: the order of the tabs does not follow the order of
    // insertion.
    pq.SetObjeto(QStringLiteral("cdsPreVisualiza"), mapa({"57", "2"}));
    ASSERT_TRUE(pq.ExecutarAction(QStringLiteral("actConfigurarCxGrid")));
    const std::vector<TnGerentecxGrid*> primeiras = pre.Gerente()->AbasVisiveis();
    EXPECT_EQ(Captions(primeiras), (QStringList{"Empresa 2", "Empresa 57"}));
    // Renamed from "p57" to "Cds57". TIPOCONTA, which the rows carry, is not among the visible
    // columns below.
    EXPECT_EQ(primeiras[1]->DataSet()->Name, QStringLiteral("Cds57"));
    EXPECT_EQ(primeiras[1]->CamposVisiveis(), (QStringList{"CONTACTB", "NOVACONTACTB", "SALDOATUAL"}));
    // a second preview of company 57 alone: its tab re-pointed and shown first, not a new one
    auto segundo = mapa({"57"});
    pq.SetObjeto(QStringLiteral("cdsPreVisualiza"), segundo);
    ASSERT_TRUE(pq.ExecutarAction(QStringLiteral("actConfigurarCxGrid")));
    // Still two tabs, the one of company 2 now hidden.
    EXPECT_EQ(pre.Gerente()->Abas().size(), 2u);
    EXPECT_EQ(pre.Gerente()->AbasVisiveis(), (std::vector<TnGerentecxGrid*>{primeiras[1]}));
    EXPECT_EQ(primeiras[1]->DataSet(), segundo->Find(QStringLiteral("57")));
    // Company 57 moves from position 1 to 0, in front of the hidden tab.
    EXPECT_EQ(pre.Gerente()->PosicaoAba(primeiras[1]), 0);
}

TEST_F(FormulariosProcessos, NotasConversaoEApuracao)
{
    // the notes rebuild their columns from the statement copied in
    auto ds = Dados(QStringLiteral("cds"), {"CONTA"}, {{"1"}});
    // Opens on a statement with one column, so that the second column can only come from the copy
    // made afterwards.
    TnDM& notas = Abrir("TVornDPNotaExplicaDemonstracoesContabeis", {{QStringLiteral("dataset"), ds}});
    TnGerentecxGrid& v = Principal(notas);
    auto copia = Dados(QStringLiteral("cds"), {"CONTA", "VALOR"}, {{"1", "2"}});
    v.SetDatasource(std::static_pointer_cast<TnClientDataSet>(copia));
    // Without this action the columns laid out for the earlier dataset could remain. Both CONTA
    // and VALOR visible shows they were built again from the copy.
    ASSERT_TRUE(Processo().npqPowerParam.ExecutarAction(QStringLiteral("ActCarregaDados")));
    EXPECT_EQ(v.CamposVisiveis(), (QStringList{"CONTA", "VALOR"}));

    // the conversion fits every view, the last one left active
    TnDM& troca = Abrir("TVornDPTrocaPlano", {{QStringLiteral("dataset"), Dados(QStringLiteral("cds"), {"CONTACTB"}, {{"1"}})}});
    auto& t = dynamic_cast<TVornFPTrocaPlano&>(troca);
    TnGerentecxGrid* outra = t.Gerente()->CriarTabSheet(QStringLiteral("Outra"), Dados(QStringLiteral("o"), {"X"}, {{"1"}}));
    // The main view is made active first, so ending on the other one can be put down to the
    // action.
    t.Gerente()->SetAbaAtiva(t.ViewPrincipal());
    ASSERT_TRUE(Processo().npqPowerParam.ExecutarAction(QStringLiteral("actConfigurarCxGrid")));
    // The action goes through the views in order and activates them on the way, hence the last one
    // created stays in front.
    EXPECT_EQ(t.Gerente()->AbaAtiva(), outra);
    EXPECT_TRUE(t.ViewPrincipal()->AutoWidth());

    // the result calculation has the host's form as it is
    TnDM& apuracao = Abrir("TVornDPApuracaoResultadoLCDPR", {});
    EXPECT_NE(dynamic_cast<TVornFPApuracaoResultadoLCDPR*>(&apuracao), nullptr);
}

} // namespace
