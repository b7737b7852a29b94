// Register of a standard account's description in other languages.
#include "core/plan/VornDMPlanoPadraoIdioma_U.h"

#include "host/framework/NAction_U.h"

// Builds the register of account descriptions per language, keyed by plan, account and language.
// This static method holds the table, key and fields without needing an instance, so another class
// can start from the same definition; the constructor then adds the order, form type and menu. The
// language is both a lookup and a declared link to the IDIOMA table, while plan and account are
// required but hidden.
TnDescricaoCadastro TVornDMPlanoPadraoIdioma::DescricaoIdioma()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("PLANOPADRAOIDIOMA");
    d.chave = QStringLiteral("CODIGOPADRAO;CONTACTB;CODIGOIDIOMA");
    d.caption = QStringLiteral("Plano Padrão - Idiomas");
    // a language of the language register
    TLookupCadastro idioma;
    idioma.Cadastro = QStringLiteral("TVornDCIdioma");
    idioma.KeyFields = QStringLiteral("CODIGOIDIOMA");
    idioma.ResultField = QStringLiteral("DESCRIDIOMA");
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOPADRAO"), ftSmallint).Requerido().Oculto().Dicionario(QStringLiteral("CODIGOPADRAO")),
        TnCampoCadastro(QStringLiteral("CONTACTB"), ftLargeint).Requerido().Oculto(),
        TnCampoCadastro(QStringLiteral("CODIGOIDIOMA"), ftSmallint, 0, QStringLiteral("Idioma"))
            .Requerido()
            .Dicionario(QStringLiteral("CODIGOIDIOMA"))
            .Lookup(idioma)
            .Vinculo(QStringLiteral("IDIOMA"), QStringLiteral("CODIGOIDIOMA"), QStringLiteral("Idioma")),
        TnCampoCadastro(QStringLiteral("DESCRCONTA"), ftString, 50, QStringLiteral("Descrição")).Requerido(),
    };
    return d;
}

TVornDMPlanoPadraoIdioma::TVornDMPlanoPadraoIdioma()
{
    // The assignment replaces the whole inherited description, so it has to come before the lines
    // below; placed after them it would wipe the order, form type and menu.
    Descricao = DescricaoIdioma();
    Descricao.ordem = QStringLiteral("CODIGOPADRAO, CONTACTB, CODIGOIDIOMA");
    Descricao.cadCons = QStringLiteral("TVornDCPlanoPadraoIdioma");
    Descricao.tipoForm = Nutilform::TnTipoForm::CadGrid;
    Descricao.menu.categoria = QStringLiteral("Cadastros\\Idiomas");
    Descricao.menu.caption = QStringLiteral("Plano Padrão - Idiomas");
}

void TVornDMPlanoPadraoIdioma::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // Keeps the action out of the menu when one is created; a null result needs no handling.
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->CriarMenu = false;
}
