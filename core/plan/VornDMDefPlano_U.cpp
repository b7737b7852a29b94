// Base of the account definitions of a standard plan and of a company.
#include "core/plan/VornDMDefPlano_U.h"

#include "core/plan/VornLookupPlanoPadrao_U.h"
#include "core/plan/WoconstsCadastrosGemeos_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NForm_U.h"

namespace {
const QString kConta = QStringLiteral("CONTACTB");
// In the definition tables TIPOCONTA holds the role. The column of the same name in PLANOPADRAO
// and PLANOESPEC, read by TipoDaConta, holds the kind of account, 1 or 2; the two must not be
// mixed up.
const QString kPapel = QStringLiteral("TIPOCONTA");
const QString kDebito = QStringLiteral("CODIGOHISTCTBDEB");
const QString kCredito = QStringLiteral("CODIGOHISTCTBCRED");
const QString kProcesso = QStringLiteral("TIPOPROCESSO");
const QString kVerifica = QStringLiteral("TVornDPDefPlanoVerifica");
constexpr int kSintetica = 1;
constexpr int kAnalitica = 2;

// Entries are separated by semicolons, each a caption, an equals sign and the stored number. The
// role tests below and the saved rows depend on those numbers, so a caption may change but its
// number may not.
const char* const kPapeis =
    "Balancete Simulado e Zeramento - Lucro=1;Balancete Simulado e Zeramento - Prejuízo=2;Consolidação - Caixa=3;"
    "DLPA - Lucro Acumulado=4;DLPA - Prejuízo Acumulado=5;Despesas Operacionais=6;"
    "Passivo a Descoberto - Patrimônio Líquido=7;SPED - Patrimonio Líquido=26;SPED - Contas de Compensação=27;"
    "SPED - Outras Contas=28";

// Roles 1 to 3 carry the histories of their entries.
bool ComHistoricos(int papel) { return papel >= 1 && papel <= 3; }
// Roles whose account may not be synthetic (the ones the list offers and those other ways bring).
bool NaoSintetica(int papel) { return ComHistoricos(papel) || (papel >= 10 && papel <= 24) || papel == 29; }
// Roles one account at most plays per plan or company.
bool Unico(int papel) { return papel == 1 || papel == 2 || papel == 4 || papel == 5 || papel == 6; }

// The debit and credit columns search the same list of histories. Their names differ from its key,
// hence KeyFields names the column of this register and LookupKeyFields the one in the list. The
// texts arrive as UTF-8 bytes and are decoded here to keep their accents.
TnCampoCadastro Historico(const QString& nome, const char* caption, const char* hint)
{
    TLookupCadastro l;
    l.DataSetNome = QStringLiteral("TVornDCHistoricoCtbAtivo");
    l.KeyFields = nome;
    l.LookupKeyFields = QStringLiteral("CODIGOHISTCTB");
    l.ResultField = QStringLiteral("DESCRHISTCTB");
    return TnCampoCadastro(nome, ftSmallint, 0, QString::fromUtf8(caption))
        .Dicionario(QStringLiteral("CODIGOHISTCTBATIVO"))
        .Lookup(l)
        .Hint(QString::fromUtf8(hint));
}
} // namespace

// Describes both registers from one flag: the owner column, table, captions and account lookup
// change, while the role and history fields are the same.
TnDescricaoCadastro TVornDMDefPlano::DescricaoDefinicoes(bool padrao)
{
    const QString dono = padrao ? QStringLiteral("CODIGOPADRAO") : QStringLiteral("CODIGOEMPRESA");
    // The company lookup needs the company as well as the account in its key, because an account
    // number is identified within its company. The standard plan uses its own lookup instead.
    TLookupCadastro contaEmpresa;
    contaEmpresa.Cadastro = QStringLiteral("TVornDMPlanoEspec");
    contaEmpresa.DataSetNome = QStringLiteral("TVornDCPlanoEspec");
    contaEmpresa.KeyFields = QStringLiteral("CODIGOEMPRESA;CONTACTB");
    contaEmpresa.ResultField = QStringLiteral("DESCRCONTA");
    TnDescricaoCadastro d;
    d.tabela = padrao ? QStringLiteral("DEFPLANOPADRAO") : QStringLiteral("DEFPLANOESPEC");
    // The role is part of the key, so one account may play several roles and, as far as the key
    // goes, several accounts may share a role; ValidarDado narrows that for the roles of Unico.
    d.chave = dono + QStringLiteral(";CONTACTB;TIPOCONTA");
    d.ordem = dono + QStringLiteral(", CONTACTB, TIPOCONTA");
    d.caption = padrao ? QStringLiteral("Definição de Contas Padrões") : QStringLiteral("Definição de Contas Específicas");
    d.selecao = padrao ? QString() : QStringLiteral("CodigoEmpresa");
    d.cadCons = padrao ? QStringLiteral("TVornDCDefPlanoPadrao") : QStringLiteral("TVornDCDefPlanoEspec");
    d.campos = {
        TnCampoCadastro(dono, ftSmallint, 0, padrao ? QStringLiteral("Plano Padrão") : QStringLiteral("Empresa"))
            .Requerido()
            .Dicionario(dono),
        TnCampoCadastro(kConta, ftLargeint, 0, QStringLiteral("Conta Contábil"))
            .Requerido()
            .Dicionario(padrao ? QStringLiteral("CONTACTBPADRAO") : kConta)
            .Lookup(padrao ? VornLookupPlanoPadrao::Conta(kConta) : contaEmpresa),
        TnCampoCadastro(kPapel, ftSmallint, 0, QStringLiteral("Tipo Conta"))
            .Requerido()
            .Itens(QString::fromUtf8(kPapeis))
            .Hint(QStringLiteral("Tipo da conta contábil")),
        Historico(kDebito, "Histórico para Débito",
                  "Informe o código do histórico que será utilizado na concialição dos lançamentos à débito"),
        Historico(kCredito, "Histórico para Crédito",
                  "Informe o código do histórico que será utilizado na concialição dos lançamentos à crédito"),
    };
    return d;
}

