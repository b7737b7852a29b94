// Managerial closing: the checks of a base date, the balances of the managerial engine per
// branch and currency, and the closing rows of the result accounts written in one transaction.
#include "core/processing/VornDPZeramentoLctoGer_U.h"

#include "core/processing/VornZeramentoLctoCtbBase_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/NFieldMapper_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NUtilCtb_U.h"
#include "host/product/Nutilproduto_U.h"

namespace {

// Closes the managerial balances of result accounts by storing, for each one, a row of the
// opposite nature. ValidarDado turns the parameters into fields and refuses a date that already
// has rows; Executar relies on those fields, so it must run afterwards. Within one transaction,
// GerarSaldo runs a separate balance engine and leaves cdsSaldoContasCtb pointing at its filtered
// result, which GravarZeramento then reads and inserts. Without the functional currency this pair
// runs once; with it, once per branch and currency found in OPCAOMOEDAFUNCIONAL. An exception
// caught in Executar rolls back the rows of earlier passes too.
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kDataBase = QStringLiteral("pDataBase");
const QString kMoedaFuncional = QStringLiteral("pMoedaFuncional");
const QString kEstab = QStringLiteral("pCodigoEstab");

// Columns of the managerial engine's result.
struct TMapSaldoGer : TnFieldMap
{
    TnCampoMapa CODIGOESTAB{this, "CODIGOESTAB"};
    TnCampoMapa CODIGOCENTROCUSTO{this, "CODIGOCENTROCUSTO"};
    TnCampoMapa CONTACTB{this, "CONTACTB"};
    TnCampoMapa CLASSIFCONTA{this, "CLASSIFCONTA"};
    TnCampoMapa SALDOATUAL{this, "SALDOATUAL"};
};

// The duplicate check in ValidarDado uses this name, while GravarZeramento spells both tables out
// in its insert statements, so a change of table has to be made in both places.
QString Tabela(bool moedaFuncional)
{
    return moedaFuncional ? QStringLiteral("ZERAMENTOGERMOEDA") : QStringLiteral("ZERAMENTOGER");
}

// Where the user finds a menu action ("Configurações \ Optante pela Moeda Funcional").
QString CaminhoMenu(const QString& acao)
{
    const TnAction* a = Nutilaction::AcoesMenu().Find(acao);
    if (!a)
        return acao;
    QStringList partes;
    for (const QString& s : a->Category.split(QLatin1Char('\\'), Qt::SkipEmptyParts))
        partes << Nutilaction::CaptionCategoria(s);
    partes << a->Caption;
    return partes.join(QStringLiteral(" \\ "));
}

} // namespace

TVornDPZeramentoLctoGer::TVornDPZeramentoLctoGer()
{
    CaptionProcesso = QStringLiteral("Zeramento dos Saldos Gerenciais");
    Menu.categoria = QStringLiteral("05 Utilitários\\105 Zeramento");
    Menu.caption = QStringLiteral("Zeramento dos Saldos Gerenciais");
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(kEmpresa, QString(), T::Texto).Dicionario(QStringLiteral("CodigoEmpresa")).Requerido(),
        TnDefParam(kDataBase, QStringLiteral("Data Base"), T::Data).Requerido(),
        TnDefParam(kMoedaFuncional, QStringLiteral("Moeda Funcional"), T::SimNao, QStringLiteral("0"))
            .Dicionario(QStringLiteral("DICSIMNAO"))
            .Hint(QStringLiteral("Informe se deseja realizar o zeramento para a moeda funcional")),
        TnDefParam(kEstab, QString(), T::MultiSelecao).Dicionario(QStringLiteral("CODIGOESTAB")).MultiSelecao(),
    });
    SetMsgExibir(true);
}

TVornDPZeramentoLctoGer::~TVornDPZeramentoLctoGer() = default;

