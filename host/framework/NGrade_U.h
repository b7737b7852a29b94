// Widget-free grid of a form (the part of TnGrade that is not a form control): the dataset it
// shows and what the user does on it, as calls the desktop makes from widget events and tests
// make headless: typing cells (posted to the dataset), the grid's editing setting and read-only
// columns, header sorting, chosen rows, keys and double click through hooks, the host search
// (Ctrl+F3 asks, F3 goes on), a tree of rows by ID/IDPARENT, pick lists and cell styles.
// Rows are numbered from 1, as RecNo.
#pragma once

#include "host/framework/NAction_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NObservadores_U.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TField;
class TnClientDataSet;
class TnDM;

namespace Nutilform {

class TnForm;
class TnGrade;

// Key codes of the grid hooks (the host's virtual keys: letters and digits by their upper-case
// character) and the shift bits.
enum TnTeclaGrade : int {
    vkRetorno = 13, vkEscape = 27, vkEspaco = 32, vkAcima = 38, vkAbaixo = 40, vkInsert = 45, vkDelete = 46,
    vkMais = 107, vkMenos = 109, vkF3 = 114, vkF5 = 116
};
enum TnShiftGrade : int { ssShift = 1, ssAlt = 2, ssCtrl = 4 };

// Key pressed on the grid: `tecla` 0 consumes it.
using TnTeclaGradeEvento = std::function<void(TnGrade& grade, int& tecla, int shift)>;
// Cell style: called with the dataset on the cell's row, over the row style of the dataset.
using TnEstiloCelulaEvento = std::function<void(TnGrade& grade, TField* campo, TnEstilo& estilo)>;
// Click on a column's title: its field and the shift bits held (ssCtrl adds or removes a sort column).
using TnCliqueTituloEvento = std::function<void(TnGrade& grade, const QString& campo, int shift)>;
// Title band: called with the dataset on a row; a text set draws the row as one band across
// all columns holding that text (the row's style over it).
using TnBandaTituloEvento = std::function<void(TnGrade& grade, QString& texto)>;

// Key in a cell editor: `tecla` 0 consumes it (it never reaches the editor).
using TnTeclaEdicaoEvento = std::function<void(TnGrade& grade, TField* campo, int& tecla, int shift)>;
// A cell editor opens on the current row.
using TnIniciarEdicaoEvento = std::function<void(TnGrade& grade, TField* campo)>;

// A column the owner declares, in the view's order: a field's, or a column of row buttons
// (no field, `nome` names it) whose button runs `acao` on its row.
struct TnColunaGrade
{
    QString campo;          // field shown (empty: a button column)
    QString caption;        // empty: the field's own
    int largura = 0;        // pixels; 0 the content's
    bool visivel = true;
    bool focavel = true;    // false: never typed, Return and Tab pass it
    QString nome;           // a button column's name
    TnAction* acao = nullptr;
};

// Sort columns after a click on `campo`'s title: without Ctrl that column alone; with Ctrl it
// is added at the end, or taken out when it is there already.
QStringList ColunasDaOrdem(const QStringList& atuais, const QString& campo, int shift);

class TnGradeBase
{
public:
    virtual ~TnGradeBase() = default;
    // The dataset shown (nullptr when the module has none of that name).
    virtual TnClientDataSet* DataSetGrade() const = 0;

    // ---- settings
    // The grid's editing setting: cells take typing (columns not read-only).
    bool Editavel() const { return m_editavel; }
    void SetEditavel(bool v);
    // Header clicks sort (on unless a process turns it off).
    bool Ordenavel() const { return m_ordenavel; }
    void SetOrdenavel(bool v);
    // Several rows may be chosen.
    bool MultiSelecao() const { return m_multiSelecao; }
    void SetMultiSelecao(bool v);
    // The host search on Ctrl+F3 and F3.
    bool PesquisaHabilitada() const { return m_pesquisa; }
    void SetPesquisaHabilitada(bool v);
    void SetColunaSomenteLeitura(const QString& campo, bool v);
    // Editing on, the field a stored one, neither it nor its column read-only.
    bool ColunaEditavel(const QString& campo) const;
    // Pick list of a column ("Débito=1;Crédito=-1"): the cell shows the description and takes
    // the description or the value.
    void SetPickList(const QString& campo, const QString& itens);

