// Split of an accounting transaction: the entries of one transaction number are listed, and
// the balanced part the user marks is saved under a new number.
#pragma once

#include "core/processing/VornDPTransCtbManu_U.h"

class TVornDPDividirTransCtbManu : public TVornDPTransCtbManu
{
public:
    TVornDPDividirTransCtbManu();
    void ValidarDado() override;
    QString PegarTituloAba() override { return QStringLiteral("Dividir Transação"); }
    QString PegarFiltroLancamentos(QVariantMap& params) override;

private:
    qint64 FTransCtb = 0;
};
