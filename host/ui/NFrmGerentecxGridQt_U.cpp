// Drawing of a result form's grid manager.
#include "host/ui/NFrmGerentecxGridQt_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NExportacaoXlsx_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFrmPowerParamCxGrid_U.h"
#include "host/framework/NGerentecxGrid_U.h"
#include "host/framework/NVisaoCartoes_U.h"
#include "host/framework/NVisaoGrafico_U.h"
#include "host/ui/NCartoesQt_U.h"
#include "host/ui/NGraficoQt_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

// Keeps a row of tabs in step with a tree of grid managers owned by the form. Changes in the
// manager reach the widget through an observer that queues Sincronizar, which drops, creates,
// orders and names the pages; clicks on tabs go the other way, to FecharAba and SetAbaAtiva. The
// flag m_pendente separates the two directions, so tab signals raised by a rebuild are not taken
// for the user's choice. The vector m_grades pairs each view with its page. The export menu is
// filled once, here, from the form model's popup.
TnFrmGerentecxGridQt::TnFrmGerentecxGridQt(TnFrmPowerParamCxGrid* form, QWidget* parent) : QWidget(parent), m_form(form)
{
    setObjectName(form->Gerente()->Nome());
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    auto* ajustar = new QPushButton(QStringLiteral("Ajustar colunas"), this);
    ajustar->setObjectName(QStringLiteral("btnAjustarColunas"));
    // Works on the manager's active tab, not on the current page; the currentChanged handler below
    // keeps the two equal.
    connect(ajustar, &QPushButton::clicked, this, [this] {
        if (TnGerentecxGrid* a = m_form->Gerente()->AbaAtiva())
            a->Reajustar();
    });
    barra->addWidget(ajustar);
    m_exportar = new QToolButton(this);
    m_exportar->setObjectName(QStringLiteral("btnExportar"));
    m_exportar->setText(QStringLiteral("Exportar"));
    m_exportar->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_exportar);
    menu->setObjectName(QStringLiteral("nPopupExportar"));
    menu->setToolTipsVisible(true);
    QAction* csv = menu->addAction(QStringLiteral("Exportar aba para CSV"));
    csv->setObjectName(QStringLiteral("ActExportarAbaCSV"));
    connect(csv, &QAction::triggered, this, [this] {
        const QString arquivo = SelecionarArquivo(QStringLiteral("Arquivos CSV (*.csv)"), QStringLiteral("csv"), QStringLiteral("Exportar"), true);
        // An empty name means there is no file to write, so nothing is exported.
        if (!arquivo.isEmpty())
            try {
                ExportarAbaCSV(arquivo);
            } catch (const std::exception& e) {
                Nutilui::MostrarErro(e, this);
            }
    });
    // the form model's export items (every tab to XLSX), with their hints
    Nutilform::TnForm* modelo = form->Form();
    // A form without a model or without this popup leaves the menu with the CSV entry alone.
    if (auto* popup = modelo ? modelo->Find<Nutilform::TnPopupMenu>(QStringLiteral("nPopupExportar")) : nullptr)
        for (const auto& item : popup->Itens()) {
            TnAction* acao = modelo->FindAction(item.acao);
            QAction* q = menu->addAction(item.caption);
            q->setObjectName(item.acao);
            if (acao) {
                // A disabled action shows its reason in place of its hint.
                const QString dica = acao->Enabled() ? acao->Hint : acao->MotivoDesabilitado();
                q->setToolTip(dica);
                q->setStatusTip(dica);
                q->setEnabled(acao->Enabled());
            }
            // The action is looked up by name at the click, so one no longer in the model does
            // nothing. The model itself is a plain pointer and has to outlive the menu.
            connect(q, &QAction::triggered, this, [this, modelo, nome = item.acao] {
                try {
                    if (TnAction* a = modelo->FindAction(nome))
                        a->Execute();
                } catch (const std::exception& e) {
                    Nutilui::MostrarErro(e, this);
                }
            });
        }
    m_exportar->setMenu(menu);
    barra->addWidget(m_exportar);
    lay->addLayout(barra);
    m_abas = new QTabWidget(this);
    m_abas->setObjectName(QStringLiteral("nPageControl"));
    m_abas->setTabsClosable(true);
    lay->addWidget(m_abas, 1);
    // The page is not removed here: the manager closes the view, and Sincronizar deletes the page
    // once the view is no longer among the visible ones.
    connect(m_abas, &QTabWidget::tabCloseRequested, this, [this](int i) {
        QWidget* g = m_abas->widget(i);
        auto it = std::find_if(m_grades.begin(), m_grades.end(), [g](const Aba& a) { return a.widget == g; });
        if (it != m_grades.end())
            m_form->Gerente()->FecharAba(it->view);
    });
    connect(m_abas, &QTabWidget::currentChanged, this, [this](int i) {
        // Inserting, moving or removing tabs during a rebuild also fires this signal, and the
        // index is -1 when the last tab goes.
        if (m_pendente || i < 0)
            return;
        QWidget* g = m_abas->widget(i);
        for (const Aba& a : m_grades)
            if (a.widget == g)
                m_form->Gerente()->SetAbaAtiva(a.view);
    });
    m_observador = form->Gerente()->Observar([this](TnGerentecxGrid*) {
        if (m_pendente)
            return;
        // Several notifications in one event loop turn make one rebuild: the first sets the flag
        // and queues it, the next ones return above. Having this as the timer's context cancels
        // the call if the widget dies first.
        m_pendente = true;
        QTimer::singleShot(0, this, [this] { Sincronizar(); });
    });
    Sincronizar();
}

