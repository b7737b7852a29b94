// Person accounts with opening balances, written together in one transaction.
#include "core/plan/VornDPCriarContaPessoaSaldo_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/core/Nutil_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/NDMContaCtbPessoa_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QDateTime>
#include <QHash>
#include <QScopeGuard>

namespace {
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kEstab = QStringLiteral("pCodigoEstab");
const QString kPessoa = QStringLiteral("pPessoa");
const QString kTipoPessoa = QStringLiteral("pTipoPessoa");
const QString kTipoLancamento = QStringLiteral("pTipoLancamento");
// Each entry pairs a caption with the code stored in TIPOLANCAMENTO. The same text feeds the
// parameter, the field and the grid column, so a type added here reaches all three.
const QString kTiposLancamento = QStringLiteral("Normal=LN;Societário=LS;Fiscal=LF");

const QString kGerar = QStringLiteral("Gerar");
const QString kConta = QStringLiteral("ContaCtb");
const QString kDescricao = QStringLiteral("DescrConta");
const QString kInscr = QStringLiteral("InscrFederal");
const QString kSequencia = QStringLiteral("Sequencia");
const QString kNatureza = QStringLiteral("NaturezaSaldo");
const QString kSaldo = QStringLiteral("SaldoCtb");
const QString kCodigoPessoa = QStringLiteral("CodigoPessoa");
const QString kTipo = QStringLiteral("TipoLancamento");
// Compared as exact text when rows are saved and coloured; kGerar never holds anything but this or
// kNao.
const QString kSim = QStringLiteral("Sim");
const QString kNao = QStringLiteral("Não");
constexpr int kVerde = Nutilestilo::RGB(0, 128, 0);

// Refreshed after a save, since that adds accounts to the chart and rows to the opening balances.
const QString kClassesAtualizadas[] = {QStringLiteral("TVornDMPlanoEspec"), QStringLiteral("TVornDMImplSaldoCtb"),
                                       QStringLiteral("TVornDCPlanoEspec"), QStringLiteral("TVornDCImplSaldoCtb")};

// Blank or non-numeric text gives 0, which Executar refuses for company and branch.
int Inteiro(TnpqPowerParam& p, const QString& alias)
{
    return p.Param(alias).GetAsString().trimmed().toInt();
}
} // namespace

// The fields must exist before LigarEventos, which looks up the mark and balance fields to attach
// its handler.
TVornDPCriarContaPessoaSaldo::TVornDPCriarContaPessoaSaldo()
{
    CaptionProcesso = QStringLiteral("Criar Contas Clientes e Fornecedores com Saldo");
    Menu.categoria = QStringLiteral("15 Utilitários\\100 Plano de Contas");
    Menu.caption = CaptionProcesso;
    Menu.indice = 150;
    Menu.separador = true;
    using T = TnTipoParam;
    // The person list is the one parameter that is not required; it goes to the account module as
    // typed.
    npqPowerParam.Add({
        TnDefParam(kEmpresa, QString(), T::Inteiro).Dicionario(QStringLiteral("CodigoEmpresa")).Requerido()
            .Hint(QStringLiteral("Informe a empresa que deseja criar as contas contábeis de clientes e fornecedores")),
        TnDefParam(kEstab, QString(), T::Inteiro).Dicionario(QStringLiteral("CodigoEstab")).Requerido()
            .Hint(QStringLiteral("Informe a filial que deseja incluir os saldos das contas contábeis de clientes e fornecedores")),
        TnDefParam(kPessoa, QStringLiteral("Cliente / Fornecedor"), T::MultiSelecao).Dicionario(QStringLiteral("CODIGOPESSOA"))
            .MultiSelecao().Hint(QStringLiteral("Informe a pessoa que deseja criar as contas contábeis")),
        TnDefParam(kTipoPessoa, QStringLiteral("Tipo Contas Contábeis"), T::Combo)
            .Itens(QStringLiteral("Clientes=1;Fornecedores=2;")).Requerido()
            .Hint(QStringLiteral("Selecione o tipo de contas que deseja criar: clientes ou fornecedores")),
        TnDefParam(kTipoLancamento, QStringLiteral("Tipo do Lançamento"), T::Combo, QStringLiteral("LN"))
            .Itens(kTiposLancamento).Requerido()
            .Hint(QStringLiteral("Informe o tipo do lançamento a buscar da implantação de saldos")),
    });
    CriarCampos();
    LigarEventos();
    SetAutoSizeField(kDescricao);
    SetTeveAlteracao(false);
}

