// Financial indices statement: the balances of the range per period from the balance engine,
// each index's dividend and divisor summed per period and the quotient as value or percentage.
#include "core/queries/VornDPDemonstrativoIndices_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Nutil_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/Field_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/Nutilproduto_U.h"
#include "posting/NUtilCotacao_U.h"

#include <QScopeGuard>
#include <QSet>

namespace {
// Turns a chart's index definitions and the engine's account balances into one dataset row per
// index, with three columns per period. The process class validates its parameters into FParams
// and passes them to the calculation class, which loads definitions, then balances, then builds
// the columns and fills them. Balances and columns meet only through a period's start date, so
// CarregarSaldos, MontarPeriodos and ChaveDoSaldo must agree on where a period begins. The process
// then registers the result and the period list in npqPowerParam and runs the action that
// configures the grid.
const QString kMotorSaldo = QStringLiteral("TVornDPGerarSaldoCtbIndividual");
const QString kFormato = QStringLiteral("##,##0.00");
const QString kDividendo = QStringLiteral("Dividendo");
const QString kDivisor = QStringLiteral("Divisor");
const QString kResultado = QStringLiteral("Resultado");

// These numbers are the item values of the pAgruparPeriodo combo, and 1 and 2 also go to the
// engine as pTipoAgruparData, so they can't be renumbered here alone.
enum TAgrupar { agDiario = 1, agMensal = 2, agTrimestral = 3, agSemestral = 4, agAnual = 5 };
// Compared with the TIPOSALDO stored in each sequence row; the values must stay equal to the
// stored ones.
enum TTipoSaldo { tsAnterior = 1, tsMovimento = 2, tsDebito = 3, tsCredito = 4, tsAtual = 5, tsMedia = 6 };
constexpr int kDiminuir = 2;
// Matches TIPOINDICE; a row with another value counts towards the divisor.
constexpr int kTipoDividendo = 2;
constexpr int kPercentual = 2;

// Months a period of each kind spans (daily and monthly: the engine groups them).
int MesesDoPeriodo(int agrupar)
{
    switch (agrupar) {
    case agTrimestral: return 3;
    case agSemestral: return 6;
    case agAnual: return 12;
    default: return 1;
    }
}
} // namespace

// ---- calculation

TVornDemonstrativoIndicesCalc::TVornDemonstrativoIndicesCalc() : FLstPeriodos(std::make_shared<QList<QDate>>()) {}

TVornDemonstrativoIndicesCalc::~TVornDemonstrativoIndicesCalc() = default;

// Prefix of a period's three field names: 1 April 2024 gives "01042024", hence
// "01042024Dividendo". CriarResultado relies on it being different for each period.
QString TVornDemonstrativoIndicesCalc::ChavePeriodo(const QDate& inicio)
{
    return inicio.toString(QStringLiteral("ddMMyyyy"));
}

// Column caption of a period. Only the yearly case looks at dataFinal: a range ending on
// 30/06/2024 labels its 2024 column with the name of June and "/2024", while one ending in
// December shows just "2024".
QString TVornDemonstrativoIndicesCalc::DescricaoPeriodo(const QDate& inicio, int agrupar, const QDate& dataFinal)
{
    const QString ano = QString::number(inicio.year());
    switch (agrupar) {
    case agDiario: return inicio.toString(QStringLiteral("dd/MM/yyyy"));
    case agMensal: return MesExtenso(inicio) + u' ' + ano;
    case agTrimestral: return PegarDescricaoTrimestre(inicio) + u' ' + ano;
    case agSemestral: return PegarDescricaoSemestre(inicio) + u' ' + ano;
    default:
        // the last year, cut before December, reads as its last month
        if (inicio.year() == dataFinal.year() && dataFinal.month() != 12)
            return MesExtenso(dataFinal) + u'/' + ano;
        return ano;
    }
}

void TVornDemonstrativoIndicesCalc::Texto(const QString& texto)
{
    if (FProgresso)
        FProgresso->SetTextoTotal(texto);
}

// The steps depend on each other: CriarResultado makes columns from the list MontarPeriodos fills,
// and CalcularIndices reads both cursors and the balances and writes through the field pointers
// CriarResultado stores.
void TVornDemonstrativoIndicesCalc::Executar(const TIndiceParams& params)
{
    FParams = params;
    // A new list rather than a cleared one, so whoever still holds the list of an earlier run
    // keeps it unchanged.
    FLstPeriodos = std::make_shared<QList<QDate>>();
    CarregarIndices();
    CarregarSaldos();
    MontarPeriodos();
    CriarResultado();
    CalcularIndices();
    FcdsIndices->First();
}

