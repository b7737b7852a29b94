// The changes-in-equity frame over its query on both engines: the print conditions of the
// columns as a table, and after a run the grid columns, the dataset fields, the configuration's
// "visivel" and the equity-type bands; a report run leaves the grid columns alone.
#include "BancoBalancete.h"

#include "workarea/VornCoreWorkArea_U.h"
#include "workarea/VornFMConsultaDMPL_U.h"

#include "core/queries/VornDPConsultaDMPL_U.h"

#include "host/data/Field_U.h"
#include "host/framework/NGerenteColunas_U.h"
#include "host/framework/Nutilform_U.h"

#include <gtest/gtest.h>

namespace {

using namespace BalanceteTeste;
using ProdutoTeste::Exec;

// Checks the print condition as a plain function, without a database. Each case gives the
// condition code, the amount or none, and whether the column must show.
TEST(FrameDMPL, CondicoesDeImpressao)
{
    // The second member tells whether the account moved, which separates a plain zero from a zero
    // reached by entries that cancel out. The negative amount is a single cent, so a comparison
    // that rounded to whole units would be caught.
    const TValor zero{Decimal(), false}, zeroMovimentado{Decimal(), true}, centavoNegativo{Decimal::FromText(QStringLiteral("-0.01")), true},
        positivo{Decimal::FromText(QStringLiteral("5")), true};
    struct Caso { const char* imprimir; const TValor* valor; bool mostrar; };
    // Code 2 shows any amount but zero, while code 8 looks at movement: a zero that moved is
    // shown, a zero that did not is hidden. An unknown code such as 9, or an empty one, hides the
    // column even with a positive amount. With no amount at all, codes 1, 4, 6 and 7 show the
    // column and 2, 3, 5 and 8 hide it.
    const Caso casos[] = {
        {"2", &zero, false}, {"2", &centavoNegativo, true}, {"8", &zeroMovimentado, true}, {"8", &zero, false},
        {"3", &positivo, true}, {"3", &zero, false}, {"4", &zero, true}, {"5", &centavoNegativo, true},
        {"5", &zero, false}, {"6", &positivo, false}, {"6", &centavoNegativo, true}, {"9", &positivo, false},
        {"", &positivo, false},
        // a column without an amount
        {"1", nullptr, true}, {"2", nullptr, false}, {"3", nullptr, false}, {"4", nullptr, true},
        {"5", nullptr, false}, {"6", nullptr, true}, {"7", nullptr, true}, {"8", nullptr, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TVornFMConsultaDMPL::MostrarColuna(QLatin1String(c.imprimir), c.valor), c.mostrar)
            << c.imprimir << (c.valor ? " com valor" : " sem valor");
}

// Columns: "1" Capital (type 1, "Sempre", account 22, moved), "2" Reserva (type 2, "Diferente de
// Zero", account 211, never moved), "3" Lucros (type 3, "Movimento", account 31: 100 in and out).
class FrameDMPLBanco : public BancoBalancete
{
protected:
    void SetUp() override
    {
        BancoBalancete::SetUp();
        BibliotecaVornCoreWorkArea().Iniciar();
        Exec("insert into TIPOCONTADMPL (CODIGOTIPOCONTA, DESCRICAO) values (1, 'Capital'), (2, 'Reservas'), (3, 'Lucros')");
        Exec("insert into TIPOCONTADMPLITEM (CODIGOTIPOCONTA, CODIGOITEMCONTA, DESCRICAO) values "
             "(1, 1, 'Capital'), (2, 1, 'Reserva'), (3, 1, 'Lucros')");
        // Each column takes its position from ORDEM and its print condition from IMPRIMIR: '1',
        // '2' and '8' for the three columns.
        Exec("insert into CFGDMPL (CODIGOEMPRESA, CODIGOTIPOCONTA, CODIGOITEMCONTA, ORDEM, IMPRIMIR) values "
             "(1, 1, 1, 1, '1'), (1, 2, 1, 2, '2'), (1, 3, 1, 3, '8')");
        Exec("insert into CFGDMPLCONTA (CODIGOEMPRESA, CODIGOTIPOCONTA, CODIGOITEMCONTA, CONTACTB) values "
             "(1, 1, 1, 22), (1, 2, 1, 211), (1, 3, 1, 31)");
        // Account 22 receives 200. Account 31 has 100 on one side and 100 on the other, so it nets
        // to zero yet has moved, which keeps its column visible under '8' where '2' would hide it.
        // Account 211 appears in no entry, so its column is hidden under '2'.
        Lancar(1, QDate(2026, 2, 5), 1, 111, 22, "200");
        Lancar(1, QDate(2026, 2, 6), 1, 111, 31, "100");
        Lancar(1, QDate(2026, 2, 7), 1, 31, 111, "100");
    }
    void TearDown() override
    {
        // The frame goes before the process it was created on, and the library is finished when
        // both are gone.
        m_frm.reset();
        m_dp.reset();
        BibliotecaVornCoreWorkArea().Finalizar();
        BancoBalancete::TearDown();
    }
    // The query with its form and its frame, then run as the host runs it after a change.
    TVornFMConsultaDMPL& Rodar(const char* ehRelatorio)
    {
        m_dp.reset(Nutilform::CriarDMNovo<TVornDPConsultaDMPL>(QStringLiteral("TVornDPConsultaDMPL")));
        EXPECT_TRUE(m_dp);
        m_dp->CriarForm();
        TnpqPowerParam& pq = m_dp->npqPowerParam;
        pq.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        pq.Param(QStringLiteral("pDataInicial")).SetAsDate(QDate(2026, 2, 1));
        pq.Param(QStringLiteral("pDataFinal")).SetAsDate(QDate(2026, 2, 28));
        pq.Param(QStringLiteral("pEhRelatorio")).SetValue(QString::fromLatin1(ehRelatorio));
        // The parameters are validated before the first run, which happens with no frame attached.
        m_dp->ValidarDado();
        m_dp->Executar();
        // Created through the general grid frame type by the class name the process gives; the
        // cast on the next line confirms that this name leads to the equity frame.
        m_frm.reset(Nutilform::CriarDMNovo<TnFrmPowerParamCxGrid>(m_dp->GetFormClass(), m_dp.get()));
        EXPECT_TRUE(dynamic_cast<TVornFMConsultaDMPL*>(m_frm.get()));
        m_frm->CriarForm();
        // The second run is the one the frame takes part in, so the grid state the tests read
        // comes from here.
        m_dp->Executar();
        return *dynamic_cast<TVornFMConsultaDMPL*>(m_frm.get());
    }
    // Lists the names of the visible fields in dataset order, so a test can compare visibility and
    // position in one text.
    QString Visiveis(TnClientDataSet& ds)
    {
        QStringList v;
        for (int i = 0; i < ds.FieldCount(); ++i)
            if (ds.Fields(i)->Visible)
                v << ds.Fields(i)->FieldName();
        return v.join(u',');
    }
    QString VisivelPlano()
    {
        // The column configuration is a dataset carried as an object in the process's parameters;
        // the run writes VISIVEL into it, one row per configured column. The loop leaves its
        // cursor at the end.
        TnClientDataSet* plano = m_dp->npqPowerParam.Objeto<TnClientDataSet>(QStringLiteral("cdsPlano"));
        QStringList v;
        for (plano->First(); !plano->Eof(); plano->Next())
            v << plano->FieldByName(QStringLiteral("VISIVEL"))->AsString();
        return v.join(u',');
    }
    std::unique_ptr<TVornDPConsultaDMPL> m_dp;
    std::unique_ptr<TnFrmPowerParamCxGrid> m_frm;
};

TEST_F(FrameDMPLBanco, ColunasEBandasPelaCondicao)
{
    TVornFMConsultaDMPL& f = Rodar("0");
    TnGerentecxGrid* v = f.ViewPrincipal();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->CamposVisiveis(), QStringList({"Historico", "1", "3", "Total"}));
    EXPECT_EQ(Visiveis(*m_dp->nClientDataSet), QStringLiteral("Historico,1,3,Total"));
    // One digit per configured column: the second, which never moved, is the one marked hidden.
    EXPECT_EQ(VisivelPlano(), QStringLiteral("1,0,1"));
    ASSERT_NE(v->Bandas().Find(QStringLiteral("2")), nullptr);
    // The band is still there but not visible, since the single column of its type is hidden; an
    // empty heading would remain otherwise.
    EXPECT_FALSE(v->Bandas().Find(QStringLiteral("2"))->Visible);
    EXPECT_TRUE(v->Bandas().Find(QStringLiteral("3"))->Visible);
}

TEST_F(FrameDMPLBanco, RelatorioNaoMexeNaGrade)
{
    TVornFMConsultaDMPL& f = Rodar("1");
    // Column "2" stays in the grid here, although the dataset fields and the configuration below
    // have it hidden: a report run applies the conditions to the data and not to the grid.
    EXPECT_EQ(f.ViewPrincipal()->CamposVisiveis(), QStringList({"Historico", "1", "2", "3", "Total"}));
    EXPECT_EQ(Visiveis(*m_dp->nClientDataSet), QStringLiteral("Historico,1,3,Total"));
    EXPECT_EQ(VisivelPlano(), QStringLiteral("1,0,1"));
}

} // namespace
