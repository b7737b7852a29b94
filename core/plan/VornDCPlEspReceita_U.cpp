// Consultation of the revenues of a company.
#include "core/plan/VornDCPlEspReceita_U.h"

#include "core/plan/VornDMPlEspGemeo_U.h"

namespace {
TVornConsultaPlano Consulta()
{
    const TVornMembroGemeo& m = VornMembroGemeo::Receitas();
    TnDescricaoCadastro d = TVornDMPlEspGemeo::DescricaoCabeca(m);
    d.selecao = QStringLiteral("CodigoEmpresa");
    return {d, m.esp.nome, m.espCons, m.categoria, m.ordensEsp, m.captionOrdemEsp,
            {QStringLiteral("CODIGOEMPRESA"), m.campoCodigo, m.campoDescr, QStringLiteral("ORIGEMDADO")}};
}
} // namespace

TVornDCPlEspReceita::TVornDCPlEspReceita() : TVornDCConsultaPlano(Consulta()) {}
