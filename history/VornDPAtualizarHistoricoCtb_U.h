// Replacement of one standard entry description by another in every table that holds
// description codes (entries, configurations, registers), in one transaction: either every
// row moves to the new code or none does.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

class TVornDPAtualizarHistoricoCtb : public TnDMPowerParam
{
public:
    TVornDPAtualizarHistoricoCtb();
    void Executar() override;

    // Rows moved by the last replacement (0 when it did not run or was rolled back).
    int TotalAlterados() const { return m_total; }

private:
    // Description of the parameter's code; "Valor inválido para o campo ..." when it does not exist.
    QString DescricaoDoParametro(const QString& alias);
    void Substituir(int atual, int novo);
    int m_total = 0;
};
