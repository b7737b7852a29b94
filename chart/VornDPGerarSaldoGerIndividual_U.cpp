// Managerial balances: the row plan of cost centres and accounts, the previous balance and the
// movement read from the managerial entries, opening balances and closing rows, and the passes
// that turn them into rows per cost centre, account, branch and date step with their totals.
#include "chart/VornDPGerarSaldoGerIndividual_U.h"

#include "host/classificacao/Nutilmascara_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Nutil_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/Field_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutilsomavalor_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NTabelaObjetos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Wosfuncoes_U.h"
#include "posting/NUtilCotacao_U.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace {

// Names the class that MontarPlanoContaSemRateio creates by name, runs and destroys. The suffix
// below goes to both CriarDM and DestruirDM, so the instance that is destroyed is the one that was
// created here.
const QString kMotorSaldo = QStringLiteral("TVornDPGerarSaldoCtbIndividual");
const QString kSufixoMotor = QStringLiteral("GerarSaldoGerIndividual");
// Entries over more days than this are read from the managerial rows first (SQLite).
constexpr qint64 kDiasLongo = 15;

using Linha = TVornDPGerarSaldoGerIndividual::Linha;
using LinhaPlano = TVornDPGerarSaldoGerIndividual::LinhaPlano;
using Movimento = TVornDPGerarSaldoGerIndividual::Movimento;

// Monthly steps are identified by this date, so 2024-03-17 and 2024-03-02 both become 2024-03-01.
// The grid of steps and the keys of the movement have to use the same date for their rows to meet.
QDate PrimeiroDiaMes(const QDate& d)
{
    return QDate(d.year(), d.month(), 1);
}

// An invalid date becomes 0, which lets rows read without a day share one key.
// TotalizarPelaQuebraDeData turns the 0 back into an empty date, so 0 must keep meaning "no date"
// in both places.
qint64 Dia(const QDate& d)
{
    return d.isValid() ? d.toJulianDay() : 0;
}

// A sum of amounts as the statements write it (Nutilsomavalor::Soma), exact to the cent.
QString Soma(const QString& valor)
{
    return Nutilsomavalor::Soma(ConexaoHost(), valor);
}

// Reads back a column that Soma() wrote. Both go through Nutilsomavalor with the same connection,
// so a sum built in any other way should not be read with this function.
Decimal LerSoma(const TnSQLCursor& c, int i)
{
    return Nutilsomavalor::Ler(ConexaoHost(), c, i);
}

// Key of an amount: cost centre, account, branch, day and nature.
using ChaveMov = std::tuple<qint64, qint64, int, qint64, int>;

// The emMoeda flag is not part of the key. Rows already in the target currency would therefore
// merge with rows still to be converted, which is why AbrirSaldoAnterior keeps the opening
// balances out of the map when it has to convert.
ChaveMov Chave(const Movimento& m)
{
    return {m.centro, m.conta, m.estab, Dia(m.data), m.natureza};
}

// Adds `linhas` into `somas` with `sinal`, keeping the first place of each key.
void Acumular(std::map<ChaveMov, Movimento>& somas, const std::vector<Movimento>& linhas, int sinal = 1)
{
    for (const Movimento& m : linhas) {
        // try_emplace copies the whole row, its amount included, when the key is new. The amount
        // is therefore zeroed before the signed addition: a first row of 100 with sign -1 goes
        // 100, 0, -100. Without the reset it would end at 0, and with sign 1 it would count twice.
        auto [it, novo] = somas.try_emplace(Chave(m), m);
        if (novo)
            it->second.valor = Decimal();
        it->second.valor += sinal > 0 ? m.valor : -m.valor;
    }
}

// Copies the amounts out in key order: cost centre, account, branch, day, nature. Amounts that a
// subtraction brought down to zero stay in the list.
std::vector<Movimento> Lista(const std::map<ChaveMov, Movimento>& somas)
{
    std::vector<Movimento> r;
    r.reserve(somas.size());
    for (const auto& [chave, m] : somas)
        r.push_back(m);
    return r;
}

// Positions of `linhas` in the order of `chave`.
template<class L, class F> std::vector<size_t> Ordenar(const std::vector<L>& linhas, F chave)
{
    // Sorts positions and leaves the rows where they are, so indexes and pointers into `linhas`
    // held by the caller stay valid. Rows with equal keys keep their original relative order
    // because the sort is stable.
    std::vector<size_t> ordem(linhas.size());
    for (size_t i = 0; i < ordem.size(); ++i)
        ordem[i] = i;
    std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) { return chave(linhas[a]) < chave(linhas[b]); });
    return ordem;
}

// The code is cut to an integer and an empty date is written as 0. Classification "1.01", code
// 250, no date and branch 3 give "1.01|250|0|3", while the same classification totalled without a
// code gives "1.01|0|0|3".
QString ChaveTotal(const QString& classif, double codigo, const QDate& data, int estab)
{
    return QStringLiteral("%1|%2|%3|%4").arg(classif).arg(qint64(codigo)).arg(Dia(data)).arg(estab);
}

} // namespace

// Adds the previous and current balances as well as the movement. That is right for rows of
// different branches on one date, as TotalizarEstab uses it, but not for successive dates of one
// branch, where each previous balance already holds the earlier movement.
void TVornDPGerarSaldoGerIndividual::Valores::Somar(const Valores& o)
{
    anterior += o.anterior;
    debito += o.debito;
    credito += o.credito;
    movimento += o.movimento;
    atual += o.atual;
}

TVornDPGerarSaldoGerIndividual::TVornDPGerarSaldoGerIndividual()
{
    Menu.categoria = QStringLiteral("Processos");
    Menu.caption = QStringLiteral("Gerar Saldos Gerenciais - Individual");
    Menu.controlaDireito = false;
    CaptionProcesso = Menu.caption;

    using T = TnTipoParam;
    const QString simNao = QStringLiteral("DICSIMNAO");
    // The defaults given here matter to CarregarParametros, which reads these aliases by name. The
    // two flags about invalid quotations and opening balances are results of a run and not choices
    // of the user, so they are marked as not to be saved.
    npqPowerParam.Add({
        TnDefParam("pTipoSaldoCtb", "Tipo Saldo Contábil", T::Texto).Oculto(),
        TnDefParam("pListarCentroSint", "", T::Texto, "0").Oculto(),
        TnDefParam("pCodigoEmpresa", "Empresa", T::Texto).Dicionario("CODIGOEMPRESA").Hint("Informe apenas um código empresa"),
        TnDefParam("pCodigoEstab", "Filiais", T::MultiSelecao).Dicionario("CODIGOESTAB").MultiSelecao()
            .Hint("Informe o filtro inclusion das filiais"),
        TnDefParam("pCodigoCentroCusto", "Centros de Custo", T::MultiSelecao).Dicionario("CODIGOCENTROCUSTO").MultiSelecao()
            .Hint("Informe o filtro de centro de custo inclusion, quando o centro = Sintético são inclusos seus subordinados"),
        TnDefParam("pClassifCentroCusto", "Classificação Centro Custo", T::MultiSelecao).MultiSelecao()
            .Hint("Informe o filtro pela classificação do centro custo inclusion"),
        TnDefParam("pContaCtb", "Contas", T::MultiSelecao).Dicionario("CONTACTB").MultiSelecao()
            .Hint("Informe o filtro de contas inclusion, quando a conta = Sintética são inclusas suas subordinadas"),
        TnDefParam("pClassifContaCtb", "Classificação Conta Contábil", T::MultiSelecao).MultiSelecao()
            .Hint("Informe o filtro pela classificação conta contábil inclusion"),
        TnDefParam("pDataInicial", "Data Inicial", T::Data).Dicionario("DICDATA").Hint("Informe a data inicial do filtro"),
        TnDefParam("pDataFinal", "Data Final", T::Data).Dicionario("DICDATA").Hint("Informe a data final do filtro"),
        TnDefParam("pCodigoMoeda", "Moeda", T::Texto, "0").Hint("Informe o código da moeda para conversão"),
        TnDefParam("pFiltroOrigemLcto", "Filtro Origem Lançamentos", T::LinkConsulta)
            .Link("VornDCOrigemLctoCtb", "CodigoOrigLctoCtb").MultiSelecao().Dicionario("CODIGOORIGLCTOCTB"),
        TnDefParam("pRelacionarEstab", "Relacionar Filiais", T::SimNao, "0").Dicionario(simNao)
            .Hint("Informe se os valores serão agrupados por CodigoEstab"),
        TnDefParam("pTipoAgruparData", "Tipo Agrupamento Data", T::Combo, "0").Itens("Nenhuma=0;Diario=1;Mensal=2;")
            .Hint("Informe o tipo de agrupamento referente as datas"),
        TnDefParam("pTipoMesclarPlano", "Tipo de Mescla para Planos", T::Combo, "1")
            .Itens("Centro Custo X Plano Contábil=1;Plano Contábil X Centro Custo=2;")
            .Hint("Informe o tipo de agrupamento referente as datas"),
        TnDefParam("pConsiderarFiltroLctoCtb", "Considerar Filtro LctoCtb", T::SimNao, "1").Dicionario(simNao)
            .Hint("Informe se deve ser considerado o filtro dos lançamentos contábeis"),
        TnDefParam("pListarContasMovimentoZero", "Listar Contas Movimento Zero", T::SimNao, "0").Dicionario(simNao)
            .Hint("Informe se deve ser listado as contas com movimentação igual a zero"),
        TnDefParam("pListaContaSemRateio", "Listar Contas Sem Rateio", T::SimNao, "0").Dicionario(simNao)
            .Hint("Informe se deve ser listado as contas sem rateio"),
        TnDefParam("pUsouValorCotacaoInvalida", "Usou Valor Cotação Inválida", T::SimNao, "0").Dicionario(simNao).NaoSalvar(),
        TnDefParam("pImplSaldoMoedaInvalida", "Implantação de Saldo em Moeda Inválida", T::SimNao, "0").Dicionario(simNao)
            .NaoSalvar(),
        TnDefParam("pConsiderarZeramentoGer", "Considerar Zeramento Gerencial", T::SimNao, "1").Dicionario(simNao)
            .Hint("Informe se deve ser considerado os lançamentos de zeramento gerencial"),
        TnDefParam("pReferReport", "Report", T::Texto).Oculto().NaoSalvar()
            .Hint("Utilize este parâmetro para incrementar o progresso do relatório enquanto executa o processo"),
        TnDefParam("pCodigoIdioma", "", T::Texto),
        TnDefParam("pListaCentroTitulo", "Listar Centro de Custo Título", T::SimNao, "0").Oculto().Dicionario(simNao)
            .Hint("Informe se deve ser listado os centro de custo Título"),
        TnDefParam("pListarSinteticasSemAnaliticas", "Listar Contas Sintéticas Sem Analíticas", T::SimNao, "0")
            .Dicionario(simNao),
    });

    // The order of these fields is a contract with PublicarResultado, which fills rows by
    // position: the first nine are identification and the five amounts start at index 9. A field
    // added or moved here needs the same change there.
    TnClientDataSet& r = *nClientDataSet;
    r.AddField(QStringLiteral("LINHAEMBRANCO"), ftSmallint);
    r.AddField(QStringLiteral("CODIGOCENTROCUSTO"), ftFloat);
    r.AddField(QStringLiteral("CONTACTB"), ftFloat);
    r.AddField(QStringLiteral("ID"), ftInteger);
    r.AddField(QStringLiteral("TIPOCONTA"), ftSmallint);
    r.AddField(QStringLiteral("CLASSIFCONTA"), ftString, 30);
    r.AddField(QStringLiteral("DESCRCONTA"), ftString, 50);
    r.AddField(QStringLiteral("CODIGOESTAB"), ftSmallint);
    r.AddField(QStringLiteral("DATASALDO"), ftDate);
    for (const char* valor : {"SALDOANTERIOR", "DEBITO", "CREDITO", "MOVIMENTO", "SALDOATUAL"})
        r.AddField(QLatin1String(valor), ftFMTBcd, 2, false, 18);
    r.CreateDataSet();
    r.SetLogChanges(false);
}

