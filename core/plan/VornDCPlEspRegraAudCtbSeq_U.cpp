// Consultation of the lines of the accounting audit rules of a company.
#include "core/plan/VornDCPlEspRegraAudCtbSeq_U.h"

#include "core/plan/VornDMGemeoSeq_U.h"

namespace {
TVornConsultaPlano Consulta()
{
    const TVornMembroGemeo& m = VornMembroGemeo::Regras();
    return {TVornDMGemeoSeq::DescricaoLinhas(m, false), m.espSeq.nome, m.espSeqCons, m.categoria, m.ordensSeq, QString(),
            {QStringLiteral("*")}};
}
} // namespace

TVornDCPlEspRegraAudCtbSeq::TVornDCPlEspRegraAudCtbSeq() : TVornDCConsultaPlano(Consulta()) {}
