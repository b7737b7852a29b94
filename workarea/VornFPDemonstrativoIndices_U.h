// Result form of the financial indices statement: the indices of a company per period shown as
// a summary table, a chart with one series per period and cards (each period's dividend over
// divisor and its result), printed and exported in the formats of its export menu.
#pragma once

#include "host/framework/NFrmPowerParamCxGrid_U.h"
#include "host/framework/NVisaoCartoes_U.h"
#include "host/framework/NVisaoGrafico_U.h"

#include <QDate>
#include <QList>
#include <memory>
#include <vector>

struct TnPedidoRelatorio;

// The spacer before each period of the card view: drawn with the layout's look-and-feel.
class TdxLayoutEmptySpaceItemGroup : public TnEspacoLayout
{
public:
    explicit TdxLayoutEmptySpaceItemGroup(const TnVisaoCartoes& layout) : m_layout(layout) {}
    const TnOpcoesAparenciaLayout& Aparencia() const override { return m_layout.AparenciaLayout(); }

private:
    const TnVisaoCartoes& m_layout;
};

class TVornFPDemonstrativoIndices : public TnFrmPowerParamCxGrid
{
public:
    // Tags of the export items.
    enum TExportacao { exCsv = 1, exXls, exXlsx, exHtml, exXml, exTxt, exPdf };

    TVornFPDemonstrativoIndices();
    ~TVornFPDemonstrativoIndices() override;

    void Configurar() override;
    void ActConfigurarCxGridExecute();
    void ActImprimirExecute();
    void ExportarArquivo(int tag);

    TnGerentecxGrid* Resumo() const { return m_resumo; }
    TnGerentecxGrid* ViewGrafico() const { return m_grafico; }
    TnGerentecxGrid* ViewCartoes() const { return m_cartoes; }
    TnVisaoGrafico& Grafico() { return FGrafico; }
    TnVisaoCartoes& Cartoes() { return FCartoes; }
    // The groups of the card view's rows of periods (three periods a row).
    const TnGrupoLayout* GrupoLstPeriodos() const { return FGrupoLstPeriodos; }
    // The chart-layout file of the logged user.
    static QString ArquivoLayoutGrafico();
    static QString ExtensaoExportacao(int tag);

protected:
    void DepoisConfigurar(Nutilform::TnForm* form) override;

private:
    void MontarResumo();
    void MontarGrafico();
    void MontarCartoes();
    void AdicionarPeriodoCartao(const QDate& periodo);
    TnPedidoRelatorio Pedido();

    std::shared_ptr<TnClientDataSet> cdsIndices;
    std::shared_ptr<QList<QDate>> FLstPeriodos;
    TnVisaoGrafico FGrafico;
    TnVisaoCartoes FCartoes;
    std::vector<TnGrupoLayout*> FLstLayoutGroup;
    int FCountPeriodos = 0;
    TnGrupoLayout* FGrupoIndice = nullptr;
    TnGrupoLayout* FGrupoLstPeriodos = nullptr;
    TnGrupoLayout* FGrupoPeriodo3Colunas = nullptr;
    TnGrupoLayout* FGrupoPeriodo = nullptr;
    TnGrupoLayout* FGrupoAtivPass = nullptr;
    TnGrupoLayout* FGrupoResultado = nullptr;
    TnGerentecxGrid* m_resumo = nullptr;
    TnGerentecxGrid* m_grafico = nullptr;
    TnGerentecxGrid* m_cartoes = nullptr;
};
