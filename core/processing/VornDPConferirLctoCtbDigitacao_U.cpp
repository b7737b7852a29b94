// Conference of typed entries.
#include "core/processing/VornDPConferirLctoCtbDigitacao_U.h"

#include "core/processing/VornFraConferirLctoCtb_U.h"
#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/core/Nutil_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NGrade_U.h"
#include "host/framework/NTabelaObjetos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QHash>
#include <QScopeGuard>
#include <vector>

namespace {
const QString kValor = QStringLiteral("#,##0.00");
const QString kClasseLcto = QStringLiteral("TVornDMLctoCtb");
const QString kClasseSaldo = QStringLiteral("TVornDPGerarSaldoCtbIndividual");
const QString kClasseAuditoria = QStringLiteral("TVornDPAuditoriaContabil");
// Links three datasets: the entries are the master, and the managerial rows and their totals
// follow them through this field.
const QString kChave = QStringLiteral("CHAVELCTOCTB");
const char* const kTotais[] = {"pTotalLcto", "pTotalDebito", "pTotalCredito", "pDiferenca"};
constexpr int kAzul = Nutilestilo::RGB(0, 0, 255);
constexpr int kAmarelo = Nutilestilo::RGB(255, 255, 0);

// Fields of the audit's result, as it publishes them.
const char* const kCamposAuditoria[] = {"Movimento", "ChaveLcto", "ContaContabil", "Descricao", "Cadastro",
                                        "FieldNameChave", "Indice", "Titulo", "NomePessoa", "DescrConta",
                                        "DATAMODULE", "FILTROS", "TIPOTELA"};

QString Moment(const QDateTime& dt) { return DateTimeToStr(dt); }
} // namespace

// The checks of the audit that follow the typing time and the user in its entry-check mode:
// entries on synthetic accounts (1), managerial differences (2), managerial rows on synthetic
// cost centres (7) or on accounts without distribution (8), and transactions the digital
// bookkeeping rejects (9). The others look at the chart or at entry dates only.
const QString TVornDPConferirLctoCtbDigitacao::kAuditorias = QStringLiteral("1;2;7;8;9");

// One row of the entry read: a side of an entry, with its managerial row when the company
// uses cost centres.
struct TVornDPConferirLctoCtbDigitacao::TMovimento
{
    struct Linha
    {
        QString lado;
        qint64 chave = 0;
        int estab = 0;
        QString nomeEstab, apelidoEstab;
        qint64 lote = 0;
        QString descrLote;
        QDate data;
        QString documento, origem, descrOrigem;
        // conta is the account on this row's side and contrapartida the one on the other side. An
        // entry without the other side has a null there, which is read as 0.
        qint64 conta = 0, contrapartida = 0;
        QString descrHist, complHist;
        Decimal valor;
        // Kept as a variant so that a null, meaning no managerial row, can be told from a cost
        // centre with code 0. It is filled only when the company uses cost centres.
        QVariant centro;
        QString classifCentro, descrCentro;
        Decimal valorGer;
    };
    struct Conta { QString classif, descr; };
    std::vector<Linha> linhas;
    QHash<QString, qint64> sinteticas;     // classification -> account
    QHash<qint64, Conta> contas;           // the balance result and the synthetic accounts
};

