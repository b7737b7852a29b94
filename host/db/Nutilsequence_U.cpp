// Named generators on both engines.
#include "host/db/Nutilsequence_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/db/Nutildb_U.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace Nutilsequence {
namespace {

// Hands out increasing numbers by generator name, from a real sequence on PostgreSQL and from a
// row of NH_SEQUENCE on SQLite. Each public call first passes the name through Validar, then makes
// sure the generator's storage exists, then draws or moves it. A generator met for the first time
// starts after the highest value already stored, which ValorInicial looks up through the list of
// prefixes shared under g_mutexInicios. On top of this, entry keys can be drawn in growing blocks
// while a scope object is open on a connection.
struct Inicio
{
    QString prefixo, tabela, coluna, colunaEmpresa;
};

// Guards the list returned by Inicios(), which RegistrarInicio may change while another thread is
// looking up a prefix.
QMutex g_mutexInicios;
QList<Inicio>& Inicios()
{
    static QList<Inicio> lista{
        {QStringLiteral("DYN_GENCHAVELCTOCTB_"), QStringLiteral("LCTOCTB"), QStringLiteral("CHAVELCTOCTB"),
         QStringLiteral("CODIGOEMPRESA")},
        {QStringLiteral("DYN_GENTRANSCTB_"), QStringLiteral("LCTOCTB"), QStringLiteral("TRANSCTB"),
         QStringLiteral("CODIGOEMPRESA")},
    };
    return lista;
}

// The name is written into the PostgreSQL statements as text, so one with a quote or a leading
// digit is refused. The length stops at 63, the longest identifier PostgreSQL keeps whole. Upper
// case makes "gen_a" and "GEN_A" one row in NH_SEQUENCE, where the comparison is case-sensitive.
QString Validar(const QString& nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (!re.match(nome).hasMatch())
        throw Exception(QStringLiteral("Nome de sequência inválido: \"%1\"").arg(nome));
    return nome.toUpper();
}

// First value of a generator created now.
qint64 ValorInicial(TnDMConexao& con, const QString& nome)
{
    // Copied out under the lock, so that the queries below run without holding it.
    Inicio achado;
    {
        QMutexLocker trava(&g_mutexInicios);
        for (const Inicio& i : Inicios()) {
            // The name must go on after the prefix, because the rest is the company number.
            if (nome.startsWith(i.prefixo, Qt::CaseInsensitive) && nome.size() > i.prefixo.size()) {
                achado = i;
                break;
            }
        }
    }
    // No registered prefix, or a table this database does not have: there is nothing to continue
    // from, so counting starts at 1.
    if (achado.prefixo.isEmpty() || !Nutildb::ExisteTabela(con, achado.tabela))
        return 1;
    bool ok = false;
    const qint64 empresa = nome.mid(achado.prefixo.size()).toLongLong(&ok);
    if (!ok)
        return 1;
    // For DYN_GENCHAVELCTOCTB_7 this reads MAX(CHAVELCTOCTB) of company 7; with 1200 stored, the
    // generator starts at 1201. With no rows MAX is null and the start is 1.
    auto cur = con.ExecuteQuery(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3 = :empresa")
                                    .arg(achado.coluna, achado.tabela, achado.colunaEmpresa),
                                QVariantMap{{QStringLiteral("empresa"), empresa}});
    if (cur->Next() && !cur->Value(0).isNull())
        return Decimal::FromVariant(cur->Value(0)).ToInt64() + 1;
    return 1;
}

// Names arrive in upper case, so no generator can collide with the "seq:tabela" mark of the SQLite
// table.
QString ChaveMemo(const QString& nome) { return QStringLiteral("seq:") + nome; }

// PostgreSQL: the sequence exists after this (created at its start value when new).
void GarantirSequencePG(TnDMConexao& con, const QString& nome)
{
    // The memo of the connection spares the MAX query and the CREATE on later draws.
    if (con.Memo().contains(ChaveMemo(nome)))
        return;
    // Matters only for a sequence that is new; IF NOT EXISTS leaves an existing one where it
    // stands.
    const qint64 inicio = ValorInicial(con, nome);
    try {
        con.ExecuteDirect(QStringLiteral("CREATE SEQUENCE IF NOT EXISTS %1 START WITH %2").arg(nome).arg(inicio));
    } catch (const EDatabaseError&) {
        // Created at the same moment by another connection: it exists now.
    }
    con.Memo().insert(ChaveMemo(nome), true);
}

void GarantirTabelaSQLite(TnDMConexao& con)
{
    if (con.Memo().contains(QStringLiteral("seq:tabela")))
        return;
    con.ExecuteDirect(QStringLiteral("CREATE TABLE IF NOT EXISTS NH_SEQUENCE (NOME VARCHAR(100) NOT NULL "
                                     "PRIMARY KEY, VALOR BIGINT NOT NULL)"));
    con.Memo().insert(QStringLiteral("seq:tabela"), true);
}

// Takes the next n values; returns the last one (the n values end there).
qint64 ProximoSQLite(TnDMConexao& con, const QString& nome, qint64 n)
{
    GarantirTabelaSQLite(con);
    // The update, the look-up and the first insert belong together and are committed as one at the
    // end.
    GuardaTransacao t(con);
    // below the limit only: SQLite would turn the overflowing sum into a REAL
    const QVariantMap p{{QStringLiteral("nome"), nome}, {QStringLiteral("n"), n},
                        {QStringLiteral("limite"), std::numeric_limits<qint64>::max() - n}};
    qint64 valor = 0;
    {
        // Adds and reads back in one statement. The block ends the cursor before the next
        // statements run.
        auto cur = con.ExecuteQuery(QStringLiteral("UPDATE NH_SEQUENCE SET VALOR = VALOR + :n "
                                                   "WHERE NOME = :nome AND VALOR <= :limite RETURNING VALOR"),
                                    p);
        if (cur->Next())
            valor = cur->Value(0).toLongLong();
    }
    // Zero stands for an update that touched no row. If the name is there all the same, the limit
    // stopped it; otherwise the generator is new.
    if (valor == 0 && Nutildb::PegarTemRegistro(con, QStringLiteral("NH_SEQUENCE"), QString(),
                                                 QStringLiteral("NOME = :nome"), {{QStringLiteral("nome"), nome}}))
        throw Exception(QStringLiteral("A sequência %1 chegou ao seu maior valor.").arg(nome));
    if (valor == 0) {
        // VALOR holds the last number given, not the next. Starting at 1201 with n = 5 it stores
        // 1205, and the caller owns 1201 to 1205.
        valor = ValorInicial(con, nome) + n - 1;
        con.ExecuteDirect(QStringLiteral("INSERT INTO NH_SEQUENCE (NOME, VALOR) VALUES (:nome, :valor)"),
                          QVariantMap{{QStringLiteral("nome"), nome}, {QStringLiteral("valor"), valor}});
    }
    t.Commit();
    return valor;
}

} // namespace

