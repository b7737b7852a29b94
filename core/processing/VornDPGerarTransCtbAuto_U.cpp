// Automatic generation of accounting transactions.
#include "core/processing/VornDPGerarTransCtbAuto_U.h"

#include "core/processing/VornDPLimparTransCtb_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutilsequence_U.h"

namespace {
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kInicial = QStringLiteral("pDataInicial");
const QString kFinal = QStringLiteral("pDataFinal");
const QString kConcChaveOrigem = QStringLiteral("pConcChaveOrigem");
constexpr int kLinhasPorCommit = 1000;

// A date column, also where a union hides its declared type.
QDate Data(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}
// An amount of 2 places, also where a sum hides the column's scale.
Decimal Valor(const TnSQLCursor& c, int i)
{
    Decimal d;
    return c.ValorDecimal(i, d) ? d : Decimal::FromDouble(c.Value(i).toDouble(), 2);
}

// Debit part and credit part of a set with one row per entry side.
QString SqlLados(const QString& colunas, const QString& condicao, const QString& ordem)
{
    const auto parte = [&](const char* lado, const char* conta) {
        return QStringLiteral("select CHAVELCTOCTB, DATALCTOCTB%1, '%2' as ORIGEM, sum(VALORLCTOCTB) as VALORLCTOCTB, "
                              "%3 as CONTACTB from LCTOCTB where CODIGOEMPRESA = :pCodigoEmpresa "
                              "and DATALCTOCTB between :pDataInicial and :pDataFinal and TRANSCTB is null "
                              "and %3 is not null and %4 group by CHAVELCTOCTB, DATALCTOCTB%1, %3")
            .arg(colunas, QLatin1String(lado), QLatin1String(conta), condicao);
    };
    return QStringLiteral("select * from (%1 union all %2) L order by %3")
        .arg(parte("D", "CONTACTBDEB"), parte("C", "CONTACTBCRED"), ordem);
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
        if (!nClientDataSet.isEmpty()) {
            FProgresso->SetProgressoTotal(nClientDataSet.size(), QStringLiteral("Gravando Transações Contábeis..."));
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

void TVornDPGerarTransCtbAuto::CarregarLctos()
{
    const QVariantMap params{{kEmpresa, FCodigoEmpresa}, {kInicial, FDataInicial}, {kFinal, FDataFinal}};
    TnDMConexao& con = ConexaoHost();
    const QString semOrigem = FConcChaveOrigem ? QStringLiteral(" and CHAVEORIGEM is null") : QString();
    const QString foraZZ = QStringLiteral("(CODIGOORIGLCTOCTB is null or CODIGOORIGLCTOCTB <> 'ZZ')");
    const auto lados = [&](const QString& sql, QVector<TnLado>& destino, bool comOrigem) {
        const auto c = con.ExecuteQuery(sql, params);
        while (c->Next()) {
            TnLado l;
            l.chave = c->Value(0).toLongLong();
            l.data = Data(c->Value(1));
            if (comOrigem)
                l.chaveOrigem = c->Value(QStringLiteral("CHAVEORIGEM")).toString();
            l.origem = c->Value(QStringLiteral("ORIGEM")).toString().at(0);
            l.valor = Valor(*c, c->IndexOf(QStringLiteral("VALORLCTOCTB")));
            destino.append(l);
        }
    };
    lados(SqlLados(QString(), QStringLiteral("CODIGOORIGLCTOCTB = 'ZZ'"), QStringLiteral("DATALCTOCTB, CHAVELCTOCTB")),
          curLctoTransZeramento, false);
    lados(SqlLados(QStringLiteral(", CHAVEORIGEM"), QStringLiteral("CHAVEORIGEM is not null and ") + foraZZ,
                   QStringLiteral("DATALCTOCTB, CHAVEORIGEM, CHAVELCTOCTB")),
          curLctoTransChaveOrigem, true);
    {
        const auto c = con.ExecuteQuery(
            QStringLiteral("select CHAVELCTOCTB, DATALCTOCTB from LCTOCTB where CODIGOEMPRESA = :pCodigoEmpresa "
                           "and DATALCTOCTB between :pDataInicial and :pDataFinal and TRANSCTB is null "
                           "and CONTACTBDEB is not null and CONTACTBCRED is not null and ")
                + foraZZ + semOrigem + QStringLiteral(" order by DATALCTOCTB, CHAVELCTOCTB"),
            params);
        while (c->Next())
            curLctoTransDobrado.append({c->Value(0).toLongLong(), Data(c->Value(1))});
    }
    const auto c = con.ExecuteQuery(
        QStringLiteral("select CHAVELCTOCTB, DATALCTOCTB, CODIGOUSUARIO, CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB "
                       "from LCTOCTB where CODIGOEMPRESA = :pCodigoEmpresa "
                       "and DATALCTOCTB between :pDataInicial and :pDataFinal and TRANSCTB is null "
                       "and (CONTACTBDEB is null or CONTACTBCRED is null) and ")
            + foraZZ + semOrigem + QStringLiteral(" order by DATALCTOCTB, CODIGOUSUARIO, CHAVELCTOCTB"),
        params);
    while (c->Next()) {
        TnSimples s;
        s.chave = c->Value(0).toLongLong();
        s.data = Data(c->Value(1));
        s.debito = !c->Value(3).isNull();
        s.credito = !c->Value(4).isNull();
        s.valor = Valor(*c, 5);
        curLctoTransSimples.append(s);
    }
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
            const qint64 trans = GetTransaction();
            if (!nClientDataSet.contains(curLctoTransDobrado[i].chave))
                nClientDataSet.insert(curLctoTransDobrado[i].chave, trans);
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
    for (auto it = nClientDataSet.begin(); it != nClientDataSet.end(); ++it)
        it.value() = numeros.at(it.value() - 1);
    FProvisorios = 0;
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
        if (!nClientDataSet.contains(chave))
            nClientDataSet.insert(chave, transacao);
}

// The assignments are written in blocks of 1000 (key order), each block one update from its
// key -> number pairs, committed on its own. A block that fails is rolled back and written again row
// by row to name the failing entry; the run stops there.
bool TVornDPGerarTransCtbAuto::ProcessTransactions()
{
    TnDMConexao& con = ConexaoHost();
    auto it = nClientDataSet.cbegin();
    while (it != nClientDataSet.cend()) {
        auto fim = it;
        int n = 0;
        QVariantMap params{{kEmpresa, FCodigoEmpresa}};
        for (; fim != nClientDataSet.cend() && n < kLinhasPorCommit; ++fim, ++n) {
            params.insert(QStringLiteral("c%1").arg(n), fim.key());
            params.insert(QStringLiteral("t%1").arg(n), fim.value());
        }
        con.StartTransaction(1);
        try {
            const int alterados = con.ExecuteDirect(SqlBloco(n), params);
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

// One update for n key -> number pairs (:c0, :t0 ...); the statement of a full block is kept.
const QString& TVornDPGerarTransCtbAuto::SqlBloco(int n)
{
    if (FSqlBlocoLinhas != n) {
        QStringList pares;
        pares.reserve(n);
        for (int i = 0; i < n; ++i)
            pares << QStringLiteral("(cast(:c%1 as bigint), cast(:t%1 as bigint))").arg(i);
        // SQLite's plan for UPDATE ... FROM over a large entry table costs far more than a
        // lookup of each key of the block by the primary key (about 40 times at 1,000 rows)
        const bool sqlite = ConexaoHost().PegarTipoCon() == TipoConexao::SQLite;
        FSqlBloco = (sqlite ? QStringLiteral("with M(CHAVE, TRANS) as (values %1) update LCTOCTB set TRANSCTB = "
                                             "(select M.TRANS from M where M.CHAVE = LCTOCTB.CHAVELCTOCTB) "
                                             "where LCTOCTB.CODIGOEMPRESA = :pCodigoEmpresa "
                                             "and LCTOCTB.CHAVELCTOCTB in (select CHAVE from M)")
                            : QStringLiteral("with M(CHAVE, TRANS) as (values %1) update LCTOCTB set TRANSCTB = M.TRANS from M "
                                             "where LCTOCTB.CODIGOEMPRESA = :pCodigoEmpresa and LCTOCTB.CHAVELCTOCTB = M.CHAVE"))
                        .arg(pares.join(u','));
        FSqlBlocoLinhas = n;
    }
    return FSqlBloco;
}

bool TVornDPGerarTransCtbAuto::GravarLinhaALinha(QMap<qint64, qint64>::const_iterator it,
                                                 QMap<qint64, qint64>::const_iterator fim)
{
    TnDMConexao& con = ConexaoHost();
    con.StartTransaction(1);
    int alterados = 0;
    for (; it != fim; ++it) {
        try {
            alterados += con.ExecuteDirect(FSqlUpdate, {{QStringLiteral("pTransCtb"), it.value()},
                                                        {kEmpresa, FCodigoEmpresa},
                                                        {QStringLiteral("pChaveLctoCtb"), it.key()}});
        } catch (const std::exception& e) {
            // the whole block is rolled back: its rows are not counted
            if (con.InTransaction(1))
                con.RollBack(1);
            Msg(ntmErro, QStringLiteral("Problema ao gravar a transação para o Lançamento: ") + QString::number(it.value())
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
    FSqlUpdate.clear();
    FSqlBloco.clear();
    FSqlBlocoLinhas = -1;
    FProvisorios = 0;
}