// The names given to the datasets here are the ones the grids and the component lookup use later.
// CriarDataSets comes last because it needs all of them to exist.
TVornDPConferirLctoCtbDigitacao::TVornDPConferirLctoCtbDigitacao()
    : m_cdsTotalLcto(std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsTotalLcto"))),
      m_cdsConfLctoGer(std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsConfLctoGer"))),
      m_cdsTotalLctoGer(std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsTotalLctoGer"))),
      m_cdsAuditoria(std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsAuditoria"))),
      m_fra(std::make_unique<TVornFraConferirLctoCtb>())
{
    CaptionProcesso = QStringLiteral("Conferência Lançamentos Contábeis por Digitação");
    Menu.categoria = QStringLiteral("02 Movimentos");
    Menu.caption = QStringLiteral("Conferência Lançamentos Contábeis Digitação");
    Menu.indice = 4;
    Menu.atalho = QStringLiteral("Shift+Ctrl+F");
    Menu.imagem = 112;
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(QStringLiteral("pCodigoEmpresa"), QString(), T::Inteiro).Requerido()
            .Dicionario(QStringLiteral("CODIGOEMPRESA")),
        TnDefParam(QStringLiteral("pCodigoEstab"), QString()).MultiSelecao().Dicionario(QStringLiteral("CODIGOESTAB")),
        TnDefParam(QStringLiteral("pDataHoraInicial"), QStringLiteral("Data e Hora Inicial")).Requerido()
            .Hint(QStringLiteral("Informe a data e hora inicial em que efetuou os lançamentos")),
        TnDefParam(QStringLiteral("pDataHoraFinal"), QStringLiteral("Data e Hora Final")).Requerido()
            .Hint(QStringLiteral("Informe a data e hora final em que efetuou os lançamentos")),
        TnDefParam(QStringLiteral("pCodigoUsuario"), QString(), T::Inteiro).Requerido()
            .Dicionario(QStringLiteral("CODIGOUSUARIO")),
    });
    // These four parameters are output: each run writes its totals into them, so they are
    // read-only and left out of what is saved.
    const auto saldo = [](const char* alias, const char* caption, const char* dic, const char* hint) {
        return TnDefParam(QLatin1String(alias), QString::fromUtf8(caption), T::SomenteLeitura, QStringLiteral("0"))
            .Dicionario(QLatin1String(dic)).Hint(QString::fromUtf8(hint)).NaoSalvar();
    };
    npqPowerParam.Add({
        saldo("pTotalLcto", "Lançamentos Digitados", "DICINTEIRO5", "Total de lançamentos contábeis digitados"),
        saldo("pTotalDebito", "Total Débitos", "DICVALOR", "Valor total dos débitos"),
        saldo("pTotalCredito", "Total Créditos", "DICVALOR", "Valor total dos créditos"),
        saldo("pDiferenca", "Diferença", "DICVALOR", "Valor da diferença entre débitos e créditos"),
    });
    CriarDataSets();
}

TVornDPConferirLctoCtbDigitacao::~TVornDPConferirLctoCtbDigitacao() = default;

// Gives the five in-memory datasets their fields and indexes once; each run then only empties and
// refills them. The indexes are not just for display, because ProcessarMovimento finds its rows
// through them.
void TVornDPConferirLctoCtbDigitacao::CriarDataSets()
{
    TnClientDataSet& lcto = *nClientDataSet;
    lcto.AddField(kChave, ftInteger)->DisplayLabel = QStringLiteral("Seqüência");
    lcto.AddField(QStringLiteral("ORIGEMLCTO"), ftString, 1);
    const std::pair<const char*, int> textos[] = {{"FILIAL", 100},        {"LOTE", 35},          {"DATALCTO", 35},
                                                  {"DOCUMENTO", 10},      {"ORIGEM", 55},        {"TITULOCONTACTB", 100},
                                                  {"CONTACTB", 100},      {"CONTRAPARTIDA", 100}, {"TITULOCONTRAPART", 100},
                                                  {"HISTORICO", 300}};
    for (const auto& [nome, tamanho] : textos)
        lcto.AddField(QLatin1String(nome), ftString, tamanho);
    lcto.AddField(QStringLiteral("VALORCTB"), ftFMTBcd, 2, false, 14)->DisplayFormat = kValor;
    lcto.AddField(QStringLiteral("NATURLCTO"), ftString, 10);
    lcto.CreateDataSet();
    // The rows are a result, not edits to be sent to a table, so no change log is kept.
    lcto.SetLogChanges(false);
    // The grid lists only the entry number; the other fields are shown for the current row by the
    // detail frame, through MostrarLancamentoAtual.
    for (int i = 0; i < lcto.FieldCount(); ++i)
        lcto.Fields(i)->Visible = lcto.Fields(i)->FieldName() == kChave;
    // Key and side together identify a row, since one entry can give a debit row and a credit row.
    // ProcessarMovimento searches with these two values in this order.
    lcto.AddIndex(QStringLiteral("ixChave"), QStringLiteral("CHAVELCTOCTB;ORIGEMLCTO"));
    lcto.SetIndexName(QStringLiteral("ixChave"));
    // Publishes the process's main dataset under a second name as well.
    AddComponent<TnClientDataSet>(QStringLiteral("cdsConfLcto"), &lcto);

    TnClientDataSet& tot = *m_cdsTotalLcto;
    tot.AddField(QStringLiteral("CONTACTB"), ftLargeint)->DisplayLabel = QStringLiteral("Conta Contábil");
    tot.AddField(QStringLiteral("CLASSIFICACAO"), ftString, 30)->DisplayLabel = QStringLiteral("Classificação");
    tot.AddField(QStringLiteral("DESCRICAO"), ftString, 50)->DisplayLabel = QStringLiteral("Descrição");
    for (const char* lado : {"DEBITO", "CREDITO"}) {
        TField* f = tot.AddField(QLatin1String(lado), ftFMTBcd, 2, false, 14);
        f->DisplayLabel = QString::fromUtf8(lado[0] == 'D' ? "Débito" : "Crédito");
        f->DisplayFormat = QStringLiteral("#,###,##0.00");
    }
    tot.AddField(QStringLiteral("TIPOREGISTRO"), ftInteger)->Visible = false;
    tot.CreateDataSet();
    tot.SetLogChanges(false);

    TnClientDataSet& ger = *m_cdsConfLctoGer;
    ger.AddField(kChave, ftInteger)->Visible = false;
    ger.AddField(QStringLiteral("CODIGOCENTROCUSTO"), ftLargeint)->DisplayLabel = QStringLiteral("Centro de Custo");
    ger.AddField(QStringLiteral("CLASSIFCENTROCUSTO"), ftString, 30)->DisplayLabel = QStringLiteral("Classificação");
    ger.AddField(QStringLiteral("DESCRCENTROCUSTO"), ftString, 50)->DisplayLabel = QStringLiteral("Descrição");
    TField* valorGer = ger.AddField(QStringLiteral("VALORLCTOGER"), ftFMTBcd, 2, false, 14);
    valorGer->DisplayLabel = QStringLiteral("Valor");
    valorGer->DisplayFormat = kValor;
    ger.CreateDataSet();
    ger.SetLogChanges(false);
    // Starting with the entry key serves the link to the master, and the cost centre after it lets
    // a repeated centre be found by key.
    ger.AddIndex(QStringLiteral("ixChave"), QStringLiteral("CHAVELCTOCTB;CODIGOCENTROCUSTO"));
    ger.SetIndexName(QStringLiteral("ixChave"));

    TnClientDataSet& totGer = *m_cdsTotalLctoGer;
    totGer.AddField(kChave, ftInteger);
    for (const char* nome : {"VALORLANCADO", "VALORRESTANTE"})
        totGer.AddField(QLatin1String(nome), ftFMTBcd, 2, false, 14)->DisplayFormat = kValor;
    totGer.CreateDataSet();
    totGer.SetLogChanges(false);
    totGer.SetIndexFieldNames(kChave);

    TnClientDataSet& aud = *m_cdsAuditoria;
    for (const char* nome : kCamposAuditoria)
        aud.AddField(QLatin1String(nome), QLatin1String(nome) == QLatin1String("Titulo") || QLatin1String(nome) == QLatin1String("Indice")
                                              ? ftInteger : ftString, 300);
    aud.CreateDataSet();
    aud.SetLogChanges(false);
    ConfigurarGradeAuditoria();

    for (auto* ds : {m_cdsTotalLcto.get(), m_cdsConfLctoGer.get(), m_cdsTotalLctoGer.get(), m_cdsAuditoria.get()})
        AddComponent<TnClientDataSetMem>(ds->Name, ds);
    // Each move in the entry list redraws the detail frame. While a run is loading, m_carregando
    // makes that call return at once.
    lcto.AfterScroll = [this](TnClientDataSet*) { MostrarLancamentoAtual(); };
}

// A parameter that does not exist reads as empty text instead of raising an error.
QString TVornDPConferirLctoCtbDigitacao::Texto(const char* alias) const
{
    const TnParam* p = npqPowerParam.VerificaParametro(QLatin1String(alias));
    return p ? p->GetAsString() : QString();
}

// ---------------------------------------------------------------- validation

void TVornDPConferirLctoCtbDigitacao::ValidarDado()
{
    TnDMPowerParamTab::ValidarDado();
    // Empty or unreadable text becomes 0 and is refused by the next test.
    FCodigoEmpresa = StrToIntDef(Texto("pCodigoEmpresa").trimmed(), 0);
    if (FCodigoEmpresa == 0)
        throw Exception(QStringLiteral("Código da empresa inválido."));
    FCodigoEstab = Texto("pCodigoEstab").trimmed();
    FDataHoraInicial = StrToDateTimeDef(Texto("pDataHoraInicial"));
    if (!FDataHoraInicial.isValid())
        throw EnParam(QStringLiteral("pDataHoraInicial"), QStringLiteral("Data e Hora Inicial inválida."));
    FDataHoraFinal = StrToDateTimeDef(Texto("pDataHoraFinal"));
    if (!FDataHoraFinal.isValid())
        throw EnParam(QStringLiteral("pDataHoraFinal"), QStringLiteral("Data e Hora Final inválida."));
    // Equal moments are accepted. A range from 10:00:00 to 10:00:00 covers that one second,
    // because CarregarDados stretches the final moment.
    if (FDataHoraFinal < FDataHoraInicial)
        throw EnParam(QStringLiteral("pDataHoraInicial"),
                      QStringLiteral("Data e Hora Inicial deve ser anteior a Data e Hora Final."));
    // Only a negative code is refused here; 0 passes, including when it comes from text that is
    // not a number.
    FCodigoUsuario = StrToIntDef(Texto("pCodigoUsuario").trimmed(), 0);
    if (FCodigoUsuario < 0)
        throw EnParam(QStringLiteral("pCodigoUsuario"), QStringLiteral("Código do Usuário inválido."));
    // Comes last because it reads the configuration of the company accepted above.
    VerificarCfgLancamento();
}

// Loads four options of the company. The cost-centre option changes the query and the processing
// of the next run, while the other three only decide what the detail frame enables.
void TVornDPConferirLctoCtbDigitacao::VerificarCfgLancamento()
{
    auto c = ConexaoHost().ExecuteQuery(QStringLiteral("select INFORMAORIGEMLCTOCTB, NUMERODCTO, UTILLOTE, UTILCENTROCUSTO "
                                                       "from CFGEMPRESACTB where CODIGOEMPRESA = :e"),
                                        {{QStringLiteral("e"), FCodigoEmpresa}});
    if (!c->Next())
        return;   // no configuration: the options stay as they were
    // The index follows the order of the columns in the select above, so the two must change
    // together. A null counts as switched off.
    const auto opcao = [&c](int i) { return !c->Value(i).isNull() && c->Value(i).toString().trimmed() == QLatin1String("1"); };
    FInformaOrigem = opcao(0);
    FInformaNrDoc = opcao(1);
    FInformaLote = opcao(2);
    FUtilCentroCusto = opcao(3);
}

// ---------------------------------------------------------------- run

void TVornDPConferirLctoCtbDigitacao::Executar()
{
    // The run empties the results, reads the entries, turns them into rows and totals, and finally
    // asks the audit for its findings. The audit is called even when no entry was read. Clean-up
    // and redrawing are left to the guard below, so they also happen when a step throws.
    TnDMPowerParamTab::Executar();
    // Done before anything that can fail, so the totals of an earlier run do not stay beside an
    // empty list.
    LimparTotalLcto();
    // Repeated on each run because validation may have loaded the options of another company since
    // the form was built.
    m_fra->Habilitar(FInformaOrigem, FInformaNrDoc, FInformaLote, FUtilCentroCusto);
    TnClientDataSet* todos[] = {nClientDataSet.get(), m_cdsTotalLcto.get(), m_cdsConfLctoGer.get(),
                                m_cdsTotalLctoGer.get(), m_cdsAuditoria.get()};
    // While linked, the detail datasets are limited to the current entry's rows. Loading needs to
    // see all of them, or the key searches would miss rows already added.
    LigarDetalhes(false);
    m_gerencial.clear();
    m_carregando = true;
    for (TnClientDataSet* ds : todos) {
        ds->EmptyDataSet();
        ds->DisableControls();
    }
    // The order inside matters. m_carregando must be false before MostrarLancamentoAtual, which
    // would otherwise return without drawing, and the cursors go to the first row before the
    // controls wake up. The rows read and the counted keys are released, while m_gerencial stays
    // because the screen still uses it.
    auto fim = qScopeGuard([&] {
        m_mov.reset();
        m_chaves.clear();
        m_carregando = false;
        for (TnClientDataSet* ds : todos) {
            ds->First();
            ds->EnableControls();
        }
        LigarDetalhes(true);
        ColorirTitulosTotais();
        MostrarLancamentoAtual();
    });
    CarregarDados();
    ProcessarMovimento();
    ProcessarAuditoria();
}

void TVornDPConferirLctoCtbDigitacao::LimparTotalLcto()
{
    npqPowerParam.Param(QStringLiteral("pTotalLcto")).SetValue(QStringLiteral("0"));
    for (const char* alias : {"pTotalDebito", "pTotalCredito", "pDiferenca"})
        npqPowerParam.Param(QLatin1String(alias)).SetValue(FormatFloat(kValor, Decimal()));
    // Takes away the red and bold that an earlier difference may have left.
    npqPowerParam.Param(QStringLiteral("pDiferenca")).SetEstilo(TnEstilo());
}

// Both settings go together: linking gives the master and the key field, unlinking clears both.
void TVornDPConferirLctoCtbDigitacao::LigarDetalhes(bool ligar)
{
    for (TnClientDataSet* ds : {m_cdsConfLctoGer.get(), m_cdsTotalLctoGer.get()}) {
        ds->SetMasterSource(ligar ? nClientDataSet.get() : nullptr);
        ds->SetMasterFields(ligar ? kChave : QString());
    }
}

// Fills m_mov in three steps: the sides of the entries, the synthetic accounts of the chart, and
// the account texts from the balance process. The last two only serve to describe accounts, so
// they are skipped when the first finds nothing.
void TVornDPConferirLctoCtbDigitacao::CarregarDados()
{
    SetProgressoTotal(0, QStringLiteral("Gerando movimento..."));
    m_mov = std::make_unique<TMovimento>();
    // a final moment given to the second takes in the whole of that second
    const QDateTime fim = FDataHoraFinal.time().msec() == 0 ? FDataHoraFinal.addMSecs(999) : FDataHoraFinal;
    // A final moment of 18:30:00 is bound as 18:30:00.999, whereas 18:30:00.250 is bound
    // unchanged.
    QVariantMap params{{QStringLiteral("pCodigoEmpresa"), FCodigoEmpresa},
                       {QStringLiteral("pCodigoUsuario"), FCodigoUsuario},
                       {QStringLiteral("pDataHoraInicial"), FDataHoraInicial},
                       {QStringLiteral("pDataHoraFinal"), fim}};
    // The filter text is built once and placed in both halves of the union, which share the same
    // bound names.
    const QString estab = FCodigoEstab.isEmpty()
                              ? QString() : FiltroInclusion(QStringLiteral("L.CODIGOESTAB"), FCodigoEstab, params);
    // With cost centres the join repeats a side once per managerial row. An entry split over three
    // centres gives three debit rows and three credit rows, and ProcessarMovimento counts each
    // side only once.
    const QString gerCampos = FUtilCentroCusto
        ? QStringLiteral(", LG.CODIGOCENTROCUSTO, C.CLASSIFCENTROCUSTO, C.DESCRCENTROCUSTO, LG.VALORLCTOGER")
        : QString();
    const QString gerJuncao = FUtilCentroCusto
        ? QStringLiteral(" left join LCTOGER LG on LG.CODIGOEMPRESA = L.CODIGOEMPRESA and LG.CHAVELCTOCTB = L.CHAVELCTOCTB"
                         " left join CENTROCUSTO C on C.CODIGOEMPRESA = LG.CODIGOEMPRESA"
                         " and C.CODIGOCENTROCUSTO = LG.CODIGOCENTROCUSTO")
        : QString();
    // entries without origin or with an unknown history are typed entries too: both joins are left
    const auto parte = [&](const char* lado, const char* conta, const char* outra) {
        // Reads one side of the entries; %2 is that side's account and %3 the opposite one. An
        // entry with debit 10 and credit 20 gives a D row with account 10 against 20 and a C row
        // with 20 against 10. The "is not null" test drops a side the entry does not have, so a
        // single-sided entry gives one row.
        return QStringLiteral(
                   "select '%1' as ORIGEM, L.CHAVELCTOCTB, L.CODIGOESTAB, E.NOMEESTAB, E.APELIDOESTAB, L.CODIGOLOTECTB, "
                   "LT.DESCRLOTECTB, L.DATALCTOCTB, L.NUMERODCTO, L.CODIGOORIGLCTOCTB, O.DESCRORIGLCTOCTB, L.%2 as CONTACTB, "
                   "L.%3 as CONTRAPARTIDA, L.CODIGOHISTCTB, H.DESCRHISTCTB, L.COMPLHIST, L.VALORLCTOCTB%4 from LCTOCTB L "
                   "join ESTAB E on E.CODIGOEMPRESA = L.CODIGOEMPRESA and E.CODIGOESTAB = L.CODIGOESTAB "
                   "left join ORIGEMLCTOCTB O on O.CODIGOORIGLCTOCTB = L.CODIGOORIGLCTOCTB "
                   "left join HISTORICOCTB H on H.CODIGOHISTCTB = L.CODIGOHISTCTB "
                   "left join LOTECTB LT on LT.CODIGOEMPRESA = L.CODIGOEMPRESA and LT.CODIGOLOTECTB = L.CODIGOLOTECTB%5 "
                   "where L.CODIGOEMPRESA = :pCodigoEmpresa and L.CODIGOUSUARIO = :pCodigoUsuario and L.%2 is not null "
                   "and L.DATAHORALCTOCTB between :pDataHoraInicial and :pDataHoraFinal%6")
            .arg(QLatin1String(lado), QLatin1String(conta), QLatin1String(outra), gerCampos, gerJuncao, estab);
    };
    // The order is by position: entry key, then side, so the rows of an entry stay together with C
    // before D. The two halves differ in their first column, so there are no duplicates between
    // them to remove.
    const QString sql = parte("D", "CONTACTBDEB", "CONTACTBCRED") + QStringLiteral(" union all ")
                        + parte("C", "CONTACTBCRED", "CONTACTBDEB") + QStringLiteral(" order by 2, 1");
    auto c = ConexaoHost().ExecuteQuery(sql, params);
    const auto texto = [&c](const char* n) { return c->Value(QLatin1String(n)).toString(); };
    const auto inteiro = [&c](const char* n) { return c->Value(QLatin1String(n)).toLongLong(); };
    while (c->Next()) {
        TMovimento::Linha l;
        l.lado = texto("ORIGEM");
        l.chave = inteiro("CHAVELCTOCTB");
        l.estab = int(inteiro("CODIGOESTAB"));
        l.nomeEstab = texto("NOMEESTAB");
        l.apelidoEstab = texto("APELIDOESTAB");
        l.lote = inteiro("CODIGOLOTECTB");
        l.descrLote = texto("DESCRLOTECTB");
        l.data = Nutilproduto::ParaData(c->Value(QStringLiteral("DATALCTOCTB")));
        l.documento = texto("NUMERODCTO");
        l.origem = texto("CODIGOORIGLCTOCTB");
        l.descrOrigem = texto("DESCRORIGLCTOCTB");
        l.conta = inteiro("CONTACTB");
        l.contrapartida = inteiro("CONTRAPARTIDA");
        l.descrHist = texto("DESCRHISTCTB");
        l.complHist = texto("COMPLHIST");
        // Rounded to cents before adding, so that the totals agree with the values listed.
        l.valor = Nutil::RoundValor(Decimal::FromVariant(c->Value(QStringLiteral("VALORLCTOCTB"))), 2);
        // These columns are in the select only when the option is on, so they must not be read
        // otherwise.
        if (FUtilCentroCusto) {
            l.centro = c->Value(QStringLiteral("CODIGOCENTROCUSTO"));
            l.classifCentro = texto("CLASSIFCENTROCUSTO");
            l.descrCentro = texto("DESCRCENTROCUSTO");
            l.valorGer = Nutil::RoundValor(Decimal::FromVariant(c->Value(QStringLiteral("VALORLCTOGER"))), 2);
        }
        m_mov->linhas.push_back(std::move(l));
    }
    // Without entries there is no account to describe, and the chart query and the balance
    // calculation are saved.
    if (m_mov->linhas.empty())
        return;

    auto s = ConexaoHost().ExecuteQuery(QStringLiteral("select P.CONTACTB ,P.TIPOCONTA ,P.CLASSIFCONTA ,P.DESCRCONTA from "
                                                       "PLANOESPEC P where P.CODIGOEMPRESA = :pCodigoEmpresa and "
                                                       "P.TIPOCONTA = 1 order by P.CLASSIFCONTA"),
                                        {{QStringLiteral("pCodigoEmpresa"), FCodigoEmpresa}});
    // Each synthetic account goes into two maps: by classification, to find the parent of an
    // account, and by number, to get its text.
    while (s->Next()) {
        const qint64 conta = s->Value(0).toLongLong();
        const QString classif = s->Value(2).toString().trimmed();
        m_mov->sinteticas.insert(classif, conta);
        m_mov->contas.insert(conta, {classif, s->Value(3).toString().trimmed()});
    }

    // the balance engine gives each account its classification and description
    auto* saldo = dynamic_cast<TnDMPowerParam*>(Nutilform::CriarDM(kClasseSaldo, nullptr, QStringLiteral("SaldoCtb")));
    if (!saldo)
        throw Exception(QStringLiteral("O cálculo de saldos contábeis não está disponível."));
    // Releases the module under the same class and suffix it was created with, also when the
    // calculation throws.
    auto liberar = qScopeGuard([] { Nutilform::DestruirDM(kClasseSaldo, QStringLiteral("SaldoCtb")); });
    saldo->LimparParamsINI();
    const auto definir = [saldo](const char* alias, const QString& v) { saldo->npqPowerParam.Param(QLatin1String(alias)).SetValue(v); };
    definir("pCodigoEmpresa", QString::number(FCodigoEmpresa));
    definir("pCodigoEstab", FCodigoEstab);
    definir("pDataInicial", DateToStr(FDataHoraInicial.date()));
    definir("pDataFinal", DateToStr(FDataHoraFinal.date()));
    definir("pTotalizarSintetica", QStringLiteral("0"));
    // The calculation reports to this process's progress, so the user sees one run.
    saldo->SetProgresso(Progresso());
    ExecutarProcesso(*saldo, false);
    TnClientDataSet& r = *saldo->nClientDataSet;
    // The fields are looked up once, ahead of the loop, instead of by name for each row.
    TField* conta = r.FieldByName(QStringLiteral("CONTACTB"));
    TField* classif = r.FieldByName(QStringLiteral("CLASSIFCONTA"));
    TField* descr = r.FieldByName(QStringLiteral("DESCRCONTA"));
    // insert replaces an existing key, so an account already stored from the chart takes the text
    // of the balance result. The number passes through a double, which holds whole numbers exactly
    // up to 2^53.
    for (r.First(); !r.Eof(); r.Next())
        m_mov->contas.insert(qint64(conta->AsFloat()), {classif->AsString().trimmed(), descr->AsString().trimmed()});
}

// The rows may repeat a side once per cost centre, so two separate key tests prevent double
// counting. Take an entry of 100.00 split into 60.00 and 40.00. Its first C row adds 100.00 to the
// credits, and the second C row only adds its centre. The first D row adds 100.00 to the debits,
// and no centre is added again.
void TVornDPConferirLctoCtbDigitacao::ProcessarMovimento()
{
    // Reset before the early return, so that an empty period shows zeros.
    FTotDebito = Decimal();
    FTotCredito = Decimal();
    if (!m_mov || m_mov->linhas.empty()) {
        MostrarTotalLcto();
        return;
    }
    SetProgressoTotal(qint64(m_mov->linhas.size()), QStringLiteral("Processando dados dos lançamentos..."));
    TnClientDataSet& lcto = *nClientDataSet;
    TnClientDataSet& tot = *m_cdsTotalLcto;
    TnClientDataSet& ger = *m_cdsConfLctoGer;
    TnClientDataSet& totGer = *m_cdsTotalLctoGer;
    // The search by account below needs this order; MostrarTotalLcto sets the display order once
    // the loading is over.
    tot.SetIndexFieldNames(QStringLiteral("CONTACTB"));
    // Returns the account's own text and the text of the synthetic account above it. Account 0,
    // meaning no counterpart, and accounts missing from the map give two empty strings.
    const auto textoConta = [this](qint64 conta) -> std::pair<QString, QString> {
        auto it = m_mov->contas.constFind(conta);
        if (conta == 0 || it == m_mov->contas.constEnd())
            return {};
        const auto titulo = [&](const QString& classif) -> QString {
            // The parent is found by cutting the classification at its last point: "1.1.02" looks
            // for "1.1". Without a point, or when the parent is not in the map, the account's own
            // classification is tried, and if that fails too the title stays empty.
            const qsizetype ponto = classif.lastIndexOf(u'.');
            auto s = m_mov->sinteticas.constFind(ponto >= 0 ? classif.left(ponto) : classif);
            if (s == m_mov->sinteticas.constEnd())
                s = m_mov->sinteticas.constFind(classif);
            if (s == m_mov->sinteticas.constEnd())
                return QString();
            const TMovimento::Conta& pai = m_mov->contas.value(s.value());
            // The last two texts go in through one arg call, which replaces them in a single pass,
            // so a percent sign inside a classification is not taken for a placeholder.
            return QStringLiteral("%1 - %2   %3").arg(s.value()).arg(pai.classif, pai.descr);
        };
        return {QStringLiteral("%1 - %2   %3").arg(conta).arg(it->classif, it->descr), titulo(it->classif)};
    };
    for (const TMovimento::Linha& l : m_mov->linhas) {
        IncProgressoTotal();
        // True for the first row of this entry and side. Later rows of the same side differ only
        // in their cost centre and must not add the value again.
        if (!lcto.FindKey({l.chave, l.lado})) {
            lcto.Append();
            const auto definir = [&lcto](const char* campo, const QVariant& v) { lcto.FieldByName(QLatin1String(campo))->SetValue(v); };
            definir("CHAVELCTOCTB", l.chave);
            definir("ORIGEMLCTO", l.lado);
            definir("FILIAL", FormatFloat(QStringLiteral("0000"), l.estab) + QLatin1Char(' ') + l.nomeEstab
                                  + QStringLiteral(" - ") + l.apelidoEstab);
            // Lot 0 stands for no lot, and the field then stays empty.
            if (l.lote != 0)
                definir("LOTE", FormatFloat(QStringLiteral("000000"), l.lote) + QLatin1Char(' ') + l.descrLote);
            definir("DATALCTO", FormatDateTime(QStringLiteral("dd/mm/yyyy - dddd"), l.data));
            definir("DOCUMENTO", l.documento);
            definir("ORIGEM", l.origem + QLatin1Char(' ') + l.descrOrigem);
            const auto [conta, titulo] = textoConta(l.conta);
            const auto [contra, tituloContra] = textoConta(l.contrapartida);
            definir("CONTACTB", conta);
            definir("TITULOCONTACTB", titulo);
            definir("CONTRAPARTIDA", contra);
            definir("TITULOCONTRAPART", tituloContra);
            definir("HISTORICO", Nutil::MontarHist(l.descrHist, l.complHist));
            lcto.FieldByName(QStringLiteral("VALORCTB"))->SetAsDecimal(l.valor);
            const bool debito = l.lado == QLatin1String("D");
            definir("NATURLCTO", debito ? QStringLiteral("Débito") : QStringLiteral("Crédito"));
            lcto.Post();
            (debito ? FTotDebito : FTotCredito) += l.valor;
            // One row per account, created at its first use and edited afterwards. Debits and
            // credits of the same account gather on the same row in their own columns.
            if (!tot.FindKey({l.conta})) {
                tot.Append();
                tot.FieldByName(QStringLiteral("CONTACTB"))->SetValue(l.conta);
                const TMovimento::Conta c = m_mov->contas.value(l.conta);
                tot.FieldByName(QStringLiteral("CLASSIFICACAO"))->SetAsString(c.classif);
                tot.FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(c.descr);
                tot.FieldByName(QStringLiteral("TIPOREGISTRO"))->SetAsInteger(2);
            } else {
                tot.Edit();
            }
            TField* soma = tot.FieldByName(debito ? QStringLiteral("DEBITO") : QStringLiteral("CREDITO"));
            soma->SetAsDecimal(soma->AsDecimal() + l.valor);
            tot.Post();
            // Keeps keys, not sides: an entry with a debit and a credit counts as one in the
            // number of entries typed.
            m_chaves.insert(l.chave);
        }
        // Stands outside the block above because a further centre arrives on a row whose side is
        // already listed. The key has no side in it, so a centre seen with the credit row is
        // skipped when the debit row brings it again.
        if (FUtilCentroCusto && !l.centro.isNull() && !ger.FindKey({l.chave, l.centro})) {
            ger.Append();
            ger.FieldByName(kChave)->SetValue(l.chave);
            ger.FieldByName(QStringLiteral("CODIGOCENTROCUSTO"))->SetValue(l.centro);
            ger.FieldByName(QStringLiteral("CLASSIFCENTROCUSTO"))->SetAsString(l.classifCentro);
            ger.FieldByName(QStringLiteral("DESCRCENTROCUSTO"))->SetAsString(l.descrCentro);
            ger.FieldByName(QStringLiteral("VALORLCTOGER"))->SetAsDecimal(l.valorGer);
            ger.Post();
            if (totGer.FindKey({l.chave})) {
                totGer.Edit();
            } else {
                totGer.Append();
                totGer.FieldByName(kChave)->SetValue(l.chave);
            }
            // A running sum over the entry's centres, with the rest measured against the entry's
            // value. For 100.00, a first centre of 60.00 leaves 40.00, and a second of 40.00
            // leaves 0.00.
            TField* lancado = totGer.FieldByName(QStringLiteral("VALORLANCADO"));
            lancado->SetAsDecimal(lancado->AsDecimal() + l.valorGer);
            totGer.FieldByName(QStringLiteral("VALORRESTANTE"))->SetAsDecimal(l.valor - lancado->AsDecimal());
            // Overwritten for each centre, so the last one leaves the final pair.
            // MostrarLancamentoAtual reads it by entry key long after the rows in m_mov are gone.
            m_gerencial.insert(l.chave, {lancado->AsDecimal(), l.valor - lancado->AsDecimal()});
            totGer.Post();
        }
    }
    MostrarTotalLcto();
}

void TVornDPConferirLctoCtbDigitacao::MostrarTotalLcto()
{
    npqPowerParam.Param(QStringLiteral("pTotalLcto")).SetValue(FormatFloat(QStringLiteral("0"), qint64(m_chaves.size())));
    npqPowerParam.Param(QStringLiteral("pTotalDebito")).SetValue(FormatFloat(kValor, FTotDebito));
    npqPowerParam.Param(QStringLiteral("pTotalCredito")).SetValue(FormatFloat(kValor, FTotCredito));
    // The sign is dropped: debits of 150.00 against credits of 120.00 show 30.00, and so does the
    // reverse.
    const Decimal diferenca = Nutil::RoundValor(FTotDebito - FTotCredito, 2).Abs();
    TnParam& dif = npqPowerParam.Param(QStringLiteral("pDiferenca"));
    dif.SetValue(FormatFloat(kValor, diferenca));
    // a difference stands out: red and bold
    dif.SetEstilo(diferenca != Decimal() ? Nutilestilo::Estilo(true, Nutilestilo::clVermelho) : TnEstilo());
    m_cdsTotalLcto->SetIndexFieldNames(QStringLiteral("CLASSIFICACAO;DESCRICAO;CONTACTB"));
    // FListaIndex must mirror the order in force, because the title colours and the next click on
    // a title start from it.
    FListaIndex = m_cdsTotalLcto->IndexFieldNames().split(u';');
}

void TVornDPConferirLctoCtbDigitacao::ProcessarAuditoria()
{
    // The audit is an optional part here: without it the conference still shows entries and
    // totals, and a message explains the empty findings.
    if (!Nutilform::ClasseRegistrada(kClasseAuditoria)) {
        Msg(ntmObservacao, QStringLiteral("A auditoria contábil não está disponível: a conferência não lista os seus apontamentos."));
        return;
    }
    const QString sufixo = QStringLiteral("AuditoriaLctoDig");
    auto* aud = dynamic_cast<TnDMPowerParam*>(Nutilform::CriarDM(kClasseAuditoria, nullptr, sufixo));
    // Placed before the null test so that a module of an unexpected type is destroyed as well.
    auto liberar = qScopeGuard([&] { Nutilform::DestruirDM(kClasseAuditoria, sufixo); });
    if (!aud)
        throw Exception(QStringLiteral("A auditoria contábil não está disponível."));
    // A parameter the audit does not have is skipped instead of stopping the conference.
    const auto definir = [aud](const char* alias, const QString& v) {
        if (TnParam* p = aud->npqPowerParam.VerificaParametro(QLatin1String(alias)))
            p->SetValue(v);
    };
    definir("pCodigoEmpresa", QString::number(FCodigoEmpresa));
    definir("pAuditoria", kAuditorias);
    definir("pDataHoraInicial", Moment(FDataHoraInicial));
    definir("pDataHoraFinal", Moment(FDataHoraFinal));
    definir("pCodigoUsuario", QString::number(FCodigoUsuario));
    // Switches the audit to its entry-check mode, in which the typing times and the user set above
    // count.
    definir("pEhConfLctoCtb", QStringLiteral("1"));
    aud->Executar();
    // The lookup goes by type, and the dataset may be published under either of these two classes,
    // so both are tried.
    TnClientDataSet* origem = aud->FindComponent<TnClientDataSet>(QStringLiteral("cdsAuditoria"));
    if (!origem)
        origem = aud->FindComponent<TnClientDataSetMem>(QStringLiteral("cdsAuditoria"));
    // Without an open result, the findings grid simply stays empty.
    if (!origem || !origem->Active())
        return;
    // the findings into the fields the audit publishes, kept by the grid
    m_cdsAuditoria->CopyData(*origem);
}

// The hidden fields stay in the dataset because other methods read them: the class and key field
// that open a finding, and the marks of a title row. Fields not found are passed over.
void TVornDPConferirLctoCtbDigitacao::ConfigurarGradeAuditoria()
{
    TnClientDataSet& ds = *m_cdsAuditoria;
    for (const char* oculto : {"Cadastro", "FieldNameChave", "Indice", "Titulo", "NomePessoa", "DescrConta", "DATAMODULE",
                               "FILTROS", "TIPOTELA"})
        if (TField* f = ds.FindField(QLatin1String(oculto)))
            f->Visible = false;
    const std::pair<const char*, const char*> rotulos[] = {
        {"Movimento", "Movimento"}, {"ChaveLcto", "Nr Lcto"}, {"ContaContabil", "Conta Contábil"},
        {"Descricao", "Descrição da Auditoria"}};
    for (const auto& [campo, rotulo] : rotulos)
        if (TField* f = ds.FindField(QLatin1String(campo)))
            f->DisplayLabel = QString::fromUtf8(rotulo);
}

// ---------------------------------------------------------------- screen

namespace {
// A title row of the findings (drawn as one band).
bool LinhaTitulo(Nutilform::TnGrade& g)
{
    TnClientDataSet* ds = g.DataSetGrade();
    TField* chave = ds ? ds->FindField(QStringLiteral("FieldNameChave")) : nullptr;
    // A title row is known by the text "Titulo" in this field. The whole-number field of that name
    // is a different mark, tested by actAudAbrirLcto.
    return chave && chave->AsString() == QLatin1String("Titulo");
}
} // namespace

void TVornDPConferirLctoCtbDigitacao::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParamTab::DepoisConfigurar(form);
    // Each time the form is set up, both notices may appear once more; Avisar switches them off
    // after their first showing.
    FMostrarMsgLcto = true;
    FMostrarMsgAudi = true;
    if (!form)
        return;
    using namespace Nutilform;
    // The pages have to exist before the grids are placed on them. Without a form, all the screen
    // work is skipped and the process can still run.
    TnPageControl* paginas = CriarPageControl(form, QStringLiteral("nPageControl"));
    ConfigurarResumo(form, form->CriarTabSheet(QStringLiteral("Resumo"), QStringLiteral("tsResumo"), paginas));
    ConfigurarLancamentos(form, form->CriarTabSheet(QStringLiteral("Lançamentos"), QStringLiteral("tsLancamentos"), paginas));
    CriarBotoes(form);
    SetTeveAlteracao(false);
    MostrarLancamentoAtual();
    // opened by the entry screen with its window set: the moments shown to the second (the final
    // second counts whole) and the conference run at once
    if (Owner() && !Texto("pDataHoraInicial").trimmed().isEmpty() && !Texto("pDataHoraFinal").trimmed().isEmpty()) {
        // Rewrites both moments in one text format. Text that cannot be read is left as it is for
        // the validation to refuse.
        for (const char* alias : {"pDataHoraInicial", "pDataHoraFinal"}) {
            TnParam& p = npqPowerParam.Param(QLatin1String(alias));
            if (const QDateTime dt = StrToDateTimeDef(p.GetAsString()); dt.isValid())
                p.SetValue(DateTimeToStr(dt));
        }
        // Validation goes first because Executar works from the fields that ValidarDado fills, not
        // from the parameters.
        Validar();
        Executar();
    }
}

// Gives a grid the common look and the process's own search keys. The dataset is captured as a
// pointer, so it has to outlive the grid; the callers pass members of this object.
void TVornDPConferirLctoCtbDigitacao::PrepararGrade(Nutilform::TnGrade* g, TnClientDataSet* ds, const QString& vazio)
{
    using namespace Nutilform;
    // the process's search in place of the host's: Enter and Ctrl+F3 ask, F3 goes on
    g->SetLayout(QStringLiteral("SomenteLeitura"), true);
    g->SetLayout(QStringLiteral("linhaInteira"), true);
    g->SetLayout(QStringLiteral("TextoVazio"), vazio);
    g->SetPesquisaHabilitada(false);
    // The handler already on the grid is kept and still receives the keys not used here.
    const auto anterior = g->OnTecla;
    g->OnTecla = [this, ds, anterior](TnGrade& grade, int& tecla, int shift) {
        // Any key pressed in a grid makes its dataset the target of the search buttons, which have
        // no grid of their own.
        m_pesquisa = ds;
        // Setting the key to 0 marks it as used up, so F3 does not trigger something else as well.
        if (tecla == vkF3 && !(shift & ssCtrl)) {
            tecla = 0;
            actPesquisarNextLoc(ds);
        } else if ((tecla == vkF3 && (shift & ssCtrl)) || (tecla == vkRetorno && !shift)) {
            tecla = 0;
            actPesquisarLoc(ds);
        } else if (anterior) {
            anterior(grade, tecla, shift);
        }
    };
}

void TVornDPConferirLctoCtbDigitacao::ConfigurarResumo(Nutilform::TnForm* form, Nutilform::TnTabSheet* resumo)
{
    using namespace Nutilform;
    // Returns the label's caption, so that label and grid carry the same text from one place.
    const auto rotulo = [&](const char* nome, const char* texto) {
        TnRotulo* r = CriarRotulo(form, QLatin1String(nome), QString::fromUtf8(texto), QString(), TnPosicaoRotulo::Acima, resumo);
        r->SetEstilo(Nutilestilo::Estilo(true, kAzul));
        return r->Caption();
    };
    const QString tituloTotais = rotulo("lblTotalLcto", " Total dos Lançamentos");
    TnGrade* totais = form->CriarGrade(QStringLiteral("nDBGridResumo"), m_cdsTotalLcto->Name, resumo);
    totais->SetCaption(tituloTotais);
    PrepararGrade(totais, m_cdsTotalLcto.get(), QStringLiteral("Totais dos lançamentos digitados"));
    totais->OnCliqueTitulo = [this](TnGrade&, const QString& campo, int shift) { nDBGridTotalLctoTitleClick(campo, shift); };
    const QString tituloAuditoria = rotulo("lblObserv", " Auditoria dos Lançamentos");
    TnGrade* auditoria = form->CriarGrade(QStringLiteral("nDBGridobs"), m_cdsAuditoria->Name, resumo);
    auditoria->SetCaption(tituloAuditoria);
    PrepararGrade(auditoria, m_cdsAuditoria.get(), QStringLiteral("Auditoria dos lançamentos digitados"));
    // Title rows introduce the findings below them, and sorting would pull the two apart.
    auditoria->SetOrdenavel(false);
    // A double click opens the record behind the finding; actAudAbrirLcto ignores title rows.
    auditoria->OnDuploClique = [this](int) { actAudAbrirLcto(); };
    // title rows of the findings: one light green band in bold with their description
    auditoria->OnBandaTitulo = [](TnGrade& g, QString& texto) {
        if (LinhaTitulo(g))
            texto = g.DataSetGrade()->FieldByName(QStringLiteral("Descricao"))->AsString();
    };
    auditoria->OnEstiloCelula = [](TnGrade& g, TField*, TnEstilo& estilo) {
        if (LinhaTitulo(g))
            estilo.Aplicar(Nutilestilo::Estilo(true, -1, Nutilestilo::clVerdeClaro));
    };
    // the summary's grids first: its page is the first one drawn
    form->MoverParaFrente(auditoria);
    // The one moved last ends in front, which puts the totals ahead of the findings.
    form->MoverParaFrente(totais);
}

void TVornDPConferirLctoCtbDigitacao::ConfigurarLancamentos(Nutilform::TnForm* form, Nutilform::TnTabSheet* lancamentos)
{
    using namespace Nutilform;
    // Reuses the grid the form already has and moves it to this page. If there is none, the detail
    // frame is still built.
    if (TnGrade* grade = form->Find<TnGrade>(QStringLiteral("nDBGrid"))) {
        grade->SetParent(lancamentos);
        grade->SetLayout(QStringLiteral("largura"), 130);
        grade->SetOrdenavel(false);
        PrepararGrade(grade, nClientDataSet.get(), QString());
        grade->OnDuploClique = [this](int) { actCtbAbrirLcto(); };
        // Adds Ctrl+Enter on top of the handler PrepararGrade has just installed. That handler
        // takes Enter only without other keys, so the two do not collide.
        const auto tecla = grade->OnTecla;
        grade->OnTecla = [this, tecla](TnGrade& g, int& t, int shift) {
            if (t == vkRetorno && (shift & ssCtrl)) {
                t = 0;
                actCtbAbrirLcto();
            } else if (tecla) {
                tecla(g, t, shift);
            }
        };
    }
    // The frame must be created before its grid can be searched for on the next line and before
    // its options can be applied.
    m_fra->Criar(form, lancamentos);
    if (TnGrade* ger = form->Find<TnGrade>(TVornFraConferirLctoCtb::kGradeGer))
        PrepararGrade(ger, m_cdsConfLctoGer.get(), QString());
    m_fra->Habilitar(FInformaOrigem, FInformaNrDoc, FInformaLote, FUtilCentroCusto);
}

// Builds the tool buttons from a table that pairs each action with a method. The search methods
// used here take no dataset, because a button does not know which grid the user was in.
void TVornDPConferirLctoCtbDigitacao::CriarBotoes(Nutilform::TnForm* form)
{
    struct Botao { const char* acao; const char* caption; const char* hint; const char* atalho; void (TVornDPConferirLctoCtbDigitacao::*fn)(); };
    const Botao botoes[] = {
        {"actPesquisarLoc", "Pesquisar", "Pesquisar...", "Ctrl+F3", &TVornDPConferirLctoCtbDigitacao::PesquisarNaGrade},
        {"actPesquisarNextLoc", "Pesquisar próximo", "Pesquisar próximo...", "F3",
         &TVornDPConferirLctoCtbDigitacao::PesquisarProximoNaGrade},
        {"actCtbAbrirLcto", "Cadastro", "Cadastro dos lançamentos contábeis", "Ctrl+Return",
         &TVornDPConferirLctoCtbDigitacao::actCtbAbrirLcto},
        {"actAudAbrirLcto", "Auditoria", "Cadastro dos lançamentos auditoria", "Ctrl+A",
         &TVornDPConferirLctoCtbDigitacao::actAudAbrirLcto},
        {"actExibirRelatorioConferencia", "Relatorio Conferencia", "Imprimir Dados da Consulta", "F6",
         &TVornDPConferirLctoCtbDigitacao::actExibirRelatorioConferencia},
    };
    for (const Botao& b : botoes) {
        // The lambda keeps a copy of the method pointer. The table is local and will be gone when
        // a button is pressed.
        const auto fn = b.fn;
        Nutilform::CriarToolButtonAcao(form, QLatin1String(b.acao), QString::fromUtf8(b.caption), QString::fromUtf8(b.hint),
                                       QLatin1String(b.atalho), -1, [this, fn](TnAction&) { (this->*fn)(); });
    }
    // nothing is edited here: no save or cancel
    for (const char* acao : {"ActSalvarProcesso", "ActCancelarProcesso"})
        if (TnAction* a = form->FindAction(QLatin1String(acao)))
            a->SetVisible(false);
}

// Shows the current entry in the detail frame, with its managerial sums when it has any. A null
// pointer tells the frame that there are none, either because the list is empty or because the
// entry has no managerial row.
void TVornDPConferirLctoCtbDigitacao::MostrarLancamentoAtual()
{
    if (m_carregando)
        return;
    TnClientDataSet& ds = *nClientDataSet;
    const bool linha = ds.Active() && !ds.IsEmpty();
    auto it = linha ? m_gerencial.constFind(ds.FieldByName(kChave)->AsLargeInt()) : m_gerencial.constEnd();
    m_fra->Mostrar(ds, it != m_gerencial.constEnd() ? &it.value() : nullptr);
}

// ---------------------------------------------------------------- sorting of the totals

void TVornDPConferirLctoCtbDigitacao::nDBGridTotalLctoTitleClick(const QString& campo, int shift)
{
    TnClientDataSet& ds = *m_cdsTotalLcto;
    TField* f = ds.FindField(campo);
    // An unknown column, or one that is not a plain data field, cannot be sorted on.
    if (!f || f->FieldKind() != fkData)
        return;
    const QStringList lista = Nutilform::ColunasDaOrdem(FListaIndex, f->FieldName(), shift);
    if (lista.isEmpty())
        return;
    // Clicking the same order again turns it round. The first click sorts ascending by a field
    // list, the second finds that list in force and builds a descending index, and the third finds
    // an index name set and goes back to ascending.
    const bool jaAscendente = ds.IndexName().isEmpty()
                              && ds.IndexFieldNames().compare(lista.join(u';'), Qt::CaseInsensitive) == 0;
    FListaIndex = lista;
    if (jaAscendente) {
        // The index of an earlier descending sort has the same name and possibly other columns, so
        // it is removed before the new one is added.
        if (std::any_of(ds.IndexDefs().begin(), ds.IndexDefs().end(),
                        [](const TIndexDef& d) { return d.Name == QLatin1String("ixPadrao"); }))
            ds.DeleteIndex(QStringLiteral("ixPadrao"));
        ds.AddIndex(QStringLiteral("ixPadrao"), lista.join(u';'), ixDescending);
        ds.SetIndexName(QStringLiteral("ixPadrao"));
    } else {
        ds.SetIndexFieldNames(lista.join(u';'));
    }
    ColorirTitulosTotais();
}

bool TVornDPConferirLctoCtbDigitacao::TotaisDescendentes() const
{
    // The descending order is the only one that uses a named index here, so its name is enough to
    // recognise it.
    return m_cdsTotalLcto->IndexName() == QLatin1String("ixPadrao");
}

// Every column gets a colour, not just the sorted ones, so the yellow of an earlier order is
// wiped. Without a form or a grid there is nothing to do, which lets Executar call it without a
// screen.
void TVornDPConferirLctoCtbDigitacao::ColorirTitulosTotais()
{
    Nutilform::TnGrade* grade = Form() ? Form()->Find<Nutilform::TnGrade>(QStringLiteral("nDBGridResumo")) : nullptr;
    if (!grade)
        return;
    TnClientDataSet& ds = *m_cdsTotalLcto;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const QString nome = ds.Fields(i)->FieldName();
        const bool ordenada = FListaIndex.contains(nome, Qt::CaseInsensitive);
        grade->SetEstiloTitulo(nome, Nutilestilo::Estilo(false, -1, ordenada ? kAmarelo : Nutilestilo::clBtnFace));
    }
}

