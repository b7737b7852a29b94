// Classification and account-typing helpers of the accounting services (Wosfuncoes_u)
// and the classification formatter (Nutil::FormatarClassificacao).
#pragma once

#include <QString>

namespace Wosfuncoes_u {
// The classification without its last level ("1.1.02" -> "1.1"); empty after the first level.
QString RetirarUltimoNivelClassificacao(const QString& classificacao);

// A formatted federal registration number (CPF "999.999.999-99" or CNPJ "99.999.999/9999-99")
// typed in place of an account: answers true when the text is one, with `conta` the account
// reserved for that person in the company's chart. An Exception when no such account exists.
// Plain digits are left to the caller (they may be an account code).
bool VerificarContaCtbInscrFederal(qint64& conta, const QString& texto, int codigoEmpresa);
} // namespace Wosfuncoes_u

namespace Nutil {
// Lays a classification out on a group mask ("9.99.999"): the digits of `texto` fill the
// mask's 9s, the mask's other characters are copied between them; it ends where the digits
// end, and digits beyond the mask are dropped. An empty mask gives the text unchanged.
QString FormatarClassificacao(const QString& mascara, const QString& texto);
} // namespace Nutil
