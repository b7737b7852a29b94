// Tool buttons, field editor hooks, separators and cards on screen.
#include "host/ui/NControlesFormQt_U.h"

#include "host/framework/NAction_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/ui/NFrmVisual_U.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Nutilui {

void LigarToolButton(TnFrmVisual* form, QAction* botao, TnAction* acao)
{
    if (!acao)
        return;
    QList<QKeySequence> teclas;
    if (!acao->ShortCut.isEmpty())
        teclas << QKeySequence::fromString(acao->ShortCut);
    for (const QString& t : acao->SecondaryShortCuts)
        teclas << QKeySequence::fromString(t);
    teclas.removeIf([](const QKeySequence& k) { return k.isEmpty(); });
    if (!teclas.isEmpty()) {
        botao->setShortcuts(teclas);
        botao->setShortcutContext(Qt::WindowShortcut);
    }
    if (acao->ImageIndex >= 0)
        botao->setProperty("ImageIndex", acao->ImageIndex);
    Nutilform::TnForm* modelo = form->Modelo();
    for (auto* b : modelo->ControlesDe<Nutilform::TnToolButton>()) {
        if (b->Acao.compare(acao->Name, Qt::CaseInsensitive) != 0)
            continue;
        Nutilform::TnPopupMenu* popup = Nutilform::PopupDoToolButton(b);
        auto* tb = qobject_cast<QToolButton*>(form->BarraFerramentas()->widgetForAction(botao));
        if (!popup || !tb)
            continue;
        auto* menu = new QMenu(tb);
        menu->setObjectName(popup->Name());
        for (const auto& item : popup->Itens()) {
            if (item.separador)
                menu->addSeparator();
            QAction* q = menu->addAction(item.caption);
            q->setObjectName(item.acao);
            const QString nome = item.acao;
            QObject::connect(q, &QAction::triggered, form, [form, nome] { form->ExecutarAcao(nome); });
        }
        tb->setMenu(menu);
        tb->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

namespace {
// Focus and keys of one field's editor into the model's hooks.
class TFiltroCampo : public QObject
{
public:
    TFiltroCampo(QWidget* editor, Nutilform::TnForm* modelo, QString campo, std::function<void()> gravar,
                 std::function<void(const std::exception&)> erro)
        : QObject(editor), m_modelo(modelo), m_campo(std::move(campo)), m_gravar(std::move(gravar)),
          m_erro(std::move(erro))
    {
        setObjectName(QStringLiteral("nFiltroCampo"));
    }
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        try {
            switch (e->type()) {
            case QEvent::FocusIn:
                m_modelo->Eventos().EntrarCampo(m_campo);
                break;
            case QEvent::FocusOut:
                if (m_modelo->Eventos().CampoAtual().compare(m_campo, Qt::CaseInsensitive) == 0) {
                    if (m_gravar)
                        m_gravar();
                    m_modelo->Eventos().SairCampo();
                }
                break;
            case QEvent::KeyPress:
                return Tecla(qobject_cast<QLineEdit*>(alvo), static_cast<QKeyEvent*>(e));
            case QEvent::KeyRelease:
                Soltar(qobject_cast<QLineEdit*>(alvo), static_cast<QKeyEvent*>(e));
                break;
            default:
                break;
            }
        } catch (const std::exception& ex) {
            if (m_erro)
                m_erro(ex);
            return e->type() == QEvent::KeyPress;
        }
        return false;
    }

private:
    // A character key: the hook may consume (true) or replace it.
    bool Tecla(QLineEdit* le, QKeyEvent* k)
    {
        if (!le || k->text().isEmpty() || !k->text().at(0).isPrint())
            return false;
        Nutilform::TnEditorCampo ed{le->text(), le->cursorPosition()};
        const int original = k->text().at(0).unicode();
        const int tecla = m_modelo->Eventos().TeclarCampo(m_campo, ed, original, int(k->modifiers()));
        if (ed.texto != le->text())
            le->setText(ed.texto);
        if (tecla == 0)
            return true;
        if (tecla != original) {
            le->insert(QString(QChar(tecla)));
            emit le->textEdited(le->text());
            return true;
        }
        return false;
    }
    void Soltar(QLineEdit* le, QKeyEvent* k)
    {
        if (!le || !m_modelo->OnKeyUpCampo(m_campo))
            return;
        Nutilform::TnEditorCampo ed{le->text(), le->cursorPosition()};
        m_modelo->Eventos().SoltarTecla(m_campo, ed, k->key(), int(k->modifiers()));
        if (ed.texto != le->text()) {
            le->setText(ed.texto);
            emit le->textEdited(le->text());
        }
        le->setCursorPosition(ed.cursor);
    }
    Nutilform::TnForm* m_modelo;
    QString m_campo;
    std::function<void()> m_gravar;
    std::function<void(const std::exception&)> m_erro;
};
} // namespace

void LigarEventosCampo(QWidget* editor, Nutilform::TnForm* modelo, const QString& campo, std::function<void()> gravar,
                       std::function<void(const std::exception&)> erro)
{
    editor->installEventFilter(new TFiltroCampo(editor, modelo, campo, std::move(gravar), std::move(erro)));
}

void DesligarEventosCampo(QWidget* editor)
{
    for (QObject* f : editor->findChildren<QObject*>(QStringLiteral("nFiltroCampo"), Qt::FindDirectChildrenOnly))
        delete f;
}

QWidget* CriarSeparador(const QString& titulo, const QString& nome, QWidget* pai)
{
    auto* w = new QWidget(pai);
    w->setObjectName(nome);
    auto* lay = new QHBoxLayout(w);
    lay->setContentsMargins(0, 6, 0, 0);
    auto* l = new QLabel(titulo, w);
    l->setObjectName(QStringLiteral("lbl") + nome);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    auto* linha = new QFrame(w);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    lay->addWidget(l);
    lay->addWidget(linha, 1);
    return w;
}

QWidget* CriarCards(TnFrmVisual* form, Nutilform::TnPainel* painel, QWidget* pai)
{
    auto* w = new QFrame(pai);
    w->setObjectName(painel->Name());
    auto* lay = new QHBoxLayout(w);
    for (TnAction* a : form->Modelo()->Acoes().Acoes()) {
        if (!dynamic_cast<TnActAbrirCadastro*>(a) || !a->Visible())
            continue;
        auto* card = new QPushButton(a->Caption, w);
        card->setObjectName(a->Name);
        card->setMinimumSize(150, 60);
        card->setEnabled(a->Enabled());
        const QString nome = a->Name;
        QObject::connect(card, &QPushButton::clicked, form, [form, nome] { form->ExecutarAcao(nome); });
        lay->addWidget(card);
    }
    lay->addStretch(1);
    return w;
}

} // namespace Nutilui
