// Export of accounting data to the document service.
#include "core/processing/VornDPExportacaoVek_U.h"

// Adapts the base document-service export to the accounting module. The action is marked only
// after the base has run its own set-up, and a null action is skipped. The accounting groups and
// widget cards are configured before the base finishes the form, and the cards are refreshed after
// each run that returns normally.
void VornVek::MarcarAcaoDoModulo(TnAction* acao)
{
    if (!acao)
        return;
    acao->SetControlaDireito(true);
    acao->Modulo = QStringLiteral("Vorn");
    acao->Pacote = QStringLiteral("VornCore");
}

TVornDPExportacaoVek::TVornDPExportacaoVek()
{
    CaptionProcesso = QStringLiteral("Exportar Dados para o Serviço de Documentos");
    Menu.categoria = QStringLiteral("150 Arquivos\\100 Orvane\\300 -Serviço de Documentos");
    Menu.caption = QStringLiteral("Exportar Dados para o Serviço de Documentos");
}

void TVornDPExportacaoVek::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    TnVekDPExportacaoBase::GerarPrincAction(lista, onExecute);
    VornVek::MarcarAcaoDoModulo(FAction);
}

void TVornDPExportacaoVek::Executar()
{
    TnVekDPExportacaoBase::Executar();
    AtualizarWidgets();
}

void TVornDPExportacaoVek::DepoisConfigurar(Nutilform::TnForm* form)
{
    ConfigurarGruposDeDadosContabil();
    ConfigurarWidgets();
    TnVekDPExportacaoBase::DepoisConfigurar(form);
}
