// Frame of the VornCore plug-in: the library object whose units register the classes,
// the field-expression functions and the user-rights builder at load and remove them at
// unload. Each subsystem folder of VornCore adds its units in link order.
#pragma once

#include <QString>

class TnBiblioteca;
class TnActionList;

// The library object of VornCore.
TnBiblioteca& BibliotecaVornCore();

// Appends the accounting module's user rights (997 to 1007) to the host's rights list.
void GerarDireitosUsuarioCtb(TnActionList& lista);

// Units of each subsystem, in link order (a folder defines its own when it has units).
void AdicionarUnidadesPlano(TnBiblioteca& biblioteca);
void AdicionarUnidadesProcessamento(TnBiblioteca& biblioteca);
void AdicionarUnidadesConsultas(TnBiblioteca& biblioteca);
