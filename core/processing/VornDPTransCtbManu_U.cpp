// Manual maintenance of accounting transactions: the grid of entries, marking and saving.
#include "core/processing/VornDPTransCtbManu_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QScopeGuard>

#include <vector>

namespace {
// Loads a company's accounting entries into an editable grid, lets the user mark those that belong
// together, and saves the marked ones under one new transaction number. Marking goes through the
// Gerar field: its change handler enforces a single origin and date, keeps the set of marked keys
// and adjusts the debit and credit totals. Saving requires those totals to match, and then removes
// the saved rows from the grid. FInOperation is set while rows are being loaded, so the dataset
// handlers can tell the program's own changes from the user's. The constants below name the fields
// shared by the datasets, the grid and the filter.
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kChave = QStringLiteral("ChaveLctoCtb");
const QString kData = QStringLiteral("DataLctoCtb");
const QString kValor = QStringLiteral("ValorLctoCtb");
const QString kDebito = QStringLiteral("ContaCtbDeb");
const QString kCredito = QStringLiteral("ContaCtbCred");
const QString kEstab = QStringLiteral("ApelidoEstab");
const QString kOrigem = QStringLiteral("CodigoOrigLctoCtb");
const QString kGerar = QStringLiteral("Gerar");
const QString kTotDebito = QStringLiteral("Debito");
const QString kTotCredito = QStringLiteral("Credito");
const QString kTotal = QStringLiteral("Total");

constexpr int kEnter = 13, kEspaco = 32;

// Prefers the exact decimal the cursor can supply and falls back to the double with 2 decimals
// when it cannot.
Decimal Valor(const TnSQLCursor& c, int i)
{
    Decimal d;
    return c.ValorDecimal(i, d) ? d : Decimal::FromDouble(c.Value(i).toDouble(), 2);
}

// Expects the field to exist already, so it is called after the dataset has been created.
void CampoTotal(TnClientDataSet& ds, const QString& nome, const QString& caption)
{
    TField* f = ds.FieldByName(nome);
    f->DisplayLabel = caption;
    f->DisplayFormat = QStringLiteral("#,##0.00");
}
} // namespace

// Builds the grid's dataset, the one-row totals dataset and the two lookup caches, and connects
// the handlers that link marking to the totals.
TVornDPTransCtbManu::TVornDPTransCtbManu()
{
    npqPowerParam.Add(TnDefParam(kEmpresa, QString(), TnTipoParam::Inteiro).Dicionario(QStringLiteral("CODIGOEMPRESA"))
                          .Requerido());

    TnClientDataSet& ds = *nClientDataSet;
    ds.AddField(kChave, ftLargeint);
    ds.AddField(kData, ftDate);
    ds.AddField(kValor, ftFMTBcd, 2, false, 18);
    ds.AddField(kDebito, ftString, 100);
    ds.AddField(kCredito, ftString, 100);
    ds.AddField(kEstab, ftString, 20);
    ds.AddField(kOrigem, ftString, 5);
    ds.AddField(kGerar, ftSmallint);
    ds.CreateDataSet();
    ds.SetLogChanges(false);
    const struct { const QString& campo; const char* caption; } captions[] = {
        {kChave, "Seqüencia"}, {kData, "Data"}, {kValor, "Valor"}, {kDebito, "Débito"},
        {kCredito, "Crédito"}, {kEstab, "Filial"}, {kOrigem, "Origem"}, {kGerar, "Gerar"},
    };
    for (const auto& c : captions)
        ds.FieldByName(c.campo)->DisplayLabel = QString::fromUtf8(c.caption);
    TField* data = ds.FieldByName(kData);
    data->DisplayFormat = QStringLiteral("dd/mm/yyyy - dddd");
    data->Hint = QStringLiteral("Data do lançamento contábil");
    ds.FieldByName(kValor)->DisplayFormat = QStringLiteral("#,##0.00");
    ds.FieldByName(kGerar)->Items = {QStringLiteral("Sim=1"), QStringLiteral("Não=0")};
    // From here on a write to Gerar reaches the marking logic, including the writes made while
    // loading, which the handler ignores through FInOperation.
    ds.FieldByName(kGerar)->OnChange = [this](TField* f) { nClientDataSetGerarChange(f); };
    ds.AfterInsert = [this](TnClientDataSet* d) { nClientDataSetAfterInsert(d); };
    ds.AfterPost = [this](TnClientDataSet* d) { nClientDataSetAfterPost(d); };

    cdsTotaliza.AddField(kTotDebito, ftFMTBcd, 2, false, 18);
    cdsTotaliza.AddField(kTotCredito, ftFMTBcd, 2, false, 18);
    // The difference is calculated and not stored, so it follows the two sums without SomarTotais
    // writing it.
    cdsTotaliza.AddCalcField(kTotal, ftFMTBcd, 2);
    cdsTotaliza.OnCalcFields = [this](TnClientDataSet* d) { cdsTotalizaCalcFields(d); };
    cdsTotaliza.CreateDataSet();
    cdsTotaliza.SetLogChanges(false);
    CampoTotal(cdsTotaliza, kTotDebito, QStringLiteral("Débito"));
    CampoTotal(cdsTotaliza, kTotCredito, QStringLiteral("Crédito"));
    CampoTotal(cdsTotaliza, kTotal, QStringLiteral("Diferença"));
    AddComponent(QStringLiteral("cdsTotaliza"), &cdsTotaliza);

    cdsCacheEstab.AddField(QStringLiteral("CodigoEmpresa"), ftInteger);
    cdsCacheEstab.AddField(QStringLiteral("CodigoEstab"), ftInteger);
    cdsCacheEstab.AddField(QStringLiteral("ApelidoEstab"), ftString, 40);
    cdsCacheEstab.CreateDataSet();
    // FindKey in ApelidoEstab passes company and then establishment, so the index must list the
    // fields in that order. The account cache below follows the same rule.
    cdsCacheEstab.SetIndexFieldNames(QStringLiteral("CodigoEmpresa;CodigoEstab"));
    cdsCacheConta.AddField(QStringLiteral("CodigoEmpresa"), ftInteger);
    cdsCacheConta.AddField(QStringLiteral("ContaCtb"), ftLargeint);
    cdsCacheConta.AddField(QStringLiteral("DescricaoConta"), ftString, 150);
    cdsCacheConta.CreateDataSet();
    cdsCacheConta.SetIndexFieldNames(QStringLiteral("CodigoEmpresa;ContaCtb"));
    // Comes last because it needs cdsTotaliza created; it leaves there the single row that
    // SomarTotais edits.
    ReiniciarSelecao();
}

