// Statement links carried between plans, one statement at a time.
#include "core/plan/VornTransportarDemonstracao_U.h"

#include "core/plan/WoconstsTransportarConfg_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QDateTime>
#include <QHash>
#include <array>
#include <vector>

namespace {
// TabelaCfg, Tabela and Dono branch on the same flag and must agree: a standard plan is read from
// CFGPLANOPADRAO and PLANOPADRAO by CODIGOPADRAO, a company's plan from CFGPLANOESPEC and
// PLANOESPEC by CODIGOEMPRESA. The SQL below is built from them, so one text serves both kinds of
// plan.
QString TabelaCfg(const TnPlanoTransporte& p) { return p.padrao ? QStringLiteral("CFGPLANOPADRAO") : QStringLiteral("CFGPLANOESPEC"); }
QString Tabela(const TnPlanoTransporte& p) { return p.padrao ? QStringLiteral("PLANOPADRAO") : QStringLiteral("PLANOESPEC"); }
QString Dono(const TnPlanoTransporte& p) { return p.padrao ? QStringLiteral("CODIGOPADRAO") : QStringLiteral("CODIGOEMPRESA"); }

// One filled link of the origin plan. The line stays a QVariant because it is only passed on to
// the destination's update, never interpreted.
struct TLink
{
    qint64 conta;
    QVariant linha;
};
struct TContaDestino
{
    QString classif;
    bool vinculada = false;   // CONTA+X filled
};

// The group of a classification: its first character as a number, 1 when it is not one.
int GrupoDe(const QString& classif)
{
    // A classification "3.1.02" gives 3 and an empty one gives 1. A leading zero is a valid number
    // and gives 0, which is why the caller still checks the range before indexing.
    bool ok = false;
    const int g = classif.left(1).toInt(&ok);
    return ok ? g : 1;
}
} // namespace

TnTransportarDemonstracao::TnTransportarDemonstracao(TnDMPowerParam& processo, TnPlanoTransporte origem,
                                                     TnPlanoTransporte destino, TTipo tipo)
    : m_processo(processo), m_origem(origem), m_destino(destino), m_tipo(tipo)
{
}

