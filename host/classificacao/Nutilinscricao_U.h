// Brazilian federal registrations of persons and companies: CPF (11 digits), CNPJ (14) and
// CEI (12): their check digits and their formatted texts, and the short alias a register
// suggests for a description.
#pragma once

#include <QString>

class TnDMClientDataSet;

namespace Nutil {
// nifInvalida: a text that is none of the three (TipoInscrFederal answers it).
enum TnTipoInscrFederal : int { nifCPF = 0, nifCNPJ = 1, nifCEI = 2, nifInvalida = 3 };

// The digits of `texto` laid out as a CPF "999.999.999-99", CNPJ "99.999.999/9999-99" or CEI
// "99.999.99999/99", padded with zeros on the left to the kind's length; the digits unchanged
// when there are more of them than the kind holds, "" when there are none.
QString FormatarInscrFederal(const QString& texto, int tipo);

// Check digits of a CPF / CNPJ. The text may carry its formatting. `forcarTamanho`: exactly 11
// (14) digits are required; otherwise fewer digits are padded with zeros on the left. A number of
// one repeated digit ("11111111111") is refused.
bool ValidarCPF(const QString& texto, bool forcarTamanho = true);
bool ValidarCNPJ(const QString& texto, bool forcarTamanho = true);
// Check digit of a CEI (12 digits): the first 11 weighted 7,4,1,8,5,2,1,6,3,7,4; the units and
// tens of the sum added; the digit is 10 minus the units of that (10 counts as 0).
bool ValidarCEI(const QString& texto, bool forcarTamanho = true);
// The registration checked as the kind `tipo` says (nifCPF, nifCNPJ, nifCEI); false for others.
bool ValidarInscrFederal(const QString& texto, int tipo, bool forcarTamanho = true);
// The kind of a registration (punctuation allowed), by its digits: 11 a CPF, 14 a CNPJ, 12 a CEI,
// each with valid check digits; fewer digits are read as a CPF (up to 10) or a CNPJ (13)
// missing its leading zeros. nifInvalida for anything else.
int TipoInscrFederal(const QString& texto);

// An upper-case alias of at most `tamanho` letters and digits for a description: accents
// removed, connectives (DE, DA, DO, DAS, DOS, E, A, O, EM) dropped, every word kept in turn and the words
// shortened evenly when they do not fit ("Bancos Conta Movimento", 10 -> "BANCONMOVI").
QString SugerirApelido(const QString& descricao, int tamanho = 10);
// On a register row being edited (not while the program sets values itself): the nickname
// field takes the suggestion of the description when it is empty or the description changed.
void SugerirApelidoDaDescricao(TnDMClientDataSet& cadastro, const QString& campoApelido,
                               const QString& campoDescricao, int tamanho = 10);
} // namespace Nutil