TVornDMDefPlano::TVornDMDefPlano(bool padrao) : m_padrao(padrao)
{
    // Assigned before the rest because it replaces the whole description; the menu caption below
    // is also copied from it.
    Descricao = DescricaoDefinicoes(padrao);
    Descricao.relatorios = {padrao ? QStringLiteral("VornRRDefPlanoPadrao") : QStringLiteral("VornRRDefPlanoEspec")};
    Descricao.menu.categoria = padrao ? QStringLiteral("01 Cadastros\\01 Plano de Contas Padrão")
                                      : QStringLiteral("01 Cadastros\\02 Plano de Contas Específico");
    Descricao.menu.caption = Descricao.caption;
    Descricao.menu.indice = padrao ? 40 : 30;
    if (!padrao)
        Descricao.menu.pacote = QStringLiteral("Chart");
}

void TVornDMDefPlano::AfterConstruction()
{
    TnDMClientDataSet::AfterConstruction();
    // tells the definition check which table the row is in
    if (!nClientDataSet->FindField(kProcesso))
        nClientDataSet->AddCalcField(kProcesso, ftFloat)->Visible = false;
    // Hooked up here and not in the constructor, which only fills in the description; Campo needs
    // the fields to exist.
    Campo(kPapel)->OnChange = [this](TField*) { nClientDataSetTIPOCONTADefIntChange(); };
}

QString TVornDMDefPlano::CampoDono() const
{
    return m_padrao ? QStringLiteral("CODIGOPADRAO") : QStringLiteral("CODIGOEMPRESA");
}

// A null role reads as 0, which none of the role tests accepts: such a row has its histories
// disabled and optional and passes the role checks.
int TVornDMDefPlano::Papel() const { return Campo(kPapel)->IsNull() ? 0 : Campo(kPapel)->AsInteger(); }

QString TVornDMDefPlano::ProcurarDescrItem()
{
    const QString papel = Campo(kPapel)->AsString();
    for (const QString& item : Campo(kPapel)->Items) {
        // Splits at the last equals sign, so a caption may contain one. The whole number is
        // compared, so role 2 does not match the entry of 26. Role 3 returns "Consolidação -
        // Caixa", and a role not in the list returns an empty string.
        const int i = item.lastIndexOf(QLatin1Char('='));
        if (i >= 0 && item.mid(i + 1).compare(papel, Qt::CaseInsensitive) == 0)
            return item.left(i);
    }
    return QString();
}

void TVornDMDefPlano::nClientDataSetCalcFields(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetCalcFields(ds);
    if (TField* f = ds->FindField(kProcesso))
        f->SetValue(m_padrao ? 1 : 2);
}

// ---------------------------------------------------------------- histories by role

void TVornDMDefPlano::nClientDataSetTIPOCONTADefIntChange()
{
    // Brings the histories in line with the new role: first whether they can be edited, then
    // whether they are required, then their content. Going from role 3 to 4 disables both, makes
    // them optional and clears them.
    ChecarConfigurarCampo(kPapel);
    ConfigurarAutoRequerido();
    // Passing this module as the sender is what lets ConfigurarAutoValor clear the histories.
    ConfigurarAutoValor(this);
}

// The result depends on the row's role and not on the field passed in, so repeated calls for
// different fields give the same state.
void TVornDMDefPlano::ConfigurarCampo(TField* campo)
{
    TnDMClientDataSet::ConfigurarCampo(campo);
    const QString rotulo = !m_padrao && Papel() == 10 ? QStringLiteral("Histórico Aumento Capital")
                                                      : QStringLiteral("Histórico para Débito");
    TField* debito = Campo(kDebito);
    // Comparing first avoids notifying the form when the label has not changed. The label is set
    // even when there is no form.
    if (debito->DisplayLabel != rotulo) {
        debito->DisplayLabel = rotulo;
        if (Form())
            Form()->Notificar(nullptr);
    }
    const bool habilitados = ComHistoricos(Papel());
    EdEnabledField(kDebito, habilitados);
    EdEnabledField(kCredito, habilitados);
}

