// Balance sheet: the standard result walked as two filtered copies, side by side.
#include "core/queries/VornConsultaBalancoPatrimonialModeloDuasColunas_U.h"

#include "core/queries/VornConsultaBalancoPatrimonialDataSetModDuasColunas_U.h"
#include "core/queries/VornConsultaBalancoPatrimonialFactory_U.h"

#include "host/data/NutildbDataSet_U.h"

#include <vector>

namespace queries::patrimonial {

// Replaces each standard dataset of a map by one that shows groups 1 and 2 side by side. For each
// entry ConverterDuasColunas creates an empty destination, points the two dataset members at
// source and destination, and stores the filled result under the same key. Converter takes its
// input from those members, so both must be set before it runs.
std::shared_ptr<IModeloDuasColunas> TVornConsultaBalancoPatrimonialModeloDuasColunas::New(const TnParametroConf& config)
{
    return std::make_shared<TVornConsultaBalancoPatrimonialModeloDuasColunas>(config);
}

void TVornConsultaBalancoPatrimonialModeloDuasColunas::ConverterDuasColunas(TnDicionarioDataSet& lista)
{
    for (const auto& [chave, ds] : lista.Itens()) {
        TnParametroConf c = FConfig;
        // Forces the model on a copy of the record, so the factory returns the two-column stage
        // whatever FConfig holds.
        c.Modelo = mbDuasColunas;
        cdsModeloDuasColunas = TVornConsultaBalancoPatrimonialFactory::New()->DataSetSaldo(c)->CriarDataSet(chave);
        cdsModeloPadrao = ds;
        Converter();
        lista.Add(chave, cdsModeloDuasColunas);
        // The raw pointer is not kept once its entry in the map has been replaced.
        cdsModeloPadrao = nullptr;
        cdsModeloDuasColunas.reset();
    }
}

void TVornConsultaBalancoPatrimonialModeloDuasColunas::Converter()
{
    TnClientDataSet& destino = *cdsModeloDuasColunas;
    struct Lado
    {
        std::unique_ptr<TnClientDataSet> copia;
        std::vector<std::pair<TField*, TField*>> campos;   // origin -> destination
    };
    const std::pair<const char*, QString> grupos[] = {{"1%", TVornConsultaBalancoPatrimonialDataSetModDuasColunas::kAtivo},
                                                      {"2%", TVornConsultaBalancoPatrimonialDataSetModDuasColunas::kPassivo}};
    std::vector<Lado> lados;
    for (const auto& [grupo, prefixo] : grupos) {
        Lado l;
        // Each side has its own cursor over a filtered copy. "1.01" goes left and "2.01" right;
        // "3.01" matches neither pattern and is left out.
        l.copia = Nutildb::CloneCDSFiltrado(*cdsModeloPadrao, QStringLiteral("ClassifConta like '%1'").arg(QLatin1String(grupo)));
        l.copia->SetIndexFieldNames(QStringLiteral("ClassifConta"));
        l.copia->First();
        // Fields are paired once, before the rows are walked, by prefix plus name; a source field
        // without a counterpart is not copied.
        for (int i = 0; i < l.copia->FieldCount(); ++i)
            if (TField* d = destino.FindField(prefixo + l.copia->Fields(i)->FieldName()))
                l.campos.emplace_back(l.copia->Fields(i), d);
        lados.push_back(std::move(l));
    }
    destino.DisableControls();
    // Runs until both sides are used up: three accounts on the left and two on the right give
    // three rows.
    while (!lados[0].copia->Eof() || !lados[1].copia->Eof()) {
        destino.Append();
        for (Lado& l : lados) {
            // A finished side leaves its fields unassigned in the remaining rows while the other
            // goes on.
            if (l.copia->Eof())
                continue;
            for (const auto& [o, d] : l.campos)
                d->SetValue(o->Value());
            l.copia->Next();
        }
        destino.Post();
    }
    destino.First();
    destino.EnableControls();
}

} // namespace queries::patrimonial
