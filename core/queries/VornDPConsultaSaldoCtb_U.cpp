// Account balance tree: the engine's run, the tree's rows, the day's entries with their running balance, printing.
#include "core/queries/VornDPConsultaSaldoCtb_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/core/Nutil_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/Field_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/NTabelaObjetos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/NApelidoEstab_U.h"
#include "host/product/NUtilNaturezaGrupoContaPlanoEspecifico_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Wosfuncoes_U.h"
#include "posting/NUtilCotacao_U.h"
#include "posting/VornAbrirLctoCtbIndividual_U.h"

#include <QScopeGuard>

#include <algorithm>
#include <map>

namespace {
const QString kClasse = QStringLiteral("TVornDPConsultaSaldoCtb");
// Passed to RodarMotor in Montar; the rows it leaves in cdsDados are the source of the account
// balances, while the entry rows are read straight from LCTOCTB.
const QString kMotor = QStringLiteral("TVornDPGerarSaldoCtbIndividual");
const QString kSufixo = QStringLiteral("ConsultaSaldoCtb");
const QString kValor = QStringLiteral("#,##0.00");

// The tree, one row per node, in this order (the positions below).
const TVornArvoreSaldo::Campo kCampos[] = {
    {"CONTROLE", ftString, 1, " ", nullptr, true},
    {"CONTACTB", ftFloat, 0, nullptr, "CONTACTB", true},
    {"TIPO", ftString, 1, "S", nullptr, true},
    {"DESCRCONTA", ftString, 300, "Descrição", nullptr, true},
    {"DATASALDO", ftDate, 0, nullptr, "DICDATA", true},
    {"SALDOANTERIOR", ftString, 20, "Saldo Anterior", nullptr, true},
    {"DEBITO", ftString, 20, "Débito", nullptr, true},
    {"CREDITO", ftString, 20, "Crédito", nullptr, true},
    {"MOVIMENTO", ftString, 20, "Movimento", nullptr, true},
    {"SALDOATUAL", ftString, 20, "Saldo Atual", nullptr, true},
    {"CODIGOESTAB", ftSmallint, 0, nullptr, nullptr, false},
    {"TIPOCONTA", ftSmallint, 0, nullptr, nullptr, false},
    {"CLASSIFCONTA", ftString, 30, nullptr, nullptr, false},
    {"ORIGEMDADO", ftSmallint, 0, nullptr, nullptr, false},
    {"SEQ", ftSmallint, 0, nullptr, nullptr, false},
    {"APELIDOESTAB", ftString, 10, "Filial", nullptr, true},
    {"CODIGOEMPRESA", ftSmallint, 0, nullptr, nullptr, false},
    {"CHAVELCTOCTB", ftFloat, 0, nullptr, nullptr, false},
};
// Names the positions of kCampos, so a field added, removed or moved there needs the same change
// here. The static_assert compares just the counts: two swapped names still compile and put values
// in the wrong column.
enum Col { cControle, cConta, cTipo, cDescr, cData, cAnt, cDeb, cCred, cMov, cAtual, cEstab, cTipoConta, cClassif,
           cOrigem, cSeq, cApelido, cEmpresa, cChave, cTotal };
static_assert(std::size(kCampos) == cTotal);

// Reads an amount as a Decimal when the cursor can supply one and falls back to a double with 2 as
// the scale argument. Null becomes zero, so the running balances never meet an empty value.
Decimal LerValor(const TnSQLCursor& c, int i)
{
    Decimal d;
    if (c.ValorDecimal(i, d))
        return d;
    const QVariant v = c.Value(i);
    return v.isNull() ? Decimal() : Decimal::FromDouble(v.toDouble(), 2);
}
} // namespace

// A row of the engine's result.
struct TVornDPConsultaSaldoCtb::Motor
{
    qint64 conta = 0;
    QString classif, descr;
    // 1 is an account that unfolds into other accounts, 2 an account that takes entries; estab 0
    // is the consolidated row when branches are related.
    int tipo = 2, estab = 0;
    QDate data;
    Decimal ant, deb, cred, mov, atual;
    // Comes from the optional field SEMSALDOMOV and stays false when the engine's result has no
    // such field; Listar then hides no row because of it.
    bool semSaldoMov = false;
};

// One side of an entry read for the tree.
struct TVornDPConsultaSaldoCtb::Lcto
{
    // The account is not kept here, as it is the key of FLctos. An entry whose debit and credit
    // accounts were both asked for gives two of these with the same key, one under each account.
    qint64 chave = 0;
    int estab = 0;
    QDate data;
    bool debito = true;
    Decimal valor;
    QString hist;
};

