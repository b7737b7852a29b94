// Agglutination of accounting transactions of one date into a destination transaction.
#include "core/processing/VornDPAglutinarTransCtb_U.h"

#include "core/processing/VornDPLimparTransCtb_U.h"
#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NutilValorSQL_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NAtualizarDMRecord_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QScopeGuard>

namespace {
// Merges accounting transactions of one date into a destination transaction by rewriting TRANSCTB
// in LCTOCTB. ValidarDado reads the parameters and settles the destination number; Executar then
// loads the consultation, the destination's totals and the list of candidates. Marking a row adds
// its debit and credit to the one-row cdsTransDest, and unmarking takes them out. Saving needs a
// zero difference there, moves the marked transactions in one database transaction and runs the
// load again. FEmOperacao silences the dataset events while rows are being loaded.
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kData = QStringLiteral("pData");
const QString kInicial = QStringLiteral("pTransInicial");
const QString kFinal = QStringLiteral("pTransFinal");
const QString kDestino = QStringLiteral("pTransDest");
const QString kConsulta = QStringLiteral("TVornDCLctoCtbTrans");

const QString kTransacao = QStringLiteral("Transacao");
const QString kDataLinha = QStringLiteral("Data");
const QString kDebito = QStringLiteral("Debito");
const QString kCredito = QStringLiteral("Credito");
const QString kDiferenca = QStringLiteral("Diferenca");
const QString kAglutinar = QStringLiteral("Aglutinar");

constexpr int kEnter = 13, kEspaco = 32;

void CampoValor(TnClientDataSet& ds, const QString& nome, const QString& caption)
{
    TField* f = ds.FieldByName(nome);
    f->DisplayLabel = caption;
    f->DisplayFormat = QStringLiteral("#,##0.00");
}

// Blank or non-numeric text gives 0 instead of an error.
qint64 Numero(const TnParam& p)
{
    bool ok = false;
    const qint64 n = p.GetAsString().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}
} // namespace

TVornDPAglutinarTransCtb::TVornDPAglutinarTransCtb()
{
    VornTransCtb::PrepararMenu(Menu, CaptionProcesso, QStringLiteral("Aglutinar Transações Contábeis"), 13);
    using T = TnTipoParam;
    // The three transaction parameters share one consultation and return column; alias, caption
    // and hint are all that differ.
    auto transacao = [](const QString& alias, const char* caption, const char* hint) {
        return TnDefParam(alias, QString::fromUtf8(caption), T::LinkConsulta)
            .Link(kConsulta, QStringLiteral("TRANSCTB"))
            .Requerido()
            .Hint(QString::fromUtf8(hint));
    };
    npqPowerParam.Add({
        TnDefParam(kEmpresa, QString(), T::Texto).Requerido(),
        TnDefParam(kData, QStringLiteral("Data"), T::Data).Dicionario(QStringLiteral("DICDATA")).Requerido()
            .Hint(QStringLiteral("Informe a data para filtrar as transações")),
        transacao(kInicial, "Transação Inicial", "Informe a transação inicial para filtro"),
        transacao(kFinal, "Transação Final", "Informe a transação final para filtro"),
        transacao(kDestino, "Transação Destino", "Informe a transação destino e que as demais serão aglutinadas"),
    });

    TnClientDataSet& ds = *nClientDataSet;
    ds.AddField(kTransacao, ftLargeint);
    ds.AddField(kDataLinha, ftDate);
    for (const QString& nome : {kDebito, kCredito, kDiferenca})
        ds.AddField(nome, ftFMTBcd, 2, false, 18);
    ds.AddField(kAglutinar, ftSmallint);
    ds.CreateDataSet();
    // The list exists for the screen alone: actGravarExecute writes by direct SQL, so no change
    // log is needed.
    ds.SetLogChanges(false);
    ds.FieldByName(kTransacao)->DisplayLabel = QStringLiteral("Transação");
    ds.FieldByName(kDataLinha)->DisplayLabel = QStringLiteral("Data");
    ds.FieldByName(kDataLinha)->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    CampoValor(ds, kDebito, QStringLiteral("Débito"));
    CampoValor(ds, kCredito, QStringLiteral("Crédito"));
    CampoValor(ds, kDiferenca, QStringLiteral("Diferença"));
    TField* aglutinar = ds.FieldByName(kAglutinar);
    aglutinar->DisplayLabel = QStringLiteral("Aglutinar");
    aglutinar->Items = {QStringLiteral("Sim=1"), QStringLiteral("Não=0")};
    aglutinar->Hint = QStringLiteral("Informe \"Sim\" para as transações que desejar aglutinar, caso contrário informe \"Não\"");
    // Totals follow the change of the mark itself, so they move before the row is posted.
    aglutinar->OnChange = [this](TField* f) { nClientDataSetAglutinarChange(f); };
    // Rows posted by the load itself must not count as changes made by the user.
    ds.AfterPost = [this](TnClientDataSet*) {
        if (!FEmOperacao)
            SetTeveAlteracao(true);
    };

    cdsTransDest.AddField(kDebito, ftFMTBcd, 2, false, 18);
    cdsTransDest.AddField(kCredito, ftFMTBcd, 2, false, 18);
    // Calculated, so it follows debit and credit whenever they change and no code has to store it.
    cdsTransDest.AddCalcField(kDiferenca, ftFMTBcd, 2);
    cdsTransDest.OnCalcFields = [this](TnClientDataSet* d) { cdsTransDestCalcFields(d); };
    cdsTransDest.CreateDataSet();
    cdsTransDest.SetLogChanges(false);
    CampoValor(cdsTransDest, kDebito, QStringLiteral("Débito"));
    CampoValor(cdsTransDest, kCredito, QStringLiteral("Crédito"));
    CampoValor(cdsTransDest, kDiferenca, QStringLiteral("Diferença"));
    // Registered under the name that DepoisConfigurar gives to the destination grid as its
    // dataset.
    AddComponent(QStringLiteral("cdsTransDest"), &cdsTransDest);
}

