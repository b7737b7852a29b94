// Common part of the balance repositories.
#include "VornRepositorioSaldoCtbBase_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/Field_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/product/Vornsfuncoes_U.h"

#include <QRegularExpression>

#include <unordered_set>

namespace {

// Builds the SQL for account balances and runs it, leaving to subclasses the statements that
// depend on where the balances are stored. The static helpers return SQL fragments and put their
// values into one parameter map that travels with the statement, so fragments can be joined freely
// as long as they share that map. The two CriarMov methods open a balance cursor and then, when an
// entry filter applies, Reduzir subtracts from it the rows a second statement returns.
// CriarPlanoEspec builds the chart of accounts separately, in memory. The SQL differs between
// PostgreSQL and SQLite, which is asked of the connection on each call.
bool EhPostgreSQL()
{
    return ConexaoHost().EhPostgreSQL();
}

// Accounts that enter the balance sheet: the asset and liability groups (classification 1 and 2).
QString FiltroContaBalanco()
{
    return QStringLiteral("(P.CLASSIFCONTA like '1%' or P.CLASSIFCONTA like '2%')");
}

} // namespace

// Numbering starts at the map's size plus one and moves on while the name is taken, so names put
// there by other code are never overwritten. A map holding just vornSaldo2 has size 1, finds
// vornSaldo2 taken and settles on vornSaldo3. The colon belongs to the SQL text and not to the key
// in the map.
QString TVornRepositorioSaldoCtbBase::Param(QVariantMap& params, const QVariant& valor)
{
    qsizetype n = params.size() + 1;
    QString nome;
    do
        nome = QStringLiteral("vornSaldo%1").arg(n++);
    while (params.contains(nome));
    params.insert(nome, valor);
    return u':' + nome;
}

QString TVornRepositorioSaldoCtbBase::Soma(const QString& expressao, const QString& alias)
{
    // SQLite: total() keeps a REAL even for whole amounts, so the cursor's field type holds.
    if (EhPostgreSQL())
        return QStringLiteral("cast(sum(%1) as numeric(18,2)) %2").arg(expressao, alias);
    // total() also gives 0.0 where sum() would give null, so a group holding nothing but nulls
    // still yields a number.
    return QStringLiteral("ROUNDVALOR(total(%1), 2) %2").arg(expressao, alias);
}

// The zero is typed like the result of Soma, because the two meet in the same column when the
// debit and credit selects are joined by union all.
QString TVornRepositorioSaldoCtbBase::Zero(const QString& alias)
{
    return EhPostgreSQL() ? QStringLiteral("cast(0 as numeric(18,2)) %1").arg(alias) : QStringLiteral("0.0 %1").arg(alias);
}

// Each alias repeats its source column's name, so the output can be summed again by the same
// fragment. Envolver relies on this when it wraps several parts.
QString TVornRepositorioSaldoCtbBase::SomasSaldo()
{
    return Soma(QStringLiteral("VALORDEB"), QStringLiteral("VALORDEB")) + QStringLiteral(", ")
           + Soma(QStringLiteral("VALORCRED"), QStringLiteral("VALORCRED"));
}

QString TVornRepositorioSaldoCtbBase::SomasLado(bool debito, const QString& valor)
{
    return debito ? Soma(valor, QStringLiteral("VALORDEB")) + QStringLiteral(", ") + Zero(QStringLiteral("VALORCRED"))
                  : Zero(QStringLiteral("VALORDEB")) + QStringLiteral(", ") + Soma(valor, QStringLiteral("VALORCRED"));
}

QString TVornRepositorioSaldoCtbBase::ColunaLado(bool debito, const QString& prefixo)
{
    return prefixo + (debito ? QStringLiteral("CONTACTBDEB") : QStringLiteral("CONTACTBCRED"));
}