void TVornDPTransCtbManu::ValidarDado()
{
    bool inteiro = false;
    // The text is converted by hand so that an empty value or one such as 12a is refused with a
    // message tied to this parameter.
    const qint64 empresa = npqPowerParam.Param(kEmpresa).GetAsString().trimmed().toLongLong(&inteiro);
    if (!inteiro)
        throw EnParam(kEmpresa, QStringLiteral("Valor inválido para Codigo da Empresa"));
    // The loading query, the cache keys and the update on saving all use this value, so validation
    // has to come before them.
    FCodigoEmpresa = empresa;
    TnDMPowerParamTab::ValidarDado();
}

// ---------------------------------------------------------------- screen

void TVornDPTransCtbManu::ConfigurarDBGrid(Nutilform::TnGrade* grade)
{
    // Kept so that DepoisConfigurar can move the grid to its own tab.
    m_grade = grade;
    grade->SetOrdenavel(false);
    grade->SetEditavel(true);
    grade->SetPesquisaHabilitada(true);
    grade->SetPickList(kGerar, QStringLiteral("Sim=1;Não=0"));
    grade->SetLayout(QStringLiteral("align"), QStringLiteral("client"));
    grade->SetLayout(QStringLiteral("selecaoLinha"), true);
    grade->OnEstiloCelula = [](Nutilform::TnGrade& g, TField*, TnEstilo& estilo) {
        TnClientDataSet* ds = g.DataSetGrade();
        // The colour follows the Gerar value of the dataset's current record, not the set of
        // marked keys.
        if (ds && ds->FieldByName(kGerar)->AsInteger() == 1)
            estilo.corFundo = Nutilestilo::clVerdeClaro;
    };
}

