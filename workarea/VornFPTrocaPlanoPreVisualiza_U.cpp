// Trial-balance preview of a plan conversion: the result form.
#include "workarea/VornFPTrocaPlanoPreVisualiza_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NGerenteColunas_U.h"
#include "host/framework/Nutilsessao_U.h"

// Prepares a preview whose company tabs are built on demand. Set-up registers actConfigurarCxGrid;
// when the process runs it, the tabs are made from the dataset named by NomeObjetoAbas and then
// fitted. The column rules hide TIPOCONTA and show the accounts, the description and the balances.
void TVornFPTrocaPlanoPreVisualiza::ConfigurarGerente()
{
    AddActionProcesso(QStringLiteral("actConfigurarCxGrid"), [this](TnAction&) { actConfigurarCxGridExecute(); });
    // The cast gives the null pointer a type, so the call names the dataset version of
    // SetDatasource.
    if (Nutil::EhCloud() && ViewPrincipal())
        ViewPrincipal()->SetDatasource(static_cast<TnClientDataSet*>(nullptr));
}

void TVornFPTrocaPlanoPreVisualiza::actConfigurarCxGridExecute()
{
    // MontarAbas runs first, and its result is what gets fitted.
    AjustarAbasAtivando(MontarAbas(NomeObjetoAbas(), AbasBanded()));
}

void TVornFPTrocaPlanoPreVisualiza::ConfigurarColunas(TnGerentecxGrid& aba)
{
    aba.GerenteColunas().Visivel(QStringLiteral("TIPOCONTA"), false);
    aba.GerenteColunas().Visivel(QStringLiteral("CONTACTB;NOVACONTACTB;TIPOCONTADES;ClassifConta;DescrConta;SaldoAnterior;"
                                                "DEBITO;CREDITO;MOVIMENTO;SALDOATUAL"),
                                 true);
}
