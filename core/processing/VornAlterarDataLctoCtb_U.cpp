// Date change of posted entries.
#include "core/processing/VornAlterarDataLctoCtb_U.h"

#include "posting/VornSaldosEmLote_U.h"

#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NMensagem_U.h"

#include <QDateTime>
#include <QScopeGuard>

// Moves the selected entries to a new date. It first collects their keys and batches, then has
// RecusaNovaData judge the date, and only then opens the transaction that updates entry,
// managerial and activity rows key by key. A refusal is left in Recusa and sent as a message
// before anything is written. The grouped balances are applied inside the same transaction, so
// dates and balances are committed together.
void TVornAlterarDataLctoCtb::Executar()
{
    Alterados = AlteradosGer = Ignorados = 0;
    Recusa.clear();
    TnDMConexao& con = ConexaoHost();
    QVariantMap params;
    QString sql = QStringLiteral("select LC.CHAVELCTOCTB, LC.CODIGOLOTECTB from LCTOCTB LC where 1 = 1")
        + FiltroEmpresaEstab(QStringLiteral("LC."), params);
    // Without a valid current date no date condition is added, and entries of any date are
    // selected.
    if (FDataAtual.isValid())
        sql += FiltroIgual(QStringLiteral("LC.DATALCTOCTB"), FDataAtual, params);
    sql += MontarFiltro(QStringLiteral("LC."), params) + QStringLiteral(" order by LC.CHAVELCTOCTB");
    QList<qint64> chaves;
    QSet<qint64> lotes;
    {
        // The keys are read in full and the cursor goes out of scope before the updates change the
        // column it may filter on.
        auto c = con.ExecuteQuery(sql, params);
        while (c->Next()) {
            chaves << c->Value(0).toLongLong();
            // An entry without a batch adds nothing to the set, so only the fiscal year limits it.
            if (!c->Value(1).isNull())
                lotes.insert(c->Value(1).toLongLong());
        }
    }
    Recusa = VornAlterarDadosLcto::RecusaNovaData(FCodigoEmpresa, FNovaData, lotes);
    if (!Recusa.isEmpty()) {
        Mensagem(ntmAviso, Recusa);
        return;
    }
    Progresso(chaves.size(), QStringLiteral("Alterando datas dos lançamentos..."));
    // One map serves the three updates; the moment is taken once, so the moved entries share the
    // same timestamp.
    QVariantMap p{{QStringLiteral("nova"), FNovaData}, {QStringLiteral("agora"), QDateTime::currentDateTime()},
                  {QStringLiteral("empresa"), FCodigoEmpresa}, {QStringLiteral("chave"), QVariant()}};
    // all or nothing: no statement is retried, so none needs a savepoint of its own
    const bool savepoints = con.SavepointPorComando();
    con.SetSavepointPorComando(false);
    // The guard puts the setting back on every way out, including an exception from the
    // transaction.
    auto restaurar = qScopeGuard([&] { con.SetSavepointPorComando(savepoints); });
    Alterados = NaTransacao([&] {
        // A local count reaches Alterados only after the commit; if the transaction fails,
        // Alterados stays 0.
        int alterados = 0;
        // the balances of the moved entries are applied once, grouped, before the commit
        TnSaldosEmLote saldos(con, TnSaldosEmLote::Abrangencia::Alteracoes);
        for (const qint64 chave : chaves) {
            p[QStringLiteral("chave")] = chave;
            alterados += con.ExecuteDirect(QStringLiteral("update LCTOCTB set DATALCTOCTB = :nova, DATAHORALCTOCTB = :agora "
                                                          "where CHAVELCTOCTB = :chave and CODIGOEMPRESA = :empresa"),
                                           p);
            AlteradosGer += con.ExecuteDirect(QStringLiteral("update LCTOGER set DATALCTOCTB = :nova where CHAVELCTOCTB = "
                                                             ":chave and CODIGOEMPRESA = :empresa"),
                                              p);
            // the activity lines carry the entry's date too
            con.ExecuteDirect(QStringLiteral("update LCTOATIVDIFERENC set DATALCTOCTB = :nova where CHAVELCTOCTB = :chave "
                                             "and CODIGOEMPRESA = :empresa"),
                              p);
            Avancar();
        }
        // A failure here also rolls back the date updates.
        saldos.Aplicar();
        return alterados;
    });
    Mensagem(ntmAviso, QStringLiteral("Lançamentos contábeis atualizados: ") + QString::number(Alterados));
    Mensagem(ntmAviso, QStringLiteral("Lançamentos gerenciais atualizados: ") + QString::number(AlteradosGer));
}