// Opens two cursors, the indices and their sequence rows, with the same company, ORIGEMDADO and
// index filters. Both are sorted by CODIGOINDICE, which CalcularIndices needs to walk them side by
// side.
void TVornDemonstrativoIndicesCalc::CarregarIndices()
{
    Texto(QStringLiteral("Carregando índices do plano de contas!"));
    QVariantMap params{{QStringLiteral("pCodigoEmpresa"), FParams.CodigoEmpresa}};
    const QString filtro = FiltroInclusion(QStringLiteral("CODIGOINDICE"), FParams.CodigoIndice, params);
    QVariantMap paramsSeq{{QStringLiteral("pCodigoEmpresa"), FParams.CodigoEmpresa}};
    // Built apart from the first filter because the join has CODIGOINDICE in both tables, so the
    // column needs its S. prefix.
    const QString filtroSeq = FiltroInclusion(QStringLiteral("S.CODIGOINDICE"), FParams.CodigoIndice, paramsSeq);
    const QString sqlIndice =
        QStringLiteral("select CODIGOINDICE, DESCRINDICE, TIPORESULTADO, NUMERODECIMAL, OBSERVACAO from PLESPINDICE "
                       "where CODIGOEMPRESA = :pCodigoEmpresa and ORIGEMDADO <> 0 ")
        + filtro + QStringLiteral(" order by CODIGOINDICE");
    const QString sqlSeq =
        QStringLiteral("select S.CODIGOINDICE, S.SEQ, S.TIPOINDICE, S.CONTACTB, S.TIPOSALDO, S.OPERACAO from PLESPINDICESEQ S "
                       "inner join PLESPINDICE P on S.CODIGOEMPRESA = P.CODIGOEMPRESA and S.CODIGOINDICE = P.CODIGOINDICE "
                       "and P.ORIGEMDADO <> 0 where S.CODIGOEMPRESA = :pCodigoEmpresa")
        + filtroSeq + QStringLiteral(" order by S.CODIGOINDICE, S.TIPOINDICE desc, S.SEQ");
    // a cursor of the same text is run again with the new values
    auto abrir = [](Nutildb::TnResultadoSQL& cursor, QString& texto, const QString& sql, const QVariantMap& p) {
        if (cursor && texto == sql) {
            Nutildb::RefreshSQL(cursor.get(), p, true);
            return;
        }
        // The text is stored only once the open has succeeded; if it throws, the old cursor and
        // its old text still belong together.
        cursor = Nutildb::AbrirSQL(sql, p);
        texto = sql;
    };
    abrir(curPlanoEspecIndice, FSQLIndice, sqlIndice, params);
    abrir(curPlanoEspecIndiceSeq, FSQLIndiceSeq, sqlSeq, paramsSeq);
}

// Daily and monthly ranges take one engine run that groups by date itself. The longer periods take
// one ungrouped run each, whose rows RodarMotor dates at the period's start.
void TVornDemonstrativoIndicesCalc::CarregarSaldos()
{
    Texto(QStringLiteral("Carregando saldos do plano de contas!"));
    // RodarMotor adds to this dataset when it exists, so rows of an earlier execution would be
    // summed into the new one.
    curSaldoCtb.reset();
    const int agrupar = FParams.AgruparPeriodo;
    if (agrupar == agDiario || agrupar == agMensal) {
        RodarMotor(FParams.DataInicial, FParams.DataFinal, agrupar);
    } else {
        const int meses = MesesDoPeriodo(agrupar);
        // Must be the same start and step as in MontarPeriodos, or the rows would carry dates that
        // have no column.
        QDate inicio = agrupar == agAnual ? QDate(FParams.DataInicial.year(), 1, 1) : StartOfTheMonth(FParams.DataInicial);
        // Quarterly from 01/01/2024 to 30/06/2024 runs 01/01 to 31/03 and 01/04 to 30/06. The end
        // is capped at the final date, so a yearly range ending on 30/06 runs only to June. The
        // isValid test matters because an invalid QDate compares below the valid ones and would
        // keep the loop going.
        for (; inicio.isValid() && inicio <= FParams.DataFinal; inicio = inicio.addMonths(meses))
            RodarMotor(inicio, std::min(EndOfTheMonth(inicio.addMonths(meses - 1)), FParams.DataFinal), 0);
    }
    // Null when the range held no period. The index waits until the runs are over because
    // RodarMotor edits DATASALDO while walking the rows, and a row could move under an index on
    // that field.
    if (curSaldoCtb)
        curSaldoCtb->SetIndexFieldNames(QStringLiteral("CONTACTB;DATASALDO"));
}

