// Cost-centre percentages of a company programmed entry's line: checks, the account's running
// total on the line and the question on closing with a managerial difference.
#include "core/processing/VornDMTabelaLctoProgEspecCentroCusto_U.h"

#include "core/processing/VornLctoProgramado_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Woconsts_U.h"

namespace {
// Shares an account of a programmed entry's line among cost centres and keeps the shares within
// 100%. Opening the dataset creates a clone of its rows, which SomaConta walks to add up the
// current account; ValidarDado uses that sum as a limit and CalcularPercentual shows it in the
// bar. The caller supplies the line's accounting and managerial values through the properties in
// DescreverClasse. These propose the percentage of a new row and decide whether closing needs a
// confirmation.
const QString kEmpresa = QStringLiteral("CODIGOEMPRESA");
const QString kCodigo = QStringLiteral("CODIGOLCTOPROG");
const QString kSequencia = QStringLiteral("SEQUENCIA");
const QString kConta = QStringLiteral("CONTACTB");
const QString kCentro = QStringLiteral("CODIGOCENTROCUSTO");
const QString kPerc = QStringLiteral("PERCENTUAL");
const QString kBarra = QStringLiteral("nPercent");
const Decimal kCem(100);

// The account or one of its levels is linked to cost centres ("1.1" covers "1.1.01", not "1.10.01").
bool ClassifVinculada(const QString& classif, const QStringList& vinculadas)
{
    // Blank classifications are passed over, so a linked account without one cannot match
    // anything.
    for (const QString& v : vinculadas)
        if (!v.isEmpty() && (classif == v || classif.startsWith(v + u'.')))
            return true;
    return false;
}
} // namespace

TnDescricaoCadastro TVornDMTabelaLctoProgEspecCentroCusto::DescricaoCentroCusto()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("TABLCTOCTBPROGESPECCENCUSTO");
    d.chave = QStringLiteral("CODIGOEMPRESA;CODIGOLCTOPROG;SEQUENCIA;CONTACTB;CODIGOCENTROCUSTO");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CODIGOLCTOPROG, SEQUENCIA, CONTACTB, CODIGOCENTROCUSTO");
    d.selecao = QStringLiteral("CODIGOEMPRESA");
    d.caption = QStringLiteral("Lançamentos Programados Específicos Centro Custo");
    // Both lookups include the company in their key, so the description shown belongs to the row's
    // company and not to another one using the same code.
    TLookupCadastro conta;
    conta.Cadastro = QStringLiteral("TVornDCPlanoEspec");
    conta.KeyFields = QStringLiteral("CODIGOEMPRESA;CONTACTB");
    conta.ResultField = QStringLiteral("DESCRCONTA");
    TLookupCadastro centro;
    centro.Cadastro = QStringLiteral("TVornDCCentroCusto");
    centro.KeyFields = QStringLiteral("CODIGOEMPRESA;CODIGOCENTROCUSTO");
    centro.ResultField = QStringLiteral("DESCRCENTROCUSTO");
    d.campos = {
        TnCampoCadastro(kEmpresa, ftSmallint, 0, QStringLiteral("Empresa")).Requerido(),
        TnCampoCadastro(kCodigo, ftSmallint, 0, QStringLiteral("Lançamento Programado")).Requerido()
            .Dicionario(QStringLiteral("CODIGOLCTOPROGESPEC")),
        TnCampoCadastro(kSequencia, ftSmallint, 0, QStringLiteral("Sequência")).Requerido(),
        TnCampoCadastro(kConta, ftLargeint, 0, QStringLiteral("Conta Contábil")).Requerido().Lookup(conta),
        TnCampoCadastro(kCentro, ftLargeint, 0, QStringLiteral("Centro de Custo")).Requerido().Lookup(centro)
            .Dicionario(kCentro),
        TnCampoCadastro(kPerc, ftFMTBcd, 2, QStringLiteral(" Percentual")).Precisao(18).Hint(QStringLiteral("Percentual"))
            .Formato(QStringLiteral("##0.00")),
    };
    return d;
}

TVornDMTabelaLctoProgEspecCentroCusto::TVornDMTabelaLctoProgEspecCentroCusto()
{
    Descricao = DescricaoCentroCusto();
    Descricao.cadCons = QStringLiteral("TVornDCTabelaLctoProgEspecCentroCusto");
    Descricao.menu.pacote = QStringLiteral("Vorn");
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\02 Plano de Contas Específico");
    Descricao.menu.caption = Descricao.caption;
    Descricao.menu.indice = 36;
    Descricao.menu.separador = true;
}

