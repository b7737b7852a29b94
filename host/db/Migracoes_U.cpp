// Migration registry and runner.
#include "host/db/Migracoes_U.h"

#include "host/core/Excecoes.h"
#include "host/db/Nutildb_U.h"

#include <QDateTime>
#include <QMap>
#include <QMutex>
#include <algorithm>

namespace Nutil {
// Keeps a process-wide registry of migrations by folder and brings a connection's schema up to
// date from it. Registrar files a folder either as usable or as refused, and both maps share one
// mutex. Aplicar stops if there is a refusal, takes the list that EmOrdem picks and sorts for the
// dialect, and runs each entry not yet in NH_MIGRACAO. When something was applied it rebuilds the
// SQLite rounding triggers and then calls the hook, so folders must be registered before Aplicar
// runs.
std::function<void()> FDepoisConverter;
}

namespace Migracoes {
namespace {

// Guards both maps below. It is not recursive, so a function holding it must not call another one
// that locks it; Aplicar calls Recusas and EmOrdem without holding it.
QMutex g_mutex;
QMap<QString, QList<Migracao>>& Registro()
{
    // Built on the first call, so a library registering during static initialisation finds the map
    // ready whatever the load order.
    static QMap<QString, QList<Migracao>> r;
    return r;
}
// folders refused at registration, with the reason
QMap<QString, QString>& Recusadas()
{
    static QMap<QString, QString> r;
    return r;
}

QString NomeArquivo(const Migracao& m)
{
    // Number 111, name x and dialect pg give 0111_x.pg.sql; a portable body gives 0111_x.sql.
    return QStringLiteral("%1_%2%3.sql")
        .arg(m.numero, 4, 10, QLatin1Char('0'))
        .arg(m.nome, m.dialeto.isEmpty() ? QString() : QLatin1Char('.') + m.dialeto);
}

// Two files of one number are one migration only as its bodies for different dialects under
// one name (0111_x.pg.sql and 0111_x.sqlite.sql, or a portable body beside them).
QString NumeroRepetido(const QString& pasta, const QList<Migracao>& lista)
{
    for (qsizetype i = 0; i < lista.size(); ++i)
        for (qsizetype j = 0; j < i; ++j) {
            const Migracao& a = lista[j];
            const Migracao& b = lista[i];
            // A portable 0111_x beside 0111_x.pg passes, but 0111_x beside 0111_y.pg is refused
            // because the names differ, and two pg bodies of 0111_x because the dialect repeats.
            if (a.numero == b.numero && (a.nome != b.nome || a.dialeto == b.dialeto))
                return QStringLiteral("Número de migração repetido na pasta %1: %2 e %3.")
                    .arg(pasta, NomeArquivo(a), NomeArquivo(b));
        }
    return {};
}

void CriarTabelaControle(TnDMConexao& con)
{
    con.ExecutarScript(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS NH_MIGRACAO (PASTA VARCHAR(100) NOT NULL, NUMERO INTEGER NOT NULL, "
        "NOME VARCHAR(200) NOT NULL, APLICADAEM TIMESTAMP, PRIMARY KEY (PASTA, NUMERO))"));
}

} // namespace

void Registrar(const QString& pasta, const QList<Migracao>& lista)
{
    QMutexLocker trava(&g_mutex);
    const QString recusa = NumeroRepetido(pasta, lista);
    // A folder sits in one map at a time: a good list clears an earlier refusal, and a bad one
    // withdraws the list registered before.
    if (recusa.isEmpty()) {
        Registro().insert(pasta, lista);
        Recusadas().remove(pasta);
    } else {
        Registro().remove(pasta);
        Recusadas().insert(pasta, recusa);
    }
}

void Remover(const QString& pasta)
{
    QMutexLocker trava(&g_mutex);
    Registro().remove(pasta);
    Recusadas().remove(pasta);
}

QStringList Recusas()
{
    QMutexLocker trava(&g_mutex);
    return Recusadas().values();
}

QStringList Pastas()
{
    QMutexLocker trava(&g_mutex);
    return Registro().keys();
}

QList<Pendente> EmOrdem(TipoConexao tipo)
{
    const QString dialeto = tipo == TipoConexao::SQLite ? QStringLiteral("sqlite") : QStringLiteral("pg");
    QList<Pendente> lista;
    QMutexLocker trava(&g_mutex);
    for (auto it = Registro().cbegin(); it != Registro().cend(); ++it) {
        QMap<int, Pendente> porNumero;
        QMap<int, bool> temDialeto;
        for (const Migracao& m : it.value()) {
            if (!m.dialeto.isEmpty() && m.dialeto != dialeto)
                continue;
            const bool especifica = !m.dialeto.isEmpty();
            // A dialect body wins whatever the list order: a portable one arriving later is
            // skipped here, and one that came earlier is overwritten by the insert below.
            if (porNumero.contains(m.numero) && temDialeto.value(m.numero) && !especifica)
                continue;
            porNumero.insert(m.numero, Pendente{it.key(), m.numero, m.nome, m.sql});
            temDialeto.insert(m.numero, especifica);
        }
        lista.append(porNumero.values());
    }
    // Number 5 of folder B runs before number 6 of folder A; the folder name only breaks ties.
    std::stable_sort(lista.begin(), lista.end(), [](const Pendente& a, const Pendente& b) {
        return a.numero != b.numero ? a.numero < b.numero : a.pasta < b.pasta;
    });
    return lista;
}

int Aplicar(TnDMConexao& con)
{
    if (con.EmTransacao())
        throw Exception(QStringLiteral("As migrações não podem rodar dentro de uma transação."));
    // One refused folder stops the whole run before the control table or any schema is touched.
    if (const QStringList recusas = Recusas(); !recusas.isEmpty())
        throw Exception(recusas.join(QLatin1Char('\n')));
    CriarTabelaControle(con);
    int aplicadas = 0;
    for (const Pendente& m : EmOrdem(con.PegarTipoCon())) {
        const QVariantMap chave{{QStringLiteral("pasta"), m.pasta}, {QStringLiteral("numero"), m.numero}};
        if (Nutildb::PegarTemRegistro(con, QStringLiteral("NH_MIGRACAO"), QStringLiteral("NUMERO"),
                                      QStringLiteral("PASTA = :pasta AND NUMERO = :numero"), chave))
            continue;
        GuardaTransacao t(con);
        // The lock lasts until the transaction ends, so a second runner waits here while the first
        // finishes this migration. The check is then repeated with the lock held, as the one above
        // ran without it. The number matters only in being the same for all runners.
        if (con.EhPostgreSQL())
            con.ExecuteQuery(QStringLiteral("SELECT pg_advisory_xact_lock(771177)"))->Next();
        // Another runner may have applied it meanwhile.
        if (Nutildb::PegarTemRegistro(con, QStringLiteral("NH_MIGRACAO"), QStringLiteral("NUMERO"),
                                      QStringLiteral("PASTA = :pasta AND NUMERO = :numero"), chave))
            continue;
        try {
            con.ExecutarScript(m.sql);
        } catch (const EDatabaseError& e) {
            // Rethrown with the same classification, adding which migration failed; the guard is
            // left without a commit.
            throw EDatabaseError(QStringLiteral("Falha na migração %1 (%2/%3): %4")
                                     .arg(m.numero).arg(m.pasta, m.nome, e.Message()),
                                 e.Tipo(), e.Tabela(), e.Restricao(), e.CodigoNativo());
        }
        QVariantMap p = chave;
        p.insert(QStringLiteral("nome"), m.nome);
        p.insert(QStringLiteral("quando"), QDateTime::currentDateTime());
        // The control row is written in the same transaction as the script, so a migration is
        // never recorded without its changes.
        con.ExecuteDirect(QStringLiteral("INSERT INTO NH_MIGRACAO (PASTA, NUMERO, NOME, APLICADAEM) "
                                         "VALUES (:pasta, :numero, :nome, :quando)"),
                          p);
        t.Commit();
        ++aplicadas;
    }
    // Statements cached before the run may have been prepared against the former schema.
    con.LimparCacheComandos();
    if (aplicadas > 0) {
        if (con.EhSQLite())
            CriarGatilhosArredondamento(con);
        if (Nutil::FDepoisConverter)
            Nutil::FDepoisConverter();
    }
    return aplicadas;
}

void CriarGatilhosArredondamento(TnDMConexao& con)
{
    if (!con.EhSQLite())
        return;
    QStringList tabelas;
    {
        auto cur = con.ExecuteQuery(QStringLiteral(
            "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
        while (cur->Next()) {
            // The trigger body finds its row by rowid, which these tables do not have.
            if (!cur->Value(1).toString().contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive))
                tabelas << cur->Value(0).toString();
        }
    }
    GuardaTransacao t(con);
    for (const QString& tabela : std::as_const(tabelas)) {
        Nutildb::ValidarIdentificador(tabela);
        QStringList colunas, quando, sets;
        {
            auto cur = con.ExecuteQuery(QStringLiteral("SELECT name, type FROM pragma_table_info(:t)"),
                                        QVariantMap{{QStringLiteral("t"), tabela}});
            while (cur->Next()) {
                const ColunaInfo info = InterpretarTipoDeclarado(cur->Value(1).toString());
                const QString col = cur->Value(0).toString();
                // A decimal declared without a scale has nothing to round to; scale 0 is kept and
                // rounds to whole numbers.
                if (info.tipo != TipoColuna::Decimal || info.escala < 0)
                    continue;
                Nutildb::ValidarIdentificador(col);
                colunas << col;
                // IS NOT yields true or false even with NULL, unlike <>. For VALOR with scale 2
                // the test is NEW.VALOR IS NOT ROUNDVALOR(NEW.VALOR, 2), so values already rounded
                // cause no extra update.
                quando << QStringLiteral("NEW.%1 IS NOT ROUNDVALOR(NEW.%1, %2)").arg(col).arg(info.escala);
                sets << QStringLiteral("%1 = ROUNDVALOR(%1, %2)").arg(col).arg(info.escala);
            }
        }
        const QString nomeI = QStringLiteral("VORN_RND_%1_I").arg(tabela);
        const QString nomeU = QStringLiteral("VORN_RND_%1_U").arg(tabela);
        // Dropped before the column test, so a table that no longer has decimal columns also loses
        // its old triggers.
        con.ExecutarScript(QStringLiteral("DROP TRIGGER IF EXISTS %1; DROP TRIGGER IF EXISTS %2;").arg(nomeI, nomeU));
        if (colunas.isEmpty())
            continue;
        const QString corpo = QStringLiteral(" WHEN %1 BEGIN UPDATE %2 SET %3 WHERE rowid = NEW.rowid; END;")
                                  .arg(quando.join(QLatin1String(" OR ")), tabela, sets.join(QLatin1String(", ")));
        con.ExecutarScript(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2%3").arg(nomeI, tabela, corpo));
        // The insert trigger's own UPDATE touches these columns and fires this one too; its WHEN
        // then finds rounded values and stops.
        con.ExecutarScript(QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3%4")
                               .arg(nomeU, colunas.join(QLatin1String(", ")), tabela, corpo));
    }
    t.Commit();
}

} // namespace Migracoes
