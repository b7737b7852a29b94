// Consultation form (lookup) without widgets: a grid over its own cursor on a consultation's
// rows, a filter box per column (matching anywhere or at the start, accents and case
// ignored), the hooks subclasses override around filtering and refreshing, boxes with a
// shortcut on the configuration panel (nPanelConfig) and the chosen rows handed back.
// The desktop draws it; tests and the headless host drive it by the same calls.
// Also the lookup by name: a consultation names its form class in its description.
#pragma once

#include "host/framework/NObservadores_U.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

class TnClientDataSet;
class TnDMClientDataSet;
class TField;

// How a filter box's text matches a column's text.
enum class TnTipoPesquisa { QualquerParte, Inicio };

// One filter box of the filter panel.
struct TnFiltroColuna
{
    QString campo;
    QString caption;
    QString texto;
};

// A box of the configuration panel: a caption, a list of values and the shortcut that
// advances it ("Ctrl+F alternar o valor").
struct TnCaixaConfig
{
    QString nome;
    QString caption;
    QString hint;
    QString atalho;                  // key sequence text, "Ctrl+F"
    QStringList itens;
    int indice = 0;
    std::function<void(TnCaixaConfig&)> OnChange;
    QString Valor() const { return itens.value(indice); }
};

class TnFrmConGrid
{
public:
    TnFrmConGrid();
    virtual ~TnFrmConGrid();
    TnFrmConGrid(const TnFrmConGrid&) = delete;
    TnFrmConGrid& operator=(const TnFrmConGrid&) = delete;

