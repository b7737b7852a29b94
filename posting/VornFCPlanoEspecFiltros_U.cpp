// Consult form of the company chart with the title filter box.
#include "posting/VornFCPlanoEspecFiltros_U.h"

void TVornFCPlanoEspecFiltros::FormCreate()
{
    TnFrmConGridPlanosFiltros::FormCreate();
    SetCampoClassif(QStringLiteral("CLASSIFCONTA"));
    SetCampoTipo(QStringLiteral("TIPOCONTA"));
    TnCaixaConfig* caixa = CriarCaixaConfig(QString::fromLatin1(kCaixa), QStringLiteral("Sintética"),
                                            {QStringLiteral("Não"), QStringLiteral("Sim")}, 0,
                                            QStringLiteral("Selecione se os registro devem ser filtrados na pesquisa. "
                                                           "Ctrl+F alternar o valor."),
                                            QStringLiteral("Ctrl+F"));
    caixa->OnChange = [this](TnCaixaConfig& c) { SetFiltroTitulo(c.Valor() == QLatin1String("Sim")); };
    SetFiltroTitulo(caixa->Valor() == QLatin1String("Sim"));
}
