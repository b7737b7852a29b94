// Journal-entry query: validation, the entry and closing statements over the account blocks,
// the entry filter's hidden rows, the status panel, opening and copying an entry, printing.
#include "core/queries/VornDPConsultaLcto_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutil_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/Field_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NBotaoAcao_U.h"
#include "host/framework/NControleParametro_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFormVisual_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/NSaidaValorMinMax_U.h"
#include "host/framework/NTabelaObjetos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/NApelidoEstab_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/VornListaContasFiltro_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "posting/NUtilCotacao_U.h"
#include "posting/VornAbrirLctoCtbIndividual_U.h"

#include <QScopeGuard>

#include <algorithm>

namespace {
const QString kClasse = QStringLiteral("TVornDPConsultaLcto");
const QString kClasseLcto = QStringLiteral("TVornDMLctoCtb");
const QString kChave = QStringLiteral("CHAVELCTOCTB");
// Date comes first and the key breaks ties. OrdenarLinhas sorts by the same two values, so a
// change here has to be matched in its comparison, or the loaded rows arrive in another order than
// the index expects.
const QString kOrdem = QStringLiteral("DATALCTOCTB;CHAVELCTOCTB");

// One column of the result. A null caption or dicionario leaves that property of the field
// untouched in ConfigurarFields. tamanho goes to AddField as the size, so it is 20 for a
// 20-character text and 2 for the value column.
struct Campo { const char* nome; TFieldType tipo; int tamanho; const char* caption; const char* dicionario; };
// The result, in the order of the field map.
const Campo kCampos[] = {
    {"DATALCTOCTB", ftDate, 0, nullptr, "DICDATA"},
    {"NUMERODCTO", ftString, 20, "Número Documento", nullptr},
    {"CONTACTBDEB", ftLargeint, 0, "Débito", "CONTACTB"},
    {"CONTACTBCRED", ftLargeint, 0, "Crédito", "CONTACTB"},
    {"VALORLCTOCTB", ftFMTBcd, 2, "Valor", "DICVALOR"},
    {"HISTORICO", ftString, 300, "Histórico", nullptr},
    {"CHAVELCTOCTB", ftLargeint, 0, nullptr, "CHAVELCTOCTB"},
    {"TRANSCTB", ftLargeint, 0, "Transação", nullptr},
    {"CODIGOESTAB", ftSmallint, 0, nullptr, "CODIGOESTAB"},
    {"APELIDOESTAB", ftString, 10, "Filial", nullptr},
    {"NOMEUSUARIO", ftString, 20, "Usuário", nullptr},
    {"CODIGOORIGLCTOCTB", ftString, 2, "Origem", nullptr},
    {"TIPOLANCAMENTO", ftString, 2, "Tipo Lançamento", nullptr},
};

// Columns of both statements, in this order (the cursor is read by position).
enum Coluna { cChave, cEstab, cData, cDocumento, cOrigem, cDeb, cCred, cHist, cCompl, cValor, cUsuario, cTrans, cTipo,
              cDescrHist, cNomeUsuario };

} // namespace

// Fields of the result, bound by name once.
struct TVornDPConsultaLcto::TMapClientDataSet
{
    // Needs the fields to exist already, so ConfigurarFields builds it after the AddField loop.
    // The pointers belong to the dataset and are only borrowed here.
    explicit TMapClientDataSet(TnClientDataSet& ds)
    {
        // This list is paired with kCampos by position: entry i receives the field named
        // kCampos[i].nome. Both must keep the same order and length; swapping two entries in only
        // one of them would silently bind, say, the debit pointer to the credit column.
        TField** campos[] = {&DATALCTOCTB, &NUMERODCTO, &CONTACTBDEB, &CONTACTBCRED, &VALORLCTOCTB, &HISTORICO, &CHAVELCTOCTB,
                             &TRANSCTB, &CODIGOESTAB, &APELIDOESTAB, &NOMEUSUARIO, &CODIGOORIGLCTOCTB, &TIPOLANCAMENTO};
        for (size_t i = 0; i < std::size(campos); ++i) {
            *campos[i] = ds.FieldByName(QLatin1String(kCampos[i].nome));
            // Ends as the highest column index plus one, which is the cell count IncluirLinha
            // gives every row. If the highest Coluna() is 12, colunas becomes 13 and indexes 0 to
            // 12 are valid.
            colunas = std::max(colunas, (*campos[i])->Coluna() + 1);
        }
    }
    int colunas = 0;
    TField *DATALCTOCTB, *NUMERODCTO, *CONTACTBDEB, *CONTACTBCRED, *VALORLCTOCTB, *HISTORICO, *CHAVELCTOCTB, *TRANSCTB,
           *CODIGOESTAB, *APELIDOESTAB, *NOMEUSUARIO, *CODIGOORIGLCTOCTB, *TIPOLANCAMENTO;
};

// What one run holds; freed when it ends, whatever happens.
struct TVornDPConsultaLcto::Execucao
{
    // a row read, kept until every statement is read and then put in the result's order
    struct Linha
    {
        // dia is the Julian day number of the entry date, so ordering two rows takes only integer
        // comparisons. An entry without a valid date gets Qt's lowest day number and sorts first.
        qint64 dia, chave;
        // Cells already in the dataset's stored form, indexed by TField::Coluna() and not by the
        // cursor's column order.
        std::vector<QVariant> v;
    };
    std::vector<Linha> linhas;
    // Empty means that no account filter was asked for. CarregarContas raises an error when a
    // filter was given but matched no account, so the two cases can't be confused.
    QStringList contas;
    std::unique_ptr<TnApelidoEstab> apelido;
    TnFraProgresso* progresso = nullptr;
    // keys listed so far, when the accounts are split into several statements
    QSet<qint64> chaves;
    // Set by Percorrer from the number of statements it is about to run; IncluirLinha looks for
    // repeated keys only when it is true.
    bool varios = false;
    int moedaCotacao = -1;
    QDate dataCotacao;
};

