// Managerial entries query: validation, the lines and closings statements, the rows, the
// large-result export, the status panel, opening the entry and printing.
#include "core/queries/VornDPConsultaLctoGer_U.h"

#include "core/queries/VornCamposResultado_U.h"
#include "core/queries/VornOrigemLctoGer_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutil_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/Field_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NBotaoAcao_U.h"
#include "host/framework/NControleParametro_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NExportacaoArquivos_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFormVisual_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/NTabelaObjetos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/NApelidoEstab_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Woconsts_U.h"
#include "posting/NUtilCotacao_U.h"
#include "posting/VornAbrirLctoCtbIndividual_U.h"

#include <QHash>
#include <QScopeGuard>

namespace {
// Lists the managerial entry lines of one company together with its managerial closings, in one
// client dataset that a form shows and a report prints. The validation step turns the parameters
// into member values, the two statement builders read those members, and the run sends the rows of
// both statements through one export object that fills the dataset or files. Amounts come either
// from columns already held in the chosen currency or are converted with the quotation of the
// row's date. The field map created with the dataset gives both row loops their column positions,
// so the fields must exist before it does. Status text, opening an entry and printing work on the
// result the last run left.
const QString kClasse = QStringLiteral("TVornDPConsultaLctoGer");
const QString kIndiceDesc = QStringLiteral("CDSIndexDesc");
const QString kRelatorio = QStringLiteral("VornRRConferenciaLctoGer");

// The result, in the order of the field map.
const TnCampoResultado kCampos[] = {
    {"DATALCTOCTB", ftDate, 0, nullptr, "DICDATA"},
    {"NUMERODCTO", ftString, 20, "Número Documento", nullptr},
    {"CODIGOCENTROCUSTO", ftLargeint, 0, "Centro Custo", "CODIGOCENTROCUSTO"},
    {"CONTACTBDEB", ftLargeint, 0, "Débito", "CONTACTB"},
    {"CONTACTBCRED", ftLargeint, 0, "Crédito", "CONTACTB"},
    {"VALORLCTOGER", ftFMTBcd, 2, "Valor", "DICVALOR"},
    {"HISTORICO", ftString, 300, "Histórico", nullptr},
    {"CHAVELCTOCTB", ftLargeint, 0, nullptr, "CHAVELCTOCTB"},
    {"TRANSCTB", ftLargeint, 0, "Transação", nullptr},
    {"CODIGOESTAB", ftSmallint, 0, nullptr, "CODIGOESTAB"},
    {"APELIDOESTAB", ftString, 10, "Filial", nullptr},
    {"NOMEUSUARIO", ftString, 20, "Usuário", nullptr},
    {"ORIGEMDADO", ftString, 11, "Origem", nullptr},
    {"TIPOLANCAMENTO", ftString, 2, "Tipo Lançamento", nullptr},
};

// Columns of the lines statement, in its order (the cursor is read by position).
enum Coluna { cChave, cCentro, cNatureza, cConta, cData, cDocumento, cValor, cOrigemDado, cEstab, cOrigem, cHist, cCompl,
              cUsuario, cTrans, cTipo };


// A blank text becomes a null variant, which keeps "no limit given" apart from a typed 0. A text
// of "15" becomes the 64-bit value 15.
QVariant Inteiro(const QString& texto)
{
    return texto.isEmpty() ? QVariant() : QVariant(qlonglong(Nutilproduto::TextoParaInt64(texto, 0)));
}
} // namespace

// Fields of the result, bound by name once.
struct TVornDPConsultaLctoGer::TMapClientDataSet
{
    // Pairs this list with kCampos by position, so both must keep the same fields in the same
    // order. A field added or moved in one of them alone would bind the pointers after it to the
    // wrong columns.
    explicit TMapClientDataSet(TnClientDataSet& ds)
    {
        TField** campos[] = {&DATALCTOCTB, &NUMERODCTO, &CODIGOCENTROCUSTO, &CONTACTBDEB, &CONTACTBCRED, &VALORLCTOGER,
                             &HISTORICO, &CHAVELCTOCTB, &TRANSCTB, &CODIGOESTAB, &APELIDOESTAB, &NOMEUSUARIO, &ORIGEMDADO,
                             &TIPOLANCAMENTO};
        for (size_t i = 0; i < std::size(campos); ++i) {
            *campos[i] = ds.FieldByName(QLatin1String(kCampos[i].nome));
            // Ends as the highest column position plus one: if the last field sits in column 13,
            // colunas is 14. The row loops size their value vectors with it, so a write at any
            // mapped column stays inside the vector.
            colunas = std::max(colunas, (*campos[i])->Coluna() + 1);
        }
    }
    // Has to start at 0 because the constructor takes a running maximum over it.
    int colunas = 0;
    TField *DATALCTOCTB, *NUMERODCTO, *CODIGOCENTROCUSTO, *CONTACTBDEB, *CONTACTBCRED, *VALORLCTOGER, *HISTORICO,
           *CHAVELCTOCTB, *TRANSCTB, *CODIGOESTAB, *APELIDOESTAB, *NOMEUSUARIO, *ORIGEMDADO, *TIPOLANCAMENTO;
};

