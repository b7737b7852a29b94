// Consultation of the accounting audit rules of a company.
#include "core/plan/VornDCPlEspRegraAudCtb_U.h"

#include "core/plan/VornDMPlEspGemeo_U.h"

namespace {
TVornConsultaPlano Consulta()
{
    const TVornMembroGemeo& m = VornMembroGemeo::Regras();
    TnDescricaoCadastro d = TVornDMPlEspGemeo::DescricaoCabeca(m);
    d.selecao = QStringLiteral("CodigoEmpresa");
    return {d, m.esp.nome, m.espCons, m.categoria, m.ordensEsp, m.captionOrdemEsp,
            {QStringLiteral("CODIGOEMPRESA"), m.campoCodigo, m.campoDescr, QStringLiteral("ORIGEMDADO")}};
}
} // namespace

TVornDCPlEspRegraAudCtb::TVornDCPlEspRegraAudCtb() : TVornDCConsultaPlano(Consulta()) {}
