// Processes whose form holds a grid bound to the result dataset (TnDMPowerParamGrid), with
// the grid's set-up, key and double-click handlers, and the grid-pack variant
// (TnDMPowerParamcxGrid).
#pragma once

#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NForm_U.h"

class TnDMPowerParamGrid : public TnDMPowerParam
{
public:
    // Grid set-up once the form is built; the key (`tecla` 0 consumes it) and double-click
    // handlers of the grid "nDBGrid".
    virtual void ConfigurarDBGrid(Nutilform::TnGrade* grade) {}
    virtual void nDBGridDblClick(Nutilform::TnGrade* grade) {}
    virtual void nDBGridKeyDown(Nutilform::TnGrade* grade, int& tecla, int shift) {}

protected:
    void MontarForm(Nutilform::TnForm* form) override
    {
        TnDMPowerParam::MontarForm(form);
        form->SetTipoForm(Nutilform::TnTipoForm::PowerParamGrid);
        Nutilform::TnGrade* grade = form->CriarGrade(QStringLiteral("nDBGrid"), QStringLiteral("nClientDataSet"));
        grade->OnDuploClique = [this, grade](int) { nDBGridDblClick(grade); };
        grade->OnTecla = [this](Nutilform::TnGrade& g, int& tecla, int shift) { nDBGridKeyDown(&g, tecla, shift); };
        ConfigurarDBGrid(grade);
    }
};

class TnDMPowerParamcxGrid : public TnDMPowerParamGrid
{
};
