// Parameter map: one typed field per alias, null for empty or unreadable values, members of a
// field map bound by alias, values read again after the parameters change.
#include "host/core/Decimal.h"
#include "host/framework/NMapParams_U.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Checks that a parameter list can be read as a single row of typed fields. The fixture declares
// the parameters, the test writes their values as text, and the map built over the list converts
// each text to its field's type. The struct's members find their fields by alias. Changed
// parameters are read again by calling Carregar on the same map.
struct TMapTeste : TnFieldMap
{
    TnCampoMapa pCodigoEmpresa{this, "pCodigoEmpresa"};
    TnCampoMapa pDataFinal{this, "pDataFinal"};
    TnCampoMapa pValorMin{this, "pValorMin"};
    TnCampoMapa pConta{this, "pConta"};
    TnCampoMapa pZerar{this, "pZerar"};
};

class MapParams : public ::testing::Test
{
protected:
    MapParams()
    {
        params.Add({
            TnDefParam("pCodigoEmpresa", "Empresa", TnTipoParam::Inteiro),
            TnDefParam("pDataFinal", "Data Final", TnTipoParam::Data),
            TnDefParam("pValorMin", "Valor Mínimo", TnTipoParam::Numerico),
            TnDefParam("pConta", "Conta", TnTipoParam::MultiSelecao).MultiSelecao(),
            TnDefParam("pZerar", "Zerar", TnTipoParam::SimNao, "0"),
        });
    }
    TnpqPowerParam params;
};

TEST_F(MapParams, CamposTipadosPorAliasENulosQuandoVaziosOuIlegiveis)
{
    params.Param("pCodigoEmpresa").SetValue(QStringLiteral("12"));
    params.Param("pDataFinal").SetValue(QStringLiteral("31/03/2026"));
    params.Param("pValorMin").SetValue(QStringLiteral("1234,56"));
    params.Param("pConta").SetValue(QStringLiteral(" 101;3101 "));
    TMapParams mapa(params);
    // This reference stays in use after the later Carregar, so the bound members must still reach
    // their fields once the values are reloaded.
    TMapTeste& m = mapa.Mapa<TMapTeste>();
    EXPECT_EQ(m.pCodigoEmpresa->AsLargeInt(), 12);
    EXPECT_EQ(m.pDataFinal->AsDate(), QDate(2026, 3, 31));
    EXPECT_EQ(m.pValorMin->AsDecimal().ToString(2), QStringLiteral("1234.56"));
    EXPECT_EQ(m.pConta->AsString(), QStringLiteral("101;3101"));
    EXPECT_EQ(m.pZerar->AsInteger(), 0);
    // The alias is matched without regard to case, and both routes lead to the same field object.
    EXPECT_EQ(mapa.Campo(QStringLiteral("pcodigoempresa")), m.pCodigoEmpresa.Campo());

    // emptied and unreadable values become null; the same map reads them again
    params.Param("pCodigoEmpresa").SetValue(QString());
    // Neither day 32 nor month 13 exists, so the text gives a null field instead of an exception.
    params.Param("pDataFinal").SetValue(QStringLiteral("32/13/2026"));
    params.Param("pZerar").SetValue(QStringLiteral("1"));
    mapa.Carregar();
    EXPECT_TRUE(m.pCodigoEmpresa->IsNull());
    EXPECT_TRUE(m.pDataFinal->IsNull());
    EXPECT_EQ(m.pZerar->AsInteger(), 1);
    // Loading twice still leaves one row: a reload replaces the values and does not append.
    EXPECT_EQ(mapa.DataSet().RecordCount(), 1);
    EXPECT_THROW(mapa.Campo(QStringLiteral("pNaoExiste")), Exception);
}

} // namespace
