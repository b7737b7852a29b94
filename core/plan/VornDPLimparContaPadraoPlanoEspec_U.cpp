// Purge of the company accounts inside the standard range that the standard plan lacks.
#include "core/plan/VornDPLimparContaPadraoPlanoEspec_U.h"

#include "core/plan/VornRepontarContaCtb_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/db/Nutilreferencia_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/VornsfuncoesPessoa_U.h"

#include <QScopeGuard>
#include <algorithm>
#include <memory>

namespace {
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kTransferir = QStringLiteral("TVornDPTransferirLctoCtbContaCtb");
const QString kFalhaNumeracao = QStringLiteral("Falha na geração da numeração da conta contábil!");
// One name serves every account, because ArrumarConta releases or undoes its savepoint before the
// next account opens one.
const QString kSavepoint = QStringLiteral("VORN_LIMPAR_CONTA_PADRAO");
// Ceiling for new codes, used as it stands when the company has no person group or the group sets
// no lower start.
constexpr qint64 kLimiteConta = 9999999999LL;
constexpr int kSintetica = 1;
constexpr int kAnalitica = 2;
// Screens refreshed for the company once its changes are committed.
const char* const kTelas[] = {"TVornDMLctoCtb",   "TVornDCLctoCtb",   "TVornDMImplSaldoCtb",
                              "TVornDCImplSaldoCtb", "TVornDMPlanoEspec", "TVornDCPlanoEspec"};

QString Conta(qint64 c) { return QString::number(c); }
} // namespace

TVornDPLimparContaPadraoPlanoEspec::TVornDPLimparContaPadraoPlanoEspec()
{
    CaptionProcesso = QStringLiteral("Limpar Conta Padrão no Plano Específico");
    Menu.categoria = QStringLiteral("15 Utilitários\\100 Plano de Contas");
    Menu.caption = CaptionProcesso;
    Menu.indice = 5;
    Menu.separador = true;
    npqPowerParam.Add({
        TnDefParam(kEmpresa, QString(), TnTipoParam::MultiSelecao).Dicionario(QStringLiteral("CodigoEmpresa")).MultiSelecao()
            .Requerido(),
    });
    SetMsgTreeExibir(true);
}

// ---------------------------------------------------------------- companies and accounts

std::vector<TVornDPLimparContaPadraoPlanoEspec::TEmpresa> TVornDPLimparContaPadraoPlanoEspec::ListarEmpresas()
{
    QVariantMap params;
    // The filter text goes straight after "where 1 = 1", and the values it refers to are put in
    // `params`, so both must reach the same query.
    const QString filtro = Nutilinclusao::FilterInterval(npqPowerParam.Param(kEmpresa).GetAsString().trimmed(),
                                                         QStringLiteral("C.CODIGOEMPRESA"), params);
    // The left join keeps companies whose plan has no range row. ProcessarEmpresa can then report
    // them instead of their vanishing from the run. A company with two configuration rows comes
    // back twice and is processed once per row.
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select C.CODIGOEMPRESA, E.NOMEEMPRESA, C.CODIGOPADRAO, P.CONTAINICIAL, P.CONTAFINAL from CFGEMPRESACTB C "
                       "join EMPRESA E on E.CODIGOEMPRESA = C.CODIGOEMPRESA "
                       "left join CFGPLANOPADRAO P on P.CODIGOPADRAO = C.CODIGOPADRAO where 1 = 1")
            + filtro + QStringLiteral(" order by C.CODIGOEMPRESA, C.CODIGOPADRAO"),
        params);
    std::vector<TEmpresa> empresas;
    while (c->Next()) {
        TEmpresa e{c->Value(0).toInt(), c->Value(1).toString().trimmed(), c->Value(2).toInt(),
                   c->Value(3).toLongLong(), c->Value(4).toLongLong(), false};
        // a plan without its range configured gives no range to purge
        e.temPadrao = e.codigoPadrao != 0 && !c->Value(3).isNull() && !c->Value(4).isNull();
        empresas.push_back(e);
    }
    return empresas;
}