// A single flagged row is enough to make the whole company fall back to the monthly table,
// whatever year that row belongs to.
bool TVornRepositorioSaldoCtbBase::SaldosAnuaisExatos(int codigoEmpresa)
{
    auto cur = ConexaoHost().ExecuteQuery(
        QStringLiteral("select 1 from SALDOCTBANUAL where CODIGOEMPRESA = :e and ESTOURO = 1 limit 1"), {{QStringLiteral("e"), codigoEmpresa}});
    return !cur->Next();
}

// The trailing comma lets the result be placed directly before another column, in a select list or
// a group by. It cannot end a list, which is why Grupo writes its own form with a leading comma.
QString TVornRepositorioSaldoCtbBase::Filial(const TnParansSaldoCtb& p, const QString& prefixo)
{
    return p.RelacionarFilial ? prefixo + QStringLiteral("CODIGOESTAB, ") : QString();
}

// LN entries count for both the corporate and the tax balance, and LS or LF is added to them. A
// value without a case of its own ends up with the LN condition, so some entry type is always
// imposed.
QString TVornRepositorioSaldoCtbBase::GetFiltroTipoLancamento(const TnParansSaldoCtb& p)
{
    switch (p.TipoSaldoCtb) {
    case TnTipoSaldoCtb::Societario:
        return QStringLiteral(" and TIPOLANCAMENTO in ('LN', 'LS') ");
    case TnTipoSaldoCtb::Fiscal:
        return QStringLiteral(" and TIPOLANCAMENTO in ('LN', 'LF') ");
    case TnTipoSaldoCtb::SomenteLS:
        return QStringLiteral(" and TIPOLANCAMENTO in ('LS') ");
    case TnTipoSaldoCtb::SomenteLF:
        return QStringLiteral(" and TIPOLANCAMENTO in ('LF') ");
    case TnTipoSaldoCtb::SomenteLN:
        break;
    }
    return QStringLiteral(" and TIPOLANCAMENTO in ('LN') ");
}

QString TVornRepositorioSaldoCtbBase::GetFiltroEstabInclusion(const TnParansSaldoCtb& p, QVariantMap& params,
                                                             const QString& coluna)
{
    return Nutilinclusao::FilterInterval(p.CodigoEstab, coluna, params);
}

QString TVornRepositorioSaldoCtbBase::GetFiltroContaCtbInclusion(const TnParansSaldoCtb& p, const QString& coluna,
                                                                QVariantMap& params)
{
    return Nutilinclusao::FilterInterval(p.ContaCtbInclusion, coluna, params);
}

// The comparison is strict: entries dated on the opening date itself are left out, and counting
// starts the day after. With no valid opening date there is no lower bound.
QString TVornRepositorioSaldoCtbBase::GetFiltroDataImplSaldoCtb(const TnParansSaldoCtb& p, const QString& coluna,
                                                               QVariantMap& params)
{
    if (!p.DataImplSaldoCtb.isValid())
        return QString();
    return QStringLiteral(" and %1 > %2 ").arg(coluna, Param(params, p.DataImplSaldoCtb));
}

// Blank text and "-1" both mean that no description was chosen. The answer also decides the source
// of the balances, since the CriarMov methods switch to the Ori statements when it is true.
bool TVornRepositorioSaldoCtbBase::TemFiltroHistorico(const TnParansSaldoCtb& p)
{
    const QString h = p.CodigoHistCtb.trimmed();
    return !h.isEmpty() && h != QLatin1String("-1");
}

QString TVornRepositorioSaldoCtbBase::GetFiltroHistoricoInclusion(const TnParansSaldoCtb& p, QVariantMap& params)
{
    if (!TemFiltroHistorico(p))
        return QString();
    return Nutilinclusao::FilterInterval(p.CodigoHistCtb, QStringLiteral("CODIGOHISTCTB"), params);
}

