// Automatic generation of accounting transactions.
#include "core/processing/VornDPGerarTransCtbAuto_U.h"

#include "core/processing/VornDPLimparTransCtb_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NComandoSQLite_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutilsequence_U.h"

#include <QScopeGuard>

#include <algorithm>
#include <tuple>

namespace {
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kInicial = QStringLiteral("pDataInicial");
const QString kFinal = QStringLiteral("pDataFinal");
const QString kConcChaveOrigem = QStringLiteral("pConcChaveOrigem");
constexpr int kLinhasPorCommit = 1000;
constexpr int kPaginasPorCheckpoint = 20000;

// A date column (text on SQLite).
QDate Data(QStringView texto)
{
    return QDate::fromString(texto.left(10), Qt::ISODate);
}
QDate Data(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate ? v.toDate() : Data(QStringView(v.toString()));
}
// An amount of 2 places, also where the driver hides the column's scale.
Decimal Valor(const TnSQLCursor& c, int i)
{
    Decimal d;
    return c.ValorDecimal(i, d) ? d : Decimal::FromDouble(c.Value(i).toDouble(), 2);
}

} // namespace

TVornDPGerarTransCtbAuto::TVornDPGerarTransCtbAuto()
{
    VornTransCtb::PrepararMenu(Menu, CaptionProcesso, QStringLiteral("Gerar Transações Contábeis - Automático"), 5);
    SetMsgExibir(true);
    VornTransCtb::AdicionarParametros(npqPowerParam, QStringLiteral("DICDATA"));
    npqPowerParam.Add({TnDefParam(kConcChaveOrigem, QStringLiteral("Considerar Chave de Origem"), TnTipoParam::Combo,
                                  QStringLiteral("1"))
                           .Dicionario(QStringLiteral("DICSIMNAO"))
                           .Requerido()
                           .Hint(QStringLiteral("Informe \"Sim\" para considerar a chave de origem e gerar transações "
                                                "por módulo, caso contrário informe \"Não\""))});
}

void TVornDPGerarTransCtbAuto::ValidarDado()
{
    FTotalAlterado = 0;
    bool inteiro = false;
    const qint64 empresa = npqPowerParam.Param(kEmpresa).GetAsString().trimmed().toLongLong(&inteiro);
    if (!inteiro || empresa == 0)
        throw EnParam(kEmpresa, QStringLiteral("Valor inválido para Codigo da Empresa!"));
    if (!npqPowerParam.Param(kInicial).GetAsDate().isValid())
        throw EnParam(kInicial, QStringLiteral("Valor inválido para Data Inicial!"));
    if (!npqPowerParam.Param(kFinal).GetAsDate().isValid())
        throw EnParam(kFinal, QStringLiteral("Valor inválido para Data Final!"));
    FCodigoEmpresa = empresa;
    FDataInicial = npqPowerParam.Param(kInicial).GetAsDate();
    FDataFinal = npqPowerParam.Param(kFinal).GetAsDate();
    bool numero = false;
    const qint64 conc = npqPowerParam.Param(kConcChaveOrigem).GetAsString().trimmed().toLongLong(&numero);
    FConcChaveOrigem = !numero || conc == 1;
    TnDMPowerParam::ValidarDado();
}

