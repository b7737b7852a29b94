// Small reads the configuration registers share: the company a new row belongs to and the
// existence and date queries over the company's entries and movements.
#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

namespace VornConfigComum {
// Company of a new row: the selection's CodigoEmpresa, else the active company, else gCodigoEmpresa.
int EmpresaSelecionada();
// The host global gCodigoEmpresa (0 when not a number).
int EmpresaGlobal();
bool TemRegistro(const QString& sql, const QVariantList& params);
// The company has rows in PLANOESPEC / LCTOCTB.
bool EmpresaTemPlanoEspec(int empresa);
bool EmpresaTemLctoCtb(int empresa);
// The table exists on the connection (movement tables of other libraries may be absent).
bool TabelaExiste(const QString& tabela);
// Enables or disables a menu action by its name, when the menu holds it.
void HabilitarAcaoMenu(const QString& nomeAcao, bool habilitado);
} // namespace VornConfigComum
