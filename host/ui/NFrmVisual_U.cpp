// Form model rendering shared by register and process forms.
#include "host/ui/NFrmVisual_U.h"

#include "host/ui/NEstiloQt_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NDM_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NPainelParametros_U.h"
#include "host/ui/NControlesFormQt_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFraPainelParametrosQt_U.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace Nutilui {
// Turns a form model into a dialog and keeps the two in step. The constructor takes or creates the
// model and observes it, MontarBase builds the toolbar and the top widgets, and ModeloMudou
// refreshes colour, widgets and buttons on a notification. Two maps carry this: m_widgets links
// model controls to widgets, and m_botoes links upper-case action names to buttons. Clicks go
// through ExecutarAcao, which checks the action's own state and the form's permission bits looked
// up here by name. Focus requests are numbered and applied later from the event loop. The
// functions at the end build date and search editors and format values.
unsigned BitAcaoPadrao(const QString& nome)
{
    static const QHash<QString, unsigned> bits{
        {QStringLiteral("ACTDATASETINSERT"), Nutilform::nafInsert}, {QStringLiteral("ACTDATASETEDIT"), Nutilform::nafEdit},
        {QStringLiteral("ACTDATASETDELETE"), Nutilform::nafDelete}, {QStringLiteral("ACTDATASETPOST"), Nutilform::nafPost},
        {QStringLiteral("ACTDATASETCANCEL"), Nutilform::nafCancel}, {QStringLiteral("ACTDATASETREFRESH"), Nutilform::nafRefresh},
        {QStringLiteral("ACTEXECUTAR"), Nutilform::nafExecutar}};
    // Zero marks a name outside the table; AcaoHabilitada then tests no permission bit.
    return bits.value(nome.toUpper(), 0u);
}
} // namespace Nutilui

namespace {
// Knows the same names as BitAcaoPadrao, in any letter case; another name gets the arrow.
QIcon IconeAcao(const QString& nome)
{
    QStyle* s = QApplication::style();
    const QString n = nome.toUpper();
    if (n == QLatin1String("ACTDATASETINSERT")) return s->standardIcon(QStyle::SP_FileIcon);
    if (n == QLatin1String("ACTDATASETEDIT")) return s->standardIcon(QStyle::SP_FileDialogContentsView);
    if (n == QLatin1String("ACTDATASETDELETE")) return s->standardIcon(QStyle::SP_TrashIcon);
    if (n == QLatin1String("ACTDATASETPOST")) return s->standardIcon(QStyle::SP_DialogSaveButton);
    if (n == QLatin1String("ACTDATASETCANCEL")) return s->standardIcon(QStyle::SP_DialogCancelButton);
    if (n == QLatin1String("ACTDATASETREFRESH")) return s->standardIcon(QStyle::SP_BrowserReload);
    if (n == QLatin1String("ACTEXECUTAR")) return s->standardIcon(QStyle::SP_MediaPlay);
    return s->standardIcon(QStyle::SP_ArrowRight);
}
} // namespace

TnFrmVisual::TnFrmVisual(TnDM* dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("nFrm") + (dm ? dm->ClassName() : QString()));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // A form the module already has is reused, so the dialog shows its current state.
    m_modelo = dm->Form() ? dm->Form() : dm->CriarForm();
    setWindowTitle(m_modelo->Caption());
    // The callback captures this dialog, so the observer number is kept for DesligarModelo to
    // remove it.
    m_observador = m_modelo->Observar([this](Nutilform::TnForm&, Nutilform::TnControleForm* c) { ModeloMudou(c); });
    AplicarCorFundo();
}

// Runs on each model notification, so the last applied colour is remembered and an unchanged one
// costs nothing.
void TnFrmVisual::AplicarCorFundo()
{
    if (!m_modelo)
        return;
    // the form's own fill; its editors and grids keep their base colour
    const int cor = m_modelo->CorFundo();
    if (cor == m_corFundoAplicada)
        return;
    m_corFundoAplicada = cor;
    QPalette p = palette();
    // When the form loses its colour, the application's window colour is put back.
    p.setColor(QPalette::Window, Nutilestilo::TemCor(cor) ? Nutilui::CorQt(cor) : QApplication::palette().color(QPalette::Window));
    setPalette(p);
    setAutoFillBackground(Nutilestilo::TemCor(cor));
}

