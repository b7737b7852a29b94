// Grid manager of result forms (the model the desktop draws; subsystem 9 forms call it alone):
// the grid's levels shown as tabs (one per company of a multi-company result), each a table or
// banded view over a dataset with its own manager; detail levels under master rows; columns
// from the dataset's fields and bands (TnConfigGrid); footer and group-footer sums in Decimal;
// the cell-style and double-click hooks; column layouts saved in the module ini under the
// manager's name. Rows are numbered from 1. Design: host/docs/grades-resultado.md.
#pragma once

#include "host/core/Decimal.h"
#include "host/data/NConfigGrid_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NGerenteColunas_U.h"
#include "host/framework/NObservadores_U.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class TField;
class TnClientDataSet;

// Cell style of a view: called with the dataset on the cell's row, over the row style.
using TnEstiloConteudoEvento = std::function<void(TnGerentecxGrid& view, TField* campo, TnEstilo& estilo)>;
// Double click on a cell; the row is the dataset's current (focused) record.
using TnDuploCliqueCelulaEvento = std::function<void(TnGerentecxGrid& view, int linha, const QString& campo)>;
// The manager's key-down hook ("personalizado"): `tecla` 0 consumes the key.
using TnTeclaGerenteEvento = std::function<void(TnGerentecxGrid& view, int& tecla, int shift)>;
// Whether a cell takes typing, called with the dataset on the cell's row.
using TnPodeEditarEvento = std::function<bool(TnGerentecxGrid& view, TField* campo)>;
// Whether a master row unfolds into a detail level, called with the master's dataset on that row.
using TnPodeExpandirEvento = std::function<bool(TnGerentecxGrid& detalhe)>;

// One band cell of the header: its row (0 = top), first column and span over the visible
// columns, and how many rows it fills.
struct TnCelulaCabecalho
{
    QString nome;
    QString caption;
    int linha = 0;
    int coluna = 0;
    int colunas = 1;
    int linhas = 1;
    int atributo = abNormal;
    int alinhamento = alEsquerda;
};

// Header of a view: band rows over the visible columns, then the column captions.
struct TnCabecalhoGrid
{
    int linhasBandas = 0;
    std::vector<TnCelulaCabecalho> bandas;
    QStringList campos;      // visible columns, in order
    QStringList captions;
    // The band cell over a column in a band row (nullptr when none).
    const TnCelulaCabecalho* BandaEm(int linha, int coluna) const;
};

// A group of rows with the same value of the grouping column.
struct TnGrupoGrid
{
    QString texto;           // shown value
    std::vector<int> linhas;
};

class TnGerentecxGrid
{
public:
    explicit TnGerentecxGrid(const QString& nome = QStringLiteral("nDBGrid"), TnGerentecxGrid* pai = nullptr);
    ~TnGerentecxGrid();
    TnGerentecxGrid(const TnGerentecxGrid&) = delete;
    TnGerentecxGrid& operator=(const TnGerentecxGrid&) = delete;

    // View (component) name, caption, the grid above it.
    QString Nome() const { return m_nome; }
    QString Caption() const { return m_caption; }
    TnGerentecxGrid* Pai() const { return m_pai; }
    TnGerentecxGrid* Raiz();
    bool Banded() const { return m_banded; }
    bool EhDetalhe() const { return m_detalhe; }
    // Name the layout is saved under: the grid's (the form class's) then the view's.
    QString NomeLayout() const;
    void SetNomeLayout(const QString& nome) { m_nomeLayout = nome; }

    // ---- levels: tabs of the grid (all of them, hidden ones too, in position order)
    TnGerentecxGrid* CriarTabSheet(const QString& caption, TnClientDataSet* ds);
    TnGerentecxGrid* CriarTabSheet(const QString& caption, std::shared_ptr<TnClientDataSet> ds);
    TnGerentecxGrid* CriarTabSheetBanded(const QString& caption, TnClientDataSet* ds);
    TnGerentecxGrid* CriarTabSheetBanded(const QString& caption, std::shared_ptr<TnClientDataSet> ds);
    // The view of that caption (its name is ConvertCaptionEmNome of it), tabs and details.
    TnGerentecxGrid* GetDetalhes(const QString& caption) const;
    TnGerentecxGrid* FindView(const QString& nome) const;
    std::vector<TnGerentecxGrid*> Abas() const;
    std::vector<TnGerentecxGrid*> AbasVisiveis() const;
    // Moves a tab to a position among all tabs (past the end: last).
    void MoverAba(TnGerentecxGrid* aba, int posicao);
    int PosicaoAba(const TnGerentecxGrid* aba) const;
    TnGerentecxGrid* AbaAtiva() const;
    void SetAbaAtiva(TnGerentecxGrid* aba);
    // The user closed the tab: its level is hidden until a later run shows it again.
    void FecharAba(TnGerentecxGrid* aba);
    bool Visivel() const { return m_visivel; }
    void SetVisivel(bool v);

