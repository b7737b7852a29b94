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
#include "host/framework/Nutilpacote_U.h"

using Nutilform::ClassInfoCadastro;
using Nutilform::ClassInfoConsulta;

TnBiblioteca& BibliotecaVornCoreCostCentre()
{
    static TnBiblioteca* biblioteca = [] {
        auto* b = new TnBiblioteca(QStringLiteral("VornCoreCostCentre"));
        b->UnidadeSchema(QStringLiteral("VornCoreCostCentreSchema_U"), {QStringLiteral("costcentre")});
        b->UnidadeClasses(QStringLiteral("VornDMRatCentroCusto_U"),
                          {ClassInfoCadastro<TVornDMRatCentroCusto>("TVornDMRatCentroCusto")});
        b->UnidadeClasses(QStringLiteral("VornDCRatCentroCusto_U"),
                          {ClassInfoConsulta<TVornDCRatCentroCusto>("TVornDCRatCentroCusto")});
        b->UnidadeClasses(QStringLiteral("VornDMCfgCentroCusto_U"),
                          {ClassInfoCadastro<TVornDMCfgCentroCusto>("TVornDMCfgCentroCusto")});
        b->UnidadeClasses(QStringLiteral("VornDMCentroCusto_U"), {ClassInfoCadastro<TVornDMCentroCusto>("TVornDMCentroCusto")});
        b->UnidadeClasses(QStringLiteral("VornDCCentroCusto_U"), {ClassInfoConsulta<TVornDCCentroCusto>("TVornDCCentroCusto")});
        b->UnidadeClasses(QStringLiteral("VornDMPlEspecCenCus_U"),
                          {ClassInfoCadastro<TVornDMPlEspecCenCus>("TVornDMPlEspecCenCus")});
        b->UnidadeClasses(QStringLiteral("VornDCPlEspecCencus_U"),
                          {ClassInfoConsulta<TVornDCPlEspecCencus>("TVornDCPlEspecCencus")});
        b->UnidadeClasses(QStringLiteral("VornDCCentroCustoLctoGer_U"),
                          {ClassInfoConsulta<TVornDCCentroCustoLctoGer>("TVornDCCentroCustoLctoGer")});
        return b;
    }();
    return *biblioteca;
}
