// Spreadsheet update of the host.
#include "host/product/NDMPowerAtualizaPlanilha_U.h"

TnDMPowerAtualizaPlanilha::TnDMPowerAtualizaPlanilha()
{
    SetClassName(QStringLiteral("TnDMPowerAtualizaPlanilha"));
    npqPowerParam.Add({
        TnDefParam(QStringLiteral("pGerarBackup"), QStringLiteral("Gerar Backup"), TnTipoParam::SimNao, QStringLiteral("1"))
            .NaoSalvar(),
        TnDefParam(QStringLiteral("pForcarCompilar"), QStringLiteral("Forçar Compilação"), TnTipoParam::SimNao,
                   QStringLiteral("0")).NaoSalvar(),
    });
}

void TnDMPowerAtualizaPlanilha::Executar() { TnDMPowerParam::Executar(); }