// What one run reads and holds; freed when it ends, whatever happens.
struct TVornDPConsultaLctoGer::Execucao
{
    // History description by code, combined with the entry's complement when a line is built.
    QHash<int, QString> historicos;
    // User name by code, already capitalized and cut to the width of the result column.
    QHash<int, QString> usuarios;
    std::unique_ptr<TnApelidoEstab> apelido;
    // Both row loops add their rows here and not to the dataset directly, so its count covers
    // lines and closings together.
    std::unique_ptr<TnExportacaoArquivos> exportacao;
    // Filled before the lines cursor opens, and completed by Converter when a closing falls on a
    // date that no listed line has.
    QHash<QDate, TnUtilCotacao> cotacoes;   // per date, read before the cursors open
    // Read once at the start. Without a form the run skips the progress calls.
    bool temForm = false;
};

TVornDPConsultaLctoGer::TVornDPConsultaLctoGer()
{
    Menu.categoria = QStringLiteral("03 Consultas");
    Menu.caption = QStringLiteral("Lançamentos Gerenciais");
    Menu.atalho = QStringLiteral("Shift+Ctrl+F4");
    Menu.indice = 40;
    Menu.controlaDireito = false;
    CaptionProcesso = QStringLiteral("Consulta dos Lançamentos Gerenciais");

    using T = TnTipoParam;
    // The aliases are the names that Texto looks up elsewhere in the class. Texto answers an
    // unknown alias with an empty string, so renaming one here without its readers raises no error
    // and silently drops that filter.
    npqPowerParam.Add({
        // one company, the logged one unless a caller names another
        TnDefParam("pCodigoEmpresa", "", T::Texto).Oculto().NaoSalvar(),
        TnDefParam("pDataInicial", "Data Inicial", T::Data).Dicionario("DICDATA"),
        TnDefParam("pDataFinal", "Data Final", T::Data).Dicionario("DICDATA"),
        TnDefParam("pCodigoCentroCusto", "Centros de Custo", T::LinkConsulta).Dicionario("CodigoCentroCusto")
            .Link("VornDCCentroCusto", "CodigoCentroCusto").MultiSelecao(),
        TnDefParam("pContaCtb", "Contas Contábeis", T::LinkConsulta).Dicionario("ContaCtb").Link("VornDCPlanoEspec", "ContaCtb")
            .MultiSelecao(),
        TnDefParam("pCodigoEstab", "Filiais", T::LinkConsulta).Dicionario("CodigoEstab").Link("VornDCEstab", "CodigoEstab").MultiSelecao(),
        TnDefParam("pChaveInicial", "Sequência Inicial", T::Inteiro).Dicionario("DICNUMERICO"),
        TnDefParam("pChaveFinal", "Sequência Final", T::Inteiro).Dicionario("DICNUMERICO"),
        TnDefParam("pTransCtbInicial", "Transação Inicial", T::Inteiro).Dicionario("DICNUMERICO").Hint("Informe a transação inicial"),
        TnDefParam("pTransCtbFinal", "Transação Final", T::Inteiro).Dicionario("DICNUMERICO").Hint("Informe a transação final"),
        TnDefParam("pTipoLancamento", "Tipo Lançamento", T::CheckList).Itens("Normal=LN;Societário=LS;Fiscal=LF")
            .Hint("Informe o tipo do lançamento para o controle dos saldos"),
        TnDefParam("pCodigoHistCtb", "Históricos", T::LinkConsulta).Dicionario("CodigoHistCtb").Link("VornDCHistoricoCtb", "CodigoHistCtb")
            .MultiSelecao(),
        TnDefParam("pComplementoHist", "Complemento Histórico", T::Texto),
        TnDefParam("pCodigoUsuario", "Usuários", T::LinkConsulta).Dicionario("CodigoUsuario").Link("VornDCUsuario", "CodigoUsuario")
            .MultiSelecao(),
        TnDefParam("pOrigemLcto", "Origens", T::LinkConsulta).Dicionario("CODIGOORIGLCTOCTB")
            .Link("VornDCOrigemLctoCtb", "CodigoOrigLctoCtb").MultiSelecao(),
        TnDefParam("pLote", "Lote", T::LinkConsulta).Dicionario("CODIGOLOTECTB").Link("VornDCLoteCtb", "CodigoLoteCtb").MultiSelecao(),
        TnDefParam("pCodigoMoeda", "", T::Texto).Oculto(),
    });

    // Creates the result fields and the field map, which Executar and AtualizarStatus dereference
    // without a check.
    ConfigurarFields();
    SetMsgExibir(true);
    auto abrir = std::make_unique<TnAction>();
    abrir->Name = QStringLiteral("ActAbrirCadastro");
    abrir->Caption = QStringLiteral("Cadastro");
    abrir->ControlaDireito = false;
    // Captures this, so the action must not outlive the object. The handler tests the dataset
    // itself and can be triggered with no result loaded.
    abrir->OnExecute = [this](TnAction&) { AbrirCadastroDeLCTOCTB(); };
    ActAbrirCadastro = npqPowerParam.Acoes().Add(std::move(abrir));
}

// Defined after TMapClientDataSet is complete, since a std::unique_ptr cannot delete a type that
// is only declared.
TVornDPConsultaLctoGer::~TVornDPConsultaLctoGer() = default;

Nutilform::TnClassInfo TVornDPConsultaLctoGer::InfoClasse()
{
    return Nutilform::ClassInfoDe<TVornDPConsultaLctoGer>(kClasse, Nutilform::TnTipoClasse::Processo);
}

