// Re-cut of a standard chart and of its companies' charts to the non-current groups.
#include "core/plan/VornDPCorrigirClassifContabilPadrao_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutilreferencia_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilform_U.h"

#include <QScopeGuard>

namespace {
const QString kPlano = QStringLiteral("pCodigoPlanoPadrao");
const QString kPlanoEspec = QStringLiteral("PLANOESPEC");
const QString kEmpresa = QStringLiteral("CODIGOEMPRESA");

// Pads to six digits, so 2 becomes "000002"; a longer code is kept whole.
QString Codigo6(qint64 codigo) { return QString::number(codigo).rightJustified(6, QLatin1Char('0')); }

// Appends a condition to a lookup filter in place. A blank condition leaves the filter untouched,
// so no dangling "and" is produced.
void Juntar(QString& filtro, const QString& condicao)
{
    if (condicao.trimmed().isEmpty())
        return;
    filtro = filtro.trimmed().isEmpty() ? condicao : filtro + QStringLiteral(" and ") + condicao;
}
} // namespace

QString TVornDPCorrigirClassifContabilPadrao::TnEmpresaPlano::Texto() const
{
    return Codigo6(codigo) + QStringLiteral(" - ") + nome;
}

TVornDPCorrigirClassifContabilPadrao::TVornDPCorrigirClassifContabilPadrao()
{
    CaptionProcesso = QStringLiteral("Manutenção das Classificações Contábeis Plano Padrão");
    Menu.caption = CaptionProcesso;
    Menu.indice = 170;
    Menu.separador = true;
    npqPowerParam.Add(TnDefParam(kPlano, QStringLiteral("Código do plano padrão"), TnTipoParam::Inteiro)
                          .Dicionario(QStringLiteral("CodigoPadrao"))
                          .Requerido());
    AdicionarParametros(QStringLiteral("CONTACTBPADRAO"), QStringLiteral("TVornDCPlanoPadrao"));
}

// For the base class the owner of a row is the standard plan's code. The companies' rows are
// reached by naming PLANOESPEC explicitly, or through m_empresaRecorte.
TnPlanoCorrigir TVornDPCorrigirClassifContabilPadrao::Plano()
{
    return {QStringLiteral("PLANOPADRAO"), QStringLiteral("CODIGOPADRAO"), QStringLiteral("CFGPLANOPADRAO"),
            QStringLiteral("TVornDMPlanoPadrao"), QStringLiteral("TVornDCPlanoPadrao")};
}

void TVornDPCorrigirClassifContabilPadrao::AtualizarTelas()
{
    TVornDPCorrigirClassifContabil::AtualizarTelas();
    // the companies' charts were re-cut along
    for (const char* classe : {"TVornDMPlanoEspec", "TVornDCPlanoEspec"})
        Nutilform::AtualizarDM(QLatin1String(classe));
}

// The plan typed on the form so far, as text; empty while the parameter is absent or blank, in
// which case the lookups are not narrowed by plan.
QString TVornDPCorrigirClassifContabilPadrao::Plano_() const
{
    const TnParam* p = npqPowerParam.VerificaParametro(kPlano);
    return p ? p->GetAsString().trimmed() : QString();
}

void TVornDPCorrigirClassifContabilPadrao::DepoisConfigurar(Nutilform::TnForm* form)
{
    TVornDPCorrigirClassifContabil::DepoisConfigurar(form);
    if (!form)
        return;
    // The plan is read inside the event, each time a lookup asks for its filter, so a plan changed
    // on the open form takes effect at once. For group "1" the text becomes "CLASSIFCONTA like
    // '1%' ", followed by the plan condition when there is one.
    auto filtrar = [this, form](const QString& alias, const QString& grupo) {
        form->Eventos().SetOnFiltroLookup(alias, [this, grupo](const QString&, QString& filtro) {
            QString condicao = QStringLiteral("CLASSIFCONTA like '%1%' ").arg(grupo);
            // The text goes through a number before it enters the SQL: what does not convert
            // becomes plan 0.
            if (const QString plano = Plano_(); !plano.isEmpty())
                condicao += QStringLiteral("and CODIGOPADRAO = ") + QString::number(StrToIntDef(plano, 0));
            Juntar(filtro, condicao);
        });
    };
    filtrar(QStringLiteral("pCoigoContGrupoAtivoPerm"), QStringLiteral("1"));
    filtrar(QStringLiteral("pContasAtivoExcluir"), QStringLiteral("1"));
    filtrar(QStringLiteral("pContasPassivoExcluir"), QStringLiteral("2"));
}

