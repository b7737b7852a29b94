// Handles for objects passed as text parameters (pReferReport, pCamposAvaliaMovimentoZero,
// pClientRefer): the text is a decimal id into this table, never an address. Ids are never
// reused, so a stale handle is refused instead of reaching another object.
#pragma once

#include <QString>
#include <typeinfo>

namespace Nutilobjeto {
// Registers an object; answers its handle text ("17").
QString Registrar(void* objeto, const std::type_info& tipo);
template<class T> QString Registrar(T* objeto) { return Registrar(static_cast<void*>(objeto), typeid(T)); }
// The object of a handle; throws Exception when the handle is empty, unknown, released or of
// another type.
void* Obter(const QString& handle, const std::type_info& tipo);
template<class T> T* Obter(const QString& handle) { return static_cast<T*>(Obter(handle, typeid(T))); }
// Same, nullptr for an empty handle (parameter not given).
template<class T> T* ObterOpcional(const QString& handle)
{
    return handle.trimmed().isEmpty() || handle.trimmed() == QLatin1String("0") ? nullptr : Obter<T>(handle);
}
void Liberar(const QString& handle);
bool Valido(const QString& handle);

// Registers on construction, releases on destruction.
template<class T> class TnHandle
{
public:
    explicit TnHandle(T* objeto) : m_handle(Registrar(objeto)) {}
    ~TnHandle() { Liberar(m_handle); }
    TnHandle(const TnHandle&) = delete;
    TnHandle& operator=(const TnHandle&) = delete;
    const QString& Texto() const { return m_handle; }

private:
    QString m_handle;
};
} // namespace Nutilobjeto
