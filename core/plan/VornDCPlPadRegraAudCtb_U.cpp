// Consultation of the accounting audit rules of a standard plan.
#include "core/plan/VornDCPlPadRegraAudCtb_U.h"

#include "core/plan/VornDMPlPadGemeo_U.h"

namespace {
TVornConsultaPlano Consulta()
{
    const TVornMembroGemeo& m = VornMembroGemeo::Regras();
    return {TVornDMPlPadGemeo::DescricaoCabeca(m), m.pad.nome, m.padCons, m.categoria, m.ordensPad, m.captionOrdemPad,
            {QStringLiteral("CODIGOPADRAO"), m.campoCodigo, m.campoDescr}};
}
} // namespace

TVornDCPlPadRegraAudCtb::TVornDCPlPadRegraAudCtb() : TVornDCConsultaPlano(Consulta()) {}
