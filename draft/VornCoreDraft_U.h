// The VornCoreDraft library: the temporary-entry registers, registered by name at load.
#pragma once

class TnBiblioteca;

TnBiblioteca& BibliotecaVornCoreDraft();