// Order matters here: the fields are created first, then the index and the display settings that
// name them, then the map that keeps pointers to them. Recreating the fields later would leave
// those pointers dangling unless the map were rebuilt as well.
void TVornDPConsultaLctoGer::ConfigurarFields()
{
    TnClientDataSet& ds = *nClientDataSet;
    VornCamposResultado::Criar(ds, kCampos);
    // Puts the newest date first and, within a date, the highest key first, whatever order the
    // statements return. Closings carry key 0, so on the same day they come after the entries:
    // 31/03 key 812, then 31/03 key 0.
    ds.AddIndex(kIndiceDesc, QStringLiteral("DATALCTOCTB;CHAVELCTOCTB"), ixDescending);
    ds.FieldByName(QStringLiteral("DATALCTOCTB"))->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    ds.FieldByName(QStringLiteral("CODIGOESTAB"))->Visible = false;
    // The stored codes LN, LS and LF are paired with readable names. The column starts hidden, and
    // AtualizarStatus decides after each run whether it shows.
    TField* tipo = ds.FieldByName(QStringLiteral("TIPOLANCAMENTO"));
    tipo->Items = QStringList{QStringLiteral("Normal=LN"), QStringLiteral("Societário=LS"), QStringLiteral("Fiscal=LF")};
    tipo->Visible = false;
    FMapClientDataSet = std::make_unique<TMapClientDataSet>(ds);
    Nutilgrid::ConfigGrid(ds).Companheiro = QStringLiteral("TVornDMLctoCtb");
}

void TVornDPConsultaLctoGer::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // No action may come back, in which case there is nothing to set up.
    if (TnAction* a = GerarActionMenu(lista, Menu, onExecute)) {
        a->SetControlaDireito(false);
        a->SetCriarMenu(true);
    }
}

QString TVornDPConsultaLctoGer::Texto(const char* alias) const
{
    // A missing parameter and a blank one both give an empty string, which the callers treat as
    // "not filled in". Surrounding spaces are dropped, so a value of spaces counts as blank too.
    const TnParam* p = npqPowerParam.VerificaParametro(QLatin1String(alias));
    return p ? p->GetAsString().trimmed() : QString();
}

// ---- validation

void TVornDPConsultaLctoGer::ValidarDado()
{
    // Sets the company, currency, accounts, dates and currency mode that the statement builders
    // and Converter read. They do not read those parameters again, apart from testing whether
    // accounts were selected, so this has to come before the run.
    TnDMPowerParam::ValidarDado();
    // entries and closings of one company: the parameter's, else the logged one
    QString empresa = Texto("pCodigoEmpresa");
    if (empresa.isEmpty())
        empresa = ExternalVar(QStringLiteral("gCodigoEmpresaAtiva")).trimmed();
    // A company text that is not a number becomes -1. Without this the failed conversion would
    // leave 0 as the company filter.
    bool ok = false;
    FCodigoEmpresa = empresa.toInt(&ok);
    if (!ok)
        FCodigoEmpresa = -1;
    // A currency of 0 switches conversion off in Converter and LerCotacoes.
    FCodigoMoeda = int(Nutilproduto::TextoParaInt64(Texto("pCodigoMoeda"), 0));
    // The selection is expanded into analytic accounts of one company, so FCodigoEmpresa must be
    // settled first. The list can stay empty although accounts were selected, and the statements
    // treat that case apart from "no selection".
    FListaContas.clear();
    if (!Texto("pContaCtb").isEmpty())
        FListaContas = Vornsfuncoes_u::PegarContasAnaliticas(FCodigoEmpresa, Texto("pContaCtb"));
    // A blank date returns an invalid QDate, meaning an open limit. A text that is filled in but
    // is no date raises an error tied to its own parameter.
    auto data = [this](const char* alias, const char* erro) {
        if (Texto(alias).isEmpty())
            return QDate();
        const QDate d = npqPowerParam.Param(QLatin1String(alias)).GetAsDate();
        if (!d.isValid())
            throw EnParam(QLatin1String(alias), QString::fromUtf8(erro));
        return d;
    };
    FDataIni = data("pDataInicial", "Data inicial inválida!");
    FDataFim = data("pDataFinal", "Data final inválida!");
    // Compared only when both limits are given, and equal dates pass: 10/03 to 10/03 lists one
    // day, while 11/03 to 10/03 is refused.
    if (FDataIni.isValid() && FDataFim.isValid() && FDataIni > FDataFim)
        throw EnParam(QStringLiteral("pDataInicial"), Woconsts::VornSValidarData());
    // Decided last because it needs the company, currency and period set above. When true, the
    // statements read amounts already held in the currency and Converter must leave them alone;
    // converting them again would apply the quotation twice.
    FGerarSaldoMoedaFuncional = FCodigoMoeda != 0
        && ControleOpcaoMoedaFuncional().TemFilialComOpcaoValida(FCodigoEmpresa, FCodigoMoeda, Texto("pCodigoEstab"), FDataIni,
                                                                  FDataFim);
}

// ---- statements

