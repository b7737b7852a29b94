// Correction of the entry type of listed posted entries.
#include "core/processing/VornDPCorrigirTipoLcto_U.h"

#include "core/processing/VornAlterarDadosLctoCtb_U.h"
#include "posting/VornDMLctoCtb_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NGrade_U.h"
#include "host/framework/NMapParams_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QScopeGuard>

namespace {
// Lists posted entries that match the parameters in a grid where only the type can be edited, and
// writes the changed types to LCTOCTB in one transaction. Executar builds the query with Filtro
// and loads the rows, a user's edit marks its row in the field Alterado, and actGravarExecute
// updates the marked rows and loads the list again. FManutencao tells the dataset events whether
// code or the user is changing rows: while it is true, inserts are allowed and nothing is marked
// automatically. Code that changes rows under it must therefore set the mark itself.
const QString kAlterado = QStringLiteral("Alterado");
const QString kChave = QStringLiteral("ChaveLctoCTB");
const QString kTipo = QStringLiteral("TipoLancamento");
const QString kTipos = QStringLiteral("Lançamento Normal=LN;Lançamento Societário=LS;Lançamento Fiscal=LF");
// Red sits in the lowest byte, green in the second and blue in the third, so green 128 gives 128 *
// 256 = 32768.
constexpr int kVerde = 32768;                       // red 0, green 128, blue 0
constexpr int kCinza = 226 | (226 << 8) | (226 << 16);   // read-only columns

// The parameters as the query reads them.
struct TMapParamsTipo : TnFieldMap
{
    // The quoted names are the link to the parameters and must match those declared in the
    // constructor.
    TnCampoMapa pCodigoEmpresa{this, "pCodigoEmpresa"};
    TnCampoMapa pDataInicial{this, "pDataInicial"};
    TnCampoMapa pDataFinal{this, "pDataFinal"};
    TnCampoMapa pContaCtb{this, "pContaCtb"};
    TnCampoMapa pCodigoEstab{this, "pCodigoEstab"};
    TnCampoMapa pValorMin{this, "pValorMin"};
    TnCampoMapa pValorMax{this, "pValorMax"};
    TnCampoMapa pChaveInicial{this, "pChaveInicial"};
    TnCampoMapa pChaveFinal{this, "pChaveFinal"};
    TnCampoMapa pTransCtbInicial{this, "pTransCtbInicial"};
    TnCampoMapa pTransCtbFinal{this, "pTransCtbFinal"};
    TnCampoMapa pNumDocumento{this, "pNumDocumento"};
    TnCampoMapa pTipoLancamento{this, "pTipoLancamento"};
    TnCampoMapa pCodigoHistCtb{this, "pCodigoHistCtb"};
    TnCampoMapa pComplementoHist{this, "pComplementoHist"};
    TnCampoMapa pCodigoOrigLctoCtb{this, "pCodigoOrigLctoCtb"};
    TnCampoMapa pCodigoLoteCtb{this, "pCodigoLoteCtb"};
    TnCampoMapa pCodigoUsuario{this, "pCodigoUsuario"};
};

// The grid's row as the query and the save read it.
struct TMapDados : TnFieldMap
{
    // These names must match the fields made in CriarCampos. The aliases in the SQL play no part
    // in it, since Executar reads the cursor by position.
    TnCampoMapa Alterado{this, "Alterado"};
    TnCampoMapa ChaveLctoCTB{this, "ChaveLctoCTB"};
    TnCampoMapa Data{this, "Data"};
    TnCampoMapa ContaCredito{this, "ContaCredito"};
    TnCampoMapa ContaDebito{this, "ContaDebito"};
    TnCampoMapa Origem{this, "Origem"};
    TnCampoMapa Valor{this, "Valor"};
    TnCampoMapa TipoLancamento{this, "TipoLancamento"};
};

using VornAlterarDadosLcto::FiltroTextos;
} // namespace

