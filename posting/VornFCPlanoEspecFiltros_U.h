// Consult form of the company chart with the "Sintética" box: the title filter keeps the
// synthetic accounts above the matching ones listed (Ctrl+F switches it).
#pragma once

#include "posting/NFrmConGridPlanosFiltros_U.h"

class TVornFCPlanoEspecFiltros : public TnFrmConGridPlanosFiltros
{
public:
    static constexpr const char* kCaixa = "nFraCtrlNDComboBoxFiltrarTitulo";
    QString ClassName() const override { return QStringLiteral("TVornFCPlanoEspecFiltros"); }
    void FormCreate() override;
};
