// Field maps of the balance and chart cursors.
#include "VornParansSaldoCtb_U.h"

#include "host/data/Field_U.h"

TnMapMovSaldoCtb::TnMapMovSaldoCtb(const TnClientDataSet& ds)
    : CONTACTB(ds.FieldByName(QStringLiteral("CONTACTB"))),
      CODIGOESTAB(ds.FindField(QStringLiteral("CODIGOESTAB"))),
      DATASALDO(ds.FindField(QStringLiteral("DATASALDO"))),
      VALORDEB(ds.FieldByName(QStringLiteral("VALORDEB"))),
      VALORCRED(ds.FieldByName(QStringLiteral("VALORCRED")))
{
}

TnMapPlanoEspec::TnMapPlanoEspec(const TnClientDataSet& ds)
    : CONTACTB(ds.FieldByName(QStringLiteral("CONTACTB"))),
      TIPOCONTA(ds.FieldByName(QStringLiteral("TIPOCONTA"))),
      CLASSIFCONTA(ds.FieldByName(QStringLiteral("CLASSIFCONTA"))),
      DESCRCONTA(ds.FieldByName(QStringLiteral("DESCRCONTA"))),
      TIPOCONTACALC(ds.FieldByName(QStringLiteral("TIPOCONTACALC"))),
      APELIDOCONTA(ds.FieldByName(QStringLiteral("APELIDOCONTA")))
{
}