// A zero balance counts as positive. With group nature 1, a balance of 250 gives {-1, 250} and
// -250 gives {1, 250}; with group nature -1 the same balances give {1, 250} and {-1, 250}. Any
// other nature falls through with the balance still signed, which is why GravarZeramento rejects
// such a group before calling.
std::pair<int, Decimal> TVornDPZeramentoLctoGer::NaturezaValor(int naturezaGrupo, const Decimal& saldo)
{
    const bool positivo = saldo >= Decimal();
    const Decimal valor = positivo ? saldo : -saldo;
    if (naturezaGrupo == 1)
        return {positivo ? -1 : 1, valor};
    if (naturezaGrupo == -1)
        return {positivo ? 1 : -1, valor};
    return {naturezaGrupo, saldo};
}

// Fills the fields that Executar, GerarSaldo and GravarZeramento read. The currency flag has to be
// read before the duplicate check because it picks the table to count in: a closing in
// ZERAMENTOGER does not block one in ZERAMENTOGERMOEDA for the same date.
void TVornDPZeramentoLctoGer::ValidarDado()
{
    TnDMPowerParam::ValidarDado();
    bool ok = false;
    FCodigoEmpresa = npqPowerParam.Param(kEmpresa).GetAsString().trimmed().toInt(&ok);
    if (!ok)
        FCodigoEmpresa = -1;
    FDataBase = npqPowerParam.Param(kDataBase).GetAsDate();
    FCodigoEstab = npqPowerParam.Param(kEstab).GetAsString().trimmed();
    FMoedaFuncional = npqPowerParam.Param(kMoedaFuncional).GetAsString().trimmed() == QLatin1String("1");
    VornZeramento::ChecarExercicio(FCodigoEmpresa, FDataBase);
    QVariantMap params{{QStringLiteral("pCodigoEmpresa"), FCodigoEmpresa}, {QStringLiteral("pDataBase"), FDataBase}};
    const QString estab = Nutilinclusao::FilterInterval(FCodigoEstab, QStringLiteral("CODIGOESTAB"), params);
    const auto cur = ConexaoHost().ExecuteQuery(QStringLiteral("select count(*) from ") + Tabela(FMoedaFuncional)
                                                    + QStringLiteral(" where CODIGOEMPRESA = :pCodigoEmpresa "
                                                                     "and DATAZERAGER = :pDataBase")
                                                    + estab,
                                                params);
    if (cur->Next() && cur->Value(0).toInt() > 0)
        throw Exception(QStringLiteral("Já existe um zeramento gerencial para esta Empresa, Filial e Data Base! Faça o "
                                       "cancelamento do zeramento anterior para refazê-lo."));
}