TVornDPConsultaLcto::TVornDPConsultaLcto()
{
    Menu.categoria = QStringLiteral("03 Consultas");
    Menu.caption = QStringLiteral("Lançamentos Contábeis");
    Menu.atalho = QStringLiteral("Shift+Ctrl+F9");
    Menu.controlaDireito = false;
    CaptionProcesso = QStringLiteral("Consulta dos Lançamentos Contábeis");

    using T = TnTipoParam;
    npqPowerParam.Add({
        // one company: the lookup offers a single choice
        TnDefParam("pCodigoEmpresa", "Empresa", T::LinkConsulta).Dicionario("CodigoEmpresa").Link("VornDCEmpresa", "CodigoEmpresa"),
        TnDefParam("pDataInicial", "Data Inicial", T::Data).Dicionario("DicData"),
        TnDefParam("pDataFinal", "Data Final", T::Data).Dicionario("DicData"),
        TnDefParam("pContaCtb", "Contas Contábeis", T::LinkConsulta).Dicionario("ContaCtb").Link("VornDCPlanoEspec", "ContaCtb").MultiSelecao(),
        TnDefParam("pCodigoEstab", "Filiais", T::LinkConsulta).Dicionario("CodigoEstab").Link("VornDCEstab", "CodigoEstab").MultiSelecao(),
        TnDefParam("pValorMin", "Valor Mínimo", T::Numerico).Dicionario("DicValor"),
        TnDefParam("pValorMax", "Valor Máximo", T::Numerico).Dicionario("DicValor"),
        TnDefParam("pChaveInicial", "Sequência Inicial", T::Inteiro).Dicionario("DICNUMERICO"),
        TnDefParam("pChaveFinal", "Sequência Final", T::Inteiro).Dicionario("DICNUMERICO"),
        TnDefParam("pTransCtbInicial", "Transação Inicial", T::Inteiro).Dicionario("DICNUMERICO").Hint("Informe a transação inicial"),
        TnDefParam("pTransCtbFinal", "Transação Final", T::Inteiro).Dicionario("DICNUMERICO").Hint("Informe a transação final"),
        TnDefParam("pNumDocumento", "Número Documento", T::LinkConsulta).Link("VornDCLctoCtb", "NUMERODCTO"),
        TnDefParam("pTipoLancamento", "Tipo Lançamento", T::CheckList).Itens("Normal=LN;Societário=LS;Fiscal=LF")
            .Hint("Informe o tipo do lançamento para o controle dos saldos"),
        TnDefParam("pCodigoHistCtb", "Históricos", T::LinkConsulta).Dicionario("CODIGOHISTCTB").Link("VornDCHistoricoCtb", "CodigoHistCtb").MultiSelecao(),
        TnDefParam("pComplementoHist", "Complemento Histórico", T::Texto),
        TnDefParam("pCodigoOrigLctoCtb", "Origens", T::LinkConsulta).Dicionario("CodigoOrigLctoCtb")
            .Link("VornDCOrigemLctoCtb", "CodigoOrigLctoCtb").MultiSelecao(),
        TnDefParam("pCodigoLoteCtb", "Lotes", T::LinkConsulta).Dicionario("CodigoLoteCtb").Link("VornDCLoteCtb", "CodigoLoteCtb").MultiSelecao(),
        TnDefParam("pCodigoUsuario", "Usuários", T::LinkConsulta).Dicionario("CodigoUsuario").Link("VornDCUsuario", "CodigoUsuario").MultiSelecao(),
        TnDefParam("pCodigoLctoPadrao", "Lançamentos Padrão", T::LinkConsulta).Dicionario("CODIGOLCTOPROGESPEC")
            .Link("VornDCLctoProgEspec", "CODIGOLCTOPROG").MultiSelecao(),
        TnDefParam("pCodigoMoeda", "Moeda", T::Texto),
    });
    // The exit event completes the minimum and maximum value pair through SairValorMinimoMaximo.
    // The lambda holds this, so the parameters must not outlive the object.
    npqPowerParam.npqPowerParamParamExit = [this](TnpqPowerParam*, TnParam* p) { npqPowerParamParamExit(p); };

    ConfigurarFields();
    auto abrir = std::make_unique<TnAction>();
    abrir->Name = QStringLiteral("ActAbrirCadastro");
    abrir->Caption = QStringLiteral("Cadastro");
    abrir->ControlaDireito = false;
    abrir->OnExecute = [this](TnAction&) { ActAbrirCadastroExecute(); };
    // The action list takes ownership; ActAbrirCadastro keeps a plain pointer that must not be
    // deleted here.
    ActAbrirCadastro = npqPowerParam.Acoes().Add(std::move(abrir));
}

TVornDPConsultaLcto::~TVornDPConsultaLcto()
{
    SelecaoAtual().Delete(kChave);
}

Nutilform::TnClassInfo TVornDPConsultaLcto::InfoClasse()
{
    return Nutilform::ClassInfoDe<TVornDPConsultaLcto>(kClasse, Nutilform::TnTipoClasse::Processo);
}

// Builds the empty result once, from the constructor. The steps depend on each other: fields
// first, then CreateDataSet, then the per-field settings and the index, and last the map that
// caches the field pointers. A new column needs an entry in kCampos, in the pointer list of
// TMapClientDataSet and, if it is read from the database, in both statements and the Coluna enum.
void TVornDPConsultaLcto::ConfigurarFields()
{
    TnClientDataSet& ds = *nClientDataSet;
    for (const Campo& c : kCampos) {
        TField* f = c.tipo == ftFMTBcd ? ds.AddField(QLatin1String(c.nome), c.tipo, c.tamanho, false, 18)
                                       : ds.AddField(QLatin1String(c.nome), c.tipo, c.tamanho);
        if (c.caption)
            f->DisplayLabel = QString::fromUtf8(c.caption);
        if (c.dicionario)
            f->Dicionario = QLatin1String(c.dicionario);
    }
    ds.CreateDataSet();
    ds.SetLogChanges(false);
    ds.FieldByName(QStringLiteral("DATALCTOCTB"))->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    ds.FieldByName(QStringLiteral("CODIGOESTAB"))->Visible = false;
    TField* tipo = ds.FieldByName(QStringLiteral("TIPOLANCAMENTO"));
    tipo->Items = QStringList{QStringLiteral("Normal=LN"), QStringLiteral("Societário=LS"), QStringLiteral("Fiscal=LF")};
    // Starts hidden; AtualizarStatus decides after each run whether the company's IFRS option
    // makes it visible.
    tipo->Visible = false;
    ds.SetIndexFieldNames(kOrdem);
    FMapClientDataSet = std::make_unique<TMapClientDataSet>(ds);

    TnConfigGrid& g = Nutilgrid::ConfigGrid(ds);
    g.Companheiro = kClasseLcto;
    for (TnOpcaoGrid o : {goZebrar, goPermitirFiltro, goPermitirMoverColuna, goPermiteDeletar, goTotalizarValores,
                          goPermitePaginacao, goColumnHidingEnabled, goGridReadOnly, goExibirNavigator,
                          goMostrarExpandirDetalhesVazios, goCelulaAlturaAutomatica, goHeaderAulturaAutomatica})
        g.Set(o);
    g.DataSending = dsUpdated;
    g.ActionName = QStringLiteral("ActSalvarProcesso");
}

