// Grouped rows of a result grid drawn as a folding tree.
#include "host/ui/NGradeAgrupadaQt_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NGerentecxGrid_U.h"
#include "host/ui/NModeloDataSet_U.h"

#include <QHeaderView>

namespace {
// Fills a tree from the view's groups: a bold top item per group, a child per dataset row and, if
// the view wants one, a footer with the group's sums. Texts and styles are copied out of the model
// when Preencher runs, so a later change in the data shows only after another call. Each child
// keeps its dataset row in column 0 under a private role, and a footer its mark under another,
// which the static readers look up for any item.
constexpr int kLinha = Qt::UserRole + 1;
constexpr int kRodape = Qt::UserRole + 2;
} // namespace

TnGradeAgrupadaQt::TnGradeAgrupadaQt(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("nGradeAgrupada"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setUniformRowHeights(true);
    setRootIsDecorated(true);
}

// A group or footer item never gets kLinha, so its empty value converts to 0, which no row uses
// because rows count from 1.
int TnGradeAgrupadaQt::Linha(const QTreeWidgetItem* item) { return item ? item->data(0, kLinha).toInt() : 0; }

bool TnGradeAgrupadaQt::EhRodapeGrupo(const QTreeWidgetItem* item) { return item && item->data(0, kRodape).toBool(); }

void TnGradeAgrupadaQt::Preencher(TnGerentecxGrid& view, TnModeloDataSet& modelo, const QStringList& campos,
                                  const QList<int>& larguras)
{
    // Deletes every item of the previous fill, so item pointers kept from before must not be used
    // afterwards.
    clear();
    QStringList captions;
    QList<int> colunas;
    for (const QString& campo : campos) {
        // A negative column is kept in the list, so positions still match `campos`, the sums and
        // the widths; its cells just stay blank.
        const int c = modelo.ColunaDoCampo(campo);
        const TnColunaGrid* col = view.Coluna(campo);
        colunas << c;
        captions << (col ? col->caption : campo);
    }
    setColumnCount(int(campos.size()));
    setHeaderLabels(captions);
    const TnColunaGrid* agrupada = view.Coluna(view.CampoAgrupamento());
    const QString rotulo = agrupada ? agrupada->caption : view.CampoAgrupamento();
    const bool rodape = view.Opcoes().rodapeAoAgrupar;
    for (const TnGrupoGrid& g : view.Grupos()) {
        auto* grupo = new QTreeWidgetItem(this);
        grupo->setText(0, QStringLiteral("%1: %2 (%3)").arg(rotulo, g.texto).arg(g.linhas.size()));
        QFont negrito = grupo->font(0);
        negrito.setBold(true);
        grupo->setFont(0, negrito);
        grupo->setFirstColumnSpanned(true);
        for (int l : g.linhas) {
            auto* item = new QTreeWidgetItem(grupo);
            item->setData(0, kLinha, l);
            for (int i = 0; i < colunas.size(); ++i) {
                if (colunas[i] < 0)
                    continue;
                const QModelIndex idx = modelo.index(l - 1, colunas[i]);
                for (int papel : {int(Qt::DisplayRole), int(Qt::TextAlignmentRole), int(Qt::ForegroundRole),
                                  int(Qt::BackgroundRole), int(Qt::FontRole)})
                    if (const QVariant v = modelo.data(idx, papel); v.isValid())
                        item->setData(i, papel, v);
            }
        }
        if (rodape) {
            auto* soma = new QTreeWidgetItem(grupo);
            soma->setData(0, kRodape, true);
            for (int i = 0; i < campos.size(); ++i) {
                soma->setText(i, view.TextoSomaGrupo(g, campos[i]));
                soma->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
                soma->setFont(i, negrito);
            }
        }
    }
    expandAll();
    header()->setStretchLastSection(false);
    for (int i = 0; i < columnCount(); ++i)
        if (i < larguras.size())
            setColumnWidth(i, larguras[i]);
}
