// Splash of the accounting program.
#include "VornSSplash_U.h"

// Sizes the host splash at 700 by 467 and supplies nine module captions; from the second on, each
// keeps the blank that followed its ";".
TVornSSplash::TVornSSplash(QWidget* parent) : TnFrmSplashOrvane(parent)
{
    setObjectName(QStringLiteral("VornSSplash"));
    setWindowTitle(QStringLiteral("VornSSplash"));
    resize(700, 467);
}

QStringList TVornSSplash::GetListaSplashItens()
{
    return QStringLiteral("Controle Fiscal; Financeiro; Arquivos Magnéticos; Protocolo; Folha de Pagamento; Estoque;"
                          " Trabalho Temporário; Planilhas; Gerador de Relatórios")
        .split(QLatin1Char(';'));
}
