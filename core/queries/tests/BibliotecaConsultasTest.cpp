// The query units start and stop with the library frame that holds them.
#include "core/plan/VornCore_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"

#include <gtest/gtest.h>

namespace {

TEST(BibliotecaConsultas, UnidadesIniciamEParamComABiblioteca)
{
    TnBiblioteca biblioteca(QStringLiteral("VornCoreConsultasTeste"));
    AdicionarUnidadesConsultas(biblioteca);
    biblioteca.Iniciar();
    EXPECT_TRUE(biblioteca.Iniciada());
    biblioteca.Finalizar();
    EXPECT_FALSE(biblioteca.Iniciada());
}

} // namespace
