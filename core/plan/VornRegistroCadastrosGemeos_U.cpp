// Registration of the registers kept per standard plan and per company.
#include "core/plan/VornRegistroCadastrosGemeos_U.h"

#include "core/plan/VornDCDefPlanoEspec_U.h"
#include "core/plan/VornDCDefPlanoPadrao_U.h"
#include "core/plan/VornDCGruAuditoria_U.h"
#include "core/plan/VornDCGruReceita_U.h"
#include "core/plan/VornDCPlEspGrHistCtb_U.h"
#include "core/plan/VornDCPlEspIndiceSeq_U.h"
#include "core/plan/VornDCPlEspIndice_U.h"
#include "core/plan/VornDCPlEspReceitaSeq_U.h"
#include "core/plan/VornDCPlEspReceita_U.h"
#include "core/plan/VornDCPlEspRegraAudCtbSeq_U.h"
#include "core/plan/VornDCPlEspRegraAudCtb_U.h"
#include "core/plan/VornDCPlPadGrHistCtb_U.h"
#include "core/plan/VornDCPlPadIndiceSeq_U.h"
#include "core/plan/VornDCPlPadIndice_U.h"
#include "core/plan/VornDCPlPadReceitaSeq_U.h"
#include "core/plan/VornDCPlPadReceita_U.h"
#include "core/plan/VornDCPlPadRegraAudCtbSeq_U.h"
#include "core/plan/VornDCPlPadRegraAudCtb_U.h"
#include "core/plan/VornDMDefPlanoEspec_U.h"
#include "core/plan/VornDMDefPlanoPadrao_U.h"
#include "core/plan/VornDMGruAuditoria_U.h"
#include "core/plan/VornDMGruReceita_U.h"
#include "core/plan/VornDMPlEspGrHistCtb_U.h"
#include "core/plan/VornDMPlEspIndiceSeq_U.h"
#include "core/plan/VornDMPlEspIndice_U.h"
#include "core/plan/VornDMPlEspReceitaSeq_U.h"
#include "core/plan/VornDMPlEspReceita_U.h"
#include "core/plan/VornDMPlEspRegraAudCtbSeq_U.h"
#include "core/plan/VornDMPlEspRegraAudCtb_U.h"
#include "core/plan/VornDMPlPadGrHistCtb_U.h"
#include "core/plan/VornDMPlPadIndiceSeq_U.h"
#include "core/plan/VornDMPlPadIndice_U.h"
#include "core/plan/VornDMPlPadReceitaSeq_U.h"
#include "core/plan/VornDMPlPadReceita_U.h"
#include "core/plan/VornDMPlPadRegraAudCtbSeq_U.h"
#include "core/plan/VornDMPlPadRegraAudCtb_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"

