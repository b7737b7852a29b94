// The grids of a form model.
#include "host/ui/NPainelGrades_U.h"

#include "host/framework/NForm_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"

#include <QHash>
#include <QTabWidget>
#include <QVBoxLayout>

TnPainelGrades::TnPainelGrades(Nutilform::TnForm* modelo, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("nPainelGrades"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    QTabWidget* paginas = nullptr;
    QHash<Nutilform::TnControleForm*, QVBoxLayout*> destinos;
    for (Nutilform::TnGrade* g : modelo->ControlesDe<Nutilform::TnGrade>()) {
        TnClientDataSet* ds = g->DataSetGrade();
        if (!ds)
            continue;
        auto* pagina = dynamic_cast<Nutilform::TnTabSheet*>(g->Parent());
        QVBoxLayout* destino = lay;
        if (pagina) {
            if (!paginas) {
                paginas = new QTabWidget(this);
                paginas->setObjectName(QStringLiteral("nPageControlGrades"));
                lay->addWidget(paginas, 1);
            }
            destino = destinos.value(pagina, nullptr);
            if (!destino) {
                auto* w = new QWidget(paginas);
                w->setObjectName(pagina->Name());
                destino = new QVBoxLayout(w);
                destino->setContentsMargins(0, 0, 0, 0);
                paginas->addTab(w, pagina->Caption());
                destinos.insert(pagina, destino);
            }
        }
        auto* grade = new TnFrmResultadoGrid(ds, g->Caption(), this);
        grade->setWindowFlags(Qt::Widget);
        grade->setObjectName(g->Name());
        grade->layout()->setContentsMargins(0, 0, 0, 0);
        grade->Vincular(g);
        grade->setVisible(g->Visible());
        destino->addWidget(grade, 1);
        m_grades.push_back({g->Name(), ds, grade});
    }
}

TnPainelGrades::~TnPainelGrades()
{
    // the grids observe datasets and grids of the module: they go before it
    for (TnItem& i : m_grades)
        delete i.grade;
}

TnFrmResultadoGrid* TnPainelGrades::Grade(const QString& nome) const
{
    for (const TnItem& i : m_grades)
        if (i.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return i.grade;
    return nullptr;
}

bool TnPainelGrades::Mostra(const TnClientDataSet* ds) const
{
    for (const TnItem& i : m_grades)
        if (i.ds == ds)
            return true;
    return false;
}

std::vector<TnClientDataSet*> TnPainelGrades::DataSets() const
{
    std::vector<TnClientDataSet*> r;
    for (const TnItem& i : m_grades)
        r.push_back(i.ds);
    return r;
}
