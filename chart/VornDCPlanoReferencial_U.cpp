// Consultation companion of the referential plans.
#include "chart/VornDCPlanoReferencial_U.h"

#include "chart/VornAcoesOcultas_U.h"
#include "chart/VornDMPlanoReferencial_U.h"

// Turns the description of the referential plan register into a consultation: it is copied whole
// first, then the companion, mode, form type and menu are replaced, so a field added to the
// register also appears here.
TVornDCPlanoReferencial::TVornDCPlanoReferencial()
{
    Descricao = TVornDMPlanoReferencial::DescricaoPlano();
    Descricao.cadCons = QString();
    Descricao.consulta = true;
    Descricao.tipoForm = Nutilform::TnTipoForm::ConGrid;
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\03 Plano de Contas Outros\\000 Consulta");
    Descricao.menu.caption = QStringLiteral("Plano de Contas Referencial");
}

void TVornDCPlanoReferencial::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    const int desde = lista.Count();
    TnDMClientDataSet::GerarPrincAction(lista, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde);
}
