// Demo data of the standard plan: a client/supplier group with the usual ranges (its persons'
// accounts reserved) and standard plan configuration 1, so a new database shows both registers
// filled (vorn-cli init --demo, first desktop run). The demo company does not follow the plan.
#pragma once

class TnDMConexao;

namespace VornDemoPlanoPadrao {
constexpr int CodigoGrupo = 1;
constexpr int CodigoPadrao = 1;
// Adds what is missing; runs inside the demo transaction.
void PlanoPadraoDemo(TnDMConexao& con);
} // namespace VornDemoPlanoPadrao
