// Base of the result forms of a company group's consolidated queries (trial balance, balance
// sheet, statements): one tab per dataset of the map the query publishes, the consolidated
// balance (key 0, "Saldo Consolidado") first and then the companies by code, made on the
// first run and re-pointed on later ones; each form lays its tabs out for its statement.
#pragma once

#include "workarea/VornFMAbasEmpresa_U.h"

class TVornFMGrupoEmpresaConsulta : public TVornFMAbasEmpresa
{
public:
    static inline const QString kConsolidado = QStringLiteral("Saldo Consolidado");

    // Key 0 the consolidated balance, another key its company; five blanks after either.
    QString GetCaptionAba(const QString& chave) override;
    // The tabs of the run.
    void actConfigurarCxGridExecute() override;
    // A row opens nothing.
    void nDBGridCellDblClick(TnGerentecxGrid&, int, const QString&) override {}
};