void TVornDPConsultaLcto::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    if (TnAction* a = GerarActionMenu(lista, Menu, onExecute)) {
        a->SetControlaDireito(false);
        a->SetCriarMenu(true);
    }
}

// A parameter that does not exist reads as an empty text, the same as one left blank, so callers
// test only for empty. The blanks around the text are removed.
QString TVornDPConsultaLcto::Texto(const char* alias) const
{
    const TnParam* p = npqPowerParam.VerificaParametro(QLatin1String(alias));
    return p ? p->GetAsString().trimmed() : QString();
}

// ---- validation

void TVornDPConsultaLcto::ValidarDado()
{
    // Both dates are cleared before reading, because the lambda below returns early on a blank
    // parameter. Without this, a date from the previous validation would still limit the next run.
    FDataInicial = FDataFinal = QDate();
    const QString empresa = Texto("pCodigoEmpresa");
    bool ok = false;
    // toInt fails on a list, so "1;2" leaves ok false and raises the error below, while "7" gives
    // 7. A blank company also fails but raises nothing here; it goes on as -1.
    FCodigoEmpresa = empresa.toInt(&ok);
    if (!ok)
        FCodigoEmpresa = -1;
    // several companies read as one would list nothing without a word
    if (!empresa.isEmpty() && !ok)
        throw EnParam(QStringLiteral("pCodigoEmpresa"), QStringLiteral("Informe uma única empresa para a consulta dos lançamentos."));
    FCodigoEstab = Texto("pCodigoEstab");
    FCodigoMoeda = int(Nutilproduto::TextoParaInt64(Texto("pCodigoMoeda"), 0));
    // A blank date is accepted and leaves destino null, meaning no limit on that side. Text that
    // is present but doesn't form a date raises the given message, tied to its parameter.
    auto data = [this](const char* alias, const char* erro, QDate& destino) {
        const QString t = Texto(alias);
        if (t.isEmpty())
            return;
        destino = npqPowerParam.Param(QLatin1String(alias)).GetAsDate();
        if (!destino.isValid())
            throw EnParam(QLatin1String(alias), QString::fromUtf8(erro));
    };
    data("pDataInicial", "Data inicial incorreta!", FDataInicial);
    data("pDataFinal", "Data final incorreta!", FDataFinal);
    TnDMPowerParam::ValidarDado();
    // Comes last because it uses the company, branches, currency and both dates set above.
    VerificarMoedaFuncional();
}

// Decides which of two ways a currency is handled. When a branch has the valid option, the
// statements read the amount kept in that currency and the closings may be added; otherwise the
// ordinary amount is read and ConverterValores converts it afterwards. Without a currency the
// answer is false and the option is not consulted.
void TVornDPConsultaLcto::VerificarMoedaFuncional()
{
    FGerarSaldoMoedaFuncional = FCodigoMoeda != 0
        && ControleOpcaoMoedaFuncional().TemFilialComOpcaoValida(FCodigoEmpresa, FCodigoMoeda, FCodigoEstab, FDataInicial, FDataFinal);
}

// Used for the selected amount, for the minimum and maximum and for the non-zero test, so all of
// them look at the same column.
QString TVornDPConsultaLcto::CampoValor() const
{
    return FGerarSaldoMoedaFuncional ? QStringLiteral("L.VALORLCTOMOEDA") : QStringLiteral("L.VALORLCTOCTB");
}

// ---- statements

namespace {
// A blank text gives a null QVariant and not zero, so a minimum left empty stays distinct from a
// typed 0. Inteiro and Data follow the same rule.
QVariant Numero(const QString& texto)
{
    return texto.isEmpty() ? QVariant() : QVariant(Decimal::FromText(texto));
}
QVariant Inteiro(const QString& texto)
{
    return texto.isEmpty() ? QVariant() : QVariant(qlonglong(Nutilproduto::TextoParaInt64(texto, 0)));
}
QVariant Data(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}
// An upper-cased text matched anywhere in an upper-cased column, its % _ and \ taken as data.
QString ContemTexto(const QString& coluna, const QString& texto, QVariantMap& params)
{
    if (texto.isEmpty())
        return QString();
    // The backslash has to be doubled first; done last, it would also double the ones added for %
    // and _. For example, "10%_a" is upper-cased and bound as "%10\%\_A%", which finds the literal
    // text 10%_A anywhere in the column.
    QString padrao = texto.toUpper();
    padrao.replace(u'\\', QLatin1String("\\\\")).replace(u'%', QLatin1String("\\%")).replace(u'_', QLatin1String("\\_"));
    return QStringLiteral(" and UPPER(%1) like %2 escape '\\'")
        .arg(coluna, Nutilinclusao::NovoParametro(params, u'%' + padrao + u'%'));
}
// A date range the engine's planner should not read by the date index: with an account list the
// rows come by the account indexes or a scan; SQLite would otherwise fetch the whole period by
// date, row by row.
QString DataForaDoPlano(const QString& condicao, bool ocultar)
{
    // ocultar comes from FOcultarDataDoPlano. With it off, or without a date limit, the condition
    // goes back unchanged.
    if (!ocultar || condicao.isEmpty())
        return condicao;
    // The same rows pass either way: the case gives 1 when the condition holds and null otherwise,
    // and null = 1 is not true. Being inside an expression, the date column can no longer be
    // matched to an index.
    return QStringLiteral(" and (case when %1 then 1 end) = 1").arg(Nutildb::SemPrefixoCondicao(condicao));
}
// Entry types chosen in the check list ("LN;LF"), bound as texts.
QString TiposLancamento(const QString& coluna, const QString& tipos, QVariantMap& params)
{
    // "LN;LF" becomes an "in" with two bound parameters. With nothing checked there is no
    // condition, so entries of all types are listed.
    QStringList l;
    for (const QString& t : tipos.split(u';', Qt::SkipEmptyParts))
        l << Nutilinclusao::NovoParametro(params, t.trimmed().toUpper());
    return l.isEmpty() ? QString() : QStringLiteral(" and %1 in (%2)").arg(coluna, l.join(u','));
}
} // namespace