TVornDPCriarContaPessoaSaldo::~TVornDPCriarContaPessoaSaldo() = default;

// Builds the in-memory table behind the grid. A row is one person of the chosen type, with an
// account code of 0 while there is none yet.
void TVornDPCriarContaPessoaSaldo::CriarCampos()
{
    TnClientDataSet& ds = *nClientDataSet;
    ds.Name = QStringLiteral("Novas Contas Contábeis com Saldo");
    // Three characters hold both possible marks, "Sim" and "Não".
    ds.AddField(kGerar, ftString, 3)->Dicionario = QStringLiteral("DICSIMNAO");
    ds.AddField(kConta, ftLargeint)->DisplayLabel = QStringLiteral("Conta Contábil");
    ds.AddField(kDescricao, ftString, 50)->DisplayLabel = QStringLiteral("Descrição");
    ds.AddField(kInscr, ftString, 18)->DisplayLabel = QStringLiteral("Inscrição Federal");
    ds.AddField(kSequencia, ftSmallint)->DisplayLabel = QStringLiteral("Seq.");
    TField* natureza = ds.AddField(kNatureza, ftSmallint);
    natureza->DisplayLabel = QStringLiteral("Natureza Saldo");
    // The sign is the stored value: 1 for debit, -1 for credit, as in NATUREZASALDO.
    natureza->Items = QStringList{QStringLiteral("Débito=1"), QStringLiteral("Crédito=-1")};
    TField* saldo = ds.AddField(kSaldo, ftFMTBcd, 2, false, 16);
    saldo->DisplayLabel = QStringLiteral("Valor Saldo");
    saldo->DisplayFormat = QStringLiteral("#,##0.00");
    // Hidden from the user, but Gravar needs it to tell the module whose account is to be created.
    ds.AddField(kCodigoPessoa, ftInteger)->Visible = false;
    TField* tipo = ds.AddField(kTipo, ftString, 2);
    tipo->DisplayLabel = QStringLiteral("Tipo do Lançamento");
    tipo->Items = kTiposLancamento.split(QLatin1Char(';'));
    ds.CreateDataSet();
    // The user may change only nature, balance and type. Code that fills these five fields has to
    // lift the lock first and set it again afterwards.
    for (const QString& campo : {kGerar, kConta, kDescricao, kInscr, kSequencia})
        ds.FieldByName(campo)->ReadOnly = true;
}

// The handlers tell the user's edits from the program's by FPreenchendo. Code that writes rows
// without setting it raises the change flag, and appending a row would throw.
void TVornDPCriarContaPessoaSaldo::LigarEventos()
{
    TnClientDataSet& ds = *nClientDataSet;
    // Rows come only from the search; the exception stops an insertion begun from the grid before
    // a blank row appears.
    ds.BeforeInsert = [this](TnClientDataSet*) {
        if (!FPreenchendo)
            throw Exception(QStringLiteral("Não é permitido incluir registro nesta tabela!"));
    };
    ds.AfterEdit = [this](TnClientDataSet*) {
        if (!FPreenchendo)
            SetTeveAlteracao(true);
    };
    ds.AfterPost = [this](TnClientDataSet*) {
        if (!FPreenchendo)
            SetTeveAlteracao(true);
    };
    // The change log is emptied at the end of each search, so a count of 0 means nothing differs
    // from what was loaded. With other edited rows still in the log, the flag stays up.
    ds.AfterCancel = [this](TnClientDataSet* d) {
        if (d->ChangeCount() == 0)
            SetTeveAlteracao(false);
    };
    // a typed balance marks the row to be written; a cleared one unmarks it
    TField* gerar = ds.FieldByName(kGerar);
    // Balances loaded by the search leave through this return, so they stay marked "Não" and are
    // not written again unless the user changes them.
    ds.FieldByName(kSaldo)->OnChange = [this, gerar](TField* saldo) {
        if (FPreenchendo)
            return;
        gerar->ReadOnly = false;
        // The test is for null, not for zero: a typed 0 still marks the row. Gravar then hands the
        // person to the module but writes no balance.
        gerar->SetAsString(saldo->IsNull() ? kNao : kSim);
        gerar->ReadOnly = true;
    };
}

