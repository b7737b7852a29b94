// Rows without movement of a balance result.
#include "host/product/NAvaliarContaSaldoZero_U.h"

#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"

namespace Nutilsaldozero {

bool AvaliarContaSaldoZero(int tipoConta, const QString& classifConta, const TnValoresSaldo& valores, TnClientDataSet& copia,
                           const QString& condicao)
{
    for (const auto& [campo, valor] : valores)
        if (!valor.IsZero())
            return true;
    if (tipoConta != 1 || !copia.Active())
        return false;
    // a cursor of its own over the copy's rows: the copy is left as it is
    std::unique_ptr<TnClientDataSet> c = copia.CloneCursor(false);
    if (!condicao.trimmed().isEmpty()) {
        c->SetFilter(condicao);
        c->SetFiltered(true);
    }
    TField* tipo = c->FieldByName(QStringLiteral("TIPOCONTA"));
    TField* classif = c->FieldByName(QStringLiteral("CLASSIFCONTA"));
    std::vector<TField*> campos;
    for (const auto& v : valores)
        campos.push_back(c->FieldByName(v.first));
    for (c->First(); !c->Eof(); c->Next()) {
        if (tipo->AsInteger() != 2 || !classif->AsString().startsWith(classifConta))
            continue;
        for (TField* f : campos)
            if (!f->IsNull() && !f->AsDecimal().IsZero())
                return true;
    }
    return false;
}

} // namespace Nutilsaldozero