// Runs the balance engine for one range and gathers its rows in curSaldoCtb. An agruparData of 0
// means no grouping by date. Any run after the first adds to the rows already there.
void TVornDemonstrativoIndicesCalc::RodarMotor(const QDate& inicial, const QDate& final, int agruparData)
{
    // The engine is created on first use and kept for later runs; a null result means the class
    // couldn't be created as a process.
    if (!FDMSaldoCtb) {
        FDMSaldoCtb.reset(Nutilform::CriarDMNovo<TnDMPowerParam>(kMotorSaldo));
        if (!FDMSaldoCtb)
            throw Exception(QStringLiteral("A classe \"%1\" não é um processo.").arg(kMotorSaldo));
    }
    TnDMPowerParam& motor = *FDMSaldoCtb;
    TnpqPowerParam& m = motor.npqPowerParam;
    // the values the user saved for the engine stay saved for its own form
    m.RestaurarPadroes();
    // Filled in on each run, since the defaults have just been put back. The two dates are set
    // apart below because they go in as dates, not text.
    const std::pair<const char*, QString> valores[] = {
        {"pCodigoEmpresa", QString::number(FParams.CodigoEmpresa)},
        {"pTotalizarSintetica", QStringLiteral("1")},
        {"pListarContasMovimentoZero", QStringLiteral("1")},
        {"pCodigoEstab", FParams.CodigoEstab},
        {"pTipoAgruparData", QString::number(agruparData)},
        {"pConsiderarFiltroLctoCtb", QStringLiteral("1")},
        {"pFiltroOrigemLcto", FParams.FiltroOrigem},
    };
    for (const auto& [alias, valor] : valores)
        m.Param(QLatin1String(alias)).SetValue(valor);
    m.Param(QStringLiteral("pDataInicial")).SetAsDate(inicial);
    m.Param(QStringLiteral("pDataFinal")).SetAsDate(final);
    motor.SetProgresso(FProgresso);
    motor.Executar();
    TnClientDataSet& saldos = *motor.nClientDataSet;
    // The rows are copied because the next run uses the same engine and its dataset. The first
    // copy also brings the field structure that the later ones are added to.
    if (!curSaldoCtb) {
        curSaldoCtb = Nutildb::ClonarCDS(saldos);
        curSaldoCtb->SetLogChanges(false);
    } else {
        Nutildb::CopyDataCDS(saldos, *curSaldoCtb);
    }
    if (agruparData == 0) {
        // an ungrouped run's rows stand for its whole period: dated at its start
        TField* data = curSaldoCtb->FieldByName(QStringLiteral("DATASALDO"));
        // Only null dates are filled, which is why this must happen before the next run. In the
        // second quarter's pass the first quarter's rows already hold 01/01, so only the new ones
        // receive 01/04.
        for (curSaldoCtb->First(); !curSaldoCtb->Eof(); curSaldoCtb->Next())
            if (data->IsNull()) {
                curSaldoCtb->Edit();
                data->SetAsDate(inicial);
                curSaldoCtb->Post();
            }
    }
}

// Lists the start date of each period, in ascending order. A quarterly range from January to June
// 2024 gives 01/01/2024 and 01/04/2024. The list's order becomes the column order.
void TVornDemonstrativoIndicesCalc::MontarPeriodos()
{
    const int agrupar = FParams.AgruparPeriodo;
    QDate d = agrupar == agDiario   ? FParams.DataInicial
              : agrupar == agAnual ? QDate(FParams.DataInicial.year(), 1, 1)
                                   : StartOfTheMonth(FParams.DataInicial);
    for (; d.isValid() && d <= FParams.DataFinal; d = agrupar == agDiario ? d.addDays(1) : d.addMonths(MesesDoPeriodo(agrupar)))
        FLstPeriodos->append(d);
}