void TVornDPCorrigirClassifContabilPadrao::DoDepoisCriarFiltro(const QString&, QString& filtro)
{
    if (const QString plano = Plano_(); !plano.isEmpty())
        Juntar(filtro, QStringLiteral("CODIGOPADRAO = ") + QString::number(StrToIntDef(plano, 0)));
}

// FContaPadrao must be set before the two existence checks, which look in that plan. Here both
// group accounts must be new, unlike in a company's own chart, where an existing account is
// accepted.
void TVornDPCorrigirClassifContabilPadrao::ValidarDado()
{
    TVornDPCorrigirClassifContabil::ValidarDado();
    FContaPadrao = npqPowerParam.Param(kPlano).GetAsInteger(0);
    LerParametros();
    if (ExisteContaCtb(FContaPadrao, FContaCtbAtivo))
        throw EnParam(QStringLiteral("pCodigoContabilAtivoNReali"),
                      QStringLiteral("O código contábil do ativo não realizável deve ser um código não existente no plano!"));
    if (ExisteContaCtb(FContaPadrao, FContaCtbPassivo))
        throw EnParam(QStringLiteral("pCodigoContabilPassivoNReali"),
                      QStringLiteral("O código contábil do passivo não realizável deve ser um código não existente no plano!"));
    if (FContaCtbAtivo == FContaCtbPassivo)
        throw EnParam(QStringLiteral("pCodigoContabilAtivoNReali"), Woconsts::VornSCorrigirClassifCodigosIguais());
    // Both sides run in a standard plan, since all of their parameters are required here.
    FAlteraAtivo = true;
    FAlteraPassivo = true;
}

void TVornDPCorrigirClassifContabilPadrao::Executar()
{
    // The company list belongs to one run. Clearing it on every exit, cancellation and exceptions
    // included, makes the next run read the companies of the plan chosen then.
    const auto fim = qScopeGuard([this] {
        cdsEmpresasEspec.clear();
        m_empresasCarregadas = false;
        m_empresaRecorte = 0;
    });
    // Two sides times two phases, the standard plan and then the companies, each advanced by
    // AntesAlterarLado or DepoisAlterarLado. A side that is rolled back skips its second step.
    SetProgressoTotal(4, QStringLiteral("Atualizando Planos"));
    TVornDPCorrigirClassifContabil::Executar();
}

void TVornDPCorrigirClassifContabilPadrao::InserirContaCtb(qint64 conta, const QString& classif, int natureza)
{
    InserirPeloCadastro(Plano().cadastro, QStringLiteral("CODIGOPADRAO"), FContaPadrao, conta, classif, natureza, false);
}

// ReorganizarGrupoPermanente in the base class saves through this virtual method. m_empresaRecorte
// therefore decides whether the same algorithm writes to PLANOPADRAO or to the company's
// PLANOESPEC.
void TVornDPCorrigirClassifContabilPadrao::GravarContas(const QList<TnContaCorrigir>& contas)
{
    if (m_empresaRecorte == 0)
        TVornDPCorrigirClassifContabil::GravarContas(contas);
    else
        GravarContasEm(kPlanoEspec, kEmpresa, contas);
}

// A company's new third-level numbers are free in its own chart as well as in the standard plan.
bool TVornDPCorrigirClassifContabilPadrao::ExisteClassificacao(int dono, const QString& classif, bool descendentes)
{
    // While a company is being re-cut the received owner code is not used: the plan is looked up
    // by FContaPadrao and the company by m_empresaRecorte.
    if (m_empresaRecorte == 0)
        return TVornDPCorrigirClassifContabil::ExisteClassificacao(dono, classif, descendentes);
    return TVornDPCorrigirClassifContabil::ExisteClassificacao(FContaPadrao, classif, descendentes)
        || ExisteClassificacaoEm(kPlanoEspec, kEmpresa, m_empresaRecorte, classif, descendentes);
}

void TVornDPCorrigirClassifContabilPadrao::AntesAlterarLado(const TnLadoCorrigir& lado)
{
    IncProgressoTotal(lado.natureza > 0 ? QStringLiteral("Atualizando Contas do Ativo - Plano Padrão")
                                        : QStringLiteral("Atualizando Contas do Passivo - Plano Padrão"));
}

