// Configuration hub over the company's accounting configuration.
#include "config/VornDMConfiguradorInteligente_U.h"

#include "host/framework/Nutilform_U.h"

namespace {
// Turns the inherited company configuration into a hub screen driven by constant tables. The
// constructor adjusts captions and item lists of the inherited description; DepoisConfigurar then
// builds the field list, its separators, the cards and the copy action from these tables. The
// tables refer to fields and classes by name, and the constructor passes over a name that matches
// no field without any error, so a renamed field must be changed here as well. Cards and copy
// depend on ClasseRegistrada, and the company's chart decides three enabled rules at the end.
const char* const kCamposCheck[] = {"INFORMACODIGOVEK", "NUMERODCTO", "INFORMAORIGEMLCTOCTB", "UTILLOTE",
                                    "UTILDIFERENCALCTOCTB", "UTILLISTAULTIMOSLCTOCTB", "UTILCENTROCUSTO"};
const std::pair<const char*, const char*> kCaptions[] = {
    {"EXIBEDESCTITDEBCRED", "Exibir Saldos e/ou Contas Sintéticas"},
    {"INFORMACODIGOVEK", "Exibir Código VEK "},
    {"NUMERODCTO", "Exibir Número Documento"},
    {"INFORMAORIGEMLCTOCTB", "Exibir Origem dos Lançamentos"},
    {"UTILLOTE", "Exibir Lote dos Lançamento"},
    {"UTILDIFERENCALCTOCTB", "Exibir Controle de Diferenças"},
    {"UTILLISTAULTIMOSLCTOCTB", "Exibir Últimos Lançamentos"},
};
// Each title is placed before the named field and so heads what follows it in kOrdemDados. "Gerais
// da Empresa" covers CONTROLAFECHAM to DATAFINALLCTOUSU, five fields, until UTILCENTROCUSTO opens
// the next section.
const std::pair<const char*, const char*> kSeparadores[] = {
    {"EXIBEDESCTITDEBCRED", "Digitação do Lançamento Contábil"},
    {"UTILDIFERENCALCTOCTB", "Conferência dos Lançamentos Contábeis"},
    {"CONTROLAFECHAM", "Gerais da Empresa"},
    {"UTILCENTROCUSTO", "Centro de Custo"},
};
// The display order also decides the section a field falls under, so moving a name across a
// separator field changes its heading.
const char* const kOrdemDados[] = {
    "CODIGOEMPRESA", "CODIGOPADRAO", "FORMAGERACAOPLANOCONTA", "DATAINICIALEXERC", "DATAFINALEXERC",
    "EXIBEDESCTITDEBCRED", "INFORMACODIGOVEK", "NUMERODCTO", "INFORMAORIGEMLCTOCTB", "UTILLOTE",
    "UTILDIFERENCALCTOCTB", "UTILLISTAULTIMOSLCTOCTB", "CONTROLAFECHAM", "CONSOLIDACONTACAIXA", "CODIGOCONT",
    "DATAINICIALLCTOUSU", "DATAFINALLCTOUSU", "UTILCENTROCUSTO", "INICIOUTILCENTROCUSTO"};
const QString kClasseCopiar = QStringLiteral("TnGemDPCopiarCfg");
} // namespace

// The list is built on the first call and the same reference is returned afterwards. The class
// names must equal the registered ones, since DepoisConfigurar looks them up by this text.
const std::vector<TVornDMConfiguradorInteligente::TCard>& TVornDMConfiguradorInteligente::Cards()
{
    static const std::vector<TCard> cards = {
        {"nActAbrirPlanoRefer", "Plano de Contas Referencial", "TVornDMCfgEmpresaCtbPlRefer"},
        {"nActAbrirOpcaoIFRSDetalhe", "Optante pelo IFRS", "TVornDMOpcaoIFRSDetalhe"},
        {"nActAbrirStatusExercSocialCTB", "Status do Exercício Social", "TVornDMSTatusExercSocialCTB"},
        {"nActAbrirOpcaoMoedaFuncional", "Optante pela Moeda Funcional", "TVornDMOpcaoMoedaFuncional"},
        {"nActAbrirCfgZeramentoCtb", "Configuração do Zeramento", "TVornDMCfgZeramentoCtb"},
    };
    return cards;
}

// The WidgetName values must match the panel names "Dados" and "Cards" created in
// DepoisConfigurar.
QString TVornDMConfiguradorInteligente::Layout()
{
    return QStringLiteral(
        "{\"Linhas\":[{\"TipoTamanho\":0,\"Tamanho\":100,\"TamanhoMinimo\":100,\"Colunas\":[{\"TipoTamanho\":0,"
        "\"Tamanho\":100,\"TamanhoMinimo\":100,\"WidgetName\":\"Dados\",\"TipoColuna\":0}]},{\"TipoTamanho\":0,"
        "\"Tamanho\":60,\"TamanhoMinimo\":50,\"Colunas\":[{\"TipoTamanho\":0,\"Tamanho\":100,\"TamanhoMinimo\":100,"
        "\"WidgetName\":\"Cards\",\"TipoColuna\":0}]}]}");
}