// A filter carried by the request wins over the user's active one and takes its period from the
// request. In the other case the dates come with the loaded filter and may differ from DataInicial
// and DataFinal.
bool TVornRepositorioSaldoCtbBase::PegarFiltroOrigem(const TnParansSaldoCtb& p, QDate& inicio, QDate& fim,
                                                      QString& origens)
{
    if (!p.FiltroLctoAtivo.isEmpty()) {
        inicio = p.DataInicial;
        fim = p.DataFinal;
        origens = p.FiltroLctoAtivo;
        return true;
    }
    return Vornsfuncoes_u::CarregarFiltroLctoCtbAtivo(inicio, fim, origens);
}

// The condition picks the entries to be subtracted, not those to be kept. That is why the absence
// of a filter becomes a condition that matches nothing.
QString TVornRepositorioSaldoCtbBase::GetFiltroOrigemLctoCtb(const TnParansSaldoCtb& p, QVariantMap& params)
{
    QDate inicio, fim;
    QString origens;
    if (!PegarFiltroOrigem(p, inicio, fim, origens))
        return QStringLiteral(" and 1 = 0 ");   // no filter: nothing is left out
    const QString condicao = Nutilinclusao::FilterInterval(origens, QStringLiteral("CODIGOORIGLCTOCTB"), params);
    // Without this exit the date range would stand alone and match every origin in the period, so
    // the reduction would subtract all of its entries.
    if (condicao.isEmpty())
        return QStringLiteral(" and 1 = 0 ");
    return QStringLiteral(" and DATALCTOCTB between %1 and %2%3 ")
        .arg(Param(params, inicio), Param(params, fim), condicao);
}

bool TVornRepositorioSaldoCtbBase::CompetenciaEhDiaPrimeiro(const QDate& data)
{
    return data.day() == 1;
}

// Items may come quoted or bare: "'1.01', 2" gives two bound values, 1.01 and 2. An item must
// start with a digit and hold up to 30 digits and dots. Anything else raises an exception instead
// of being skipped, and so does an item made of spaces, since only truly empty parts are dropped
// by the split.
QString TVornRepositorioSaldoCtbBase::GetListaClassificacao(const TnParansSaldoCtb& p, QVariantMap& params)
{
    static const QRegularExpression valida(QStringLiteral("^[0-9][0-9.]{0,29}$"));
    QStringList nomes;
    for (QString item : p.FiltroClassificacao.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        item = item.trimmed();
        // The size test keeps a lone quote from counting as both the opening and the closing one.
        if (item.size() >= 2 && item.startsWith(QLatin1Char('\'')) && item.endsWith(QLatin1Char('\'')))
            item = item.mid(1, item.size() - 2);
        if (!valida.match(item).hasMatch())
            throw Exception(QStringLiteral("Filtro de classificação inválido: %1").arg(item));
        nomes << Param(params, item);
    }
    return nomes.isEmpty() ? QString() : QStringLiteral("(%1)").arg(nomes.join(QLatin1String(", ")));
}

// The user's active filter is consulted only when the request brings none, the same precedence
// PegarFiltroOrigem follows. The two must agree, or a reduction would run with a different filter
// from the one that triggered it.
bool TVornRepositorioSaldoCtbBase::DeveReduzir(const TnParansSaldoCtb& p)
{
    return p.ConsiderarFiltroLctoCtb && (!p.FiltroLctoAtivo.isEmpty() || Vornsfuncoes_u::FiltroLctoCtbAtivo());
}

Nutildb::TnResultadoSQL TVornRepositorioSaldoCtbBase::Abrir(const TnComandoSql& c)
{
    return Nutildb::TnResultadoSQL(Nutildb::ExecutarSQL(c.Sql, c.Params));
}