// ---------------------------------------------------------------- opening entries and findings

void TVornDPConferirLctoCtbDigitacao::Avisar(bool& mostrar, const QString& texto)
{
    if (!mostrar)
        return;
    mostrar = false;
    nMessageDlg(texto, TnTipoDlg::Informacao, {QStringLiteral("Ok")});
}

// Opens a register on a single record by way of the shared selection. The module must know which
// fields to select by, and the key must be in the selection, before the data is opened or
// refreshed. The caller keeps ownership of the module.
void TVornDPConferirLctoCtbDigitacao::AbrirNoCadastro(TnDMClientDataSet* dm, const QString& selecao, const QString& nome,
                                                     const QVariant& chave)
{
    // The selection is shared, so the key is taken out again on any exit; left behind, it could
    // limit what is opened later.
    auto remover = qScopeGuard([&] { SelecaoAtual().Delete(nome); });
    dm->SetVerificaSelecaoManual(selecao);
    dm->SetModoFetch(0);   // the one row is read at once, not on demand
    SelecaoAtual().Add(nome, chave);
    // A module that is already open is read again, since otherwise it would keep the rows of its
    // former selection.
    if (dm->nClientDataSet->Active())
        dm->nClientDataSet->Refresh();
    else
        dm->Abrir();
    Nutilform::TnForm* form = dm->Form() ? dm->Form() : dm->CriarForm();
    if (form) {
        // The form is limited to editing, deleting and saving; inserting is not among the actions
        // enabled.
        form->ConfigurarActionForm(Nutilform::nafEdit | Nutilform::nafDelete | Nutilform::nafPost);
        Nutilform::ShowFormModal(dm);
    }
}

