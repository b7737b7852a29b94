// Exports to the document service: the groups and cards of the import base; no upload.
#include "host/net/NVekDPExportacaoBase_U.h"

#include "host/core/Excecoes.h"

void TnVekDPExportacaoBase::Executar()
{
    FOperacoes << QStringLiteral("Executar");
    TnDMPowerParam::Executar();
    MontarRecord(false);
    throw Exception(QStringLiteral("A exportação para o serviço de documentos não está disponível: o serviço não oferece "
                                   "o envio dos dados deste módulo."));
}
