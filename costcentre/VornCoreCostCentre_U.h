// The VornCoreCostCentre library: cost-centre masks, cost centres and their lookups, the group
// accounts with managerial distribution and the automatic apportionment rules, registered by
// name when the plug-in loads.
#pragma once

class TnBiblioteca;

// The library object (units run at plug-in start-up and in reverse at unload).
TnBiblioteca& BibliotecaVornCoreCostCentre();
