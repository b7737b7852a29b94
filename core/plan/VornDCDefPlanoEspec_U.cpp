// Consultation of the account definitions of a company.
#include "core/plan/VornDCDefPlanoEspec_U.h"

#include "core/plan/VornDMDefPlano_U.h"

namespace {
// Gathers the company variant of the shared definitions description (argument false), two orders
// and the three fields left visible, and hands them to the base constructor. The empty order
// caption means no key order is added.
TVornConsultaPlano Consulta()
{
    TVornConsultaPlano c{TVornDMDefPlano::DescricaoDefinicoes(false), QStringLiteral("TVornDMDefPlanoEspec"),
                         {QStringLiteral("TVornDCDefPlanoEspec"), QStringLiteral("Definição de Contas Específicas"), 30},
                         QStringLiteral("01 Cadastros\\02 Plano de Contas Específico"),
                         {{QStringLiteral("Conta Contábil"), QStringLiteral("CONTACTB")},
                          {QStringLiteral("Tipo de Conta"), QStringLiteral("TIPOCONTA")}},
                         QString(),
                         {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CONTACTB"), QStringLiteral("TIPOCONTA")}};
    return c;
}
} // namespace

TVornDCDefPlanoEspec::TVornDCDefPlanoEspec() : TVornDCConsultaPlano(Consulta())
{
    // Set after the base constructor, which replaces the whole menu and takes no package from the
    // struct.
    Descricao.menu.pacote = QStringLiteral("Chart");
}
