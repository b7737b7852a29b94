// Language configuration of a chart of accounts.
#include "core/plan/VornDPConfigurarIdiomaBase_U.h"

#include "core/plan/VornConfigurarIdiomaFactory_U.h"
#include "core/plan/VornConfigurarIdiomaTraduzirPlanoContas_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NGrade_U.h"

#include <QCoreApplication>

using namespace VornConfigIdioma;

namespace {
// Runs the language grid of one chart of accounts. Executar loads the chosen languages, has the
// factory's steps create and fill the grid dataset, and then starts the whole-plan translation if
// it was asked for. From then on a BeforePost handler marks the rows that are posted, and that
// mark drives the row colour and the cancel. The handler must be off while code itself writes
// rows, or they would count as user changes. The factory's steps receive this object and reach the
// datasets, table names and tab through it.
const QString kChave = QStringLiteral("pCodigoChave");
const QString kTraduzirPlano = QStringLiteral("pTraduzirPlano");
const QString kDestino = QStringLiteral("pIdiomaDestino");
const QString kIdioma = QStringLiteral("pCodigoIdioma");
// Rule text shared by the parameters below: while pTraduzirPlano is 0 the target language is
// disabled and the language code may stay blank; at 1 both are required.
const QString kSeTraduzirPlano = QStringLiteral("IGUAL ( PTRADUZIRPLANO , 1 )");
constexpr int kVerde = Nutilestilo::RGB(0, 128, 0);
} // namespace

TVornDPConfigurarIdiomaBase::TVornDPConfigurarIdiomaBase() : m_factory(TnConfigurarIdiomaFactory::New())
{
    SetMsgTreeExibir(true);
}

TVornDPConfigurarIdiomaBase::~TVornDPConfigurarIdiomaBase()
{
    // the run in progress stops calling back before the datasets go
    m_traduzirPlano.reset();
    // The handler captures this object, so it must not stay on the dataset once the object is
    // going away.
    nClientDataSet->BeforePost = nullptr;
}

// Called from the constructors of the plan kinds, which pass their own key parameter. That key
// must be named pCodigoChave, because Executar reads it under that name.
void TVornDPConfigurarIdiomaBase::DeclararParametros(const TnDefParam& chave)
{
    using T = TnTipoParam;
    npqPowerParam.Add({
        chave,
        TnDefParam(kTraduzirPlano, QStringLiteral("Traduzir Plano"), T::SimNao, QStringLiteral("0"))
            .Dicionario(QStringLiteral("DICSIMNAO"))
            .Requerido()
            .Hint(QStringLiteral("Informe sim para traduzir todo plano de contas")),
        TnDefParam(kDestino, QStringLiteral("Idioma Destino"), T::Combo, QStringLiteral("en"))
            .Dicionario(QStringLiteral("DICIDIOMAGOOGLE"))
            .RegraHabilitado(kSeTraduzirPlano)
            .RegraRequerido(kSeTraduzirPlano)
            .Hint(QStringLiteral("Informe o idioma de destino desejado")),
        TnDefParam(kIdioma, QStringLiteral("Código Idioma"), T::LinkConsulta)
            .Link(QStringLiteral("TVornDCIdioma"), kCodigoIdioma)
            .MultiSelecao()
            .RegraRequerido(kSeTraduzirPlano)
            .Hint(QStringLiteral("Informe o código do idioma a ser configurado ou deixe em branco para configurar todos")),
    });
}

void TVornDPConfigurarIdiomaBase::ValidarDado()
{
    TnDMPowerParamTab::ValidarDado();
    // The base class answers an empty table name, so a plan kind that does not override
    // TabelaPlano is stopped here.
    if (TabelaPlano().isEmpty())
        throw Exception(QStringLiteral("O plano de contas a configurar não foi definido."));
}

