// Key sequences: named per-company generators (entry keys, transaction numbers), native
// sequences on PostgreSQL and an atomically updated sequence table on SQLite.
#pragma once

#include "host/db/NDMConexao_U.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace Nutilsequence {

// Next value of a named generator, created on first use (starting after the highest
// existing key when the name has a registered start, else at 1).
qint64 PegarProximaSequence(const QString& nome);
qint64 PegarProximaSequence(TnDMConexao& con, const QString& nome);
// The next n values of a named generator, in the order drawn: consecutive on SQLite; on
// PostgreSQL other connections may draw values in between.
QList<qint64> PegarProximasSequences(TnDMConexao& con, const QString& nome, int n);
// Sets the generator so that its next value is n + 1.
void AtualizarSequence(const QString& nome, qint64 n);
void AtualizarSequence(TnDMConexao& con, const QString& nome, qint64 n);
// Raises the generator so that its next value is at least n + 1 (past a number taken from
// outside, as an imported key); never lowers it, so no number is given twice.
void ElevarSequence(TnDMConexao& con, const QString& nome, qint64 n);

// "DYN_GENCHAVELCTOCTB_" + company.
QString NomeChaveLctoCtb(qint64 empresa);
qint64 ProximaChaveLctoCtb(qint64 empresa);
qint64 ProximaChaveLctoCtb(TnDMConexao& con, qint64 empresa);
QList<qint64> ProximasChavesLctoCtb(TnDMConexao& con, qint64 empresa, int n);

// While one lives, ProximaChaveLctoCtb draws the entry keys of its connection a block at a time
// (blocks of 1, 2, 4 ... up to kMaxBloco keys per company), so a long run draws them in few
// statements; the keys of a block left unused when it ends are never given.
class TnEscopoBlocoChavesLctoCtb
{
public:
    explicit TnEscopoBlocoChavesLctoCtb(TnDMConexao& con);
    ~TnEscopoBlocoChavesLctoCtb();
    TnEscopoBlocoChavesLctoCtb(const TnEscopoBlocoChavesLctoCtb&) = delete;
    TnEscopoBlocoChavesLctoCtb& operator=(const TnEscopoBlocoChavesLctoCtb&) = delete;
    static constexpr int kMaxBloco = 1000;
};

// Expands a field template "NAME(FIELD[,FIELD...])" with a row's values: "NAME_v1[_v2]";
// a name without parentheses comes back as it is.
QString ExpandirNomeSequence(const QString& modelo, const std::function<QVariant(const QString&)>& valorCampo);
QString ExpandirNomeSequence(const QString& modelo, const QVariantMap& linha);

// A new generator whose name is `prefixo` + company starts after
// max(coluna) of `tabela` where colunaEmpresa = company (when the table exists).
void RegistrarInicio(const QString& prefixo, const QString& tabela, const QString& coluna,
                     const QString& colunaEmpresa);

} // namespace Nutilsequence

namespace Vornsfuncoes_u {
// Next transaction number of the company (generator "DYN_GENTRANSCTB_" + company).
qint64 PegarProximaTransacao(qint64 empresa, int = -1, int = -1);
qint64 PegarProximaTransacao(TnDMConexao& con, qint64 empresa);
} // namespace Vornsfuncoes_u