TVornDPAglutinarTransCtb::~TVornDPAglutinarTransCtb()
{
    // Created by the first CarregarConsulta and kept between runs, so it is still null if the
    // process was never executed.
    if (FDMDados)
        Nutilform::DestruirDMDefinitivo(FDMDados);
}

// ---------------------------------------------------------------- validation

void TVornDPAglutinarTransCtb::ValidarDado()
{
    TnDMPowerParamTab::ValidarDado();
    // The later steps work from these members and not from the parameters, so the list, the totals
    // and the update all refer to the same company, date and destination.
    FCodigoEmpresa = Nutilproduto::TextoParaInt64(ExternalVar(QStringLiteral("gCodigoEmpresaAtiva")).trimmed(), 0);
    FDataTrans = npqPowerParam.Param(kData).GetAsDate();
    FTransInicial = Numero(npqPowerParam.Param(kInicial));
    FTransFinal = Numero(npqPowerParam.Param(kFinal));
    const qint64 digitado = Numero(npqPowerParam.Param(kDestino));
    // The same company, date and typed number were already settled: keep that result. Otherwise a
    // second validation would ask the question again or fetch another new number. A destino of 0
    // means nothing has been settled yet.
    if (m_resolvido.destino != 0 && m_resolvido.empresa == FCodigoEmpresa && m_resolvido.data == FDataTrans
        && m_resolvido.digitado == digitado) {
        FTransDestino = m_resolvido.destino;
        return;
    }
    FTransDestino = digitado;
    // used on the date (perhaps on others too): it stays the destination
    const bool naData = Nutilproduto::PegarTemRegistro(
        QStringLiteral("select 1 from LCTOCTB where CODIGOEMPRESA = ? and TRANSCTB = ? and DATALCTOCTB = ?"),
        {FCodigoEmpresa, digitado, FDataTrans});
    // When the number is not used on the chosen date, the earliest date that uses it is taken; an
    // invalid date means no entry of the company has it.
    const QDate usada = naData ? FDataTrans
                               : Nutilproduto::ParaData(Nutilproduto::PegarValor(
                                     QStringLiteral("select min(DATALCTOCTB) from LCTOCTB where CODIGOEMPRESA = ? and TRANSCTB = ?"),
                                     {FCodigoEmpresa, digitado}));
    if (!usada.isValid()) {
        FTransDestino = Vornsfuncoes_u::PegarProximaTransacao(FCodigoEmpresa, int(digitado), -1);
    } else if (usada != FDataTrans) {
        // Example: 50 is typed for the 5th but its entries are on the 3rd. Yes takes a new
        // transaction number; No aborts before m_resolvido is written, so the next validation asks
        // again.
        const QString pergunta = QStringLiteral("A Transação Destino \"%1\" está sendo utilizada na data de \"%2\".\r\n"
                                                "Deseja criar uma nova Transação?")
                                     .arg(digitado)
                                     .arg(usada.toString(QStringLiteral("dd/MM/yyyy")));
        if (!VornTransCtb::Confirmar(pergunta))
            Abort();
        FTransDestino = Vornsfuncoes_u::PegarProximaTransacao(FCodigoEmpresa, -1, -1);
    }
    // Stored with the number as typed, since that is what the parameter still holds at the next
    // validation, even if the destination became another one.
    m_resolvido = {FCodigoEmpresa, FDataTrans, digitado, FTransDestino};
}