// Reached after the standard plan's side has been committed, so a failure in a company no longer
// undoes the plan.
void TVornDPCorrigirClassifContabilPadrao::DepoisAlterarLado(const TnLadoCorrigir& lado, TnNoMensagem no)
{
    IncProgressoTotal(lado.natureza > 0 ? QStringLiteral("Atualizando Contas do Ativo - Planos Específicos")
                                        : QStringLiteral("Atualizando Contas do Passivo - Planos Específicos"));
    AlterarPlanosEspecificos(lado, no);
}

// ---------------------------------------------------------------- the companies

void TVornDPCorrigirClassifContabilPadrao::CarregarEmpresas()
{
    if (m_empresasCarregadas)
        return;
    // The left join keeps a company that has no EMPRESA row; it then appears with an empty name.
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select C.CODIGOEMPRESA, E.NOMEEMPRESA from CFGEMPRESACTB C left join EMPRESA E on "
                       "E.CODIGOEMPRESA = C.CODIGOEMPRESA where C.CODIGOPADRAO = :p order by C.CODIGOEMPRESA"),
        {{QStringLiteral("p"), FContaPadrao}});
    while (c->Next())
        cdsEmpresasEspec.append({c->Value(0).toInt(), c->Value(1).toString().trimmed()});
    m_empresasCarregadas = true;
}

// CondicaoGrupos works with the classifications cached before the standard plan was moved. That is
// what finds the rows here, because the companies' charts still carry the old classifications at
// this point. Reloading the cache between the two phases would search under the new ones.
QList<TnContaCorrigir> TVornDPCorrigirClassifContabilPadrao::CarregarPlanosEspecificos(const QStringList& grupos)
{
    CarregarEmpresas();
    QList<TnContaCorrigir> contas;
    QVariantMap params{{QStringLiteral("p"), FContaPadrao}};
    const QString doGrupo = CondicaoGrupos(grupos, QStringLiteral("P.CLASSIFCONTA"), params);
    // Without a known group the SQL would hold an empty "and ()", so the query is skipped.
    if (doGrupo.isEmpty() || cdsEmpresasEspec.isEmpty())
        return contas;
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select P.CODIGOEMPRESA, P.CONTACTB, P.CLASSIFCONTA, P.TIPOCONTA from PLANOESPEC P join CFGEMPRESACTB C "
                       "on C.CODIGOEMPRESA = P.CODIGOEMPRESA where C.CODIGOPADRAO = :p and (%1) "
                       "order by P.CODIGOEMPRESA, P.CLASSIFCONTA")
            .arg(doGrupo),
        params);
    while (c->Next())
        contas.append({c->Value(0).toInt(), c->Value(1).toLongLong(), c->Value(2).toString().trimmed(), c->Value(3).toInt()});
    return contas;
}

void TVornDPCorrigirClassifContabilPadrao::AlterarPlanosEspecificos(const TnLadoCorrigir& lado, TnNoMensagem no)
{
    // This call comes first because it also fills cdsEmpresasEspec, which the rest of the method
    // walks through. The accounts of all companies are read in one query and split by company in
    // memory.
    const QList<TnContaCorrigir> todas = CarregarPlanosEspecificos(lado.grupos);
    if (cdsEmpresasEspec.isEmpty())
        return;
    TnNoMensagem noPlanos = nmRaiz;
    bool criado = false;
    if (Progresso())
        Progresso()->SetProgressoParcial(cdsEmpresasEspec.size(), cdsEmpresasEspec.first().Texto());
    for (const TnEmpresaPlano& empresa : std::as_const(cdsEmpresasEspec)) {
        if (Progresso())
            Progresso()->IncProgressoParcial(empresa.Texto());
        QList<TnContaCorrigir> contas;
        for (const TnContaCorrigir& c : todas)
            if (c.dono == empresa.codigo && c.conta != FContaCtbAtivo && c.conta != FContaCtbPassivo)
                contas << c;
        // A company with no account under the side's groups is skipped entirely, and so does not
        // receive the group account of that side either.
        if (contas.isEmpty())
            continue;
        // The parent node of the messages is created with the first company that has something to
        // change, so no empty node is left in the tree.
        if (!criado) {
            noPlanos = MsgTree(ntmObservacao, QStringLiteral("Planos Específicos"), no);
            criado = true;
        }
        AlterarEmpresa(lado, empresa, contas, MsgTree(ntmObservacao, empresa.Texto(), noPlanos));
        ProcessMessages();
    }
}

