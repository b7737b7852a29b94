// Drawing of a display panel of parameters.
#include "host/ui/NFraPainelParametrosQt_U.h"

#include "host/framework/NPainelParametros_U.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Draws a parameter panel as a group box with one captioned, read-only field per item. The
// constructor creates the fields once, and Atualizar then copies visibility, enabled state and
// texts from the model, which must outlive the widget.
TnFraPainelParametrosQt::TnFraPainelParametrosQt(TnPainelParametros* modelo, QWidget* parent)
    : QGroupBox(modelo->Caption(), parent), m_modelo(modelo)
{
    setObjectName(modelo->Name());
    auto* lay = new QHBoxLayout(this);
    // The stretch takes the spare width: placed first it pushes the columns to the right, placed
    // last to the left.
    if (modelo->DaDireita())
        lay->addStretch(1);
    for (const TnPainelParametros::Item& item : modelo->Itens()) {
        auto* coluna = new QVBoxLayout;
        auto* rotulo = new QLabel(item.caption, this);
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* e = new QLineEdit(this);
        e->setObjectName(item.alias);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        e->setToolTip(item.hint);
        rotulo->setBuddy(e);
        coluna->addWidget(rotulo);
        coluna->addWidget(e);
        lay->addLayout(coluna);
    }
    if (!modelo->DaDireita())
        lay->addStretch(1);
    Atualizar();
}

void TnFraPainelParametrosQt::Atualizar()
{
    setVisible(m_modelo->Visible());
    setEnabled(m_modelo->Enabled());
    // Fields are found by the alias they were named with, so an item without a field is skipped.
    for (const TnPainelParametros::Item& item : m_modelo->Itens())
        if (auto* e = findChild<QLineEdit*>(item.alias))
            e->setText(item.texto);
}
