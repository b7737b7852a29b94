// Result form of a company group's consolidated statements: the consolidated balance and each
// company's statement on tabs of their own, the classification and style columns hidden.
#pragma once

#include "workarea/VornFMGrupoEmpresaConsulta_U.h"

class TVornFMGrupoEmpConsultaDemonstracoes : public TVornFMGrupoEmpresaConsulta
{
protected:
    QString NomeObjetoAbas() const override { return QStringLiteral("LstPlanoDemonstracoes"); }
    bool AbasBanded() const override { return false; }
    void ConfigurarAba(TnGerentecxGrid& aba, const QString& chave, bool nova) override;
};
