// Group balance sheet: the two-column layout.
#include "entry/consolidation/nGrupoEmpresaConsultaBalancoModeloDuasColunas_U.h"

#include "entry/consolidation/nGrupoEmpresaConsultaBalancoFactory_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NFraProgresso_U.h"

std::shared_ptr<grupobalanco::IModeloDuasColunas> TnGrupoEmpresaConsultaBalancoModeloDuasColunas::New(const TConsultaBalancoConfig& config)
{
    return std::make_shared<TnGrupoEmpresaConsultaBalancoModeloDuasColunas>(config);
}

void TnGrupoEmpresaConsultaBalancoModeloDuasColunas::Executar(TnDicionarioDataSet& lista)
{
    for (const auto& [codigo, padrao] : lista.Itens()) {
        cdsModeloPadrao = padrao;
        cdsModeloDuasColunas =
            TnGrupoEmpresaConsultaBalancoFactory::New()->DataSetSaldoModeloDuasColunas(FConfig.DataSaldoList)->CriarDataSet(codigo);
        std::unique_ptr<TnClientDataSet> ativo = CloneCDSFiltrado(*padrao, QStringLiteral("ClassifConta like '1%'"));
        std::unique_ptr<TnClientDataSet> passivo = CloneCDSFiltrado(*padrao, QStringLiteral("ClassifConta like '2%'"));
        for (TnClientDataSet* lado : {ativo.get(), passivo.get()}) {
            lado->SetIndexFieldNames(QStringLiteral("ClassifConta"));
            lado->First();
        }
        TnClientDataSet& ds = *cdsModeloDuasColunas;
        while (!ativo->Eof() || !passivo->Eof()) {
            if (FConfig.Progresso)
                FConfig.Progresso->SetTextoTotal(QStringLiteral("Processando modelo duas colunas..."));
            ds.Append();
            for (const auto& [lado, prefixo] : {std::pair{ativo.get(), QStringLiteral("Ativo")},
                                                std::pair{passivo.get(), QStringLiteral("Passivo")}}) {
                if (lado->Eof())
                    continue;
                for (int i = 0; i < lado->FieldCount(); ++i) {
                    TField* de = lado->Fields(i);
                    if (TField* para = ds.FindField(prefixo + de->FieldName()); para && !de->IsNull())
                        para->SetAsVariant(de->AsVariant());
                }
                lado->Next();
            }
            ds.Post();
        }
        ds.First();
        lista.Add(codigo, cdsModeloDuasColunas);
    }
    cdsModeloDuasColunas.reset();
    cdsModeloPadrao = nullptr;
}
