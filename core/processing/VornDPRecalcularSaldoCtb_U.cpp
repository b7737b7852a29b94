// Balance rebuild: the second connection's worker, the per-company run and the daily and
// monthly statements.
#include "core/processing/VornDPRecalcularSaldoCtb_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildialeto_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilsessao_U.h"

#include <QLoggingCategory>
#include <algorithm>
#include <chrono>

// The category starts at warning level, so the statement text written by ExecutarSQL appears only
// after logging rules enable debug for it.
Q_LOGGING_CATEGORY(lcRecalculoSaldo, "vorn.recalculo_saldo", QtWarningMsg)

namespace {

// These aliases tie a parameter's definition to its later reads and to the EnParam that names it.
// Recalcular spells pCodigoEmpresa out itself, so renaming that alias means changing both places.
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kTipoSaldo = QStringLiteral("pTipoSaldo");
const QString kInicial = QStringLiteral("pPeriodoInicial");
const QString kFinal = QStringLiteral("pPeriodoFinal");
const QString kConta = QStringLiteral("pContaCtb");

// Prefers the host exception's own Unicode text. Other exceptions offer only what(), which is
// taken as UTF-8.
QString Mensagem(const std::exception& e)
{
    if (const auto* ex = dynamic_cast<const Exception*>(&e))
        return ex->Message();
    return QString::fromUtf8(e.what());
}

// The statement with its bound values written in as literals, for the log (so that it can be
// run as it stands in sqlite3 or psql).
QString ComValores(QString sql, const QVariantMap& params)
{
    QStringList nomes = params.keys();
    // Longest names go first because the replacement is plain text and one name may begin another.
    // With p = 5 and p1 = 7, replacing :p first would turn ":p1" into "51" instead of 7.
    std::sort(nomes.begin(), nomes.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& nome : nomes) {
        const QVariant& v = params.value(nome);
        QString literal;
        // Null is tested before the type, since a typed variant can also be null. Dates become
        // quoted ISO text and quotes inside strings are doubled, so D'A is written as 'D''A';
        // other types use their plain text form.
        if (v.isNull())
            literal = QStringLiteral("null");
        else if (v.typeId() == QMetaType::QDate)
            literal = QLatin1Char('\'') + v.toDate().toString(Qt::ISODate) + QLatin1Char('\'');
        else if (v.typeId() == QMetaType::QString)
            literal = QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        else
            literal = v.toString();
        sql.replace(QLatin1Char(':') + nome, literal);
    }
    return sql;
}

} // namespace

// ---- TnConexaoSaldo

