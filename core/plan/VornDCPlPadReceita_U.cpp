// Consultation of the revenues of a standard plan.
#include "core/plan/VornDCPlPadReceita_U.h"

#include "core/plan/VornDMPlPadGemeo_U.h"

namespace {
// Takes names, category and orders from the shared Receitas() definition, using its standard-plan
// members (pad). The base leaves only plan, code and description visible.
TVornConsultaPlano Consulta()
{
    const TVornMembroGemeo& m = VornMembroGemeo::Receitas();
    return {TVornDMPlPadGemeo::DescricaoCabeca(m), m.pad.nome, m.padCons, m.categoria, m.ordensPad, m.captionOrdemPad,
            {QStringLiteral("CODIGOPADRAO"), m.campoCodigo, m.campoDescr}};
}
} // namespace

TVornDCPlPadReceita::TVornDCPlPadReceita() : TVornDCConsultaPlano(Consulta()) {}