void TVornDPConferirLctoCtbDigitacao::actCtbAbrirLcto()
{
    TnClientDataSet& ds = *nClientDataSet;
    if (!ds.Active() || ds.IsEmpty())
        return;
    // Owns the module until the method ends, which is after the form has closed.
    std::unique_ptr<TnDMClientDataSet> dm;
    // An unregistered class leaves the pointer null, so both cases end in the same message below.
    if (Nutilform::ClasseRegistrada(kClasseLcto))
        dm.reset(Nutilform::CriarDMNovo<TnDMClientDataSet>(kClasseLcto));
    if (!dm)
        throw Exception(QStringLiteral("O cadastro de lançamentos contábeis não está disponível."));
    AbrirNoCadastro(dm.get(), QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB"), kChave,
                    double(ds.FieldByName(kChave)->AsLargeInt()));
    // Comes after the form has closed: the list is not reloaded and still shows the entry as it
    // was read.
    Avisar(FMostrarMsgLcto, QStringLiteral("As alterações feitas no lançamento somente serão visualizadas na consulta quando "
                                           "o processo for executado novamente."));
}

void TVornDPConferirLctoCtbDigitacao::actAudAbrirLcto()
{
    TnClientDataSet& ds = *m_cdsAuditoria;
    if (!ds.Active() || ds.IsEmpty())
        return;
    TField* chave = ds.FindField(QStringLiteral("ChaveLcto"));
    TField* titulo = ds.FindField(QStringLiteral("Titulo"));
    // Title rows and findings without a key have no record to open, so a double click on them does
    // nothing.
    if (!chave || chave->IsNull() || chave->AsString().trimmed().isEmpty() || (titulo && titulo->AsInteger() == 1))
        return;
    // The finding itself says which register holds its record and by which field, so different
    // kinds of finding open different screens.
    const QString classe = ds.FieldByName(QStringLiteral("Cadastro"))->AsString().trimmed();
    const QString campo = ds.FieldByName(QStringLiteral("FieldNameChave"))->AsString().trimmed();
    const QString sufixo = QStringLiteral("Individual");
    if (classe.isEmpty() || !Nutilform::ClasseRegistrada(classe))
        throw Exception(QStringLiteral("O cadastro \"%1\" não está disponível.").arg(classe));
    // Set before the module is created, so that one of the wrong type is destroyed too. The test
    // on the class above keeps it from running for an unknown name.
    auto liberar = qScopeGuard([&] { Nutilform::DestruirDM(classe, sufixo); });
    auto* dm = dynamic_cast<TnDMClientDataSet*>(Nutilform::CriarDM(classe, nullptr, sufixo));
    if (!dm)
        throw Exception(QStringLiteral("O cadastro \"%1\" não está disponível.").arg(classe));
    // With CHAVELCTOCTB as the field, the selection becomes "CODIGOEMPRESA;CHAVELCTOCTB". A key
    // that is not a number turns into 0.
    AbrirNoCadastro(dm, QStringLiteral("CODIGOEMPRESA;") + campo, campo, StrToIntDef(chave->AsString().trimmed(), 0));
    Avisar(FMostrarMsgAudi, QStringLiteral("As alterações feitas nos dados da auditoria somente serão visualizadas na consulta "
                                           "quando o processo for executado novamente."));
}

