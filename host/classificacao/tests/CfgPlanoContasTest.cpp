// The chart configuration snapshot and the statements of a company's plan.
#include "BancoProdutoTeste.h"

#include "host/classificacao/Nutilctbdemonstcontabil_U.h"

using namespace ProdutoTeste;

namespace {
class CfgPlano : public BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL, CODIGODRE) "
             "values (5, 'PADRAO', 1000, 1999, 3)");
        Exec("insert into GRUPESSOA (CODIGOGRUPESSOA, DESCRGRUPESSOA, INTCONTACLIINI, INTCONTACLIFIM, "
             "INTCONTAFORINI, INTCONTAFORFIM) values (4, 'GRUPO', 50000, 59999, 60000, 99999999999999)");
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) "
             "values (1, 5, ?, ?)",
             {QDate(2026, 1, 1), QDate(2026, 12, 31)});
        Exec("insert into CFGPLANOESPEC (CODIGOEMPRESA, MASCGRUPO1, MASCGRUPO2, MASCGRUPO3, NATURGRUPO1, NATURGRUPO2, "
             "NATURGRUPO3, TIPOGRUPO1, TIPOGRUPO2, TIPOGRUPO3, CODIGODRE, CODIGODOAR, CODIGOGRUPESSOA, "
             "CLASSIFCLIENTE, CLASSIFFORNEC) values (1, '9.9.99', '9.9.99', '9.99', 1, -1, -1, 1, 2, 3, 7, 8, 4, "
             "'1.1.02', '2.1.03')");
    }
};
} // namespace

TEST_F(CfgPlano, EmpresaSemConfiguracao)
{
    TCfgPlanoEspec cfg;
    PegarDadosCfgPlanoEspec(9, cfg);
    EXPECT_FALSE(cfg.Existe);
    EXPECT_FALSE(cfg.UsaPlanoPadrao);
    EXPECT_TRUE(cfg.MascGrupos.isEmpty());
    EXPECT_TRUE(cfg.NatuGrupos.isEmpty());
    EXPECT_TRUE(cfg.TipoGrupos.isEmpty());
    EXPECT_EQ(cfg.Mascara(1), QString());
    EXPECT_EQ(cfg.IntervaloMax, 0);
    TnUtilDemonstContabil dem;
    dem.AtualizarDemonstrativosPlanoEspec(9);
    for (TTipoDemonstracao t : TnUtilDemonstContabil::Todas())
        EXPECT_FALSE(dem.UsaDemonst(t));
    EXPECT_FALSE(dem.CompareDRE("3.1"));
}

TEST_F(CfgPlano, LeituraCompleta)
{
    TCfgPlanoEspec cfg;
    PegarDadosCfgPlanoEspec(1, cfg);
    ASSERT_TRUE(cfg.Existe);
    EXPECT_TRUE(cfg.UsaPlanoPadrao);
    EXPECT_EQ(cfg.CodigoPadrao, 5);
    ASSERT_EQ(cfg.MascGrupos.size(), 9);
    EXPECT_EQ(cfg.Mascara(3), QString("9.99"));
    EXPECT_EQ(cfg.Mascara(4), QString());
    EXPECT_EQ(cfg.Mascara(10), QString());
    EXPECT_EQ(cfg.Natureza(2), -1);
    EXPECT_EQ(cfg.Natureza(5), 0);
    EXPECT_EQ(cfg.TipoGrupo(3), 3);
    EXPECT_EQ(cfg.IntervaloMin, 1000);
    EXPECT_EQ(cfg.IntervaloMax, 1999);
    EXPECT_EQ(cfg.IntervaloMinCli, 50000);
    EXPECT_EQ(cfg.IntervaloMaxCli, 59999);
    EXPECT_EQ(cfg.IntervaloMinFor, 60000);
    EXPECT_EQ(cfg.IntervaloMaxFor, 99999999999999LL);     // 14 digits read exactly
    EXPECT_EQ(cfg.ClassifCli, QString("1.1.02"));
    EXPECT_EQ(cfg.ClassifFor, QString("2.1.03"));
}

TEST_F(CfgPlano, Demonstracoes)
{
    TnUtilDemonstContabil dem;
    dem.AtualizarDemonstrativosPlanoEspec(1);
    EXPECT_TRUE(dem.UsaDemonst(TTipoDemonstracao::DRE));
    EXPECT_EQ(dem.CodigoDemonst(TTipoDemonstracao::DRE), 7);
    EXPECT_EQ(dem.CodigoDemonst(TTipoDemonstracao::DOAR), 8);
    EXPECT_FALSE(dem.UsaDemonst(TTipoDemonstracao::DLPA));
    struct Caso { const char* classif; bool dre; bool doar; };
    const Caso casos[] = {{"3.01", true, false}, {"1.1", false, true}, {"2", false, true}, {"4.1", false, false},
                          {"0.1", false, false}, {"", false, false}};
    for (const Caso& c : casos) {
        EXPECT_EQ(dem.CompareDRE(c.classif), c.dre) << c.classif;
        EXPECT_EQ(dem.CompareDOAR(c.classif), c.doar) << c.classif;
    }
    dem.AtualizarDemonstrativosPlanoPadrao(5);
    EXPECT_EQ(dem.CodigoDemonst(TTipoDemonstracao::DRE), 3);
    EXPECT_FALSE(dem.UsaDemonst(TTipoDemonstracao::DOAR));
}