void TVornDPCriarContaPessoaSaldo::DepoisConfigurar(Nutilform::TnForm* form)
{
    // The base class runs first; without a form there is no grid to place and the rest is skipped.
    TnDMPowerParamTab::DepoisConfigurar(form);
    if (!form)
        return;
    auto* aba = form->CriarTabSheet(QStringLiteral("Novas Contas Contábeis com Saldo"), QStringLiteral("tsNovasContas"));
    if (auto* grade = form->Find<Nutilform::TnGrade>(QStringLiteral("nDBGrid")))
        grade->SetParent(aba);
    SetTeveAlteracao(false);
}

void TVornDPCriarContaPessoaSaldo::ConfigurarDBGrid(Nutilform::TnGrade* grade)
{
    grade->SetEditavel(true);
    grade->SetOrdenavel(false);
    grade->SetPesquisaHabilitada(true);
    grade->SetPermiteInserir(false);
    grade->SetPickList(kNatureza, QStringLiteral("Débito=1;Crédito=-1"));
    grade->SetPickList(kTipo, kTiposLancamento);
    // The same five columns that are read-only in the dataset, locked in the grid as well so that
    // no editor opens on them.
    for (const QString& campo : {kGerar, kConta, kDescricao, kInscr, kSequencia})
        grade->SetColunaSomenteLeitura(campo, true);
}

void TVornDPCriarContaPessoaSaldo::nDBGridDrawColumnCell(Nutilform::TnGrade*, TField* campo, TnEstilo& estilo)
{
    if (!campo)
        return;
    // The colour depends on the row's mark and not on the column, so a marked row is green all
    // across.
    estilo.cor = nClientDataSet->FieldByName(kGerar)->AsString() == kSim ? kVerde : Nutilestilo::clWindowText;
}

// ---------------------------------------------------------------- search

TVornDPCriarContaPessoaSaldo::TPedido TVornDPCriarContaPessoaSaldo::LerPedido()
{
    // Search and save both read the parameters through here, so both apply the same conversions.
    TPedido p;
    p.empresa = Inteiro(npqPowerParam, kEmpresa);
    p.estab = Inteiro(npqPowerParam, kEstab);
    // Only 1 means customers; any other value, blank included, becomes 2, suppliers.
    p.tipoPessoa = Inteiro(npqPowerParam, kTipoPessoa) == 1 ? 1 : 2;
    p.pessoas = npqPowerParam.Param(kPessoa).GetAsString().trimmed();
    p.tipoLancamento = npqPowerParam.Param(kTipoLancamento).GetAsString().trimmed();
    return p;
}

// Customers start on the debit side (1), suppliers on the credit side (-1). It uses the type kept
// by the last search, so changing the parameter afterwards does not alter the rows on screen.
int TVornDPCriarContaPessoaSaldo::NaturezaPadrao() const { return FTipoPessoa == 1 ? 1 : -1; }

// The module is created once and kept, because Gravar goes on drawing accounts from the reserve
// made here. The reserve and the list are therefore cleared before being generated, or a second
// search would add to the first.
void TVornDPCriarContaPessoaSaldo::PrepararModulo(const TPedido& p)
{
    if (!FModulo)
        FModulo = std::make_unique<TnDMContaCtbPessoa>();
    FModulo->CriarListaPessoa(p.pessoas);
    // The company has to be set before the reserve and the list are generated, as neither of those
    // calls receives it.
    FModulo->SetCodigoEmpresa(p.empresa);
    FModulo->LimparReservaContaCtb();
    FModulo->GerarReservaContaCtb();
    FModulo->LimparListaContaCtb();
    FModulo->GerarListaContaCtb(p.tipoPessoa);
}