// Both ends of the range count. With a range of 1000 to 1999 and a standard plan holding 1000 and
// 1001, a company that has 1000, 1001, 1005 and 2500 gets back only 1005: the first two are in the
// plan and 2500 is outside the range. Synthetic and analytic accounts come back together, and the
// callers separate them by type.
std::vector<TVornDPLimparContaPadraoPlanoEspec::TContaInvalida>
TVornDPLimparContaPadraoPlanoEspec::ContasInvalidas(const TEmpresa& e)
{
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select distinct P.CONTACTB, P.DESCRCONTA, P.TIPOCONTA, P.CLASSIFCONTA from PLANOESPEC P "
                       "where P.CODIGOEMPRESA = :e and P.CONTACTB between :ini and :fim and not exists "
                       "(select 1 from PLANOPADRAO D where D.CODIGOPADRAO = :p and D.CONTACTB = P.CONTACTB) "
                       "order by P.CONTACTB"),
        {{QStringLiteral("e"), e.codigo}, {QStringLiteral("ini"), e.contaInicial}, {QStringLiteral("fim"), e.contaFinal},
         {QStringLiteral("p"), e.codigoPadrao}});
    std::vector<TContaInvalida> contas;
    while (c->Next())
        contas.push_back({c->Value(0).toLongLong(), c->Value(1).toString().trimmed(), c->Value(2).toInt(),
                          c->Value(3).toString().trimmed()});
    return contas;
}

// Starts from the general ceiling and lowers it to the smaller of the group's two starts, ignoring
// a null one. Starts of 50000 and 30000 give 30000. The limit is kept in the object, so this must
// run for the company before CriarContaPlanoEspec is called for it.
void TVornDPLimparContaPadraoPlanoEspec::CarregarLimiteEmpresa(int codigoEmpresa)
{
    FLimiteConta = kLimiteConta;
    const int grupo = Vornsfuncoes_u::GrupoPessoaDaEmpresa(codigoEmpresa);
    if (grupo == 0)
        return;
    auto c = ConexaoHost().ExecuteQuery(QStringLiteral("select INTCONTAFORINI, INTCONTACLIINI from GRUPESSOA where CODIGOGRUPESSOA = :g"),
                                        {{QStringLiteral("g"), grupo}});
    if (!c->Next())
        return;
    for (int i = 0; i < 2; ++i)
        if (!c->Value(i).isNull() && c->Value(i).toLongLong() < FLimiteConta)
            FLimiteConta = c->Value(i).toLongLong();
}