TnConexaoSaldo::TnConexaoSaldo(const TnDMConexao& host) : m_tipo(host.PegarTipoCon())
{
    // In cloud mode m_local is set and no thread is started. The other methods test m_local to
    // tell the two modes apart, so it must stay empty in threaded mode.
    if (Nutil::EhCloud()) {
        m_local = host.CriarNovanSQLConnection();
        return;
    }
    // the connection is opened on the thread that uses it
    m_thread = std::thread([this, &host] {
        std::unique_ptr<TnDMConexao> con;
        {
            std::unique_lock trava(m_mutex);
            try {
                con = host.CriarNovanSQLConnection();
                // m_aberta records whether opening worked, while m_pronto only says that the
                // attempt ended. The constructor needs both to tell a failure from a wait that is
                // not over.
                m_aberta = true;
            } catch (const std::exception& e) {
                m_erro = Mensagem(e);
            }
            m_pronto = true;
            m_cv.notify_all();
            if (!m_aberta)
                return;
        }
        for (;;) {
            std::unique_lock trava(m_mutex);
            // One condition variable serves both directions, so each side waits on its own
            // predicate: the worker for a task or the end, the caller for m_pronto. A wake-up
            // meant for the other side is simply ignored.
            m_cv.wait(trava, [this] { return m_fim || m_tarefa; });
            // The end is tested before the task, so a task still in the slot when the object is
            // being destroyed is not started.
            if (m_fim)
                break;
            Tarefa tarefa = std::move(m_tarefa);
            // A moved-from std::function has no guaranteed state. Clearing the slot explicitly
            // keeps the wait above from seeing the same task again.
            m_tarefa = nullptr;
            // The statement runs without the mutex. Otherwise the caller's timed wait could not
            // get the lock back at each poll, and the progress would stand still until the
            // statement ended.
            trava.unlock();
            int resultado = 0;
            QString erro;
            // An exception that left the thread function would terminate the program, so every
            // failure becomes text here and Rodar raises it again on the caller's thread.
            try {
                resultado = tarefa(*con);
            } catch (const std::exception& e) {
                erro = Mensagem(e);
            } catch (...) {
                erro = QStringLiteral("Erro desconhecido");
            }
            // Result and error are stored before m_pronto is raised, all under the mutex, so a
            // caller that sees m_pronto also sees the values of its own task.
            trava.lock();
            m_resultado = resultado;
            m_erro = erro;
            m_pronto = true;
            m_cv.notify_all();
        }
        // A transaction left open, for instance when an exception cut the run short, is undone
        // before the connection closes. Errors are swallowed because nobody is left to receive
        // them and they must not leave the thread.
        try {
            if (con->InTransaction(1))
                con->RollBack(1);
        } catch (...) {
        }
        // The connection is closed on the thread that opened it, before the destructor's join
        // returns.
        con.reset();
    });
    // The constructor blocks until the opening attempt is over, so a constructed object has a
    // usable connection or the caller gets the opening error.
    std::unique_lock trava(m_mutex);
    m_cv.wait(trava, [this] { return m_pronto; });
    if (!m_aberta) {
        // The lock is released and the worker joined before throwing: the destructor does not run
        // for an object whose constructor threw, and destroying a joinable std::thread terminates
        // the program.
        trava.unlock();
        m_thread.join();
        throw Exception(m_erro);
    }
}