TnFrmVisual::~TnFrmVisual() { DesligarModelo(); }

// Stops the callbacks and forgets the controls used as map keys; the model itself is not deleted.
// A second call does nothing harmful because the pointer is already null, so it can run before the
// destructor does.
void TnFrmVisual::DesligarModelo()
{
    if (m_modelo)
        m_modelo->DeixarDeObservar(m_observador);
    m_modelo = nullptr;
    m_widgets.clear();
}

// The form's own action wins over a menu action of the same name. Null means that neither list has
// it, or that the model was detached.
TnAction* TnFrmVisual::AcaoDoModelo(const QString& nome) const
{
    if (!m_modelo)
        return nullptr;
    if (TnAction* a = m_modelo->FindAction(nome))
        return a;
    return Nutilaction::AcoesMenu().Find(nome);
}

// Needs the model attached. The order of the blocks is the order on screen: toolbar, information
// bars, parameter panels, then containers.
void TnFrmVisual::MontarBase(QVBoxLayout* layout)
{
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("nToolBarForm"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(m_toolbar);
    if (!m_modelo->ActionsEscondidas())
        for (TnAction* a : m_modelo->Acoes().Acoes())
            CriarToolButton(a->Name, a->Caption, a->Hint);
    // Buttons placed in the model are added even when the action list is hidden; an action that
    // already has a button does not get a second one.
    for (auto* b : m_modelo->ControlesDe<Nutilform::TnToolButton>())
        if (!m_botoes.contains(b->Acao.toUpper()))
            CriarToolButton(b->Acao, b->Caption(), b->Hint(), b->NovoGrupo);
    m_topo = new QVBoxLayout;
    layout->addLayout(m_topo);
    for (auto* info : m_modelo->ControlesDe<Nutilform::TnBarraInformacao>()) {
        auto* l = new QLabel(info->Texto(), this);
        l->setObjectName(info->Name());
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("background: #fff8dc; border: 1px solid #e0c97f; padding: 4px"));
        if (const int altura = info->Layout(QStringLiteral("height")).toInt(); altura > 0)
            l->setMinimumHeight(altura);
        m_topo->addWidget(l);
        m_widgets.insert(info, l);
    }
    for (auto* painel : m_modelo->ControlesDe<TnPainelParametros>())
        if (!painel->Parent()) {
            auto* w = new TnFraPainelParametrosQt(painel, this);
            m_topo->addWidget(w);
            m_widgets.insert(painel, w);
        }
    for (auto* wc : m_modelo->ControlesDe<Nutilform::TnWidgetContainer>()) {
        auto* box = new QGroupBox(wc->Caption(), this);
        box->setObjectName(wc->Name());
        // The box starts empty; AtualizarWidgets fills this layout with the container's items.
        new QHBoxLayout(box);
        m_topo->addWidget(box);
        m_widgets.insert(wc, box);
    }
    // The first fill is done by hand and must follow the insertions above, since it walks the
    // maps.
    AtualizarWidgets();
    AtualizarAcoes();
}

QAction* TnFrmVisual::CriarToolButton(const QString& acao, const QString& caption, const QString& hint, bool novoGrupo)
{
    if (!m_toolbar)
        return nullptr;
    if (novoGrupo && !m_toolbar->actions().isEmpty())
        m_toolbar->addSeparator();
    QAction* q = m_toolbar->addAction(IconeAcao(acao), caption);
    // Keeps the name as written: AtualizarAcoes finds the action through it, while the map key is
    // upper case.
    q->setObjectName(acao);
    q->setToolTip(hint.isEmpty() ? caption : hint);
    // The slot holds the name, not the action, so the action is looked up again at each click.
    connect(q, &QAction::triggered, this, [this, acao] { ExecutarAcao(acao); });
    m_botoes.insert(acao.toUpper(), q);
    Nutilui::LigarToolButton(this, q, AcaoDoModelo(acao));
    return q;
}

