// Register of the terms of a calculated standard account.
#include "core/plan/VornDMCalcPlanoPadrao_U.h"

#include "core/plan/VornLookupPlanoPadrao_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NAction_U.h"

namespace {
// Keeps the terms that are added to or subtracted from a calculated standard account. One static
// description supplies the table and fields, the constructor adds the menu data to its own copy,
// and validation refuses a row whose term is the calculated account itself. The two column names
// are shared here because the description and the validation must read the same fields.
const QString kConta = QStringLiteral("CONTACTB");
const QString kCalc = QStringLiteral("CONTACTBCALC");
} // namespace

TnDescricaoCadastro TVornDMCalcPlanoPadrao::DescricaoCalc()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("CALCPLANOPADRAO");
    // OPERACAO stays out of the key, so one term identifies one row of a calculated account: the
    // same account cannot be there once to add and once to subtract.
    d.chave = QStringLiteral("CODIGOPADRAO;CONTACTB;CONTACTBCALC");
    d.ordem = QStringLiteral("CodigoPadrao, ContaCtb, ContaCtbCalc");
    d.caption = QStringLiteral("Contas Calculadas Plano Padrão");
    d.cadCons = QStringLiteral("TVornDCCalcPlanoPadrao");
    d.tipoForm = Nutilform::TnTipoForm::CadGrid;
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOPADRAO"), ftSmallint).Requerido().Oculto().Dicionario(QStringLiteral("CODIGOPADRAO")),
        TnCampoCadastro(kConta, ftLargeint).Requerido().Oculto(),
        TnCampoCadastro(kCalc, ftLargeint, 0, QStringLiteral("Conta Padrão - Cálculo"))
            .Requerido()
            .Lookup(VornLookupPlanoPadrao::Conta(kCalc))
            .Hint(QStringLiteral("Informe a conta padrão que fará parte da expressão matemática que resultará no saldo "
                                 "da Conta Padrão Resultado")),
        TnCampoCadastro(QStringLiteral("OPERACAO"), ftSmallint, 0, QStringLiteral("Operação"))
            .Requerido()
            .Itens(QStringLiteral("Somar=1;Diminuir=2"))
            .Hint(QStringLiteral("Informe o tipo de operação a ser realizada com a conta padrão calculada")),
    };
    return d;
}

TVornDMCalcPlanoPadrao::TVornDMCalcPlanoPadrao()
{
    Descricao = DescricaoCalc();
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\01 Plano de Contas Padrão");
    Descricao.menu.caption = QStringLiteral("Contas Calculadas Plano Padrão");
    Descricao.menu.indice = 55;
    Descricao.menu.imagem = 0;
    Descricao.menu.pacote = QStringLiteral("Vorn");
}

void TVornDMCalcPlanoPadrao::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // opened inside the standard account's form and by name only
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->CriarMenu = false;
}

void TVornDMCalcPlanoPadrao::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    // Compares only the two accounts of this row, as text: account 1200 with term 1200 is refused,
    // with term 1201 it passes. The error is tied to the term, since the calculated account is a
    // hidden field.
    if (Campo(kConta)->AsString().compare(Campo(kCalc)->AsString(), Qt::CaseInsensitive) == 0)
        throw EnField(kCalc, QStringLiteral("Conta Padrão Cálculo inválida!\n\rA Conta Padrão Cálculo informada deve ser "
                                            "diferente da Conta Padrão!"));
}