void TVornDPCriarContaPessoaSaldo::Executar()
{
    TnDMPowerParamTab::Executar();
    const TPedido p = LerPedido();
    if (p.empresa == 0)
        throw EnParam(kEmpresa, QStringLiteral("Código da empresa inválido!"));
    if (p.estab == 0)
        throw EnParam(kEstab, QStringLiteral("Código da filial inválido!"));
    // Both classifications are demanded whichever type was chosen: a search for customers also
    // stops when the supplier one is blank. An empty result means the company has no configuration
    // row.
    const QVariantList classif = Nutilproduto::PegarLinha(
        QStringLiteral("select CLASSIFCLIENTE, CLASSIFFORNEC from CFGPLANOESPEC where CODIGOEMPRESA = ?"), {p.empresa});
    if (classif.isEmpty() || classif[0].toString().trimmed().isEmpty())
        throw Exception(QStringLiteral("Não foi encontrada a classificação para contas clientes na configuração do plano de contas da "
                                       "empresa!"));
    if (classif[1].toString().trimmed().isEmpty())
        throw Exception(QStringLiteral("Não foi encontrada a classificação para contas fornecedores na configuração do plano de "
                                       "contas da empresa!"));
    Preencher(p);
}

void TVornDPCriarContaPessoaSaldo::Preencher(const TPedido& p)
{
    TnClientDataSet& ds = *nClientDataSet;
    // Progress is shown only when a form is there to show it.
    if (Form())
        CriarProgresso();
    SetProgressoTotal(0, p.tipoPessoa == 1 ? QStringLiteral("Criando lista de clientes com saldo...")
                                           : QStringLiteral("Criando lista de fornecedores com saldo..."));
    ds.DisableControls();
    // Set before the first row is touched, so that the handlers neither refuse the appended rows
    // nor count them as user changes.
    FPreenchendo = true;
    // Runs on every way out, exceptions included; otherwise a failed search would leave the grid
    // frozen and the five fields writable.
    auto fim = qScopeGuard([&] {
        SetProgresso(nullptr);
        FPreenchendo = false;
        for (const QString& campo : {kGerar, kConta, kDescricao, kInscr, kSequencia})
            ds.FieldByName(campo)->ReadOnly = true;
        // Makes the loaded rows the starting point, so ChangeCount in the cancel handler counts
        // only what the user does from here on.
        ds.MergeChangeLog();
        ds.EnableControls();
    });
    // Stays false until the last row is in, so a search that fails halfway cannot be saved.
    FPesquisou = false;
    // Must come before the loop below, where NaturezaPadrao reads it.
    FTipoPessoa = p.tipoPessoa;
    PrepararModulo(p);

    struct TSaldoLido { int natureza; QVariant valor; };
    // Balances already on file by account, for the chosen branch and type in currency 0. Reading
    // them in one query avoids a query per person.
    QHash<qint64, TSaldoLido> saldos;
    {
        auto c = ConexaoHost().ExecuteQuery(QStringLiteral("select CONTACTB, NATUREZASALDO, VALORSALDO from IMPLSALDOCTB where "
                                                           "CODIGOEMPRESA = :e and CODIGOESTAB = :s and CODIGOMOEDA = 0 and "
                                                           "TIPOLANCAMENTO = :t"),
                                            {{QStringLiteral("e"), p.empresa}, {QStringLiteral("s"), p.estab},
                                             {QStringLiteral("t"), p.tipoLancamento}});
        while (c->Next())
            saldos.insert(c->Value(0).toLongLong(),
                          {c->Value(1).toInt(), Nutil::RoundValor(Decimal::FromVariant(c->Value(2)), 2).ToVariant()});
    }

    for (const QString& campo : {kGerar, kConta, kDescricao, kInscr, kSequencia})
        ds.FieldByName(campo)->ReadOnly = false;
    ds.SetIndexFieldNames(QString());
    ds.EmptyDataSet();
    for (const TnDMContaCtbPessoa::TLinha& l : FModulo->Lista()) {
        ds.Append();
        ds.FieldByName(kGerar)->SetAsString(kNao);
        ds.FieldByName(kConta)->SetValue(l.conta);
        ds.FieldByName(kDescricao)->SetAsString(FModulo->PegarNomePessoa(l.pessoa).left(50));
        ds.FieldByName(kInscr)->SetAsString(FModulo->PegarInscrFederal(l.pessoa).left(18));
        ds.FieldByName(kSequencia)->SetAsInteger(FModulo->PegarSequencia(l.pessoa));
        ds.FieldByName(kCodigoPessoa)->SetAsInteger(l.pessoa);
        ds.FieldByName(kTipo)->SetAsString(p.tipoLancamento);
        ds.FieldByName(kNatureza)->SetAsInteger(NaturezaPadrao());
        // Code 0 means the person has no account yet, so there is no balance to look for.
        const auto it = l.conta != 0 ? saldos.constFind(l.conta) : saldos.cend();
        if (it != saldos.cend()) {
            ds.FieldByName(kSaldo)->SetValue(it->valor);
            // The nature on file replaces the default set above: a customer whose saved balance is
            // on the credit side shows -1, not 1.
            ds.FieldByName(kNatureza)->SetAsInteger(it->natureza);
        }
        ds.Post();
        IncProgressoTotal();
    }
    // Sorted only after loading, so rows are not rearranged while being appended.
    ds.SetIndexFieldNames(kDescricao);
    ds.First();
    FPesquisou = true;
}