// Builds the text and fills params together; each filter adds its own bound values. The text still
// carries the marker kMarcaContas, so it is not run directly: Percorrer first turns it into one or
// more statements for the accounts. The selected columns must stay in the order of the Coluna
// enum, since a moved column would be read as another one without any error.
QString TVornDPConsultaLcto::MontarSQLLctoCtb(QVariantMap& params)
{
    const QString valor = CampoValor();
    QString w;
    w += FiltroInclusion(QStringLiteral("L.CODIGOESTAB"), FCodigoEstab, params);
    w += FiltroMaiorIgual(valor, Numero(Texto("pValorMin")), params);
    w += FiltroMenorIgual(valor, Numero(Texto("pValorMax")), params);
    // Compared upper-cased on both sides, so letter case doesn't matter, but the whole number has
    // to match, unlike the history complement, which is searched anywhere in the text.
    const QString documento = Texto("pNumDocumento").toUpper();
    w += FiltroIgual(QStringLiteral("UPPER(L.NUMERODCTO)"), documento.isEmpty() ? QVariant() : QVariant(documento), params);
    // The condition is on the joined USUARIO row, so when users are chosen, entries whose user has
    // no row there drop out in spite of the left join.
    w += FiltroInclusion(QStringLiteral("U.CODIGOUSUARIO"), Texto("pCodigoUsuario"), params);
    w += DataForaDoPlano(FiltroEntre(QStringLiteral("L.DATALCTOCTB"), Data(FDataInicial), Data(FDataFinal), params),
                         FOcultarDataDoPlano);
    w += FiltroInclusion(QStringLiteral("L.CODIGOHISTCTB"), Texto("pCodigoHistCtb"), params);
    w += FiltroInclusion(QStringLiteral("L.CODIGOORIGLCTOCTB"), Texto("pCodigoOrigLctoCtb"), params);
    w += FiltroInclusion(QStringLiteral("L.CODIGOLOTECTB"), Texto("pCodigoLoteCtb"), params);
    w += FiltroEntre(QStringLiteral("L.CHAVELCTOCTB"), Inteiro(Texto("pChaveInicial")), Inteiro(Texto("pChaveFinal")), params);
    w += FiltroEntre(QStringLiteral("L.TRANSCTB"), Inteiro(Texto("pTransCtbInicial")), Inteiro(Texto("pTransCtbFinal")), params);
    w += FiltroInclusion(QStringLiteral("L.CODIGOLCTOPROG"), Texto("pCodigoLctoPadrao"), params);
    w += ContemTexto(QStringLiteral("L.COMPLHIST"), Texto("pComplementoHist"), params);
    w += TiposLancamento(QStringLiteral("L.TIPOLANCAMENTO"), Texto("pTipoLancamento"), params);
    // Bound after the filters under a fixed name, which the where clause refers to directly.
    params.insert(QStringLiteral("pCodigoEmpresa"), FCodigoEmpresa);
    return QStringLiteral(
               "select L.CHAVELCTOCTB, L.CODIGOESTAB, L.DATALCTOCTB, L.NUMERODCTO, L.CODIGOORIGLCTOCTB, L.CONTACTBDEB, "
               "L.CONTACTBCRED, L.CODIGOHISTCTB, L.COMPLHIST, %1 as VALORLCTOCTB, L.CODIGOUSUARIO, L.TRANSCTB, "
               "L.TIPOLANCAMENTO, H.DESCRHISTCTB, U.NOMEUSUARIO from LCTOCTB L "
               "left join HISTORICOCTB H on H.CODIGOHISTCTB = L.CODIGOHISTCTB "
               "left join USUARIO U on U.CODIGOUSUARIO = L.CODIGOUSUARIO "
               "where L.CODIGOEMPRESA = :pCodigoEmpresa and %1 <> 0%2 %3")
        .arg(valor, w, QLatin1String(Vornsfuncoes_u::kMarcaContas));
}

// The closings are shaped like entries so that IncluirLinha can read both: same column order, a
// null document and the fixed origin 'ZZ'. Filters on document, lot, standard entry and origin are
// missing here because IncluirZeramentoMoeda has already ruled the closings out when those can't
// be met.
QString TVornDPConsultaLcto::MontarSQLZeramentoMoeda(QVariantMap& params)
{
    QString w;
    w += FiltroInclusion(QStringLiteral("L.CODIGOESTAB"), FCodigoEstab, params);
    w += FiltroMaiorIgual(QStringLiteral("L.VALORZERAMENTO"), Numero(Texto("pValorMin")), params);
    w += FiltroMenorIgual(QStringLiteral("L.VALORZERAMENTO"), Numero(Texto("pValorMax")), params);
    w += FiltroInclusion(QStringLiteral("U.CODIGOUSUARIO"), Texto("pCodigoUsuario"), params);
    w += DataForaDoPlano(FiltroEntre(QStringLiteral("L.DATAZERAMENTO"), Data(FDataInicial), Data(FDataFinal), params),
                         FOcultarDataDoPlano);
    w += FiltroInclusion(QStringLiteral("L.CODIGOHISTCTB"), Texto("pCodigoHistCtb"), params);
    w += FiltroEntre(QStringLiteral("L.CHAVEZERAMENTO"), Inteiro(Texto("pChaveInicial")), Inteiro(Texto("pChaveFinal")), params);
    w += FiltroEntre(QStringLiteral("L.TRANSCTBMOEDA"), Inteiro(Texto("pTransCtbInicial")), Inteiro(Texto("pTransCtbFinal")), params);
    w += ContemTexto(QStringLiteral("L.COMPLHIST"), Texto("pComplementoHist"), params);
    w += TiposLancamento(QStringLiteral("L.TIPOLANCAMENTO"), Texto("pTipoLancamento"), params);
    params.insert(QStringLiteral("pCodigoEmpresa"), FCodigoEmpresa);
    return QStringLiteral(
               "select L.CHAVEZERAMENTO, L.CODIGOESTAB, L.DATAZERAMENTO, CAST(NULL as VARCHAR(20)) as NUMERODCTO, "
               "CAST('ZZ' as VARCHAR(2)) as CODIGOORIGLCTOCTB, L.CONTACTBDEB, L.CONTACTBCRED, L.CODIGOHISTCTB, L.COMPLHIST, "
               "L.VALORZERAMENTO, L.CODIGOUSUARIO, L.TRANSCTBMOEDA, L.TIPOLANCAMENTO, H.DESCRHISTCTB, U.NOMEUSUARIO "
               "from ZERAMENTOCTBMOEDA L "
               "left join HISTORICOCTB H on H.CODIGOHISTCTB = L.CODIGOHISTCTB "
               "left join USUARIO U on U.CODIGOUSUARIO = L.CODIGOUSUARIO "
               "where L.CODIGOEMPRESA = :pCodigoEmpresa%1 %2")
        .arg(w, QLatin1String(Vornsfuncoes_u::kMarcaContas));
}

