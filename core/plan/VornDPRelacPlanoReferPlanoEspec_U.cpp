// Relation of a company plan's accounts to one of its referential plans.
#include "core/plan/VornDPRelacPlanoReferPlanoEspec_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NAction_U.h"

namespace {
const QString kParamEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kCfg = QStringLiteral("CFGEMPRESACTBPLREFER");

// Starts with a line break because it is appended to an error sentence.
QString ParaConfigurar()
{
    return QStringLiteral("\r\nPara configurar acesse o menu \"")
        + Wosfuncoes_u::GetMenuAction(QStringLiteral("actTVornDMCfgEmpresaCtbPlRefer")) + QLatin1Char('"');
}
} // namespace

TVornDPRelacPlanoReferPlanoEspec::TVornDPRelacPlanoReferPlanoEspec()
    : TVornDPRelacPlanoReferBase(
          TnDefParam(kParamEmpresa, QStringLiteral("Empresa")).Requerido().Dicionario(QStringLiteral("CODIGOEMPRESA")),
          QStringLiteral("Relacionar Plano Específico / Plano Referencial"))
{
}

void TVornDPRelacPlanoReferPlanoEspec::ValidarDado()
{
    // Must run first: the base method resets the company code to 0, and the checks below need the
    // value set right after it.
    TVornDPRelacPlanoReferBase::ValidarDado();
    FCodigoEmpresaPlanoEspec = CodigoDaChave(QStringLiteral("Valor inválido para código da empresa!"));
    // Asks for any plan of the company before asking for the chosen one, so that each case gets
    // its own message on its own parameter.
    if (!Nutildb::PegarTemRegistro(kCfg, QStringLiteral("CODIGOPLANOREFER"), QStringLiteral("CODIGOEMPRESA = :empresa"),
                                   {{QStringLiteral("empresa"), FCodigoEmpresaPlanoEspec}}))
        throw EnParam(kParamEmpresa,
                      QStringLiteral("Não existe Plano referencial configurado para esta empresa!") + ParaConfigurar());
    if (!PlanoReferConfigurado())
        throw EnParam(QStringLiteral("pCodigoPlanoRefer"),
                      QStringLiteral("Plano referencial não configurado para esta empresa!") + ParaConfigurar());
}

bool TVornDPRelacPlanoReferPlanoEspec::PlanoReferConfigurado() const
{
    // Depends on the company code already stored by ValidarDado, while the plan is read straight
    // from the parameter.
    return Nutildb::PegarTemRegistro(kCfg, QStringLiteral("CODIGOPLANOREFER"),
                                     QStringLiteral("CODIGOEMPRESA = :empresa and CODIGOPLANOREFER = :plano"),
                                     {{QStringLiteral("empresa"), FCodigoEmpresaPlanoEspec},
                                      {QStringLiteral("plano"), ParametroInteiro(QStringLiteral("pCodigoPlanoRefer"))}});
}

QString TVornDPRelacPlanoReferPlanoEspec::FiltroRelac(const QString& alias, QVariantMap& params) const
{
    // Adds the company to `params` and yields the placeholder text used in the condition.
    const QString empresa = Nutilinclusao::NovoParametro(params, FCodigoEmpresaPlanoEspec, QStringLiteral("cfgEmpresa"));
    // Limits load and delete to plans configured for the company. The alias, as in "R.", is needed
    // inside the sub-query: an unqualified CODIGOPLANOREFER there would mean C's own column and
    // compare it with itself.
    return QStringLiteral(" and %1CODIGOPLANOREFER in (select C.CODIGOPLANOREFER from CFGEMPRESACTBPLREFER C where "
                          "C.CODIGOPLANOREFER = %1CODIGOPLANOREFER and C.CODIGOEMPRESA = %2)")
        .arg(alias, empresa);
}
