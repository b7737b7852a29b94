// Balance trees: rows in the tree's order, one write per change, and the folding shared by the trees.
#include "core/queries/VornArvoreSaldo_U.h"

#include "host/core/Formatacao_U.h"
#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NTabelaObjetos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NGrade_U.h"

#include "host/core/Excecoes.h"

#include <QScopeGuard>

#include <algorithm>
#include <numeric>

// ---- rows

void TVornArvoreSaldo::CriarCampos(TnClientDataSet& ds, const Campo* campos, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        const Campo& c = campos[i];
        TField* f = ds.AddField(QLatin1String(c.nome), c.tipo, c.tamanho);
        // A null caption or dictionary in the table leaves the field as AddField made it.
        if (c.caption)
            f->DisplayLabel = QString::fromUtf8(c.caption);
        if (c.dicionario)
            f->Dicionario = QLatin1String(c.dicionario);
        f->Visible = c.visivel;
    }
    ds.CreateDataSet();
    ds.SetLogChanges(false);
    // These lookups are used without a check, so each table passed in has to contain DATASALDO,
    // CONTROLE and TIPO.
    ds.FieldByName(QStringLiteral("DATASALDO"))->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    ds.FieldByName(QStringLiteral("CONTROLE"))->DisplayWidth = 10;
    ds.FieldByName(QStringLiteral("TIPO"))->DisplayWidth = 15;
    TnConfigGrid& g = Nutilgrid::ConfigGrid(ds);
    for (TnOpcaoGrid o : {goZebrar, goPermitirFiltro, goPermitirMoverColuna, goTotalizarValores, goPermitePaginacao,
                          goColumnHidingEnabled, goGridReadOnly, goExibirNavigator, goCelulaAlturaAutomatica})
        g.Set(o);
}

// Joins the Julian day, the branch and `resto` with bars: 1 January 2024, branch 3 and "1.01" give
// "2460311|3|1.01". An invalid date leaves the first part empty ("|3|1.01"), so it cannot match a
// dated key.
QString TVornArvoreSaldo::Chave(const QDate& data, int estab, const QString& resto)
{
    return (data.isValid() ? QString::number(data.toJulianDay()) : QString()) + u'|' + QString::number(estab) + u'|' + resto;
}

// With grouping 2, 17 February 2024 becomes 1 February; other groupings and invalid dates pass
// through unchanged.
QDate TVornArvoreSaldo::DataMotor(int tipoCons, const QDate& data)
{
    return tipoCons == 2 && data.isValid() ? QDate(data.year(), data.month(), 1) : data;
}

// With grouping 2, 1 February 2024 becomes 29 February, the month's real length being used.
// DataMotor takes that date back to the 1st, so keys built from either form meet.
QDate TVornArvoreSaldo::DataArvore(int tipoCons, const QDate& data)
{
    return tipoCons == 2 && data.isValid() ? QDate(data.year(), data.month(), data.daysInMonth()) : data;
}

// Turns names into column positions once, so the sort needs no lookups by name; the dataset's
// fields must already exist. An empty text clears the order, and the rows then stay as they were
// added.
void TVornArvoreSaldo::SetOrdem(const QString& campos)
{
    m_ordem.clear();
    for (const QString& c : campos.split(u';', Qt::SkipEmptyParts))
        m_ordem.push_back(Coluna(c));
}

int TVornArvoreSaldo::Coluna(const QString& campo) const
{
    return m_ds.FieldByName(campo)->Coluna();
}

void TVornArvoreSaldo::Limpar()
{
    m_linhas.clear();
}

// The index returned holds until Escrever renumbers the rows. A reference taken through operator[]
// may not outlive the next call, because the vector can move its records when it grows.
size_t TVornArvoreSaldo::Novo()
{
    m_linhas.push_back({Linha(size_t(m_ds.FieldCount())), false});
    return m_linhas.size() - 1;
}

namespace {
// Null first; then by value (numbers, dates and texts as stored).
int Comparar(const QVariant& a, const QVariant& b)
{
    const bool na = a.isNull(), nb = b.isNull();
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    // QString::compare goes by character code and is case-sensitive, so "B" comes before "a".
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString());
    const QPartialOrdering o = QVariant::compare(a, b);
    if (o == QPartialOrdering::Less)
        return -1;
    if (o == QPartialOrdering::Greater)
        return 1;
    // Values that QVariant cannot order count as equal too, which leaves the decision to the next
    // column of the order.
    return 0;
}
} // namespace

