// The process keeps freed memory for its next results: a block of some megabytes comes from the
// heap (not mapped apart) and, freed, stays with the process.
#include "host/core/Nutilmemoria_U.h"

#include <gtest/gtest.h>

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__GLIBC__)
TEST(Nutilmemoria, BlocoDoHeapFicaComOProcesso)
{
    ASSERT_TRUE(Nutilmemoria::Aplicada());
    constexpr std::size_t tamanho = std::size_t(8) << 20;
    const struct mallinfo2 antes = mallinfo2();
    void* bloco = std::malloc(tamanho);
    ASSERT_NE(bloco, nullptr);
    const struct mallinfo2 durante = mallinfo2();
    EXPECT_EQ(durante.hblkhd, antes.hblkhd) << "bloco mapeado à parte";
    EXPECT_GE(durante.arena, antes.arena + tamanho - (std::size_t(1) << 20)) << "bloco fora do heap";
    std::free(bloco);
    const struct mallinfo2 depois = mallinfo2();
    EXPECT_EQ(depois.arena, durante.arena) << "memória devolvida ao sistema";
}
#endif
