// Register of the relation of a company account to an account of its group's chart
// (PLANOGRUPOEMPRELACESPEC), by which consolidation totals the companies per group account; a
// detail page of the chart register. Its scrolling variant shows the rows in a record form.
// Classes: TVornDMPlanoGrupoEmpRelacEspec, TVornDMPlanoGrupoEmpRelacEspecScrool.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMPlanoGrupoEmpRelacEspec : public TnDMClientDataSet
{
public:
    TVornDMPlanoGrupoEmpRelacEspec();

    // Table, key, order and fields, shared with the consultation companion.
    static TnDescricaoCadastro DescricaoRelacao();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    // The group plan typed as a linked edit: its code, lookup button and description in one control.
    void AntesConfigurar(Nutilform::TnForm* form) override;
    // An analytic company account takes only an analytic group account.
    void ValidarDado() override;
};

class TVornDMPlanoGrupoEmpRelacEspecScrool : public TVornDMPlanoGrupoEmpRelacEspec
{
public:
    TVornDMPlanoGrupoEmpRelacEspecScrool();
};