// Sorts indices first and then moves the rows, so that afterwards m_linhas[i] is the dataset's
// record i + 1, the match Atual depends on. Indices taken before the call are no longer valid
// after it.
void TVornArvoreSaldo::Escrever(std::optional<size_t> atual)
{
    std::vector<size_t> ordem;
    ordem.reserve(m_linhas.size());
    for (size_t i = 0; i < m_linhas.size(); ++i)
        if (!m_linhas[i].removida)
            ordem.push_back(i);
    // The first column that differs decides. A full tie must return false, as the sort requires a
    // strict order.
    std::stable_sort(ordem.begin(), ordem.end(), [this](size_t a, size_t b) {
        for (int c : m_ordem) {
            const int r = Comparar(m_linhas[a].celulas[size_t(c)], m_linhas[b].celulas[size_t(c)]);
            if (r != 0)
                return r < 0;
        }
        return false;
    });
    // A removed row is not in `ordem`, so this stays empty for it and the first record ends up
    // current. With rows 0 to 3 already in order and row 1 removed, `atual` 2 becomes 1, which is
    // record 2.
    std::optional<size_t> novoAtual;
    std::vector<Registro> linhas;
    linhas.reserve(ordem.size());
    for (size_t i : ordem) {
        if (atual && *atual == i)
            novoAtual = linhas.size();
        // `ordem` holds an index once at most, so no row is read again after its cells are moved
        // out.
        linhas.push_back(std::move(m_linhas[i]));
    }
    m_linhas = std::move(linhas);

    m_ds.DisableControls();
    // The guard turns the controls back on even when loading throws.
    auto religar = qScopeGuard([this] { m_ds.EnableControls(); });
    m_ds.IniciarCarga();
    for (const Registro& r : m_linhas) {
        Linha l(r.celulas.size());
        // Cells are converted into a separate row, so m_linhas keeps the values as the process set
        // them. Cell positions double as field positions, which is why Novo sizes a row by the
        // field count.
        for (size_t c = 0; c < l.size(); ++c)
            l[c] = TnClientDataSet::ArmazenarCarregado(*m_ds.Fields(int(c)), r.celulas[c]);
        m_ds.AdicionarLinhaCarregada(std::move(l));
    }
    m_ds.TerminarCarga();
    m_ds.First();
    if (novoAtual && !m_linhas.empty())
        m_ds.SetRecNo(int(std::min(*novoAtual, m_linhas.size() - 1)) + 1);
}

// Translates the record number, from 1, into a row index, from 0. It still holds after Novo and
// Remover, which append or only mark, but the bound is needed after Limpar, when the dataset can
// have more records than there are rows.
std::optional<size_t> TVornArvoreSaldo::Atual() const
{
    if (!m_ds.Active() || m_ds.IsEmpty() || m_ds.RecNo() < 1 || size_t(m_ds.RecNo()) > m_linhas.size())
        return std::nullopt;
    return size_t(m_ds.RecNo() - 1);
}

int TVornArvoreSaldo::AcaoDaTecla(int tecla, int shift)
{
    const bool alt = shift & Nutilform::ssAlt;
    if (tecla == Nutilform::vkMais || (alt && tecla == Nutilform::vkAbaixo))
        return 1;
    if (tecla == Nutilform::vkMenos || (alt && tecla == Nutilform::vkAcima))
        return -1;
    return 0;
}

// The second section formats negatives, so the letter replaces the minus sign: with -1, 50 shows C
// and -50 shows D. Any other nature, 0 included, puts D on positives.
QString TVornArvoreSaldo::Mascara(int natureza)
{
    return natureza == -1 ? QStringLiteral("#,##0.00C;#,##0.00D") : QStringLiteral("#,##0.00D;#,##0.00C");
}

QString TVornArvoreSaldo::Formatar(int natureza, const Decimal& valor)
{
    return FormatFloat(Mascara(natureza), valor);
}

// ---- the process

TVornDPArvoreSaldo::TVornDPArvoreSaldo() : FArvore(*nClientDataSet) {}

QString TVornDPArvoreSaldo::Sinal(size_t i) const
{
    return FArvore[i][size_t(ColunaSinal())].toString();
}

void TVornDPArvoreSaldo::SetSinal(size_t i, const QString& sinal)
{
    FArvore[i][size_t(ColunaSinal())] = sinal;
}

// The sign must fit the direction. A row without a sign, or already in the state asked for,
// returns before anything is written.
void TVornDPArvoreSaldo::AcaoNaLinha(int acao)
{
    const std::optional<size_t> i = FArvore.Atual();
    if (!i)
        return;
    const QString s = Sinal(*i);
    if (acao > 0 && s == QLatin1String("+"))
        Expandir(*i);
    else if (acao < 0 && s == QLatin1String("-"))
        Encolher(*i);
    else
        return;
    // The hook runs while the indices used by Expandir and Encolher still hold; Escrever then
    // drops the marked rows and renumbers the rest.
    AntesDeEscrever();
    FArvore.Escrever(*i);
}

