// Result form of the audit of the rural cash book's duplicated properties: each property's
// data, only the "Agrupar" box ticked by the user to merge a property into its duplicate.
#pragma once

#include "workarea/VornFMAuditoriaLCDPR_U.h"

class TVornFPManutencaoImoveisDuplicadosLCDPR : public TVornFMAuditoriaLCDPR
{
public:
    QString GetCaptionAba(const QString&) override { return QStringLiteral("Imoveis Duplicados"); }

protected:
    void ConfigurarColunas(TnGerentecxGrid& view) override;
};