TVornDPConsultaSaldoCtb::TVornDPConsultaSaldoCtb()
{
    Menu.categoria = QStringLiteral("03 Consultas");
    Menu.caption = QStringLiteral("Saldos Contábeis");
    Menu.atalho = QStringLiteral("Shift+Ctrl+F10");
    Menu.controlaDireito = false;
    CaptionProcesso = QStringLiteral("Consulta dos Saldos Contábeis");

    using T = TnTipoParam;
    // The combo numbers are used as they stand by the run: pTipoCons 1 (daily) is the one grouping
    // in which accounts unfold into entries, and pTipoSaldoCtb 1 swaps the 'LS' types for 'LF' in
    // the filters.
    npqPowerParam.Add({
        TnDefParam("pCodigoEmpresa", "Empresa", T::LinkConsulta).Dicionario("CodigoEmpresa").Link("VornDCEmpresa", "CodigoEmpresa"),
        TnDefParam("pTipoSaldoCtb", "Tipo Saldo", T::Combo, "0").Itens("Societário=0;Fiscal=1").Requerido()
            .Hint("Selecione o tipo do saldo contábil a calcular"),
        TnDefParam("pDataInicial", "Data Inicial", T::Data).Dicionario("DicData").Requerido(),
        TnDefParam("pDataFinal", "Data Final", T::Data).Dicionario("DicData").Requerido(),
        TnDefParam("pContaCtb", "Contas Contábeis", T::LinkConsulta).Dicionario("ContaCtb").Link("VornDCPlanoEspec", "ContaCtb")
            .MultiSelecao().Requerido(),
        TnDefParam("pCodigoEstab", "Filiais", T::LinkConsulta).Dicionario("CodigoEstab").Link("VornDCEstab", "CodigoEstab").MultiSelecao(),
        TnDefParam("pTipoCons", "Agrupamento", T::Combo, "1").Itens("Conta=0;Diário=1;Mensal=2").Requerido(),
        TnDefParam("pExibir", "Exibir", T::Combo, "0").Itens("Analítico=0;Sintético=1"),
        TnDefParam("pCodigoMoeda", "Moeda", T::Texto).Dicionario("CodigoMoeda"),
        TnDefParam("pImpSaldoZero", "Listar Contas sem Movimento", T::SimNao, "0").Dicionario("DICSIMNAO").Requerido(),
        TnDefParam("pRelacionarFiliais", "Relacionar Filiais", T::SimNao, "0").Dicionario("DICSIMNAO").Requerido(),
    });
    npqPowerParam.Param(QStringLiteral("pExibir")).SetVisivel(Nutil::EhCloud());
    ConfigurarFields();
    // Company 0 gives the row builders an object to call before the first run; Executar replaces
    // it with one for the chosen company.
    FApelidosEstab = std::make_unique<TnApelidoEstab>(0);
}

TVornDPConsultaSaldoCtb::~TVornDPConsultaSaldoCtb() = default;

Nutilform::TnClassInfo TVornDPConsultaSaldoCtb::InfoClasse()
{
    return Nutilform::ClassInfoDe<TVornDPConsultaSaldoCtb>(kClasse, Nutilform::TnTipoClasse::Processo);
}

// Creates the dataset's fields from kCampos, so the positions in Col and the fields written from
// the tree come from one table.
void TVornDPConsultaSaldoCtb::ConfigurarFields()
{
    TVornArvoreSaldo::CriarCampos(*nClientDataSet, kCampos);
    nClientDataSet->FieldByName(QStringLiteral("APELIDOESTAB"))->DisplayWidth = 45;
    SetAutoSizeField(QStringLiteral("DESCRCONTA"));
}

// Adds the balance type's condition to a lookup filter. With type 1, "A = 1" becomes "A = 1 and
// (TIPOCONTROLECONTABIL in ('LN', 'LF'))"; a blank filter gives the condition alone, without a
// leading "and". Types other than 1 take 'LN' and 'LS'.
QString TVornDPConsultaSaldoCtb::FiltrarContaPorTipoSaldo(const QString& filtro, int tipoSaldoCtb)
{
    const QString c = tipoSaldoCtb == 1 ? QStringLiteral("TIPOCONTROLECONTABIL in ('LN', 'LF')")
                                        : QStringLiteral("TIPOCONTROLECONTABIL in ('LN', 'LS')");
    return filtro.trimmed().isEmpty() ? c : filtro + QStringLiteral(" and (") + c + u')';
}

// The sign convention of the balances: 1 means debits raise the balance, -1 means credits do.
// InserirLctoContaCtb leaves the balance unmoved for other values. It depends on FCodigoEmpresa,
// so that must be set before rows are built.
int TVornDPConsultaSaldoCtb::Natureza(const QString& classif) const
{
    return PlanoEspecifico().CfgPlano(FCodigoEmpresa).NaturezaGrupo(classif);
}

// ---- form

void TVornDPConsultaSaldoCtb::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParamcxGrid::DepoisConfigurar(form);
    if (!form)
        return;
    form->EsconderActions();
    // The action keeps its own copy of fn, because it is triggered long after this local lambda
    // and its arguments are gone.
    auto botao = [&](const QString& nome, const QString& caption, const QString& hint, const QString& atalho,
                     std::function<void()> fn) {
        TnAction* a = form->AddAcao(nome, caption, [fn](TnAction&) { fn(); });
        a->Hint = hint;
        a->ShortCut = atalho;
        a->CriarMenu = false;
        a->ControlaDireito = false;
        form->CriarToolButton(nome, caption, hint);
    };
    if (!Nutil::EhCloud())
        botao(QStringLiteral("actExibirCadastroLcto"), QStringLiteral("Cadastro"), QStringLiteral("Cadastro do Lançamentos"),
              QStringLiteral("Ctrl+Enter"), [this] { actExibirCadastroLcto(); });
    botao(QStringLiteral("actExibirRelatorioSaldoCtb"), QStringLiteral("Relatório"), QStringLiteral("Imprimir Dados da Consulta"),
          QStringLiteral("F6"), [this] { actExibirRelatorioSaldoCtb(); });
    CriarMenuArvore(form, {{QStringLiteral("Exibir Cadastro do Lançamento"), QStringLiteral("actExibirCadastroLcto")}});

    // No run has happened yet, so the company comes from the session's active one; text that is
    // not a number counts as 0. Executar sets the option again for the company chosen in the
    // parameters.
    const int empresa = int(Nutilproduto::TextoParaInt64(ExternalVar(QStringLiteral("gCodigoEmpresaAtiva")).trimmed(), 0));
    ControleOpcaoIFRS().SetCodigoEmpresa(empresa);
    const bool ifrs = ControleOpcaoIFRS().GetEhOptanteIFRS();
    TnParam& tipo = npqPowerParam.Param(QStringLiteral("pTipoSaldoCtb"));
    tipo.SetVisivel(ifrs);
    // Required follows visible: a hidden parameter that stayed required would ask the user for a
    // value that cannot be typed.
    tipo.SetRequerido(ifrs);
    npqPowerParam.Param(QStringLiteral("pExibir")).SetVisivel(Nutil::EhCloud());
    if (ifrs)
        form->Eventos().SetOnFiltroLookup(QStringLiteral("pContaCtb"), [this](const QString&, QString& filtro) {
            filtro = FiltrarContaPorTipoSaldo(filtro, FTipoSaldoCtb);
        });
}