// Returns false when the action is missing, disabled or fails; a failure is reported through
// TratarErro and does not reach the caller.
bool TnFrmVisual::ExecutarAcao(const QString& nome)
{
    TnAction* a = AcaoDoModelo(nome);
    if (!a || !AcaoHabilitada(nome, a))
        return false;
    try {
        // Inside the try block, so an exception thrown here is reported and the action does not
        // run.
        AntesAcao();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The destructor restores the cursor while the exception unwinds, before the handler opens
        // its message, so the message is not shown under the wait cursor.
        struct Cursor { ~Cursor() { QApplication::restoreOverrideCursor(); } } cursor;
        a->Execute();
        DepoisAcao(nome);
    } catch (const std::exception& e) {
        TratarErro(e);
        AtualizarAcoes();
        return false;
    }
    AtualizarAcoes();
    return true;
}

// Both arguments must agree and the action must not be null. Without the nafPost bit,
// ACTDATASETPOST is off even if its action is enabled, while a name outside the table depends on
// Enabled alone.
bool TnFrmVisual::AcaoHabilitada(const QString& nome, TnAction* acao) const
{
    if (!acao->Enabled())
        return false;
    const unsigned bit = Nutilui::BitAcaoPadrao(nome);
    return bit == 0 || (m_modelo->ActionsPermitidas() & bit) != 0;
}

void TnFrmVisual::AtualizarAcoes()
{
    for (auto it = m_botoes.cbegin(); it != m_botoes.cend(); ++it) {
        TnAction* a = AcaoDoModelo(it.value()->objectName());
        // A button whose action is not found stays visible but disabled.
        it.value()->setEnabled(a && AcaoHabilitada(it.value()->objectName(), a));
        it.value()->setVisible(!a || a->Visible());
        if (a && !a->Caption.isEmpty() && it.value()->text() != a->Caption)
            it.value()->setText(a->Caption);   // a renamed action
    }
}

// Copies the state of the model into the widgets, whatever changed; nothing is read back from
// them.
void TnFrmVisual::AtualizarWidgets()
{
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
        Nutilform::TnControleForm* c = it.key();
        QWidget* w = it.value();
        w->setVisible(c->Visible());
        w->setEnabled(c->Enabled());
        if (auto* info = dynamic_cast<Nutilform::TnBarraInformacao*>(c)) {
            // The cast holds because MontarBase creates a QLabel for this kind of control.
            static_cast<QLabel*>(w)->setText(info->Texto());
            Nutilui::AplicarEstilo(w, info->Estilo());
            // Overrides the visibility set above: a bar without text is hidden even when its
            // control is visible.
            w->setVisible(c->Visible() && !info->Texto().isEmpty());
        } else if (auto* painel = dynamic_cast<TnFraPainelParametrosQt*>(w)) {
            painel->Atualizar();
        } else if (auto* wc = dynamic_cast<Nutilform::TnWidgetContainer*>(c)) {
            QLayout* lay = w->layout();
            // The items are rebuilt from nothing. takeAt hands over the layout item only, so the
            // label and the item are deleted separately.
            while (QLayoutItem* item = lay->takeAt(0)) {
                delete item->widget();
                delete item;
            }
            auto* cad = dynamic_cast<TnDMClientDataSet*>(m_dm);
            for (const auto& item : wc->Itens()) {
                QVariant valor = item.valor;
                // The expression replaces the fixed value only when the module has an open
                // dataset; otherwise item.valor is shown.
                if (!item.expressao.isEmpty() && cad && cad->nClientDataSet->Active()) {
                    try {
                        valor = TnExpressao::Avaliar(item.expressao, TnContextoDataSet(cad->nClientDataSet.get()));
                    } catch (const std::exception&) {
                        // A failing expression leaves the value blank instead of opening a message
                        // at every refresh.
                        valor = QVariant();
                    }
                }
                // Both texts go into one arg call, so a "%2" inside a caption is not taken for a
                // placeholder.
                auto* l = new QLabel(QStringLiteral("<b>%1</b><br>%2").arg(item.caption.toHtmlEscaped(),
                                                                              Nutilui::HtmlEstilo(valor.toString(), item.estilo)),
                                     w);
                l->setObjectName(item.nome);
                lay->addWidget(l);
            }
        }
    }
}

