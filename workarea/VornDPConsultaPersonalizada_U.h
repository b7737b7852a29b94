// Runner of the books' saved custom queries (menu actions of kind 8): the host's run with the
// books' builder, so each side keeps its own account column.
#pragma once

#include "host/framework/NDPConsultaPersonalizada_U.h"

class TnBiblioteca;

class TVornDPConsultaPersonalizada : public TnDPConsultaPersonalizada
{
public:
    // The host makes the actions of the saved queries.
    void GerarPrincAction(TnActionList&, const TnNotifyAction&) override {}
    void CreateContructor() override;
};

namespace VornDPConsultaPersonalizada {
// The unit that hands the runner to the host for kind 8 at start-up and takes it back at finalization.
void AdicionarUnidade(TnBiblioteca& biblioteca);
} // namespace VornDPConsultaPersonalizada
