// Lookup of the standard chart of accounts.
#include "chart/VornDCPlanoPadrao_U.h"

#include "chart/VornAcoesOcultas_U.h"
#include "chart/VornDCPlanoEspec_U.h"
#include "chart/VornFCPlanoPadrao_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NForm_U.h"
#include "host/product/Nutilproduto_U.h"

// Feeds the host framework a consultation of the standard plan's accounts and opens the full text
// of the current one. The constructor gives the base the three column names it composes from,
// fills Descricao and attaches the consultation form. Once a form is configured, DepoisConfigurar
// adds an action that leads to actListarDescricaoDetalhada, which takes the heading from
// TituloDescricaoCompleta and the text from DescricaoCompleta. Both read the current row, and an
// empty heading is the signal that there is none.
TVornDCPlanoPadrao::TVornDCPlanoPadrao()
    : TVornDCDescrComposta(QStringLiteral("CLASSIFCONTA"), QStringLiteral("TIPOCONTA"), QStringLiteral("DESCRCONTA"),
                           TamanhoDescr)
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("PLANOPADRAO");
    d.chave = QStringLiteral("CODIGOPADRAO;CONTACTB");
    d.ordem = QStringLiteral("CODIGOPADRAO, CONTACTB");
    d.caption = QStringLiteral("Plano de Contas Padrão");
    d.cadCons = QStringLiteral("VornDMPlanoPadrao");
    d.consulta = true;
    // The composed expression comes back under the name DESCRCONTA, so whoever reads that field
    // gets the composed text and not the bare column. TIPOCONTA and CLASSIFCONTA are still
    // selected on their own.
    d.select = QStringLiteral("select CODIGOPADRAO, CONTACTB, TIPOCONTA, %1 DESCRCONTA, APELIDOCONTA, CLASSIFCONTA "
                              "from PLANOPADRAO")
                   .arg(Expressao(m_classif, m_tipo, m_descr, TamanhoDescr));
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOPADRAO"), ftSmallint, 0, QStringLiteral("Plano Padrão")),
        TnCampoCadastro(QStringLiteral("CONTACTB"), ftLargeint, 0, QStringLiteral("Código da Conta")),
        TnCampoCadastro(QStringLiteral("TIPOCONTA"), ftSmallint, 0, QStringLiteral("S/A")),
        // as wide as the composed text
        TnCampoCadastro(QStringLiteral("DESCRCONTA"), ftString, TamanhoDescr, QStringLiteral("Classificação / Descrição")),
        TnCampoCadastro(QStringLiteral("APELIDOCONTA"), ftString, 30, QStringLiteral("Apelido Conta")),
        TnCampoCadastro(QStringLiteral("CLASSIFCONTA"), ftString, 30, QStringLiteral("Classificação")),
    };
    // Called last because it hands Descricao, by now filled, to SetFormConsulta. A call from a
    // constructor runs this class's version, so a derived class could not change the form by
    // redefining the method.
    DataModuleCreate();
}

void TVornDCPlanoPadrao::DataModuleCreate()
{
    SetFormConsulta<TVornFCPlanoPadrao>(Descricao, QStringLiteral("TVornFCPlanoPadrao"));
}

void TVornDCPlanoPadrao::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // The count is taken before anything is added, so Ocultar learns where this class's additions
    // begin: with 5 actions in the list, desde is 5.
    const int desde = lista.Count();
    TnMenuClasse m;
    m.categoria = QStringLiteral("01 Cadastros\\01 Plano de Contas Padrão\\00 Consultas");
    m.caption = QStringLiteral("Plano de Contas Padrão");
    m.indice = 10;
    GerarActionMenu(lista, m, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde);
}

void TVornDCPlanoPadrao::DepoisConfigurar(Nutilform::TnForm* form)
{
    TVornDCDescrComposta::DepoisConfigurar(form);
    if (!form)
        return;
    const QString hint = QStringLiteral("Visualisar a descrição completa da conta");
    // The lambda keeps a pointer to this lookup, which therefore has to live as long as the form
    // can run the action. The tool button below repeats the action's name, so change both
    // together.
    TnAction* a = form->AddAcao(QStringLiteral("actListarDescricaoDetalhada"), QStringLiteral("Descrição Completa da Conta"),
                                [this](TnAction&) { actListarDescricaoDetalhada(); });
    a->Hint = hint;
    a->ShortCut = QStringLiteral("Alt+Down");
    a->CriarMenu = false;
    a->ControlaDireito = false;
    form->CriarToolButton(QStringLiteral("actListarDescricaoDetalhada"), QStringLiteral("Descrição Completa da Conta"), hint);
    // the cloud front end updates the companies' plans itself
    if (Nutil::EhCloud())
        form->CriarToolButton(QString(), QStringLiteral("Atualizar Plano"), QStringLiteral("Atualizar os planos das empresas"));
}

QString TVornDCPlanoPadrao::TituloDescricaoCompleta() const
{
    TnClientDataSet* ds = nClientDataSet.get();
    if (!ds->Active() || ds->RecordCount() == 0)
        return QString();
    // TIPOCONTA 1 passes true and other values false. The description argument is the composed
    // text, since m_descr names the aliased column.
    return TVornDCPlanoEspec::TituloDescricao(Campo(QStringLiteral("CONTACTB"))->AsString(),
                                              Campo(m_tipo)->AsInteger() == 1, Campo(m_descr)->Value().toString(),
                                              Campo(QStringLiteral("APELIDOCONTA"))->AsString());
}

QString TVornDCPlanoPadrao::DescricaoCompleta() const
{
    if (!nClientDataSet->Active() || nClientDataSet->RecordCount() == 0)
        return QString();
    // The text is in a table of its own and is fetched by the full key for one row at a time, so
    // the list itself never loads it. A null value becomes an empty string.
    return Nutilproduto::PegarValor(
               QStringLiteral("select DESCRCOMPLCONTA from PLANOPADRAODESCR where CODIGOPADRAO = ? and CONTACTB = ?"),
               {Campo(QStringLiteral("CODIGOPADRAO"))->Value(), Campo(QStringLiteral("CONTACTB"))->Value()})
        .toString();
}

void TVornDCPlanoPadrao::actListarDescricaoDetalhada()
{
    const QString titulo = TituloDescricaoCompleta();
    if (titulo.isEmpty())
        return;
    // Only the heading decides whether the dialog opens: an account with a heading but no complete
    // description still shows an empty memo.
    Nutilform::ShowDialogMemo(titulo, DescricaoCompleta());
}
