// Consultation of the lines of the accounting audit rules of a standard plan.
#include "core/plan/VornDCPlPadRegraAudCtbSeq_U.h"

#include "core/plan/VornDMGemeoSeq_U.h"

namespace {
TVornConsultaPlano Consulta()
{
    const TVornMembroGemeo& m = VornMembroGemeo::Regras();
    return {TVornDMGemeoSeq::DescricaoLinhas(m, true), m.padSeq.nome, m.padSeqCons, m.categoria, m.ordensSeq, QString(),
            {QStringLiteral("*")}};
}
} // namespace

TVornDCPlPadRegraAudCtbSeq::TVornDCPlPadRegraAudCtbSeq() : TVornDCConsultaPlano(Consulta()) {}
