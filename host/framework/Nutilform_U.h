// Class registry and creation by name: libraries register their classes at start-up,
// menus, forms and other libraries create them by name (one instance per class and
// suffix with CriarDM, private ones with CriarDMNovo).
#pragma once

#include "host/framework/NDM_U.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <typeinfo>
#include <vector>

namespace Nutilform {

enum class TnTipoClasse { DataModule, Cadastro, Consulta, Processo, Form, Outro };

// A property reachable by name (SetRttiProperty / GetPropertyValue).
struct TnPropriedade
{
    QString nome;
    std::function<QVariant(TnDM&)> ler;
    std::function<void(TnDM&, const QVariant&)> gravar;
};

// What the registry knows of a class.
struct TnClassInfo
{
    QString nome;                                  // exactly as registered
    TnTipoClasse tipo = TnTipoClasse::DataModule;
    std::function<TnDM*()> fabrica;
    std::vector<TnPropriedade> propriedades;
    // interface identifier ("{GUID}") -> cast of an instance to that interface
    QHash<QString, std::function<void*(TnDM*)>> interfaces;
    QString biblioteca;                            // library that registered it

    const TnPropriedade* Propriedade(const QString& nome) const;

    template<class T, class V>
    TnClassInfo& AddPropriedade(const QString& nomeProp, V (T::*get)() const, void (T::*set)(V))
    {
        propriedades.push_back({nomeProp,
            [get](TnDM& dm) { return QVariant::fromValue(std::invoke(get, static_cast<T&>(dm))); },
            [set](TnDM& dm, const QVariant& v) { std::invoke(set, static_cast<T&>(dm), v.value<std::decay_t<V>>()); }});
        return *this;
    }
    // The class implements interface I (I::IID names it); T is the registered class.
    template<class T, class I>
    TnClassInfo& AddInterface()
    {
        interfaces.insert(QString::fromLatin1(I::IID).toUpper(),
                          [](TnDM* dm) -> void* { return static_cast<I*>(static_cast<T*>(dm)); });
        return *this;
    }
};

// Builds the class info of T, registered as `nome` (the C++ class name when empty).
template<class T>
TnClassInfo ClassInfoDe(const QString& nome, TnTipoClasse tipo = TnTipoClasse::DataModule)
{
    TnClassInfo info;
    info.nome = nome;
    info.tipo = tipo;
    info.fabrica = [] { return static_cast<TnDM*>(new T); };
    // a class may describe its properties and interfaces: static void DescreverClasse(TnClassInfo&)
    if constexpr (requires(TnClassInfo& i) { T::DescreverClasse(i); })
        T::DescreverClasse(info);
    return info;
}

// Class info of a register and of a consultation companion, as the libraries' start-ups list them.
template<class T> TnClassInfo ClassInfoCadastro(const char* nome)
{
    return ClassInfoDe<T>(QString::fromLatin1(nome), TnTipoClasse::Cadastro);
}
template<class T> TnClassInfo ClassInfoConsulta(const char* nome)
{
    return ClassInfoDe<T>(QString::fromLatin1(nome), TnTipoClasse::Consulta);
}

// C++ class name of a type without namespaces ("TVornDMPlanoPadrao").
QString NomeTipo(const std::type_info& tipo);

// Registration. A name registered by another library is refused with an Exception naming
// both; names are looked up without regard to case.
void nRegisterClass(const TnClassInfo& info);
template<class T> void nRegisterClass(const QString& nome = QString(), TnTipoClasse tipo = TnTipoClasse::DataModule)
{
    nRegisterClass(ClassInfoDe<T>(nome.isEmpty() ? NomeTipo(typeid(T)) : nome, tipo));
}
void nUnRegisterClass(const QString& nome);
template<class T> void nUnRegisterClass() { nUnRegisterClass(NomeTipo(typeid(T))); }
bool ClasseRegistrada(const QString& nome);
const TnClassInfo* FindClassInfo(const QString& nome);
// Registered names in registration order.
QStringList ClassesRegistradas();

// Library whose start-up is running (stamped on registrations); set by the plug-in loader.
QString BibliotecaAtual();
void SetBibliotecaAtual(const QString& nome);

// Creation by name.
// One instance per class and suffix, kept until DestruirDM.
TnDM* CriarDM(const QString& classe, TnDM* owner = nullptr, const QString& sufixo = QString());
template<class T> T* CriarDM(const QString& classe, TnDM* owner = nullptr, const QString& sufixo = QString());
void DestruirDM(const QString& classe, const QString& sufixo = QString());
// Instance kept for that class and suffix, or nullptr.
TnDM* InstanciaDM(const QString& classe, const QString& sufixo = QString());
// A new instance the caller owns (delete or DestruirDMDefinitivo).
TnDM* CriarDMNovo(const QString& classe, TnDM* owner = nullptr);
template<class T> T* CriarDMNovo(const QString& classe, TnDM* owner = nullptr);
void DestruirDMDefinitivo(TnDM* instancia);
// Headless: CriarDM plus configuration without screen (lookups ignored, no visual set-up).
TnDM* PrepararDM(const QString& classe, const QString& sufixo = QString());
TnDM* PrepararDMSobDemanda(const QString& classe, const QString& sufixo = QString());
void ConfigSobDemanda(TnDM* instancia);
// Frees every instance kept by CriarDM (end of session, tests).
void DestruirTodosDM();

// The live instance of a class (first kept one, else any live one), or nullptr.
TnDM* FindGlobalDataModule(const QString& classe);
// Refreshes the open instances of a class of that company (0 = all).
void AtualizarDM(const QString& classe, TnDM* owner = nullptr, int codigoEmpresa = 0);
// Refreshes the current record of open instances (whole reload where records cannot be re-read).
void AtualizarDMRecord(const QString& classe, TnDM* owner = nullptr, int codigoEmpresa = 0);
// Re-opens the open data modules whose selection uses one of the ";"-listed names.
void ReconfigurarDM(const QString& nomesSelecao);

template<class T> T* CriarDM(const QString& classe, TnDM* owner, const QString& sufixo)
{
    return dynamic_cast<T*>(CriarDM(classe, owner, sufixo));
}
template<class T> T* CriarDMNovo(const QString& classe, TnDM* owner)
{
    TnDM* dm = CriarDMNovo(classe, owner);
    T* t = dynamic_cast<T*>(dm);
    if (!t)
        delete dm;
    return t;
}

} // namespace Nutilform

// Start-up counter of a unit: start-up registers only on the 0 -> -1 step,
// finalization unregisters only when the count is back to 0.
class TnContadorUnidade
{
public:
    bool Iniciar() { return m_contador-- == 0; }
    bool Finalizar() { return ++m_contador == 0; }
    int Valor() const { return m_contador; }

private:
    qint32 m_contador = 0;
};
