// Register form over the form model and the register's dataset.
#include "host/ui/NFrmCadastro_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/data/Nutildicionario_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilselecao_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NEditoresCampo_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/ui/NControlesFormQt_U.h"
#include "host/ui/NDelegateEditLinkado_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NEstiloQt_U.h"
#include "host/ui/NBarraStatusQt_U.h"
#include "host/framework/NFrmConGrid_U.h"
#include "host/framework/NLookup_U.h"
#include "host/ui/NFrmConGridQt_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NPainelGrades_U.h"
#include "host/ui/NModeloDataSet_U.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QAbstractItemDelegate>
#include <algorithm>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Runs a register window over a TnDMClientDataSet: a grid page, pages of field editors, embedded
// detail registers and the panels described by the form model. Typing marks an editor as dirty and
// puts the dataset in edit state; GravarEditor later moves the text into the field. Dataset
// notices come back through AposDataSet, which reloads clean editors and realigns the grid and the
// actions. The shared flag m_carregando separates changes made by code from those made by the
// user, so code that fills widgets must hold it and then restore it.
const QString PaginaDados = QStringLiteral("Dados");

// Combo items "Descrição=VALOR" as (description, value).
QList<QPair<QString, QString>> ItensCombo(const QStringList& itens)
{
    QList<QPair<QString, QString>> r;
    for (const QString& i : itens) {
        // The split is at the first equals sign: "A=B=C" gives description "A" and value "B=C". An
        // item without one serves as both description and value.
        const int p = i.indexOf(QLatin1Char('='));
        r << (p < 0 ? qMakePair(i, i) : qMakePair(i.left(p), i.mid(p + 1)));
    }
    return r;
}

// The model's field list ("Tipo" ListaCampos): its order, its separators; nullptr when none.
Nutilform::TnPainel* ListaCampos(const Nutilform::TnForm* modelo)
{
    for (auto* p : modelo->ControlesDe<Nutilform::TnPainel>())
        if (p->Layout(QStringLiteral("Tipo")).toString() == QLatin1String("ListaCampos"))
            return p;
    return nullptr;
}

// Fields a field list of the model shows as check boxes.
bool CampoCheckBox(const Nutilform::TnForm* modelo, const QString& campo)
{
    for (auto* p : modelo->ControlesDe<Nutilform::TnPainel>())
        if (p->Layout(QStringLiteral("CamposCheckBox")).toStringList().contains(campo, Qt::CaseInsensitive))
            return true;
    return false;
}

// Surrounding blanks and case are ignored, so " sim " is true. Other text, including an empty
// string, is false. It serves both for loading check boxes and for text passed to DigitarCampo.
bool EhVerdadeiro(const QString& t)
{
    const QString x = t.trimmed().toUpper();
    return x == QLatin1String("1") || x == QLatin1String("S") || x == QLatin1String("SIM") || x == QLatin1String("TRUE");
}
} // namespace

TnFrmCadastro::TnFrmCadastro(TnDMClientDataSet* dm, QWidget* parent, bool embutido)
    : TnFrmVisual(dm, parent), m_cad(dm), m_embutido(embutido)
{
    // A dataset the caller already opened is left as it is, with its rows and position.
    if (!m_cad->nClientDataSet->Active())
        m_cad->Abrir();
    // a register that fetches on demand opens on the rows of the selection
    BuscarSelecao();
    Montar();
    // Lets the model's event code flush the editor of one field before reading it. The function
    // captures this form, so the destructor clears it.
    Modelo()->Eventos().GravarEditorPendente = [this](const QString& campo) {
        if (CampoEditor* e = EditorDe(campo))
            GravarEditor(*e);
    };
    // Registered only after Montar, because AposDataSet uses the grid, the pages and the editors
    // that Montar creates.
    m_observadorDs = m_cad->nClientDataSet->AddObservador([this](TTipoNotificacao t, int) { AposDataSet(int(t)); });
    CarregarEditores();
    // columns sized to their captions and first rows
    m_grade->horizontalHeader()->setResizeContentsPrecision(40);
    m_grade->resizeColumnsToContents();
    // One long text would otherwise push the remaining columns out of view, so no column starts
    // wider than 360 pixels.
    for (int c = 0; c < m_grade->horizontalHeader()->count(); ++c)
        if (m_grade->columnWidth(c) > 360)
            m_grade->setColumnWidth(c, 360);
    SincronizarGrade();
    AtualizarAcoes();
    // An embedded detail gets its size from the layout of the outer form, so only a standalone
    // form is resized.
    if (!embutido) {
        const QWidget* janela = parent ? parent->window() : nullptr;
        const QScreen* tela = janela ? janela->screen() : QGuiApplication::primaryScreen();
        // within the main window when there is one, else within the screen
        const QSize limite = janela && janela->isVisible() ? janela->size()
                             : tela                        ? tela->availableGeometry().size()
                                                           : QSize(1280, 800);
        resize(TamanhoNecessario(limite));
    }
}

// Takes the widest of the field pages, the grid and 640 pixels, and the tallest page or 14 grid
// rows plus the header parts. With 80 pixels of header, a 400-pixel page and 22-pixel rows, the
// height is max(560, 80 + 400) = 560; one detail adds 6 * 22 = 132, giving 692. The limit is
// applied last, so it prevails over the minimums.
QSize TnFrmCadastro::TamanhoNecessario(const QSize& limite) const
{
    const QMargins m = layout()->contentsMargins();
    const int folga = m.left() + m.right() + 2 * m_paginas->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
    const int barraRolagem = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int largura = 640, alturaPagina = 0;
    for (const PaginaCampos& p : m_paginasCampos) {
        const QSize t = p.grade->parentWidget()->sizeHint();
        largura = std::max(largura, t.width() + folga + barraRolagem);
        alturaPagina = std::max(alturaPagina, t.height());
    }
    // the grid: its columns, up to the limit
    const int grade = m_grade->verticalHeader()->sizeHint().width() + m_grade->horizontalHeader()->length()
        + 2 * m_grade->frameWidth() + barraRolagem + folga;
    largura = std::max(largura, grade);
    const int cabecalho = BarraFerramentas()->sizeHint().height() + m_paginas->tabBar()->sizeHint().height()
        + m.top() + m.bottom() + 24;
    int altura = std::max(560, cabecalho + std::max(alturaPagina, 14 * m_grade->verticalHeader()->defaultSectionSize()));
    for (const TnFrmCadastro* d : m_detalhes)
        altura += d->m_grade ? 6 * d->m_grade->verticalHeader()->defaultSectionSize() : 0;
    return QSize(std::min(largura, limite.width()), std::min(altura, limite.height()));
}

// Order matters throughout. Callbacks into this form are cut first, then the objects that observe
// the dataset or the form model are deleted, and the detail forms go last, each before its own
// data module. QWidget would delete the children by itself, but only after this body, when the
// members they call back into are already gone.
TnFrmCadastro::~TnFrmCadastro()
{
    // the window hides as it goes: its editors' focus-out no longer reaches this form
    for (CampoEditor& e : m_editores) {
        Nutilui::DesligarEventosCampo(e.widget);
        e.widget->disconnect(this);
    }
    if (Modelo())
        Modelo()->Eventos().GravarEditorPendente = {};
    m_cad->nClientDataSet->RemoveObservador(m_observadorDs);
    // the grid model observes the dataset: it goes first
    if (m_grade)
        m_grade->setModel(nullptr);
    // The view lets go of the model first, so that it never holds a pointer to a deleted one.
    delete m_modelo;
    m_modelo = nullptr;
    // so do the grids of the bottom panels (the module goes as the window is destroyed)
    for (TnPainelInferior& p : m_paineis)
        delete p.abas;
    m_paineis.clear();
    // and the grids of the top panels, which observe the form's model
    std::vector<QPointer<TnFrmResultadoGrid>> grades;
    // The grids are gathered before any is deleted, since deleting changes the child list being
    // walked. QPointer turns null if one grid's deletion also takes another, and deleting null
    // does nothing.
    for (TnFrmResultadoGrid* g : findChildren<TnFrmResultadoGrid*>())
        if (g->GradeModelo() && g->GradeModelo()->Form() == Modelo())
            grades.emplace_back(g);
    for (const QPointer<TnFrmResultadoGrid>& g : grades)
        delete g.data();
    for (TnFrmCadastro* d : m_detalhes) {
        // Class and suffix are read before the form is deleted because they are reached through
        // it. They name the module that CriarDetalhes created, and the form's destructor still
        // uses that module's dataset, so the module must go second.
        const QString classe = d->Cadastro()->ClassName();
        const QString sufixo = d->Cadastro()->Sufixo();
        delete d;
        Nutilform::DestruirDM(classe, sufixo);
    }
    m_detalhes.clear();
}