TVornDMConfiguradorInteligente::TVornDMConfiguradorInteligente()
{
    Descricao.caption = QStringLiteral("Configurações da Contabilidade");
    Descricao.selecao.clear();
    // The base constructor has already run, so this changes inherited fields in place. The two
    // tables differ: UTILCENTROCUSTO becomes a check box but keeps its inherited caption, while
    // EXIBEDESCTITDEBCRED gets a caption but no Sim/Não items.
    for (TnCampoCadastro& c : Descricao.campos) {
        for (const auto& [campo, caption] : kCaptions)
            if (c.nome == QLatin1String(campo))
                c.caption = QString::fromUtf8(caption);
        for (const char* campo : kCamposCheck)
            if (c.nome == QLatin1String(campo))
                c.itens = QStringLiteral("Sim=1;Não=0");
    }
    Descricao.menu.caption = QStringLiteral("Configurações da Contabilidade");
    Descricao.menu.indice = 20;
    Descricao.menu.atalho.clear();
}

// The action is still created, so it can be executed from elsewhere; only its own menu entry is
// turned off. GerarActionMenu may return null, hence the test.
void TVornDMConfiguradorInteligente::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // reached from the configuration menu of the program, not listed on its own
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->CriarMenu = false;
}

// The inherited configuration runs first, so the enabled rules fixed at the end are applied on top
// of it.
void TVornDMConfiguradorInteligente::DepoisConfigurar(Nutilform::TnForm* form)
{
    TVornDMCfgEmpresaCtb::DepoisConfigurar(form);
    using namespace Nutilform;
    // the field list "Dados" and its check boxes
    TnPainel* dados = form->CriarPainel(QStringLiteral("Dados"));
    dados->SetLayout(QStringLiteral("Tipo"), QStringLiteral("ListaCampos"));
    QStringList ordem;
    for (const char* c : kOrdemDados)
        ordem << QString::fromLatin1(c);
    dados->SetLayout(QStringLiteral("Campos"), ordem);
    QStringList checks;
    for (const char* c : kCamposCheck)
        checks << QString::fromLatin1(c);
    dados->SetLayout(QStringLiteral("CamposCheckBox"), checks);
    // The separators are children of the field list and take their name from the field, such as
    // sepCONTROLAFECHAM, which keeps the names distinct.
    for (const auto& [campo, titulo] : kSeparadores) {
        TnPainel* p = form->CriarPainel(QStringLiteral("sep") + QString::fromLatin1(campo), dados);
        p->SetCaption(QString::fromUtf8(titulo));
        p->SetLayout(QStringLiteral("SeparadorAntesDe"), QString::fromLatin1(campo));
    }
    // the cards: a class not loaded yet shows no card
    TnPainel* cards = form->CriarPainel(QStringLiteral("Cards"));
    cards->SetLayout(QStringLiteral("Tipo"), QStringLiteral("Cards"));
    dados->SetLayout(QStringLiteral("LayoutJson"), Layout());
    for (const TCard& c : Cards()) {
        const QString classe = QString::fromLatin1(c.classe);
        TnActAbrirCadastro* a = CriarActAbrirCadastro(QString::fromLatin1(c.acao), QString::fromUtf8(c.titulo), classe,
                                                      QStringLiteral("CODIGOEMPRESA"));
        // Only the caption of the action is shortened; the title in Cards() stays as it is.
        if (classe == QLatin1String("TVornDMOpcaoMoedaFuncional"))
            a->Caption = QStringLiteral("Optante Moeda Funcional");
        a->Category = QStringLiteral("Actions Orvane");
        a->CriarMenu = false;
        a->ControlaDireito = false;
        // The action of an unregistered class is still created, but hidden and disabled. The state
        // is taken while the form is being configured.
        const bool registrada = ClasseRegistrada(classe);
        a->SetVisible(registrada);
        a->SetEnabled(registrada);
    }
    // copy of configurations between companies (a process of the general registers)
    TnActAbrirProcesso* copiar = form->CriarActAbrirProcesso(QStringLiteral("nActCopiarCFG"),
                                                             QStringLiteral("Copiar Configurações"), kClasseCopiar);
    copiar->Hint = copiar->Caption;
    copiar->ImageIndex = 316;
    copiar->Category = QStringLiteral("Actions Orvane");
    copiar->ControlaDireito = false;
    const bool temCopia = ClasseRegistrada(kClasseCopiar);
    copiar->SetVisible(temCopia);
    copiar->SetEnabled(temCopia);
    // The button is created under the same name as the copy action and has its own visibility, so
    // it has to be hidden separately.
    if (TnToolButton* b = form->CriarToolButton(QStringLiteral("nActCopiarCFG"), copiar->Caption, copiar->Hint))
        b->SetVisible(temCopia);
    // the three enabled rules follow the chart of the row's company in every program
    const bool semPlano = !TemPlanoEspec();
    // A constant replaces each field's rule: when TemPlanoEspec is true, semPlano is false and all
    // three fields are locked; without a chart they are open.
    for (const char* campo : {"CODIGOPADRAO", "FORMAGERACAOPLANOCONTA", "DATAINICIALEXERC"})
        FixarRegraHabilitado(QString::fromLatin1(campo), semPlano);
}
