// Register of an account's complete description.
#include "chart/VornDMPlanoEspecDescr_U.h"

#include "chart/VornAcoesOcultas_U.h"

// Describes the register of account descriptions to the framework: one row per company and
// account, with a required memo of up to 4000 characters that imports leave out. The constructor
// supplies table, key and fields, and the other two methods trim what the framework builds from
// them, namely the menu action and the form's standard actions.
TVornDMPlanoEspecDescr::TVornDMPlanoEspecDescr()
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("PLANOESPECDESCR");
    d.chave = QStringLiteral("CODIGOEMPRESA;CONTACTB");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CONTACTB");
    d.caption = QStringLiteral("Descrição - Plano Específico");
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOEMPRESA"), ftSmallint).Oculto(),
        TnCampoCadastro(QStringLiteral("CONTACTB"), ftLargeint).Oculto(),
        TnCampoCadastro(QStringLiteral("DESCRCOMPLCONTA"), ftMemo, 4000, QStringLiteral("Descrição Completa"))
            .Requerido()
            .NaoImportar()
            .Hint(QStringLiteral("Utilize este campo para informar a descrição completa da conta e/ou demostrar um "
                                 "exemplo. Limitado a 4000 caracteres.")),
    };
}

void TVornDMPlanoEspecDescr::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // Counted before the entry is added, so Ocultar is told where this register's own actions
    // begin.
    const int desde = lista.Count();
    TnMenuClasse m;
    m.caption = QStringLiteral("Descrições");
    GerarActionMenu(lista, m, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde);
}

void TVornDMPlanoEspecDescr::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    // A register configured without a form arrives here with null.
    if (form)
        form->ConfigurarActionForm(0);
}