TVornDPGerarSaldoGerIndividual::~TVornDPGerarSaldoGerIndividual() = default;

// GerarActionMenu may return no action, hence the test. The right control is switched off on the
// action as well as in the menu data set by the constructor.
void TVornDPGerarSaldoGerIndividual::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    if (TnAction* a = GerarActionMenu(lista, Menu, onExecute))
        a->SetControlaDireito(false);
}

// The form can be null when the process runs without one. The grid is created only if the form
// does not already have a control of that name, so a form that brings its own nDBGrid keeps it.
void TVornDPGerarSaldoGerIndividual::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    nDatasource.SetDataSet(nClientDataSet.get());
    if (form && !form->FindControle(QStringLiteral("nDBGrid")))
        if (Nutilform::TnGrade* grade = form->CriarGrade(QStringLiteral("nDBGrid"), QStringLiteral("nClientDataSet")))
            grade->SetLayout(QStringLiteral("align"), QStringLiteral("alBottom"));
}

// Hides the inherited method of the same name, so the frame has to be fetched through the
// qualified base call. A total of zero or less changes the text and leaves the counter alone, and
// without a frame the call does nothing.
void TVornDPGerarSaldoGerIndividual::Progresso(const QString& texto, qint64 total)
{
    if (TnFraProgresso* p = TnDMPowerParam::Progresso()) {
        p->SetTextoTotal(texto);
        if (total > 0)
            SetProgressoTotal(total, texto);
    }
}

// ------------------------------------------------------------------ the run

void TVornDPGerarSaldoGerIndividual::Executar()
{
    TnDMPowerParam::Executar();
    if (TnFraProgresso* p = TnDMPowerParam::Progresso()) {
        p->SetProgressoVisivel(2);
        p->SetCircular(true);
    }
    auto esconder = [this] {
        if (TnFraProgresso* p = TnDMPowerParam::Progresso())
            p->SetProgressoVisivel(0);
    };
    Progresso(QStringLiteral("Inicio"));
    FItemAtual = 0;
    m_cancelada = false;
    // Both flags are cleared before the work starts so that they describe this run. Converter and
    // MontarPlanoContaSemRateio later set the quotation flag to 1, and nothing in the run sets it
    // back.
    npqPowerParam.Param(QStringLiteral("pUsouValorCotacaoInvalida")).SetValue(QStringLiteral("0"));
    npqPowerParam.Param(QStringLiteral("pImplSaldoMoedaInvalida")).SetValue(QStringLiteral("0"));

    // The steps live in a lambda so that each early return still passes through the publishing,
    // the release and the hiding of the progress frame below. A cancelled run takes the same way
    // out and is marked in m_cancelada.
    auto rodar = [this] {
        CarregarParametros();
        Progresso(QStringLiteral("Validando Moeda Funcional"));
        // Decides whether the amounts come from the columns and closing table kept in the currency
        // itself. It has to be settled before any SQL is built, because ColunaValor and
        // TabelaZeramento depend on it. Without a currency, a company or both dates the option is
        // not even asked for.
        FGerarSaldoMoedaFuncional = FCodigoMoeda != 0 && FCodigoEmpresa != 0 && FDataInicial.isValid() && FDataFinal.isValid()
            && ControleOpcaoMoedaFuncional().TemFilialComOpcaoValida(FCodigoEmpresa, FCodigoMoeda, FCodigoEstab, FDataInicial,
                                                                     FDataFinal);
        LimparResultado();
        // Without a company or a valid period there is nothing to calculate. The result was
        // already emptied above, so the caller gets an empty dataset instead of the rows of an
        // earlier run.
        if (FCodigoEmpresa == 0 || !FDataInicial.isValid() || !FDataFinal.isValid())
            return;
        Progresso(QStringLiteral("Carregando Configuração do Plano de Contas"));
        CarregarConfiguracao();
        if (!PontoDeControle())
            return;
        // Rewrites the cost centre filter as a list of analytic codes. It must come before the
        // plans are built, since they read the filter through LerCentrosCusto.
        if (FListarCentroSint == 1 && !FCentroCusto.isEmpty())
            ExpandirFiltroCentroCusto();
        // The plan of accounts without apportionment takes precedence over the merge type. It is
        // also the one plan that already puts rows in m_resultado, so LimparResultado has to run
        // before it.
        if (FListaContaSemRat)
            MontarPlanoContaSemRateio();
        else if (FTipoMesclarPlano == 1)
            MontarPlanoCentroCusto();
        else
            MontarPlanoContas();
        if (!PontoDeControle())
            return;
        Progresso(QStringLiteral("Abrindo Cursor de Saldo Anterior"));
        AbrirSaldoAnterior();
        Progresso(QStringLiteral("Abrindo Cursor de Movimentação"));
        AbrirMovimento();
        if (!PontoDeControle())
            return;
        // These four passes depend on their order. The first lays out a zero row per detail,
        // branch and date step, the second fills in debits and credits, the third chains the
        // balances from date to date, and the fourth moves the rows to m_resultado with a total
        // over the branches and frees the partial rows.
        ImplantarContasSemMovimento();
        TotalizarPelaQuebraDeData();
        ImplantarSaldoAnteriorEAtual();
        TotalizarEstab();
        if (!PontoDeControle())
            return;
        // In the mode without apportionment the engine was asked for synthetic totals
        // (pTotalizarSintetica = 1), and its rows are already in m_resultado. Totalling here would
        // add those accounts a second time.
        if (!FListaContaSemRat) {
            TotalizarContasTitulos();
            if (!PontoDeControle())
                return;
            IncluirContasSinteticas();
        }
        if (!PontoDeControle())
            return;
        // With no date grouping DataPadrao gave the rows the initial date. The balance they show
        // is the one at the end of the period, so they are dated there once the totals, whose keys
        // include the date, are done.
        if (FTipoAgruparData == 0)
            for (Linha& l : m_resultado)
                l.data = FDataFinal;
    };
    // A failure discards the rows gathered so far, frees the working data, hides the progress and
    // passes the exception on. Nothing half calculated reaches the dataset.
    try {
        rodar();
    } catch (...) {
        m_resultado.clear();
        Liberar();
        esconder();
        throw;
    }
    // Has to come before Liberar, which clears m_resultado.
    PublicarResultado();
    Liberar();
    esconder();
}

// Copies the parameters into fields once, so the rest of the run works on fixed values.
// ExpandirFiltroCentroCusto may later replace FCentroCusto, but the parameter itself keeps what
// the user typed.
void TVornDPGerarSaldoGerIndividual::CarregarParametros()
{
    auto texto = [this](const char* alias) { return npqPowerParam.Param(QLatin1String(alias)).GetAsString().trimmed(); };
    auto inteiro = [this](const char* alias, int padrao) {
        return npqPowerParam.Param(QLatin1String(alias)).GetAsInteger(padrao);
    };
    FTipoSaldoCtb = inteiro("pTipoSaldoCtb", 0);
    FListarCentroSint = inteiro("pListarCentroSint", 0);
    FCodigoEmpresa = inteiro("pCodigoEmpresa", 0);
    FCodigoEstab = texto("pCodigoEstab");
    FCentroCusto = texto("pCodigoCentroCusto");
    FClassifCentroCusto = texto("pClassifCentroCusto");
    FContaCtb = texto("pContaCtb");
    FClassifContaCtb = texto("pClassifContaCtb");
    FDataInicial = npqPowerParam.Param(QStringLiteral("pDataInicial")).GetAsDate();
    FDataFinal = npqPowerParam.Param(QStringLiteral("pDataFinal")).GetAsDate();
    FCodigoMoeda = inteiro("pCodigoMoeda", 0);
    FFiltroOrigRelat = texto("pFiltroOrigemLcto");
    // Only the exact text "1" turns this on; an empty or different value counts as no. The flags
    // read through `inteiro` behave differently, because they fall back to the default passed in
    // the call.
    FRelacionarFilial = texto("pRelacionarEstab") == QLatin1String("1");
    FTipoAgruparData = inteiro("pTipoAgruparData", 0);
    FTipoMesclarPlano = inteiro("pTipoMesclarPlano", 1);
    FConsiderarFiltroLctoCtb = inteiro("pConsiderarFiltroLctoCtb", 1) == 1;
    FListaContaSemRat = texto("pListaContaSemRateio") == QLatin1String("1");
    FConsiderarZeramentoGer = inteiro("pConsiderarZeramentoGer", 1) == 1;
    FCodigoIdioma = inteiro("pCodigoIdioma", 0);
    FListaCentroCustoTitulo = texto("pListaCentroTitulo") == QLatin1String("1");
    // Left over from an earlier run, this flag would make the cost centre filter select nothing.
    // Only ExpandirFiltroCentroCusto sets it again.
    m_centroVazio = false;
    // The merge type is checked even when the plan without apportionment will be used. An empty
    // parameter takes the default 1 and passes; a value such as 3 stops the run with an error tied
    // to the parameter.
    if (FTipoMesclarPlano != 1 && FTipoMesclarPlano != 2)
        throw EnParam(QStringLiteral("pTipoMesclarPlano"),
                      QStringLiteral("Tipo de mescla inválido (%1): informe 1 (Centro Custo X Plano Contábil) ou 2 "
                                     "(Plano Contábil X Centro Custo).")
                          .arg(texto("pTipoMesclarPlano")));
    // the report arrives as a handle of the host's object table, never as an address
    FReport = Nutilobjeto::ObterOpcional<TnrwReport>(texto("pReferReport"));
}

// Filter and index are removed before the rows, so settings left by a grid or by the previous run,
// such as the index on CONTACTB, do not act on the new load. The dataset is created again if it
// had been closed.
void TVornDPGerarSaldoGerIndividual::LimparResultado()
{
    TnClientDataSet& r = *nClientDataSet;
    if (!r.Active())
        r.CreateDataSet();
    r.SetFiltered(false);
    r.SetFilter(QString());
    r.SetIndexFieldNames(QString());
    r.EmptyDataSet();
    r.SetLogChanges(false);
    m_resultado.clear();
    m_resultadoIndexadoConta = false;
}