// The reduction must return the fields named in chave plus VALORDEB and VALORCRED, at the same
// level of detail as the cursor. The cursor is changed in place: a stored debit of 120 with a
// reduction row of 50 ends as 70.
void TVornRepositorioSaldoCtbBase::Reduzir(TnClientDataSet& cursor, const TnComandoSql& reducao, const QStringList& chave)
{
    // A builder returns an empty command when the filter touches none of its sources, and the
    // cursor then stays as it is.
    if (reducao.Vazio())
        return;
    auto red = Abrir(reducao);
    const TnMapMovSaldoCtb mapRed(*red);
    const TnMapMovSaldoCtb mapSaldo(cursor);
    // FindKey searches the current index, so the values gathered below must follow the order of
    // chave. The loop changes no key of an existing row, so rows keep their place in the index
    // while it runs.
    cursor.SetIndexFieldNames(chave.join(QLatin1Char(';')));
    try {
        for (red->First(); !red->Eof(); red->Next()) {
            QVariantList valores;
            for (const QString& campo : chave)
                valores << red->FieldByName(campo)->Value();
            if (cursor.FindKey(valores)) {
                cursor.Edit();
            } else {
                // An account may have entries to subtract and no row in the cursor. The new row
                // needs its key fields filled before posting, so that it can be identified by
                // account, branch and date like the others.
                cursor.Append();
                for (const QString& campo : chave)
                    cursor.FieldByName(campo)->SetValue(red->FieldByName(campo)->Value());
            }
            mapSaldo.VALORDEB->SetAsDecimal((mapSaldo.VALORDEB->AsDecimal() - mapRed.VALORDEB->AsDecimal()).Round(4));
            mapSaldo.VALORCRED->SetAsDecimal((mapSaldo.VALORCRED->AsDecimal() - mapRed.VALORCRED->AsDecimal()).Round(4));
            cursor.Post();
        }
    } catch (...) {
        // The cursor belongs to the caller, so the working index is taken off on the failing path
        // as well as on the normal one.
        cursor.SetIndexFieldNames(QString());
        throw;
    }
    cursor.SetIndexFieldNames(QString());
}

// The key mirrors the grouping of the previous balance: one row per account, or per account and
// branch when branches are kept apart. Leaving the branch out in that second case would charge the
// reduction to whichever branch row is found first.
void TVornRepositorioSaldoCtbBase::ReduzirLctoCtbAnteriorOri(TnClientDataSet& cursor, const TnParansSaldoCtb& p)
{
    QStringList chave{QStringLiteral("CONTACTB")};
    if (p.RelacionarFilial)
        chave << QStringLiteral("CODIGOESTAB");
    Reduzir(cursor, GetSqlReduzirOrigemSaldoAnterior(p), chave);
}

// Period movement has a row per date, so DATASALDO joins the key and each day is reduced by its
// own entries.
void TVornRepositorioSaldoCtbBase::ReduzirLctoCtbAtualOri(TnClientDataSet& cursor, const TnParansSaldoCtb& p)
{
    QStringList chave{QStringLiteral("CONTACTB")};
    if (p.RelacionarFilial)
        chave << QStringLiteral("CODIGOESTAB");
    chave << QStringLiteral("DATASALDO");
    Reduzir(cursor, GetSqlLctoCtbAtualOri(p, true), chave);
}

// The description filter is tested first, so it works for every balance type, while the stored
// balances serve just the types TipoSaldoCtbValido accepts. The Ori statement is opened with
// false, meaning without the origin condition, because that filter is applied afterwards by
// subtraction. The early return also keeps a null cursor from being dereferenced in the reduction.
Nutildb::TnResultadoSQL TVornRepositorioSaldoCtbBase::CriarMovSaldoCtbAnterior(TnParansSaldoCtb p)
{
    Nutildb::TnResultadoSQL ds;
    if (TemFiltroHistorico(p))
        ds = Abrir(GetSqlSaldoCtbAnteriorOri(p, false));
    else if (TipoSaldoCtbValido(p.TipoSaldoCtb))
        ds = Abrir(GetSqlSaldoCtbAnterior(p));
    else
        return ds;
    if (DeveReduzir(p))
        ReduzirLctoCtbAnteriorOri(*ds, p);
    return ds;
}