void TVornDPArvoreSaldo::nDBGridKeyDown(Nutilform::TnGrade*, int& tecla, int shift)
{
    const int acao = TVornArvoreSaldo::AcaoDaTecla(tecla, shift);
    if (acao == 0)
        return;
    const std::optional<size_t> i = FArvore.Atual();
    if (!i || !AceitaTecla(*i))
        return;
    AcaoNaLinha(acao);
    // The key is consumed even if the row's sign gave nothing to do. It is left for the grid when
    // there is no current row or AceitaTecla refuses it.
    tecla = 0;
}

void TVornDPArvoreSaldo::nDBGridDblClick(Nutilform::TnGrade*)
{
    const std::optional<size_t> i = FArvore.Atual();
    if (!i)
        return;
    const QString s = Sinal(*i);
    if (s == QLatin1String("+"))
        AcaoNaLinha(1);
    else if (s == QLatin1String("-"))
        AcaoNaLinha(-1);
    else
        DuploCliqueSemSinal(*i);
}

// Goes through the virtual double click, so an override of that also governs this item. The grid
// passed is null, and AceitaTecla is not asked.
void TVornDPArvoreSaldo::miExpandirItemClick()
{
    if (const auto i = FArvore.Atual(); i && Sinal(*i) == QLatin1String("+"))
        nDBGridDblClick(nullptr);
}

void TVornDPArvoreSaldo::miEncolherItemClick()
{
    if (const auto i = FArvore.Atual(); i && Sinal(*i) == QLatin1String("-"))
        nDBGridDblClick(nullptr);
}

void TVornDPArvoreSaldo::miExpandirTodosClick()
{
    if (!nClientDataSet->Active() || nClientDataSet->IsEmpty())
        return;
    // Runs before Percorrer notes the current row and starts unfolding, so rows read here are
    // ready for the first Expandir.
    AntesExpandirTodos();
    Percorrer(QStringLiteral("+"), QStringLiteral("Expandir todos..."));
}

void TVornDPArvoreSaldo::miEncolherTodosClick()
{
    if (!nClientDataSet->Active() || nClientDataSet->IsEmpty())
        return;
    Percorrer(QStringLiteral("-"), QStringLiteral("Encolhendo todos..."));
}

// Every row with `sinal`, from the first; rows an unfolding adds are reached in their turn, so
// unfolding goes down every level. The tree is written once at the end.
void TVornDPArvoreSaldo::Percorrer(const QString& sinal, const QString& texto)
{
    TnFraProgresso* progresso = CriarProgresso();
    progresso->SetProgressoTotal(0, texto);
    const std::optional<size_t> atual = FArvore.Atual();
    // The size is read again on each turn because Expandir may append: if row 0 of three gains two
    // children, they are rows 3 and 4 and the loop runs to 5.
    for (size_t i = 0; i < FArvore.Tamanho(); ++i) {
        // Rows removed by an earlier fold stay in the list, only marked, until Escrever, so they
        // have to be skipped here.
        if (FArvore.Removida(i) || Sinal(i) != sinal)
            continue;
        if (sinal == QLatin1String("+"))
            Expandir(i);
        else
            Encolher(i);
    }
    AntesDeEscrever();
    // Folding a parent can remove the row that was current; index 0 then takes its place.
    FArvore.Escrever(atual && !FArvore.Removida(*atual) ? atual : std::optional<size_t>(0));
    progresso->SetProgressoVisivel(0);
}

void TVornDPArvoreSaldo::MontarArvore(const QString& texto, const QString& ordem, const std::function<void()>& montar)
{
    TnClientDataSet& arvore = *nClientDataSet;
    TnFraProgresso* progresso = CriarProgresso();
    arvore.DisableControls();
    FArvore.Limpar();
    FArvore.SetOrdem(ordem);
    bool montou = false;
    // Runs on return and on exception alike. Since `montou` is set only after `montar` returns, a
    // throw empties the rows first and Escrever then clears the dataset. AntesDeEscrever is not
    // called on this path.
    auto fim = qScopeGuard([&] {
        if (!montou)
            FArvore.Limpar();   // a failed run leaves no part of a tree
        FArvore.Escrever(0);
        progresso->SetProgressoVisivel(0);
        arvore.EnableControls();
    });
    progresso->SetProgressoTotal(0, texto);
    ProcessMessages();
    montar();
    montou = true;
}

