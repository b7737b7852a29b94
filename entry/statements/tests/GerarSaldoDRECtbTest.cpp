// Statement plan balances over a small plan: the golden cdsDRE (accounts signed twice, a formula
// line, synthetic levels, a result line on a result line, a typed IFRS value), the refusals,
// companies without balances and several companies, and fresh instances per caller.
#include "BancoProdutoTeste.h"

#include "entry/statements/VornDPGerarSaldoDRECtb_U.h"
#include "posting/VornDPGerarSaldoCtbIndividual_U.h"

#include "host/core/Excecoes.h"
#include "host/data/Field_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/Nutilform_U.h"

namespace {

const QString kClasse = QStringLiteral("TVornDPGerarSaldoDRECtb");

// Plan 1 (mask 9.99.999)                       company chart (group 3 credit, 4 debit)
//  1    "1"    normal  credit  RESULTADO         31 "3.1" credit -> line 11
//  11   "1.01" normal  credit  RECEITAS          41 "4.1" debit  -> line 12
//  12   "1.02" normal  debit   DESPESAS          42 "4.2" credit -> line 12 (two negations)
//  13   "1.03" formula credit  "[31] * 0,1"      43 "4.3" debit  -> line 12, no entries
//  2    "2"    result  = 11 - 12
//  3    "3"    result  = 2 + 13 (a result line on a result line)
class SaldoDRE : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDPGerarSaldoCtbIndividual")))
            Nutilform::nRegisterClass<TVornDPGerarSaldoCtbIndividual>(QStringLiteral("TVornDPGerarSaldoCtbIndividual"),
                                                                      Nutilform::TnTipoClasse::Processo);
        if (!Nutilform::ClasseRegistrada(kClasse))
            Nutilform::nRegisterClass(TVornDPGerarSaldoDRECtb::InfoClasse());
        Exec("INSERT INTO CFGDRE (CODIGODRE, DESCRDRE, MASCCLASSIFDRE) VALUES (1, 'DRE', '9.99.999')");
        struct Linha { qint64 c; const char* cl; int tipo; int nat; const char* descr; const char* formula; };
        for (const Linha& l : {Linha{1, "1", 1, -1, "RESULTADO", nullptr}, {11, "1.01", 1, -1, "RECEITAS", nullptr},
                               {12, "1.02", 1, 1, "DESPESAS", nullptr}, {13, "1.03", 3, -1, "FORMULA", "[31] * 0,1"},
                               {2, "2", 2, -1, "LUCRO BRUTO", nullptr}, {3, "3", 2, -1, "LUCRO LIQUIDO", nullptr}})
            Con().ExecuteDirect(QStringLiteral("INSERT INTO DRE (CODIGODRE, CONTADRE, CLASSIFCONTADRE, DESCRCONTADRE, TIPOCLASSIFDRE, "
                                               "TIPOCONTADRE, NATUREZACONTADRE, FORMULACONTADRE, TIPOSALDOCONTACTB) "
                                               "VALUES (1, :c, :cl, :d, 1, :t, :n, :f, 5)"),
                                {{"c", l.c}, {"cl", QLatin1String(l.cl)}, {"d", QLatin1String(l.descr)}, {"t", l.tipo},
                                 {"n", l.nat}, {"f", l.formula ? QVariant(QLatin1String(l.formula)) : QVariant()}});
        Exec("INSERT INTO DREDETALHE (CODIGODRE, CONTADRE, CONTADRECALC, OPERACAO) VALUES (1, 2, 11, 1), (1, 2, 12, 2), "
             "(1, 3, 2, 1), (1, 3, 13, 1)");
        for (int empresa : {1, 2}) {
            VornTestKit::SemearEmpresa(Con(), empresa);
            Con().ExecuteDirect(QStringLiteral("INSERT INTO CFGPLANOESPEC (CODIGOEMPRESA, NATURGRUPO1, NATURGRUPO3, NATURGRUPO4, "
                                               "CODIGODRE) VALUES (:e, 1, -1, 1, 1)"), {{"e", empresa}});
            struct Conta { qint64 c; const char* cl; int nat; int linha; };
            for (const Conta& c : {Conta{111, "1.1", 1, 0}, {31, "3.1", -1, 11}, {41, "4.1", 1, 12}, {42, "4.2", -1, 12},
                                   {43, "4.3", 1, 12}})
                Con().ExecuteDirect(QStringLiteral("INSERT INTO PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, "
                                                   "NATURSALDO, CODIGODRE, CONTADRE) VALUES (:e, :c, 2, :cl, :d, :n, :dre, :l)"),
                                    {{"e", empresa}, {"c", c.c}, {"cl", QLatin1String(c.cl)}, {"d", QStringLiteral("CONTA %1").arg(c.c)},
                                     {"n", c.nat}, {"dre", c.linha ? QVariant(1) : QVariant()},
                                     {"l", c.linha ? QVariant(c.linha) : QVariant()}});
        }
        Lancar(1, 111, 31, "1000");
        Lancar(1, 41, 111, "300");
        Lancar(1, 111, 42, "50");
        Lancar(2, 111, 31, "200");
    }
    void Exec(const char* sql) { Con().ExecuteDirect(QString::fromLatin1(sql)); }
    void Lancar(int empresa, qint64 deb, qint64 cred, const char* valor)
    {
        Con().ExecuteDirect(
            QStringLiteral("INSERT INTO LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, "
                           "CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) "
                           "VALUES (:e, :k, 1, :d, 'LN', :deb, :cred, :v, :dh, 2, 'AA')"),
            {{"e", empresa}, {"k", ++m_chave}, {"d", QDate(2026, 3, 10)}, {"deb", deb}, {"cred", cred},
             {"v", Decimal::FromText(QString::fromLatin1(valor))}, {"dh", QDateTime(QDate(2026, 3, 10), QTime(8, 0))}});
    }

    // "empresa CLASSIFCONTADRE kind CONTADRE = SALDOATUAL MOVIMENTO", in cdsDRE's order.
    std::string Rodar(TVornDPGerarSaldoDRECtb& dp, const char* empresas = "1")
    {
        dp.LimparParamsINI();
        dp.npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QString::fromLatin1(empresas));
        dp.npqPowerParam.Param(QStringLiteral("pDataInicial")).SetAsDate(QDate(2026, 1, 1));
        dp.npqPowerParam.Param(QStringLiteral("pDataFinal")).SetAsDate(QDate(2026, 12, 31));
        dp.Executar();
        QString t;
        TnClientDataSet& ds = *dp.cdsDRE;
        for (ds.First(); !ds.Eof(); ds.Next())
            t += QStringLiteral("%1 %2 %3 %4 = %5 %6\n")
                     .arg(ds.FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger())
                     .arg(ds.FieldByName(QStringLiteral("CLASSIFCONTADRE"))->AsString())
                     .arg(ds.FieldByName(QStringLiteral("TIPOCLASSIFDRE"))->AsInteger())
                     .arg(qint64(ds.FieldByName(QStringLiteral("CONTADRE"))->AsFloat()))
                     .arg(ds.FieldByName(QStringLiteral("SALDOATUAL"))->AsDecimal().ToString(2))
                     .arg(ds.FieldByName(QStringLiteral("MOVIMENTO"))->AsString());
        return t.toStdString();
    }
    std::string Rodar(const char* empresas = "1")
    {
        std::unique_ptr<TVornDPGerarSaldoDRECtb> dp(Nutilform::CriarDMNovo<TVornDPGerarSaldoDRECtb>(kClasse));
        return Rodar(*dp, empresas);
    }
    std::string Erro(const char* empresas = "1")
    {
        try {
            Rodar(empresas);
        } catch (const Exception& e) {
            return e.Message().toStdString();
        }
        return "sem erro";
    }
    qint64 m_chave = 0;
};

