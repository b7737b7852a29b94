// Demo data of the posting library: what other demo companies reuse of it.
#pragma once

#include <QString>

class TnDMConexao;

namespace VornDemoLctoCtb {
// The chart's configuration row of `empresa`: every group under `mascara`, group n of nature
// naturezas[n - 1] and of kind 1 (assets), 2 (liabilities) or 3 (statements).
void GravarConfiguracaoPlano(TnDMConexao& con, int empresa, const QString& mascara, const int (&naturezas)[9]);
} // namespace VornDemoLctoCtb
