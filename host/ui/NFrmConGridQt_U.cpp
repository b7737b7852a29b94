// Drawing of consultation forms.
#include "host/ui/NFrmConGridQt_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/data/NDataSetProvider_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NFrmConGridPlanos_U.h"
#include "host/framework/NLookup_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NModeloDataSet_U.h"
#include "host/ui/Nutilui_U.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QFont>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Plan consultations: synthetic rows (titles) in bold.
class TnTitulosEmNegrito : public QIdentityProxyModel
{
public:
    // The proxy keeps rows and columns as they are, so a row number means the same in the source,
    // in the proxy and in the grid. That lets the grid hand its row numbers straight to the form
    // model.
    TnTitulosEmNegrito(TnFrmConGridPlanos* planos, QObject* parent) : QIdentityProxyModel(parent), m_planos(planos) {}
    // The bold font starts from the one the source gives. When the source has none, value<QFont>()
    // yields a default QFont, so titles keep the application's face and size and only gain weight.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::FontRole && m_planos->LinhaSintetica(index.row())) {
            QFont f = QIdentityProxyModel::data(index, role).value<QFont>();
            f.setBold(true);
            return f;
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    TnFrmConGridPlanos* m_planos;
};

// Montar reads the caption, the boxes, the filters and the selection mode once, so the model has
// to be complete before the dialog draws it. A setting that Atualizar does not copy has no effect
// on the widgets when changed later.
std::unique_ptr<TnFrmConGrid> ModeloPadrao(TnClientDataSet* ds, bool multi)
{
    auto m = std::make_unique<TnFrmConGrid>();
    m->SetMultiSelecao(multi);
    m->SetDataSet(ds);
    m->FormShow();
    return m;
}
} // namespace

// The model must not be null: Montar uses it from its first lines on. It is moved into the member
// before the body runs, and the dialog owns it from then on.
TnFrmConGridQt::TnFrmConGridQt(std::unique_ptr<TnFrmConGrid> modelo, QWidget* parent)
    : QDialog(parent), m_modelo(std::move(modelo))
{
    Montar();
}

TnFrmConGridQt::TnFrmConGridQt(TnClientDataSet* ds, QWidget* parent, bool multiSelecao)
    : QDialog(parent), m_modelo(ModeloPadrao(ds, multiSelecao))
{
    Montar();
}

namespace {
std::unique_ptr<TnFrmConGrid> ModeloEscolha(const TnEscolhaLinha& e)
{
    auto m = std::make_unique<TnFrmConGrid>();
    m->SetCaption(e.titulo);
    // rows stay in the dataset's order: the answer is a position in it
    m->SetOrdenavel(false);
    m->SetDataSet(e.dados);
    m->FormShow();
    return m;
}
} // namespace

// The request is read only while Montar runs. The dialog keeps no pointer to it, so texts and
// sizes are applied to the widgets there.
TnFrmConGridQt::TnFrmConGridQt(const TnEscolhaLinha& e, QWidget* parent) : QDialog(parent), m_modelo(ModeloEscolha(e))
{
    Montar(&e);
}

// The observer goes first, so that no notification reaches a dialog being taken apart. The grid
// model has no Qt parent and reads the cursor of m_modelo, so it is deleted here, before the
// members are destroyed and that cursor with them.
TnFrmConGridQt::~TnFrmConGridQt()
{
    m_modelo->DeixarDeObservar(m_observador);
    delete m_grid;
    m_grid = nullptr;
}

