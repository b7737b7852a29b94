// Audit of the rural cash book's counterparts: the result form.
#include "workarea/VornFPManutencaoContraparteLCDPR_U.h"

#include "workarea/VornGradesProcesso_U.h"

#include "host/framework/NGerenteColunas_U.h"

// Leaves CODIGOPESSOA as the column opened for typing by shutting the descriptive and percentage
// columns around it. TEMALTERACAO is hidden but must stay in the dataset, because the style
// handler reads it to highlight rows.
void TVornFPManutencaoContraparteLCDPR::ConfigurarColunas(TnGerentecxGrid& view)
{
    view.GerenteColunas().Enabled(QStringLiteral("SEQ;CPFCNPJCONTRAPARTE;NOMECONTRAPARTE;PERCRATEIOCONTRAPARTE;PERCCONTRAPARTE;"
                                                 "CODIGOIMOVEL;NOMEIMOVEL;TIPOEXPLORACAO"),
                                  false);
    view.GerenteColunas().Enabled(QStringLiteral("CODIGOPESSOA"), true);
    view.GerenteColunas().Visivel(QStringLiteral("TEMALTERACAO"), false);
}

void TVornFPManutencaoContraparteLCDPR::DoOnGetContentStyle(TnGerentecxGrid& view, TField*, TnEstilo& estilo)
{
    // With false, mark 2 gets no style here; a row is highlighted when its TEMALTERACAO is 1.
    VornGradesProcesso::EstiloAlteracao(view, estilo, false);
}
