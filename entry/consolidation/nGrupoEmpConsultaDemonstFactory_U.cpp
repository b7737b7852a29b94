// Group statements query: the factory.
#include "entry/consolidation/nGrupoEmpConsultaDemonstFactory_U.h"

#include "entry/consolidation/nGrupoEmpConsultaDemonstCarregarPlano_U.h"
#include "entry/consolidation/nGrupoEmpConsultaDemonstDataSetPlano_U.h"
#include "entry/consolidation/nGrupoEmpConsultaDemonstProcessarSaldo_U.h"

using namespace grupodemonst;

// Gives callers the steps of the statements query as interfaces, so that they need not include the
// concrete classes. Each call returns a new object through that class's own New. The load step
// depends on this: it asks for a fresh balance step per period, and releasing that step ends the
// period's run.
std::shared_ptr<IConsultaDemonstFactory> TnGrupoEmpConsultaDemonstFactory::New()
{
    return std::make_shared<TnGrupoEmpConsultaDemonstFactory>();
}

std::shared_ptr<IDataSetPlano> TnGrupoEmpConsultaDemonstFactory::DataSetPlano(const std::vector<TPeriodoSaldo>& periodos)
{
    return TnGrupoEmpConsultaDemonstDataSetPlano::New(periodos);
}

std::shared_ptr<ICarregarPlano> TnGrupoEmpConsultaDemonstFactory::CarregarPlano()
{
    return TnGrupoEmpConsultaDemonstCarregarPlano::New();
}

std::shared_ptr<IProcessarSaldo> TnGrupoEmpConsultaDemonstFactory::ProcessarSaldo()
{
    return TnGrupoEmpConsultaDemonstProcessarSaldo::New();
}
