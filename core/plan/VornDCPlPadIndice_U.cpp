// Consultation of the financial-ratio indices of a standard plan.
#include "core/plan/VornDCPlPadIndice_U.h"

#include "core/plan/VornDMPlPadGemeo_U.h"

namespace {
TVornConsultaPlano Consulta()
{
    const TVornMembroGemeo& m = VornMembroGemeo::Indices();
    return {TVornDMPlPadGemeo::DescricaoCabeca(m), m.pad.nome, m.padCons, m.categoria, m.ordensPad, m.captionOrdemPad,
            {QStringLiteral("CODIGOPADRAO"), m.campoCodigo, m.campoDescr}};
}
} // namespace

TVornDCPlPadIndice::TVornDCPlPadIndice() : TVornDCConsultaPlano(Consulta()) {}
