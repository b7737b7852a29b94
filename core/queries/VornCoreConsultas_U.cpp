// Units of subsystem 8 in the VornCore plug-in: the query and statement classes it registers by name.
#include "core/plan/VornCore_U.h"
#include "core/queries/VornDPConsultaBalanceteMovimento_U.h"
#include "core/queries/VornDPConsultaBalancoPatrimonial_U.h"
#include "core/queries/VornDPConsultaConjLcto_U.h"
#include "core/queries/VornDPConsultaDMPL_U.h"
#include "core/queries/VornDPConsultaLcto_U.h"

#include "host/framework/Nutilpacote_U.h"

void AdicionarUnidadesConsultas(TnBiblioteca& biblioteca)
{
    biblioteca.Classe<TVornDPConsultaBalanceteMovimento>(QStringLiteral("VornDPConsultaBalanceteMovimento_U"),
                                                         QStringLiteral("TVornDPConsultaBalanceteMovimento"),
                                                         Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPConsultaBalancoPatrimonial>(QStringLiteral("VornDPConsultaBalancoPatrimonial_U"),
                                                         QStringLiteral("TVornDPConsultaBalancoPatrimonial"),
                                                         Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPConsultaLcto>(QStringLiteral("VornDPConsultaLcto_U"), QStringLiteral("TVornDPConsultaLcto"),
                                           Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPConsultaConjLcto>(QStringLiteral("VornDPConsultaConjLcto_U"),
                                               QStringLiteral("TVornDPConsultaConjLcto"), Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPConsultaDMPL>(QStringLiteral("VornDPConsultaDMPL_U"), QStringLiteral("TVornDPConsultaDMPL"),
                                           Nutilform::TnTipoClasse::Processo);
    biblioteca.Unidade(QStringLiteral("VornRRDMPL_U"), TVornDPConsultaDMPL::RegistrarRelatorio,
                       TVornDPConsultaDMPL::RemoverRelatorio);
}
