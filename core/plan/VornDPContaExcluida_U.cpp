// Disabling and enabling a standard account with its dependents for one company.
#include "core/plan/VornDPContaExcluida_U.h"

#include "core/plan/WoconstsContaExcluida_U.h"
#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NContaCtbEmUso_U.h"

namespace {
// Disables or enables one standard account for a company, together with its dependents when it is
// synthetic. Executar checks the input, reads the company's plan settings into m_cfg, asks for
// confirmation and builds the work list, which Processar walks from the end. Disabling removes the
// account from PLANOESPEC and records it in CONTAEXCLUIDA; enabling removes that record.
// CfgEmpresa must run before the other steps that use m_cfg, namely the account lookup, the plan
// read, the list and the disabling.
const QString kTipo = QStringLiteral("pTipoProcesso");
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kConta = QStringLiteral("pContaOrigem");
// The TIPOCONTA value of an account that can have dependents; it decides the wording of the
// question and whether the list goes beyond the chosen account.
constexpr int kSintetica = 1;
} // namespace

TVornDPContaExcluida::TVornDPContaExcluida()
{
    CaptionProcesso = QStringLiteral("Habilitar / Desabilitar Contas Desativadas");
    Menu.categoria = QStringLiteral("01 Cadastros\\03 Contas Desativadas");
    Menu.caption = CaptionProcesso;
    Menu.imagem = 109;
    Menu.indice = 1;
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(kTipo, QStringLiteral("Tipo Processamento"), T::Combo, QStringLiteral("0"))
            .Itens(QStringLiteral("Habilitar Contas=0;Desabilitar Contas=1")).Requerido(),
        TnDefParam(kEmpresa, QStringLiteral("Empresa"), T::Inteiro).Dicionario(QStringLiteral("CODIGOEMPRESA")).Requerido(),
        TnDefParam(kConta, QStringLiteral("Conta Contábil")).Dicionario(QStringLiteral("CONTACTB")).Requerido(),
    });
    SetMsgExibir(true);
    // Describes PLANOESPEC to the classification checker, which Desabilitar asks before a delete.
    // The filter field limits it to one company, whose code is set in LerPlanoEspec.
    nClassification.Classificacao = QStringLiteral("ClassifConta");
    nClassification.TipoConta = QStringLiteral("TipoConta");
    nClassification.ChaveEstrangeira = QStringLiteral("CodigoEmpresa");
    nClassification.ChaveLocal = QStringLiteral("ContaCtb");
    nClassification.NomeTabela = QStringLiteral("PlanoEspec");
    nClassification.PrimeiroNivel1 = true;
    nClassification.PrimeiroNivelAnalitico = false;
    nClassification.SetFieldFiltro(QStringLiteral("CODIGOEMPRESA"));
    Wosfuncoes_u::ConfigurarMsgClassification(nClassification);
}

// ---------------------------------------------------------------- the company and the account

const TVornDPContaExcluida::TCfgEmpresa& TVornDPContaExcluida::CfgEmpresa(int empresa)
{
    const QString chave = QString::number(empresa);
    // The settings are kept for the last company read, so a second run for the same one does not
    // query again.
    if (chave == FChaveConfig)
        return m_cfg;
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select E.CODIGOPADRAO, P.CONTAINICIAL, P.CONTAFINAL from CFGEMPRESACTB E join CFGPLANOPADRAO P on "
                       "P.CODIGOPADRAO = E.CODIGOPADRAO where E.CODIGOEMPRESA = :e and E.CODIGOPADRAO <> 0"),
        {{QStringLiteral("e"), empresa}});
    // No row comes back when the company has no settings or its standard plan is 0. A plan without
    // a first account in its range is refused the same way.
    if (!c->Next() || c->Value(1).isNull())
        throw EnParam(kConta, Woconsts::VornSEmpresaNaoUsaPlanoPadrao());
    m_cfg = {c->Value(0).toInt(), c->Value(1).toLongLong(), c->Value(2).toLongLong()};
    // Stored after a successful read, so a company that was refused is looked up again next time.
    FChaveConfig = chave;
    return m_cfg;
}