// Creates the widgets in an order later steps depend on: grid tab, field pages, details, panels,
// popups and finally the states. Tab 0 must stay the grid, since the double click and AposDataSet
// both treat index 1 as the first page after it.
void TnFrmCadastro::Montar()
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(m_embutido ? 0 : 9, m_embutido ? 0 : 9, m_embutido ? 0 : 9, m_embutido ? 0 : 9);
    MontarBase(lay);
    m_estado = new QLabel(this);
    m_estado->setObjectName(QStringLiteral("lblEstado"));
    m_estado->setMinimumWidth(90);
    m_estado->setAlignment(Qt::AlignCenter);
    // The expanding blank widget takes the free room of the toolbar and so pushes the state label
    // to its right end.
    auto* espaco = new QWidget(this);
    espaco->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    BarraFerramentas()->addWidget(espaco);
    BarraFerramentas()->addWidget(m_estado);
    m_paginas = new QTabWidget(this);
    m_paginas->setObjectName(QStringLiteral("nPageControl"));
    lay->addWidget(m_paginas, 1);
    struct Atalho { const char* acao; QKeySequence tecla; };
    // Embedded details get no shortcuts: they share the window with the outer form, and Qt treats
    // one key bound to two enabled actions as ambiguous and triggers neither.
    for (const Atalho& a : {Atalho{"actDataSetInsert", QKeySequence(Qt::Key_Insert)},
                            Atalho{"actDataSetPost", QKeySequence(Qt::CTRL | Qt::Key_S)},
                            Atalho{"actDataSetRefresh", QKeySequence(Qt::Key_F5)}})
        if (QAction* q = AcaoQt(QString::fromLatin1(a.acao)); q && !m_embutido)
            q->setShortcut(a.tecla);

    // grid page
    m_modelo = new TnModeloDataSet(m_cad->nClientDataSet.get());
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("nDBGrid"));
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->verticalHeader()->setDefaultSectionSize(22);
    m_paginas->addTab(m_grade, QStringLiteral("Consulta"));
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                // Selections made by SincronizarGrade arrive here too; the flag stops them from
                // moving the dataset again.
                if (m_carregando || !atual.isValid())
                    return;
                TnClientDataSet* ds = m_cad->nClientDataSet.get();
                // Grid rows count from 0 and RecNo from 1, so row 4 is record 5. While a row is
                // being edited or inserted, a click in the grid does not move the dataset, and a
                // row beyond the record count is ignored.
                if (ds->State() != dsBrowse || atual.row() == ds->RecNo() - 1 || atual.row() >= ds->RecordCount())
                    return;
                try {
                    ds->SetRecNo(atual.row() + 1);
                } catch (const std::exception& e) {
                    Nutilui::MostrarErro(e, this);
                }
            });
    if (Modelo()->TipoForm() == Nutilform::TnTipoForm::CadGrid) {
        // grid registers are typed in their cells
        m_modelo->SetEditavel(true);
        // Cells must be selectable one by one for typing to start in the current cell; whole-row
        // selection suits only the read-only grid.
        m_grade->setSelectionBehavior(QAbstractItemView::SelectItems);
        m_grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::AnyKeyPressed);
        // The model keeps the message of a refused cell value, and it is shown once the cell
        // editor has closed. The linked-edit delegates replace the default one on their columns,
        // so each needs its own connection to this function.
        auto aoFechar = [this] {
            const QString erro = m_modelo->ErroEdicao();
            if (!erro.isEmpty())
                nMessageDlg(erro, TnTipoDlg::Aviso);
            AtualizarAcoes();
        };
        connect(m_grade->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, aoFechar);
        // linked-edit columns: code, lookup button and description in one cell editor
        for (const QString& campo : Modelo()->EditoresCampo().CamposLinkados()) {
            // A linked field that the dataset lacks or the grid does not show has no column, and
            // is skipped.
            TField* f = m_cad->nClientDataSet->FindField(campo);
            const int coluna = f ? m_modelo->ColunaDoCampo(f->FieldName()) : -1;
            if (coluna < 0)
                continue;
            auto* delegado = new TnDelegateEditLinkado(
                &Modelo()->EditoresCampo(), f->FieldName(),
                [this, f](QVariant& valor) {
                    // The delegate calls this from inside the cell editor, so errors are shown
                    // here and reported as "nothing chosen" with false, not thrown through Qt.
                    try {
                        return EscolherLookup(f, valor);
                    } catch (const std::exception& ex) {
                        TratarErro(ex);
                        return false;
                    }
                },
                m_grade);
            m_grade->setItemDelegateForColumn(coluna, delegado);
            connect(delegado, &QAbstractItemDelegate::closeEditor, this, aoFechar);
        }
    } else {
        connect(m_grade, &QTableView::doubleClicked, this, [this] { m_paginas->setCurrentIndex(1); });
    }

    // edit pages: fields by page (the field's page, a tab sheet's list, else "Dados")
    TnClientDataSet* ds = m_cad->nClientDataSet.get();
    QStringList paginas{PaginaDados};
    QHash<QString, QStringList> campos;
    QHash<QString, int> colunasPagina;
    QHash<QString, QString> paginaDoCampo;
    // Tab sheets come first, so their pages keep the model's order and exist even when no field
    // goes there. Field names are stored in upper case to make the later search independent of
    // case.
    for (auto* tab : Modelo()->ControlesDe<Nutilform::TnTabSheet>()) {
        if (dynamic_cast<Nutilform::TnPainel*>(tab->Parent()))
            continue;   // a page of a panel (MontarPaineisInferiores)
        if (!paginas.contains(tab->Caption()))
            paginas << tab->Caption();
        if (tab->Colunas > 0)
            colunasPagina.insert(tab->Caption(), tab->Colunas);
        for (const QString& c : tab->Campos)
            paginaDoCampo.insert(c.toUpper(), tab->Caption());
    }
    for (int i = 0; i < ds->FieldCount(); ++i) {
        TField* f = ds->Fields(i);
        if (Nutilform::PainelDoCampo(Modelo(), f->FieldName()))
            continue;   // its editor is on a panel of the form
        // The first non-empty answer decides: a tab sheet that lists the field, the page in the
        // form's field state, the page on the dataset field, then "Dados". A field listed by sheet
        // "Fiscal" whose own page is "Geral" therefore goes to "Fiscal".
        QString pg = paginaDoCampo.value(f->FieldName().toUpper());
        if (pg.isEmpty())
            pg = Modelo()->EstadoCampo(f->FieldName()).pagina;
        if (pg.isEmpty())
            pg = f->Pagina;
        if (pg.isEmpty())
            pg = PaginaDados;
        if (!paginas.contains(pg))
            paginas << pg;
        campos[pg] << f->FieldName();
    }
    if (const Nutilform::TnPainel* lista = ListaCampos(Modelo())) {
        // the field list's order; fields it does not name keep theirs, after it
        const QStringList ordem = lista->Layout(QStringLiteral("Campos")).toStringList();
        // Unlisted fields all get the position after the last listed one, and the stable sort
        // keeps their relative order. With the list B, A and the fields A, C, B, D the positions
        // are 1, 2, 0, 2 and the result is B, A, C, D. The search compares an upper-case name, so
        // the list must be in upper case too.
        auto posicao = [&](const QString& c) {
            const int i = ordem.indexOf(c.toUpper());
            return i < 0 ? int(ordem.size()) : i;
        };
        for (QStringList& c : campos)
            std::stable_sort(c.begin(), c.end(), [&](const QString& a, const QString& b) { return posicao(a) < posicao(b); });
    }
    for (const QString& pg : paginas) {
        // Only the default page is dropped when empty; a page named by a tab sheet stays, since a
        // detail may be placed on it.
        if (campos.value(pg).isEmpty() && pg == PaginaDados)
            continue;
        QWidget* w = CriarPaginaCampos(campos.value(pg), colunasPagina.value(pg, std::max(1, Modelo()->ColunasEdicao())));
        w->setObjectName(QStringLiteral("ts") + pg);
        // CriarPaginaCampos has just appended its editors with no page name, so the ones still
        // blank belong to this page. MostrarErroCampo uses the name to bring the right tab
        // forward.
        for (CampoEditor& e : m_editores)
            if (e.pagina.isEmpty())
                e.pagina = pg;
        m_paginas->addTab(w, pg);
    }
    // The details come after the field pages because a detail whose caption equals an existing tab
    // is placed below that tab's fields.
    CriarDetalhes();
    // the model's page control of the form: its pages are tabs here
    for (auto* pc : Modelo()->ControlesDe<Nutilform::TnPageControl>())
        if (!pc->Parent())
            Nutilui::LigarPageControlQt(pc, m_paginas);
    // panels at the top: editors moved there, labels, small grids
    for (auto* painel : Modelo()->ControlesDe<Nutilform::TnPainel>()) {
        if (Nutilform::Alinhamento(painel) != Nutilform::TnAlinhamento::Topo || painel->Parent())
            continue;
        QWidget* w = Nutilui::CriarPainelQt(
            this, painel,
            [this](const QString& campo, QWidget* pai) -> QWidget* {
                TField* f = m_cad->nClientDataSet->FindField(campo);
                if (!f)
                    return nullptr;
                // Editors on a panel join m_editores like the others, so loading, saving and
                // states reach them. They belong to no PaginaCampos, so Distribuir never moves
                // them.
                m_editores.push_back(CriarEditor(f, pai, 1));
                return m_editores.back().celula;
            },
            this);
        // Placed just above the pages at this moment, so several top panels keep the model's order
        // from top to bottom.
        lay->insertWidget(lay->indexOf(m_paginas), w);
    }
    // Must follow the top panels: a splitter panel takes m_paginas out of this layout, and the
    // indexOf above would no longer find it.
    MontarPaineisInferiores(lay);
    for (auto* painel : Modelo()->ControlesDe<Nutilform::TnPainel>())
        if (painel->Layout(QStringLiteral("Tipo")).toString() == QLatin1String("Cards"))
            lay->addWidget(Nutilui::CriarCards(this, painel, this));
    // the status bar's panels the register set up, below everything
    if (QWidget* status = Nutilui::CriarBarraStatus(Modelo(), this, false))
        lay->addWidget(status);
    // Popups attach to editors by field name, so the pages and the panels must already have
    // created them.
    MontarPopups();
    AplicarEstados();
}

