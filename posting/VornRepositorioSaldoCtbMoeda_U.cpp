// Balances converted day by day into another currency.
#include "VornRepositorioSaldoCtbMoeda_U.h"

// Builds queries that keep one row per account, branch and day instead of one total, so that each
// day's amount can still be converted at its own rate. Previous balances come either from the
// stored daily rows of SALDOCTB or, summed again, from the entries in LCTOCTB when origin or
// description matters. The reduction reuses the entries query with the origin filter on. Opening
// balances are read apart, row by row with their own currency. Each statement carries its
// parameters in the same TnComandoSql, filled while the text is put together.
TnComandoSql TVornRepositorioSaldoCtbMoeda::GetSqlSaldoCtbAnterior(const TnParansSaldoCtb& p)
{
    TnComandoSql c;
    c.Sql = QStringLiteral("select CONTACTB, CODIGOESTAB, DATASALDO, %1 from SALDOCTB  where CODIGOEMPRESA = %2 and DATASALDO < %3")
                .arg(SomasSaldo(), Param(c.Params, p.CodigoEmpresa), Param(c.Params, p.DataInicial))
            + GetFiltroDataImplSaldoCtb(p, QStringLiteral("DATASALDO"), c.Params) + GetFiltroTipoLancamento(p)
            + GetFiltroEstabInclusion(p, c.Params) + GetFiltroContaCtbInclusion(p, QStringLiteral("CONTACTB"), c.Params)
            + QStringLiteral(" group by CONTACTB, CODIGOESTAB, DATASALDO order by CONTACTB, CODIGOESTAB, DATASALDO");
    return c;
}

TnComandoSql TVornRepositorioSaldoCtbMoeda::GetSqlSaldoCtbAnteriorOri(const TnParansSaldoCtb& p, bool comFiltroOrigem)
{
    TnComandoSql c;
    QStringList lados;
    for (const bool debito : {true, false}) {
        const QString coluna = ColunaLado(debito);
        const QString somas = SomasLado(debito, QStringLiteral("VALORLCTOCTB"));
        QString lado = QStringLiteral("select %1 as CONTACTB, CODIGOESTAB, DATALCTOCTB as DATASALDO, %2 from LCTOCTB "
                                      "where CODIGOEMPRESA = %3 and DATALCTOCTB < %4")
                           .arg(coluna, somas, Param(c.Params, p.CodigoEmpresa), Param(c.Params, p.DataInicial))
                       + GetFiltroDataImplSaldoCtb(p, QStringLiteral("DATALCTOCTB"), c.Params);
        if (comFiltroOrigem)
            lado += GetFiltroOrigemLctoCtb(p, c.Params);
        // The last arg() binds only to the literal before it, so the filter texts joined earlier
        // are not scanned for place markers. The null test drops entries that have no account on
        // this side.
        lado += GetFiltroEstabInclusion(p, c.Params) + GetFiltroTipoLancamento(p) + GetFiltroHistoricoInclusion(p, c.Params)
                + GetFiltroContaCtbInclusion(p, coluna, c.Params)
                + QStringLiteral(" and %1 is not null  group by %1, CODIGOESTAB, DATALCTOCTB ").arg(coluna);
        lados << lado;
    }
    // An account debited and credited on the same day arrives as two inner rows, one per side, and
    // leaves as one.
    c.Sql = QStringLiteral("select CONTACTB, CODIGOESTAB, DATASALDO, %1 from (%2) aliasmssql group by CONTACTB, CODIGOESTAB, DATASALDO")
                .arg(SomasSaldo(), lados.join(QLatin1String(" union all ")));
    return c;
}

void TVornRepositorioSaldoCtbMoeda::ReduzirLctoCtbAnteriorOri(TnClientDataSet& cursor, const TnParansSaldoCtb& p)
{
    // The key names are the outer group by's columns, so a key occurs at most once in the query;
    // change both together.
    Reduzir(cursor, GetSqlSaldoCtbAnteriorOri(p, true),
            {QStringLiteral("CONTACTB"), QStringLiteral("CODIGOESTAB"), QStringLiteral("DATASALDO")});
}

TnComandoSql TVornRepositorioSaldoCtbMoeda::GetSqlImpSaldoCtb(const TnParansSaldoCtb& p)
{
    TnComandoSql c;
    // No date condition and no sums here: the rows go out as stored, with NATUREZASALDO beside the
    // value.
    c.Sql = QStringLiteral("select CODIGOESTAB, CODIGOMOEDA, CONTACTB, DATASALDO, NATUREZASALDO, VALORSALDO from IMPLSALDOCTB "
                           "where CODIGOEMPRESA = %1").arg(Param(c.Params, p.CodigoEmpresa))
            + GetFiltroEstabInclusion(p, c.Params) + GetFiltroContaCtbInclusion(p, QStringLiteral("CONTACTB"), c.Params)
            + GetFiltroTipoLancamento(p) + QStringLiteral(" order by CODIGOESTAB, CODIGOMOEDA, CONTACTB");
    return c;
}

Nutildb::TnResultadoSQL TVornRepositorioSaldoCtbMoeda::CriarMovImpSaldoCtb(const TnParansSaldoCtb& p)
{
    return Abrir(GetSqlImpSaldoCtb(p));
}