TEST_F(SaldoDRE, DemonstracaoDourada)
{
    Exec("INSERT INTO DREIFRSVALOR (CODIGOEMPRESA, CODIGODRE, CONTADRE, DATA, VALOR) VALUES (1, 1, 13, '2026-06-30', 120)");
    // 42: credit nature in a debit group on a debit line, negated twice; 43 has no balance;
    // 1 = 11 - 12 + 13, then 13's typed 120 replaces its 100 (1 follows by the same sign rule);
    // 3 = 2 + 13 was computed before the typed value
    EXPECT_EQ(Rodar(), "1 1 1 1 = 870.00 1\n"
                       "1 1.01 1 11 = 1000.00 1\n"
                       "1 1.01.001 2 31 = 1000.00 1\n"
                       "1 1.02 1 12 = 250.00 1\n"
                       "1 1.02.001 2 41 = 300.00 1\n"
                       "1 1.02.001 2 42 = -50.00 1\n"
                       "1 1.02.001 2 43 = 0.00 0\n"
                       "1 1.03 1 13 = 120.00 1\n"
                       "1 2 1 2 = 750.00 1\n"
                       "1 3 1 3 = 850.00 1\n");
}

TEST_F(SaldoDRE, Recusas)
{
    struct Caso { const char* nome; const char* sql; const char* mensagem; };
    const Caso casos[] = {
        {"plano sem linhas", "UPDATE CFGPLANOESPEC SET CODIGODRE = 9 WHERE CODIGOEMPRESA = 1",
         "Empresa não possuí código de Demonstrações Contábeis vinculado no campo DRE da configuração do plano específico. "
         "Favor Verifique."},
        {"resultado que lista a si mesmo", "INSERT INTO DREDETALHE (CODIGODRE, CONTADRE, CONTADRECALC, OPERACAO) VALUES (1, 2, 2, 1)",
         "A conta 2 tem configurada na sua Fórmula de Cálculo ela mesma. Por favor ajustar, para que possa dar andamento no processo."},
        {"ciclo de dois resultados", "INSERT INTO DREDETALHE (CODIGODRE, CONTADRE, CONTADRECALC, OPERACAO) VALUES (1, 2, 3, 1)",
         "As contas 2 -> 3 -> 2 formam um ciclo nas suas Fórmulas de Cálculo. Por favor ajustar, para que possa dar andamento no processo."},
        {"fórmula recusada", "UPDATE DRE SET FORMULACONTADRE = '[31] +' WHERE CONTADRE = 13",
         "Problema de sintaxe na fórmula! Conta DRE: 13 - 1.03   FORMULA\r\nErro: Posição 7: operando esperado."},
    };
    for (const Caso& c : casos) {
        GuardaTransacao t(Con());
        Con().ExecuteDirect(QString::fromUtf8(c.sql));
        EXPECT_EQ(Erro(), c.mensagem) << c.nome;
        t.RollBack();
    }
}

