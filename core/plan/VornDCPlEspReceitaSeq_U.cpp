// Consultation of the lines of the revenues of a company.
#include "core/plan/VornDCPlEspReceitaSeq_U.h"

#include "core/plan/VornDMGemeoSeq_U.h"

namespace {
TVornConsultaPlano Consulta()
{
    const TVornMembroGemeo& m = VornMembroGemeo::Receitas();
    return {TVornDMGemeoSeq::DescricaoLinhas(m, false), m.espSeq.nome, m.espSeqCons, m.categoria, m.ordensSeq, QString(),
            {QStringLiteral("*")}};
}
} // namespace

TVornDCPlEspReceitaSeq::TVornDCPlEspReceitaSeq() : TVornDCConsultaPlano(Consulta()) {}
