// Address translator provider: fetches the page through the host's HTTP client; a failed
// fetch gives an empty page (logged), so the waiting ends with its failure text.
#pragma once

#include "host/net/NProvedorPagina_U.h"

class TnProvedorPaginaEndereco : public TnProvedorPagina
{
public:
    QString Nome() const override { return QStringLiteral("endereco"); }
    bool Manual() const override { return false; }
    QString Buscar(const QString& url) override;
};