bool TVornDPContaExcluida::ContrapartidaZeramento(int empresa, qint64 conta)
{
    // True when the company's balance-zeroing setup uses the account as its counterpart; Executar
    // then refuses to disable it.
    return Nutildb::PegarTemRegistro(QStringLiteral("CFGZERAMENTOCTB"), QStringLiteral("CODIGOEMPRESA"),
                                     QStringLiteral("CODIGOEMPRESA = :e and CONTACTBCONPART = :c"),
                                     {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), conta}});
}

TnContaExcluir TVornDPContaExcluida::ContaPadrao(qint64 conta)
{
    // Searches the standard plan found by CfgEmpresa, not the company's own plan, so an account
    // that is already disabled can still be found and enabled.
    auto c = ConexaoHost().ExecuteQuery(QStringLiteral("select CLASSIFCONTA, TIPOCONTA, DESCRCONTA from PLANOPADRAO "
                                                       "where CODIGOPADRAO = :p and CONTACTB = :c"),
                                        {{QStringLiteral("p"), m_cfg.codigoPadrao}, {QStringLiteral("c"), conta}});
    if (!c->Next())
        throw EnParam(kConta, Woconsts::VornSContaExcluidaInvalida());
    // The classification is trimmed because it later serves as a prefix; trailing blanks would
    // keep "11" from matching "1101".
    return {conta, c->Value(0).toString().trimmed(), c->Value(1).toInt(), c->Value(2).toString().trimmed()};
}

