// Grids of the form model: cells, rows, chosen rows, keys, search, tree and styles.
#include "host/framework/NGrade_U.h"

#include "host/data/NDataSetProvider_U.h"

#include "host/core/Excecoes.h"
#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/data/NDigitarCelula_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEstiloColuna_U.h"
#include "host/framework/NForm_U.h"

#include <QHash>
#include <algorithm>

namespace Nutilform {

namespace {

// Rows count from 1, so 0, the "no row" answer of LinhaAtual, fails here. Callers test this before
// passing linha - 1 to NaLinha, which counts from 0.
bool Linhas(TnClientDataSet* ds, int linha) { return ds && ds->Active() && linha >= 1 && linha <= ds->RecordCount(); }

// Value of an id field as a key: numbers by value (1 and 1.0 alike).
QString ChaveId(TField* f)
{
    // A missing or null field gives an empty key; the tree walks read an empty parent key as "top
    // of the tree".
    if (!f || f->IsNull())
        return QString();
    // 17 significant digits are enough to tell any two doubles apart, so distinct numeric ids do
    // not merge into one key.
    if (f->IsNumeric())
        return QString::number(f->AsFloat(), 'g', 17);
    // Trimmed, so that an id padded with blanks in one column still matches the unpadded one in
    // the other.
    return f->AsString().trimmed();
}

} // namespace

void TnGradeBase::SetEditavel(bool v)
{
    m_editavel = v;
    MudouGrade();
}

void TnGradeBase::SetOrdenavel(bool v)
{
    m_ordenavel = v;
    MudouGrade();
}

void TnGradeBase::SetMultiSelecao(bool v)
{
    m_multiSelecao = v;
    // Escolher leaves the list in ascending order, so the row kept is the highest one, not the
    // latest picked: {2, 5, 9} becomes {9}.
    if (!v && m_escolhidas.size() > 1)
        m_escolhidas.erase(m_escolhidas.begin(), m_escolhidas.end() - 1);
    MudouGrade();
}

void TnGradeBase::SetPesquisaHabilitada(bool v)
{
    m_pesquisa = v;
    MudouGrade();
}

// Names are stored in upper case, which makes the test in ColunaEditavel independent of case.
void TnGradeBase::SetColunaSomenteLeitura(const QString& campo, bool v)
{
    if (v)
        m_colunasSomenteLeitura.insert(campo.toUpper());
    else
        m_colunasSomenteLeitura.remove(campo.toUpper());
    MudouGrade();
}

// Judges the column only, not the row. A field with no declared column can still be editable; a
// declared one must also be focusable.
bool TnGradeBase::ColunaEditavel(const QString& campo) const
{
    TnClientDataSet* ds = DataSetGrade();
    TField* f = ds ? ds->FindField(campo) : nullptr;
    const TnColunaGrade* c = Coluna(campo);
    return m_editavel && f && f->FieldKind() == fkData && !f->ReadOnly && f->Enabled
        && !m_colunasSomenteLeitura.contains(campo.toUpper()) && (!c || c->focavel);
}

// ---------------------------------------------------------------- declared columns

void TnGradeBase::SetColunas(std::vector<TnColunaGrade> colunas)
{
    m_colunas = std::move(colunas);
    MudouGrade();
}

// The first declared column matching by field or by name wins. Empty fields and names are skipped,
// so an empty argument finds nothing. The pointer goes into m_colunas and is no longer valid once
// SetColunas replaces the list.
const TnColunaGrade* TnGradeBase::Coluna(const QString& campoOuNome) const
{
    for (const TnColunaGrade& c : m_colunas)
        if ((!c.campo.isEmpty() && c.campo.compare(campoOuNome, Qt::CaseInsensitive) == 0)
            || (!c.nome.isEmpty() && c.nome.compare(campoOuNome, Qt::CaseInsensitive) == 0))
            return &c;
    return nullptr;
}

void TnGradeBase::SetColunaVisivel(const QString& campoOuNome, bool v)
{
    // The cast only undoes the const of the shared lookup; the column belongs to this non-const
    // object.
    auto* c = const_cast<TnColunaGrade*>(Coluna(campoOuNome));
    if (!c || c->visivel == v)
        return;
    c->visivel = v;
    MudouGrade();
}

bool TnGradeBase::ColunaVisivel(const QString& campoOuNome) const
{
    const TnColunaGrade* c = Coluna(campoOuNome);
    // Without declared columns every name counts as visible, even an unknown one. Once columns are
    // declared, a name not among them counts as hidden.
    return m_colunas.empty() || (c && c->visivel);
}

void TnGradeBase::SetAcaoColuna(const QString& nome, TnAction* acao)
{
    if (auto* c = const_cast<TnColunaGrade*>(Coluna(nome))) {
        c->acao = acao;
        MudouGrade();
    }
}

bool TnGradeBase::ClicarBotaoLinha(int linha, const QString& nome)
{
    const TnColunaGrade* c = Coluna(nome);
    // IrPara comes last in the test, so a click on a column without an enabled action leaves the
    // current row where it was. When it passes, the action runs with the clicked row current.
    if (!c || !c->acao || !c->acao->Enabled() || !IrPara(linha))
        return false;
    c->acao->Execute();
    return true;
}

void TnGradeBase::SetBotaoCelula(const QString& campo, std::function<void()> fn)
{
    // An empty function takes the button off the cell.
    if (fn)
        m_botoesCelula.insert(campo.toUpper(), std::move(fn));
    else
        m_botoesCelula.remove(campo.toUpper());
    MudouGrade();
}

bool TnGradeBase::ClicarBotaoCelula(const QString& campo)
{
    const auto it = m_botoesCelula.constFind(campo.toUpper());
    if (it == m_botoesCelula.constEnd())
        return false;
    m_campoAtual = campo;
    const std::function<void()> fn = *it;   // the handler may replace the buttons
    fn();
    return true;
}

void TnGradeBase::SetPermiteInserir(bool v)
{
    if (m_permiteInserir == v)
        return;
    m_permiteInserir = v;
    MudouGrade();
}

// ---------------------------------------------------------------- cell editors

void TnGradeBase::IniciarEdicao(const QString& campo)
{
    // The current field is recorded even when no hook is set.
    m_campoAtual = campo;
    TnClientDataSet* ds = DataSetGrade();
    if (OnIniciarEdicao && ds)
        OnIniciarEdicao(*Grade(), ds->FindField(campo));
}

bool TnGradeBase::TeclaEdicao(const QString& campo, int tecla, int shift)
{
    TnClientDataSet* ds = DataSetGrade();
    if (!OnTeclaEdicao || !ds)
        return false;
    // The hook works on a copy of the key and consumes it by setting it to 0.
    int t = tecla;
    try {
        OnTeclaEdicao(*Grade(), ds->FindField(campo), t, shift);
    } catch (const EAbort&) {
        // A silent abort raised by the hook counts as a consumed key; other exceptions go on to
        // the caller.
        return true;
    }
    return t == 0;
}

void TnGradeBase::SetPickList(const QString& campo, const QString& itens)
{
    TnClientDataSet* ds = DataSetGrade();
    TField* f = ds ? ds->FindField(campo) : nullptr;
    if (!f)
        throw Exception(QStringLiteral("Campo \"%1\" não existe na grade.").arg(campo));
    // Empty items are dropped, so "A;;B;" gives A and B; blanks around an item are kept. The list
    // is stored on the field, not on the grid.
    f->Items = itens.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    MudouGrade();
}

// An unknown field or a row out of range gives an empty text rather than an error.
QString TnGradeBase::Texto(int linha, const QString& campo) const
{
    TnClientDataSet* ds = DataSetGrade();
    TField* f = ds ? ds->FindField(campo) : nullptr;
    if (!f || !Linhas(ds, linha))
        return QString();
    QString t;
    ds->NaLinha(linha - 1, [&] { t = f->DisplayText(); });
    return t;
}

int TnGradeBase::LinhaAtual() const
{
    TnClientDataSet* ds = DataSetGrade();
    // 0 stands for "no current row": no dataset, a closed one or an empty one.
    return ds && ds->Active() && ds->RecordCount() > 0 ? ds->RecNo() : 0;
}

bool TnGradeBase::IrPara(int linha)
{
    TnClientDataSet* ds = DataSetGrade();
    if (!Linhas(ds, linha))
        return false;
    // No cursor move is asked for when the row is already current; the result is still true.
    if (ds->RecNo() != linha)
        ds->SetRecNo(linha);
    return true;
}

bool TnGradeBase::Digitar(int linha, const QString& campo, const QString& texto)
{
    // The column is tested first, so a refused cell does not move the cursor. Passing this test
    // also proves that DataSetGrade() is not null, which the dereference below relies on.
    if (!ColunaEditavel(campo) || !IrPara(linha))
        return false;
    m_campoAtual = campo;
    Nutildata::DigitarCelula(*DataSetGrade(), campo, texto);
    return true;
}

// A plain click replaces the whole order by the clicked column. Ctrl toggles the column within it:
// from {A, B}, Ctrl on C gives {A, B, C} and Ctrl on B gives {A}. Ctrl on the only column leaves
// an empty list.
QStringList ColunasDaOrdem(const QStringList& atuais, const QString& campo, int shift)
{
    if (!(shift & ssCtrl))
        return {campo};
    QStringList r = atuais;
    const auto igual = [&campo](const QString& c) { return c.compare(campo, Qt::CaseInsensitive) == 0; };
    if (std::any_of(r.cbegin(), r.cend(), igual))
        r.erase(std::remove_if(r.begin(), r.end(), igual), r.end());
    else
        r << campo;
    return r;
}

bool TnGradeBase::Ordenar(const QString& campo, int shift)
{
    TnClientDataSet* ds = DataSetGrade();
    TField* f = ds ? ds->FindField(campo) : nullptr;
    if (!m_ordenavel || !f || f->FieldKind() != fkData)
        return false;
    const QStringList campos = ColunasDaOrdem(m_camposOrdem, f->FieldName(), shift);
    const auto mesmas = [](const QStringList& a, const QStringList& b) {
        return a.join(u';').compare(b.join(u';'), Qt::CaseInsensitive) == 0;
    };
    // Descending only when the same list is asked for again while ascending: the first click on a
    // title sorts up, the second down, the third up again. A Ctrl click changes the list, so it
    // goes back to ascending. The direction holds for all the columns together, and an empty list
    // is never descending.
    const bool descendente = !campos.isEmpty() && !m_descendente && mesmas(campos, m_camposOrdem);
    // a paged result sorts in the database, by the first column of the order
    Nutildata::OrdenarSelecao(*ds, campos.isEmpty() ? f->FieldName() : campos.first(), descendente);
    if (descendente) {
        // SetIndexFieldNames is given names without a direction, so the descending order goes
        // through a named index that carries ixDescending.
        ds->AddIndex(QStringLiteral("ixGradeDesc"), campos.join(u';'), ixDescending);
        ds->SetIndexName(QStringLiteral("ixGradeDesc"));
    } else {
        ds->SetIndexFieldNames(campos.join(u';'));
    }
    // The order is recorded only after the dataset took it; an exception above leaves the former
    // order and the chosen rows in place.
    m_camposOrdem = campos;
    m_descendente = descendente;
    // Chosen rows are kept as row numbers, which point at other records once the order changes.
    m_escolhidas.clear();
    MudouGrade();
    return true;
}

void TnGradeBase::CliqueTitulo(const QString& campo, int shift)
{
    // A title hook replaces the sort; it has to call Ordenar itself if the click should still
    // order the rows.
    if (OnCliqueTitulo)
        OnCliqueTitulo(*Grade(), campo, shift);
    else
        Ordenar(campo, shift);
}

void TnGradeBase::SetEstiloTitulo(const QString& campo, const TnEstilo& estilo)
{
    const QString chave = campo.toUpper();
    if (m_estilosTitulo.value(chave) == estilo)
        return;
    // An empty style is removed instead of stored, so the title falls back to having none.
    if (estilo.Vazio())
        m_estilosTitulo.remove(chave);
    else
        m_estilosTitulo.insert(chave, estilo);
    MudouGrade();
}

// The hook fills the text by reference with the dataset on the row; without a hook or a valid row
// the text stays empty.
QString TnGradeBase::TextoBanda(int linha)
{
    TnClientDataSet* ds = DataSetGrade();
    QString texto;
    if (OnBandaTitulo && Linhas(ds, linha))
        ds->NaLinha(linha - 1, [&] { OnBandaTitulo(*Grade(), texto); });
    return texto;
}

void TnGradeBase::Escolher(const std::vector<int>& linhas)
{
    TnClientDataSet* ds = DataSetGrade();
    // The list is emptied before `linhas` is read, so the argument must not be m_escolhidas
    // itself; AlternarEscolha passes a copy for this reason.
    m_escolhidas.clear();
    for (int l : linhas)
        if (Linhas(ds, l))
            m_escolhidas.push_back(l);
    // one row only: the last one given
    if (!m_multiSelecao && m_escolhidas.size() > 1)
        m_escolhidas.erase(m_escolhidas.begin(), m_escolhidas.end() - 1);
    // Sorting has to follow the cut above, since "last given" refers to the caller's order: with
    // single selection {5, 2} keeps 2, while sorting first would keep 5. The ascending,
    // duplicate-free list is what MarcarEscolhidas searches.
    std::sort(m_escolhidas.begin(), m_escolhidas.end());
    m_escolhidas.erase(std::unique(m_escolhidas.begin(), m_escolhidas.end()), m_escolhidas.end());
    MudouGrade();
}

void TnGradeBase::AlternarEscolha(int linha)
{
    // With single selection the copy starts empty: a click on the chosen row then clears the
    // choice, and a click on another row replaces it. With multiple selection the row is added to
    // or taken from the others.
    std::vector<int> v = m_multiSelecao ? m_escolhidas : std::vector<int>{};
    const auto it = std::find(m_escolhidas.begin(), m_escolhidas.end(), linha);
    if (it != m_escolhidas.end())
        v.erase(std::remove(v.begin(), v.end(), linha), v.end());
    else
        v.push_back(linha);
    Escolher(v);
}

void TnGradeBase::LimparEscolha()
{
    if (m_escolhidas.empty())
        return;
    m_escolhidas.clear();
    MudouGrade();
}

// Rows are checked again on reading, because the dataset may have been closed or have lost rows
// since they were chosen.
std::vector<int> TnGradeBase::LinhasEscolhidas() const
{
    TnClientDataSet* ds = DataSetGrade();
    std::vector<int> r;
    for (int l : m_escolhidas)
        if (Linhas(ds, l))
            r.push_back(l);
    return r;
}

// Chosen rows go first; the current row stands in when none is chosen. The result is ascending,
// and empty only when there is no current row either.
std::vector<int> TnGradeBase::LinhasDaOperacao() const
{
    std::vector<int> r = LinhasEscolhidas();
    if (r.empty() && LinhaAtual() > 0)
        r.push_back(LinhaAtual());
    return r;
}

bool TnGradeBase::Tecla(int tecla, int shift)
{
    // The hook may also turn the key into another one: the tests below use the changed value.
    int t = tecla;
    if (OnTecla)
        OnTecla(*Grade(), t, shift);
    if (t == 0)
        return true;
    // F3 goes on with the last search and Ctrl+F3 asks for a new text. The key is consumed even
    // when nothing is found.
    if (m_pesquisa && t == vkF3 && (shift == 0 || shift == ssCtrl)) {
        if (shift == ssCtrl)
            Pesquisar();
        else
            PesquisarProxima();
        return true;
    }
    // Plus and minus are consumed only on a row with children, even if it is already in the wanted
    // state; on a leaf the key is left to the caller.
    if (Arvore() && shift == 0 && (t == vkMais || t == vkMenos)) {
        const int l = LinhaAtual();
        if (l > 0 && TemFilhos(l)) {
            if (t == vkMais)
                Expandir(l);
            else
                Recolher(l);
            return true;
        }
    }
    return false;
}

void TnGradeBase::DuploClique(int linha)
{
    IrPara(linha);
    // The hook replaces folding, and it receives the row as given even when IrPara refused it.
    if (OnDuploClique)
        OnDuploClique(linha);
    else if (Arvore() && TemFilhos(linha))
        Expandido(linha) ? Recolher(linha) : Expandir(linha);
}

bool TnGradeBase::Pesquisar()
{
    QString texto = m_ultimaPesquisa;
    if (!nInputQuery(QStringLiteral("Pesquisar..."), QStringLiteral("Informe um texto para pesquisa:"), texto)
        || texto.trimmed().isEmpty())
        return false;
    // Stored before searching, so a text that was not found is still offered next time and
    // repeated by F3. A cancelled or blank input keeps the former text.
    m_ultimaPesquisa = texto;
    // The current row is included in a new search; max turns "no current row" (0) into row 1.
    if (PesquisarTexto(texto, std::max(1, LinhaAtual())))
        return true;
    nMessageDlg(QStringLiteral("Texto não encontrado!"), TnTipoDlg::Informacao);
    return false;
}

bool TnGradeBase::PesquisarProxima()
{
    if (m_ultimaPesquisa.isEmpty())
        return Pesquisar();
    // Starts below the current row, otherwise the same match would be found again: from row 4 it
    // looks at 5 onwards. It does not wrap round to the top.
    if (PesquisarTexto(m_ultimaPesquisa, LinhaAtual() + 1))
        return true;
    nMessageDlg(QStringLiteral("Texto não encontrado!"), TnTipoDlg::Informacao);
    return false;
}

// Looks for the trimmed text, ignoring case, inside the displayed texts, and makes the first
// matching row current. Rows under a folded one are not searched.
bool TnGradeBase::PesquisarTexto(const QString& texto, int aPartirDe)
{
    TnClientDataSet* ds = DataSetGrade();
    const QString procurado = texto.trimmed();
    if (!ds || !ds->Active() || procurado.isEmpty())
        return false;
    std::vector<TField*> campos;
    // Chosen by the field's own Visible; the visibility of the declared columns plays no part
    // here.
    for (int i = 0; i < ds->FieldCount(); ++i)
        if (ds->Fields(i)->Visible)
            campos.push_back(ds->Fields(i));
    for (int l : LinhasVisiveis()) {
        if (l < aPartirDe)
            continue;
        bool achou = false;
        ds->NaLinha(l - 1, [&] {
            for (TField* f : campos)
                if (f->DisplayText().contains(procurado, Qt::CaseInsensitive)) {
                    achou = true;
                    break;
                }
        });
        if (achou)
            return IrPara(l);
    }
    return false;
}

void TnGradeBase::SetArvore(const QString& campoId, const QString& campoPai)
{
    m_campoId = campoId;
    m_campoPai = campoPai;
    // Folded rows are remembered by key, and keys of the former id field would mean nothing in the
    // new tree.
    m_recolhidos.clear();
    MudouGrade();
}

// Entry i belongs to row i + 1, and the callers rely on that. Each call reads the whole dataset,
// so avoid calling it once per row.
std::vector<TnGradeBase::TnNoArvore> TnGradeBase::NosArvore() const
{
    std::vector<TnNoArvore> nos;
    TnClientDataSet* ds = DataSetGrade();
    if (!Arvore() || !ds || !ds->Active())
        return nos;
    TField* id = ds->FindField(m_campoId);
    TField* pai = ds->FindField(m_campoPai);
    if (!id || !pai)
        return nos;
    const int n = ds->RecordCount();
    nos.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        ds->NaLinha(i, [&] { nos.push_back({ChaveId(id), ChaveId(pai)}); });
    return nos;
}

// Empty when the tree is off, the row is out of range or its id is null; such a row can be neither
// folded nor unfolded.
QString TnGradeBase::IdDaLinha(int linha) const
{
    TnClientDataSet* ds = DataSetGrade();
    TField* id = ds && Arvore() ? ds->FindField(m_campoId) : nullptr;
    if (!id || !Linhas(ds, linha))
        return QString();
    QString r;
    ds->NaLinha(linha - 1, [&] { r = ChaveId(id); });
    return r;
}

bool TnGradeBase::TemFilhos(int linha) const
{
    const QString id = IdDaLinha(linha);
    if (id.isEmpty())
        return false;
    for (const TnNoArvore& no : NosArvore())
        if (no.pai == id && no.id != id)
            return true;
    return false;
}

// Counts the listed ancestors, 0 for a top row. With ids 1, 2 (parent 1) and 3 (parent 2), the
// third row goes through 2 and 1 and gets level 2.
int TnGradeBase::Nivel(int linha) const
{
    const std::vector<TnNoArvore> nos = NosArvore();
    if (linha < 1 || linha > int(nos.size()))
        return 0;
    QHash<QString, QString> paiDe;
    for (const TnNoArvore& no : nos)
        paiDe.insert(no.id, no.pai);
    int nivel = 0;
    QString atual = nos[size_t(linha - 1)].pai;
    // a parent that is not listed ends the chain; a cycle ends after every row was seen
    while (!atual.isEmpty() && paiDe.contains(atual) && nivel < int(nos.size())) {
        ++nivel;
        atual = paiDe.value(atual);
    }
    return nivel;
}

bool TnGradeBase::Expandido(int linha) const
{
    const QString id = IdDaLinha(linha);
    // Means "not folded", so a row without children also answers true.
    return !id.isEmpty() && !m_recolhidos.contains(id);
}

void TnGradeBase::Expandir(int linha)
{
    const QString id = IdDaLinha(linha);
    if (!id.isEmpty() && m_recolhidos.remove(id))
        MudouGrade();
}

void TnGradeBase::Recolher(int linha)
{
    const QString id = IdDaLinha(linha);
    if (id.isEmpty() || m_recolhidos.contains(id) || !TemFilhos(linha))
        return;
    // Has to come before the visibility test below, which reads m_recolhidos.
    m_recolhidos.insert(id);
    // the current row may not stay under a folded one
    const int atual = LinhaAtual();
    // The cursor moves up to the folded row before MudouGrade, so that whoever is told finds a
    // visible current row.
    if (atual != linha && !LinhaVisivel(atual))
        IrPara(linha);
    MudouGrade();
}

std::vector<int> TnGradeBase::LinhasVisiveis() const
{
    std::vector<int> r;
    TnClientDataSet* ds = DataSetGrade();
    if (!ds || !ds->Active())
        return r;
    // With nothing folded every row is visible, which saves reading the keys.
    if (!Arvore() || m_recolhidos.isEmpty()) {
        r.resize(size_t(ds->RecordCount()));
        for (size_t i = 0; i < r.size(); ++i)
            r[i] = int(i) + 1;
        return r;
    }
    const std::vector<TnNoArvore> nos = NosArvore();
    QHash<QString, QString> paiDe;
    for (const TnNoArvore& no : nos)
        paiDe.insert(no.id, no.pai);
    for (size_t i = 0; i < nos.size(); ++i) {
        bool visivel = true;
        // The walk starts at the parent, so a folded row itself stays visible. With ids 1, 2
        // (parent 1) and 3 (parent 2) and 1 folded, only the first row is listed.
        QString atual = nos[i].pai;
        // Stops at the first folded ancestor, at the top or at a parent that is not listed; the
        // step count ends the walk when parents form a cycle.
        for (size_t passos = 0; visivel && !atual.isEmpty() && paiDe.contains(atual) && passos < nos.size(); ++passos) {
            visivel = !m_recolhidos.contains(atual);
            atual = paiDe.value(atual);
        }
        if (visivel)
            r.push_back(int(i) + 1);
    }
    return r;
}

bool TnGradeBase::LinhaVisivel(int linha) const
{
    const std::vector<int> v = LinhasVisiveis();
    // The binary search relies on LinhasVisiveis giving the rows in ascending order.
    return std::binary_search(v.begin(), v.end(), linha);
}

TnEstilo TnGradeBase::EstiloCelula(int linha, const QString& campo)
{
    TnClientDataSet* ds = DataSetGrade();
    TnEstilo e;
    // Leaves early when there is neither a hook nor a style on the dataset, sparing the move to
    // the row for each painted cell.
    if (!Linhas(ds, linha) || (!OnEstiloCelula && !Nutilestilo::TemEstilos(*ds) && !Nutilestilo::TemEstilosColuna(*ds)))
        return e;
    ds->NaLinha(linha - 1, [&] {
        // The layers go from general to particular: row style, column style over it, then the
        // hook, which gets the combined style and has the last word.
        e = Nutilestilo::EstiloLinha(*ds);
        e.Aplicar(Nutilestilo::EstiloColuna(*ds, campo));
        if (OnEstiloCelula)
            OnEstiloCelula(*Grade(), ds->FindField(campo), e);
    });
    return e;
}

TnClientDataSet* TnGrade::DataSetGrade() const { return DataSetDoNome(Form() ? Form()->DM() : nullptr, DataSet); }

TnClientDataSet* DataSetDoNome(TnDM* dm, const QString& nome)
{
    // Goes from the given module up through its owners, so the nearest dataset of that name wins.
    // A null module gives null.
    for (TnDM* m = dm; m; m = m->Owner()) {
        if (auto* ds = m->FindComponent<TnClientDataSet>(nome))
            return ds;
        if (auto* ds = m->FindComponent<TnClientDataSetMem>(nome))
            return ds;
        if (auto* proc = dynamic_cast<TnDMPowerParam*>(m)) {
            // Within such a module this name stands for its own member, and the search ends here
            // without trying the owners.
            if (nome.compare(QStringLiteral("nClientDataSet"), Qt::CaseInsensitive) == 0)
                return proc->nClientDataSet.get();
            if (auto* ds = proc->npqPowerParam.Objeto<TnClientDataSet>(nome))
                return ds;
            if (auto* ds = proc->npqPowerParam.Objeto<TnClientDataSetMem>(nome))
                return ds;
        }
    }
    return nullptr;
}

// When several grids show the same dataset, the first one listed by the form is returned.
TnGrade* GradeDoDataSet(TnForm* form, const QString& dataSet)
{
    if (!form)
        return nullptr;
    for (TnGrade* g : form->ControlesDe<TnGrade>())
        if (g->DataSet.compare(dataSet, Qt::CaseInsensitive) == 0)
            return g;
    return nullptr;
}

namespace {

// Marks the chosen rows 1 and the others 0; the cursor returns to its row.
void MarcarEscolhidas(TnClientDataSet* ds, const QString& campo, const std::vector<int>& escolhidas)
{
    TField* f = ds->FindField(campo);
    if (!f)
        throw Exception(QStringLiteral("Campo de seleção \"%1\" não existe.").arg(campo));
    const int atual = ds->RecNo();
    for (int l = 1; l <= ds->RecordCount(); ++l) {
        // `escolhidas` must be in ascending order for the binary search; LinhasDaOperacao delivers
        // it so.
        const int valor = std::binary_search(escolhidas.begin(), escolhidas.end(), l) ? 1 : 0;
        ds->SetRecNo(l);
        // Rows already holding the right value are not edited or posted. A null is not taken as 0:
        // it gets written.
        if (!f->IsNull() && f->AsInteger() == valor)
            continue;
        ds->Edit();
        f->SetAsInteger(valor);
        ds->Post();
    }
    if (atual >= 1 && atual <= ds->RecordCount())
        ds->SetRecNo(atual);
}

} // namespace

TnActOperacaoDataset* CriarActOperacaoDataset(TnForm* form, const QString& nome, const QString& caption,
                                              const QString& dataSet, std::function<void(TnActOperacaoDataset&)> fn,
                                              const QString& campoSelecao)
{
    if (!form)
        return nullptr;
    auto a = std::make_unique<TnActOperacaoDataset>();
    a->Name = nome;
    a->Caption = caption;
    a->Hint = caption;
    a->DataSet = dataSet;
    a->CampoSelecao = campoSelecao;
    // Taken before the action is moved into the form's list; the move hands over ownership but the
    // object keeps its address. The handler lives inside that same action, so it can hold the
    // plain pointer.
    TnActOperacaoDataset* p = a.get();
    a->OnExecute = [form, p, fn = std::move(fn)](TnAction&) {
        // Grid and dataset are looked up at each run, so a later change of the action's DataSet
        // takes effect. Without a grid the dataset's current record is the only row.
        TnGrade* g = GradeDoDataSet(form, p->DataSet);
        TnClientDataSet* ds = g ? g->DataSetGrade() : DataSetDoNome(form->DM(), p->DataSet);
        p->Linhas.clear();
        if (g)
            p->Linhas = g->LinhasDaOperacao();
        else if (ds && ds->Active() && ds->RecordCount() > 0)
            p->Linhas = {ds->RecNo()};
        // Marks only rows the user really chose: when the current row merely stands in, the field
        // is left untouched. This must run before LimparEscolha, which empties the list tested
        // here.
        if (g && ds && !p->CampoSelecao.isEmpty() && !g->LinhasEscolhidas().empty())
            MarcarEscolhidas(ds, p->CampoSelecao, p->Linhas);
        // The choice is already cleared when fn runs, so fn has to take its rows from p->Linhas
        // and not from the grid.
        if (g)
            g->LimparEscolha();
        if (fn)
            fn(*p);
    };
    form->Acoes().Add(std::move(a));
    form->Notificar(nullptr);
    return p;
}

} // namespace Nutilform