void TVornDPGerarTransCtbAuto::Executar()
{
    TnDMPowerParam::Executar();
    if (!VornTransCtb::Confirmar(QStringLiteral("Atenção, este processo irá agrupar todos os lançamentos contábeis que "
                                                "não possuem uma transação definida!\r\nTem certeza que deseja prosseguir?")))
        return;
    TnDMConexao& con = ConexaoHost();
    struct Fim
    {
        TVornDPGerarTransCtbAuto* dm;
        ~Fim()
        {
            dm->DestruiCursores();
            if (dm->FProgresso)
                dm->FProgresso->SetProgressoVisivel(0);
            dm->FProgresso = nullptr;
        }
    } fim{this};
    FProgresso = CriarProgresso();
    FProgresso->SetProgressoVisivel(2);
    FProgresso->SetTextoTotal(QStringLiteral("Carregando Lançamentos Contábeis, Aguarde..."));
    con.StartTransaction(1);
    try {
        CarregarLctos();
        con.Commit(1);
    } catch (...) {
        if (con.InTransaction(1))
            con.RollBack(1);
        throw;
    }

    const qint64 n = curLctoTransChaveOrigem.size() + curLctoTransDobrado.size() + curLctoTransSimples.size()
        + curLctoTransZeramento.size();
    bool gravou = true;
    if (n > 0) {
        con.StartTransaction(1);
        try {
            PrepareSQLUpdate();
            CriarCdsPeriodo();
            CriarCdsChaveLctoCtb();
            FProgresso->SetProgressoTotal(n, QStringLiteral("Gerando Transações Contábeis..."));
            FControleTransacao.SetCodigoEmpresa(int(FCodigoEmpresa));
            for (const TnDataPeriodo& p : std::as_const(curPeriodo)) {
                GenerateTransChaveOrigem(p);
                GenerateTransDobrado(p);
                GenerateTransSimples(p);
                GenerateTransZeramento(p);
            }
            NumerarTransacoes();
            FControleTransacao.ZerarCache();
            con.Commit(1);
        } catch (...) {
            FControleTransacao.ZerarCache();
            if (con.InTransaction(1))
                con.RollBack(1);
            throw;
        }
        if (!nClientDataSet.empty()) {
            FProgresso->SetProgressoTotal(qint64(nClientDataSet.size()), QStringLiteral("Gravando Transações Contábeis..."));
            gravou = ProcessTransactions();
        }
    }
    Msg(ntmSucesso, QStringLiteral("Lançamentos contábeis alterados: ") + QString::number(qint64(FTotalAlterado)));
    if (gravou)
        Msg(ntmObservacao, QStringLiteral("Processo concluído!"));
    else
        Msg(ntmErro, QStringLiteral("Processo interrompido pelo erro de gravação: somente %1 lançamento(s) contábil(eis) "
                                    "receberam transação.")
                         .arg(qint64(FTotalAlterado)));
}

// Texts in the order of SQLite's BINARY collation: that of their UTF-8 bytes, the code points'
// (UTF-16 puts the surrogate pairs of the code points above U+FFFF below U+E000..U+FFFF).
static bool AntesBinario(const QString& a, const QString& b)
{
    const auto ponto = [](char16_t u) { return u >= 0xD800 ? (u >= 0xE000 ? int(u) - 0x800 : int(u) + 0x2000) : int(u); };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return ponto(a[i].unicode()) < ponto(b[i].unicode());
    return a.size() < b.size();
}

