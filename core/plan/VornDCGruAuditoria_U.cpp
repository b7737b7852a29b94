// Consultation of the audit rule groups.
#include "core/plan/VornDCGruAuditoria_U.h"

#include "core/plan/VornDMGruAuditoria_U.h"

// Passes the group register's description to the shared base, which puts the key order, captioned
// Código do Grupo, ahead of the description order. The empty last list keeps the register's own
// field visibility.
TVornDCGruAuditoria::TVornDCGruAuditoria()
    : TVornDCConsultaPlano({TVornDMGruAuditoria::DescricaoGrupo(), QStringLiteral("TVornDMGruAuditoria"),
                            {QStringLiteral("TVornDCGruAuditoria"), QStringLiteral("Grupo de Regras de Auditoria"), 1},
                            QStringLiteral("01 Cadastros\\05 -Auditoria"),
                            {{QStringLiteral("Descrição do Grupo"), QStringLiteral("DESCRGRUAUDITORIA")}},
                            QStringLiteral("Código do Grupo"), {}})
{
}