// Builds an empty result whose columns depend on the periods, so a new dataset is made in each
// run. The order of the AddField calls is part of the contract: the positions calculated below
// assume it.
void TVornDemonstrativoIndicesCalc::CriarResultado()
{
    FcdsIndices = std::make_shared<TnClientDataSet>(QStringLiteral("cdsIndices"));
    TnClientDataSet& r = *FcdsIndices;
    const bool cloud = Nutil::EhCloud();
    r.AddField(QStringLiteral("CodigoIndice"), ftInteger);
    r.AddField(QStringLiteral("DescrIndice"), ftString, 50);
    r.AddField(QStringLiteral("Observacao"), ftMemo);
    r.AddField(QStringLiteral("TipoResult"), ftInteger);
    for (const QDate& p : *FLstPeriodos) {
        const QString d = ChavePeriodo(p);
        r.AddField(d + kDividendo, ftFMTBcd, 8, false, 18);
        r.AddField(d + kDivisor, ftFMTBcd, 8, false, 18);
        // In the cloud the result column holds finished text, percent sign included; otherwise it
        // stays numeric and is formatted by DisplayFormat.
        if (cloud)
            r.AddField(d + kResultado, ftString, 50);
        else
            r.AddField(d + kResultado, ftFMTBcd, 8, false, 18);
    }
    r.CreateDataSet();
    r.SetLogChanges(false);
    r.SetIndexFieldNames(QStringLiteral("CodigoIndice"));
    r.FieldByName(QStringLiteral("DescrIndice"))->DisplayLabel = QStringLiteral("Índices");
    r.FieldByName(QStringLiteral("CodigoIndice"))->DisplayLabel = QStringLiteral("Código");
    r.FieldByName(QStringLiteral("Observacao"))->DisplayLabel = QStringLiteral("Observação");
    r.FieldByName(QStringLiteral("TipoResult"))->DisplayLabel = QStringLiteral("Tipo Resultado");
    // the period fields follow the four of the index, three a period, by position (a search by
    // name per period would cost the square of the periods)
    constexpr int kCamposIndice = 4;
    // The stored pointers belong to the previous run's dataset, which has just been replaced.
    FCamposPeriodo.clear();
    FPosicaoPeriodo.clear();
    for (int i = 0; i < FLstPeriodos->size(); ++i) {
        const QDate& p = FLstPeriodos->at(i);
        // The third period (i = 2) starts at 4 + 3 * 2 = 10: dividend at 10, divisor at 11, result
        // at 12.
        const int base = kCamposIndice + 3 * i;
        const TCamposPeriodo campos{r.Fields(base), r.Fields(base + 1), r.Fields(base + 2)};
        const QString descricao = DescricaoPeriodo(p, FParams.AgruparPeriodo, FParams.DataFinal);
        for (TField* f : {campos.dividendo, campos.divisor, campos.resultado}) {
            f->DisplayLabel = descricao;
            if (!cloud)
                f->DisplayFormat = kFormato;
        }
        FCamposPeriodo.push_back(campos);
        // The position saved here is the index into FCamposPeriodo, so the two containers must be
        // filled together.
        FPosicaoPeriodo.insert(p, i);
    }
}

// Maps a balance date to the start of its period, the key GravarIndice looks up. Daily and monthly
// rows keep the engine's date, so that date must itself be a period start to find a column.
QDate TVornDemonstrativoIndicesCalc::ChaveDoSaldo(const QDate& data) const
{
    switch (FParams.AgruparPeriodo) {
    // Integer division drops to the first month of the quarter: August gives (8 - 1) / 3 * 3 + 1 =
    // 7, so 1 July.
    case agTrimestral: return QDate(data.year(), (data.month() - 1) / 3 * 3 + 1, 1);
    case agSemestral: return QDate(data.year(), data.month() <= 6 ? 1 : 7, 1);
    case agAnual: return QDate(data.year(), 1, 1);
    default: return data;
    }
}

// Code 0 leaves the value as it is. Any other currency relies on CalcularIndices having called
// DadosCotacao first.
Decimal TVornDemonstrativoIndicesCalc::Converter(const Decimal& valor) const
{
    if (FParams.CodigoMoeda == 0)
        return valor;
    return ControleCotacao().ConverterValorEmMoeda(valor);
}