    // ---- declared columns (none: every visible field, in the dataset's order)
    void SetColunas(std::vector<TnColunaGrade> colunas);
    const std::vector<TnColunaGrade>& Colunas() const { return m_colunas; }
    // The declared column of a field or of a button column's name (nullptr when none).
    const TnColunaGrade* Coluna(const QString& campoOuNome) const;
    void SetColunaVisivel(const QString& campoOuNome, bool v);
    // Shown: declared and visible, or no columns declared.
    bool ColunaVisivel(const QString& campoOuNome) const;
    void SetAcaoColuna(const QString& nome, TnAction* acao);
    // A button column's button on row `linha`: the row becomes current, then its action runs.
    // False when the column has no enabled action.
    bool ClicarBotaoLinha(int linha, const QString& nome);
    // A button inside the cell editors of a column (an ellipsis: a lookup or a dialog).
    void SetBotaoCelula(const QString& campo, std::function<void()> fn);
    bool TemBotaoCelula(const QString& campo) const { return m_botoesCelula.contains(campo.toUpper()); }
    // The button pressed on the current row; false when the column has none.
    bool ClicarBotaoCelula(const QString& campo);
    // Rows may be added in the grid (typing past the last row appends one).
    bool PermiteInserir() const { return m_permiteInserir; }
    void SetPermiteInserir(bool v);

    // ---- cell editors
    TnIniciarEdicaoEvento OnIniciarEdicao;
    TnTeclaEdicaoEvento OnTeclaEdicao;
    // A cell editor opens on the current row's `campo` (before it shows the value).
    void IniciarEdicao(const QString& campo);
    // A key in the cell editor of `campo`: true when the hook consumed it (a silent abort too).
    bool TeclaEdicao(const QString& campo, int tecla, int shift);

    // ---- cells and rows
    QString Texto(int linha, const QString& campo) const;
    int LinhaAtual() const;
    // Field of the current cell's column ("" before any); the desktop follows the view's cell,
    // a typed cell becomes current.
    QString CampoAtual() const { return m_campoAtual; }
    void SetCampoAtual(const QString& campo) { m_campoAtual = campo; }
    bool IrPara(int linha);
    // Types into a cell as a user does: the row is edited, takes the text and is posted. False
    // when the column takes no typing; the dataset's refusals are raised (the row is cancelled).
    bool Digitar(int linha, const QString& campo, const QString& texto);
    // The host's sorting by a title click: the columns of ColunasDaOrdem, descending when the
    // rows are already ascending by exactly those; false when sorting is off or the column is
    // not a stored field.
    bool Ordenar(const QString& campo, int shift = 0);
    QStringList CamposOrdem() const { return m_camposOrdem; }
    QString CampoOrdem() const { return m_camposOrdem.value(0); }
    bool OrdemDescendente() const { return m_descendente; }

    // ---- titles
    // The owner's handler of title clicks, in place of the host's sorting.
    TnCliqueTituloEvento OnCliqueTitulo;
    // A click on a column's title with the shift bits held: the owner's handler, else Ordenar.
    void CliqueTitulo(const QString& campo, int shift = 0);
    // Look of a column's title (background, text colour, bold); an empty style the grid's own.
    void SetEstiloTitulo(const QString& campo, const TnEstilo& estilo);
    TnEstilo EstiloTitulo(const QString& campo) const { return m_estilosTitulo.value(campo.toUpper()); }
    // Rows drawn as title bands: the hook says which, and their text.
    TnBandaTituloEvento OnBandaTitulo;
    // Text of row `linha` as a title band (empty: a plain row).
    QString TextoBanda(int linha);

    // ---- chosen rows
    void Escolher(const std::vector<int>& linhas);
    void AlternarEscolha(int linha);
    void LimparEscolha();
    std::vector<int> LinhasEscolhidas() const;
    // Rows an operation works on: the chosen ones, else the current row (none on an empty grid).
    std::vector<int> LinhasDaOperacao() const;

