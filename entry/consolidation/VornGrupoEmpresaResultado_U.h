// Group queries: the result datasets of a run (one per company code, 0 the group) made
// read-only, and the group's one copied into the process's published dataset.
#pragma once

#include "host/framework/NDicionarioDataSet_U.h"

namespace VornGrupoEmpresaResultado {

// Every dataset of `lista` read-only in its grid; `destino` takes the group's fields, grid
// settings, styles and rows (left alone when the run gave no group dataset).
void PublicarGrupo(TnDicionarioDataSet& lista, TnClientDataSet& destino);

} // namespace VornGrupoEmpresaResultado
