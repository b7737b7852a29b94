// Consultation of the formula lines of the financial-ratio indices of a company.
#include "core/plan/VornDCPlEspIndiceSeq_U.h"

#include "core/plan/VornDMGemeoSeq_U.h"

namespace {
TVornConsultaPlano Consulta()
{
    const TVornMembroGemeo& m = VornMembroGemeo::Indices();
    return {TVornDMGemeoSeq::DescricaoLinhas(m, false), m.espSeq.nome, m.espSeqCons, m.categoria, m.ordensSeq, QString(),
            {QStringLiteral("*")}};
}
} // namespace

TVornDCPlEspIndiceSeq::TVornDCPlEspIndiceSeq() : TVornDCConsultaPlano(Consulta()) {}