// ---- run

void TVornDPConsultaLcto::Executar()
{
    TnDMPowerParam::Executar();
    TnDMConexao& con = ConexaoHost();
    con.StartTransactionRO(1);
    Execucao e;
    TnClientDataSet& r = *nClientDataSet;
    r.DisableControls();
    // Installed right after the controls are disabled, so an error such as "no account found"
    // still ends the load, restores the index, enables the controls and closes the read
    // transaction. On a normal run it also leaves the cursor on the first row.
    auto fim = qScopeGuard([&] {
        r.TerminarCarga();
        r.SetIndexFieldNames(kOrdem);
        r.First();
        r.EnableControls();
        con.CommitRO(1);
    });
    e.apelido = std::make_unique<TnApelidoEstab>(FCodigoEmpresa);
    e.progresso = CriarProgresso(this);
    e.progresso->OnCancelar = [this] { btnCancelarClick(); };
    r.EmptyDataSet();
    r.IniciarCarga(true);
    FCancelar = false;
    FLctoCtbFiltrado = 0;
    FSqlsExecutados = 0;
    // Cleared on each run because CarregarContas sets it only when accounts are given. It must be
    // settled before the two statements are built, as they read it.
    FOcultarDataDoPlano = false;

    CarregarContas(e);
    FFiltroLctoCtbAtivo = Vornsfuncoes_u::FiltroLctoCtbAtivo()
        && Vornsfuncoes_u::CarregarFiltroLctoCtbAtivo(FDataInicialFiltroLctoCtb, FDataFinalFiltroLctoCtb, FFiltroLctoCtb);
    FOrigensFiltradas.clear();
    // Turns the filter's origins into a set of trimmed, upper-cased codes: "aa; bb;" becomes AA
    // and BB. Blank pieces are skipped, otherwise an entry without an origin would match one.
    for (const QString& o : FFiltroLctoCtb.toUpper().split(u';', Qt::SkipEmptyParts))
        if (!o.trimmed().isEmpty())
            FOrigensFiltradas.insert(o.trimmed());
    e.apelido->Apelido(0);   // the nicknames read before any cursor opens
    BuscarLctoCtb(e);
    // The closings are read only after the entries and not at all once the user has cancelled. The
    // steps after this still run on a cancel, so the rows read up to then are sorted, converted
    // and shown.
    if (!FCancelar && IncluirZeramentoMoeda())
        BuscarZeramentoMoeda(e);
    OrdenarLinhas(e);
    r.TerminarCarga();
    ConverterValores();
    AtualizarStatus();
}

// Expands the chosen accounts into the list used by Percorrer. A blank parameter leaves the list
// empty, meaning no restriction; a selection that expands to nothing raises an error, since the
// empty list would otherwise be taken as no filter.
void TVornDPConsultaLcto::CarregarContas(Execucao& e)
{
    const QString contas = Texto("pContaCtb");
    if (contas.isEmpty())
        return;
    e.contas = Vornsfuncoes_u::MontarListaContasParaFiltro(FCodigoEmpresa, contas);
    if (e.contas.isEmpty())
        throw EnParam(QStringLiteral("pContaCtb"), QStringLiteral("Nenhuma conta contábil foi encontrada!"));
    // Only SQLite needs the date hidden from the planner, and only with an account list; on the
    // other paths the flag stays false and the date index remains usable.
    FOcultarDataDoPlano = ConexaoHost().EhSQLite();
}

void TVornDPConsultaLcto::BuscarLctoCtb(Execucao& e)
{
    QVariantMap params;
    const QString sql = MontarSQLLctoCtb(params);
    Percorrer(e, sql, params, false);
}

// The closings exist only for the functional currency, and they have no document, lot or standard
// entry to compare, so a filter on any of these leaves them out. By origin they count as ZZ: a
// blank filter or "AA;ZZ" lets them in, "AA" alone does not.
bool TVornDPConsultaLcto::IncluirZeramentoMoeda() const
{
    if (!FGerarSaldoMoedaFuncional || !Texto("pNumDocumento").isEmpty() || !Texto("pCodigoLctoPadrao").isEmpty()
        || !Texto("pCodigoLoteCtb").isEmpty())
        return false;
    const QString origens = Texto("pCodigoOrigLctoCtb");
    return origens.isEmpty() || Nutilinclusao::EstaIncluido(origens, QStringLiteral("ZZ"));
}

void TVornDPConsultaLcto::BuscarZeramentoMoeda(Execucao& e)
{
    QVariantMap params;
    const QString sql = MontarSQLZeramentoMoeda(params);
    Percorrer(e, sql, params, true);
}

