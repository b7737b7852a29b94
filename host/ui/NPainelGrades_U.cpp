// The grids of a form model.
#include "host/ui/NPainelGrades_U.h"

#include "host/framework/NForm_U.h"
#include "host/framework/NGrade_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NPaineisLadoALadoQt_U.h"

#include <QHash>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// Builds a result grid widget for the grids of a form model and lists each with its name and
// dataset for the lookup methods to search. The constructor first lets the side panels draw their
// grids through a callback, then places the remaining ones directly in the layout or on a tab for
// their sheet. Both paths use CriarGradeForm, and a grid without a dataset is not listed. The
// destructor deletes the listed widgets itself.
TnPainelGrades::TnPainelGrades(Nutilform::TnForm* modelo, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("nPainelGrades"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    QTabWidget* paginas = nullptr;
    QHash<Nutilform::TnControleForm*, QVBoxLayout*> destinos;
    // a page control holding the parameter area is drawn with the parameters
    auto* param = modelo->Find<Nutilform::TnPainel>(QStringLiteral("nScrollBoxParam"));
    // Two levels up from the scroll box: its parent, then the control holding that one. When it is
    // null, the climb over parents below excludes no grid.
    Nutilform::TnControleForm* paginasParametros = param && param->Parent() ? param->Parent()->Parent() : nullptr;
    // panels side by side, with their grids
    QWidget* lateral = Nutilui::CriarPaineisLadoALado(
        modelo,
        [this](Nutilform::TnGrade* g, QWidget* pai) -> QWidget* {
            TnFrmResultadoGrid* grade = Nutilui::CriarGradeForm(g, pai);
            // Edita uses the widget of an entry without testing it, so a null one must not be
            // listed.
            if (grade)
                m_grades.push_back({g->Name(), g->DataSetGrade(), grade});
            return grade;
        },
        this);
    if (lateral)
        lay->addWidget(lateral, 1);
    for (Nutilform::TnGrade* g : modelo->ControlesDe<Nutilform::TnGrade>()) {
        if (Nutilui::GradeEmPainelLateral(g))
            continue;
        bool outroLugar = false;
        for (auto* p = g->Parent(); p && !outroLugar; p = p->Parent())
            outroLugar = paginasParametros && p == paginasParametros;
        TnClientDataSet* ds = g->DataSetGrade();
        if (!ds || outroLugar)
            continue;
        auto* pagina = dynamic_cast<Nutilform::TnTabSheet*>(g->Parent());
        QVBoxLayout* destino = lay;
        if (pagina) {
            if (!paginas) {
                paginas = new QTabWidget(this);
                paginas->setObjectName(QStringLiteral("nPageControlGrades"));
                lay->addWidget(paginas, 1);
            }
            // The first grid of a sheet creates its tab; a second one finds the layout here and
            // goes under it. A sheet without a grid of its own gets no tab.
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
        TnFrmResultadoGrid* grade = Nutilui::CriarGradeForm(g, this);
        destino->addWidget(grade, 1);
        m_grades.push_back({g->Name(), ds, grade});
    }
}

// Deleting a child takes it off its parent, so QWidget's destructor, which runs later, does not
// delete it again.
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

bool TnPainelGrades::Edita(const TnClientDataSet* ds) const
{
    // The search goes on past a read-only grid: if the dataset is in a read-only grid and then in
    // an editable one, the answer is true.
    for (const TnItem& i : m_grades)
        if (i.ds == ds && i.grade->GradeModelo() && i.grade->GradeModelo()->Editavel())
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

namespace Nutilui {

TnFrmResultadoGrid* CriarGradeForm(Nutilform::TnGrade* g, QWidget* pai)
{
    TnClientDataSet* ds = g ? g->DataSetGrade() : nullptr;
    if (!ds)
        return nullptr;
    auto* grade = new TnFrmResultadoGrid(ds, g->Caption(), pai);
    // Qt::Widget drops any window type the class gave itself, so the grid is laid out inside its
    // parent.
    grade->setWindowFlags(Qt::Widget);
    grade->setObjectName(QStringLiteral("frm") + g->Name());
    grade->Grade()->setObjectName(g->Name());
    grade->layout()->setContentsMargins(0, 0, 0, 0);
    grade->Vincular(g);
    grade->setVisible(g->Visible());
    return grade;
}

} // namespace Nutilui
