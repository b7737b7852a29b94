// Loading VornCoreEntry registers the posting entry registers; unloading removes them.
#include "host/core/Excecoes.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
struct Classe { const char* nome; bool existe; };
// Each register joins once VornCorePosting provides it.
const Classe kClasses[] = {
#if defined(VORN_COM_POSTING) && __has_include("posting/VornDMLctoCtb_U.h")
    {"TVornDMLctoCtb", true},
#else
    {"TVornDMLctoCtb", false},
#endif
#if defined(VORN_COM_POSTING) && __has_include("posting/VornDMLctoGer_U.h")
    {"TVornDMLctoGer", true},
#else
    {"TVornDMLctoGer", false},
#endif
#if defined(VORN_COM_POSTING) && __has_include("posting/VornDMLctoAtivDiferenc_U.h")
    {"TVornDMLctoAtivDiferenc", true},
#else
    {"TVornDMLctoAtivDiferenc", false},
#endif
#if defined(VORN_COM_POSTING) && __has_include("posting/VornDMRelacLctoCtbIFRS_U.h")
    {"TVornDMRelacLctoCtbIFRS", true},
#else
    {"TVornDMRelacLctoCtbIFRS", false},
#endif
};

QString Plugin() { return QDir(Nutilpacote::PastaPlugins()).filePath("VornCoreEntry.so"); }
} // namespace

TEST(PacoteEntry, CarregarRegistraEDescarregarRemove)
{
    for (const Classe& c : kClasses)
        ASSERT_FALSE(Nutilform::ClasseRegistrada(c.nome)) << c.nome;
    Nutilpacote::CarregarPacote(Plugin());
    for (const Classe& c : kClasses) {
        EXPECT_EQ(Nutilform::ClasseRegistrada(c.nome), c.existe) << c.nome;
        if (!c.existe)   // not there yet: creating it by name takes the unregistered path
            EXPECT_THROW(Nutilform::CriarDM(c.nome), Exception) << c.nome;
    }
    Nutilpacote::DescarregarPacotes();
    for (const Classe& c : kClasses)
        EXPECT_FALSE(Nutilform::ClasseRegistrada(c.nome)) << c.nome;
}
