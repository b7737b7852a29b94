// Demo data of a new database (vorn-cli init --demo, first desktop run): a list of hooks
// that libraries extend; the host's own hook adds a demo company with two branches.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TnDMConexao;

namespace Demo {
using Gancho = std::function<void(TnDMConexao&)>;
// Adds (or replaces) a hook by name; hooks run in the order they were first added, except
// that a hook runs after the registered hooks named in `depoisDe` (data it builds on).
void Registrar(const QString& nome, Gancho fn, const QStringList& depoisDe = {});
void Remover(const QString& nome);
QStringList Ganchos();
// Runs every hook inside one transaction; answers how many ran.
int Executar(TnDMConexao& con);
// Company of the host's demo data.
constexpr int CodigoEmpresaDemo = 1;
} // namespace Demo