void TVornDPConsultaSaldoCtb::ConfigurarDBGrid(Nutilform::TnGrade* grade)
{
    if (!grade)
        return;
    // A child row has its meaning from the rows above it, so sorting by a column would tear
    // accounts and entries away from their parents.
    grade->SetOrdenavel(false);
}

// ---- run

void TVornDPConsultaSaldoCtb::Executar()
{
    // Reads the parameters into members, drops what the previous run cached and has MontarArvore
    // call Montar. The members must be final before that call, since the engine's parameters, the
    // entry query and later folding clicks all use them.
    TnDMPowerParam::Executar();
    // Sequence numbers tie entry rows to their account row and are unique within one run, so
    // counting starts again with the new tree.
    FSeq = 0;
    FCodigoEmpresa = int(Nutilproduto::TextoParaInt64(TextoParam("pCodigoEmpresa"), 0));
    FTipoSaldoCtb = npqPowerParam.Param(QStringLiteral("pTipoSaldoCtb")).GetAsInteger(0);
    FDataInicial = npqPowerParam.Param(QStringLiteral("pDataInicial")).GetAsDate();
    FDataFinal = npqPowerParam.Param(QStringLiteral("pDataFinal")).GetAsDate();
    FTipoCons = npqPowerParam.Param(QStringLiteral("pTipoCons")).GetAsInteger(1);
    FImpSaldoZero = TextoParam("pImpSaldoZero") == QLatin1String("1");
    FRelacionarFiliais = TextoParam("pRelacionarFiliais") == QLatin1String("1");
    FCodigoMoeda = int(Nutilproduto::TextoParaInt64(TextoParam("pCodigoMoeda"), 0));
    if (!FDataInicial.isValid())
        throw EnParam(QStringLiteral("pDataInicial"), QStringLiteral("Data inicial incorreta!"));
    if (!FDataFinal.isValid())
        throw EnParam(QStringLiteral("pDataFinal"), QStringLiteral("Data final incorreta!"));
    ControleOpcaoIFRS().SetCodigoEmpresa(FCodigoEmpresa);
    // Without the IFRS option the balance type has no choice: 0 is forced even if the parameter
    // still holds another value.
    if (!ControleOpcaoIFRS().GetEhOptanteIFRS())
        FTipoSaldoCtb = 0;
    // True makes LerLctos read VALORLCTOMOEDA, which needs no conversion. When it is false and a
    // currency is given, InserirLctoContaCtb converts VALORLCTOCTB itself.
    FMoedaFuncional = FCodigoMoeda != 0
        && ControleOpcaoMoedaFuncional().TemFilialComOpcaoValida(FCodigoEmpresa, FCodigoMoeda, TextoParam("pCodigoEstab"),
                                                                  FDataInicial, FDataFinal);
    // The natures are asked again for this run; a configuration kept from before could belong to
    // changed plan data.
    PlanoEspecifico().LimparCfg();
    FApelidosEstab = std::make_unique<TnApelidoEstab>(FCodigoEmpresa);
    // The cached entries are keyed by account alone, while their query also depends on company,
    // period, branches, balance type and currency. Keeping them across runs would show entries of
    // the old parameters.
    FLctos.clear();
    FSqlsLctos = 0;

    // The sort keys shape the tree: with branches related, a date lists one branch's accounts and
    // then the next branch's; otherwise the classification comes before the branch, so the
    // branches of one account stand together.
    MontarArvore(QStringLiteral("Buscando Saldos Contábeis..."),
                 FRelacionarFiliais ? QStringLiteral("DATASALDO;CODIGOESTAB;CLASSIFCONTA;TIPOCONTA;SEQ")
                                    : QStringLiteral("DATASALDO;CLASSIFCONTA;TIPOCONTA;SEQ;CODIGOESTAB"),
                 [this] { Montar(); });
    // On the web the tree opens fully unfolded unless pExibir is 1. This must come after
    // MontarArvore, as both calls work on rows already built.
    if (Nutil::EhWeb()) {
        if (TextoParam("pExibir") == QLatin1String("1"))
            miEncolherTodosClick();
        else
            miExpandirTodosClick();
    }
}

// Runs the engine, indexes its result and adds the rows of the accounts the user selected, in
// classification order. Accounts below them are in FMotor too but get a row just when their parent
// is unfolded. A selected account without engine rows adds nothing.
void TVornDPConsultaSaldoCtb::Montar()
{
    RodarMotor(kMotor, kSufixo,
               {
                   {"pTipoSaldoCtb", QString::number(FTipoSaldoCtb)},
                   {"pCodigoEmpresa", QString::number(FCodigoEmpresa)},
                   {"pCodigoEstab", TextoParam("pCodigoEstab")},
                   {"pContaCtb", TextoParam("pContaCtb")},
                   {"pCodigoMoeda", TextoParam("pCodigoMoeda")},
                   {"pClassifConta", QString()},
                   {"pCodigoHistCtb", QString()},
                   {"pFiltroOrigemLcto", QString()},
                   {"pDataInicial", FDataInicial.toString(QStringLiteral("dd/MM/yyyy"))},
                   {"pDataFinal", FDataFinal.toString(QStringLiteral("dd/MM/yyyy"))},
                   {"pRelacionarEstab", FRelacionarFiliais ? QStringLiteral("1") : QStringLiteral("0")},
                   {"pTipoAgruparData", QString::number(FTipoCons)},
                   {"pTotalizarSintetica", QStringLiteral("1")},
                   {"pConsiderarFiltroLctoCtb", QStringLiteral("1")},
                   {"pListarContasMovimentoZero", FImpSaldoZero ? QStringLiteral("1") : QStringLiteral("0")},
               },
               cdsDados);
    // Must come before the rows are added, because InserirContaCtb finds them through the indexes
    // built here. cdsDados itself is still needed afterwards: DadosRelatorio copies its structure.
    CarregarMotor(*cdsDados);

    QVariantMap params{{QStringLiteral("e"), FCodigoEmpresa}};
    // FilterInterval receives params as well, so the same map that holds the company goes on to
    // the query with whatever the account filter needs.
    const QString sql = QStringLiteral("select CONTACTB from PLANOESPEC where CODIGOEMPRESA = :e")
        + Nutilinclusao::FilterInterval(TextoParam("pContaCtb"), QStringLiteral("CONTACTB"), params)
        + QStringLiteral(" order by CLASSIFCONTA, CONTACTB");
    // read whole first: the rows added read the natures and the branch nicknames
    const QList<QVariantList> contas = ConexaoHost().ExecuteQuery(sql, params)->FetchAll();
    for (const QVariantList& c : contas)
        InserirContaCtb(c.value(0).toLongLong());
}

