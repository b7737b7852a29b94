// Income statement: the parameter record read from the process parameters.
#include "core/queries/VornConsultaDREConfig_U.h"

#include "host/framework/NpqPowerParam_U.h"

namespace queries::dre {

namespace {
// Reads the income statement's parameter record by alias, through helpers that tolerate a missing
// parameter. Item answers null for an alias that is not there, and Sim, Texto and Data turn that
// into false, an empty string and a null date. LerParametroConf takes the company from its caller,
// so the same parameters can serve several companies in turn.
const TnParam* Item(const TnpqPowerParam& p, const char* alias) { return p.VerificaParametro(QLatin1String(alias)); }
// Only 1 counts as yes; a value of 2 reads as no.
bool Sim(const TnpqPowerParam& p, const char* alias)
{
    const TnParam* item = Item(p, alias);
    return item && item->GetAsInteger(0) == 1;
}
QString Texto(const TnpqPowerParam& p, const char* alias)
{
    const TnParam* item = Item(p, alias);
    return item ? item->GetAsString() : QString();
}
QDate Data(const TnpqPowerParam& p, const char* alias)
{
    const TnParam* item = Item(p, alias);
    return item ? item->GetAsDate() : QDate();
}
} // namespace

TnParametroConf LerParametroConf(const TnpqPowerParam& p, const QString& codigoEmpresa)
{
    TnParametroConf c;
    c.CodigoEmpresa = codigoEmpresa;
    c.CodigoEstab = Texto(p, "pCodigoEstab");
    c.DataInicial = Data(p, "pDataInicial");
    c.DataFinal = Data(p, "pDataFinal");
    c.IncluirPeriodoAnterior = Sim(p, "pIncluirPeriodoAnterior");
    // Without the comparative period both dates stay null, even when the parameters carry them.
    if (c.IncluirPeriodoAnterior) {
        c.DataInicialPeriodoAnterior = Data(p, "pDataInicialPeriodoAnterior");
        c.DataFinalPeriodoAnterior = Data(p, "pDataFinalPeriodoAnterior");
    }
    c.TipoSaldo = Texto(p, "pTipoSaldo");
    c.GerarSomenteContasSinteticas = Sim(p, "pGerarSomenteContasSinteticas");
    c.GerarNiveisContas = Sim(p, "pGerarNiveisContas");
    c.DemonstrarUsuario = Sim(p, "pDemonstrarUsuario");
    c.CodigoIdioma = Texto(p, "pCodigoIdioma");
    c.CodigoMoeda = Texto(p, "pCodigoMoeda");
    return c;
}

} // namespace queries::dre
