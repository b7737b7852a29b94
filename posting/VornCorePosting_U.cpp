// Start-up of the VornCorePosting package: the classes the package registers itself when it is
// loaded (the balance engine and the activity-detail consultation), removed by its finalization.
// The entry registers are registered by the entry-editor plug-in instead.
#include "posting/VornDCLctoAtivDiferenc_U.h"
#include "posting/VornDPGerarSaldoCtbIndividual_U.h"

#include "host/framework/Nutilform_U.h"

namespace {

const char* const kClasses[] = {"TVornDPGerarSaldoCtbIndividual", "TVornDCLctoAtivDiferenc"};

TnContadorUnidade& Contador()
{
    static TnContadorUnidade contador;
    return contador;
}

struct PacoteVornCorePosting
{
    PacoteVornCorePosting()
    {
        if (!Contador().Iniciar())
            return;
        Nutilform::nRegisterClass<TVornDPGerarSaldoCtbIndividual>(QString::fromLatin1(kClasses[0]),
                                                                  Nutilform::TnTipoClasse::Processo);
        Nutilform::nRegisterClass(TVornDCLctoAtivDiferenc::InfoClasse());
    }
    ~PacoteVornCorePosting()
    {
        try {
            if (Contador().Finalizar())
                for (const char* classe : kClasses)
                    Nutilform::nUnRegisterClass(QString::fromLatin1(classe));
        } catch (...) {
        }
    }
};

const PacoteVornCorePosting pacote;

} // namespace