// Makes the twin plan registers known to the library the caller passes in, with one Classe call
// per class. Each call ties a C++ type, given as the template argument, to its unit name and class
// name as text and to a kind: Cadastro for the TVornDM classes, Consulta for the TVornDC ones. The
// calls come in pairs, the register first and its consultation next, and no call uses the result
// of another. The function keeps no state of its own, so its whole effect is on the library.
void RegistrarCadastrosGemeos(TnBiblioteca& b)
{
    using Nutilform::TnTipoClasse;
    // The compiler checks the template argument but neither of the two texts. The unit text is the
    // class text without its leading T and with _U at the end, so TVornDMPlPadIndice goes with
    // VornDMPlPadIndice_U. A slip in a text still builds, so compare all three when adding or
    // copying a line.
    b.Classe<TVornDMPlPadIndice>(QStringLiteral("VornDMPlPadIndice_U"), QStringLiteral("TVornDMPlPadIndice"), TnTipoClasse::Cadastro);
    b.Classe<TVornDCPlPadIndice>(QStringLiteral("VornDCPlPadIndice_U"), QStringLiteral("TVornDCPlPadIndice"), TnTipoClasse::Consulta);
    // Lines are registered apart from their heads and have a consultation of their own. Head and
    // line, each as register and consultation, on the standard and the company side, make eight
    // classes, matching the eight class entries of TVornMembroGemeo from pad to espSeqCons.
    b.Classe<TVornDMPlPadIndiceSeq>(QStringLiteral("VornDMPlPadIndiceSeq_U"), QStringLiteral("TVornDMPlPadIndiceSeq"), TnTipoClasse::Cadastro);
    b.Classe<TVornDCPlPadIndiceSeq>(QStringLiteral("VornDCPlPadIndiceSeq_U"), QStringLiteral("TVornDCPlPadIndiceSeq"), TnTipoClasse::Consulta);
    // The company side repeats the four standard calls with Esp in place of Pad.
    // TVornClasseGemeo::nome carries class names as text too, so renaming a class means changing
    // the type, the texts here and the descriptor's entry together.
    b.Classe<TVornDMPlEspIndice>(QStringLiteral("VornDMPlEspIndice_U"), QStringLiteral("TVornDMPlEspIndice"), TnTipoClasse::Cadastro);
    b.Classe<TVornDCPlEspIndice>(QStringLiteral("VornDCPlEspIndice_U"), QStringLiteral("TVornDCPlEspIndice"), TnTipoClasse::Consulta);
    b.Classe<TVornDMPlEspIndiceSeq>(QStringLiteral("VornDMPlEspIndiceSeq_U"), QStringLiteral("TVornDMPlEspIndiceSeq"), TnTipoClasse::Cadastro);
    b.Classe<TVornDCPlEspIndiceSeq>(QStringLiteral("VornDCPlEspIndiceSeq_U"), QStringLiteral("TVornDCPlEspIndiceSeq"), TnTipoClasse::Consulta);
    // The audit group is a single pair: it has no Pad and Esp variants and no line classes, so the
    // eight-class pattern does not apply to it.
    b.Classe<TVornDMGruAuditoria>(QStringLiteral("VornDMGruAuditoria_U"), QStringLiteral("TVornDMGruAuditoria"), TnTipoClasse::Cadastro);
    b.Classe<TVornDCGruAuditoria>(QStringLiteral("VornDCGruAuditoria_U"), QStringLiteral("TVornDCGruAuditoria"), TnTipoClasse::Consulta);
    // The audit rules follow the same eight-call pattern as the indices, in the same order:
    // standard head, standard lines, company head, company lines. Keeping that order makes a
    // forgotten class easy to spot by comparing the blocks.
    b.Classe<TVornDMPlPadRegraAudCtb>(QStringLiteral("VornDMPlPadRegraAudCtb_U"), QStringLiteral("TVornDMPlPadRegraAudCtb"), TnTipoClasse::Cadastro);
    b.Classe<TVornDCPlPadRegraAudCtb>(QStringLiteral("VornDCPlPadRegraAudCtb_U"), QStringLiteral("TVornDCPlPadRegraAudCtb"), TnTipoClasse::Consulta);
    b.Classe<TVornDMPlPadRegraAudCtbSeq>(QStringLiteral("VornDMPlPadRegraAudCtbSeq_U"), QStringLiteral("TVornDMPlPadRegraAudCtbSeq"), TnTipoClasse::Cadastro);
    b.Classe<TVornDCPlPadRegraAudCtbSeq>(QStringLiteral("VornDCPlPadRegraAudCtbSeq_U"), QStringLiteral("TVornDCPlPadRegraAudCtbSeq"), TnTipoClasse::Consulta);
    b.Classe<TVornDMPlEspRegraAudCtb>(QStringLiteral("VornDMPlEspRegraAudCtb_U"), QStringLiteral("TVornDMPlEspRegraAudCtb"), TnTipoClasse::Cadastro);
    b.Classe<TVornDCPlEspRegraAudCtb>(QStringLiteral("VornDCPlEspRegraAudCtb_U"), QStringLiteral("TVornDCPlEspRegraAudCtb"), TnTipoClasse::Consulta);
    b.Classe<TVornDMPlEspRegraAudCtbSeq>(QStringLiteral("VornDMPlEspRegraAudCtbSeq_U"), QStringLiteral("TVornDMPlEspRegraAudCtbSeq"), TnTipoClasse::Cadastro);
    b.Classe<TVornDCPlEspRegraAudCtbSeq>(QStringLiteral("VornDCPlEspRegraAudCtbSeq_U"), QStringLiteral("TVornDCPlEspRegraAudCtbSeq"), TnTipoClasse::Consulta);
    // Like the audit group, the revenue group is one register and one consultation shared by
    // neither side's naming, and it precedes the eight classes of its member.
    b.Classe<TVornDMGruReceita>(QStringLiteral("VornDMGruReceita_U"), QStringLiteral("TVornDMGruReceita"), TnTipoClasse::Cadastro);
    b.Classe<TVornDCGruReceita>(QStringLiteral("VornDCGruReceita_U"), QStringLiteral("TVornDCGruReceita"), TnTipoClasse::Consulta);
    // The third of the blocks with eight classes. A further member of the family described by
    // TVornMembroGemeo would need a block like this one, besides its own descriptor function.
    b.Classe<TVornDMPlPadReceita>(QStringLiteral("VornDMPlPadReceita_U"), QStringLiteral("TVornDMPlPadReceita"), TnTipoClasse::Cadastro);
    b.Classe<TVornDCPlPadReceita>(QStringLiteral("VornDCPlPadReceita_U"), QStringLiteral("TVornDCPlPadReceita"), TnTipoClasse::Consulta);
    b.Classe<TVornDMPlPadReceitaSeq>(QStringLiteral("VornDMPlPadReceitaSeq_U"), QStringLiteral("TVornDMPlPadReceitaSeq"), TnTipoClasse::Cadastro);
    b.Classe<TVornDCPlPadReceitaSeq>(QStringLiteral("VornDCPlPadReceitaSeq_U"), QStringLiteral("TVornDCPlPadReceitaSeq"), TnTipoClasse::Consulta);
    b.Classe<TVornDMPlEspReceita>(QStringLiteral("VornDMPlEspReceita_U"), QStringLiteral("TVornDMPlEspReceita"), TnTipoClasse::Cadastro);
    b.Classe<TVornDCPlEspReceita>(QStringLiteral("VornDCPlEspReceita_U"), QStringLiteral("TVornDCPlEspReceita"), TnTipoClasse::Consulta);
    b.Classe<TVornDMPlEspReceitaSeq>(QStringLiteral("VornDMPlEspReceitaSeq_U"), QStringLiteral("TVornDMPlEspReceitaSeq"), TnTipoClasse::Cadastro);
    b.Classe<TVornDCPlEspReceitaSeq>(QStringLiteral("VornDCPlEspReceitaSeq_U"), QStringLiteral("TVornDCPlEspReceitaSeq"), TnTipoClasse::Consulta);
    // The history groups exist on both sides but have no line classes registered here, so two
    // pairs are enough. They have no descriptor function in VornMembroGemeo either.
    b.Classe<TVornDMPlPadGrHistCtb>(QStringLiteral("VornDMPlPadGrHistCtb_U"), QStringLiteral("TVornDMPlPadGrHistCtb"), TnTipoClasse::Cadastro);
    b.Classe<TVornDCPlPadGrHistCtb>(QStringLiteral("VornDCPlPadGrHistCtb_U"), QStringLiteral("TVornDCPlPadGrHistCtb"), TnTipoClasse::Consulta);
    b.Classe<TVornDMPlEspGrHistCtb>(QStringLiteral("VornDMPlEspGrHistCtb_U"), QStringLiteral("TVornDMPlEspGrHistCtb"), TnTipoClasse::Cadastro);
    b.Classe<TVornDCPlEspGrHistCtb>(QStringLiteral("VornDCPlEspGrHistCtb_U"), QStringLiteral("TVornDCPlEspGrHistCtb"), TnTipoClasse::Consulta);
    // The account definitions also take two pairs, but their names end in PlanoPadrao and
    // PlanoEspec instead of starting with PlPad and PlEsp, so a search for those prefixes does not
    // find them.
    b.Classe<TVornDMDefPlanoPadrao>(QStringLiteral("VornDMDefPlanoPadrao_U"), QStringLiteral("TVornDMDefPlanoPadrao"), TnTipoClasse::Cadastro);
    b.Classe<TVornDCDefPlanoPadrao>(QStringLiteral("VornDCDefPlanoPadrao_U"), QStringLiteral("TVornDCDefPlanoPadrao"), TnTipoClasse::Consulta);
    b.Classe<TVornDMDefPlanoEspec>(QStringLiteral("VornDMDefPlanoEspec_U"), QStringLiteral("TVornDMDefPlanoEspec"), TnTipoClasse::Cadastro);
    b.Classe<TVornDCDefPlanoEspec>(QStringLiteral("VornDCDefPlanoEspec_U"), QStringLiteral("TVornDCDefPlanoEspec"), TnTipoClasse::Consulta);
}