// Picks a code, remembers it in FContaCtbNova and inserts a copy of the account's row under it.
// The old row stays, since records still refer to it until MoverConta has re-pointed them. It
// relies on FLimiteConta being loaded for this company and on curFields holding the table's
// columns, which Executar fills.
qint64 TVornDPLimparContaPadraoPlanoEspec::CriarContaPlanoEspec(int codigoEmpresa, qint64 contaCtb, qint64 contaFinal)
{
    TnDMConexao& con = ConexaoHost();
    const QString daEmpresa = QStringLiteral("CODIGOEMPRESA = :e");
    const QVariantMap pe{{QStringLiteral("e"), codigoEmpresa}};
    const auto proximo = [&](qint64 minimo) {
        // the codes from the range's end up to the limit are the only ones a new account may take
        if (minimo > FLimiteConta)
            throw Exception(kFalhaNumeracao + QStringLiteral(" Não há código livre entre %1 e %2.").arg(contaFinal + 1).arg(FLimiteConta));
        try {
            // Database errors pass through unchanged, while any other exception from the search is
            // replaced by a message naming the range that was tried.
            return PegarProximoCodigo(con, QStringLiteral("PLANOESPEC"), QStringLiteral("CONTACTB"), daEmpresa, minimo,
                                      FLimiteConta, 1, pe);
        } catch (const EDatabaseError&) {
            throw;
        } catch (const Exception&) {
            throw Exception(kFalhaNumeracao + QStringLiteral(" Não há código livre entre %1 e %2.").arg(minimo).arg(FLimiteConta));
        }
    };
    // Following on from the last code handed out saves a search per account. With a range ending
    // at 5000, the first account searches from 5001; if it gets 5001, the next one tries 5002
    // directly and searches from 5003 only when 5002 is taken. Once the last code has reached the
    // limit, the search starts again just above the range.
    qint64 candidata = FContaCtbNova != 0 && FContaCtbNova < FLimiteConta ? FContaCtbNova + 1 : proximo(contaFinal + 1);
    if (Nutildb::PegarTemRegistro(con, QStringLiteral("PLANOESPEC"), QStringLiteral("CONTACTB"),
                                  QStringLiteral("CODIGOEMPRESA = :e and CONTACTB = :c"),
                                  {{QStringLiteral("e"), codigoEmpresa}, {QStringLiteral("c"), candidata}}))
        candidata = proximo(candidata + 1);
    // Stored before the insert is known to have worked, so a caller that undoes the copy must also
    // put the old value back, as ArrumarConta does.
    FContaCtbNova = candidata;
    if (candidata <= contaFinal || candidata > FLimiteConta)
        throw Exception(kFalhaNumeracao);
    // the copy takes every column of the chart as the database lists it
    QStringList colunas{QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CONTACTB")};
    // Runs parallel to `colunas`: the value at each position fills the column at the same
    // position. The casts give the two parameters a type, as a select list offers no column to
    // infer it from.
    QStringList valores{QStringLiteral("cast(:e as smallint)"), QStringLiteral("cast(:nova as bigint)")};
    // The two key columns are already listed with their new values; the name test keeps them from
    // being added a second time, which would make the insert invalid. With curFields empty, only
    // the two keys would be copied.
    for (const Nutildb::ColunaTabela& c : curFields)
        if (!colunas.contains(c.nome)) {
            colunas << c.nome;
            valores << c.nome;
        }
    const int linhas = con.ExecuteDirect(QStringLiteral("insert into PLANOESPEC (%1) select %2 from PLANOESPEC where "
                                                        "CODIGOEMPRESA = :e and CONTACTB = :c")
                                             .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))),
                                         {{QStringLiteral("e"), codigoEmpresa}, {QStringLiteral("nova"), candidata},
                                          {QStringLiteral("c"), contaCtb}});
    // No row is inserted when the source account no longer exists, and the caller reads the 0 as a
    // failure.
    return linhas > 0 ? candidata : 0;
}

// ---------------------------------------------------------------- moving and deleting

QString TVornDPLimparContaPadraoPlanoEspec::ExcluirConta(int empresa, qint64 conta)
{
    // Only a foreign key refusal becomes an answer, because it concerns this one account and the
    // run can go on. Any other database error is rethrown and makes ProcessarEmpresa roll the
    // company back.
    try {
        Nutilreferencia::ExcluirOnde(ConexaoHost(), QStringLiteral("PLANOESPEC"), QStringLiteral("CODIGOEMPRESA = :e and CONTACTB = :c"),
                                     {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), conta}});
    } catch (const EDatabaseError& e) {
        if (e.Tipo() != TipoErroBanco::ChaveEstrangeira)
            throw;
        return e.Message();
    }
    return QString();
}

