// Refresh of the open instances of a register that hold rows of a condition (the entries of a
// company and date whose transactions a process has just renumbered): only those reload.
#pragma once

#include <QString>

class TnDM;

namespace Nutilform {

// Reloads every open instance of `classe` whose rows include one that satisfies `condicao`
// (an expression of the dataset filter grammar, "CODIGOEMPRESA = 1 and DATALCTOCTB = '2026-03-05'");
// an instance whose rows lack a field of the condition reloads too. Closed datasets and datasets
// holding a row being typed are left alone.
void AtualizarDMRecord(const QString& classe, TnDM* owner, const QString& condicao);

} // namespace Nutilform
