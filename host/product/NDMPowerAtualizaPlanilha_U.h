// TnDMPowerAtualizaPlanilha: the host's update of the spreadsheet files of old product
// versions ("pGerarBackup" keeps a copy first when "1", "pForcarCompilar").
#pragma once

#include "host/framework/NDMPowerParam_U.h"

class TnDMPowerAtualizaPlanilha : public TnDMPowerParam
{
public:
    TnDMPowerAtualizaPlanilha();
    // Stand-in: the spreadsheet editor belongs to another product; there is nothing to update.
    void Executar() override;
};