void TVornDPConfigurarIdiomaBase::ValidarIdiomaUnico()
{
    const QString idiomas = npqPowerParam.Param(kIdioma).GetAsString();
    // A list such as "1;3" or a range such as "1..3" is refused when the whole plan is translated,
    // because Executar builds a single column name from this text. With the translation off, both
    // forms pass.
    if (npqPowerParam.Param(kTraduzirPlano).GetAsString() == QLatin1String("1")
        && (idiomas.contains(QLatin1String("..")) || idiomas.contains(QLatin1Char(';'))))
        throw EnParam(kIdioma, QStringLiteral("O código idioma não pode ser seleção múltipla!"));
}

// Makes the translation on first use and then returns the same object. Executar discards it, so a
// reference must not be kept across a run.
ITraduzirTemos& TVornDPConfigurarIdiomaBase::TraduzirPlanoContas()
{
    if (!m_traduzirPlano)
        m_traduzirPlano = m_factory->TraduzirPlanoContas(*this);
    return *m_traduzirPlano;
}

void TVornDPConfigurarIdiomaBase::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParamTab::DepoisConfigurar(form);
    TraduzirPlanoContas();
    SetTeveAlteracao(false);
    // Without a form there is no button or tab to create, and the setup ends here.
    if (!form)
        return;
    Nutilform::CriarToolButtonAcao(form, QStringLiteral("nActTraduzirConta"), QStringLiteral("Traduzir Termo Original"),
                                   QStringLiteral("Clique aqui para traduzir o termo original"),
                                   QStringLiteral("Shift+Ctrl+T"), 285, [this](TnAction&) { actTraduzirConta(); }, true);
    m_pageIdiomas = form->CriarTabSheet(QStringLiteral("Idiomas"), QStringLiteral("tsIdiomas"));
    // The grid is known once ConfigurarDBGrid has run; until then there is nothing to move to the
    // tab.
    if (m_grade)
        m_grade->SetParent(m_pageIdiomas);
}

void TVornDPConfigurarIdiomaBase::ConfigurarDBGrid(Nutilform::TnGrade* grade)
{
    // Kept for DepoisConfigurar, which moves the grid to its tab, and for actTraduzirConta, which
    // asks it for the current column.
    m_grade = grade;
    grade->SetOrdenavel(false);
    grade->SetEditavel(true);
    grade->SetColunaSomenteLeitura(kDescrConta, true);
}

void TVornDPConfigurarIdiomaBase::nDBGridDrawColumnCell(Nutilform::TnGrade*, TField*, TnEstilo& estilo)
{
    TnClientDataSet& ds = *nClientDataSet;
    // While controls are disabled the cell keeps its given style, except during a cancel, which
    // disables them itself and sets m_cancelando so that colouring goes on.
    if (!ds.Active() || ds.IsEmpty() || (ds.ControlsDisabled() && !m_cancelando))
        return;
    const TField* alterado = ds.FindField(kAlterado);
    estilo.cor = alterado && alterado->AsInteger() == 1 ? kVerde : Nutilestilo::clWindowText;
}

void TVornDPConfigurarIdiomaBase::LigarAntesPost(bool ligar)
{
    if (!ligar) {
        nClientDataSet->BeforePost = nullptr;
        return;
    }
    // every row the user posts is marked for the save
    nClientDataSet->BeforePost = [this](TnClientDataSet* ds) {
        // Set before the post completes, so the mark is stored together with the user's edit
        // instead of needing a second post.
        ds->FieldByName(kAlterado)->SetAsInteger(1);
        SetTeveAlteracao(true);
    };
}