QString TVornDPConsultaLctoGer::SqlLctoGer(QVariantMap& params) const
{
    // This expression is both the amount selected and the one compared with 0, so a line whose
    // amount is zero or null in the chosen column is left out even if the other column has a
    // value.
    const QString valor = FGerarSaldoMoedaFuncional ? QStringLiteral("LG.VALORLCTOGERMOEDA") : QStringLiteral("LG.VALORLCTOGER");
    // Turns an invalid date into a null variant, so an open limit reaches the filter as null and
    // not as a date value.
    auto data = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
    QString w;
    // an account selection that covers no analytic account lists nothing
    if (!Texto("pContaCtb").isEmpty())
        w += FListaContas.isEmpty() ? QStringLiteral(" and 1 = 0") : FiltroInclusion(QStringLiteral("LG.CONTACTB"), FListaContas, params);
    w += FiltroInclusion(QStringLiteral("LG.CODIGOCENTROCUSTO"), Texto("pCodigoCentroCusto"), params);
    w += FiltroEntre(QStringLiteral("LC.DATALCTOCTB"), data(FDataIni), data(FDataFim), params);
    // the same entries again as a list of the period's keys: SQLite then walks the lines by their
    // key index in key order, where it read the entries by date and sorted every line in memory
    // (up to its 64 MiB cache, so the peak grew with the lines)
    if (ConexaoHost().PegarTipoCon() == TipoConexao::SQLite)
        w += QStringLiteral(" and LG.CODIGOEMPRESA = :pCodigoEmpresa and LG.CHAVELCTOCTB in (select K.CHAVELCTOCTB from LCTOCTB K "
                            "where K.CODIGOEMPRESA = :pCodigoEmpresa%1)")
                 .arg(FiltroEntre(QStringLiteral("K.DATALCTOCTB"), data(FDataIni), data(FDataFim), params));
    w += FiltroInclusion(QStringLiteral("LC.CODIGOORIGLCTOCTB"), Texto("pOrigemLcto"), params);
    w += FiltroInclusion(QStringLiteral("LC.CODIGOLOTECTB"), Texto("pLote"), params);
    w += FiltroInclusion(QStringLiteral("LC.CODIGOESTAB"), Texto("pCodigoEstab"), params);
    w += FiltroInclusion(QStringLiteral("LC.CODIGOUSUARIO"), Texto("pCodigoUsuario"), params);
    w += FiltroInclusion(QStringLiteral("LC.CODIGOHISTCTB"), Texto("pCodigoHistCtb"), params);
    w += FiltroEntre(QStringLiteral("LC.CHAVELCTOCTB"), Inteiro(Texto("pChaveInicial")), Inteiro(Texto("pChaveFinal")), params);
    w += FiltroEntre(QStringLiteral("LC.TRANSCTB"), Inteiro(Texto("pTransCtbInicial")), Inteiro(Texto("pTransCtbFinal")), params);
    // Each code gets its own statement parameter, so "LN;LF" yields an "in" list of two
    // parameters. With no type checked the list is empty and the condition is omitted, because an
    // empty "in ()" is not valid SQL.
    QStringList tipos;
    for (const QString& t : Texto("pTipoLancamento").split(u';', Qt::SkipEmptyParts))
        tipos << Nutilinclusao::NovoParametro(params, t.trimmed().toUpper());
    if (!tipos.isEmpty())
        w += QStringLiteral(" and LC.TIPOLANCAMENTO in (%1)").arg(tipos.join(QStringLiteral(", ")));
    // The one value serves the main condition and, on SQLite, the key subquery, which uses the
    // same parameter name.
    params.insert(QStringLiteral("pCodigoEmpresa"), FCodigoEmpresa);
    // The select list must keep the order of the Coluna enum, or values would land in the wrong
    // fields with no error. The period is tested on the entry's date (LC), while the date shown
    // and used for conversion is the line's own (LG). Both marks are replaced in one arg call, so
    // a percent sign inside the filters is not taken for a mark.
    return QStringLiteral(
               "select LG.CHAVELCTOCTB ,LG.CODIGOCENTROCUSTO ,LG.NATURLCTOCTB ,LG.CONTACTB ,LG.DATALCTOCTB ,LC.NUMERODCTO "
               ",%1 VALORLCTOGER ,LG.ORIGEMDADO ,LC.CODIGOESTAB ,LC.CODIGOORIGLCTOCTB ,LC.CODIGOHISTCTB ,LC.COMPLHIST "
               ",LC.CODIGOUSUARIO ,LC.TRANSCTB ,LC.TIPOLANCAMENTO "
               "from LCTOGER LG inner join LCTOCTB LC on LC.CODIGOEMPRESA = LG.CODIGOEMPRESA and LC.CHAVELCTOCTB = LG.CHAVELCTOCTB "
               "where LC.CODIGOEMPRESA = :pCodigoEmpresa and %1 <> 0%2 order by LG.CHAVELCTOCTB")
        .arg(valor, w);
}

QString TVornDPConsultaLctoGer::SqlZeramentoGer(QVariantMap& params) const
{
    // Closings are narrowed by accounts, cost centres, period and branches. The other parameters,
    // such as user, origin, lot or key range, do not restrict them, so a run for one user still
    // lists the closings of the period.
    auto data = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
    QString w;
    if (!Texto("pContaCtb").isEmpty())
        w += FListaContas.isEmpty() ? QStringLiteral(" and 1 = 0") : FiltroInclusion(QStringLiteral("CONTACTB"), FListaContas, params);
    w += FiltroInclusion(QStringLiteral("CODIGOCENTROCUSTO"), Texto("pCodigoCentroCusto"), params);
    w += FiltroEntre(QStringLiteral("DATAZERAGER"), data(FDataIni), data(FDataFim), params);
    w += FiltroInclusion(QStringLiteral("CODIGOESTAB"), Texto("pCodigoEstab"), params);
    params.insert(QStringLiteral("pCodigoEmpresa"), FCodigoEmpresa);
    // Both tables are read with the same column names, which lets ProcessarZeramentoGer find its
    // fields by name whichever one is chosen.
    return QStringLiteral("select CODIGOESTAB ,DATAZERAGER ,CODIGOCENTROCUSTO ,CONTACTB ,NATURLCTOGER ,VALORZERAGER from %1 "
                          "where 0 = 0 and CODIGOEMPRESA = :pCodigoEmpresa%2")
        .arg(FGerarSaldoMoedaFuncional ? QStringLiteral("ZERAMENTOGERMOEDA") : QStringLiteral("ZERAMENTOGER"), w);
}

