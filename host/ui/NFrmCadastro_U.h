// Register form: a grid over the register's nClientDataSet and edit pages in the
// register's number of columns, with an editor per field by type (text, upper-case text,
// numbers and amounts, dates, combos from items, check boxes, lookups with a search
// button), pages and embedded detail registers from the form model, popup menus; field
// states re-read as fields change; an EnField shows at its field and keeps the row in edit.
#pragma once

#include "host/ui/NFrmVisual_U.h"

#include <QHash>
#include <memory>
#include <vector>

class QLabel;
class QTabWidget;
class QVBoxLayout;
class QTableView;
class QGridLayout;
class TField;
class TnDMClientDataSet;
class TnModeloDataSet;
namespace Nutilform {
class TnPainel;
class TnTabSheet;
}

class TnFrmCadastro : public TnFrmVisual
{
public:
    // `embutido`: a detail inside another form (no window of its own, no close question).
    TnFrmCadastro(TnDMClientDataSet* dm, QWidget* parent = nullptr, bool embutido = false);
    ~TnFrmCadastro() override;

    TnDMClientDataSet* Cadastro() const { return m_cad; }
    QTableView* Grade() const { return m_grade; }
    QTabWidget* Paginas() const { return m_paginas; }
    // Pages of a bottom panel of the form model by the panel's name (nullptr when absent).
    QTabWidget* PainelInferior(const QString& nome) const;
    // "Consultando", "Alterando" or "Inserindo".
    QString TextoEstado() const;
    // Editor and error label of a field (nullptr when the field has none).
    QWidget* Editor(const QString& campo) const;
    QLabel* RotuloErro(const QString& campo) const;
    QString ErroDoCampo(const QString& campo) const;
    // Size the form needs to show its edit page and grid whole, within `limite`.
    QSize TamanhoNecessario(const QSize& limite) const;
    // Widest the fields of one page row may take, in pixels.
    static int LarguraMaximaPagina();
    // Embedded detail forms.
    const std::vector<TnFrmCadastro*>& Detalhes() const { return m_detalhes; }

    // Writes the editors' texts into the row (before posting).
    void GravarEditores();
    // Re-reads every editor from the current row and the field states.
    void CarregarEditores();
    void AplicarEstados();
    // Types a text into a field's editor as the user would (tests, scripted input).
    bool DigitarCampo(const QString& campo, const QString& texto);
    // Opens the search of a lookup field; true when a row was chosen.
    bool PesquisarCampo(const QString& campo);
    // The button inside a field's editor: the editor written, then the register's handler.
    void ClicarBotaoCampo(const QString& campo);
    // Escape: cancels the row being typed, else closes (asking about pending work).
    void reject() override;

protected:
    void TratarErro(const std::exception& e) override;
    void AntesAcao() override;
    // A refresh of a register that fetches on demand fetches the selection's rows again.
    void DepoisAcao(const QString& nome) override;
    bool AcaoHabilitada(const QString& nome, TnAction* acao) const override;
    void ModeloMudou(Nutilform::TnControleForm* controle) override;
    QWidget* WidgetDoFoco(Nutilform::TnAlvoFoco alvo, const QString& nome) const override;
    void closeEvent(QCloseEvent* e) override;

private:
    struct CampoEditor
    {
        TField* campo = nullptr;
        QWidget* widget = nullptr;
        QLabel* rotulo = nullptr;
        QLabel* erro = nullptr;
        QLabel* descricao = nullptr;   // lookup result
        QWidget* celula = nullptr;     // label, editor and error in one cell of the page
        bool linhaInteira = false;     // long texts span the row
        bool maiusculas = false;
        bool sujo = false;             // typed, not yet written
        QString pagina;
    };
    void Montar();
    // The fields of one edit page, flowed into its grid by Distribuir.
    struct PaginaCampos
    {
        QGridLayout* grade = nullptr;
        int colunas = 1;
        QStringList campos;
        QString visiveis;   // order and visible flags of the last flow
    };
    QWidget* CriarPaginaCampos(const QStringList& campos, int colunas);
    CampoEditor CriarEditor(TField* f, QWidget* pai, int colunas);
    // Visible fields in field order, `colunas` to a row; hidden fields take no cell.
    void Distribuir(PaginaCampos& p);
    bool CampoVisivel(const CampoEditor& e) const;
    // On-demand registers without rows: the rows of the selection.
    void BuscarSelecao();
    void EditorAlterado(CampoEditor& e);
    void GravarEditor(CampoEditor& e);
    void CarregarEditor(CampoEditor& e);
    void MostrarErroCampo(const QString& campo, const QString& mensagem);
    void LimparErros();
    void GarantirEdicao();
    void SincronizarGrade();
    void CriarDetalhes();
    // Panels of the form model aligned to the bottom: their pages of grids under the register's pages.
    void MontarPaineisInferiores(QVBoxLayout* lay);
    void AplicarPaineisInferiores();
    void MontarPopups();
    void AposDataSet(int tipo);
    bool PodeFechar();
    bool PerguntarPendentes();
    CampoEditor* EditorDe(const QString& campo);
    const CampoEditor* EditorDe(const QString& campo) const;
    QString TextoLookup(const CampoEditor& e) const;
    // The consultation of a field's lookup: true with the chosen row's key in `valor`.
    bool EscolherLookup(TField* f, QVariant& valor);

    struct TnPainelInferior
    {
        Nutilform::TnPainel* painel = nullptr;
        QTabWidget* abas = nullptr;
        std::vector<Nutilform::TnTabSheet*> paginas;   // in tab order
    };
    std::vector<TnPainelInferior> m_paineis;
    TnDMClientDataSet* m_cad;
    bool m_embutido;
    QTabWidget* m_paginas = nullptr;
    QLabel* m_estado = nullptr;
    QTableView* m_grade = nullptr;
    TnModeloDataSet* m_modelo = nullptr;
    std::vector<CampoEditor> m_editores;
    std::vector<PaginaCampos> m_paginasCampos;
    QHash<QString, QString> m_erros;
    std::vector<TnFrmCadastro*> m_detalhes;
    QHash<QString, QWidget*> m_separadores;   // group title before a field (upper-case name)
    int m_observadorDs = 0;
    bool m_carregando = false;
    bool m_fechando = false;
};
