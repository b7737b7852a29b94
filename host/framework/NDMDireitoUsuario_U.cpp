// User rights service.
#include "host/framework/NDMDireitoUsuario_U.h"

#include "host/framework/Nutilsessao_U.h"

QString TnDMDireitoUsuario::PegarDireito(const QString& direito)
{
    if (Nutilsessao::UsuarioAdministrador())
        return QString::fromLatin1(Concedido);
    const int usuario = Nutilsessao::CodigoUsuario();
    return Armazem().Tem(usuario, direito) ? QString::fromLatin1(Concedido) : QString::fromLatin1(Negado);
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
