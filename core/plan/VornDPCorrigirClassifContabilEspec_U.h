// Re-cut of the active company's own chart of accounts (PLANOESPEC) to the non-current groups of
// Law 11.638/2007. In a company that follows a standard plan the accounts of the standard range
// belong to that plan and are left alone; either side may be left empty.
#pragma once

#include "core/plan/VornDPCorrigirClassifContabil_U.h"

class TVornDPCorrigirClassifContabilEspec : public TVornDPCorrigirClassifContabil
{
public:
    TVornDPCorrigirClassifContabilEspec();

    void AntesConfigurar(Nutilform::TnForm* form) override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ValidarDado() override;
    // CONTAFINAL of the company's standard plan, 0 when it has none.
    qint64 ContaCtbLimite() const { return FContaCtbLimite; }

protected:
    TnPlanoCorrigir Plano() override;
    void InserirContaCtb(qint64 conta, const QString& classif, int natureza) override;
    void DoDepoisCriarFiltro(const QString& nome, QString& filtro) override;
    qint64 LimiteConta() override { return FContaCtbLimite; }

private:
    // The active company and its standard range's end.
    void CarregarEmpresa();
    qint64 FContaCtbLimite = 0;
};