TVornDPCorrigirTipoLcto::TVornDPCorrigirTipoLcto()
{
    Menu.categoria = QStringLiteral("05 Utilitários\\100 Lançamentos");
    Menu.caption = QStringLiteral("Corrigir Tipo dos Lançamentos Contábeis");
    Menu.indice = 20;
    CaptionProcesso = Menu.caption;
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(QStringLiteral("pCodigoEmpresa"), QString(), T::Inteiro).Dicionario(QStringLiteral("CodigoEmpresa")).Requerido(),
        TnDefParam(QStringLiteral("pDataInicial"), QStringLiteral("Data Inicial"), T::Data).Requerido(),
        TnDefParam(QStringLiteral("pDataFinal"), QStringLiteral("Data Final"), T::Data).Requerido(),
        TnDefParam(QStringLiteral("pContaCtb"), QString(), T::MultiSelecao).Dicionario(QStringLiteral("ContaCtb")).MultiSelecao(),
        TnDefParam(QStringLiteral("pCodigoEstab"), QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoEstab")).MultiSelecao(),
        TnDefParam(QStringLiteral("pValorMin"), QStringLiteral("Valor Mínimo"), T::Numerico),
        TnDefParam(QStringLiteral("pValorMax"), QStringLiteral("Valor Máximo"), T::Numerico),
        TnDefParam(QStringLiteral("pChaveInicial"), QStringLiteral("Sequência Inicial"), T::Inteiro),
        TnDefParam(QStringLiteral("pChaveFinal"), QStringLiteral("Sequência Final"), T::Inteiro),
        TnDefParam(QStringLiteral("pTransCtbInicial"), QStringLiteral("Transação Inicial"), T::Inteiro)
            .Hint(QStringLiteral("Informe a transação inicial")),
        TnDefParam(QStringLiteral("pTransCtbFinal"), QStringLiteral("Transação Final"), T::Inteiro)
            .Hint(QStringLiteral("Informe a transação final")),
        TnDefParam(QStringLiteral("pNumDocumento"), QStringLiteral("Número Documento"), T::LinkConsulta)
            .Link(QStringLiteral("TVornDCLctoCtb"), QStringLiteral("NUMERODCTO")),
        TnDefParam(QStringLiteral("pTipoLancamento"), QStringLiteral("Tipo Lançamento"), T::CheckList)
            .Itens(QStringLiteral("Normal=LN;Societário=LS;Fiscal=LF")).MultiSelecao()
            .Hint(QStringLiteral("Informe o tipo do lançamento para o controle dos saldos")),
        TnDefParam(QStringLiteral("pCodigoHistCtb"), QString(), T::MultiSelecao).Dicionario(QStringLiteral("CODIGOHISTCTB")).MultiSelecao(),
        TnDefParam(QStringLiteral("pComplementoHist"), QStringLiteral("Complemento Histórico")),
        TnDefParam(QStringLiteral("pCodigoOrigLctoCtb"), QString(), T::MultiSelecao)
            .Dicionario(QStringLiteral("CodigoOrigLctoCtb")).MultiSelecao(),
        TnDefParam(QStringLiteral("pCodigoLoteCtb"), QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoLoteCtb")).MultiSelecao(),
        TnDefParam(QStringLiteral("pCodigoUsuario"), QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoUsuario")).MultiSelecao(),
    });
    // headless runs reach the change of all rows by name too
    npqPowerParam.AddAction(QStringLiteral("actAlterarTodos"), [this](TnAction&) { actAlterarTodos(); });
    // Created after the parameters have been declared. ValidarDado, Filtro and actGravarExecute
    // each call Carregar on it before they read a value.
    FParametros = std::make_unique<TMapParams>(npqPowerParam);
    CriarCampos();
    LigarEventos();
    SetTeveAlteracao(false);
}

TVornDPCorrigirTipoLcto::~TVornDPCorrigirTipoLcto() = default;

void TVornDPCorrigirTipoLcto::CriarCampos()
{
    TnClientDataSet& ds = *nClientDataSet;
    // The row's mark: 0 as loaded, 1 once its type was changed. It decides the colour in the grid,
    // which rows the change of all leaves alone and which rows are saved.
    ds.AddField(kAlterado, ftInteger)->Visible = false;
    // The key is held as a double and cast back to qint64 for the update. That is exact for whole
    // numbers up to 2^53 = 9007199254740992.
    ds.AddField(kChave, ftFloat)->DisplayLabel = QStringLiteral("Chave");
    ds.AddField(QStringLiteral("Data"), ftDate)->DisplayLabel = QStringLiteral("Data Lançamento");
    ds.AddField(QStringLiteral("ContaCredito"), ftFloat)->DisplayLabel = QStringLiteral("Crédito");
    ds.AddField(QStringLiteral("ContaDebito"), ftFloat)->DisplayLabel = QStringLiteral("Débito");
    ds.AddField(QStringLiteral("Origem"), ftString, 2);
    TField* valor = ds.AddField(QStringLiteral("Valor"), ftFloat);
    valor->DisplayFormat = QStringLiteral("#,##0.00");
    TField* tipo = ds.AddField(kTipo, ftString, 2);
    tipo->DisplayLabel = QStringLiteral("Tipo");
    // Each item pairs a caption with the two-letter code that the field holds, as in "Lançamento
    // Fiscal=LF".
    tipo->Items = kTipos.split(QLatin1Char(';'));
    ds.CreateDataSet();
    // Alterado stays writable along with the type because BeforePost sets it during a user's edit.
    for (int i = 0; i < ds.FieldCount(); ++i)
        ds.Fields(i)->ReadOnly = ds.Fields(i)->FieldName() != kTipo && ds.Fields(i)->FieldName() != kAlterado;
}

void TVornDPCorrigirTipoLcto::LigarEventos()
{
    TnClientDataSet& ds = *nClientDataSet;
    // rows come from the query only
    ds.BeforeInsert = [this](TnClientDataSet*) {
        if (!FManutencao)
            Abort();
    };
    // The mark is set before the post, so it is stored together with the new type and needs no
    // second edit. It does not compare values: a row posted with the type it already had is marked
    // and saved too.
    ds.BeforePost = [this](TnClientDataSet* d) {
        if (!FManutencao)
            d->FieldByName(kAlterado)->SetAsInteger(1);
    };
    // Loading and the change of all post many rows under FManutencao and set the changed state
    // once at their end.
    ds.AfterPost = [this](TnClientDataSet*) {
        if (!FManutencao)
            SetTeveAlteracao(true);
    };
}

// Without a form there is nothing to arrange; the action added in the constructor still serves
// such runs.
void TVornDPCorrigirTipoLcto::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParamTab::DepoisConfigurar(form);
    if (!form)
        return;
    auto* aba = form->CriarTabSheet(QStringLiteral("Lançamentos"), QStringLiteral("tsLancamentos"));
    // m_grade is set by ConfigurarDBGrid, so the grid moves to the tab only if that ran before.
    if (m_grade)
        m_grade->SetParent(aba);
    Nutilform::CriarToolButtonAcao(form, QStringLiteral("actAlterarTodos"), QStringLiteral("Alterar Todos"),
                                   QStringLiteral("Alterar Todos os Lançamentos de uma só vez"), QStringLiteral("Ctrl+A"), 0,
                                   [this](TnAction&) { actAlterarTodos(); });
    SetTeveAlteracao(false);
}

