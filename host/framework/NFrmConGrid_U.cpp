// Consultation form model and the lookup of a description's form class.
#include "host/framework/NFrmConGrid_U.h"

#include "host/data/NDataSetProvider_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NEstiloColuna_U.h"
#include "host/core/Nutil_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/data/Nutildicionario_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NFrmConGridInativo_U.h"
#include "host/framework/NFrmConGridOrderFixo_U.h"
#include "host/framework/NFrmConGridPlanos_U.h"
#include "host/framework/Nutilform_U.h"

#include <QHash>
#include <QMutex>
#include <algorithm>

// Drives a consultation over a cloned cursor, so that filtering, sorting and choosing rows work
// apart from the position of the source dataset. Configurar binds the form, and later changes to
// the boxes pass through AtualizarFiltro, which offers them to the database first and filters the
// held rows by what is left. The source's refresh events are borrowed while the form is bound and
// given back by RemoverEventos. The Nutilform part finds the form class for a description, under
// one mutex-guarded registry, and can run a consultation through a callback instead of a screen.
TnFrmConGrid::TnFrmConGrid() = default;

TnFrmConGrid::~TnFrmConGrid()
{
    // the consultation's rows serve other lookups after this form: the boxes' filter goes with it
    if (m_origem && std::find(m_noBanco.begin(), m_noBanco.end(), true) != m_noBanco.end()) {
        // An empty condition replaces the one built from the boxes. Errors are swallowed because
        // an exception must not leave a destructor.
        try {
            Nutildata::FiltrarSelecao(*m_origem, QString(), {});
        } catch (const std::exception&) {
        }
    }
    // The handlers on the source capture this form, so they must be gone before it is.
    RemoverEventos();
    m_observadores.Limpar();
}

// Binds the form to a consultation; the order matters. FormCreate runs before any cursor exists,
// the dataset must be open before it is cloned, and the consultation configures the form once the
// boxes exist. FormShow comes last, so the first filtering sees all of that setup.
void TnFrmConGrid::Configurar(TnDMClientDataSet* consulta)
{
    m_consulta = consulta;
    if (!consulta->Descricao.caption.isEmpty())
        m_caption = consulta->Descricao.caption;
    FormCreate();
    if (!consulta->nClientDataSet->Active())
        consulta->Abrir();
    SetDataSet(consulta->nClientDataSet.get());
    consulta->ConfigurarFormConsulta(this);
    FormShow();
}

void TnFrmConGrid::SetDataSet(TnClientDataSet* ds)
{
    // Must come before m_origem changes, because the saved handlers belong to the old source.
    RemoverEventos();
    m_origem = ds;
    // The clone starts without the sort order and fixed filter the form needs, so both are set
    // below; an index name takes precedence over index field names.
    m_cursor = ds->CloneCursor(false);
    if (!ds->IndexName().isEmpty())
        m_cursor->SetIndexName(ds->IndexName());
    else if (!ds->IndexFieldNames().isEmpty())
        m_cursor->SetIndexFieldNames(ds->IndexFieldNames());
    if (!m_filtroFixo.isEmpty())
        m_cursor->SetFilter(m_filtroFixo);
    // the rows keep the look the consultation gives them
    Nutilestilo::CopiarEstilos(*ds, *m_cursor);
    Nutilestilo::CopiarEstilosColuna(*ds, *m_cursor);
    m_filtros.clear();
    m_noBanco.clear();
    // Each field takes over the source's display handler, but only visible fields get a filter
    // box. The boxes start empty, so binding a new dataset discards the texts typed for the old
    // one.
    for (int i = 0; i < m_cursor->FieldCount(); ++i) {
        TField* f = m_cursor->Fields(i);
        // shown as the consultation shows it (the handler reads its own field's dataset)
        if (TField* o = ds->FindField(f->FieldName()))
            f->OnGetText = o->OnGetText;
        if (f->Visible)
            m_filtros.push_back({f->FieldName(), Nutildicionario::CaptionCampo(*f), QString()});
    }
    m_editado = -1;
    SetarEventosClientDataSet();
    Notificar();
}

