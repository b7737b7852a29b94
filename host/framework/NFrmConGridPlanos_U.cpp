// Consultation of chart-like registers.
#include "host/framework/NFrmConGridPlanos_U.h"

#include "host/data/NClientDataSet_U.h"

// Matches and reads rows by their place in a dotted hierarchy. CampoAceito compares the
// classification as a plain text prefix, so "1.1" accepts "1.1.01" and also "1.10", while other
// fields use the base test. The row queries read the cursor's current row, and the overload with a
// row number reaches its row through NaLinha.
bool TnFrmConGridPlanos::CampoAceito(TField* f, const QString& filtro) const
{
    if (!m_campoClassif.isEmpty() && f->FieldName().compare(m_campoClassif, Qt::CaseInsensitive) == 0)
        return f->AsString().trimmed().startsWith(filtro.trimmed());
    return TnFrmConGrid::CampoAceito(f, filtro);
}

bool TnFrmConGridPlanos::LinhaSintetica() const
{
    TField* f = Cursor() && !m_campoTipo.isEmpty() ? Cursor()->FindField(m_campoTipo) : nullptr;
    return f && !f->IsNull() && f->AsInteger() == 1;
}

bool TnFrmConGridPlanos::LinhaSintetica(int linha) const
{
    if (!Cursor() || linha < 0 || linha >= Cursor()->RecordCount())
        return false;
    bool sintetica = false;
    Cursor()->NaLinha(linha, [&] { sintetica = LinhaSintetica(); });
    return sintetica;
}

int TnFrmConGridPlanos::NivelLinha() const
{
    TField* f = Cursor() && !m_campoClassif.isEmpty() ? Cursor()->FindField(m_campoClassif) : nullptr;
    const QString c = f ? f->AsString().trimmed() : QString();
    // Empty parts are skipped, so "1.1." is level 2 just like "1.1".
    return c.isEmpty() ? 0 : int(c.split(QLatin1Char('.'), Qt::SkipEmptyParts).size());
}