// Shared reading loop for entries and closings. The accounts may be split over several statements,
// which run one after the other and add their rows to e.linhas. A cancel returns at once and keeps
// the rows already collected.
void TVornDPConsultaLcto::Percorrer(Execucao& e, const QString& sql, const QVariantMap& params, bool zeramento)
{
    const auto textos = Vornsfuncoes_u::MontarListaSqlContasParaFiltro(
        e.contas, sql, {QStringLiteral("L.CONTACTBDEB"), QStringLiteral("L.CONTACTBCRED")});
    e.varios = textos.size() > 1;
    TnFraProgresso& p = *e.progresso;
    p.SetProgressoTotal(textos.size(), QStringLiteral("Buscando Lançamentos Contábeis..."));
    const int intervalo = p.IntervaloExibicao();
    for (const Vornsfuncoes_u::TnSqlContas& t : textos) {
        p.IncProgressoTotal();
        if (ProcessMessages() || FCancelar)
            return;
        // Each statement starts from a fresh copy of the common values and adds its own account
        // values, so those of one block never reach the next. Insert replaces on an equal name,
        // hence the account parameter names must differ from the common ones.
        QVariantMap todos = params;
        for (auto it = t.params.cbegin(); it != t.params.cend(); ++it)
            todos.insert(it.key(), it.value());
        auto c = ConexaoHost().ExecuteQuery(t.sql, todos);
        ++FSqlsExecutados;
        p.SetProgressoParcial(0, QStringLiteral("Processando Lançamentos Contábeis..."));
        int n = 0;
        while (c->Next()) {
            // the cancel button is looked at every few rows, not at every one
            if (++n % intervalo == 0) {
                p.IncProgressoParcial(QString(), intervalo);
                if (ProcessMessages() || FCancelar)
                    return;
            }
            IncluirLinha(e, *c, zeramento);
        }
    }
}

// Both ends of the period are included, and the origin is compared trimmed and upper-cased, the
// form in which Executar stored the set. The active flag is tested first, so leftover dates or
// origins of an inactive filter have no effect.
bool TVornDPConsultaLcto::Filtrado(const QDate& data, const QString& origem) const
{
    return FFiltroLctoCtbAtivo && data >= FDataInicialFiltroLctoCtb && data <= FDataFinalFiltroLctoCtb
        && FOrigensFiltradas.contains(origem.trimmed().toUpper());
}

// Turns the cursor's current row into one line of cells, or drops it as a repeat or as hidden by
// the filter. Nothing goes to the dataset yet; OrdenarLinhas does that once all statements are
// read.
void TVornDPConsultaLcto::IncluirLinha(Execucao& e, TnSQLCursor& c, bool zeramento)
{
    const TMapClientDataSet& m = *FMapClientDataSet;
    const qint64 chave = c.Value(cChave).toLongLong();
    // an entry with its debit in one block of accounts and its credit in another comes twice
    if (e.varios && !zeramento) {
        // The repeat is dropped before the filter is applied, so a hidden entry that comes in two
        // blocks is counted once in FLctoCtbFiltrado.
        if (e.chaves.contains(chave))
            return;
        e.chaves.insert(chave);
    }
    const QDate data = c.Value(cData).toDate();
    const QString origem = zeramento ? QStringLiteral("ZZ") : c.Value(cOrigem).toString();
    if (Filtrado(data, origem)) {
        ++FLctoCtbFiltrado;
        return;
    }
    // The cells start null, so whatever is not set below shows as empty: the document of a
    // closing, a missing account or a transaction of 0.
    std::vector<QVariant> v(size_t(m.colunas));
    // Writes to the cell of the field's own column, after ArmazenarCarregado has put the value in
    // the form the field stores. The line is later added as it is, so no cell should be written
    // without that step or its decimal counterpart.
    auto set = [&v](const TField* f, const QVariant& valor) {
        v[size_t(f->Coluna())] = TnClientDataSet::ArmazenarCarregado(*f, valor);
    };
    set(m.DATALCTOCTB, data);
    if (!zeramento)
        set(m.NUMERODCTO, c.Value(cDocumento));
    // converted once the statement is read (ConverterValores)
    v[size_t(m.VALORLCTOCTB->Coluna())] = TnClientDataSet::ArmazenarDecimal(*m.VALORLCTOCTB, c.LerDecimal(cValor));
    set(m.CHAVELCTOCTB, chave);
    const QVariant estab = c.Value(cEstab);
    set(m.CODIGOESTAB, estab);
    if (!estab.isNull())
        set(m.APELIDOESTAB, e.apelido->Apelido(estab.toInt()));
    set(m.CODIGOORIGLCTOCTB, origem);
    const QVariant trans = c.Value(cTrans);
    if (!trans.isNull() && trans.toLongLong() != 0)
        set(m.TRANSCTB, trans);
    for (auto [col, f] : {std::pair{cDeb, m.CONTACTBDEB}, std::pair{cCred, m.CONTACTBCRED}}) {
        const QVariant conta = c.Value(col);
        if (!conta.isNull())
            set(f, conta);
    }
    set(m.NOMEUSUARIO, c.Value(cUsuario).isNull() ? QStringLiteral("Desconhecido") : c.Value(cNomeUsuario).toString());
    set(m.HISTORICO, Nutil::MontarHist(c.Value(cDescrHist).toString(), c.Value(cCompl).toString()));
    set(m.TIPOLANCAMENTO, c.Value(cTipo).toString().trimmed());
    // The date and key are kept beside the cells so that sorting doesn't have to decode them. The
    // cells are moved, so v must not be used after this.
    e.linhas.push_back({data.toJulianDay(), chave, std::move(v)});
}

// The rows of every statement (account blocks, closings) into the result in date and key order,
// sorted here by two numbers rather than by the result's index over its stored cells.
void TVornDPConsultaLcto::OrdenarLinhas(Execucao& e)
{
    // Day 5 key 9, day 5 key 2 and day 4 key 30 come out as day 4 key 30, day 5 key 2, day 5 key
    // 9. It has to stay equal to kOrdem.
    auto antes = [](const Execucao::Linha& a, const Execucao::Linha& b) {
        return a.dia != b.dia ? a.dia < b.dia : a.chave < b.chave;
    };
    // Rows that already come in order skip the sort. The stable sort keeps reading order on equal
    // date and key, so an entry stays ahead of a closing with the same pair.
    if (!std::is_sorted(e.linhas.begin(), e.linhas.end(), antes))
        std::stable_sort(e.linhas.begin(), e.linhas.end(), antes);
    TnClientDataSet& r = *nClientDataSet;
    for (Execucao::Linha& l : e.linhas)
        r.AdicionarLinhaCarregada(std::move(l.v));
    e.linhas.clear();
    e.linhas.shrink_to_fit();
}