// Does the base configuration first and stops there when there is no form; the tab, the totals
// panel and its grid are built only for a screen.
void TVornDPTransCtbManu::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParamTab::DepoisConfigurar(form);
    if (!form)
        return;
    auto* aba = form->CriarTabSheet(PegarTituloAba(), QStringLiteral("tsLancamentos"));
    if (m_grade)
        m_grade->SetParent(aba);
    FPanelTotal = form->CriarPainel(QStringLiteral("pnlTotal"), aba);
    Nutilform::SetAlinhamento(FPanelTotal, Nutilform::TnAlinhamento::Base);
    FPanelTotal->SetLayout(QStringLiteral("height"), 50);
    TnEstilo vermelho = Nutilestilo::Estilo(true, Nutilestilo::clVermelho);
    vermelho.tamanho = 10;
    Nutilform::CriarRotulo(form, QStringLiteral("lblTotal"), QStringLiteral("Total dos lançamentos selecionados"), QString(),
                           Nutilform::TnPosicaoRotulo::Lado, FPanelTotal)
        ->SetEstilo(vermelho);
    // The totals grid finds its dataset by the name under which the constructor registered
    // cdsTotaliza.
    Nutilform::TnGrade* total = form->CriarGrade(QStringLiteral("nDBGridTotal"), QStringLiteral("cdsTotaliza"), FPanelTotal);
    total->SetOrdenavel(false);
    total->SetPesquisaHabilitada(false);
    total->SetLayout(QStringLiteral("largura"), 290);
    total->SetLayout(QStringLiteral("height"), 39);
    total->SetLayout(QStringLiteral("align"), QStringLiteral("right"));
    // Building the screen must not count as a change by the user.
    SetTeveAlteracao(false);
}

void TVornDPTransCtbManu::nDBGridDblClick(Nutilform::TnGrade*) { OpcaoTransManual(); }

void TVornDPTransCtbManu::nDBGridKeyDown(Nutilform::TnGrade* grade, int& tecla, int shift)
{
    TnClientDataSet& ds = *nClientDataSet;
    if (tecla == kEnter && grade->Editavel() && grade->CampoAtual().compare(kGerar, Qt::CaseInsensitive) == 0) {
        // on the mark column Enter walks the columns
        QStringList visiveis;
        for (int i = 0; i < ds.FieldCount(); ++i)
            if (ds.Fields(i)->Visible)
                visiveis << ds.Fields(i)->FieldName();
        // The walk follows the dataset's field order, limited to visible fields. With all eight
        // visible, Gerar is at index 7: a shift value of 1 moves to 6, the origin, while any other
        // value gives 8, which is out of range and leaves the column as it is.
        const qsizetype i = visiveis.indexOf(kGerar) + (shift == 1 ? -1 : 1);
        if (i >= 0 && i < visiveis.size())
            grade->SetCampoAtual(visiveis.at(i));
        // The key is passed by reference; zero leaves the caller no Enter to act on, even when the
        // column did not move.
        tecla = 0;
        return;
    }
    // Enter toggles the mark only while the dataset is browsing, so it does not interfere with a
    // row being edited.
    if ((tecla == kEnter && ds.State() == dsBrowse) || tecla == kEspaco || tecla == 'S' || tecla == 'N') {
        OpcaoTransManual();
        tecla = 0;
    }
}

// ---------------------------------------------------------------- run and load

void TVornDPTransCtbManu::Executar()
{
    TnDMPowerParamTab::Executar();
    FProgresso = CriarProgresso();
    FProgresso->SetProgressoVisivel(2);
    FProgresso->SetTextoTotal(QStringLiteral("Carregando Lançamentos..."));
    // Runs on failure too. Each load writes 0 to Gerar in its rows, so marks, totals and the fixed
    // origin and date from the previous load must be dropped with it.
    const auto fim = qScopeGuard([this] {
        FProgresso->SetProgressoVisivel(0);
        FProgresso = nullptr;
        FInOperation = false;
        ReiniciarSelecao();
    });
    CarregarLancamentos();
}

// Returns the selection to empty: no marked keys, no fixed origin or date, and one totals row
// holding zeros. That row must exist, since SomarTotais edits it and actGravarExecute reads its
// difference without checking for it.
void TVornDPTransCtbManu::ReiniciarSelecao()
{
    SetTeveAlteracao(false);
    FCurrentDateLcto = QDate();
    FCurrentOriLcto.clear();
    FSelectedCount = 0;
    m_marcados.clear();
    cdsTotaliza.EmptyDataSet();
    cdsTotaliza.Append();
    cdsTotaliza.FieldByName(kTotDebito)->SetAsDecimal(Decimal());
    cdsTotaliza.FieldByName(kTotCredito)->SetAsDecimal(Decimal());
    cdsTotaliza.Post();
}

