// Audit of the rural cash book's duplicated properties: the result form.
#include "workarea/VornFPManutencaoImoveisDuplicadosLCDPR_U.h"

#include "host/framework/NGerenteColunas_U.h"

// Sets up the grid so that the user works through the AGRUPAR box: cell selection goes off, the
// box holds the texts "true" and "false", and the property's own data is shut. AGRUPAR and
// TEMALTERACAO are left enabled.
void TVornFPManutencaoImoveisDuplicadosLCDPR::ConfigurarColunas(TnGerentecxGrid& view)
{
    view.PodeSelecionarCelula(false);
    view.CaixaMarcacao(QStringLiteral("AGRUPAR"), QStringLiteral("true"), QStringLiteral("false"), false);
    view.GerenteColunas().Enabled(QStringLiteral("CODIGOIMOVEL;NOMEIMOVEL;CEP;ENDERECO;NUM;COMPL;BAIRRO;CODIGOMUNIC;NOMEMUNIC;"
                                                 "CADITR;SIGLAESTADO;INSCRESTADUAL;CADPREVID;CODIGOPAISISO;CODIGOMOEDA;NOMEMOEDA"),
                                  false);
    view.GerenteColunas().Enabled(QStringLiteral("AGRUPAR;TEMALTERACAO"), true);
}