// Follows the same choice as CriarMovSaldoCtbAnterior. Here the statement used for a description
// filter is also the one the reduction runs, with its flag set to true, so both sides share the
// remaining conditions.
Nutildb::TnResultadoSQL TVornRepositorioSaldoCtbBase::CriarMovSaldoCtbAtual(TnParansSaldoCtb p)
{
    Nutildb::TnResultadoSQL ds;
    if (TemFiltroHistorico(p))
        ds = Abrir(GetSqlLctoCtbAtualOri(p, false));
    else if (TipoSaldoCtbValido(p.TipoSaldoCtb))
        ds = Abrir(GetSqlSaldoCtbAtual(p));
    else
        return ds;
    if (DeveReduzir(p))
        ReduzirLctoCtbAtualOri(*ds, p);
    return ds;
}

// ---- previous balance from a monthly and a daily table

QString TVornRepositorioSaldoCtbBase::Grupo(const TnParansSaldoCtb& p)
{
    return QStringLiteral(" group by CONTACTB") + (p.RelacionarFilial ? QStringLiteral(", CODIGOESTAB") : QString());
}

// For a DataInicial of 15 March the limit is 1 March, exclusive. March itself is left out because
// its monthly row would include days after the 14th; ParteDiaria supplies those first days.
QString TVornRepositorioSaldoCtbBase::ParteMensal(const TnParansSaldoCtb& p, const QString& tabela, const TnCondicao& condicao,
                                              QVariantMap& params)
{
    return ParteAntes(p, tabela, condicao, params, QDate(p.DataInicial.year(), p.DataInicial.month(), 1));
}

// The upper limit is exclusive and the optional lower one inclusive, so consecutive ranges can
// meet on a date without counting it twice.
QString TVornRepositorioSaldoCtbBase::ParteAntes(const TnParansSaldoCtb& p, const QString& tabela, const TnCondicao& condicao,
                                             QVariantMap& params, const QDate& ate, const QDate& desde)
{
    QString antes = QStringLiteral("DATASALDO < ") + Param(params, ate);
    if (desde.isValid()) {
        antes = QStringLiteral("DATASALDO >= ") + Param(params, desde) + QStringLiteral(" and ") + antes;
    } else if (!EhPostgreSQL()) {
        // SQLite takes a one-sided date bound through the key (every row of the company, also
        // those after the date); from the company's first stored month it goes by the date index
        auto cur = ConexaoHost().ExecuteQuery(
            QStringLiteral("select min(DATASALDO) from %1 where CODIGOEMPRESA = :e").arg(tabela), {{QStringLiteral("e"), p.CodigoEmpresa}});
        // min() over no rows gives null. The lower bound then becomes ate itself, and a range from
        // ate to before ate is empty, which is right for a company with nothing stored.
        const QVariant primeiro = cur->Next() ? cur->Value(0) : QVariant();
        antes = QStringLiteral("DATASALDO >= ") + Param(params, primeiro.isNull() || !primeiro.isValid() ? QVariant(ate) : primeiro)
                + QStringLiteral(" and ") + antes;
    }
    return QStringLiteral("select CONTACTB, %1%2 from %3 where %4 and %5%6")
        .arg(Filial(p), SomasSaldo(), tabela, condicao(params), antes, Grupo(p));
}

// For 15 March the range is 1 to 14 March, both included. On the first day of a month it would run
// backwards and match nothing, so the caller leaves this part out.
QString TVornRepositorioSaldoCtbBase::ParteDiaria(const TnParansSaldoCtb& p, const QString& tabela, const TnCondicao& condicao,
                                              QVariantMap& params)
{
    return QStringLiteral("select CONTACTB, %1%2 from %3 where %4 and DATASALDO between %5 and %6%7")
        .arg(Filial(p), SomasSaldo(), tabela, condicao(params), Param(params, QDate(p.DataInicial.year(), p.DataInicial.month(), 1)),
             Param(params, p.DataInicial.addDays(-1)), Grupo(p));
}