// ---------------------------------------------------------------- search

TnClientDataSet* TVornDPConferirLctoCtbDigitacao::DataSetDaPesquisa(TnClientDataSet* ds) const
{
    // The dataset passed in wins, then the one last used in a grid, then the entries. A closed or
    // empty one gives null, and the callers then do nothing.
    TnClientDataSet* alvo = ds ? ds : (m_pesquisa ? m_pesquisa : nClientDataSet.get());
    return alvo->Active() && !alvo->IsEmpty() ? alvo : nullptr;
}

void TVornDPConferirLctoCtbDigitacao::actPesquisarLoc(TnClientDataSet* ds)
{
    TnClientDataSet* alvo = DataSetDaPesquisa(ds);
    if (!alvo)
        return;
    m_pesquisa = alvo;
    QString texto = FUltPesquisa;
    // Giving up the question leaves the last text searched for as it was, so F3 still repeats it.
    if (!nInputQuery(QStringLiteral("Pesquisar..."), QStringLiteral("Informe um texto para pesquisa:"), texto))
        return;
    FUltPesquisa = texto;
    PesquisarChaveLoc(*alvo, texto);
}

// Goes on from the row after the current one, because PesquisarChaveLoc also tests the row it
// starts on and would find the same match again.
void TVornDPConferirLctoCtbDigitacao::actPesquisarNextLoc(TnClientDataSet* ds)
{
    TnClientDataSet* alvo = DataSetDaPesquisa(ds);
    if (!alvo)
        return;
    // Nothing has been searched for yet, so the text is asked for first.
    if (FUltPesquisa.isEmpty()) {
        actPesquisarLoc(alvo);
        return;
    }
    m_pesquisa = alvo;
    const int atual = alvo->RecNo();
    if (atual < alvo->RecordCount())
        alvo->SetRecNo(atual + 1);
    // The cursor was moved one row ahead only to start the search. From row 4 the search starts at
    // 5, and without a match the user is put back on 4.
    if (!PesquisarChaveLoc(*alvo, FUltPesquisa) && alvo->RecNo() != atual)
        alvo->SetRecNo(atual);
}

