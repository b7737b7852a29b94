// Processes whose form holds a grid bound to the result dataset (TnDMPowerParamGrid) and
// the grid-pack variant with its grid hooks (TnDMPowerParamcxGrid).
#pragma once

#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NForm_U.h"

class TnDMPowerParamGrid : public TnDMPowerParam
{
protected:
    void MontarForm(Nutilform::TnForm* form) override
    {
        TnDMPowerParam::MontarForm(form);
        form->SetTipoForm(Nutilform::TnTipoForm::PowerParamGrid);
        form->CriarGrade(QStringLiteral("nDBGrid"), QStringLiteral("nClientDataSet"));
    }
};

class TnDMPowerParamcxGrid : public TnDMPowerParamGrid
{
public:
    // Grid set-up after the form is built, key and double-click handlers of the grid.
    virtual void ConfigurarDBGrid(Nutilform::TnGrade* grade) {}
    virtual void nDBGridDblClick(Nutilform::TnGrade* grade) {}
    virtual void nDBGridKeyDown(Nutilform::TnGrade* grade, int tecla) {}

protected:
    void MontarForm(Nutilform::TnForm* form) override
    {
        TnDMPowerParamGrid::MontarForm(form);
        ConfigurarDBGrid(form->Find<Nutilform::TnGrade>(QStringLiteral("nDBGrid")));
    }
};