// The company's accounts move as the standard plan's did, and the side's group account joins its
// chart, all in one transaction.
void TVornDPCorrigirClassifContabilPadrao::AlterarEmpresa(const TnLadoCorrigir& lado, const TnEmpresaPlano& empresa,
                                                          QList<TnContaCorrigir> contas, TnNoMensagem no)
{
    // Changes the by-value copy of the list, so nothing reaches the database before the
    // transaction starts. The masks used are those of the standard plan, as FContaPadrao still
    // holds its code.
    const QList<TnContaCorrigir> permanentes = AlterarClassificacoes(contas, lado.classifGrupo, no);
    TnDMConexao& con = ConexaoHost();
    // From here GravarContas and ExisteClassificacao work on this company. The guard puts 0 back
    // even after an exception; otherwise the next side of the standard plan would be written to
    // PLANOESPEC.
    m_empresaRecorte = empresa.codigo;
    const auto fim = qScopeGuard([this] { m_empresaRecorte = 0; });
    con.StartTransaction(1);
    try {
        GravarContas(contas);
        ReorganizarGrupoPermanente(permanentes, empresa.codigo);
        // No temporary classification is needed here: the company's accounts have just been moved,
        // so the group account goes straight to its final place, inside the same transaction.
        if (!ExisteContaCtbEm(kPlanoEspec, kEmpresa, empresa.codigo, lado.conta))
            InserirPeloCadastro(QStringLiteral("TVornDMPlanoEspec"), kEmpresa, empresa.codigo, lado.conta, lado.classifGrupo,
                                lado.natureza, true);
        con.Commit(1);
    } catch (const Exception& e) {
        if (con.InTransaction(1))
            con.RollBack(1);
        // Only this company is undone; the loop goes on to the next one, and the standard plan and
        // the companies already committed stay changed.
        MsgTree(ntmErro, QStringLiteral("Alterações canceladas: ") + e.Message());
    }
}

// ---------------------------------------------------------------- deletion over the plan and its companies

void TVornDPCorrigirClassifContabilPadrao::ExcluirContas(const QStringList& codigos)
{
    CarregarEmpresas();
    TnDMConexao& con = ConexaoHost();
    TnNoMensagem no = nmRaiz;
    bool criado = false;
    for (const QString& codigo : codigos) {
        const qint64 conta = StrToInt64Def(codigo, -1);
        // Read again for each code, so it is the classification after the re-cut. It is empty for
        // an unknown account and also for one already deleted together with a parent earlier in
        // the list.
        const QString classif = ClassifConta(FContaPadrao, conta);
        if (classif.isEmpty())
            continue;
        if (!criado) {
            no = MsgTree(ntmObservacao, QStringLiteral("Contas Excluídas"));
            criado = true;
        }
        QString falha = Codigo6(conta) + QStringLiteral(": Exclusão cancelada, existem lançamentos referenciados");
        con.StartTransaction(1);
        try {
            QVariantMap params;
            Nutilreferencia::ExcluirOnde(con, Plano().tabela, CondicaoDescendentes(Plano().dono, params, FContaPadrao, classif),
                                         params);
            for (const TnEmpresaPlano& empresa : std::as_const(cdsEmpresasEspec)) {
                // Set before each deletion so that the handler names the company at which it
                // stopped; until the loop starts, the text speaks of the plan alone.
                falha = Codigo6(conta) + QStringLiteral(": Exclusão cancelada, existem lançamentos referenciados na Empresa ")
                    + empresa.Texto();
                QVariantMap p;
                // The match is by classification and not by account code, so accounts that the
                // company itself placed under the deleted one go along.
                Nutilreferencia::ExcluirOnde(con, kPlanoEspec, CondicaoDescendentes(kEmpresa, p, empresa.codigo, classif), p);
            }
            con.Commit(1);
            MsgTree(ntmSucesso, Codigo6(conta) + QStringLiteral(": Excluída com sucesso"), no);
        } catch (const Exception&) {
            MsgTree(ntmInformacao, falha, no);
            if (con.InTransaction(1))
                con.RollBack(1);
        }
    }
}
