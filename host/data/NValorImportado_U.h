// Values an import brings into a register: each one set as a typed value is, so an imported row
// meets the refusals of a typed one (length, decimal places, money range, options, links), and
// the generator of a key the file gives raised past it, so a later drawn key never collides.
#pragma once

#include <QString>
#include <QVariant>

class TField;
class TnDMConexao;

namespace Nutilimportacao {

// The text a user would type for a value read from a file: text as it is, whole numbers in
// digits, amounts in the pt-BR form with every place they carry ("100,005"), dates dd/mm/yyyy.
QString TextoDigitado(const QVariant& valor);
// Sets `campo` to `valor` through TField::SetText (the field's refusals of typed input, EnField
// naming its caption); a null value clears the field. A text holding a NUL character is refused.
void Atribuir(TField& campo, const QVariant& valor);
// The generator that numbers `campo` (its AutoIncrementar) for the current row's values; empty
// when the field has none, is not numeric, or a value the name needs is missing.
QString NomeSequence(const TField& campo);

} // namespace Nutilimportacao
