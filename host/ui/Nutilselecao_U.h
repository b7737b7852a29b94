// Active company and branch of the session and the selection a class asks for before
// opening (PegarVerificaSelecao): company and branch, period bounds, other values; what is
// missing from the current selection is asked in a small dialog.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QWidget;
class TnDMConexao;

namespace Nutilselecao {

// Companies (code, name) and branches of a company, in code order.
QList<QPair<int, QString>> Empresas(TnDMConexao& con);
QList<QPair<int, QString>> Estabelecimentos(TnDMConexao& con, int codigoEmpresa);

// Makes the company and branch active: gCodigoEmpresaAtiva, gCodigoEmpresa, gCodigoEstabAtiva,
// the selection parameters "CodigoEmpresa"/"CodigoEstab", and the company flags gUTILLOTE and
// gUTILCENTROCUSTO from CFGEMPRESACTB ("0" when the company has no configuration); open data
// modules that filter by company are re-opened.
void SelecionarEmpresa(TnDMConexao& con, int codigoEmpresa, int codigoEstab);

// Drops the active company and branch: their global values, names and flags and the
// selection parameters "CodigoEmpresa"/"CodigoEstab" (open data modules are re-opened).
void CancelarSelecaoEmpresa();

// "0001 - NOME / 01 - FILIAL" of the active company, empty when none.
QString TextoEmpresaAtiva();
QString TextoConexao();

// Asks for the company and branch (dialog); true when chosen.
bool MostrarSelecaoEmpresa(QWidget* parent);

// The class whose dialog sets the period of the ";"-listed bases ("DATALCTOCTB;DATALCTOBANC"):
// a selection that lacks such a period opens it modally, the same dialog the menu offers; a
// base with no class is asked by the host's own period dialog.
void RegistrarDialogoPeriodo(const QString& bases, const QString& classe);

// Checks the ";"-listed selection names, asking for what the current selection lacks:
// "CodigoEmpresa"/"CodigoEstab" by the company dialog, "<X>_MAIORIGUAL"/"<X>_MENORIGUAL"
// pairs by the period's registered dialog or the host's, others by an input dialog. False when the user gave up.
bool VerificarSelecao(const QString& nomes, QWidget* parent);

} // namespace Nutilselecao
