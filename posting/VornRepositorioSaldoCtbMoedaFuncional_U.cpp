// Balances in the functional currency of a branch.
#include "VornRepositorioSaldoCtbMoedaFuncional_U.h"

namespace {

// The functional currency of the row's branch at `data` is the requested one (the rule the
// stored currency balances follow), so the entry filter never subtracts what they do not hold.
QString FiltroMoeda(const QString& data, const QString& moeda)
{
    // Among the periods that cover the date, the one that started last decides. With one
    // open-ended period from 2020 and another from 2023, an entry of May 2023 takes the currency
    // of the second. A branch with no covering period gives null, which equals no currency, so its
    // rows drop out. The table must carry the alias X.
    return QStringLiteral(" and (SELECT O.CODIGOMOEDA FROM OPCAOMOEDAFUNCIONAL O WHERE O.CODIGOEMPRESA = X.CODIGOEMPRESA "
                          "AND O.CODIGOESTAB = X.CODIGOESTAB AND O.DATAINICIAL <= X.%1 AND (O.DATAFINAL IS NULL OR "
                          "O.DATAFINAL >= X.%1) ORDER BY O.DATAINICIAL DESC LIMIT 1) = %2")
        .arg(data, moeda);
}

// Normalises the list so that codes can be compared exactly: " zz;;ab" becomes ZZ and AB.
QStringList Origens(const QString& lista)
{
    QStringList r;
    for (const QString& o : lista.split(QLatin1Char(';'))) {
        if (!o.trimmed().isEmpty())
            r << o.trimmed().toUpper();
    }
    return r;
}

} // namespace

QString TVornRepositorioSaldoCtbMoedaFuncional::GetFiltroOrigem(const TnParansSaldoCtb& p)
{
    QDate inicio, fim;
    QString origens;
    PegarFiltroOrigem(p, inicio, fim, origens);
    return origens;
}

// ZZ is the origin that brings ZERAMENTOCTBMOEDA into a reduction; Lados skips that table when the
// list lacks it.
bool TVornRepositorioSaldoCtbMoedaFuncional::TemFiltroOrigemZZ(const TnParansSaldoCtb& p)
{
    return Origens(GetFiltroOrigem(p)).contains(QLatin1String("ZZ"));
}

// Entries take part in a reduction when some origin other than ZZ is listed. A list with ZZ alone
// is false here, and one mixing ZZ with others makes both tests true.
bool TVornRepositorioSaldoCtbMoedaFuncional::TemFiltroOrigemDiferenteZZ(const TnParansSaldoCtb& p)
{
    const QStringList o = Origens(GetFiltroOrigem(p));
    return std::any_of(o.cbegin(), o.cend(), [](const QString& s) { return s != QLatin1String("ZZ"); });
}

// Only the filter's period is applied, as the choice of origin was already made by
// TemFiltroOrigemZZ. Without a filter nothing matches, so nothing is subtracted.
QString TVornRepositorioSaldoCtbMoedaFuncional::GetFiltroExternalData(const TnParansSaldoCtb& p, QVariantMap& params)
{
    QDate inicio, fim;
    QString origens;
    if (!PegarFiltroOrigem(p, inicio, fim, origens))
        return QStringLiteral(" and 1 = 0 ");
    return QStringLiteral(" and DATAZERAMENTO between %1 and %2 ").arg(Param(params, inicio), Param(params, fim));
}

