// Runner of the books' saved custom queries.
#include "workarea/VornDPConsultaPersonalizada_U.h"

#include "host/framework/Nutilpacote_U.h"
#include "workarea/VornConstrutorConsultaPersonalizada_U.h"

namespace {
constexpr int kTipoConsultaPersonalizada = 8;
}

void TVornDPConsultaPersonalizada::CreateContructor()
{
    m_construtor = std::make_unique<TVornConstrutorConsultaPersonalizada>(Definicao());
}

namespace VornDPConsultaPersonalizada {

void AdicionarUnidade(TnBiblioteca& biblioteca)
{
    // not registered by name: only the host's kind-8 actions create it
    biblioteca.Unidade(
        QStringLiteral("VornDPConsultaPersonalizada_U"),
        [] {
            Nutilform::SetActionPowerInfo(kTipoConsultaPersonalizada,
                                          Nutilform::ClassInfoDe<TVornDPConsultaPersonalizada>(
                                              QStringLiteral("TVornDPConsultaPersonalizada"), Nutilform::TnTipoClasse::Processo));
        },
        [] { Nutilform::SetActionPowerInfo(kTipoConsultaPersonalizada, Nutilform::TnClassInfo{}); });
}

} // namespace VornDPConsultaPersonalizada
