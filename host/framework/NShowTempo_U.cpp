// Elapsed time with a result text.
#include "host/framework/NShowTempo_U.h"

#include "host/framework/NMensagem_U.h"

#include <QElapsedTimer>
#include <QTime>

namespace Nutilform {

void ShowTempo(TnFraListaMensagem& lista, const QString& texto)
{
    static QElapsedTimer relogio;
    if (texto == QLatin1String("~") || !relogio.isValid()) {
        relogio.start();
        if (texto == QLatin1String("~"))
            return;
    }
    const QString tempo = QTime(0, 0).addMSecs(int(relogio.elapsed() % 86400000)).toString(QStringLiteral("hh:mm:ss"));
    lista.Msg(ntmInformacao, texto + QStringLiteral("\r\nTempo decorrido: ") + tempo);
}

} // namespace Nutilform
