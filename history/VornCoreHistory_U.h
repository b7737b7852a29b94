// The VornCoreHistory library: standard entry descriptions, their groups, the financial
// variant, the dictionary list and the replacement process, registered by name at load.
#pragma once

class TnBiblioteca;

// The library object (units run at plug-in start-up and in reverse at unload).
TnBiblioteca& BibliotecaVornCoreHistory();

// Dictionary entries of description codes (lookups) and of the variables descriptions hold.
void RegistrarDicionarioHistorico();
