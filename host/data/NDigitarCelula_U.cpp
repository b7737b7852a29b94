// A cell typed into a dataset's current row, posted at once.
#include "host/data/NDigitarCelula_U.h"

#include "host/data/NClientDataSet_U.h"

void Nutildata::DigitarCelula(TnClientDataSet& ds, const QString& campo, const QString& texto)
{
    ds.Edit();
    try {
        ds.FieldByName(campo)->SetText(texto);
        ds.Post();
    } catch (...) {
        if (ds.State() != dsBrowse)
            ds.Cancel();
        throw;
    }
}
