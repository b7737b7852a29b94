// Consultation of standard entry descriptions: the lookup of every description, in a grid
// that can show or hide the inactive ones (STATUS 1), positioned on the last row when opened.
#pragma once

#include "history/VornDCHistoricoBase_U.h"

class TVornDCHistoricoCtb : public TVornDCHistoricoBase
{
public:
    TVornDCHistoricoCtb();

    // Filter of the host's inactive-aware grid: field, inactive value and filter kind.
    QString CampoInativo() const { return QStringLiteral("STATUS"); }
    QString ValorInativo() const { return QStringLiteral("1"); }
    int TipoFiltroInativo() const { return 2; }
    // Hides (false) or shows (true) the inactive rows of the open dataset.
    void SetExibirInativos(bool exibir);
    bool ExibirInativos() const { return m_exibirInativos; }
    // The consultation grid shows or hides the inactive rows by the filter above.
    void ConfigurarFormConsulta(TnFrmConGrid* form) override;

    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;

private:
    bool m_exibirInativos = true;
};