// Tests the current row and those after it, then offers to start again from the top. It returns
// true with the cursor on the match. Fields hidden in the grid are searched as well, and upper and
// lower case count as equal. An empty text is contained in any value, so it matches the row it
// starts on.
bool TVornDPConferirLctoCtbDigitacao::PesquisarChaveLoc(TnClientDataSet& ds, const QString& texto)
{
    const QString procurado = texto.toLower();
    const int atual = ds.RecNo();
    // Rows are numbered from 1 here but from 0 in NaLinha, hence the minus one. The cursor is set
    // only on a match, not for each row tested.
    const auto achar = [&](int de) {
        for (int linha = de; linha <= ds.RecordCount(); ++linha) {
            bool tem = false;
            ds.NaLinha(linha - 1, [&] {
                for (int i = 0; i < ds.FieldCount() && !tem; ++i)
                    tem = ds.Fields(i)->AsString().toLower().contains(procurado);
            });
            if (tem) {
                ds.SetRecNo(linha);
                return true;
            }
        }
        return false;
    };
    // A record number below 1 is raised to the first row.
    if (achar(qMax(atual, 1)))
        return true;
    // Refusing to start over ends the search without the second message.
    if (nMessageDlg(QStringLiteral("Texto não encontrado! Deseja pesquisar do início dos registros?"), TnTipoDlg::Confirmacao,
                    {QStringLiteral("Sim"), QStringLiteral("Não")}, 0) != 0)
        return false;
    if (achar(1))
        return true;
    ds.SetRecNo(atual);
    nMessageDlg(QStringLiteral("Texto não encontrado!!"), TnTipoDlg::Informacao, {QStringLiteral("Ok")});
    return false;
}

