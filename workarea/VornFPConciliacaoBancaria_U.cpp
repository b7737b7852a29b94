// Screen of the bank-reconciliation workspace: statement and entries side by side under their cards.
#include "workarea/VornFPConciliacaoBancaria_U.h"

#include "workarea/VornLayoutConciliacao_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NpqPowerParam_U.h"
#include "host/framework/Nutilform_U.h"

namespace {

using Nutilestilo::RGB;

// Builds a two-pane reconciliation screen on a form handed in by the owner and keeps it
// proportioned as the window changes. Configurar takes both datasets from the owner's parameters;
// MontarLado then creates each pane's controls, and CriarGerenteGrid makes the column manager that
// fills the grid, so it has to come second. What belongs to a pane lives in m_lados, indexed by
// kExtrato and kLctos. Form resizes and splitter moves both end in AplicarLarguras, and Desligar
// removes the hooks that lead back to this object.
const QString kSelecionado = QStringLiteral("SELECIONADO");
const QString kCategoria = QStringLiteral("CATEGORIA");
const QString kAbrirLcto = QStringLiteral("ActAbrirLctoContabil");
const QString kSplitterGrids = QStringLiteral("nSplitterGrids");
// Goes both to the splitter itself and to the width calculations, which must agree on it.
constexpr int kLarguraSplitter = 5;
constexpr int kBranco = RGB(255, 255, 255);

// The two sides as the screen shows them, left to right.
struct TDescricaoLado
{
    // Control and dataset names are built from this suffix: "Cds" plus "ExtratoBancario" gives
    // CdsExtratoBancario, the name Configurar looks up. Changing it here breaks that match.
    const char* sufixo;
    const char* titulo;
    const char* painel;
    bool cartoesADireita;
    bool multiSelecao;   // several entries may be chosen, one statement line
};
// Indexed by TLadoTela, so the statement has to stay first and the entries second.
const TDescricaoLado kLados[2] = {
    {"ExtratoBancario", "Extrato Bancário", "PanelExratoBancario", false, false},
    {"LctosContabeis", "Lançamentos Contábeis", "PanelLctosContabeis", true, true},
};
// Runs parallel to kNomesCartoes and follows the order of TCartao: index 1 is the caption
// "Débito", the name "Debito" and kDebito. Reordering one of the three puts values on the wrong
// card.
const char* const kCartoes[4] = {"Saldo Inicial", "Débito", "Crédito", "Saldo Final"};
const char* const kNomesCartoes[4] = {"SaldoInicial", "Debito", "Credito", "SaldoFinal"};

// The titles carry accents, so the bytes are decoded as UTF-8.
QString Texto(const char* s) { return QString::fromUtf8(s); }

} // namespace

TVornFPConciliacaoBancaria::~TVornFPConciliacaoBancaria() { Desligar(); }

void TVornFPConciliacaoBancaria::DescreverClasse(Nutilform::TnClassInfo& info)
{
    info.AddInterface<TVornFPConciliacaoBancaria, IFormConciliacaoBancaria>();
}

// Runs from the destructor and from each Configurar that has a form and a suitable owner. Clearing
// m_form at the end makes a repeated call do nothing.
void TVornFPConciliacaoBancaria::Desligar()
{
    // the hooks of the screen call this object: they go with it (its owner's form stays)
    if (!m_form)
        return;
    m_form->Eventos().SetOnFormResize({});
    m_form->Eventos().SetOnSplitterMovido({});
    for (TLado& l : m_lados)
        if (l.grade)
            l.grade->OnDuploClique = {};
    m_form = nullptr;
}

// ---------------------------------------------------------------- configuration