// Turns an account number into "number - description", querying the description once per company
// and account. A missing description is cached as empty text too, so it is not looked up again.
QString TVornDPTransCtbManu::TextoConta(const QVariant& conta)
{
    const qint64 numero = Nutilproduto::ParaInt64(conta);
    // The empty text is more than display: SomarTotais takes it to mean that the entry has no
    // account on that side.
    if (numero <= 0)
        return QString();
    if (!cdsCacheConta.FindKey({FCodigoEmpresa, numero})) {
        const QVariant descricao = Nutilproduto::PegarValor(
            QStringLiteral("select DESCRCONTA from PLANOESPEC where CODIGOEMPRESA = ? and CONTACTB = ?"), {FCodigoEmpresa, numero});
        cdsCacheConta.Append();
        cdsCacheConta.FieldByName(QStringLiteral("CodigoEmpresa"))->SetValue(FCodigoEmpresa);
        cdsCacheConta.FieldByName(QStringLiteral("ContaCtb"))->SetValue(numero);
        cdsCacheConta.FieldByName(QStringLiteral("DescricaoConta"))->SetAsString(descricao.toString());
        cdsCacheConta.Post();
    }
    return QString::number(numero) + QStringLiteral(" - ") + cdsCacheConta.FieldByName(QStringLiteral("DescricaoConta"))->AsString();
}

QString TVornDPTransCtbManu::ApelidoEstab(const QVariant& estab)
{
    const qint64 codigo = Nutilproduto::ParaInt64(estab);
    if (codigo <= 0)
        return QString();
    // The company is part of the key, so establishments with the same code in two companies keep
    // separate names in the cache.
    if (!cdsCacheEstab.FindKey({FCodigoEmpresa, codigo})) {
        const QVariant apelido = Nutilproduto::PegarValor(
            QStringLiteral("select APELIDOESTAB from ESTAB where CODIGOEMPRESA = ? and CODIGOESTAB = ?"), {FCodigoEmpresa, codigo});
        cdsCacheEstab.Append();
        cdsCacheEstab.FieldByName(QStringLiteral("CodigoEmpresa"))->SetValue(FCodigoEmpresa);
        cdsCacheEstab.FieldByName(QStringLiteral("CodigoEstab"))->SetValue(codigo);
        cdsCacheEstab.FieldByName(QStringLiteral("ApelidoEstab"))->SetAsString(apelido.toString());
        cdsCacheEstab.Post();
    }
    return cdsCacheEstab.FieldByName(QStringLiteral("ApelidoEstab"))->AsString();
}

void TVornDPTransCtbManu::CarregarLancamentos()
{
    TnClientDataSet& ds = *nClientDataSet;
    // Without this flag nClientDataSetAfterInsert would cancel every row appended below.
    FInOperation = true;
    // The previous load left every field except Gerar read-only, and the rows below write to all
    // of them.
    for (int i = 0; i < ds.FieldCount(); ++i)
        ds.Fields(i)->ReadOnly = false;
    ds.DisableControls();
    // Restores the grid on every way out. A row left half filled by an exception is cancelled, the
    // first row becomes current, and the fields are locked again so that the user can change Gerar
    // alone.
    const auto fim = qScopeGuard([this, &ds] {
        if (ds.State() != dsBrowse)
            ds.Cancel();
        ds.First();
        ds.EnableControls();
        FInOperation = false;
        for (int i = 0; i < ds.FieldCount(); ++i)
            ds.Fields(i)->ReadOnly = ds.Fields(i)->FieldName() != kGerar;
    });
    // The map goes both to PegarFiltroLancamentos and to the query. The filter's text lands
    // between the where clause and the order by, so it has to continue the condition or be empty.
    QVariantMap params{{QStringLiteral("pCodigoEmpresa"), FCodigoEmpresa}};
    const QString sql = QStringLiteral("select CTB.CHAVELCTOCTB, CTB.DATALCTOCTB, CTB.VALORLCTOCTB, CTB.CONTACTBDEB, "
                                       "CTB.CONTACTBCRED, CTB.CODIGOESTAB, CTB.CODIGOORIGLCTOCTB from LCTOCTB CTB "
                                       "where CTB.CODIGOEMPRESA = :pCodigoEmpresa")
                        + PegarFiltroLancamentos(params)
                        + QStringLiteral(" order by CTB.CODIGOORIGLCTOCTB, CTB.DATALCTOCTB desc");
    // the rows are read first: the account and establishment texts query the same connection
    struct TnLinha
    {
        qint64 chave;
        QDate data;
        Decimal valor;
        QVariant debito, credito, estab;
        QString origem;
    };
    std::vector<TnLinha> linhas;
    {
        // The inner block ends the cursor's life before the second loop starts its own lookups.
        auto c = ConexaoHost().ExecuteQuery(sql, params);
        while (c->Next())
            linhas.push_back({c->Value(0).toLongLong(), Nutilproduto::ParaData(c->Value(1)), Valor(*c, 2), c->Value(3),
                              c->Value(4), c->Value(5), c->Value(6).toString()});
    }
    ds.EmptyDataSet();
    for (const TnLinha& l : linhas) {
        ds.Append();
        ds.FieldByName(kChave)->SetValue(l.chave);
        ds.FieldByName(kData)->SetValue(l.data);
        ds.FieldByName(kValor)->SetAsDecimal(l.valor);
        ds.FieldByName(kDebito)->SetAsString(TextoConta(l.debito));
        ds.FieldByName(kCredito)->SetAsString(TextoConta(l.credito));
        ds.FieldByName(kEstab)->SetAsString(ApelidoEstab(l.estab));
        ds.FieldByName(kOrigem)->SetAsString(l.origem);
        ds.FieldByName(kGerar)->SetAsInteger(0);
        ds.Post();
        if (FProgresso)
            FProgresso->IncProgressoTotal();
    }
}