// The join has to be union all: a plain union would merge two parts that happen to hold equal rows
// and lose one amount. An account with debits of 100, 30 and 5 in three parts comes out as 135.
// The list must hold at least one part.
QString TVornRepositorioSaldoCtbBase::Envolver(const TnParansSaldoCtb& p, const QStringList& partes)
{
    if (partes.size() == 1)
        return partes.first();
    return QStringLiteral("select CONTACTB, %1%2 from (%3) aliasmssql %4")
        .arg(Filial(p), SomasSaldo(), partes.join(QLatin1String(" union all ")), Grupo(p));
}

// Splits the time before DataInicial into ranges that neither overlap nor leave gaps. For 15 March
// 2024 with a yearly table they are: before 1 January 2024 from anual, 1 January to before 1 March
// from mensal, and 1 to 14 March from diario. Without usable yearly balances the monthly table
// covers everything before 1 March. All parts bind into one map, so condicao may run several times
// and gets new names each time.
TnComandoSql TVornRepositorioSaldoCtbBase::SaldoAnteriorMensalDiario(const TnParansSaldoCtb& p, const QString& mensal,
                                                                 const QString& diario, const TnCondicao& condicao,
                                                                 const QString& anual)
{
    TnComandoSql c;
    QStringList partes;
    const QDate mes(p.DataInicial.year(), p.DataInicial.month(), 1), ano(p.DataInicial.year(), 1, 1);
    // The yearly table is checked only if one was named, which spares the query for repositories
    // that have none.
    if (anual.isEmpty() || !SaldosAnuaisExatos(p.CodigoEmpresa)) {
        partes << ParteMensal(p, mensal, condicao, c.Params);
    } else {
        // the years before DataInicial's from the yearly table, its months before it from the monthly one
        partes << ParteAntes(p, anual, condicao, c.Params, ano);
        // In January both dates are the same and the monthly range would be empty.
        if (mes > ano)
            partes << ParteAntes(p, mensal, condicao, c.Params, mes, ano);
    }
    if (!CompetenciaEhDiaPrimeiro(p.DataInicial))
        partes << ParteDiaria(p, diario, condicao, c.Params);
    c.Sql = Envolver(p, partes);
    return c;
}

// ---- chart cursor

namespace {
// With a language chosen, the translated description is looked up per account and falls back to
// the chart's own when there is none. The alias keeps the column name unchanged either way. Both
// chart statements use this list, and CriarPlanoEspec pairs their fields by position, so the order
// must stay common to them.
QString ColunasPlano(const TnParansSaldoCtb& p, QVariantMap& params)
{
    QString descricao = QStringLiteral("P.DESCRCONTA, ");
    if (p.CodigoIdioma != 0)
        descricao = QStringLiteral("coalesce( (select I.DESCRCONTA from PLANOESPECIDIOMA I  where I.CODIGOEMPRESA = %1"
                                   " and I.CONTACTB = P.CONTACTB  and I.CODIGOIDIOMA = %2 ), P.DESCRCONTA) DESCRCONTA, ")
                        .arg(TVornRepositorioSaldoCtbBase::Param(params, p.CodigoEmpresa),
                             TVornRepositorioSaldoCtbBase::Param(params, p.CodigoIdioma));
    return QStringLiteral("select P.CONTACTB, P.TIPOCONTA, P.CLASSIFCONTA, ") + descricao
           + QStringLiteral("P.TIPOCONTACALC, P.TIPOCOTACAO, P.APELIDOCONTA ");
}
} // namespace

