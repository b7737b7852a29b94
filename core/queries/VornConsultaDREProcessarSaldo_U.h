// Income statement: the company's result built from the statement balances — the rows the print
// rules keep, each amount with its displayed sign, the comparative period merged into the same
// rows on the five index fields.
#pragma once

#include "core/queries/VornConsultaDREInterfaces_U.h"

#include "host/classificacao/Nutilctbdemonstcontabil_U.h"
#include "host/core/Decimal.h"

#include <optional>

namespace queries::dre {

class TMapCdsSaldoDRE;

class TVornConsultaDREProcessarSaldo : public IProcessarDRE, public std::enable_shared_from_this<TVornConsultaDREProcessarSaldo>
{
public:
    std::shared_ptr<IProcessarDRE> Inicializar(const TnParametroConf& param) override;
    std::shared_ptr<IProcessarDRE> AtualizarProgresso(TAtualizaProgresso callback) override;
    std::unique_ptr<TnDicionarioDataSet> Executar() override;

    // The amount as the statement shows it: negative for a debit line (nature 1) with a zero or
    // positive balance and for a credit line (-1) with a negative one; its absolute value otherwise.
    static Decimal SaldoExibido(const Decimal& saldo, int natureza);

private:
    // Whether a statement-balance row enters the statement.
    bool Aceitar(TMapCdsSaldoDRE& m);
    void MesclarPeriodo(TnClientDataSet& resultado, TnClientDataSet& saldos);
    void MesclarComparativo(TnClientDataSet& resultado, TnClientDataSet& saldos);

    TnParametroConf FParam;
    TAtualizaProgresso FProgresso;
    std::optional<TnUtilDemonstContabil> FDemonst;
};

} // namespace queries::dre