// The candidates are read in one pass (on SQLite each pass of the date index costs a lookup of
// every row) and sorted into the four sets here. PostgreSQL orders them by date and origin key, as
// the origin-key set needs (its collation); on SQLite, whose sort of a whole table goes through a
// temporary file, that order is taken here by the bytes of the text, as its collation compares.
void TVornDPGerarTransCtbAuto::CarregarLctos()
{
    TnDMConexao& con = ConexaoHost();
    const QVariantMap params{{kEmpresa, FCodigoEmpresa}, {kInicial, FDataInicial}, {kFinal, FDataFinal}};
    // SQLite reaches the rows of the range through the date index, each by a lookup in the table
    // (some five times the cost of a row read in passing); a range holding a quarter of the table
    // or more is read in one pass over it
    const bool sqlite = con.EhSQLite();
    bool varrer = false;
    if (sqlite) {
        const auto contar = [&](const QString& sql) {
            const auto q = con.ExecuteQuery(sql, params);
            return q->Next() ? q->Value(0).toLongLong() : 0;
        };
        const qint64 noPeriodo = contar(QStringLiteral("select count(*) from LCTOCTB where CODIGOEMPRESA = :pCodigoEmpresa "
                                                       "and DATALCTOCTB between :pDataInicial and :pDataFinal"));
        varrer = noPeriodo > 0 && 4 * noPeriodo >= contar(QStringLiteral("select count(*) from LCTOCTB"));
    }
    const QString sql = QStringLiteral("select CHAVELCTOCTB, DATALCTOCTB, CODIGOORIGLCTOCTB, CHAVEORIGEM, CODIGOUSUARIO, "
                                       "CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB from LCTOCTB%1 where CODIGOEMPRESA = %2 "
                                       "and DATALCTOCTB between %3 and %4 and TRANSCTB is null%5");
    // a candidate row into its set
    const QString zz = QStringLiteral("ZZ");
    struct Linha
    {
        qint64 chave;
        QDate data;
        QString origem, chaveOrigem;
        bool semChaveOrigem, semUsuario;
        qint64 usuario;
        bool debito, credito;
        Decimal valor;
    };
    const auto incluir = [&](const Linha& l) {
        const auto lados = [&](QVector<TnLado>& destino, const QString& chaveDeOrigem) {
            if (l.debito)
                destino.append({l.chave, l.data, chaveDeOrigem, QLatin1Char('D'), l.valor});
            if (l.credito)
                destino.append({l.chave, l.data, chaveDeOrigem, QLatin1Char('C'), l.valor});
        };
        if (l.origem == zz) {
            lados(curLctoTransZeramento, QString());
            return;
        }
        if (!l.semChaveOrigem) {
            lados(curLctoTransChaveOrigem, l.chaveOrigem);
            if (FConcChaveOrigem)
                return;
        }
        if (l.debito && l.credito)
            curLctoTransDobrado.append({l.chave, l.data});
        else
            curLctoTransSimples.append({l.chave, l.data, l.debito, l.credito, l.valor, l.semUsuario, l.usuario});
    };
    if (sqlite) {
        // straight on the engine, around the cost of Qt's driver for every value
        TnComandoSQLite& cmd = con.ComandoSQLite(
            sql.arg(varrer ? QStringLiteral(" not indexed") : QString(), QStringLiteral("?"), QStringLiteral("?"),
                    QStringLiteral("?"), QString()));
        cmd.Ligar(0, FCodigoEmpresa);
        cmd.Ligar(1, FDataInicial);
        cmd.Ligar(2, FDataFinal);
        cmd.Executar([&] {
            Linha l{cmd.Inteiro(0), cmd.Data(1), cmd.Texto(2), cmd.Texto(3), cmd.Nula(3), cmd.Nula(4),
                    cmd.Inteiro(4), !cmd.Nula(5), !cmd.Nula(6), Decimal()};
            cmd.ValorDecimal(7, 2, l.valor);   // a value that is no number counts 0, as through the driver
            incluir(l);
        });
    } else {
        const auto c = con.ExecuteQuery(sql.arg(QString(), QStringLiteral(":pCodigoEmpresa"), QStringLiteral(":pDataInicial"),
                                                QStringLiteral(":pDataFinal"),
                                                QStringLiteral(" order by DATALCTOCTB, CHAVEORIGEM, CHAVELCTOCTB")),
                                        params);
        while (c->Next()) {
            const QVariant chaveOrigem = c->Value(3);
            const QVariant usuario = c->Value(4);
            incluir({c->Value(0).toLongLong(), Data(c->Value(1)), c->Value(2).toString(), chaveOrigem.toString(),
                     chaveOrigem.isNull(), usuario.isNull(), usuario.toLongLong(), !c->Value(5).isNull(),
                     !c->Value(6).isNull(), Valor(*c, 7)});
        }
    }
    // the two sides of an entry stay in the order read (debit, credit)
    std::stable_sort(curLctoTransZeramento.begin(), curLctoTransZeramento.end(), [](const TnLado& a, const TnLado& b) {
        return std::tie(a.data, a.chave) < std::tie(b.data, b.chave);
    });
    if (sqlite)
        std::stable_sort(curLctoTransChaveOrigem.begin(), curLctoTransChaveOrigem.end(), [](const TnLado& a, const TnLado& b) {
            if (a.data != b.data)
                return a.data < b.data;
            if (a.chaveOrigem != b.chaveOrigem)
                return AntesBinario(a.chaveOrigem, b.chaveOrigem);
            return a.chave < b.chave;
        });
    std::sort(curLctoTransDobrado.begin(), curLctoTransDobrado.end(), [](const TnDobrado& a, const TnDobrado& b) {
        return std::tie(a.data, a.chave) < std::tie(b.data, b.chave);
    });
    // by date, user and key, a missing user where the engine puts a null (first on SQLite)
    const bool nuloPrimeiro = sqlite;
    std::sort(curLctoTransSimples.begin(), curLctoTransSimples.end(), [nuloPrimeiro](const TnSimples& a, const TnSimples& b) {
        if (a.data != b.data)
            return a.data < b.data;
        if (a.semUsuario != b.semUsuario)
            return a.semUsuario == nuloPrimeiro;
        return std::tie(a.usuario, a.chave) < std::tie(b.usuario, b.chave);
    });
}

void TVornDPGerarTransCtbAuto::CriarCdsPeriodo()
{
    curPeriodo = GerarDataPeriodo(FDataInicial, FDataFinal, kPeriodoDiario);
    FPosChaveOrigem = FPosDobrado = FPosSimples = FPosZeramento = 0;
}

