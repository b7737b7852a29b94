// Register of an account's name in other languages.
#include "chart/VornDMPlanoEspecIdioma_U.h"

#include "chart/VornAcoesOcultas_U.h"

// Describes the grid register that holds an account's name once per language, with the language
// code as the last part of the key. The constructor fills the description, and the menu method
// adds one action and passes it to Ocultar.
TVornDMPlanoEspecIdioma::TVornDMPlanoEspecIdioma()
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("PLANOESPECIDIOMA");
    d.chave = QStringLiteral("CODIGOEMPRESA;CONTACTB;CODIGOIDIOMA");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CONTACTB, CODIGOIDIOMA");
    d.caption = QStringLiteral("Plano Especfífico - Idiomas");
    d.cadCons = QStringLiteral("TVornDCPlanoEspecIdioma");
    d.tipoForm = Nutilform::TnTipoForm::CadGrid;
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOEMPRESA"), ftSmallint).Oculto(),
        TnCampoCadastro(QStringLiteral("CONTACTB"), ftLargeint).Oculto(),
        TnCampoCadastro(QStringLiteral("CODIGOIDIOMA"), ftSmallint, 0, QStringLiteral("Idioma"))
            .Requerido()
            .Dicionario(QStringLiteral("CODIGOIDIOMA")),
        TnCampoCadastro(QStringLiteral("DESCRCONTA"), ftString, 50, QStringLiteral("Descrição")).Requerido(),
    };
}

void TVornDMPlanoEspecIdioma::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // The position before the addition: with 12 actions already in the list, desde is 12 and the
    // new one sits at index 12, so the earlier twelve stay out of the range.
    const int desde = lista.Count();
    TnMenuClasse m;
    m.categoria = QStringLiteral("Cadastros\\Idiomas");
    m.caption = QStringLiteral("Plano Especfífico - Idiomas");
    GerarActionMenu(lista, m, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde);
}