// Builds the widgets in an order that matters: the model's state is put into each box before its
// signal is connected, and the observer is registered last, because Atualizar touches the boxes,
// the quantity label, both the grid and its model, and the counting timer. With `escolha` the
// panel is still built but hidden, so Atualizar needs no separate path.
void TnFrmConGridQt::Montar(const TnEscolhaLinha* escolha)
{
    setObjectName(QStringLiteral("nFrmConGrid"));
    setProperty("classeForm", m_modelo->ClassName());
    setWindowTitle(m_modelo->Caption());
    auto* lay = new QVBoxLayout(this);

    auto* config = new QWidget(this);
    config->setObjectName(QStringLiteral("nPanelConfig"));
    auto* layConfig = new QHBoxLayout(config);
    layConfig->setContentsMargins(0, 0, 0, 0);
    for (const auto& caixa : m_modelo->CaixasConfig()) {
        auto* rotulo = new QLabel(caixa->caption, config);
        auto* cb = new QComboBox(config);
        cb->setObjectName(caixa->nome);
        cb->addItems(caixa->itens);
        cb->setCurrentIndex(caixa->indice);
        cb->setToolTip(caixa->hint);
        rotulo->setBuddy(cb);
        layConfig->addWidget(rotulo);
        layConfig->addWidget(cb);
        // The slot holds its own copy of the name and asks the model by it, since the loop
        // variable is gone when the user changes the box.
        const QString nome = caixa->nome;
        connect(cb, &QComboBox::currentIndexChanged, this, [this, nome](int i) {
            // Atualizar also moves these boxes. Without the flag, its changes would be sent back
            // to the model as if the user had made them.
            if (!m_atualizando)
                m_modelo->SetIndiceCaixa(nome, i);
        });
        if (!caixa->atalho.isEmpty()) {
            auto* atalho = new QShortcut(QKeySequence(caixa->atalho), this);
            const QString tecla = caixa->atalho;
            // The key goes to the model and not to the combo; the combo follows when Atualizar
            // copies the index back.
            connect(atalho, &QShortcut::activated, this, [this, tecla] { m_modelo->TeclaAtalho(tecla); });
        }
        m_caixas.emplace_back(nome, cb);
    }
    auto* rotuloPesquisa = new QLabel(QStringLiteral("Pesquisar"), config);
    m_pesquisa = new QComboBox(config);
    m_pesquisa->setObjectName(QStringLiteral("cbTipoPesquisa"));
    // The order of the items is part of the logic: index 1 is Inicio and index 0 is QualquerParte,
    // here and in Atualizar. A new item or another order needs both places changed.
    m_pesquisa->addItems({QStringLiteral("Em qualquer parte"), QStringLiteral("No início")});
    m_pesquisa->setToolTip(QStringLiteral("Onde o texto dos filtros deve aparecer no valor da coluna"));
    connect(m_pesquisa, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_atualizando)
            m_modelo->SetTipoPesquisa(i == 1 ? TnTipoPesquisa::Inicio : TnTipoPesquisa::QualquerParte);
    });
    layConfig->addWidget(rotuloPesquisa);
    layConfig->addWidget(m_pesquisa);
    layConfig->addStretch(1);
    m_quantidade = new QLabel(config);
    m_quantidade->setObjectName(QStringLiteral("lblQuantidade"));
    layConfig->addWidget(m_quantidade);
    lay->addWidget(config);
    // a choice shows the grid alone
    if (escolha)
        config->hide();

    auto* painel = new QHBoxLayout;
    painel->setObjectName(QStringLiteral("npFiltro"));
    lay->addLayout(painel);
    m_grid = new TnModeloDataSet(m_modelo->Cursor());
    m_grid->SetOrigemPaginas(m_modelo->DataSet());
    // Single shot, and started again at each change of text, so it fires only after 300 ms without
    // typing.
    m_adiamento = new QTimer(this);
    m_adiamento->setSingleShot(true);
    m_adiamento->setInterval(300);
    connect(m_adiamento, &QTimer::timeout, this, [this] { FiltrarAdiados(); });
    m_contagem = new QTimer(this);
    m_contagem->setSingleShot(true);
    // An interval of zero runs the count when control is back in the event loop, after the handler
    // that asked for it has ended. Several requests before that restart the same timer and give
    // one count.
    m_contagem->setInterval(0);
    connect(m_contagem, &QTimer::timeout, this, [this] {
        // The count runs inside a timer slot, where no caller could catch a failure and Qt does
        // not support exceptions passing through its event loop. The error is shown here and the
        // dialog goes on.
        try {
            m_modelo->ContarQuantidade();
        } catch (const std::exception& e) {
            Nutilui::MostrarErro(e, this);
        }
    });
    for (const TnFiltroColuna& f : m_modelo->Filtros()) {
        // A choice gets no filter boxes, so m_filtros stays empty and FiltroDoCampo answers
        // nullptr for it. Together with the sorting turned off, this keeps the grid's rows in step
        // with the dataset's positions.
        if (escolha)
            break;
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("edtFiltro") + f.campo);
        e->setPlaceholderText(f.caption);
        e->setClearButtonEnabled(true);
        painel->addWidget(e);
        m_filtros.emplace_back(f.campo, e);
        const QString campo = f.campo;
        connect(e, &QLineEdit::textChanged, this, [this, campo](const QString& t) {
            if (m_atualizando)
                return;
            TnClientDataSet* origem = m_modelo->DataSet();
            // A selection not filtered by the database takes the text at once. The other kind goes
            // through the waiting list below.
            if (!origem || !Nutildata::SelecaoFiltradaNoBanco(*origem)) {
                m_modelo->SetFiltro(campo, t);
                return;
            }
            // One entry per field, holding its latest text: typing "a", "ab", "abc" without a
            // pause leaves one entry, and the model gets a single SetFiltro with "abc". Fields
            // typed in the same interval wait side by side.
            auto it = std::find_if(m_adiados.begin(), m_adiados.end(), [&](const auto& a) { return a.first == campo; });
            if (it != m_adiados.end())
                it->second = t;
            else
                m_adiados.emplace_back(campo, t);
            m_contagem->stop();   // the count of the rows about to be replaced
            m_adiamento->start();
        });
        // Enter applies the waiting texts without the pause; with nothing waiting, no filter is
        // set.
        connect(e, &QLineEdit::returnPressed, this, [this] { FiltrarAdiados(); });
    }
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("nDBGrid"));
    // The bold proxy is put in between only for a plan consultation that names its type field;
    // other forms show the grid model directly. Code that needs a field from a column keeps asking
    // m_grid, which works in both cases because the proxy does not move columns.
    if (auto* planos = dynamic_cast<TnFrmConGridPlanos*>(m_modelo.get()); planos && !planos->CampoTipo().isEmpty()) {
        auto* proxy = new TnTitulosEmNegrito(planos, m_grade);
        proxy->setSourceModel(m_grid);
        m_grade->setModel(proxy);
    } else {
        m_grade->setModel(m_grid);
    }
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(m_modelo->MultiSelecao() ? QAbstractItemView::ExtendedSelection
                                                        : QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    // A header that is not clickable emits no sectionClicked, so this line is what keeps a
    // fixed-order form from being sorted by the connection below.
    m_grade->horizontalHeader()->setSectionsClickable(m_modelo->Ordenavel());
    m_grade->verticalHeader()->hide();
    lay->addWidget(m_grade, 1);

    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    bb->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Selecionar"));
    bb->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    bb->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnConfirmar"));
    bb->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancelar"));
    if (escolha) {
        bb->button(QDialogButtonBox::Ok)->setText(escolha->captionConfirmar);
        bb->button(QDialogButtonBox::Cancel)->setVisible(escolha->exibirCancelar);
    }
    lay->addWidget(bb);
    connect(bb, &QDialogButtonBox::accepted, this, [this] { Confirmar(); });
    // The model is told before the dialog closes, so its state is settled when exec returns to the
    // caller.
    connect(bb, &QDialogButtonBox::rejected, this, [this] {
        m_modelo->Cancelar();
        reject();
    });
    connect(m_grade, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { EscolherLinha(i.row()); });
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        if (TField* f = m_grid->Campo(coluna))
            m_modelo->ClicarTitulo(f->FieldName());
    });
    // The number returned is kept for the destructor. Atualizar is then called once by hand for
    // the first drawing, since changes made before the registration were not notified to this
    // dialog.
    m_observador = m_modelo->Observar([this](TnFrmConGrid&) { Atualizar(); });
    Atualizar();
    if (escolha) {
        // widths in characters, narrowed alike when together they pass the dialog's width
        const int letra = m_grade->fontMetrics().averageCharWidth();
        std::vector<int> larguras;
        int total = 0;
        for (int c = 0; c < m_grid->columnCount(); ++c) {
            TField* f = m_grid->Campo(c);
            // A field 10 characters wide, with letters of 7 pixels, gets 10 * 7 + 12 = 82. A
            // column without a field or a display width counts as 0 and keeps the header's own
            // width.
            larguras.push_back(f && f->DisplayWidth > 0 ? f->DisplayWidth * letra + 12 : 0);
            total += larguras.back();
        }
        // Without a requested width, the room equals the total and nothing is narrowed.
        const int cabe = escolha->largura > 0 ? escolha->largura - 40 : total;
        // Example: widths 300 and 500 make 800; with a dialog of 640 the room is 600, so they
        // become 300 * 600 / 800 = 225 and 375. The multiplication comes before the division,
        // because 600 / 800 in integers would be 0.
        for (int c = 0; c < int(larguras.size()); ++c)
            if (larguras[c] > 0)
                m_grade->setColumnWidth(c, total > cabe ? larguras[c] * cabe / total : larguras[c]);
        m_grade->setWordWrap(false);
    }
    if (escolha && escolha->largura > 0 && escolha->altura > 0)
        resize(escolha->largura, escolha->altura);
    else
        resize(720, 460);
}

