// Chart view of a result form (the model the desktop draws with Qt Charts): one category per
// row of the dataset (the text of a field), one series per bound numeric field, the diagram
// kind the user may switch, and its layout kept in an ini file. Empty cells have no value.
#pragma once

#include "host/framework/NObservadores_U.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class TnClientDataSet;
class TnGerentecxGrid;

enum class TnTipoDiagrama { Colunas, Barras, Linhas, Areas, Pizza };

struct TnSerieGrafico
{
    QString campo;
    QString caption;
};

class TnVisaoGrafico
{
public:
    void SetDataSet(std::shared_ptr<TnClientDataSet> ds);
    TnClientDataSet* DataSet() const { return m_ds.get(); }

    // Field whose text names each row's category.
    void SetCampoCategoria(const QString& campo) { m_categoria = campo; }
    const QString& CampoCategoria() const { return m_categoria; }
    void LimparSeries();
    void AddSerie(const QString& campo, const QString& caption);
    const std::vector<TnSerieGrafico>& Series() const { return m_series; }

    TnTipoDiagrama Diagrama() const { return m_diagrama; }
    void SetDiagrama(TnTipoDiagrama tipo);
    // The toolbox: its border, the customise button and the diagram selector.
    bool BordaToolbox = true;
    bool BotaoCustomizar = false;
    bool SeletorDiagrama = false;

    // The categories and a series' values in row order.
    QStringList Categorias() const;
    std::vector<std::optional<double>> Valores(const TnSerieGrafico& serie) const;

    // Captions of the diagram kinds, in enum order ("Colunas", "Barras", "Linhas", "Áreas", "Pizza").
    static QStringList NomesDiagramas();

    // The diagram kind under `secao` of an ini file; restoring a missing file or key keeps the present one.
    void StoreToIniFile(const QString& arquivo, const QString& secao) const;
    void RestoreFromIniFile(const QString& arquivo, const QString& secao);

    // Told after the series, the data or the diagram changed.
    int Observar(std::function<void(TnVisaoGrafico*)> fn) { return m_observadores.Observar(std::move(fn)); }
    void DeixarDeObservar(int id) { m_observadores.DeixarDeObservar(id); }
    void Mudou() { m_observadores.Notificar(this); }

private:
    std::shared_ptr<TnClientDataSet> m_ds;
    QString m_categoria;
    std::vector<TnSerieGrafico> m_series;
    TnTipoDiagrama m_diagrama = TnTipoDiagrama::Colunas;
    TnObservadores<TnVisaoGrafico*> m_observadores;
};

namespace Nutilgrid {
// The chart a level of a grid manager shows in place of its table (nullptr: none).
void AnexarGrafico(const TnGerentecxGrid* view, TnVisaoGrafico* grafico);
TnVisaoGrafico* GraficoDe(const TnGerentecxGrid* view);
} // namespace Nutilgrid
