// Chart view of a result form.
#include "host/framework/NVisaoGrafico_U.h"

#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"

#include <QHash>
#include <QSettings>

void TnVisaoGrafico::SetDataSet(std::shared_ptr<TnClientDataSet> ds)
{
    m_ds = std::move(ds);
    Mudou();
}

void TnVisaoGrafico::LimparSeries()
{
    m_series.clear();
    Mudou();
}

void TnVisaoGrafico::AddSerie(const QString& campo, const QString& caption)
{
    m_series.push_back({campo, caption});
    Mudou();
}

void TnVisaoGrafico::SetDiagrama(TnTipoDiagrama tipo)
{
    if (tipo == m_diagrama)
        return;
    m_diagrama = tipo;
    Mudou();
}

QStringList TnVisaoGrafico::Categorias() const
{
    QStringList c;
    if (!m_ds || !m_ds->Active())
        return c;
    TField* f = m_ds->FindField(m_categoria);
    const TBookmark marca = m_ds->GetBookmark();
    for (m_ds->First(); !m_ds->Eof(); m_ds->Next())
        c << (f ? f->DisplayText() : QString());
    if (m_ds->BookmarkValid(marca))
        m_ds->GotoBookmark(marca);
    return c;
}

std::vector<std::optional<double>> TnVisaoGrafico::Valores(const TnSerieGrafico& serie) const
{
    std::vector<std::optional<double>> v;
    if (!m_ds || !m_ds->Active())
        return v;
    TField* f = m_ds->FindField(serie.campo);
    const TBookmark marca = m_ds->GetBookmark();
    for (m_ds->First(); !m_ds->Eof(); m_ds->Next())
        v.push_back(f && !f->IsNull() ? std::optional<double>(f->AsFloat()) : std::nullopt);
    if (m_ds->BookmarkValid(marca))
        m_ds->GotoBookmark(marca);
    return v;
}

QStringList TnVisaoGrafico::NomesDiagramas()
{
    return {QStringLiteral("Colunas"), QStringLiteral("Barras"), QStringLiteral("Linhas"), QStringLiteral("Áreas"),
            QStringLiteral("Pizza")};
}

void TnVisaoGrafico::StoreToIniFile(const QString& arquivo, const QString& secao) const
{
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.setValue(secao + QStringLiteral("/Diagrama"), NomesDiagramas().at(int(m_diagrama)));
}

void TnVisaoGrafico::RestoreFromIniFile(const QString& arquivo, const QString& secao)
{
    QSettings ini(arquivo, QSettings::IniFormat);
    const int i = NomesDiagramas().indexOf(ini.value(secao + QStringLiteral("/Diagrama")).toString());
    if (i >= 0)
        SetDiagrama(TnTipoDiagrama(i));
}

namespace Nutilgrid {

namespace {
QHash<const TnGerentecxGrid*, TnVisaoGrafico*>& Graficos()
{
    static QHash<const TnGerentecxGrid*, TnVisaoGrafico*> g;
    return g;
}
} // namespace

void AnexarGrafico(const TnGerentecxGrid* view, TnVisaoGrafico* grafico)
{
    if (grafico)
        Graficos().insert(view, grafico);
    else
        Graficos().remove(view);
}

TnVisaoGrafico* GraficoDe(const TnGerentecxGrid* view) { return Graficos().value(view); }

} // namespace Nutilgrid