bool TVornDPContaExcluida::Confirmar(bool desabilitar, const TnContaExcluir& conta)
{
    const QString pergunta = (desabilitar ? QStringLiteral("Deseja desabilitar a conta %1 - %2")
                                          : QStringLiteral("Deseja habilitar a conta %1 - %2"))
                                 .arg(conta.Classif, conta.Descricao)
                             + (conta.TipoConta == kSintetica ? QStringLiteral(" e suas dependentes?") : QStringLiteral("?"));
    // The answer is the position of the button, so 0 is "Sim" and any other result counts as a
    // refusal.
    return nMessageDlg(pergunta, TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não")}, 1) == 0;
}

// ---------------------------------------------------------------- the work list

void TVornDPContaExcluida::LerPlanoPadrao()
{
    // The plan stays in memory between runs and is read again when another standard plan is needed
    // or a refresh is forced.
    if (m_planoLido == m_cfg.codigoPadrao && !FForcarRefresh)
        return;
    m_planoPadrao.clear();
    // Ordering by classification puts an account before those whose classification extends its
    // own. Processar depends on this when it walks the list backwards.
    auto c = ConexaoHost().ExecuteQuery(QStringLiteral("select CONTACTB, CLASSIFCONTA, TIPOCONTA, DESCRCONTA from PLANOPADRAO "
                                                       "where CODIGOPADRAO = :p order by CLASSIFCONTA, TIPOCONTA"),
                                        {{QStringLiteral("p"), m_cfg.codigoPadrao}});
    while (c->Next())
        m_planoPadrao.push_back({c->Value(0).toLongLong(), c->Value(1).toString().trimmed(), c->Value(2).toInt(),
                                 c->Value(3).toString().trimmed()});
    m_planoLido = m_cfg.codigoPadrao;
}

// The account, then for a synthetic one every account whose classification begins with its
// own, in the plan's order; only accounts of the standard range.
std::vector<TnContaExcluir> TVornDPContaExcluida::MontarLista(const TnContaExcluir& conta) const
{
    // Both ends belong to the range: with 100 to 500, accounts 100 and 500 are in and 501 is out.
    const auto dentro = [this](qint64 c) { return c >= m_cfg.intervaloMin && c <= m_cfg.intervaloMax; };
    std::vector<TnContaExcluir> lista;
    // The chosen account is subject to the range as well; a synthetic one outside it is left out
    // while its dependents inside are still listed.
    if (dentro(conta.ContaCtb))
        lista.push_back(conta);
    if (conta.TipoConta != kSintetica)
        return lista;
    // With "11" chosen, "1101" and "110101" are taken and "12" is not. The chosen account also
    // matches its own prefix, so it is skipped to avoid listing it twice.
    for (const TnContaExcluir& c : m_planoPadrao)
        if (c.ContaCtb != conta.ContaCtb && c.Classif.startsWith(conta.Classif) && dentro(c.ContaCtb))
            lista.push_back(c);
    return lista;
}

// ---------------------------------------------------------------- the run

void TVornDPContaExcluida::Executar()
{
    TnDMPowerParam::Executar();
    // Blank or non-numeric text becomes 0 and is refused as an invalid account.
    const qint64 conta = StrToInt64Def(npqPowerParam.Param(kConta).GetAsString().trimmed(), 0);
    if (conta == 0)
        throw EnParam(kConta, Woconsts::VornSContaExcluidaInvalida());
    const int empresa = StrToIntDef(npqPowerParam.Param(kEmpresa).GetAsString().trimmed(), 0);
    const bool desabilitar = npqPowerParam.Param(kTipo).GetAsString().trimmed() != QLatin1String("0");
    // Checked before the settings are read or the user is asked, because the run cannot go ahead
    // for this account.
    if (desabilitar && ContrapartidaZeramento(empresa, conta)) {
        Msg(ntmErro, QStringLiteral("A conta ") + QString::number(conta)
                         + QStringLiteral(" não pode ser desabilitada, a mesma encontra-se em uso no Zeramento de Saldos "
                                          "Contabéis"));
        return;
    }
    FErros = 0;
    // Called for its effect on m_cfg, which the following steps read; it throws when the company
    // has no usable standard plan.
    CfgEmpresa(empresa);
    const TnContaExcluir origem = ContaPadrao(conta);
    // Without visual control nobody is asked and the run goes straight on.
    if (FControleVisual && !Confirmar(desabilitar, origem))
        return;
    TempoInicio();
    LerPlanoPadrao();
    const std::vector<TnContaExcluir> lista = MontarLista(origem);
    if (FControleVisual)
        SetProgressoTotal(qint64(lista.size()), QStringLiteral("Processando contas contábeis..."));
    if (desabilitar) {
        // Read once before the first delete, so Desabilitar can tell which listed accounts the
        // company's plan holds without a query for each.
        const QSet<qint64> noPlano = LerPlanoEspec(empresa, origem.Classif);
        Processar(lista, QStringLiteral("A conta %1 - %2 não foi desabilitada. %3"), true,
                  [&](const TnContaExcluir& c) { return Desabilitar(empresa, c, noPlano); });
    } else {
        Processar(lista, QStringLiteral("A conta %1 - %2 não foi habilitada. %3"), false,
                  [&](const TnContaExcluir& c) { return Habilitar(empresa, c); });
    }
    // Done even when some accounts failed, since others in the list may have been changed.
    Nutilform::AtualizarDM(QStringLiteral("TVornDMPlanoEspec"), nullptr, empresa);
    Nutilform::AtualizarDM(QStringLiteral("TVornDMContaExcluida"), nullptr, empresa);
    if (FControleVisual) {
        Msg(ntmObservacao, QStringLiteral("Operação concluída! Tempo decorrido: ") + TempoFinal());
        // Enabling lifts the record in CONTAEXCLUIDA but puts no account back into PLANOESPEC, so
        // the user gets this further notice.
        if (!desabilitar)
            Msg(ntmObservacao, Woconsts::VornSAtualizarEmpresaParaAlteracao());
    }
}

// Applies one operation to the list, last account first. For "11", "1101", "110101" the order is
// "110101", "1101", "11", so dependents are gone before the account above them is checked. If
// "1101" cannot be removed, "11" is refused as well, because it still has a subordinate.
template<class F>
void TVornDPContaExcluida::Processar(const std::vector<TnContaExcluir>& lista, const QString& mensagem, bool contarErros,
                                     F&& fazer)
{
    TnDMConexao& con = ConexaoHost();
    for (auto it = lista.rbegin(); it != lista.rend(); ++it) {
        // Each account gets its own transaction, so one failure does not undo those already done.
        // With FControlarTransacao off, committing and rolling back are left to the caller.
        if (FControlarTransacao)
            con.StartTransaction(1);
        QString falha;
        try {
            // A failure comes either as a returned text or as an exception; both end up in the
            // same variable, and an empty text means success.
            falha = fazer(*it);
        } catch (const Exception& e) {
            falha = e.Message();
        }
        if (falha.isEmpty()) {
            if (FControlarTransacao)
                con.Commit(1);
        } else {
            // The three values are filled in together, so a "%" followed by a digit inside a
            // description is not taken for a placeholder.
            Msg(ntmErro, mensagem.arg(it->Classif, it->Descricao, falha));
            if (contarErros)
                ++FErros;
            // The failure may have ended the transaction already, so the rollback is made only if
            // one is still open.
            if (FControlarTransacao && con.InTransaction(1))
                con.RollBack(1);
        }
        // Failed accounts advance the progress too, so it reaches the total set from the list
        // size.
        if (FControleVisual)
            IncProgressoTotal();
    }
}

QString TVornDPContaExcluida::Habilitar(int empresa, const TnContaExcluir& c)
{
    // an account that is not deactivated is left as it is
    ConexaoHost().ExecuteDirect(QStringLiteral("delete from CONTAEXCLUIDA where CODIGOEMPRESA = :e and CONTACTB = :c"),
                                {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), c.ContaCtb}});
    // Empty means success to Processar; database errors reach it as exceptions.
    return QString();
}