void TVornDPGerarSaldoGerIndividual::CarregarConfiguracao()
{
    // Reads one configuration row by position: masks of groups 1 to 9 in columns 0 to 8, natures
    // in columns 9 to 17. The two loops that build the column list must keep that order.
    auto ler = [this](const char* tabela, std::optional<std::array<int, 9>>& naturezas, std::array<QString, 9>& mascaras) {
        QStringList colunas;
        for (int g = 1; g <= 9; ++g)
            colunas << QStringLiteral("MASCGRUPO%1").arg(g);
        for (int g = 1; g <= 9; ++g)
            colunas << QStringLiteral("NATURGRUPO%1").arg(g);
        auto cur = ConexaoHost().ExecuteQuery(
            QStringLiteral("select %1 from %2 where CODIGOEMPRESA = :e").arg(colunas.join(QStringLiteral(", ")), QLatin1String(tabela)),
            {{QStringLiteral("e"), FCodigoEmpresa}});
        // Cleared before the read so that a company without a configuration row does not inherit
        // the values of the previous one. The absent natures make Natureza() raise an error later,
        // and empty masks make ClassifDetalhe fall back to three digits.
        naturezas.reset();
        mascaras.fill(QString());
        if (!cur->Next())
            return;
        std::array<int, 9> n{};
        for (int g = 0; g < 9; ++g) {
            mascaras[size_t(g)] = cur->Value(g).toString().trimmed();
            n[size_t(g)] = cur->Value(9 + g).toInt();
        }
        naturezas = n;
    };
    ler("CFGCENTROCUSTO", NaturezaCentroCusto, MascaraCentroCusto);
    ler("CFGPLANOESPEC", NaturezaContaCtb, MascaraContaCtb);
}

// Called between the stages of the run; true means go on. Both the report and the progress frame
// can ask for cancellation. m_cancelada repeats the answer in a field that only the start of the
// next run resets.
bool TVornDPGerarSaldoGerIndividual::PontoDeControle()
{
    ++FItemAtual;
    if (FReport && FReport->CSLShowProgress(FItemAtual, 8))
        SetCancelado(true);
    if (TnFraProgresso* p = TnDMPowerParam::Progresso(); p && p->Cancelado())
        SetCancelado(true);
    if (Cancelado())
        m_cancelada = true;
    return !Cancelado();
}

// Drops the working data of the run, including the result rows and the quotations loaded per day.
// The published dataset has its own copy and is not touched.
void TVornDPGerarSaldoGerIndividual::Liberar()
{
    m_plano.clear();
    m_detalhe.clear();
    m_planoClassif.clear();
    m_planoCodigo.clear();
    m_saldoAnterior.clear();
    m_movimento.clear();
    m_parcial.clear();
    m_resultado.clear();
    FTotalizacao.clear();
    m_indiceTotalizacao.clear();
    m_cotacoes.clear();
}

// ------------------------------------------------------------------ SQL pieces

QString TVornDPGerarSaldoGerIndividual::FiltroTipoLancamento(const QString& coluna) const
{
    // The same balance type filters ledger entries and opening balances, so both sides of a
    // balance cover the same kinds of entry. LN is part of every case; type 0 adds LS, type 1 adds
    // LF, and any other value leaves LN alone.
    switch (FTipoSaldoCtb) {
    case 0:
        return QStringLiteral(" and %1 in ('LN', 'LS') ").arg(coluna);
    case 1:
        return QStringLiteral(" and %1 in ('LN', 'LF') ").arg(coluna);
    default:
        return QStringLiteral(" and %1 in ('LN') ").arg(coluna);
    }
}

QString TVornDPGerarSaldoGerIndividual::FiltroEstab(const QString& coluna, QVariantMap& params) const
{
    // Called without its last argument, FilterInterval returns text that already begins with the
    // "and", so it can follow a where clause directly. The calls that pass false get the bare
    // condition and add the "and" themselves. The values it needs are placed in `params`, which
    // must then go to the same statement.
    return Nutilinclusao::FilterInterval(FCodigoEstab, coluna, params);
}

QString TVornDPGerarSaldoGerIndividual::FiltroCentroCusto(const QString& codigo, const QString& classif,
                                                          QVariantMap& params) const
{
    // An expansion that found no analytic cost centre leaves the filter text empty, and empty
    // normally means no restriction. This impossible condition keeps such a filter from selecting
    // every cost centre.
    if (m_centroVazio)
        return QStringLiteral(" and 1 = 0");
    const QString c = Nutilinclusao::FilterInterval(FCentroCusto, codigo, params, false);
    const QString k = Nutilinclusao::FilterInterval(FClassifCentroCusto, classif, params, false);
    // A code filter and a classification filter widen each other: a row is taken when either
    // matches. The parentheses keep the "or" from escaping the surrounding conditions.
    if (!c.isEmpty() && !k.isEmpty())
        return QStringLiteral(" and (%1 or %2)").arg(c, k);
    if (!c.isEmpty() || !k.isEmpty())
        return QStringLiteral(" and ") + (c.isEmpty() ? k : c);
    return QString();
}

// Same combination as for cost centres, on the account columns. An empty result means no
// restriction, so all accounts are selected.
QString TVornDPGerarSaldoGerIndividual::FiltroConta(const QString& codigo, const QString& classif, QVariantMap& params) const
{
    const QString c = Nutilinclusao::FilterInterval(FContaCtb, codigo, params, false);
    const QString k = Nutilinclusao::FilterInterval(FClassifContaCtb, classif, params, false);
    if (!c.isEmpty() && !k.isEmpty())
        return QStringLiteral(" and (%1 or %2)").arg(c, k);
    if (!c.isEmpty() || !k.isEmpty())
        return QStringLiteral(" and ") + (c.isEmpty() ? k : c);
    return QString();
}

// Must agree with TabelaZeramento: both follow the same flag, so entries and closing rows are read
// in the same currency.
QString TVornDPGerarSaldoGerIndividual::ColunaValor() const
{
    return FGerarSaldoMoedaFuncional ? QStringLiteral("VALORLCTOGERMOEDA") : QStringLiteral("VALORLCTOGER");
}

QString TVornDPGerarSaldoGerIndividual::TabelaZeramento() const
{
    return FGerarSaldoMoedaFuncional ? QStringLiteral("ZERAMENTOGERMOEDA") : QStringLiteral("ZERAMENTOGER");
}

std::vector<TVornDPGerarSaldoGerIndividual::Item> TVornDPGerarSaldoGerIndividual::LerCentrosCusto()
{
    QVariantMap params{{QStringLiteral("e"), FCodigoEmpresa}, {QStringLiteral("idioma"), FCodigoIdioma}};
    // The filter goes into the select list and not into the where clause. All cost centres of the
    // company are read and the filter only marks them, because expanding a synthetic one needs the
    // subordinates that the filter did not name. With no filter the case becomes "1 = 1" and marks
    // every row.
    const QString filtro = FiltroCentroCusto(QStringLiteral("C.CODIGOCENTROCUSTO"), QStringLiteral("C.CLASSIFCENTROCUSTO"), params);
    auto cur = ConexaoHost().ExecuteQuery(
        QStringLiteral("select C.CODIGOCENTROCUSTO, C.TIPOCENTROCUSTO, C.CLASSIFCENTROCUSTO, "
                       "coalesce(I.DESCRCENTROCUSTO, C.DESCRCENTROCUSTO), case when 1 = 1%1 then 1 else 0 end "
                       "from CENTROCUSTO C left join CENTROCUSTOIDIOMA I on I.CODIGOEMPRESA = C.CODIGOEMPRESA "
                       "and I.CODIGOCENTROCUSTO = C.CODIGOCENTROCUSTO and I.CODIGOIDIOMA = :idioma "
                       "where C.CODIGOEMPRESA = :e")
            .arg(filtro),
        params);
    // The description in the chosen language comes first and the standard one is used where no
    // translation exists.
    return LerItens(*cur);
}

std::vector<TVornDPGerarSaldoGerIndividual::Item> TVornDPGerarSaldoGerIndividual::LerContas()
{
    // Works like LerCentrosCusto: every account is returned and the filter only sets the
    // `selecionado` mark. The columns follow the order that LerItens expects.
    QVariantMap params{{QStringLiteral("e"), FCodigoEmpresa}, {QStringLiteral("idioma"), FCodigoIdioma}};
    const QString filtro = FiltroConta(QStringLiteral("P.CONTACTB"), QStringLiteral("P.CLASSIFCONTA"), params);
    auto cur = ConexaoHost().ExecuteQuery(
        QStringLiteral("select P.CONTACTB, P.TIPOCONTA, P.CLASSIFCONTA, coalesce(I.DESCRCONTA, P.DESCRCONTA), "
                       "case when 1 = 1%1 then 1 else 0 end "
                       "from PLANOESPEC P left join PLANOESPECIDIOMA I on I.CODIGOEMPRESA = P.CODIGOEMPRESA "
                       "and I.CONTACTB = P.CONTACTB and I.CODIGOIDIOMA = :idioma "
                       "where P.CODIGOEMPRESA = :e")
            .arg(filtro),
        params);
    return LerItens(*cur);
}

