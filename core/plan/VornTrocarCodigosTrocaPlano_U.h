// Remap of a company's rows from its own account codes to the standard plan's: every account
// column of every inventory table is rewritten by the new-code list, two-sided entries whose
// accounts move branch are split, chains go through temporary codes, and key collisions are
// netted, merged, dropped or logged by each table's handler.
#pragma once

#include "core/plan/VornInventarioTrocaPlano_U.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <optional>
#include <vector>

class TnDMConexao;
class TnFraProgresso;

// One entry of the new-code list: old account, new account, the branch its rows move to, and
// the temporary code a chain passes through (0: none).
struct TnNovoCodigoTP
{
    qint64 conta = 0;
    qint64 nova = 0;
    std::optional<int> estab;
    qint64 conflito = 0;
};

class TnTrocarCodigos
{
public:
    static constexpr int kTamanhoPaginaPadrao = 200000;

    TnTrocarCodigos(TnDMConexao& con, TnInventarioTrocaPlano& inventario, const std::vector<TnNovoCodigoTP>& novos,
                    QStringList& listaLogIx, QMap<QString, QString>& listaLogReg);

    bool GravarTXT = false;
    // Rows per saved page of the entry split.
    int TamanhoPagina = kTamanhoPaginaPadrao;
    TnFraProgresso* Progresso = nullptr;

    // Rewrites every table from the first one the swap changes; the entry split first.
    void TrocarCodigos();

    // Work folder of the split pages: "TempConversaoPlano" in the program's folder.
    static QString PastaTrabalho();

private:
    const TnNovoCodigoTP* Buscar(qint64 conta) const;
    QString Where(int i) const { return m_inv.PegarWhere(i); }
    void Texto(const QString& texto);
    void Dump(int i, const QString& arquivo, const QString& filtroExtra = QString());

    void SepararLctos(int i);
    void TrocarColuna(int i, int campo);
    void LigarTratador(int i);

    bool LogarRegistroDuplicado(int i, const QVariantMap& p);
    bool JuntarImplSaldoCtb(int i, int exe, const QVariantMap& p);
    void JuntarEstabImplSaldoCtb(int i, qint64 conta, int estab);
    bool ResolverPlanoRefer(int i, const QVariantMap& p);
    bool JuntarSaldoSocietario(int i, const QVariantMap& p);
    bool MoverPatTabelaCtbLcto(int i, const QVariantMap& p);
    bool ExcluirContaAnterior(int i, int exe, const QVariantMap& p);

    TnDMConexao& m_con;
    TnInventarioTrocaPlano& m_inv;
    QHash<qint64, const TnNovoCodigoTP*> m_porConta;
    QStringList& m_logIx;
    QMap<QString, QString>& m_logReg;
};