    // ---- detail levels: rows of `ds` whose detail fields equal the master row's fields
    TnGerentecxGrid* CriarDetalhe(const QString& caption, TnClientDataSet* ds, const QString& camposMestre,
                                  const QString& camposDetalhe = QString());
    TnGerentecxGrid* CriarDetalhe(const QString& caption, std::shared_ptr<TnClientDataSet> ds, const QString& camposMestre,
                                  const QString& camposDetalhe = QString());
    // A detail level showing its dataset's header bands (a banded view).
    TnGerentecxGrid* CriarDetalheBanded(const QString& caption, TnClientDataSet* ds, const QString& camposMestre,
                                        const QString& camposDetalhe = QString());
    std::vector<TnGerentecxGrid*> Detalhes() const;
    QString CamposMestre() const { return m_camposMestre; }
    QString CamposDetalhe() const { return m_camposDetalhe; }
    // Rows of this detail level under a row of its master view.
    std::vector<int> LinhasDetalhe(int linhaMestre) const;
    // The master row whose detail rows this level shows (the desktop follows the master grid's
    // current row, 0 for a row that unfolds into none); until told, the master's current record.
    int LinhaMestre() const;
    void SetLinhaMestre(int linha) { m_linhaMestre = linha; }
    bool DetalheExpandido(int linhaMestre) const { return m_expandidos.count(linhaMestre) > 0; }
    // A row the expansion hook refuses does not unfold (and shows no rows of this level).
    void ExpandirDetalhe(int linhaMestre, bool expandir = true);
    void SetDoOnPodeExpandir(TnPodeExpandirEvento fn);
    // The master row may unfold into this level (always, without a hook).
    bool PodeExpandir(int linhaMestre);

    // ---- dataset
    void SetDatasource(TnClientDataSet* ds);
    // Kept alive while the view shows it (a run may free the process's earlier results).
    void SetDatasource(std::shared_ptr<TnClientDataSet> ds);
    TnClientDataSet* DataSet() const { return m_ds; }
    // The dataset as handed to SetDatasource with a shared pointer (empty otherwise).
    std::shared_ptr<TnClientDataSet> DataSetMantido() const { return m_dsMantido; }
    // Name of the published object the view shows ("dataset"); the form binds it.
    void SetNomeObjeto(const QString& nome) { m_nomeObjeto = nome; }
    QString NomeObjeto() const { return m_nomeObjeto; }

    // ---- columns and bands
    // Forgets the bands, so that the next ConfigurarGridFields takes the dataset's.
    void LimparBandas();
    void ColumnAutoWidth(bool v);
    bool AutoWidth() const { return m_autoWidth; }
    // Columns made from the dataset's fields: hidden fields get hidden columns, offered for
    // customisation only with `criarOcultas`; a banded view orders them by its bands' leaves
    // (the fields no band binds after them). Settings of kept columns stay.
    void ConfigurarGridFields(bool criarDosFields = true, bool criarOcultas = false);
    const TnGridBands& Bandas() const { return m_bandas; }
    TnGerenteColunas& GerenteColunas() { return m_gerenteColunas; }
    std::vector<TnColunaGrid>& Colunas() { return m_colunas; }
    const std::vector<TnColunaGrid>& Colunas() const { return m_colunas; }
    TnColunaGrid* Coluna(const QString& campo);
    const TnColunaGrid* Coluna(const QString& campo) const;
    // Fields of the columns shown, in order.
    QStringList CamposVisiveis() const;
    // Captions of the columns offered in the customisation list, in order.
    QStringList CamposCustomizaveis() const;
    TnCabecalhoGrid Cabecalho() const;
    // Bands over no visible column are hidden (and shown again when a column returns).
    void OcultarBandasSemColunasVisiveis();
    // Widths fitted to the caption and the longest shown text of each visible column.
    void MelhorAjuste();
    void AutoAjustarCelula(bool v);

