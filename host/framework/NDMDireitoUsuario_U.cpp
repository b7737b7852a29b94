// User rights service.
#include "host/framework/NDMDireitoUsuario_U.h"

#include "host/core/Excecoes.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/schema/Nusuario_U.h"

#include <QVariantMap>

QString TnDMDireitoUsuario::PegarDireito(const QString& direito)
{
    if (const auto it = m_temporarios.constFind(direito.toUpper()); it != m_temporarios.cend())
        return it.value();
    if (Nutilsessao::UsuarioAdministrador())
        return QString::fromLatin1(Concedido);
    const int usuario = Nutilsessao::CodigoUsuario();
    return Armazem().Tem(usuario, direito) ? QString::fromLatin1(Concedido) : QString::fromLatin1(Negado);
}

QString TnDMDireitoUsuario::SetValorTemporario(const QString& direito, const QString& valor)
{
    const QString chave = direito.toUpper();
    const QString anterior = m_temporarios.value(chave);
    if (valor.isEmpty())
        m_temporarios.remove(chave);
    else
        m_temporarios.insert(chave, valor);
    return anterior;
}

void TnDMDireitoUsuario::ConcederDireito(int usuario, const QString& direito) { Armazem().Conceder(usuario, direito); }
void TnDMDireitoUsuario::RevogarDireito(int usuario, const QString& direito) { Armazem().Revogar(usuario, direito); }
QStringList TnDMDireitoUsuario::Direitos(int usuario) { return Armazem().Direitos(usuario); }

void TnDMDireitoUsuario::SetArmazem(std::shared_ptr<ITnArmazemDireitos> armazem) { m_armazem = std::move(armazem); }

ITnArmazemDireitos& TnDMDireitoUsuario::Armazem()
{
    if (!m_armazem)
        m_armazem = std::make_shared<TnArmazemDireitosMemoria>();
    return *m_armazem;
}

TnDMDireitoUsuario* nDMDireitoUsuario()
{
    static TnDMDireitoUsuario d;
    return &d;
}

bool TnArmazemDireitosMemoria::Tem(int usuario, const QString& direito)
{
    return m_direitos.value(usuario).contains(direito.toUpper());
}

void TnArmazemDireitosMemoria::Conceder(int usuario, const QString& direito) { m_direitos[usuario].insert(direito.toUpper()); }
void TnArmazemDireitosMemoria::Revogar(int usuario, const QString& direito) { m_direitos[usuario].remove(direito.toUpper()); }

QStringList TnArmazemDireitosMemoria::Direitos(int usuario)
{
    QStringList l(m_direitos.value(usuario).begin(), m_direitos.value(usuario).end());
    l.sort();
    return l;
}

TnDMConexao& TnArmazemDireitosBanco::Con() const { return m_con ? *m_con : ConexaoHost(); }

bool TnArmazemDireitosBanco::Tem(int usuario, const QString& direito)
{
    auto c = Con().ExecuteQuery(QStringLiteral("SELECT VALOR FROM DIREITOUSUARIO WHERE CODIGOUSUARIO = :u AND DIREITO = :d"),
                                QVariantMap{{QStringLiteral("u"), usuario}, {QStringLiteral("d"), direito.toUpper()}});
    return c->Next() && c->Value(0).toString() == QLatin1String(TnDMDireitoUsuario::Concedido);
}

void TnArmazemDireitosBanco::Conceder(int usuario, const QString& direito)
{
    TnDMConexao& con = Con();
    GuardaTransacao t(con);
    const QVariantMap p{{QStringLiteral("u"), usuario}, {QStringLiteral("d"), direito.toUpper()},
                        {QStringLiteral("v"), QString::fromLatin1(TnDMDireitoUsuario::Concedido)}};
    con.ExecuteDirect(QStringLiteral("DELETE FROM DIREITOUSUARIO WHERE CODIGOUSUARIO = :u AND DIREITO = :d"), p);
    con.ExecuteDirect(QStringLiteral("INSERT INTO DIREITOUSUARIO (CODIGOUSUARIO, DIREITO, VALOR) VALUES (:u, :d, :v)"), p);
    t.Commit();
}

void TnArmazemDireitosBanco::Revogar(int usuario, const QString& direito)
{
    Con().ExecuteDirect(QStringLiteral("DELETE FROM DIREITOUSUARIO WHERE CODIGOUSUARIO = :u AND DIREITO = :d"),
                        QVariantMap{{QStringLiteral("u"), usuario}, {QStringLiteral("d"), direito.toUpper()}});
}

QStringList TnArmazemDireitosBanco::Direitos(int usuario)
{
    QStringList l;
    auto c = Con().ExecuteQuery(QStringLiteral("SELECT DIREITO FROM DIREITOUSUARIO WHERE CODIGOUSUARIO = :u AND VALOR = :v "
                                               "ORDER BY DIREITO"),
                                QVariantMap{{QStringLiteral("u"), usuario},
                                            {QStringLiteral("v"), QString::fromLatin1(TnDMDireitoUsuario::Concedido)}});
    while (c->Next())
        l << c->Value(0).toString();
    return l;
}

void LogarUsuario(TnDMConexao& con, const QString& login)
{
    const int codigo = Nusuario::CodigoUsuario(con, login);
    if (codigo <= 0)
        throw Exception(QStringLiteral("Usuário \"%1\" não encontrado ou inativo.").arg(login));
    const QVariant nome = Nutildb::PegarValorCampo(con, QStringLiteral("USUARIO"), QStringLiteral("NOMEUSUARIO"),
                                                   QStringLiteral("CODIGOUSUARIO = :u"), QVariantMap{{QStringLiteral("u"), codigo}});
    auto armazem = std::make_shared<TnArmazemDireitosBanco>(&con);
    const bool admin = armazem->Tem(codigo, QString::fromLatin1(DireitoAdministrador));
    nDMDireitoUsuario()->SetArmazem(armazem);
    con.CodigoUsuario = codigo;
    Nutilsessao::SetUsuario(codigo, nome.toString(), admin);
}

namespace Ndmdireitousuario_u {
std::array<TnGerarPrincActionMod, 16>& FOnGerarPrincActionMods()
{
    static std::array<TnGerarPrincActionMod, 16> t;
    return t;
}

void GerarListaDireitos(TnActionList& lista)
{
    for (TnAction* a : Nutilaction::AcoesMenu().OrdenadasPorMenu()) {
        if (!a->ControlaDireito)
            continue;
        TnAction* d = lista.Add(a->Name);
        d->Caption = a->Caption;
        d->Category = a->Category;
        d->Index = a->Index;
        d->Tag = a->Tag;
        d->Classe = a->Classe;
    }
    for (const auto& fn : FOnGerarPrincActionMods())
        if (fn)
            fn(lista);
}
} // namespace Ndmdireitousuario_u
