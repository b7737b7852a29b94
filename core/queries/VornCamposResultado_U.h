// The result dataset of a query declared as a table of fields: name, type, size (places of a
// decimal field), caption, dictionary entry and whether it is shown.
#pragma once

#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"

#include <QString>

struct TnCampoResultado
{
    const char* nome;
    TFieldType tipo;
    int tamanho;
    const char* caption;
    const char* dicionario;
    bool visivel = true;
};

namespace VornCamposResultado {

// Adds the fields in order (decimals of 18 digits) and creates the dataset without change log.
template<size_t N>
void Criar(TnClientDataSet& ds, const TnCampoResultado (&campos)[N])
{
    for (const TnCampoResultado& c : campos) {
        TField* f = c.tipo == ftFMTBcd ? ds.AddField(QLatin1String(c.nome), c.tipo, c.tamanho, false, 18)
                                       : ds.AddField(QLatin1String(c.nome), c.tipo, c.tamanho);
        if (c.caption)
            f->DisplayLabel = QString::fromUtf8(c.caption);
        if (c.dicionario)
            f->Dicionario = QLatin1String(c.dicionario);
        f->Visible = c.visivel;
    }
    ds.CreateDataSet();
    ds.SetLogChanges(false);
}

} // namespace VornCamposResultado
