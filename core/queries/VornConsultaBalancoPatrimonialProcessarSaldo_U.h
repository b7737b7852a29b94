// Balance sheet: the processing stage of one company — the engine's balances on the base date
// merged into the standard result (groups 1 and 2 only, descriptions indented by the
// classification's length, the row filter), then turned into two columns when asked.
#pragma once

#include "core/queries/VornConsultaBalancoPatrimonialInterfaces_U.h"

#include <QSet>

namespace queries::patrimonial {

class TVornConsultaBalancoPatrimonialProcessarSaldo
    : public IGerarSaldoPatrimonial,
      public std::enable_shared_from_this<TVornConsultaBalancoPatrimonialProcessarSaldo>
{
public:
    static std::shared_ptr<IGerarSaldoPatrimonial> New();
    std::shared_ptr<IGerarSaldoPatrimonial> Inicializar(const TnParametroConf& param) override;
    std::shared_ptr<IGerarSaldoPatrimonial> AtualizaProgresso(TAtualizaProgresso callback) override;
    std::unique_ptr<TnDicionarioDataSet> Executar() override;

private:
    void Mesclar(TnClientDataSet& resultado, TnClientDataSet& motor, int codigoEmpresa);
    TnParametroConf FParam;
    TAtualizaProgresso FProgresso;
    QSet<QString> FClassifPessoas;
};

} // namespace queries::patrimonial
