// Process base of the exports to the document service: the company, branch and period, the data
// groups of the calling module and the widget cards of its form. The service publishes no upload
// of a module's data to this system, so a run refuses with a clear message and sends nothing.
#pragma once

#include "host/net/NVekDPImportacaoBase_U.h"

class TnVekDPExportacaoBase : public TnVekDPImportacaoBase
{
public:
    void Executar() override;
};