// Copies the dataset into FMotor and builds four indexes of positions in that vector. They are
// cleared and filled together: changing the order or number of FMotor's rows afterwards would
// leave each index pointing at other accounts.
void TVornDPConsultaSaldoCtb::CarregarMotor(TnClientDataSet& ds)
{
    FMotor.clear();
    FPorConta.clear();
    FPorPai.clear();
    FPorClassif.clear();
    FPorContaDia.clear();
    // The reads below use these positions, so the order here and the numbers there change
    // together. SEMSALDOMOV is looked up with FindField and tested for null before use, being
    // optional.
    TField* campos[] = {ds.FieldByName(QStringLiteral("CONTACTB")), ds.FieldByName(QStringLiteral("CLASSIFCONTA")),
                        ds.FieldByName(QStringLiteral("TIPOCONTA")), ds.FieldByName(QStringLiteral("DESCRCONTA")),
                        ds.FieldByName(QStringLiteral("CODIGOESTAB")), ds.FieldByName(QStringLiteral("DATASALDO")),
                        ds.FieldByName(QStringLiteral("SALDOANTERIOR")), ds.FieldByName(QStringLiteral("DEBITO")),
                        ds.FieldByName(QStringLiteral("CREDITO")), ds.FieldByName(QStringLiteral("MOVIMENTO")),
                        ds.FieldByName(QStringLiteral("SALDOATUAL")), ds.FindField(QStringLiteral("SEMSALDOMOV"))};
    for (ds.First(); !ds.Eof(); ds.Next()) {
        Motor m;
        // Accounts travel as floating point in the datasets; a double holds whole numbers exactly
        // up to 2^53, so the cast back loses nothing below that.
        m.conta = qint64(campos[0]->AsFloat());
        m.classif = campos[1]->AsString();
        m.tipo = campos[2]->AsInteger();
        m.descr = campos[3]->AsString();
        m.estab = campos[4]->AsInteger();
        m.data = campos[5]->AsDate();
        m.ant = campos[6]->AsDecimal();
        m.deb = campos[7]->AsDecimal();
        m.cred = campos[8]->AsDecimal();
        m.mov = campos[9]->AsDecimal();
        m.atual = campos[10]->AsDecimal();
        m.semSaldoMov = campos[11] && campos[11]->AsInteger() == 1;
        FMotor.push_back(std::move(m));
    }
    // by account in date and branch order; the children of a node by day, branch and parent
    for (size_t i : TVornDPArvoreSaldo::PorDataFilial(FMotor))
        FPorConta[FMotor[i].conta].push_back(i);
    for (size_t i = 0; i < FMotor.size(); ++i) {
        const Motor& m = FMotor[i];
        // Files a row under its classification less the last level, which is the key a parent uses
        // to find its children. Date and branch are part of the key, so a node unfolds into rows
        // of its own day and branch.
        FPorPai[TVornArvoreSaldo::Chave(m.data, m.estab, Wosfuncoes_u::RetirarUltimoNivelClassificacao(m.classif))].push_back(i);
        // Finds entry-taking accounts by their full classification, for the case where one shares
        // the classification of the node being unfolded and so would not be found as its child.
        if (m.tipo == 2)
            FPorClassif[TVornArvoreSaldo::Chave(m.data, m.estab, m.classif)].push_back(i);
        // Leads from a tree row back to its engine row, for the opening balance of the entries and
        // for the unformatted amounts of the report.
        FPorContaDia.insert(TVornArvoreSaldo::Chave(m.data, m.estab, QString::number(m.conta)), i);
    }
}

// ---- tree rows

bool TVornDPConsultaSaldoCtb::Listar(const Motor& m, bool primeira) const
{
    // The tests run from strongest to weakest: listing accounts without movement overrides the
    // engine's flag, and the flag overrides the daily rule below.
    if (FImpSaldoZero)
        return true;
    if (m.semSaldoMov)
        return false;
    // Daily grouping drops rows without debit and credit, except the first one listed, which keeps
    // the opening balance visible. For an account with days of 0, 0 and 50.00 debit, the first and
    // third rows appear and the second does not.
    return !(FTipoCons == 1 && m.deb.IsZero() && m.cred.IsZero() && !primeira);
}

