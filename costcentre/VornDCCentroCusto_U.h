// Lookup of cost centres (consultation companion of TVornDMCentroCusto): each row shows the
// classification, a mark of analytic centres and the description, in the company's tree order.
#pragma once

#include "costcentre/VornCadastroCentroCusto_U.h"

class TVornDCCentroCusto : public TVornCadastroCentroCusto
{
public:
    TVornDCCentroCusto();

    // The display column of a centre: classification, two blanks, " " (synthetic) or "."
    // (analytic), two blanks, the description, cut to 90 characters.
    static QString TextoLookup(const QString& classificacao, int tipo, const QString& descricao);
    // The SELECT of the lookup's columns over CENTROCUSTO aliased t_t (display column built in SQL).
    static QString SelectLookup();
    // Field list of the lookup's columns.
    static std::vector<TnCampoCadastro> CamposLookup();
    // "S" for synthetic rows; analytic rows show their description without the mark.
    static void ConfigurarExibicao(TnClientDataSet* ds);

    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;
};