    // ---- keys and double click
    TnTeclaGradeEvento OnTecla;
    std::function<void(int linha)> OnDuploClique;
    // A key on the grid: the hook first; then the host's keys (Ctrl+F3, F3, tree + and -).
    // True when consumed (the widget does nothing more).
    bool Tecla(int tecla, int shift = 0);
    // Double click on a row: it becomes current, then the hook (none: a tree row folds or unfolds).
    void DuploClique(int linha);

    // ---- host search (visible columns, shown texts, any case)
    // Asks for the text ("Pesquisar..."), then looks from the current row on.
    bool Pesquisar();
    // From the row after the current one with the last text; asks when there is none.
    bool PesquisarProxima();
    // From row `aPartirDe` on: the first row holding `texto` becomes current; none leaves the cursor.
    bool PesquisarTexto(const QString& texto, int aPartirDe);
    QString UltimaPesquisa() const { return m_ultimaPesquisa; }

    // ---- tree of rows (each row's parent by id; rows come parents first)
    void SetArvore(const QString& campoId = QStringLiteral("ID"), const QString& campoPai = QStringLiteral("IDPARENT"));
    bool Arvore() const { return !m_campoId.isEmpty(); }
    bool TemFilhos(int linha) const;
    int Nivel(int linha) const;
    bool Expandido(int linha) const;
    void Expandir(int linha);
    void Recolher(int linha);
    // Rows not under a folded one, in dataset order.
    std::vector<int> LinhasVisiveis() const;
    bool LinhaVisivel(int linha) const;

    // ---- styles
    TnEstiloCelulaEvento OnEstiloCelula;
    // The dataset's row style, then the cell-style hook.
    TnEstilo EstiloCelula(int linha, const QString& campo);

    // Told after a setting, the chosen rows or the folding changed.
    int ObservarGrade(std::function<void()> fn) { return m_observadores.Observar(std::move(fn)); }
    void DeixarDeObservarGrade(int id) { m_observadores.DeixarDeObservar(id); }

protected:
    void MudouGrade() { m_observadores.Notificar(); }
    virtual TnGrade* Grade() = 0;

private:
    struct TnNoArvore { QString id; QString pai; };
    std::vector<TnNoArvore> NosArvore() const;
    QString IdDaLinha(int linha) const;
    bool m_editavel = false;
    bool m_ordenavel = true;
    bool m_multiSelecao = false;
    bool m_pesquisa = true;
    QSet<QString> m_colunasSomenteLeitura;
    std::vector<TnColunaGrade> m_colunas;
    QHash<QString, std::function<void()>> m_botoesCelula;
    bool m_permiteInserir = true;
    QStringList m_camposOrdem;
    bool m_descendente = false;
    QHash<QString, TnEstilo> m_estilosTitulo;
    std::vector<int> m_escolhidas;
    QString m_ultimaPesquisa;
    QString m_campoAtual;
    QString m_campoId;
    QString m_campoPai;
    QSet<QString> m_recolhidos;   // ids of folded rows
    TnObservadores<> m_observadores;
};

// Dataset named by a form element: the module's components, then its owners' (a process's
// nClientDataSet and the objects its parameter component publishes).
TnClientDataSet* DataSetDoNome(TnDM* dm, const QString& nome);
// The form's grid over a dataset (nullptr when none).
TnGrade* GradeDoDataSet(TnForm* form, const QString& dataSet);
// Form action over rows of a dataset (TnActOperacaoDataset). When it runs, the rows of the
// form's grid over that dataset (LinhasDaOperacao) are handed over in `Linhas`; with
// `campoSelecao` the chosen rows are marked 1 and the others 0 in that field first (nothing is
// marked when no row is chosen). The grid's choice is cleared afterwards.
TnActOperacaoDataset* CriarActOperacaoDataset(TnForm* form, const QString& nome, const QString& caption,
                                              const QString& dataSet, std::function<void(TnActOperacaoDataset&)> fn,
                                              const QString& campoSelecao = QString());

} // namespace Nutilform