    // ---- panels and switches
    struct TnOpcoesVisao
    {
        bool agrupamento = true, rodape = false, rodapeAoAgrupar = false, barraPesquisa = false;
        bool customizacaoRapida = true, navigator = false, somenteLeitura = true, deletar = false;
        bool autoInsert = false, zebrado = false, selecionarCelula = false, alturaAutomatica = false;
        bool multiplosResumos = true;
        bool moverColunas = true;
        bool gruposNegrito = false;
    };
    const TnOpcoesVisao& Opcoes() const { return m_opcoes; }
    void MostrarOcultarAgrupamento(bool v);
    // Without argument: switches the footer.
    void MostrarOcultarRodape();
    void MostrarOcultarRodape(bool v);
    void MostrarRodapeQuandoAgruparColunas(bool v = true);
    void MostrarOcultarBarraDePesquisa(bool v);
    void MostrarOcultarCustomizacaoRapidaColunas(bool v);
    void ExibirNavigator(bool v);
    void GridReadOnly(bool v);
    void GridDeletar(bool v);
    void GridAutoInsert(bool v);
    void Zebrado(bool v);
    void PodeSelecionarCelula(bool v);
    // The user may drag columns into another order.
    void PermitirMoverColunas(bool v);
    // Moves a column to position `destino` of Colunas(); refused (false, nothing changed) when
    // moving is off, the field has no column, or a band would no longer sit over adjacent
    // columns (in a banded view a column moves among its band's columns only).
    bool MoverColuna(const QString& campo, int destino);

    // ---- typing (a view that is not read-only)
    // The column takes typing: the view not read-only, the column enabled, editing and not
    // read-only, its field a stored one, enabled and not read-only.
    bool ColunaEditavel(const QString& campo) const;
    // The column takes typing, the row's gates (focus, OnPodeEditarRegistro) let it, and the
    // editing hook lets this row's cell be typed.
    bool CelulaEditavel(int linha, const QString& campo);
    void SetDoOnPodeEditar(TnPodeEditarEvento fn) { m_podeEditar = std::move(fn); }
    // Types into a cell as a user does: the row becomes current, is edited, takes the text and
    // is posted at once. False when the cell takes no typing; the dataset's refusals (a silent
    // abort too) are raised with the row cancelled.
    bool Digitar(int linha, const QString& campo, const QString& texto);

    // ---- footer and group sums (exact, in Decimal)
    void SetFooterMultiSummaries(bool v);
    // Sums of the named numeric fields (all numeric fields when none is named).
    void CriarColunasSomatoriasNoRodapeParaFieldsNumericos(const QStringList& campos = {});
    void CriarColunasSomatoriasNoRodapeDeGrupoParaFieldsNumericos(const QStringList& campos = {});
    bool TemSomaRodape(const QString& campo) const;
    // The footer sum: of every row on a main level, of the rows under LinhaMestre() on a detail level.
    Decimal SomaRodape(const QString& campo) const;
    // A detail level's footer sum under a given row of its master view.
    Decimal SomaRodape(const QString& campo, int linhaMestre) const;
    // The sum as the field shows it (empty for a column without a sum), or the column's fixed text.
    QString TextoRodape(const QString& campo) const;
    // A text the footer shows under the column in place of its sum ("Totais").
    void SetTextoRodapeFixo(const QString& campo, const QString& texto);
    void AgruparPor(const QString& campo);
    QString CampoAgrupamento() const { return m_campoGrupo; }
    std::vector<TnGrupoGrid> Grupos() const;
    Decimal SomaGrupo(const TnGrupoGrid& grupo, const QString& campo) const;
    QString TextoSomaGrupo(const TnGrupoGrid& grupo, const QString& campo) const;

    // ---- hooks
    void SetDoOnGetContentStyle(TnEstiloConteudoEvento fn);
    // The dataset's row style, then the view's content-style hook.
    TnEstilo EstiloCelula(int linha, const QString& campo);
    void SetDoubleClickCelulaGrid(TnDuploCliqueCelulaEvento fn) { m_duploClique = std::move(fn); }
    // The row becomes the dataset's current one, then the hook.
    void DuploCliqueCelula(int linha, const QString& campo);
    TnTeclaGerenteEvento OnTeclaPersonalizado;
    // True when the hook consumed the key.
    bool Tecla(int tecla, int shift = 0);
    // Refit event: run when the user asks for the columns to be fitted, and by Reajustar.
    std::function<void(TnGerentecxGrid& view)> OnReajustar;
    void Reajustar();

    // ---- layouts
    void SetGravarCfgGrid(bool v) { m_gravarCfg = v; }
    bool GravarCfgGrid() const { return m_gravarCfg; }
    // The columns as they are now become the default layout.
    void StoreAsDefaultConfig();
    // The default layout, then the user's layout saved under the manager's name over it.
    void RestoreFormIniFile();
    // Saves this view's layout (and its tabs' and details', when they save theirs).
    void StoreToIniFile() const;
    // Back to the default layout; the saved one is removed.
    void RestaurarPadrao();

