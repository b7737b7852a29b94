// Result form of a company group's consolidated trial balance: the consolidated balance and
// each company's trial balance on tabs of their own.
#pragma once

#include "workarea/VornFMGrupoEmpresaConsulta_U.h"

class TVornFMGrupoEmpresaConsultaBalancete : public TVornFMGrupoEmpresaConsulta
{
protected:
    QString NomeObjetoAbas() const override { return QStringLiteral("LstPlanoBalancete"); }
    bool AbasBanded() const override { return false; }
    // A new tab's dataset is named "DataSetSaldo" and the key (none for the consolidated
    // balance); a reused tab's columns are built again with the hidden ones offered.
    void ConfigurarAba(TnGerentecxGrid& aba, const QString& chave, bool nova) override;
};
