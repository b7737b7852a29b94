// Register of the orientation text of a standard account.
#include "core/plan/VornDMPlanoPadraoDescr_U.h"

#include "host/framework/NAction_U.h"

// Fills the inherited Descricao with one table keyed by plan and account, which the framework base
// then uses. Both key fields are required but hidden, so the memo of up to 4000 characters is the
// only field the user types. The menu part set here is read later by GerarPrincAction, and
// DepoisConfigurar adjusts the form after the base has configured it.
TVornDMPlanoPadraoDescr::TVornDMPlanoPadraoDescr()
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("PLANOPADRAODESCR");
    d.chave = QStringLiteral("CODIGOPADRAO;CONTACTB");
    d.ordem = QStringLiteral("CODIGOPADRAO, CONTACTB");
    d.caption = QStringLiteral("Descrição - Plano Padrão");
    d.menu.caption = QStringLiteral("Descrições");
    d.menu.imagem = 0;
    d.menu.controlaDireito = false;
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOPADRAO"), ftSmallint).Requerido().Oculto().Dicionario(QStringLiteral("CODIGOPADRAO")),
        TnCampoCadastro(QStringLiteral("CONTACTB"), ftLargeint).Requerido().Oculto(),
        TnCampoCadastro(QStringLiteral("DESCRCOMPLCONTA"), ftMemo, 4000, QStringLiteral("Descrição Completa"))
            .Requerido()
            .Pagina(QStringLiteral("Conta Contábil"))
            .Hint(QStringLiteral("Utilize este campo para informar a descrição completa da conta e/ou demostrar um "
                                 "exemplo. Limitado a 4000 caracteres.")),
    };
}

void TVornDMPlanoPadraoDescr::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // The action is still created, so it can be used, but it gets no menu entry of its own. A null
    // result is accepted and leaves nothing to change.
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->CriarMenu = false;
}

void TVornDMPlanoPadraoDescr::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    // Runs after the base call, so this setting has the last word on the form's actions; form can
    // be null.
    if (form)
        form->ConfigurarActionForm(0);
}
