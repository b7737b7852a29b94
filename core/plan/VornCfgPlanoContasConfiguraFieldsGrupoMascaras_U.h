// Group fields of a plan configuration: the mask, natural balance and kind of the nine account
// groups laid out as one matrix ("GrupoMascaras"), with the defaults of a new configuration
// (masks follow group 1, natures alternate debit/credit, groups 1 and 2 asset and liability,
// the rest statement groups) and the rules that keep a group's mask open while no account uses it.
#pragma once

class TnDMClientDataSet;

// Which configuration the fields belong to: a standard plan's or a company plan's.
enum class TnTipoPlanoConta { ntpcPadrao, ntpcEspecifico };

class TVornCfgPlanoContasConfiguraFieldsGrupoMascaras
{
public:
    TVornCfgPlanoContasConfiguraFieldsGrupoMascaras(TnDMClientDataSet& cadastro, TnTipoPlanoConta tipo)
        : FClientDataSet(cadastro), FTipo(tipo) {}
    // Sets layout, value and enabling rules on the register's description of the 27 fields.
    void Configurar();

private:
    TnDMClientDataSet& FClientDataSet;
    TnTipoPlanoConta FTipo;
};