QString TVornDPAglutinarTransCtb::FiltroTransacoesDaData(const QString& filtro)
{
    // Read from the parameter and not from FDataTrans, because the lookups can be opened before
    // ValidarDado has run. Without a valid date the filter goes back unchanged.
    const QDate data = npqPowerParam.Param(kData).GetAsDate();
    if (!data.isValid())
        return filtro;
    // An existing filter is kept and joined with "and"; an empty or blank one is dropped, so the
    // result never starts with a stray "and".
    return (filtro.trimmed().isEmpty() ? QString() : filtro + QStringLiteral(" and "))
        + QStringLiteral(" DATALCTOCTB = ") + Nutil::ValorParaFiltro(data, QMetaType::QDate);
}

// ---------------------------------------------------------------- screen

void TVornDPAglutinarTransCtb::ConfigurarDBGrid(Nutilform::TnGrade* grade)
{
    // Kept so that DepoisConfigurar can move the grid into the tab it creates.
    m_grade = grade;
    grade->SetOrdenavel(false);
    grade->SetEditavel(true);
    grade->SetPesquisaHabilitada(true);
    grade->SetPickList(kAglutinar, QStringLiteral("Sim=1;Não=0"));
    grade->SetLayout(QStringLiteral("align"), QStringLiteral("client"));
    grade->SetLayout(QStringLiteral("selecaoLinha"), true);
    grade->OnEstiloCelula = [](Nutilform::TnGrade& g, TField*, TnEstilo& estilo) {
        TnClientDataSet* ds = g.DataSetGrade();
        if (ds && ds->FieldByName(kAglutinar)->AsInteger() == 1)
            estilo.corFundo = Nutilestilo::clVerdeClaro;
    };
}