void TVornDPGerarTransCtbAuto::CriarCdsChaveLctoCtb()
{
    curChaveLctoCtb.clear();
    FChavesColetadas.clear();
    nClientDataSet.clear();
    FChavesAtribuidas.clear();
    FProvisorios = 0;
}

void TVornDPGerarTransCtbAuto::PrepareSQLUpdate()
{
    // The connection keeps the statement prepared between executions.
    FSqlUpdate = QStringLiteral("update LCTOCTB set TRANSCTB = :pTransCtb where CODIGOEMPRESA = :pCodigoEmpresa "
                                "and CHAVELCTOCTB = :pChaveLctoCtb");
}

Decimal TVornDPGerarTransCtbAuto::Diferenca(const Decimal& debito, const Decimal& credito)
{
    return Nutil::RoundValor(debito - credito, 2);
}

void TVornDPGerarTransCtbAuto::MsgDiferencaData(const TnDataPeriodo& p, const Decimal& diferenca)
{
    Msg(ntmErro, QStringLiteral("Transação não gerada para Data: \"%1\". Existem Diferenças: %2")
                     .arg(FormatDateTime(QStringLiteral("dd/mm/yyyy"), p.DATAINICIAL),
                          FormatFloat(QStringLiteral("#,##0.00"), diferenca.Abs())));
}

void TVornDPGerarTransCtbAuto::Avancar()
{
    if (FProgresso)
        FProgresso->IncProgressoTotal();
}

// Rows of a date-ordered set that fall in the sub-period, from its cursor on.
template <typename T, typename F>
static void PercorrerPeriodo(const QVector<T>& set, int& pos, const TnDataPeriodo& p, F&& visitar)
{
    while (pos < set.size() && set[pos].data < p.DATAINICIAL)
        ++pos;
    const int inicio = pos;
    while (pos < set.size() && set[pos].data <= p.DATAFINAL)
        ++pos;
    visitar(inicio, pos);
}

void TVornDPGerarTransCtbAuto::GenerateTransChaveOrigem(const TnDataPeriodo& p)
{
    PercorrerPeriodo(curLctoTransChaveOrigem, FPosChaveOrigem, p, [&](int inicio, int fim) {
        if (!FConcChaveOrigem)
            return;
        Decimal debito, credito;
        for (int i = inicio; i < fim; ++i) {
            const TnLado& l = curLctoTransChaveOrigem[i];
            Avancar();
            (l.origem == QLatin1Char('D') ? debito : credito) += l.valor;
            IncluirChaveLctoCtb(l.chave);
            if (i + 1 < fim && curLctoTransChaveOrigem[i + 1].chaveOrigem == l.chaveOrigem)
                continue;
            const Decimal dif = Diferenca(debito, credito);
            if (dif.IsZero())
                ProcessarChaveLctoCtb(GetTransaction());
            else
                Msg(ntmErro, QStringLiteral("Transação não gerada para Chave Origem: %1 - Data: %2. Existem Diferenças: %3")
                                 .arg(l.chaveOrigem, FormatDateTime(QStringLiteral("dd/mm/yyyy"), p.DATAINICIAL),
                                      FormatFloat(QStringLiteral("#,##0.00"), dif.Abs())));
            debito = credito = Decimal();
            curChaveLctoCtb.clear();
            FChavesColetadas.clear();
        }
    });
}

void TVornDPGerarTransCtbAuto::GenerateTransDobrado(const TnDataPeriodo& p)
{
    PercorrerPeriodo(curLctoTransDobrado, FPosDobrado, p, [&](int inicio, int fim) {
        for (int i = inicio; i < fim; ++i) {
            Avancar();
            Atribuir(curLctoTransDobrado[i].chave, GetTransaction());
        }
    });
}

void TVornDPGerarTransCtbAuto::GenerateTransSimples(const TnDataPeriodo& p)
{
    PercorrerPeriodo(curLctoTransSimples, FPosSimples, p, [&](int inicio, int fim) {
        Decimal debito, credito, dif;
        for (int i = inicio; i < fim; ++i) {
            const TnSimples& s = curLctoTransSimples[i];
            Avancar();
            if (s.credito)
                credito += s.valor;
            else if (s.debito)
                debito += s.valor;
            IncluirChaveLctoCtb(s.chave);
            dif = Diferenca(debito, credito);
            if (dif.IsZero()) {
                ProcessarChaveLctoCtb(GetTransaction());
                debito = credito = Decimal();
                curChaveLctoCtb.clear();
                FChavesColetadas.clear();
            }
        }
        if (!curChaveLctoCtb.isEmpty()) {
            MsgDiferencaData(p, dif);
            curChaveLctoCtb.clear();
            FChavesColetadas.clear();
        }
    });
}

