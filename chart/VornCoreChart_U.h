// Library object of the VornCoreChart plug-in: the units of the company chart register their
// classes when the plug-in loads and remove them when it unloads.
#pragma once

class TnBiblioteca;

TnBiblioteca& BibliotecaVornCoreChart();