    // Class name the form was created by (subclasses answer theirs).
    virtual QString ClassName() const { return QStringLiteral("TnFrmConGrid"); }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& c) { m_caption = c; }

    // What the host does when it opens a consultation: FormCreate, the rows of the
    // consultation (own cursor, one filter box per visible column, events), the
    // consultation's own set-up of the form, FormShow.
    void Configurar(TnDMClientDataSet* consulta);
    // Binds to a dataset without a consultation module (tests, detail grids).
    void SetDataSet(TnClientDataSet* ds);
    TnDMClientDataSet* Consulta() const { return m_consulta; }
    // The consultation's dataset and the form's own cursor over its rows (the grid's dataset).
    TnClientDataSet* DataSet() const { return m_origem; }
    TnClientDataSet* Cursor() const { return m_cursor.get(); }

    virtual void FormCreate() {}
    virtual void FormShow();

    // ---- filter panel
    std::vector<TnFiltroColuna>& Filtros() { return m_filtros; }
    const std::vector<TnFiltroColuna>& Filtros() const { return m_filtros; }
    int IndiceFiltro(const QString& campo) const;
    QString Filtro(const QString& campo) const;
    // The user types into a column's box: the box becomes the one being edited and the
    // filter is refreshed.
    void SetFiltro(const QString& campo, const QString& texto);
    // Box being edited (-1 none); the record filters look at the boxes up to it.
    int FiltroEditado() const { return m_editado; }
    TnTipoPesquisa TipoPesquisa() const { return m_tipoPesquisa; }
    void SetTipoPesquisa(TnTipoPesquisa t);
    // Filtering setting: off, the boxes filter nothing.
    bool FiltrarColunas() const { return m_filtrarColunas; }
    void SetFiltrarColunas(bool v);
    // Condition (dataset filter expression) the rows of the caller's lookup must meet, whatever
    // the boxes say: a register restricts the consultation of one field with it.
    void SetFiltroFixo(const QString& expressao);
    QString FiltroFixo() const { return m_filtroFixo; }
    // Whether some filter is in force on the rows held (a box with text the database does not
    // filter; subclasses add theirs).
    virtual bool TemFiltro() const;
    // Whether the database filters a box's rows (a paged selection, see FiltrarNoBanco).
    bool FiltroNoBanco(int indice) const { return indice >= 0 && size_t(indice) < m_noBanco.size() && m_noBanco[size_t(indice)]; }
    // Whether a value passes a box's text under the matching setting.
    bool TextoAceito(const QString& valor, const QString& filtro) const;
    // Column whose box rejected the last row looked at (-1: none or another rule).
    int ColunaRejeitou() const { return m_colunaRejeitou; }

    // ---- hooks
    // Switches the cursor's filtering to `filtrado` and goes to the first row.
    virtual void AtualizarFiltro(bool filtrado);
    // Row acceptance under the boxes (the row is the cursor's, or a copy's under `ds`).
    virtual void DoClientDataSetFilterRecord(TnClientDataSet* ds, bool& aceitar);
    // Before the consultation's rows are read again.
    virtual void DoBeforeRefresh(TnClientDataSet* ds);
    // Installs the record filter on the cursor and the refresh hooks on the dataset.
    virtual void SetarEventosClientDataSet();

    // Reads the consultation's rows again (DoBeforeRefresh, reload, filter refreshed).
    void Refresh();

    // ---- configuration panel nPanelConfig: boxes at the top, above the quantity box
    TnCaixaConfig* CriarCaixaConfig(const QString& nome, const QString& caption, const QStringList& itens,
                                    int indice = 0, const QString& hint = QString(), const QString& atalho = QString());
    TnCaixaConfig* CaixaConfig(const QString& nome) const;
    const std::vector<std::unique_ptr<TnCaixaConfig>>& CaixasConfig() const { return m_caixas; }
    // The user picks a value of a box.
    void SetIndiceCaixa(const QString& nome, int indice);
    // A key sequence typed on the form: the box with that shortcut takes its next value.
    // False when no box has it.
    bool TeclaAtalho(const QString& atalho);
    // The quantity box: rows the grid shows.
    int Quantidade() const;
    // The quantity box's text. After the opening, a filter or a sort of a selection the database
    // counts, the rows are drawn first and the box waits ("… registro(s)") for ContarQuantidade,
    // which the drawing calls once they are shown; then "N registro(s)".
    QString TextoQuantidade() const;
    bool QuantidadePendente() const { return m_quantidadePendente; }
    int ContarQuantidade();

    // ---- order (fixed-order consultations refuse)
    bool Ordenavel() const { return m_ordenavel; }
    void SetOrdenavel(bool v) { m_ordenavel = v; }
    void OrdenarPor(const QString& campo);
    // A click on a column's title goes to the title-click handler: the form's own (OrdenarPor)
    // until one is set; a consultation may set its own and call the one it replaced.
    using TnCliqueTitulo = std::function<void(const QString& campo)>;
    void ClicarTitulo(const QString& campo);
    TnCliqueTitulo CliqueTitulo();
    void SetCliqueTitulo(TnCliqueTitulo tratador) { m_cliqueTitulo = std::move(tratador); }

    // ---- chosen rows
    bool MultiSelecao() const { return m_multi; }
    void SetMultiSelecao(bool v) { m_multi = v; }
    // Chooses the shown row `linha` (0-based) and confirms.
    bool Escolher(int linha);
    // Several shown rows (one when not multi-selecting); confirms when any is valid.
    bool EscolherLinhas(std::vector<int> linhas);
    bool Confirmado() const { return m_confirmado; }
    void Cancelar();
    QVariantMap LinhaEscolhida() const { return m_escolhidas.empty() ? QVariantMap() : m_escolhidas.front(); }
    const std::vector<QVariantMap>& LinhasEscolhidas() const { return m_escolhidas; }
    // Value of a field in the chosen row (name without regard to case), null when absent.
    QVariant ValorEscolhido(const QString& campo) const;

    // Changes the drawing follows (filters, boxes, rows, closing).
    using Observador = TnObservadores<TnFrmConGrid&>::Observador;
    int Observar(Observador fn) { return m_observadores.Observar(std::move(fn)); }
    void DeixarDeObservar(int id) { m_observadores.DeixarDeObservar(id); }

protected:
    // Whether a field's text passes its box (the base: TextoAceito of the shown text).
    virtual bool CampoAceito(TField* f, const QString& filtro) const;
    // The same test as a condition on the consultation's selection, its values bound under
    // `nome` (the base: Nutildata::CondicaoTexto); empty leaves the box to the rows held.
    virtual QString CondicaoCampo(TField* f, const QString& filtro, const QString& nome, QVariantMap& valores) const;
    void Notificar() { m_observadores.Notificar(*this); }
    QVariantMap LinhaAtual() const;
    void RemoverEventos();