void TVornDPArvoreSaldo::RodarMotor(const QString& classe, const QString& sufixo,
                                    const std::vector<std::pair<const char*, QString>>& valores,
                                    std::unique_ptr<TnClientDataSet>& copia)
{
    // Set before the engine is created, so it is also destroyed when the class check, a parameter
    // or the run throws.
    auto liberar = qScopeGuard([&] { Nutilform::DestruirDM(classe, sufixo); });
    auto* motor = Nutilform::CriarDM<TnDMPowerParam>(classe, nullptr, sufixo);
    if (!motor)
        throw Exception(QStringLiteral("A classe \"%1\" não é um processo.").arg(classe));
    // Defaults come first; restoring them after the loop would wipe out `valores`.
    motor->npqPowerParam.RestaurarPadroes();
    for (const auto& [alias, valor] : valores)
        motor->npqPowerParam.Param(QLatin1String(alias)).SetValue(valor);
    motor->Executar();
    TnClientDataSet& resultado = *motor->nClientDataSet;
    // The structure is taken from the first result and kept, so one `copia` should serve only runs
    // whose results have the same fields.
    if (!copia) {
        copia = std::make_unique<TnClientDataSet>();
        copia->CopyStructure(resultado);
        copia->CreateDataSet();
        copia->SetLogChanges(false);
    }
    copia->EmptyDataSet();
    // The rows must be copied before this method ends, because the guard then destroys the engine
    // that owns `resultado`.
    copia->CopyData(resultado);
}

QString TVornDPArvoreSaldo::TextoParam(const char* alias) const
{
    return const_cast<TnpqPowerParam&>(npqPowerParam).Param(QLatin1String(alias)).GetAsString().trimmed();
}

void TVornDPArvoreSaldo::ImprimirArvore(const QString& modelo, std::unique_ptr<TnClientDataSet> dados,
                                        const TnParesRelatorio& pares)
{
    TnClientDataSet& ds = *nClientDataSet;
    const std::optional<size_t> atual = FArvore.Atual();
    QString erro;
    // Errors are kept as text so that the current row can be restored before the failure is raised
    // again. Empty `dados` skips the question and prints nothing.
    try {
        if (!dados->IsEmpty()) {
            const int modo = nMessageDlg(QStringLiteral("Informe o Modo de Impressão..."), TnTipoDlg::Confirmacao,
                                         {QStringLiteral("Gráfico"), QStringLiteral("Texto"), QStringLiteral("Cancelar")}, 0);
            // The answer is the button's position: 0 sends "1", 1 sends "2", and Cancelar (2)
            // prints nothing.
            if (modo == 0 || modo == 1) {
                // The report finds the dataset through this handle's text, so the handle has to
                // live until ShowReport returns.
                Nutilobjeto::TnHandle<TnClientDataSet> handle(dados.get());
                TnParesRelatorio todos{{QStringLiteral("ReportFor"), modo == 0 ? QStringLiteral("1") : QStringLiteral("2")}};
                todos.insert(todos.end(), pares.begin(), pares.end());
                todos.push_back({QStringLiteral("pClientRefer"), handle.Texto()});
                ShowReport(modelo, todos);
            }
        }
    } catch (const Exception& e) {
        erro = e.Message();
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    if (atual && *atual < size_t(ds.RecordCount()))
        ds.SetRecNo(int(*atual) + 1);
    if (!erro.isNull())
        throw Exception(QStringLiteral("Problema ao imprimir os dados da consulta!\r\nErro: ") + erro);
}

void TVornDPArvoreSaldo::CriarMenuArvore(Nutilform::TnForm* form, const std::vector<std::pair<QString, QString>>& antes)
{
    // The callbacks capture the process's `this`, so the process must outlive the form's actions.
    auto acao = [form](const QString& nome, const QString& caption, std::function<void()> fn) {
        TnAction* a = form->AddAcao(nome, caption, [fn](TnAction&) { fn(); });
        a->CriarMenu = false;
        a->ControlaDireito = false;
    };
    acao(QStringLiteral("miExpandirItem"), QStringLiteral("Expandir Item"), [this] { miExpandirItemClick(); });
    acao(QStringLiteral("miExpandirTodos"), QStringLiteral("Expandir Todos"), [this] { miExpandirTodosClick(); });
    acao(QStringLiteral("miEncolherItem"), QStringLiteral("Encolher Item"), [this] { miEncolherItemClick(); });
    acao(QStringLiteral("miEncolherTodos"), QStringLiteral("Encolher Todos"), [this] { miEncolherTodosClick(); });
    Nutilform::TnPopupMenu* menu = form->CriarPopupMenu(QStringLiteral("nPopupMenu"), QStringLiteral("nDBGrid"));
    for (const auto& [caption, nome] : antes)
        menu->AddItem(caption, nome);
    // Only the first of the four items can carry the separator, and only if `antes` put something
    // above it.
    bool separar = !antes.empty();
    for (const char* nome : {"miExpandirItem", "miExpandirTodos", "miEncolherItem", "miEncolherTodos"}) {
        const QString n = QLatin1String(nome);
        menu->AddItem(form->FindAction(n)->Caption, n, separar);
        separar = false;
    }
}
