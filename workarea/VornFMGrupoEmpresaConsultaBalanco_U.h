// Result form of a company group's consolidated balance sheet: banded tabs; in the two-column
// model ("pModeloBalanco" not 0) the asset columns under "Ativo", the others under "Passivo",
// each half painted by its own account's type.
#pragma once

#include "workarea/VornFMGrupoEmpresaConsulta_U.h"

class TVornFMGrupoEmpresaConsultaBalanco : public TVornFMGrupoEmpresaConsulta
{
public:
    // The model read again, then the tabs.
    void actConfigurarCxGridExecute() override;
    void DoOnGetContentStyle(TnGerentecxGrid& view, TField* campo, TnEstilo& estilo) override;
    int ModeloBalanco() const { return FModeloBalanco; }

protected:
    QString NomeObjetoAbas() const override { return QStringLiteral("LstDataSetBalanco"); }
    void ConfigurarAba(TnGerentecxGrid& aba, const QString& chave, bool nova) override;

private:
    int FModeloBalanco = 0;
};