// ---- run

void TVornDPConsultaLctoGer::Executar()
{
    TnDMPowerParam::Executar();
    // Holds the state of this run alone, so lookups and quotations are read afresh each time and
    // never carried over from an earlier run.
    Execucao e;
    e.temForm = Form() != nullptr;
    e.apelido = std::make_unique<TnApelidoEstab>(FCodigoEmpresa);
    e.exportacao = std::make_unique<TnExportacaoArquivos>(QStringLiteral("ConsultaLctoGer_"));
    TnClientDataSet& r = *nClientDataSet;
    r.DisableControls();
    // Selected before loading, so the result is ordered by the descending index and First in the
    // guard lands on the newest row.
    r.SetIndexName(kIndiceDesc);
    r.EmptyDataSet();
    // Runs on normal exit and on an exception, so the load is closed and the controls come back
    // even when a statement fails. It is declared after e and therefore runs before e is
    // destroyed.
    auto fim = qScopeGuard([&] {
        r.TerminarCarga();
        r.First();
        r.EnableControls();
    });
    if (e.temForm) {
        SetProgressoTotal(0, QStringLiteral("Buscando Lançamentos Gerenciais..."));
        ProcessMessages();
    }
    // The object can run more than once, so both counters restart here; otherwise the status would
    // add up earlier runs.
    FLctoCtbFiltrado = 0;
    FQtdeRegistros = 0;
    // The period and origins are loaded only when the filter is switched on, and a failed load
    // turns the filter off for this run. ProcessarLctoGer reads those members only while the flag
    // is true.
    FFiltroLctoCtbAtivo = Vornsfuncoes_u::FiltroLctoCtbAtivo()
        && Vornsfuncoes_u::CarregarFiltroLctoCtbAtivo(FDataInicialFiltroLctoCtb, FDataFinalFiltroLctoCtb, FFiltroLctoCtb);
    FOrigensFiltradas.clear();
    // Codes are stored trimmed and in upper case, matching how each line's origin is normalized
    // before the test. A text of "a1; b2;" gives the two entries A1 and B2.
    if (FFiltroLctoCtbAtivo)
        for (const QString& o : FFiltroLctoCtb.toUpper().split(u';', Qt::SkipEmptyParts))
            if (!o.trimmed().isEmpty())
                FOrigensFiltradas.insert(o.trimmed());
    LerLookups(e);
    e.apelido->Apelido(0);   // the short names read before the statements
    ProcessarLctoGer(e);
    ProcessarZeramentoGer(e);
    // Closes the load before the count, the status and the final export step; the guard's own call
    // covers the runs that stop earlier.
    r.TerminarCarga();
    // Must be set before AtualizarStatus, which builds its text from it.
    FQtdeRegistros = e.exportacao->Registros();
    AtualizarStatus();
    e.exportacao->Finalizar(r, this);
}

void TVornDPConsultaLctoGer::LerLookups(Execucao& e)
{
    // Both tables are read whole, so a line needs no query of its own and none has to run while
    // the lines cursor is open.
    auto h = Nutildb::AbrirSQL(QStringLiteral("select CODIGOHISTCTB ,DESCRHISTCTB from HISTORICOCTB order by CODIGOHISTCTB"));
    for (h->First(); !h->Eof(); h->Next())
        e.historicos.insert(h->Fields(0)->AsInteger(), h->Fields(1)->AsString());
    auto u = Nutildb::AbrirSQL(QStringLiteral("select CODIGOUSUARIO ,NOMEUSUARIO from USUARIO order by CODIGOUSUARIO"));
    // Cut to 20 characters because that is the size of NOMEUSUARIO in kCampos.
    for (u->First(); !u->Eof(); u->Next())
        e.usuarios.insert(u->Fields(0)->AsInteger(), Nutil::Capitalize(u->Fields(1)->AsString()).left(20));
}

Decimal TVornDPConsultaLctoGer::Converter(Execucao& e, const Decimal& valor, const QDate& data) const
{
    // The amount is returned as it is when no currency was chosen or when the statement already
    // read it in that currency. LerCotacoes tests the same condition, and the two must stay alike.
    if (FCodigoMoeda == 0 || FGerarSaldoMoedaFuncional)
        return valor;
    auto it = e.cotacoes.find(data);
    // Quotations for the lines are already here, so this branch serves closings on other dates.
    // The first closing of 31/03 reads that day's quotation and the following ones reuse it.
    if (it == e.cotacoes.end()) {
        it = e.cotacoes.insert(data, TnUtilCotacao());
        it->DadosCotacao(FCodigoMoeda, data);
    }
    return it->ConverterValorEmMoeda(valor);
}

