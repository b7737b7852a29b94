// Tool buttons, field editor hooks, separators and cards on screen.
#include "host/ui/NControlesFormQt_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NEstiloQt_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmVisual_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NPainelGrades_U.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Nutilui {

void LigarToolButton(TnFrmVisual* form, QAction* botao, TnAction* acao)
{
    if (!acao)
        return;
    QList<QKeySequence> teclas;
    auto incluir = [&teclas](const QString& texto) {
        const QKeySequence k = QKeySequence::fromString(texto);
        if (k.isEmpty())
            return;
        teclas << k;
        // the host's "Enter" is the main keyboard's key as well as the keypad's
        if (k.count() == 1 && k[0].key() == Qt::Key_Enter)
            teclas << QKeySequence(QKeyCombination(k[0].keyboardModifiers(), Qt::Key_Return));
    };
    incluir(acao->ShortCut);
    for (const QString& t : acao->SecondaryShortCuts)
        incluir(t);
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
            // "Nova Conta no Grupo\Grupo 1": the item under a submenu of that caption
            QStringList caminho = item.caption.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
            const QString caption = caminho.isEmpty() ? item.caption : caminho.takeLast();
            QMenu* destino = menu;
            for (const QString& nivel : caminho) {
                QMenu* sub = nullptr;
                for (QAction* a : destino->actions())
                    if (a->menu() && a->text() == nivel)
                        sub = a->menu();
                destino = sub ? sub : destino->addMenu(nivel);
            }
            if (item.separador)
                destino->addSeparator();
            QAction* q = destino->addAction(caption);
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
                if (m_modelo->Eventos().CampoAtual().compare(m_campo, Qt::CaseInsensitive) == 0)
                    m_modelo->Eventos().SairCampo();   // writes the editor first (GravarEditorPendente)
                else if (m_gravar)
                    m_gravar();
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

QTabWidget* CriarPageControlQt(Nutilform::TnPageControl* pc,
                               const std::function<QWidget*(Nutilform::TnTabSheet*)>& conteudo, QWidget* pai)
{
    auto* abas = new QTabWidget(pai);
    abas->setObjectName(pc->Name());
    for (Nutilform::TnTabSheet* tab : pc->Paginas()) {
        QWidget* w = conteudo ? conteudo(tab) : nullptr;
        if (!w)
            w = new QWidget(abas);
        if (w->objectName().isEmpty())
            w->setObjectName(tab->Name());
        abas->addTab(w, tab->Caption());
    }
    abas->setCurrentIndex(pc->PaginaAtiva());
    // the page set by code shows
    Nutilform::TnForm* modelo = pc->Form();
    const int observador = modelo->Observar([pc, abas](Nutilform::TnForm&, Nutilform::TnControleForm*) {
        AtualizarPageControlQt(pc, abas);
    });
    QObject::connect(abas, &QObject::destroyed, [modelo, observador] { modelo->DeixarDeObservar(observador); });
    QObject::connect(abas, &QTabWidget::currentChanged, abas, [pc, abas](int i) {
        if (i < 0 || i == pc->PaginaAtiva())
            return;
        bool mudou = false;
        try {
            mudou = pc->SetPaginaAtiva(i);
        } catch (const std::exception& e) {
            MostrarErro(e, abas);
        }
        if (!mudou || pc->PaginaAtiva() != i) {
            const QSignalBlocker bloqueio(abas);
            abas->setCurrentIndex(pc->PaginaAtiva());
        }
    });
    return abas;
}

void AtualizarPageControlQt(Nutilform::TnPageControl* pc, QTabWidget* abas)
{
    const auto paginas = pc->Paginas();
    for (int i = 0; i < int(paginas.size()) && i < abas->count(); ++i) {
        abas->setTabVisible(i, paginas[size_t(i)]->Visible());
        abas->setTabText(i, paginas[size_t(i)]->Caption());
    }
    if (abas->currentIndex() != pc->PaginaAtiva()) {
        const QSignalBlocker bloqueio(abas);
        abas->setCurrentIndex(pc->PaginaAtiva());
    }
}

namespace {
int IndiceAba(const QTabWidget* abas, const Nutilform::TnTabSheet* tab)
{
    for (int i = 0; tab && i < abas->count(); ++i)
        if (abas->tabText(i) == tab->Caption())
            return i;
    return -1;
}
} // namespace

void LigarPageControlQt(Nutilform::TnPageControl* pc, QTabWidget* abas)
{
    auto mostrar = [pc, abas] {
        const int i = IndiceAba(abas, pc->TabAtiva());
        if (i >= 0 && abas->currentIndex() != i) {
            const QSignalBlocker bloqueio(abas);
            abas->setCurrentIndex(i);
        }
    };
    Nutilform::TnForm* modelo = pc->Form();
    const int observador = modelo->Observar([pc, mostrar](Nutilform::TnForm&, Nutilform::TnControleForm* c) {
        if (c == pc)
            mostrar();
    });
    QObject::connect(abas, &QObject::destroyed, [modelo, observador] { modelo->DeixarDeObservar(observador); });
    QObject::connect(abas, &QTabWidget::currentChanged, abas, [pc, abas, mostrar](int i) {
        const auto paginas = pc->Paginas();
        for (auto* tab : paginas)
            if (IndiceAba(abas, tab) == i) {
                try {
                    pc->SetTabAtiva(tab);
                } catch (const std::exception& e) {
                    MostrarErro(e, abas);
                }
                mostrar();   // a refused change puts the tab back
                return;
            }
    });
}

QWidget* MontarPaginasProcesso(TnFrmVisual* form, QWidget* areaParametros)
{
    Nutilform::TnForm* modelo = form->Modelo();
    auto* painel = modelo->Find<Nutilform::TnPainel>(QStringLiteral("nScrollBoxParam"));
    auto* pagina = painel ? dynamic_cast<Nutilform::TnTabSheet*>(painel->Parent()) : nullptr;
    auto* pc = pagina ? dynamic_cast<Nutilform::TnPageControl*>(pagina->Parent()) : nullptr;
    if (!pc)
        return areaParametros;
    return CriarPageControlQt(
        pc,
        [form, modelo, areaParametros, pagina](Nutilform::TnTabSheet* tab) -> QWidget* {
            if (tab == pagina)
                return areaParametros;
            auto* w = new QWidget;
            // "LadoALado": the page's grids side by side, each under its caption
            const bool lado = tab->Layout(QStringLiteral("LadoALado")).toBool();
            QBoxLayout* lay = lado ? static_cast<QBoxLayout*>(new QHBoxLayout(w)) : new QVBoxLayout(w);
            lay->setContentsMargins(0, 0, 0, 0);
            for (auto* det : modelo->ControlesDe<Nutilform::TnDetalhe>()) {
                if (det->Parent() != tab || det->SomenteInfo)
                    continue;
                auto* cad = dynamic_cast<TnDMClientDataSet*>(det->Instancia);
                if (!cad && Nutilform::ClasseRegistrada(det->Classe)) {
                    cad = dynamic_cast<TnDMClientDataSet*>(Nutilform::CriarDM(det->Classe, form->DM(), det->Sufixo));
                    det->Instancia = cad;
                }
                if (!cad)
                    continue;
                if (!cad->nClientDataSet->Active())
                    cad->Abrir();
                auto* frm = new TnFrmCadastro(cad, w, true);
                frm->setWindowFlags(Qt::Widget);
                lay->addWidget(frm);
            }
            for (auto* g : modelo->ControlesDe<Nutilform::TnGrade>()) {
                if (g->Parent() != tab)
                    continue;
                QWidget* grade = CriarGradeForm(g, w);
                if (grade && lado) {
                    auto* caixa = new QGroupBox(g->Caption(), w);
                    caixa->setObjectName(QStringLiteral("grp") + g->Name());
                    (new QVBoxLayout(caixa))->addWidget(grade);
                    grade = caixa;
                }
                if (grade)
                    lay->addWidget(grade, 1);
            }
            return w;
        },
        areaParametros->parentWidget());
}

namespace {
// Host colours are 0xBBGGRR.
QColor CorHost(const QVariant& cor)
{
    const uint c = cor.toUInt();
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
} // namespace

void AplicarCorFonteQt(QWidget* editor, const QVariant& cor)
{
    const char* const marca = "vornCorFonte";
    if (!cor.isValid() && !editor->property(marca).isValid())
        return;
    QPalette p = editor->palette();
    if (cor.isValid()) {
        p.setColor(QPalette::Text, CorHost(cor));
    } else {
        p.setColor(QPalette::Text, QApplication::palette(editor).color(QPalette::Text));
    }
    editor->setPalette(p);
    editor->setProperty(marca, cor);
}

QLabel* CriarRotuloQt(Nutilform::TnRotulo* rotulo, QWidget* pai)
{
    auto* l = new QLabel(rotulo->Caption(), pai);
    l->setObjectName(rotulo->Name());
    AplicarEstilo(l, rotulo->Estilo());
    // a long text (an SQL shown) wraps and may be selected and copied
    if (rotulo->Layout(QStringLiteral("quebrarLinha")).toBool()) {
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    return l;
}

void AtualizarRotulosQt(Nutilform::TnForm* modelo, QWidget* form)
{
    for (auto* r : modelo->ControlesDe<Nutilform::TnRotulo>())
        if (auto* l = form->findChild<QLabel*>(r->Name())) {
            l->setText(r->Caption());
            l->setVisible(r->Visible());
            AplicarEstilo(l, r->Estilo());
        }
}

QWidget* CriarPainelQt(TnFrmVisual* form, Nutilform::TnPainel* painel,
                       const std::function<QWidget*(const QString&, QWidget*)>& editor, QWidget* pai)
{
    Nutilform::TnForm* modelo = form->Modelo();
    auto* w = new QFrame(pai);
    w->setObjectName(painel->Name());
    w->setFrameShape(QFrame::StyledPanel);
    auto* lay = new QHBoxLayout(w);
    for (const QString& campo : painel->Layout(QStringLiteral("Campos")).toStringList())
        if (QWidget* e = editor ? editor(campo, w) : nullptr)
            lay->addWidget(e);
    // "DaDireita": the labels at the right edge
    const bool direita = painel->Layout(QStringLiteral("DaDireita")).toBool();
    if (direita)
        lay->addStretch(1);
    for (auto* r : modelo->ControlesDe<Nutilform::TnRotulo>())
        if (r->Parent() == painel && r->Campo.isEmpty())
            lay->addWidget(CriarRotuloQt(r, w));
    if (!direita)
        lay->addStretch(1);
    // small grids drawn as every grid of a form (styles, footer sums, CSV, printing)
    for (auto* g : modelo->ControlesDe<Nutilform::TnGrade>()) {
        if (g->Parent() != painel)
            continue;
        if (TnFrmResultadoGrid* grade = CriarGradeForm(g, w)) {
            grade->setMaximumHeight(200);
            lay->addWidget(grade, 1);
        }
    }
    w->setVisible(painel->Visible());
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