// Copies the model's state into the widgets, the opposite way of the slots in Montar. It runs at
// each notification, so it has to leave the user's typing and selection alone where nothing
// changed.
void TnFrmConGridQt::Atualizar()
{
    m_atualizando = true;
    for (const auto& [nome, cb] : m_caixas)
        if (const TnCaixaConfig* c = m_modelo->CaixaConfig(nome); c && cb->currentIndex() != c->indice)
            cb->setCurrentIndex(c->indice);
    // setText moves the caret to the end, so a box that already shows the model's text is left
    // untouched; otherwise typing in the middle of a word would lose its place.
    for (const auto& [campo, e] : m_filtros)
        if (e->text() != m_modelo->Filtro(campo))
            e->setText(m_modelo->Filtro(campo));
    m_pesquisa->setCurrentIndex(m_modelo->TipoPesquisa() == TnTipoPesquisa::Inicio ? 1 : 0);
    m_atualizando = false;
    m_quantidade->setText(m_modelo->TextoQuantidade());
    // The label shows what the model has now; the pending count is asked later by the timer and
    // not inside this notification.
    if (m_modelo->QuantidadePendente())
        m_contagem->start();
    // The first row is selected only when nothing is, so that a row is ready for confirming and a
    // selection still standing survives the update.
    if (m_grade && m_grid->rowCount() > 0 && !m_grade->selectionModel()->hasSelection())
        m_grade->selectRow(0);
}

