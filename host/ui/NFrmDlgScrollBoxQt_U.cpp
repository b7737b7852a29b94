// Drawing of the scroll-box dialog.
#include "host/ui/NFrmDlgScrollBoxQt_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/data/Nutildicionario_U.h"
#include "host/framework/NFrmDlgScrollBox_U.h"
#include "host/ui/NDialogosQt_U.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// Draws a form of fields, one row each with an editor, an optional button and a description, over
// a model the caller owns and that must outlive the dialog. What the user finishes typing goes to
// the model through Digitar, and a button through PressionarBotao; Carregar then reads the rows
// back, so the model decides what is shown. OK passes on the pending edits before confirming the
// model, and cancel tells the model before closing. Instalar registers the dialog as the way such
// a model is shown.
TnFrmDlgScrollBoxQt::TnFrmDlgScrollBoxQt(TnFrmDlgScrollBox* modelo, QWidget* parent) : QDialog(parent), m_modelo(modelo)
{
    setObjectName(QStringLiteral("nFrmDlgScrollBox"));
    setWindowTitle(modelo->Caption());
    resize(modelo->Largura(), modelo->Altura());
    auto* lay = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("nScrollBox"));
    scroll->setWidgetResizable(true);
    auto* corpo = new QWidget(scroll);
    auto* form = new QFormLayout(corpo);
    for (const QString& campo : modelo->Campos()) {
        TField* f = modelo->DataSet()->FindField(campo);
        auto* linha = new QWidget(corpo);
        auto* h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        auto* e = new QLineEdit(linha);
        e->setObjectName(QStringLiteral("ed") + campo);
        e->setReadOnly(modelo->SomenteLeitura(campo));
        h->addWidget(e, 1);
        if (modelo->TemBotao(campo)) {
            auto* b = new QToolButton(linha);
            b->setText(QStringLiteral("…"));
            b->setObjectName(QStringLiteral("btn") + campo);
            h->addWidget(b);
            connect(b, &QToolButton::clicked, this, [this, campo] {
                // An error of the model is shown here, since it must not leave a Qt slot. The
                // reload follows in both cases, so the row shows what the model really holds.
                try {
                    m_modelo->PressionarBotao(campo);
                } catch (const std::exception& ex) {
                    Nutilui::MostrarErro(ex, this);
                }
                Carregar();
            });
        }
        auto* d = new QLabel(linha);
        d->setObjectName(QStringLiteral("lblDescr") + campo);
        h->addWidget(d, 1);
        // A name the dataset does not have still gets its row, labelled with the name itself.
        form->addRow(f ? Nutildicionario::CaptionCampo(*f) : campo, linha);
        connect(e, &QLineEdit::editingFinished, this, [this, campo, e] {
            // editingFinished also comes when the user merely leaves the box, and OK emits it for
            // each row. Comparing with the model's text keeps an unchanged field from being typed
            // again.
            if (m_carregando || e->isReadOnly() || e->text() == m_modelo->Texto(campo))
                return;
            try {
                m_modelo->Digitar(campo, e->text());
            } catch (const std::exception& ex) {
                Nutilui::MostrarErro(ex, this);
            }
            // The whole form is reloaded, not just this row, because one value can change the
            // text, description or read-only state of others. After an error this also brings the
            // model's text back.
            Carregar();
        });
        m_linhas.push_back({campo, e, d});
    }
    scroll->setWidget(corpo);
    lay->addWidget(scroll, 1);
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    bb->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    lay->addWidget(bb);
    connect(bb, &QDialogButtonBox::accepted, this, [this] {
        // The editor still in use may not have finished its edit when OK is triggered from the
        // keyboard. Emitting the signal runs the slot above, so the text reaches the model before
        // Confirmar.
        for (const Linha& l : m_linhas)
            emit l.editor->editingFinished();
        m_modelo->Confirmar();
        accept();
    });
    connect(bb, &QDialogButtonBox::rejected, this, [this] {
        m_modelo->Cancelar();
        reject();
    });
    Carregar();
    // The focus is set after Carregar, once the rows are filled. An empty or unknown field name
    // leaves Qt's own choice of focus.
    if (QLineEdit* foco = modelo->CampoFoco().isEmpty() ? nullptr : Editor(modelo->CampoFoco()))
        foco->setFocus();
}

QLineEdit* TnFrmDlgScrollBoxQt::Editor(const QString& campo) const
{
    for (const Linha& l : m_linhas)
        if (l.campo.compare(campo, Qt::CaseInsensitive) == 0)
            return l.editor;
    return nullptr;
}

// Read-only is asked again at each load, as it may depend on the other values. m_carregando keeps
// the edit slot from taking these texts as typed ones.
void TnFrmDlgScrollBoxQt::Carregar()
{
    m_carregando = true;
    for (const Linha& l : m_linhas) {
        l.editor->setText(m_modelo->Texto(l.campo));
        l.editor->setReadOnly(m_modelo->SomenteLeitura(l.campo));
        l.descricao->setText(m_modelo->Descricao(l.campo));
    }
    m_carregando = false;
}

std::function<bool(TnFrmDlgScrollBox&)> TnFrmDlgScrollBoxQt::Instalar()
{
    // The dialog lives only while exec runs, and the answer comes from the model, not from exec's
    // result: it is true when the model says it was confirmed.
    return TnFrmDlgScrollBox::SetExibidor([](TnFrmDlgScrollBox& modelo) {
        TnFrmDlgScrollBoxQt dlg(&modelo, Nutilui::JanelaAtiva());
        TnDialogosQt::AoExibir(&dlg);
        dlg.exec();
        return modelo.Confirmado();
    });
}