// Writes one account row from an engine row. Amounts become text here, so later code that needs
// numbers goes back to FMotor instead of reading the cells. CODIGOEMPRESA and CHAVELCTOCTB stay
// empty, as they belong to entry rows.
void TVornDPConsultaSaldoCtb::AdicionarConta(const Motor& m, const QString& sinal, int seq)
{
    const size_t n = FArvore.Novo();
    TVornArvoreSaldo::Linha& l = FArvore[n];
    const int natureza = Natureza(m.classif);
    l[cControle] = sinal;
    // In an account row this column is the account; in an entry row the same column holds the
    // entry's key. Check cOrigem before using it.
    l[cConta] = double(m.conta);
    l[cTipo] = m.tipo == 1 ? QStringLiteral("S") : QString();
    l[cDescr] = m.classif + QStringLiteral("   ") + m.descr;
    // DataArvore turns the engine's date into the one shown for the grouping, and DataMotor goes
    // the other way before a lookup in the indexes.
    l[cData] = TVornArvoreSaldo::DataArvore(FTipoCons, m.data);
    l[cAnt] = TVornArvoreSaldo::Formatar(natureza, m.ant);
    l[cDeb] = FormatFloat(kValor, m.deb);
    l[cCred] = FormatFloat(kValor, m.cred);
    l[cMov] = TVornArvoreSaldo::Formatar(natureza, m.mov);
    l[cAtual] = TVornArvoreSaldo::Formatar(natureza, m.atual);
    l[cEstab] = m.estab;
    l[cTipoConta] = m.tipo;
    l[cClassif] = m.classif;
    // 1 marks an account row and 2 an entry row. Folding, removal, drawing and the report all
    // branch on this value.
    l[cOrigem] = 1;
    l[cSeq] = seq;
    l[cApelido] = FApelidosEstab->Apelido(m.estab);
}

void TVornDPConsultaSaldoCtb::InserirContaCtb(qint64 conta)
{
    bool primeira = true;
    for (size_t i : FPorConta.value(conta)) {
        const Motor& m = FMotor[i];
        if (!Listar(m, primeira))
            continue;
        primeira = false;
        // A row gets a sign when it can unfold: into accounts for type 1, or into entries in daily
        // grouping. An entry-taking account grouped by account or month stays plain.
        const bool sinal = m.tipo == 1 || FTipoCons == 1;
        AdicionarConta(m, sinal ? QStringLiteral("+") : QString(), ++FSeq);
    }
}

// Adds the rows directly below one node for its date and branch; deeper levels wait until those
// rows are unfolded in turn.
void TVornDPConsultaSaldoCtb::InserirSubContaCtb(const QString& classif, int estab, int seq, const QDate& data)
{
    const QDate d = TVornArvoreSaldo::DataMotor(FTipoCons, data);
    // A copy of the indexed list, so the positions appended next do not end up in FPorPai.
    std::vector<size_t> linhas = FPorPai.value(TVornArvoreSaldo::Chave(d, estab, classif));
    for (size_t i : FPorClassif.value(TVornArvoreSaldo::Chave(d, estab, classif)))
        linhas.push_back(i);
    // Sorting the positions restores the engine's order after joining two lists, and unique needs
    // equal values side by side. {4, 7} joined with {2, 7} becomes 2, 4, 7, so a row found through
    // both indexes is added once.
    std::sort(linhas.begin(), linhas.end());
    linhas.erase(std::unique(linhas.begin(), linhas.end()), linhas.end());
    bool primeira = true;
    for (size_t i : linhas) {
        const Motor& m = FMotor[i];
        if (m.classif == classif && m.tipo != 2)
            continue;   // the node itself
        if (!Listar(m, primeira))
            continue;
        primeira = false;
        const bool sinal = m.tipo == 1 || FTipoCons == 1;
        // A row that can unfold needs its own number, since its entries will carry it; a plain row
        // takes its parent's.
        AdicionarConta(m, sinal ? QStringLiteral("+") : QString(), sinal ? ++FSeq : seq);
    }
}

