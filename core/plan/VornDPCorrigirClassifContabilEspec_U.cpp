// Re-cut of a company's own chart to the non-current groups.
#include "core/plan/VornDPCorrigirClassifContabilEspec_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"

namespace {
// The six parameters of the two sides that may stay blank for a company: new account, group
// classification and groups to move. The permanent group and the two deletion lists keep the
// requirement AdicionarParametros gave them.
const char* const kOpcionais[] = {"pCodigoContabilAtivoNReali",   "pClassifGrupoAtivoNReali",   "pGruposAtivo",
                                  "pCodigoContabilPassivoNReali", "pClassifGrupoPassivoNReali", "pGruposPassivo"};

// The condition is captured by value because the lookup event fires long after this function has
// returned. It is added to a filter already present instead of replacing it.
void Filtrar(Nutilform::TnForm* form, const QString& alias, const QString& condicao)
{
    form->Eventos().SetOnFiltroLookup(alias, [condicao](const QString&, QString& filtro) {
        filtro = filtro.trimmed().isEmpty() ? condicao : filtro + QStringLiteral(" and ") + condicao;
    });
}
} // namespace

TVornDPCorrigirClassifContabilEspec::TVornDPCorrigirClassifContabilEspec()
{
    CaptionProcesso = QStringLiteral("Manutenção das Classificações Contábeis Plano Específico");
    Menu.caption = CaptionProcesso;
    Menu.indice = 180;
    AdicionarParametros(QStringLiteral("CONTACTB"), QStringLiteral("TVornDCPlanoEspec"));
}

// Table, owner column, table that holds the masks, register and consultation. The base class
// builds its SQL from these, so here the owner of a row is a company.
TnPlanoCorrigir TVornDPCorrigirClassifContabilEspec::Plano()
{
    return {QStringLiteral("PLANOESPEC"), QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CFGPLANOESPEC"),
            QStringLiteral("TVornDMPlanoEspec"), QStringLiteral("TVornDCPlanoEspec")};
}

// FContaPadrao, the owner code used by the base class, holds the company code in this class. Each
// stage calls this again, so the run follows the company active at validation.
void TVornDPCorrigirClassifContabilEspec::CarregarEmpresa()
{
    FContaPadrao = StrToIntDef(ExternalVar(QStringLiteral("gCodigoEmpresaAtiva")).trimmed(), 0);
    // Cleared before the query, so a company without a standard plan ends with 0, which means no
    // limit, and not with the previous company's value.
    FContaCtbLimite = 0;
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select P.CONTAFINAL from CFGEMPRESACTB E join CFGPLANOPADRAO P on P.CODIGOPADRAO = E.CODIGOPADRAO "
                       "where E.CODIGOEMPRESA = :e"),
        {{QStringLiteral("e"), FContaPadrao}});
    if (c->Next())
        FContaCtbLimite = c->Value(0).toLongLong();
}

void TVornDPCorrigirClassifContabilEspec::AntesConfigurar(Nutilform::TnForm* form)
{
    TVornDPCorrigirClassifContabil::AntesConfigurar(form);
    CarregarEmpresa();
    // A company without a CFGEMPRESACTB row returns here and keeps all parameters required.
    if (!Nutildb::PegarTemRegistro(QStringLiteral("CFGEMPRESACTB"), QStringLiteral("CODIGOEMPRESA"),
                                   QStringLiteral("CODIGOEMPRESA = :e"), {{QStringLiteral("e"), FContaPadrao}}))
        return;
    for (const char* alias : kOpcionais)
        npqPowerParam.Param(QLatin1String(alias)).SetRequerido(false);
}

void TVornDPCorrigirClassifContabilEspec::DepoisConfigurar(Nutilform::TnForm* form)
{
    CarregarEmpresa();
    TVornDPCorrigirClassifContabil::DepoisConfigurar(form);
    if (!form)
        return;
    Filtrar(form, QStringLiteral("pCoigoContGrupoAtivoPerm"), QStringLiteral("CLASSIFCONTA like '1%' "));
    Filtrar(form, QStringLiteral("pContasAtivoExcluir"), QStringLiteral("CLASSIFCONTA like '1%' "));
    Filtrar(form, QStringLiteral("pContasPassivoExcluir"), QStringLiteral("CLASSIFCONTA like '2%' "));
}

// Offers the same accounts that PegarContas will later read through LimiteConta: with CONTAFINAL
// 5000, account 5000 is hidden and 5001 is the first one offered.
void TVornDPCorrigirClassifContabilEspec::DoDepoisCriarFiltro(const QString&, QString& filtro)
{
    if (FContaCtbLimite == 0)
        return;
    const QString limite = QStringLiteral("CONTACTB > %1").arg(FContaCtbLimite);
    filtro = filtro.trimmed().isEmpty() ? limite : filtro + QStringLiteral(" and ") + limite;
}

void TVornDPCorrigirClassifContabilEspec::ValidarDado()
{
    TVornDPCorrigirClassifContabil::ValidarDado();
    CarregarEmpresa();
    LerParametros();
    // Two blank codes are both read as 0 and so are equal too: this check also demands that at
    // least one side be filled in.
    if (FContaCtbAtivo == FContaCtbPassivo)
        throw EnParam(QStringLiteral("pCodigoContabilAtivoNReali"), Woconsts::VornSCorrigirClassifCodigosIguais());
    // A side takes part when its account code was given; from then on its classification and its
    // groups are mandatory, which the four checks below enforce.
    FAlteraAtivo = FContaCtbAtivo != 0;
    FAlteraPassivo = FContaCtbPassivo != 0;
    if (FAlteraAtivo && FClassifGrupoAtivo.isEmpty())
        throw EnParam(QStringLiteral("pClassifGrupoAtivoNReali"),
                      QStringLiteral("Classificação para grupo Ativo Não Circulante é obrigatório ao inserir a conta para Ativo"));
    if (FAlteraPassivo && FClassifGrupoPassivo.isEmpty())
        throw EnParam(QStringLiteral("pClassifGrupoPassivoNReali"),
                      QStringLiteral("Classificação para grupo Passivo Não Circulante é obrigatório ao inserir a conta para "
                                     "Passivo"));
    if (FAlteraAtivo && FGruposMudarAtivo.isEmpty())
        throw EnParam(QStringLiteral("pGruposAtivo"),
                      QStringLiteral("Grupos a alterar do Ativo é obrigatório ao inserir a conta para Ativo"));
    if (FAlteraPassivo && FGruposMudarPassivo.isEmpty())
        throw EnParam(QStringLiteral("pGruposPassivo"),
                      QStringLiteral("Grupos a alterar do Passivo é obrigatório ao inserir a conta para Passivo"));
}

// An account that is already in the chart is kept as it is. PegarContas leaves it out of the move,
// and AtualizarContasCTB gives it the group classification at the end of its side.
void TVornDPCorrigirClassifContabilEspec::InserirContaCtb(qint64 conta, const QString& classif, int natureza)
{
    if (ExisteContaCtb(FContaPadrao, conta))
        return;
    InserirPeloCadastro(Plano().cadastro, QStringLiteral("CODIGOEMPRESA"), FContaPadrao, conta, classif, natureza, false);
}