// Groups the balance rows by account, already converted and keyed by period, so CalcularIndices
// doesn't search the dataset again for each sequence row.
QHash<qint64, std::vector<TVornDemonstrativoIndicesCalc::TLinhaSaldo>> TVornDemonstrativoIndicesCalc::SaldosPorConta()
{
    QHash<qint64, std::vector<TLinhaSaldo>> porConta;
    TnClientDataSet& seq = *curPlanoEspecIndiceSeq;
    TField* contaSeq = seq.FieldByName(QStringLiteral("CONTACTB"));
    // Seeds the map with the accounts the indices use; the balance loop then skips other accounts
    // before converting anything. An account repeated in several sequence rows just resets a list
    // that is still empty.
    for (seq.First(); !seq.Eof(); seq.Next())
        porConta.insert(contaSeq->AsLargeInt(), {});
    if (!curSaldoCtb || porConta.isEmpty())
        return porConta;
    TnClientDataSet& s = *curSaldoCtb;
    TField* conta = s.FieldByName(QStringLiteral("CONTACTB"));
    TField* data = s.FieldByName(QStringLiteral("DATASALDO"));
    TField* anterior = s.FieldByName(QStringLiteral("SALDOANTERIOR"));
    TField* atual = s.FieldByName(QStringLiteral("SALDOATUAL"));
    TField* debito = s.FieldByName(QStringLiteral("DEBITO"));
    TField* credito = s.FieldByName(QStringLiteral("CREDITO"));
    TField* movimento = s.FieldByName(QStringLiteral("MOVIMENTO"));
    for (s.First(); !s.Eof(); s.Next()) {
        const auto it = porConta.find(qint64(conta->AsLargeInt()));
        if (it == porConta.end())
            continue;
        // Several rows of one account in the same period stay separate here; CalcularIndices adds
        // them up.
        it->push_back({ChaveDoSaldo(data->AsDate()), Converter(anterior->AsDecimal()), Converter(atual->AsDecimal()),
                       Converter(debito->AsDecimal()), Converter(credito->AsDecimal()), Converter(movimento->AsDecimal())});
    }
    return porConta;
}

// Sums each index's sequence rows into a dividend and a divisor per period and hands the totals to
// GravarIndice. Adding an account with 500 and subtracting one with 200, both in the dividend,
// leaves 300.
void TVornDemonstrativoIndicesCalc::CalcularIndices()
{
    // Must come before SaldosPorConta, which converts the balances as it reads them. It is called
    // once, with the range's final date, not once per period.
    if (FParams.CodigoMoeda != 0)
        ControleCotacao().DadosCotacao(FParams.CodigoMoeda, FParams.DataFinal);
    const QHash<qint64, std::vector<TLinhaSaldo>> porConta = SaldosPorConta();
    TnClientDataSet& ind = *curPlanoEspecIndice;
    TnClientDataSet& seq = *curPlanoEspecIndiceSeq;
    TField* codigoSeq = seq.FieldByName(QStringLiteral("CODIGOINDICE"));
    TField* tipoIndice = seq.FieldByName(QStringLiteral("TIPOINDICE"));
    TField* contaSeq = seq.FieldByName(QStringLiteral("CONTACTB"));
    TField* tipoSaldo = seq.FieldByName(QStringLiteral("TIPOSALDO"));
    TField* operacao = seq.FieldByName(QStringLiteral("OPERACAO"));
    if (FProgresso)
        FProgresso->SetProgressoParcial(ind.RecordCount(), QStringLiteral("Calculando índices do plano de contas!"));
    // both cursors are ordered by index: the sequence rows are walked once
    seq.First();
    for (ind.First(); !ind.Eof(); ind.Next()) {
        if (FProgresso)
            FProgresso->IncProgressoParcial(QStringLiteral("Calculando índices do plano de contas!"));
        const int codigo = ind.FieldByName(QStringLiteral("CODIGOINDICE"))->AsInteger();
        // Passes over sequence rows of a lower index code, so that the walk can't get stuck on
        // rows with no index of their own.
        while (!seq.Eof() && codigoSeq->AsInteger() < codigo)
            seq.Next();
        // Ordered by date, so GravarIndice visits the periods in time order.
        QMap<QDate, TSaldo> saldos;
        bool temSequencia = false;
        for (; !seq.Eof() && codigoSeq->AsInteger() == codigo; seq.Next()) {
            temSequencia = true;
            const int tipo = tipoSaldo->AsInteger();
            const bool diminuir = operacao->AsInteger() == kDiminuir;
            const bool dividendo = tipoIndice->AsInteger() == kTipoDividendo;
            // An account without balances yields an empty list and adds nothing, not even an entry
            // for the period.
            for (const TLinhaSaldo& l : porConta.value(contaSeq->AsLargeInt())) {
                Decimal v;
                switch (tipo) {
                case tsAnterior: v = l.anterior; break;
                case tsMovimento: v = l.movimento; break;
                case tsDebito: v = l.debito; break;
                case tsCredito: v = l.credito; break;
                case tsAtual: v = l.atual; break;
                // Mean of the opening and closing balances: 100 and 150 give 125. It is rounded
                // before being summed, so the total is one of rounded means.
                case tsMedia: v = Nutil::RoundValor(Decimal::Div(l.anterior + l.atual, Decimal(2))); break;
                default: break;
                }
                // The sign is turned after the balance has been picked, so subtraction works the
                // same for each kind of balance.
                if (diminuir)
                    v = -v;
                TSaldo& s = saldos[l.periodo];
                (dividendo ? s.Dividendo : s.Divisor) += v;
            }
        }
        // An index with no sequence rows is left out of the result.
        if (temSequencia)
            GravarIndice(saldos);
    }
}