// Affects generators created from now on; one that already exists keeps its position. A prefix
// registered again replaces its older entry.
void RegistrarInicio(const QString& prefixo, const QString& tabela, const QString& coluna,
                     const QString& colunaEmpresa)
{
    // These three names are later pasted into the MAX query of ValorInicial.
    Nutildb::ValidarIdentificador(tabela);
    Nutildb::ValidarIdentificador(coluna);
    Nutildb::ValidarIdentificador(colunaEmpresa);
    QMutexLocker trava(&g_mutexInicios);
    auto& lista = Inicios();
    lista.erase(std::remove_if(lista.begin(), lista.end(),
                               [&](const Inicio& i) { return i.prefixo.compare(prefixo, Qt::CaseInsensitive) == 0; }),
                lista.end());
    // Put in front because the first match wins, so a later and longer prefix is tried before the
    // built-in ones.
    lista.prepend({prefixo.toUpper(), tabela, coluna, colunaEmpresa});
}

qint64 PegarProximaSequence(TnDMConexao& con, const QString& nomeInformado)
{
    const QString nome = Validar(nomeInformado);
    if (con.EhSQLite())
        return ProximoSQLite(con, nome, 1);
    GarantirSequencePG(con, nome);
    auto cur = con.ExecuteQuery(QStringLiteral("SELECT nextval('%1')").arg(nome));
    cur->Next();
    return cur->Value(0).toLongLong();
}

// On SQLite the numbers are consecutive. On PostgreSQL other sessions may draw in between, so
// callers must use the values listed and not count up from the first.
QList<qint64> PegarProximasSequences(TnDMConexao& con, const QString& nomeInformado, int n)
{
    const QString nome = Validar(nomeInformado);
    QList<qint64> valores;
    if (n <= 0)
        return valores;
    valores.reserve(n);
    if (con.EhSQLite()) {
        const qint64 ultimo = ProximoSQLite(con, nome, n);
        // Rebuilds the range from its end: last 1205 and n = 5 begin at 1201.
        for (qint64 v = ultimo - n + 1; v <= ultimo; ++v)
            valores << v;
        return valores;
    }
    GarantirSequencePG(con, nome);
    // One nextval per generated row fetches all n values in a single query.
    auto cur = con.ExecuteQuery(QStringLiteral("SELECT nextval('%1') FROM generate_series(1, :n)").arg(nome),
                                QVariantMap{{QStringLiteral("n"), n}});
    while (cur->Next())
        valores << cur->Value(0).toLongLong();
    return valores;
}