// The order matters: the entries move first through the transfer process, then the other records
// are re-pointed, then the old code is checked for remaining uses, and only then deleted. It
// undoes nothing itself when it answers a reason, so the caller must hold a savepoint.
QString TVornDPLimparContaPadraoPlanoEspec::MoverConta(int empresa, qint64 conta, qint64 nova, bool comLctos)
{
    TnDMConexao& con = ConexaoHost();
    QStringList avisos;
    if (comLctos) {
        // every entry of the account, whatever its year
        auto datas = con.ExecuteQuery(QStringLiteral("select min(DATALCTOCTB), max(DATALCTOCTB) from LCTOCTB where CODIGOEMPRESA = :e "
                                                     "and (CONTACTBDEB = :c or CONTACTBCRED = :c)"),
                                      {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), conta}});
        // An aggregate query returns a row even when nothing matches, so the null date is what
        // tells that there are no entries to transfer.
        if (datas->Next() && !datas->Value(0).isNull()) {
            TnpqPowerParam& p = FTransferir->npqPowerParam;
            p.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QString::number(empresa));
            p.Param(QStringLiteral("pTransferir")).SetValue(QStringLiteral("1"));
            p.Param(QStringLiteral("pTipo")).SetValue(QStringLiteral("1"));
            p.Param(QStringLiteral("pContaAtual")).SetValue(Conta(conta));
            p.Param(QStringLiteral("pContaNova")).SetValue(Conta(nova));
            // The first and last entry dates bound the transfer, so its period spans all the
            // entries found above.
            p.Param(QStringLiteral("pDataIni")).SetAsDate(datas->Value(0).toDate());
            p.Param(QStringLiteral("pDataFim")).SetAsDate(datas->Value(1).toDate());
            try {
                // A parameter refusal becomes the reason for this account alone; other exceptions
                // go on up and end the company's transaction.
                FTransferir->Executar();
            } catch (const EnParam& e) {
                return e.Message();
            }
            for (const auto& m : FTransferir->ListaMensagem().Itens())
                if (m.tipo == ntmAviso)
                    avisos << m.mensagem;
        }
    }
    // the entries went through the transfer, which keeps their balances and activity lines
    Vornrepontarcontactb::RepontarConta(con, empresa, conta, nova, {QStringLiteral("LCTOCTB")});
    // Entries the transfer left behind also show up here, since the re-pointing was told to leave
    // LCTOCTB out. The transfer's warnings are then added after the place of use to explain the
    // refusal.
    const QString onde = Vornrepontarcontactb::OndeContaEmUso(con, empresa, conta);
    if (!onde.isEmpty()) {
        avisos.prepend(QStringLiteral("a conta ainda é usada em ") + onde);
        return avisos.join(QStringLiteral("; "));
    }
    return ExcluirConta(empresa, conta);
}

void TVornDPLimparContaPadraoPlanoEspec::MsgNaoArrumou(qint64 conta, const QString& descr, const QString& motivo)
{
    QString texto = QStringLiteral("Não foi possível arrumar a conta: ") + Conta(conta) + QStringLiteral(" - ") + descr;
    if (!motivo.isEmpty())
        texto += QStringLiteral(" (") + motivo + QLatin1Char(')');
    MsgTree(ntmErro, texto, FEmpItem);
}

// Each account gets its own savepoint inside the company's transaction, so a refusal undoes that
// account's copy and moves without touching the accounts already settled.
void TVornDPLimparContaPadraoPlanoEspec::ArrumarConta(int empresa, qint64 conta, const QString& descr, qint64 contaFinal,
                                                      bool comLctos, bool sintetica)
{
    // Kept so that a refused account uses up no code: if the last good code was 5001 and this
    // account's try at 5002 is undone, the next account tries 5002 again.
    const qint64 anterior = FContaCtbNova;
    GuardaSavepoint sp(ConexaoHost(), kSavepoint);
    const qint64 nova = CriarContaPlanoEspec(empresa, conta, contaFinal);
    // A copy of no rows leaves the reason empty, so the test below must look at `nova` as well; an
    // empty reason alone would pass for success.
    const QString motivo = nova == 0 ? QString() : MoverConta(empresa, conta, nova, comLctos);
    if (nova == 0 || !motivo.isEmpty()) {
        // the account stays where it was, and its code is handed to the next one
        sp.Desfazer();
        FContaCtbNova = anterior;
        MsgNaoArrumou(conta, descr, motivo);
        return;
    }
    sp.Liberar();
    MsgTree(ntmObservacao,
            (sintetica ? QStringLiteral("Alterada conta inválida: ") : QStringLiteral("Alterada Conta Inválida: ")) + Conta(conta)
                + (sintetica ? QStringLiteral("  Nova conta: ") : QStringLiteral("  Nova Conta: ")) + Conta(nova)
                + QStringLiteral(" - ") + descr,
            FEmpItem);
}

