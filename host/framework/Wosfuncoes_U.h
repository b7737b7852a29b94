// Small helpers of the host every register calls: the registration stamp text and the
// registry of utility singletons (created on first use, freed at the end of the session).
// (Wosfuncoes_u::GetMenuAction lives with the actions, NAction_U.h.)
#pragma once

#include "host/framework/NAction_U.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

namespace Wosfuncoes_u {
// "Cadastrado por <user> em dd/mm/yyyy hh:nn:ss" from a user code and a timestamp; the user's
// name comes from the resolver installed with the connection (the code otherwise).
QString FormatarNomeDataCadastro(int codigoUsuario, const QDateTime& dataHora);
void SetResolvedorNomeUsuario(std::function<QString(int)> fn);
} // namespace Wosfuncoes_u
using Wosfuncoes_u::FormatarNomeDataCadastro;

// Utility singletons by name.
class TnUtilitario
{
public:
    virtual ~TnUtilitario();
};
// The utility of that name, made by `fabrica` on first use.
TnUtilitario* CriarUtilitarios(const QString& nome, const std::function<std::unique_ptr<TnUtilitario>()>& fabrica);
template<class T> T* CriarUtilitarios(const QString& nome)
{
    return static_cast<T*>(CriarUtilitarios(nome, [] { return std::unique_ptr<TnUtilitario>(new T); }));
}
// Frees one utility (or all when the name is empty).
void DesRegistrarUtilitarios(const QString& nome = QString());
