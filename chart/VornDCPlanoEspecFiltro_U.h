// Chart lookup: the account lookup of a level-filtered window of the company chart (the consult
// form with the level filter); the "SemFiltrarEmpresa" subclass lists every company's accounts.
// Classes TVornDCPlanoEspecFiltro and TVornDCPlanoEspecFiltroSemFiltrarEmpresa.
#pragma once

#include "chart/VornDCPlanoEspec_U.h"

class TVornDCPlanoEspecFiltro : public TVornDCPlanoEspec
{
public:
    TVornDCPlanoEspecFiltro() : TVornDCPlanoEspec(Variante::Filtro, true) {}

protected:
    TVornDCPlanoEspecFiltro(bool filtrarEmpresa) : TVornDCPlanoEspec(Variante::Filtro, filtrarEmpresa) {}
};

// Every company's accounts in the level-filtered window: no company is asked for.
class TVornDCPlanoEspecFiltroSemFiltrarEmpresa : public TVornDCPlanoEspecFiltro
{
public:
    TVornDCPlanoEspecFiltroSemFiltrarEmpresa() : TVornDCPlanoEspecFiltro(false) {}
};