void TVornDPConfigurarIdiomaBase::Executar()
{
    TnDMPowerParamTab::Executar();
    m_cancelando = false;
    // the grid is made again: a whole-plan run over the old one stops here
    m_traduzirPlano.reset();
    LigarAntesPost(false);
    // without languages the process stays without data
    m_idiomas.reset();
    if (nClientDataSet->Active())
        nClientDataSet->EmptyDataSet();
    // Loaded before the two dataset steps, so that PegarDataSetIdiomas already has the languages
    // when they are handed this object.
    m_idiomas.reset(m_factory->CarregarIdiomas(npqPowerParam.Param(kIdioma).GetAsString())->Executar());
    m_factory->CriarDataSetTraducao(*this)->Executar();
    m_factory->CarregarDataSetTraducao(*this)->Executar(npqPowerParam.Param(kChave).GetAsString());
    // Switched on after the load, so that freshly loaded rows do not start out marked as changed.
    LigarAntesPost(true);
    SetTeveAlteracao(false);
    if (npqPowerParam.Param(kTraduzirPlano).GetAsString() == QLatin1String("1")) {
        ITraduzirTemos& traduzir = TraduzirPlanoContas();
        // The translation is started through this interface; an implementation without a target
        // language is left idle. With language code 2, the column passed is kPrefixoIdioma
        // followed by "2".
        if (auto* destino = dynamic_cast<ITraduzirTermoSetIdiomaDestino*>(&traduzir))
            destino->SetIdiomaDestino(npqPowerParam.Param(kDestino).GetAsString())
                .Executar(kPrefixoIdioma + npqPowerParam.Param(kIdioma).GetAsString().trimmed());
        // a headless run (vorn-cli, jobs) ends with the translation: each batch ends with an
        // answer or the translator's failure notice
        auto* plano = dynamic_cast<TnConfigurarIdiomaTraduzirPlanoContas*>(&traduzir);
        // An interactive run returns at once and the translation goes on in the background.
        // Otherwise events are pumped here until EmAndamento turns false, so the caller gets
        // control back after the translation has ended.
        while (!Interativo() && plano && plano->EmAndamento())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
}

void TVornDPConfigurarIdiomaBase::GravarTraducao()
{
    m_factory->GravarDataSetTraducao(*this)->Executar();
    // Reached when the save did not throw; after a failure the change flag stays set.
    SetTeveAlteracao(false);
}

void TVornDPConfigurarIdiomaBase::actGravarExecute()
{
    TnClientDataSet& ds = *nClientDataSet;
    if (!ds.Active() || !m_idiomas)
        return;
    // Posts a row still being edited, which also runs the BeforePost handler, so the last typed
    // cell is part of the save.
    ds.CheckBrowseMode();
    GravarTraducao();
    Executar();
}

void TVornDPConfigurarIdiomaBase::actCancelarExecute()
{
    TnClientDataSet& ds = *nClientDataSet;
    if (!ds.Active() || !m_idiomas)
        return;
    // Drops the open edit first; otherwise moving through the rows below would post it.
    if (ds.State() != dsBrowse)
        ds.Cancel();
    m_cancelando = true;
    ds.DisableControls();
    // With the handler on, each Post below would set the mark back to 1 right after it was
    // cleared.
    LigarAntesPost(false);
    const TBookmark posicao = ds.GetBookmark();
    std::vector<std::pair<TField*, TField*>> campos;
    for (m_idiomas->First(); !m_idiomas->Eof(); m_idiomas->Next()) {
        const int codigo = m_idiomas->FieldByName(kCodigoIdioma)->AsInteger();
        // Pairs each language column with the column holding its loaded value, looked up once
        // instead of for every row.
        campos.push_back({ds.FieldByName(CampoIdioma(codigo)), ds.FieldByName(CampoOriginal(codigo))});
    }
    TField* alterado = ds.FieldByName(kAlterado);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        if (alterado->AsInteger() != 1)
            continue;
        ds.Edit();
        alterado->SetAsInteger(0);
        // If a cell was loaded as "Caixa" and typed over with "Cash", "Caixa" is copied back from
        // the paired column. Unmarked rows were skipped above.
        for (const auto& [campo, original] : campos)
            campo->SetValue(original->Value());
        ds.Post();
    }
    if (ds.BookmarkValid(posicao))
        ds.GotoBookmark(posicao);
    SetTeveAlteracao(false);
    LigarAntesPost(true);
    ds.EnableControls();
    m_cancelando = false;
}

void TVornDPConfigurarIdiomaBase::actTraduzirConta()
{
    const QString campo = m_grade ? m_grade->CampoAtual() : QString();
    // Without a grid or a current column there is no cell to receive the translation.
    if (campo.isEmpty())
        throw Exception(kSemColunaIdioma);
    m_factory->TraduzirContaSelecionada(*this)->Executar(campo);
    SetTeveAlteracao(true);
}