void TVornDPGerarTransCtbAuto::GenerateTransZeramento(const TnDataPeriodo& p)
{
    PercorrerPeriodo(curLctoTransZeramento, FPosZeramento, p, [&](int inicio, int fim) {
        if (inicio == fim)
            return;
        Decimal debito, credito;
        for (int i = inicio; i < fim; ++i) {
            const TnLado& l = curLctoTransZeramento[i];
            Avancar();
            (l.origem == QLatin1Char('D') ? debito : credito) += l.valor;
            IncluirChaveLctoCtb(l.chave);
        }
        const Decimal dif = Diferenca(debito, credito);
        if (dif.IsZero())
            ProcessarChaveLctoCtb(GetTransaction());
        else
            MsgDiferencaData(p, dif);
        curChaveLctoCtb.clear();
        FChavesColetadas.clear();
    });
}

// The groups get provisional numbers 1, 2, ... in the order the rules close them; the company's
// numbers are drawn all at once afterwards, in the same order.
qint64 TVornDPGerarTransCtbAuto::GetTransaction()
{
    return ++FProvisorios;
}

void TVornDPGerarTransCtbAuto::NumerarTransacoes()
{
    if (FProvisorios == 0)
        return;
    const QList<qint64> numeros = Nutilsequence::PegarProximasSequences(
        ConexaoHost(), QStringLiteral("DYN_GENTRANSCTB_%1").arg(FCodigoEmpresa), int(FProvisorios));
    if (numeros.size() != FProvisorios)
        throw Exception(QStringLiteral("Não foi possível reservar %1 números de transação.").arg(FProvisorios));
    for (auto& [chave, numero] : nClientDataSet)
        numero = numeros.at(numero - 1);
    FProvisorios = 0;
    // written in key order
    std::sort(nClientDataSet.begin(), nClientDataSet.end());
}

void TVornDPGerarTransCtbAuto::IncluirChaveLctoCtb(qint64 chave)
{
    if (!FChavesColetadas.contains(chave)) {
        FChavesColetadas.insert(chave);
        curChaveLctoCtb.append(chave);
    }
}

void TVornDPGerarTransCtbAuto::ProcessarChaveLctoCtb(qint64 transacao)
{
    for (qint64 chave : std::as_const(curChaveLctoCtb))
        Atribuir(chave, transacao);
}

void TVornDPGerarTransCtbAuto::Atribuir(qint64 chave, qint64 transacao)
{
    if (FChavesAtribuidas.contains(chave))
        return;
    FChavesAtribuidas.insert(chave);
    nClientDataSet.emplace_back(chave, transacao);
}

