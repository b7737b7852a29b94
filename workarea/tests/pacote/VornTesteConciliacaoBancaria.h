// Test stand-in of the bank-reconciliation workspace "Conferência": a bank account's statement
// lines and journal entries of January 2026 as fixture rows, published as the two datasets its
// screen binds, with their row styles, selection guard, entry-opening action and card values.
#pragma once

#include "host/framework/Nutilform_U.h"

namespace VornTesteConciliacao {

// Registered as "TVornDPConciliacaoBancaria"; its action "ActAbrirLctoContabil" adds the focused
// entry's CODIGO to the published QStringList "LctosAbertos".
Nutilform::TnClassInfo InfoClasse();

} // namespace VornTesteConciliacao
