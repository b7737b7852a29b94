// The query units register their classes with the library frame that holds them and remove them with it.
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
    EXPECT_TRUE(Nutilform::ClasseRegistrada(QStringLiteral("TVornDPConsultaBalanceteMovimento")));
    biblioteca.Finalizar();
    EXPECT_FALSE(biblioteca.Iniciada());
    EXPECT_FALSE(Nutilform::ClasseRegistrada(QStringLiteral("TVornDPConsultaBalanceteMovimento")));
}

} // namespace
