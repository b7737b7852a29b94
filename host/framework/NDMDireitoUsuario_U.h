// User rights: a right is held when PegarDireito answers "8". The administrator holds all;
// other users hold what was granted to them by name (stored per user in the database when
// a connection is open, in memory otherwise). The rights list of the host is built from the
// menu actions with ControlaDireito and the per-module builders (FOnGerarPrincActionMods).
#pragma once

#include "host/db/NDMConexao_U.h"
#include "host/framework/NAction_U.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// Where grants are kept.
class ITnArmazemDireitos
{
public:
    virtual ~ITnArmazemDireitos() = default;
    virtual bool Tem(int usuario, const QString& direito) = 0;
    virtual void Conceder(int usuario, const QString& direito) = 0;
    virtual void Revogar(int usuario, const QString& direito) = 0;
    virtual QStringList Direitos(int usuario) = 0;
};

class TnDMDireitoUsuario
{
public:
    static constexpr const char* Concedido = "8";
    static constexpr const char* Negado = "0";

    // "8" when the logged user holds the right, else "0".
    QString PegarDireito(const QString& direito);
    bool TemDireito(const QString& direito) { return PegarDireito(direito) == QLatin1String(Concedido); }
    // A value the session gives a right for a while (a process raising the right of another
    // it runs); answers the value set before ("" when none). An empty value removes it.
    QString SetValorTemporario(const QString& direito, const QString& valor);
    void ConcederDireito(int usuario, const QString& direito);
    void RevogarDireito(int usuario, const QString& direito);
    QStringList Direitos(int usuario);

    // Storage (in memory by default); the database one is installed with the connection.
    void SetArmazem(std::shared_ptr<ITnArmazemDireitos> armazem);
    ITnArmazemDireitos& Armazem();

private:
    std::shared_ptr<ITnArmazemDireitos> m_armazem;
    QHash<QString, QString> m_temporarios;
};
TnDMDireitoUsuario* nDMDireitoUsuario();

// Grants kept in DIREITOUSUARIO (VALOR "8") of a connection (the host connection when null).
class TnArmazemDireitosBanco : public ITnArmazemDireitos
{
public:
    explicit TnArmazemDireitosBanco(TnDMConexao* con = nullptr) : m_con(con) {}
    bool Tem(int usuario, const QString& direito) override;
    void Conceder(int usuario, const QString& direito) override;
    void Revogar(int usuario, const QString& direito) override;
    QStringList Direitos(int usuario) override;

private:
    TnDMConexao& Con() const;
    TnDMConexao* m_con;
};

// Right that makes a user an administrator (holds every right).
inline constexpr const char* DireitoAdministrador = "ADMINISTRADOR";

// Logs a user in on a connection: user code, name, administrator flag, rights from the
// database. Throws Exception when the login is unknown or inactive.
void LogarUsuario(TnDMConexao& con, const QString& login);

// Grants kept in memory.
class TnArmazemDireitosMemoria : public ITnArmazemDireitos
{
public:
    bool Tem(int usuario, const QString& direito) override;
    void Conceder(int usuario, const QString& direito) override;
    void Revogar(int usuario, const QString& direito) override;
    QStringList Direitos(int usuario) override;

private:
    QHash<int, QSet<QString>> m_direitos;
};

namespace Ndmdireitousuario_u {
// Rights builder of a module: appends its rights (actions) to the list.
using TnGerarPrincActionMod = std::function<void(TnActionList&)>;
// One builder per module; entry 1 = accounting.
std::array<TnGerarPrincActionMod, 16>& FOnGerarPrincActionMods();
// The rights list: every menu action with ControlaDireito, then each module's rights.
void GerarListaDireitos(TnActionList& lista);
} // namespace Ndmdireitousuario_u
