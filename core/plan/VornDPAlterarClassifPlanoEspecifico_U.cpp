// Change of the group masks of a company's own plan.
#include "core/plan/VornDPAlterarClassifPlanoEspecifico_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDMGlobal_U.h"

namespace {
// Re-cuts a company's own plan in two modes, chosen by a hidden parameter. Interactively the owner
// is the active company, and ValidarDado refuses one that is tied to a standard plan or has no
// stored masks. Headless, the owner comes from the company parameter, those refusals are skipped
// and CondicaoLinhas narrows the rows.
const QString kAutomatico = QStringLiteral("pAtualizandoEmpresaPlano");
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
} // namespace

TVornDPAlterarClassifPlanoEspecifico::TVornDPAlterarClassifPlanoEspecifico()
    : TVornDPAlterarClassifPlano({Woconsts::TPlano::Espec, QStringLiteral("CFGPLANOESPEC"), QStringLiteral("CODIGOEMPRESA"),
                                  QStringLiteral("PLANOESPEC"), QStringLiteral("CONTACTB"), QStringLiteral("CLASSIFCONTA")})
{
    CaptionProcesso = QStringLiteral("Alterar Estrutura do Plano de Contas Específico");
    Menu.caption = CaptionProcesso;
    npqPowerParam.Add(TnDefParam(kEmpresa, QString()).Dicionario(QStringLiteral("CODIGOEMPRESA")).Oculto());
    AdicionarParametrosMascara(QStringLiteral("do plano de contas desta empresa"));
    // The default 0 keeps a run interactive; only the value 1 makes it headless.
    npqPowerParam.Add(TnDefParam(kAutomatico, QString(), TnTipoParam::Texto, QStringLiteral("0"))
                          .Dicionario(QStringLiteral("DICSIMNAO"))
                          .Oculto());
    SetMsgTreeExibir(true);
}

bool TVornDPAlterarClassifPlanoEspecifico::Automatico()
{
    return npqPowerParam.Param(kAutomatico).GetAsString().trimmed() == QLatin1String("1");
}

int TVornDPAlterarClassifPlanoEspecifico::Dono()
{
    const QString empresa = Automatico() ? npqPowerParam.Param(kEmpresa).GetAsString()
                                         : ExternalVar(QStringLiteral("gCodigoEmpresaAtiva"));
    return StrToIntDef(empresa.trimmed(), 0);
}

void TVornDPAlterarClassifPlanoEspecifico::ValidarDado()
{
    TVornDPAlterarClassifPlano::ValidarDado();
    const int empresa = Dono();
    const bool configurada = LerMascarasAtuais(empresa);
    // The refusals below are for the interactive run: headless, a company tied to a standard plan
    // is the expected case.
    if (Automatico())
        return;
    // Null and 0 both mean no standard plan, so only another code blocks the change.
    if (Nutildb::PegarTemRegistro(QStringLiteral("CFGEMPRESACTB"), QStringLiteral("CODIGOEMPRESA"),
                                  QStringLiteral("CODIGOEMPRESA = :e and CODIGOPADRAO is not null and CODIGOPADRAO <> 0"),
                                  {{QStringLiteral("e"), empresa}}))
        throw Exception(Woconsts::VornSAlterarEstrPEspecUtilizaPPadrao());
    if (!configurada)
        throw Exception(Woconsts::VornSAlterarEstrPEspecInexistente());
}

QString TVornDPAlterarClassifPlanoEspecifico::CondicaoLinhas(QVariantMap& params)
{
    if (!Automatico())
        return QString();
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select P.CONTAINICIAL, P.CONTAFINAL from CFGEMPRESACTB E join CFGPLANOPADRAO P on "
                       "P.CODIGOPADRAO = E.CODIGOPADRAO where E.CODIGOEMPRESA = :e"),
        {{QStringLiteral("e"), Dono()}});
    // Without a row or with a null bound the range is unknown, and no condition is added.
    if (!c->Next() || c->Value(0).isNull() || c->Value(1).isNull())
        return QString();
    params.insert(QStringLiteral("ini"), c->Value(0).toLongLong());
    params.insert(QStringLiteral("fim"), c->Value(1).toLongLong());
    // With a range of 1000 to 1999, accounts 999 and 2000 are re-cut while 1000 and 1999 are left
    // alone. The parentheses keep the or together when Selecionar appends this after an and.
    return QStringLiteral("(CONTACTB < :ini or CONTACTB > :fim)");
}
