// Demo data of the propagation: a second company that follows the demo standard plan, its chart
// taken from the plan by the update of the companies, and an account definition of the plan so
// the company receives one (vorn-cli init --demo, first desktop run).
#pragma once

class TnDMConexao;

namespace VornDemoEmpresaPlanoPadrao {
constexpr int CodigoEmpresa = 2;
// Adds what is missing; runs inside the demo transaction, on the host connection only.
void EmpresaPlanoPadraoDemo(TnDMConexao& con);
} // namespace VornDemoEmpresaPlanoPadrao