// The assignments are written in blocks of 1000 (key order), committed block by block: on SQLite
// row by row through the engine's prepared update (each entry found by its primary key; a set-based
// update from the pairs costs SQLite a scan of them for every row), on PostgreSQL one update from the
// block's key -> number pairs. A block that fails is rolled back and written again row by row to
// name the failing entry; the run stops there.
bool TVornDPGerarTransCtbAuto::ProcessTransactions()
{
    TnDMConexao& con = ConexaoHost();
    const bool sqlite = con.EhSQLite();
    // SQLite: each block's commit appends the pages it changed to the write-ahead log, and by default
    // a checkpoint copies the log into the database once it holds 1000 pages, here after nearly every
    // block; while the blocks are written the checkpoint waits for 20000 pages, so that a page many
    // blocks change (the transaction index's) is copied once per checkpoint
    int checkpoint = 0;
    if (sqlite) {
        const auto q = con.ExecuteQuery(QStringLiteral("PRAGMA wal_autocheckpoint"));
        checkpoint = q->Next() ? q->Value(0).toInt() : 0;
        if (checkpoint > 0 && checkpoint < kPaginasPorCheckpoint)
            con.ExecuteDirect(QStringLiteral("PRAGMA wal_autocheckpoint = %1").arg(kPaginasPorCheckpoint));
    }
    const auto restaurar = qScopeGuard([&] {
        if (checkpoint > 0 && checkpoint < kPaginasPorCheckpoint) {
            try {
                con.ExecuteDirect(QStringLiteral("PRAGMA wal_autocheckpoint = %1").arg(checkpoint));
            } catch (const std::exception&) {
            }
        }
    });
    const size_t total = nClientDataSet.size();
    size_t it = 0;
    while (it < total) {
        const size_t fim = std::min(total, it + size_t(kLinhasPorCommit));
        const int n = int(fim - it);
        QVariantMap params{{kEmpresa, FCodigoEmpresa}};
        if (!sqlite)
            for (int i = 0; i < n; ++i) {
                params.insert(QStringLiteral("c%1").arg(i), nClientDataSet[it + size_t(i)].first);
                params.insert(QStringLiteral("t%1").arg(i), nClientDataSet[it + size_t(i)].second);
            }
        con.StartTransaction(1);
        try {
            int alterados = 0;
            if (sqlite) {
                TnComandoSQLite& cmd = con.ComandoSQLite(
                    QStringLiteral("update LCTOCTB set TRANSCTB = ? where CODIGOEMPRESA = ? and CHAVELCTOCTB = ?"));
                cmd.Ligar(1, FCodigoEmpresa);
                for (size_t i = it; i != fim; ++i) {
                    cmd.Ligar(0, nClientDataSet[i].second);
                    cmd.Ligar(2, nClientDataSet[i].first);
                    alterados += cmd.Executar();
                }
            } else
                alterados = con.ExecuteDirect(SqlBloco(n), params);
            con.Commit(1);
            FTotalAlterado += alterados;
        } catch (const std::exception&) {
            if (con.InTransaction(1))
                con.RollBack(1);
            if (!GravarLinhaALinha(it, fim))
                return false;
        }
        for (int i = 0; i < n; ++i)
            Avancar();
        it = fim;
    }
    return true;
}

// PostgreSQL: one update for n key -> number pairs (:c0, :t0 ...); the statement of a full block is kept.
const QString& TVornDPGerarTransCtbAuto::SqlBloco(int n)
{
    if (FSqlBlocoLinhas != n) {
        QStringList pares;
        pares.reserve(n);
        for (int i = 0; i < n; ++i)
            pares << QStringLiteral("(cast(:c%1 as bigint), cast(:t%1 as bigint))").arg(i);
        FSqlBloco = QStringLiteral("with M(CHAVE, TRANS) as (values %1) update LCTOCTB set TRANSCTB = M.TRANS from M "
                                   "where LCTOCTB.CODIGOEMPRESA = :pCodigoEmpresa and LCTOCTB.CHAVELCTOCTB = M.CHAVE")
                        .arg(pares.join(u','));
        FSqlBlocoLinhas = n;
    }
    return FSqlBloco;
}

bool TVornDPGerarTransCtbAuto::GravarLinhaALinha(size_t inicio, size_t fim)
{
    TnDMConexao& con = ConexaoHost();
    con.StartTransaction(1);
    int alterados = 0;
    for (size_t i = inicio; i < fim; ++i) {
        const auto& [chave, transacao] = nClientDataSet[i];
        try {
            alterados += con.ExecuteDirect(FSqlUpdate, {{QStringLiteral("pTransCtb"), transacao},
                                                        {kEmpresa, FCodigoEmpresa},
                                                        {QStringLiteral("pChaveLctoCtb"), chave}});
        } catch (const std::exception& e) {
            // the whole block is rolled back: its rows are not counted
            if (con.InTransaction(1))
                con.RollBack(1);
            Msg(ntmErro, QStringLiteral("Problema ao gravar a transação para o Lançamento: ") + QString::number(transacao)
                             + QStringLiteral(" - ") + QString::fromUtf8(e.what()));
            return false;
        }
    }
    con.Commit(1);
    FTotalAlterado += alterados;
    return true;
}

void TVornDPGerarTransCtbAuto::DestruiCursores()
{
    curLctoTransChaveOrigem.clear();
    curLctoTransDobrado.clear();
    curLctoTransSimples.clear();
    curLctoTransZeramento.clear();
    curPeriodo.clear();
    curChaveLctoCtb.clear();
    FChavesColetadas.clear();
    nClientDataSet.clear();
    FChavesAtribuidas.clear();
    FSqlUpdate.clear();
    FSqlBloco.clear();
    FSqlBlocoLinhas = -1;
    FProvisorios = 0;
}