// Besides the role change, ValidarDado calls this too, so the required flags fit the row being
// saved even if its role was not touched.
void TVornDMDefPlano::ConfigurarAutoRequerido()
{
    TnDMClientDataSet::ConfigurarAutoRequerido();
    const bool requeridos = ComHistoricos(Papel());
    EdRequiredField(kDebito, requeridos);
    EdRequiredField(kCredito, requeridos);
}

void TVornDMDefPlano::ConfigurarAutoValor(TnDM* sender)
{
    TnDMClientDataSet::ConfigurarAutoValor(sender);
    // Calls from another sender leave the histories alone, and so do roles 1 to 3, which need
    // them.
    if (sender != this || ComHistoricos(Papel()))
        return;
    EdClearField(kDebito);
    EdClearField(kCredito);
}

// ---------------------------------------------------------------- validation, in the order of the rules

int TVornDMDefPlano::TipoDaConta()
{
    const QString tabela = m_padrao ? QStringLiteral("PLANOPADRAO") : QStringLiteral("PLANOESPEC");
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select TIPOCONTA from %1 where %2 = :o and CONTACTB = :c").arg(tabela, CampoDono()),
        {{QStringLiteral("o"), Campo(CampoDono())->Value()}, {QStringLiteral("c"), Campo(kConta)->Value()}});
    return c->Next() && !c->Value(0).isNull() ? c->Value(0).toInt() : 0;
}

void TVornDMDefPlano::ValidarDado()
{
    // The flags must be set before the inherited validation, which would otherwise work with those
    // of a previous role.
    ConfigurarAutoRequerido();
    TnDMClientDataSet::ValidarDado();
    const int papel = Papel();
    // Kind of account by role: 1 to 3, 10 to 24 and 29 refuse a synthetic account. Roles 4, 5, 7
    // and 26 to 28 fall in neither this test nor the next and take either kind.
    if (NaoSintetica(papel)) {
        const int tipo = TipoDaConta();
        if (tipo == 0 || tipo == kSintetica)
            throw EnField(kConta, m_padrao ? Woconsts::VornSDefPlanoPadraoNaoContaTituto()
                                           : Woconsts::VornSDefPlanoEspecNaoContaTitulo());
    }
    // Role 6 is the reverse case: its account must be synthetic, so an analytic or unknown one is
    // refused.
    if (papel == 6) {
        const int tipo = TipoDaConta();
        if (tipo == 0 || tipo == kAnalitica)
            throw EnField(kConta, Woconsts::VornSDefPlanoPadraoNaoContaAnalitica());
    }
    ValidarContaNoPlano();
    // Another account holding the same role for the same owner blocks the save. With account 100
    // as role 1 of plan 1, account 200 is refused for role 1 there but accepted in plan 2. Leaving
    // out the row's own account lets an existing definition be saved again.
    if (Unico(papel)
        && Nutildb::PegarTemRegistro(ConexaoHost(), Descricao.tabela, kConta,
                                     QStringLiteral("%1 = :o and CONTACTB <> :c and TIPOCONTA = :t").arg(CampoDono()),
                                     {{QStringLiteral("o"), Campo(CampoDono())->Value()},
                                      {QStringLiteral("c"), Campo(kConta)->Value()},
                                      {QStringLiteral("t"), papel}})) {
        // the role's caption on a screen, its number headless
        const QString nome = Form() ? ProcurarDescrItem() : QString::number(papel);
        throw EnField(kPapel, Format(m_padrao ? Woconsts::VornSDefPlanoPadraoTipoContaCad()
                                              : Woconsts::VornSDefPlanoespecTipoContaCad(),
                                     {nome}));
    }
}

// ---------------------------------------------------------------- definition check

void TVornDMDefPlano::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    // Without a form there is no toolbar to extend, and the module goes on working headless.
    if (!form)
        return;
    Nutilform::CriarToolButtonAcao(form, QStringLiteral("actVerificarProblemas"), QStringLiteral("Verificar Problemas"),
                                   QStringLiteral("Verificar problemas para definição da conta"), QStringLiteral("F6"), -1,
                                   [this](TnAction&) { VerificarProblemas(); });
    if (TnAction* a = form->FindAction(QStringLiteral("actVerificarProblemas")))
        a->ControlaDireito = false;
}

void TVornDMDefPlano::VerificarProblemas()
{
    // The check receives its input as name=value texts, and the owner goes under a different name
    // for a plan and for a company. The values come from the current row as it stands, saved or
    // not.
    const QString dono = m_padrao ? QStringLiteral("pCodigoPadrao=") : QStringLiteral("pCodigoEmpresa=");
    Nutilform::ShowPowerParam(kVerifica, {QStringLiteral("pTipoProcesso=") + QString::number(m_padrao ? 1 : 2),
                                          dono + Campo(CampoDono())->AsString(),
                                          QStringLiteral("pContaCtb=") + Campo(kConta)->AsString(),
                                          QStringLiteral("pTipoConta=") + Campo(kPapel)->AsString()});
}