void TVornDPConsultaLctoGer::ProcessarLctoGer(Execucao& e)
{
    QVariantMap params;
    const QString sql = SqlLctoGer(params);
    // Wraps the very statement that is run next, with the same parameters, so the dates found are
    // those of the lines about to be read.
    LerCotacoes(e, QStringLiteral("select distinct DATALCTOCTB from (%1) D").arg(sql), params);
    // one pass of the forward cursor: the lines are never all in memory, only the result's chunk
    auto c = ConexaoHost().ExecuteQuery(sql, params);
    const TMapClientDataSet& m = *FMapClientDataSet;
    // The complement is compared here in upper case on both sides, so case does not matter and a
    // match anywhere in the text is enough.
    const QString complemento = Texto("pComplementoHist").toUpper();
    if (e.temForm)
        SetProgressoTotal(0, QStringLiteral("Processando Lançamentos Gerenciais..."));
    while (c->Next()) {
        if (e.temForm)
            IncProgressoTotal();
        // Tested before the origin filter, so a line that lacks the searched text is dropped
        // without being counted as filtered.
        if (!complemento.isEmpty() && !c->Value(cCompl).toString().toUpper().contains(complemento))
            continue;
        const QDate data = c->Value(cData).toDate();
        // Both ends of the filter period are included. A line is withheld only when its date and
        // its origin both match, and an empty origin list withholds nothing.
        if (FFiltroLctoCtbAtivo && data >= FDataInicialFiltroLctoCtb && data <= FDataFinalFiltroLctoCtb
            && FOrigensFiltradas.contains(c->Value(cOrigem).toString().trimmed().toUpper())) {
            // Withheld lines never reach the exporter, so they are missing from the row count and
            // appear in the status as a separate number.
            ++FLctoCtbFiltrado;
            continue;
        }
        // Starts as null values, so a column not set below stays blank. Nature 1 puts the account
        // in the debit column and any other value in the credit column, which leaves one of the
        // two empty on each row.
        std::vector<QVariant> v(size_t(m.colunas));
        // Converts a value to the stored form of its field and places it by column position,
        // skipping the dataset's edit calls for each row.
        auto set = [&v](const TField* f, const QVariant& valor) {
            v[size_t(f->Coluna())] = TnClientDataSet::ArmazenarCarregado(*f, valor);
        };
        set(m.DATALCTOCTB, data);
        set(m.NUMERODCTO, c->Value(cDocumento));
        set(m.CODIGOCENTROCUSTO, c->Value(cCentro));
        set(c->Value(cNatureza).toInt() == 1 ? m.CONTACTBDEB : m.CONTACTBCRED, c->Value(cConta));
        // The amount stays a Decimal from the cursor to the stored form and is converted with the
        // quotation of the line's own date.
        v[size_t(m.VALORLCTOGER->Coluna())] =
            TnClientDataSet::ArmazenarDecimal(*m.VALORLCTOGER, Converter(e, c->LerDecimal(cValor), data));
        set(m.CHAVELCTOCTB, c->Value(cChave));
        const QVariant trans = c->Value(cTrans);
        // A transaction of 0 is shown blank, the same as a null one.
        if (!trans.isNull() && trans.toLongLong() != 0)
            set(m.TRANSCTB, trans);
        const QVariant estab = c->Value(cEstab);
        // Without a branch, both the code and the short name stay blank.
        if (!estab.isNull()) {
            set(m.CODIGOESTAB, estab);
            set(m.APELIDOESTAB, e.apelido->Apelido(estab.toInt()));
        }
        // A line with no user reads "Desconhecido", while a code absent from the user table gives
        // an empty name.
        const QVariant usuario = c->Value(cUsuario);
        set(m.NOMEUSUARIO, usuario.isNull() ? QStringLiteral("Desconhecido") : e.usuarios.value(usuario.toInt()));
        set(m.ORIGEMDADO, VornOrigemLctoGer::Texto(c->Value(cOrigemDado).toInt()));
        const QVariant hist = c->Value(cHist);
        // When the history code is null or unknown the column stays blank, and the complement is
        // not shown by itself either.
        if (!hist.isNull())
            if (auto h = e.historicos.constFind(hist.toInt()); h != e.historicos.constEnd())
                set(m.HISTORICO, Nutil::MontarHist(*h, c->Value(cCompl).toString()));
        set(m.TIPOLANCAMENTO, c->Value(cTipo).toString().trimmed());
        // The row is moved into the exporter, so v must not be used after this call.
        e.exportacao->AdicionarLinha(*nClientDataSet, std::move(v));
    }
}

// The quotations of the dates a statement lists, read before any cursor is open: a server
// cursor stays alone on its connection while it is read.
void TVornDPConsultaLctoGer::LerCotacoes(Execucao& e, const QString& sqlDatas, const QVariantMap& params)
{
    // No quotation is needed when Converter will return the amounts unchanged, which saves running
    // the dates statement.
    if (FCodigoMoeda == 0 || FGerarSaldoMoedaFuncional)
        return;
    auto datas = Nutildb::AbrirSQL(sqlDatas, params);
    for (datas->First(); !datas->Eof(); datas->Next()) {
        const QDate d = datas->Fields(0)->AsDate();
        // The subscript creates an empty quotation for the date, which is then filled in place.
        // Dates already held are not read again.
        if (!e.cotacoes.contains(d))
            e.cotacoes[d].DadosCotacao(FCodigoMoeda, d);
    }
}

