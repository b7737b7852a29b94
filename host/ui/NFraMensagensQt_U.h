// Message views of processes: the message tree (nodes with kind icons) and the message
// list ("Local", "Mensagem", "Linha"), each following its host model.
#pragma once

#include "host/framework/NMensagem_U.h"

#include <QHash>
#include <QIcon>
#include <QTreeWidget>

namespace Nutilui {
// Icon of a message kind (error, warning, information, success, company).
QIcon IconeTipoMensagem(int tipo);
} // namespace Nutilui

class TnFraArvoreMensagem : public QTreeWidget
{
public:
    explicit TnFraArvoreMensagem(QWidget* parent = nullptr);
    ~TnFraArvoreMensagem() override;
    void SetTree(TnTreeMessager* tree);
    // Rebuilds from the model.
    void Atualizar();
    // Kind shown by an item (Qt::UserRole).
    static int TipoDoItem(const QTreeWidgetItem* item);

private:
    void AtualizarNo(TnNoMensagem id);
    TnTreeMessager* m_tree = nullptr;
    QHash<TnNoMensagem, QTreeWidgetItem*> m_itens;
};

class TnFraListaMensagemQt : public QTreeWidget
{
public:
    explicit TnFraListaMensagemQt(QWidget* parent = nullptr);
    ~TnFraListaMensagemQt() override;
    void SetLista(TnFraListaMensagem* lista);
    void Atualizar();

private:
    TnFraListaMensagem* m_lista = nullptr;
};