void TVornDPAglutinarTransCtb::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParamTab::DepoisConfigurar(form);
    // The steps below need a form, so a null one ends the setup after the base has been told.
    if (!form)
        return;
    form->SetCaption(QStringLiteral("Aglutinar Transações Contábeis"));
    Nutilform::CriarToolButtonAcao(form, QStringLiteral("actMarcarTodas"), QStringLiteral("Marcar Todas"),
                                   QStringLiteral("Marcar todas para Sim ou para Não"), QStringLiteral("Ctrl+Ins"), 157,
                                   [this](TnAction&) { actMarcarTodasExecute(); });
    // All three lookups offer transactions of the chosen date, through the same filter.
    for (const QString& alias : {kInicial, kFinal, kDestino})
        form->Eventos().SetOnFiltroLookup(alias, [this](const QString&, QString& filtro) { filtro = FiltroTransacoesDaData(filtro); });
    auto* aba = form->CriarTabSheet(QStringLiteral("Aglutinar Transações"), QStringLiteral("tsAglutinar"));
    auto* topo = form->CriarPainel(QStringLiteral("pnlTransDest"), aba);
    Nutilform::SetAlinhamento(topo, Nutilform::TnAlinhamento::Topo);
    topo->SetLayout(QStringLiteral("height"), 60);
    TnEstilo azul = Nutilestilo::Estilo(true, 12615680);
    azul.tamanho = 10;
    FLblTransDest = Nutilform::CriarRotulo(form, QStringLiteral("lblTransDest"), QStringLiteral("Transação Destino: "), QString(),
                                           Nutilform::TnPosicaoRotulo::Lado, topo);
    FLblTransDest->SetEstilo(azul);
    Nutilform::TnGrade* destino = form->CriarGrade(QStringLiteral("nDBGridTransDest"), QStringLiteral("cdsTransDest"), topo);
    destino->SetOrdenavel(false);
    destino->SetPesquisaHabilitada(false);
    destino->SetLayout(QStringLiteral("largura"), 290);
    destino->SetLayout(QStringLiteral("height"), 39);
    destino->OnEstiloCelula = [](Nutilform::TnGrade&, TField* campo, TnEstilo& estilo) {
        if (campo && campo->FieldName() == kDiferenca)
            estilo.cor = Nutilestilo::clVermelho;
    };
    // The list goes below the destination panel, in the same tab; without a grid configured
    // earlier there is nothing to move.
    if (m_grade)
        m_grade->SetParent(aba);
    SetTeveAlteracao(false);
}

void TVornDPAglutinarTransCtb::nDBGridDblClick(Nutilform::TnGrade*) { OpcaoAglutinar(); }

void TVornDPAglutinarTransCtb::nDBGridKeyDown(Nutilform::TnGrade* grade, int& tecla, int shift)
{
    TnClientDataSet& ds = *nClientDataSet;
    if (tecla == kEnter && grade->Editavel() && grade->CampoAtual().compare(kAglutinar, Qt::CaseInsensitive) == 0) {
        // on the mark column Enter walks the columns
        QStringList visiveis;
        // Hidden fields are left out, so the step below lands on a column the user can see.
        for (int i = 0; i < ds.FieldCount(); ++i)
            if (ds.Fields(i)->Visible)
                visiveis << ds.Fields(i)->FieldName();
        // A shift value of 1 steps back, any other steps forward. With the six columns visible the
        // mark is at index 5: Enter gives 6, outside the list, so the cursor stays, while
        // Shift+Enter gives 4, the difference.
        const qsizetype i = visiveis.indexOf(kAglutinar) + (shift == 1 ? -1 : 1);
        if (i >= 0 && i < visiveis.size())
            grade->SetCampoAtual(visiveis.at(i));
        // A zeroed key counts as handled, so the grid does not act on it again.
        tecla = 0;
        return;
    }
    // Enter toggles only while no row is being edited; the other keys do it in any state.
    if ((tecla == kEnter && ds.State() == dsBrowse) || tecla == kEspaco || tecla == 'S' || tecla == 'N') {
        OpcaoAglutinar();
        tecla = 0;
    }
}

// ---------------------------------------------------------------- run

void TVornDPAglutinarTransCtb::Executar()
{
    TnDMPowerParamTab::Executar();
    // Must be set before any row is loaded: until the guard below clears it, posts do not flag
    // changes and marks do not touch the totals.
    FEmOperacao = true;
    SetTeveAlteracao(false);
    // Marks and totals restart together, since cdsTransDest has to equal the destination plus the
    // rows in m_marcados.
    m_marcados.clear();
    cdsTransDest.EmptyDataSet();
    // One zeroed row is always present, so CarregarDestino and SomarDestino can edit it even when
    // the destination has no entries yet.
    cdsTransDest.Append();
    cdsTransDest.FieldByName(kDebito)->SetAsDecimal(Decimal());
    cdsTransDest.FieldByName(kCredito)->SetAsDecimal(Decimal());
    cdsTransDest.Post();
    nClientDataSet->EmptyDataSet();
    FProgresso = CriarProgresso();
    FProgresso->SetProgressoVisivel(2);
    // Runs even if a load throws. It also lifts the range and puts back the index on the
    // consultation, which is kept for the next run.
    const auto fim = qScopeGuard([this] {
        FProgresso->SetProgressoVisivel(0);
        FProgresso = nullptr;
        FEmOperacao = false;
        if (FDMDados && FDMDados->nClientDataSet->Active()) {
            FDMDados->nClientDataSet->CancelRange();
            FDMDados->nClientDataSet->SetIndexFieldNames(FOldIndex);
        }
    });
    // The order matters: the first call opens and indexes the consultation, the second searches it
    // whole, and the third narrows it to a range that may not include the destination.
    CarregarConsulta();
    CarregarDestino();
    CarregarLista();
}

