// Entry filter: the dialog that sets or cancels, for the running program, the date range and
// the entry origins of the journal entries the user works on; keeps them in the global values
// the host's filter functions read and in the module configuration section of the class.
#pragma once

#include "core/processing/VornPeriodoCtb_U.h"

#include "host/framework/NDMPowerParam_U.h"

class TVornDPFiltroLctoCtb : public TnDMPowerParam
{
public:
    TVornDPFiltroLctoCtb();

    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ValidarDado() override;
    void Executar() override;
    // The "Cancelar" button: clears the filter and saves the blank parameters.
    void actCancelarExecute();
    // Every parameter and the six global values become a single blank.
    void LimparExternalVar();

    // Lines the origin list shows (at most 15) and its height for an item height.
    int LinhasOrigens() const { return m_linhasOrigens; }
    int AlturaListaOrigens(int alturaItem) const { return m_linhasOrigens * alturaItem + 9; }

    // Text of a control as the configuration section keeps it, and back.
    static QString CodificarTextoINI(const QString& texto);
    static QString DecodificarTextoINI(const QString& texto);

private:
    // The range checks and the refusal of an empty origin list.
    TVornPeriodoCtb Verificar();
    void CarregarOrigens();
    void CarregarINI();
    void SalvarINI();
    int m_linhasOrigens = 0;
};
