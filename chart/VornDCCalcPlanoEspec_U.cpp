// Lookup of the terms of the calculated accounts.
#include "chart/VornDCCalcPlanoEspec_U.h"

#include "chart/VornAcoesOcultas_U.h"
#include "chart/VornDMCalcPlanoEspec_U.h"

TVornDCCalcPlanoEspec::TVornDCCalcPlanoEspec()
{
    Descricao = TVornDMCalcPlanoEspec::DescricaoCalc();
    Descricao.cadCons = QStringLiteral("TVornDMCalcPlanoEspec");
    Descricao.consulta = true;
}

void TVornDCCalcPlanoEspec::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    const int desde = lista.Count();
    TnMenuClasse m;
    m.categoria = QStringLiteral("01 Cadastros\\02 Plano de Contas Específico\\00 Consultas");
    m.caption = QStringLiteral("Contas Calculadas Plano Específico");
    GerarActionMenu(lista, m, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde);
}