// Reads the structure codes and the origin's links first, then changes the destination inside one
// transaction. Transport leaves the destination's configuration alone and requires the same
// structure there; synchronisation writes the origin's structure and clears the lines. Both then
// share the loop that links account by account.
void TnTransportarDemonstracao::TransportarDemonstracao(const QString& x, const std::function<bool(int)>& comparador)
{
    const QString codigo = QStringLiteral("CODIGO") + x;
    const QString conta = QStringLiteral("CONTA") + x;
    // The column names go into the SQL as text, since identifiers cannot be bound, so the name
    // built from `x` is checked before the first query uses it. CONTA+x carries the same suffix.
    Nutildb::ValidarIdentificador(codigo);
    TnDMConexao& con = ConexaoHost();

    auto co = con.ExecuteQuery(QStringLiteral("select %1 from %2 where %3 = :d").arg(codigo, TabelaCfg(m_origem), Dono(m_origem)),
                               {{QStringLiteral("d"), m_origem.codigo}});
    // A missing configuration row and an empty column both end as a null value, and the check
    // further down reports them with one message.
    const QVariant estrutura = co->Next() ? co->Value(0) : QVariant();
    QStringList colunas{codigo};
    // TIPOGRUPO1 to TIPOGRUPO9 follow the structure code in the select, so group g sits in result
    // column g and in tipos[g - 1].
    for (int g = 1; g <= 9; ++g)
        colunas << QStringLiteral("TIPOGRUPO%1").arg(g);
    auto cd = con.ExecuteQuery(QStringLiteral("select %1 from %2 where %3 = :d")
                                   .arg(colunas.join(QStringLiteral(", ")), TabelaCfg(m_destino), Dono(m_destino)),
                               {{QStringLiteral("d"), m_destino.codigo}});
    QVariant estruturaDestino;
    // Zero-filled, so a destination without a configuration row hands type 0 to the comparator for
    // its accounts.
    std::array<int, 9> tipos{};
    if (cd->Next()) {
        estruturaDestino = cd->Value(0);
        for (int g = 0; g < 9; ++g)
            tipos[g] = cd->Value(g + 1).toInt();
    }
    if (estrutura.isNull()) {
        m_processo.Msg(ntmErro, Format(Woconsts::VornSTSCfgPlanoSemDemCtb(), {x}));
        return;
    }
    std::vector<TLink> links;
    // Only links under the structure the origin is configured with now are taken; lines left from
    // another structure stay behind.
    auto cl = con.ExecuteQuery(QStringLiteral("select CONTACTB, %1 from %2 where %3 = :d and %4 = :e and %1 is not null "
                                              "order by CONTACTB, %1")
                                   .arg(conta, Tabela(m_origem), Dono(m_origem), codigo),
                               {{QStringLiteral("d"), m_origem.codigo}, {QStringLiteral("e"), estrutura}});
    while (cl->Next())
        links.push_back({cl->Value(0).toLongLong(), cl->Value(1)});
    // This has to stop before the transaction: synchronisation would otherwise clear the
    // destination with nothing to put in its place.
    if (links.empty()) {
        m_processo.Msg(ntmErro, Format(Woconsts::VornSTSCfgContasSemDemCtb(), {x}));
        return;
    }

    con.StartTransaction(1);
    try {
        const QVariantMap dono{{QStringLiteral("d"), m_destino.codigo}, {QStringLiteral("e"), estrutura}};
        bool vincular = true;
        if (m_tipo == Transporte) {
            // Line codes belong to a structure, so transport goes on only when both plans name the
            // same one; an empty code in the destination counts as different. The mismatch is no
            // exception: the empty transaction is committed and the closing warning follows.
            vincular = !estruturaDestino.isNull() && estruturaDestino.toLongLong() == estrutura.toLongLong();
            if (!vincular)
                m_processo.Msg(ntmErro, Format(Woconsts::VornSTSCfgDemCtbDiferente(), {x}));
            else
                m_processo.Msg(ntmInformacao, Format(Woconsts::VornSTSCfgTransDemCtbIni(), {x}));
        } else {
            con.ExecuteDirect(QStringLiteral("update %1 set %2 = :e where %3 = :d").arg(TabelaCfg(m_destino), codigo, Dono(m_destino)),
                              dono);
            m_processo.Msg(ntmSucesso, Format(Woconsts::VornSTSCfgLimpaDemCtbDes(), {x}));
            // Clears the line in the destination's accounts before they are read below, so none of
            // them is seen as linked during synchronisation.
            con.ExecuteDirect(QStringLiteral("update %1 set %2 = :e, %3 = null where %4 = :d")
                                  .arg(Tabela(m_destino), codigo, conta, Dono(m_destino)),
                              dono);
            m_processo.Msg(ntmInformacao, Format(Woconsts::VornSTSCfgSincrDemCtbIni(), {x}));
        }
        int vinculadas = 0;
        if (vincular) {
            // Indexed by account code, so an origin account that the destination plan lacks is
            // found missing and skipped.
            QHash<qint64, TContaDestino> destino;
            auto cc = con.ExecuteQuery(QStringLiteral("select CONTACTB, CLASSIFCONTA, %1 from %2 where %3 = :d order by CONTACTB")
                                           .arg(conta, Tabela(m_destino), Dono(m_destino)),
                                       {{QStringLiteral("d"), m_destino.codigo}});
            while (cc->Next())
                destino.insert(cc->Value(0).toLongLong(), {cc->Value(1).toString().trimmed(), !cc->Value(2).isNull()});
            // the line's statement goes with it: a link never names a line without its structure
            const QString sql = QStringLiteral("update %1 set %2 = :e, %3 = :l, DATAHORACADAST = :h, CODIGOUSUARIO = :u "
                                               "where %4 = :d and CONTACTB = :c")
                                    .arg(Tabela(m_destino), codigo, conta, Dono(m_destino));
            m_processo.SetProgressoTotal(qint64(links.size()));
            for (const TLink& l : links) {
                m_processo.IncProgressoTotal();
                const auto it = destino.constFind(l.conta);
                if (it == destino.cend() || (m_tipo == Transporte && it->vinculada))
                    continue;
                const int grupo = GrupoDe(it->classif);
                // Classification "4.01" is group 4 and asks the comparator about tipos[3]; a group
                // outside 1 to 9 is asked as type 0 instead of reading past the array.
                if (!comparador(grupo >= 1 && grupo <= 9 ? tipos[grupo - 1] : 0))
                    continue;
                QVariantMap p = dono;
                p.insert(QStringLiteral("l"), l.linha);
                p.insert(QStringLiteral("h"), QDateTime::currentDateTime());
                p.insert(QStringLiteral("u"), con.CodigoUsuario);
                p.insert(QStringLiteral("c"), l.conta);
                con.ExecuteDirect(sql, p);
                ++vinculadas;
            }
        }
        // Also commits when no account was linked: in synchronisation the new configuration code
        // and the cleared lines stay, and the user gets the warning instead of the success
        // message.
        con.Commit(1);
        if (vinculadas > 0)
            m_processo.Msg(ntmSucesso, Format(Woconsts::VornSTSCfgDemCtbFim(), {x, vinculadas}));
        else
            m_processo.Msg(ntmAviso, Format(Woconsts::VornSTSCfgInconsDados(), {x}));
    } catch (const Exception& e) {
        // The exception can also come after the commit, from the closing message, when there is no
        // transaction left to undo.
        if (con.InTransaction(1))
            con.RollBack(1);
        m_processo.Msg(ntmErro, e.Message());
    }
}