void TVornDMTabelaLctoProgEspecCentroCusto::DescreverClasse(Nutilform::TnClassInfo& info)
{
    using T = TVornDMTabelaLctoProgEspecCentroCusto;
    // Registers a property by name with a function that writes it. The static_cast relies on the
    // object being of this class, so these entries must not be registered for another one.
    const auto gravar = [&info](const char* nome, std::function<void(T&, const QVariant&)> fn) {
        info.propriedades.push_back({QString::fromLatin1(nome), {},
                                     [fn](TnDM& dm, const QVariant& v) { fn(static_cast<T&>(dm), v); }});
    };
    gravar("CodigoEmpresa", [](T& dm, const QVariant& v) { dm.SetCodigoEmpresa(v.toInt()); });
    gravar("CODIGOLCTOPROG", [](T& dm, const QVariant& v) { dm.SetCODIGOLCTOPROG(v.toInt()); });
    gravar("CONTACTB", [](T& dm, const QVariant& v) { dm.SetCONTACTB(v.toLongLong()); });
    gravar("ValorLctoCtb", [](T& dm, const QVariant& v) { dm.SetValorLctoCtb(Decimal::FromVariant(v)); });
    gravar("ValorLctoGer", [](T& dm, const QVariant& v) { dm.SetValorLctoGer(Decimal::FromVariant(v)); });
}

void TVornDMTabelaLctoProgEspecCentroCusto::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    VornLctoProgramado::SemMenuNemDireito(GerarActionMenu(lista, Descricao.menu, onExecute));
}

void TVornDMTabelaLctoProgEspecCentroCusto::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    if (!form)
        return;
    // The bar has to exist before CalcularPercentual at the end, because MostrarTotal finds it by
    // name and shows nothing if it is missing.
    auto* barra = form->CriarBarraInformacao(kBarra, QString());
    barra->SetCaption(QStringLiteral("Percentual Custo"));
    barra->SetLayout(QStringLiteral("align"), QStringLiteral("bottom"));
    barra->SetLayout(QStringLiteral("height"), 25);
    barra->SetEnabled(false);
    form->Eventos().SetOnExitCampo(kConta, [this] { nClientDataSetCONTACTBDefIntExit(); });
    form->Eventos().EncadearCloseQuery([this](bool& podeFechar) { CadastroOnCloseQuery(podeFechar); });
    CalcularPercentual();
}

void TVornDMTabelaLctoProgEspecCentroCusto::FormRemovido(Nutilform::TnForm* form)
{
    TnDMClientDataSet::FormRemovido(form);
    // Forgets the account last totalled, so the next form does not take the total as already shown
    // for it.
    FContaCtb = -1;
}

void TVornDMTabelaLctoProgEspecCentroCusto::ConfigurarCampo(TField* campo)
{
    TnDMClientDataSet::ConfigurarCampo(campo);
    // Field setup may run many times; the total is redone only when the current account differs
    // from the one last totalled.
    if (nClientDataSet->Active() && Campo(kConta)->AsLargeInt() != FContaCtb)
        CalcularPercentual();
}

// Adds the saved percentages of the current account on the current line. It also reports the share
// of one centre: doCentro is written only when achouCentro comes back true. With centre 10 at 30
// and centre 20 at 50, asking for centre 20 returns 80 with doCentro 50.
Decimal TVornDMTabelaLctoProgEspecCentroCusto::SomaConta(qint64 excetoCentro, bool& achouCentro, Decimal& doCentro) const
{
    // the rows as posted (the row being typed is not among them)
    achouCentro = false;
    Decimal total;
    TnClientDataSet* linhas = FCloneLinhas.get();
    // The clone is created in AfterOpen; until then the sum is 0.
    if (!linhas)
        return total;
    // The current row's key is read once before the loop, which moves the clone and not the
    // register's own cursor.
    const QVariant empresa = Campo(kEmpresa)->Value(), codigo = Campo(kCodigo)->Value();
    const QVariant sequencia = Campo(kSequencia)->Value();
    const qint64 conta = Campo(kConta)->AsLargeInt();
    for (linhas->First(); !linhas->Eof(); linhas->Next()) {
        // Entry and sequence are compared as well as the account, so the same account on another
        // line of the entry has its own 100%.
        if (linhas->FieldByName(kEmpresa)->Value() != empresa || linhas->FieldByName(kCodigo)->Value() != codigo
            || linhas->FieldByName(kSequencia)->Value() != sequencia || linhas->FieldByName(kConta)->AsLargeInt() != conta)
            continue;
        const Decimal perc = linhas->FieldByName(kPerc)->AsDecimal();
        total += perc;
        if (linhas->FieldByName(kCentro)->AsLargeInt() == excetoCentro) {
            achouCentro = true;
            doCentro = perc;
        }
    }
    return total;
}