void TnFrmConGrid::FormShow()
{
    SetarEventosClientDataSet();
    AtualizarFiltro(TemFiltro());
}

int TnFrmConGrid::IndiceFiltro(const QString& campo) const
{
    // Field names are compared without regard to case, and -1 means the field has no box.
    for (size_t i = 0; i < m_filtros.size(); ++i)
        if (m_filtros[i].campo.compare(campo, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString TnFrmConGrid::Filtro(const QString& campo) const
{
    const int i = IndiceFiltro(campo);
    return i < 0 ? QString() : m_filtros[size_t(i)].texto;
}

// Only fields that were visible when the dataset was bound can be filtered; another name throws
// instead of being ignored. The box's index is kept in m_editado.
void TnFrmConGrid::SetFiltro(const QString& campo, const QString& texto)
{
    const int i = IndiceFiltro(campo);
    if (i < 0)
        throw Exception(QStringLiteral("A consulta não tem filtro para o campo %1.").arg(campo));
    m_filtros[size_t(i)].texto = texto;
    m_editado = i;
    AtualizarFiltro(TemFiltro());
}

// Sets an expression that applies on top of the boxes. Without a cursor it is only stored, and
// SetDataSet applies it later.
void TnFrmConGrid::SetFiltroFixo(const QString& expressao)
{
    m_filtroFixo = expressao.trimmed();
    if (!m_cursor)
        return;
    // Filtering is switched off while the expression changes; AtualizarFiltro switches it back on
    // if the new expression is not empty or a box needs it.
    m_cursor->SetFiltered(false);
    m_cursor->SetFilter(m_filtroFixo);
    AtualizarFiltro(TemFiltro());
}

void TnFrmConGrid::SetTipoPesquisa(TnTipoPesquisa t)
{
    m_tipoPesquisa = t;
    if (m_cursor)
        AtualizarFiltro(TemFiltro());
}

void TnFrmConGrid::SetFiltrarColunas(bool v)
{
    m_filtrarColunas = v;
    if (m_cursor)
        AtualizarFiltro(TemFiltro());
}

// Tells whether the held rows still need the boxes' test. A box the database already applies does
// not count, so this can be false while text is typed in a box.
bool TnFrmConGrid::TemFiltro() const
{
    if (!m_filtrarColunas)
        return false;
    for (size_t i = 0; i < m_filtros.size(); ++i)
        if (!m_filtros[i].texto.trimmed().isEmpty() && !FiltroNoBanco(int(i)))
            return true;
    return false;
}

bool TnFrmConGrid::TextoAceito(const QString& valor, const QString& filtro) const
{
    const QString v = Nutil::LimparAcentuacao(valor).toLower();
    const QString t = Nutil::LimparAcentuacao(filtro.trimmed()).toLower();
    // Both sides were normalised above. The filter " Pau " becomes "pau": at the start it accepts
    // "Paulo" and rejects "Casa Paulo", which the other mode accepts.
    return m_tipoPesquisa == TnTipoPesquisa::Inicio ? v.trimmed().startsWith(t) : v.contains(t);
}

bool TnFrmConGrid::CampoAceito(TField* f, const QString& filtro) const
{
    return TextoAceito(f->DisplayText(), filtro);
}

// Builds the database condition for one box and puts its parameters in valores. An empty answer
// leaves the box to CampoAceito, so an override that changes the matching there must keep both in
// agreement or return an empty string here.
QString TnFrmConGrid::CondicaoCampo(TField* f, const QString& filtro, const QString& nome, QVariantMap& valores) const
{
    return Nutildata::CondicaoTexto(*m_origem, *f, filtro, m_tipoPesquisa == TnTipoPesquisa::Inicio, nome, valores);
}

// Tries to move the boxes into the database selection and marks in m_noBanco those it took. Boxes
// without a condition stay with the row filter.
bool TnFrmConGrid::FiltrarNoBanco()
{
    m_noBanco.assign(m_filtros.size(), false);
    if (!m_origem)
        return false;
    QStringList condicoes;
    QVariantMap valores;
    // With column filtering off the loop does not run, so the call below receives an empty
    // condition and no box is marked.
    for (size_t i = 0; m_filtrarColunas && i < m_filtros.size(); ++i) {
        const QString texto = m_filtros[i].texto.trimmed();
        TField* f = texto.isEmpty() ? nullptr : m_origem->FindField(m_filtros[i].campo);
        if (!f)
            continue;
        // The box index keeps parameter names distinct: boxes 0 and 2 use vorn_f0 and vorn_f2, and
        // their conditions are joined as "(a) and (b)".
        const QString c = CondicaoCampo(f, texto, QStringLiteral("vorn_f%1").arg(i), valores);
        if (!c.isEmpty()) {
            condicoes << QLatin1Char('(') + c + QLatin1Char(')');
            m_noBanco[i] = true;
        }
    }
    if (Nutildata::FiltrarSelecao(*m_origem, condicoes.join(QStringLiteral(" and ")), valores))
        return true;
    // The selection was not applied, so the marks are withdrawn; otherwise
    // DoClientDataSetFilterRecord would skip boxes nobody filters.
    m_noBanco.assign(m_filtros.size(), false);
    return false;
}

// Reapplies all filters and returns to the first row. The caller worked out filtrado with the
// marks of the previous run, so it is computed again once the database has taken its boxes.
void TnFrmConGrid::AtualizarFiltro(bool filtrado)
{
    if (!m_cursor)
        return;
    // the boxes the database takes no longer filter the rows held
    if (FiltrarNoBanco())
        filtrado = TemFiltro();
    // Switching off and on again makes the cursor test its rows anew; setting true over true might
    // change nothing.
    m_cursor->SetFiltered(false);
    if (filtrado || !m_filtroFixo.isEmpty())
        m_cursor->SetFiltered(true);
    m_cursor->First();
    // Depends on whether the cursor is filtered, so it must follow the lines above.
    m_quantidadePendente = ContagemNoBanco();
    Notificar();
}

// Tests one row against the boxes left to the form and stops at the first that rejects it, keeping
// that box's index in m_colunaRejeitou. A box whose field is missing from the dataset rejects
// nothing.
void TnFrmConGrid::DoClientDataSetFilterRecord(TnClientDataSet* ds, bool& aceitar)
{
    aceitar = true;
    m_colunaRejeitou = -1;
    if (!m_filtrarColunas)
        return;
    for (size_t i = 0; i < m_filtros.size(); ++i) {
        const QString& t = m_filtros[i].texto;
        if (t.trimmed().isEmpty() || FiltroNoBanco(int(i)))
            continue;
        TField* f = ds->FindField(m_filtros[i].campo);
        if (f && !CampoAceito(f, t)) {
            aceitar = false;
            m_colunaRejeitou = int(i);
            return;
        }
    }
}

void TnFrmConGrid::DoBeforeRefresh(TnClientDataSet*) {}

void TnFrmConGrid::SetarEventosClientDataSet()
{
    if (!m_cursor)
        return;
    m_cursor->OnFilterRecord = [this](TnClientDataSet* ds, bool& aceitar) { DoClientDataSetFilterRecord(ds, aceitar); };
    // SetDataSet and FormShow both come here. A second pass would save this form's own handlers as
    // the previous ones, and each would then call itself without end.
    if (m_eventos)
        return;
    m_antesRefreshAnterior = m_origem->BeforeRefresh;
    m_depoisRefreshAnterior = m_origem->AfterRefresh;
    m_origem->BeforeRefresh = [this](TnClientDataSet* ds) {
        if (m_antesRefreshAnterior)
            m_antesRefreshAnterior(ds);
        // The earlier handler runs first, so the form adds to the source's behaviour instead of
        // replacing it.
        DoBeforeRefresh(ds);
    };
    m_origem->AfterRefresh = [this](TnClientDataSet* ds) {
        if (m_depoisRefreshAnterior)
            m_depoisRefreshAnterior(ds);
        // The boxes and the pending count are worked out again, since the refreshed rows may
        // differ.
        AtualizarFiltro(TemFiltro());
    };
    m_eventos = true;
}

// Gives the source back the handlers saved when the form was bound. Without borrowed events only
// the cursor's filter handler is cleared, so calling it twice does no harm.
void TnFrmConGrid::RemoverEventos()
{
    if (m_cursor)
        m_cursor->OnFilterRecord = nullptr;
    if (!m_eventos || !m_origem)
        return;
    m_origem->BeforeRefresh = m_antesRefreshAnterior;
    m_origem->AfterRefresh = m_depoisRefreshAnterior;
    m_antesRefreshAnterior = nullptr;
    m_depoisRefreshAnterior = nullptr;
    m_eventos = false;
}

// Goes through the consultation when there is one, and straight to the dataset for a form bound
// with SetDataSet alone.
void TnFrmConGrid::Refresh()
{
    if (m_consulta)
        m_consulta->Refresh();
    else if (m_origem)
        m_origem->Refresh();
}

TnCaixaConfig* TnFrmConGrid::CriarCaixaConfig(const QString& nome, const QString& caption, const QStringList& itens,
                                              int indice, const QString& hint, const QString& atalho)
{
    auto c = std::make_unique<TnCaixaConfig>();
    c->nome = nome;
    c->caption = caption;
    c->itens = itens;
    c->indice = indice;
    c->hint = hint;
    c->atalho = atalho;
    // The box is held by a pointer of its own, so the address returned stays valid when m_caixas
    // grows.
    TnCaixaConfig* p = c.get();
    m_caixas.push_back(std::move(c));
    Notificar();
    return p;
}

TnCaixaConfig* TnFrmConGrid::CaixaConfig(const QString& nome) const
{
    for (const auto& c : m_caixas)
        if (c->nome.compare(nome, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

void TnFrmConGrid::SetIndiceCaixa(const QString& nome, int indice)
{
    TnCaixaConfig* c = CaixaConfig(nome);
    // Unknown boxes, indexes out of range and an unchanged index are ignored, so OnChange runs
    // only on a real change.
    if (!c || indice < 0 || indice >= c->itens.size() || indice == c->indice)
        return;
    // Stored before OnChange, because the handler reads the new index from the box.
    c->indice = indice;
    if (c->OnChange)
        c->OnChange(*c);
    Notificar();
}

bool TnFrmConGrid::TeclaAtalho(const QString& atalho)
{
    // Blanks and case do not count: "Ctrl + i" and "Ctrl+I" both become "CTRL+I".
    const auto normal = [](QString t) { return t.remove(QLatin1Char(' ')).toUpper(); };
    const QString tecla = normal(atalho);
    for (const auto& c : m_caixas)
        if (!c->atalho.isEmpty() && normal(c->atalho) == tecla && !c->itens.isEmpty()) {
            // Advances to the next item and wraps: with two items, index 1 gives (1 + 1) % 2 = 0.
            // The first box with the shortcut takes the key.
            SetIndiceCaixa(c->nome, (c->indice + 1) % int(c->itens.size()));
            return true;
        }
    return false;
}

// Counts the rows shown. Unfiltered, the source's selection gives the count, which may cost a
// query; filtered, only the cursor knows how many rows passed.
int TnFrmConGrid::Quantidade() const
{
    if (!m_cursor)
        return 0;
    // a paged result counts in the database while not all of it is read
    if (m_origem && !m_cursor->Filtered())
        return int(Nutildata::ContagemSelecao(*m_origem));
    return m_cursor->RecordCount();
}

// Its test for an unfiltered cursor must stay equal to the one in Quantidade, or the pending mark
// would announce a count made elsewhere.
bool TnFrmConGrid::ContagemNoBanco() const
{
    // as Quantidade counts
    return m_origem && m_cursor && !m_cursor->Filtered() && Nutildata::SelecaoContadaNoBanco(*m_origem);
}

QString TnFrmConGrid::TextoQuantidade() const
{
    // While the count is pending a placeholder is shown, so drawing the text does not trigger the
    // count.
    return m_quantidadePendente ? QStringLiteral("… registro(s)") : QStringLiteral("%1 registro(s)").arg(Quantidade());
}

int TnFrmConGrid::ContarQuantidade()
{
    const int n = Quantidade();
    // Observers are told only when the pending mark falls, so one that calls this again while
    // being notified does not start a loop.
    if (m_quantidadePendente) {
        m_quantidadePendente = false;
        Notificar();
    }
    return n;
}

// Sorts by one field unless the form is not sortable, as TnFrmConGridOrderFixo sets. An unknown
// field is ignored.
void TnFrmConGrid::OrdenarPor(const QString& campo)
{
    if (!m_ordenavel || !m_cursor || !m_cursor->FindField(campo))
        return;
    // The source's selection is ordered as well as the cursor; the count state is then worked out
    // again.
    if (m_origem)
        Nutildata::OrdenarSelecao(*m_origem, campo);
    m_cursor->SetIndexFieldNames(campo);
    m_quantidadePendente = ContagemNoBanco();
    Notificar();
}

void TnFrmConGrid::ClicarTitulo(const QString& campo)
{
    if (m_cliqueTitulo)
        m_cliqueTitulo(campo);
    else
        OrdenarPor(campo);
}

// Answers the handler in force, or one that sorts as the default does, so that a replacement can
// call the earlier behaviour. The default captures this form and must not outlive it.
TnFrmConGrid::TnCliqueTitulo TnFrmConGrid::CliqueTitulo()
{
    if (m_cliqueTitulo)
        return m_cliqueTitulo;
    return [this](const QString& campo) { OrdenarPor(campo); };
}

// Copies the current row as field name to value. It needs a cursor, which EscolherLinhas checks
// first.
QVariantMap TnFrmConGrid::LinhaAtual() const
{
    QVariantMap linha;
    for (int i = 0; i < m_cursor->FieldCount(); ++i)
        linha.insert(m_cursor->Fields(i)->FieldName(), m_cursor->Fields(i)->Value());
    return linha;
}

bool TnFrmConGrid::Escolher(int linha) { return EscolherLinhas({linha}); }

// Confirms the rows chosen by 0-based number. Duplicates are dropped and the rest taken in
// ascending order; without multiple selection only the lowest stays, so {4, 2, 2} becomes {2, 4}
// and then {2}.
bool TnFrmConGrid::EscolherLinhas(std::vector<int> linhas)
{
    if (!m_cursor)
        return false;
    std::sort(linhas.begin(), linhas.end());
    linhas.erase(std::unique(linhas.begin(), linhas.end()), linhas.end());
    if (!m_multi && linhas.size() > 1)
        linhas.resize(1);
    std::vector<QVariantMap> escolhidas;
    for (int l : linhas) {
        if (l < 0 || l >= m_cursor->RecordCount())
            continue;
        // Record numbers start at 1, so shown row 0 is record 1. The cursor is left on the last
        // row taken.
        m_cursor->SetRecNo(l + 1);
        escolhidas.push_back(LinhaAtual());
    }
    // With no valid row the earlier choice and confirmation stay as they were.
    if (escolhidas.empty())
        return false;
    m_escolhidas = std::move(escolhidas);
    m_confirmado = true;
    Notificar();
    return true;
}

void TnFrmConGrid::Cancelar()
{
    m_confirmado = false;
    m_escolhidas.clear();
    Notificar();
}

QVariant TnFrmConGrid::ValorEscolhido(const QString& campo) const
{
    const QVariantMap l = LinhaEscolhida();
    // Map keys are matched with regard to case, so the entries are scanned to accept the field
    // name in any case.
    for (auto it = l.cbegin(); it != l.cend(); ++it)
        if (it.key().compare(campo, Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

namespace Nutilform {

namespace {
// State shared by the functions below; its mutex must be held for every access to the other
// members.
struct Registro
{
    QMutex mutex;
    QHash<QString, std::pair<QString, TnFabricaFormConsulta>> fabricas;   // upper-case name -> (name, factory)
    QStringList avisos;
    TnAoConsultar aoConsultar;
};
Registro& Reg()
{
    static Registro r;
    return r;
}

// The host's bases, always reachable by name.
TnFabricaFormConsulta FabricaHost(const QString& nome)
{
    // These names are looked up before the registry, so a form registered under one of them does
    // not replace the host's class.
    const QString n = nome.toUpper();
    if (n == QLatin1String("TNFRMCONGRID"))
        return [] { return new TnFrmConGrid; };
    if (n == QLatin1String("TNFRMCONGRIDPLANOS"))
        return [] { return static_cast<TnFrmConGrid*>(new TnFrmConGridPlanos); };
    if (n == QLatin1String("TNFRMCONGRIDORDERFIXO"))
        return [] { return static_cast<TnFrmConGrid*>(new TnFrmConGridOrderFixo); };
    if (n == QLatin1String("TNFRMCONGRIDINATIVO"))
        return [] { return static_cast<TnFrmConGrid*>(new TnFrmConGridInativo); };
    return {};
}
} // namespace

void RegistrarFormConsulta(const QString& nome, TnFabricaFormConsulta fabrica)
{
    Registro& r = Reg();
    QMutexLocker l(&r.mutex);
    // Keyed in upper case, so registering the same name again in any case replaces the earlier
    // factory.
    r.fabricas.insert(nome.toUpper(), {nome, std::move(fabrica)});
}

void RemoverFormConsulta(const QString& nome)
{
    Registro& r = Reg();
    QMutexLocker l(&r.mutex);
    r.fabricas.remove(nome.toUpper());
}

bool FormConsultaRegistrado(const QString& nome)
{
    if (FabricaHost(nome))
        return true;
    Registro& r = Reg();
    QMutexLocker l(&r.mutex);
    return r.fabricas.contains(nome.toUpper());
}

// Forms and lookups name classes with or without the leading T ("VornDCHistoricoCtb").
QString NomeRegistrado(const QString& classe)
{
    const QString nome = classe.trimmed();
    // The T is added only when the name as given is not registered and the longer one is. If
    // neither is, the name comes back unchanged, apart from outer blanks.
    if (nome.isEmpty() || ClasseRegistrada(nome) || !ClasseRegistrada(QLatin1Char('T') + nome))
        return nome;
    return QLatin1Char('T') + nome;
}

// Chooses the class a lookup opens: the register wins if it is registered, then the dataset's
// name. If neither is, the register's name is returned, so a later failure names it.
QString ClasseDoLookup(const QString& cadastro, const QString& dataSetNome)
{
    const QString c = NomeRegistrado(cadastro);
    if (dataSetNome.trimmed().isEmpty() || ClasseRegistrada(c))
        return c;
    const QString d = NomeRegistrado(dataSetNome);
    return ClasseRegistrada(d) ? d : c;
}

TnDMClientDataSet* CadastroConsulta(const QString& classe)
{
    // The cast gives null for a module that is not a TnDMClientDataSet, which is reported as a
    // class without a consultation.
    auto* cad = dynamic_cast<TnDMClientDataSet*>(CriarDM(NomeRegistrado(classe)));
    if (!cad)
        throw Exception(QStringLiteral("A classe \"%1\" não tem consulta.").arg(classe));
    const QString companheiro = NomeRegistrado(cad->Descricao.cadCons);
    // A register that is not itself a consultation gives way to its companion, if that is
    // registered and of the right type; otherwise the register itself is used.
    if (!cad->Descricao.consulta && !companheiro.isEmpty() && ClasseRegistrada(companheiro))
        if (auto* cons = dynamic_cast<TnDMClientDataSet*>(CriarDM(companheiro)))
            cad = cons;
    if (!cad->nClientDataSet->Active())
        cad->Abrir();
    return cad;
}

// Picks the form in this order: the description's own factory, the class it names, then the plain
// TnFrmConGrid. The form is returned already configured, with its dataset open.
std::unique_ptr<TnFrmConGrid> CriarFormConsulta(TnDMClientDataSet* consulta, bool multiSelecao)
{
    const TnDescricaoCadastro& d = consulta->Descricao;
    std::unique_ptr<TnFrmConGrid> form;
    if (d.criarFormConsulta) {
        form.reset(d.criarFormConsulta());
    } else if (!d.formConsulta.isEmpty()) {
        TnFabricaFormConsulta fabrica = FabricaHost(d.formConsulta);
        if (!fabrica) {
            Registro& r = Reg();
            // The lock covers only the lookup. The factory runs after its release, so it may use
            // the registry itself.
            QMutexLocker l(&r.mutex);
            fabrica = r.fabricas.value(d.formConsulta.toUpper()).second;
        }
        if (fabrica) {
            form.reset(fabrica());
        } else {
            const QString aviso = QStringLiteral("Formulário de consulta \"%1\" de %2 não registrado; aberta a consulta "
                                                 "padrão TnFrmConGrid.")
                                      .arg(d.formConsulta, consulta->ClassName());
            Nutil::LogAviso(aviso);
            Registro& r = Reg();
            QMutexLocker l(&r.mutex);
            r.avisos << aviso;
        }
    }
    // Also covers a factory that returned null.
    if (!form)
        form = std::make_unique<TnFrmConGrid>();
    // Set before Configurar, so the setup steps that run there already see the selection mode.
    form->SetMultiSelecao(multiSelecao);
    form->Configurar(consulta);
    return form;
}

std::unique_ptr<TnFrmConGrid> CriarFormConsulta(const QString& classe, bool multiSelecao)
{
    return CriarFormConsulta(CadastroConsulta(classe), multiSelecao);
}

QStringList AvisosFormConsulta()
{
    Registro& r = Reg();
    QMutexLocker l(&r.mutex);
    return r.avisos;
}

void LimparAvisosFormConsulta()
{
    Registro& r = Reg();
    QMutexLocker l(&r.mutex);
    r.avisos.clear();
}

TnAoConsultar SetAoConsultar(TnAoConsultar fn)
{
    Registro& r = Reg();
    QMutexLocker l(&r.mutex);
    // The swap leaves the previous callback in fn, so the caller can put it back when done.
    std::swap(r.aoConsultar, fn);
    return fn;
}

TnAoConsultar AoConsultar()
{
    Registro& r = Reg();
    QMutexLocker l(&r.mutex);
    return r.aoConsultar;
}

// Runs a consultation through the registered callback. It answers false when there is no callback
// or nothing was confirmed, and then linha and linhas are left untouched.
bool ConsultarSemTela(const QString& classe, QVariantMap& linha, bool multiSelecao, std::vector<QVariantMap>* linhas,
                      const QString& filtro)
{
    TnAoConsultar fn;
    {
        Registro& r = Reg();
        QMutexLocker l(&r.mutex);
        // Copied so that the lock ends with this block. CriarFormConsulta may lock the same mutex,
        // which is not recursive, so holding it here would deadlock.
        fn = r.aoConsultar;
    }
    if (!fn)
        return false;
    std::unique_ptr<TnFrmConGrid> form = CriarFormConsulta(classe, multiSelecao);
    // The form is already bound, so the fixed filter acts at once and the callback sees only the
    // rows it lets through.
    if (!filtro.isEmpty())
        form->SetFiltroFixo(filtro);
    fn(*form);
    if (!form->Confirmado())
        return false;
    linha = form->LinhaEscolhida();
    if (linhas)
        *linhas = form->LinhasEscolhidas();
    return true;
}

} // namespace Nutilform
