// Grid manager of result forms: levels, columns, bands, sums, hooks and layouts.
#include "host/framework/NGerentecxGrid_U.h"

#include "host/core/Formatacao_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/data/NDataSetProvider_U.h"
#include "host/data/NDigitarCelula_U.h"
#include "host/framework/Nutilarquivo_U.h"

#include <QSettings>
#include <algorithm>
#include <functional>
#include <map>

namespace {

bool MesmoNome(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

int IndiceCampo(const QStringList& campos, const QString& campo)
{
    for (int i = 0; i < campos.size(); ++i)
        if (MesmoNome(campos[i], campo))
            return i;
    return -1;
}

bool Somavel(const TField* f) { return f && f->EhValor(); }

// Sum of a field over rows of its dataset (numbered from 1).
Decimal SomaLinhas(TnClientDataSet& ds, const TField* f, const std::vector<int>& linhas)
{
    Decimal s;
    for (int l : linhas)
        ds.NaLinha(l - 1, [&] { s += f->AsDecimal(); });
    return s;
}

QString TextoSoma(const TField* f, const Decimal& v)
{
    return FormatFloat(f && !f->FormatoExibicao().isEmpty() ? f->FormatoExibicao() : QStringLiteral("#,##0.00"), v);
}

} // namespace

const TnCelulaCabecalho* TnCabecalhoGrid::BandaEm(int linha, int coluna) const
{
    for (const TnCelulaCabecalho& c : bandas)
        if (linha >= c.linha && linha < c.linha + c.linhas && coluna >= c.coluna && coluna < c.coluna + c.colunas)
            return &c;
    return nullptr;
}

TnGerentecxGrid::TnGerentecxGrid(const QString& nome, TnGerentecxGrid* pai) : m_nome(nome), m_pai(pai) {}

TnGerentecxGrid::~TnGerentecxGrid() = default;

TnGerentecxGrid* TnGerentecxGrid::Raiz()
{
    TnGerentecxGrid* g = this;
    while (g->m_pai)
        g = g->m_pai;
    return g;
}

QString TnGerentecxGrid::NomeLayout() const
{
    const QString proprio = m_nomeLayout.isEmpty() ? m_nome : m_nomeLayout;
    return m_pai ? m_pai->NomeLayout() + QLatin1Char('.') + proprio : proprio;
}

// ------------------------------------------------------------------------------- levels

TnGerentecxGrid* TnGerentecxGrid::NovoNivel(const QString& caption, bool banded, bool detalhe)
{
    const QString nome = Nutilgrid::ConvertCaptionEmNome(caption);
    auto g = std::make_unique<TnGerentecxGrid>(nome, this);
    g->m_caption = caption;
    g->m_banded = banded;
    g->m_detalhe = detalhe;
    TnGerentecxGrid* r = g.get();
    m_niveis.push_back(std::move(g));
    if (!detalhe && !m_abaAtiva)
        m_abaAtiva = r;
    Mudou();
    return r;
}

TnGerentecxGrid* TnGerentecxGrid::CriarTabSheet(const QString& caption, TnClientDataSet* ds)
{
    TnGerentecxGrid* g = NovoNivel(caption, false, false);
    g->SetDatasource(ds);
    return g;
}

TnGerentecxGrid* TnGerentecxGrid::CriarTabSheet(const QString& caption, std::shared_ptr<TnClientDataSet> ds)
{
    TnGerentecxGrid* g = CriarTabSheet(caption, ds.get());
    g->SetDatasource(std::move(ds));
    return g;
}

TnGerentecxGrid* TnGerentecxGrid::CriarTabSheetBanded(const QString& caption, TnClientDataSet* ds)
{
    TnGerentecxGrid* g = CriarTabSheet(caption, ds);
    g->m_banded = true;
    return g;
}

TnGerentecxGrid* TnGerentecxGrid::CriarTabSheetBanded(const QString& caption, std::shared_ptr<TnClientDataSet> ds)
{
    TnGerentecxGrid* g = CriarTabSheet(caption, std::move(ds));
    g->m_banded = true;
    return g;
}

TnGerentecxGrid* TnGerentecxGrid::FindView(const QString& nome) const
{
    for (const auto& n : m_niveis) {
        if (MesmoNome(n->m_nome, nome))
            return n.get();
        if (TnGerentecxGrid* d = n->FindView(nome))
            return d;
    }
    return nullptr;
}

TnGerentecxGrid* TnGerentecxGrid::GetDetalhes(const QString& caption) const
{
    return FindView(Nutilgrid::ConvertCaptionEmNome(caption));
}

std::vector<TnGerentecxGrid*> TnGerentecxGrid::Abas() const
{
    std::vector<TnGerentecxGrid*> v;
    for (const auto& n : m_niveis)
        if (!n->m_detalhe)
            v.push_back(n.get());
    return v;
}

std::vector<TnGerentecxGrid*> TnGerentecxGrid::AbasVisiveis() const
{
    std::vector<TnGerentecxGrid*> v;
    for (TnGerentecxGrid* a : Abas())
        if (a->m_visivel)
            v.push_back(a);
    return v;
}

void TnGerentecxGrid::MoverAba(TnGerentecxGrid* aba, int posicao)
{
    auto it = std::find_if(m_niveis.begin(), m_niveis.end(), [aba](const auto& n) { return n.get() == aba; });
    if (it == m_niveis.end() || aba->m_detalhe)
        return;
    std::unique_ptr<TnGerentecxGrid> g = std::move(*it);
    m_niveis.erase(it);
    // the position counts tabs only (detail levels keep their places after them)
    auto destino = m_niveis.begin();
    for (int k = 0; destino != m_niveis.end() && k < std::max(0, posicao); ++destino)
        if (!(*destino)->m_detalhe)
            ++k;
    m_niveis.insert(destino, std::move(g));
    Mudou();
}

int TnGerentecxGrid::PosicaoAba(const TnGerentecxGrid* aba) const
{
    const auto abas = Abas();
    const auto it = std::find(abas.begin(), abas.end(), aba);
    return it == abas.end() ? -1 : int(it - abas.begin());
}

TnGerentecxGrid* TnGerentecxGrid::AbaAtiva() const
{
    if (m_abaAtiva && m_abaAtiva->m_visivel)
        return m_abaAtiva;
    const auto v = AbasVisiveis();
    return v.empty() ? nullptr : v.front();
}

void TnGerentecxGrid::SetAbaAtiva(TnGerentecxGrid* aba)
{
    if (aba && aba->m_pai == this && !aba->m_detalhe) {
        m_abaAtiva = aba;
        Mudou();
    }
}

void TnGerentecxGrid::FecharAba(TnGerentecxGrid* aba)
{
    if (aba && aba->m_pai == this)
        aba->SetVisivel(false);
}

void TnGerentecxGrid::SetVisivel(bool v)
{
    if (m_visivel == v)
        return;
    m_visivel = v;
    Mudou();
}

// ------------------------------------------------------------------------ detail levels

TnGerentecxGrid* TnGerentecxGrid::CriarDetalhe(const QString& caption, TnClientDataSet* ds, const QString& camposMestre,
                                               const QString& camposDetalhe)
{
    TnGerentecxGrid* g = NovoNivel(caption, false, true);
    g->m_camposMestre = camposMestre;
    g->m_camposDetalhe = camposDetalhe.isEmpty() ? camposMestre : camposDetalhe;
    g->SetDatasource(ds);
    return g;
}

TnGerentecxGrid* TnGerentecxGrid::CriarDetalhe(const QString& caption, std::shared_ptr<TnClientDataSet> ds,
                                               const QString& camposMestre, const QString& camposDetalhe)
{
    TnGerentecxGrid* g = CriarDetalhe(caption, ds.get(), camposMestre, camposDetalhe);
    g->SetDatasource(std::move(ds));
    return g;
}

TnGerentecxGrid* TnGerentecxGrid::CriarDetalheBanded(const QString& caption, TnClientDataSet* ds, const QString& camposMestre,
                                                     const QString& camposDetalhe)
{
    TnGerentecxGrid* g = CriarDetalhe(caption, ds, camposMestre, camposDetalhe);
    g->m_banded = true;
    return g;
}

std::vector<TnGerentecxGrid*> TnGerentecxGrid::Detalhes() const
{
    std::vector<TnGerentecxGrid*> v;
    for (const auto& n : m_niveis)
        if (n->m_detalhe)
            v.push_back(n.get());
    return v;
}

std::vector<int> TnGerentecxGrid::LinhasDetalhe(int linhaMestre) const
{
    std::vector<int> linhas;
    TnClientDataSet* mestre = m_pai ? m_pai->m_ds : nullptr;
    if (!m_detalhe || !mestre || !m_ds || !mestre->Active() || !m_ds->Active() || linhaMestre < 1
        || linhaMestre > mestre->RecordCount())
        return linhas;
    const QStringList cm = m_camposMestre.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QStringList cd = m_camposDetalhe.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    std::vector<int> im, id;
    for (const QString& c : cm)
        im.push_back(mestre->FieldByName(c.trimmed())->Index());
    for (const QString& c : cd)
        id.push_back(m_ds->FieldByName(c.trimmed())->Index());
    QVariantList chave;
    for (int i : im)
        chave << mestre->ValorNaLinha(linhaMestre - 1, i);
    const int n = m_ds->RecordCount();
    for (int r = 0; r < n; ++r) {
        bool igual = im.size() == id.size();
        for (size_t k = 0; igual && k < id.size(); ++k)
            igual = m_ds->ValorNaLinha(r, id[k]).toString() == chave[int(k)].toString();
        if (igual)
            linhas.push_back(r + 1);
    }
    return linhas;
}

int TnGerentecxGrid::LinhaMestre() const
{
    if (m_linhaMestre >= 0)
        return m_linhaMestre;
    TnClientDataSet* mestre = m_pai ? m_pai->m_ds : nullptr;
    return mestre && mestre->Active() ? std::max(0, mestre->RecNo()) : 0;
}

void TnGerentecxGrid::ExpandirDetalhe(int linhaMestre, bool expandir)
{
    if (expandir && PodeExpandir(linhaMestre))
        m_expandidos.insert(linhaMestre);
    else
        m_expandidos.erase(linhaMestre);
    Mudou();
}

void TnGerentecxGrid::SetDoOnPodeExpandir(TnPodeExpandirEvento fn)
{
    m_podeExpandir = std::move(fn);
    Mudou();
}

bool TnGerentecxGrid::PodeExpandir(int linhaMestre)
{
    TnClientDataSet* mestre = m_pai ? m_pai->m_ds : nullptr;
    if (!m_detalhe || !mestre || !mestre->Active() || linhaMestre < 1 || linhaMestre > mestre->RecordCount())
        return false;
    bool pode = true;
    if (m_podeExpandir)
        mestre->NaLinha(linhaMestre - 1, [&] { pode = m_podeExpandir(*this); });
    return pode;
}

// ------------------------------------------------------------------------------ dataset

void TnGerentecxGrid::SetDatasource(TnClientDataSet* ds)
{
    m_dsMantido.reset();
    m_ds = ds;
    m_expandidos.clear();
    Mudou();
}

void TnGerentecxGrid::SetDatasource(std::shared_ptr<TnClientDataSet> ds)
{
    m_ds = ds.get();
    m_dsMantido = std::move(ds);
    m_expandidos.clear();
    Mudou();
}

// ---------------------------------------------------------------------- columns and bands

void TnGerentecxGrid::LimparBandas()
{
    m_bandas.Clear();
    m_bandasLidas = false;
    Mudou();
}

void TnGerentecxGrid::ColumnAutoWidth(bool v)
{
    m_autoWidth = v;
    Mudou();
}

void TnGerentecxGrid::ConfigurarGridFields(bool criarDosFields, bool criarOcultas)
{
    if (!m_ds)
        return;
    if (m_banded && !m_bandasLidas) {
        if (const TnConfigGrid* c = Nutilgrid::ConfigGridSe(*m_ds))
            m_bandas = c->Bandas;
        m_bandasLidas = true;
    }
    if (!criarDosFields) {
        Mudou();
        return;
    }
    const bool ocultasCustomizaveis = criarOcultas
        || (Nutilgrid::ConfigGridSe(*m_ds) && Nutilgrid::ConfigGridSe(*m_ds)->Tem(goCriarColunasOcultas));
    std::vector<TnColunaGrid> antigas = std::move(m_colunas);
    m_colunas.clear();
    QStringList ordem;
    if (m_banded)
        for (const QString& c : m_bandas.Campos())
            if (m_ds->FindField(c))
                ordem << m_ds->FindField(c)->FieldName();
    for (int i = 0; i < m_ds->FieldCount(); ++i)
        if (!ordem.contains(m_ds->Fields(i)->FieldName(), Qt::CaseInsensitive))
            ordem << m_ds->Fields(i)->FieldName();
    for (const QString& nome : ordem) {
        const TField* f = m_ds->FieldByName(nome);
        auto velha = std::find_if(antigas.begin(), antigas.end(), [&](const TnColunaGrid& c) { return MesmoNome(c.campo, nome); });
        TnColunaGrid c;
        if (velha != antigas.end()) {
            c = *velha;
        } else {
            c.visivel = f->Visible;
            c.customizavel = f->Visible || ocultasCustomizaveis;
            c.largura = f->DisplayWidth;
        }
        c.campo = f->FieldName();
        c.caption = f->Caption();
        m_colunas.push_back(c);
    }
    Mudou();
}

TnColunaGrid* TnGerentecxGrid::Coluna(const QString& campo)
{
    for (TnColunaGrid& c : m_colunas)
        if (MesmoNome(c.campo, campo))
            return &c;
    return nullptr;
}

const TnColunaGrid* TnGerentecxGrid::Coluna(const QString& campo) const
{
    return const_cast<TnGerentecxGrid*>(this)->Coluna(campo);
}

QStringList TnGerentecxGrid::CamposVisiveis() const
{
    QStringList l;
    for (const TnColunaGrid& c : m_colunas)
        if (c.visivel)
            l << c.campo;
    return l;
}

QStringList TnGerentecxGrid::CamposCustomizaveis() const
{
    QStringList l;
    for (const TnColunaGrid& c : m_colunas)
        if (c.customizavel)
            l << c.caption;
    return l;
}

TnCabecalhoGrid TnGerentecxGrid::Cabecalho() const
{
    TnCabecalhoGrid cab;
    for (const TnColunaGrid& c : m_colunas)
        if (c.visivel) {
            cab.campos << c.campo;
            cab.captions << c.caption;
        }
    if (!m_banded || m_bandas.Vazia())
        return cab;
    // columns under each band; bands over no visible column drop out
    struct Info { const TnGridBand* b; int ini = -1; int fim = -1; bool temFilhaVisivel = false; };
    std::map<const TnGridBand*, Info> info;
    std::function<void(const TnGridBand*)> visitar = [&](const TnGridBand* b) {
        Info i{b};
        for (const auto& f : b->Filhos()) {
            if (f->Folha()) {
                const int col = IndiceCampo(cab.campos, f->Field());
                if (col >= 0) {
                    i.ini = i.ini < 0 ? col : std::min(i.ini, col);
                    i.fim = std::max(i.fim, col);
                }
                continue;
            }
            visitar(f.get());
            const Info& fi = info[f.get()];
            if (fi.ini >= 0 && fi.b->Visible) {
                i.ini = i.ini < 0 ? fi.ini : std::min(i.ini, fi.ini);
                i.fim = std::max(i.fim, fi.fim);
                i.temFilhaVisivel = true;
            }
        }
        info[b] = i;
    };
    for (const auto& r : m_bandas.Raizes())
        visitar(r.get());
    int linhas = 0;
    for (const auto& [b, i] : info)
        if (i.ini >= 0 && b->Visible)
            linhas = std::max(linhas, b->Nivel() + 1);
    cab.linhasBandas = linhas;
    for (const TnGridBand* b : m_bandas.Todas()) {
        if (b->Folha())
            continue;
        const Info& i = info[b];
        if (i.ini < 0 || !b->Visible)
            continue;
        TnCelulaCabecalho c;
        c.nome = b->Name;
        c.caption = b->Caption;
        c.linha = b->Nivel();
        c.coluna = i.ini;
        c.colunas = i.fim - i.ini + 1;
        c.linhas = i.temFilhaVisivel ? 1 : linhas - c.linha;
        c.atributo = b->Atributo;
        c.alinhamento = b->Alinhamento;
        cab.bandas.push_back(c);
    }
    return cab;
}

void TnGerentecxGrid::OcultarBandasSemColunasVisiveis()
{
    std::function<bool(TnGridBand*)> temVisivel = [&](TnGridBand* b) {
        bool tem = false;
        for (const auto& f : b->Filhos()) {
            if (f->Folha()) {
                const TnColunaGrid* c = Coluna(f->Field());
                tem = tem || (c && c->visivel);
            } else {
                tem = temVisivel(f.get()) || tem;
            }
        }
        b->Visible = tem;
        return tem;
    };
    for (const auto& r : m_bandas.Raizes())
        temVisivel(r.get());
    Mudou();
}

QString TnGerentecxGrid::TextoCampo(int linha, const QString& campo) const
{
    QString t;
    const TField* f = m_ds ? m_ds->FindField(campo) : nullptr;
    if (f)
        m_ds->NaLinha(linha - 1, [&] { t = f->DisplayText(); });
    return t;
}

void TnGerentecxGrid::MelhorAjuste()
{
    if (!m_ds || !m_ds->Active())
        return;
    const int n = m_ds->RecordCount();
    for (TnColunaGrid& c : m_colunas) {
        if (!c.visivel)
            continue;
        int largura = int(c.caption.size());
        const TField* f = m_ds->FindField(c.campo);
        if (f)
            for (int r = 0; r < n; ++r)
                m_ds->NaLinha(r, [&] { largura = std::max(largura, int(f->DisplayText().size())); });
        if (TemSomaRodape(c.campo))
            largura = std::max(largura, int(TextoRodape(c.campo).size()));
        c.largura = largura + 2;
    }
    Mudou();
}

void TnGerentecxGrid::AutoAjustarCelula(bool v)
{
    m_opcoes.alturaAutomatica = v;
    Mudou();
}

// --------------------------------------------------------------------------- switches

#define VORN_OPCAO(metodo, campo)                                                                                    \
    void TnGerentecxGrid::metodo(bool v)                                                                              \
    {                                                                                                                 \
        m_opcoes.campo = v;                                                                                           \
        Mudou();                                                                                                      \
    }
VORN_OPCAO(MostrarOcultarAgrupamento, agrupamento)
VORN_OPCAO(MostrarOcultarRodape, rodape)
VORN_OPCAO(MostrarRodapeQuandoAgruparColunas, rodapeAoAgrupar)
VORN_OPCAO(MostrarOcultarBarraDePesquisa, barraPesquisa)
VORN_OPCAO(MostrarOcultarCustomizacaoRapidaColunas, customizacaoRapida)
VORN_OPCAO(ExibirNavigator, navigator)
VORN_OPCAO(GridReadOnly, somenteLeitura)
VORN_OPCAO(GridDeletar, deletar)
VORN_OPCAO(GridAutoInsert, autoInsert)
VORN_OPCAO(Zebrado, zebrado)
VORN_OPCAO(PodeSelecionarCelula, selecionarCelula)
VORN_OPCAO(SetFooterMultiSummaries, multiplosResumos)
VORN_OPCAO(PermitirMoverColunas, moverColunas)
#undef VORN_OPCAO

void TnGerentecxGrid::MostrarOcultarRodape() { MostrarOcultarRodape(!m_opcoes.rodape); }

bool TnGerentecxGrid::MoverColuna(const QString& campo, int destino)
{
    auto it = std::find_if(m_colunas.begin(), m_colunas.end(), [&](const TnColunaGrid& c) { return MesmoNome(c.campo, campo); });
    if (!m_opcoes.moverColunas || it == m_colunas.end() || destino < 0 || destino >= int(m_colunas.size()))
        return false;
    std::vector<TnColunaGrid> novas = m_colunas;
    const auto origem = novas.begin() + (it - m_colunas.begin());
    const TnColunaGrid c = *origem;
    novas.erase(origem);
    novas.insert(novas.begin() + destino, c);
    if (m_banded && !m_bandas.Vazia()) {
        // every band's columns (all of them, shown or not) must stay side by side
        QStringList ordem;
        for (const TnColunaGrid& n : novas)
            ordem << n.campo;
        bool juntas = true;
        std::function<void(const TnGridBand*, int&, int&, int&)> visitar = [&](const TnGridBand* b, int& ini, int& fim, int& n) {
            for (const auto& f : b->Filhos()) {
                if (f->Folha()) {
                    if (const int i = IndiceCampo(ordem, f->Field()); i >= 0) {
                        ini = ini < 0 ? i : std::min(ini, i);
                        fim = std::max(fim, i);
                        ++n;
                    }
                    continue;
                }
                int fi = -1, ff = -1, fn = 0;
                visitar(f.get(), fi, ff, fn);
                if (fn) {
                    ini = ini < 0 ? fi : std::min(ini, fi);
                    fim = std::max(fim, ff);
                    n += fn;
                }
            }
            if (n && fim - ini + 1 != n)
                juntas = false;
        };
        for (const auto& r : m_bandas.Raizes()) {
            int ini = -1, fim = -1, n = 0;
            visitar(r.get(), ini, fim, n);
        }
        if (!juntas)
            return false;
    }
    m_colunas = std::move(novas);
    Mudou();
    return true;
}

// -------------------------------------------------------------------------------- sums

void TnGerentecxGrid::CriarColunasSomatoriasNoRodapeParaFieldsNumericos(const QStringList& campos)
{
    for (TnColunaGrid& c : m_colunas)
        if ((campos.isEmpty() || campos.contains(c.campo, Qt::CaseInsensitive)) && m_ds && Somavel(m_ds->FindField(c.campo)))
            c.somaRodape = true;
    m_opcoes.rodape = true;
    Mudou();
}

void TnGerentecxGrid::CriarColunasSomatoriasNoRodapeDeGrupoParaFieldsNumericos(const QStringList& campos)
{
    for (TnColunaGrid& c : m_colunas)
        if ((campos.isEmpty() || campos.contains(c.campo, Qt::CaseInsensitive)) && m_ds && Somavel(m_ds->FindField(c.campo)))
            c.somaGrupo = true;
    Mudou();
}

bool TnGerentecxGrid::TemSomaRodape(const QString& campo) const
{
    const TnColunaGrid* c = Coluna(campo);
    return c && c->somaRodape;
}

Decimal TnGerentecxGrid::SomaRodape(const QString& campo) const
{
    if (m_detalhe)
        return SomaRodape(campo, LinhaMestre());
    if (!TemSomaRodape(campo) || !m_ds || !m_ds->Active())
        return Decimal();
    return Nutildata::SomaSelecao(*m_ds, campo);   // a paged result sums in the database
}

Decimal TnGerentecxGrid::SomaRodape(const QString& campo, int linhaMestre) const
{
    const TField* f = m_ds ? m_ds->FindField(campo) : nullptr;
    if (!TemSomaRodape(campo) || !f)
        return Decimal();
    return SomaLinhas(*m_ds, f, LinhasDetalhe(linhaMestre));
}

void TnGerentecxGrid::SetTextoRodapeFixo(const QString& campo, const QString& texto)
{
    m_textosRodape.insert(campo.toUpper(), texto);
    m_opcoes.rodape = true;
    Mudou();
}

QString TnGerentecxGrid::TextoRodape(const QString& campo) const
{
    if (const auto it = m_textosRodape.constFind(campo.toUpper()); it != m_textosRodape.constEnd())
        return *it;
    if (!TemSomaRodape(campo) || !m_ds || !m_ds->Active())
        return QString();
    return TextoSoma(m_ds->FindField(campo), SomaRodape(campo));
}

void TnGerentecxGrid::AgruparPor(const QString& campo)
{
    m_campoGrupo = campo;
    Mudou();
}

std::vector<TnGrupoGrid> TnGerentecxGrid::Grupos() const
{
    std::vector<TnGrupoGrid> grupos;
    const TField* f = m_ds && !m_campoGrupo.isEmpty() ? m_ds->FindField(m_campoGrupo) : nullptr;
    if (!f || !m_ds->Active())
        return grupos;
    std::map<QString, size_t> indice;
    const int n = m_ds->RecordCount();
    for (int r = 0; r < n; ++r) {
        QString t;
        m_ds->NaLinha(r, [&] { t = f->DisplayText(); });
        auto [it, novo] = indice.emplace(t, grupos.size());
        if (novo)
            grupos.push_back({t, {}});
        grupos[it->second].linhas.push_back(r + 1);
    }
    std::sort(grupos.begin(), grupos.end(), [](const TnGrupoGrid& a, const TnGrupoGrid& b) { return a.linhas < b.linhas; });
    return grupos;
}

Decimal TnGerentecxGrid::SomaGrupo(const TnGrupoGrid& grupo, const QString& campo) const
{
    const TnColunaGrid* c = Coluna(campo);
    const TField* f = m_ds ? m_ds->FindField(campo) : nullptr;
    if (!c || !c->somaGrupo || !f)
        return Decimal();
    return SomaLinhas(*m_ds, f, grupo.linhas);
}

QString TnGerentecxGrid::TextoSomaGrupo(const TnGrupoGrid& grupo, const QString& campo) const
{
    const TnColunaGrid* c = Coluna(campo);
    if (!c || !c->somaGrupo)
        return QString();
    return TextoSoma(m_ds->FindField(campo), SomaGrupo(grupo, campo));
}

// ------------------------------------------------------------------------------- hooks

void TnGerentecxGrid::SetDoOnGetContentStyle(TnEstiloConteudoEvento fn)
{
    m_estilo = std::move(fn);
    Mudou();
}

TnEstilo TnGerentecxGrid::EstiloCelula(int linha, const QString& campo)
{
    if (!m_ds || !m_ds->Active() || linha < 1 || linha > m_ds->RecordCount())
        return {};
    TnEstilo e = Nutilestilo::EstiloNaLinha(*m_ds, linha);
    if (m_estilo) {
        TField* f = m_ds->FindField(campo);
        m_ds->NaLinha(linha - 1, [&] { m_estilo(*this, f, e); });
    }
    return e;
}

namespace {
bool Portao(const TnGerentecxGrid::TnRegistroEvento& fn, TnClientDataSet* ds, int linha)
{
    if (!ds || !ds->Active() || linha < 1 || linha > ds->RecordCount())
        return false;
    bool sim = true;
    if (fn)
        ds->NaLinha(linha - 1, [&] { sim = fn(*ds); });
    return sim;
}
} // namespace

// ------------------------------------------------------------------------------- typing

bool TnGerentecxGrid::ColunaEditavel(const QString& campo) const
{
    const TnColunaGrid* c = Coluna(campo);
    const TField* f = m_ds ? m_ds->FindField(campo) : nullptr;
    return !m_opcoes.somenteLeitura && c && c->enabled && c->editing && !c->readOnly && f && f->FieldKind() == fkData
        && f->Enabled && !f->ReadOnly;
}

bool TnGerentecxGrid::CelulaEditavel(int linha, const QString& campo)
{
    if (!ColunaEditavel(campo) || !m_ds->Active() || linha < 1 || linha > m_ds->RecordCount())
        return false;
    if (!PodeFocarRegistro(linha) || !Portao(OnPodeEditarRegistro, m_ds, linha))
        return false;
    bool pode = true;
    if (m_podeEditar) {
        TField* f = m_ds->FindField(campo);
        m_ds->NaLinha(linha - 1, [&] { pode = m_podeEditar(*this, f); });
    }
    return pode;
}

bool TnGerentecxGrid::Digitar(int linha, const QString& campo, const QString& texto)
{
    if (!CelulaEditavel(linha, campo))
        return false;
    if (m_ds->RecNo() != linha)
        m_ds->SetRecNo(linha);
    Nutildata::DigitarCelula(*m_ds, campo, texto);
    return true;
}

void TnGerentecxGrid::DuploCliqueCelula(int linha, const QString& campo)
{
    if (m_ds && m_ds->Active() && linha >= 1 && linha <= m_ds->RecordCount())
        m_ds->SetRecNo(linha);
    if (m_duploClique)
        m_duploClique(*this, linha, campo);
}

bool TnGerentecxGrid::Tecla(int tecla, int shift)
{
    if (!OnTeclaPersonalizado)
        return false;
    OnTeclaPersonalizado(*this, tecla, shift);
    return tecla == 0;
}

void TnGerentecxGrid::Reajustar()
{
    if (OnReajustar)
        OnReajustar(*this);
    else
        MelhorAjuste();
}

// ------------------------------------------------------------------------------ layouts
// A layout is one text per column, in order: "FIELD,width,visible(0/1)".

QStringList TnGerentecxGrid::Layout() const
{
    QStringList l;
    for (const TnColunaGrid& c : m_colunas)
        l << QStringLiteral("%1,%2,%3").arg(c.campo).arg(c.largura).arg(c.visivel ? 1 : 0);
    return l;
}

void TnGerentecxGrid::AplicarLayout(const QStringList& layout)
{
    std::vector<TnColunaGrid> ordenadas;
    for (const QString& item : layout) {
        const QStringList p = item.split(QLatin1Char(','));
        if (p.size() < 3)
            continue;
        auto it = std::find_if(m_colunas.begin(), m_colunas.end(), [&](const TnColunaGrid& c) { return MesmoNome(c.campo, p[0]); });
        if (it == m_colunas.end())
            continue;
        it->largura = p[1].toInt();
        // a column the user may not choose keeps the visibility the form gave it
        if (it->customizavel)
            it->visivel = p[2] == QLatin1String("1");
        ordenadas.push_back(*it);
        m_colunas.erase(it);
    }
    for (TnColunaGrid& c : m_colunas)
        ordenadas.push_back(c);
    m_colunas = std::move(ordenadas);
}

void TnGerentecxGrid::StoreAsDefaultConfig()
{
    m_padrao = Layout();
    m_temPadrao = true;
}

void TnGerentecxGrid::RestoreFormIniFile()
{
    if (m_temPadrao)
        AplicarLayout(m_padrao);
    auto ini = Nutilarquivo::CriarINIModuloCfg();
    const QString chave = QStringLiteral("GradesResultado/") + NomeLayout();
    if (ini->contains(chave))
        AplicarLayout(ini->value(chave).toStringList());
    Mudou();
}

void TnGerentecxGrid::GravarLayout(QSettings& ini) const
{
    if (m_gravarCfg && !m_colunas.empty())
        ini.setValue(QStringLiteral("GradesResultado/") + NomeLayout(), Layout());
    for (const auto& n : m_niveis)
        n->GravarLayout(ini);
}

void TnGerentecxGrid::StoreToIniFile() const
{
    auto ini = Nutilarquivo::CriarINIModuloCfg();
    GravarLayout(*ini);
    ini->sync();
}

void TnGerentecxGrid::RestaurarPadrao()
{
    if (m_temPadrao)
        AplicarLayout(m_padrao);
    auto ini = Nutilarquivo::CriarINIModuloCfg();
    ini->remove(QStringLiteral("GradesResultado/") + NomeLayout());
    ini->sync();
    Mudou();
}

namespace Nutilgrid {

QString ConvertCaptionEmNome(const QString& caption)
{
    const QString decomposto = caption.normalized(QString::NormalizationForm_D);
    QString nome;
    bool separar = false;
    for (const QChar ch : decomposto) {
        if (ch.category() == QChar::Mark_NonSpacing)
            continue;
        const bool valido = (ch.unicode() < 128 && ch.isLetterOrNumber());
        if (!valido) {
            separar = !nome.isEmpty();
            continue;
        }
        if (separar)
            nome += QLatin1Char('_');
        separar = false;
        nome += ch;
    }
    if (nome.isEmpty() || nome.front().isDigit())
        nome.prepend(QLatin1Char('_'));
    return nome;
}

int PosicaoPorChave(const QStringList& chaves, const QString& chave)
{
    QStringList ordenadas = chaves;
    std::sort(ordenadas.begin(), ordenadas.end(), [](const QString& a, const QString& b) {
        bool na = false, nb = false;
        const qlonglong x = a.toLongLong(&na), y = b.toLongLong(&nb);
        if (na && nb)
            return x < y;
        if (na != nb)
            return na;
        return a < b;
    });
    return int(ordenadas.indexOf(chave));
}

} // namespace Nutilgrid

// ------------------------------------------ the user's cell, row gates, check boxes, painting

void TnGerentecxGrid::SetTextoFiltro(const QString& texto)
{
    m_textoFiltro = texto;
    Mudou();
}

bool TnGerentecxGrid::RegistroListado(int linha) { return Portao(OnFiltrarRegistro, m_ds, linha); }

std::vector<int> TnGerentecxGrid::LinhasListadas()
{
    std::vector<int> linhas;
    const int n = m_ds && m_ds->Active() ? m_ds->RecordCount() : 0;
    for (int l = 1; l <= n; ++l)
        if (RegistroListado(l))
            linhas.push_back(l);
    return linhas;
}

bool TnGerentecxGrid::PodeFocarRegistro(int linha) { return RegistroListado(linha) && Portao(OnPodeFocarRegistro, m_ds, linha); }

void TnGerentecxGrid::CaixaMarcacao(const QString& campo, const QString& marcado, const QString& desmarcado, bool postar)
{
    if (TnColunaGrid* c = Coluna(campo)) {
        c->caixaMarcacao = true;
        c->valorMarcado = marcado;
        c->valorDesmarcado = desmarcado;
        c->postarAoMarcar = postar;
    }
    Mudou();
}

bool TnGerentecxGrid::MarcarCelula(int linha, const QString& campo, bool marcado)
{
    const TnColunaGrid* c = Coluna(campo);
    if (!c || !c->caixaMarcacao || !CelulaEditavel(linha, campo))
        return false;
    m_ds->SetRecNo(linha);
    m_ds->Edit();
    m_ds->FieldByName(campo)->SetAsString(marcado ? c->valorMarcado : c->valorDesmarcado);
    if (c->postarAoMarcar)
        m_ds->Post();
    Mudou();
    return true;
}

void TnGerentecxGrid::SetCamposOrdem(const QStringList& campos)
{
    m_camposOrdem = campos;
    Mudou();
}

void TnGerentecxGrid::GruposEmNegrito(bool v)
{
    m_opcoes.gruposNegrito = v;
    Mudou();
}

void TnGerentecxGrid::EndUpdate()
{
    if (m_atualizando > 0 && --m_atualizando == 0)
        Mudou();
}

void TnGerentecxGrid::Repintar()
{
    if (!Atualizando())
        Mudou();
}

void TnGerentecxGrid::MouseEntrou()
{
    if (OnMouseEnter)
        OnMouseEnter(*this);
}
