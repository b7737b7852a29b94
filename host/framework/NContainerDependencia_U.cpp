// Dependency container.
#include "host/framework/NContainerDependencia_U.h"

#include "host/core/Excecoes.h"

TContainerDependencia& TContainerDependencia::Instancia()
{
    static TContainerDependencia c;
    return c;
}

void TContainerDependencia::Registrar(const QString& iid, Fabrica fabrica)
{
    m_fabricas.insert(iid.toUpper(), std::move(fabrica));
}

bool TContainerDependencia::Registrado(const QString& iid) const { return m_fabricas.contains(iid.toUpper()); }

void TContainerDependencia::Remover(const QString& iid) { m_fabricas.remove(iid.toUpper()); }

std::shared_ptr<TnObjetoServico> TContainerDependencia::Resolve(const QString& iid) const
{
    auto it = m_fabricas.constFind(iid.toUpper());
    if (it == m_fabricas.constEnd() || !*it)
        throw Exception(QStringLiteral("Nenhuma classe registrada para a interface %1").arg(iid));
    auto obj = (*it)();
    if (!obj)
        throw Exception(QStringLiteral("A classe registrada para a interface %1 não foi criada").arg(iid));
    return obj;
}

void ErroInterfaceNaoSuportada()
{
    throw Exception(QStringLiteral("TContainerDependencia: Interface não suportada"));
}

void ErroBuscarClasse(const QString& mensagem)
{
    throw Exception(QStringLiteral("TContainerDependencia: Erro ao buscar Classe \"%1\". Verifique se a unit da classe está sendo inicializada")
                        .arg(mensagem));
}
