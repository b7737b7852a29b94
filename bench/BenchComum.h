// What the benchmarks share: the migrated database of one engine (the tests' fixture used
// outside GoogleTest) and the process's memory figures from /proc (BenchMemoria.h).
#pragma once

#include "BancoProdutoTeste.h"
#include "bench/BenchMemoria.h"

#include "host/db/NDMConexao_U.h"

namespace BenchComum {

class Banco : public ProdutoTeste::BancoProduto
{
public:
    void TestBody() override {}
    void Abrir() { SetUp(); }
    void Fechar() { TearDown(); }
    TnDMConexao& Conexao() { return Con(); }
};

} // namespace BenchComum
