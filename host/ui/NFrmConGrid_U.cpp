// Consultation forms.
#include "host/ui/NFrmConGrid_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/data/Nutildicionario_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NModeloDataSet_U.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Lets the user pick one or several rows of a dataset, working on a cloned cursor so that
// filtering, sorting and moving leave the caller's position alone. Typing in a box runs
// AtualizarFiltro, which switches the cursor's filter; the cursor then asks
// DoClientDataSetFilterRecord about its rows, and that asks the virtual CampoAceito for each
// filled box. A choice moves the cursor to the row, copies its fields into a map and closes, so
// the result no longer depends on the cursor. The static methods find the dataset of a class, run
// the dialog and hand the copies over. The dataset must not be null, as it is cloned before the
// body runs.
TnFrmConGrid::TnFrmConGrid(TnClientDataSet* ds, QWidget* parent, bool multiSelecao)
    : QDialog(parent), m_cursor(ds->CloneCursor(false)), m_multi(multiSelecao)
{
    setObjectName(QStringLiteral("nFrmConGrid"));
    setWindowTitle(QStringLiteral("Consulta"));
    auto* lay = new QVBoxLayout(this);
    auto* painel = new QHBoxLayout;
    painel->setObjectName(QStringLiteral("npFiltro"));
    lay->addLayout(painel);
    m_modelo = new TnModeloDataSet(m_cursor.get(), this);
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        TField* f = m_modelo->Campo(c);
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("edtFiltro") + f->FieldName());
        e->setPlaceholderText(Nutildicionario::CaptionCampo(*f, true));
        e->setClearButtonEnabled(true);
        painel->addWidget(e);
        m_filtros.emplace_back(f->FieldName(), e);
        connect(e, &QLineEdit::textChanged, this, [this] { AtualizarFiltro(); });
    }
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("nDBGrid"));
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(m_multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->verticalHeader()->hide();
    lay->addWidget(m_grade, 1);
    m_contagem = new QLabel(this);
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    bb->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Selecionar"));
    bb->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(m_contagem, 1);
    rodape->addWidget(bb);
    lay->addLayout(rodape);
    connect(bb, &QDialogButtonBox::accepted, this, [this] { Confirmar(); });
    connect(bb, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_grade, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { EscolherLinha(i.row()); });
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        // The flag is read at each click and not when connecting, which is why a subclass can turn
        // sorting off after this constructor has finished.
        if (!m_ordenavel)
            return;
        if (TField* f = m_modelo->Campo(coluna))
            m_cursor->SetIndexFieldNames(f->FieldName());
    });
    // The hook captures this dialog, so the destructor has to clear it. Going through the virtual
    // method lets subclasses change the acceptance.
    m_cursor->OnFilterRecord = [this](TnClientDataSet* d, bool& aceitar) { DoClientDataSetFilterRecord(d, aceitar); };
    // During construction a virtual call reaches this class's version, not a subclass's. The boxes
    // are still empty here, so the call just shows the rows, writes the count and selects the
    // first.
    AtualizarFiltro();
    resize(720, 460);
}

// The grid model reads m_cursor, and members are destroyed before QWidget deletes its children.
// Left to its Qt parent, the model would outlive the cursor, so it is deleted by hand first.
TnFrmConGrid::~TnFrmConGrid()
{
    if (m_cursor)
        m_cursor->OnFilterRecord = nullptr;
    delete m_modelo;
    m_modelo = nullptr;
}

QLineEdit* TnFrmConGrid::FiltroDoCampo(const QString& campo) const
{
    for (const auto& [nome, e] : m_filtros)
        if (nome.compare(campo, Qt::CaseInsensitive) == 0)
            return e;
    return nullptr;
}

void TnFrmConGrid::SetFiltro(const QString& campo, const QString& texto)
{
    if (QLineEdit* e = FiltroDoCampo(campo))
        e->setText(texto);
}

void TnFrmConGrid::AtualizarFiltro()
{
    bool algum = false;
    for (const auto& par : m_filtros)
        algum |= !par.second->text().trimmed().isEmpty();
    // Turning the filter off and on again has the rows tested against the new texts even when it
    // was already on. With the boxes blank it stays off and no row is tested.
    m_cursor->SetFiltered(false);
    if (algum)
        m_cursor->SetFiltered(true);
    // The count is taken after the filter is set, so it is the number of rows accepted. Filtering
    // may drop the old selection, hence the first row is selected again below.
    m_cursor->First();
    m_contagem->setText(QStringLiteral("%1 registro(s)").arg(m_cursor->RecordCount()));
    if (m_modelo->rowCount() > 0)
        m_grade->selectRow(0);
}

// The boxes add up: with "ana" in one and "10" in another, a row must pass both, and the first
// refusal ends the test. Blank boxes are skipped with the same trim as in AtualizarFiltro, and a
// name the dataset does not have refuses nothing.
void TnFrmConGrid::DoClientDataSetFilterRecord(TnClientDataSet* ds, bool& aceitar)
{
    aceitar = true;
    for (const auto& [nome, e] : m_filtros) {
        const QString t = e->text().trimmed();
        if (t.isEmpty())
            continue;
        TField* f = ds->FindField(nome);
        if (f && !CampoAceito(nome, f, t)) {
            aceitar = false;
            return;
        }
    }
}

