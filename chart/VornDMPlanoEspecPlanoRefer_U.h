// Register of the links of a company account to referential accounts (PLANOESPECPLANOREFER):
// only analytic accounts of a referential plan the company has chosen. A detail page of the
// company chart register.
// Class: TVornDMPlanoEspecPlanoRefer.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMPlanoEspecPlanoRefer : public TnDMClientDataSet
{
public:
    TVornDMPlanoEspecPlanoRefer();

    // Table, key, order and fields, shared with the consultation companion.
    static TnDescricaoCadastro DescricaoLink();
    // The lookup filter of `campo` on the row's company, extending `filtro`: the plans the
    // company has chosen (none chosen: a condition no row meets) and only analytic accounts.
    void FiltroLookup(const QString& campo, QString& filtro);

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    // Outside an import, the form's lookups are filtered by FiltroLookup.
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ValidarDado() override;
};