// Keeps the grid for DepoisConfigurar and locks its columns except the type: for "Valor" the test
// nome != kTipo is true, so that column is read-only.
void TVornDPCorrigirTipoLcto::ConfigurarDBGrid(Nutilform::TnGrade* grade)
{
    m_grade = grade;
    grade->SetEditavel(true);
    for (int i = 0; i < nClientDataSet->FieldCount(); ++i) {
        const QString nome = nClientDataSet->Fields(i)->FieldName();
        grade->SetColunaSomenteLeitura(nome, nome != kTipo);
    }
}

// The mark is taken from the dataset's current row, so the colours are right only while the
// dataset stands on the row being drawn. A changed row gets green bold text in all its cells.
// Cells outside the type column are bold on grey in any case, which leaves the type of an
// unchanged row in the default style.
void TVornDPCorrigirTipoLcto::nDBGridDrawColumnCell(Nutilform::TnGrade*, TField* campo, TnEstilo& estilo)
{
    if (!campo)
        return;
    if (nClientDataSet->FieldByName(kAlterado)->AsInteger() == 1) {
        estilo.negrito = true;
        estilo.cor = kVerde;
    }
    if (campo->FieldName() != kTipo) {
        estilo.negrito = true;
        estilo.corFundo = kCinza;
    }
}

