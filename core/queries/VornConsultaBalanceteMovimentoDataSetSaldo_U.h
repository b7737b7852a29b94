// Dataset stage of the trial balance: the result's fields (the period's debit, credit and
// movement, or three per month), its index by classification, labels, formats, the hidden
// columns of the query type and the style of synthetic rows.
#pragma once

#include "core/queries/VornConsultaBalanceteMovimentoInterfaces_U.h"

#include "host/framework/NContainerDependencia_U.h"

class TVornConsultaBalanceteMovimentoDataSetSaldo : public TnObjetoServico,
                                                    public IDataSetSaldo,
                                                    public std::enable_shared_from_this<TVornConsultaBalanceteMovimentoDataSetSaldo>
{
public:
    static inline const QString kIndice = QStringLiteral("ClassifConta;TipoConta;CodigoConta;CodigoEstab;CodigoCentroCusto");

    static std::shared_ptr<IDataSetSaldo> New();
    void* QueryInterface(const QString& iid) override;

    std::shared_ptr<IDataSetSaldo> Inicializar(const TnParametroConf& param) override;
    std::shared_ptr<TnClientDataSet> CriarDataSet() override;
    void DefinirCampos() override;
    void SetarDefinicaoFields(TnClientDataSet& ds) override;

private:
    TnParametroConf FParam;
    std::shared_ptr<TnClientDataSet> FDataSet;
};