void TVornFPConciliacaoBancaria::Configurar(Nutilform::TnForm* form)
{
    using namespace Nutilform;
    // The datasets and the action come from the owner's parameter object, so with another kind of
    // owner the call returns and changes nothing.
    auto* processo = dynamic_cast<TnDMPowerParam*>(Owner());
    if (!form || !processo)
        return;
    // The old hooks go first; otherwise, after a move to another form, the earlier one would still
    // call this object.
    Desligar();
    FPower = &processo->npqPowerParam;
    nDatasourceExtratoBancario.SetDataSet(nullptr);
    nDatasourceLctosContabeis.SetDataSet(nullptr);
    // Both names are tested before either is bound, so a missing dataset throws with m_form still
    // null and no control created by this call.
    for (const char* nome : {"CdsExtratoBancario", "CdsLctosContabeis"})
        if (!FPower->Objeto<TnClientDataSet>(Texto(nome)))
            throw Exception(QStringLiteral("Conjunto de dados \"%1\" não publicado pelo processo.").arg(Texto(nome)));
    nDatasourceExtratoBancario.SetDataSet(FPower->Objeto<TnClientDataSet>(QStringLiteral("CdsExtratoBancario")));
    nDatasourceLctosContabeis.SetDataSet(FPower->Objeto<TnClientDataSet>(QStringLiteral("CdsLctosContabeis")));
    m_lados[kExtrato].datasource = &nDatasourceExtratoBancario;
    m_lados[kLctos].datasource = &nDatasourceLctosContabeis;

    m_form = form;
    if (TnPainel* area = AreaParametros(form)) {
        SetAlinhamento(area, TnAlinhamento::Topo);
        area->SetLayout(QStringLiteral("height"), 81);
        area->SetLayout(QStringLiteral("borda"), false);
        area->SetEstilo(Nutilestilo::Estilo(false, -1, kBranco));
        SetSplitter(area);
        // A name of its own keeps this splitter apart from the one between the grids, the only one
        // the move handler acts on.
        area->SetLayout(QStringLiteral("NomeSplitter"), QStringLiteral("nSplitterParams"));
        area->SetLayout(QStringLiteral("larguraSplitter"), 3);
    }
    MontarLado(form, kExtrato);
    MontarLado(form, kLctos);
    CriarGerenteGrid(kExtrato);
    CriarGerenteGrid(kLctos);
    // A double click may come from the form's grid or from its manager, so both lead to the same
    // handler. The statement side gets none.
    m_lados[kLctos].grade->OnDuploClique = [this](int) { cxGridDBTableViewLctosContabeisCellDblClick(); };
    m_lados[kLctos].gerente->SetDoubleClickCelulaGrid(
        [this](TnGerentecxGrid&, int, const QString&) { cxGridDBTableViewLctosContabeisCellDblClick(); });
    form->Eventos().SetOnFormResize([this](int largura, int) { FormResize(largura); });
    form->Eventos().SetOnSplitterMovido([this](const QString& splitter, int posicao) {
        if (splitter.compare(kSplitterGrids, Qt::CaseInsensitive) == 0)
            nSplitterGridsMoved(posicao);
    });
    // A width that is already known is applied at once; otherwise the cards wait for the first
    // resize event.
    if (const int largura = form->Eventos().Largura(); largura > 0)
        FormResize(largura);
}

// Creates the controls of one side and keeps their pointers in m_lados, where the setters and
// AplicarLarguras find them later.
void TVornFPConciliacaoBancaria::MontarLado(Nutilform::TnForm* form, TLadoTela lado)
{
    using namespace Nutilform;
    const TDescricaoLado& d = kLados[lado];
    const QString sufixo = Texto(d.sufixo);
    TLado& l = m_lados[lado];
    l.painel = form->CriarPainel(Texto(d.painel));
    // The statement panel carries an explicit width and the entries panel takes the rest, so a
    // single splitter on the left one divides the screen.
    SetAlinhamento(l.painel, lado == kExtrato ? TnAlinhamento::Esquerda : TnAlinhamento::Cliente);
    if (lado == kExtrato) {
        SetSplitter(l.painel);
        l.painel->SetLayout(QStringLiteral("NomeSplitter"), kSplitterGrids);
        l.painel->SetLayout(QStringLiteral("larguraSplitter"), kLarguraSplitter);
    }
    TnRotulo* titulo = CriarRotulo(form, QStringLiteral("Label") + sufixo, Texto(d.titulo), QString(),
                                   TnPosicaoRotulo::Lado, l.painel);
    titulo->SetEstilo(Nutilestilo::EstiloFonte(QStringLiteral("Tahoma"), 8, true, RGB(72, 66, 66)));
    l.cartoes = form->CriarPainel(QStringLiteral("PanelCards") + sufixo, l.painel);
    l.cartoes->SetLayout(QStringLiteral("height"), 73);
    l.cartoes->SetLayout(QStringLiteral("DaDireita"), d.cartoesADireita);
    l.cartoes->SetEstilo(Nutilestilo::Estilo(false, -1, kBranco));
    for (int c = 0; c < 4; ++c) {
        const QString nome = sufixo + Texto(kNomesCartoes[c]);
        TnPainel* cartao = form->CriarPainel(QStringLiteral("Panel") + nome, l.cartoes);
        cartao->SetLayout(QStringLiteral("borda"), true);
        cartao->SetLayout(QStringLiteral("Vertical"), true);
        cartao->SetEstilo(Nutilestilo::Estilo(false, -1, kBranco));
        CriarRotulo(form, QStringLiteral("Label") + nome, Texto(kCartoes[c]), QString(), TnPosicaoRotulo::Lado, cartao);
        // Each value starts as a formatted zero, through the same TextoCartao that SetCartao uses
        // for later values.
        l.valor[size_t(c)] = CriarRotulo(form, QStringLiteral("Valor") + nome, VornLayoutConciliacao::TextoCartao(0),
                                         QString(), TnPosicaoRotulo::Lado, cartao);
        l.cartao[size_t(c)] = cartao;
    }
    l.grade = form->CriarGrade(QStringLiteral("cxGrid") + sufixo, QStringLiteral("Cds") + sufixo, l.painel);
    // only the fields the dataset leaves writable (the selection) take typing
    l.grade->SetEditavel(true);
    l.grade->SetPermiteInserir(false);
    l.grade->SetMultiSelecao(d.multiSelecao);
}

