// Register of the correlated subaccounts of a standard account.
#include "core/plan/VornDMPlanoPadraoSubConta_U.h"

#include "core/plan/VornLookupPlanoPadrao_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NForm_U.h"
#include "host/product/Nutilproduto_U.h"

namespace {
// Groups the correlated subaccounts of a standard account under one group number.
// ConfigurarAutoValor proposes that number while a row is being entered, and ValidarDado checks
// the finished row against the accounts and the rows already stored. Both rely on
// PegarGrupoSubConta, so the proposed group and the required group come from the same query.
const QString kPadrao = QStringLiteral("CODIGOPADRAO");
const QString kConta = QStringLiteral("CONTACTB");
const QString kGrupo = QStringLiteral("CODIDENTGRUPO");
const QString kSub = QStringLiteral("CONTACTBSUB");
const QString kCaptionGrupo = QStringLiteral("Identificação Grupo Subconta");

// Whether the standard account exists and is analytic.
bool Analitica(int padrao, qint64 conta)
{
    // Type 2 is analytic. A lookup that finds no account converts to 0, so callers need no
    // separate test for existence.
    return Nutilproduto::PegarValor(
               QStringLiteral("select TIPOCONTA from PLANOPADRAO where CODIGOPADRAO = ? and CONTACTB = ?"), {padrao, conta})
               .toInt()
        == 2;
}
} // namespace

TVornDMPlanoPadraoSubConta::TVornDMPlanoPadraoSubConta()
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("PLANOPADRAOSUBCONTA");
    d.chave = QStringLiteral("CODIGOPADRAO;CONTACTB;CODIDENTGRUPO;CONTACTBSUB");
    d.ordem = QStringLiteral("CodigoPadrao, ContaCtb, CodIdentGrupo, ContaCtbSub");
    d.caption = QStringLiteral("Plano Padrão - Subcontas Correlatas");
    d.tipoForm = Nutilform::TnTipoForm::CadGrid;
    d.menu.categoria = QStringLiteral("01 Cadastros\\01 Plano de Contas Padrão");
    d.menu.caption = QStringLiteral("Plano Padrão - Subcontas Correlatas");
    d.menu.controlaDireito = false;
    TLookupCadastro natureza;
    natureza.Cadastro = QStringLiteral("TVornDCPlanoSubContaNatur");
    natureza.KeyFields = QStringLiteral("Natureza");
    natureza.ResultField = QStringLiteral("Descricao");
    d.campos = {
        TnCampoCadastro(kPadrao, ftSmallint).Requerido().Oculto().Dicionario(QStringLiteral("CODIGOPADRAO")),
        TnCampoCadastro(kConta, ftLargeint).Requerido().Oculto(),
        TnCampoCadastro(kGrupo, ftInteger, 0, kCaptionGrupo)
            .Requerido()
            .Restricao(QStringLiteral("CODIDENTGRUPO >= 0 AND CODIDENTGRUPO <= 999999"),
                       QStringLiteral("Identificação do grupo inválida!"))
            .Hint(QStringLiteral("Informe um código de identificação do grupo de conta-subconta(s)")),
        TnCampoCadastro(kSub, ftLargeint, 0, QStringLiteral("Subconta Correlata"))
            .Requerido()
            .Lookup(VornLookupPlanoPadrao::Conta(kSub))
            .Hint(QStringLiteral("Informe o código da subconta correlata")),
        TnCampoCadastro(QStringLiteral("NATUREZA"), ftFixedChar, 2, QStringLiteral(" Natureza"))
            .Requerido()
            .Lookup(natureza)
            .Hint(QStringLiteral("Informe a natureza da subconta correlata")),
    };
}

void TVornDMPlanoPadraoSubConta::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->CriarMenu = false;
}

