// Register of the links of a standard account to referential-plan accounts.
#include "core/plan/VornDMPlanoPadraoPlanoRefer_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NAction_U.h"
#include "host/product/Nutilproduto_U.h"

namespace {
// Links standard accounts to accounts of a referential plan, with the four key columns making each
// link unique. DescricaoLink supplies the shared definition and the constructor adds the menu. The
// rule that a linked account must have TIPOCONTA 2 is applied twice: FiltroConsulta narrows what
// the lookup offers, and ValidarDado checks the stored account again on saving.
const QString kPlano = QStringLiteral("CODIGOPLANOREFER");
const QString kConta = QStringLiteral("CODIGOCONTA");
} // namespace

TnDescricaoCadastro TVornDMPlanoPadraoPlanoRefer::DescricaoLink()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("PLANOPADRAOPLANOREFER");
    d.chave = QStringLiteral("CODIGOPADRAO;CONTACTB;CODIGOPLANOREFER;CODIGOCONTA");
    d.ordem = QStringLiteral("CODIGOPADRAO, CONTACTB, CODIGOPLANOREFER, CODIGOCONTA");
    d.caption = QStringLiteral("Plano Referencial");
    d.tipoForm = Nutilform::TnTipoForm::CadGrid;
    TLookupCadastro conta;
    conta.Cadastro = QStringLiteral("TVornDMPlanoReferContas");
    conta.DataSetNome = QStringLiteral("TVornDCPlanoReferContas");
    conta.KeyFields = QStringLiteral("CODIGOPLANOREFER;CODIGOCONTA");
    conta.ResultField = QStringLiteral("CLASSIFCONTA;DESCRCONTA");
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOPADRAO"), ftSmallint).Requerido().Oculto().Dicionario(QStringLiteral("CODIGOPADRAO")),
        TnCampoCadastro(QStringLiteral("CONTACTB"), ftLargeint).Requerido().Oculto(),
        TnCampoCadastro(kPlano, ftInteger, 0, QStringLiteral("Plano Referencial"))
            .Requerido()
            .Dicionario(QStringLiteral("CODIGOPLANOREFER")),
        TnCampoCadastro(kConta, ftLargeint, 0, QStringLiteral("Conta Referencial")).Requerido().Lookup(conta),
    };
    return d;
}

TVornDMPlanoPadraoPlanoRefer::TVornDMPlanoPadraoPlanoRefer()
{
    // Copies the shared definition first; the settings below would be lost if this assignment came
    // after them.
    Descricao = DescricaoLink();
    Descricao.cadCons = QStringLiteral("TVornDCPlanoPadraoPlanoRefer");
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\03 Plano de Contas Outros");
    Descricao.menu.caption = QStringLiteral("Plano Referencial");
    Descricao.menu.indice = 50;
    Descricao.menu.controlaDireito = false;
}

void TVornDMPlanoPadraoPlanoRefer::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->CriarMenu = false;
}

QString TVornDMPlanoPadraoPlanoRefer::FiltroConsulta(const QString& campo)
{
    QString filtro = TnDMClientDataSet::FiltroConsulta(campo);
    // Other fields keep the base filter, and so does the account field during an import, where
    // ValidarDado alone enforces the account type.
    if (Importacao() || campo.compare(kConta, Qt::CaseInsensitive) != 0)
        return filtro;
    // The joining word is added only when the base gave a filter: "X = 1" becomes "X = 1 and
    // TIPOCONTA = 2", while an empty filter becomes just the type condition.
    if (!filtro.isEmpty())
        filtro += QStringLiteral(" and ");
    return filtro + QStringLiteral(" TIPOCONTA = 2");
}

void TVornDMPlanoPadraoPlanoRefer::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    // Plan and account are both needed, because the account code alone does not identify a
    // referential account.
    const QVariant tipo = Nutilproduto::PegarValor(
        QStringLiteral("select TIPOCONTA from PLANOREFERCONTAS where CODIGOPLANOREFER = ? and CODIGOCONTA = ?"),
        {Campo(kPlano)->AsInteger(), Campo(kConta)->AsLargeInt()});
    // A result without a value converts to 0, so an account that is not found is refused with the
    // same message as one of another type.
    if (tipo.toInt() != 2)
        throw EnField(kConta, QStringLiteral("É permitido somente contas do tipo analítica!"));
}
