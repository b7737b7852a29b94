// Consultation companion of the activity apportionment per account.
#include "chart/VornDCAtivDiferencPLEspecRateio_U.h"

#include "chart/VornAcoesOcultas_U.h"
#include "chart/VornDMAtivDiferencPLEspecRateio_U.h"
#include "posting/VornServicoAtividade_U.h"

TVornDCAtivDiferencPLEspecRateio::TVornDCAtivDiferencPLEspecRateio()
{
    Descricao = TVornDMAtivDiferencPLEspecRateio::DescricaoRateio();
    Descricao.cadCons = QStringLiteral("VornDMAtivDiferencPLEspecRateio");
    Descricao.consulta = true;
    Descricao.tipoForm = Nutilform::TnTipoForm::ConGrid;
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\20 Atividades\\000 Consulta");
    Descricao.menu.caption = QStringLiteral("Atividades - Rateio");
    Descricao.menu.indice = 10;
}

void TVornDCAtivDiferencPLEspecRateio::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    const int desde = lista.Count();
    TnDMClientDataSet::GerarPrincAction(lista, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde);
}

void TVornDCAtivDiferencPLEspecRateio::nClientDataSetAfterPost(TnClientDataSet*)
{
    TServicoAtividade::LimparDados();
}
