// Register of the correlated subaccounts.
#include "chart/VornDMPlanoEspecSubConta_U.h"

#include "chart/VornAcoesOcultas_U.h"
#include "chart/VornDCPlanoEspec_U.h"
#include "host/core/Excecoes.h"
#include "host/product/Nutilproduto_U.h"

namespace {
// Ties analytic subaccounts to an analytic account under a group number. ConfigurarAutoValor
// proposes the group of a new row as soon as the account is known, and ValidarDado then checks
// account types, conflicts with other accounts and the single group per account.
// PegarGrupoSubConta serves both, so proposal and check agree on what the account's group is. The
// checks read stored rows from the database, not the rows still being edited.
const QString kEmpresa = QStringLiteral("CODIGOEMPRESA");
const QString kConta = QStringLiteral("CONTACTB");
const QString kGrupo = QStringLiteral("CODIDENTGRUPO");
const QString kSub = QStringLiteral("CONTACTBSUB");
const QString kCaptionGrupo = QStringLiteral("Identificação Grupo Subconta");

// TIPOCONTA of the account; 1 when there is none.
int TipoConta(int empresa, qint64 conta)
{
    const QVariant v = Nutilproduto::PegarValor(
        QStringLiteral("select TIPOCONTA from PLANOESPEC where CODIGOEMPRESA = ? and CONTACTB = ?"), {empresa, conta});
    // An unknown account counts as synthetic, so the tests for type 2 in ValidarDado refuse it.
    return v.isNull() ? 1 : v.toInt();
}
} // namespace

TVornDMPlanoEspecSubConta::TVornDMPlanoEspecSubConta()
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("PLANOESPECSUBCONTA");
    d.chave = QStringLiteral("CODIGOEMPRESA;CONTACTB;CODIDENTGRUPO;CONTACTBSUB");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CONTACTB, CODIDENTGRUPO, CONTACTBSUB");
    d.selecao = QStringLiteral("CodigoEmpresa");
    d.caption = QStringLiteral("Plano Especfífico - Subcontas Correlatas");
    d.tipoForm = Nutilform::TnTipoForm::CadGrid;
    TLookupCadastro natureza;
    natureza.Cadastro = QStringLiteral("VornDCPlanoSubContaNatur");
    natureza.KeyFields = QStringLiteral("Natureza");
    natureza.ResultField = QStringLiteral("Descricao");
    d.campos = {
        TnCampoCadastro(kEmpresa, ftSmallint),
        TnCampoCadastro(kConta, ftLargeint).Oculto(),
        TnCampoCadastro(kGrupo, ftInteger, 0, kCaptionGrupo)
            .Requerido()
            .Restricao(QStringLiteral("CODIDENTGRUPO >= 0 AND CODIDENTGRUPO <= 999999"),
                       QStringLiteral("Identificação do grupo inválida!"))
            .Hint(QStringLiteral("Informe um código de identificação do grupo de conta-subconta(s)")),
        TnCampoCadastro(kSub, ftLargeint, 0, QStringLiteral("Subconta Correlata"))
            .Requerido()
            .Lookup(TVornDCPlanoEspec::LookupConta(kSub))
            .Hint(QStringLiteral("Informe o código da subconta correlata")),
        TnCampoCadastro(QStringLiteral("NATUREZA"), ftFixedChar, 2, QStringLiteral(" Natureza"))
            .Requerido()
            .Lookup(natureza)
            .Hint(QStringLiteral("Informe a natureza da subconta correlata")),
    };
}

void TVornDMPlanoEspecSubConta::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // Taken before the loop, so the one Ocultar call at the end covers the actions of all three
    // menu places.
    const int desde = lista.Count();
    TnMenuClasse m;
    m.caption = QStringLiteral("Plano Especfífico - Subcontas Correlatas");
    for (const char* categoria : {"01 Cadastros\\02 Plano de Contas Específico", "01 Cadastros\\07 Tabelas Contábeis",
                                  "01 Cadastros\\06 Plano de Contas"}) {
        // The categories contain accented letters, so the literals are read as UTF-8.
        m.categoria = QString::fromUtf8(categoria);
        GerarActionMenu(lista, m, onExecute);
        // Set after the first pass: the first entry is added without a separator, the second and
        // third with one.
        m.separador = true;
    }
    VornAcoesOcultas::Ocultar(lista, desde);
}