TnComandoSql TVornRepositorioSaldoCtbBase::GetSqlPlanoEspec(const TnParansSaldoCtb& p)
{
    TnComandoSql c;
    c.Sql = ColunasPlano(p, c.Params) + QStringLiteral(" from PLANOESPEC P  where P.CODIGOEMPRESA = ")
            + Param(c.Params, p.CodigoEmpresa);
    // With both filters given, an account qualifies by matching either one. The last argument,
    // false, asks for the bare condition without its leading " and ", since the two are joined
    // inside parentheses here. If one of them yields no text, concatenating them leaves just the
    // other.
    if (!p.ContaCtb.isEmpty() && !p.ClassifConta.isEmpty()) {
        const QString conta = Nutilinclusao::FilterInterval(p.ContaCtb, QStringLiteral("P.CONTACTB"), c.Params, false);
        const QString classif = Nutilinclusao::FilterInterval(p.ClassifConta, QStringLiteral("P.CLASSIFCONTA"), c.Params, false);
        if (!conta.isEmpty() && !classif.isEmpty())
            c.Sql += QStringLiteral(" and (%1 or %2)").arg(conta, classif);
        else if (!conta.isEmpty() || !classif.isEmpty())
            c.Sql += QStringLiteral(" and ") + conta + classif;
    } else if (!p.ContaCtb.isEmpty()) {
        c.Sql += Nutilinclusao::FilterInterval(p.ContaCtb, QStringLiteral("P.CONTACTB"), c.Params);
    } else if (!p.ClassifConta.isEmpty()) {
        c.Sql += Nutilinclusao::FilterInterval(p.ClassifConta, QStringLiteral("P.CLASSIFCONTA"), c.Params);
    }
    if (p.ConsiderarEntraBalanco)
        c.Sql += QStringLiteral(" and ") + FiltroContaBalanco();
    c.Sql += QStringLiteral(" ORDER BY P.CONTACTB");
    return c;
}

// Two parameters, :pClassifConta and :pTipoConta, are left out of the returned map. Whoever runs
// the statement must add them, which lets CriarPlanoEspec reuse one statement for many parent
// accounts.
TnComandoSql TVornRepositorioSaldoCtbBase::GetSqlPlanoEspecSub(const TnParansSaldoCtb& p)
{
    TnComandoSql c;
    c.Sql = ColunasPlano(p, c.Params) + QStringLiteral("from PLANOESPEC P where P.CODIGOEMPRESA = ")
            + Param(c.Params, p.CodigoEmpresa)
            + QStringLiteral(" and P.CLASSIFCONTA like :pClassifConta escape '\\' and P.TIPOCONTA <> :pTipoConta ");
    switch (p.TipoSaldoCtb) {
    case TnTipoSaldoCtb::Societario:
        c.Sql += QStringLiteral(" and P.TIPOCONTROLECONTABIL in ('LN', 'LS')");
        break;
    case TnTipoSaldoCtb::Fiscal:
        c.Sql += QStringLiteral(" and P.TIPOCONTROLECONTABIL in ('LN', 'LF')");
        break;
    default:   // one entry type: every account, so that no balance of the type is left out
        break;
    }
    c.Sql += QStringLiteral(" ORDER BY P.CONTACTB");
    return c;
}

