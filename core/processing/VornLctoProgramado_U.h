// Programmed entries (templates of journal entries): what the template, line and apportionment
// registers and the copy between companies share. Codes 1 to 5000 belong to the standard
// templates; a company's own templates are numbered above 5000.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

#include <QString>

namespace VornLctoProgramado {

inline constexpr int kLimitePadrao = 5000;

// Refusal of a standard template coded outside 1 to 5000.
QString MsgCodigoPadraoInvalido();
// Refusal of a company template (or one of its lines) coded 5000 or less: the copies of the
// standard templates are not changed in the company.
QString MsgCodigoEspecificoReservado();

// The standard plan the company's accounting configuration names (0: none, also when null).
int CodigoPadraoEmpresa(int empresa);

// The action exists without a menu item of its own and is not subject to user rights.
void SemMenuNemDireito(TnAction* acao);

// Deletes, inside the caller's transaction, the cost-centre percentages and then the lines of
// a company template (`sequencia` < 0: every line), before the row they belong to goes.
void ExcluirItensEspec(const QVariant& empresa, const QVariant& codigo, int sequencia = -1);

// The value dictionaries through which other registers and processes look templates up
// ("CODIGOLCTOPROGESPEC", "CODIGOLCTOPROG"): the company templates' consultation.
void RegistrarDicionario();

} // namespace VornLctoProgramado
