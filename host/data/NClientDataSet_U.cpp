// In-memory dataset: cursor over a view (sorted/filtered ids) of rows shared with clones,
// change log, save points, observers and master/detail links.
#include "host/data/NClientDataSet_U.h"

#include "host/core/Excecoes.h"
#include "host/data/DadosInterno.h"
#include "host/data/NFiltroDataSet_U.h"

#include <algorithm>
#include <limits>

using nhdata::Registro;

namespace nhdata {

// Three-way order of two stored cells, shared by the sort, the binary searches, the ranges and the
// linear search, so they agree on one order. Cells of the same stored type are compared straight
// from their data, without a conversion through QVariant. The slower ways below serve pairs of
// different types.
int CompararCelulas(const QVariant& a, const QVariant& b, TFieldType tipo, bool ci)
{
    // A null sorts before every value and equals another null: null against 5 gives -1, 5 against
    // null gives 1. With a descending key the callers flip the sign, so nulls then come last.
    const bool va = a.isValid(), vb = b.isValid();
    if (!va || !vb)
        return va == vb ? 0 : (va ? 1 : -1);
    const int ta = a.typeId();
    if (ta == b.typeId()) {
        switch (ta) {
        case QMetaType::LongLong: {
            const qlonglong x = *static_cast<const qlonglong*>(a.constData());
            const qlonglong y = *static_cast<const qlonglong*>(b.constData());
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case QMetaType::QString:
            return QString::compare(*static_cast<const QString*>(a.constData()),
                                    *static_cast<const QString*>(b.constData()),
                                    ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
        case QMetaType::Double: {
            const double x = *static_cast<const double*>(a.constData());
            const double y = *static_cast<const double*>(b.constData());
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case QMetaType::QDate: {
            const QDate& x = *static_cast<const QDate*>(a.constData());
            const QDate& y = *static_cast<const QDate*>(b.constData());
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case QMetaType::QDateTime: {
            const QDateTime x = a.toDateTime(), y = b.toDateTime();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case QMetaType::Bool:
            return int(a.toBool()) - int(b.toBool());
        case QMetaType::QByteArray:
            return a.toByteArray().compare(b.toByteArray());
        default:
            break;
        }
        if (ta == qMetaTypeId<Decimal>()) {
            const Decimal x = a.value<Decimal>(), y = b.value<Decimal>();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
    } else if (tipo == ftFMTBcd) {
        // a scaled amount beside one past 18 digits: the larger magnitude is the Decimal's
        const int decimal = qMetaTypeId<Decimal>();
        // The whole number's own value does not matter here. Beside 500, a Decimal cell of +10^19
        // gives -1 (500 comes first) and one of -10^19 gives 1, so the Decimal's sign alone
        // settles the order.
        if (ta == QMetaType::LongLong && b.typeId() == decimal)
            return -b.value<Decimal>().Sign();
        if (ta == decimal && b.typeId() == QMetaType::LongLong)
            return a.value<Decimal>().Sign();
    }
    // Reached when a text column meets cells of two different stored types; both are compared as
    // text, with the same case rule as above.
    if (tipo == ftString || tipo == ftFixedChar || tipo == ftMemo)
        return QString::compare(a.toString(), b.toString(), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
    // A pair that QVariant cannot order is neither Less nor Greater and falls through to 0, so the
    // callers take it as equal.
    const QPartialOrdering o = QVariant::compare(a, b);
    if (o == QPartialOrdering::Less)
        return -1;
    if (o == QPartialOrdering::Greater)
        return 1;
    return 0;
}

// Prefix test for partial searches. A null prefix matches any cell, even a null one; a null cell
// matches no other prefix. "Maria" starts with "Mar", and with "mar" only when ci is set.
bool ComecaCom(const QVariant& celula, const QVariant& prefixo, bool ci)
{
    if (!prefixo.isValid())
        return true;
    if (!celula.isValid())
        return false;
    return celula.toString().startsWith(prefixo.toString(), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

} // namespace nhdata

namespace {

// Deep copy of a record for a save point. The original values sit behind a unique_ptr, so they are
// duplicated by hand; sharing or moving them would let later edits reach the saved copy. Sequence,
// status and the live flag go along, so the change log can be rebuilt from the copy.
Registro CopiarRegistro(const Registro& r)
{
    Registro c;
    c.v = r.v;
    if (r.orig)
        c.orig = std::make_unique<std::vector<QVariant>>(*r.orig);
    c.seq = r.seq;
    c.status = r.status;
    c.vivo = r.vivo;
    return c;
}

// Scope guard for a temporary change of the row that fields read from. It is built with the two
// members bound as references, followed by their present values, and puts those values back when
// the scope ends. That holds when a handler throws too, and nested evaluations unwind in the right
// order.
struct RestauraAval
{
    const TnClientDataSet* ds;
    qint64& id;
    const std::vector<QVariant>*& linha;
    qint64 idAnt;
    const std::vector<QVariant>* linhaAnt;
    ~RestauraAval()
    {
        id = idAnt;
        linha = linhaAnt;
    }
};

// 10 to the power n; n = 0 gives 1. n must not pass 18, since 10^19 does not fit in qint64 and
// signed overflow is undefined.
constexpr qint64 Potencia10(int n)
{
    qint64 r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

} // namespace

// -------------------------------------------------------------------- construction

TnClientDataSet::TnClientDataSet() : m_dados(std::make_shared<nhdata::Dados>())
{
    // The store keeps plain pointers to its cursors, so whoever leaves it must take itself off the
    // list, as the destructor and NovoDados do. The length of the list also tells whether the rows
    // are shared with a clone.
    m_dados->cursores.push_back(this);
}

TnClientDataSet::TnClientDataSet(const QString& nome) : TnClientDataSet() { Name = nome; }

TnClientDataSet::~TnClientDataSet()
{
    // Links are cut in both directions. This dataset leaves its master's observers and details,
    // then its own details forget it, otherwise their DesligarMaster would later call into a
    // destroyed object.
    DesligarMaster();
    for (TnClientDataSet* d : m_detalhes) {
        d->m_master = nullptr;
        d->m_idObsMaster = 0;
    }
    auto& c = m_dados->cursores;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    // Emptied while the fields still exist, because field maps kept there point at them.
    m_objetos.clear();
}

// Leaves the present store and starts an empty one. Clones hold the old store through their
// shared_ptr and keep their rows. Only the logging switch is carried over; rows, save points and
// change count start afresh.
void TnClientDataSet::NovoDados()
{
    auto& c = m_dados->cursores;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    const bool log = m_dados->logChanges;
    m_dados = std::make_shared<nhdata::Dados>();
    m_dados->logChanges = log;
    m_dados->cursores.push_back(this);
    m_visaoValida = false;
    m_temAtual = false;
    m_pos = -1;
}

// Adds a stored column, also to an open dataset: existing rows get a null cell at the new
// position. A name already in use, in any letter case, is refused.
TField* TnClientDataSet::AddField(const QString& nome, TFieldType tipo, int tamanho, bool requerido,
                                  int precisao)
{
    if (FindField(nome))
        throw Exception(QStringLiteral("Campo %1 já existe no conjunto de dados %2.").arg(nome, Name));
    TFieldDef d{nome, tipo, tamanho, precisao, requerido, fkData};
    // Definitions without a field yet are turned into fields first, so that the index and the
    // column worked out below follow on from them.
    if (m_fields.size() != m_defs.size())
        CriarCampos();   // definitions added straight to FieldDefs
    m_defs.push_back(d);
    // The column is the number of stored fields so far, not the field's index. After A, a
    // calculated B and C, a new field has index 3 but column 2, since B has no slot.
    int coluna = 0;
    for (auto& f : m_fields)
        if (f->m_coluna >= 0)
            ++coluna;
    m_fields.emplace_back(new TField(this, d, int(m_fields.size()), coluna));
    IndexarNome(nome, int(m_fields.size()) - 1);
    if (Active()) {
        // Original values grow together with the current ones, because ValorOriginal reads both
        // with the same column number. The new cells are invalid QVariants, which is how a row
        // holds null.
        for (Registro& r : m_dados->regs) {
            if (r.v.size() <= size_t(coluna))
                r.v.resize(size_t(coluna) + 1);
            if (r.orig && r.orig->size() <= size_t(coluna))
                r.orig->resize(size_t(coluna) + 1);
        }
        // Post moves the buffer into the row, so the buffer must have the row's width.
        if (m_state == dsEdit || m_state == dsInsert)
            m_buffer.resize(size_t(coluna) + 1);
    }
    return m_fields.back().get();
}

// A field without storage: column -1 keeps it out of the rows, the buffer and the indexes. Its
// value comes from ValorCalculado when it is read.
TField* TnClientDataSet::AddCalcField(const QString& nome, TFieldType tipo, int tamanho)
{
    if (FindField(nome))
        throw Exception(QStringLiteral("Campo %1 já existe no conjunto de dados %2.").arg(nome, Name));
    TFieldDef d{nome, tipo, tamanho, 0, false, fkCalculated};
    if (m_fields.size() != m_defs.size())
        CriarCampos();
    m_defs.push_back(d);
    m_fields.emplace_back(new TField(this, d, int(m_fields.size()), -1));
    IndexarNome(nome, int(m_fields.size()) - 1);
    return m_fields.back().get();
}

TField* TnClientDataSet::AddLookupField(const QString& nome, TFieldType tipo, TnClientDataSet* lookup,
                                        const QString& keyFields, const QString& lookupKeyFields,
                                        const QString& resultField, int tamanho)
{
    TField* f = AddCalcField(nome, tipo, tamanho);
    // The kind is changed in the field and in its definition. CriarCampos compares the two and
    // would rebuild all fields if they differed.
    f->m_kind = fkLookup;
    m_defs.back().Kind = fkLookup;
    f->LookupDataSet = lookup;
    f->KeyFields = keyFields;
    // Without names for the other side, the key fields are taken to have the same names in both
    // datasets.
    f->LookupKeyFields = lookupKeyFields.isEmpty() ? keyFields : lookupKeyFields;
    f->LookupResultField = resultField;
    return f;
}

// Makes a new field findable. The spelling cache is emptied because it may have recorded this very
// name as absent, and the resolved index is dropped so that the next view works it out from the
// present fields.
void TnClientDataSet::IndexarNome(const QString& nome, int indice)
{
    m_porNome.insert(nome.toUpper(), indice);
    m_grafias.clear();
    ++m_versaoCampos;
    m_chaveResolvida.reset();
}

// Forgets all names before the fields are rebuilt. The cached entries are indexes into m_fields
// and would point at other fields, or past the end, once that list changes.
void TnClientDataSet::LimparNomes()
{
    m_porNome.clear();
    m_grafias.clear();
    ++m_versaoCampos;
    m_chaveResolvida.reset();
    // a compiled filter points at the fields that go: the next view compiles it again
    m_filtro.reset();
}

// Finds a field without regard to letter case or surrounding spaces; null when there is none.
// "codigo" and " CODIGO " become two cache entries with the same index, and an unknown name is
// cached as -1.
TField* TnClientDataSet::FindField(const QString& nome) const
{
    // a spelling asked before is found as it is; a new one is folded once and kept (absent too)
    auto g = m_grafias.constFind(nome);
    if (g == m_grafias.constEnd()) {
        auto it = m_porNome.constFind(nome.trimmed().toUpper());
        // Caps the cache for callers that pass ever new spellings: with 10 fields it is emptied on
        // reaching 104 entries. The iterator is taken again from the insert, so the clear leaves
        // none dangling.
        if (m_grafias.size() >= 4 * qsizetype(m_fields.size()) + 64)
            m_grafias.clear();
        g = m_grafias.insert(nome, it == m_porNome.constEnd() ? -1 : *it);
    }
    return *g < 0 ? nullptr : m_fields[size_t(*g)].get();
}

TField* TnClientDataSet::FieldByName(const QString& nome) const
{
    TField* f = FindField(nome);
    if (!f)
        throw Exception(QStringLiteral("Campo %1 não encontrado no conjunto de dados %2.").arg(nome, Name));
    return f;
}

QStringList TnClientDataSet::FieldNames() const
{
    QStringList r;
    for (auto& f : m_fields)
        r << f->FieldName();
    return r;
}

// Brings the fields in line with the definitions. When name, type, kind and size match in the same
// order nothing is touched and TField pointers stay good; otherwise every field object is replaced
// and pointers held elsewhere dangle.
void TnClientDataSet::CriarCampos()
{
    bool iguais = m_fields.size() == m_defs.size();
    for (size_t i = 0; iguais && i < m_defs.size(); ++i)
        iguais = m_fields[i]->m_nome.compare(m_defs[i].Name, Qt::CaseInsensitive) == 0
                 && m_fields[i]->m_tipo == m_defs[i].DataType && m_fields[i]->m_kind == m_defs[i].Kind
                 && m_fields[i]->m_tamanho == m_defs[i].Size;
    if (iguais)
        return;
    // The old fields live until the end of the method, so that their properties and handlers can
    // be copied to the new ones.
    std::vector<std::unique_ptr<TField>> antigos = std::move(m_fields);
    m_objetos.clear();   // field maps point at the old fields
    m_fields.clear();
    LimparNomes();
    int coluna = 0;
    for (size_t i = 0; i < m_defs.size(); ++i) {
        const TFieldDef& d = m_defs[i];
        // Columns are numbered over data fields alone: data A, calculated B and data C get 0, -1
        // and 1.
        auto f = std::unique_ptr<TField>(new TField(this, d, int(i), d.Kind == fkData ? coluna++ : -1));
        // Matched by name, so captions, formats and handlers set before a rebuild survive it even
        // when the field changes type or place.
        for (auto& a : antigos)
            if (a->m_nome.compare(d.Name, Qt::CaseInsensitive) == 0) {
                f->CopiarPropriedades(*a);
                f->OnChange = a->OnChange;
                f->OnSetText = a->OnSetText;
                f->OnGetText = a->OnGetText;
                f->OnValidate = a->OnValidate;
            }
        IndexarNome(d.Name, int(i));
        m_fields.push_back(std::move(f));
    }
}

// -------------------------------------------------------------------- open and close

void TnClientDataSet::ChecarAtivo() const
{
    if (!Active())
        throw Exception(QStringLiteral("O conjunto de dados %1 não está aberto.").arg(Name));
}

// Opening step without a provider: needs at least one definition, then makes the fields match the
// definitions.
void TnClientDataSet::DoAbrir()
{
    if (m_defs.empty())
        throw Exception(QStringLiteral("O conjunto de dados %1 não tem campos definidos.").arg(Name));
    CriarCampos();
}

// Opens the dataset empty and in memory, without asking the provider. A dataset already open is
// closed first, which discards a pending edit. Unlike Open, it neither applies the master link nor
// fires AfterScroll.
void TnClientDataSet::CreateDataSet()
{
    if (Active())
        Close();
    if (BeforeOpen)
        BeforeOpen(this);
    // A store shared with clones, or one that already holds rows, is left behind rather than
    // emptied, so the clones keep what they show.
    if (m_dados->cursores.size() > 1 || !m_dados->regs.empty())
        NovoDados();
    DoAbrir();
    m_state = dsBrowse;
    m_visaoValida = false;
    IrParaPosicao(0, false);
    if (AfterOpen)
        AfterOpen(this);
    Notificar(ntReset, -1);
}

// Loads through the provider when there is one, else opens empty on the definitions. Calling it on
// an open dataset does nothing; it does not reload.
void TnClientDataSet::Open()
{
    if (Active())
        return;
    if (BeforeOpen)
        BeforeOpen(this);
    if (m_dados->cursores.size() > 1 || !m_dados->regs.empty())
        NovoDados();
    if (m_provider) {
        // The state is dsBrowse while the provider fills the dataset, since methods used in a load
        // may require an open dataset. A failed load puts it back to inactive, and AfterOpen does
        // not run.
        m_state = dsBrowse;
        try {
            m_provider->Carregar(*this, QString(), false);
        } catch (...) {
            m_state = dsInactive;
            throw;
        }
    } else {
        DoAbrir();
        m_state = dsBrowse;
    }
    // The view is built and placed before the master link, which needs an open dataset in browse
    // state. A detail is thus already narrowed to its master's row when AfterOpen runs.
    m_visaoValida = false;
    IrParaPosicao(0, false);
    AplicarMaster();
    if (AfterOpen)
        AfterOpen(this);
    if (AfterScroll)
        AfterScroll(this);
    Notificar(ntReset, -1);
}

// A pending edit is cancelled, not posted, and logged changes go with the store unless a clone
// still holds it. BeforeClose runs first, while the rows can still be read.
void TnClientDataSet::Close()
{
    if (!Active())
        return;
    if (BeforeClose)
        BeforeClose(this);
    if (m_state == dsEdit || m_state == dsInsert)
        Cancel();
    m_state = dsInactive;
    NovoDados();
    // Calculated and lookup definitions are kept for the next open. CriarCampos replaces the field
    // objects, so pointers to them must not be held across a Close.
    if (m_camposDinamicos) {
        // fields that came from the result are made again by the next open
        m_defs.erase(std::remove_if(m_defs.begin(), m_defs.end(), [](const TFieldDef& d) { return d.Kind == fkData; }),
                     m_defs.end());
        CriarCampos();
        m_camposDinamicos = false;
    }
    if (AfterClose)
        AfterClose(this);
    Notificar(ntReset, -1);
}

// Removes all rows from the shared store, for the clones as well. Nothing is logged as a deletion,
// and the save points go too, so this cannot be undone from here.
void TnClientDataSet::EmptyDataSet()
{
    ChecarAtivo();
    if (m_state == dsEdit || m_state == dsInsert)
        Cancel();
    m_dados->regs.clear();
    m_dados->ordem.clear();
    m_dados->savePoints.clear();
    m_dados->alteracoes = 0;
    DadosAlterados();
    IrParaPosicao(0, false);
    Notificar(ntReset, -1);
    NotificarOutrosCursores();
}

// Reads the rows again from the provider and returns to the same record. A pending edit is posted
// first; that may itself create a logged change, and the refresh is then refused. Without a
// provider only the pending edit is settled.
void TnClientDataSet::Refresh()
{
    ChecarAtivo();
    CheckBrowseMode();
    if (!m_provider)
        return;
    if (ChangeCount() > 0)
        throw Exception(QStringLiteral("Há alterações pendentes em %1: grave-as ou cancele-as antes de atualizar.").arg(Name));
    if (BeforeRefresh)
        BeforeRefresh(this);
    // The key values are taken before the load, because the current row is replaced by it.
    QStringList chave;
    QVariantList valores;
    for (auto& f : m_fields)
        if (f->ProviderFlags & pfInKey) {
            chave << f->FieldName();
            valores << f->Value();
        }
    const int recno = RecNo();
    m_provider->Carregar(*this, QString(), false);
    m_visaoValida = false;
    // Buscar takes a single value bare and several as a list, hence the two forms. Without key
    // fields there is nothing to search and the record number below decides.
    const int pos = chave.isEmpty() ? -1 : Buscar(chave.join(';'), valores.size() == 1 ? valores[0] : QVariant(valores), 0);
    // The fallback keeps the record number as far as rows allow: from record 5 with 3 rows left,
    // position 2, the last one. With no rows the result is 0, which IrParaPosicao turns into "no
    // current row".
    IrParaPosicao(pos >= 0 ? pos : std::max(0, std::min(recno, RecordCount()) - 1), false);
    if (AfterRefresh)
        AfterRefresh(this);
    Notificar(ntReset, -1);
    NotificarOutrosCursores();
}

// The pending edit is posted before the provider is called, so it is in the log that the provider
// writes. The result is the provider's own.
int TnClientDataSet::ApplyUpdates(int maxErrors)
{
    ChecarAtivo();
    CheckBrowseMode();
    if (!m_provider)
        throw Exception(QStringLiteral("O conjunto de dados %1 não tem provedor para gravar as alterações.").arg(Name));
    return m_provider->ApplyUpdates(*this, maxErrors);
}

// Loads rows for a filter through the provider and tries to stay on the current row.
void TnClientDataSet::FetchRegistros(const QString& filtro)
{
    ChecarAtivo();
    CheckBrowseMode();
    if (!m_provider)
        throw Exception(QStringLiteral("O conjunto de dados %1 não tem provedor.").arg(Name));
    const TBookmark b = GetBookmark();
    m_provider->Carregar(*this, filtro, true);
    m_visaoValida = false;
    // The bookmark is checked again after the load. The row may be gone, or outside the range or
    // filter, and then the first row becomes current.
    if (b && BookmarkValid(b) && PosicaoDoId(quint32(b - 1)) >= 0)
        IrParaPosicao(PosicaoDoId(quint32(b - 1)), false);
    else
        IrParaPosicao(0, false);
    Notificar(ntReset, -1);
    NotificarOutrosCursores();
}

// Start of a load: IniciarCarga, then AdicionarLinhaCarregada for each row, then TerminarCarga.
// With limpar false the present rows stay and new ones follow them, so existing ids and bookmarks
// hold.
void TnClientDataSet::IniciarCarga(bool limpar)
{
    CriarCampos();
    if (limpar) {
        m_dados->regs.clear();
        m_dados->ordem.clear();
        m_dados->savePoints.clear();
        m_dados->alteracoes = 0;
    }
    m_carregando = true;
}

// The version is raised once here and not per row, so a load of many rows costs the cursors one
// rebuild of their views.
void TnClientDataSet::TerminarCarga()
{
    m_carregando = false;
    DadosAlterados();
}

// Takes over one loaded row without a log entry. The cells must stand in column order and already
// in storage form, as ArmazenarCarregado gives them; nothing is converted or checked here. The
// row's id is its place in regs.
void TnClientDataSet::AdicionarLinhaCarregada(std::vector<QVariant>&& valores)
{
    const quint32 id = quint32(m_dados->regs.size());
    m_dados->regs.emplace_back();
    m_dados->regs.back().v = std::move(valores);
    m_dados->ordem.push_back(id);
}

// -------------------------------------------------------------------- storage

QVariant TnClientDataSet::ArmazenarDecimal(const TField& f, const Decimal& valor)
{
    // Other fields take the general conversion. The two methods cannot call each other endlessly:
    // ArmazenarCarregado returns here only for a decimal field with m_decimal64 set.
    if (f.m_tipo != ftFMTBcd || !f.m_decimal64)
        return ArmazenarCarregado(f, QVariant::fromValue(valor));
    // the field's places as a whole number (a value the field's conversion has already rounded
    // comes back the same)
    const Decimal d = valor.Round(f.m_tamanho);
    f.VerificarLimiteMonetario(d);
    const Decimal::Bruto bruto = d.Raw();
    // Raw() carries Decimal::Escala places and the cell only the field's, so the difference is
    // divided out. For 12.34 in a field of 2 places the cell is 1234; DecimalDaCelula multiplies
    // by the same power on the way back.
    const qint64 passo = Potencia10(Decimal::Escala - f.m_tamanho);
    // in 64 bits for every amount within the money range
    const Decimal::Bruto escalado = bruto > Decimal::Bruto(std::numeric_limits<qint64>::min()) && bruto < Decimal::Bruto(std::numeric_limits<qint64>::max())
                                        ? Decimal::Bruto(qint64(bruto) / passo)
                                        : bruto / passo;
    // a result past 18 digits (a sum beyond the money range) keeps its Decimal: such a cell is
    // larger in magnitude than every whole-number cell of the column
    const Decimal::Bruto limite = Decimal::Bruto(Potencia10(18));
    // 999999999999999999 is still stored as a whole number, 10^18 is not. CompararCelulas relies
    // on this border when it orders the two kinds of cell by sign alone.
    if (escalado >= limite || escalado <= -limite)
        return QVariant::fromValue(d);
    return QVariant(qlonglong(escalado));
}

// Turns a value into the form a row stores. Values already in that form pass straight through,
// which keeps loads fast; the others go through the field's Converter. A null of any kind becomes
// an invalid QVariant, the form that the rest of the class tests with isValid().
QVariant TnClientDataSet::ArmazenarCarregado(const TField& f, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    const int t = v.typeId();
    switch (f.m_tipo) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        // Integer fields of all sizes are stored as LongLong, so cells of such a column share one
        // type and take the direct comparison in CompararCelulas.
        if (t == QMetaType::LongLong)
            return v;
        if (t == QMetaType::Int)
            return QVariant(qlonglong(v.toInt()));
        {
            const QVariant c = f.Converter(v);
            return c.isValid() ? QVariant(c.toLongLong()) : QVariant();
        }
    case ftFMTBcd: {
        if (!f.m_decimal64)
            return f.Converter(v);
        if (t == qMetaTypeId<Decimal>())
            return ArmazenarDecimal(f, *static_cast<const Decimal*>(v.constData()));
        const QVariant c = f.Converter(v);
        if (!c.isValid())
            return {};
        return ArmazenarDecimal(f, c.value<Decimal>());
    }
    case ftString:
    case ftFixedChar:
        if (t == QMetaType::QString) {
            const QString* s = static_cast<const QString*>(v.constData());
            // Empty text, and text longer than the field, take the slower way, where Converter
            // decides what becomes of them.
            if (!s->isEmpty() && (f.m_tamanho <= 0 || s->size() <= f.m_tamanho))
                return v;
        }
        return f.Converter(v);
    case ftFloat:
        if (t == QMetaType::Double)
            return v;
        return f.Converter(v);
    case ftDate:
        // A QDate that holds no valid date is stored as null.
        if (t == QMetaType::QDate)
            return v.toDate().isValid() ? v : QVariant();
        return f.Converter(v);
    default:
        return f.Converter(v);
    }
}

// The way back from storage to what callers see: small integers as int, scaled amounts as Decimal,
// the rest as stored. A large integer stays 64-bit.
QVariant TnClientDataSet::ValorDaCelula(const TField& f, const QVariant& c) const
{
    if (!c.isValid())
        return {};
    switch (f.m_tipo) {
    case ftSmallint:
    case ftInteger:
        return QVariant(int(c.toLongLong()));
    case ftFMTBcd:
        if (f.m_decimal64)
            return QVariant::fromValue(DecimalDaCelula(f, c));
        return c;
    default:
        return c;
    }
}

// The amount in a cell, with null read as zero. In a field of 2 places the cell 1234 gives 12.34.
// A cell past 18 digits already holds its Decimal and is returned as it is, without scaling.
Decimal TnClientDataSet::DecimalDaCelula(const TField& f, const QVariant& c)
{
    if (!c.isValid())
        return Decimal();
    if (!f.m_decimal64 || c.typeId() == qMetaTypeId<Decimal>())
        return c.value<Decimal>();
    return Decimal::FromRaw(Decimal::Bruto(c.toLongLong()) * Potencia10(Decimal::Escala - f.m_tamanho));
}

// The row that field reads come from, in order of priority: a record given directly, a row under
// evaluation by id, the edit buffer, the current row. Evaluation goes before the buffer so that
// filters and lookups can read other rows during an edit. Null when closed or without a row. The
// pointer must not be kept across changes to the rows.
const std::vector<QVariant>* TnClientDataSet::LinhaLeitura() const
{
    if (m_linhaAval)
        return m_linhaAval;
    if (m_idAval >= 0)
        return &m_dados->regs[size_t(m_idAval)].v;
    if (m_state == dsEdit || m_state == dsInsert)
        return &m_buffer;
    if (m_state == dsInactive)
        return nullptr;
    GarantirVisao();
    if (!m_temAtual)
        return nullptr;
    return &m_dados->regs[m_idAtual].v;
}

// Field writes go to the buffer alone, so the stored row stays intact until Post and Cancel has
// nothing to undo in it.
std::vector<QVariant>* TnClientDataSet::LinhaEscrita()
{
    if (m_state != dsEdit && m_state != dsInsert)
        throw Exception(QStringLiteral("O conjunto de dados %1 não está em edição ou inserção.").arg(Name));
    return &m_buffer;
}

// The record behind the row being read, for its status and original values. During an insertion
// there is none, since the new row enters the store only at Post. During an edit it is the stored
// record, not the buffer.
Registro* TnClientDataSet::RegistroAtual() const
{
    if (m_regAval && m_linhaAval)
        return m_regAval;
    if (m_idAval >= 0)
        return &m_dados->regs[size_t(m_idAval)];
    if (m_state == dsInsert || m_state == dsInactive)
        return nullptr;
    GarantirVisao();
    return m_temAtual ? &m_dados->regs[m_idAtual] : nullptr;
}

// A stamp made of the store's version, this cursor's own counter, the current id (-1 without a
// row) and the state. Moving to another row or entering an edit changes it even while the store's
// version stays the same.
TMarcaValores TnClientDataSet::MarcaValores() const
{
    return {m_dados ? m_dados->versao : 0, m_marcaValores, m_temAtual ? qint64(m_idAtual) : -1, int(m_state)};
}

// Follows a write to the buffer. The row is marked modified, so CheckBrowseMode will post it
// rather than drop it, and calculated values are discarded before OnChange so that the handler
// reads fresh ones.
void TnClientDataSet::CampoAlterado(TField* f)
{
    m_modificado = true;
    InvalidarCalculados();
    if (f->OnChange)
        f->OnChange(f);
    Notificar(ntRegistro, m_pos);
}

// Value of a field without storage. A lookup field searches its other dataset at each read; a
// calculated field takes its value from one run of OnCalcFields, kept for the row.
QVariant TnClientDataSet::ValorCalculado(const TField& f) const
{
    if (f.m_kind == fkLookup) {
        // A lookup gives null, without an error, when its dataset is missing or closed, and when
        // any key field is null.
        if (!f.LookupDataSet || !f.LookupDataSet->Active())
            return {};
        const QStringList chaves = Nutildata::ListaCampos(f.KeyFields);
        QVariantList valores;
        for (const QString& c : chaves) {
            TField* k = FieldByName(c);
            if (k->IsNull())
                return {};
            valores << k->Value();
        }
        return f.LookupDataSet->Lookup(f.LookupKeyFields, valores.size() == 1 ? valores[0] : QVariant(valores),
                                       f.LookupResultField);
    }
    if (!OnCalcFields)
        return {};
    // Identity of the row the kept values belong to: a stored id, or a negative code for rows
    // without one: -2 the edit buffer, -3 a record given directly, -4 no row. Once row 7 is
    // calculated, its other calculated fields are read without running the handler again.
    const qint64 id = m_linhaAval ? -3 : (m_idAval >= 0 ? m_idAval : ((m_state == dsEdit || m_state == dsInsert) ? -2 : (m_temAtual ? qint64(m_idAtual) : -4)));
    // A calculated field read inside OnCalcFields gives what the handler has set so far, null
    // before that, instead of starting the handler again.
    if (m_calculando)
        return m_calc.size() > size_t(f.m_indice) ? m_calc[size_t(f.m_indice)] : QVariant();
    // Code -3 is recalculated at each read, because different records given directly share it and
    // cannot be told apart.
    if (m_calcId != id || id == -3) {
        m_calc.assign(m_fields.size(), QVariant());
        m_calculando = true;
        // Clears the flag when the handler throws as well; left set, it would stop all later
        // calculation.
        struct Fim
        {
            bool& b;
            ~Fim() { b = false; }
        } fim{m_calculando};
        const_cast<TnClientDataSet*>(this)->OnCalcFields(const_cast<TnClientDataSet*>(this));
        m_calcId = id;
    }
    return m_calc[size_t(f.m_indice)];
}

// -------------------------------------------------------------------- view

void TnClientDataSet::DadosAlterados()
{
    // The version belongs to the shared store: one increment makes the views of all its cursors
    // out of date, and each rebuilds when it next needs its view. Post and Delete mend their own
    // view and then take over the new version, which spares them the rebuild.
    ++m_dados->versao;
    InvalidarCalculados();
}

// Views are built late. Changes only mark them, and the first method that needs positions pays for
// the rebuild, so several changes in a row cost one.
void TnClientDataSet::GarantirVisao() const
{
    if (!m_visaoValida || m_versaoVisao != m_dados->versao)
        ConstruirVisao();
}

// Translates the chosen index into stored columns with their type, direction and case rule. A
// named index goes before a plain field list, which is ascending and case-sensitive.
std::vector<nhdata::ChaveCampo> TnClientDataSet::ResolverIndice() const
{
    std::vector<nhdata::ChaveCampo> r;
    QStringList campos;
    QStringList desc, ci;
    bool todosDesc = false, todosCi = false;
    if (!m_indexName.isEmpty()) {
        auto it = std::find_if(m_indexDefs.begin(), m_indexDefs.end(), [&](const TIndexDef& d) {
            return d.Name.compare(m_indexName, Qt::CaseInsensitive) == 0;
        });
        if (it == m_indexDefs.end())
            throw Exception(QStringLiteral("Índice %1 não encontrado em %2.").arg(m_indexName, Name));
        campos = Nutildata::ListaCampos(it->Fields);
        desc = Nutildata::ListaCampos(it->DescFields);
        ci = Nutildata::ListaCampos(it->CaseInsFields);
        // The option for the whole index counts only when no fields are named for it. On "A;B"
        // with ixDescending, DescFields "B" leaves A ascending; with DescFields empty both
        // descend.
        todosDesc = (it->Options & ixDescending) && desc.isEmpty();
        todosCi = (it->Options & ixCaseInsensitive) && ci.isEmpty();
    } else {
        campos = Nutildata::ListaCampos(m_indexFieldNames);
    }
    for (const QString& c : campos) {
        const TField* f = FieldByName(c);
        // Index comparisons read stored cells directly, and a calculated or lookup field has none.
        if (f->m_coluna < 0)
            throw Exception(QStringLiteral("O campo %1 não pode fazer parte de um índice.").arg(c));
        nhdata::ChaveCampo k{f->m_coluna, f->m_tipo, todosDesc || desc.contains(c, Qt::CaseInsensitive),
                             todosCi || ci.contains(c, Qt::CaseInsensitive)};
        r.push_back(k);
    }
    return r;
}

// Decides whether a row belongs in the view: alive and not deleted, inside the range, accepted by
// the filter text and then by the filter event. The cheap tests come first, so the handler runs
// only for rows that passed the others.
bool TnClientDataSet::RegistroAceito(quint32 id) const
{
    const Registro& r = m_dados->regs[id];
    if (!r.vivo || r.status == usDeleted)
        return false;
    if (m_range) {
        // A detail whose master has no row gets an empty range, which accepts nothing; its key
        // lists are empty and would otherwise accept everything.
        if (m_rangeVazio)
            return false;
        // Both ends are included and only the keys given are compared. On index "A;B" the range 10
        // to 20 takes each row with A from 10 to 20, whatever its B.
        if (CompararChave(id, m_rangeIni, int(m_rangeIni.size())) < 0
            || CompararChave(id, m_rangeFim, int(m_rangeFim.size())) > 0)
            return false;
    }
    if (m_filtrado) {
        if (m_filtro && !m_filtro->Aceita(id))
            return false;
        if (OnFilterRecord) {
            // The handler reads fields through this dataset, so the candidate is made the row
            // under evaluation. m_linhaAval is cleared because LinhaLeitura would prefer it. The
            // guard restores both.
            RestauraAval volta{this, m_idAval, m_linhaAval, m_idAval, m_linhaAval};
            m_idAval = id;
            m_linhaAval = nullptr;
            bool aceitar = true;
            const_cast<TnClientDataSet*>(this)->OnFilterRecord(const_cast<TnClientDataSet*>(this), aceitar);
            if (!aceitar)
                return false;
        }
    }
    return true;
}

// Order of two rows by the index; 0 when all keys are equal or there is no index. Both rows must
// still have their cells: those of a dropped row have been freed.
int TnClientDataSet::CompararIds(quint32 a, quint32 b) const
{
    const auto& va = m_dados->regs[a].v;
    const auto& vb = m_dados->regs[b].v;
    for (const auto& k : m_chave) {
        int c = nhdata::CompararCelulas(va[size_t(k.coluna)], vb[size_t(k.coluna)], k.tipo, k.ci);
        if (c)
            return k.desc ? -c : c;
    }
    return 0;
}

// Compares a row with the first n values of a key, given in storage form. The sign is flipped for
// descending keys, so a negative result means "earlier in the view", as the binary searches need.
// Values beyond the index's own keys are ignored.
int TnClientDataSet::CompararChave(quint32 id, const std::vector<QVariant>& chave, int n, bool parcial,
                                   bool ci) const
{
    const auto& v = m_dados->regs[id].v;
    n = std::min<int>(n, int(m_chave.size()));
    for (int i = 0; i < n; ++i) {
        const auto& k = m_chave[size_t(i)];
        const QVariant& celula = v[size_t(k.coluna)];
        // Only the last value given may be a prefix; those before it must be equal. On index
        // "UF;NOME" the key "SP", "Mar" matches the row "SP", "Maria".
        if (parcial && i == n - 1 && chave[size_t(i)].typeId() == QMetaType::QString) {
            if (nhdata::ComecaCom(celula, chave[size_t(i)], ci || k.ci))
                return 0;
        }
        int c = nhdata::CompararCelulas(celula, chave[size_t(i)], k.tipo, ci || k.ci);
        if (c)
            return k.desc ? -c : c;
    }
    return 0;
}

// Rebuilds the list of visible row ids: compile the filter if needed, resolve the index, select,
// sort, then find the current row again. It is const because reading methods call it through
// GarantirVisao, hence the casts.
void TnClientDataSet::ConstruirVisao() const
{
    // Filter text that was set while closed, copied to a clone or orphaned by a rebuild of the
    // fields is compiled here, at its first use.
    if (m_filtrado && !m_filtro && !m_filtroTexto.trimmed().isEmpty() && Active())
        const_cast<TnClientDataSet*>(this)->m_filtro = std::make_unique<TnFiltroDataSet>(
            *this, m_filtroTexto, FilterOptions & foCaseInsensitive);
    // The current row is remembered by id, since its position can change with the new order or
    // selection.
    const bool tinha = m_temAtual;
    const quint32 atual = m_idAtual;
    // the index's fields are resolved again only after the index or the fields change
    if (Active() && !m_chaveResolvida)
        m_chaveResolvida = ResolverIndice();
    m_chave = Active() ? *m_chaveResolvida : std::vector<nhdata::ChaveCampo>();
    m_visao.clear();
    const bool todos = !m_range && !m_filtrado;
    // a filter of equalities alone reads only the stored row
    const TnFiltroDataSet* igualdades =
        !m_range && m_filtrado && m_filtro && m_filtro->SoIgualdades() && !OnFilterRecord ? m_filtro.get() : nullptr;
    m_visao.reserve(m_dados->ordem.size());
    for (quint32 id : m_dados->ordem) {
        const Registro& r = m_dados->regs[id];
        // Without a range or filter, or with equalities alone, the row is tested in place, which
        // avoids the evaluation setup of RegistroAceito for each one.
        if (todos || igualdades ? (r.vivo && r.status != usDeleted && (todos || igualdades->AceitaLinha(r.v)))
                                : RegistroAceito(id))
            m_visao.push_back(id);
    }
    if (!m_chave.empty())
        OrdenarVisao();
    m_visaoValida = true;
    m_versaoVisao = m_dados->versao;
    int pos = -1;
    if (tinha && atual < m_dados->regs.size()) {   // rows may have been replaced meanwhile
        const Registro& r = m_dados->regs[atual];
        if (r.vivo && r.status != usDeleted)
            pos = PosicaoDoId(atual);
    }
    // When the old row is no longer in the view, the cursor stays at about the same place:
    // position 4 with 3 rows left becomes 2, and an empty view gives -1, meaning no current row.
    if (pos < 0)
        pos = std::min<int>(std::max(m_pos, 0), int(m_visao.size()) - 1);
    m_pos = pos;
    m_temAtual = pos >= 0;
    if (m_temAtual)
        m_idAtual = m_visao[size_t(pos)];
    if (m_visao.empty()) {
        const_cast<TnClientDataSet*>(this)->m_eof = true;
        const_cast<TnClientDataSet*>(this)->m_bof = true;
    }
}

// Views of more rows than this are sorted without copying their keys.
constexpr size_t kOrdenarNoLugar = 100000;

// Sorts the view by the index. Up to the limit above, key cells are gathered into plain arrays,
// the places are sorted over them and then translated back to ids. This avoids following each
// row's pointer at every comparison. Rows with equal keys keep the store's order.
void TnClientDataSet::OrdenarVisao() const
{
    const size_t n = m_visao.size();
    const auto porIds = [this](quint32 a, quint32 b) { return CompararIds(a, b) < 0; };
    // a large view is sorted where it stands: the copies below take some 40 bytes a row for
    // the length of the sort (equal keys then follow the order the rows were created in)
    if (n > kOrdenarNoLugar) {
        // rows loaded in the index's order (a result written sorted) keep it as they are
        if (!std::is_sorted(m_visao.begin(), m_visao.end(), porIds))
            std::sort(m_visao.begin(), m_visao.end(), [this](quint32 a, quint32 b) {
                const int c = CompararIds(a, b);
                return c != 0 ? c < 0 : a < b;
            });
        return;
    }
    // the keys copied in one pass over the rows: whole numbers and dates as numbers, floats as
    // floats, texts (a classification) as the texts themselves; from a key of any other kind on,
    // ties are broken by the full comparison
    struct Coluna
    {
        // Entry i of an array belongs to place i in the view. All three kinds start as possible,
        // the first cell with a value settles which one applies, and the others are emptied below.
        std::vector<qint64> numeros;
        std::vector<double> reais;
        std::vector<QStringView> textos;   // a null cell as a view without data
        size_t coluna = 0;
        bool desc = false;
        bool numerica = true;
        bool real = true;
        bool textual = true;
    };
    std::vector<Coluna> colunas(m_chave.size());
    for (size_t k = 0; k < colunas.size(); ++k) {
        colunas[k].coluna = size_t(m_chave[k].coluna);
        colunas[k].desc = m_chave[k].desc;
        // The copied texts are compared with case, so a key that ignores case is not copied and
        // goes to the full comparison.
        colunas[k].textual = !m_chave[k].ci;
    }
    // How many leading keys can be copied. It drops when a cell fits none of the kinds and does
    // not rise again.
    size_t m = colunas.size();
    // rows spread over the heap: the cells of a row some rows ahead are fetched while this one
    // is read
    constexpr size_t kAdiante = 8;
    for (size_t i = 0; i < n; ++i) {
        if (i + kAdiante < n) {
            const QVariant* adiante = m_dados->regs[m_visao[i + kAdiante]].v.data();
            for (size_t k = 0; k < m; ++k)
                __builtin_prefetch(adiante + colunas[k].coluna);
        }
        const std::vector<QVariant>& v = m_dados->regs[m_visao[i]].v;
        for (size_t k = 0; k < m; ++k) {
            Coluna& col = colunas[k];
            const QVariant& c = v[col.coluna];
            const int t = c.typeId();
            // nulls first, as CompararCelulas orders them
            if (!c.isValid()) {
                // While the kind is open, a null goes into each array still possible, to keep them
                // aligned. For null, null, 7 the number array holds the minimum twice and then 7,
                // and the other arrays are dropped later.
                if (col.numerica)
                    col.numeros.push_back(std::numeric_limits<qint64>::min());
                if (col.real)
                    col.reais.push_back(-std::numeric_limits<double>::infinity());
                if (col.textual)
                    col.textos.emplace_back();
                continue;
            }
            // Dates are kept as Julian day numbers, which order as the dates do. Once a number has
            // been seen, a float or a text in the same column no longer fits and ends the copying.
            if (col.numerica && (t == QMetaType::LongLong || t == QMetaType::QDate)) {
                col.numeros.push_back(t == QMetaType::LongLong ? *static_cast<const qlonglong*>(c.constData())
                                                               : static_cast<const QDate*>(c.constData())->toJulianDay());
                col.real = col.textual = false;
            } else if (col.real && t == QMetaType::Double) {
                col.reais.push_back(*static_cast<const double*>(c.constData()));
                col.numerica = col.textual = false;
            } else if (col.textual && t == QMetaType::QString) {
                if (col.textos.capacity() < n)
                    col.textos.reserve(n);
                // the text's place and length read while its cell is at hand
                static const char16_t vazio = 0;
                const QString& texto = *static_cast<const QString*>(c.constData());
                // The view borrows the cell's own text, so no row may change during the sort.
                // Empty text points at a static character because a view without data stands for
                // null here.
                col.textos.emplace_back(texto.isEmpty() ? &vazio : reinterpret_cast<const char16_t*>(texto.constData()), texto.size());
                col.numerica = col.real = false;
            } else {
                // This key and all after it are left to CompararIds. With number, byte and number
                // keys m becomes 1: the first is compared from its array and the other two only on
                // ties. The loop over k ends here as well, as m is its bound.
                m = k;
            }
        }
    }
    colunas.resize(m);
    for (Coluna& col : colunas) {
        // a key of nulls alone compares as numbers
        col.real = col.real && !col.numerica;
        col.textual = col.textual && !col.numerica && !col.real;
        if (!col.numerica)
            col.numeros = {};
        if (!col.real)
            col.reais = {};
        if (!col.textual)
            col.textos = {};
    }
    // Not even the first key could be copied, so the ids themselves are sorted with the full
    // comparison.
    if (m == 0) {
        if (!std::is_sorted(m_visao.begin(), m_visao.end(), porIds))
            std::stable_sort(m_visao.begin(), m_visao.end(), porIds);
        return;
    }
    // Set when some keys were not copied. The copied ones must then tie before the rows themselves
    // are read.
    const bool resto = m < m_chave.size();
    // a before b, by their places in the view
    const auto menor = [&](quint32 a, quint32 b) {
        for (const Coluna& col : colunas) {
            int c;
            if (col.textual) {
                const QStringView x = col.textos[a], y = col.textos[b];
                const bool nx = !x.data(), ny = !y.data();
                // Nulls are settled before the text comparison: two nulls are equal, and one null
                // goes before any text, empty text included.
                c = nx || ny ? (nx == ny ? 0 : (nx ? -1 : 1)) : x.compare(y, Qt::CaseSensitive);
            } else if (col.real) {
                const double x = col.reais[a], y = col.reais[b];
                c = x < y ? -1 : (x > y ? 1 : 0);
            } else {
                const qint64 x = col.numeros[a], y = col.numeros[b];
                c = x < y ? -1 : (x > y ? 1 : 0);
            }
            // A descending key flips the test and not the finished list, so rows with equal keys
            // still stand in the store's order.
            if (c != 0)
                return col.desc ? c > 0 : c < 0;
        }
        return resto && CompararIds(m_visao[a], m_visao[b]) < 0;
    };
    // rows loaded in the index's order (a result written sorted) keep it as they are
    bool ordenada = true;
    // Compares neighbours and stops at the first row that belongs before its predecessor. Equal
    // neighbours count as being in order.
    for (size_t i = 1; i < n && ordenada; ++i) {
        if (i + kAdiante < n)
            for (const Coluna& col : colunas)
                if (col.textual && col.textos[i + kAdiante].data())
                    __builtin_prefetch(col.textos[i + kAdiante].data());
        ordenada = !menor(quint32(i), quint32(i - 1));
    }
    if (ordenada)
        return;
    // Places are sorted, not ids, because the arrays go by place. With ids 7, 3, 9 and keys 20,
    // 10, 30 the sorted places are 1, 0, 2, which translate to ids 3, 7, 9.
    std::vector<quint32> ordem(n);
    for (size_t i = 0; i < n; ++i)
        ordem[i] = quint32(i);
    std::stable_sort(ordem.begin(), ordem.end(), menor);
    std::vector<quint32> visao(n);
    for (size_t i = 0; i < n; ++i)
        visao[i] = m_visao[ordem[i]];
    m_visao.swap(visao);
}

// Position of a row in the view, or -1. With an index it finds the first row of equal key by
// binary search and walks through the ties to the id; without one it scans. It does not refresh
// the view, so callers must have a current one, and the row must still have its cells.
int TnClientDataSet::PosicaoDoId(quint32 id) const
{
    if (!m_chave.empty()) {
        auto it = std::lower_bound(m_visao.begin(), m_visao.end(), id,
                                   [this](quint32 a, quint32 b) { return CompararIds(a, b) < 0; });
        for (; it != m_visao.end(); ++it) {
            if (*it == id)
                return int(it - m_visao.begin());
            if (CompararIds(*it, id) != 0)
                break;
        }
        return -1;
    }
    auto it = std::find(m_visao.begin(), m_visao.end(), id);
    return it == m_visao.end() ? -1 : int(it - m_visao.begin());
}

// Moves the cursor to a position, with or without scroll events. A position out of range is
// brought to the nearest end; in an empty view there is no current row and both end flags are set.
void TnClientDataSet::IrParaPosicao(int pos, bool eventos)
{
    GarantirVisao();
    // The limits are applied inside the lambda and not before it: with events, DisparaScroll may
    // first post a pending row, which changes the number of rows.
    auto mover = [&] {
        if (m_visao.empty()) {
            m_pos = -1;
            m_temAtual = false;
            m_eof = m_bof = true;
            return;
        }
        pos = std::clamp(pos, 0, int(m_visao.size()) - 1);
        m_pos = pos;
        m_idAtual = m_visao[size_t(pos)];
        m_temAtual = true;
        // A move clears both flags, even on the first or last row. Methods that reach an end set
        // their flag after calling this one.
        m_eof = m_bof = false;
        InvalidarCalculados();
    };
    if (eventos)
        DisparaScroll(mover);
    else
        mover();
}

// Stays where it is when the row is not in the view, for example after a filter has excluded it.
void TnClientDataSet::IrParaId(quint32 id)
{
    const int pos = PosicaoDoId(id);
    if (pos >= 0)
        IrParaPosicao(pos, false);
}

// Order of a move with events: settle the pending edit, BeforeScroll, the move, AfterScroll,
// observers. An exception in the first two leaves the cursor in place. Detail datasets follow
// through the observers, so they change after AfterScroll has run.
void TnClientDataSet::DisparaScroll(const std::function<void()>& mover)
{
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(this);
    mover();
    if (AfterScroll)
        AfterScroll(this);
    Notificar(ntScroll, m_pos);
}

// Common start of navigation and searches: open, no pending edit, view up to date. Settling the
// edit comes before the view because a post can change it.
void TnClientDataSet::ChecarNavegavel()
{
    ChecarAtivo();
    CheckBrowseMode();
    GarantirVisao();
}

// -------------------------------------------------------------------- navigation

void TnClientDataSet::First()
{
    ChecarNavegavel();
    DisparaScroll([this] {
        IrParaPosicao(0, false);
        // Set after the move, which has just cleared it.
        m_bof = true;
    });
}

void TnClientDataSet::Last()
{
    ChecarNavegavel();
    DisparaScroll([this] {
        // In an empty view the argument is -1, which IrParaPosicao handles as "no row".
        IrParaPosicao(int(m_visao.size()) - 1, false);
        m_eof = true;
    });
}

// Moves by n rows and returns how many were really passed. With 10 rows, from position 7,
// MoveBy(5) returns 2 and sets m_eof; MoveBy(-9) returns -7 and sets m_bof.
int TnClientDataSet::MoveBy(int n)
{
    ChecarNavegavel();
    int movido = 0;
    DisparaScroll([&] {
        if (m_visao.empty()) {
            m_eof = m_bof = true;
            return;
        }
        const int alvo = m_pos + n;
        // Landing exactly on the last row does not set m_eof; only an attempt to go past it does.
        // A loop that runs until Eof therefore handles the last row as well.
        if (alvo >= int(m_visao.size())) {
            movido = int(m_visao.size()) - 1 - m_pos;
            IrParaPosicao(int(m_visao.size()) - 1, false);
            m_eof = true;
        } else if (alvo < 0) {
            movido = -m_pos;
            IrParaPosicao(0, false);
            m_bof = true;
        } else {
            movido = n;
            IrParaPosicao(alvo, false);
        }
    });
    return movido;
}

void TnClientDataSet::Next()
{
    // The short way is taken only where nothing can see the difference: browse state, a current
    // view, no scroll events and no observers. Anything added to the normal move must be added
    // here too, or be part of this condition.
    if (Active() && m_state == dsBrowse && m_visaoValida && m_versaoVisao == m_dados->versao
        && !BeforeScroll && !AfterScroll && m_observadores.empty()) {
        // fast path of the common loop
        if (m_pos + 1 < int(m_visao.size())) {
            ++m_pos;
            m_idAtual = m_visao[size_t(m_pos)];
            m_temAtual = true;
            m_bof = false;
            InvalidarCalculados();
        } else {
            m_eof = true;
        }
        return;
    }
    MoveBy(1);
}

void TnClientDataSet::Prior() { MoveBy(-1); }

// Record number counted from 1 in the view; 0 when closed or without a row, -1 while a new row is
// being typed.
int TnClientDataSet::RecNo() const
{
    if (!Active() || m_state == dsInsert)
        return m_state == dsInsert ? -1 : 0;
    GarantirVisao();
    return m_temAtual ? m_pos + 1 : 0;
}

void TnClientDataSet::SetRecNo(int n)
{
    ChecarNavegavel();
    IrParaPosicao(n - 1, true);
}

int TnClientDataSet::RecordCount() const
{
    if (!Active())
        return 0;
    GarantirVisao();
    return int(m_visao.size());
}

// The row's id plus one, so that 0 can mean "no bookmark": the row with id 0 has bookmark 1. It
// names the row and not its position, so it survives sorting and filtering.
TBookmark TnClientDataSet::GetBookmark() const
{
    if (!Active() || m_state == dsInsert)
        return 0;
    GarantirVisao();
    return m_temAtual ? TBookmark(m_idAtual) + 1 : 0;
}

// Tells whether the row still exists in the store, not whether the view shows it. GotoBookmark
// needs both and throws when either fails.
bool TnClientDataSet::BookmarkValid(TBookmark b) const
{
    if (b <= 0 || size_t(b - 1) >= m_dados->regs.size())
        return false;
    const Registro& r = m_dados->regs[size_t(b - 1)];
    return r.vivo && r.status != usDeleted;
}

void TnClientDataSet::GotoBookmark(TBookmark b)
{
    ChecarNavegavel();
    const int pos = BookmarkValid(b) ? PosicaoDoId(quint32(b - 1)) : -1;
    if (pos < 0)
        throw Exception(QStringLiteral("Registro não encontrado em %1.").arg(Name));
    IrParaPosicao(pos, true);
}

// -------------------------------------------------------------------- editing

void TnClientDataSet::CheckBrowseMode()
{
    ChecarAtivo();
    if (m_state == dsEdit || m_state == dsInsert) {
        // An edit with changes is posted and one without is dropped, so passing through an
        // untouched new row leaves nothing behind. Post may throw, which stops the calling
        // operation before it has done anything.
        if (m_modificado)
            Post();
        else
            Cancel();
    }
}

// Starts a new row in the buffer; nothing reaches the store before Post. Rows are added at the end
// unless Insert changes the flag.
void TnClientDataSet::Append()
{
    ChecarNavegavel();
    if (BeforeInsert)
        BeforeInsert(this);
    // One null cell for each stored column. Calculated and lookup fields have no slot and are not
    // counted.
    m_buffer.assign(m_fields.empty() ? 0 : size_t(std::count_if(m_fields.begin(), m_fields.end(), [](auto& f) {
                                                        return f->m_coluna >= 0;
                                                    })),
                    QVariant());
    m_state = dsInsert;
    m_inserindoNoFim = true;
    m_modificado = false;
    InvalidarCalculados();
    // The new row takes over its master's key, paired by order: master field "CODIGO" with detail
    // index "CODIGOPAI;ITEM" fills CODIGOPAI. The row then falls within the detail's range, and
    // OnNewRecord already sees the value.
    if (m_master && m_master->Active() && !m_masterFields.isEmpty()) {
        const QStringList mf = Nutildata::ListaCampos(m_masterFields);
        const QStringList df = CamposIndice();
        for (int i = 0; i < mf.size() && i < df.size(); ++i)
            FieldByName(df[i])->SetValue(m_master->FieldByName(mf[i])->Value());
    }
    if (OnNewRecord)
        OnNewRecord(this);
    if (AfterInsert)
        AfterInsert(this);
    Notificar(ntEstado, m_pos);
}

// Differs from Append only in the flag, which is read at Post: in the store's order the row goes
// before the current one. The flag is set after Append has run, so the insertion events still see
// it as at the end.
void TnClientDataSet::Insert()
{
    Append();
    m_inserindoNoFim = false;
}

// Copies the current row to the buffer. On a dataset without rows it starts an insertion instead,
// and during an edit or insertion it does nothing.
void TnClientDataSet::Edit()
{
    ChecarAtivo();
    if (m_state == dsEdit || m_state == dsInsert)
        return;
    GarantirVisao();
    if (!m_temAtual) {
        Insert();
        return;
    }
    if (BeforeEdit)
        BeforeEdit(this);
    m_buffer = m_dados->regs[m_idAtual].v;
    m_state = dsEdit;
    m_modificado = false;
    InvalidarCalculados();
    if (AfterEdit)
        AfterEdit(this);
    Notificar(ntEstado, m_pos);
}

// Checks the buffer before anything is stored and stops at the first field that fails, naming it
// in the error. The row stays in edit and can be corrected.
void TnClientDataSet::ValidarRegistro()
{
    for (auto& f : m_fields) {
        if (f->m_coluna < 0)
            continue;
        const bool nulo = !m_buffer[size_t(f->m_coluna)].isValid();
        if (f->Required && nulo)
            throw EnField(f->FieldName(), QStringLiteral("O campo \"%1\" deve ser informado.").arg(f->Caption()));
        // A null cell is not put to the constraint; whether it may be null is for Required alone
        // to say.
        if (!f->CustomConstraint.isEmpty() && !nulo) {
            const TnFiltroDataSet regra(*this, f->CustomConstraint, false);
            if (!regra.AceitaLinha(m_buffer))
                throw EnField(f->FieldName(), f->ConstraintErrorMessage.isEmpty()
                                                  ? QStringLiteral("Valor inválido para o campo \"%1\".").arg(f->Caption())
                                                  : f->ConstraintErrorMessage);
        }
    }
}

// Moves the buffer into the store, logs the change and mends the view instead of rebuilding it
// where possible. If BeforePost or the validation throws, the state and the buffer stay as they
// were.
void TnClientDataSet::Post()
{
    ChecarAtivo();
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    if (BeforePost)
        BeforePost(this);
    ValidarRegistro();
    nhdata::Dados& d = *m_dados;
    // Must be read before DadosAlterados raises the version, after which each view looks out of
    // date.
    const bool visaoEmDia = m_visaoValida && m_versaoVisao == d.versao;
    if (m_state == dsInsert) {
        const quint32 id = quint32(d.regs.size());
        d.regs.emplace_back();
        Registro& r = d.regs.back();
        r.v = std::move(m_buffer);
        if (d.logChanges) {
            // The log number gives the place of the change in Delta. Without logging the row
            // counts as unchanged from the start.
            r.status = usInserted;
            r.seq = ++d.seqLog;
            ++d.alteracoes;
        }
        const bool noFim = m_inserindoNoFim || !m_temAtual;
        if (noFim) {
            d.ordem.push_back(id);
        } else {
            // The id goes before the current row in the store's order, which is what the view
            // shows when there is no index.
            auto it = std::find(d.ordem.begin(), d.ordem.end(), m_idAtual);
            d.ordem.insert(it, id);
        }
        DadosAlterados();
        m_state = dsBrowse;
        // With the view current, the new id is inserted into it at once, which saves a full
        // selection and sort for each posted row.
        if (visaoEmDia && RegistroAceito(id)) {
            size_t pos;
            if (m_chave.empty())
                pos = noFim ? m_visao.size() : size_t(m_pos);
            else if (m_visao.empty() || CompararIds(m_visao.back(), id) <= 0)
                pos = m_visao.size();
            else
                pos = size_t(std::upper_bound(m_visao.begin(), m_visao.end(), id,
                                              [this](quint32 a, quint32 b) { return CompararIds(a, b) < 0; })
                             - m_visao.begin());
            // Among rows with equal keys the new one goes last. The comparison with the last row
            // above spares the search when keys arrive in ascending order.
            m_visao.insert(m_visao.begin() + qsizetype(pos), id);
            m_versaoVisao = d.versao;
            m_pos = int(pos);
            m_idAtual = id;
            m_temAtual = true;
        } else {
            // The view was out of date, or the row is outside the range or filter. In the second
            // case IrParaId finds nothing and the cursor stays where the rebuild put it.
            m_visaoValida = false;
            GarantirVisao();
            IrParaId(id);
        }
    } else {
        Registro& r = d.regs[m_idAtual];
        // An edit that leaves all cells equal is not a change: no log entry, no new version, and
        // the view stays valid.
        if (r.v != m_buffer) {
            // Compared with case even on an index that ignores it, so a change from "a" to "A"
            // counts. That costs at most a reinsertion of the row.
            bool chaveMudou = false;
            for (const auto& k : m_chave)
                chaveMudou = chaveMudou
                             || nhdata::CompararCelulas(r.v[size_t(k.coluna)], m_buffer[size_t(k.coluna)], k.tipo, false) != 0;
            {
                // The status is changed within this guard's scope, so that the store's change
                // count follows it. Keep such changes inside the block.
                nhdata::ContaAlteracao conta(d, r);
                if (d.logChanges && r.status == usUnmodified) {
                    // The original is kept only at the first change after a load or merge; later
                    // posts leave it, so it still holds the values before all pending changes.
                    // Moving r.v is fine because it is replaced below.
                    r.orig = std::make_unique<std::vector<QVariant>>(std::move(r.v));
                    r.status = usModified;
                }
                if (d.logChanges)
                    r.seq = ++d.seqLog;
            }
            const quint32 id = m_idAtual;
            r.v = std::move(m_buffer);
            DadosAlterados();
            m_state = dsBrowse;
            // Same keys and no range or filter: the row keeps its place, and only the version has
            // to be taken over.
            if (visaoEmDia && !chaveMudou && !m_range && !m_filtrado) {
                m_versaoVisao = d.versao;
            } else if (visaoEmDia) {
                // the row leaves its place: out of the view, then back where it sorts
                m_visao.erase(m_visao.begin() + m_pos);
                if (RegistroAceito(id)) {
                    // The row must be out of the list during this search, since its key has
                    // already changed and would break the sorted order the search depends on.
                    // Without an index it returns to the place it had.
                    auto it = m_chave.empty() ? m_visao.begin() + m_pos
                                              : std::upper_bound(m_visao.begin(), m_visao.end(), id,
                                                                 [this](quint32 a, quint32 b) { return CompararIds(a, b) < 0; });
                    m_pos = int(m_visao.insert(it, id) - m_visao.begin());
                    m_idAtual = id;
                    m_versaoVisao = d.versao;
                } else {
                    m_versaoVisao = d.versao;
                    // The edited row no longer passes the range or filter. The row that moved up
                    // into its position becomes current, or the last one if there is none there.
                    m_temAtual = false;
                    IrParaPosicao(m_pos, false);
                }
            } else {
                m_visaoValida = false;
                GarantirVisao();
                IrParaId(id);
            }
        } else {
            m_state = dsBrowse;
        }
    }
    // Cleaned up before the events, so that AfterPost finds a dataset in plain browse state. Other
    // cursors of the store are told before the handler, this dataset's observers after it.
    m_buffer.clear();
    m_modificado = false;
    m_eof = m_bof = false;
    NotificarOutrosCursores();
    if (AfterPost)
        AfterPost(this);
    Notificar(ntReset, m_pos);
}

// Drops the buffer. The stored row was never touched, and during an insertion the cursor's row did
// not change either, so the former row is current again. Outside an edit it does nothing.
void TnClientDataSet::Cancel()
{
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    if (BeforeCancel)
        BeforeCancel(this);
    m_buffer.clear();
    m_state = dsBrowse;
    m_modificado = false;
    InvalidarCalculados();
    if (AfterCancel)
        AfterCancel(this);
    Notificar(ntReset, m_pos);
}

// On a row being inserted this only cancels the insertion. On a row being edited it cancels the
// edit and then deletes the stored row.
void TnClientDataSet::Delete()
{
    ChecarAtivo();
    if (m_state == dsInsert) {
        Cancel();
        return;
    }
    if (m_state == dsEdit)
        Cancel();
    GarantirVisao();
    if (!m_temAtual)
        throw Exception(QStringLiteral("Não há registro para excluir em %1.").arg(Name));
    if (BeforeDelete)
        BeforeDelete(this);
    nhdata::Dados& d = *m_dados;
    Registro& r = d.regs[m_idAtual];
    {
        nhdata::ContaAlteracao conta(d, r);
        // A row that came from a load stays in the store marked as deleted, so it can appear in
        // Delta and be reverted. A row that was only inserted here, or any row while logging is
        // off, is dropped at once.
        if (d.logChanges && r.status != usInserted) {
            // A modified row already has its original values; an unmodified one gets a copy of its
            // cells now.
            if (!r.orig)
                r.orig = std::make_unique<std::vector<QVariant>>(r.v);
            r.status = usDeleted;
            r.seq = ++d.seqLog;
        } else {
            // The slot stays in regs because ids are positions there; removing it would shift the
            // ids after it. Only the cells are freed, by a swap, since clear() would keep their
            // memory.
            r.vivo = false;
            r.status = usUnmodified;
            r.orig.reset();
            std::vector<QVariant>().swap(r.v);
        }
    }
    const bool emDia = m_visaoValida && m_versaoVisao == d.versao;
    DadosAlterados();
    if (emDia) {
        m_visao.erase(m_visao.begin() + m_pos);
        m_versaoVisao = d.versao;
    } else {
        m_visaoValida = false;
    }
    // Compared with the count after the removal: deleting position 4 of 5 leaves 4 rows, 4 >= 4
    // holds, the cursor goes to position 3 and m_eof is set.
    const bool eraUltimo = m_pos >= int(RecordCount());
    m_temAtual = false;
    IrParaPosicao(m_pos, false);
    if (eraUltimo)
        m_eof = true;
    NotificarOutrosCursores();
    if (AfterDelete)
        AfterDelete(this);
    Notificar(ntReset, m_pos);
}

// -------------------------------------------------------------------- change log

bool TnClientDataSet::LogChanges() const { return m_dados->logChanges; }

// The switch belongs to the shared store, so it acts for clones too. Changes already logged are
// not touched.
void TnClientDataSet::SetLogChanges(bool v) { m_dados->logChanges = v; }

// Adds the row still in the buffer to the logged changes: an insertion even when nothing was
// typed, an edit only once a field has changed.
int TnClientDataSet::ChangeCount() const
{
    int n = m_dados->alteracoes;
    if (m_state == dsInsert || (m_state == dsEdit && m_modificado))
        ++n;
    return n;
}

// The pending changes in the order of each row's last change, so that writing them follows the
// order of the work done. The pointers lead into the store and are good only until its rows are
// replaced.
std::vector<Registro*> TnClientDataSet::Delta()
{
    std::vector<Registro*> r;
    for (Registro& x : m_dados->regs)
        if (x.vivo && x.status != usUnmodified)
            r.push_back(&x);
    std::stable_sort(r.begin(), r.end(), [](Registro* a, Registro* b) { return a->seq < b->seq; });
    return r;
}

// Takes the row's present state as the accepted one. A deleted row now really goes; any other
// becomes unmodified and loses its original values.
void TnClientDataSet::MergeRegistro(Registro* r)
{
    nhdata::ContaAlteracao conta(*m_dados, *r);
    if (r->status == usDeleted) {
        r->vivo = false;
        std::vector<QVariant>().swap(r->v);
    }
    r->status = usUnmodified;
    r->orig.reset();
    r->seq = 0;
}

// Takes dropped rows out of the store's order. Their slots in regs stay, so the ids and bookmarks
// of the other rows remain right.
void TnClientDataSet::CompactarOrdem()
{
    auto& o = m_dados->ordem;
    o.erase(std::remove_if(o.begin(), o.end(), [this](quint32 id) { return !m_dados->regs[id].vivo; }), o.end());
}

// Accepts all logged changes in memory without calling the provider. A pending edit is posted
// first and merged along with them.
void TnClientDataSet::MergeChangeLog()
{
    ChecarAtivo();
    CheckBrowseMode();
    for (Registro& r : m_dados->regs)
        if (r.status != usUnmodified)
            MergeRegistro(&r);
    CompactarOrdem();
    DadosAlterados();
    NotificarOutrosCursores();
}

// Gives up the pending edit and all logged changes, for the clones as well since they share the
// rows. Deleted rows come back and inserted ones disappear.
void TnClientDataSet::CancelUpdates()
{
    ChecarAtivo();
    Cancel();
    for (Registro& r : m_dados->regs)
        if (r.vivo && r.status != usUnmodified)
            ReverterRegistro(&r);
    CompactarOrdem();
    DadosAlterados();
    m_visaoValida = false;
    IrParaPosicao(m_pos, false);
    Notificar(ntReset, -1);
    NotificarOutrosCursores();
}

// An inserted row has nothing to return to and is dropped; any other takes back its original
// values. The values are moved out before the reset below destroys their holder.
void TnClientDataSet::ReverterRegistro(Registro* r)
{
    nhdata::ContaAlteracao conta(*m_dados, *r);
    if (r->status == usInserted) {
        r->vivo = false;
        std::vector<QVariant>().swap(r->v);
    } else if (r->orig) {
        r->v = std::move(*r->orig);
    }
    r->status = usUnmodified;
    r->orig.reset();
    r->seq = 0;
}

// Undoes the logged changes of the current row alone. If it was an insertion the row leaves the
// view, and the cursor stays at about the same position.
void TnClientDataSet::RevertRecord()
{
    ChecarAtivo();
    Cancel();
    Registro* r = RegistroAtual();
    if (!r || r->status == usUnmodified)
        return;
    ReverterRegistro(r);
    DadosAlterados();
    m_visaoValida = false;
    IrParaPosicao(m_pos, false);
    Notificar(ntReset, -1);
    NotificarOutrosCursores();
}

// Merges just the records given, for example those a provider managed to write; the rest remain
// pending. The order and version are updated once, after the loop.
void TnClientDataSet::MesclarAplicados(const std::vector<Registro*>& regs)
{
    for (Registro* r : regs)
        MergeRegistro(r);
    CompactarOrdem();
    DadosAlterados();
    m_visaoValida = false;
    if (Active())
        IrParaPosicao(m_pos, false);
    Notificar(ntReset, -1);
    NotificarOutrosCursores();
}

// Replaces the cells of the current row without a log entry or a change of status. The values must
// be complete, in column order and in storage form.
void TnClientDataSet::SubstituirLinhaAtual(std::vector<QVariant>&& valores)
{
    ChecarAtivo();
    CheckBrowseMode();
    Registro* r = RegistroAtual();
    if (!r)
        throw Exception(QStringLiteral("Não há registro corrente em %1.").arg(Name));
    // The row is found again by its id, because new key values can move it in the view.
    const quint32 id = m_idAtual;
    r->v = std::move(valores);
    DadosAlterados();
    m_visaoValida = false;
    GarantirVisao();
    IrParaId(id);
    Notificar(ntReset, -1);
    NotificarOutrosCursores();
}

// Settles the pending edit, then leaves reading the row again to the provider. Without a provider
// nothing else happens.
void TnClientDataSet::RefreshRecord()
{
    ChecarAtivo();
    CheckBrowseMode();
    if (m_provider)
        m_provider->RefreshRecord(*this);
}

TUpdateStatus TnClientDataSet::UpdateStatus() const
{
    if (m_state == dsInsert)
        return usInserted;
    Registro* r = RegistroAtual();
    return r ? TUpdateStatus(r->status) : usUnmodified;
}

// Runs f with the fields reading a given record, even one the view does not show, such as a
// deleted row from Delta. Cursor and state do not change, and everything is put back if f throws.
void TnClientDataSet::NoRegistro(Registro* r, const std::function<void()>& f)
{
    RestauraAval volta{this, m_idAval, m_linhaAval, m_idAval, m_linhaAval};
    struct RestauraRegistro
    {
        Registro*& reg;
        Registro* anterior;
        ~RestauraRegistro() { reg = anterior; }
    } voltaReg{m_regAval, m_regAval};
    m_idAval = -1;
    m_regAval = r;
    // A deleted record is read by its original values, so that it can be identified as it was
    // before any pending change.
    m_linhaAval = r->status == usDeleted && r->orig ? r->orig.get() : &r->v;
    // Calculated values are dropped before and after f: those of the former row must not be seen
    // inside it, nor this record's afterwards.
    InvalidarCalculados();
    f();
    InvalidarCalculados();
}

// Value before the pending changes. An inserted row has none and gives null; an unchanged row has
// no separate original, so its present cells serve.
QVariant TnClientDataSet::ValorOriginal(Registro* r, const TField& f) const
{
    if (f.m_coluna < 0 || r->status == usInserted)
        return {};
    const std::vector<QVariant>& o = r->orig ? *r->orig : r->v;
    return ValorDaCelula(f, o[size_t(f.m_coluna)]);
}

// -------------------------------------------------------------------- indexes and search

void TnClientDataSet::AddIndex(const QString& nome, const QString& campos, TIndexOptions opcoes,
                               const QString& descFields, const QString& caseInsFields)
{
    // An index of the same name is replaced. If that one was in use, DeleteIndex also deselects
    // it, and the name has to be selected again.
    DeleteIndex(nome);
    m_indexDefs.push_back({nome, campos, opcoes, descFields, caseInsFields});
    m_chaveResolvida.reset();
}

void TnClientDataSet::DeleteIndex(const QString& nome)
{
    m_indexDefs.erase(std::remove_if(m_indexDefs.begin(), m_indexDefs.end(),
                                     [&](const TIndexDef& d) { return d.Name.compare(nome, Qt::CaseInsensitive) == 0; }),
                      m_indexDefs.end());
    m_chaveResolvida.reset();
    // The index in use must not lose its definition, since ResolverIndice would throw at the next
    // view; the dataset goes back to the store's order.
    if (m_indexName.compare(nome, Qt::CaseInsensitive) == 0 && !nome.isEmpty())
        SetIndexName(QString());
}

// An index is chosen either by name or by a list of fields; each setter passes the other as empty,
// so the two are not active together.
void TnClientDataSet::TrocarIndice(const QString& nome, const QString& campos)
{
    if (Active())
        CheckBrowseMode();
    m_indexName = nome;
    m_indexFieldNames = campos;
    m_chaveResolvida.reset();
    m_visaoValida = false;
    if (Active()) {
        GarantirVisao();
        // The master link is a range over the leading index fields, so another index needs it
        // worked out again. It throws if the new index has fewer fields than the link.
        AplicarMaster();
        Notificar(ntReset, -1);
    }
}

void TnClientDataSet::SetIndexName(const QString& nome) { TrocarIndice(nome, QString()); }

QString TnClientDataSet::IndexFieldNames() const
{
    if (!m_indexName.isEmpty())
        return CamposIndice().join(';');
    return m_indexFieldNames;
}

void TnClientDataSet::SetIndexFieldNames(const QString& campos) { TrocarIndice(QString(), campos); }

// Field names of the active index, available while closed too. An unknown index name gives an
// empty list here, while building the view throws for it.
QStringList TnClientDataSet::CamposIndice() const
{
    if (!m_indexName.isEmpty()) {
        for (const TIndexDef& d : m_indexDefs)
            if (d.Name.compare(m_indexName, Qt::CaseInsensitive) == 0)
                return Nutildata::ListaCampos(d.Fields);
        return {};
    }
    return Nutildata::ListaCampos(m_indexFieldNames);
}

// Puts search values into storage form so that they compare directly with cells: 12.34 for a field
// of 2 places becomes 1234. Values beyond the list of fields are ignored, and fewer values give a
// shorter key.
std::vector<QVariant> TnClientDataSet::ConverterChave(const QVariantList& valores, const QStringList& campos) const
{
    std::vector<QVariant> r;
    for (int i = 0; i < valores.size() && i < campos.size(); ++i)
        r.push_back(ArmazenarCarregado(*FieldByName(campos[i]), valores[i]));
    return r;
}

// First position whose row does not come before the key, and whether that row matches it. If all
// rows come before the key, the number of rows is returned, which is not a valid position.
int TnClientDataSet::LimiteInferior(const QVariantList& valores, bool& igual)
{
    ChecarNavegavel();
    const QStringList campos = CamposIndice();
    if (campos.isEmpty())
        throw Exception(QStringLiteral("Nenhum índice ativo em %1 para a busca.").arg(Name));
    const std::vector<QVariant> chave = ConverterChave(valores, campos);
    const int n = int(chave.size());
    // The 0u is only a filler for the value that lower_bound requires; the comparison uses the
    // captured key.
    auto it = std::lower_bound(m_visao.begin(), m_visao.end(), 0u, [&](quint32 id, quint32) {
        return CompararChave(id, chave, n) < 0;
    });
    igual = it != m_visao.end() && CompararChave(*it, chave, n) == 0;
    return int(it - m_visao.begin());
}

// Moves only on a match; otherwise the cursor stays and no scroll event fires, though a pending
// edit has been settled. A key shorter than the index finds the first row of its group.
bool TnClientDataSet::FindKey(const QVariantList& valores)
{
    bool igual = false;
    const int pos = LimiteInferior(valores, igual);
    if (igual)
        IrParaPosicao(pos, true);
    return igual;
}

// Goes to the match or to the first row after it. When all rows come before the key, the move ends
// on the last row and m_eof tells the caller so.
void TnClientDataSet::FindNearest(const QVariantList& valores)
{
    bool igual = false;
    const int pos = LimiteInferior(valores, igual);
    IrParaPosicao(pos, true);
    if (pos >= int(m_visao.size()))
        m_eof = true;
}

// A binary search works only if the searched fields are the leading keys of the index, in the same
// order and compared with case. Index "A;B" serves A and A;B, but not B alone.
bool TnClientDataSet::PodeUsarIndice(const QStringList& campos, TLocateOptions opcoes) const
{
    if (opcoes & loCaseInsensitive)
        return false;
    if (m_chave.size() < size_t(campos.size()))
        return false;
    for (int i = 0; i < campos.size(); ++i) {
        const TField* f = FindField(campos[i]);
        if (!f || f->m_coluna != m_chave[size_t(i)].coluna || m_chave[size_t(i)].ci)
            return false;
    }
    return true;
}

// Scans the view and returns the first match in its order, or -1. The types are gathered in the
// order of cols, so position i means the same field in cols, tipos and chave.
int TnClientDataSet::BuscarLinear(const std::vector<int>& cols, const std::vector<QVariant>& chave,
                                  TLocateOptions opcoes) const
{
    const bool ci = opcoes & loCaseInsensitive;
    const bool parcial = opcoes & loPartialKey;
    std::vector<TFieldType> tipos;
    for (int c : cols)
        for (auto& f : m_fields)
            if (f->m_coluna == c)
                tipos.push_back(f->m_tipo);
    for (size_t p = 0; p < m_visao.size(); ++p) {
        const auto& v = m_dados->regs[m_visao[p]].v;
        bool ok = true;
        for (size_t i = 0; ok && i < cols.size(); ++i) {
            const QVariant& c = v[size_t(cols[i])];
            const TFieldType tipo = tipos[i];
            if (parcial && chave[i].typeId() == QMetaType::QString)
                ok = nhdata::ComecaCom(c, chave[i], ci);
            else
                ok = nhdata::CompararCelulas(c, chave[i], tipo, ci) == 0;
        }
        if (ok)
            return int(p);
    }
    return -1;
}

// Position of the first row that matches, without moving the cursor, or -1. It uses the index
// where that fits, else reads through the view; calculated and lookup fields are compared by their
// values.
int TnClientDataSet::Buscar(const QString& campos, const QVariant& valores, TLocateOptions opcoes) const
{
    GarantirVisao();
    const QStringList lista = Nutildata::ListaCampos(campos);
    QVariantList vals;
    // For a single field the value may come bare or as a list of one; several fields need a list
    // of the same length.
    if (lista.size() == 1)
        vals << (valores.typeId() == QMetaType::QVariantList && valores.toList().size() == 1 ? valores.toList()[0] : valores);
    else
        vals = valores.toList();
    if (vals.size() != lista.size())
        throw Exception(QStringLiteral("Número de valores diferente do número de campos na busca em %1.").arg(Name));
    const std::vector<QVariant> chave = ConverterChave(vals, lista);
    if (PodeUsarIndice(lista, opcoes)) {
        const int n = int(chave.size());
        const bool parcial = opcoes & loPartialKey;
        // In sorted order the rows that begin with a prefix follow the prefix itself, so the first
        // row not before the key is the one to test.
        auto it = std::lower_bound(m_visao.begin(), m_visao.end(), 0u, [&](quint32 id, quint32) {
            return CompararChave(id, chave, n) < 0;
        });
        if (parcial) {
            if (it != m_visao.end() && CompararChave(*it, chave, n, true) == 0)
                return int(it - m_visao.begin());
        } else if (it != m_visao.end() && CompararChave(*it, chave, n) == 0) {
            return int(it - m_visao.begin());
        }
        // With an exact key a miss in the index is final; a partial one goes on to the scan below.
        if (!parcial)
            return -1;
    }
    std::vector<int> cols;
    for (const QString& c : lista) {
        const TField* f = FieldByName(c);
        if (f->m_coluna < 0) {
            // calculated or lookup: compare through the field
            for (size_t p = 0; p < m_visao.size(); ++p) {
                bool ok = true;
                RestauraAval volta{this, m_idAval, m_linhaAval, m_idAval, m_linhaAval};
                // Each candidate is made the row under evaluation, so that g->Value() calculates
                // for it. The value is then put into storage form, like the key it is compared
                // with.
                m_idAval = m_visao[p];
                for (int i = 0; ok && i < lista.size(); ++i) {
                    const TField* g = FieldByName(lista[i]);
                    ok = nhdata::CompararCelulas(ArmazenarCarregado(*g, g->Value()), chave[size_t(i)], g->m_tipo,
                                                 opcoes & loCaseInsensitive) == 0;
                }
                if (ok)
                    return int(p);
            }
            return -1;
        }
        cols.push_back(f->m_coluna);
    }
    return BuscarLinear(cols, chave, opcoes);
}

// On a miss the cursor stays and no scroll event fires, but a pending edit has been settled either
// way.
bool TnClientDataSet::Locate(const QString& campos, const QVariant& valores, TLocateOptions opcoes)
{
    ChecarNavegavel();
    const int pos = Buscar(campos, valores, opcoes);
    if (pos < 0)
        return false;
    IrParaPosicao(pos, true);
    return true;
}

// Reads fields of the matching row without moving the cursor, firing events or ending an edit in
// progress. One result field gives a plain value, several give a list, and no match gives null.
QVariant TnClientDataSet::Lookup(const QString& campos, const QVariant& valores, const QString& resultFields)
{
    ChecarAtivo();
    const int pos = Buscar(campos, valores, 0);
    if (pos < 0)
        return {};
    const QStringList res = Nutildata::ListaCampos(resultFields);
    RestauraAval volta{this, m_idAval, m_linhaAval, m_idAval, m_linhaAval};
    // The found row is made the row under evaluation, and the guard above gives back the former
    // one after the values have been read.
    m_idAval = m_visao[size_t(pos)];
    m_linhaAval = nullptr;
    if (res.size() == 1)
        return FieldByName(res[0])->Value();
    QVariantList r;
    for (const QString& c : res)
        r << FieldByName(c)->Value();
    return r;
}

// -------------------------------------------------------------------- ranges and filters

void TnClientDataSet::SetRange(const QVariantList& inicio, const QVariantList& fim)
{
    ChecarNavegavel();
    const QStringList campos = CamposIndice();
    if (campos.isEmpty())
        throw Exception(QStringLiteral("Nenhum índice ativo em %1 para o intervalo.").arg(Name));
    // Either end may have fewer values than the index has fields; the keys left out do not limit
    // the range.
    m_rangeIni = ConverterChave(inicio, campos);
    m_rangeFim = ConverterChave(fim, campos);
    m_range = true;
    m_rangeVazio = false;
    m_visaoValida = false;
    // Rebuilds the view with the new limits and goes to its first row, with scroll events.
    First();
    Notificar(ntReset, -1);
}

// Shows all rows again. The current row stays current, because the rebuild looks for it by id.
void TnClientDataSet::CancelRange()
{
    if (!m_range)
        return;
    m_range = false;
    m_rangeVazio = false;
    m_visaoValida = false;
    if (Active()) {
        GarantirVisao();
        Notificar(ntReset, -1);
    }
}

// Replaces the filter text. While the dataset is closed or filtering is off the text is only kept
// and is compiled when it is needed.
void TnClientDataSet::SetFilter(const QString& texto)
{
    m_filtroTexto = texto;
    // the same filter with other values (the next key of a walk) keeps its compiled form
    const bool ci = FilterOptions & foCaseInsensitive;
    // Reaproveitar is asked first and decides whether the compiled form fits the new text; only
    // after a refusal is the filter compiled again.
    const bool reaproveitado = m_filtro && Active() && m_filtrado && m_filtro->Reaproveitar(texto, ci);
    if (!reaproveitado)
        m_filtro.reset();
    if (Active() && m_filtrado) {
        if (!reaproveitado && !texto.trimmed().isEmpty())
            m_filtro = std::make_unique<TnFiltroDataSet>(*this, texto, ci);
        m_visaoValida = false;
        First();
        Notificar(ntReset, -1);
    }
}

// Switches filtering on or off; setting the same value again does nothing. The compiled filter is
// dropped either way and made again only when switched on with text. The cursor goes to the first
// row.
void TnClientDataSet::SetFiltered(bool v)
{
    if (v == m_filtrado)
        return;
    m_filtrado = v;
    m_filtro.reset();
    if (Active()) {
        CheckBrowseMode();
        if (v && !m_filtroTexto.trimmed().isEmpty())
            m_filtro = std::make_unique<TnFiltroDataSet>(*this, m_filtroTexto, FilterOptions & foCaseInsensitive);
        m_visaoValida = false;
        First();
        Notificar(ntReset, -1);
    }
}

bool TnClientDataSet::AvaliarExpressao(const QString& expressao)
{
    const TnFiltroDataSet f(*this, expressao, FilterOptions & foCaseInsensitive);
    // Tests the row the fields read from, so during an edit the values still in the buffer count.
    // Without a row the answer is false.
    const std::vector<QVariant>* l = LinhaLeitura();
    if (!l)
        return false;
    return f.AceitaLinha(*l);
}

// -------------------------------------------------------------------- clones and copies

std::unique_ptr<TnClientDataSet> TnClientDataSet::CloneCursor(bool manter)
{
    ChecarAtivo();
    CheckBrowseMode();
    auto c = std::make_unique<TnClientDataSet>(Name);
    auto& cur = c->m_dados->cursores;
    // The constructor registered the clone in a store of its own. It must leave that list before
    // it is attached to this one; from here on both cursors see the same rows and the same log.
    cur.erase(std::remove(cur.begin(), cur.end(), c.get()), cur.end());
    c->m_dados = m_dados;
    m_dados->cursores.push_back(c.get());
    c->m_defs = m_defs;
    c->CriarCampos();
    for (size_t i = 0; i < m_fields.size(); ++i)
        c->m_fields[i]->CopiarPropriedades(*m_fields[i]);
    c->m_indexDefs = m_indexDefs;
    // View settings are copied as text and keys only. The clone compiles the filter itself,
    // because a compiled one points at the fields of its own dataset.
    if (manter) {
        c->m_indexName = m_indexName;
        c->m_indexFieldNames = m_indexFieldNames;
        c->m_filtroTexto = m_filtroTexto;
        c->m_filtrado = m_filtrado;
        c->FilterOptions = FilterOptions;
        c->m_range = m_range;
        c->m_rangeVazio = m_rangeVazio;
        c->m_rangeIni = m_rangeIni;
        c->m_rangeFim = m_rangeFim;
    }
    c->m_chaveResolvida.reset();
    c->m_state = dsBrowse;
    c->m_visaoValida = false;
    c->IrParaPosicao(0, false);
    // The clone starts on the same row as this cursor if its view contains it, else on its first
    // row. Bookmarks hold for both since they share the ids.
    const TBookmark b = GetBookmark();
    if (b && c->PosicaoDoId(quint32(b - 1)) >= 0)
        c->IrParaPosicao(c->PosicaoDoId(quint32(b - 1)), false);
    return c;
}

// Takes over definitions, field properties and indexes, without rows. The dataset is closed first,
// because its rows would not fit the new columns.
void TnClientDataSet::CopyStructure(const TnClientDataSet& origem)
{
    if (Active())
        Close();
    m_defs = origem.m_defs;
    m_fields.clear();
    LimparNomes();
    CriarCampos();
    // Both lists follow the same definitions in the same order, so equal positions mean the same
    // field.
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i]->CopiarPropriedades(*origem.m_fields[i]);
    m_indexDefs = origem.m_indexDefs;
    m_chaveResolvida.reset();
}

// Adds the rows of another dataset's view, or just its current one, to this store. Fields are
// paired by name; columns without a counterpart stay null. Range and filter of the source apply,
// since its view is read.
void TnClientDataSet::CopyData(TnClientDataSet& origem, bool somenteCorrente)
{
    ChecarAtivo();
    CheckBrowseMode();
    origem.ChecarAtivo();
    origem.GarantirVisao();
    struct Mapa
    {
        int coluna;
        const TField* destino;
        const TField* fonte;
        bool direto;
    };
    // The pairing is done once for all rows. Cells are copied as they are only when both fields
    // store values alike; otherwise 1234 from a field of 2 places becomes 12.34 and then 123400 in
    // one of 4 places.
    std::vector<Mapa> mapa;
    size_t ncols = 0;
    for (auto& f : m_fields)
        if (f->m_coluna >= 0) {
            ++ncols;
            const TField* o = origem.FindField(f->FieldName());
            if (o && o->m_coluna >= 0)
                mapa.push_back({f->m_coluna, f.get(), o,
                                o->m_tipo == f->m_tipo && o->m_tamanho == f->m_tamanho && o->m_decimal64 == f->m_decimal64});
        }
    std::vector<quint32> ids;
    if (somenteCorrente) {
        if (origem.m_temAtual)
            ids.push_back(origem.m_idAtual);
    } else {
        ids = origem.m_visao;
    }
    nhdata::Dados& d = *m_dados;
    for (quint32 id : ids) {
        const auto& src = origem.m_dados->regs[id].v;
        // The row is built completely before the store grows, because the source may be a clone on
        // the same store.
        std::vector<QVariant> linha(ncols);
        for (const Mapa& m : mapa) {
            const QVariant& c = src[size_t(m.fonte->m_coluna)];
            linha[size_t(m.coluna)] = m.direto ? c : ArmazenarCarregado(*m.destino, origem.ValorDaCelula(*m.fonte, c));
        }
        const quint32 novo = quint32(d.regs.size());
        d.regs.emplace_back();
        d.regs.back().v = std::move(linha);
        // Copied rows are logged as insertions of this dataset, so they will be among the changes
        // its provider is given.
        if (d.logChanges) {
            d.regs.back().status = usInserted;
            d.regs.back().seq = ++d.seqLog;
            ++d.alteracoes;
        }
        d.ordem.push_back(novo);
    }
    DadosAlterados();
    IrParaPosicao(m_pos < 0 ? 0 : m_pos, false);
    Notificar(ntReset, -1);
    NotificarOutrosCursores();
}

// -------------------------------------------------------------------- save points

int TnClientDataSet::SetSavePoint()
{
    ChecarAtivo();
    CheckBrowseMode();
    // A save point is a full copy of rows, order and log position, so its cost grows with the
    // number of rows. The pending edit was posted above and is part of it. The number returned
    // counts from 1.
    nhdata::SavePoint sp;
    for (const Registro& r : m_dados->regs)
        sp.regs.push_back(CopiarRegistro(r));
    sp.ordem = m_dados->ordem;
    sp.seqLog = m_dados->seqLog;
    sp.posicao = GetBookmark();
    sp.dono = this;
    m_dados->savePoints.push_back(std::move(sp));
    return int(m_dados->savePoints.size());
}

// Brings back the rows and the log of a save point; a pending edit is lost. A negative number
// means the latest point; 0, or a number past the last, throws.
void TnClientDataSet::RestoreSavePoint(int ponto)
{
    ChecarAtivo();
    Cancel();
    auto& sps = m_dados->savePoints;
    if (ponto < 0)
        ponto = int(sps.size());
    if (ponto < 1 || ponto > int(sps.size()))
        throw Exception(QStringLiteral("Ponto de restauração inválido em %1.").arg(Name));
    // The point is moved out before the list is cut. It is used up together with the later ones:
    // restoring 2 of 3 leaves only point 1.
    nhdata::SavePoint sp = std::move(sps[size_t(ponto - 1)]);
    sps.resize(size_t(ponto - 1));
    m_dados->regs = std::move(sp.regs);
    m_dados->ordem = std::move(sp.ordem);
    m_dados->seqLog = sp.seqLog;
    // The number of changes is not stored in the point, so it is counted again from the restored
    // records.
    m_dados->Recontar();
    DadosAlterados();
    m_visaoValida = false;
    // Keeps the rebuild from looking for the old id, which may now belong to another row; the
    // position comes from the point's bookmark instead.
    m_temAtual = false;
    GarantirVisao();
    if (BookmarkValid(sp.posicao) && PosicaoDoId(quint32(sp.posicao - 1)) >= 0)
        IrParaPosicao(PosicaoDoId(quint32(sp.posicao - 1)), false);
    else
        IrParaPosicao(0, false);
    Notificar(ntReset, -1);
    NotificarOutrosCursores();
}

// Forgets a point and those after it while the rows stay as they are. A negative number means the
// latest; a number that does not exist is ignored.
void TnClientDataSet::DescartarSavePoint(int ponto)
{
    auto& sps = m_dados->savePoints;
    if (ponto < 0)
        ponto = int(sps.size());
    if (ponto >= 1 && ponto <= int(sps.size()))
        sps.resize(size_t(ponto - 1));
}

// -------------------------------------------------------------------- controls, observers

void TnClientDataSet::DisableControls() { ++m_controlesDesligados; }

void TnClientDataSet::EnableControls()
{
    // Calls nest: only the one that brings the count to zero informs the observers, and only if
    // something was held back. A call without a matching DisableControls has no effect.
    if (m_controlesDesligados > 0 && --m_controlesDesligados == 0 && m_resetPendente) {
        m_resetPendente = false;
        Notificar(ntReset, m_pos);
    }
}

// The number returned is what RemoveObservador needs. Numbers are not used again, so an old one
// cannot remove a later observer.
int TnClientDataSet::AddObservador(TObservadorDataSet obs)
{
    const int id = m_proximoObservador++;
    m_observadores.emplace(id, std::move(obs));
    return id;
}

void TnClientDataSet::RemoveObservador(int id) { m_observadores.erase(id); }

void TnClientDataSet::Notificar(TTipoNotificacao t, int linha)
{
    if (m_observadores.empty())
        return;
    // While controls are off, any number of notices shrink into one flag, and observers get a
    // single ntReset at the end. Detail datasets are observers too, so they do not follow their
    // master in the meantime.
    if (m_controlesDesligados > 0) {
        m_resetPendente = true;
        return;
    }
    // The callbacks are copied because one of them may add or remove observers, which would
    // disturb a loop over the map. One removed during the round is still called this time.
    std::vector<TObservadorDataSet> copia;
    copia.reserve(m_observadores.size());
    for (auto& [id, o] : m_observadores)
        copia.push_back(o);
    for (auto& o : copia)
        o(t, linha);
}

// Tells the clones that the shared rows changed. The list is copied because a notice may create or
// close a cursor. Their views are rebuilt by the version check, not by this call.
void TnClientDataSet::NotificarOutrosCursores()
{
    if (m_dados->cursores.size() < 2)
        return;
    const std::vector<TnClientDataSet*> outros = m_dados->cursores;
    for (TnClientDataSet* c : outros)
        if (c != this)
            c->Notificar(ntReset, -1);
}

bool TnClientDataSet::TemObjeto(std::type_index tipo) const
{
    auto it = m_objetos.find(tipo);
    return it != m_objetos.end() && it->second.has_value();
}

// -------------------------------------------------------------------- master/detail

void TnClientDataSet::DesligarMaster()
{
    if (!m_master)
        return;
    m_master->RemoveObservador(m_idObsMaster);
    auto& d = m_master->m_detalhes;
    d.erase(std::remove(d.begin(), d.end(), this), d.end());
    m_master = nullptr;
    m_idObsMaster = 0;
}

// Links this dataset to a master, replacing any former link; null removes the link and shows all
// rows again.
void TnClientDataSet::SetMasterSource(TnClientDataSet* master)
{
    if (master == this)
        throw Exception(QStringLiteral("Um conjunto de dados não pode ser mestre de si mesmo."));
    DesligarMaster();
    m_master = master;
    if (!master) {
        CancelRange();
        return;
    }
    master->m_detalhes.push_back(this);
    // The detail follows each notice of the master except ntEstado, which only says that an edit
    // or insertion has begun.
    m_idObsMaster = master->AddObservador([this](TTipoNotificacao t, int) {
        if (t != ntEstado)
            AplicarMaster();
    });
    AplicarMaster();
}

void TnClientDataSet::SetMasterFields(const QString& campos)
{
    m_masterFields = campos;
    AplicarMaster();
}

// Limits the detail to the rows whose leading index fields equal the master's current values. It
// works only in browse state, so an edit in progress in the detail is not disturbed. Without
// master fields it does nothing.
void TnClientDataSet::AplicarMaster()
{
    if (!m_master || m_masterFields.isEmpty() || !Active() || m_state != dsBrowse)
        return;
    const QStringList mf = Nutildata::ListaCampos(m_masterFields);
    const QStringList df = CamposIndice();
    // Master and index fields are paired by position, so the index needs at least as many fields;
    // "EMPRESA;NOTA" on the master needs an index of two or more here.
    if (df.size() < mf.size())
        throw Exception(QStringLiteral("O índice de %1 não cobre os campos mestres %2.").arg(Name, m_masterFields));
    std::vector<QVariant> chave;
    // No master row means no detail rows. A master being inserted does not count as empty: its
    // values are read from its buffer, so the detail follows the key as it is typed.
    const bool vazio = !m_master->Active() || (m_master->m_state == dsBrowse && m_master->RecordCount() == 0);
    if (!vazio)
        for (int i = 0; i < mf.size(); ++i)
            chave.push_back(ArmazenarCarregado(*FieldByName(df[i]), m_master->FieldByName(mf[i])->Value()));
    // Nothing is done for an unchanged key. The master also gives notice when other fields change,
    // and without this test the detail would jump to its first row each time.
    if (m_range && m_rangeVazio == vazio && m_rangeIni == chave && m_rangeFim == chave)
        return;
    m_range = true;
    m_rangeVazio = vazio;
    m_rangeIni = chave;
    // Both ends get the same key, so the range holds exactly the rows equal to it.
    m_rangeFim = chave;
    m_visaoValida = false;
    GarantirVisao();
    IrParaPosicao(0, false);
    if (AfterScroll)
        AfterScroll(this);
    Notificar(ntReset, -1);
}

// -------------------------------------------------------------------- totals, row access

Decimal TnClientDataSet::SumFloatValue(const QString& campo)
{
    ChecarAtivo();
    GarantirVisao();
    const TField* f = FieldByName(campo);
    // Fields without storage are summed row by row through evaluation, much slower than reading
    // the cells below.
    if (f->m_coluna < 0) {
        Decimal s;
        for (int i = 0; i < int(m_visao.size()); ++i)
            NaLinha(i, [&] { s += f->AsDecimal(); });
        return s;
    }
    const size_t col = size_t(f->m_coluna);
    if (f->m_decimal64 || f->m_tipo == ftSmallint || f->m_tipo == ftInteger || f->m_tipo == ftLargeint) {
        // Cells are summed as whole numbers in 128 bits and scaled once at the end: with 2 places,
        // 1050 and 250 give 1300, which is 13.00. Null cells add nothing. A row being edited
        // counts with its stored value.
        __int128 soma = 0;
        Decimal grandes;   // cells past 18 digits hold their Decimal
        const int decimal = qMetaTypeId<Decimal>();
        for (quint32 id : m_visao) {
            const QVariant& c = m_dados->regs[id].v[col];
            if (c.typeId() == QMetaType::LongLong)
                soma += *static_cast<const qlonglong*>(c.constData());
            else if (c.typeId() == decimal)
                grandes += *static_cast<const Decimal*>(c.constData());
            else if (c.isValid())
                soma += c.toLongLong();
        }
        const int escala = f->m_decimal64 ? f->m_tamanho : 0;
        return Decimal::FromRaw(soma * Potencia10(Decimal::Escala - escala)) + grandes;
    }
    Decimal s;
    for (quint32 id : m_visao) {
        const QVariant& c = m_dados->regs[id].v[col];
        if (!c.isValid())
            continue;
        // A float is converted to Decimal before it is added, so the addition itself happens in
        // decimal.
        if (c.typeId() == QMetaType::Double)
            s += Decimal::FromDouble(c.toDouble());
        else
            s += Decimal::FromVariant(ValorDaCelula(*f, c));
    }
    return s;
}

// Runs f with the fields reading the row at a view position, counted from 0. Cursor, state and
// events are not touched. f must not keep pointers to the row's values.
void TnClientDataSet::NaLinha(int linha, const std::function<void()>& f)
{
    ChecarAtivo();
    GarantirVisao();
    if (linha < 0 || linha >= int(m_visao.size()))
        throw Exception(QStringLiteral("Linha %1 fora do conjunto de dados %2.").arg(linha).arg(Name));
    RestauraAval volta{this, m_idAval, m_linhaAval, m_idAval, m_linhaAval};
    // The row being edited is read from the buffer, so what has been typed is seen: with m_idAval
    // at -1, LinhaLeitura falls through to it. Other positions read the stored row.
    const bool corrente = linha == m_pos && m_state == dsEdit;
    m_idAval = corrente ? -1 : qint64(m_visao[size_t(linha)]);
    m_linhaAval = nullptr;
    InvalidarCalculados();
    f();
    InvalidarCalculados();
}

// One value by position and field index, read through NaLinha, so a calculated field works here
// too. It is calculated afresh at each call, because NaLinha drops the kept values.
QVariant TnClientDataSet::ValorNaLinha(int linha, int campo)
{
    QVariant r;
    NaLinha(linha, [&] { r = Fields(campo)->Value(); });
    return r;
}
