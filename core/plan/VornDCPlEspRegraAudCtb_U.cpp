// Consultation of the accounting audit rules of a company.
#include "core/plan/VornDCPlEspRegraAudCtb_U.h"

#include "core/plan/VornDMPlEspGemeo_U.h"

namespace {
// Takes names, category and orders from the shared Regras() definition, using its company members
// (esp) throughout. The base constructor then hides every field outside the four listed here.
TVornConsultaPlano Consulta()
{
    const TVornMembroGemeo& m = VornMembroGemeo::Regras();
    return {TVornDMPlEspGemeo::DescricaoCabeca(m), m.esp.nome, m.espCons, m.categoria, m.ordensEsp, m.captionOrdemEsp,
            {QStringLiteral("CODIGOEMPRESA"), m.campoCodigo, m.campoDescr, QStringLiteral("ORIGEMDADO")}};
}
} // namespace

TVornDCPlEspRegraAudCtb::TVornDCPlEspRegraAudCtb() : TVornDCConsultaPlano(Consulta()) {}
