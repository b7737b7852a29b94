// Income statement and the year-end closing, over the real statement balances and levels: on
// the closing's reconciliation company (two branches, groups 1 to 4, opening balances on groups
// 1 and 2 only) and a plan whose revenue and expense lines take the accounts of groups 3 and 4,
// the net result equals revenues minus costs and expenses summed from the entries, the same
// before and after the closing (its entries left out), and what the closing moved into its
// counterpart; the closing warning shows before and not after; per branch as well.
#include "ZeramentoCtbTeste.h"

#include "core/queries/VornDPConsultaDRE_U.h"
#include "entry/statements/VornDPGerarSaldoDRECtb_U.h"
#include "posting/VornDPGerarSaldoCtbIndividual_U.h"
#include "workarea/VornDPConsultaNiveisDRE_U.h"

#include "host/framework/NDicionarioDataSet_U.h"

namespace {

using namespace ZeramentoCtbTeste;

// Plan 1 (mask 9.99.999): "1" revenues (credit) over 3101, 3102; "2" costs and expenses (debit)
// over 4101..4104; "3" the net result (credit) = 1 - 2.
class DREZeramento : public Zeramento
{
protected:
    void SetUp() override
    {
        Zeramento::SetUp();
        for (const Nutilform::TnClassInfo& info :
             {Nutilform::ClassInfoDe<TVornDPGerarSaldoCtbIndividual>(QStringLiteral("TVornDPGerarSaldoCtbIndividual"),
                                                                     Nutilform::TnTipoClasse::Processo),
              TVornDPGerarSaldoDRECtb::InfoClasse(), TVornDPConsultaNiveisDRE::InfoClasse(), TVornDPConsultaDRE::InfoClasse()})
            if (!Nutilform::ClasseRegistrada(info.nome))
                Nutilform::nRegisterClass(info);
        ContasConciliacao();
        DadosConciliacao();
        Exec("delete from IMPLSALDOCTB where CONTACTB = 3101");
        Configurar(1, {2});
        Exec("insert into CFGDRE (CODIGODRE, DESCRDRE, MASCCLASSIFDRE) values (1, 'DRE', '9.99.999')");
        const char* linha = "insert into DRE (CODIGODRE, CONTADRE, CLASSIFCONTADRE, DESCRCONTADRE, TIPOCLASSIFDRE, "
                            "TIPOCONTADRE, NATUREZACONTADRE, TIPOSALDOCONTACTB) values (1, ?, ?, ?, 1, ?, ?, 5)";
        Exec(linha, {1, "1", "RECEITAS", 1, -1});
        Exec(linha, {2, "2", "CUSTOS E DESPESAS", 1, 1});
        Exec(linha, {3, "3", "RESULTADO LIQUIDO", 4, -1});
        Exec("insert into DREDETALHE (CODIGODRE, CONTADRE, CONTADRECALC, OPERACAO) values (1, 3, 1, 1)");
        Exec("insert into DREDETALHE (CODIGODRE, CONTADRE, CONTADRECALC, OPERACAO) values (1, 3, 2, 2)");
        Exec("update CFGPLANOESPEC set CODIGODRE = 1 where CODIGOEMPRESA = 1");
        Exec("update PLANOESPEC set CODIGODRE = 1, CONTADRE = 1 where CODIGOEMPRESA = 1 and CONTACTB in (3101, 3102)");
        Exec("update PLANOESPEC set CODIGODRE = 1, CONTADRE = 2 where CODIGOEMPRESA = 1 and CONTACTB between 4101 and 4104");
    }
    // The net result line of the year for a branch selection, and the messages of the run.
    std::pair<Decimal, QString> Resultado(const QString& estab)
    {
        std::unique_ptr<TVornDPConsultaDRE> dp(Nutilform::CriarDMNovo<TVornDPConsultaDRE>(TVornDPConsultaDRE::kClasse));
        TnpqPowerParam& p = dp->npqPowerParam;
        p.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        p.Param(QStringLiteral("pCodigoEstab")).SetValue(estab);
        p.Param(QStringLiteral("pDataInicial")).SetValue(QStringLiteral("01/01/2026"));
        p.Param(QStringLiteral("pDataFinal")).SetValue(QStringLiteral("31/12/2026"));
        ExecutarProcesso(*dp, false);
        TnClientDataSet& ds = p.Objeto<TnDicionarioDataSet>(QStringLiteral("LstCds"))->Item(QStringLiteral("1"));
        Decimal r;
        if (ds.Locate(QStringLiteral("CONTADRE"), QStringLiteral("3")))
            r = ds.FieldByName(QStringLiteral("SALDOATUAL"))->AsDecimal();
        return {r, dp->Tree().Texto()};
    }
    // Revenues minus costs and expenses of groups 3 and 4 from LCTOCTB (closing entries left out),
    // or what the closing credited minus debited to its counterpart.
    Decimal ResultadoSQL(const QString& estab)
    {
        const QString filial = estab.isEmpty() ? QString() : QStringLiteral(" and CODIGOESTAB = ") + QString::number(estab.toInt());
        const QString grupo34 = QStringLiteral(" in (select CONTACTB from PLANOESPEC where CODIGOEMPRESA = 1 and TIPOCONTA = 2 "
                                               "and (CLASSIFCONTA like '3%' or CLASSIFCONTA like '4%'))");
        const QString base = QStringLiteral("select coalesce(sum(VALORLCTOCTB), 0) from LCTOCTB where CODIGOEMPRESA = 1 "
                                            "and CODIGOORIGLCTOCTB <> 'ZZ'") + filial;
        return Soma(base + QStringLiteral(" and CONTACTBCRED") + grupo34) - Soma(base + QStringLiteral(" and CONTACTBDEB") + grupo34);
    }
    Decimal Contrapartida(const QString& estab)
    {
        const QString filial = estab.isEmpty() ? QString() : QStringLiteral(" and CODIGOESTAB = ") + QString::number(estab.toInt());
        const QString base = QStringLiteral("select coalesce(sum(VALORLCTOCTB), 0) from LCTOCTB where CODIGOEMPRESA = 1 "
                                            "and CODIGOORIGLCTOCTB = 'ZZ'") + filial;
        return Soma(base + QStringLiteral(" and CONTACTBCRED = 239")) - Soma(base + QStringLiteral(" and CONTACTBDEB = 239"));
    }
};

TEST_F(DREZeramento, ResultadoLiquidoAntesEDepoisDoZeramento)
{
    const QString aviso = QStringLiteral("Não foi realizado o zeramento dos saldos no período informado para Empresa: 1 - ");
    const QStringList selecoes{QString(), QStringLiteral("1"), QStringLiteral("2")};
    std::map<QString, Decimal> antes;
    for (const QString& estab : selecoes) {
        SCOPED_TRACE(estab.toStdString());
        const auto [resultado, arvore] = Resultado(estab);
        EXPECT_EQ(resultado, ResultadoSQL(estab)) << arvore;
        EXPECT_TRUE(arvore.contains(aviso)) << arvore;
        EXPECT_FALSE(arvore.contains(QStringLiteral("Encontrado Problema"))) << arvore;
        antes[estab] = resultado;
    }
    EXPECT_NE(antes[QStringLiteral("1")], Decimal());
    EXPECT_NE(antes[QStringLiteral("2")], Decimal());

    m_dialogos->Responder(QStringLiteral("Sim"));
    QString arvore;
    ASSERT_EQ(Processo({}, &arvore), QString());
    ASSERT_GT(ContarZZ(), 0) << arvore;
    for (const QString& estab : selecoes) {
        SCOPED_TRACE(estab.toStdString());
        const auto [resultado, depois] = Resultado(estab);
        EXPECT_EQ(resultado, antes[estab]) << depois;
        EXPECT_EQ(resultado, Contrapartida(estab));
        EXPECT_FALSE(depois.contains(aviso)) << depois;
    }
}

} // namespace