// Makes the column manager of one side and copies its columns to the form's grid. The datasource
// must be bound and the grid created beforehand.
void TVornFPConciliacaoBancaria::CriarGerenteGrid(TLadoTela lado)
{
    TLado& l = m_lados[lado];
    const QString sufixo = Texto(kLados[lado].sufixo);
    // Assigning the new manager destroys the one left by an earlier configuration.
    l.gerente = std::make_unique<TnGerentecxGrid>(QStringLiteral("cxGridDBTableView") + sufixo);
    TnGerentecxGrid& g = *l.gerente;
    g.SetGravarCfgGrid(true);
    // saved layouts go under the workspace's name and the side
    g.SetNomeLayout(Owner()->Name() + sufixo);
    g.SetNomeObjeto(QStringLiteral("Cds") + sufixo);
    // Used below without a null test, because Configurar throws before reaching this point when a
    // dataset is missing.
    TnClientDataSet* ds = l.datasource->DataSet();
    g.SetDatasource(ds);
    const TnConfigGrid* cfg = Nutilgrid::ConfigGridSe(*ds);
    // Hidden fields get columns only when the dataset has a configuration and it contains
    // goCriarColunasOcultas.
    g.ConfigurarGridFields(true, cfg && cfg->Tem(goCriarColunasOcultas));
    // The default is stored before the saved layout is restored; in the opposite order the saved
    // layout would be recorded as the default.
    g.StoreAsDefaultConfig();
    g.RestoreFormIniFile();
    // the form's grid shows the manager's columns, in its order and visibility
    std::vector<Nutilform::TnColunaGrade> colunas;
    for (const TnColunaGrid& c : g.Colunas()) {
        Nutilform::TnColunaGrade col;
        col.campo = c.campo;
        col.caption = c.caption;
        col.visivel = c.visivel;
        colunas.push_back(col);
    }
    l.grade->SetColunas(std::move(colunas));
}

// ---------------------------------------------------------------- interface

void TVornFPConciliacaoBancaria::SetCartao(TLadoTela lado, TCartao cartao, double valor)
{
    // Before the screen is built there is no label, and the value is dropped, not kept for later.
    if (Nutilform::TnRotulo* r = m_lados[lado].valor[size_t(cartao)])
        r->SetCaption(VornLayoutConciliacao::TextoCartao(valor));
}

void TVornFPConciliacaoBancaria::SetExtratoBancarioSaldoInicial(double valor) { SetCartao(kExtrato, kSaldoInicial, valor); }
void TVornFPConciliacaoBancaria::SetExtratoBancarioDebito(double valor) { SetCartao(kExtrato, kDebito, valor); }
void TVornFPConciliacaoBancaria::SetExtratoBancarioCredito(double valor) { SetCartao(kExtrato, kCredito, valor); }
void TVornFPConciliacaoBancaria::SetExtratoBancarioSaldoFinal(double valor) { SetCartao(kExtrato, kSaldoFinal, valor); }
void TVornFPConciliacaoBancaria::SetLctoContabilSaldoInicial(double valor) { SetCartao(kLctos, kSaldoInicial, valor); }
void TVornFPConciliacaoBancaria::SetLctoContabilDebito(double valor) { SetCartao(kLctos, kDebito, valor); }
void TVornFPConciliacaoBancaria::SetLctoContabilCredito(double valor) { SetCartao(kLctos, kCredito, valor); }
void TVornFPConciliacaoBancaria::SetLctoContabilSaldoFinal(double valor) { SetCartao(kLctos, kSaldoFinal, valor); }