TEST_F(SaldoDRE, FormulaLongaInteira)
{
    // a formula beyond 300 characters (the column takes 4000) is evaluated whole
    const QString formula = QStringLiteral("7,5 * 2") + QStringLiteral(" + 1").repeated(100);
    Con().ExecuteDirect(QStringLiteral("UPDATE DRE SET FORMULACONTADRE = :f WHERE CONTADRE = 13"), {{QStringLiteral("f"), formula}});
    const std::string r = Rodar();
    EXPECT_NE(r.find("1 1.03 1 13 = 115.00 1\n"), std::string::npos) << r;
}

TEST_F(SaldoDRE, EmpresasEInstancias)
{
    // company 2 has its own revenue; a company without entries still gets its formula and typed value
    Exec("DELETE FROM LCTOCTB WHERE CODIGOEMPRESA = 2");
    Lancar(2, 111, 31, "200");
    const std::string ambas = Rodar("1;2");
    EXPECT_NE(ambas.find("2 1.01.001 2 31 = 200.00 1\n"), std::string::npos) << ambas;
    EXPECT_NE(ambas.find("1 1.01.001 2 31 = 1000.00 1\n"), std::string::npos) << ambas;
    EXPECT_NE(ambas.find("2 1.03 1 13 = 20.00 1\n"), std::string::npos) << ambas;
    Exec("DELETE FROM LCTOCTB WHERE CODIGOEMPRESA = 2");
    Exec("UPDATE DRE SET FORMULACONTADRE = '7,5 * 2' WHERE CONTADRE = 13");
    Exec("INSERT INTO DREIFRSVALOR (CODIGOEMPRESA, CODIGODRE, CONTADRE, DATA, VALOR) VALUES (2, 1, 11, '2026-06-30', 40)");
    EXPECT_EQ(Rodar("2"), "2 1 1 1 = 55.00 1\n"
                          "2 1.01 1 11 = 40.00 0\n"
                          "2 1.01.001 2 31 = 0.00 0\n"
                          "2 1.02 1 12 = 0.00 0\n"
                          "2 1.02.001 2 41 = 0.00 0\n"
                          "2 1.02.001 2 42 = 0.00 0\n"
                          "2 1.02.001 2 43 = 0.00 0\n"
                          "2 1.03 1 13 = 15.00 1\n"
                          "2 2 1 2 = 0.00 0\n"
                          "2 3 1 3 = 15.00 1\n");
    // the caller's suffix and a new instance: a second run with other parameters keeps nothing
    auto* porSufixo = Nutilform::CriarDM<TVornDPGerarSaldoDRECtb>(kClasse, nullptr, QStringLiteral("ConsultaDRE"));
    ASSERT_TRUE(porSufixo);
    const std::string primeira = Rodar(*porSufixo, "1");
    EXPECT_EQ(Rodar(*porSufixo, "2"), Rodar("2"));
    EXPECT_EQ(Rodar(*porSufixo, "1"), primeira);
    Nutilform::DestruirDM(kClasse, QStringLiteral("ConsultaDRE"));
}

} // namespace