// ---------------------------------------------------------------- report

TnParesRelatorio TVornDPConferirLctoCtbDigitacao::ParesRelatorio(int modo) const
{
    const QDateTime ini = StrToDateTimeDef(Texto("pDataHoraInicial"));
    const QDateTime fim = StrToDateTimeDef(Texto("pDataHoraFinal"));
    // Seconds are dropped at the start: 08:15:40 gives 8 * 60 + 15 = 495.
    const int minutoInicial = ini.time().hour() * 60 + ini.time().minute();
    // the final moment to its nearest minute, and the whole of that minute
    const int segundos = fim.time().msecsSinceStartOfDay() / 1000;
    // Adding 30 seconds before the division rounds to the nearest minute. 18:30:20 is 66620
    // seconds, which gives 1110 and then 1111; 18:30:45 is 66645 seconds, which gives 1111 and
    // then 1112.
    const int minutoFinal = (segundos + 30) / 60 + 1;
    TnParesRelatorio pares{
        {QStringLiteral("ReportFor"), modo == 0 ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("pDataInicial"), DateToStr(ini.date())},
        {QStringLiteral("pDataFinal"), DateToStr(fim.date())},
        {QStringLiteral("pTipoPeriodo"), QStringLiteral("2")},
        {QStringLiteral("pHoraInicial"), QString::number(minutoInicial)},
        {QStringLiteral("pHoraFinal"), QString::number(minutoFinal)},
        {QStringLiteral("pCodigoUsuario"), Texto("pCodigoUsuario")},
        {QStringLiteral("pCodigoEstab"), Texto("pCodigoEstab")},
        {QStringLiteral("pCodigoEmpresa"), Texto("pCodigoEmpresa")},
    };
    // The report's filters that the conference has no value for are sent as empty text instead of
    // being left out.
    for (const char* vazio : {"pContaCtb", "pValorMin", "pValorMax", "pChaveInicial", "pChaveFinal", "pCodigoHistCtb",
                              "pComplementoHist", "pNumDocumento", "pCodigoOrigLctoCtb", "pCodigoLoteCtb"})
        pares.emplace_back(QLatin1String(vazio), QString());
    pares.emplace_back(QStringLiteral("pOrdem"), QStringLiteral("1"));
    return pares;
}