// Writes the current index's row, using the position the ind cursor has in CalcularIndices. The
// row is created at the first period with a result to show, so an index without one leaves no row.
void TVornDemonstrativoIndicesCalc::GravarIndice(const QMap<QDate, TSaldo>& saldos)
{
    TnClientDataSet& ind = *curPlanoEspecIndice;
    TnClientDataSet& r = *FcdsIndices;
    const int codigo = ind.FieldByName(QStringLiteral("CODIGOINDICE"))->AsInteger();
    const int tipoResultado = ind.FieldByName(QStringLiteral("TIPORESULTADO"))->AsInteger();
    // Keeps the stored number of decimals between 0 and the scale Decimal can hold.
    const int casas = std::clamp(ind.FieldByName(QStringLiteral("NUMERODECIMAL"))->AsInteger(), 0, Decimal::Escala);
    const bool cloud = Nutil::EhCloud();
    bool criado = false;
    for (auto it = saldos.cbegin(); it != saldos.cend(); ++it) {
        const TSaldo& s = it.value();
        // There is no quotient without a divisor; the period's three fields stay unset, even when
        // the dividend has a value.
        if (s.Divisor.IsZero())
            continue;
        Decimal resultado = Decimal::Div(s.Dividendo, s.Divisor);
        // Scaled before rounding to keep the precision: 1 / 3 with two decimals gives 33.33,
        // whereas rounding first would give 33.
        if (tipoResultado == kPercentual)
            resultado = resultado * Decimal(100);
        resultado = Nutil::RoundValor(resultado, casas);
        // Tested after rounding, so 1 / 1000 with two decimals counts as zero and its period stays
        // blank, dividend and divisor included.
        if (resultado.IsZero())
            continue;
        const auto posicao = FPosicaoPeriodo.constFind(it.key());
        // A balance dated outside the listed period starts has no column and is dropped.
        if (posicao == FPosicaoPeriodo.constEnd())
            continue;
        const TCamposPeriodo& campos = FCamposPeriodo[size_t(*posicao)];
        if (!criado) {
            criado = true;
            r.Append();
            r.FieldByName(QStringLiteral("CodigoIndice"))->SetAsInteger(codigo);
            r.FieldByName(QStringLiteral("DescrIndice"))->SetAsString(ind.FieldByName(QStringLiteral("DESCRINDICE"))->AsString());
            r.FieldByName(QStringLiteral("Observacao"))->SetAsString(ind.FieldByName(QStringLiteral("OBSERVACAO"))->AsString());
            r.FieldByName(QStringLiteral("TipoResult"))->SetAsInteger(tipoResultado);
        }
        campos.dividendo->SetAsDecimal(s.Dividendo);
        campos.divisor->SetAsDecimal(s.Divisor);
        if (cloud)
            campos.resultado->SetAsString(resultado.ToStringBR(2) + (tipoResultado == kPercentual ? QStringLiteral("%") : QString()));
        else
            campos.resultado->SetAsDecimal(resultado);
    }
    // One Post closes the row after its periods are filled; without a kept period there was no
    // Append to close.
    if (criado)
        r.Post();
}

// ---- process

