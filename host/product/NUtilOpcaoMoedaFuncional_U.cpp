// Functional-currency option by establishment and date.
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"

#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/product/Nutilproduto_U.h"

using namespace Nutilproduto;

namespace Nutilopcaomoedafuncional_u {
// Answers which functional currency an establishment uses at a date. Outside a scope, each
// question to GetCodigoMoeda runs its own query; while at least one TnEscopoCacheMoedaFuncional
// lives, the first question for an establishment loads all its options and later dates are
// answered from memory. The scopes act on the single instance returned here, so questions must go
// through it to gain from the cache. TemFilialComOpcaoValida queries the table whether or not a
// scope is open.
TnUtilOpcaoMoedaFuncional& ControleOpcaoMoedaFuncional()
{
    static TnUtilOpcaoMoedaFuncional instancia;
    return instancia;
}
} // namespace Nutilopcaomoedafuncional_u

TnEscopoCacheMoedaFuncional::TnEscopoCacheMoedaFuncional() { ControleOpcaoMoedaFuncional().IniciarCache(); }

TnEscopoCacheMoedaFuncional::~TnEscopoCacheMoedaFuncional() { ControleOpcaoMoedaFuncional().EncerrarCache(); }

void TnUtilOpcaoMoedaFuncional::EncerrarCache()
{
    // Scopes may nest: with two open, closing the inner one takes the count from 2 to 1 and keeps
    // the options, and closing the outer one reaches 0 and clears them. A call with the count at 0
    // does nothing, so the count cannot go negative.
    if (m_escopos > 0 && --m_escopos == 0)
        m_opcoes.clear();
}

int TnUtilOpcaoMoedaFuncional::GetCodigoMoeda(int codigoEmpresa, int codigoEstab, const QDate& data)
{
    if (!data.isValid())
        return 0;
    if (m_escopos > 0) {
        const QPair<int, int> chave{codigoEmpresa, codigoEstab};
        auto it = m_opcoes.constFind(chave);
        if (it == m_opcoes.constEnd()) {
            QList<TOpcao> opcoes;
            // The descending start date makes the first match below the latest option. With one
            // option open-ended from 01/01/2020 and another for the year 2023, a date in June 2023
            // takes the second and a date in 2024 falls back to the first.
            for (const QVariantList& l : PegarLinhas(
                     QStringLiteral("select DATAINICIAL, DATAFINAL, CODIGOMOEDA from OPCAOMOEDAFUNCIONAL "
                                    "where CODIGOEMPRESA = ? and CODIGOESTAB = ? order by DATAINICIAL desc"),
                     {codigoEmpresa, codigoEstab}))
                opcoes.append({ParaData(l.value(0)), ParaData(l.value(1)), int(ParaInt64(l.value(2)))});
            // An establishment without options is stored too, as an empty list, so it is not
            // queried again within the scope.
            it = m_opcoes.insert(chave, opcoes);
        }
        // the latest option that holds the date
        for (const TOpcao& o : *it)
            if (o.Inicial.isValid() && o.Inicial <= data && (!o.Final.isValid() || o.Final >= data))
                return o.CodigoMoeda;
        return 0;
    }
    // PegarValor reads the first row alone, so the order by again picks the latest start. With no
    // row, ParaInt64 turns the invalid value into 0.
    return int(ParaInt64(PegarValor(
        QStringLiteral("select CODIGOMOEDA from OPCAOMOEDAFUNCIONAL where CODIGOEMPRESA = ? and CODIGOESTAB = ? "
                       "and DATAINICIAL <= ? and (DATAFINAL is null or DATAFINAL >= ?) order by DATAINICIAL desc"),
        {codigoEmpresa, codigoEstab, data, data})));
}

bool TnUtilOpcaoMoedaFuncional::GetUtilizaMoedaFunc(int codigoEmpresa, int codigoEstab, const QDate& data)
{
    // An option stored with currency code 0 counts as no option, because 0 is also the answer when
    // none holds the date.
    return GetCodigoMoeda(codigoEmpresa, codigoEstab, data) != 0;
}

bool TnUtilOpcaoMoedaFuncional::TemFilialComOpcaoValida(int codigoEmpresa, int codigoMoeda, const QString& filtroEstab,
                                                        const QDate& inicio, const QDate& fim)
{
    if (!inicio.isValid() || !fim.isValid())
        return false;
    QVariantMap params{{QStringLiteral("pEmpresa"), codigoEmpresa}, {QStringLiteral("pMoeda"), codigoMoeda},
                       {QStringLiteral("pInicio"), inicio}, {QStringLiteral("pFim"), fim}};
    // Two ranges overlap when each starts no later than the other ends: an option from 10/03 to
    // 20/03 matches a period from 20/03 to 31/03, as both ends are inclusive.
    const QString sql = QStringLiteral("select count(*) from OPCAOMOEDAFUNCIONAL where CODIGOEMPRESA = :pEmpresa "
                                       "and CODIGOMOEDA = :pMoeda and DATAINICIAL <= :pFim "
                                       "and (DATAFINAL is null or DATAFINAL >= :pInicio)")
        + Nutilinclusao::FilterInterval(filtroEstab.trimmed(), QStringLiteral("CODIGOESTAB"), params);
    auto cur = ConexaoHost().ExecuteQuery(sql, params);
    return cur->Next() && cur->Value(0).toLongLong() > 0;
}
