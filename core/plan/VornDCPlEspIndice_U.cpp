// Consultation of the financial-ratio indices of a company.
#include "core/plan/VornDCPlEspIndice_U.h"

#include "core/plan/VornDMPlEspGemeo_U.h"

namespace {
// Takes names, category and orders from the shared Indices() definition, so a change there reaches
// this consultation too. Only the four listed fields stay visible once the base constructor runs.
TVornConsultaPlano Consulta()
{
    const TVornMembroGemeo& m = VornMembroGemeo::Indices();
    return {TVornDMPlEspGemeo::DescricaoCabeca(m), m.esp.nome, m.espCons, m.categoria, m.ordensEsp, m.captionOrdemEsp,
            {QStringLiteral("CODIGOEMPRESA"), m.campoCodigo, m.campoDescr, QStringLiteral("ORIGEMDADO")}};
}
} // namespace

TVornDCPlEspIndice::TVornDCPlEspIndice() : TVornDCConsultaPlano(Consulta()) {}
