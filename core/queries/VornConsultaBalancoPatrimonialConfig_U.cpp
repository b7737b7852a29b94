// Balance sheet: the parameter record read from the process parameters.
#include "core/queries/VornConsultaBalancoPatrimonialConfig_U.h"

#include "host/framework/NpqPowerParam_U.h"

namespace queries::patrimonial {

namespace {
// Fills the parameter record of one company from the process parameters. Three small readers look
// a parameter up by alias and turn an absent one into a neutral value: false, an empty text or a
// null date. A flag is true only for the integer 1, so 0 and 2 both read as false.
// LerParametroConf calls the readers field by field, and CaptionSaldoEm turns a date of the record
// into a column label.
bool Sim(const TnpqPowerParam& p, const char* alias)
{
    const TnParam* item = p.VerificaParametro(QLatin1String(alias));
    return item && item->GetAsInteger(0) == 1;
}
QString Texto(const TnpqPowerParam& p, const char* alias)
{
    const TnParam* item = p.VerificaParametro(QLatin1String(alias));
    return item ? item->GetAsString() : QString();
}
QDate Data(const TnpqPowerParam& p, const char* alias)
{
    const TnParam* item = p.VerificaParametro(QLatin1String(alias));
    return item ? item->GetAsDate() : QDate();
}
} // namespace

// Fields not assigned here keep the defaults of the struct; TipoSaldoCtb, for one, stays empty.
TnParametroConf LerParametroConf(const TnpqPowerParam& p, const QString& codigoEmpresa)
{
    TnParametroConf c;
    c.CodigoEmpresa = codigoEmpresa;
    c.CodigoEstab = Texto(p, "pCodigoEstab");
    c.ImpSaldoZero = Sim(p, "pImpSaldoZero");
    const TnParam* modelo = p.VerificaParametro(QStringLiteral("pModelo"));
    c.Modelo = modelo ? modelo->GetAsInteger(0) : 0;
    c.DetalharClienteFornecedor = Sim(p, "pDetalharClienteFornecedor");
    c.DemonstrarUsuario = Sim(p, "pDemonstrarUsuario");
    c.DataBase = Data(p, "pDataBase");
    c.CodigoIdioma = Texto(p, "pCodigoIdioma");
    c.CodigoMoeda = Texto(p, "pCodigoMoeda");
    c.IncluirSaldoAnterior = Sim(p, "pIncluirSaldoAnterior");
    c.ImprimirSomenteSintetica = Sim(p, "pImprimirSomenteSintetica");
    // Needs IncluirSaldoAnterior to be read already. Without that flag the earlier date stays
    // null, even if the parameter was sent.
    if (c.IncluirSaldoAnterior)
        c.DataBaseAnterior = Data(p, "pDataBaseAnterior");
    c.EntraBalanco = Sim(p, "pEntraBalanco");
    return c;
}

QString CaptionSaldoEm(const QDate& data)
{
    return QStringLiteral("Saldo em ") + data.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace queries::patrimonial
