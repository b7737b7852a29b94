// Result form of the audit of the rural cash book's counterparts: the counterpart data of each
// entry, only the person typed, rows the audit changed highlighted.
#pragma once

#include "workarea/VornFMAuditoriaLCDPR_U.h"

class TVornFPManutencaoContraparteLCDPR : public TVornFMAuditoriaLCDPR
{
public:
    QString GetCaptionAba(const QString&) override { return QStringLiteral("Dados Contraparte"); }
    void DoOnGetContentStyle(TnGerentecxGrid& view, TField* campo, TnEstilo& estilo) override;

protected:
    void ConfigurarColunas(TnGerentecxGrid& view) override;
};