// ---------------------------------------------------------------- cancel and save

void TVornDPCriarContaPessoaSaldo::actCancelarExecute()
{
    TnClientDataSet& ds = *nClientDataSet;
    // An edit still open is dropped first, as the loop below moves between rows and would
    // otherwise carry it along.
    if (ds.State() == dsEdit || ds.State() == dsInsert)
        ds.Cancel();
    for (int linha = ds.RecordCount(); linha >= 1; --linha) {
        ds.SetRecNo(linha);
        ds.Edit();
        ds.FieldByName(kNatureza)->SetAsInteger(NaturezaPadrao());
        // Clearing the balance fires its change handler, which puts the mark back to "Não"; that
        // is what keeps the row out of a later save.
        ds.FieldByName(kSaldo)->Clear();
        ds.Post();
    }
    // Has to come last, because each Post above raised the flag again.
    SetTeveAlteracao(false);
}

// Opening balances are dated the day before the first fiscal year starts: a start on 1 January
// gives 31 December. Without a valid start date the save stops.
QDate TVornDPCriarContaPessoaSaldo::DataSaldo(int empresa) const
{
    const QDate inicio = Nutilproduto::ParaData(
        Nutilproduto::PegarValor(QStringLiteral("select DATAINICIALEXERC from CFGEMPRESACTB where CODIGOEMPRESA = ?"), {empresa}));
    if (!inicio.isValid())
        throw Exception(QStringLiteral("Não foi possível encontrar a configuração da empresa na contabilidade!"));
    return inicio.addDays(-1);
}

// Works in two passes inside the caller's transaction: the first settles accounts and removes old
// balances, the second inserts the new ones. Answers the names of the people for whom no account
// was available.
QStringList TVornDPCriarContaPessoaSaldo::Gravar(const TPedido& p, const QDate& data)
{
    TnClientDataSet& ds = *nClientDataSet;
    TnDMConexao& con = ConexaoHost();
    QStringList semReserva;
    std::vector<TSaldo> novos;
    // Writing the account code does not move a row, since the order is by description; going by
    // record number therefore visits each row once.
    for (int linha = 1; linha <= ds.RecordCount(); ++linha) {
        ds.SetRecNo(linha);
        if (ds.FieldByName(kGerar)->AsString() != kSim)
            continue;
        qint64 conta = ds.FieldByName(kConta)->AsLargeInt();
        if (conta == 0) {
            conta = FModulo->PegarNovaContaEspec(FTipoPessoa);
            if (conta != 0) {
                // Keeps the program's own edit from raising the change flag; the guard lowers it
                // again when this block ends, even if the Post throws.
                FPreenchendo = true;
                auto ligar = qScopeGuard([&] { FPreenchendo = false; });
                TField* campo = ds.FieldByName(kConta);
                campo->ReadOnly = false;
                ds.Edit();
                campo->SetValue(conta);
                ds.Post();
                campo->ReadOnly = true;
            }
        }
        if (conta == 0) {
            // A person without a reserved account is set aside and the others go on; the caller
            // names them after the commit.
            semReserva << ds.FieldByName(kDescricao)->AsString();
            continue;
        }
        // Comes before the zero test, so a marked row with a zero balance still has its person
        // handed to the module.
        FModulo->AddPessoa(ds.FieldByName(kCodigoPessoa)->AsInteger(), FTipoPessoa, conta);
        const Decimal valor = Decimal::FromVariant(ds.FieldByName(kSaldo)->Value());
        if (valor.IsZero())
            continue;
        const QString tipo = ds.FieldByName(kTipo)->AsString().trimmed();
        // Delete plus insert replaces a balance already on file. The type is the row's own, not
        // the parameter's: a row changed from LN to LF replaces the LF balance and leaves the LN
        // one.
        con.ExecuteDirect(QStringLiteral("delete from IMPLSALDOCTB where CODIGOEMPRESA = :e and CODIGOESTAB = :s and CODIGOMOEDA = 0 "
                                         "and CONTACTB = :c and TIPOLANCAMENTO = :t"),
                          {{QStringLiteral("e"), p.empresa}, {QStringLiteral("s"), p.estab}, {QStringLiteral("c"), conta},
                           {QStringLiteral("t"), tipo}});
        novos.push_back({conta, ds.FieldByName(kNatureza)->AsInteger(), Nutil::RoundValor(valor, 2).ToVariant(), tipo});
    }
    // Accounts come before balances, so that the rows inserted below refer to accounts already
    // created. This is why the balances wait in a list.
    FModulo->CriarContaCtb();
    // Taken once, so all rows of one save carry the same time.
    const QDateTime agora = QDateTime::currentDateTime();
    for (const TSaldo& s : novos)
        con.ExecuteDirect(QStringLiteral("insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, CONTACTB, DATASALDO, "
                                         "NATUREZASALDO, VALORSALDO, TIPOLANCAMENTO, ORIGEMDADO, CODIGOUSUARIO, DATAHORAIMPLSALDOCTB) "
                                         "values (:e, :s, 0, :c, :d, :n, :v, :t, 2, :u, :h)"),
                          {{QStringLiteral("e"), p.empresa}, {QStringLiteral("s"), p.estab}, {QStringLiteral("c"), s.conta},
                           {QStringLiteral("d"), data}, {QStringLiteral("n"), s.natureza}, {QStringLiteral("v"), s.valor},
                           {QStringLiteral("t"), s.tipoLancamento}, {QStringLiteral("u"), Nutilsessao::CodigoUsuario()},
                           {QStringLiteral("h"), agora}});
    return semReserva;
}