void TVornDPAglutinarTransCtb::CarregarConsulta()
{
    FProgresso->SetTextoTotal(QStringLiteral("Carregando transações, aguarde..."));
    // Created on the first run and reused by the later ones.
    if (!FDMDados)
        FDMDados = Nutilform::CriarDMNovo<TnDMClientDataSet>(kConsulta, this);
    if (!FDMDados)
        throw Exception(QStringLiteral("Classe %1 não encontrada.").arg(kConsulta));
    // the consultation lists the selected company's transactions
    TnSelecao& selecao = SelecaoAtual();
    const QString nome = QStringLiteral("CodigoEmpresa");
    // The run's company is lent to the shared selection just for the opening. The guard puts the
    // old value back, or removes the entry if there was none, even when Abrir throws.
    const QVariant anterior = selecao.Existe(nome) ? selecao.Valor(nome) : QVariant();
    selecao.Add(nome, FCodigoEmpresa);
    const auto restaurar = qScopeGuard([&] { anterior.isValid() ? selecao.Add(nome, anterior) : selecao.Delete(nome); });
    FDMDados->Abrir();
    FOldIndex = FDMDados->nClientDataSet->IndexFieldNames();
    // FindKey and SetRange match their values by position against this index, so date must come
    // first and transaction second.
    FDMDados->nClientDataSet->SetIndexFieldNames(QStringLiteral("DATALCTOCTB;TRANSCTB"));
}

void TVornDPAglutinarTransCtb::CarregarDestino()
{
    if (FLblTransDest)
        FLblTransDest->SetCaption(QStringLiteral("Transação Destino: ") + QString::number(FTransDestino) + QStringLiteral(" - ")
                                  + FDataTrans.toString(QStringLiteral("dd/MM/yyyy")));
    TnClientDataSet& consulta = *FDMDados->nClientDataSet;
    // A destination with no entries on the date is not found, and its totals stay at zero.
    if (!consulta.FindKey({FDataTrans, FTransDestino}))
        return;
    cdsTransDest.Edit();
    cdsTransDest.FieldByName(kDebito)->SetAsDecimal(consulta.FieldByName(QStringLiteral("VALORLCTOCTBDEB"))->AsDecimal());
    cdsTransDest.FieldByName(kCredito)->SetAsDecimal(consulta.FieldByName(QStringLiteral("VALORLCTOCTBCRED"))->AsDecimal());
    cdsTransDest.Post();
}

void TVornDPAglutinarTransCtb::CarregarLista()
{
    FProgresso->SetTextoTotal(QStringLiteral("Carregando transações a aglutinar..."));
    TnClientDataSet& consulta = *FDMDados->nClientDataSet;
    TnClientDataSet& ds = *nClientDataSet;
    // An earlier load left the columns read-only; they are opened here so that rows can be filled.
    for (int i = 0; i < ds.FieldCount(); ++i)
        ds.Fields(i)->ReadOnly = false;
    TField* trans = consulta.FieldByName(QStringLiteral("TRANSCTB"));
    TField* debito = consulta.FieldByName(QStringLiteral("VALORLCTOCTBDEB"));
    TField* credito = consulta.FieldByName(QStringLiteral("VALORLCTOCTBCRED"));
    TField* diferenca = consulta.FieldByName(QStringLiteral("DIFERENCA"));
    // Both ends carry the same date, so the range covers the transactions from initial to final of
    // that date alone.
    consulta.SetRange({FDataTrans, FTransInicial}, {FDataTrans, FTransFinal});
    for (consulta.First(); !consulta.Eof(); consulta.Next()) {
        // The destination's amounts are already in cdsTransDest; listing it too would let them be
        // counted twice.
        if (trans->AsLargeInt() == FTransDestino)
            continue;
        ds.Append();
        ds.FieldByName(kTransacao)->SetValue(trans->AsLargeInt());
        ds.FieldByName(kDataLinha)->SetValue(FDataTrans);
        ds.FieldByName(kDebito)->SetAsDecimal(debito->AsDecimal());
        ds.FieldByName(kCredito)->SetAsDecimal(credito->AsDecimal());
        if (!diferenca->IsNull())
            ds.FieldByName(kDiferenca)->SetAsDecimal(diferenca->AsDecimal());
        // This fires the mark's change event, which returns at once because FEmOperacao is set.
        ds.FieldByName(kAglutinar)->SetAsInteger(0);
        ds.Post();
    }
    ds.First();
    // With the rows in place, the mark is the one column the user may edit.
    for (int i = 0; i < ds.FieldCount(); ++i)
        ds.Fields(i)->ReadOnly = ds.Fields(i)->FieldName() != kAglutinar;
}

