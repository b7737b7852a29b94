// Accounting budget query.
#include "core/queries/VornDPConsultaOrcamentoContabil_U.h"

#include "core/queries/VornConsultaOrcamentoContabil_U.h"

#include "host/data/NConfigGrid_U.h"

// Sets up the shared budget process for the accounting query: the base process runs the object
// that NovaConsulta creates, and AntesConfigurar adds automatic row height to the grid after the
// base has prepared the form.
TVornDPConsultaOrcamentoContabil::TVornDPConsultaOrcamentoContabil() : TVornDPConsultaOrcamento(false) {}

void TVornDPConsultaOrcamentoContabil::AntesConfigurar(Nutilform::TnForm* form)
{
    TVornDPConsultaOrcamento::AntesConfigurar(form);
    Nutilgrid::ConfigGrid(*nClientDataSet).Set(goCelulaAlturaAutomatica);
}

std::unique_ptr<TVornConsultaOrcamentoBase> TVornDPConsultaOrcamentoContabil::NovaConsulta()
{
    return std::make_unique<TVornConsultaOrcamentoContabil>(npqPowerParam);
}
