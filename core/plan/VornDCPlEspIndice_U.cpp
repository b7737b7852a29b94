// Consultation of the financial-ratio indices of a company.
#include "core/plan/VornDCPlEspIndice_U.h"

#include "core/plan/VornDMPlEspGemeo_U.h"

namespace {
TVornConsultaPlano Consulta()
{
    const TVornMembroGemeo& m = VornMembroGemeo::Indices();
    TnDescricaoCadastro d = TVornDMPlEspGemeo::DescricaoCabeca(m);
    d.selecao = QStringLiteral("CodigoEmpresa");
    return {d, m.esp.nome, m.espCons, m.categoria, m.ordensEsp, m.captionOrdemEsp,
            {QStringLiteral("CODIGOEMPRESA"), m.campoCodigo, m.campoDescr, QStringLiteral("ORIGEMDADO")}};
}
} // namespace

TVornDCPlEspIndice::TVornDCPlEspIndice() : TVornDCConsultaPlano(Consulta()) {}
