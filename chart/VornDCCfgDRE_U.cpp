// Lookup of the statement configurations.
#include "chart/VornDCCfgDRE_U.h"

#include "chart/VornAcoesOcultas_U.h"

TnCampoCadastro TVornDCCfgDRE::CampoCodigoDRE()
{
    return TnCampoCadastro(QStringLiteral("CODIGODRE"), ftSmallint, 0, QStringLiteral("Demonstração"))
        .Restricao(QStringLiteral("CODIGODRE >= 1 AND CODIGODRE <= 9999"), QStringLiteral("Código da Demonstração inválida!"))
        .AutoNumerar()
        .Hint(QStringLiteral("Informe o código para o plano Demonstração"));
}

TVornDCCfgDRE::TVornDCCfgDRE()
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("CFGDRE");
    d.chave = QStringLiteral("CODIGODRE");
    d.ordem = QStringLiteral("CODIGODRE");
    d.caption = QStringLiteral("Configuração Demonstração Contábil");
    d.cadCons = QStringLiteral("VornDMCfgDRE");
    d.consulta = true;
    d.campos = {
        CampoCodigoDRE(),
        TnCampoCadastro(QStringLiteral("DESCRDRE"), ftString, 50, QStringLiteral("Descrição"))
            .Hint(QStringLiteral("Informe a descrição para o plano Demonstração")),
    };
}

void TVornDCCfgDRE::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    const int desde = lista.Count();
    TnMenuClasse m;
    m.categoria = QStringLiteral("01 Cadastros\\09 Demonstrações Contábeis\\02 DRE / DOAR\\00 Consultas");
    m.caption = QStringLiteral("Configuração Demonstração Contábil");
    m.indice = 2;
    GerarActionMenu(lista, m, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde, true);
}