    // ---- the user's cell, row gates, record filter, check boxes and painting
    // Field of the focused column (the desktop follows the current cell); empty when none.
    QString CampoAtual() const { return m_campoAtual; }
    void SetCampoAtual(const QString& campo) { m_campoAtual = campo; }
    // The filter the user built on the view, as a dataset filter text (empty: none).
    QString TextoFiltro() const { return m_textoFiltro; }
    void SetTextoFiltro(const QString& texto);
    // Row gates, called with the dataset on the row; none set: yes. A row the record filter
    // refuses is not listed; one the focus gate refuses takes no focus and no typing.
    using TnRegistroEvento = std::function<bool(TnClientDataSet& ds)>;
    TnRegistroEvento OnFiltrarRegistro;
    TnRegistroEvento OnPodeFocarRegistro;
    TnRegistroEvento OnPodeEditarRegistro;
    bool RegistroListado(int linha);
    std::vector<int> LinhasListadas();
    bool PodeFocarRegistro(int linha);
    // A check-box column storing `marcado` or `desmarcado`; with `postar` each change is posted.
    void CaixaMarcacao(const QString& campo, const QString& marcado, const QString& desmarcado, bool postar);
    // The user ticks or unticks the box of a row (refused where the cell takes no typing).
    bool MarcarCelula(int linha, const QString& campo, bool marcado);
    // Sort columns of the view, in order.
    QStringList CamposOrdem() const { return m_camposOrdem; }
    void SetCamposOrdem(const QStringList& campos);
    // Group rows drawn in bold.
    void GruposEmNegrito(bool v);
    // Painting suspended while updates are open; Repintar draws the view again.
    void BeginUpdate() { ++m_atualizando; }
    void EndUpdate();
    bool Atualizando() const { return m_atualizando > 0; }
    void Repintar();
    // The mouse entered the view (the desktop tells it).
    std::function<void(TnGerentecxGrid& view)> OnMouseEnter;
    void MouseEntrou();

    // Told with the view that changed (the grid's own observers, for every level).
    int Observar(std::function<void(TnGerentecxGrid*)> fn) { return Raiz()->m_observadores.Observar(std::move(fn)); }
    void DeixarDeObservar(int id) { Raiz()->m_observadores.DeixarDeObservar(id); }
    void Mudou() { Raiz()->m_observadores.Notificar(this); }

private:
    TnGerentecxGrid* NovoNivel(const QString& caption, bool banded, bool detalhe);
    QString TextoCampo(int linha, const QString& campo) const;
    void GravarLayout(class QSettings& ini) const;
    void AplicarLayout(const QStringList& layout);
    QStringList Layout() const;
    QString m_nome;
    QString m_caption;
    QString m_nomeLayout;
    TnGerentecxGrid* m_pai;
    bool m_banded = false;
    bool m_detalhe = false;
    bool m_visivel = true;
    std::vector<std::unique_ptr<TnGerentecxGrid>> m_niveis;   // tabs and detail levels
    TnGerentecxGrid* m_abaAtiva = nullptr;
    TnClientDataSet* m_ds = nullptr;
    std::shared_ptr<TnClientDataSet> m_dsMantido;
    QString m_nomeObjeto;
    QString m_camposMestre;
    QString m_camposDetalhe;
    std::set<int> m_expandidos;
    int m_linhaMestre = -1;   // -1: not told
    TnGridBands m_bandas;
    bool m_bandasLidas = false;
    bool m_autoWidth = true;
    std::vector<TnColunaGrid> m_colunas;
    TnGerenteColunas m_gerenteColunas{this};
    TnOpcoesVisao m_opcoes;
    QString m_campoGrupo;
    QHash<QString, QString> m_textosRodape;   // field (upper case) -> fixed footer text
    TnEstiloConteudoEvento m_estilo;
    TnDuploCliqueCelulaEvento m_duploClique;
    TnPodeEditarEvento m_podeEditar;
    TnPodeExpandirEvento m_podeExpandir;
    bool m_gravarCfg = false;
    QStringList m_padrao;
    bool m_temPadrao = false;
    TnObservadores<TnGerentecxGrid*> m_observadores;
    QString m_campoAtual;
    QString m_textoFiltro;
    QStringList m_camposOrdem;
    int m_atualizando = 0;
};

namespace Nutilgrid {
// Component name of a caption: letters and digits kept (accents dropped), every other run of
// characters one "_", none at the ends; a leading digit gets "_" ("Empresa 1 - ACME     " ->
// "Empresa_1_ACME").
QString ConvertCaptionEmNome(const QString& caption);
// Position of a key's tab: its rank among the run's keys in ascending order (numbers by value).
int PosicaoPorChave(const QStringList& chaves, const QString& chave);
} // namespace Nutilgrid