// ---------------------------------------------------------------- marking

void TVornDPAglutinarTransCtb::OpcaoAglutinar()
{
    // Flips the mark of the current row; an inactive or empty list is left alone.
    TnClientDataSet& ds = *nClientDataSet;
    if (!ds.Active() || ds.IsEmpty())
        return;
    TField* aglutinar = ds.FieldByName(kAglutinar);
    aglutinar->DisplayLabel = QStringLiteral("Aglutinar");
    const int novo = aglutinar->AsInteger() == 1 ? 0 : 1;
    ds.Edit();
    // The totals change here, through the field's OnChange, while the row is still being edited;
    // the post then flags the change.
    aglutinar->SetAsInteger(novo);
    ds.Post();
}

void TVornDPAglutinarTransCtb::nClientDataSetAglutinarChange(TField* campo)
{
    if (FEmOperacao)
        return;
    const qint64 transacao = nClientDataSet->FieldByName(kTransacao)->AsLargeInt();
    const bool marcar = campo->AsInteger() == 1;
    // m_marcados holds what is already in the totals, so writing 1 over a 1 adds nothing a second
    // time.
    if (marcar == m_marcados.contains(transacao))
        return;
    if (marcar)
        m_marcados.insert(transacao);
    else
        m_marcados.remove(transacao);
    SomarDestino(marcar ? 1 : -1);
}

void TVornDPAglutinarTransCtb::SomarDestino(int sinal)
{
    // Works on the current row of the list. With the destination at 100,00 debit and 80,00 credit,
    // marking a row of 0,00 and 20,00 gives 100,00 on both sides; unmarking it passes -1 and
    // returns to 80,00.
    TnClientDataSet& ds = *nClientDataSet;
    cdsTransDest.Edit();
    for (const QString& nome : {kDebito, kCredito}) {
        TField* total = cdsTransDest.FieldByName(nome);
        total->SetAsDecimal(Nutil::RoundValor(total->AsDecimal() + ds.FieldByName(nome)->AsDecimal() * Decimal(sinal), 2));
    }
    cdsTransDest.Post();
}

void TVornDPAglutinarTransCtb::cdsTransDestCalcFields(TnClientDataSet* ds)
{
    // Absolute value, so 80,00 debit against 100,00 credit shows 20,00 and not -20,00.
    ds->FieldByName(kDiferenca)->SetAsDecimal(
        Nutil::RoundValor((ds->FieldByName(kDebito)->AsDecimal() - ds->FieldByName(kCredito)->AsDecimal()).Abs(), 2));
}

