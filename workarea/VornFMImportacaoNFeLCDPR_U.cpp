// Electronic-invoice import of the rural cash book: the result form.
#include "workarea/VornFMImportacaoNFeLCDPR_U.h"

// Adapts the common apportionment form to imported invoices by naming the columns of both grids
// and repainting them on mouse entry. The base set-up must run first, because it creates the
// detail grid that the handlers use.
void TVornFMImportacaoNFeLCDPR::ConfigurarGerente()
{
    TVornFMRateioLCDPR::ConfigurarGerente();
    // Entering either grid repaints both; the grids are looked up at each call and a null one is
    // passed over.
    auto repintar = [this](TnGerentecxGrid&) {
        for (TnGerentecxGrid* g : {ViewPrincipal(), FGerenteCxGridRateioProdutor})
            if (g)
                g->Repintar();
    };
    for (TnGerentecxGrid* g : {ViewPrincipal(), FGerenteCxGridRateioProdutor})
        if (g)
            g->OnMouseEnter = repintar;
}

TVornFMRateioLCDPR::TColunasGrade TVornFMImportacaoNFeLCDPR::ColunasPrincipal() const
{
    return {QStringLiteral("NUMERODOCUMENTO;NOMEEMITENTE;NOMEDESTINATARIO;NATUREZAOPERACAO;DATAEMISSAO;DESCRICAOPRODUTO;VALOR"),
            QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;SEQ;TIPONF;TEMALTERACAO"), QStringLiteral("TEMALTERACAO")};
}

TVornFMRateioLCDPR::TColunasGrade TVornFMImportacaoNFeLCDPR::ColunasDetalhe() const
{
    // The third list is empty, so no detail column name is passed on to be withdrawn from
    // customisation.
    return {QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOPESSOA;PERCENTUAL;DESCRCONTACTBDEB;DESCRCONTACTBCRED;VALOR;"
                           "TIPOLANCAMENTOLCDPR;NOMEIMOVEL"),
            QStringLiteral("CHAVELCTOCTB;SEQ;TEMALTERACAO"), QString()};
}