TVornDPDemonstrativoIndices::TVornDPDemonstrativoIndices()
    : FDemonstrativoIndicesCalc(std::make_unique<TVornDemonstrativoIndicesCalc>())
{
    Menu.categoria = QStringLiteral("03 Consultas");
    Menu.caption = QStringLiteral("Demonstração dos Índices");
    Menu.indice = 130;
    CaptionProcesso = Menu.caption;
    using T = TnTipoParam;
    // ValidarDado reads these parameters by alias, so a renamed one must change there too. The
    // default "2" for the grouping is monthly.
    npqPowerParam.Add({
        TnDefParam("pCodigoEmpresa", "", T::LinkConsulta).Dicionario("CodigoEmpresa").Link("VornDCEmpresa", "CodigoEmpresa")
            .Requerido(),
        TnDefParam("pCodigoEstab", "", T::LinkConsulta).Dicionario("CodigoEstab").Link("VornDCEstab", "CodigoEstab")
            .MultiSelecao(),
        TnDefParam("pAgruparPeriodo", "Período", T::Combo, "2").Itens("Diário=1;Mensal=2;Trimestral=3;Semestral=4;Anual=5")
            .Requerido().Hint("Informe como deseja fazer o agrupamento dos saldos"),
        TnDefParam("pDataInicial", "Data Inicial", T::Data).Dicionario("DicData").Requerido(),
        TnDefParam("pDataFinal", "Data Final", T::Data).Dicionario("DicData").Requerido(),
        TnDefParam("pCodigoIndice", "Índices", T::LinkConsulta).Dicionario("CodigoIndice").Link("VornDCPlEspIndice", "CodigoIndice")
            .MultiSelecao(),
        TnDefParam("pCodigoMoeda", "", T::Texto).Dicionario("CODIGOMOEDA"),
        TnDefParam("pFiltroOrigemLcto", "Filtro Origem Lançamentos", T::LinkConsulta).Dicionario("CODIGOORIGLCTOCTB")
            .Link("VornDCOrigemLctoCtb", "CodigoOrigLctoCtb").MultiSelecao(),
    });
}

// Takes out the two objects Executar registers, under the same names, so npqPowerParam no longer
// holds them once the process is being destroyed.
TVornDPDemonstrativoIndices::~TVornDPDemonstrativoIndices()
{
    for (const char* nome : {"cdsIndices", "LstPeriodos"})
        npqPowerParam.RemoverObjeto(QLatin1String(nome));
}

// Adds a print action and its tool button to the form; with no form only the base class's
// configuration runs.
void TVornDPDemonstrativoIndices::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    if (!form)
        return;
    TnAction* imprimir = form->AddAcao(QStringLiteral("actImprimirDemonstrativo"), QStringLiteral("Imprimir Demonstrativo"),
                                       [this](TnAction&) {
                                           // Looked up at click time, so the button does nothing
                                           // while no ActImprimir action exists. The lambda
                                           // captures this, so the process must outlive the
                                           // action.
                                           if (npqPowerParam.FindAction(QStringLiteral("ActImprimir")))
                                               npqPowerParam.ExecutarAction(QStringLiteral("ActImprimir"));
                                       });
    imprimir->Hint = QStringLiteral("Clique aqui para imprimir");
    imprimir->ShortCut = QStringLiteral("Shift+Ctrl+P");
    form->CriarToolButton(imprimir->Name, imprimir->Caption, imprimir->Hint);
}

