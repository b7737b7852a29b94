// Group balance sheet: the two-column layout.
#include "entry/consolidation/nGrupoEmpresaConsultaBalancoModeloDuasColunas_U.h"

#include "entry/consolidation/nGrupoEmpresaConsultaBalancoFactory_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NFraProgresso_U.h"

// Turns each standard dataset of a list into one with assets and liabilities side by side.
// Executar goes through the companies, creates an empty two-column dataset for each, lets Montar
// fill it and puts it in the list under the same code. The two members only carry the current pair
// of datasets from Executar to Montar.
std::shared_ptr<grupobalanco::IModeloDuasColunas> TnGrupoEmpresaConsultaBalancoModeloDuasColunas::New(const TConsultaBalancoConfig& config)
{
    return std::make_shared<TnGrupoEmpresaConsultaBalancoModeloDuasColunas>(config);
}

void TnGrupoEmpresaConsultaBalancoModeloDuasColunas::Montar()
{
    // The first digit of the classification decides the side: 1 for assets, 2 for liabilities. Two
    // separate clones let each side keep its own order and position.
    std::unique_ptr<TnClientDataSet> ativo = Nutildb::CloneCDSFiltrado(*cdsModeloPadrao, QStringLiteral("ClassifConta like '1%'"));
    std::unique_ptr<TnClientDataSet> passivo = Nutildb::CloneCDSFiltrado(*cdsModeloPadrao, QStringLiteral("ClassifConta like '2%'"));
    for (TnClientDataSet* lado : {ativo.get(), passivo.get()}) {
        lado->SetIndexFieldNames(QStringLiteral("ClassifConta"));
        lado->First();
    }
    TnClientDataSet& ds = *cdsModeloDuasColunas;
    const std::pair<TnClientDataSet*, QString> lados[] = {{ativo.get(), QStringLiteral("Ativo")},
                                                          {passivo.get(), QStringLiteral("Passivo")}};
    // Runs until the longer side ends: three assets and five liabilities give five rows, the last
    // two with empty asset fields.
    while (!ativo->Eof() || !passivo->Eof()) {
        if (FConfig.Progresso)
            FConfig.Progresso->SetTextoTotal(QStringLiteral("Processando modelo duas colunas..."));
        ds.Append();
        for (const auto& [lado, prefixo] : lados) {
            if (lado->Eof())
                continue;
            for (int i = 0; i < lado->FieldCount(); ++i) {
                TField* de = lado->Fields(i);
                // Fields pair up by name, ClassifConta going to AtivoClassifConta or
                // PassivoClassifConta. A source field without a counterpart is skipped, and a null
                // stays null.
                if (TField* para = ds.FindField(prefixo + de->FieldName()); para && !de->IsNull())
                    para->SetValue(de->Value());
            }
            lado->Next();
        }
        ds.Post();
    }
    ds.First();
}

void TnGrupoEmpresaConsultaBalancoModeloDuasColunas::Executar(TnDicionarioDataSet& lista)
{
    for (const auto& [codigo, padrao] : lista.Itens()) {
        cdsModeloPadrao = padrao;
        cdsModeloDuasColunas =
            TnGrupoEmpresaConsultaBalancoFactory::New()->DataSetSaldoModeloDuasColunas(FConfig.DataSaldoList)->CriarDataSet(codigo);
        // Has to finish before the list entry is replaced, since it reads the standard dataset;
        // its clones are also gone by then.
        Montar();
        // replaces (and frees) the standard dataset
        lista.Add(codigo, cdsModeloDuasColunas);
    }
    cdsModeloDuasColunas.reset();
    // The pointer refers to a dataset that the list has already replaced.
    cdsModeloPadrao = nullptr;
}
