// Reservation of the person accounts of a new client/supplier group.
#include "core/plan/VornReservaContaGruPessoa_U.h"

#include "core/plan/WoconstsPlanoPadrao_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NFraProgresso_U.h"

#include <QHash>
#include <QSet>
#include <QPair>
#include <vector>

namespace {
// A person to reserve for; `raiz` is empty when the person shares with no branch.
struct TPessoa
{
    qint64 codigo;
    QString raiz;
};

constexpr int kTamanhoRaiz = 10;
constexpr int kPessoaJuridica = 2;

// Reads the persons in code order and sets `numeros` to the account pairs they need: one per
// distinct root and one per person without a root. Roots A, A, B and two persons without one give
// 4.
std::vector<TPessoa> LerPessoas(TnDMConexao& con, int& numeros)
{
    std::vector<TPessoa> pessoas;
    QSet<QString> raizes;
    numeros = 0;
    auto c = con.ExecuteQuery(QStringLiteral("select CODIGOPESSOA, INSCRFEDERAL, TIPOINSCR from PESSOA order by CODIGOPESSOA"));
    while (c->Next()) {
        // a company without a registration shares with nobody
        const QString inscr = c->Value(1).toString().trimmed();
        // The root is the first ten characters as stored, punctuation included. Only persons of
        // type kPessoaJuridica get one.
        const QString raiz = c->Value(2).toInt() == kPessoaJuridica ? inscr.left(kTamanhoRaiz) : QString();
        pessoas.push_back({c->Value(0).toLongLong(), raiz});
        if (raiz.isEmpty() || !raizes.contains(raiz))
            ++numeros;
        if (!raiz.isEmpty())
            raizes.insert(raiz);
    }
    return pessoas;
}

// Reservar hands out ini + 1 up to ini + numeros, so that last number may equal `fim` but not pass
// it. From 1000 to 1003, three numbers fit and four raise the exception.
void ChecarIntervalo(const char* quem, qint64 ini, qint64 fim, int numeros)
{
    if (numeros > 0 && ini + numeros > fim)
        throw Exception(Format(Woconsts::VornSGruPessoaIntervaloEsgotado(),
                               {QString::fromUtf8(quem), QString::number(ini), QString::number(fim)}));
}
} // namespace

// False when the options table is missing or empty. Otherwise the row with the lowest code
// decides: 1 gives false, any other value, null included, gives true.
bool TVornReservaContaGruPessoa::ReservaAutomatica(TnDMConexao& con)
{
    if (!Nutildb::ExisteTabela(con, QStringLiteral("OPCAOSISTEMA")))
        return false;
    auto c = con.ExecuteQuery(
        con.LimitarLinhas(QStringLiteral("select USAINTEGRACAODOSWIN from OPCAOSISTEMA order by CODIGOOPCAOSISTEMA"), 1));
    return c->Next() && c->Value(0).toInt() != 1;
}

// Both ranges are checked before the first insert, so an exhausted one leaves nothing written.
// Answers the persons handled, not the accounts used; `progresso` may be null.
int TVornReservaContaGruPessoa::Reservar(TnDMConexao& con, const TGruPessoaIntervalos& g, TnFraProgresso* progresso)
{
    int numeros = 0;
    const std::vector<TPessoa> pessoas = LerPessoas(con, numeros);
    ChecarIntervalo("clientes", g.cliIni, g.cliFim, numeros);
    ChecarIntervalo("fornecedores", g.forIni, g.forFim, numeros);
    if (progresso)
        progresso->SetProgressoTotal(qint64(pessoas.size()),
                                     QStringLiteral("Reservando intervalos de contas para Cliente/Fornecedor..."));
    // the branches of one company, by the root of their registration
    QHash<QString, QPair<qint64, qint64>> filiais;
    // The counters start on the lower bounds, which are themselves never assigned, because they
    // are incremented before use.
    qint64 cli = g.cliIni, forn = g.forIni;
    const QString insert = QStringLiteral("insert into GRUPESSOACONTACTB (CODIGOGRUPESSOA, CODIGOPESSOA, CONTACTBCLI, "
                                          "CONTACTBFOR) values (:g, :p, :c, :f)");
    QVariantMap params{{QStringLiteral("g"), g.grupo}};
    for (const TPessoa& p : pessoas) {
        QPair<qint64, qint64> contas;
        // A person without a root skips the lookup and always gets a new pair.
        auto it = p.raiz.isEmpty() ? filiais.end() : filiais.find(p.raiz);
        if (it != filiais.end()) {
            contas = *it;
        } else {
            // This must use up numbers exactly as LerPessoas counts them, or the range check would
            // no longer hold. From 1000 and 2000, roots A, none, A receive 1001/2001, 1002/2002
            // and 1001/2001.
            contas = {++cli, ++forn};
            if (!p.raiz.isEmpty())
                filiais.insert(p.raiz, contas);
        }
        params[QStringLiteral("p")] = p.codigo;
        params[QStringLiteral("c")] = contas.first;
        params[QStringLiteral("f")] = contas.second;
        con.ExecuteDirect(insert, params);
        if (progresso)
            progresso->IncProgressoTotal();
    }
    return int(pessoas.size());
}
