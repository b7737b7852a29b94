// Demo data of the chart's account texts (vorn-cli init --demo, first desktop run): the
// orientation texts of the demo cash and bank accounts, shown by the lookups and the listing.
#pragma once

class TnDMConexao;

void TextosPlanoDemo(TnDMConexao& con);
