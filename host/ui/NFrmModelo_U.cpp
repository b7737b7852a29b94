// Generic rendering of a form class's model.
#include "host/ui/NFrmModelo_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDM_U.h"
#include "host/framework/NFrmPowerParamCxGrid_U.h"
#include "host/ui/NFrmGerentecxGridQt_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/Nutilui_U.h"

#include <QHash>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

TnFrmModelo::TnFrmModelo(TnDM* dm, QWidget* parent, bool proprio) : TnFrmVisual(dm, parent)
{
    if (proprio)
        m_proprio.reset(dm);
    Montar();
    Nutilui::AjustarAoConteudo(this, QSize(640, 400));
}

TnFrmModelo::~TnFrmModelo()
{
    // grids observe datasets the module may own: they go first
    for (auto& [nome, g] : m_grades)
        delete g;
    m_grades.clear();
    if (m_gerente) {
        delete m_gerente;
        m_gerente = nullptr;
        if (auto* f = dynamic_cast<TnFrmPowerParamCxGrid*>(DM()))
            f->Fechando();
    }
    DesligarModelo();
    m_proprio.reset();
}

TnClientDataSet* TnFrmModelo::DataSetDoNome(TnDM* dm, const QString& nome) { return Nutilform::DataSetDoNome(dm, nome); }

void TnFrmModelo::Montar()
{
    auto* lay = new QVBoxLayout(this);
    MontarBase(lay);
    m_paginas = new QTabWidget(this);
    m_paginas->setObjectName(QStringLiteral("nPageControl"));
    lay->addWidget(m_paginas, 1);
    QHash<Nutilform::TnControleForm*, QVBoxLayout*> paginas;
    for (auto* tab : Modelo()->ControlesDe<Nutilform::TnTabSheet>()) {
        auto* w = new QWidget(m_paginas);
        w->setObjectName(tab->Name());
        paginas.insert(tab, new QVBoxLayout(w));
        m_paginas->addTab(w, tab->Caption());
    }
    QVBoxLayout* principal = nullptr;
    for (auto* g : Modelo()->ControlesDe<Nutilform::TnGrade>()) {
        TnClientDataSet* ds = DataSetDoNome(DM(), g->DataSet);
        QWidget* w = nullptr;
        TnFrmResultadoGrid* grade = nullptr;
        if (ds) {
            grade = new TnFrmResultadoGrid(ds, g->Caption(), this);
            grade->setWindowFlags(Qt::Widget);
            grade->setObjectName(g->Name());
            grade->Vincular(g);
            m_grades.emplace_back(g->Name(), grade);
            w = grade;
        } else {
            w = new QLabel(QStringLiteral("Conjunto de dados \"%1\" não encontrado.").arg(g->DataSet), this);
        }
        w->setVisible(g->Visible());
        QVBoxLayout* destino = nullptr;
        for (auto* p = g->Parent(); p && !destino; p = p->Parent())
            destino = paginas.value(p, nullptr);
        if (!destino) {
            if (!principal) {
                auto* pg = new QWidget(m_paginas);
                principal = new QVBoxLayout(pg);
                m_paginas->insertTab(0, pg, g->Caption().isEmpty() ? QStringLiteral("Resultado") : g->Caption());
            }
            destino = principal;
        }
        destino->addWidget(w);
    }
    m_paginas->setCurrentIndex(0);
    m_paginas->tabBar()->setVisible(m_paginas->count() > 1);
    // a result form with a grid manager: its tabs per company above the model's own pages
    if (auto* f = dynamic_cast<TnFrmPowerParamCxGrid*>(DM())) {
        m_gerente = new TnFrmGerentecxGridQt(f, this);
        lay->insertWidget(lay->indexOf(m_paginas), m_gerente, 1);
        m_paginas->setVisible(m_paginas->count() > 0);
    }
}

TnFrmResultadoGrid* TnFrmModelo::Grade(const QString& nome) const
{
    for (const auto& [n, g] : m_grades)
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return g;
    return nullptr;
}