// Reads the model rather than the labels, so it does not depend on MontarBase.
QString TnFrmVisual::TextoInformacao() const
{
    QStringList t;
    for (auto* info : m_modelo->ControlesDe<Nutilform::TnBarraInformacao>())
        if (info->Visible())
            t << info->Texto();
    return t.join(QLatin1Char('\n'));
}

void TnFrmVisual::ModeloMudou(Nutilform::TnControleForm*)
{
    AplicarCorFundo();
    AtualizarWidgets();
    AtualizarAcoes();
    // the module closes its form by code
    if (m_modelo && m_modelo->Eventos().FechamentoPedido() && isVisible()) {
        // done hides the dialog, so the visibility test keeps a later notification from closing it
        // again.
        m_confirmado = m_modelo->Eventos().Confirmado();
        done(m_confirmado ? QDialog::Accepted : QDialog::Rejected);
    }
    // after the event that asked for it (a field left with Tab moves the focus on first)
    if (m_modelo && m_modelo->Eventos().PedidoFoco().numero != m_focoAplicado)
        QTimer::singleShot(0, this, [this] { AplicarFoco(); });
}

void TnFrmVisual::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_modelo)
        m_modelo->Eventos().Exibido();
    // Picks up a request made before the dialog was visible, which AplicarFoco leaves pending.
    QTimer::singleShot(0, this, [this] { AplicarFoco(); });
}

void TnFrmVisual::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (m_modelo)
        m_modelo->Eventos().FormResize(width(), height());
}

// Answers for grids only, with the first visible view of that object name; other targets give
// null.
QWidget* TnFrmVisual::WidgetDoFoco(Nutilform::TnAlvoFoco alvo, const QString& nome) const
{
    if (alvo != Nutilform::TnAlvoFoco::Grade)
        return nullptr;
    for (auto* v : findChildren<QAbstractItemView*>(nome))
        if (v->isVisible())
            return v;
    return nullptr;
}

void TnFrmVisual::AplicarFoco()
{
    if (!m_modelo || !isVisible())
        return;
    const Nutilform::TnPedidoFoco pedido = m_modelo->Eventos().PedidoFoco();
    if (pedido.numero == m_focoAplicado)
        return;
    // Marked before the search, so a request without a usable widget is not retried, and a
    // notification caused by the focus change does not apply it twice.
    m_focoAplicado = pedido.numero;
    QWidget* w = WidgetDoFoco(pedido.alvo, pedido.nome);
    if (w && w->isVisible() && w->isEnabled() && !w->hasFocus())
        w->setFocus(Qt::OtherFocusReason);
}

void TnFrmVisual::TratarErro(const std::exception& e) { Nutilui::MostrarErro(e, this); }

#include "host/core/Decimal.h"
#include "host/core/Formatacao_U.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QMenu>
#include <QWidgetAction>

