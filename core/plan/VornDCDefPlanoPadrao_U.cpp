// Consultation of the account definitions of a standard plan.
#include "core/plan/VornDCDefPlanoPadrao_U.h"

#include "core/plan/VornDMDefPlano_U.h"

namespace {
// Gathers the standard-plan variant of the shared definitions description (argument true) and
// hands it to the base constructor, which hides every field but the three listed. Both orders
// start with CODIGOPADRAO, so rows of one plan stay together under either.
TVornConsultaPlano Consulta()
{
    TVornConsultaPlano c{TVornDMDefPlano::DescricaoDefinicoes(true), QStringLiteral("TVornDMDefPlanoPadrao"),
                         {QStringLiteral("TVornDCDefPlanoPadrao"), QStringLiteral("Definição de Contas Padrões"), 40},
                         QStringLiteral("01 Cadastros\\01 Plano de Contas Padrão"),
                         {{QStringLiteral("Conta Contábil"), QStringLiteral("CODIGOPADRAO;CONTACTB")},
                          {QStringLiteral("Tipo de Conta"), QStringLiteral("CODIGOPADRAO;TIPOCONTA")}},
                         QString(),
                         {QStringLiteral("CODIGOPADRAO"), QStringLiteral("CONTACTB"), QStringLiteral("TIPOCONTA")}};
    return c;
}
} // namespace

TVornDCDefPlanoPadrao::TVornDCDefPlanoPadrao() : TVornDCConsultaPlano(Consulta()) {}