// ---------------------------------------------------------------- marking

void TVornDPTransCtbManu::OpcaoTransManual()
{
    // Flips the mark of the current row, for the double click and the keyboard alike. The rules
    // are not checked here; they run inside SetAsInteger through the field's change handler.
    TnClientDataSet& ds = *nClientDataSet;
    if (!ds.Active() || ds.IsEmpty())
        return;
    TField* gerar = ds.FieldByName(kGerar);
    const int novo = gerar->AsInteger() == 1 ? 0 : 1;
    ds.Edit();
    gerar->SetAsInteger(novo);
    // The change handler cancels the edit when it refuses the mark, so there may be nothing left
    // to post.
    if (ds.State() == dsEdit)
        ds.Post();
}

void TVornDPTransCtbManu::nClientDataSetAfterInsert(TnClientDataSet* ds)
{
    // Rows come from the load alone; one the user tries to insert is dropped at once.
    if (!FInOperation)
        ds->Cancel();
}

void TVornDPTransCtbManu::nClientDataSetAfterPost(TnClientDataSet*)
{
    // Posts made by the load do not count as pending changes.
    if (!FInOperation)
        SetTeveAlteracao(true);
}

// Applies a mark or its removal to the selection state. It returns before touching the totals in
// each case it refuses or ignores, so the set of keys and the sums move together.
void TVornDPTransCtbManu::nClientDataSetGerarChange(TField* campo)
{
    if (FInOperation)
        return;
    TnClientDataSet& ds = *nClientDataSet;
    const qint64 chave = ds.FieldByName(kChave)->AsLargeInt();
    const bool marcar = campo->AsInteger() != 0;
    // The mark already agrees with the set, as when 1 is written to a marked row; going on would
    // add its value to the totals twice.
    if (marcar == m_marcados.contains(chave))
        return;
    const QString origem = ds.FieldByName(kOrigem)->AsString();
    const QDate data = ds.FieldByName(kData)->AsDate();
    // The first mark fixes origin and date for the whole selection. After marking an entry of 10
    // March, one of 11 March is refused, even with the same origin, until the first is unmarked.
    if (!FCurrentOriLcto.isEmpty() || FCurrentDateLcto.isValid()) {
        if (origem != FCurrentOriLcto || data != FCurrentDateLcto) {
            nMessageDlg(QStringLiteral("Não é permitido agrupar lançamentos de origens e/ou datas diferentes!"),
                        TnTipoDlg::Erro, {QStringLiteral("OK")});
            ds.Cancel();
            return;
        }
    } else {
        FCurrentOriLcto = origem;
        FCurrentDateLcto = data;
    }
    if (marcar)
        m_marcados.insert(chave);
    else
        m_marcados.remove(chave);
    FSelectedCount = int(m_marcados.size());
    SomarTotais(marcar ? 1 : -1);
    // With the last mark gone, the next one may choose another origin and date.
    if (FSelectedCount == 0) {
        FCurrentOriLcto.clear();
        FCurrentDateLcto = QDate();
    }
}