void TVornDPAglutinarTransCtb::actMarcarTodasExecute()
{
    TnClientDataSet& ds = *nClientDataSet;
    if (!ds.Active() || ds.IsEmpty())
        return;
    TnFraProgresso* progresso = CriarProgresso();
    progresso->SetProgressoVisivel(2);
    progresso->SetTextoTotal(QStringLiteral("Processando..."));
    const int linha = ds.RecNo();
    ds.DisableControls();
    // The cursor returns to the row the user was on before the controls are enabled, so the grid
    // does not show the walk.
    const auto fim = qScopeGuard([&] {
        ds.SetRecNo(linha);
        ds.EnableControls();
        progresso->SetProgressoVisivel(0);
    });
    // Each row goes through the same toggle as a single mark, which keeps the totals and
    // m_marcados in step row by row.
    for (ds.First(); !ds.Eof(); ds.Next())
        OpcaoAglutinar();
    SetTeveAlteracao(true);
}

// ---------------------------------------------------------------- save and cancel

void TVornDPAglutinarTransCtb::actGravarExecute()
{
    TnDMPowerParamTab::actGravarExecute();
    // The balance is required of the sum, not of each row: with a balanced destination, a row of
    // 30,00 debit and another of 30,00 credit can be merged together but not one alone.
    if (!cdsTransDest.FieldByName(kDiferenca)->AsDecimal().IsZero()) {
        nMessageDlg(QStringLiteral("Não é permitido aglutinar transações com diferenças entre débito / crédito!"),
                    TnTipoDlg::Erro, {QStringLiteral("OK")});
        return;
    }
    TnClientDataSet& ds = *nClientDataSet;
    // Posts a mark still being edited, so that the filter below sees it.
    ds.CheckBrowseMode();
    ds.SetFilter(QStringLiteral("Aglutinar = 1"));
    ds.SetFiltered(true);
    bool gravou = false;
    {
        // The filter is removed on success and on error alike, so the whole list is visible again.
        const auto mostrar = qScopeGuard([&ds] {
            ds.SetFiltered(false);
            ds.SetFilter(QString());
            ds.First();
        });
        if (!ds.IsEmpty()) {
            TnDMConexao& con = ConexaoHost();
            // One transaction covers all marked rows: either every one is moved or none is.
            con.StartTransaction(1);
            try {
                // The date in the condition limits the move: merging 12 into 50 renumbers the
                // entries of 12 on the chosen date, and entries of 12 on other dates keep their
                // number.
                for (ds.First(); !ds.Eof(); ds.Next())
                    con.ExecuteDirect(QStringLiteral("update LCTOCTB set TRANSCTB = :pTransCtbDest where CODIGOEMPRESA = "
                                                     ":pCodigoEmpresa and DATALCTOCTB = :pDataLctoCtb and TRANSCTB = :pTransCtbOri"),
                                      {{QStringLiteral("pTransCtbDest"), FTransDestino},
                                       {QStringLiteral("pCodigoEmpresa"), FCodigoEmpresa},
                                       {QStringLiteral("pDataLctoCtb"), FDataTrans},
                                       {QStringLiteral("pTransCtbOri"), ds.FieldByName(kTransacao)->AsLargeInt()}});
                con.Commit(1);
                gravou = true;
            } catch (const std::exception& e) {
                // Rolls back only if the transaction is still open, so a failure that already
                // ended it does not raise a second error over the original.
                if (con.InTransaction(1))
                    con.RollBack(1);
                throw Exception(QStringLiteral("Ocorreu um problema ao tentar gravar! Menssagem original: ")
                                + QString::fromUtf8(e.what()));
            }
        }
    }
    // With nothing marked there was no update, so the refresh and the reload are skipped.
    if (!gravou)
        return;
    // Done after the commit, with a filter for the company and date whose entries were changed.
    Nutilform::AtualizarDMRecord(QStringLiteral("TVornDMLctoCtb"), nullptr,
                                 QStringLiteral("CODIGOEMPRESA = %1 and DATALCTOCTB = %2")
                                     .arg(FCodigoEmpresa)
                                     .arg(Nutil::ValorParaFiltro(FDataTrans, QMetaType::QDate)));
    // Loads again with the destination already settled, which clears the marks and restarts the
    // totals.
    Executar();
}

void TVornDPAglutinarTransCtb::actCancelarExecute()
{
    TnDMPowerParamTab::actCancelarExecute();
    // Drops a row still being edited before Executar empties and refills the list; the marks and
    // their effect on the totals are discarded with it.
    nClientDataSet->Cancel();
    Executar();
}
