// Demo data of the managerial balances (vorn-cli init --demo, first desktop run): cost-centre
// masks, a small cost-centre tree, the apportionment of the demo revenue and expense accounts and
// the managerial split of the demo entries on them.
#pragma once

class TnDMConexao;

void SaldosGerenciaisDemo(TnDMConexao& con);
