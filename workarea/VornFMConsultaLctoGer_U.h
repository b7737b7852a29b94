// Result frame of the managerial entries query: the cost-centre lines and closings with the value
// summed in the footer and in each group's footer (grouped by cost centre, a footer per centre),
// and the line's entry opened by a double click on its row.
#pragma once

#include "workarea/VornFMConsultaLctoctb_U.h"

class TVornFMConsultaLctoGer : public TVornFMConsultaLctoctb
{
protected:
    QString CampoValor() const override { return QStringLiteral("VALORLCTOGER"); }
    int LarguraTipoLancamento() const override { return 60; }
};
