// The year's debit/credit differences of company 1 in 2026, as the benchmarks over the generated
// company measure them: by day from the stored balances (goal 1 s) and by transaction from the
// entries (goal 5 s); and again with multi-line transactions of single-sided entries added for the
// time of the measurement (every entry of the generated company has both sides).
#pragma once

#include "host/core/Decimal.h"
#include "host/db/NDMConexao_U.h"
#include "host/product/NDMValorSaldoDebCred_U.h"
#include "posting/VornSaldosEmLote_U.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace BenchComum {

// Each list opened `vezes` times: the best time, and the worst when there are several. With
// `esperadas` (rows by day, rows by transaction) each count is checked.
inline void MedirDiferencas(const char* motor, int vezes = 1, const char* rotulo = "", std::pair<int, int> esperadas = {-1, -1})
{
    TnDMValorSaldoDebCred dm;
    dm.SetCodigoEmpresa(1);
    dm.SetDataIni(QDate(2026, 1, 1));
    dm.SetDataFim(QDate(2026, 12, 31));
    struct Medida { const char* nome; double meta; std::function<void()> abrir; TnClientDataSet* ds; };
    const Medida medidas[] = {
        {"diferenças por dia", 1.0, [&] { dm.AbrirDiferencaGlobal(); }, &dm.cdsDiferenca()},
        {"diferenças por transação", 5.0, [&] { dm.AbrirDiferencaTransacao(); }, &dm.cdsDiferencaTransacao()},
    };
    const int esperado[] = {esperadas.first, esperadas.second};
    for (const Medida& m : medidas) {
        const int quantas = esperado[&m - medidas];
        std::vector<double> t;
        for (int i = 0; i < std::max(1, vezes); ++i) {
            QElapsedTimer relogio;
            relogio.start();
            m.abrir();
            t.push_back(relogio.nsecsElapsed() / 1e9);
        }
        std::sort(t.begin(), t.end());
        const QByteArray pior = t.size() > 1 ? QStringLiteral(" (pior %1 s)").arg(t.back(), 0, 'f', 3).toUtf8() : QByteArray();
        const QByteArray nome = QByteArray(m.nome) + rotulo;
        std::printf("%-7s %-36s %9d linhas %8.3f s%s  (meta %.0f s%s)%s\n", motor, nome.constData(), m.ds->RecordCount(),
                    t.front(), pior.constData(), m.meta, t.front() <= m.meta ? "" : ", ACIMA DA META",
                    quantas < 0 ? "" : m.ds->RecordCount() == quantas ? "  conferidas" : "  CONTAGEM DIFERENTE!");
        std::fflush(stdout);
    }
}

// MedirDiferencas over the company with `transacoes` more transactions of four single-sided
// entries each (one debit, three credits, on the generated company's accounts, keys after the
// last one), every hundredth with a debit 0,01 over its credits; written in the bulk balance
// mode inside one transaction that is rolled back after the measurement.
inline void MedirDiferencasUmLado(const char* motor, TnDMConexao& con, int transacoes, int vezes = 1)
{
    qint64 chave = 0;
    {
        auto c = con.ExecuteQuery(QStringLiteral("SELECT MAX(CHAVELCTOCTB) FROM LCTOCTB WHERE CODIGOEMPRESA = 1"));
        chave = c->Next() ? c->Value(0).toLongLong() : 0;
    }
    std::vector<qint64> contas;
    {
        auto c = con.ExecuteQuery(QStringLiteral("SELECT CONTACTB FROM PLANOESPEC WHERE CODIGOEMPRESA = 1 AND TIPOCONTA = 2 "
                                                 "ORDER BY CONTACTB"));
        while (c->Next())
            contas.push_back(c->Value(0).toLongLong());
    }
    if (contas.size() < 4)
        return;
    std::mt19937_64 rng(65);
    std::uniform_int_distribution<int> dia(0, 364), estab(1, 5);
    std::uniform_int_distribution<size_t> conta(0, contas.size() - 1);
    std::uniform_int_distribution<qint64> centavos(1, 1000000);
    GuardaTransacao t(con);
    QSet<QDate> diasDiferentes;
    QElapsedTimer relogio;
    relogio.start();
    {
        TnSaldosEmLote saldos(con);
        const QString cabecalho = QStringLiteral("INSERT INTO LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, "
                                                 "TIPOLANCAMENTO, CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB, TRANSCTB, "
                                                 "DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) VALUES ");
        const QVariant nulo(QMetaType(QMetaType::LongLong));
        constexpr int porComando = 25;   // transactions, 100 rows
        for (int inicio = 0; inicio < transacoes; inicio += porComando) {
            QVariantMap p{{QStringLiteral("dh"), QDateTime(QDate(2026, 1, 1), QTime(8, 0))}};
            QStringList valores;
            int n = 0;
            for (int tr = inicio; tr < std::min(transacoes, inicio + porComando); ++tr) {
                const QDate data = QDate(2026, 1, 1).addDays(dia(rng));
                const int filial = estab(rng);
                const Decimal partes[] = {Decimal::FromRaw(Decimal::Bruto(centavos(rng)) * 1000000),
                                          Decimal::FromRaw(Decimal::Bruto(centavos(rng)) * 1000000),
                                          Decimal::FromRaw(Decimal::Bruto(centavos(rng)) * 1000000)};
                const bool diferente = tr % 100 == 0;
                if (diferente)
                    diasDiferentes.insert(data);
                const Decimal debito = partes[0] + partes[1] + partes[2] + (diferente ? Decimal::FromText(QStringLiteral("0.01")) : Decimal());
                const std::pair<bool, Decimal> linhas[] = {{true, debito}, {false, partes[0]}, {false, partes[1]}, {false, partes[2]}};
                for (const auto& [deb, valor] : linhas) {
                    const QString k = QString::number(n++);
                    valores << QStringLiteral("(1, :k%1, :b%1, :d%1, 'LN', :deb%1, :cred%1, :v%1, :t%1, :dh, 2, 'AA')").arg(k);
                    p.insert(QStringLiteral("k") + k, ++chave);
                    p.insert(QStringLiteral("b") + k, filial);
                    p.insert(QStringLiteral("d") + k, data);
                    p.insert(QStringLiteral("deb") + k, deb ? QVariant(contas[conta(rng)]) : nulo);
                    p.insert(QStringLiteral("cred") + k, deb ? nulo : QVariant(contas[conta(rng)]));
                    p.insert(QStringLiteral("v") + k, valor.ToVariant());
                    p.insert(QStringLiteral("t") + k, qint64(tr) + 1);
                }
            }
            con.ExecuteDirect(cabecalho + valores.join(u','), p);
            if (saldos.Listados(n))
                saldos.Aplicar();
        }
        saldos.Aplicar();
    }
    std::printf("%-7s %d transações de 4 lançamentos de um lado gravadas em %.1f s (desfeitas após a medida)\n", motor,
                transacoes, relogio.nsecsElapsed() / 1e9);
    std::fflush(stdout);
    // one transaction in a hundred differs; the company's branches are summed together
    MedirDiferencas(motor, vezes, " (um lado)", {int(diasDiferentes.size()), (transacoes + 99) / 100});
    t.RollBack();
}

} // namespace BenchComum
