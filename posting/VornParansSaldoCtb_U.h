// Records of the balance repositories: the parameters of a balance request (company, branches,
// period, currency, account and description filters, entry filter), the SQL statement a
// repository builds, and the field maps of the balance and chart cursors.
#pragma once

#include "host/data/NClientDataSet_U.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

// Balance type of the host: which entry types a balance reads (0 corporate, 1 tax), or one
// entry type alone (the engine's hidden pTipoLancamento), over the whole chart.
enum class TnTipoSaldoCtb : quint8 { Societario = 0, Fiscal = 1, SomenteLN = 2, SomenteLS = 3, SomenteLF = 4 };
// Whether the balance statements read the type (the others read nothing).
inline bool TipoSaldoCtbValido(TnTipoSaldoCtb t) { return quint8(t) <= quint8(TnTipoSaldoCtb::SomenteLF); }

// Date grouping of the host's balance requests (read by the balance engine, not by the repositories).
enum class TTipoAgrupamento : quint8 { Nenhum = 0, Diario = 1, Mensal = 2 };

struct TnParansSaldoCtb
{
    TnTipoSaldoCtb TipoSaldoCtb = TnTipoSaldoCtb::Societario;
    int CodigoEmpresa = 0;
    QString CodigoEstab;            // inclusion syntax; empty = all branches
    QDate DataInicial;
    QDate DataFinal;
    int CodigoMoeda = 0;            // functional-currency repository only
    QString ContaCtb;               // inclusion syntax, chart cursor
    QString ContaCtbInclusion;      // inclusion syntax, balance and movement statements
    QString ClassifConta;           // inclusion syntax, chart cursor
    QString CodigoHistCtb;          // inclusion syntax; empty or "-1" = none
    bool RelacionarFilial = false;  // cursors per branch
    TTipoAgrupamento TipoAgrupamento = TTipoAgrupamento::Nenhum;
    bool ConsiderarFiltroLctoCtb = false;
    QString FiltroLctoAtivo;        // origins to leave out over DataInicial..DataFinal; replaces the user's filter
    QDate DataImplSaldoCtb;         // opening date of another currency; null = none
    bool ConsiderarEntraBalanco = false;
    bool TotalizarSintetica = false;
    bool PossuiContaCalculada = false;
    int CodigoIdioma = 0;           // 0 = the chart's own description
    QString FiltroClassificacao;    // "'1.1.01', '1.1.02'": restricts the national period movement
};

// A statement with its bound parameters; an empty text means "nothing to read".
struct TnComandoSql
{
    QString Sql;
    QVariantMap Params;
    bool Vazio() const { return Sql.isEmpty(); }
};

// Fields of a balance or movement cursor, bound by name (CODIGOESTAB and DATASALDO may be absent).
struct TnMapMovSaldoCtb
{
    explicit TnMapMovSaldoCtb(const TnClientDataSet& ds);
    TField* CONTACTB = nullptr;
    TField* CODIGOESTAB = nullptr;
    TField* DATASALDO = nullptr;
    TField* VALORDEB = nullptr;
    TField* VALORCRED = nullptr;
};

// Fields of the chart cursor, bound by name.
struct TnMapPlanoEspec
{
    explicit TnMapPlanoEspec(const TnClientDataSet& ds);
    TField* CONTACTB = nullptr;
    TField* TIPOCONTA = nullptr;
    TField* CLASSIFCONTA = nullptr;
    TField* DESCRCONTA = nullptr;
    TField* TIPOCONTACALC = nullptr;
    TField* APELIDOCONTA = nullptr;
};