void TVornDPCorrigirTipoLcto::ValidarDado()
{
    TnDMPowerParamTab::ValidarDado();
    FParametros->Carregar();
    auto& p = FParametros->Mapa<TMapParamsTipo>();
    const QDate inicial = p.pDataInicial->AsDate();
    const QDate final_ = p.pDataFinal->AsDate();
    // Equal dates pass, so a single day can be listed.
    if (final_ < inicial)
        throw Exception(QStringLiteral("A data inicial deve ser menor que a data final!"));
    TnUtilOpcaoIFRS& ifrs = ControleOpcaoIFRS();
    // The company has to be set before the option is asked for, as the getters take no company of
    // their own.
    ifrs.SetCodigoEmpresa(int(p.pCodigoEmpresa->AsLargeInt()));
    // A company that has not opted, or whose option date is not valid, is not limited by this
    // check.
    if (ifrs.GetEhOptanteIFRS() && ifrs.GetDATAOPCAO().isValid() && ifrs.GetDATAOPCAO() < final_)
        throw Exception(QStringLiteral("A data final deve ser menor que a data da opção pelo IFRS!"));
}

// Returns the conditions as SQL text and collects their values in params. The text continues an
// existing where clause, which is why Executar starts it with "where 1 = 1".
QString TVornDPCorrigirTipoLcto::Filtro(QVariantMap& params)
{
    // Loaded again here because Executar also runs after a save or a cancel, and those paths do
    // not go through ValidarDado.
    FParametros->Carregar();
    auto& p = FParametros->Mapa<TMapParamsTipo>();
    QString f = FiltroIgual(QStringLiteral("L.CODIGOEMPRESA"), p.pCodigoEmpresa->Value(), params)
        + FiltroEntre(QStringLiteral("L.DATALCTOCTB"), p.pDataInicial->Value(), p.pDataFinal->Value(), params)
        + FiltroInclusion(QStringLiteral("L.CODIGOESTAB"), p.pCodigoEstab->AsString(), params)
        + FiltroEntre(QStringLiteral("L.VALORLCTOCTB"), p.pValorMin->Value(), p.pValorMax->Value(), params)
        + FiltroEntre(QStringLiteral("L.CHAVELCTOCTB"), p.pChaveInicial->Value(), p.pChaveFinal->Value(), params)
        + FiltroEntre(QStringLiteral("L.TRANSCTB"), p.pTransCtbInicial->Value(), p.pTransCtbFinal->Value(), params)
        + FiltroIgual(QStringLiteral("L.NUMERODCTO"), p.pNumDocumento->Value(), params)
        + FiltroTextos(QStringLiteral("L.TIPOLANCAMENTO"), p.pTipoLancamento->AsString(), params)
        + FiltroInclusion(QStringLiteral("L.CODIGOHISTCTB"), p.pCodigoHistCtb->AsString(), params)
        + FiltroIgual(QStringLiteral("L.COMPLHIST"), p.pComplementoHist->Value(), params)
        + FiltroTextos(QStringLiteral("L.CODIGOORIGLCTOCTB"), p.pCodigoOrigLctoCtb->AsString(), params)
        + FiltroInclusion(QStringLiteral("L.CODIGOLOTECTB"), p.pCodigoLoteCtb->AsString(), params)
        + FiltroInclusion(QStringLiteral("L.CODIGOUSUARIO"), p.pCodigoUsuario->AsString(), params);
    // An entry matches when the account is on either side. The false asks for the bare condition,
    // without a leading "and", as it stands inside the brackets. The brackets are needed because
    // "and" binds tighter than "or": without them, an entry with a matching debit account would
    // pass whatever its company or date.
    const QString contas = p.pContaCtb->AsString();
    if (!contas.isEmpty())
        f += QStringLiteral(" and (") + Nutilinclusao::FilterInterval(contas, QStringLiteral("L.CONTACTBCRED"), params, false)
            + QStringLiteral(" or ") + Nutilinclusao::FilterInterval(contas, QStringLiteral("L.CONTACTBDEB"), params, false)
            + QStringLiteral(") ");
    return f;
}