bool TnFrmConGrid::CampoAceito(const QString&, TField* f, const QString& filtro) const
{
    // The comparison uses the text as displayed, not the stored value, so the user filters by what
    // the grid shows: "AN" accepts "Joana".
    return f->DisplayText().contains(filtro, Qt::CaseInsensitive);
}

// Reads the row the cursor stands on, so callers set RecNo first. The keys are the field names as
// the dataset spells them, and QVariantMap looks them up with case.
QVariantMap TnFrmConGrid::LinhaAtual() const
{
    QVariantMap linha;
    for (int i = 0; i < m_cursor->FieldCount(); ++i)
        linha.insert(m_cursor->Fields(i)->FieldName(), m_cursor->Fields(i)->Value());
    return linha;
}

void TnFrmConGrid::EscolherLinha(int linha)
{
    // A row outside the grid is ignored and the dialog stays open.
    if (linha < 0 || linha >= m_cursor->RecordCount())
        return;
    // Grid rows count from 0 and records from 1: row 0 is record 1.
    m_cursor->SetRecNo(linha + 1);
    m_escolhida = LinhaAtual();
    m_escolhidas = {m_escolhida};
    accept();
}

void TnFrmConGrid::Confirmar()
{
    const QModelIndexList linhas = m_grade->selectionModel()->selectedRows();
    // With nothing selected the dialog stays open, which also guarantees that front() below has an
    // element.
    if (linhas.isEmpty())
        return;
    if (!m_multi) {
        EscolherLinha(linhas.first().row());
        return;
    }
    m_escolhidas.clear();
    std::vector<int> ordem;
    for (const QModelIndex& i : linhas)
        ordem.push_back(i.row());
    // Qt gives the selected rows in no promised order. Sorted, they come out as the grid shows
    // them: rows 5 and 2 are read as records 3 and 6, and record 3 becomes the single chosen row.
    std::sort(ordem.begin(), ordem.end());
    for (int l : ordem) {
        m_cursor->SetRecNo(l + 1);
        m_escolhidas.push_back(LinhaAtual());
    }
    m_escolhida = m_escolhidas.front();
    accept();
}

namespace {
// Dataset of a class's consultation: its companion when declared, else its own rows.
TnClientDataSet* DataSetConsulta(const QString& classe)
{
    // The pointer returned still belongs to the data module, so callers must not delete it.
    TnDM* dm = Nutilform::CriarDM(classe);
    auto* cad = dynamic_cast<TnDMClientDataSet*>(dm);
    if (!cad)
        throw Exception(QStringLiteral("A classe \"%1\" não tem consulta.").arg(classe));
    // The companion is used when the class is not itself a consultation, names one and that one is
    // registered. If what is created has no client dataset, the class's own rows are kept.
    if (!cad->Descricao.consulta && !cad->Descricao.cadCons.isEmpty() && Nutilform::ClasseRegistrada(cad->Descricao.cadCons)) {
        if (auto* cons = dynamic_cast<TnDMClientDataSet*>(Nutilform::CriarDM(cad->Descricao.cadCons)))
            cad = cons;
    }
    // A dataset already open is used as it is, without reading it again.
    if (!cad->nClientDataSet->Active())
        cad->Abrir();
    return cad->nClientDataSet.get();
}
} // namespace

bool TnFrmConGrid::Escolher(const QString& classe, QVariantMap& linha, QWidget* parent)
{
    TnFrmConGrid dlg(DataSetConsulta(classe), parent ? parent : Nutilui::JanelaAtiva());
    TnDialogosQt::AoExibir(&dlg);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    linha = dlg.LinhaEscolhida();
    return true;
}

// `valores` is cleared only on acceptance; after a cancel it keeps what it had. Values come in
// grid order. A field the rows do not have leaves the list empty while the answer is still true.
bool TnFrmConGrid::EscolherVarios(const QString& classe, const QString& campo, QStringList& valores, QWidget* parent)
{
    TnFrmConGrid dlg(DataSetConsulta(classe), parent ? parent : Nutilui::JanelaAtiva(), true);
    TnDialogosQt::AoExibir(&dlg);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    valores.clear();
    for (const QVariantMap& l : dlg.LinhasEscolhidas())
        for (auto it = l.cbegin(); it != l.cend(); ++it)
            if (it.key().compare(campo, Qt::CaseInsensitive) == 0)
                valores << it.value().toString();
    return true;
}

// For fields whose name begins with CLASSIF the text must start the value, with case: "1.1"
// accepts "1.1.02" and refuses "2.1.1", which the base's test would accept.
bool TnFrmConGridPlanos::CampoAceito(const QString& campo, TField* f, const QString& filtro) const
{
    if (campo.startsWith(QStringLiteral("CLASSIF"), Qt::CaseInsensitive))
        return f->DisplayText().startsWith(filtro);
    return TnFrmConGrid::CampoAceito(campo, f, filtro);
}

TnFrmConGridOrderFixo::TnFrmConGridOrderFixo(TnClientDataSet* ds, QWidget* parent, bool multiSelecao)
    : TnFrmConGrid(ds, parent, multiSelecao)
{
    // Set after the base constructor, and still in time because the header's slot reads the flag
    // at each click.
    SetOrdenavel(false);
}
