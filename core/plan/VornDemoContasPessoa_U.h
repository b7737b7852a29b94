// Demo data of the person accounts: the standard-plan demo company takes its client and supplier
// accounts from the demo person group; two persons are reserved there, and one supplier's account
// was opened under a number other than its reservation, for the account maintenance to move.
#pragma once

#include <QtGlobal>

class TnDMConexao;

namespace VornDemoContasPessoa {
constexpr int PessoaCliente = 9001;
constexpr int PessoaFornecedor = 9002;
constexpr qint64 ContaFornecedorErrada = 500099;
// Adds what is missing; runs inside the demo transaction.
void ContasPessoaDemo(TnDMConexao& con);
} // namespace VornDemoContasPessoa