// The quotations are read after the statements: a cursor of the server stays alone on its
// connection while it is read.
void TVornDPConsultaLcto::ConverterValores()
{
    // Without a currency there is nothing to convert, and with the functional currency the amounts
    // were read in that currency already; converting them again would apply the quotation twice.
    if (FCodigoMoeda == 0 || FGerarSaldoMoedaFuncional)
        return;
    TnClientDataSet& r = *nClientDataSet;
    const TMapClientDataSet& m = *FMapClientDataSet;
    // Only the amount changes, which is not part of the index, so editing doesn't move a row while
    // the loop walks over them. Each row is converted with the quotation of its own entry date.
    for (r.First(); !r.Eof(); r.Next()) {
        r.Edit();
        m.VALORLCTOCTB->SetAsDecimal(ConverterValorMoeda(m.DATALCTOCTB->AsDate(), m.VALORLCTOCTB->AsDecimal()));
        r.Post();
    }
}

Decimal TVornDPConsultaLcto::ConverterValorMoeda(const QDate& data, const Decimal& valor)
{
    if (FCodigoMoeda == 0 || FGerarSaldoMoedaFuncional)
        return valor;
    TnUtilCotacao& cot = ControleCotacao();
    // DadosCotacao has to come first: it selects the currency and date that ConverterValorEmMoeda
    // then works with.
    cot.DadosCotacao(FCodigoMoeda, data);
    return cot.ConverterValorEmMoeda(valor);
}

void TVornDPConsultaLcto::AtualizarStatus()
{
    // Counts the rows shown; those hidden by the entry filter are added apart, as in "Foram
    // encontrados 8 lançamentos (Filtrados: 2)". The text is kept in FTextoStatus even when there
    // is no form to show it on.
    const int linhas = nClientDataSet->RecordCount();
    FTextoStatus = linhas == 0 ? QStringLiteral("Nenhum lançamento foi encontrado")
                               : QStringLiteral("Foram encontrados %1 lançamentos").arg(linhas);
    if (FLctoCtbFiltrado > 0)
        FTextoStatus += QStringLiteral(" (Filtrados: %1)").arg(FLctoCtbFiltrado);
    if (!Nutil::EhCloud() && Form())
        Nutilform::SetTextoPainelStatus(Form(), 0, FTextoStatus);
    ControleOpcaoIFRS().SetCodigoEmpresa(FCodigoEmpresa);
    FMapClientDataSet->TIPOLANCAMENTO->Visible = ControleOpcaoIFRS().GetEhOptanteIFRS();
}

// The dialog returns the index of the button, so 0 is "Sim" and any other answer keeps the query
// going. In that case the progress bar's own cancelled mark is taken back as well. The reading
// loop sees FCancelar at its next check.
void TVornDPConsultaLcto::btnCancelarClick()
{
    FCancelar = nMessageDlg(QStringLiteral("Deseja realmente cancelar a consulta de lançamentos?"), TnTipoDlg::Confirmacao,
                            {QStringLiteral("Sim"), QStringLiteral("Não")}, 1)
        == 0;
    if (!FCancelar && Progresso())
        Progresso()->SetCancelado(false);
    SetCancelado(FCancelar);
}

void TVornDPConsultaLcto::DepoisExecutareFecharTransacao()
{
    TnDMPowerParam::DepoisExecutareFecharTransacao();
    if (FCancelar)
        nMessageDlg(QStringLiteral("Operação cancelada!"), TnTipoDlg::Informacao, {QStringLiteral("Ok")});
}

// ---- the process form

void TVornDPConsultaLcto::AntesConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::AntesConfigurar(form);
    npqPowerParam.SetObjeto<TnClientDataSet>(QStringLiteral("dataset"), nClientDataSet.get());
}

void TVornDPConsultaLcto::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    if (!form)
        return;
    // The first panel is index 0, the one AtualizarStatus writes to.
    Nutilform::AddPainelStatus(form, 300);
    Nutilform::AddPainelStatus(form, 0);
    if (Nutilform::EhFrmVisual(form)) {
        Nutilform::CriarBotaoAcao(form, QStringLiteral("actAbrirCadastroLctoCtb"), QStringLiteral("Cadastro"),
                                  QStringLiteral("Cadastro do Lançamentos"), QStringLiteral("Ctrl+Return"), 160,
                                  [this](TnAction&) { ActAbrirCadastroExecute(); });
        Nutilform::CriarBotaoAcao(form, QStringLiteral("actExibirRelatorioLctoCtb"), QStringLiteral("Relatório"),
                                  QStringLiteral("Imprimir Dados da Consulta"), QStringLiteral("F6"), 50,
                                  [this](TnAction&) { actExibirRelatorioLctoCtb(); });
        Nutilform::CriarBotaoAcao(form, QStringLiteral("actAbrirNovoLctoCtb"), QStringLiteral("Novo Lancamento"),
                                  QStringLiteral("Criar novo Lançamento Baseado no atual"), QStringLiteral("Ctrl+I"), 161,
                                  [this](TnAction&) { actAbrirNovoLctoCtb(); });
    }
    form->EsconderActions();
    FNovoLcto = false;
}

void TVornDPConsultaLcto::npqPowerParamParamExit(TnParam* param)
{
    Nutilparam::SairValorMinimoMaximo(npqPowerParam, param);
}

// ---- opening an entry

void TVornDPConsultaLcto::ActAbrirCadastroExecute()
{
    AbrirLctoCtb();
}

void TVornDPConsultaLcto::actAbrirNovoLctoCtb()
{
    // Marks the next opening as a copy. The guard clears the mark even if opening fails, so a
    // later plain opening isn't taken for a copy.
    FNovoLcto = true;
    auto limpar = qScopeGuard([this] { FNovoLcto = false; });
    AbrirLctoCtb();
}