void TVornDPConsultaLctoGer::ProcessarZeramentoGer(Execucao& e)
{
    QVariantMap params;
    const QString sql = SqlZeramentoGer(params);
    // cur must stay in scope for the whole loop, since c and the field pointers refer to the
    // result it holds.
    Nutildb::TnResultadoSQL cur(Nutildb::ExecutarSQL(sql, params));
    TnClientDataSet& c = *cur;
    auto campo = [&c](const char* nome) { return c.FieldByName(QLatin1String(nome)); };
    TField *ESTAB = campo("CODIGOESTAB"), *DATA = campo("DATAZERAGER"), *CENTRO = campo("CODIGOCENTROCUSTO"),
           *CONTA = campo("CONTACTB"), *NATUR = campo("NATURLCTOGER"), *VALOR = campo("VALORZERAGER");
    const TMapClientDataSet& m = *FMapClientDataSet;
    // The record count is known here because the closings are held in a dataset; the lines pass
    // reads a forward cursor and sets its total to 0.
    if (e.temForm)
        SetProgressoTotal(c.RecordCount(), QStringLiteral("Processando Zeramentos Gerenciais..."));
    for (c.First(); !c.Eof(); c.Next()) {
        if (e.temForm)
            IncProgressoTotal();
        // A closing has no entry behind it, so document number, transaction, user, branch short
        // name and entry type stay null, and its key is set to 0.
        std::vector<QVariant> v(size_t(m.colunas));
        auto set = [&v](const TField* f, const QVariant& valor) {
            v[size_t(f->Coluna())] = TnClientDataSet::ArmazenarCarregado(*f, valor);
        };
        const QDate data = DATA->AsDate();
        set(m.DATALCTOCTB, data);
        set(m.CODIGOCENTROCUSTO, CENTRO->AsLargeInt());
        set(NATUR->AsInteger() == 1 ? m.CONTACTBDEB : m.CONTACTBCRED, CONTA->AsLargeInt());
        // Dates that occur only among closings get their quotation inside this call, as
        // LerCotacoes covered just the lines.
        v[size_t(m.VALORLCTOGER->Coluna())] =
            TnClientDataSet::ArmazenarDecimal(*m.VALORLCTOGER, Converter(e, VALOR->AsDecimal(), data));
        set(m.CHAVELCTOCTB, qlonglong(0));
        set(m.CODIGOESTAB, ESTAB->AsInteger());
        set(m.ORIGEMDADO, VornOrigemLctoGer::Texto(1));
        set(m.HISTORICO, QStringLiteral("Zeramento Gerencial"));
        e.exportacao->AdicionarLinha(*nClientDataSet, std::move(v));
    }
}

// The count of the run, also when its rows went to files.
void TVornDPConsultaLctoGer::AtualizarStatus()
{
    // The text is kept in a member even when there is no form to show it.
    FTextoStatus = FQtdeRegistros == 0 ? QStringLiteral("Nenhum lançamento foi encontrado")
                                       : QStringLiteral("Foram encontrados %1 lançamentos").arg(FQtdeRegistros);
    // With 120 rows listed and 5 withheld the text reads "Foram encontrados 120 lançamentos
    // (Filtrados: 5)"; the 5 are not part of the 120.
    if (FLctoCtbFiltrado > 0)
        FTextoStatus += QStringLiteral(" (Filtrados: %1)").arg(FLctoCtbFiltrado);
    if (Form())
        Nutilform::SetTextoPainelStatus(Form(), 0, FTextoStatus);
    // The option has to be pointed at this run's company before it is asked, or the entry type
    // column would follow whichever company was set last.
    ControleOpcaoIFRS().SetCodigoEmpresa(FCodigoEmpresa);
    FMapClientDataSet->TIPOLANCAMENTO->Visible = ControleOpcaoIFRS().GetEhOptanteIFRS();
}

// ---- the process form

void TVornDPConsultaLctoGer::AntesConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::AntesConfigurar(form);
    // Lends the dataset to the form by raw pointer under this name; nClientDataSet remains the
    // owner.
    npqPowerParam.SetObjeto<TnClientDataSet>(QStringLiteral("dataset"), nClientDataSet.get());
}

void TVornDPConsultaLctoGer::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    if (!form)
        return;
    // Added first so that it is panel 0, the one AtualizarStatus writes to.
    Nutilform::AddPainelStatus(form, 300);
    Nutilform::AddPainelStatus(form, 0);
    if (Nutilform::EhFrmVisual(form)) {
        // The cloud gets no button for opening the entry, while the report button below is created
        // in either case.
        if (!Nutil::EhCloud())
            Nutilform::CriarBotaoAcao(form, QStringLiteral("actAbrirCadastroLctoCtb"), QStringLiteral("Cadastro"),
                                      QStringLiteral("Cadastro do Lançamentos"), QStringLiteral("Ctrl+Return"), 160,
                                      [this](TnAction&) { AbrirCadastroDeLCTOCTB(); });
        Nutilform::CriarBotaoAcao(form, QStringLiteral("actExibirRelatorioLctoCtb"), QStringLiteral("Relatório"),
                                  QStringLiteral("Imprimir Dados da Consulta"), QStringLiteral("F6"), 50,
                                  [this](TnAction&) { actExibirRelatorioLctoCtb(); });
    }
    form->EsconderActions();
}

// ---- opening the entry

