// Managerial budget query.
#include "core/queries/VornDPConsultaOrcamentoGerencial_U.h"

#include "core/queries/VornConsultaOrcamentoGerencial_U.h"

// Sets up the shared budget process for the managerial query and supplies the object that the base
// process creates and runs.
TVornDPConsultaOrcamentoGerencial::TVornDPConsultaOrcamentoGerencial() : TVornDPConsultaOrcamento(true) {}

std::unique_ptr<TVornConsultaOrcamentoBase> TVornDPConsultaOrcamentoGerencial::NovaConsulta()
{
    return std::make_unique<TVornConsultaOrcamentoGerencial>(npqPowerParam);
}
