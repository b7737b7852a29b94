// Dependency container: services registered once by interface identifier at library
// start-up; every Resolve makes a new object of the registered class.
#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

// Base of the objects the container makes; QueryInterface answers the interfaces.
class TnObjetoServico
{
public:
    virtual ~TnObjetoServico() = default;
    // Pointer to the interface named by `iid`, or nullptr.
    virtual void* QueryInterface(const QString& iid) { return nullptr; }
};

class TContainerDependencia
{
public:
    using Fabrica = std::function<std::shared_ptr<TnObjetoServico>()>;

    static TContainerDependencia& Instancia();

    // Registers the class made by `fabrica` under the interface identifier.
    void Registrar(const QString& iid, Fabrica fabrica);
    template<class C> void Registrar(const QString& iid)
    {
        Registrar(iid, [] { return std::static_pointer_cast<TnObjetoServico>(std::make_shared<C>()); });
    }
    bool Registrado(const QString& iid) const;
    void Remover(const QString& iid);

    // A new object; throws Exception when nothing is registered under `iid`.
    std::shared_ptr<TnObjetoServico> Resolve(const QString& iid) const;
    // A new object asked for interface I (I::IID); the container's messages on failure.
    template<class I> std::shared_ptr<I> Resolve() const;

private:
    QHash<QString, Fabrica> m_fabricas;
};

// Throws "TContainerDependencia: Interface não suportada".
[[noreturn]] void ErroInterfaceNaoSuportada();
// Throws "TContainerDependencia: Erro ao buscar Classe \"<msg>\". Verifique se a unit da classe está sendo inicializada".
[[noreturn]] void ErroBuscarClasse(const QString& mensagem);

template<class I> std::shared_ptr<I> TContainerDependencia::Resolve() const
{
    std::shared_ptr<TnObjetoServico> obj;
    try {
        obj = Resolve(QString::fromLatin1(I::IID));
    } catch (const std::exception& e) {
        ErroBuscarClasse(QString::fromUtf8(e.what()));
    }
    void* p = obj->QueryInterface(QString::fromLatin1(I::IID));
    if (!p)
        ErroInterfaceNaoSuportada();
    // the interface pointer shares the object's lifetime
    return std::shared_ptr<I>(obj, static_cast<I*>(p));
}
