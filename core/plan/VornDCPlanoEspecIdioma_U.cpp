// Lookup of the descriptions of a company's accounts in other languages.
#include "core/plan/VornDCPlanoEspecIdioma_U.h"

#include "host/framework/NAction_U.h"

// Describes a read-only grid over the account descriptions per language, writing straight into the
// inherited Descricao instead of adapting a register's description. The select, the field list and
// the account lookup must agree on column names. GerarPrincAction later creates the action from
// the menu data but keeps it off the menu.
TVornDCPlanoEspecIdioma::TVornDCPlanoEspecIdioma()
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("PLANOESPECIDIOMA");
    d.select = QStringLiteral("select t_t.CODIGOEMPRESA, t_t.CONTACTB, t_t.CODIGOIDIOMA, t_t.DESCRCONTA "
                              "from PLANOESPECIDIOMA t_t");
    d.caption = QStringLiteral("Plano Especfífico - Idiomas");
    d.cadCons = QStringLiteral("TVornDMPlanoEspecIdioma");
    d.consulta = true;
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    TLookupCadastro conta;
    conta.Cadastro = QStringLiteral("TVornDMPlanoEspec");
    conta.DataSetNome = QStringLiteral("TVornDCPlanoEspec");
    // An account is matched by company and number together, so the lookup fetches the description
    // from the same company's plan.
    conta.KeyFields = QStringLiteral("CODIGOEMPRESA;CONTACTB");
    conta.ResultField = QStringLiteral("DESCRCONTA");
    // These four fields mirror the select's columns; a column added to one belongs in the other.
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOEMPRESA"), ftSmallint).Requerido(),
        TnCampoCadastro(QStringLiteral("CONTACTB"), ftLargeint).Requerido().Lookup(conta),
        TnCampoCadastro(QStringLiteral("CODIGOIDIOMA"), ftSmallint).Requerido().Dicionario(QStringLiteral("CODIGOIDIOMA")),
        TnCampoCadastro(QStringLiteral("DESCRCONTA"), ftString, 50, QStringLiteral("Descrição")).Requerido(),
    };
    d.menu.categoria = QStringLiteral("Cadastros\\Idiomas\\000 Consulta");
    d.menu.caption = d.caption;
}

void TVornDCPlanoEspecIdioma::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // opened by its register and the lookups that name it
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->CriarMenu = false;
}