// Loads the entries of the given accounts into FLctos for the whole period, leaving out those
// already there. Unfolding another day of the same account therefore costs no query.
void TVornDPConsultaSaldoCtb::LerLctos(const QList<qint64>& contas)
{
    QStringList faltam;
    for (qint64 c : contas)
        if (!FLctos.contains(c)) {
            faltam << QString::number(c);
            // The empty list marks the account as read before the query runs, so an account
            // without entries is not asked for again at each unfolding.
            FLctos.insert(c, {});
        }
    if (faltam.isEmpty())
        return;
    QDate filtroInicial, filtroFinal;
    QString filtroOrigens;
    const bool filtro = Vornsfuncoes_u::FiltroLctoCtbAtivo() && Vornsfuncoes_u::CarregarFiltroLctoCtbAtivo(filtroInicial, filtroFinal, filtroOrigens);
    QVariantMap params{{QStringLiteral("e"), FCodigoEmpresa}, {QStringLiteral("di"), FDataInicial}, {QStringLiteral("df"), FDataFinal}};
    // This choice and the conversion in InserirLctoContaCtb go together: the currency column is
    // already in the target currency and must not be converted a second time.
    const QString valor = FMoedaFuncional ? QStringLiteral("L.VALORLCTOMOEDA") : QStringLiteral("L.VALORLCTOCTB");
    // Builds the query for one side of the entries, debit or credit. Both calls add their filter
    // values to the same params, which then serve the joined statement.
    auto lado = [&](bool debito) {
        const QString coluna = debito ? QStringLiteral("L.CONTACTBDEB") : QStringLiteral("L.CONTACTBCRED");
        QString w = QStringLiteral(" where L.CODIGOEMPRESA = :e and L.DATALCTOCTB between :di and :df and %1 is not null")
                        .arg(coluna);
        // the entry types the engine counts in this balance type
        w += FTipoSaldoCtb == 1 ? QStringLiteral(" and L.TIPOLANCAMENTO in ('LN', 'LF')")
                                : QStringLiteral(" and L.TIPOLANCAMENTO in ('LN', 'LS')");
        w += Nutilinclusao::FilterInterval(faltam.join(u';'), coluna, params);
        w += Nutilinclusao::FilterInterval(TextoParam("pCodigoEstab"), QStringLiteral("L.CODIGOESTAB"), params);
        if (filtro) {
            const QString origens = Nutilinclusao::FilterInterval(filtroOrigens, QStringLiteral("L.CODIGOORIGLCTOCTB"), params);
            // The active filter takes out entries of these origins within its own dates. With no
            // origins the condition is skipped, because the date range alone would remove the
            // entries of any origin in it.
            if (!origens.isEmpty())
                w += QStringLiteral(" and not(L.DATALCTOCTB between %1 and %2 %3)")
                         .arg(Nutilinclusao::NovoParametro(params, filtroInicial),
                              Nutilinclusao::NovoParametro(params, filtroFinal), origens);
        }
        // The loop below reads these columns by position, 0 for CONTA to 7 for DESCRHISTCTB, so a
        // new column belongs at the end. The left join keeps entries whose history code has no
        // match.
        return QStringLiteral("select %1 CONTA, L.CHAVELCTOCTB, L.CODIGOESTAB, L.DATALCTOCTB, %2 LADO, %3 VALOR, L.COMPLHIST, "
                              "H.DESCRHISTCTB from LCTOCTB L left join HISTORICOCTB H on H.CODIGOHISTCTB = L.CODIGOHISTCTB")
                   .arg(coluna, debito ? QStringLiteral("1") : QStringLiteral("0"), valor)
            + w;
    };
    auto c = ConexaoHost().ExecuteQuery(lado(true) + QStringLiteral(" union all ") + lado(false), params);
    ++FSqlsLctos;
    while (c->Next()) {
        Lcto l;
        l.chave = c->Value(1).toLongLong();
        l.estab = c->Value(2).toInt();
        l.data = c->Value(3).toDate();
        l.debito = c->Value(4).toInt() == 1;
        l.valor = LerValor(*c, 5);
        l.hist = Nutil::MontarHist(c->Value(7).toString(), c->Value(6).toString());
        FLctos[c->Value(0).toLongLong()].push_back(std::move(l));
    }
    // in the tree's order of a day: branch, credits before debits, key
    for (const QString& s : faltam) {
        auto& v = FLctos[s.toLongLong()];
        std::sort(v.begin(), v.end(), [](const Lcto& a, const Lcto& b) {
            // False sorts before true, which puts credits first. The running balance is built in
            // this order, so changing it changes the balance shown on the intermediate rows.
            return std::make_tuple(a.data, a.estab, a.debito, a.chave) < std::make_tuple(b.data, b.estab, b.debito, b.chave);
        });
    }
}

// Adds the entries of one account, day and branch, starting from the engine's opening balance and
// carrying it from row to row. It looks up the date without DataMotor, which fits its one caller,
// Expandir in daily grouping.
void TVornDPConsultaSaldoCtb::InserirLctoContaCtb(int estab, const QString& classif, int seq, const QDate& data, qint64 conta)
{
    LerLctos({conta});
    // Without an engine row for the day, the balance starts at zero and the type and
    // classification fall back to 2 and the one passed in.
    Decimal saldo;
    int tipo = 2;
    QString classifMotor = classif;
    if (auto it = FPorContaDia.constFind(TVornArvoreSaldo::Chave(data, estab, QString::number(conta))); it != FPorContaDia.constEnd()) {
        saldo = FMotor[*it].ant;
        tipo = FMotor[*it].tipo;
        classifMotor = FMotor[*it].classif;
    }
    const int natureza = Natureza(classif);
    // another currency: each side's running sum of the day and branch converted as the engine
    // converts the day's sums, so the last row ends on the engine's balance
    const bool converter = FCodigoMoeda != 0 && !FMoedaFuncional;
    // Kept per branch and side because the engine's sums are too; one shared total would move
    // rounding cents between debits and credits.
    std::map<std::pair<int, bool>, std::pair<Decimal, Decimal>> acumulado;   // (branch, side) -> (reais, converted)
    TnUtilCotacao cotacao;
    if (converter)
        cotacao.DadosCotacao(FCodigoMoeda, data);
    for (const Lcto& e : FLctos.value(conta)) {
        // The cached list covers the whole period and all branches asked for, so day and branch
        // are picked here; branch 0 accepts any.
        if (e.data != data || (estab != 0 && e.estab != estab))
            continue;
        Decimal valor = e.valor;
        if (converter) {
            auto& [reais, convertido] = acumulado[{e.estab, e.debito}];
            reais += e.valor;
            const Decimal novo = cotacao.ConverterValorEmMoeda(reais);
            // The row shows the growth of the converted total, not its own conversion. If totals
            // of 10, 20 and 30 convert to 3.33, 6.67 and 10.00, the rows show 3.33, 3.34 and 3.33,
            // which add up to 10.00; three separate conversions would give 9.99.
            valor = novo - convertido;
            convertido = novo;
        }
        const size_t n = FArvore.Novo();
        TVornArvoreSaldo::Linha& l = FArvore[n];
        l[cControle] = QStringLiteral(" ");
        l[cConta] = double(e.chave);
        l[cTipo] = QStringLiteral(" ");
        l[cDescr] = e.hist;
        l[cData] = e.data;
        // Written before the balance moves, so this cell repeats the previous row's SALDOATUAL and
        // the first row shows the day's opening balance.
        l[cAnt] = TVornArvoreSaldo::Formatar(natureza, saldo);
        (e.debito ? l[cDeb] : l[cCred]) = FormatFloat(kValor, valor);
        if (natureza == 1 || natureza == -1) {
            // An entry adds when its side matches the nature. With nature -1 and 100.00 to start,
            // a credit of 30.00 gives 130.00 and a debit of 10.00 then gives 120.00.
            const bool soma = (natureza == 1) == e.debito;
            saldo += soma ? valor : -valor;
            l[cMov] = FormatFloat(e.debito ? QStringLiteral("#,##0.00D") : QStringLiteral("#,##0.00C"), valor);
        }
        l[cAtual] = TVornArvoreSaldo::Formatar(natureza, saldo);
        l[cEstab] = e.estab;
        l[cTipoConta] = tipo;
        l[cClassif] = classifMotor;
        l[cOrigem] = 2;
        l[cApelido] = FApelidosEstab->Apelido(e.estab);
        // The account row's number, by which AntesDeEscrever finds these rows when the account is
        // folded.
        l[cSeq] = seq;
        l[cEmpresa] = FCodigoEmpresa;
        l[cChave] = double(e.chave);
    }
}

