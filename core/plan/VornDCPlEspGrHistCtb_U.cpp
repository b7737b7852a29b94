// Consultation of the history groups linked to the accounts of a company.
#include "core/plan/VornDCPlEspGrHistCtb_U.h"

#include "core/plan/VornDMPlEspGrHistCtb_U.h"

// Passes the register of company account links to the shared base with two orders, by account and
// by history group. The empty caption leaves out a key order, and the empty field list keeps the
// register's visibility.
TVornDCPlEspGrHistCtb::TVornDCPlEspGrHistCtb()
    : TVornDCConsultaPlano({TVornDMPlEspGrHistCtb::DescricaoLinks(), QStringLiteral("TVornDMPlEspGrHistCtb"),
                            {QStringLiteral("TVornDCPlEspGrHistCtb"), QStringLiteral("Grupo de Históricos para Contas Específicas"), 6},
                            QStringLiteral("01 Cadastros\\13 Históricos Contábeis"),
                            {{QStringLiteral("Conta Contábil"), QStringLiteral("CONTACTB")},
                             {QStringLiteral("Grupo de Histórico"), QStringLiteral("CODIGOGRUPOHISTCTB")}},
                            QString(), {}})
{
}
