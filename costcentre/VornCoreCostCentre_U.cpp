// Units of the VornCoreCostCentre library, in start-up order.
#include "costcentre/VornCoreCostCentre_U.h"

#include "costcentre/VornDCCentroCustoLctoGer_U.h"
#include "costcentre/VornDCCentroCusto_U.h"
#include "costcentre/VornDCPlEspecCencus_U.h"
#include "costcentre/VornDCRatCentroCusto_U.h"
#include "costcentre/VornDMCentroCusto_U.h"
#include "costcentre/VornDMCfgCentroCusto_U.h"
#include "costcentre/VornDMPlEspecCenCus_U.h"
#include "costcentre/VornDMRatCentroCusto_U.h"
#include "host/db/Migracoes_U.h"
#include "host/framework/Nutilpacote_U.h"

namespace {
using Nutilform::ClassInfoDe;
using Nutilform::TnTipoClasse;

template<class T> Nutilform::TnClassInfo Cadastro(const char* nome)
{
    return ClassInfoDe<T>(QString::fromLatin1(nome), TnTipoClasse::Cadastro);
}
template<class T> Nutilform::TnClassInfo Consulta(const char* nome)
{
    return ClassInfoDe<T>(QString::fromLatin1(nome), TnTipoClasse::Consulta);
}
} // namespace

TnBiblioteca& BibliotecaVornCoreCostCentre()
{
    static TnBiblioteca* biblioteca = [] {
        auto* b = new TnBiblioteca(QStringLiteral("VornCoreCostCentre"));
        // the folder's migrations register when the library is mapped; they leave with it
        b->Unidade(QStringLiteral("VornCoreCostCentreSchema_U"), [] {},
                   [] { Migracoes::Remover(QStringLiteral("costcentre")); });
        b->UnidadeClasses(QStringLiteral("VornDMRatCentroCusto_U"),
                          {Cadastro<TVornDMRatCentroCusto>("TVornDMRatCentroCusto")});
        b->UnidadeClasses(QStringLiteral("VornDCRatCentroCusto_U"),
                          {Consulta<TVornDCRatCentroCusto>("TVornDCRatCentroCusto")});
        b->UnidadeClasses(QStringLiteral("VornDMCfgCentroCusto_U"),
                          {Cadastro<TVornDMCfgCentroCusto>("TVornDMCfgCentroCusto")});
        b->UnidadeClasses(QStringLiteral("VornDMCentroCusto_U"), {Cadastro<TVornDMCentroCusto>("TVornDMCentroCusto")});
        b->UnidadeClasses(QStringLiteral("VornDCCentroCusto_U"), {Consulta<TVornDCCentroCusto>("TVornDCCentroCusto")});
        b->UnidadeClasses(QStringLiteral("VornDMPlEspecCenCus_U"),
                          {Cadastro<TVornDMPlEspecCenCus>("TVornDMPlEspecCenCus")});
        b->UnidadeClasses(QStringLiteral("VornDCPlEspecCencus_U"),
                          {Consulta<TVornDCPlEspecCencus>("TVornDCPlEspecCencus")});
        b->UnidadeClasses(QStringLiteral("VornDCCentroCustoLctoGer_U"),
                          {Consulta<TVornDCCentroCustoLctoGer>("TVornDCCentroCustoLctoGer")});
        return b;
    }();
    return *biblioteca;
}
