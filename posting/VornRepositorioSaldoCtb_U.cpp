// Balances in national currency.
#include "VornRepositorioSaldoCtb_U.h"

#include <QDate>

namespace {
// 2024-03-15 gives 2024-03-01. An invalid date gives an invalid date, since its year and month
// read as 0.
QDate PrimeiroDia(const QDate& d)
{
    return QDate(d.year(), d.month(), 1);
}
} // namespace

// Calls `onde` once per side, because the account filter has to name that side's column;
// parameters the callback adds are therefore added for both sides. The callback's text must begin
// with "where" and hold at least one condition, as " and ... is not null" follows it directly.
QString TVornRepositorioSaldoCtb::LadosLancamento(const TnParansSaldoCtb& p,
                                                  const std::function<QString(const QString& coluna)>& onde)
{
    const QString valor = QStringLiteral("VALORLCTOCTB");
    // Must agree with what Filial(p) puts in the select: a branch column selected but not grouped
    // would be refused by the database.
    const QString grupo = p.RelacionarFilial ? QStringLiteral(", CODIGOESTAB") : QString();
    QStringList lados;
    for (const bool debito : {true, false}) {
        const QString coluna = ColunaLado(debito);
        const QString somas = SomasLado(debito, valor);
        lados << QStringLiteral("select %1 as CONTACTB, %2%3 from LCTOCTB %4 and %1 is not null group by %1%5")
                     .arg(coluna, Filial(p), somas, onde(coluna), grupo);
    }
    return lados.join(QLatin1String(" union all "));
}

TnComandoSql TVornRepositorioSaldoCtb::GetSqlSaldoCtbAnterior(const TnParansSaldoCtb& p)
{
    return SaldoAnteriorMensalDiario(
        p, QStringLiteral("SALDOCTBMENSAL"), QStringLiteral("SALDOCTB"),
        [&p](QVariantMap& params) {
            // Conditions only, without "where" and without dates. They are written once for the
            // monthly, daily and yearly tables, so they may name only columns that these tables
            // share.
            return QStringLiteral("CODIGOEMPRESA = ") + Param(params, p.CodigoEmpresa) + GetFiltroTipoLancamento(p)
                   + GetFiltroEstabInclusion(p, params) + GetFiltroContaCtbInclusion(p, QStringLiteral("CONTACTB"), params);
        },
        QStringLiteral("SALDOCTBANUAL"));
}

QString TVornRepositorioSaldoCtb::SqlLctoCtbAnterior(const TnParansSaldoCtb& p, QVariantMap& params)
{
    return LadosLancamento(p, [&](const QString& coluna) {
        // For 2024-03-15 the range is 2024-03-01 to 2024-03-14. On the first of a month the end
        // falls before the start and no entry matches.
        return QStringLiteral("where CODIGOEMPRESA = ") + Param(params, p.CodigoEmpresa)
               + QStringLiteral(" and DATALCTOCTB between ") + Param(params, PrimeiroDia(p.DataInicial))
               + QStringLiteral(" and ") + Param(params, p.DataInicial.addDays(-1)) + GetFiltroEstabInclusion(p, params)
               + GetFiltroTipoLancamento(p) + GetFiltroHistoricoInclusion(p, params)
               + GetFiltroContaCtbInclusion(p, coluna, params);
    });
}

TnComandoSql TVornRepositorioSaldoCtb::GetSqlLctoCtbAnterior(const TnParansSaldoCtb& p)
{
    TnComandoSql c;
    c.Sql = SqlLctoCtbAnterior(p, c.Params);
    return c;
}

// The flag has no effect here: neither part gets an origin condition. The entries selected by
// origin come from GetSqlReduzirOrigemSaldoAnterior instead.
TnComandoSql TVornRepositorioSaldoCtb::GetSqlSaldoCtbAnteriorOri(const TnParansSaldoCtb& p, bool)
{
    TnComandoSql c;
    QStringList partes{ParteMensal(p, QStringLiteral("SALDOCTBMENSALHIST"), [&p](QVariantMap& params) {
        return QStringLiteral("CODIGOEMPRESA = ") + Param(params, p.CodigoEmpresa) + GetFiltroEstabInclusion(p, params)
               + GetFiltroTipoLancamento(p) + GetFiltroHistoricoInclusion(p, params)
               + GetFiltroContaCtbInclusion(p, QStringLiteral("CONTACTB"), params);
    }, c.Params)};
    // The monthly table cannot give part of a month, so the entries supply the days already gone
    // in DataInicial's month. With DataInicial on day one there are none, and the part is left
    // out.
    if (!CompetenciaEhDiaPrimeiro(p.DataInicial))
        partes << SqlLctoCtbAnterior(p, c.Params);
    c.Sql = Envolver(p, partes);
    return c;
}