void TVornDMTabelaLctoProgEspecCentroCusto::CalcularPercentual()
{
    FTotal = Decimal();
    if (!nClientDataSet->Active())
        return;
    // An empty dataset has no account to total unless a first row is being typed. Passing 0 hides
    // the bar, and -1 marks that no account has been totalled.
    if (nClientDataSet->IsEmpty() && nClientDataSet->State() != dsInsert) {
        FContaCtb = -1;
        MostrarTotal(0);
        return;
    }
    bool achou = false;
    Decimal doCentro;
    // Only the sum is wanted here, so -1 stands in for a centre and the two outputs are ignored.
    FTotal = SomaConta(-1, achou, doCentro);
    FContaCtb = Campo(kConta)->AsLargeInt();
    MostrarTotal(FContaCtb);
}

void TVornDMTabelaLctoProgEspecCentroCusto::MostrarTotal(qint64 conta)
{
    // Validation and inserts also work without a form; then there is no bar and this returns
    // before the query for the description.
    auto* barra = Form() ? Form()->Find<Nutilform::TnBarraInformacao>(kBarra) : nullptr;
    if (!barra)
        return;
    barra->SetVisible(conta != 0);
    if (conta == 0)
        return;
    const QString descricao = Nutilproduto::PegarValor(
        QStringLiteral("select DESCRCONTA from PLANOESPEC where CODIGOEMPRESA = ? and CONTACTB = ?"),
        {Campo(kEmpresa)->Value(), conta}).toString();
    barra->SetCaption(QStringLiteral("Percentual de Rateio: %1 - %2").arg(conta).arg(descricao));
    barra->SetTexto(FormatFloat(QStringLiteral("##0.00"), FTotal) + u'%');
}

void TVornDMTabelaLctoProgEspecCentroCusto::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    const QVariant empresa = Campo(kEmpresa)->Value();
    const qint64 conta = Campo(kConta)->AsLargeInt();
    const QVariantList dadosConta = Nutilproduto::PegarLinha(
        QStringLiteral("select CLASSIFCONTA, TIPOCONTA from PLANOESPEC where CODIGOEMPRESA = ? and CONTACTB = ?"),
        {empresa, conta});
    const QString classif = dadosConta.value(0).toString().trimmed();
    // No classification means that the company has no such account, or that it is blank. Either
    // way the link test below would have nothing to compare.
    if (classif.isEmpty())
        throw EnField(kConta, Woconsts::VornSRatContaCtbInvalida());
    QStringList vinculadas;
    // Collects the classifications of the company's accounts linked to cost centres. A linked
    // "1.1" then admits an entry account such as "1.1.01".
    for (const QVariantList& l : Nutilproduto::PegarLinhas(
             QStringLiteral("select E.CLASSIFCONTA from PLESPECCENCUS R join PLANOESPEC E on E.CODIGOEMPRESA = R.CODIGOEMPRESA "
                            "and E.CONTACTB = R.CONTACTB where R.CODIGOEMPRESA = ?"),
             {empresa}))
        vinculadas << l.value(0).toString().trimmed();
    if (!ClassifVinculada(classif, vinculadas))
        throw EnField(kConta, Woconsts::VornSRatCenCustoRelGrupo());
    // Tested after the link, so a synthetic account outside the linked groups gets the message
    // about the link.
    if (dadosConta.value(1).toInt() != 2)
        throw EnField(kConta, Woconsts::VornSTipoContaInvalida());
    const QVariant tipoCentro = Nutilproduto::PegarValor(
        QStringLiteral("select TIPOCENTROCUSTO from CENTROCUSTO where CODIGOEMPRESA = ? and CODIGOCENTROCUSTO = ?"),
        {empresa, Campo(kCentro)->Value()});
    // A centre that is not found gives an invalid value, which converts to 0 and is refused like a
    // synthetic one.
    if (tipoCentro.toInt() != 2)
        throw EnField(kConta, Woconsts::VornSTipoCentroCustoSintetico());
    const Decimal perc = Campo(kPerc)->AsDecimal();
    // Both limits are included: 0.01 and 100 pass, 0 and 100.01 do not. An empty percentage is
    // refused too.
    if (Campo(kPerc)->IsNull() || perc < Decimal::FromText(u"0.01") || perc > kCem)
        throw EnField(kPerc, Woconsts::VornSRatCenCustoValPerc());
    // the others' share: the account's total on the line without this centre's value before the edit
    bool achou = false;
    Decimal antes;
    const Decimal total = SomaConta(Campo(kCentro)->AsLargeInt(), achou, antes);
    // With centres saved at 30 and 50, editing the 50 leaves 100 - (80 - 50) = 70 free, so 60
    // passes and 75 does not. A third centre has nothing to give back and finds 100 - 80 = 20
    // free.
    const Decimal livre = kCem - (total - (achou ? antes : Decimal()));
    if (perc > livre)
        throw EnField(kPerc, Woconsts::VornSRatCenCustoValConta() + FormatFloat(QStringLiteral("###,##0.00"), livre));
}