// Changes the manager and the form's grid together so that both agree on what is shown. Before the
// manager exists the request is dropped.
void TVornFPConciliacaoBancaria::SetExibirCategoria(bool exibir)
{
    TLado& l = m_lados[kExtrato];
    if (!l.gerente)
        return;
    // the category and the column after it (its description)
    std::vector<TnColunaGrid>& colunas = l.gerente->Colunas();
    for (size_t i = 0; i < colunas.size(); ++i) {
        if (colunas[i].campo.compare(kCategoria, Qt::CaseInsensitive) != 0)
            continue;
        // The bound keeps the pair inside the list: with the category at index 4 of 5 columns,
        // min(6, 5) ends the loop after index 4.
        for (size_t k = i; k < std::min(i + 2, colunas.size()); ++k) {
            colunas[k].visivel = exibir;
            l.grade->SetColunaVisivel(colunas[k].campo, exibir);
        }
        // Signalled once, after both columns have changed.
        l.gerente->Mudou();
        return;
    }
}

void TVornFPConciliacaoBancaria::FocarPrimeiraColuna(TLadoTela lado)
{
    TLado& l = m_lados[lado];
    if (!l.gerente)
        return;
    // the first column, in the view's order, that is shown and is not the selection's
    for (const TnColunaGrid& c : l.gerente->Colunas()) {
        // A column must be visible in the manager and in the grid alike. If none qualifies, the
        // current field stays as it is.
        if (c.campo.compare(kSelecionado, Qt::CaseInsensitive) == 0 || !c.visivel || !l.grade->ColunaVisivel(c.campo))
            continue;
        l.grade->SetCampoAtual(c.campo);
        // After Desligar the side still holds its manager while m_form is null, so the form needs
        // a test of its own.
        if (m_form)
            m_form->Notificar(l.grade);
        return;
    }
}

void TVornFPConciliacaoBancaria::FocarPrimeiraColunaLctosContabeis() { FocarPrimeiraColuna(kLctos); }
void TVornFPConciliacaoBancaria::FocarPrimeiraColunaExtratoBancario() { FocarPrimeiraColuna(kExtrato); }

// ---------------------------------------------------------------- events

void TVornFPConciliacaoBancaria::cxGridDBTableViewLctosContabeisCellDblClick()
{
    // the workspace's action opens the focused entry
    if (TnAction* acao = FPower ? FPower->FindAction(kAbrirLcto) : nullptr)
        acao->Execute();
}

void TVornFPConciliacaoBancaria::FormResize(int largura)
{
    // The widths cover the statement panel and the cards; the entries panel fills the remaining
    // space by its alignment.
    const VornLayoutConciliacao::TLarguras l = VornLayoutConciliacao::AoRedimensionar(largura, kLarguraSplitter);
    AplicarLarguras(l.painelExtrato, l.cartaoExtrato, l.cartaoLctos);
}

void TVornFPConciliacaoBancaria::nSplitterGridsMoved(int posicao)
{
    if (!m_form)
        return;
    // The event brings only the splitter's position, so the total width is read from the form.
    const VornLayoutConciliacao::TLarguras l =
        VornLayoutConciliacao::AoMoverSplitter(m_form->Eventos().Largura(), kLarguraSplitter, posicao);
    AplicarLarguras(l.painelExtrato, l.cartaoExtrato, l.cartaoLctos);
}

void TVornFPConciliacaoBancaria::AplicarLarguras(int painelExtrato, int cartaoExtrato, int cartaoLctos)
{
    // The statement panel stands for the whole screen: the hooks that lead here are set after both
    // sides are built, so once it exists the cards do too.
    if (!m_lados[kExtrato].painel)
        return;
    m_lados[kExtrato].painel->SetLayout(QStringLiteral("width"), painelExtrato);
    for (int lado : {kExtrato, kLctos})
        for (Nutilform::TnPainel* c : m_lados[size_t(lado)].cartao)
            c->SetLayout(QStringLiteral("width"), lado == kExtrato ? cartaoExtrato : cartaoLctos);
}
