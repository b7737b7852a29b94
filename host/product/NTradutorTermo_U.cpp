// The web translator called for one text.
#include "host/product/NTradutorTermo_U.h"

#include "host/core/Excecoes.h"
#include "host/core/NGoogleIdioma_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/Nutilform_U.h"

#include <memory>

namespace Ntradutortermo {

QString Traduzir(const QString& termo)
{
    std::unique_ptr<TnDM> dm(Nutilform::CriarDMNovo(kClasseTradutor));
    auto* tradutor = dynamic_cast<TnDMPowerParam*>(dm.get());
    if (!tradutor)
        throw Exception(QStringLiteral("A classe \"%1\" não é um processo.").arg(kClasseTradutor));
    tradutor->CriarForm();
    // the main window less a margin, centred on it
    if (tradutor->Form())
        tradutor->Form()->Eventos().SetTamanhoRelativoPrincipal(250, 300);
    tradutor->npqPowerParam.Param(QStringLiteral("pIdiomaOrigem"))
        .SetValue(Nutil::TnGoogleIdiomaToStr(Nutil::TnGoogleIdioma::giPortugues));
    tradutor->npqPowerParam.Param(QStringLiteral("pTermoOriginal")).SetValue(termo);
    tradutor->DisplayParamsLoad();
    Nutilform::ShowFormModal(tradutor);
    return tradutor->npqPowerParam.Param(QStringLiteral("pTermoTraduzido")).GetAsString();
}

} // namespace Ntradutortermo