void TVornDMTabelaLctoProgEspecCentroCusto::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    // A separate clone lets SomaConta run through the rows without moving the cursor of the row
    // being edited.
    FCloneLinhas = Nutildb::CloneCDS(*ds);
}

void TVornDMTabelaLctoProgEspecCentroCusto::nClientDataSetBeforeInsert(TnClientDataSet*) { CalcularPercentual(); }

void TVornDMTabelaLctoProgEspecCentroCusto::nClientDataSetAfterInsert(TnClientDataSet*)
{
    TField* empresa = Campo(kEmpresa);
    // A company already in the row is kept. Otherwise the one set by the caller wins over the
    // selection, with 0 meaning that none was set.
    if (empresa->IsNull()) {
        if (FCodigoEmpresa != 0)
            TnSetValorManut(empresa, FCodigoEmpresa);
        else if (SelecaoAtual().Existe(QStringLiteral("CodigoEmpresa")))
            TnSetValorManut(empresa, SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")));
    }
    // the share of the line's accounting value the managerial entries do not take yet
    if (FValorLctoCtb == Decimal())
        return;
    // For an accounting value of 1000 with 400 already managerial, the proposal is 100 * 600 /
    // 1000 = 60. When the managerial side equals or exceeds a positive accounting value, the
    // result is not above 0 and the percentage is left for the user.
    const Decimal resto = Decimal::Div(kCem * (FValorLctoCtb - FValorLctoGer), FValorLctoCtb, 2);
    if (resto > Decimal() && resto <= kCem)
        TnSetValorManut(Campo(kPerc), resto);
}

void TVornDMTabelaLctoProgEspecCentroCusto::nClientDataSetAfterPost(TnClientDataSet*) { CalcularPercentual(); }

void TVornDMTabelaLctoProgEspecCentroCusto::nClientDataSetAfterDelete(TnClientDataSet*)
{
    // CalcularPercentual leaves this marker untouched when the dataset is closed, so it is cleared
    // here first.
    FContaCtb = -1;
    CalcularPercentual();
}

void TVornDMTabelaLctoProgEspecCentroCusto::nClientDataSetCONTACTBDefIntExit() { CalcularPercentual(); }

void TVornDMTabelaLctoProgEspecCentroCusto::CadastroOnCloseQuery(bool& podeFechar)
{
    // A refusal from a handler earlier in the chain stands, and the user is not asked as well.
    if (!podeFechar)
        return;
    CalcularPercentual();
    // The difference is between the two values set by the caller, not the percentages: 600
    // managerial against 1000 accounting gives -400 and raises the question. It is rounded first,
    // so that a remainder lost in rounding does not ask anything.
    const Decimal dif = Nutil::RoundValor(FValorLctoGer - FValorLctoCtb);
    if (dif == Decimal())
        return;
    // "Sim" is button 0 and lets the form close; any other answer keeps it open.
    podeFechar = nMessageDlg(Format(Woconsts::VornSDiferencaEntreLctoGerencialEContabil(), {dif.ToVariant()}),
                             TnTipoDlg::Informacao, {QStringLiteral("Sim"), QStringLiteral("Não")}) == 0;
}