// Fills FParams from the parameters and throws EnParam, naming the parameter at fault, for the
// first broken rule. Executar works from this copy, so it must be filled beforehand. The date
// rules make the range start exactly on a period boundary, which the period keys depend on.
void TVornDPDemonstrativoIndices::ValidarDado()
{
    TnDMPowerParam::ValidarDado();
    TnpqPowerParam& p = npqPowerParam;
    auto texto = [&](const char* alias) { return p.Param(QLatin1String(alias)).GetAsString().trimmed(); };
    // Empty or non-numeric text becomes 0, which the rules reject for the company and which means
    // no conversion for the currency.
    auto inteiro = [&](const char* alias) { return int(Nutilproduto::TextoParaInt64(texto(alias), 0)); };
    FParams = TIndiceParams{};
    FParams.CodigoEmpresa = inteiro("pCodigoEmpresa");
    FParams.CodigoEstab = texto("pCodigoEstab");
    FParams.DataInicial = p.Param(QStringLiteral("pDataInicial")).GetAsDate();
    FParams.DataFinal = p.Param(QStringLiteral("pDataFinal")).GetAsDate();
    FParams.AgruparPeriodo = inteiro("pAgruparPeriodo");
    FParams.CodigoIndice = texto("pCodigoIndice");
    FParams.FiltroOrigem = texto("pFiltroOrigemLcto");
    FParams.CodigoMoeda = inteiro("pCodigoMoeda");

    const QDate& ini = FParams.DataInicial;
    const QDate& fim = FParams.DataFinal;
    const int agrupar = FParams.AgruparPeriodo;
    const bool temDatas = ini.isValid() && fim.isValid();
    auto mesEm = [](const QDate& d, std::initializer_list<int> meses) { return std::find(meses.begin(), meses.end(), d.month()) != meses.end(); };
    struct Regra { bool quebrada; const char* parametro; const char* mensagem; };
    // The order decides which message appears: missing dates come before the month rules, which an
    // invalid date would also break. A quarterly range from 01/02/2024 stops at the quarterly
    // start rule. A yearly range may end in any month, as long as it is the month's last day.
    const Regra regras[] = {
        {FParams.CodigoEmpresa == 0, "pCodigoEmpresa", "Valor inválido para código da empresa!"},
        {!ini.isValid(), "pDataInicial", "Valor inválido para data inicial!"},
        {!fim.isValid(), "pDataFinal", "Valor inválido para data final!"},
        {temDatas && ini > fim, "pDataFinal", "A data inicial não pode ser maior que a final."},
        {agrupar == agTrimestral && !mesEm(ini, {1, 4, 7, 10}), "pDataInicial",
         "Competência inicial inválida para períodos trimestrais!"},
        {agrupar == agTrimestral && !mesEm(fim, {3, 6, 9, 12}), "pDataFinal",
         "Competência final inválida para períodos trimestrais!"},
        {agrupar == agSemestral && !mesEm(ini, {1, 7}), "pDataInicial", "Competência inicial inválida para períodos semestrais!"},
        {agrupar == agSemestral && !mesEm(fim, {6, 12}), "pDataFinal", "Competência final inválida para períodos semestrais!"},
        {agrupar == agAnual && ini.month() != 1, "pDataInicial",
         "A competência inicial deve correponder ao primeiro dia e mês do ano!"},
        {agrupar != agDiario && ini.day() != 1, "pDataInicial",
         "Competência inicial inválida. O dia informado na competência deve corresponder ao primeiro dia do mês!"},
        {agrupar != agDiario && fim != EndOfTheMonth(fim), "pDataFinal",
         "Competência final inválida. O dia informado na competência deve corresponder ao último dia do mês!"},
    };
    for (const Regra& r : regras)
        if (r.quebrada)
            throw EnParam(QLatin1String(r.parametro), QString::fromUtf8(r.mensagem));
}

// Runs the calculation, then publishes its dataset and period list for the grid.
void TVornDPDemonstrativoIndices::Executar()
{
    TnDMPowerParam::Executar();
    TnFraProgresso* progresso = CriarProgresso();
    progresso->SetProgressoVisivel(2);
    // Hides the progress display on leaving the method, also when the calculation throws.
    const auto esconder = qScopeGuard([progresso] { progresso->SetProgressoVisivel(0); });
    FDemonstrativoIndicesCalc->SetProgresso(progresso);
    FDemonstrativoIndicesCalc->Executar(FParams);
    cdsIndices = FDemonstrativoIndicesCalc->Indices();
    if (Nutil::EhCloud()) {
        TnClientDataSet& copia = *nClientDataSet;
        copia.Close();
        // The columns vary with the chosen periods, so the definitions of an earlier run must go
        // before the new ones are added.
        copia.FieldDefs().clear();
        for (int i = 0; i < cdsIndices->FieldCount(); ++i) {
            TField* f = cdsIndices->Fields(i);
            copia.AddField(f->FieldName(), f->DataType(), f->Size());
        }
        copia.CreateDataSet();
        Nutildb::CopyDataCDS(*cdsIndices, copia);
        // AddField carried over only name, type and size, so captions are copied here. Just the
        // description and the result columns are shown; "TipoResult" doesn't contain "Resultado"
        // and stays hidden.
        for (int i = 0; i < copia.FieldCount(); ++i) {
            TField* f = copia.Fields(i);
            f->DisplayLabel = cdsIndices->Fields(i)->DisplayLabel;
            f->Visible = f->FieldName() == QLatin1String("DescrIndice") || f->FieldName().contains(QLatin1String("Resultado"));
        }
    }
    // Both objects must be registered before actConfigurarCxGrid runs, so that it finds this run's
    // data.
    npqPowerParam.SetObjeto(QStringLiteral("cdsIndices"), cdsIndices);
    npqPowerParam.SetObjeto(QStringLiteral("LstPeriodos"), FDemonstrativoIndicesCalc->Periodos());
    npqPowerParam.ExecutarAction(QStringLiteral("actConfigurarCxGrid"));
}
