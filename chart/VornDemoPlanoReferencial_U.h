// Demo data of the referential plans (vorn-cli init --demo, first desktop run): a small
// referential plan with its accounts, chosen by the demo company and linked to its cash account.
#pragma once

class TnDMConexao;

void PlanoReferencialDemo(TnDMConexao& con);