// Reads the entries afresh and drops edits that were not saved. It serves the normal run, the
// reload after a save and the cancel.
void TVornDPCorrigirTipoLcto::Executar()
{
    TnDMPowerParamTab::Executar();
    QVariantMap params;
    const QString sql = QStringLiteral("select L.CHAVELCTOCTB ChaveLctoCTB, L.DATALCTOCTB Data, L.CONTACTBCRED ContaCredito, "
                                       "L.CONTACTBDEB ContaDebito, L.CODIGOORIGLCTOCTB Origem, L.VALORLCTOCTB Valor, "
                                       "L.TIPOLANCAMENTO TipoLancamento from LCTOCTB L where 1 = 1")
        + Filtro(params) + QStringLiteral(" order by L.CHAVELCTOCTB");
    TnClientDataSet& ds = *nClientDataSet;
    auto& m = TnFieldMapper::MapearFields<TMapDados>(ds);
    // Raised before the first Append: otherwise BeforeInsert would abort the load, and BeforePost
    // would mark each loaded row as changed.
    FManutencao = true;
    ds.DisableControls();
    // Runs on an exception too; a flag left at true would let later edits go unmarked and so
    // unsaved.
    auto fim = qScopeGuard([&] {
        ds.EnableControls();
        FManutencao = false;
    });
    ds.EmptyDataSet();
    auto c = ConexaoHost().ExecuteQuery(sql, params);
    while (c->Next()) {
        ds.Append();
        m.Alterado->SetAsInteger(0);
        m.ChaveLctoCTB->SetValue(c->Value(0));
        m.Data->SetAsDate(Nutilproduto::ParaData(c->Value(1)));
        m.ContaCredito->SetValue(c->Value(2));
        m.ContaDebito->SetValue(c->Value(3));
        m.Origem->SetValue(c->Value(4));
        m.Valor->SetValue(c->Value(5));
        // Trimmed so that a padded value still equals the two-letter codes it is compared with in
        // actAlterarTodos.
        m.TipoLancamento->SetAsString(c->Value(6).toString().trimmed());
        ds.Post();
    }
    ds.First();
    SetTeveAlteracao(false);
}

// Sets one type on the listed rows in the dataset only; the database changes when actGravarExecute
// runs. Cancelling the question or leaving it empty changes nothing.
void TVornDPCorrigirTipoLcto::actAlterarTodos()
{
    QString tipo;
    if (!nInputQuery(QStringLiteral("Informe o novo tipo para os lançamentos"), QStringLiteral("Tipo do Lançamento"), tipo))
        return;
    // Brings the typed text to the form of the codes, so " ln " becomes "LN" and passes the check
    // below.
    tipo = tipo.trimmed().toUpper().left(2);
    if (tipo.isEmpty())
        return;
    if (tipo != QLatin1String("LN") && tipo != QLatin1String("LS") && tipo != QLatin1String("LF"))
        throw Exception(QStringLiteral("Tipo de lançamento inválido! Informe LN, LS ou LF."));
    TnClientDataSet& ds = *nClientDataSet;
    auto& m = TnFieldMapper::MapearFields<TMapDados>(ds);
    // Finishes an edit still open in the grid while FManutencao is false, so that BeforePost marks
    // that row as the user's own change.
    ds.CheckBrowseMode();
    FManutencao = true;
    ds.DisableControls();
    auto fim = qScopeGuard([&] {
        ds.EnableControls();
        FManutencao = false;
    });
    // Record numbers start at 1, hence the loop from 1 to RecordCount inclusive.
    for (int linha = 1; linha <= ds.RecordCount(); ++linha) {
        ds.SetRecNo(linha);
        // Rows that already have the type need no update, and marked rows keep the type given to
        // them earlier. After all rows were set to LS, a second call with LF therefore leaves
        // those marked rows at LS until a save or cancel reloads them.
        if (m.TipoLancamento->AsString() == tipo || m.Alterado->AsInteger() != 0)
            continue;
        ds.Edit();
        m.TipoLancamento->SetAsString(tipo);
        // Set by hand because BeforePost does nothing while FManutencao is true.
        m.Alterado->SetAsInteger(1);
        ds.Post();
    }
    ds.First();
    SetTeveAlteracao(true);
}

