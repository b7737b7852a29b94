// Income statement: the field map laid over the statement-balance dataset ("cdsDRE"), bound once
// per dataset by name; the three fields the balances do not carry stay unbound.
#pragma once

#include "host/data/NFieldMapper_U.h"

namespace queries::dre {

class TMapCdsSaldoDRE : public TnFieldMap
{
public:
    TnCampoMapa CodigoEmpresa{this, "CodigoEmpresa"};
    TnCampoMapa CodigoDRE{this, "CodigoDRE"};
    TnCampoMapa TipoClassifDRE{this, "TipoClassifDRE"};
    TnCampoMapa TipoClassifDREAS{this, "TipoClassifDREAS", true};
    TnCampoMapa ClassifContaDRE{this, "ClassifContaDRE"};
    TnCampoMapa ClassifConta{this, "ClassifConta"};
    TnCampoMapa ContaDRE{this, "ContaDRE"};
    TnCampoMapa TipoContaDRE{this, "TipoContaDRE"};
    TnCampoMapa FormulaContaDRE{this, "FormulaContaDRE"};
    TnCampoMapa DescrContaDRE{this, "DescrContaDRE"};
    TnCampoMapa ImprimirContaDRE{this, "ImprimirContaDRE"};
    TnCampoMapa CalcularContaDRE{this, "CalcularContaDRE"};
    TnCampoMapa ImpContaDReRegime{this, "ImpContaDReRegime"};
    TnCampoMapa TipoSaldoContaCTB{this, "TipoSaldoContaCTB"};
    TnCampoMapa NaturezaContaDRE{this, "NaturezaContaDRE"};
    TnCampoMapa SaldoAtual{this, "SaldoAtual"};
    TnCampoMapa Movimento{this, "Movimento"};
    TnCampoMapa SaldoAnterior{this, "SaldoAnterior", true};
    TnCampoMapa Style{this, "Style", true};
    TnCampoMapa NIVEL{this, "NIVEL"};
    TnCampoMapa NIVELCONTASUPERIOR{this, "NIVELCONTASUPERIOR"};
    TnCampoMapa CLASSIFCONTAPAI{this, "CLASSIFCONTAPAI"};
    TnCampoMapa DESCRICAOAGRUPADOR{this, "DESCRICAOAGRUPADOR"};
};

} // namespace queries::dre
