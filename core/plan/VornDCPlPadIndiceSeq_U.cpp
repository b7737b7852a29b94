// Consultation of the formula lines of the financial-ratio indices of a standard plan.
#include "core/plan/VornDCPlPadIndiceSeq_U.h"

#include "core/plan/VornDMGemeoSeq_U.h"

namespace {
TVornConsultaPlano Consulta()
{
    const TVornMembroGemeo& m = VornMembroGemeo::Indices();
    return {TVornDMGemeoSeq::DescricaoLinhas(m, true), m.padSeq.nome, m.padSeqCons, m.categoria, m.ordensSeq, QString(),
            {QStringLiteral("*")}};
}
} // namespace

TVornDCPlPadIndiceSeq::TVornDCPlPadIndiceSeq() : TVornDCConsultaPlano(Consulta()) {}
