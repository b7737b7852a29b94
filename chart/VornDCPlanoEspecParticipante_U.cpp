// Consultation companion of the participants linked to an account.
#include "chart/VornDCPlanoEspecParticipante_U.h"

#include "chart/VornAcoesOcultas_U.h"
#include "chart/VornDMPlanoEspecParticipante_U.h"

TVornDCPlanoEspecParticipante::TVornDCPlanoEspecParticipante()
{
    Descricao = TVornDMPlanoEspecParticipante::DescricaoParticipante();
    Descricao.cadCons = QStringLiteral("VornDMPlanoEspecParticipante");
    Descricao.selecao = QStringLiteral("CodigoEmpresa");
    Descricao.consulta = true;
    Descricao.tipoForm = Nutilform::TnTipoForm::ConGrid;
    Descricao.menu.categoria = QStringLiteral("Consultas\\Participantes");
    Descricao.menu.caption = QStringLiteral("Plano Específico - Participantes");
}

void TVornDCPlanoEspecParticipante::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    const int desde = lista.Count();
    TnDMClientDataSet::GerarPrincAction(lista, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde, true);
}