// Width in pixels that a full row of fields may take; CriarEditor divides it among the columns of
// the page.
int TnFrmCadastro::LarguraMaximaPagina() { return 1120; }

// Turns each panel aligned to the bottom into its own tab widget, one tab per tab sheet whose
// parent is that panel, holding the grids whose parent is that sheet. The status bar is also
// aligned to the bottom but is built elsewhere, so it is passed over.
void TnFrmCadastro::MontarPaineisInferiores(QVBoxLayout* lay)
{
    for (auto* painel : Modelo()->ControlesDe<Nutilform::TnPainel>()) {
        if (painel->Layout(QStringLiteral("align")).toString() != QLatin1String("bottom")
            || painel->Layout(QStringLiteral("Tipo")).toString() == QLatin1String("StatusBar"))
            continue;
        TnPainelInferior p{painel, new QTabWidget(this), {}};
        p.abas->setObjectName(painel->Name());
        for (auto* tab : Modelo()->ControlesDe<Nutilform::TnTabSheet>()) {
            if (tab->Parent() != painel)
                continue;
            auto* pagina = new QWidget(p.abas);
            pagina->setObjectName(tab->Name());
            auto* v = new QVBoxLayout(pagina);
            v->setContentsMargins(0, 0, 0, 0);
            for (auto* g : Modelo()->ControlesDe<Nutilform::TnGrade>()) {
                if (g->Parent() != tab)
                    continue;
                if (QWidget* grade = Nutilui::CriarGradeForm(g, pagina))
                    v->addWidget(grade);
            }
            p.abas->addTab(pagina, tab->Caption());
            // Added in step with addTab, so that position i in this list is tab i.
            // AplicarPaineisInferiores relies on that match to show or hide tabs.
            p.paginas.push_back(tab);
        }
        if (painel->Layout(QStringLiteral("splitter")).toBool()) {
            // the pages and the panel share the height by a splitter
            auto* divisor = new QSplitter(Qt::Vertical, this);
            divisor->setObjectName(painel->Name() + QStringLiteral("Splitter"));
            // The splitter takes the layout place of the pages first, and only then receives them
            // as its upper part; the panel becomes the lower one.
            lay->replaceWidget(m_paginas, divisor);
            divisor->addWidget(m_paginas);
            divisor->addWidget(p.abas);
            lay->setStretchFactor(divisor, 1);
            connect(divisor, &QSplitter::splitterMoved, this, [this, divisor](int posicao, int) {
                if (Modelo())
                    Modelo()->Eventos().SplitterMovido(divisor->objectName(), posicao);
            });
        } else {
            lay->addWidget(p.abas);
        }
        m_paineis.push_back(p);
    }
    AplicarPaineisInferiores();
}

// Copies the visibility of the model's panels and sheets to the tab widgets. A sheet can be hidden
// alone while its panel stays, because setTabVisible keeps the tab's index unchanged.
void TnFrmCadastro::AplicarPaineisInferiores()
{
    for (const TnPainelInferior& p : m_paineis) {
        for (int i = 0; i < int(p.paginas.size()); ++i)
            p.abas->setTabVisible(i, p.paginas[size_t(i)]->Visible());
        p.abas->setVisible(p.painel->Visible());
    }
}

QTabWidget* TnFrmCadastro::PainelInferior(const QString& nome) const
{
    for (const TnPainelInferior& p : m_paineis)
        if (p.abas->objectName() == nome)
            return p.abas;
    return nullptr;
}

// Creates the editors of one page, then lets Distribuir place them in the grid layout. Names the
// dataset does not have are skipped. The page record is stored after the placement, so it already
// carries the signature Distribuir compares on later calls.
QWidget* TnFrmCadastro::CriarPaginaCampos(const QStringList& nomes, int colunas)
{
    auto* area = new QScrollArea(this);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* corpo = new QWidget(area);
    corpo->setObjectName(QStringLiteral("corpoPagina"));
    PaginaCampos p;
    p.grade = new QGridLayout(corpo);
    p.grade->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    p.grade->setHorizontalSpacing(12);
    p.grade->setVerticalSpacing(8);
    // At least one column is needed: Distribuir starts a new row when its counter equals this
    // number, and after the increment the counter never equals zero.
    p.colunas = std::max(1, colunas);
    for (const QString& nome : nomes) {
        TField* f = m_cad->nClientDataSet->FindField(nome);
        if (!f)
            continue;
        // Distribuir finds editors through EditorDe, so each one must be in m_editores before the
        // placement below.
        m_editores.push_back(CriarEditor(f, corpo, p.colunas));
        p.campos << f->FieldName();
        // A separator is a child panel of the field list that names the field it precedes. It is
        // stored under that field's upper-case name, the key Distribuir looks up.
        for (auto* sep : Modelo()->ControlesDe<Nutilform::TnPainel>())
            if (sep->Parent() == ListaCampos(Modelo())
                && sep->Layout(QStringLiteral("SeparadorAntesDe")).toString().compare(f->FieldName(), Qt::CaseInsensitive) == 0)
                m_separadores.insert(f->FieldName().toUpper(), Nutilui::CriarSeparador(sep->Caption(), sep->Name(), corpo));
    }
    Distribuir(p);
    m_paginasCampos.push_back(p);
    area->setWidget(corpo);
    return area;
}

