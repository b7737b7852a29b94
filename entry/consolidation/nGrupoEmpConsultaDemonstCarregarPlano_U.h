// Group statements query: for each period, the consolidated statement balances merged into one
// dataset per company (a debit line's value negated, keeping its sign), then each line's
// printing rule (IMPRIMIRCONTADRE) applied to every period column.
#pragma once

#include "entry/consolidation/VornGrupoEmpConsultaDemonstInterfaces_U.h"
#include "host/core/Decimal.h"

#include <optional>

class TnGrupoEmpConsultaDemonstCarregarPlano : public grupodemonst::ICarregarPlano
{
public:
    static std::shared_ptr<grupodemonst::ICarregarPlano> New();
    std::shared_ptr<TnDicionarioDataSet> Executar(const TConsultaDemonstConfig& config) override;

    // The printing rule on a row's period values (none = empty): whether the row stays, the
    // values rewritten as the rule shows them. 1 always; 2 not zero; 3 positive; 4 not negative;
    // 5 negative; 6 not positive (in at least one period; the others show 0); 7 always, empty.
    static bool AplicarRegraImpressao(int imprimir, std::vector<std::optional<Decimal>>& valores);

private:
    void Juntar(TnClientDataSet& cdsSaldoDemonst, TnClientDataSet& cdsDemonstracao, int indexPeriodo);
    void AplicarRegras(TnClientDataSet& cdsDemonstracao);

    TConsultaDemonstConfig FConfig;
};