void TVornDPLimparContaPadraoPlanoEspec::TransferirContaCtb(const std::vector<TContaEmUso>& lista, qint64 contaFinal)
{
    std::unique_ptr<TnDMPowerParam> transferir;
    // The transfer process is created only if some account has entries, and one instance then
    // serves the whole list. MoverConta reaches it through FTransferir, so accounts with entries
    // must come through here.
    if (std::any_of(lista.begin(), lista.end(), [](const TContaEmUso& c) { return c.LctoCtb; })) {
        transferir.reset(Nutilform::CriarDMNovo<TnDMPowerParam>(kTransferir));
        if (!transferir)
            throw Exception(QStringLiteral("Processo %1 não registrado.").arg(kTransferir));
        // every other parameter at its default (the user's saved values are left alone)
        transferir->npqPowerParam.RestaurarPadroes();
    }
    FTransferir = transferir.get();
    // Declared after `transferir`, so it is destroyed first: the member is cleared before the
    // object it points to is freed, also when an exception leaves the method.
    const auto soltar = qScopeGuard([this] { FTransferir = nullptr; });
    for (const TContaEmUso& c : lista)
        ArrumarConta(c.CodigoEmpresa, c.ContaCtb, c.DescrConta, contaFinal, c.LctoCtb, false);
}

// Runs after the analytic accounts are settled, because deleting those can leave a synthetic
// account without children. Descending text order puts "1102" before "11", as a longer text sorts
// after its own prefix. If 1102 is deleted, 11 may be childless by its turn; if 1102 is moved, its
// copy keeps the classification and 11 still has a child.
void TVornDPLimparContaPadraoPlanoEspec::ArrumarSinteticas(const TEmpresa& e, const std::vector<TContaInvalida>& contas)
{
    std::vector<TContaInvalida> sinteticas;
    for (const TContaInvalida& c : contas)
        if (c.tipo == kSintetica)
            sinteticas.push_back(c);
    // the deepest first: a parent sees what its children left
    std::stable_sort(sinteticas.begin(), sinteticas.end(),
                     [](const TContaInvalida& a, const TContaInvalida& b) { return a.classif > b.classif; });
    TnDMConexao& con = ConexaoHost();
    for (const TContaInvalida& s : sinteticas) {
        // The prefix also matches the account's own classification, hence the exclusion of its own
        // code. Another account with the very same classification counts as a child.
        const bool temFilhas = Nutildb::PegarTemRegistro(
            con, QStringLiteral("PLANOESPEC"), QStringLiteral("CONTACTB"),
            QStringLiteral("CODIGOEMPRESA = :e and CONTACTB <> :c and CLASSIFCONTA like :cl escape '\\'"),
            {{QStringLiteral("e"), e.codigo}, {QStringLiteral("c"), s.conta}, {QStringLiteral("cl"), Nutildb::PrefixoLike(s.classif)}});
        // a childless account that records still name moves like one with children
        if (temFilhas || !Vornrepontarcontactb::OndeContaEmUso(con, e.codigo, s.conta).isEmpty()) {
            ArrumarConta(e.codigo, s.conta, s.descr, e.contaFinal, false, true);
            continue;
        }
        const QString recusa = ExcluirConta(e.codigo, s.conta);
        if (recusa.isEmpty())
            MsgTree(ntmOutro, QStringLiteral("Conta inválida excluída: ") + Conta(s.conta) + QStringLiteral(" - ") + s.descr, FEmpItem);
        else
            MsgNaoArrumou(s.conta, s.descr, recusa);
    }
}

// ---------------------------------------------------------------- the run