namespace Nutilui {

// Regroups typed text as day, month and year without checking the calendar. "25122024" becomes
// "25/12/2024", and "5/3/2024" becomes "05/03/2024".
QString FormatarDataDigitada(const QString& texto)
{
    QString partes[3];
    int parte = 0;
    for (const QChar c : texto) {
        if (c.isDigit()) {
            // The slash comes with the third digit, not the second: "25" stays as it is and "251"
            // becomes "25/1".
            if (parte < 2 && partes[parte].size() == 2)
                ++parte;
            // A full year ends the reading, so further text is dropped.
            if (partes[parte].size() == (parte == 2 ? 4 : 2))
                break;
            partes[parte] += c;
        } else if ((c == u'/' || c == u'.' || c == u'-') && parte < 2 && !partes[parte].isEmpty()) {
            // A separator closes a one-digit part with a leading zero; one typed before any digit
            // of the part is ignored.
            partes[parte] = partes[parte].rightJustified(2, u'0');
            ++parte;
        }
    }
    QString r = partes[0];
    // Includes the part just opened, so a typed "25/" keeps its slash.
    for (int i = 1; i <= parte; ++i)
        r += u'/' + partes[i];
    return r;
}

QLineEdit* CriarEditorData(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    e->setMaxLength(10);
    // the slashes come with the digits; the cursor stays after the same digits
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& texto) {
        const QString novo = FormatarDataDigitada(texto);
        if (novo == texto)
            return;
        const int cursor = e->cursorPosition();
        // Counts the digits before the cursor. Deleting the slash of "25/12" leaves "2512" with
        // two digits before the cursor; the slash returns and the cursor is put after those two
        // digits, at 2.
        int digitos = 0;
        for (const QChar c : texto.left(cursor))
            digitos += c.isDigit() ? 1 : 0;
        // setText emits no textEdited, so this handler is not entered again; it also moves the
        // cursor to the end, which is why the position was read first.
        e->setText(novo);
        if (cursor >= texto.size())
            return;   // typed at the end: the cursor stays at the end
        int pos = 0;
        while (pos < novo.size() && digitos > 0)
            digitos -= novo[pos++].isDigit() ? 1 : 0;
        e->setCursorPosition(pos);
    });
    QAction* cal = e->addAction(QApplication::style()->standardIcon(QStyle::SP_FileDialogInfoView), QLineEdit::TrailingPosition);
    cal->setToolTip(QStringLiteral("Calendário"));
    QObject::connect(cal, &QAction::triggered, e, [e] {
        QMenu menu(e);
        auto* calendario = new QCalendarWidget(&menu);
        // A partial or impossible date is invalid, and the calendar then keeps its default day.
        const QDate atual = QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy"));
        if (atual.isValid())
            calendario->setSelectedDate(atual);
        auto* wa = new QWidgetAction(&menu);
        wa->setDefaultWidget(calendario);
        menu.addAction(wa);
        // Capturing by reference works because exec below keeps this frame alive until the menu
        // closes.
        QObject::connect(calendario, &QCalendarWidget::clicked, &menu, [&](const QDate& d) {
            e->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
            // setText emits neither signal, so both are sent by hand and listeners treat the
            // chosen day like a typed one.
            emit e->textEdited(e->text());
            emit e->editingFinished();
            menu.close();
        });
        menu.exec(e->mapToGlobal(QPoint(0, e->height())));
    });
    // the mask and a typed date show whole beside the calendar button
    const int texto = std::max(e->fontMetrics().horizontalAdvance(e->placeholderText()),
                               e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")));
    e->setMinimumWidth(texto + QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize) + 28);
    return e;
}

// Both slots keep a copy of aoBuscar, so the caller's object may go away; it must hold a function,
// as calling an empty one throws.
QLineEdit* CriarEditorBusca(QWidget* parent, const std::function<void()>& aoBuscar)
{
    auto* e = new QLineEdit(parent);
    QAction* busca = e->addAction(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                  QLineEdit::TrailingPosition);
    busca->setObjectName(QStringLiteral("actBuscar"));
    busca->setToolTip(QStringLiteral("Pesquisar (F2)"));
    QObject::connect(busca, &QAction::triggered, e, [aoBuscar] { aoBuscar(); });
    auto* atalho = new QAction(e);
    atalho->setShortcut(QKeySequence(Qt::Key_F2));
    // F2 acts only while this editor has the focus, so several search editors can share a window.
    atalho->setShortcutContext(Qt::WidgetShortcut);
    e->addAction(atalho);
    QObject::connect(atalho, &QAction::triggered, e, [aoBuscar] { aoBuscar(); });
    return e;
}

// An invalid or null value gives empty text. The format applies to Decimal and double values only;
// a date is written day first, and other types use their plain text.
QString TextoValor(const QVariant& v, const QString& formato)
{
    if (!v.isValid() || v.isNull())
        return QString();
    // The exact type is compared because canConvert alone would also accept a type that merely
    // converts to Decimal.
    if (v.canConvert<Decimal>() && v.metaType() == QMetaType::fromType<Decimal>())
        return formato.isEmpty() ? v.value<Decimal>().ToStringBR(2) : FormatFloat(formato, v.value<Decimal>());
    // Goes through Decimal so that a double is written the same way as a Decimal.
    if (v.metaType().id() == QMetaType::Double)
        return formato.isEmpty() ? Decimal::FromDouble(v.toDouble()).ToStringBR(2)
                                 : FormatFloat(formato, Decimal::FromDouble(v.toDouble()));
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

} // namespace Nutilui
