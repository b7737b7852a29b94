// Registration of the company-plan utilities.
#include "core/plan/VornRegistroUtilitariosPlano_U.h"

#include "core/plan/VornDCPlEspecCenCusRelac_U.h"
#include "core/plan/VornDCRelacaoLimiteUsuario_U.h"
#include "core/plan/VornDPDefLctoUsu_U.h"
#include "core/plan/VornDMPlEspecCenCusRelac_U.h"
#include "core/plan/VornDPDefPlanoVerifica_U.h"
#include "core/plan/VornDPDuplicarCfgZeramentoCtb_U.h"
#include "core/plan/VornDPDuplicarConfContContab_U.h"
#include "core/plan/VornDPExcluirRatCentroCusto_U.h"
#include "core/plan/VornDPTrocaPlano_U.h"
#include "core/plan/VornDPTrocaPlanoPreVisualiza_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"

// Registers the company-plan utilities with the caller's library: seven processes, two
// consultations and one register. Each call gives the type, its unit and class names as text and
// its kind, and the calls do not depend on one another's results. The process classes have no
// consultation paired with them here.
void RegistrarUtilitariosPlano(TnBiblioteca& b)
{
    using Nutilform::TnTipoClasse;
    b.Classe<TVornDPDefLctoUsu>(QStringLiteral("VornDPDefLctoUsu_U"), QStringLiteral("TVornDPDefLctoUsu"), TnTipoClasse::Processo);
    // This consultation stands alone, with no register of the same name beside it in this
    // function, unlike the cost-centre pair below.
    b.Classe<TVornDCRelacaoLimiteUsuario>(QStringLiteral("VornDCRelacaoLimiteUsuario_U"), QStringLiteral("TVornDCRelacaoLimiteUsuario"),
                                          TnTipoClasse::Consulta);
    b.Classe<TVornDPDefPlanoVerifica>(QStringLiteral("VornDPDefPlanoVerifica_U"), QStringLiteral("TVornDPDefPlanoVerifica"),
                                      TnTipoClasse::Processo);
    b.Classe<TVornDPDuplicarCfgZeramentoCtb>(QStringLiteral("VornDPDuplicarCfgZeramentoCtb_U"),
                                             QStringLiteral("TVornDPDuplicarCfgZeramentoCtb"), TnTipoClasse::Processo);
    // The only register here, followed by its consultation. The two names differ in a single
    // letter, DM against DC, and the kind has to change with it: Cadastro for the first, Consulta
    // for the second.
    b.Classe<TVornDMPlEspecCenCusRelac>(QStringLiteral("VornDMPlEspecCenCusRelac_U"), QStringLiteral("TVornDMPlEspecCenCusRelac"),
                                        TnTipoClasse::Cadastro);
    b.Classe<TVornDCPlEspecCenCusRelac>(QStringLiteral("VornDCPlEspecCenCusRelac_U"), QStringLiteral("TVornDCPlEspecCenCusRelac"),
                                        TnTipoClasse::Consulta);
    b.Classe<TVornDPExcluirRatCentroCusto>(QStringLiteral("VornDPExcluirRatCentroCusto_U"),
                                           QStringLiteral("TVornDPExcluirRatCentroCusto"), TnTipoClasse::Processo);
    b.Classe<TVornDPDuplicarConfContContab>(QStringLiteral("VornDPDuplicarConfContContab_U"),
                                            QStringLiteral("TVornDPDuplicarConfContContab"), TnTipoClasse::Processo);
    // The plan swap and its preview are two classes, each registered as a process of its own. The
    // preview is a Processo as well, not a Consulta, in line with its TVornDP prefix.
    b.Classe<TVornDPTrocaPlano>(QStringLiteral("VornDPTrocaPlano_U"), QStringLiteral("TVornDPTrocaPlano"), TnTipoClasse::Processo);
    b.Classe<TVornDPTrocaPlanoPreVisualiza>(QStringLiteral("VornDPTrocaPlanoPreVisualiza_U"),
                                            QStringLiteral("TVornDPTrocaPlanoPreVisualiza"), TnTipoClasse::Processo);
}