int TVornDMPlanoPadraoSubConta::PegarGrupoSubConta(int padrao, qint64 conta)
{
    // min() over no rows gives null rather than 0, and 0 is a group the field restriction accepts.
    // That is why the absence of a group is reported as -1, which can never be a stored valid
    // group.
    const QVariant v = Nutilproduto::PegarValor(
        QStringLiteral("select min(CODIDENTGRUPO) from PLANOPADRAOSUBCONTA where CODIGOPADRAO = ? and CONTACTB = ?"),
        {padrao, conta});
    return v.isNull() ? -1 : v.toInt();
}

void TVornDMPlanoPadraoSubConta::ConfigurarAutoValor(TnDM* sender)
{
    TnDMClientDataSet::ConfigurarAutoValor(sender);
    // The group is proposed only while the subaccount is still empty; once it is filled, a group
    // the user has changed by hand is not overwritten.
    if (!Nutilform::GetFormInsercao(this) || !Campo(kSub)->IsNull())
        return;
    const int padrao = Campo(kPadrao)->AsInteger();
    // An account that already has subaccounts reuses their group. Otherwise the next number of the
    // plan is taken: with 7 as the highest group the new one is 8, and in a plan without any
    // groups the null maximum converts to 0 and gives 1.
    int grupo = PegarGrupoSubConta(padrao, Campo(kConta)->AsLargeInt());
    if (grupo == -1)
        grupo = Nutilproduto::PegarValor(
                    QStringLiteral("select max(CODIDENTGRUPO) from PLANOPADRAOSUBCONTA where CODIGOPADRAO = ?"), {padrao})
                    .toInt()
            + 1;
    TnSetValorManut(Campo(kGrupo), grupo);
}

void TVornDMPlanoPadraoSubConta::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    const int padrao = Campo(kPadrao)->AsInteger();
    const qint64 conta = Campo(kConta)->AsLargeInt();
    const int grupo = Campo(kGrupo)->AsInteger();
    const qint64 sub = Campo(kSub)->AsLargeInt();
    // This error concerns the account the row hangs from, whose field is hidden, so it is raised
    // without a field; the checks below point to the field the user can correct.
    if (!Analitica(padrao, conta))
        throw Exception(QStringLiteral("Subcontas Correlatas somente poderão ser cadastradas para Contas Padrões "
                                       "Analíticas..."));
    if (!Analitica(padrao, sub))
        throw EnField(kSub, QStringLiteral("A Conta Correlata informada dever ser do tipo Analítica..."));
    // Looks for the same subaccount under another account and another group. If account 100 holds
    // subaccount 900 in group 5, account 200 may also take 900 in group 5, but in group 6 the row
    // is found and the save is refused.
    const QVariantList outra = Nutilproduto::PegarLinha(
        QStringLiteral("select S.CONTACTB, P.CLASSIFCONTA, P.DESCRCONTA from PLANOPADRAOSUBCONTA S join PLANOPADRAO P "
                       "on P.CODIGOPADRAO = S.CODIGOPADRAO and P.CONTACTB = S.CONTACTB where S.CODIGOPADRAO = ? and "
                       "S.CONTACTB <> ? and S.CODIDENTGRUPO <> ? and S.CONTACTBSUB = ? order by S.CONTACTB"),
        {padrao, conta, grupo, sub});
    if (!outra.isEmpty())
        throw EnField(kSub, QStringLiteral("A Conta Correlata informada já foi relacionada com a Conta Padrão \"%1  |  "
                                           "%2  |  %3\"")
                                .arg(outra.value(0).toString(), outra.value(1).toString(), outra.value(2).toString()));
    // Without stored subaccounts the result is -1 and any valid group is accepted, since this row
    // starts the group. Otherwise the typed group must equal the stored one: with group 5 on
    // record, 6 is refused.
    const int grupoConta = PegarGrupoSubConta(padrao, conta);
    if (grupoConta != -1 && grupo != grupoConta)
        throw EnField(kGrupo, QStringLiteral("A \"%1\" não pode ser diferente do Grupo das demais Subcontas Correlatas...")
                                  .arg(kCaptionGrupo));
}
