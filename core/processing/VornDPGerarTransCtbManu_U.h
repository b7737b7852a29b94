// Manual generation of accounting transactions: the entries of a company and date range that
// have no transaction, optionally of some establishments, origins and users, are listed to be
// grouped by hand into balanced transactions.
#pragma once

#include "core/processing/VornDPTransCtbManu_U.h"

class TVornDPGerarTransCtbManu : public TVornDPTransCtbManu
{
public:
    TVornDPGerarTransCtbManu();
    void ValidarDado() override;
    QString PegarTituloAba() override { return QStringLiteral("Gerar Transação"); }
    QString PegarFiltroLancamentos(QVariantMap& params) override;

private:
    QDate FDataInicial;
    QDate FDataFinal;
};