// A std::exception raised once the transaction has started ends here as an error message and does
// not reach the caller, so the clean-up after the catch still runs.
void TVornDPZeramentoLctoGer::Executar()
{
    TnDMPowerParam::Executar();
    TnFraProgresso* progresso = CriarProgresso();
    progresso->SetProgressoVisivel(2);
    FTotalRegistros = 0;
    ControleCTB().SetCodigoEmpresa(FCodigoEmpresa);
    TnDMConexao& con = ConexaoHost();
    con.StartTransaction(1, true);
    try {
        const QVariantList naturezas = Nutilproduto::PegarLinha(
            QStringLiteral("select NATURGRUPO1, NATURGRUPO2, NATURGRUPO3, NATURGRUPO4, NATURGRUPO5, NATURGRUPO6, NATURGRUPO7, "
                           "NATURGRUPO8, NATURGRUPO9 from CFGCENTROCUSTO where CODIGOEMPRESA = ?"),
            {FCodigoEmpresa});
        // NATURGRUPO1 to NATURGRUPO9 land in indexes 0 to 8. If fewer values come back, the
        // remaining positions are set to 0, which GravarZeramento treats as not configured, so
        // nothing from an earlier run survives.
        for (int i = 0; i < 9; ++i)
            FNaturezaCentroCusto[size_t(i)] = i < naturezas.size() ? int(Nutilproduto::ParaInt64(naturezas.at(i))) : 0;
        if (!FMoedaFuncional) {
            GerarSaldo(FCodigoEstab, 0);
            GravarZeramento();
        } else {
            curEstabMoedaFunc.clear();
            QVariantMap params{{QStringLiteral("pCodigoEmpresa"), FCodigoEmpresa}, {QStringLiteral("pDataBase"), FDataBase}};
            const QString estab = Nutilinclusao::FilterInterval(FCodigoEstab, QStringLiteral("O.CODIGOESTAB"), params);
            {
                // An option counts when the base date lies between its start and end, and a null
                // end date leaves it open. Grouping yields one row per branch and currency, so
                // overlapping periods in the same currency do not close a branch twice. The list
                // is filled completely before the loop because FiltroEstabMoeda looks at its size.
                const auto cur = con.ExecuteQuery(
                    QStringLiteral("select O.CODIGOESTAB, O.CODIGOMOEDA from OPCAOMOEDAFUNCIONAL O where O.CODIGOEMPRESA = "
                                   ":pCodigoEmpresa ")
                        + estab
                        + QStringLiteral(" and O.DATAINICIAL <= :pDataBase and (O.DATAFINAL >= :pDataBase or O.DATAFINAL is "
                                         "null) group by O.CODIGOESTAB, O.CODIGOMOEDA order by O.CODIGOESTAB"),
                    params);
                while (cur->Next())
                    curEstabMoedaFunc.push_back({cur->Value(0).toInt(), cur->Value(1).toInt()});
            }
            if (curEstabMoedaFunc.empty())
                throw EnParam(kMoedaFuncional,
                              QStringLiteral("A empresa/filial não é optante pela moeda funcional no período! Verifique a opção: ")
                                  + CaminhoMenu(QStringLiteral("actTVornDMOpcaoMoedaFuncional")));
            // cdsSaldoContasCtb is replaced on each turn, so a balance result has to be written
            // before the next one is calculated.
            for (const TMapEstabMoeda& linha : curEstabMoedaFunc) {
                GerarSaldo(FiltroEstabMoeda(linha.CODIGOESTAB), linha.CODIGOMOEDA);
                GravarZeramento();
            }
        }
        Msg(ntmSucesso, QStringLiteral("Processo concluído! Registros inseridos na tabela de zeramento: %1").arg(FTotalRegistros));
        con.Commit(1);
    } catch (const std::exception& e) {
        // A rollback that itself fails is swallowed so that the message below still reports the
        // first error.
        try {
            con.RollBack(1);
        } catch (...) {
        }
        Msg(ntmErro, QStringLiteral("Não foi possivel efetuar o zeramento! ") + VornZeramento::MensagemDe(e));
    }
    // The dataset belongs to the engine, so the borrowed pointer is dropped before the engine is
    // destroyed.
    cdsSaldoContasCtb = nullptr;
    FDMGerarSaldo.reset();
    curEstabMoedaFunc.clear();
    progresso->SetProgressoVisivel(0);
}

// Suppose branches 1 to 4 are chosen and only 1 and 3 have an option, with one currency each:
// branch 1 gets "1;2;4" and branch 3 gets "3", so each chosen branch is closed in a single pass.
QString TVornDPZeramentoLctoGer::FiltroEstabMoeda(int codigoEstab)
{
    if (codigoEstab != 1)
        return QString::number(codigoEstab);
    if (curEstabMoedaFunc.size() < 2)
        return FCodigoEstab;
    // the chosen branches without an option on the base date close with branch 1
    QVariantMap params{{QStringLiteral("pCodigoEmpresa"), FCodigoEmpresa}, {QStringLiteral("pDataBase"), FDataBase}};
    const QString estab = Nutilinclusao::FilterInterval(FCodigoEstab, QStringLiteral("E.CODIGOESTAB"), params);
    const auto cur = ConexaoHost().ExecuteQuery(
        QStringLiteral("select E.CODIGOESTAB from ESTAB E where E.CODIGOEMPRESA = :pCodigoEmpresa ") + estab
            + QStringLiteral(" and not exists ( select 1 from OPCAOMOEDAFUNCIONAL O where O.CODIGOEMPRESA = E.CODIGOEMPRESA "
                             "and O.CODIGOESTAB = E.CODIGOESTAB and O.DATAINICIAL <= :pDataBase "
                             "and (O.DATAFINAL >= :pDataBase or O.DATAFINAL is null))"),
        params);
    // Branch 1 is put in by hand: it has an option on the base date, or it would not be in the
    // list, so the not exists condition leaves it out of the query.
    QString filtro = QStringLiteral("1");
    while (cur->Next())
        filtro += QLatin1Char(';') + cur->Value(0).toString();
    return filtro;
}