// Both sides must agree: the form's state for the field and the Visible flag of the dataset field.
bool TnFrmCadastro::CampoVisivel(const CampoEditor& e) const
{
    return Modelo()->EstadoCampo(e.campo->FieldName()).visivel && e.campo->Visible;
}

// Lays out the cells of a page again, but only when the order or visibility of its fields has
// changed. AplicarEstados calls it after each reload, so the early return avoids rebuilding the
// layout on each record move.
void TnFrmCadastro::Distribuir(PaginaCampos& p)
{
    // the fields in the model's order (some moved to the end of the page), each visible or not
    QString visiveis;
    std::vector<CampoEditor*> editores;
    for (const QString& nome : Modelo()->OrdenarCampos(p.campos))
        if (CampoEditor* e = EditorDe(nome)) {
            editores.push_back(e);
            // The signature joins each name with 1 or 0: a visible CODIGO followed by a hidden
            // NOME gives "CODIGO1NOME0". A new order changes the text as well.
            visiveis += nome + (CampoVisivel(*e) ? u'1' : u'0');
        }
    if (visiveis == p.visiveis)
        return;
    p.visiveis = visiveis;
    for (CampoEditor* e : editores) {
        // All cells leave the layout before any is placed again, so old and new positions never
        // overlap. removeWidget does not delete the widget or change its parent.
        p.grade->removeWidget(e->celula);
        if (QWidget* sep = m_separadores.value(e->campo->FieldName().toUpper()))
            p.grade->removeWidget(sep);
    }
    // With three columns and the fields A, B, a full-width M and C, A takes (0,0) and B (0,1). M
    // closes the unfinished row and spans row 1, and C starts at (2,0). Hidden fields use no cell,
    // so no gaps remain.
    int linha = 0, coluna = 0;
    for (CampoEditor* e : editores) {
        const bool visivel = CampoVisivel(*e);
        e->celula->setVisible(visivel);
        if (!visivel)
            continue;
        if (QWidget* sep = m_separadores.value(e->campo->FieldName().toUpper())) {
            if (coluna > 0)
                ++linha;
            p.grade->addWidget(sep, linha++, 0, 1, p.colunas);
            coluna = 0;
        }
        if (e->linhaInteira) {
            if (coluna > 0)
                ++linha;
            p.grade->addWidget(e->celula, linha++, 0, 1, p.colunas);
            coluna = 0;
            continue;
        }
        // at the bottom of its row: labels and editors in line when a neighbour has a lookup text above it
        p.grade->addWidget(e->celula, linha, coluna, Qt::AlignBottom);
        if (++coluna == p.colunas) {
            coluna = 0;
            ++linha;
        }
    }
}

// Picks the widget in a fixed order: check box asked for by the model, combo for fields with
// items, check box for booleans, text area for memos, line edit for the rest. A boolean field with
// items thus gets a combo. Handlers capture the field name and look the editor up again, because
// this local record is returned by value and its address does not last.
TnFrmCadastro::CampoEditor TnFrmCadastro::CriarEditor(TField* f, QWidget* pai, int colunas)
{
    CampoEditor e;
    e.campo = f;
    e.rotulo = new QLabel(Nutildicionario::CaptionCampo(*f, true), pai);
    e.rotulo->setObjectName(QStringLiteral("lbl") + f->FieldName());
    e.erro = new QLabel(pai);
    e.erro->setObjectName(QStringLiteral("err") + f->FieldName());
    e.erro->setStyleSheet(QStringLiteral("color: #b00020"));
    e.erro->setWordWrap(true);
    e.erro->hide();
    // A mask that starts with ">" makes GravarEditor convert the text to upper case when it stores
    // it, not while it is typed.
    e.maiusculas = f->EditMask.startsWith(QLatin1Char('>'));
    const QString nome = f->FieldName();
    QString classeLookup = f->LookupCadastro.Cadastro;
    // A link control of the form overrides the lookup class of the dataset field; if several name
    // the field, the last one counts.
    for (auto* link : Modelo()->ControlesDe<Nutilform::TnControleLink>())
        if (link->Campo.compare(nome, Qt::CaseInsensitive) == 0)
            classeLookup = link->Classe;

    if (CampoCheckBox(Modelo(), nome)) {
        auto* ck = new QCheckBox(Nutildicionario::CaptionCampo(*f, true), pai);
        // The caption moves to the check box itself. AplicarEstados hides a label with empty text,
        // so it is not shown twice.
        e.rotulo->setText(QString());
        // clicked is emitted for the user's action and not by setChecked, so loading a record does
        // not mark the box as changed. A click is a complete value and is stored at once.
        connect(ck, &QCheckBox::clicked, this, [this, nome] {
            if (CampoEditor*  x = EditorDe(nome)) {
                EditorAlterado(*x);
                GravarEditor(*x);
            }
        });
        e.widget = ck;
    } else if (!f->Items.isEmpty()) {
        auto* cb = new QComboBox(pai);
        // The blank first entry stands for no value: GravarEditor clears the field for it, and
        // CarregarEditor falls back to it when the stored value is not in the list.
        cb->addItem(QString(), QString());
        for (const auto& [desc, valor] : ItensCombo(f->Items))
            cb->addItem(desc, valor);
        connect(cb, &QComboBox::activated, this, [this, nome] {
            if (CampoEditor*  x = EditorDe(nome)) {
                EditorAlterado(*x);
                GravarEditor(*x);
            }
        });
        e.widget = cb;
    } else if (f->DataType() == ftBoolean) {
        auto* ck = new QCheckBox(Nutildicionario::CaptionCampo(*f, true), pai);
        e.rotulo->setText(QString());
        connect(ck, &QCheckBox::clicked, this, [this, nome] {
            if (CampoEditor*  x = EditorDe(nome)) {
                EditorAlterado(*x);
                GravarEditor(*x);
            }
        });
        e.widget = ck;
    } else if (f->DataType() == ftMemo) {
        auto* m = new QPlainTextEdit(pai);
        m->setMaximumHeight(90);
        // textChanged also fires when code sets the text, unlike textEdited of the line edits, so
        // the loading flag is tested here. The text is stored later, through the function given to
        // LigarEventosCampo or by GravarEditores.
        connect(m, &QPlainTextEdit::textChanged, this, [this, nome] {
            if (CampoEditor*  x = EditorDe(nome); x && !m_carregando)
                EditorAlterado(*x);
        });
        e.widget = m;
    } else {
        QLineEdit* le = nullptr;
        if (!classeLookup.isEmpty()) {
            le = Nutilui::CriarEditorBusca(pai, [this, nome] { PesquisarCampo(nome); });
            e.descricao = new QLabel(pai);
            e.descricao->setObjectName(QStringLiteral("lkp") + nome);
        } else if (f->DataType() == ftDate || f->DataType() == ftTimeStamp) {
            le = Nutilui::CriarEditorData(pai);
        } else {
            le = new QLineEdit(pai);
        }
        if (f->IsNumeric())
            le->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A size of zero or less sets no limit on the typed length.
        if (f->IsText() && f->Size() > 0)
            le->setMaxLength(f->Size());
        Nutilform::TnEditoresCampo& extras = Modelo()->EditoresCampo();
        // A lookup field already has its description label, so extra text for the same field
        // reuses that one. CarregarEditor fills both kinds through TextoLookup.
        if (!e.descricao && extras.TemTexto(nome)) {
            e.descricao = new QLabel(pai);
            e.descricao->setObjectName(QStringLiteral("lkp") + nome);
        }
        if (extras.TemBotao(nome)) {
            QAction* botao = le->addAction(QApplication::style()->standardIcon(QStyle::SP_DialogOpenButton),
                                           QLineEdit::TrailingPosition);
            botao->setObjectName(QStringLiteral("actBotao") + nome);
            botao->setToolTip(extras.HintBotao(nome));
            connect(botao, &QAction::triggered, this, [this, nome] { ClicarBotaoCampo(nome); });
        }
        connect(le, &QLineEdit::textEdited, this, [this, nome] {
            if (CampoEditor*  x = EditorDe(nome))
                EditorAlterado(*x);
        });
        // Emitted on Enter and on loss of focus, even when nothing was typed; GravarEditor returns
        // at once for a clean editor.
        connect(le, &QLineEdit::editingFinished, this, [this, nome] {
            if (CampoEditor*  x = EditorDe(nome))
                GravarEditor(*x);
        });
        e.widget = le;
    }
    // editors about as wide as what they hold, no row wider than the page
    e.linhaInteira = f->DataType() == ftMemo || (f->IsText() && f->Size() >= 300);
    const int espaco = 12;
    // With three columns the limit is 1120 / 3 - 12 = 361 pixels. The floor of 80 also keeps the
    // limit above the minimum of 60 used in the clamp further down.
    const int limite = e.linhaInteira ? LarguraMaximaPagina()
                                      : std::max(80, LarguraMaximaPagina() / std::max(1, colunas) - espaco);
    const int letra = e.widget->fontMetrics().averageCharWidth();
    int letras = f->DisplayWidth;
    // Without a display width the data type decides, in average characters. A text field of size
    // 10 with 7-pixel characters asks for 10 * 7 + 28 = 98 pixels.
    if (letras <= 0) {
        if (f->DataType() == ftDate)
            letras = 12;
        else if (f->DataType() == ftTimeStamp)
            letras = 20;
        else if (f->DataType() == ftFMTBcd || f->DataType() == ftFloat)
            letras = 18;
        else if (f->IsNumeric())
            letras = 10;
        else if (f->IsText())
            letras = f->Size() > 0 ? f->Size() : 30;
        else
            letras = 20;
    }
    // never narrower than the editor asks (a date's mask beside its calendar button)
    int largura = std::max(letras * letra + 28, e.widget->minimumWidth());
    // A combo must fit its longest description, which may be much longer than the stored value the
    // field size describes.
    if (auto* cb = qobject_cast<QComboBox*>(e.widget)) {
        for (int i = 0; i < cb->count(); ++i)
            largura = std::max(largura, cb->fontMetrics().horizontalAdvance(cb->itemText(i)) + 48);
    }
    if (e.linhaInteira) {
        e.widget->setMinimumWidth(std::min(largura, limite));
    } else if (e.descricao) {
        // code and description share the cell
        const int codigo = std::max(std::min(largura, limite / 3), 90);
        // With a limit of 361 and a wanted width of 98, the code keeps 98, since it lies between
        // 90 and a third of the limit, 120. The description then gets at least 200 and at most 361
        // - 98 - 6 = 257 pixels.
        e.widget->setFixedWidth(codigo);
        e.descricao->setMinimumWidth(std::min(200, std::max(0, limite - codigo - 6)));
        e.descricao->setMaximumWidth(std::max(0, limite - codigo - 6));
    } else if (!qobject_cast<QCheckBox*>(e.widget)) {
        e.widget->setFixedWidth(std::clamp(largura, 60, limite));
    }
    e.widget->setObjectName(QStringLiteral("edt") + nome);
    e.widget->setToolTip(f->Hint);
    // Gives the form's event code a way to store this editor and to report errors at the field.
    // The destructor undoes the link with DesligarEventosCampo before the window hides.
    Nutilui::LigarEventosCampo(
        e.widget, Modelo(), nome,
        [this, nome] {
            if (CampoEditor* x = EditorDe(nome))
                GravarEditor(*x);
        },
        [this](const std::exception& ex) { TratarErro(ex); });
    e.rotulo->setBuddy(e.widget);
    // Caption, editor, description and error text share one cell widget, so Distribuir can move or
    // hide a field as a unit.
    e.celula = new QWidget(pai);
    e.celula->setObjectName(QStringLiteral("cel") + nome);
    auto* v = new QVBoxLayout(e.celula);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addWidget(e.rotulo);
    auto* linha = new QHBoxLayout;
    linha->setSpacing(6);
    linha->addWidget(e.widget, e.linhaInteira ? 1 : 0);
    if (e.descricao)
        linha->addWidget(e.descricao, 1);
    else if (!e.linhaInteira)
        linha->addStretch(1);
    // Extra labels of the model that name this field join its cell: those set above go before the
    // caption, the others to the right of the editor.
    for (auto* r : Modelo()->ControlesDe<Nutilform::TnRotulo>()) {
        if (r->Campo.compare(nome, Qt::CaseInsensitive) != 0)
            continue;
        QLabel* l = Nutilui::CriarRotuloQt(r, e.celula);
        if (r->Posicao == Nutilform::TnPosicaoRotulo::Acima)
            v->insertWidget(0, l);
        else
            linha->addWidget(l);
    }
    v->addLayout(linha);
    v->addWidget(e.erro);
    return e;
}

