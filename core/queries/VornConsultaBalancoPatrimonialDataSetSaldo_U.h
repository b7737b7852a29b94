// Balance sheet, standard layout: the result dataset of one company (one row per account of
// groups 1 and 2), its labels, formats and synthetic-account style, and its header bands.
#pragma once

#include "core/queries/VornConsultaBalancoPatrimonialInterfaces_U.h"

#include <utility>

class TnGridBand;

namespace queries::patrimonial {

class TVornConsultaBalancoPatrimonialDataSetSaldo : public IDataSetSaldo,
                                                    public std::enable_shared_from_this<TVornConsultaBalancoPatrimonialDataSetSaldo>
{
public:
    static std::shared_ptr<IDataSetSaldo> New();
    std::shared_ptr<IDataSetSaldo> Inicializar(const TnParametroConf& param) override;
    std::shared_ptr<TnClientDataSet> CriarDataSet(const QString& codigoEmpresa) override;
    void DefinirCampos() override;
    void SetarDefinicaoFields(TnClientDataSet& ds) override;
    void ConfigurarBandsCalculadas(TnClientDataSet& ds, const TnParametroConf& param) override;

    // The order of the merged result.
    static QString IndiceResultado() { return QStringLiteral("CLASSIFCONTA;TIPOCONTA;DESCRCONTA;CONTACTB"); }
    // Labels, formats and style of one side's fields (prefix "" for the standard layout,
    // "Ativo" or "Passivo" for the two columns).
    static void DefinirLado(TnClientDataSet& ds, const QString& prefixo, const TnParametroConf& param);
    // The thirteen fields of one side, with that prefix.
    static void AdicionarCampos(TnClientDataSet& ds, const QString& prefixo);
    // The header's left and right blocks: the company, its registration and the title; the
    // emission date, the base year and the user. Answers the lowest band of each block.
    static std::pair<TnGridBand*, TnGridBand*> Cabecalho(TnClientDataSet& ds, const TnParametroConf& param,
                                                         const QString& periodo, const QString& usuario,
                                                         const QString& usuarioVazio);

private:
    TnParametroConf FParam;
    std::shared_ptr<TnClientDataSet> FDataSet;
};

} // namespace queries::patrimonial
