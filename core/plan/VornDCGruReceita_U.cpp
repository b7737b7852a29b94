// Consultation of the revenue groups.
#include "core/plan/VornDCGruReceita_U.h"

#include "core/plan/VornDMGruReceita_U.h"

// Passes the revenue group register's description to the shared base, which lists the key order
// first and the description order second. With no visible fields named, the register's own
// visibility stays.
TVornDCGruReceita::TVornDCGruReceita()
    : TVornDCConsultaPlano({TVornDMGruReceita::DescricaoGrupo(), QStringLiteral("TVornDMGruReceita"),
                            {QStringLiteral("TVornDCGruReceita"), QStringLiteral("Grupo de Receitas"), 1},
                            QStringLiteral("01 Cadastros\\09 Demonstrações Contábeis\\10 Receitas"),
                            {{QStringLiteral("Descrição do Grupo"), QStringLiteral("DESCRGRURECEITA")}},
                            QStringLiteral("Código do Grupo"), {}})
{
}