TnClientDataSet* TnFrmConGridQt::Cursor() const { return m_modelo->Cursor(); }

QLineEdit* TnFrmConGridQt::FiltroDoCampo(const QString& campo) const
{
    for (const auto& [nome, e] : m_filtros)
        if (nome.compare(campo, Qt::CaseInsensitive) == 0)
            return e;
    return nullptr;
}

QComboBox* TnFrmConGridQt::CaixaConfig(const QString& nome) const
{
    for (const auto& [n, cb] : m_caixas)
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return cb;
    return nullptr;
}

// The text goes through textChanged, so over a selection the database filters it also waits for
// the timer. A field without a box is ignored, and setting the same text again emits nothing.
void TnFrmConGridQt::SetFiltro(const QString& campo, const QString& texto)
{
    if (QLineEdit* e = FiltroDoCampo(campo))
        e->setText(texto);
}

// The dialog closes only if the model takes the row; otherwise it stays open.
void TnFrmConGridQt::EscolherLinha(int linha)
{
    if (m_modelo->Escolher(linha))
        accept();
}

QVariantMap TnFrmConGridQt::LinhaEscolhida() const { return m_modelo->LinhaEscolhida(); }

std::vector<QVariantMap> TnFrmConGridQt::LinhasEscolhidas() const { return m_modelo->LinhasEscolhidas(); }