// The engine is created on the first pass and kept until Executar ends, so the currency loop runs
// the same object again with another branch filter and currency. Because it is reused, its
// parameters go back to their defaults before the list below overrides them.
void TVornDPZeramentoLctoGer::GerarSaldo(const QString& filtroEstab, int codigoMoeda)
{
    if (!FDMGerarSaldo) {
        // a private engine: one the user keeps open elsewhere is neither reused nor freed
        FDMGerarSaldo.reset(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TVornDPGerarSaldoGerIndividual")));
        if (!FDMGerarSaldo)
            throw Exception(QStringLiteral("O cálculo de saldos gerenciais não está disponível."));
    }
    TnDMPowerParam& dp = *FDMGerarSaldo;
    // every other parameter at its default (the user's saved values are left alone)
    dp.npqPowerParam.RestaurarPadroes();
    const QString data = FDataBase.toString(QStringLiteral("dd/MM/yyyy"));
    const std::pair<const char*, QString> params[] = {
        {"pCodigoEmpresa", QString::number(FCodigoEmpresa)},
        {"pCodigoEstab", filtroEstab},
        {"pCodigoCentroCusto", QStringLiteral(" ")},
        {"pClassifCentroCusto", QStringLiteral(" ")},
        {"pContaCtb", QStringLiteral(" ")},
        {"pClassifContaCtb", QStringLiteral(" ")},
        {"pDataInicial", data},
        {"pDataFinal", data},
        {"pCodigoMoeda", QString::number(codigoMoeda)},
        {"pRelacionarEstab", QStringLiteral("1")},
        {"pTipoAgruparData", QStringLiteral("0")},
        {"pTipoMesclarPlano", QStringLiteral("1")},
        {"pConsiderarFiltroLctoCtb", QStringLiteral("0")},
        {"pListarContasMovimentoZero", QStringLiteral("1")},
        {"pListarSinteticasSemAnaliticas", QStringLiteral("0")},
    };
    for (const auto& [alias, valor] : params)
        dp.npqPowerParam.Param(QLatin1String(alias)).SetValue(valor);
    // If the engine throws, the pointer stays null instead of referring to the previous pass's
    // result.
    cdsSaldoContasCtb = nullptr;
    dp.Executar();
    cdsSaldoContasCtb = dp.nClientDataSet.get();
    // detail rows of a branch only (totals have no cost centre or no account)
    cdsSaldoContasCtb->SetFilter(
        QStringLiteral("CODIGOESTAB <> 0 and SALDOATUAL <> 0 and CODIGOCENTROCUSTO IS NOT NULL and CONTACTB IS NOT NULL"));
    cdsSaldoContasCtb->SetFiltered(true);
}

// Must follow GerarSaldo, which sets the dataset walked here. Both inserts take the same seven
// parameters, and only ZERAMENTOGER has the extra ORIGEMDADO, fixed at 1, so the loop can fill
// them without knowing which table is in use.
void TVornDPZeramentoLctoGer::GravarZeramento()
{
    nSQLDataSet.SetCommandText(
        FMoedaFuncional
            ? QStringLiteral("insert into ZERAMENTOGERMOEDA (CODIGOEMPRESA, CODIGOESTAB, DATAZERAGER, CODIGOCENTROCUSTO, CONTACTB, "
                             "NATURLCTOGER, VALORZERAGER) values (:pCodigoEmpresa, :pCodigoEstab, :pDataZeraGer, "
                             ":pCodigoCentroCusto, :pContaCtb, :pNaturLctoGer, :pValorZeraGer) ")
            : QStringLiteral("insert into ZERAMENTOGER (CODIGOEMPRESA, CODIGOESTAB, DATAZERAGER, CODIGOCENTROCUSTO, CONTACTB, "
                             "NATURLCTOGER, VALORZERAGER, ORIGEMDADO) values (:pCodigoEmpresa, :pCodigoEstab, :pDataZeraGer, "
                             ":pCodigoCentroCusto, :pContaCtb, :pNaturLctoGer, :pValorZeraGer, 1) "));
    TnClientDataSet& ds = *cdsSaldoContasCtb;
    const auto map = TnFieldMapper::Mapear<TMapSaldoGer>(ds);
    TnFraProgresso* progresso = Progresso();
    progresso->SetProgressoParcial(ds.RecordCount(), QStringLiteral("Executando rotina de zeramento... "));
    TnUtilCtb& ctb = ControleCTB();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        progresso->IncProgressoParcial();
        const qint64 conta = qRound64(map->CONTACTB->AsFloat());
        // This test comes before the one on the nature, so a group without a configured nature
        // stops the run only if it holds a type 3 account with a balance.
        if (ctb.TipoGrupoConta(conta) != 3)
            continue;
        const QString classif = map->CLASSIFCONTA->AsString().trimmed();
        const QChar c = classif.isEmpty() ? QChar() : classif.at(0);
        // The first character of the classification picks the group: "3.1.02" gives 3 and reads
        // index 2. An empty classification, or one starting with anything other than 1 to 9, falls
        // back to group 1, which keeps the index within the nine positions of the array.
        const int grupo = c >= u'1' && c <= u'9' ? c.digitValue() : 1;
        const int naturezaGrupo = FNaturezaCentroCusto[size_t(grupo - 1)];
        // a row without a side would not zero anything (and the table refuses it)
        if (naturezaGrupo != 1 && naturezaGrupo != -1)
            throw Exception(QStringLiteral("A natureza do grupo %1 não está configurada (débito ou crédito) na configuração "
                                           "dos centros de custo da empresa %2.")
                                .arg(grupo)
                                .arg(FCodigoEmpresa));
        const auto [natureza, valor] = NaturezaValor(naturezaGrupo, map->SALDOATUAL->AsDecimal());
        nSQLDataSet.ParamByName(QStringLiteral("pCodigoEmpresa")).SetAsInteger(FCodigoEmpresa);
        nSQLDataSet.ParamByName(QStringLiteral("pCodigoEstab")).SetAsInteger(map->CODIGOESTAB->AsInteger());
        nSQLDataSet.ParamByName(QStringLiteral("pDataZeraGer")).SetAsDate(FDataBase);
        nSQLDataSet.ParamByName(QStringLiteral("pCodigoCentroCusto")).SetAsInteger(qRound64(map->CODIGOCENTROCUSTO->AsFloat()));
        nSQLDataSet.ParamByName(QStringLiteral("pContaCtb")).SetAsInteger(conta);
        nSQLDataSet.ParamByName(QStringLiteral("pNaturLctoGer")).SetAsInteger(natureza);
        nSQLDataSet.ParamByName(QStringLiteral("pValorZeraGer")).SetValue(valor.ToVariant());
        nSQLDataSet.Conexao().ExecuteDirect(nSQLDataSet.CommandText(), nSQLDataSet.Params().Valores());
        // Adds up over all the passes; Executar resets it once at the start, so the final message
        // shows the total of the run.
        ++FTotalRegistros;
    }
}
