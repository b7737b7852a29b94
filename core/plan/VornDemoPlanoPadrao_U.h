// Demo data of the standard plan: a client/supplier group with the usual ranges (its persons'
// accounts reserved), standard plan configuration 1 and a small standard chart under it, so a new
// database shows the registers filled (vorn-cli init --demo, first desktop run). The demo company
// does not follow the plan.
#pragma once

class TnDMConexao;

namespace VornDemoPlanoPadrao {
constexpr int CodigoGrupo = 1;
constexpr int CodigoPadrao = 1;
// Adds what is missing; runs inside the demo transaction.
void PlanoPadraoDemo(TnDMConexao& con);
} // namespace VornDemoPlanoPadrao