void TVornDPConsultaLcto::AbrirLctoCtb()
{
    TnClientDataSet& r = *nClientDataSet;
    const TMapClientDataSet& m = *FMapClientDataSet;
    if (Nutil::EhCloud() || !r.Active() || r.IsEmpty() || m.CHAVELCTOCTB->IsNull())
        return;
    // Key, branch nickname and copy flag are taken before the register opens, so they don't depend
    // on where the grid stands when it returns. The callback holds these locals by reference, so
    // it may only be called before Abrir returns.
    const qint64 chave = m.CHAVELCTOCTB->AsLargeInt();
    const QString apelido = m.APELIDOESTAB->AsString();
    const bool novo = FNovoLcto;
    VornAbrirLctoCtbIndividual::Abrir(FCodigoEmpresa, chave, novo,
                                      [&](TnClientDataSet& lcto) { AtualizarLinha(lcto, novo, apelido); });
}

// Brings the result in line with the register without running the query again. An empty lcto
// removes the current row, a copy that left more than one record appends a row, and otherwise the
// current row is updated. It relies on the result still standing on the row that was opened.
void TVornDPConsultaLcto::AtualizarLinha(TnClientDataSet& lcto, bool novo, const QString& apelido)
{
    TnClientDataSet& r = *nClientDataSet;
    const TMapClientDataSet& m = *FMapClientDataSet;
    auto texto = [&lcto](const char* campo) {
        TField* f = lcto.FindField(QLatin1String(campo));
        return f ? f->AsString() : QString();
    };
    if (!lcto.Active() || lcto.IsEmpty()) {
        r.Delete();   // the entry was deleted
        return;
    }
    if (novo && lcto.RecordCount() > 1) {
        // The last record of lcto is taken as the new entry. Fields found in both datasets are
        // copied by name; history, user and nickname are then set by hand, since they are
        // composed, come from the session or belong to the opened row.
        lcto.Last();
        r.Append();
        for (int i = 0; i < r.FieldCount(); ++i) {
            TField* f = r.Fields(i);
            if (TField* origem = lcto.FindField(f->FieldName()))
                f->SetValue(origem->Value());
        }
        m.HISTORICO->SetAsString(Nutil::MontarHist(texto("DescrHistCtb"), texto("COMPLHIST")));
        // Cut to 20 characters, the size of NOMEUSUARIO in kCampos.
        m.NOMEUSUARIO->SetAsString(Nutilsessao::NomeUsuario().toUpper().left(20));
        m.APELIDOESTAB->SetAsString(apelido);
        r.Post();
        return;
    }
    r.Edit();
    m.DATALCTOCTB->SetValue(lcto.FieldByName(QStringLiteral("DATALCTOCTB"))->Value());
    for (TField* f : {m.CONTACTBDEB, m.CONTACTBCRED}) {
        TField* origem = lcto.FieldByName(f->FieldName());
        if (origem->IsNull())
            f->Clear();
        else
            f->SetValue(origem->Value());
    }
    m.VALORLCTOCTB->SetValue(lcto.FieldByName(QStringLiteral("VALORLCTOCTB"))->Value());
    m.CODIGOESTAB->SetValue(lcto.FieldByName(QStringLiteral("CODIGOESTAB"))->Value());
    const QString descr = texto("DescrHistCtb");
    if (descr.isEmpty())
        m.HISTORICO->Clear();
    else
        m.HISTORICO->SetAsString(Nutil::MontarHist(descr, texto("ComplHist")));
    r.Post();
}

// ---- printing

void TVornDPConsultaLcto::actExibirRelatorioLctoCtb()
{
    TnClientDataSet& ds = *nClientDataSet;
    if (!ds.Active() || ds.IsEmpty())
        return;
    // Printing may move the cursor of the dataset, so the place is kept and restored below, if the
    // bookmark is still valid.
    const TBookmark marca = ds.GetBookmark();
    ds.DisableControls();
    // Errors are held here instead of leaving the function at once, so that the bookmark is
    // restored and the controls are enabled again before the error is raised. A null text means
    // that nothing failed.
    QString erro;
    try {
        const int modo = nMessageDlg(QStringLiteral("Informe o Modo de Impressão..."), TnTipoDlg::Confirmacao,
                                     {QStringLiteral("Gráfico"), QStringLiteral("Texto"), QStringLiteral("Cancelar")}, 0);
        if (modo == 0 || modo == 1) {
            // The report receives the live dataset through the handle's text in pClientRefer, not
            // a copy. The handle is local to this block, so ShowReport has to be called while it
            // exists.
            Nutilobjeto::TnHandle<TnClientDataSet> handle(&ds);
            // "Gráfico" (0) sends ReportFor as 1 and "Texto" (1) sends 2. "Cancelar" or any other
            // answer skips the report and goes straight to restoring the cursor.
            TnParesRelatorio pares{{QStringLiteral("ReportFor"), modo == 0 ? QStringLiteral("1") : QStringLiteral("2")}};
            for (const char* alias : {"pDataInicial", "pDataFinal"})
                pares.push_back({QLatin1String(alias), TextoNaTela(alias)});
            pares.push_back({QStringLiteral("pTipoPeriodo"), QStringLiteral("1")});
            for (const char* alias : {"pContaCtb", "pCodigoEstab", "pValorMin", "pValorMax", "pChaveInicial", "pChaveFinal",
                                      "pCodigoHistCtb", "pComplementoHist", "pNumDocumento", "pCodigoUsuario",
                                      "pCodigoOrigLctoCtb", "pCodigoLoteCtb", "pCodigoEmpresa"})
                pares.push_back({QLatin1String(alias), TextoNaTela(alias)});
            pares.push_back({QStringLiteral("pClientRefer"), handle.Texto()});
            ShowReport(QStringLiteral("VornRRConferenciaLanc"), pares);
        }
    } catch (const Exception& e) {
        erro = e.Message();
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    if (ds.BookmarkValid(marca))
        ds.GotoBookmark(marca);
    ds.EnableControls();
    if (!erro.isNull())
        throw Exception(QStringLiteral("Problema ao imprimir os dados da consulta!\r\nErro: ") + erro);
}

QString TVornDPConsultaLcto::TextoNaTela(const char* alias) const
{
    // Reads the control on the form and not the stored parameter, so the report heading shows what
    // is on the screen now, even if it was changed after the last run. The cast is needed only
    // because the lookup takes a non-const reference.
    return Nutilform::EdFindFieldControl(const_cast<TnpqPowerParam&>(npqPowerParam), QLatin1String(alias)).GetAsString();
}