// The search ignores case and returns null for a field without an editor, which happens for fields
// not shown on this form. The pointer leads into m_editores, so handlers look it up again each
// time and do not keep it.
TnFrmCadastro::CampoEditor*  TnFrmCadastro::EditorDe(const QString& campo)
{
    for (CampoEditor& e : m_editores)
        if (e.campo->FieldName().compare(campo, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

const TnFrmCadastro::CampoEditor*  TnFrmCadastro::EditorDe(const QString& campo) const
{
    return const_cast<TnFrmCadastro*>(this)->EditorDe(campo);
}

QWidget* TnFrmCadastro::Editor(const QString& campo) const
{
    const CampoEditor*  e = EditorDe(campo);
    return e ? e->widget : nullptr;
}

QLabel* TnFrmCadastro::RotuloErro(const QString& campo) const
{
    const CampoEditor*  e = EditorDe(campo);
    return e ? e->erro : nullptr;
}

QString TnFrmCadastro::ErroDoCampo(const QString& campo) const { return m_erros.value(campo.toUpper()); }

// An empty dataset has no row to edit, so typing there starts a new one. Any state other than
// browsing returns at once, so calling this for each keystroke costs little.
void TnFrmCadastro::GarantirEdicao()
{
    TnClientDataSet* ds = m_cad->nClientDataSet.get();
    if (ds->State() != dsBrowse)
        return;
    if (ds->IsEmpty())
        ds->Append();
    else
        ds->Edit();
}

// Runs at the first sign of a change by the user and opens the row for editing. If the dataset
// refuses, the typed text is discarded and the editor shows the field's value again.
void TnFrmCadastro::EditorAlterado(CampoEditor& e)
{
    if (m_carregando)
        return;
    // Set before GarantirEdicao on purpose: the state change can notify AposDataSet, which reloads
    // clean editors and would overwrite what was just typed.
    e.sujo = true;
    try {
        GarantirEdicao();
    } catch (const std::exception& ex) {
        e.sujo = false;
        TratarErro(ex);
        CarregarEditor(e);
    }
}

// Moves the content of a changed editor into its field. On success the editor becomes clean, its
// error disappears and the form's rules run. On failure it stays dirty with the message beside it,
// which GravarEditores uses to stop the action in progress.
void TnFrmCadastro::GravarEditor(CampoEditor& e)
{
    if (!e.sujo || m_carregando)
        return;
    TField* f = e.campo;
    TnClientDataSet* ds = m_cad->nClientDataSet.get();
    // The row left the edit state before this call, for instance through a cancel, so there is
    // nowhere to store the text and the change is dropped.
    if (ds->State() != dsEdit && ds->State() != dsInsert) {
        e.sujo = false;
        return;
    }
    // Setting the field can notify AposDataSet, which returns while this flag is on; otherwise it
    // would reload editors halfway through the write. Each way out below must switch it off, or
    // later typing would be ignored.
    m_carregando = true;
    try {
        if (auto* ck = qobject_cast<QCheckBox*>(e.widget)) {
            // A check box over a field that is not boolean stores "1" or "0", although loading
            // also accepts S, SIM and TRUE as checked.
            if (f->DataType() == ftBoolean)
                f->SetAsBoolean(ck->isChecked());
            else
                f->SetAsString(ck->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        } else if (auto* cb = qobject_cast<QComboBox*>(e.widget)) {
            const QString v = cb->currentData().toString();
            if (v.isEmpty())
                f->Clear();
            else
                f->SetAsString(v);
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(e.widget)) {
            f->SetAsString(m->toPlainText());
        } else if (auto* le = qobject_cast<QLineEdit*>(e.widget)) {
            const QString t = e.maiusculas ? le->text().toUpper() : le->text();
            // Text made only of blanks is stored as no value, not as spaces.
            if (t.trimmed().isEmpty())
                f->Clear();
            else
                f->SetText(t);
        }
    } catch (const EnField& ex) {
        m_carregando = false;
        // The exception may name another field than the one being written; the message then
        // appears at that field.
        MostrarErroCampo(ex.Campo().isEmpty() ? f->FieldName() : ex.Campo(), ex.Message());
        return;
    } catch (const std::exception& ex) {
        m_carregando = false;
        const auto* x = dynamic_cast<const Exception*>(&ex);
        MostrarErroCampo(f->FieldName(), x ? x->Message() : QString::fromUtf8(ex.what()));
        return;
    }
    m_carregando = false;
    e.sujo = false;
    m_erros.remove(f->FieldName().toUpper());
    e.erro->hide();
    e.widget->setStyleSheet(QString());
    try {
        // The rules run after the value is in the field, since they may depend on it. An error
        // here does not undo the stored value.
        m_cad->ChecarConfigurarCampos();
    } catch (const std::exception& ex) {
        TratarErro(ex);
    }
    // Makes up for the notices ignored during the write: it shows the value as the field now
    // formats it, and any other field the rules changed. Editors that are still dirty keep their
    // text.
    CarregarEditores();
    AtualizarAcoes();
}

// All editors are tried even after one fails, so the user sees all refused fields at once. Only
// then does Abort() stop the caller.
void TnFrmCadastro::GravarEditores()
{
    bool falhou = false;
    for (CampoEditor& e : m_editores) {
        GravarEditor(e);
        falhou |= e.sujo;
    }
    if (falhou)
        Abort();   // the error is already shown at its field
}

QString TnFrmCadastro::TextoLookup(const CampoEditor& e) const
{
    return Modelo()->EditoresCampo().Texto(e.campo->FieldName());
}

void TnFrmCadastro::ClicarBotaoCampo(const QString& campo)
{
    // What was typed goes to the field first, so that the button's code works with the current
    // value.
    if (CampoEditor* e = EditorDe(campo))
        GravarEditor(*e);
    try {
        Modelo()->EditoresCampo().ClicarBotao(campo);
        m_cad->ChecarConfigurarCampos();
    } catch (const std::exception& ex) {
        TratarErro(ex);
    }
    CarregarEditores();
    AtualizarAcoes();
}

// Fills one editor from its field, or blanks it when there is no row, and marks it clean, so text
// not yet stored is lost. The previous flag value is put back at the end, not simply false,
// because this can run inside another load.
void TnFrmCadastro::CarregarEditor(CampoEditor& e)
{
    const bool antes = m_carregando;
    m_carregando = true;
    TField* f = e.campo;
    // A new row counts as a row even while the dataset still reports itself as empty, so defaults
    // set on insert are shown.
    const bool temLinha = m_cad->nClientDataSet->Active()
        && (!m_cad->nClientDataSet->IsEmpty() || m_cad->nClientDataSet->State() == dsInsert);
    if (auto* ck = qobject_cast<QCheckBox*>(e.widget)) {
        ck->setChecked(temLinha && (f->DataType() == ftBoolean ? f->AsBoolean() : EhVerdadeiro(f->AsString())));
    } else if (auto* cb = qobject_cast<QComboBox*>(e.widget)) {
        // findData returns -1 for a value that is not in the list; index 0, the blank entry, is
        // shown instead.
        const int i = temLinha ? cb->findData(f->AsString()) : 0;
        cb->setCurrentIndex(i < 0 ? 0 : i);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(e.widget)) {
        m->setPlainText(temLinha ? f->AsString() : QString());
    } else if (auto* le = qobject_cast<QLineEdit*>(e.widget)) {
        // Only numeric fields with a display format show the formatted text; the others show the
        // plain text of the field.
        le->setText(!temLinha ? QString() : (f->IsNumeric() && !f->DisplayFormat.isEmpty() ? f->DisplayText() : f->Text()));
    }
    if (e.descricao)
        e.descricao->setText(temLinha ? TextoLookup(e) : QString());
    e.sujo = false;
    m_carregando = antes;
}

void TnFrmCadastro::CarregarEditores()
{
    // Dirty editors are skipped because a reload caused by one field must not erase what is still
    // being typed in another.
    for (CampoEditor& e : m_editores)
        if (!e.sujo)
            CarregarEditor(e);
    AplicarEstados();
}

QString TnFrmCadastro::TextoEstado() const
{
    switch (m_cad->nClientDataSet->State()) {
    case dsInsert: return QStringLiteral("Inserindo");
    case dsEdit: return QStringLiteral("Alterando");
    default: return QStringLiteral("Consultando");
    }
}

// Combines the form's state for each field with the flags of the dataset field and applies the
// result to its widgets. It runs after each load and each model change, so a visibility or enabled
// state set directly on a widget is lost; change the model instead.
void TnFrmCadastro::AplicarEstados()
{
    if (m_estado) {
        const TDataSetState st = m_cad->nClientDataSet->State();
        m_estado->setText(TextoEstado());
        m_estado->setStyleSheet(st == dsInsert ? QStringLiteral("background: #d7f5d7; padding: 2px 8px")
                                : st == dsEdit ? QStringLiteral("background: #fde9c8; padding: 2px 8px")
                                               : QStringLiteral("padding: 2px 8px"));
    }
    // the edit lock keeps browsed rows from being typed over: editing starts from the actions
    const TDataSetState estado = m_cad->nClientDataSet->State();
    // With the edit lock on, editors are enabled only during an edit or an insert. Without it,
    // typing in a browsed row starts the edit by itself.
    const bool travado = Modelo()->EditLock() && estado != dsEdit && estado != dsInsert;
    for (CampoEditor& e : m_editores) {
        const Nutilform::TnEstadoCampo st = Modelo()->EstadoCampo(e.campo->FieldName());
        const bool visivel = st.visivel && e.campo->Visible;
        // One refusal is enough to disable the editor, whereas for the required mark one request
        // is enough.
        const bool habilitado = st.habilitado && e.campo->Enabled && !e.campo->ReadOnly && !travado;
        const bool requerido = st.requerido || e.campo->Required;
        e.widget->setVisible(visivel);
        e.rotulo->setVisible(visivel && !e.rotulo->text().isEmpty());
        if (e.descricao)
            e.descricao->setVisible(visivel);
        // The message is shown from m_erros, so an error survives the reloads until the field is
        // stored or LimparErros runs.
        e.erro->setVisible(visivel && m_erros.contains(e.campo->FieldName().toUpper()));
        e.widget->setEnabled(habilitado);
        // the text colour a rule on the row gives the field
        const int cor = Modelo()->CorCampo(e.campo->FieldName());
        const TnEstilo estilo = Nutilestilo::TemCor(cor) ? Nutilestilo::Estilo(false, cor) : TnEstilo();
        Nutilui::AplicarEstilo(e.widget, estilo);
        if (e.descricao)
            Nutilui::AplicarEstilo(e.descricao, estilo);
        QFont fonte = e.rotulo->font();
        fonte.setBold(requerido);
        e.rotulo->setFont(fonte);
        e.widget->setProperty("requerido", requerido);
    }
    // Last, because a field that appeared or vanished above may shift its neighbours; unchanged
    // pages return early.
    for (PaginaCampos& p : m_paginasCampos)
        Distribuir(p);
}

// Shows the message at the field, brings its tab forward and gives it the focus. A field with no
// editor on this form falls back to a message box, so the error is not lost.
void TnFrmCadastro::MostrarErroCampo(const QString& campo, const QString& mensagem)
{
    CampoEditor*  e = EditorDe(campo);
    if (!e) {
        nMessageDlg(mensagem, TnTipoDlg::Aviso);
        return;
    }
    m_erros.insert(e->campo->FieldName().toUpper(), mensagem);
    e->erro->setText(mensagem);
    e->erro->show();
    e->widget->setStyleSheet(QStringLiteral("border: 1px solid #b00020"));
    // The tab is switched before setFocus, because a widget on a hidden page cannot receive the
    // focus yet.
    for (int i = 0; i < m_paginas->count(); ++i)
        if (m_paginas->tabText(i) == e->pagina)
            m_paginas->setCurrentIndex(i);
    e->widget->setFocus();
}

void TnFrmCadastro::LimparErros()
{
    m_erros.clear();
    for (CampoEditor& e : m_editores) {
        e.erro->hide();
        e.widget->setStyleSheet(QString());
    }
}

// Errors that carry a field go beside that field; the rest get the treatment of the base form.
void TnFrmCadastro::TratarErro(const std::exception& e)
{
    if (const auto* f = dynamic_cast<const EnField*>(&e)) {
        MostrarErroCampo(f->Campo(), f->Message());
        return;
    }
    TnFrmVisual::TratarErro(e);
}

// A shortcut such as Ctrl+S fires while the focus is still in an editor, so editingFinished has
// not come yet. Storing here puts that last text into the row before the action, and a refused
// value aborts it.
void TnFrmCadastro::AntesAcao() { GravarEditores(); }

void TnFrmCadastro::DepoisAcao(const QString& nome)
{
    if (nome.compare(QLatin1String("actDataSetRefresh"), Qt::CaseInsensitive) == 0)
        BuscarSelecao();
}

void TnFrmCadastro::BuscarSelecao()
{
    // An embedded detail gets its rows through the link to its master, so it has no selection of
    // its own to fetch.
    if (!m_embutido)
        Nutilselecao::BuscarSelecao(*m_cad);
}

// The base form can veto first. Then post and cancel need an open edit, edit and delete need a
// browsed row, and insert and refresh need browsing but accept an empty dataset. Other actions
// follow the base answer alone.
bool TnFrmCadastro::AcaoHabilitada(const QString& nome, TnAction* acao) const
{
    if (!TnFrmVisual::AcaoHabilitada(nome, acao))
        return false;
    const TnClientDataSet* ds = m_cad->nClientDataSet.get();
    const bool editando = ds->State() == dsEdit || ds->State() == dsInsert;
    const QString n = nome.toUpper();
    if (n == QLatin1String("ACTDATASETPOST") || n == QLatin1String("ACTDATASETCANCEL"))
        return editando;
    if (n == QLatin1String("ACTDATASETEDIT") || n == QLatin1String("ACTDATASETDELETE"))
        return !editando && !ds->IsEmpty();
    if (n == QLatin1String("ACTDATASETINSERT"))
        return !editando;
    if (n == QLatin1String("ACTDATASETREFRESH"))
        return !editando;
    return true;
}

// Enters a value from code along the same path as the user: fill the widget, mark the change,
// store it. It refuses unknown or disabled fields and combo texts that match no entry.
bool TnFrmCadastro::DigitarCampo(const QString& campo, const QString& texto)
{
    CampoEditor*  e = EditorDe(campo);
    if (!e || !e->widget->isEnabled())
        return false;
    if (auto* ck = qobject_cast<QCheckBox*>(e->widget)) {
        ck->setChecked(EhVerdadeiro(texto));
    } else if (auto* cb = qobject_cast<QComboBox*>(e->widget)) {
        // An item "Ativo=A" can be given as "Ativo" or as "A"; the description is tried first.
        int i = cb->findText(texto);
        if (i < 0)
            i = cb->findData(texto);
        if (i < 0)
            return false;
        cb->setCurrentIndex(i);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(e->widget)) {
        const bool antes = m_carregando;
        // Without the flag, setPlainText would run the textChanged handler; the change is marked
        // once, by the call below.
        m_carregando = true;
        m->setPlainText(texto);
        m_carregando = antes;
    } else if (auto* le = qobject_cast<QLineEdit*>(e->widget)) {
        le->setText(texto);
    }
    EditorAlterado(*e);
    GravarEditor(*e);
    return !e->sujo;
}

// Serves the grid's cell editor: it only returns the chosen value, and storing it is left to the
// delegate. PesquisarCampo, for the field pages, applies the chosen rows itself. Only the first
// chosen row counts here.
bool TnFrmCadastro::EscolherLookup(TField* f, QVariant& valor)
{
    // the field's own lookup: its restriction, the key fields the row gives, the form's filters
    const Nutilform::TnLookup lookup = Nutilform::TnLookup::DoCampo(m_cad, f->FieldName());
    std::vector<QVariantMap> linhas;
    if (!TnFrmConGridQt::Escolher(lookup, linhas, this) || linhas.empty())
        return false;
    valor = lookup.ValorEscolhido(linhas.front());
    return true;
}

bool TnFrmCadastro::PesquisarCampo(const QString& campo)
{
    CampoEditor*  e = EditorDe(campo);
    if (!e)
        return false;
    try {
        const Nutilform::TnLookup lookup = Nutilform::TnLookup::DoCampo(m_cad, e->campo->FieldName());
        std::vector<QVariantMap> linhas;
        if (!TnFrmConGridQt::Escolher(lookup, linhas, this))
            return false;
        // The row is opened for editing only after a choice, so closing the search without
        // choosing leaves it in browse.
        GarantirEdicao();
        if (!lookup.Aplicar(linhas))
            return false;
        // A half-typed code may still be in the editor. Clearing the mark drops it and lets
        // CarregarEditores show the chosen value.
        e->sujo = false;
        m_cad->ChecarConfigurarCampos();
        CarregarEditores();
        AtualizarAcoes();
        return true;
    } catch (const std::exception& ex) {
        TratarErro(ex);
        return false;
    }
}

void TnFrmCadastro::SincronizarGrade()
{
    if (!m_grade || !m_modelo)
        return;
    const int linha = m_modelo->LinhaAtual();
    const bool antes = m_carregando;
    // selectRow fires currentRowChanged, whose handler would otherwise set the record position
    // again.
    m_carregando = true;
    // The current row can fall outside the model, as with an empty dataset; the selection is then
    // left alone.
    if (linha >= 0 && linha < m_modelo->rowCount())
        m_grade->selectRow(linha);
    m_carregando = antes;
}

// Brings the screen in line after a dataset notice. Notices raised while the form itself is
// writing or loading are ignored, and the code that held the flag does its own refresh.
void TnFrmCadastro::AposDataSet(int tipo)
{
    if (m_carregando)
        return;
    if (tipo == ntEstado || tipo == ntReset) {
        const TDataSetState st = m_cad->nClientDataSet->State();
        // Back in browse, the row was posted or cancelled, so old field errors no longer apply.
        if (st == dsBrowse)
            LimparErros();
        // An insert started on the grid moves to the first page after it, where the fields can be
        // typed. If the user is already on another page, that page stays.
        if (st == dsInsert && m_paginas->count() > 1 && m_paginas->currentIndex() == 0)
            m_paginas->setCurrentIndex(1);
        // the edit lock holds while browsing only
        if (Modelo()->EditLock())
            AplicarEstados();
    }
    CarregarEditores();
    SincronizarGrade();
    AtualizarAcoes();
    AtualizarWidgets();
}

// Applies a change in the form model to the widgets. The base form goes first, then states, panels
// and labels are refreshed as a whole, without checking which control changed; only the status bar
// depends on that.
void TnFrmCadastro::ModeloMudou(Nutilform::TnControleForm* controle)
{
    TnFrmVisual::ModeloMudou(controle);
    AplicarEstados();
    AplicarPaineisInferiores();
    Nutilui::AtualizarRotulosQt(Modelo(), this);
    if (controle && controle->Name() == QLatin1String("nStatusBar"))
        Nutilui::AtualizarBarraStatus(Modelo(), findChild<QStatusBar*>(QStringLiteral("nStatusBar")));
    for (auto* painel : Modelo()->ControlesDe<Nutilform::TnPainel>())
        if (Nutilform::Alinhamento(painel) == Nutilform::TnAlinhamento::Topo && !painel->Parent())
            if (auto* w = findChild<QFrame*>(painel->Name()))
                w->setVisible(painel->Visible());
    // a field focused by code
    const QString atual = Modelo() ? Modelo()->Eventos().CampoAtual() : QString();
    // The focus moves only when it is elsewhere and the form is visible, so repeated model changes
    // do not keep resetting it.
    if (QWidget* w = atual.isEmpty() ? nullptr : Editor(atual); w && isVisible() && !w->hasFocus())
        w->setFocus();
}

QWidget* TnFrmCadastro::WidgetDoFoco(Nutilform::TnAlvoFoco alvo, const QString& nome) const
{
    if (alvo == Nutilform::TnAlvoFoco::Campo)
        return Editor(nome);
    return TnFrmVisual::WidgetDoFoco(alvo, nome);
}

// Creates a data module and an embedded copy of this form for each usable detail of the model.
// Each copy runs the same constructor, so a detail with details of its own nests further.
void TnFrmCadastro::CriarDetalhes()
{
    for (auto* det : Modelo()->ControlesDe<Nutilform::TnDetalhe>()) {
        if (det->SomenteInfo || !Nutilform::ClasseRegistrada(det->Classe))
            continue;
        // The master's class name is the default suffix, so the same detail class under two
        // different masters gets separate modules. The destructor reads the suffix back from the
        // module to release the right one.
        const QString sufixo = det->Sufixo.isEmpty() ? m_cad->ClassName() : det->Sufixo;
        auto* sub = dynamic_cast<TnDMClientDataSet*>(Nutilform::CriarDM(det->Classe, m_cad, sufixo));
        if (!sub)
            continue;
        det->Instancia = sub;
        // Without detail fields the names are taken to be equal on both sides: CamposMestre "A;B"
        // then also gives the index "A;B".
        const QString camposDetalhe = det->CamposDetalhe.isEmpty() ? det->CamposMestre : det->CamposDetalhe;
        if (!sub->nClientDataSet->Active())
            sub->Abrir();
        sub->nClientDataSet->SetIndexFieldNames(camposDetalhe);
        sub->nClientDataSet->SetMasterSource(m_cad->nClientDataSet.get());
        sub->nClientDataSet->SetMasterFields(det->CamposMestre);
        auto* frm = new TnFrmCadastro(sub, this, true);
        // The form is a QDialog, which would otherwise open as a window of its own; Qt::Widget
        // makes it an ordinary child that fits in a tab.
        frm->setWindowFlags(Qt::Widget);
        m_detalhes.push_back(frm);
        // The caption of the parent sheet decides the tab, then the detail's own, then its form's,
        // and finally the class name.
        QString pagina = det->Parent() ? det->Parent()->Caption() : det->Caption();
        if (pagina.isEmpty())
            pagina = sub->Form() ? sub->Form()->Caption() : det->Classe;
        int indice = -1;
        for (int i = 0; i < m_paginas->count(); ++i)
            if (m_paginas->tabText(i) == pagina)
                indice = i;
        if (indice < 0) {
            m_paginas->addTab(frm, pagina);
        } else {
            // a page with fields: the detail goes below them
            QWidget* atual = m_paginas->widget(indice);
            auto* caixa = new QWidget(this);
            auto* v = new QVBoxLayout(caixa);
            v->setContentsMargins(0, 0, 0, 0);
            // removeTab does not delete the page, so it can be placed in the new box, above the
            // detail. Inserting the box at the same index with the same caption keeps the tab
            // order and lets searches by caption still find it.
            m_paginas->removeTab(indice);
            v->addWidget(atual, 1);
            v->addWidget(frm, 2);
            m_paginas->insertTab(indice, caixa, pagina);
        }
    }
}

void TnFrmCadastro::MontarPopups()
{
    for (auto* pm : Modelo()->ControlesDe<Nutilform::TnPopupMenu>()) {
        // A menu without a field belongs to the grid; one whose field has no editor is skipped.
        QWidget* alvo = pm->Campo.isEmpty() ? static_cast<QWidget*>(m_grade) : Editor(pm->Campo);
        if (!alvo)
            continue;
        alvo->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu is built at each opening, so it reflects the model's items at that moment. The
        // model control is captured by pointer and must live as long as this form.
        connect(alvo, &QWidget::customContextMenuRequested, this, [this, pm, alvo](const QPoint& p) {
            QMenu menu(this);
            for (const auto& item : pm->Itens()) {
                // The flag draws a line above the item; the item itself is still added.
                if (item.separador)
                    menu.addSeparator();
                QAction* q = menu.addAction(item.caption);
                const QString acao = item.acao;
                connect(q, &QAction::triggered, this, [this, acao] { ExecutarAcao(acao); });
            }
            menu.exec(alvo->mapToGlobal(p));
        });
    }
}

// Pending work asks "gravar?": Sim posts, Não discards, Cancelar keeps the form open.
bool TnFrmCadastro::PodeFechar()
{
    // A detail never decides on closing; the outer form asks.
    if (m_embutido)
        return true;
    // Pending work is settled first, so the form's own closing rule sees the data as it will
    // remain.
    if (!PerguntarPendentes())
        return false;
    try {
        return Modelo()->Eventos().PodeFechar();
    } catch (const std::exception& e) {
        TratarErro(e);
        return false;
    }
}

bool TnFrmCadastro::PerguntarPendentes()
{
    TnClientDataSet* ds = m_cad->nClientDataSet.get();
    const bool editando = ds->State() == dsEdit || ds->State() == dsInsert;
    // Two kinds of work count as pending: a row still being edited, and rows already posted to the
    // dataset but counted as changes not yet applied.
    if (!editando && ds->ChangeCount() == 0)
        return true;
    const int r = nMessageDlg(QStringLiteral("Existem alterações pendentes. Deseja gravar as mesmas?"),
                              TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancelar")}, 0);
    // The number is the position of the button: 0 is Sim, 1 is Não. If the post fails the form
    // stays open. Any result other than these two, such as Cancelar, also keeps it open.
    if (r == 0)
        return ExecutarAcao(QStringLiteral("actDataSetPost"));
    if (r != 1)
        return false;
    try {
        // The open row is abandoned first, then the changes already held by the dataset are
        // undone.
        if (editando)
            ds->Cancel();
        ds->CancelUpdates();
    } catch (const std::exception& e) {
        Nutilui::MostrarErro(e, this);
    }
    return true;
}

void TnFrmCadastro::closeEvent(QCloseEvent* ev)
{
    // QDialog's close handling can call reject(), which would ask the same questions again. The
    // flag set below marks that the answer was already given.
    if (!m_fechando && !PodeFechar()) {
        ev->ignore();
        return;
    }
    m_fechando = true;
    SetConfirmado(true);
    TnFrmVisual::closeEvent(ev);
    m_fechando = false;
}

void TnFrmCadastro::reject()
{
    // Escape while typing cancels the row; otherwise it closes the form
    const TDataSetState st = m_cad->nClientDataSet->State();
    if (st == dsEdit || st == dsInsert) {
        ExecutarAcao(QStringLiteral("actDataSetCancel"));
        return;
    }
    // Escape inside an embedded detail would otherwise hide it and leave an empty place in its
    // tab.
    if (m_embutido)
        return;
    if (!m_fechando && !PodeFechar())
        return;
    SetConfirmado(true);
    // Set during the base call for the same reason as in closeEvent: a close event that arrives
    // from here must not ask again.
    m_fechando = true;
    QDialog::reject();
    m_fechando = false;
}