qint64 PegarProximaSequence(const QString& nome)
{
    return PegarProximaSequence(ConexaoHost(), nome);
}

// Sets the last number given to n, up or down, so that the next draw answers n + 1. Lowering it
// makes numbers come out again; ElevarSequence is the one that only raises.
void AtualizarSequence(TnDMConexao& con, const QString& nomeInformado, qint64 n)
{
    const QString nome = Validar(nomeInformado);
    // Zero is the lowest mark: the next number is then 1.
    if (n < 0)
        n = 0;
    if (con.EhSQLite()) {
        GarantirTabelaSQLite(con);
        con.ExecuteDirect(QStringLiteral("INSERT INTO NH_SEQUENCE (NOME, VALOR) VALUES (:nome, :valor) "
                                         "ON CONFLICT (NOME) DO UPDATE SET VALOR = excluded.VALOR"),
                          QVariantMap{{QStringLiteral("nome"), nome}, {QStringLiteral("valor"), n}});
        return;
    }
    GarantirSequencePG(con, nome);
    // at the last number there is no next one: mark it as already given
    const bool ultimo = n == std::numeric_limits<qint64>::max();
    // With false, setval makes the given value the next one to come out, so n = 10 is written as
    // 11. This also lets n = 0 work, as a sequence starting at 1 does not accept 0.
    con.ExecuteQuery(QStringLiteral("SELECT setval('%1', :valor, %2)").arg(nome, ultimo ? u"true" : u"false"),
                     QVariantMap{{QStringLiteral("valor"), ultimo ? n : n + 1}})
        ->Next();
}

void ElevarSequence(TnDMConexao& con, const QString& nomeInformado, qint64 n)
{
    const QString nome = Validar(nomeInformado);
    // The largest value is left out because n + 1 below would overflow.
    if (n <= 0 || n == std::numeric_limits<qint64>::max())
        return;
    if (con.EhSQLite()) {
        GarantirTabelaSQLite(con);
        // max() keeps the stored value when it is already higher, within the one statement.
        con.ExecuteDirect(QStringLiteral("INSERT INTO NH_SEQUENCE (NOME, VALOR) VALUES (:nome, :valor) "
                                         "ON CONFLICT (NOME) DO UPDATE SET VALOR = max(VALOR, excluded.VALOR)"),
                          QVariantMap{{QStringLiteral("nome"), nome}, {QStringLiteral("valor"), n}});
        return;
    }
    // In the query below, last_value 11 not yet called counts as 10 handed out. For n = 10 the
    // WHERE then finds no row, and setval is not run.
    GarantirSequencePG(con, nome);
    // only when the highest value handed out is below n: a lowered sequence would hand out again
    // numbers other sessions hold
    con.ExecuteQuery(QStringLiteral("SELECT setval('%1', :valor, false) FROM %1 "
                                    "WHERE (CASE WHEN is_called THEN last_value ELSE last_value - 1 END) < :n")
                         .arg(nome),
                     QVariantMap{{QStringLiteral("valor"), n + 1}, {QStringLiteral("n"), n}})
        ->Next();
}

void AtualizarSequence(const QString& nome, qint64 n)
{
    AtualizarSequence(ConexaoHost(), nome, n);
}

QString NomeChaveLctoCtb(qint64 empresa)
{
    return QStringLiteral("DYN_GENCHAVELCTOCTB_%1").arg(empresa);
}

namespace {

// The keys drawn ahead while a TnEscopoBlocoChavesLctoCtb of the connection lives.
struct BlocoChaves
{
    // Kept in descending order so that takeLast gives the lowest key cheaply.
    QList<qint64> chaves;   // next key last
    int tamanho = 1;
};
// One for the whole process, so it serves a single connection at a time; trava guards all the
// other fields.
struct EscopoBlocos
{
    QMutex trava;
    TnDMConexao* con = nullptr;
    int aberturas = 0;
    QHash<qint64, BlocoChaves> porEmpresa;
};
EscopoBlocos& Blocos()
{
    static EscopoBlocos blocos;
    return blocos;
}

} // namespace

TnEscopoBlocoChavesLctoCtb::TnEscopoBlocoChavesLctoCtb(TnDMConexao& con)
{
    EscopoBlocos& b = Blocos();
    QMutexLocker trava(&b.trava);
    // Scopes may nest: only the outermost opening chooses the connection.
    if (b.aberturas++ == 0)
        b.con = &con;
}

