// After-conversion hook; the unit's start-up installs it in the host once per process.
#include "VornJobCadastro_U.h"

#include "host/db/Migracoes_U.h"
#include "host/product/NInserirOuAtualizarJobCadastroPadrao_U.h"

void TVornJobCadastro::DepoisConverter(QObject* sender) { TnInserirOuAtualizarJobCadastroPadrao::Executar(sender); }

namespace {
int gContadorInicializacao = 0;

// Runs when the counter passes from 0 to -1; the finalization only steps it back and
// leaves the hook installed until the process ends.
struct TInicializacao
{
    TInicializacao()
    {
        if (gContadorInicializacao-- == 0)
            Nutil::FDepoisConverter = [] { TVornJobCadastro::DepoisConverter(nullptr); };
    }
    ~TInicializacao() { ++gContadorInicializacao; }
} gInicializacao;
} // namespace
