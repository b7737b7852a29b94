// Library object of the VornCoreWorkArea plug-in: the result frames, work areas and grid
// processes of the accounting module register their class names when the plug-in loads and
// remove them when it unloads; the field-expression functions come and go with them.
#pragma once

class TnBiblioteca;

TnBiblioteca& BibliotecaVornCoreWorkArea();
