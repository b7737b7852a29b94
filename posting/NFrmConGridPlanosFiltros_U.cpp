// Chart consult grid with the title filter.
#include "posting/NFrmConGridPlanosFiltros_U.h"

#include "host/data/NClientDataSet_U.h"

// Keeps a title listed by probing a clone of the grid's dataset, sorted by key and classification,
// each time the column boxes reject a title row. Changing the key or classification field, or
// refreshing the grid, marks the clone stale; AtualizarFiltro rebuilds it and sets its filter
// before the grid's own filter runs. While the clone is missing or stale, the row handler leaves
// the base verdict as it is.
TnFrmConGridPlanosFiltros::TnFrmConGridPlanosFiltros() = default;

TnFrmConGridPlanosFiltros::~TnFrmConGridPlanosFiltros()
{
    // The handler captures this object, so it is detached before the members it reaches are
    // destroyed.
    if (m_cdsFilter)
        m_cdsFilter->OnFilterRecord = nullptr;
}

void TnFrmConGridPlanosFiltros::SetCampoClassif(const QString& c)
{
    m_campoClassif = c;
    m_atualizarCDSFilter = true;
}

void TnFrmConGridPlanosFiltros::SetCampoTipo(const QString& c) { m_campoTipo = c; }

void TnFrmConGridPlanosFiltros::SetCampoChave(const QString& c)
{
    m_campoChave = c;
    m_atualizarCDSFilter = true;
}

void TnFrmConGridPlanosFiltros::SetFiltroTitulo(bool v)
{
    m_filtroTitulo = v;
    if (Cursor())
        AtualizarFiltro(TemFiltro());
}

void TnFrmConGridPlanosFiltros::FormCreate()
{
    TnFrmConGridOrderFixo::FormCreate();
    m_campoClassif.clear();
    m_campoTipo.clear();
}

void TnFrmConGridPlanosFiltros::MontarCopia()
{
    if (m_cdsFilter)
        m_cdsFilter->OnFilterRecord = nullptr;
    m_cdsFilter = DataSet()->CloneCursor(false);
    m_chave = m_campoChave.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& k : m_chave)
        k = k.trimmed();
    // The classification must come last in the index: a search for key plus title then lands
    // inside the right plan.
    m_cdsFilter->SetIndexFieldNames((QStringList(m_chave) << m_campoClassif).join(QLatin1Char(';')));
    // the copy passes the rows every box accepts, with the grid's own matching
    m_cdsFilter->OnFilterRecord = [this](TnClientDataSet* ds, bool& aceitar) {
        TnFrmConGridOrderFixo::DoClientDataSetFilterRecord(ds, aceitar);
    };
    m_atualizarCDSFilter = false;
}

void TnFrmConGridPlanosFiltros::AtualizarFiltro(bool filtrado)
{
    if (m_filtroTitulo && DataSet() && !m_campoClassif.isEmpty()) {
        if (!m_cdsFilter || m_atualizarCDSFilter)
            MontarCopia();
        // This precedes the base call below because the grid's row handler searches the clone for
        // rejected titles.
        m_cdsFilter->SetFiltered(false);
        m_cdsFilter->SetFiltered(filtrado);
    }
    TnFrmConGridOrderFixo::AtualizarFiltro(filtrado);
}

void TnFrmConGridPlanosFiltros::DoBeforeRefresh(TnClientDataSet* ds)
{
    TnFrmConGridOrderFixo::DoBeforeRefresh(ds);
    m_atualizarCDSFilter = true;
}

namespace {
// Whether `classif` lies at or below `titulo`, level by level ("1.1" is no parent of "1.10.01").
bool Subordinada(const QString& classif, const QString& titulo)
{
    const QStringList c = classif.trimmed().split(QLatin1Char('.'));
    const QStringList t = titulo.trimmed().split(QLatin1Char('.'));
    // A title with more levels cannot be a parent; this check also keeps c[i] in range. "1.1.02"
    // under "1.1" compares two levels and passes.
    if (c.size() < t.size())
        return false;
    for (int i = 0; i < t.size(); ++i)
        if (c[i] != t[i])
            return false;
    return true;
}
} // namespace

void TnFrmConGridPlanosFiltros::DoClientDataSetFilterRecord(TnClientDataSet* ds, bool& aceitar)
{
    TnFrmConGridOrderFixo::DoClientDataSetFilterRecord(ds, aceitar);
    if (aceitar || !m_filtroTitulo || !m_cdsFilter || m_atualizarCDSFilter || !FiltrarColunas())
        return;
    TField* tipo = ds->FindField(m_campoTipo);
    TField* classif = ds->FindField(m_campoClassif);
    if (!tipo || !classif || tipo->IsNull() || tipo->AsInteger() != 1)
        return;
    // a title rejected by a key column stays rejected
    const int rejeitou = ColunaRejeitou();
    if (rejeitou >= 0) {
        const QString campo = Filtros()[size_t(rejeitou)].campo;
        for (const QString& k : m_chave)
            if (k.compare(campo, Qt::CaseInsensitive) == 0)
                return;
    }
    QVariantList busca;
    for (const QString& k : m_chave) {
        TField* f = ds->FindField(k);
        if (!f)
            return;
        busca << f->Value();
    }
    const QString titulo = classif->AsString();
    busca << titulo;
    // In plain character order "." sorts before digits, so for title "1.1" an accepted "1.1.05" is
    // met before "1.10". The nearest row therefore settles the question without a scan; the checks
    // below reject a row of another plan or branch.
    m_cdsFilter->FindNearest(busca);
    if (m_cdsFilter->RecordCount() == 0)
        return;
    for (int i = 0; i < m_chave.size(); ++i)
        if (m_cdsFilter->FieldByName(m_chave[i])->Value() != busca[i])
            return;
    aceitar = Subordinada(m_cdsFilter->FieldByName(m_campoClassif)->AsString(), titulo);
}