// Builds the selects for one source table. Each record names a debit and a credit account, so the
// table is read twice, once per side: 100 debited to account 10 and credited to 20 gives (10, 100,
// 0) and (20, 0, 100). The result is empty when the origin filter does not concern the table, and
// callers must allow for that.
QString TVornRepositorioSaldoCtbMoedaFuncional::Lados(const TnParansSaldoCtb& p, bool lancamentos, bool comFiltroOrigem,
                                                     TipoPeriodo tipo, QVariantMap& params)
{
    if (comFiltroOrigem && !(lancamentos ? TemFiltroOrigemDiferenteZZ(p) : TemFiltroOrigemZZ(p)))
        return QString();
    const QString tabela = lancamentos ? QStringLiteral("LCTOCTB") : QStringLiteral("ZERAMENTOCTBMOEDA");
    const QString valor = lancamentos ? QStringLiteral("VALORLCTOMOEDA") : QStringLiteral("VALORZERAMENTO");
    const QString data = lancamentos ? QStringLiteral("DATALCTOCTB") : QStringLiteral("DATAZERAMENTO");
    const bool periodo = tipo == Periodo;
    QStringList lados;
    for (const bool debito : {true, false}) {
        const QString coluna = ColunaLado(debito);
        QString lado = QStringLiteral("select %1 as CONTACTB, %2%3%4 from %5 X where CODIGOEMPRESA = %6")
                           .arg(coluna, Filial(p), periodo ? data + QStringLiteral(" as DATASALDO, ") : QString(),
                                SomasLado(debito, valor), tabela, Param(params, p.CodigoEmpresa));
        // The period includes both of its ends, while the previous balance stops before
        // DataInicial, so no day falls into both. The opening date limits just the entries of the
        // previous balance.
        if (periodo)
            lado += QStringLiteral(" and %1 between %2 and %3").arg(data, Param(params, p.DataInicial), Param(params, p.DataFinal));
        else
            lado += QStringLiteral(" and %1 < %2").arg(data, Param(params, p.DataInicial))
                    + (lancamentos ? GetFiltroDataImplSaldoCtb(p, data, params) : QString());
        if (comFiltroOrigem)
            lado += lancamentos ? GetFiltroOrigemLctoCtb(p, params) : GetFiltroExternalData(p, params);
        // Both tables go through the same entry type, branch, description and currency conditions.
        // Records without an account on the side being read are dropped, or they would form a
        // group with a null account.
        lado += GetFiltroEstabInclusion(p, params) + GetFiltroTipoLancamento(p) + GetFiltroHistoricoInclusion(p, params)
                + (lancamentos ? QStringLiteral(" and VALORLCTOMOEDA is not null") : QString())
                + FiltroMoeda(data, Param(params, p.CodigoMoeda)) + GetFiltroContaCtbInclusion(p, coluna, params)
                + QStringLiteral(" and %1 is not null group by %1%2%3")
                      .arg(coluna, p.RelacionarFilial ? QStringLiteral(", CODIGOESTAB") : QString(),
                           periodo ? QStringLiteral(", ") + data : QString());
        lados << lado;
    }
    return lados.join(QLatin1String(" union all "));
}

// Covers the entries alone. With the origin flag set, the SQL stays empty if the filter lists no
// origin other than ZZ.
TnComandoSql TVornRepositorioSaldoCtbMoedaFuncional::GetSqlLctoCtb(const TnParansSaldoCtb& p, bool comFiltroOrigem, TipoPeriodo tipo)
{
    TnComandoSql c;
    c.Sql = Lados(p, true, comFiltroOrigem, tipo, c.Params);
    return c;
}

TnComandoSql TVornRepositorioSaldoCtbMoedaFuncional::GetSqlZeramentoMoedaFuncional(const TnParansSaldoCtb& p, bool comFiltroOrigem,
                                                                                  TipoPeriodo tipo)
{
    TnComandoSql c;
    c.Sql = Lados(p, false, comFiltroOrigem, tipo, c.Params);
    return c;
}

