// Consultation of the history groups linked to the accounts of a standard plan.
#include "core/plan/VornDCPlPadGrHistCtb_U.h"

#include "core/plan/VornDMPlPadGrHistCtb_U.h"

// Passes the register of standard-plan account links to the shared base with two orders, by
// account and by history group. No key order is added, because its caption is empty, and field
// visibility stays as the register set it.
TVornDCPlPadGrHistCtb::TVornDCPlPadGrHistCtb()
    : TVornDCConsultaPlano({TVornDMPlPadGrHistCtb::DescricaoLinks(), QStringLiteral("TVornDMPlPadGrHistCtb"),
                            {QStringLiteral("TVornDCPlPadGrHistCtb"), QStringLiteral("Grupo de Históricos para Contas Padrões"), 5},
                            QStringLiteral("01 Cadastros\\13 Históricos Contábeis"),
                            {{QStringLiteral("Conta Contábil"), QStringLiteral("CONTACTB")},
                             {QStringLiteral("Grupo de Histórico"), QStringLiteral("CODIGOGRUPOHISTCTB")}},
                            QString(), {}})
{
}