TnFrmGerentecxGridQt::~TnFrmGerentecxGridQt()
{
    // The observer captures this, so it must leave the manager before the widget goes; the form
    // must therefore still be alive.
    m_form->Gerente()->DeixarDeObservar(m_observador);
    for (Aba& a : m_grades)
        delete a.widget;
}

// A position out of range, or a page that is a chart or cards, answers nullptr.
TnFrmResultadoGrid* TnFrmGerentecxGridQt::Grade(int aba) const
{
    return aba >= 0 && aba < m_abas->count() ? dynamic_cast<TnFrmResultadoGrid*>(m_abas->widget(aba)) : nullptr;
}

void TnFrmGerentecxGridQt::Sincronizar()
{
    // Also set on direct calls, so the tab signals raised below never change the manager's active
    // tab.
    m_pendente = true;
    TnGerentecxGrid* raiz = m_form->Gerente();
    const std::vector<TnGerentecxGrid*> visiveis = raiz->AbasVisiveis();
    // grids of views gone, hidden or re-pointed go; the others stay
    for (auto it = m_grades.begin(); it != m_grades.end();) {
        const bool mostra = std::find(visiveis.begin(), visiveis.end(), it->view) != visiveis.end();
        // Chart and card pages have no grade, so they go only when their view is no longer
        // visible.
        if (!mostra || (it->grade && it->grade->Desatualizada())) {
            // removeTab only detaches the page; it still has to be deleted.
            m_abas->removeTab(m_abas->indexOf(it->widget));
            delete it->widget;
            it = m_grades.erase(it);
        } else {
            ++it;
        }
    }
    for (size_t i = 0; i < visiveis.size(); ++i) {
        TnGerentecxGrid* v = visiveis[i];
        auto it = std::find_if(m_grades.begin(), m_grades.end(), [v](const Aba& a) { return a.view == v; });
        if (it == m_grades.end()) {
            if (!v->DataSet())
                continue;
            // a level may show a chart or cards in place of its table
            if (TnVisaoGrafico* grafico = Nutilgrid::GraficoDe(v)) {
                auto* w = new TnGraficoQt(grafico, m_abas);
                w->setObjectName(v->Nome());
                m_grades.push_back({v, w, nullptr});
            } else if (TnVisaoCartoes* cartoes = Nutilgrid::CartoesDe(v)) {
                auto* w = new TnCartoesQt(cartoes, m_abas);
                w->setObjectName(v->Nome());
                m_grades.push_back({v, w, nullptr});
            } else {
                auto* g = new TnFrmResultadoGrid(v->DataSet(), v->Caption().trimmed(), m_abas);
                // The plain widget flag lets the form sit inside the tab instead of opening as a
                // window.
                g->setWindowFlags(Qt::Widget);
                g->setObjectName(v->Nome());
                g->VincularGerente(v);
                m_grades.push_back({v, g, g});
            }
            // push_back may have moved the vector's storage, so the iterator is taken again.
            it = m_grades.end() - 1;
        }
        // With tabs A, C and visible views A, B, C, B answers -1 and is inserted at 1; C is then
        // already at 2 and needs no move.
        const int atual = m_abas->indexOf(it->widget);
        if (atual < 0)
            m_abas->insertTab(int(i), it->widget, v->Caption().trimmed());
        else if (atual != int(i))
            m_abas->tabBar()->moveTab(atual, int(i));
        m_abas->setTabText(int(i), v->Caption().trimmed());
    }
    if (TnGerentecxGrid* ativa = raiz->AbaAtiva())
        for (const Aba& a : m_grades)
            if (a.view == ativa)
                m_abas->setCurrentWidget(a.widget);
    // a single result without tabs of companies reads as a plain grid
    m_abas->tabBar()->setVisible(!(m_abas->count() == 1 && raiz->AbasVisiveis().front() == m_form->ViewPrincipal()));
    // Lowered last, after the final signal of the rebuild; from here on tab changes are the user's
    // again.
    m_pendente = false;
}

// Writes nothing when the current page is a chart or cards.
void TnFrmGerentecxGridQt::ExportarAbaCSV(const QString& arquivo)
{
    if (TnFrmResultadoGrid* g = Grade(m_abas->currentIndex()))
        g->ExportarCSV(arquivo);
}

void TnFrmGerentecxGridQt::ExportarTodasAbasXlsx(const QString& arquivo)
{
    Nutilgrid::ExportarXlsx(m_form->Gerente()->AbasVisiveis(), arquivo);
}