// The company's accounts under the classification, and the checker over the company's plan.
QSet<qint64> TVornDPContaExcluida::LerPlanoEspec(int empresa, const QString& classif)
{
    QSet<qint64> contas;
    // Uses the same prefix idea as MontarLista: for "11" the pattern is "11%", which covers the
    // account itself and its dependents.
    auto c = ConexaoHost().ExecuteQuery(QStringLiteral("select CONTACTB from PLANOESPEC where CODIGOEMPRESA = :e and "
                                                       "CLASSIFCONTA like :c order by CODIGOEMPRESA, CONTACTB"),
                                        {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), classif + QLatin1Char('%')}});
    while (c->Next())
        contas.insert(c->Value(0).toLongLong());
    // The company must be set before the refresh, so the checker loads that company's accounts and
    // not those of an earlier run.
    nClassification.SetValorFiltro(empresa);
    nClassification.Refresh();
    return contas;
}

QString TVornDPContaExcluida::Desabilitar(int empresa, const TnContaExcluir& c, const QSet<qint64>& noPlano)
{
    TnDMConexao& con = ConexaoHost();
    const QVariantMap chave{{QStringLiteral("e"), empresa}, {QStringLiteral("c"), c.ContaCtb}};
    // An account missing from the company's plan needs no checks and no delete, but it is still
    // recorded as disabled below.
    const bool doPlano = noPlano.contains(c.ContaCtb);
    if (doPlano) {
        // refuses an account that still has subordinate accounts in the company's plan
        nClassification.CheckDelete({empresa, c.ContaCtb});
        // no foreign key guards the company's rows on the account: the in-use check does
        if (Ncontactbemuso::ReferenciaEmUso(con, empresa, c.ContaCtb))
            return Woconsts::VornSContaComMovimento();
        // Comes after both checks, since either one may end the operation for this account.
        con.ExecuteDirect(QStringLiteral("delete from PLANOESPEC where CODIGOEMPRESA = :e and CONTACTB = :c"), chave);
    }
    // Looks for the record first, so disabling an already disabled account succeeds without
    // inserting a second row.
    if (!Nutildb::PegarTemRegistro(con, QStringLiteral("CONTAEXCLUIDA"), QStringLiteral("CONTACTB"),
                                   QStringLiteral("CODIGOEMPRESA = :e and CODIGOPADRAO = :p and CONTACTB = :c"),
                                   {{QStringLiteral("e"), empresa}, {QStringLiteral("p"), m_cfg.codigoPadrao},
                                    {QStringLiteral("c"), c.ContaCtb}}))
        con.ExecuteDirect(QStringLiteral("insert into CONTAEXCLUIDA (CODIGOEMPRESA, CODIGOPADRAO, CONTACTB) values (:e, :p, :c)"),
                          {{QStringLiteral("e"), empresa}, {QStringLiteral("p"), m_cfg.codigoPadrao},
                           {QStringLiteral("c"), c.ContaCtb}});
    // Keeps the checker in step with the delete. Without it the account above, which is processed
    // later, would still appear to have this one as a subordinate.
    if (doPlano)
        nClassification.SincroDeletar(c.ContaCtb);
    return QString();
}