void TVornDPConsultaLctoGer::AbrirCadastroDeLCTOCTB()
{
    TnClientDataSet& r = *nClientDataSet;
    const TMapClientDataSet& m = *FMapClientDataSet;
    // Repeats the cloud test because the ActAbrirCadastro action also leads here without the
    // button. With no result or no key on the current row the call does nothing.
    if (Nutil::EhCloud() || !r.Active() || r.IsEmpty() || m.CHAVELCTOCTB->IsNull())
        return;
    VornAbrirLctoCtbIndividual::Abrir(FCodigoEmpresa, m.CHAVELCTOCTB->AsLargeInt(), false);
}

// ---- printing

void TVornDPConsultaLctoGer::actExibirRelatorioLctoCtb()
{
    TnClientDataSet& ds = *nClientDataSet;
    if (!ds.Active() || ds.IsEmpty())
        return;
    // The report works on this same dataset and may move its current row, so the position is kept
    // to be restored afterwards.
    const TBookmark marca = ds.GetBookmark();
    ds.DisableControls();
    QString erro;
    try {
        // The answer is the position of the button: 0 for graphic, 1 for text. Cancel gives 2, and
        // anything other than 0 or 1 prints nothing.
        const int modo = nMessageDlg(QStringLiteral("Informe o Modo de Impressão..."), TnTipoDlg::Confirmacao,
                                     {QStringLiteral("Gráfico"), QStringLiteral("Texto"), QStringLiteral("Cancelar")}, 0);
        if (modo == 0 || modo == 1) {
            // The report receives the dataset as the text of this handle, so the handle must stay
            // alive until ShowReport returns.
            Nutilobjeto::TnHandle<TnClientDataSet> handle(&ds);
            TnParesRelatorio pares{{QStringLiteral("ReportFor"), modo == 0 ? QStringLiteral("1") : QStringLiteral("2")}};
            // These parameters go to the report under their own alias; origin and lot follow
            // separately because the report knows them by other names.
            for (const char* alias : {"pDataInicial", "pDataFinal", "pCodigoCentroCusto", "pContaCtb", "pCodigoEstab",
                                      "pChaveInicial", "pChaveFinal", "pCodigoHistCtb", "pComplementoHist", "pCodigoUsuario"})
                pares.push_back({QLatin1String(alias), TextoNaTela(alias)});
            pares.push_back({QStringLiteral("pCodigoOrigLctoCtb"), TextoNaTela("pOrigemLcto")});
            pares.push_back({QStringLiteral("pCodigoLoteCtb"), TextoNaTela("pLote")});
            pares.push_back({QStringLiteral("pCodigoEmpresa"), QString::number(FCodigoEmpresa)});
            pares.push_back({QStringLiteral("pClientRefer"), handle.Texto()});
            pares.push_back({QStringLiteral("pTipoPeriodo"), QStringLiteral("1")});
            ShowReport(kRelatorio, pares);
        }
    } catch (const Exception& e) {
        // The error is only noted here, so the row position and the controls are restored before
        // it is raised again below.
        erro = e.Message();
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    if (ds.BookmarkValid(marca))
        ds.GotoBookmark(marca);
    ds.EnableControls();
    // Tests for null and not for empty, since erro stays null when nothing was thrown and an
    // exception with an empty message must still be reported.
    if (!erro.isNull())
        throw Exception(QStringLiteral("Problema ao imprimir os dados da consulta!\r\nErro: ") + erro);
}

QString TVornDPConsultaLctoGer::TextoNaTela(const char* alias) const
{
    // Takes the text from the field's control, whereas Texto returns the parameter's value. The
    // cast is needed because this method is const and the lookup is handed a modifiable parameter
    // set.
    return Nutilform::EdFindFieldControl(const_cast<TnpqPowerParam&>(npqPowerParam), QLatin1String(alias)).GetAsString();
}

void TVornDPConsultaLctoGer::RegistrarRelatorio()
{
    // The model is registered under the same name that the print action asks for and
    // RemoverRelatorio removes. Its columns refer to result fields by name, so renaming a field in
    // kCampos means changing it here as well.
    TnModeloRelatorio m;
    m.nome = kRelatorio;
    m.titulo = QStringLiteral("Conferência dos Lançamentos Gerenciais");
    m.paisagem = true;
    m.colunas = {
        {QStringLiteral("DATALCTOCTB"), QStringLiteral("Data"), QStringLiteral("dd/mm/yyyy"), 10, false},
        {QStringLiteral("CHAVELCTOCTB"), QStringLiteral("Seqüência"), QString(), 10, false},
        {QStringLiteral("CODIGOCENTROCUSTO"), QStringLiteral("Centro Custo"), QString(), 12, false},
        {QStringLiteral("CONTACTBDEB"), QStringLiteral("Débito"), QString(), 12, false},
        {QStringLiteral("CONTACTBCRED"), QStringLiteral("Crédito"), QString(), 12, false},
        {QStringLiteral("HISTORICO"), QStringLiteral("Histórico"), QString(), 50, false},
        {QStringLiteral("APELIDOESTAB"), QStringLiteral("Filial"), QString(), 8, false},
        {QStringLiteral("VALORLCTOGER"), QStringLiteral("Valor"), QStringLiteral("#,##0.00"), 22, true},
    };
    Nutilrelatorio::RegistrarModelo(m);
}

void TVornDPConsultaLctoGer::RemoverRelatorio()
{
    Nutilrelatorio::RemoverModelo(kRelatorio);
}