void TVornDMPlanoEspecSubConta::AfterConstruction()
{
    TnDMClientDataSet::AfterConstruction();
    // a detail row gets its account from the master; a headless writer may set it after the insert
    Campo(kConta)->OnChange = [this](TField*) {
        // Only a new row asks for a proposal; changing the account of a stored row leaves its
        // group as it is.
        if (nClientDataSet->State() == dsInsert)
            ConfigurarAutoValor(this);
    };
}

int TVornDMPlanoEspecSubConta::PegarGrupoSubConta(int empresa, qint64 conta)
{
    // min over no rows gives null, which toInt turns into 0, the value both callers read as "no
    // group yet".
    return Nutilproduto::PegarValor(
               QStringLiteral("select min(CODIDENTGRUPO) from PLANOESPECSUBCONTA where CODIGOEMPRESA = ? and CONTACTB = ?"),
               {empresa, conta})
        .toInt();
}

void TVornDMPlanoEspecSubConta::ConfigurarAutoValor(TnDM* sender)
{
    TnDMClientDataSet::ConfigurarAutoValor(sender);
    // A group is proposed only for a new row whose account is known and whose subaccount is still
    // empty. Once the subaccount is filled, the group is left alone, so a number typed by the user
    // is not overwritten by a later call.
    if (nClientDataSet->State() != dsInsert || !Campo(kSub)->IsNull() || Campo(kConta)->IsNull())
        return;
    const int empresa = Campo(kEmpresa)->AsInteger();
    // The account's own group wins. Without one, the company's largest group plus one is taken:
    // with groups 1 to 7 in use the proposal is 8, and in a company without any rows max is null,
    // reads as 0 and gives 1.
    int grupo = PegarGrupoSubConta(empresa, Campo(kConta)->AsLargeInt());
    if (grupo == 0)
        grupo = Nutilproduto::PegarValor(
                    QStringLiteral("select max(CODIDENTGRUPO) from PLANOESPECSUBCONTA where CODIGOEMPRESA = ?"), {empresa})
                    .toInt()
            + 1;
    TnSetValorManut(Campo(kGrupo), grupo);
}

void TVornDMPlanoEspecSubConta::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    const int empresa = Campo(kEmpresa)->AsInteger();
    const qint64 conta = Campo(kConta)->AsLargeInt();
    const int grupo = Campo(kGrupo)->AsInteger();
    const qint64 sub = Campo(kSub)->AsLargeInt();
    // Raised without a field name, because CONTACTB is hidden on this form and could not take the
    // focus.
    if (TipoConta(empresa, conta) != 2)
        throw Exception(QStringLiteral("Subcontas Correlatas somente poderão ser cadastradas para Contas Contábeis "
                                       "Analíticas..."));
    if (TipoConta(empresa, sub) != 2)
        throw EnField(kSub, QStringLiteral("A Conta Correlata informada dever ser do tipo Analítica..."));
    // The left join keeps a conflicting row even when its account has no record in PLANOESPEC; the
    // message then shows the number with empty classification and description.
    const QVariantList outra = Nutilproduto::PegarLinha(
        QStringLiteral("select S.CONTACTB, P.CLASSIFCONTA, P.DESCRCONTA from PLANOESPECSUBCONTA S left join PLANOESPEC P "
                       "on P.CODIGOEMPRESA = S.CODIGOEMPRESA and P.CONTACTB = S.CONTACTB where S.CODIGOEMPRESA = ? and "
                       "S.CONTACTB <> ? and S.CODIDENTGRUPO <> ? and S.CONTACTBSUB = ? order by S.CONTACTB"),
        {empresa, conta, grupo, sub});
    if (!outra.isEmpty())
        throw EnField(kSub, QStringLiteral("A Conta Correlata informada já foi relacionada com a Conta Contábil \"%1  |  "
                                           "%2  |  %3\"")
                                .arg(outra.value(0).toString(), outra.value(1).toString(), outra.value(2).toString()));
    // With group 5 stored for the account, a row with group 6 is refused. A result of 0 means
    // there is nothing to agree with, so the first subaccount may bring any group within the
    // field's range.
    const int grupoConta = PegarGrupoSubConta(empresa, conta);
    if (grupoConta != 0 && grupo != grupoConta)
        throw EnField(kGrupo, QStringLiteral("A \"%1\" não pode ser diferente do Grupo das demais Subcontas Correlatas...")
                                  .arg(kCaptionGrupo));
}