std::vector<std::pair<qint64, qint64>> TVornDPGerarSaldoGerIndividual::LerPares(const QDate& ate)
{
    QVariantMap params{{QStringLiteral("e"), FCodigoEmpresa}};
    QString data;
    // The limit applies to the entries alone; pairs from opening balances are returned whatever
    // their date. An invalid date means no limit.
    if (ate.isValid()) {
        params.insert(QStringLiteral("ate"), ate);
        data = QStringLiteral(" and DATALCTOCTB <= :ate");
    }
    // each side made distinct first: PostgreSQL then hashes a few thousand pairs instead of
    // sorting every managerial row on disk
    auto cur = ConexaoHost().ExecuteQuery(
        QStringLiteral("select distinct CODIGOCENTROCUSTO, CONTACTB from LCTOGER where CODIGOEMPRESA = :e%1 "
                       "union select distinct CODIGOCENTROCUSTO, CONTACTB from IMPLSALDOGER where CODIGOEMPRESA = :e")
            .arg(data),
        params);
    std::vector<std::pair<qint64, qint64>> r;
    while (cur->Next())
        r.push_back({cur->Value(0).toLongLong(), cur->Value(1).toLongLong()});
    // The database gives no order for the union. Sorting by cost centre and then account fixes the
    // order in which detail rows are later added to the plan.
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

// The queries that feed this must select, in this order: code, type, classification, description
// and a 0/1 selection mark. ExpandirFiltroCentroCusto builds its own query and relies on the same
// layout.
std::vector<TVornDPGerarSaldoGerIndividual::Item> TVornDPGerarSaldoGerIndividual::LerItens(TnSQLCursor& cur)
{
    std::vector<Item> r;
    while (cur.Next())
        r.push_back({cur.Value(0).toLongLong(), cur.Value(1).toInt(), cur.Value(2).toString().trimmed(), cur.Value(3).toString(),
                     cur.Value(4).toInt() == 1});
    return r;
}

std::vector<Movimento> TVornDPGerarSaldoGerIndividual::LerMovimentos(const QString& sql, const QVariantMap& params, bool comData)
{
    auto cur = ConexaoHost().ExecuteQuery(sql, params);
    std::vector<Movimento> r;
    // The date, when asked for, sits in column 4 and pushes the amount to column 5. Rows read
    // without it keep an invalid date, which becomes day 0 in the keys.
    const int iValor = comData ? 5 : 4;
    while (cur->Next()) {
        Movimento m;
        m.estab = cur->Value(0).toInt();
        m.centro = cur->Value(1).toLongLong();
        m.conta = cur->Value(2).toLongLong();
        m.natureza = cur->Value(3).toInt();
        if (comData)
            m.data = Nutilproduto::ParaData(cur->Value(4));
        m.valor = LerSoma(*cur, iValor);
        r.push_back(m);
    }
    return r;
}

// ------------------------------------------------------------------ row plans

void TVornDPGerarSaldoGerIndividual::AdicionarDetalhe(size_t pai, qint64 centro, qint64 conta, const QString& descr)
{
    // The parent is reached by index and not by reference, because the push_back at the end may
    // move the whole vector. Setting its linhaBranco to 1 marks a plan row that has details below
    // it.
    m_plano[pai].linhaBranco = 1;
    LinhaPlano d;
    // The detail shares the id of its parent. Its origem of 2 is what later passes look at: only
    // such rows receive movement and balances, and only rows of origem 1 receive totals.
    d.id = m_plano[pai].id;
    d.centro = centro;
    d.conta = conta;
    d.tipo = 2;
    d.linhaBranco = 2;
    d.classif = ClassifDetalhe(m_plano[pai].classif);
    d.descr = descr;
    d.origem = 2;
    m_plano.push_back(d);
}

// Copies what identifies a plan row and leaves the amounts at their initial values. The row
// remembers its plan position, so m_plano must not be sorted or have rows removed once partial
// rows exist.
Linha TVornDPGerarSaldoGerIndividual::LinhaDoPlano(int plano, int estab, const QDate& data) const
{
    const LinhaPlano& p = m_plano[size_t(plano)];
    Linha l;
    l.plano = plano;
    l.centro = p.centro;
    l.conta = p.conta;
    l.id = p.id;
    l.tipo = p.tipo;
    l.classif = p.classif;
    l.descr = p.descr;
    l.linhaBranco = p.linhaBranco;
    l.estab = estab;
    l.data = data;
    return l;
}

// Must run after the plan rows are complete and before the details are added. Details copy the id
// of their parent, and sorting afterwards would mix them in and change the numbering.
void TVornDPGerarSaldoGerIndividual::NumerarPlano()
{
    std::stable_sort(m_plano.begin(), m_plano.end(), [](const LinhaPlano& a, const LinhaPlano& b) {
        return std::tie(a.classif, a.tipo, a.descr) < std::tie(b.classif, b.tipo, b.descr);
    });
    for (size_t i = 0; i < m_plano.size(); ++i)
        m_plano[i].id = int(i) + 1;
}

// Builds the classification of a detail one level below its parent, using the mask of the group to
// know how many digits that level has. With mask "9.99.999" and "1.01" counted as two levels, the
// third piece "999" has three digits and the result is "1.01.001". All details of one parent get
// the same text; cost centre and account tell them apart.
QString TVornDPGerarSaldoGerIndividual::ClassifDetalhe(const QString& classif) const
{
    const std::array<QString, 9>& mascaras = ModoPlano() == 1 ? MascaraCentroCusto : MascaraContaCtb;
    // The group is used as a position from 1 to 9, so the classification must belong to one of the
    // nine configured groups.
    const QString mascara = mascaras[size_t(Nutil::GrupoClassificacao(classif) - 1)];
    const QStringList niveis = mascara.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    const int nivel = Wosfuncoes_u::QtdNiveis(classif);
    QString formato = nivel < niveis.size() ? niveis[nivel] : QString();
    formato.replace(QLatin1Char('9'), QLatin1Char('0'));
    // Reached when the mask is empty or the parent is already at its last level. Three digits are
    // then used, which gives ".001".
    if (formato.isEmpty())
        formato = QStringLiteral("000");
    return classif + QLatin1Char('.') + QStringLiteral("1").rightJustified(formato.size(), QLatin1Char('0'));
}

void TVornDPGerarSaldoGerIndividual::IncluirNoPlano(const Item& item, bool ehCentro, std::unordered_set<qint64>& noPlano)
{
    // The set holds the codes already in the plan, so a row reached both by the filter and by the
    // expansion of a synthetic one is added once.
    if (!noPlano.insert(item.codigo).second)
        return;
    LinhaPlano p;
    (ehCentro ? p.centro : p.conta) = item.codigo;
    p.tipo = item.tipo;
    p.classif = item.classif;
    p.descr = item.descr;
    p.linhaBranco = item.tipo;
    m_plano.push_back(p);
}

// The result points into `itens`, so the caller must keep that vector alive and unchanged. It
// lists only the rows the filter selected, not those added by the expansion.
std::vector<const TVornDPGerarSaldoGerIndividual::Item*> TVornDPGerarSaldoGerIndividual::IncluirSelecionados(
    const std::vector<Item>& itens, bool expandir, bool ehCentro, std::unordered_set<qint64>& noPlano)
{
    std::vector<const Item*> lidos;
    for (const Item& c : itens)
        if (c.selecionado) {
            lidos.push_back(&c);
            IncluirNoPlano(c, ehCentro, noPlano);
        }
    // A selected synthetic row (type 1) brings in the rows whose classification starts with its
    // own. The search also finds the row itself, which the set then ignores. Callers ask for this
    // only when there is a filter, since otherwise every row is selected already.
    if (expandir)
        for (const Item* s : lidos)
            if (s->tipo == 1)
                for (const Item& c : itens)
                    if (c.classif.startsWith(s->classif))
                        IncluirNoPlano(c, ehCentro, noPlano);
    return lidos;
}

void TVornDPGerarSaldoGerIndividual::AdicionarDetalhes(const std::unordered_map<qint64, std::vector<qint64>>& pares,
                                                       const QHash<qint64, const Item*>& podem, bool porCentro)
{
    // The size is taken before the loop because AdicionarDetalhe appends to the same vector. The
    // new rows are also of type 2, so a loop up to the current size would give details to the
    // details.
    const size_t nPlano = m_plano.size();
    for (size_t i = 0; i < nPlano; ++i) {
        if (m_plano[i].tipo != 2)
            continue;
        // With porCentro the plan row is a cost centre and the pairs list its accounts; without it
        // the roles change. The order of the arguments to AdicionarDetalhe changes with them, so
        // that cost centre always comes before account.
        const qint64 codigo = porCentro ? m_plano[i].centro : m_plano[i].conta;
        auto it = pares.find(codigo);
        if (it == pares.end())
            continue;
        for (qint64 outro : it->second) {
            const Item* c = podem.value(outro);
            if (!c)
                continue;
            if (porCentro)
                AdicionarDetalhe(i, codigo, outro, c->descr);
            else
                AdicionarDetalhe(i, outro, codigo, c->descr);
        }
    }
}

void TVornDPGerarSaldoGerIndividual::MontarPlanoCentroCusto()
{
    Progresso(QStringLiteral("Carregando Centro de Custos"));
    const std::vector<Item> centros = LerCentrosCusto();
    std::unordered_set<qint64> noPlano;
    const std::vector<const Item*> lidos =
        IncluirSelecionados(centros, !FCentroCusto.isEmpty() || !FClassifCentroCusto.isEmpty(), true, noPlano);
    // Adds the rows above each selected cost centre, even those the filter did not name.
    // "1.02.003" contributes "1.02" and "1", and the loop ends when no level is left.
    if (FListaCentroCustoTitulo) {
        QSet<QString> acima;
        for (const Item* c : lidos)
            for (QString k = Wosfuncoes_u::RetirarUltimoNivelClassificacao(c->classif); !k.isEmpty();
                 k = Wosfuncoes_u::RetirarUltimoNivelClassificacao(k))
                acima.insert(k);
        for (const Item& c : centros)
            if (acima.contains(c.classif))
                IncluirNoPlano(c, true, noPlano);
    }
    // Sorting and numbering end here; the detail rows added below must find the plan in its final
    // order.
    NumerarPlano();

    // accounts that may appear
    const std::vector<Item> contas = LerContas();
    // As with cost centres, a filter that names a synthetic account also admits the analytic
    // accounts below it. Only analytic accounts (type 2) can become details; `podem` points into
    // `contas`, which lives to the end of the method.
    const bool filtroConta = !FContaCtb.isEmpty() || !FClassifContaCtb.isEmpty();
    QHash<qint64, const Item*> podem;
    for (const Item& c : contas)
        if (c.tipo == 2 && c.selecionado)
            podem.insert(c.codigo, &c);
    if (filtroConta)
        for (const Item& s : contas)
            if (s.tipo == 1 && s.selecionado)
                for (const Item& c : contas)
                    if (c.tipo == 2 && c.classif.startsWith(s.classif))
                        podem.insert(c.codigo, &c);

    // the pairs of the entries and of the opening balances
    std::unordered_map<qint64, std::vector<qint64>> contasDoCentro;
    // No date limit is passed, so a pair used at any time gets a detail row even if it has no
    // entry in the period. Its previous balance therefore has a row to land on.
    for (const auto& [centro, conta] : LerPares(QDate()))
        contasDoCentro[centro].push_back(conta);
    AdicionarDetalhes(contasDoCentro, podem, true);
}

// The mirror of MontarPlanoCentroCusto: accounts form the plan and cost centres become the
// details.
void TVornDPGerarSaldoGerIndividual::MontarPlanoContas()
{
    Progresso(QStringLiteral("Carregando Plano de Contas"));
    const std::vector<Item> contas = LerContas();
    std::unordered_set<qint64> noPlano;
    IncluirSelecionados(contas, !FContaCtb.isEmpty() || !FClassifContaCtb.isEmpty(), false, noPlano);
    NumerarPlano();

    const std::vector<Item> centros = LerCentrosCusto();
    QHash<qint64, const Item*> podem;
    // Both type 1 and type 2 cost centres can be details here, whereas the other plan admits only
    // type 2 accounts. The filter is applied as it stands, without adding subordinates.
    for (const Item& c : centros)
        if ((c.tipo == 1 || c.tipo == 2) && c.selecionado)
            podem.insert(c.codigo, &c);
    std::unordered_map<qint64, std::vector<qint64>> centrosDaConta;
    for (const auto& [centro, conta] : LerPares(QDate()))
        centrosDaConta[conta].push_back(centro);
    AdicionarDetalhes(centrosDaConta, podem, false);
}

// Runs the accounting balance engine for the accounts, copies its rows to m_resultado, and then
// adds the cost centres of each analytic account as detail rows for the later passes to fill.
void TVornDPGerarSaldoGerIndividual::MontarPlanoContaSemRateio()
{
    auto* motor = dynamic_cast<TnDMPowerParam*>(Nutilform::CriarDM(kMotorSaldo, this, kSufixoMotor));
    if (!motor)
        throw Exception(QStringLiteral("Classe %1 não registrada.").arg(kMotorSaldo));
    // Destroys the engine on each way out of the method, including an exception raised while it
    // runs. The dataset read below belongs to the engine, so this object has to live until the
    // end.
    struct Liberacao
    {
        ~Liberacao() { Nutilform::DestruirDM(kMotorSaldo, kSufixoMotor); }
    } liberar;
    // Parameters remembered from an earlier use of the engine would change its result, so they are
    // cleared before the values of this run are set.
    motor->LimparParamsINI();
    auto definir = [&](const char* alias, const QString& valor) { motor->npqPowerParam.Param(QLatin1String(alias)).SetValue(valor); };
    auto proprio = [&](const char* alias) { definir(alias, npqPowerParam.Param(QLatin1String(alias)).GetAsString()); };
    // the values as this process read them (the engine requires the first three)
    definir("pTipoSaldoCtb", QString::number(FTipoSaldoCtb));
    definir("pRelacionarEstab", FRelacionarFilial ? QStringLiteral("1") : QStringLiteral("0"));
    definir("pTipoAgruparData", QString::number(FTipoAgruparData));
    definir("pConsiderarFiltroLctoCtb", FConsiderarFiltroLctoCtb ? QStringLiteral("1") : QStringLiteral("0"));
    proprio("pListarContasMovimentoZero");
    proprio("pListarSinteticasSemAnaliticas");
    definir("pCodigoEmpresa", QString::number(FCodigoEmpresa));
    definir("pCodigoMoeda", QString::number(FCodigoMoeda));
    definir("pCodigoIdioma", QString::number(FCodigoIdioma));
    // The values come from the fields and not from the parameters, so the engine works with what
    // this run actually read. The classification filter has a different alias there: pClassifConta
    // receives what is pClassifContaCtb here.
    definir("pCodigoEstab", FCodigoEstab);
    definir("pContaCtb", FContaCtb);
    definir("pClassifConta", FClassifContaCtb);
    motor->npqPowerParam.Param(QStringLiteral("pDataInicial")).SetAsDate(FDataInicial);
    motor->npqPowerParam.Param(QStringLiteral("pDataFinal")).SetAsDate(FDataFinal);
    definir("pCodigoHistCtb", QString());
    definir("pFiltroOrigemLcto", FFiltroOrigRelat);
    definir("pTotalizarSintetica", QStringLiteral("1"));
    proprio("pReferReport");
    motor->Executar();
    TnClientDataSet* saldos = motor->FindComponent<TnClientDataSet>(QStringLiteral("nClientDataSet"));
    if (!saldos)
        return;
    // The engine converts amounts on its own and may meet an invalid quotation there. Its flag is
    // carried over so that the result of this process shows it too.
    if (motor->npqPowerParam.Param(QStringLiteral("pUsouValorCotacaoInvalida")).GetAsString() == QLatin1String("1"))
        npqPowerParam.Param(QStringLiteral("pUsouValorCotacaoInvalida")).SetValue(QStringLiteral("1"));
    // Puts the rows of an account together and in date order, and makes the plan follow the
    // classifications. The first row met for each account is then its earliest one.
    saldos->SetIndexFieldNames(QStringLiteral("CLASSIFCONTA;TIPOCONTA;DESCRCONTA;CONTACTB;DATASALDO"));

    Progresso(QStringLiteral("Carregando Saldo e Movimento, Plano Específico"));
    const TField* fConta = saldos->FieldByName(QStringLiteral("CONTACTB"));
    const TField* fClassif = saldos->FieldByName(QStringLiteral("CLASSIFCONTA"));
    const TField* fTipo = saldos->FieldByName(QStringLiteral("TIPOCONTA"));
    const TField* fDescr = saldos->FieldByName(QStringLiteral("DESCRCONTA"));
    const TField* fEstab = saldos->FieldByName(QStringLiteral("CODIGOESTAB"));
    const TField* fData = saldos->FieldByName(QStringLiteral("DATASALDO"));
    const TField* fValores[] = {saldos->FieldByName(QStringLiteral("SALDOANTERIOR")), saldos->FieldByName(QStringLiteral("DEBITO")),
                                saldos->FieldByName(QStringLiteral("CREDITO")), saldos->FieldByName(QStringLiteral("MOVIMENTO")),
                                saldos->FieldByName(QStringLiteral("SALDOATUAL"))};
    QHash<qint64, int> planoDaConta;
    QHash<qint64, size_t> primeiraLinha;
    int contador = 0;
    for (saldos->First(); !saldos->Eof(); saldos->Next()) {
        // Counts rows and not accounts. The plan row takes the number of the first row of its
        // account, so with three dates per account the plan ids run 1, 4, 7.
        ++contador;
        const qint64 conta = qint64(fConta->AsFloat());
        const int tipo = fTipo->AsInteger();
        if (!planoDaConta.contains(conta)) {
            LinhaPlano p;
            p.conta = conta;
            p.tipo = tipo;
            p.linhaBranco = tipo;
            p.classif = fClassif->AsString().trimmed();
            p.descr = fDescr->AsString();
            p.id = contador;
            planoDaConta.insert(conta, int(m_plano.size()));
            m_plano.push_back(p);
        }
        // The cost centre stays at 0, which PublicarResultado writes as null. These rows show the
        // whole account, before any split by cost centre.
        Linha l;
        l.conta = conta;
        l.id = contador;
        l.classif = fClassif->AsString().trimmed();
        l.tipo = tipo;
        l.linhaBranco = tipo;
        l.descr = fDescr->AsString();
        l.estab = fEstab->AsInteger();
        l.data = fData->IsNull() ? QDate() : fData->AsDate();
        Decimal* v[] = {&l.v.anterior, &l.v.debito, &l.v.credito, &l.v.movimento, &l.v.atual};
        for (size_t k = 0; k < 5; ++k)
            *v[k] = fValores[k]->IsNull() ? Decimal() : fValores[k]->AsDecimal();
        // Remembers where the account starts in m_resultado. The loop over the details needs that
        // position to mark the row as having details.
        if (!primeiraLinha.contains(conta))
            primeiraLinha.insert(conta, m_resultado.size());
        m_resultado.push_back(std::move(l));
    }

    Progresso(QStringLiteral("Carregando Contas Analíticas do Centro de Custos"));
    // Keeps the descriptions by value, because the list they come from exists only during the
    // loop.
    QHash<qint64, QString> podem;
    for (const Item& c : LerCentrosCusto())
        if (c.tipo == 2 && c.selecionado)
            podem.insert(c.codigo, c.descr);
    std::map<qint64, std::vector<qint64>> centrosDaConta;
    // Unlike the other two plans, entries after the final date do not create a detail here.
    for (const auto& [centro, conta] : LerPares(FDataFinal))
        centrosDaConta[conta].push_back(centro);
    const size_t nPlano = m_plano.size();
    for (size_t i = 0; i < nPlano; ++i) {
        if (m_plano[i].tipo != 2)
            continue;
        auto it = centrosDaConta.find(m_plano[i].conta);
        if (it == centrosDaConta.end())
            continue;
        for (qint64 centro : it->second) {
            if (!podem.contains(centro))
                continue;
            // The account was already copied to m_resultado, so marking the plan row alone, as
            // AdicionarDetalhe does, would not show in the result. The mark goes on the first row
            // of the account.
            m_resultado[primeiraLinha.value(m_plano[i].conta)].linhaBranco = 1;
            AdicionarDetalhe(i, centro, m_plano[i].conta, podem.value(centro));
        }
    }
    // Makes PublicarResultado index the dataset by account, which brings the detail rows next to
    // the rows of the engine.
    m_resultadoIndexadoConta = true;
}

// Replaces the filter by the analytic cost centres it covers. If it names synthetic 10
// (classification "1") and the analytic ones below are 11 and 12, the new filter is "11;12" and 10
// itself is dropped.
void TVornDPGerarSaldoGerIndividual::ExpandirFiltroCentroCusto()
{
    QVariantMap params{{QStringLiteral("e"), FCodigoEmpresa}};
    const QString filtro = Nutilinclusao::FilterInterval(FCentroCusto, QStringLiteral("CODIGOCENTROCUSTO"), params, false);
    auto cur = ConexaoHost().ExecuteQuery(
        QStringLiteral("select CODIGOCENTROCUSTO, TIPOCENTROCUSTO, CLASSIFCENTROCUSTO, DESCRCENTROCUSTO, "
                       "case when 1 = 1%1 then 1 else 0 end from CENTROCUSTO where CODIGOEMPRESA = :e")
            .arg(filtro.isEmpty() ? QString() : QStringLiteral(" and ") + filtro),
        params);
    const std::vector<Item> todos = LerItens(*cur);
    std::vector<const Item*> mantidos;
    std::set<qint64> dentro;
    // Two selected synthetic rows can cover the same analytic one, for example "1" and "1.01". The
    // set keeps its code from entering the list twice.
    auto manter = [&](const Item& c) {
        if (dentro.insert(c.codigo).second)
            mantidos.push_back(&c);
    };
    for (const Item& s : todos) {
        if (!s.selecionado)
            continue;
        // A selected analytic row is kept on its own turn, so the search under a synthetic row
        // skips those that are selected already.
        if (s.tipo == 2)
            manter(s);
        else if (s.tipo == 1)
            for (const Item& c : todos)
                if (c.tipo == 2 && !c.selecionado && c.classif.startsWith(s.classif))
                    manter(c);
    }
    std::stable_sort(mantidos.begin(), mantidos.end(), [](const Item* a, const Item* b) {
        return std::tie(a->classif, a->tipo, a->descr) < std::tie(b->classif, b->tipo, b->descr);
    });
    QStringList codigos;
    for (const Item* c : mantidos)
        codigos << QString::number(c->codigo);
    FCentroCusto = codigos.join(QLatin1Char(';'));
    // a filter that covers no analytic cost centre still selects nothing
    m_centroVazio = codigos.isEmpty();
}

// ------------------------------------------------------------------ cursors

bool TVornDPGerarSaldoGerIndividual::FiltroOrigem(QString& condicao, QVariantMap& params) const
{
    // Builds the condition for the entries to be left out. The callers read the matching entries
    // separately and subtract them, so a false return means there is nothing to subtract.
    if (!FConsiderarFiltroLctoCtb)
        return false;
    QDate inicio, fim;
    QString origens;
    // The active filter has its own date window and wins over the parameter. With the parameter,
    // the window is the period itself, so the entries before the initial date are untouched and
    // the previous balance stays whole.
    if (!Vornsfuncoes_u::CarregarFiltroLctoCtbAtivo(inicio, fim, origens)) {
        if (FFiltroOrigRelat.isEmpty())
            return false;
        inicio = FDataInicial;
        fim = FDataFinal;
        origens = FFiltroOrigRelat;
    }
    const QString origem = Nutilinclusao::FilterInterval(origens, QStringLiteral("L.CODIGOORIGLCTOCTB"), params);
    if (origem.isEmpty())
        return false;
    params.insert(QStringLiteral("janelaIni"), inicio);
    params.insert(QStringLiteral("janelaFim"), fim);
    condicao = QStringLiteral(" and L.DATALCTOCTB between :janelaIni and :janelaFim") + origem;
    return true;
}

// `condicaoData` carries a %1 in place of the date column. The text is copied before each use
// because the condition may be needed for the managerial row and again for the entry.
QString TVornDPGerarSaldoGerIndividual::DeLctos(const QString& condicaoData, bool longo, QVariantMap& params) const
{
    // SQLite walks the entries of the dates by their date index and looks each one up in the
    // managerial rows; over more than a couple of weeks it is faster to walk the managerial rows
    // in key order (their entries then lie close together) and look up only those of the dates,
    // known by the entry's date each managerial row carries
    const bool pelasGerenciais = longo && !ConexaoHost().EhPostgreSQL();
    // In SQLite a cross join keeps the tables in the order written, which is what makes the
    // managerial rows the outer loop. Both forms name the tables L and G, so the rest of each
    // statement works with either.
    const QString origem = pelasGerenciais
        ? QStringLiteral("from LCTOGER G cross join LCTOCTB L where G.CODIGOEMPRESA = :e and L.CODIGOEMPRESA = G.CODIGOEMPRESA "
                         "and L.CHAVELCTOCTB = G.CHAVELCTOCTB")
            + QString(condicaoData).arg(QStringLiteral("G.DATALCTOCTB"))
        : QStringLiteral("from LCTOCTB L join LCTOGER G on G.CODIGOEMPRESA = L.CODIGOEMPRESA and G.CHAVELCTOCTB = L.CHAVELCTOCTB "
                         "where L.CODIGOEMPRESA = :e");
    return origem + QString(condicaoData).arg(QStringLiteral("L.DATALCTOCTB"))
        + FiltroTipoLancamento(QStringLiteral("L.TIPOLANCAMENTO")) + FiltroEstab(QStringLiteral("L.CODIGOESTAB"), params);
}

// The parameters are taken by value, so the branch values and company added here do not reach the
// caller. `filtroOrigem` is placed after the where conditions and may refer to L. Groups that sum
// to zero are not returned.
std::vector<Movimento> TVornDPGerarSaldoGerIndividual::LerLctos(const QString& condicaoData, QVariantMap params, bool comData,
                                                                bool longo, const QString& filtroOrigem)
{
    params.insert(QStringLiteral("e"), FCodigoEmpresa);
    const QString valor = QStringLiteral("G.") + ColunaValor();
    const QString data = comData ? QStringLiteral(", G.DATALCTOCTB") : QString();
    const QString sql = QStringLiteral("select L.CODIGOESTAB, G.CODIGOCENTROCUSTO, G.CONTACTB, G.NATURLCTOCTB%1, %2 ")
                            .arg(data, Soma(valor))
        + DeLctos(condicaoData, longo, params) + filtroOrigem
        + QStringLiteral(" group by L.CODIGOESTAB, G.CODIGOCENTROCUSTO, G.CONTACTB, G.NATURLCTOCTB%1 having %2 <> 0")
              .arg(data, Soma(valor));
    return LerMovimentos(sql, params, comData);
}

std::array<std::vector<Movimento>, 2> TVornDPGerarSaldoGerIndividual::LerLctosAnteriorEPeriodo(QVariantMap params, bool longo,
                                                                                               const QString& filtroOrigem)
{
    // Reads previous balance and period in one pass by splitting the sum on the date. With an
    // initial date of 2024-03-01, an entry of 100 on 2024-02-20 goes to position 0 and one of 40
    // on 2024-03-05 goes to position 1. Neither list keeps the day.
    params.insert(QStringLiteral("e"), FCodigoEmpresa);
    params.insert(QStringLiteral("ini"), FDataInicial);
    params.insert(QStringLiteral("fim"), FDataFinal);
    const QString valor = QStringLiteral("G.") + ColunaValor();
    const QString sql =
        QStringLiteral("select L.CODIGOESTAB, G.CODIGOCENTROCUSTO, G.CONTACTB, G.NATURLCTOCTB, %1, %2 ")
            .arg(Soma(QStringLiteral("case when L.DATALCTOCTB < :ini then %1 end").arg(valor)),
                 Soma(QStringLiteral("case when L.DATALCTOCTB >= :ini then %1 end").arg(valor)))
        + DeLctos(QStringLiteral(" and %1 <= :fim"), longo, params) + filtroOrigem
        + QStringLiteral(" group by L.CODIGOESTAB, G.CODIGOCENTROCUSTO, G.CONTACTB, G.NATURLCTOCTB");
    auto cur = ConexaoHost().ExecuteQuery(sql, params);
    std::array<std::vector<Movimento>, 2> r;
    while (cur->Next()) {
        Movimento m;
        m.estab = cur->Value(0).toInt();
        m.centro = cur->Value(1).toLongLong();
        m.conta = cur->Value(2).toLongLong();
        m.natureza = cur->Value(3).toInt();
        // as each read alone keeps only the sums that are not zero
        for (size_t k = 0; k < 2; ++k) {
            m.valor = LerSoma(*cur, 4 + int(k));
            if (!m.valor.IsZero())
                r[k].push_back(m);
        }
    }
    return r;
}

// The condition names its date column directly, without the %1 that LerLctos expects. Closing rows
// carry their own branch and nature, so no join with the entries is needed.
std::vector<Movimento> TVornDPGerarSaldoGerIndividual::LerZeramentos(const QString& condicaoData, QVariantMap params, bool comData)
{
    params.insert(QStringLiteral("e"), FCodigoEmpresa);
    const QString data = comData ? QStringLiteral(", DATAZERAGER") : QString();
    const QString sql = QStringLiteral("select CODIGOESTAB, CODIGOCENTROCUSTO, CONTACTB, NATURLCTOGER%1, %2 "
                                       "from %3 where CODIGOEMPRESA = :e%4")
                            .arg(data, Soma(QStringLiteral("VALORZERAGER")), TabelaZeramento(), condicaoData)
        + FiltroEstab(QStringLiteral("CODIGOESTAB"), params)
        + QStringLiteral(" group by CODIGOESTAB, CODIGOCENTROCUSTO, CONTACTB, NATURLCTOGER%1").arg(data);
    return LerMovimentos(sql, params, comData);
}

Decimal TVornDPGerarSaldoGerIndividual::Converter(const Decimal& valor, const QDate& data)
{
    if (!OutraMoeda())
        return valor;
    // One quotation object is kept per day and loaded on first use, so many rows of the same date
    // cost one load. The row must still have its date here, which is why the reads keep the day
    // whenever a conversion is due.
    auto& cotacao = m_cotacoes[Dia(data)];
    if (!cotacao) {
        cotacao = std::make_unique<TnUtilCotacao>();
        cotacao->DadosCotacao(FCodigoMoeda, data);
    }
    const Decimal convertido = cotacao->ConverterValorEmMoeda(valor);
    // one invalid quotation marks the whole result, as the balance engine does
    if (cotacao->UsouCotacaoInvalida())
        npqPowerParam.Param(QStringLiteral("pUsouValorCotacaoInvalida")).SetValue(QStringLiteral("1"));
    return convertido;
}

// Collects what happened before the initial date: entries, opening balances and closing rows, less
// the entries left out by the origin filter. When a conversion is due each part keeps its day
// until the fold at the end.
void TVornDPGerarSaldoGerIndividual::AbrirSaldoAnterior()
{
    const bool converter = OutraMoeda();
    m_saldoAnterior.clear();
    QVariantMap params{{QStringLiteral("ini"), FDataInicial}};
    std::map<ChaveMov, Movimento> somas;
    // the entries before the period: a long stretch unless they start shortly before it
    QDate primeiro;
    {
        auto cur = ConexaoHost().ExecuteQuery(QStringLiteral("select min(DATALCTOCTB) from LCTOCTB where CODIGOEMPRESA = :e"),
                                              {{QStringLiteral("e"), FCodigoEmpresa}});
        if (cur->Next())
            primeiro = Nutilproduto::ParaData(cur->Value(0));
    }
    // neither side needs the day: one read from the first entry to the period's end
    const bool umaLeitura = !converter && FTipoAgruparData == 0;
    // The presence of this value tells AbrirMovimento that the period was already read, so one
    // left from an earlier run must go first.
    m_lctosPeriodo.reset();
    // The stretch measured is the one that will be read. If the first entry is on January 1 and
    // the period runs from January 10 to January 31, a single read spans 30 days and is long,
    // while reading only the previous balance spans 9 and is not.
    const bool longo = primeiro.isValid() && primeiro.daysTo(umaLeitura ? FDataFinal : FDataInicial) > kDiasLongo;
    QString condicao;
    QVariantMap pFiltro{{QStringLiteral("ini"), FDataInicial}};
    const bool filtrar = FiltroOrigem(condicao, pFiltro);
    // Both halves come from the same query, and the filtered entries are read the same way and
    // subtracted from each half. The period's half waits in m_lctosPeriodo for AbrirMovimento.
    if (umaLeitura) {
        auto lidos = LerLctosAnteriorEPeriodo({}, longo);
        Acumular(somas, lidos[0]);
        m_lctosPeriodo.emplace();
        Acumular(*m_lctosPeriodo, lidos[1]);
        if (filtrar) {
            lidos = LerLctosAnteriorEPeriodo(pFiltro, longo, condicao);
            Acumular(somas, lidos[0], -1);
            Acumular(*m_lctosPeriodo, lidos[1], -1);
        }
    } else
        Acumular(somas, LerLctos(QStringLiteral(" and %1 < :ini"), params, converter, longo));

    // opening balances of the currency asked for (already in it)
    {
        // The managerial opening balance has no date or nature of its own in this query; both come
        // from the accounting opening balance it is joined to. Only balances dated strictly before
        // the period count.
        QVariantMap p{{QStringLiteral("e"), FCodigoEmpresa}, {QStringLiteral("ini"), FDataInicial},
                      {QStringLiteral("moeda"), FCodigoMoeda}};
        const QString data = converter ? QStringLiteral(", I.DATASALDO") : QString();
        const QString sql =
            QStringLiteral("select S.CODIGOESTAB, S.CODIGOCENTROCUSTO, S.CONTACTB, I.NATUREZASALDO%1, %3 "
                           "from IMPLSALDOGER S join IMPLSALDOCTB I on I.CODIGOEMPRESA = S.CODIGOEMPRESA "
                           "and I.CODIGOESTAB = S.CODIGOESTAB and I.CODIGOMOEDA = S.CODIGOMOEDA "
                           "and I.TIPOLANCAMENTO = S.TIPOLANCAMENTO and I.CONTACTB = S.CONTACTB "
                           "where S.CODIGOEMPRESA = :e and I.DATASALDO < :ini and S.CODIGOMOEDA = :moeda%2")
                .arg(data, FiltroTipoLancamento(QStringLiteral("S.TIPOLANCAMENTO")), Soma(QStringLiteral("S.VALORSALDOGER")))
            + FiltroEstab(QStringLiteral("S.CODIGOESTAB"), p)
            + QStringLiteral(" group by S.CODIGOESTAB, S.CODIGOCENTROCUSTO, S.CONTACTB, I.NATUREZASALDO%1 having %2 <> 0")
                  .arg(data, Soma(QStringLiteral("S.VALORSALDOGER")));
        std::vector<Movimento> implantacao = LerMovimentos(sql, p, converter);
        // These amounts were read in the requested currency, and the mark keeps the fold from
        // converting them again.
        for (Movimento& m : implantacao)
            m.emMoeda = true;
        // with another currency they stay apart from the entries: the fold leaves them unconverted
        if (converter)
            m_saldoAnterior = std::move(implantacao);
        else
            Acumular(somas, implantacao);
    }

    // In the single read the filtered entries were already subtracted, so doing it here too would
    // remove them twice.
    if (filtrar && !umaLeitura)
        Acumular(somas, LerLctos(QStringLiteral(" and %1 < :ini"), pFiltro, converter, longo, condicao), -1);
    // closing rows before the period always count in the previous balance, in every currency
    Acumular(somas, LerZeramentos(QStringLiteral(" and DATAZERAGER < :ini"), params, converter));

    if (!converter) {
        for (auto& m : Lista(somas))
            m_saldoAnterior.push_back(m);
        return;
    }
    // fold: each row converted at its date, one row per cost centre, account, branch and nature
    for (const auto& [chave, m] : somas)
        m_saldoAnterior.push_back(m);
    std::map<std::tuple<qint64, qint64, int, int>, Movimento> dobrado;
    // Several days of the same cost centre, account, branch and nature become one row. As in
    // Acumular, the copied amount is zeroed before adding, and the date is cleared because the row
    // no longer stands for one day.
    for (const Movimento& m : m_saldoAnterior) {
        const Decimal v = m.emMoeda ? m.valor : Converter(m.valor, m.data);
        auto [it, novo] = dobrado.try_emplace(std::tuple(m.centro, m.conta, m.estab, m.natureza), m);
        if (novo) {
            it->second.valor = Decimal();
            it->second.data = QDate();
        }
        it->second.valor += v;
    }
    m_saldoAnterior.clear();
    for (auto& [chave, m] : dobrado) {
        // Rounded once, after the sum, so that small differences of many converted rows do not add
        // up.
        m.valor = Nutil::RoundValor(m.valor);
        m_saldoAnterior.push_back(m);
    }
}

void TVornDPGerarSaldoGerIndividual::AbrirMovimento()
{
    // Runs after AbrirSaldoAnterior and takes over the entries of the period if that method
    // already read them. Otherwise it reads them here and subtracts those of the origin filter.
    QVariantMap params{{QStringLiteral("ini"), FDataInicial}, {QStringLiteral("fim"), FDataFinal}};
    const QString periodo = QStringLiteral(" and %1 between :ini and :fim");
    // by day only when the date steps or the conversion need it
    const bool porDia = FTipoAgruparData != 0 || OutraMoeda();
    const bool longo = FDataInicial.daysTo(FDataFinal) > kDiasLongo;
    std::map<ChaveMov, Movimento> somas;
    // Moving the map leaves the optional still holding a value, so it is reset explicitly.
    if (m_lctosPeriodo) {
        somas = std::move(*m_lctosPeriodo);
        m_lctosPeriodo.reset();
    } else {
        Acumular(somas, LerLctos(periodo, params, porDia, longo));
        QString condicao;
        QVariantMap pFiltro = params;
        if (FiltroOrigem(condicao, pFiltro))
            Acumular(somas, LerLctos(periodo, pFiltro, porDia, longo, condicao), -1);
    }
    // The closing rows are appended after the list and not merged into it, so one key can appear
    // twice in m_movimento. TotalizarPelaQuebraDeData adds them together. The option governs only
    // closings inside the period.
    m_movimento = Lista(somas);
    if (FConsiderarZeramentoGer)
        for (const Movimento& m : LerZeramentos(QStringLiteral(" and DATAZERAGER between :ini and :fim"), params, porDia))
            m_movimento.push_back(m);
}

// ------------------------------------------------------------------ passes

QDate TVornDPGerarSaldoGerIndividual::ChaveData(const QDate& data) const
{
    // Gives the date under which a movement is grouped: its day, the first day of its month, or
    // none. The result must match the steps laid out by ImplantarContasSemMovimento, otherwise the
    // movement would create new rows instead of filling the existing ones.
    switch (FTipoAgruparData) {
    case 1:
        return data;
    case 2:
        return data.isValid() ? PrimeiroDiaMes(data) : data;
    default:
        return QDate();
    }
}

QDate TVornDPGerarSaldoGerIndividual::DataPadrao(const QDate& data) const
{
    // Gives a date to rows that were grouped without one, since the published row needs it. Dates
    // that are already valid, daily or monthly, pass unchanged.
    if (data.isValid())
        return data;
    return FTipoAgruparData == 2 ? PrimeiroDiaMes(FDataInicial) : FDataInicial;
}

int TVornDPGerarSaldoGerIndividual::Natureza(const QString& classif) const
{
    const bool centro = ModoPlano() == 1;
    const std::optional<std::array<int, 9>>& naturezas = centro ? NaturezaCentroCusto : NaturezaContaCtb;
    // Without the natures the sign of a balance cannot be decided, so the run stops with a message
    // that names the configuration the company lacks.
    if (!naturezas)
        throw Exception(centro ? QStringLiteral("A empresa %1 não possui a configuração dos centros de custo (máscaras e "
                                                "naturezas dos grupos), verifique!")
                                     .arg(FCodigoEmpresa)
                               : QStringLiteral("A empresa %1 não possui a configuração do plano de contas (máscaras e "
                                                "naturezas dos grupos), verifique!")
                                     .arg(FCodigoEmpresa));
    // A value of 1 makes balances debit less credit and -1 makes them credit less debit, as
    // ImplantarSaldoAnteriorEAtual applies them. The group must be between 1 and 9.
    return (*naturezas)[size_t(Nutil::GrupoClassificacao(classif) - 1)];
}

void TVornDPGerarSaldoGerIndividual::ImplantarContasSemMovimento()
{
    QVariantMap params{{QStringLiteral("e"), FCodigoEmpresa}};
    auto cur = ConexaoHost().ExecuteQuery(QStringLiteral("select CODIGOESTAB from ESTAB where CODIGOEMPRESA = :e")
                                              + FiltroEstab(QStringLiteral("CODIGOESTAB"), params)
                                              + QStringLiteral(" order by CODIGOESTAB"),
                                          params);
    std::vector<int> estabs;
    while (cur->Next())
        estabs.push_back(cur->Value(0).toInt());
    // Monthly steps start on the first day of the initial month even when the period starts later:
    // 2024-01-15 to 2024-03-10 gives January 1, February 1 and March 1. With no grouping there is
    // a single step without a date.
    std::vector<QDate> passos;
    if (FTipoAgruparData == 1)
        for (QDate d = FDataInicial; d <= FDataFinal; d = d.addDays(1))
            passos.push_back(d);
    else if (FTipoAgruparData == 2)
        for (QDate d = PrimeiroDiaMes(FDataInicial); d <= FDataFinal; d = d.addMonths(1))
            passos.push_back(d);
    else
        passos.push_back(QDate());
    std::vector<int> detalhes;
    for (int i = 0; i < int(m_plano.size()); ++i)
        if (m_plano[size_t(i)].origem == 2)
            detalhes.push_back(i);
    Progresso(QStringLiteral("Implantando Contas sem Movimento e sem Saldo Anterior"),
              qint64(passos.size() * estabs.size() * detalhes.size()));
    m_parcial.clear();
    m_parcial.reserve(passos.size() * estabs.size() * detalhes.size());
    // Maps each pair of cost centre and account to its detail row. A movement whose pair is not in
    // this map has no row to go to.
    m_detalhe.clear();
    for (int i : detalhes)
        m_detalhe.insert({m_plano[size_t(i)].centro, m_plano[size_t(i)].conta}, i);
    for (const QDate& passo : passos)
        for (int estab : estabs)
            for (int i : detalhes) {
                // Every detail gets a row for each branch and step, even with nothing to show. The
                // balance can then be carried through dates without movement.
                m_parcial.push_back(LinhaDoPlano(i, estab, passo));
            }
}

void TVornDPGerarSaldoGerIndividual::TotalizarPelaQuebraDeData()
{
    Progresso(QStringLiteral("Totalizando as Contas pela Quebra de Data"), qint64(m_movimento.size()));
    // partial row of (detail row, branch, date key)
    using ChaveParcial = std::tuple<int, int, qint64>;
    std::map<ChaveParcial, size_t> indice;
    for (size_t i = 0; i < m_parcial.size(); ++i)
        indice.emplace(ChaveParcial(m_parcial[i].plano, m_parcial[i].estab, Dia(m_parcial[i].data)), i);
    std::map<ChaveParcial, std::pair<Decimal, Decimal>> somas;
    for (const Movimento& m : m_movimento) {
        const int plano = m_detalhe.value({m.centro, m.conta}, -1);
        if (plano < 0)
            continue;   // no plan row for the pair: dropped
        // Converted at the date of the movement itself, before that date is replaced by its step.
        // A monthly row can therefore add amounts converted at different quotations.
        const Decimal v = m.emMoeda ? m.valor : Converter(m.valor, m.data);
        // With monthly grouping, movements of March 5 and March 20 both go to the key of March 1.
        // Nature 1 adds to the debits and -1 to the credits; any other nature is ignored.
        auto& s = somas[ChaveParcial(plano, m.estab, Dia(ChaveData(m.data)))];
        if (m.natureza == 1)
            s.first += v;
        else if (m.natureza == -1)
            s.second += v;
    }
    for (const auto& [chave, s] : somas) {
        auto it = indice.find(chave);
        size_t pos;
        // A movement can have a branch and step that the grid did not foresee. A row is then
        // created for it, so that its amount is not lost.
        if (it == indice.end()) {
            const auto [plano, estab, dia] = chave;
            pos = m_parcial.size();
            m_parcial.push_back(LinhaDoPlano(plano, estab, dia ? QDate::fromJulianDay(dia) : QDate()));
        } else
            pos = it->second;
        m_parcial[pos].v.debito = Nutil::RoundValor(s.first);
        m_parcial[pos].v.credito = Nutil::RoundValor(s.second);
    }
}

void TVornDPGerarSaldoGerIndividual::ImplantarSaldoAnteriorEAtual()
{
    Progresso(QStringLiteral("Implantando Saldo Anterior e Saldo Atual"), qint64(m_parcial.size()));
    // previous balance per (cost centre, account, branch): debits and credits
    std::map<std::tuple<qint64, qint64, int>, std::pair<Decimal, Decimal>> anterior;
    // Debits and credits are kept apart here because the sign depends on the nature of the group,
    // which is only known when the row of the plan is at hand.
    for (const Movimento& m : m_saldoAnterior) {
        auto& v = anterior[std::tuple(m.centro, m.conta, m.estab)];
        if (m.natureza == 1)
            v.first += m.valor;
        else if (m.natureza == -1)
            v.second += m.valor;
    }
    // Date comes last in the order, so the steps of one branch follow each other and each can
    // start from the balance of the one before.
    const std::vector<size_t> ordem = Ordenar(m_parcial, [](const Linha& l) {
        return std::tuple(l.centro, l.conta, l.estab, Dia(l.data));
    });
    int natureza = 0;
    const Linha* antes = nullptr;
    for (size_t i : ordem) {
        Linha& l = m_parcial[i];
        if (!antes || antes->centro != l.centro || antes->conta != l.conta)
            natureza = Natureza(m_plano[size_t(l.plano)].classif);
        Decimal saldo;
        // The first step of each branch starts from the previous balance. With nature 1, debits of
        // 500 and credits of 200 give 300; a movement of 100 debit and 40 credit adds 60, so the
        // current balance is 360 and the next step starts at 360. With nature -1 the signs are
        // reversed.
        if (!antes || antes->centro != l.centro || antes->conta != l.conta || antes->estab != l.estab) {
            auto it = anterior.find(std::tuple(l.centro, l.conta, l.estab));
            if (it != anterior.end())
                saldo = natureza == 1 ? it->second.first - it->second.second
                    : natureza == -1  ? it->second.second - it->second.first
                                      : Decimal();
        } else
            saldo = antes->v.atual;
        l.v.anterior = saldo;
        l.v.movimento = natureza == 1 ? l.v.debito - l.v.credito : natureza == -1 ? l.v.credito - l.v.debito : Decimal();
        l.v.atual = l.v.anterior + l.v.movimento;
        // The pointer stays valid because the loop changes only amounts and never the size of
        // m_parcial.
        antes = &l;
    }
}

void TVornDPGerarSaldoGerIndividual::TotalizarEstab()
{
    Progresso(QStringLiteral("Totalizando Estab e Transferindo Movimento"), qint64(m_parcial.size()));
    // Here the date comes before the branch, unlike in the previous pass, so that the branches of
    // one date are next to each other and can be added in one run.
    const std::vector<size_t> ordem = Ordenar(m_parcial, [](const Linha& l) {
        return std::tuple(l.centro, l.conta, Dia(l.data), l.estab);
    });
    m_resultado.reserve(m_resultado.size() + ordem.size() * (FRelacionarFilial ? 2 : 1));
    Valores soma;
    for (size_t n = 0; n < ordem.size(); ++n) {
        const Linha& l = m_parcial[ordem[n]];
        // Rows per branch are published only when asked for; the total over the branches is
        // written in both cases.
        if (FRelacionarFilial) {
            Linha r = l;
            r.data = DataPadrao(l.data);
            m_resultado.push_back(std::move(r));
        }
        soma.Somar(l.v);
        const Linha* prox = n + 1 < ordem.size() ? &m_parcial[ordem[n + 1]] : nullptr;
        // Closes the group when the next row has another cost centre, account or date. If branches
        // 1 and 2 have current balances of 60 and 40, the row written has branch 0 and 100. The
        // sum is reset for the next group.
        if (!prox || prox->centro != l.centro || prox->conta != l.conta || prox->data != l.data) {
            Linha t = l;
            t.estab = 0;
            t.data = DataPadrao(l.data);
            t.v = soma;
            m_resultado.push_back(std::move(t));
            soma = Valores();
        }
    }
    // the partial rows and the cursors are not needed any more
    std::vector<Linha>().swap(m_parcial);
    // Swapping with an empty vector gives the memory back at once, while clear() would keep it
    // reserved for the rest of the run.
    std::vector<Movimento>().swap(m_movimento);
    std::vector<Movimento>().swap(m_saldoAnterior);
}

// Adds each detail row to the plan rows above it. At this point m_resultado must hold detail rows
// only, because a synthetic row already in it would be counted again in the levels above.
void TVornDPGerarSaldoGerIndividual::TotalizarContasTitulos()
{
    Progresso(QStringLiteral("Totalizando as Contas Títulos"), qint64(m_resultado.size()));
    FTotalizacao.clear();
    m_indiceTotalizacao.clear();
    m_planoClassif.clear();
    m_planoCodigo.clear();
    const bool centro = FTipoMesclarPlano == 1;
    for (int i = 0; i < int(m_plano.size()); ++i) {
        const LinhaPlano& p = m_plano[size_t(i)];
        if (p.origem != 1)
            continue;
        // Several plan rows can share a classification; the first in plan order represents it when
        // the total is looked up without a code. The second map finds the exact row by code and
        // classification.
        if (!m_planoClassif.contains(p.classif))
            m_planoClassif.insert(p.classif, i);
        m_planoCodigo.insert({centro ? p.centro : p.conta, p.classif}, i);
    }
    // classifications above each detail classification that belong to plan rows, found once
    QHash<QString, QStringList> acimaDe;
    for (const Linha& l : m_resultado) {
        auto a = acimaDe.find(l.classif);
        if (a == acimaDe.end()) {
            QStringList acima;
            // Climbs one level at a time and keeps the levels that have a plan row. The list goes
            // from the nearest level to the highest, an order the totals below depend on.
            for (QString k = Wosfuncoes_u::RetirarUltimoNivelClassificacao(l.classif); !k.isEmpty();
                 k = Wosfuncoes_u::RetirarUltimoNivelClassificacao(k))
                if (m_planoClassif.contains(k))
                    acima << k;
            a = acimaDe.insert(l.classif, acima);
        }
        const double codigo = double(centro ? l.centro : l.conta);
        bool primeiro = true;
        for (const QString& k : *a) {
            // The nearest level is totalled under the code of the detail, so that plan rows with
            // the same classification do not mix. Higher levels use code 0. A detail "1.02.001" of
            // cost centre 25 adds to "1.02" with code 25 and then to "1" with code 0.
            const double c = primeiro ? codigo : 0;
            primeiro = false;
            // Date and branch are part of the key, so the rows of branch 0 build their own totals
            // and are not added to those of the single branches.
            const QString chave = ChaveTotal(k, c, l.data, l.estab);
            auto it = m_indiceTotalizacao.constFind(chave);
            int pos;
            if (it == m_indiceTotalizacao.constEnd()) {
                pos = int(FTotalizacao.size());
                TnTotalizaoSinteticaGer t;
                t.Classif = k;
                t.Codigo = c;
                t.Data = l.data;
                t.CodigoEstab = l.estab;
                FTotalizacao.push_back(t);
                m_indiceTotalizacao.insert(chave, pos);
            } else
                pos = *it;
            TnTotalizaoSinteticaGer& t = FTotalizacao[size_t(pos)];
            t.SaldoAnterior += l.v.anterior;
            t.Debito += l.v.debito;
            t.Credito += l.v.credito;
            t.Movimento += l.v.movimento;
            t.SaldoAtual += l.v.atual;
        }
    }
}

void TVornDPGerarSaldoGerIndividual::IncluirContasSinteticas()
{
    Progresso(QStringLiteral("Incluindo contas Sintéticas"), qint64(FTotalizacao.size()));
    const bool centro = FTipoMesclarPlano == 1;
    for (const TnTotalizaoSinteticaGer& t : FTotalizacao) {
        // Code 0 marks a total of a higher level, which is found by classification alone. The
        // others need code and classification to match, and a total with no plan row is left out.
        const int i = t.Codigo != 0 ? m_planoCodigo.value({qint64(t.Codigo), t.Classif}, -1) : m_planoClassif.value(t.Classif, -1);
        if (i < 0)
            continue;
        const LinhaPlano& p = m_plano[size_t(i)];
        if ((centro ? p.centro : p.conta) == 0)
            continue;
        // Only the side that forms the plan receives a code. The other stays at 0 and is published
        // as null, since the total covers all its values.
        Linha r;
        r.id = p.id;
        r.centro = centro ? p.centro : 0;
        r.conta = centro ? 0 : p.conta;
        r.classif = t.Classif;
        r.tipo = p.tipo;
        r.linhaBranco = p.linhaBranco;
        r.descr = p.descr;
        r.estab = t.CodigoEstab;
        r.data = DataPadrao(t.Data);
        // Filled by position, so it depends on the order of the members of Valores: previous
        // balance, debit, credit, movement, current balance.
        r.v = {t.SaldoAnterior, t.Debito, t.Credito, t.Movimento, t.SaldoAtual};
        m_resultado.push_back(std::move(r));
    }
}

void TVornDPGerarSaldoGerIndividual::PublicarResultado()
{
    TnClientDataSet& r = *nClientDataSet;
    std::vector<TField*> f;
    for (int i = 0; i < r.FieldCount(); ++i)
        f.push_back(r.Fields(i));
    // A code of 0 means that the row has no cost centre or no account, and it is stored as null so
    // that it does not look like a real code.
    auto codigo = [](qint64 c) { return c ? QVariant(double(c)) : QVariant(); };
    r.IniciarCarga(true);
    for (const Linha& l : m_resultado) {
        std::vector<QVariant> linha(f.size());
        // These nine values follow the order in which the constructor added the fields. The
        // description is cut to the 50 characters of its field.
        const QVariant valores[] = {l.linhaBranco, codigo(l.centro), codigo(l.conta), l.id, l.tipo,
                                    l.classif, l.descr.left(50), l.estab, l.data};
        for (size_t k = 0; k < std::size(valores); ++k)
            linha[k] = TnClientDataSet::ArmazenarCarregado(*f[k], valores[k]);
        const Decimal* v[] = {&l.v.anterior, &l.v.debito, &l.v.credito, &l.v.movimento, &l.v.atual};
        for (size_t k = 0; k < std::size(v); ++k)
            linha[9 + k] = TnClientDataSet::ArmazenarDecimal(*f[9 + k], *v[k]);
        r.AdicionarLinhaCarregada(std::move(linha));
    }
    r.TerminarCarga();
    // The index is set after the load, so the rows are put in order once and not at each
    // insertion.
    if (m_resultadoIndexadoConta)
        r.SetIndexFieldNames(QStringLiteral("CONTACTB"));
    r.First();
}
