// Demo data of the non-current reclassification: a company whose own chart still has the
// groups of before Law 11.638/2007 (long-term receivables, permanent assets, long-term
// liabilities, deferred results), to be re-cut (vorn-cli init --demo, first desktop run).
#pragma once

class TnDMConexao;

namespace VornDemoPlanoAntigo {
constexpr int CodigoEmpresa = 11;
// Adds what is missing; runs inside the demo transaction, on the host connection only.
void PlanoAntigoDemo(TnDMConexao& con);
} // namespace VornDemoPlanoAntigo