// Entry rows go in one pass before the tree is written (AntesDeEscrever).
void TVornDPConsultaSaldoCtb::ExcluirLctoContaCtb(int seq)
{
    // Just notes the number. Folding a node with many accounts would otherwise scan the whole tree
    // once for each of them.
    FSeqsExcluir.insert(seq);
}

// Removes the entry rows whose account was folded since the last write. Account rows can carry a
// noted number too, so the test on cOrigem is what keeps them in the tree.
void TVornDPConsultaSaldoCtb::AntesDeEscrever()
{
    if (FSeqsExcluir.isEmpty())
        return;
    for (size_t i = FArvore.Tamanho(); i-- > 0;)
        if (!FArvore.Removida(i) && FArvore[i][cOrigem].toInt() == 2 && FSeqsExcluir.contains(FArvore[i][cSeq].toInt()))
            FArvore.Remover(i);
    // An account keeps its number when folded, so a number left here would remove its entries
    // again after the next unfolding.
    FSeqsExcluir.clear();
}

// The node's subtree of that date and branch: its account rows, and the entry rows under them.
void TVornDPConsultaSaldoCtb::ExcluirSubContaCtb(const QString& classif, int estab, const QDate& data)
{
    for (size_t i = FArvore.Tamanho(); i-- > 0;) {
        const TVornArvoreSaldo::Linha& l = FArvore[i];
        // Comparing by prefix reaches the deeper levels in the same pass, so unfolded children
        // need not be folded first.
        if (FArvore.Removida(i) || l[cOrigem].toInt() != 1 || !l[cClassif].toString().startsWith(classif))
            continue;
        // The folded node matches its own prefix and has to stay; an entry-taking account with the
        // same classification is a child and goes.
        if (l[cTipoConta].toInt() == 1 && l[cClassif].toString() == classif)
            continue;
        // Both dates come from tree rows, so they compare directly, without DataMotor.
        if (l[cData].toDate() == data && l[cEstab].toInt() == estab) {
            ExcluirLctoContaCtb(l[cSeq].toInt());
            FArvore.Remover(i);
        }
    }
}

// ---- folding

bool TVornDPConsultaSaldoCtb::AceitaTecla(size_t i) const
{
    return FArvore[i][cOrigem].toInt() == 1;
}

void TVornDPConsultaSaldoCtb::Expandir(size_t i)
{
    // A copy, not a reference: SetSinal and the inserts below change FArvore while these values
    // are still being read.
    const TVornArvoreSaldo::Linha l = FArvore[i];
    if (l[cOrigem].toInt() != 1)
        return;
    const int estab = l[cEstab].toInt();
    if (l[cTipoConta].toInt() == 1) {
        SetSinal(i, QStringLiteral("-"));
        InserirSubContaCtb(l[cClassif].toString(), estab, l[cSeq].toInt(), l[cData].toDate());
    } else if (FTipoCons == 1) {
        SetSinal(i, QStringLiteral("-"));
        // the consolidated row of all branches gets no entries
        if (!(FRelacionarFiliais && estab == 0))
            InserirLctoContaCtb(estab, l[cClassif].toString(), l[cSeq].toInt(), l[cData].toDate(), qint64(l[cConta].toDouble()));
    }
}

// Mirror of Expandir: the same tests decide what is taken away, so a change to what unfolds there
// has to be made here too. Accounts go at once, entry rows when AntesDeEscrever runs.
void TVornDPConsultaSaldoCtb::Encolher(size_t i)
{
    const TVornArvoreSaldo::Linha l = FArvore[i];
    if (l[cOrigem].toInt() != 1)
        return;
    const int estab = l[cEstab].toInt();
    if (l[cTipoConta].toInt() == 1) {
        SetSinal(i, QStringLiteral("+"));
        ExcluirSubContaCtb(l[cClassif].toString(), estab, l[cData].toDate());
    } else if (FTipoCons == 1) {
        SetSinal(i, QStringLiteral("+"));
        if (!(FRelacionarFiliais && estab == 0))
            ExcluirLctoContaCtb(l[cSeq].toInt());
    }
}

// Every analytic account's entries of the period in one statement.
void TVornDPConsultaSaldoCtb::AntesExpandirTodos()
{
    // The other groupings show no entries, so there is nothing to load. In daily grouping this
    // fills FLctos up front, and the LerLctos call made for each account then returns without a
    // query.
    if (FTipoCons != 1)
        return;
    QList<qint64> contas;
    for (const Motor& m : FMotor)
        if (m.tipo == 2 && !FLctos.contains(m.conta) && !contas.contains(m.conta))
            contas << m.conta;
    if (!contas.isEmpty())
        LerLctos(contas);
}

void TVornDPConsultaSaldoCtb::DuploCliqueSemSinal(size_t i)
{
    if (FArvore[i][cOrigem].toInt() == 2)
        actExibirCadastroLcto();
}

// ---- entry, cells, report