void TVornDPLimparContaPadraoPlanoEspec::ProcessarEmpresa(const TEmpresa& e)
{
    // Account codes are numbered per company, so the last code given in the previous company must
    // not steer this one.
    FContaCtbNova = 0;
    const QString nome = FormatFloat(QStringLiteral("0000"), e.codigo) + QStringLiteral("  ") + e.nome;
    if (!e.temPadrao) {
        MsgTree(ntmErro, nome + QStringLiteral(" - Não está configurada para utilizar Plano Padrão!"));
        return;
    }
    FEmpItem = MsgTree(ntmEmpresa, nome);
    const std::vector<TContaInvalida> contas = ContasInvalidas(e);
    if (contas.empty()) {
        MsgTree(ntmInformacao, QStringLiteral("Não existe nenhuma conta específica inválida!"), FEmpItem);
        return;
    }
    CarregarLimiteEmpresa(e.codigo);
    TnDMConexao& con = ConexaoHost();
    // the company's accounts stand or fall together
    con.StartTransaction(1);
    try {
        std::vector<TContaEmUso> emUso;
        const auto analiticas = std::count_if(contas.begin(), contas.end(), [](const TContaInvalida& c) { return c.tipo == kAnalitica; });
        if (Progresso())
            Progresso()->SetProgressoParcial(analiticas, QStringLiteral("Verificando contas analíticas..."));
        for (const TContaInvalida& c : contas) {
            // Synthetic accounts wait for ArrumarSinteticas; an account of any other type is left
            // as it is.
            if (c.tipo != kAnalitica)
                continue;
            if (Progresso())
                Progresso()->IncProgressoParcial();
            const QVariantMap p{{QStringLiteral("e"), e.codigo}, {QStringLiteral("c"), c.conta}};
            // Accounts in use are only collected here and moved after the loop, while unused ones
            // are deleted at once.
            if (!Vornrepontarcontactb::OndeContaEmUso(con, e.codigo, c.conta).isEmpty()) {
                emUso.push_back({e.codigo, c.conta, c.descr,
                                 Nutildb::PegarTemRegistro(con, QStringLiteral("IMPLSALDOCTB"), QStringLiteral("CONTACTB"),
                                                           QStringLiteral("CODIGOEMPRESA = :e and CONTACTB = :c"), p),
                                 Nutildb::PegarTemRegistro(con, QStringLiteral("LCTOCTB"), QStringLiteral("CHAVELCTOCTB"),
                                                           QStringLiteral("CODIGOEMPRESA = :e and (CONTACTBDEB = :c or CONTACTBCRED = :c)"),
                                                           p)});
                continue;
            }
            const QString recusa = ExcluirConta(e.codigo, c.conta);
            if (recusa.isEmpty())
                MsgTree(ntmOutro, QStringLiteral("Conta inválida excluída: ") + Conta(c.conta) + QStringLiteral(" - ") + c.descr,
                        FEmpItem);
            else
                MsgNaoArrumou(c.conta, c.descr, recusa);
        }
        if (!emUso.empty())
            TransferirContaCtb(emUso, e.contaFinal);
        ArrumarSinteticas(e, contas);
        con.Commit(1);
    } catch (const std::exception& ex) {
        // The transaction may already have ended, for instance in a failed commit, so it is rolled
        // back only if still open.
        if (con.InTransaction(1))
            con.RollBack(1);
        MsgTree(ntmErro, QStringLiteral("Nenhuma alteração da empresa foi gravada: ") + QString::fromUtf8(ex.what()), FEmpItem);
        // Rethrowing ends the whole run: later companies are not processed, while those committed
        // earlier keep their changes.
        throw;
    }
    for (const char* classe : kTelas)
        Nutilform::AtualizarDM(QString::fromLatin1(classe), nullptr, e.codigo);
}

void TVornDPLimparContaPadraoPlanoEspec::Executar()
{
    TnDMPowerParam::Executar();
    // Only the answer 0, the position of "Sim" in the button list, lets the run go on.
    if (nMessageDlg(QStringLiteral("Deseja realmente continuar com o processamento das empresas?"), TnTipoDlg::Confirmacao,
                    {QStringLiteral("Sim"), QStringLiteral("Não")}, 0)
        != 0)
        return;
    const std::vector<TEmpresa> empresas = ListarEmpresas();
    SetProgressoTotal(qint64(empresas.size()), QStringLiteral("Verificando contas específicas inválidas..."));
    // Read once for all companies, before the first account is copied, since CriarContaPlanoEspec
    // builds its insert from this list.
    curFields = Nutildb::ColunasTabela(ConexaoHost(), QStringLiteral("PLANOESPEC"));
    // Also runs when a company fails, so the next run does not start with an old column list or a
    // stale tree node.
    const auto liberar = qScopeGuard([this] {
        curFields.clear();
        FEmpItem = nmRaiz;
    });
    for (const TEmpresa& e : empresas) {
        ProcessarEmpresa(e);
        IncProgressoTotal();
    }
    MsgTree(ntmInformacao, QStringLiteral("Operação Concluída!"));
}
