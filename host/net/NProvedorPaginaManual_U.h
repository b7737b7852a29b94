// Manual translator provider: pages load at once without network and the awaited text is
// typed by the user in the host's input box (scripted answers when headless).
#pragma once

#include "host/net/NProvedorPagina_U.h"

class TnProvedorPaginaManual : public TnProvedorPagina
{
public:
    QString Nome() const override { return QStringLiteral("manual"); }
    bool Manual() const override { return true; }
    QString Buscar(const QString&) override { return QString(); }
};
