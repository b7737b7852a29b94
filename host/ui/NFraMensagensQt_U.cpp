// Message tree and list widgets.
#include "host/ui/NFraMensagensQt_U.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QStyle>

namespace Nutilui {
// Shows process messages in two tree widgets, each following a host model through an observer.
// Setting a model detaches the view from the previous one, attaches it to the new one and
// rebuilds. From then on the message tree updates node by node, using a map from node id to item,
// while the list is rebuilt at each notification. Both keep the message kind in the first column's
// user data beside its icon.
QIcon IconeTipoMensagem(int tipo)
{
    QStyle* s = QApplication::style();
    switch (tipo) {
    case ntmErro: return s->standardIcon(QStyle::SP_MessageBoxCritical);
    case ntmObservacao:
    case ntmAviso: return s->standardIcon(QStyle::SP_MessageBoxWarning);
    case ntmSucesso: return s->standardIcon(QStyle::SP_DialogApplyButton);
    case ntmEmpresa: return s->standardIcon(QStyle::SP_DirHomeIcon);
    case ntmOutro: return s->standardIcon(QStyle::SP_FileIcon);
    default: return s->standardIcon(QStyle::SP_MessageBoxInformation);
    }
}
} // namespace Nutilui

TnFraArvoreMensagem::TnFraArvoreMensagem(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("nTreeMensagem"));
    setHeaderLabels({QStringLiteral("Mensagem")});
    setHeaderHidden(true);
}

// The observer captures this view, so it must be removed before the view goes; the model therefore
// has to be alive still, or have been detached with SetTree(nullptr).
TnFraArvoreMensagem::~TnFraArvoreMensagem() { SetTree(nullptr); }

void TnFraArvoreMensagem::SetTree(TnTreeMessager* tree)
{
    if (m_tree)
        m_tree->SetObservador({});
    m_tree = tree;
    if (m_tree)
        m_tree->SetObservador([this](const TnTreeMessager&, TnNoMensagem no) { AtualizarNo(no); });
    Atualizar();
}

int TnFraArvoreMensagem::TipoDoItem(const QTreeWidgetItem* item) { return item->data(0, Qt::UserRole).toInt(); }

void TnFraArvoreMensagem::Atualizar()
{
    clear();
    // clear() deletes the items, so the map must be emptied with it or it would keep dangling
    // pointers.
    m_itens.clear();
    if (!m_tree)
        return;
    // Parents need to come before their children here: a node whose parent has no item yet is
    // placed at the top level.
    for (const auto& no : m_tree->Nos())
        AtualizarNo(no.id);
}

// One node added or changed; a cleared model clears the view.
void TnFraArvoreMensagem::AtualizarNo(TnNoMensagem id)
{
    if (!m_tree)
        return;
    // Fewer nodes than items means the model was cleared and is filling again: with 5 items shown
    // and 1 node in the model, the old items go before the new one is added.
    if (m_tree->Count() == 0 || m_tree->Count() < m_itens.size()) {
        clear();
        m_itens.clear();
        if (m_tree->Count() == 0)
            return;
    }
    const TnTreeMessager::No* no = m_tree->FindNo(id);
    if (!no)
        return;
    // A known node is updated in place, which keeps its selection and expansion; its parent is
    // only read when the item is created.
    QTreeWidgetItem* item = m_itens.value(id, nullptr);
    if (!item) {
        QTreeWidgetItem* pai = m_itens.value(no->pai, nullptr);
        item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(this);
        m_itens.insert(id, item);
        // Opens the branch so that a newly arrived message is visible.
        if (pai)
            pai->setExpanded(true);
    }
    item->setText(0, no->texto);
    item->setIcon(0, Nutilui::IconeTipoMensagem(no->tipo));
    item->setData(0, Qt::UserRole, no->tipo);
}

TnFraListaMensagemQt::TnFraListaMensagemQt(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("nFraListaMensagem"));
    setRootIsDecorated(false);
    setHeaderLabels({QStringLiteral("Local"), QStringLiteral("Mensagem"), QStringLiteral("Linha")});
    // Otherwise the last column would also take spare width; it should all go to "Mensagem".
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(1, QHeaderView::Stretch);
    header()->resizeSection(0, 200);
    header()->resizeSection(2, 50);
}

TnFraListaMensagemQt::~TnFraListaMensagemQt() { SetLista(nullptr); }

void TnFraListaMensagemQt::SetLista(TnFraListaMensagem* lista)
{
    // As in the tree, the old model must let go of this view first, and passing null only detaches
    // and empties it.
    if (m_lista)
        m_lista->SetObservador({});
    m_lista = lista;
    if (m_lista)
        m_lista->SetObservador([this](const TnFraListaMensagem&) { Atualizar(); });
    Atualizar();
}

void TnFraListaMensagemQt::Atualizar()
{
    clear();
    if (!m_lista)
        return;
    for (const auto& i : m_lista->Itens()) {
        auto* item = new QTreeWidgetItem(this);
        item->setIcon(0, Nutilui::IconeTipoMensagem(i.tipo));
        item->setText(0, i.local);
        item->setText(1, i.mensagem);
        // Messages without a positive line number get a blank cell rather than a 0.
        item->setText(2, i.linha > 0 ? QString::number(i.linha) : QString());
        item->setData(0, Qt::UserRole, i.tipo);
    }
}
