// The tabbed result form.
#include "host/ui/NFrmResultadoAbas_U.h"

#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDicionarioDataSet_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/Nutilui_U.h"

#include <QTabWidget>
#include <algorithm>
#include <QVBoxLayout>

// Fills the tabs with one result grid per dataset that Conjuntos lists for the process, passing
// over those whose pointer is in omitidos. m_grades grows in the same step as the tabs, which is
// what lets Grade take a tab number as its index.
TnFrmResultadoAbas::TnFrmResultadoAbas(TnDMPowerParam* processo, const QString& titulo, QWidget* parent,
                                       const std::vector<TnClientDataSet*>& omitidos)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("nFrmResultadoAbas"));
    setWindowTitle(titulo);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* lay = new QVBoxLayout(this);
    m_abas = new QTabWidget(this);
    m_abas->setObjectName(QStringLiteral("nPageControl"));
    lay->addWidget(m_abas);
    for (const auto& c : Nutilresultado::Conjuntos(*processo)) {
        if (std::find(omitidos.begin(), omitidos.end(), c.ds) != omitidos.end())
            continue;
        const QString caption = c.nome == QLatin1String("nClientDataSet") ? QStringLiteral("Resultado") : c.Titulo();
        auto* g = new TnFrmResultadoGrid(c.ds, titulo + QStringLiteral(" - ") + caption, m_abas);
        // The grid is a QDialog, which would open as a window of its own; the plain widget flag
        // makes it a page of the tab.
        g->setWindowFlags(Qt::Widget);
        m_grades.push_back(g);
        m_abas->addTab(g, caption);
    }
    Nutilui::AjustarAoConteudo(this, QSize(640, 400));
}
