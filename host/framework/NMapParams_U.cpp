// Parameter map of a process.
#include "host/framework/NMapParams_U.h"

#include "host/core/Excecoes.h"

namespace {
// Mirrors a process's parameters in a client dataset whose columns come from the parameters'
// kinds. The constructor creates one field per parameter and calls Carregar, which converts each
// value to its field's type and overwrites the single row. That row is a snapshot: a later change
// to a parameter shows only after another Carregar.
TFieldType TipoCampo(TnTipoParam tipo)
{
    switch (tipo) {
    case TnTipoParam::Data:
        return ftDate;
    case TnTipoParam::Inteiro:
        return ftLargeint;
    case TnTipoParam::Numerico:
        return ftFMTBcd;
    case TnTipoParam::SimNao:
        return ftInteger;
    default:
        return ftString;
    }
}

QVariant ValorCampo(const TnParam& p, TFieldType tipo)
{
    if (p.IsEmpty() || !p.ValorValido())
        return QVariant();
    switch (tipo) {
    case ftDate:
        return p.GetAsDate();
    case ftLargeint:
        return p.GetAsInt64();
    case ftFMTBcd:
        return p.GetAsDecimal().ToVariant();
    case ftInteger:
        return p.GetAsBoolean() ? 1 : 0;
    default:
        return p.GetAsString().trimmed();
    }
}
} // namespace

// The component is held by reference and must outlive the map. Columns are fixed here, so a
// parameter added afterwards has no field.
TMapParams::TMapParams(TnpqPowerParam& params) : m_params(params), m_ds(std::make_unique<TnClientDataSet>())
{
    for (int i = 0; i < params.Count(); ++i) {
        const TnParam* p = params.Items(i);
        const TFieldType tipo = TipoCampo(p->Tipo());
        m_ds->AddField(p->Alias(), tipo, tipo == ftFMTBcd ? 8 : 0);
    }
    m_ds->CreateDataSet();
    Carregar();
}

TMapParams::~TMapParams() = default;

void TMapParams::Carregar()
{
    // Only the first load appends; later ones edit the same row, which keeps the dataset at one
    // row.
    if (m_ds->IsEmpty())
        m_ds->Append();
    else
        m_ds->Edit();
    for (int i = 0; i < m_params.Count(); ++i) {
        const TnParam* p = m_params.Items(i);
        TField* f = m_ds->FieldByName(p->Alias());
        f->SetValue(ValorCampo(*p, f->DataType()));
    }
    m_ds->Post();
}

TField* TMapParams::Campo(const QString& alias) const
{
    TField* f = m_ds->FindField(alias);
    if (!f)
        throw Exception(QStringLiteral("Parâmetro %1 não está no mapa de parâmetros.").arg(alias));
    return f;
}