void TVornDPConferirLctoCtbDigitacao::actExibirRelatorioConferencia()
{
    TnClientDataSet& ds = *nClientDataSet;
    if (!ds.Active() || ds.IsEmpty())
        return;
    // The report works on the same dataset the screen shows, so the current row is remembered and
    // restored on any exit, cancelling included. The bookmark is tested first because the row
    // might no longer be there.
    const TBookmark marca = ds.GetBookmark();
    auto voltar = qScopeGuard([&] {
        if (ds.BookmarkValid(marca))
            ds.GotoBookmark(marca);
    });
    const int modo = nMessageDlg(QStringLiteral("Informe o Modo de Impressão..."), TnTipoDlg::Confirmacao,
                                 {QStringLiteral("Gráfico"), QStringLiteral("Texto"), QStringLiteral("Cancelar")}, 0);
    // Anything but the first two answers ends here, so closing the question counts as cancelling.
    if (modo != 0 && modo != 1)
        return;
    QString erro;
    try {
        // the sides listed on screen are the report's rows
        Nutilobjeto::TnHandle<TnClientDataSet> handle(&ds);
        TnParesRelatorio pares = ParesRelatorio(modo);
        // The report gets the dataset as text made from the handle. The handle is declared in the
        // same block so that it lives until ShowReport returns.
        pares.emplace_back(QStringLiteral("pClientRefer"), handle.Texto());
        ShowReport(QStringLiteral("VornRRConferenciaLanc"), pares);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        erro = e.Message();
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    // The test is for null, not for empty: an error whose what() text is empty still gives a
    // non-null string and is reported.
    if (!erro.isNull())
        throw Exception(QStringLiteral("Problema ao imprimir os dados da consulta!\r\nErro: ") + erro);
}
