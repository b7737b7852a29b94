// Accounting helpers of the host (Vornsfuncoes_u): transaction numbers, posting windows,
// account aliases and masks, entry types, the movement period and the entry filter.
#pragma once

#include "host/db/Nutilsequence_U.h"   // PegarProximaTransacao, ProximaChaveLctoCtb

#include <QDate>
#include <QString>
#include <QStringList>

namespace Vornsfuncoes_u {

// Empty when the logged user may post in the company from `dataInicial` to `dataFinal`,
// else the refusal text (preceded by `texto` and a line break when given). Users holding
// "DireitoLctoCtb" are not limited.
QString VerificarPeriodoUsuario(int codigoEmpresa, const QDate& dataInicial, const QDate& dataFinal,
                                const QString& texto = QString());
// The logged user is limited to the posting windows (does not hold "DireitoLctoCtb").
bool UsuarioLimitado();

// The nine group masks of the company's chart (CFGPLANOESPEC.MASCGRUPO1..9); empty when none.
QStringList PegarMascGrupos(int codigoEmpresa);
// Account code (as text) of an alias, or of a classification typed with or without its
// mask's separators; empty when none is found.
QString ProcurarApelido(int codigoEmpresa, const QStringList& mascaras, const QString& texto);

// The analytic accounts an account selection covers ("1001;1100..1199;11", inclusion syntax on
// CONTACTB): an analytic account stands for itself, a synthetic one for every analytic account
// of the company whose classification begins with its own. Ascending, ";"-separated, no repeats;
// "" for an empty selection or one that covers no analytic account ("*" covers them all).
QString PegarContasAnaliticas(int codigoEmpresa, const QString& contas);

// "LN" "Normal", "LS" "Societário", "LF" "Fiscal"; empty for other codes.
QString GetDescrTipoLancamento(const QString& tipoLancamento);
// Origin codes of fiscal-basis entries, which must be posted as "LF".
QStringList VornTiposLctoCtbOrigem();

// Refuses (EnField on DATALCTOCTB) a date outside the selected movement period
// (gDATALCTOCTB_MAIORIGUAL .. gDATALCTOCTB_MENORIGUAL); nothing when no period is selected.
void VerificarPeriodoSelecionado(const QDate& data);
// Makes sure a movement period is active: when none is, activates [inicio, fim] as an
// automatic period. True while the active period is such an automatic one.
bool ChecarPeriodoAtivo(const QDate& inicio, const QDate& fim);
// Removes the automatic period (a period the user chose stays).
void LimparPeriodoAtivo();

// The user's entry filter (gFiltroLctoCtb origins, gFiltroLctoCtbDataInicial/Final) is
// active: both dates valid and an origin list given; with a date, also the window holds it.
bool FiltroLctoCtbAtivo(const QDate& data = QDate());
// The active filter's window and origin list ("" ";"-separated codes); false when inactive.
bool CarregarFiltroLctoCtbAtivo(QDate& dataInicial, QDate& dataFinal, QString& origens);

// The company's accounting configuration is complete: its CFGEMPRESACTB row exists with a
// fiscal year whose start is before its end.
bool ChecarConfiguracaoCtb(int codigoEmpresa);

// Forgets the cached accounting configuration and refreshes the active company's flags
// (gUTILLOTE, gUTILCENTROCUSTO).
void AtualizarConfiguracaoCtb();

} // namespace Vornsfuncoes_u