private:
    // A selection read in pages gets the boxes' conditions from the database; false when its
    // rows are all held (the boxes filter them here).
    bool FiltrarNoBanco();
    // Whether the quantity is asked of the database (a paged selection with rows not yet read).
    bool ContagemNoBanco() const;
    TnDMClientDataSet* m_consulta = nullptr;
    TnClientDataSet* m_origem = nullptr;
    std::unique_ptr<TnClientDataSet> m_cursor;
    QString m_caption = QStringLiteral("Consulta");
    std::vector<TnFiltroColuna> m_filtros;
    std::vector<bool> m_noBanco;   // per box: filtered by the database
    std::vector<std::unique_ptr<TnCaixaConfig>> m_caixas;
    std::vector<QVariantMap> m_escolhidas;
    std::function<void(TnClientDataSet*)> m_antesRefreshAnterior, m_depoisRefreshAnterior;
    bool m_eventos = false;
    TnTipoPesquisa m_tipoPesquisa = TnTipoPesquisa::QualquerParte;
    bool m_filtrarColunas = true;
    QString m_filtroFixo;
    int m_editado = -1;
    bool m_quantidadePendente = false;
    int m_colunaRejeitou = -1;
    bool m_ordenavel = true;
    TnCliqueTitulo m_cliqueTitulo;
    bool m_multi = false;
    bool m_confirmado = false;
    TnObservadores<TnFrmConGrid&> m_observadores;
};

// The consultation form a description names and its creation.
namespace Nutilform {

using TnFabricaFormConsulta = std::function<TnFrmConGrid*()>;
// Form classes reachable by name (the host's bases are always there).
void RegistrarFormConsulta(const QString& nome, TnFabricaFormConsulta fabrica);
void RemoverFormConsulta(const QString& nome);
bool FormConsultaRegistrado(const QString& nome);

// A class as registered, named with or without its leading "T".
QString NomeRegistrado(const QString& classe);
// The class a lookup is searched and shown with: its register, else (the register not loaded in
// this installation) its consultation dataset; the register's name when neither is registered.
QString ClasseDoLookup(const QString& cadastro, const QString& dataSetNome = QString());
// The consultation of a class (with or without its leading "T"): its companion when declared
// (else the register itself), created and opened when needed.
TnDMClientDataSet* CadastroConsulta(const QString& classe);
// The consultation's form: the description's creator, else its class by name, else
// TnFrmConGrid with a logged warning; configured on the consultation's rows.
std::unique_ptr<TnFrmConGrid> CriarFormConsulta(TnDMClientDataSet* consulta, bool multiSelecao = false);
std::unique_ptr<TnFrmConGrid> CriarFormConsulta(const QString& classe, bool multiSelecao = false);
// Warnings of form classes that were not found.
QStringList AvisosFormConsulta();
void LimparAvisosFormConsulta();

// Headless consultations: a handler (tests, scripted runs) gets the configured form and may
// filter and choose; without one nothing is chosen. Answers the previous handler.
using TnAoConsultar = std::function<void(TnFrmConGrid& form)>;
TnAoConsultar SetAoConsultar(TnAoConsultar fn);
TnAoConsultar AoConsultar();
// Runs the consultation of a class headless (over the rows `filtro` leaves, its fixed filter);
// true when a row was chosen.
bool ConsultarSemTela(const QString& classe, QVariantMap& linha, bool multiSelecao = false,
                      std::vector<QVariantMap>* linhas = nullptr, const QString& filtro = QString());

} // namespace Nutilform

// Sets a description's form class to a class reached by reference (not registered by name).
template<class T, class D> void SetFormConsulta(D& descricao, const QString& nome)
{
    descricao.formConsulta = nome;
    descricao.criarFormConsulta = [] { return static_cast<TnFrmConGrid*>(new T); };
}
