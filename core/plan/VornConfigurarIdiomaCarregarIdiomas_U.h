// Languages of the language configuration: the registered languages (IDIOMA), all of them or
// those a selection names, one grid column each; none is a refusal.
#pragma once

#include "core/plan/VornConfigurarIdiomaInterfaces_U.h"

class TnConfigurarIdiomaCarregarIdiomas : public ICarregarIdiomas
{
public:
    explicit TnConfigurarIdiomaCarregarIdiomas(const QString& codigosIdioma) : m_codigos(codigosIdioma) {}
    static std::shared_ptr<ICarregarIdiomas> New(const QString& codigosIdioma);
    TnClientDataSet* Executar() override;

private:
    QString m_codigos;
};
