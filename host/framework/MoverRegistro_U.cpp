// Reordering of ordered lines.
#include "host/framework/MoverRegistro_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/data/NDataSetProvider_U.h"
#include "host/data/NSQLDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"

#include <QVariantMap>
#include <optional>

namespace Nutilform {

namespace {

// Swaps the order value of the current dataset line with that of its nearest neighbour above or
// below. MoverRegistro finds the neighbour by scanning the dataset, keeping both lines as Linha
// copies because the cursor moves on. It then applies pending changes and writes the swap straight
// to the table in one transaction, with CondicaoChave building the where clause for each update.
// Last, it refreshes the dataset and locates the moved line by its new order value.
struct Linha
{
    QVariantList chave;   // key values, in the provider's key order
    QVariant ordem;
};

// Condition on the key columns, with the order column given its own value `ordem`.
QString CondicaoChave(const QStringList& chave, const Linha& l, int posOrdem, const QVariant& ordem, const QString& prefixo,
                      QVariantMap& params)
{
    QStringList partes;
    for (int i = 0; i < chave.size(); ++i) {
        const QString p = prefixo + QString::number(i);
        // For the key EMP, SEQ and the prefix "k" this builds "EMP = :k0 and SEQ = :k1".
        partes << chave[i] + QStringLiteral(" = :") + p;
        // The order is given separately because a line may already have been moved by an earlier
        // update, so its saved key would no longer find it. With posOrdem at -1 the saved key
        // values are used unchanged.
        params.insert(p, i == posOrdem ? ordem : l.chave[i]);
    }
    return partes.join(QStringLiteral(" and "));
}

} // namespace

void MoverRegistro(const QString& direcao, TnClientDataSet* ds, const QString& campoOrdem)
{
    const bool acima = direcao.compare(QLatin1String("acima"), Qt::CaseInsensitive) == 0;
    // The direction is checked before the dataset, so a wrong word raises an exception even when
    // there is nothing to move.
    if (!acima && direcao.compare(QLatin1String("abaixo"), Qt::CaseInsensitive) != 0)
        throw Exception(QStringLiteral("Direção inválida para mover o registro: \"%1\" (use \"acima\" ou \"abaixo\").")
                            .arg(direcao));
    if (!ds || !ds->Active())
        return;
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
    if (ds->RecordCount() == 0)
        return;
    auto* provider = dynamic_cast<TnDataSetProvider*>(ds->Provider());
    if (!provider)
        throw Exception(QStringLiteral("O registro não pode ser movido: a tabela não grava as linhas."));
    const QString tabela = provider->Tabela(*ds);
    const QStringList chave = provider->CamposChave(*ds);
    // These names are placed in the SQL text, where parameters cannot stand, so they are validated
    // before use.
    Nutildb::ValidarIdentificador(tabela);
    for (const QString& c : chave)
        Nutildb::ValidarIdentificador(c);
    Nutildb::ValidarIdentificador(campoOrdem);
    TField* ordem = ds->FieldByName(campoOrdem);
    // Stays -1 when the order field is not part of the key, which selects the simpler branches
    // below.
    int posOrdem = -1;
    for (int i = 0; i < chave.size(); ++i)
        if (chave[i].compare(campoOrdem, Qt::CaseInsensitive) == 0)
            posOrdem = i;
    // A line without an order value has no place to trade.
    if (ordem->IsNull())
        return;

    // Reads whatever row the dataset stands on, so the result depends on the cursor; ordem follows
    // it as well.
    auto lerLinha = [&] {
        Linha l;
        for (const QString& c : chave)
            l.chave << ds->FieldByName(c)->Value();
        l.ordem = ordem->Value();
        return l;
    };
    // with the order in the key, the other key fields name the owner; else the dataset's rows are one list
    auto mesmoDono = [&](const Linha& a, const Linha& b) {
        if (posOrdem < 0)
            return true;
        for (int i = 0; i < chave.size(); ++i)
            if (i != posOrdem && a.chave[i] != b.chave[i])
                return false;
        return true;
    };
    const Linha atual = lerLinha();
    const double valorAtual = atual.ordem.toDouble();
    // the nearest line of the same owner on the chosen side
    std::optional<Linha> vizinha;
    const TBookmark marca = ds->GetBookmark();
    ds->DisableControls();
    // Goes through the whole dataset and does not rely on its sorting. With orders 1, 3 and 7,
    // moving 7 up takes 1 first and then replaces it with 3, the larger of the lower values. Lines
    // with the same order as the current one are not candidates.
    for (ds->First(); !ds->Eof(); ds->Next()) {
        if (ordem->IsNull())
            continue;
        const Linha l = lerLinha();
        if (!mesmoDono(l, atual))
            continue;
        const double v = l.ordem.toDouble();
        const bool doLado = acima ? v < valorAtual : v > valorAtual;
        if (doLado && (!vizinha || (acima ? v > vizinha->ordem.toDouble() : v < vizinha->ordem.toDouble())))
            vizinha = l;
    }
    // The scan left the cursor at the end, so it returns to the current line before the controls
    // are enabled again.
    ds->GotoBookmark(marca);
    ds->EnableControls();
    if (!vizinha)
        return;

    TnDMConexao& con = provider->DataSet() ? provider->DataSet()->Conexao() : ConexaoHost();
    {
        // An exception before Commit leaves the block through the guard, which rolls back, so the
        // table is not left with half a swap.
        GuardaTransacao transacao(con);
        // The updates below find their rows in the table by key, so pending lines must be written
        // there first.
        if (ds->ChangeCount() > 0 && ds->ApplyUpdates(0) != 0)
            throw Exception(QStringLiteral("O registro não pode ser movido: as alterações pendentes não foram gravadas."));
        // ordemNaChave is the order the row has in the table at this moment, novo the one it
        // receives.
        auto atualizar = [&](const Linha& l, const QVariant& ordemNaChave, const QVariant& novo) {
            QVariantMap params;
            const QString onde = CondicaoChave(chave, l, posOrdem, ordemNaChave, QStringLiteral("k"), params);
            params.insert(QStringLiteral("novo"), novo);
            con.ExecuteDirect(QStringLiteral("update %1 set %2 = :novo where %3").arg(tabela, campoOrdem, onde), params);
        };
        if (posOrdem >= 0) {
            // the order is part of the key: the current line waits on a free value below all of them
            QVariantMap params;
            QStringList dono;
            for (int i = 0; i < chave.size(); ++i)
                if (i != posOrdem) {
                    dono << chave[i] + QStringLiteral(" = :d") + QString::number(i);
                    params.insert(QStringLiteral("d") + QString::number(i), atual.chave[i]);
                }
            // The minimum is asked of the table, as the dataset may show fewer lines than the
            // owner has.
            QString sql = QStringLiteral("select min(%1) from %2").arg(campoOrdem, tabela);
            if (!dono.isEmpty())
                sql += QStringLiteral(" where ") + dono.join(QStringLiteral(" and "));
            auto c = con.ExecuteQuery(sql, params);
            const qint64 menor = c->Next() && !c->Value(0).isNull() ? c->Value(0).toLongLong() : 0;
            // The result is below zero and below the lowest order in use: a minimum of 1 gives -1,
            // and a minimum of -3 gives -4.
            const qint64 livre = std::min<qint64>(menor, 0) - 1;
            // With the current line at 3, its neighbour at 2 and the free value -1, the steps are
            // 3 to -1, 2 to 3, and -1 to 2. Going straight from 3 to 2 would repeat the
            // neighbour's key.
            atualizar(atual, atual.ordem, livre);
            atualizar(*vizinha, vizinha->ordem, atual.ordem);
            atualizar(atual, livre, vizinha->ordem);
        } else {
            // The key does not change here, so it still finds both rows and no waiting value is
            // used.
            atualizar(atual, atual.ordem, vizinha->ordem);
            atualizar(*vizinha, vizinha->ordem, atual.ordem);
        }
        transacao.Commit();
    }
    ds->Refresh();
    // back on the moved line, now with the neighbour's place
    QStringList campos;
    QVariantList valores;
    for (int i = 0; i < chave.size(); ++i) {
        campos << chave[i];
        // When the order is in the key, the moved line is now found under the neighbour's old
        // order and its own other key values.
        valores << (i == posOrdem ? vizinha->ordem : atual.chave[i]);
    }
    if (posOrdem < 0) {
        campos << campoOrdem;
        valores << vizinha->ordem;
    }
    // One field is searched by its plain value, several by a list in the same order as the names
    // joined with ";".
    ds->Locate(campos.join(QLatin1Char(';')), valores.size() == 1 ? valores[0] : QVariant(valores));
}

} // namespace Nutilform
