// Register of the relation of a company account to its group plan's account.
#include "chart/VornDMPlanoGrupoEmpRelacEspec_U.h"

#include "chart/VornAcoesOcultas_U.h"
#include "host/core/Excecoes.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NEditoresCampo_U.h"
#include "host/framework/NForm_U.h"

namespace {
// Type code of an analytic account, compared with TIPOCONTA of the company's chart and of the
// group's chart alike.
constexpr int kAnalitica = 2;

// Reads TIPOCONTA of the one account that the condition picks out. A null or non-numeric value
// turns into 0 in toInt, which differs from kAnalitica, so such an account counts as not analytic.
int TipoConta(const QString& tabela, const QString& condicao, const QVariantMap& params)
{
    return Nutildb::PegarValorCampo(tabela, QStringLiteral("TIPOCONTA"), condicao, params).toInt();
}
} // namespace

// The key leaves out CODIGOCONTAGRUPOEMP, so a company account has at most one group account in
// each group plan: account 500 of company 1 may point to one account in plan 1 and to another in
// plan 2, but not to two in plan 1.
TnDescricaoCadastro TVornDMPlanoGrupoEmpRelacEspec::DescricaoRelacao()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("PLANOGRUPOEMPRELACESPEC");
    d.chave = QStringLiteral("CODIGOEMPRESA;CONTACTB;CODIGOPLANOGRUPOEMP");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CONTACTB, CODIGOPLANOGRUPOEMP");
    d.caption = QStringLiteral("Relacionamento Plano Grupo de Empresas");
    // Classes and fields are named as text, so the compiler does not notice a misspelt or renamed
    // one.
    auto lookup = [](const char* cadastro, const char* consulta, const char* chaves, const char* resultado) {
        TLookupCadastro l;
        l.Cadastro = QString::fromLatin1(cadastro);
        l.DataSetNome = QString::fromLatin1(consulta);
        l.KeyFields = QString::fromLatin1(chaves);
        l.ResultField = QString::fromLatin1(resultado);
        return l;
    };
    const QString hintConta = QStringLiteral("Informe o código da conta contábil conforme o plano de contas");
    // Company and account are required yet hidden, so their values must be in the row before it is
    // saved. The lookup of the group account takes the plan as the first part of its key, as an
    // account code identifies an account only within its plan.
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOEMPRESA"), ftSmallint).Requerido().Oculto()
            .Hint(QStringLiteral("Informe o código da empresa"))
            .Restricao(QStringLiteral("CODIGOEMPRESA > 0"), QStringLiteral("Código da empresa inválido!"))
            .Lookup(lookup("zOviVUVezodur", "vIruRUZeredad", "CODIGOEMPRESA", "NomeEmpresa")),
        TnCampoCadastro(QStringLiteral("CONTACTB"), ftLargeint).Requerido().Oculto().Hint(hintConta)
            .Lookup(lookup("VornDMPlanoEspec", "VornDCPlanoEspec", "CodigoEmpresa;ContaCtb", "DescrConta")),
        TnCampoCadastro(QStringLiteral("CODIGOPLANOGRUPOEMP"), ftSmallint, 0, QStringLiteral("Plano Grupo de Empresas"))
            .Requerido()
            .Hint(QStringLiteral("Informe o código do plano grupo de empresas"))
            .Lookup(lookup("VornDMPlanoGrupoEmpresaCfg", "VornDCPlanoGrupoEmpresaCfg", "CODIGOPLANOGRUPOEMP",
                           "DESCRPLANOGRUPOEMP")),
        TnCampoCadastro(QStringLiteral("CODIGOCONTAGRUPOEMP"), ftLargeint, 0, QStringLiteral("Conta Grupo de Empresas"))
            .Requerido()
            .Hint(hintConta)
            .Lookup(lookup("VornDMPlanoGrupoEmpresaContas", "VornDCPlanoGrupoEmpresaContas",
                           "CODIGOPLANOGRUPOEMP;CODIGOCONTAGRUPOEMP", "DESCRCONTA")),
    };
    return d;
}

TVornDMPlanoGrupoEmpRelacEspec::TVornDMPlanoGrupoEmpRelacEspec()
{
    // This replaces the whole description, so it has to come before the settings below, which
    // would otherwise be lost.
    Descricao = DescricaoRelacao();
    Descricao.cadCons = QStringLiteral("VornDCPlanoGrupoEmpRelacEspec");
    Descricao.tipoForm = Nutilform::TnTipoForm::CadGrid;
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\03 Grupo de Empresas - Holding");
    Descricao.menu.caption = QStringLiteral("Relacionamento Plano Grupo de Empresas");
}

void TVornDMPlanoGrupoEmpRelacEspec::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // named after the class that runs it, so the scrolling variant gets its own
    const int desde = lista.Count();
    // The count is taken before the base call, so it marks where that call's additions begin: with
    // 3 actions already listed, desde is 3.
    TnDMClientDataSet::GerarPrincAction(lista, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde);
}

void TVornDMPlanoGrupoEmpRelacEspec::AntesConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::AntesConfigurar(form);
    form->EditoresCampo().SetTipoControle(QStringLiteral("CODIGOPLANOGRUPOEMP"), Nutilform::TnTipoControleCampo::EditLinkado);
}

// The base checks run first, then the types of both accounts are read from the database. A company
// account of type 1 ends the check and accepts any group account; one of type 2 with a group
// account of type 1, or with none that yields a type, is refused.
void TVornDMPlanoGrupoEmpRelacEspec::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    // Account codes can have up to 14 digits, more than an int holds, hence AsLargeInt for the
    // account and AsInteger for the company.
    const int tipoEmpresa = TipoConta(QStringLiteral("PLANOESPEC"), QStringLiteral("CODIGOEMPRESA = :pEmpresa and CONTACTB = :pConta"),
                                      {{QStringLiteral("pEmpresa"), Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger()},
                                       {QStringLiteral("pConta"), Campo(QStringLiteral("CONTACTB"))->AsLargeInt()}});
    if (tipoEmpresa != kAnalitica)
        return;
    const int tipoGrupo = TipoConta(QStringLiteral("PLANOGRUPOEMPRESACONTAS"),
                                    QStringLiteral("CODIGOPLANOGRUPOEMP = :pPlano and CODIGOCONTAGRUPOEMP = :pConta"),
                                    {{QStringLiteral("pPlano"), Campo(QStringLiteral("CODIGOPLANOGRUPOEMP"))->AsInteger()},
                                     {QStringLiteral("pConta"), Campo(QStringLiteral("CODIGOCONTAGRUPOEMP"))->AsLargeInt()}});
    if (tipoGrupo != kAnalitica)
        throw EnField(QStringLiteral("CODIGOPLANOGRUPOEMP"), QStringLiteral("Informe uma conta do tipo analítica!"));
}

TVornDMPlanoGrupoEmpRelacEspecScrool::TVornDMPlanoGrupoEmpRelacEspecScrool()
{
    // The base constructor has already filled the description with the grid form, so only the form
    // type changes; table, fields and menu entry stay the same.
    Descricao.tipoForm = Nutilform::TnTipoForm::CadScrollBox;
}
