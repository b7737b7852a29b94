// Statement links carried between plans: transport fills only empty links of accounts whose
// group type the statement takes, and the line keeps its structure code; synchronisation clears
// the destination first and sets its configuration's code; a different structure, an origin
// without structure and a failure inside the step.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornTransportarDemonstracao_U.h"
#include "core/plan/WoconstsTransportarConfg_U.h"
#include "host/classificacao/Nutilctbdemonstcontabil_U.h"
#include "host/core/Formatacao_U.h"
#include "host/framework/NDMPowerParam_U.h"

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {
// Plans 1 (origin) and 2, group 1 "Ativo", group 3 "Demonstrativo":
//   plan 1: DRE structure 7, DOAR 3, no DVA     plan 2: DRE 7, DOAR 9
//   account   plan 1 links (DRE / DOAR)           plan 2 links (DRE)
//   1 1.1.01  7:100 / 3:200                       -
//   2 3.1.01  7:101                               7:999 (kept by transport)
//   3 3.1.02  7:102                               -
//   4 3.1.03  -                                   7:400 (cleared by synchronisation)
//   5 3.1.05  7:105 (plan 2 lacks it)
class TransportarDemonstracao : public BancoPlanoPadrao
{
protected:
    void SetUp() override
    {
        BancoPlanoPadrao::SetUp();
        Semear();
    }
    void Semear()
    {
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL, TIPOGRUPO1, TIPOGRUPO3, "
             "CODIGODRE, CODIGODOAR) values (1, 'ORIGEM', 1, 99, 1, 3, 7, 3)");
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL, TIPOGRUPO1, TIPOGRUPO3, "
             "CODIGODRE, CODIGODOAR) values (2, 'DESTINO', 1, 99, 1, 3, 7, 9)");
        struct C { int plano; qint64 conta; const char* classif; QVariant dre, doar; };
        const QVariant nulo;
        const C contas[] = {{1, 1, "1.1.01", 100, 200}, {1, 2, "3.1.01", 101, nulo}, {1, 3, "3.1.02", 102, nulo},
                            {1, 4, "3.1.03", nulo, nulo}, {1, 5, "3.1.05", 105, nulo}, {2, 1, "1.1.01", nulo, nulo},
                            {2, 2, "3.1.01", 999, nulo}, {2, 3, "3.1.02", nulo, nulo}, {2, 4, "3.1.03", 400, nulo}};
        for (const C& c : contas)
            Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, CODIGODRE, CONTADRE, "
                 "CODIGODOAR, CONTADOAR) values (?, ?, 2, ?, 'CONTA', ?, ?, ?, ?)",
                 {c.plano, c.conta, c.classif, c.dre.isNull() ? nulo : QVariant(7), c.dre,
                  c.doar.isNull() ? nulo : QVariant(c.plano == 1 ? 3 : 9), c.doar});
    }
    QString Rodar(int opcao, TnTransportarDemonstracao::TTipo tipo, TnDMPowerParam& dp)
    {
        TnTransportarDemonstracao t(dp, {true, 1}, {true, 2}, tipo);
        return Erro([&] {
            t.TransportarDemonstracao(TnUtilDemonstContabil::Demonstrativo(opcao),
                                      TnUtilDemonstContabil::PegarComparador(opcao));
        });
    }
    QString Destino(const char* x)
    {
        return Linhas(QStringLiteral("select CONTACTB, CODIGO%1, CONTA%1 from PLANOPADRAO where CODIGOPADRAO = 2 order by "
                                     "CONTACTB")
                          .arg(x));
    }
    static QString Mensagens(TnDMPowerParam& dp)
    {
        QStringList l;
        for (const auto& m : dp.ListaMensagem().Itens())
            l << QStringLiteral("%1 %2").arg(m.tipo).arg(m.mensagem);
        return l.join(QLatin1Char('|'));
    }
};

QString M(int tipo, const QString& texto, const QVariantList& args) { return QStringLiteral("%1 %2").arg(tipo).arg(Format(texto, args)); }

TEST_F(TransportarDemonstracao, TransporteESincronismo)
{
    using W = TnTransportarDemonstracao;
    struct Caso { const char* nome; int opcao; W::TTipo tipo; const char* x; QString destino, cfg; QStringList msgs; };
    const Caso casos[] = {
        // the asset account 1 is not a DRE line; 2 keeps its link; 5 is not in plan 2
        {"transporte DRE", 1, W::Transporte, "DRE", "1,-,-;2,7,999;3,7,102;4,7,400", "7,9",
         {M(ntmInformacao, Woconsts::VornSTSCfgTransDemCtbIni(), {"DRE"}), M(ntmSucesso, Woconsts::VornSTSCfgDemCtbFim(), {"DRE", 1})}},
        {"sincronismo DRE", 1, W::Sincronismo, "DRE", "1,7,-;2,7,101;3,7,102;4,7,-", "7,9",
         {M(ntmSucesso, Woconsts::VornSTSCfgLimpaDemCtbDes(), {"DRE"}), M(ntmInformacao, Woconsts::VornSTSCfgSincrDemCtbIni(), {"DRE"}),
          M(ntmSucesso, Woconsts::VornSTSCfgDemCtbFim(), {"DRE", 2})}},
        {"transporte DOAR de outra estrutura", 2, W::Transporte, "DOAR", "1,-,-;2,-,-;3,-,-;4,-,-", "7,9",
         {M(ntmErro, Woconsts::VornSTSCfgDemCtbDiferente(), {"DOAR"}), M(ntmAviso, Woconsts::VornSTSCfgInconsDados(), {"DOAR"})}},
        {"sincronismo DOAR", 2, W::Sincronismo, "DOAR", "1,3,200;2,3,-;3,3,-;4,3,-", "7,3",
         {M(ntmSucesso, Woconsts::VornSTSCfgLimpaDemCtbDes(), {"DOAR"}), M(ntmInformacao, Woconsts::VornSTSCfgSincrDemCtbIni(), {"DOAR"}),
          M(ntmSucesso, Woconsts::VornSTSCfgDemCtbFim(), {"DOAR", 1})}},
        {"origem sem DVA", 3, W::Sincronismo, "DVA", "1,-,-;2,-,-;3,-,-;4,-,-", "7,9",
         {M(ntmErro, Woconsts::VornSTSCfgPlanoSemDemCtb(), {"DVA"})}},
    };
    for (const Caso& c : casos) {
        TnDMPowerParam dp;
        EXPECT_EQ(Rodar(c.opcao, c.tipo, dp), "") << c.nome;
        EXPECT_EQ(Destino(c.x), c.destino) << c.nome;
        EXPECT_EQ(Linhas("select CODIGODRE, CODIGODOAR from CFGPLANOPADRAO where CODIGOPADRAO = 2"), c.cfg) << c.nome;
        EXPECT_EQ(Mensagens(dp), c.msgs.join('|')) << c.nome;
        // back to the fixture for the next case
        Exec("delete from PLANOPADRAO");
        Exec("delete from CFGPLANOPADRAO");
        Semear();
    }
}
} // namespace
