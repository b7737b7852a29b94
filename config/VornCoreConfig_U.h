// The VornCoreConfig library: the company's accounting configuration, its hub and option
// registers, registered by name at load together with the field-expression functions.
#pragma once

class TnBiblioteca;

// The library object (units run at plug-in start-up and in reverse at unload).
TnBiblioteca& BibliotecaVornCoreConfig();