void TVornDPConsultaSaldoCtb::actExibirCadastroLcto()
{
    const std::optional<size_t> i = FArvore.Atual();
    // Covers no current row, an account row and an entry row without a key; past this point cConta
    // is surely an entry key and cEmpresa is filled.
    if (!i || FArvore[*i][cOrigem].toInt() != 2 || FArvore[*i][cConta].isNull()) {
        nMessageDlg(QStringLiteral("Não é possível exibir o cadastro do lançamento! Selecione uma linha do tipo lançamento "
                                   "contábil."),
                    TnTipoDlg::Aviso, {QStringLiteral("Ok")});
        return;
    }
    VornAbrirLctoCtbIndividual::Abrir(FArvore[*i][cEmpresa].toInt(), qint64(FArvore[*i][cConta].toDouble()), false);
}

void TVornDPConsultaSaldoCtb::nDBGridDrawDataCell(Nutilform::TnGrade*, TField* campo, TnEstilo& estilo)
{
    TnClientDataSet& ds = *nClientDataSet;
    if (!ds.Active() || ds.IsEmpty() || !campo)
        return;
    // Both are set afresh for the cell before the rules below, which run in order: a later one
    // overrides the colour of an earlier one, so a red balance wins over the grey of entry rows.
    estilo.negrito = false;
    estilo.cor = Nutilestilo::clWindowText;
    const QString nome = campo->FieldName();
    if (ds.FieldByName(QStringLiteral("TIPOCONTA"))->AsInteger() == 1 && ds.FieldByName(QStringLiteral("ORIGEMDADO"))->AsInteger() == 1)
        estilo.negrito = true;
    if (ds.FieldByName(QStringLiteral("ORIGEMDADO"))->AsInteger() == 2)
        estilo.cor = Nutilestilo::clGrayText;
    // Branch 0 is the consolidated row just when branches are related, hence the test on the
    // option first.
    if (FRelacionarFiliais && ds.FieldByName(QStringLiteral("ORIGEMDADO"))->AsInteger() == 1
        && ds.FieldByName(QStringLiteral("CODIGOESTAB"))->AsInteger() == 0
        && (nome == QLatin1String("SALDOANTERIOR") || nome == QLatin1String("SALDOATUAL")))
        estilo.negrito = true;
    if (nome == QLatin1String("SALDOATUAL")) {
        const QString texto = campo->AsString();
        // The last letter of the balance text tells its side. A text ending in C on an account of
        // nature 1 turns red, as the balance lies opposite to the nature; natures other than 1
        // expect C.
        const QChar letra = Natureza(ds.FieldByName(QStringLiteral("CLASSIFCONTA"))->AsString()) == 1 ? u'D' : u'C';
        if (!texto.isEmpty() && texto.back() != letra)
            estilo.cor = Nutilestilo::clVermelho;
    }
}

// Builds the report's data from the account rows now in the tree, so the print follows what the
// user has unfolded. Amounts come from FMotor as decimals, since the tree holds text. Before any
// engine result exists, the dataset returned has no structure.
std::unique_ptr<TnClientDataSet> TVornDPConsultaSaldoCtb::DadosRelatorio()
{
    auto r = std::make_unique<TnClientDataSet>();
    if (!cdsDados)
        return r;
    r->CopyStructure(*cdsDados);
    r->CreateDataSet();
    r->SetLogChanges(false);
    const char* campos[] = {"CONTACTB", "CLASSIFCONTA", "TIPOCONTA", "DESCRCONTA", "CODIGOESTAB", "DATASALDO"};
    const char* valores[] = {"SALDOANTERIOR", "DEBITO", "CREDITO", "MOVIMENTO", "SALDOATUAL"};
    for (size_t i = 0; i < FArvore.Tamanho(); ++i) {
        const TVornArvoreSaldo::Linha& l = FArvore[i];
        if (l[cOrigem].toInt() != 1)
            continue;
        const QDate data = TVornArvoreSaldo::DataMotor(FTipoCons, l[cData].toDate());
        auto it = FPorContaDia.constFind(TVornArvoreSaldo::Chave(data, l[cEstab].toInt(), QString::number(qint64(l[cConta].toDouble()))));
        if (it == FPorContaDia.constEnd())
            continue;
        const Motor& m = FMotor[*it];
        // The lookup key holds date, branch and account but neither classification nor type, so a
        // row that differs in those is left out rather than printed with another row's amounts.
        if (m.classif != l[cClassif].toString() || m.tipo != l[cTipoConta].toInt())
            continue;
        r->Append();
        // Same order as campos above, and d below the same order as valores; the loops pair them
        // by position.
        const QVariant v[] = {double(m.conta), m.classif, m.tipo, m.descr, m.estab, m.data};
        for (size_t k = 0; k < std::size(campos); ++k)
            r->FieldByName(QLatin1String(campos[k]))->SetValue(v[k]);
        const Decimal* d[] = {&m.ant, &m.deb, &m.cred, &m.mov, &m.atual};
        for (size_t k = 0; k < std::size(valores); ++k)
            r->FieldByName(QLatin1String(valores[k]))->SetAsDecimal(*d[k]);
        r->Post();
    }
    return r;
}

void TVornDPConsultaSaldoCtb::actExibirRelatorioSaldoCtb()
{
    // Without rows there is nothing to print, and no message is shown.
    if (!nClientDataSet->Active() || nClientDataSet->IsEmpty())
        return;
    TnParesRelatorio pares;
    for (const char* alias : {"pDataInicial", "pDataFinal", "pImpSaldoZero", "pRelacionarFiliais"})
        pares.push_back({QLatin1String(alias), TextoParam(alias)});
    // Fixed at 1 rather than read, as this query has no such parameter.
    pares.push_back({QStringLiteral("pImpCtaAnalitica"), QStringLiteral("1")});
    for (const char* alias : {"pTipoCons", "pCodigoEmpresa", "pCodigoEstab", "pContaCtb", "pCodigoMoeda"})
        pares.push_back({QLatin1String(alias), TextoParam(alias)});
    ImprimirArvore(QStringLiteral("VornRRSaldoCtb"), DadosRelatorio(), pares);
}