void TVornDPTransCtbManu::SomarTotais(int sinal)
{
    TnClientDataSet& ds = *nClientDataSet;
    const Decimal valor = ds.FieldByName(kValor)->AsDecimal() * Decimal(sinal);
    cdsTotaliza.Edit();
    const struct { const QString& conta; const QString& total; } lados[] = {{kDebito, kTotDebito}, {kCredito, kTotCredito}};
    for (const auto& l : lados)
        if (!ds.FieldByName(l.conta)->AsString().isEmpty()) {
            TField* total = cdsTotaliza.FieldByName(l.total);
            total->SetAsDecimal(Nutil::RoundValor(total->AsDecimal() + valor, 2));
        }
    cdsTotaliza.Post();
}

void TVornDPTransCtbManu::cdsTotalizaCalcFields(TnClientDataSet* ds)
{
    // Credit minus debit, so a surplus of debits shows as negative; saving tests only whether it
    // is zero.
    ds->FieldByName(kTotal)->SetAsDecimal(ds->FieldByName(kTotCredito)->AsDecimal() - ds->FieldByName(kTotDebito)->AsDecimal());
}

// ---------------------------------------------------------------- save and cancel

void TVornDPTransCtbManu::actGravarExecute()
{
    TnDMPowerParamTab::actGravarExecute();
    TnClientDataSet& ds = *nClientDataSet;
    if (!ds.Active())
        return;
    ds.CheckBrowseMode();
    // A set of one-sided entries is accepted once its debits equal its credits; otherwise the
    // marks stay so that the user can complete it.
    if (!cdsTotaliza.FieldByName(kTotal)->AsDecimal().IsZero()) {
        nMessageDlg(QStringLiteral("Não é permitido agrupar lançamentos com diferenças entre débito / crédito!"),
                    TnTipoDlg::Erro, {QStringLiteral("OK")});
        return;
    }
    // An empty selection also has a zero difference and would pass the check above, so it is
    // stopped here before a number is requested.
    if (m_marcados.isEmpty())
        return;
    // Taken before the filter goes on, so it is a position in the full grid.
    const int linha = ds.RecNo();
    ds.DisableControls();
    // Covers the failure path, where the filter would otherwise keep hiding the unmarked rows.
    // After a successful save the filter is already off and this only turns the controls back on.
    const auto mostrar = qScopeGuard([&ds] {
        ds.SetFiltered(false);
        ds.SetFilter(QString());
        ds.EnableControls();
    });
    ds.SetFilter(QStringLiteral("Gerar = 1"));
    ds.SetFiltered(true);
    // One number is requested for the whole selection, before the database transaction starts.
    const qint64 transacao = Vornsfuncoes_u::PegarProximaTransacao(FCodigoEmpresa, -1, -1);
    TnDMConexao& con = ConexaoHost();
    con.StartTransaction(1);
    try {
        // The filter limits the walk to marked rows, so the loop needs no test of its own.
        for (ds.First(); !ds.Eof(); ds.Next())
            con.ExecuteDirect(QStringLiteral("update LCTOCTB set TRANSCTB = :pTRANSCTB where CODIGOEMPRESA = :pCodigoEmpresa "
                                             "and CHAVELCTOCTB = :pChaveLctoCtb"),
                              {{QStringLiteral("pTRANSCTB"), transacao},
                               {QStringLiteral("pCodigoEmpresa"), FCodigoEmpresa},
                               {QStringLiteral("pChaveLctoCtb"), ds.FieldByName(kChave)->AsLargeInt()}});
        con.Commit(1);
    } catch (...) {
        // nothing was written: the grid keeps its marks and totals
        if (con.InTransaction(1))
            con.RollBack(1);
        throw Exception(QStringLiteral("Problemas ao salvar transação!"));
    }
    // the saved rows leave the grid
    while (!ds.IsEmpty())
        ds.Delete();
    // Removed before the count below, which has to see the remaining rows and not an empty
    // filtered view.
    ds.SetFiltered(false);
    ds.SetFilter(QString());
    ReiniciarSelecao();
    // Keeps the user near the old position. Having saved 5 of 10 rows from row 8, the grid goes to
    // row 5, the last one left.
    if (ds.RecordCount() > 0)
        ds.SetRecNo(qMin(linha, ds.RecordCount()));
}

// Drops the edit in progress and then loads everything again, which clears all the marks, not just
// the latest.
void TVornDPTransCtbManu::actCancelarExecute()
{
    TnDMPowerParamTab::actCancelarExecute();
    nClientDataSet->Cancel();
    Executar();
}
