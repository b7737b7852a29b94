// Consultation of the revenues of a company.
#include "core/plan/VornDCPlEspReceita_U.h"

#include "core/plan/VornDMPlEspGemeo_U.h"

namespace {
// Takes names, category and orders from the shared Receitas() definition, company side. The code
// and description columns are named by that definition; the base hides whatever is not listed.
TVornConsultaPlano Consulta()
{
    const TVornMembroGemeo& m = VornMembroGemeo::Receitas();
    return {TVornDMPlEspGemeo::DescricaoCabeca(m), m.esp.nome, m.espCons, m.categoria, m.ordensEsp, m.captionOrdemEsp,
            {QStringLiteral("CODIGOEMPRESA"), m.campoCodigo, m.campoDescr, QStringLiteral("ORIGEMDADO")}};
}
} // namespace

TVornDCPlEspReceita::TVornDCPlEspReceita() : TVornDCConsultaPlano(Consulta()) {}
