// Register of the terms of a calculated account.
#include "chart/VornDMCalcPlanoEspec_U.h"

#include "chart/VornAcoesOcultas_U.h"
#include "chart/VornDCPlanoEspec_U.h"
#include "host/core/Excecoes.h"
#include "host/product/Nutilproduto_U.h"

namespace {
// Keeps the list of accounts that are added to or subtracted from a calculated account.
// ValidarDado refuses a term that is the account itself and, outside an insertion, one that the
// company's standard plan defines. TermoDoPlanoPadrao decides the latter in three reads, each
// needed by the next test: the company's plan, the term in that plan, and the plan's account
// interval.
const QString kCalc = QStringLiteral("CONTACTBCALC");

// Whether the company's standard plan holds the term (empresa, conta, calc) for an account of its interval.
bool TermoDoPlanoPadrao(int empresa, qint64 conta, qint64 calc)
{
    // A null code converts to 0, which is taken as a company without a standard plan.
    const int padrao = Nutilproduto::PegarValor(
                           QStringLiteral("select CODIGOPADRAO from CFGEMPRESACTB where CODIGOEMPRESA = ?"), {empresa})
                           .toInt();
    if (padrao == 0)
        return false;
    // OPERACAO is read only to learn whether the plan has this term; its value does not matter,
    // and null means that it has not.
    const QVariant operacao = Nutilproduto::PegarValor(
        QStringLiteral("select OPERACAO from CALCPLANOPADRAO where CODIGOPADRAO = ? and CONTACTB = ? and CONTACTBCALC = ?"),
        {padrao, conta, calc});
    if (operacao.isNull())
        return false;
    const QVariantList intervalo = Nutilproduto::PegarLinha(
        QStringLiteral("select CONTAINICIAL, CONTAFINAL from CFGPLANOPADRAO where CODIGOPADRAO = ?"), {padrao});
    const qint64 inicial = intervalo.value(0).toLongLong();
    const qint64 final_ = intervalo.value(1).toLongLong();
    // Both ends belong to the interval: with 1000 to 1999, account 1999 is held by the standard
    // plan and 2000 is the company's own. Missing limits read as 0, which leaves any positive
    // account outside.
    return conta >= inicial && conta <= final_;
}
} // namespace

TnDescricaoCadastro TVornDMCalcPlanoEspec::DescricaoCalc()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("CALCPLANOESPEC");
    d.chave = QStringLiteral("CODIGOEMPRESA;CONTACTB;CONTACTBCALC");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CONTACTB, CONTACTBCALC");
    d.selecao = QStringLiteral("CodigoEmpresa");
    d.caption = QStringLiteral("Contas Calculadas Plano Específico");
    d.cadCons = QStringLiteral("TVornDCCalcPlanoEspec");
    d.tipoForm = Nutilform::TnTipoForm::CadGrid;
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOEMPRESA"), ftSmallint).Oculto(),
        TnCampoCadastro(QStringLiteral("CONTACTB"), ftLargeint).Oculto(),
        TnCampoCadastro(kCalc, ftLargeint, 0, QStringLiteral("Conta Específica - Cálculo"))
            .Requerido()
            .Lookup(TVornDCPlanoEspec::LookupConta(kCalc))
            .Hint(QStringLiteral("Informe a conta específica que fará parte da expressão matemática que resultará no saldo "
                                 "da Conta Específica Resultado")),
        TnCampoCadastro(QStringLiteral("OPERACAO"), ftSmallint, 0, QStringLiteral("Operação"))
            .Requerido()
            .Itens(QStringLiteral("Somar=1;Diminuir=2"))
            .Hint(QStringLiteral("Informe o tipo de operação a ser realizada com a conta específica calculada")),
    };
    return d;
}

TVornDMCalcPlanoEspec::TVornDMCalcPlanoEspec() { Descricao = DescricaoCalc(); }

void TVornDMCalcPlanoEspec::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    const int desde = lista.Count();
    // The menu entry is built by hand because DescricaoCalc, shared with the lookup, carries no
    // menu data; the base method is not called.
    TnMenuClasse m;
    m.categoria = QStringLiteral("01 Cadastros\\02 Plano de Contas Específico");
    m.caption = QStringLiteral("Contas Calculadas Plano Específico");
    m.indice = 35;
    GerarActionMenu(lista, m, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde);
}

void TVornDMCalcPlanoEspec::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    // A term equal to its account would make the balance depend on itself.
    if (Campo(kCalc)->AsString() == Campo(QStringLiteral("CONTACTB"))->AsString())
        throw EnField(kCalc, QStringLiteral("Conta Específica Cálculo inválida!\n\rA Conta Específica Cálculo informada deve "
                                            "ser diferente da Conta Contábil!"));
    // The state is tested first, so an insertion skips the database reads and is not held to the
    // standard plan. On an edit, a term found there is refused whatever field was changed.
    if (nClientDataSet->State() != dsInsert
        && TermoDoPlanoPadrao(Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger(),
                              Campo(QStringLiteral("CONTACTB"))->AsLargeInt(), Campo(kCalc)->AsLargeInt()))
        throw EnField(kCalc, QStringLiteral("Esta Conta Específica Calculada está configurada através do Plano Padrão! Não é "
                                            "possível alterá-la!"));
}
