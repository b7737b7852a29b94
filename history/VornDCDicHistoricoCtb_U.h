// List of the dictionary variables a standard entry description may hold: every entry of
// the host's field dictionary whose name begins with "DIC", shown as "[NAME]" with its
// caption, so that choosing one inserts the bracketed variable into the description.
#pragma once

#include "history/VornDCHistoricoBase_U.h"

class TVornDCDicHistoricoCtb : public TVornDCHistoricoBase
{
public:
    TVornDCDicHistoricoCtb();
    void Refresh() override;
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;

private:
    void CarregarDicionarios();
    bool m_carregando = false;
};