// The list is emptied by the swap before the model is called. With two fields waiting, a
// notification after the first lets Atualizar put the model's old text back in the second box; the
// local copy still holds what was typed, and the next SetFiltro applies it.
void TnFrmConGridQt::FiltrarAdiados()
{
    m_adiamento->stop();
    std::vector<std::pair<QString, QString>> adiados;
    adiados.swap(m_adiados);
    for (const auto& [campo, texto] : adiados)
        m_modelo->SetFiltro(campo, texto);
}

void TnFrmConGridQt::Confirmar()
{
    // the rows chosen are those shown
    m_adiamento->stop();
    // Applying the waiting texts here would replace the rows, and the selected row numbers would
    // then point at other records.
    m_adiados.clear();
    m_contagem->stop();
    std::vector<int> linhas;
    // Qt does not promise an order for selectedRows; the numbers go to the model as they come. An
    // empty selection goes too, and the model's answer decides whether the dialog closes.
    for (const QModelIndex& i : m_grade->selectionModel()->selectedRows())
        linhas.push_back(i.row());
    if (m_modelo->EscolherLinhas(linhas))
        accept();
}

int TnFrmConGridQt::LinhaSelecionada() const
{
    const QModelIndexList linhas = m_grade->selectionModel()->selectedRows();
    return linhas.isEmpty() ? -1 : linhas.front().row();
}

// Answers a 0-based position in the dataset. An empty or absent dataset gives -1 without showing
// anything.
int TnFrmConGridQt::EscolherLinha(const TnEscolhaLinha& e, QWidget* parent)
{
    if (!e.dados || e.dados->IsEmpty())
        return -1;
    TnFrmConGridQt dlg(e, parent);
    TnDialogosQt::AoExibir(&dlg);
    const bool confirmado = dlg.exec() == QDialog::Accepted;
    // Without a cancel button the request admits no refusal, so closing the window by other means
    // still answers the selected row.
    if (!confirmado && e.exibirCancelar)
        return -1;
    return dlg.LinhaSelecionada();
}

// `linhas` is written only on acceptance, and by copy, since the model holding the rows goes away
// with the dialog at the end of this function.
bool TnFrmConGridQt::Exibir(std::unique_ptr<TnFrmConGrid> modelo, QWidget* parent, std::vector<QVariantMap>& linhas)
{
    TnFrmConGridQt dlg(std::move(modelo), parent ? parent : Nutilui::JanelaAtiva());
    TnDialogosQt::AoExibir(&dlg);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    linhas = dlg.LinhasEscolhidas();
    return true;
}

bool TnFrmConGridQt::Escolher(const QString& classe, QVariantMap& linha, QWidget* parent, const QString& filtro)
{
    std::unique_ptr<TnFrmConGrid> modelo = Nutilform::CriarFormConsulta(classe);
    // The fixed filter is set before the dialog is built, so the first drawing already has it. A
    // filter of blanks counts as none.
    if (!filtro.trimmed().isEmpty())
        modelo->SetFiltroFixo(filtro);
    std::vector<QVariantMap> linhas;
    if (!Exibir(std::move(modelo), parent, linhas))
        return false;
    // A confirmation that brings no rows still answers true, with an empty map, so callers have to
    // expect one.
    linha = linhas.empty() ? QVariantMap() : linhas.front();
    return true;
}

bool TnFrmConGridQt::Escolher(const Nutilform::TnLookup& lookup, std::vector<QVariantMap>& linhas, QWidget* parent)
{
    return Exibir(lookup.CriarForm(), parent, linhas);
}