TnComandoSql TVornRepositorioSaldoCtb::GetSqlSaldoCtbAtual(const TnParansSaldoCtb& p)
{
    TnComandoSql c;
    const QString lista = GetListaClassificacao(p, c.Params);
    // A classification list and the account filter exclude each other: with a list the join to
    // PLANOESPEC picks the accounts, without one the account filter below does.
    const QString join = lista.isEmpty() ? QString()
                                         : QStringLiteral("JOIN PLANOESPEC P ON (S.CODIGOEMPRESA = P.CODIGOEMPRESA AND "
                                                          "S.CONTACTB = P.CONTACTB AND P.CLASSIFCONTA IN %1) ").arg(lista);
    c.Sql = QStringLiteral("select S.CONTACTB, %1S.DATASALDO, %2, %3 from SALDOCTB S %4where S.CODIGOEMPRESA = %5"
                           " and S.DATASALDO between %6 and %7")
                .arg(Filial(p, QStringLiteral("S.")), Soma(QStringLiteral("S.VALORDEB"), QStringLiteral("VALORDEB")),
                     Soma(QStringLiteral("S.VALORCRED"), QStringLiteral("VALORCRED")), join, Param(c.Params, p.CodigoEmpresa),
                     Param(c.Params, p.DataInicial), Param(c.Params, p.DataFinal));
    c.Sql += GetFiltroTipoLancamento(p) + GetFiltroEstabInclusion(p, c.Params, QStringLiteral("S.CODIGOESTAB"));
    if (lista.isEmpty())
        c.Sql += GetFiltroContaCtbInclusion(p, QStringLiteral("S.CONTACTB"), c.Params);
    c.Sql += QStringLiteral(" group by S.CONTACTB, %1S.DATASALDO").arg(Filial(p, QStringLiteral("S.")));
    return c;
}

TnComandoSql TVornRepositorioSaldoCtb::GetSqlLctoCtbAtualOri(const TnParansSaldoCtb& p, bool comFiltroOrigem)
{
    TnComandoSql c;
    // Built once, before the loop, and its text is used in both sides. That works because
    // parameters are kept by name in the map, not by position.
    const QString lista = GetListaClassificacao(p, c.Params);
    QStringList lados;
    for (const bool debito : {true, false}) {
        // The alias is needed because PLANOESPEC, when joined, also has CONTACTB and
        // CODIGOEMPRESA.
        const QString coluna = ColunaLado(debito, QStringLiteral("L."));
        const QString somas = SomasLado(debito, QStringLiteral("L.VALORLCTOCTB"));
        QString lado = QStringLiteral("select %1 as CONTACTB, %2L.DATALCTOCTB as DATASALDO, %3 from LCTOCTB L ")
                           .arg(coluna, Filial(p, QStringLiteral("L.")), somas);
        // Joined on the side's own account, so an entry whose debit account is in the list and
        // whose credit account is not counts on the debit side only.
        if (!lista.isEmpty())
            lado += QStringLiteral("join PLANOESPEC P ON (L.CODIGOEMPRESA = P.CODIGOEMPRESA AND %1 = P.CONTACTB AND "
                                   "P.CLASSIFCONTA IN %2) ").arg(coluna, lista);
        lado += QStringLiteral("where L.CODIGOEMPRESA = %1 and L.DATALCTOCTB between %2 and %3")
                    .arg(Param(c.Params, p.CodigoEmpresa), Param(c.Params, p.DataInicial), Param(c.Params, p.DataFinal));
        if (comFiltroOrigem)
            lado += GetFiltroOrigemLctoCtb(p, c.Params);
        lado += GetFiltroEstabInclusion(p, c.Params, QStringLiteral("L.CODIGOESTAB")) + GetFiltroTipoLancamento(p)
                + GetFiltroHistoricoInclusion(p, c.Params);
        if (lista.isEmpty())
            lado += GetFiltroContaCtbInclusion(p, coluna, c.Params);
        lado += QStringLiteral(" and %1 is not null group by %1, %2L.DATALCTOCTB").arg(coluna, Filial(p, QStringLiteral("L.")));
        lados << lado;
    }
    // Brings the two sides together per account and day, with the branch when asked for. The
    // derived table needs its alias: SQL Server rejects one without it.
    c.Sql = QStringLiteral("select CONTACTB, %1DATASALDO, %2 from( %3 ) aliasmssql group by CONTACTB, %1DATASALDO")
                .arg(Filial(p), SomasSaldo(), lados.join(QLatin1String(" union all ")));
    return c;
}

TnComandoSql TVornRepositorioSaldoCtb::GetSqlReduzirOrigemSaldoAnterior(const TnParansSaldoCtb& p)
{
    TnComandoSql c;
    const QString lados = LadosLancamento(p, [&](const QString& coluna) {
        // There is no lower date limit: entries of the chosen origins count from the first one on,
        // to match a previous balance that is also cumulative. The lambda writes to c.Params by
        // reference, so text and parameters end up in the same command.
        return QStringLiteral("where CODIGOEMPRESA = ") + Param(c.Params, p.CodigoEmpresa) + QStringLiteral(" and DATALCTOCTB < ")
               + Param(c.Params, p.DataInicial) + GetFiltroOrigemLctoCtb(p, c.Params) + GetFiltroEstabInclusion(p, c.Params)
               + GetFiltroTipoLancamento(p) + GetFiltroHistoricoInclusion(p, c.Params)
               + GetFiltroContaCtbInclusion(p, coluna, c.Params);
    });
    c.Sql = QStringLiteral("select CONTACTB, %1%2 from (%3) aliasmssql%4").arg(Filial(p), SomasSaldo(), lados, Grupo(p));
    return c;
}
