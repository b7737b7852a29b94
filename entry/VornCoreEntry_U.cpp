// Frame of the VornCoreEntry plug-in.
#include "entry/VornCoreEntry_U.h"

#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"

// The posting registers join as VornCorePosting provides them.
#if defined(VORN_COM_POSTING) && __has_include("posting/VornDMLctoCtb_U.h")
#include "posting/VornDMLctoCtb_U.h"
#define VORN_TEM_DMLCTOCTB 1
#endif
#if defined(VORN_COM_POSTING) && __has_include("posting/VornDMLctoGer_U.h")
#include "posting/VornDMLctoGer_U.h"
#define VORN_TEM_DMLCTOGER 1
#endif
#if defined(VORN_COM_POSTING) && __has_include("posting/VornDMLctoAtivDiferenc_U.h")
#include "posting/VornDMLctoAtivDiferenc_U.h"
#define VORN_TEM_DMLCTOATIVDIFERENC 1
#endif
#if defined(VORN_COM_POSTING) && __has_include("posting/VornDMRelacLctoCtbIFRS_U.h")
#include "posting/VornDMRelacLctoCtbIFRS_U.h"
#define VORN_TEM_DMRELACLCTOCTBIFRS 1
#endif

using Nutilform::TnTipoClasse;

namespace {
// In the order TVornDMLctoCtb, TVornDMLctoGer, TVornDMLctoAtivDiferenc, TVornDMRelacLctoCtbIFRS.
std::vector<Nutilform::TnClassInfo> ClassesLancamento()
{
    std::vector<Nutilform::TnClassInfo> classes;
#ifdef VORN_TEM_DMLCTOCTB
    classes.push_back(Nutilform::ClassInfoDe<TVornDMLctoCtb>(QStringLiteral("TVornDMLctoCtb"), TnTipoClasse::Cadastro));
#endif
#ifdef VORN_TEM_DMLCTOGER
    classes.push_back(Nutilform::ClassInfoDe<TVornDMLctoGer>(QStringLiteral("TVornDMLctoGer"), TnTipoClasse::Cadastro));
#endif
#ifdef VORN_TEM_DMLCTOATIVDIFERENC
    classes.push_back(Nutilform::ClassInfoDe<TVornDMLctoAtivDiferenc>(QStringLiteral("TVornDMLctoAtivDiferenc"),
                                                                      TnTipoClasse::Cadastro));
#endif
#ifdef VORN_TEM_DMRELACLCTOCTBIFRS
    classes.push_back(Nutilform::ClassInfoDe<TVornDMRelacLctoCtbIFRS>(QStringLiteral("TVornDMRelacLctoCtbIFRS"),
                                                                      TnTipoClasse::Cadastro));
#endif
    return classes;
}
} // namespace

QStringList ClassesLancamentoRegistradas()
{
    QStringList nomes;
    for (const auto& c : ClassesLancamento())
        nomes << c.nome;
    return nomes;
}

TnBiblioteca& BibliotecaVornCoreEntry()
{
    static TnBiblioteca* biblioteca = [] {
        auto* b = new TnBiblioteca(QStringLiteral("VornCoreEntry"));
        b->UnidadeClasses(QStringLiteral("VornCoreEntry_U"), ClassesLancamento());
        return b;
    }();
    return *biblioteca;
}

VORN_PACOTE(BibliotecaVornCoreEntry)
