// Consultation of the lines of the revenues of a standard plan.
#include "core/plan/VornDCPlPadReceitaSeq_U.h"

#include "core/plan/VornDMGemeoSeq_U.h"

namespace {
TVornConsultaPlano Consulta()
{
    const TVornMembroGemeo& m = VornMembroGemeo::Receitas();
    return {TVornDMGemeoSeq::DescricaoLinhas(m, true), m.padSeq.nome, m.padSeqCons, m.categoria, m.ordensSeq, QString(),
            {QStringLiteral("*")}};
}
} // namespace

TVornDCPlPadReceitaSeq::TVornDCPlPadReceitaSeq() : TVornDCConsultaPlano(Consulta()) {}