TnEscopoBlocoChavesLctoCtb::~TnEscopoBlocoChavesLctoCtb()
{
    EscopoBlocos& b = Blocos();
    QMutexLocker trava(&b.trava);
    if (--b.aberturas == 0) {
        b.con = nullptr;
        // Keys drawn but not used are dropped with the last scope, leaving gaps in the numbering.
        b.porEmpresa.clear();
    }
}

qint64 ProximaChaveLctoCtb(TnDMConexao& con, qint64 empresa)
{
    EscopoBlocos& escopo = Blocos();
    QMutexLocker trava(&escopo.trava);
    // No scope is open on this connection, so the key is drawn singly, and the lock is freed
    // before the database is asked.
    if (escopo.con != &con) {
        trava.unlock();
        return PegarProximaSequence(con, NomeChaveLctoCtb(empresa));
    }
    BlocoChaves& b = escopo.porEmpresa[empresa];
    if (b.chaves.isEmpty()) {
        // Blocks double from 1 up to kMaxBloco: the first draw takes 1201, the second 1202 and
        // 1203, the third four keys. A scope with one entry therefore wastes nothing, and a long
        // import asks the database seldom. If the draw throws, the block stays empty and its size
        // unchanged.
        b.chaves = PegarProximasSequences(con, NomeChaveLctoCtb(empresa), b.tamanho);
        std::reverse(b.chaves.begin(), b.chaves.end());
        b.tamanho = std::min(2 * b.tamanho, TnEscopoBlocoChavesLctoCtb::kMaxBloco);
    }
    return b.chaves.takeLast();
}

// Goes past the open block straight to the generator. Keys cannot repeat, since those in the block
// were already drawn, but they may be higher than keys the block has yet to give.
QList<qint64> ProximasChavesLctoCtb(TnDMConexao& con, qint64 empresa, int n)
{
    return PegarProximasSequences(con, NomeChaveLctoCtb(empresa), n);
}

qint64 ProximaChaveLctoCtb(qint64 empresa)
{
    return ProximaChaveLctoCtb(ConexaoHost(), empresa);
}

// Fills a model with field values: "GEN(EMPRESA, FILIAL)" with 7 and 2 becomes "GEN_7_2". A model
// without parentheses is only trimmed, and text after the closing one is ignored. The result is
// not validated here; that happens when it is used to draw.
QString ExpandirNomeSequence(const QString& modelo, const std::function<QVariant(const QString&)>& valorCampo)
{
    const qsizetype abre = modelo.indexOf(u'(');
    if (abre < 0)
        return modelo.trimmed();
    const qsizetype fecha = modelo.indexOf(u')', abre);
    if (fecha < 0)
        throw Exception(QStringLiteral("Modelo de sequência inválido: \"%1\"").arg(modelo));
    QString nome = modelo.left(abre).trimmed();
    for (const QString& campo : modelo.mid(abre + 1, fecha - abre - 1).split(u',', Qt::SkipEmptyParts)) {
        const QVariant v = valorCampo(campo.trimmed());
        // Decimal is a type of the host, so it is turned to text by its own ToString.
        QString texto = v.metaType().id() == qMetaTypeId<Decimal>() ? v.value<Decimal>().ToString() : v.toString();
        nome += u'_' + texto.trimmed();
    }
    return nome;
}

QString ExpandirNomeSequence(const QString& modelo, const QVariantMap& linha)
{
    // Field names are compared without regard to case, which a direct look-up in the map would not
    // do. A missing field raises, since an empty part would lead to another generator.
    return ExpandirNomeSequence(modelo, [&](const QString& campo) {
        for (auto it = linha.cbegin(); it != linha.cend(); ++it) {
            if (it.key().compare(campo, Qt::CaseInsensitive) == 0)
                return it.value();
        }
        throw Exception(QStringLiteral("Campo \"%1\" não encontrado para a sequência.").arg(campo));
    });
}

} // namespace Nutilsequence

namespace Vornsfuncoes_u {

// Its prefix is among the built-in ones, so a new generator continues after the highest TRANSCTB
// of the company.
qint64 PegarProximaTransacao(TnDMConexao& con, qint64 empresa)
{
    return Nutilsequence::PegarProximaSequence(con, QStringLiteral("DYN_GENTRANSCTB_%1").arg(empresa));
}

qint64 PegarProximaTransacao(qint64 empresa, int, int)
{
    return PegarProximaTransacao(ConexaoHost(), empresa);
}

} // namespace Vornsfuncoes_u
