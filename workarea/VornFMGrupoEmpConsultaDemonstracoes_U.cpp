// Consolidated statements of a company group: the result form.
#include "workarea/VornFMGrupoEmpConsultaDemonstracoes_U.h"

#include "host/framework/NGerenteColunas_U.h"
#include "host/framework/Nutilsessao_U.h"

// After the base set-up, hides the ClassifConta and CampoStyle columns, except on a new tab when
// Nutil::EhCloud() is true.
void TVornFMGrupoEmpConsultaDemonstracoes::ConfigurarAba(TnGerentecxGrid& aba, const QString& chave, bool nova)
{
    TVornFMGrupoEmpresaConsulta::ConfigurarAba(aba, chave, nova);
    if (!nova || !Nutil::EhCloud())
        aba.GerenteColunas().Visivel(QStringLiteral("ClassifConta;CampoStyle"), false);
}