// Adds up the entries and the ZERAMENTOCTBMOEDA records per account, with branch and date when
// asked for. The outer sum is needed because an account can appear on the debit side, on the
// credit side and in both tables, while Reduzir and the readers of the cursor expect one row per
// key.
TnComandoSql TVornRepositorioSaldoCtbMoedaFuncional::Unir(const TnParansSaldoCtb& p, bool comFiltroOrigem, TipoPeriodo tipo)
{
    TnComandoSql c;
    QStringList partes;
    // Both calls bind into the same map, so the second continues the numbering and the two texts
    // can share one statement.
    for (const QString& parte : {Lados(p, true, comFiltroOrigem, tipo, c.Params), Lados(p, false, comFiltroOrigem, tipo, c.Params)}) {
        if (!parte.isEmpty())
            partes << parte;
    }
    if (partes.isEmpty())
        return TnComandoSql();   // an empty origin list: nothing to read
    const QString data = tipo == Periodo ? QStringLiteral("DATASALDO, ") : QString();
    c.Sql = QStringLiteral("select CONTACTB, %1%2%3 from (%4) aliasmssql group by CONTACTB%5%6")
                .arg(Filial(p), data, SomasSaldo(), partes.join(QLatin1String(" union all ")),
                     p.RelacionarFilial ? QStringLiteral(", CODIGOESTAB") : QString(),
                     tipo == Periodo ? QStringLiteral(", DATASALDO") : QString());
    return c;
}

TnComandoSql TVornRepositorioSaldoCtbMoedaFuncional::GetSqlSaldoCtbAnteriorOri(const TnParansSaldoCtb& p, bool comFiltroOrigem)
{
    return Unir(p, comFiltroOrigem, Anterior);
}

TnComandoSql TVornRepositorioSaldoCtbMoedaFuncional::GetSqlLctoCtbAtualOri(const TnParansSaldoCtb& p, bool comFiltroOrigem)
{
    return Unir(p, comFiltroOrigem, Periodo);
}

// Reuses the previous-balance statement with the origin condition switched on, so what is
// subtracted follows the same dates, sides and currency rule.
TnComandoSql TVornRepositorioSaldoCtbMoedaFuncional::GetSqlReduzirOrigemSaldoAnterior(const TnParansSaldoCtb& p)
{
    return GetSqlSaldoCtbAnteriorOri(p, true);
}

// No yearly table is passed, so the whole balance comes from the monthly and daily ones. The
// condition is a function because it runs once per part, binding its own values each time. It
// holds p by reference, which is enough since it is used before this call returns.
TnComandoSql TVornRepositorioSaldoCtbMoedaFuncional::GetSqlSaldoCtbAnterior(const TnParansSaldoCtb& p)
{
    return SaldoAnteriorMensalDiario(p, QStringLiteral("SALDOCTBMOEDAMENSAL"), QStringLiteral("SALDOCTBMOEDA"), [&p](QVariantMap& params) {
        return QStringLiteral(" CODIGOEMPRESA = ") + Param(params, p.CodigoEmpresa) + QStringLiteral(" and CODIGOMOEDA = ")
               + Param(params, p.CodigoMoeda) + GetFiltroTipoLancamento(p) + GetFiltroEstabInclusion(p, params)
               + GetFiltroContaCtbInclusion(p, QStringLiteral("CONTACTB"), params);
    });
}

// Reads the stored daily balances between the two dates, both included. Rows of different entry
// types or branches for the same day are summed into one, unless branches are kept apart.
TnComandoSql TVornRepositorioSaldoCtbMoedaFuncional::GetSqlSaldoCtbAtual(const TnParansSaldoCtb& p)
{
    TnComandoSql c;
    c.Sql = QStringLiteral("select CONTACTB, %1DATASALDO, %2 from SALDOCTBMOEDA where CODIGOEMPRESA = %3 and CODIGOMOEDA = %4"
                           " and DATASALDO between %5 and %6")
                .arg(Filial(p), SomasSaldo(), Param(c.Params, p.CodigoEmpresa), Param(c.Params, p.CodigoMoeda),
                     Param(c.Params, p.DataInicial), Param(c.Params, p.DataFinal))
            + GetFiltroTipoLancamento(p) + GetFiltroEstabInclusion(p, c.Params)
            + GetFiltroContaCtbInclusion(p, QStringLiteral("CONTACTB"), c.Params)
            + QStringLiteral(" group by CONTACTB, %1DATASALDO").arg(Filial(p));
    return c;
}