// In threaded mode this raises m_fim and waits for the worker, which does its own rollback and
// close; a statement already running is waited for, not interrupted. In cloud mode the rollback
// happens right here, and its errors are swallowed because a destructor must not throw.
TnConexaoSaldo::~TnConexaoSaldo()
{
    if (m_local) {
        try {
            if (m_local->InTransaction(1))
                m_local->RollBack(1);
        } catch (...) {
        }
        return;
    }
    {
        std::lock_guard trava(m_mutex);
        m_fim = true;
    }
    m_cv.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

// Hands one task to the worker and blocks until its result is back, or runs it directly in cloud
// mode, where aoEsperar is not called. There is a single task slot and a single result, so calls
// must come one at a time.
int TnConexaoSaldo::Rodar(Tarefa tarefa, const std::function<void()>& aoEsperar)
{
    if (m_local)
        return tarefa(*m_local);
    std::unique_lock trava(m_mutex);
    // The flag still holds true from the opening or the previous task. Without this reset the wait
    // below would end at once with an old result.
    m_pronto = false;
    m_erro.clear();
    m_tarefa = std::move(tarefa);
    m_cv.notify_all();
    while (!m_cv.wait_for(trava, std::chrono::milliseconds(200), [this] { return m_pronto; })) {
        if (aoEsperar) {
            // The callback runs on the caller's thread with the mutex released, so the worker can
            // store its result while the progress is being drawn.
            trava.unlock();
            aoEsperar();
            trava.lock();
        }
    }
    if (!m_erro.isEmpty())
        throw Exception(m_erro);
    return m_resultado;
}

// The transaction calls pass through Rodar like the statements, so they reach the connection on
// its own thread and in the order they were made. They pass no callback, and the wait is silent.
void TnConexaoSaldo::StartTransaction()
{
    Rodar([](TnDMConexao& con) { con.StartTransaction(1); return 0; }, {});
}

void TnConexaoSaldo::Commit()
{
    Rodar([](TnDMConexao& con) { con.Commit(1); return 0; }, {});
}

void TnConexaoSaldo::RollBack()
{
    Rodar([](TnDMConexao& con) { con.RollBack(1); return 0; }, {});
}

int TnConexaoSaldo::ExecutarSQL(const QString& sql, const QVariantMap& params, const std::function<void()>& aoEsperar)
{
    // The level is tested first so that the text with its literals is built only when it will be
    // logged.
    if (lcRecalculoSaldo().isDebugEnabled())
        qCDebug(lcRecalculoSaldo).noquote() << QStringLiteral("Comando executado: ") + ComValores(sql, params);
    if (m_local)
        return m_local->ExecuteDirect(sql, params);
    return Rodar(
        [sql, params](TnDMConexao& con) {
            try {
                return con.ExecuteDirect(sql, params);
            } catch (const std::exception& e) {
                throw Exception(QStringLiteral("Erro: ") + Mensagem(e) + QStringLiteral("\r\nComando: ") + sql);
            }
        },
        aoEsperar);
}

// ---- the per-company run

namespace VornRecalculoSaldo {

std::vector<TnEmpresa> CarregarEmpresas(const QString& selecao)
{
    QVariantMap params;
    // The join keeps only companies with a row in CFGEMPRESACTB. "where 1 = 1" gives the filter
    // fragment, which brings its own "and", a condition to follow.
    const QString sql = QStringLiteral("select E.CODIGOEMPRESA, E.NOMEEMPRESA from EMPRESA E join CFGEMPRESACTB C on "
                                       "E.CODIGOEMPRESA = C.CODIGOEMPRESA  where 1 = 1")
        + Nutilinclusao::FilterInterval(selecao.trimmed(), QStringLiteral("E.CODIGOEMPRESA"), params)
        + QStringLiteral(" order by E.CODIGOEMPRESA");
    std::vector<TnEmpresa> empresas;
    const auto cursor = ConexaoHost().ExecuteQuery(sql, params);
    while (cursor->Next())
        empresas.push_back({cursor->Value(0).toInt(), cursor->Value(1).toString()});
    return empresas;
}

// Runs the selected companies one after another on one second connection. A company's failure is
// confined to its own transaction and tree node, but a failure to open the connection happens
// outside the loop's try and ends the whole run.
void Recalcular(TnDMPowerParam& processo, const TnRoteiro& roteiro)
{
    if (nMessageDlg(roteiro.confirmacao, TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não")}, 1)
        != 0)
        return;
    const std::vector<TnEmpresa> empresas =
        CarregarEmpresas(processo.npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).GetAsString());
    TnFraProgresso* progresso = processo.CriarProgresso();
    progresso->SetProgressoVisivel(2);
    // The extra unit is spent by the first increment just below, before any company. With 3
    // companies the total is 4, and the bar reaches it after the third.
    progresso->SetProgressoTotal(qint64(empresas.size()) + 1);
    progresso->IncProgressoTotal();
    progresso->SetCircular(true);
    // Hides the progress on every way out, exceptions included. It is declared before the
    // connection and therefore destroyed after it, so the worker has been joined by then.
    struct Fim
    {
        TnFraProgresso* p;
        ~Fim() { p->SetProgressoVisivel(0); }
    } fim{progresso};

    TnConexaoSaldo conexao(ConexaoHost());
    const TnExecutar executar = [&](const QString& sql, const QVariantMap& params, const QString& passo) {
        progresso->SetTextoParcial(passo);
        conexao.ExecutarSQL(sql, params, [&] { progresso->IncProgressoParcial(passo); });
    };
    for (const TnEmpresa& empresa : empresas) {
        // The code is padded to four digits, so company 7 appears as 0007.
        const QString titulo = QStringLiteral("Empresa: %1 - %2").arg(empresa.codigo, 4, 10, QLatin1Char('0')).arg(empresa.nome);
        progresso->SetTextoParcial(roteiro.textoParcial);
        progresso->SetTextoTotal(titulo);
        const TnNoMensagem no = processo.MsgTree(ntmSucesso, titulo);
        try {
            conexao.StartTransaction();
            roteiro.passos(empresa, executar);
            conexao.Commit();
            processo.MsgTree(ntmSucesso, roteiro.sucesso, no);
            processo.Tree().FinalizarNo(no);
        } catch (const std::exception& e) {
            // An error from the rollback is dropped so that the message in the tree is the one
            // that caused the failure.
            try {
                conexao.RollBack();
            } catch (const std::exception&) {
            }
            processo.MsgTree(ntmErro, roteiro.prefixoErro + Mensagem(e), no);
            processo.Tree().FinalizarNo(no, ntmErro);
        }
        // Stands after the try so that failed companies advance the bar too.
        progresso->IncProgressoTotal();
    }
}

} // namespace VornRecalculoSaldo

// ---- TVornDPRecalcularSaldoCtb

TVornDPRecalcularSaldoCtb::TVornDPRecalcularSaldoCtb()
{
    CaptionProcesso = QStringLiteral("Recalcular Saldos Contábeis");
    Menu.categoria = QStringLiteral("05 Utilitários\\104 Saldos Contábeis");
    Menu.caption = QStringLiteral("Recalcular Saldos Contábeis");
    // The balance types are shown by name but stored as LN, LS and LF, the values that
    // RecalcularEmpresa compares with TIPOLANCAMENTO.
    npqPowerParam.Add({
        TnDefParam(kEmpresa, QString(), TnTipoParam::MultiSelecao).Dicionario(QStringLiteral("CODIGOEMPRESA"))
            .MultiSelecao().Requerido().Hint(QStringLiteral("Informe quais as Empresas que devem ser processadas")),
        TnDefParam(kTipoSaldo, QStringLiteral("Tipo Saldo"), TnTipoParam::CheckList, QStringLiteral("LN;LS;LF"))
            .Itens(QStringLiteral("Normal=LN;Societário=LS;Fiscal=LF")).Requerido()
            .Hint(QStringLiteral("Informe o tipo de saldo que deseja atualizar")),
        TnDefParam(kInicial, QStringLiteral("Período Inicial"), TnTipoParam::Data),
        TnDefParam(kFinal, QStringLiteral("Período Final"), TnTipoParam::Data),
        TnDefParam(kConta, QString(), TnTipoParam::MultiSelecao).Dicionario(QStringLiteral("CONTACTB")).MultiSelecao(),
    });
    SetMsgTreeExibir(true);
}

// Both ends are optional, but a given one must fall on a month boundary, because the monthly table
// is rebuilt by summing the daily rows inside the range. A range starting on the 10th would sum
// only part of that month.
void TVornDPRecalcularSaldoCtb::ValidarDado()
{
    TnDMPowerParam::ValidarDado();
    const QDate inicial = npqPowerParam.Param(kInicial).GetAsDate();
    if (inicial.isValid() && inicial.day() != 1)
        throw EnParam(kInicial, QStringLiteral("A data incial deve corresponder ao primeiro dia do mês!"));
    const QDate final_ = npqPowerParam.Param(kFinal).GetAsDate();
    if (final_.isValid() && final_.day() != final_.daysInMonth())
        throw EnParam(kFinal, QStringLiteral("A data final deve corresponder ao último dia do mês!"));
    // a reversed range would delete nothing and rebuild nothing, yet report success
    if (inicial.isValid() && final_.isValid() && inicial > final_)
        throw EnParam(kInicial, QStringLiteral("Data inicial maior que data final!"));
}

void TVornDPRecalcularSaldoCtb::Executar()
{
    TnDMPowerParam::Executar();
    VornRecalculoSaldo::TnRoteiro roteiro;
    roteiro.confirmacao = QStringLiteral(
        "AVISO: Não é recomendável a utilização deste processo! Apenas em situações de problemas com a base de dados "
        "ou em casos de erro de saldos constatados. A execução deste processo pode diminuir o desempenho do Servidor."
        "\r\nIMPORTANTE: Durante o processamento não devemos utilizar a contabilidade nas empresas em questão."
        "\r\n\r\nDeseja realmente continuar?");
    roteiro.textoParcial = QStringLiteral("Aguarde! Recalculando os saldos contábeis...");
    roteiro.sucesso = QStringLiteral("Saldos contábeis recalculados com sucesso!");
    roteiro.prefixoErro = QStringLiteral("Problemas ao recalcular o saldo: ");
    roteiro.passos = [this](const VornRecalculoSaldo::TnEmpresa& empresa, const VornRecalculoSaldo::TnExecutar& executar) {
        RecalcularEmpresa(empresa, executar);
    };
    VornRecalculoSaldo::Recalcular(*this, roteiro);
}

// Deletes the chosen slice of both tables, rebuilds the daily one from entries and opening
// balances, then sums the monthly one from the daily. The order matters, as the last step reads
// what the one before it wrote. Recalcular wraps all four statements in the company's transaction,
// so a failure brings the deleted rows back.
void TVornDPRecalcularSaldoCtb::RecalcularEmpresa(const VornRecalculoSaldo::TnEmpresa& empresa,
                                                 const VornRecalculoSaldo::TnExecutar& executar)
{
    const QString tipos = npqPowerParam.Param(kTipoSaldo).GetAsString().trimmed();
    const QString contas = npqPowerParam.Param(kConta).GetAsString().trimmed();
    const QDate inicial = npqPowerParam.Param(kInicial).GetAsDate();
    const QDate final_ = npqPowerParam.Param(kFinal).GetAsDate();
    // the company's condition and the filters on the columns of one source
    const auto filtros = [&](QVariantMap& p, const QString& empresaCol, const QString& tipoCol, const QString& contaCol,
                             const QString& dataCol) {
        p.insert(QStringLiteral("pEmpresa"), empresa.codigo);
        return empresaCol + QStringLiteral(" = :pEmpresa")
            + Nutilinclusao::FilterInterval(tipos, tipoCol, p) + Nutilinclusao::FilterInterval(contas, contaCol, p)
            + FiltroEntre(dataCol, inicial.isValid() ? QVariant(inicial) : QVariant(),
                          final_.isValid() ? QVariant(final_) : QVariant(), p);
    };

    for (const QString tabela : {QStringLiteral("SALDOCTB"), QStringLiteral("SALDOCTBMENSAL")}) {
        QVariantMap p;
        const QString sql = QStringLiteral("delete from %1 where ").arg(tabela)
            + filtros(p, QStringLiteral("CODIGOEMPRESA"), QStringLiteral("TIPOLANCAMENTO"), QStringLiteral("CONTACTB"),
                      QStringLiteral("DATASALDO"));
        executar(sql, p, QStringLiteral("Deletando dados da tabela %1, aguardando banco de dados...").arg(tabela));
    }

    // The three branches of the union add their values to this one map, because they are sent as a
    // single statement.
    QVariantMap p;
    // Builds one side of the entries: the given account column is the balance's account, and the
    // account filter applies to that column alone. An entry with both accounts therefore feeds two
    // balances, one from each call, and a side without an account is left out.
    const auto lado = [&](const QString& conta, const QString& deb, const QString& cred) {
        return QStringLiteral(" SELECT L.CODIGOEMPRESA,  L.CODIGOESTAB,  L.DATALCTOCTB,  L.%1 CONTACTB,  L.TIPOLANCAMENTO,  "
                              "%2 DEB,  %3 CRED  from LCTOCTB L  where ")
                   .arg(conta, deb, cred)
            + filtros(p, QStringLiteral("L.CODIGOEMPRESA"), QStringLiteral("L.TIPOLANCAMENTO"), QStringLiteral("L.") + conta,
                      QStringLiteral("L.DATALCTOCTB"))
            + QStringLiteral(" and L.%1 is not null  group by L.CODIGOEMPRESA, L.CODIGOESTAB, L.DATALCTOCTB, L.%1, "
                             "L.TIPOLANCAMENTO ")
                  .arg(conta);
    };
    const QString zero = QStringLiteral("sum(cast(0 as Numeric(18,2)))");
    const QString valor = QStringLiteral("sum(L.VALORLCTOCTB)");
    // UNION ALL keeps rows that happen to be equal, which UNION would merge and so lose value. The
    // outer sum then joins movements and opening balance of the same account, day and type: debits
    // of 100 and an opening debit of 50 give one row with VALORDEB 150.
    const QString diario =
        QStringLiteral("insert into SALDOCTB ( CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATASALDO, TIPOLANCAMENTO, VALORDEB, "
                       "VALORCRED) SELECT CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATALCTOCTB, TIPOLANCAMENTO, "
                       "sum(coalesce(DEB, 0)) DEB, sum(coalesce(CRED, 0)) CRED from ( ")
        + lado(QStringLiteral("CONTACTBCRED"), zero, valor) + QStringLiteral(" UNION ALL ")
        + lado(QStringLiteral("CONTACTBDEB"), valor, zero) + QStringLiteral(" UNION ALL ")
        + QStringLiteral(" select I.CODIGOEMPRESA,  I.CODIGOESTAB,  I.DATASALDO DATALCTOCTB,  I.CONTACTB,  I.TIPOLANCAMENTO,  "
                         "case when I.NATUREZASALDO = -1 then 0 else I.VALORSALDO end DEB,  "
                         "case when I.NATUREZASALDO = -1 then I.VALORSALDO else 0 end CRED  from IMPLSALDOCTB I  where ")
        + filtros(p, QStringLiteral("I.CODIGOEMPRESA"), QStringLiteral("I.TIPOLANCAMENTO"), QStringLiteral("I.CONTACTB"),
                  QStringLiteral("I.DATASALDO"))
        + QStringLiteral(" and I.CODIGOMOEDA = 0  ) mssqlalias group by mssqlalias.CODIGOEMPRESA, mssqlalias.CODIGOESTAB, "
                         "mssqlalias.DATALCTOCTB, mssqlalias.CONTACTB, mssqlalias.TIPOLANCAMENTO ");
    executar(diario, p, QStringLiteral("Recalculando SALDOCTB, aguardando banco de dados..."));

    // A fresh map, so the monthly statement carries only its own values.
    QVariantMap pm;
    // The same expression is used in the select and in the group by, so the days of a month fall
    // into one row. It is built for the connection type because the SQL differs between databases.
    const QString mes = Nutildialeto::PegarSQLPrimeiroMes(QStringLiteral("C.DATASALDO"), ConexaoHost().PegarTipoCon());
    const QString mensal =
        QStringLiteral("insert into SALDOCTBMENSAL ( CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATASALDO, TIPOLANCAMENTO, "
                       "VALORDEB, VALORCRED) select C.CODIGOEMPRESA, C.CODIGOESTAB, C.CONTACTB, %1 DATASALDO, "
                       "C.TIPOLANCAMENTO, sum(C.VALORDEB) VALORDEB, sum(C.VALORCRED) VALORCRED from SALDOCTB C where ")
            .arg(mes)
        + filtros(pm, QStringLiteral("C.CODIGOEMPRESA"), QStringLiteral("C.TIPOLANCAMENTO"), QStringLiteral("C.CONTACTB"),
                  QStringLiteral("C.DATASALDO"))
        + QStringLiteral(" group by C.CODIGOEMPRESA, C.CODIGOESTAB, C.CONTACTB, %1, C.TIPOLANCAMENTO ").arg(mes);
    executar(mensal, pm, QStringLiteral("Recalculando SALDOCTBMENSAL, aguardando banco de dados..."));
}
