// Balance sheet, two-column layout: assets on the left (fields prefixed "Ativo"), liabilities
// and equity on the right ("Passivo"), each side with the thirteen fields of the standard
// layout, and the header with the "ATIVO" and "PASSIVO" bands.
#pragma once

#include "core/queries/VornConsultaBalancoPatrimonialInterfaces_U.h"

namespace queries::patrimonial {

class TVornConsultaBalancoPatrimonialDataSetModDuasColunas
    : public IDataSetSaldo,
      public std::enable_shared_from_this<TVornConsultaBalancoPatrimonialDataSetModDuasColunas>
{
public:
    static std::shared_ptr<IDataSetSaldo> New();
    std::shared_ptr<IDataSetSaldo> Inicializar(const TnParametroConf& param) override;
    std::shared_ptr<TnClientDataSet> CriarDataSet(const QString& sufixo) override;
    void DefinirCampos() override;
    void SetarDefinicaoFields(TnClientDataSet&) override {}
    void ConfigurarBandsCalculadas(TnClientDataSet& ds, const TnParametroConf& param) override;

    static inline const QString kAtivo = QStringLiteral("Ativo");
    static inline const QString kPassivo = QStringLiteral("Passivo");

private:
    void DefinirLados(TnClientDataSet& ds, const TnParametroConf& param);
    TnParametroConf FParam;
    std::shared_ptr<TnClientDataSet> FDataSet;
};

} // namespace queries::patrimonial