// Opens the filtered accounts, then adds the subordinates of each one with TIPOCONTA 1, since the
// filter may name a parent without its children. Without a filter the first statement already
// brings the whole chart and nothing is expanded. The request is taken by reference because
// PossuiContaCalculada is set on it; it is never set back to false here.
Nutildb::TnResultadoSQL TVornRepositorioSaldoCtbBase::CriarPlanoEspec(TnParansSaldoCtb& p)
{
    Nutildb::TnResultadoSQL principal;
    Nutildb::TnResultadoSQL sub;
    try {
        principal = Abrir(GetSqlPlanoEspec(p));
        Nutildb::TnResultadoSQL resultado(Nutildb::ClonarCDS(*principal, false).release());
        const TnMapPlanoEspec map(*principal);
        const bool comFiltro = !p.ContaCtb.isEmpty() || !p.ClassifConta.isEmpty();
        // This is the account type the subordinate statement excludes: 1 drops the nested parents
        // when they are not to be totalled, while 0 lets them through.
        const int tipoExcluido = p.TotalizarSintetica ? 0 : 1;
        // each account once, loaded as read rows; indexed by account at the end
        std::unordered_set<qint64> copiadas;
        // Fields with a negative Coluna have no place in a stored row, so the row is sized by the
        // others alone.
        size_t colunas = 0;
        for (int i = 0; i < resultado->FieldCount(); ++i)
            if (resultado->Fields(i)->Coluna() >= 0)
                ++colunas;
        resultado->IniciarCarga(false);
        auto copiar = [&](TnClientDataSet& origem) {
            // Accounts can turn up repeatedly: with 1 and 1.1 both selected, 1.1.01 is a
            // subordinate of each. The first copy is kept.
            if (!copiadas.insert(origem.FieldByName(QStringLiteral("CONTACTB"))->AsLargeInt()).second)
                return;
            std::vector<QVariant> linha(colunas);
            for (int i = 0; i < origem.FieldCount(); ++i)
                if (const TField* f = resultado->Fields(i); f->Coluna() >= 0)
                    linha[size_t(f->Coluna())] = TnClientDataSet::ArmazenarCarregado(*f, origem.Fields(i)->Value());
            resultado->AdicionarLinhaCarregada(std::move(linha));
        };
        TnComandoSql comandoSub;
        for (principal->First(); !principal->Eof(); principal->Next()) {
            const int tipo = map.TIPOCONTA->AsInteger();
            if (comFiltro && map.TIPOCONTACALC->AsInteger() == 2)
                p.PossuiContaCalculada = true;
            if (tipo == 2 || (tipo == 1 && p.TotalizarSintetica))
                copiar(*principal);
            // The parent is expanded even when it was not copied itself. The added dot keeps
            // siblings out: 1.1 becomes the prefix "1.1.", which matches 1.1.01 but not 1.10.
            if (tipo == 1 && comFiltro) {
                // Subordinates: the classification followed by a level separator.
                const QVariantMap valores{{QStringLiteral("pClassifConta"), Nutildb::PrefixoLike(map.CLASSIFCONTA->AsString() + QLatin1Char('.'))},
                                          {QStringLiteral("pTipoConta"), tipoExcluido}};
                // The cursor is opened for the first parent and refreshed with new values for the
                // later ones, so the SQL text is built once.
                if (!sub) {
                    comandoSub = GetSqlPlanoEspecSub(p);
                    QVariantMap todos = comandoSub.Params;
                    todos.insert(valores);
                    sub.reset(Nutildb::ExecutarSQL(comandoSub.Sql, todos));
                } else {
                    QVariantMap todos = comandoSub.Params;
                    todos.insert(valores);
                    Nutildb::RefreshSQL(sub.get(), todos);
                }
                const TnMapPlanoEspec mapSub(*sub);
                for (sub->First(); !sub->Eof(); sub->Next()) {
                    // Checked before copying, so the flag does not depend on whether the account
                    // was already loaded.
                    if (mapSub.TIPOCONTACALC->AsInteger() == 2)
                        p.PossuiContaCalculada = true;
                    copiar(*sub);
                }
            }
        }
        resultado->TerminarCarga();
        // Subordinates were loaded right after their parents, so it is this index that puts the
        // combined rows in account order.
        resultado->AddIndex(QStringLiteral("idxConta"), QStringLiteral("CONTACTB"));
        resultado->SetIndexName(QStringLiteral("idxConta"));
        resultado->First();
        return resultado;
    } catch (const std::exception& e) {
        // Callers receive a single exception type, with the original message kept at the end of
        // the text. The cursors are released by their owners as the exception leaves.
        throw Exception(QStringLiteral("Problema durante a criação da estrutura do Plano de Contas!\r\nMensagem Original: %1")
                            .arg(QString::fromUtf8(e.what())));
    }
}