// Returns the reason why the type does not suit one of the entry's accounts, or an empty text when
// neither side refuses. The debit is checked first, and the first refusal ends the search.
QString TVornDPCorrigirTipoLcto::RecusaTipo(int empresa, const QVariant& deb, const QVariant& cred, const QString& tipo)
{
    // Pointers avoid copying the values; the flag says whether the account is the debit side,
    // which RecusaTipoControle needs.
    const std::pair<const QVariant*, bool> lados[] = {{&deb, true}, {&cred, false}};
    for (const auto& [conta, debito] : lados) {
        // An entry may have only one side filled; the missing one has no account to check.
        if (conta->isNull() || !conta->isValid())
            continue;
        const QString controle = Nutilproduto::PegarValor(
            QStringLiteral("select TIPOCONTROLECONTABIL from PLANOESPEC where CODIGOEMPRESA = ? and CONTACTB = ?"),
            {empresa, qint64(conta->toDouble())}).toString().trimmed();
        const QString recusa = TVornDMLctoCtb::RecusaTipoControle(tipo, debito, qint64(conta->toDouble()), controle);
        if (!recusa.isEmpty())
            return recusa;
    }
    return QString();
}

// Saves the marked rows, all or none. Each is checked just before its update, so a refusal at the
// third marked row also undoes the first two.
void TVornDPCorrigirTipoLcto::actGravarExecute()
{
    TnClientDataSet& ds = *nClientDataSet;
    // Posts an edit still open in the grid, so that its row is marked before the loop looks for
    // marks.
    ds.CheckBrowseMode();
    auto& m = TnFieldMapper::MapearFields<TMapDados>(ds);
    FParametros->Carregar();
    const int empresa = int(FParametros->Mapa<TMapParamsTipo>().pCodigoEmpresa->AsLargeInt());
    TnDMConexao& con = ConexaoHost();
    // The progress display is created only when there is a form; the progress calls below are made
    // in both cases.
    if (Form())
        CriarProgresso();
    SetProgressoTotal(ds.RecordCount(), QStringLiteral("Gravando alterações..."));
    con.StartTransaction(1);
    try {
        for (int linha = 1; linha <= ds.RecordCount(); ++linha) {
            ds.SetRecNo(linha);
            IncProgressoTotal();
            // Unmarked rows still count for the progress, since the total is the number of all
            // rows.
            if (m.Alterado->AsInteger() != 1)
                continue;
            const QString tipo = m.TipoLancamento->AsString().trimmed();
            const QString recusa = RecusaTipo(empresa, m.ContaDebito->Value(), m.ContaCredito->Value(), tipo);
            // The message names the entry's key so that the user can find the row; throwing leads
            // to the rollback below.
            if (!recusa.isEmpty())
                throw Exception(QStringLiteral("Lançamento ") + QString::number(qint64(m.ChaveLctoCTB->AsFloat()))
                                + QStringLiteral(": ") + recusa);
            con.ExecuteDirect(QStringLiteral("update LCTOCTB set TIPOLANCAMENTO = :tipo where CODIGOEMPRESA = :empresa "
                                             "and CHAVELCTOCTB = :chave"),
                              {{QStringLiteral("tipo"), tipo}, {QStringLiteral("empresa"), empresa},
                               {QStringLiteral("chave"), qint64(m.ChaveLctoCTB->AsFloat())}});
        }
        con.Commit(1);
    } catch (...) {
        // Asked first because the failure may come at a point where the transaction is no longer
        // open.
        if (con.InTransaction(1))
            con.RollBack(1);
        SetProgresso(nullptr);
        // Passed on after the cleanup. The reload is skipped, so the rows keep their edits and
        // marks and the user can correct them and save again.
        throw;
    }
    SetProgresso(nullptr);
    // Clears the marks by reading the saved state. Rows whose new type no longer fits the filter
    // disappear: with the list limited to LN, an entry changed to LS is gone after the save.
    Executar();
}

void TVornDPCorrigirTipoLcto::actCancelarExecute()
{
    // Edits live only in the dataset until the save, so reading the entries again is enough to
    // undo them.
    Executar();
}