void TVornDPCriarContaPessoaSaldo::actGravarExecute()
{
    TnClientDataSet& ds = *nClientDataSet;
    // Posts the edit still open in the grid, so the value typed last is saved too.
    ds.CheckBrowseMode();
    if (!FPesquisou || !FModulo)
        throw Exception(QStringLiteral("Execute o processo antes de gravar os dados!"));
    if (!ds.Active() || ds.IsEmpty())
        return;
    const TPedido p = LerPedido();
    // Read before the transaction starts, so a missing configuration stops the save with nothing
    // to undo.
    const QDate data = DataSaldo(p.empresa);
    // Drops the people listed by the search; Gravar puts back only the marked ones, and the
    // reserve of accounts stays.
    FModulo->LimparListaContaCtb();

    QStringList semReserva;
    TnDMConexao& con = ConexaoHost();
    ds.DisableControls();
    auto fim = qScopeGuard([&] {
        ds.EnableControls();
        ds.First();
        SetTeveAlteracao(false);
    });
    con.StartTransaction(1);
    try {
        semReserva = Gravar(p, data);
        con.Commit(1);
    } catch (...) {
        // A failed commit may already have ended the transaction, hence the test before rolling
        // back. The error then goes on to the caller.
        if (con.InTransaction(1))
            con.RollBack(1);
        throw;
    }
    // Shown after the commit, so the transaction is not held open while the dialog waits. The
    // people listed were skipped; the others are already saved.
    if (!semReserva.isEmpty()) {
        const QString texto = FTipoPessoa == 1
            ? QStringLiteral("Não foi possível gravar os saldos para os clientes abaixo. Pois não foi encontrada uma reserva de conta "
                             "cliente, para maiores informações verifique a ajuda (F1).")
            : QStringLiteral("Não foi possível gravar os saldos para os fornecedores abaixo. Pois não foi encontrada uma reserva de "
                             "conta fornecedor, para maiores informações verifique a ajuda (F1).");
        nMessageDlg(texto + QLatin1Char('\n') + semReserva.join(QLatin1Char('\n')), TnTipoDlg::Aviso, {QStringLiteral("Ok")});
    }
    nShowMessage(QStringLiteral("Operação concluída com sucesso!"));
    for (const QString& classe : kClassesAtualizadas)
        Nutilform::AtualizarDM(classe, nullptr, p.empresa);
}
