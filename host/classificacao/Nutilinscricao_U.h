// Brazilian federal registrations of persons and companies: CPF (11 digits), CNPJ (14) and
// CEI (12): their check digits and their formatted texts, and the short alias a register
// suggests for a description.
#pragma once

#include <QString>

namespace Nutil {
enum TnTipoInscrFederal : int { nifCPF = 0, nifCNPJ = 1, nifCEI = 2 };

// The digits of `texto` laid out as a CPF "999.999.999-99", CNPJ "99.999.999/9999-99" or CEI
// "99.999.99999/99", padded with zeros on the left to the kind's length; the digits unchanged
// when there are more of them than the kind holds, "" when there are none.
QString FormatarInscrFederal(const QString& texto, int tipo);

// Check digits of a CPF / CNPJ. The text may carry its formatting. `forcarTamanho`: exactly 11
// (14) digits are required; otherwise fewer digits are padded with zeros on the left. A number of
// one repeated digit ("11111111111") is refused.
bool ValidarCPF(const QString& texto, bool forcarTamanho = true);
bool ValidarCNPJ(const QString& texto, bool forcarTamanho = true);

// An upper-case alias of at most `tamanho` letters and digits for a description: accents
// removed, connectives (DE, DA, DO, DAS, DOS, E, A, O, EM) dropped, every word kept in turn and the words
// shortened evenly when they do not fit ("Bancos Conta Movimento", 10 -> "BANCONMOVI").
QString SugerirApelido(const QString& descricao, int tamanho = 10);
} // namespace Nutil
