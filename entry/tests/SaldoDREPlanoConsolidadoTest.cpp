// Consolidated statement balances: the income statement of a two-company group (see
// DemonstracoesGrupoTeste.h) line by line for the group and each company, the cash-flow plans,
// the failures, and the consolidated balances released after every run.
#include "DemonstracoesGrupoTeste.h"
#include "EntryComum.h"

#include "entry/consolidation/VornDPGerarSaldoDREPlanoConsolidado_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QMap>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

const QString kProcesso = QStringLiteral("TVornDPGerarSaldoDREPlanoConsolidado");

class SaldoDREConsolidado : public EntryFixture
{
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        DemonstracoesGrupoTeste::Semear();
    }
    void TearDown() override
    {
        m_dp.reset();
        EntryFixture::TearDown();
    }
    // Runs the process; the consolidated balances are gone afterwards, failed runs included.
    void Executar(const QVariantMap& params)
    {
        m_dp.reset(Nutilform::CriarDMNovo<TVornDPGerarSaldoDREPlanoConsolidado>(kProcesso));
        TnpqPowerParam& p = m_dp->npqPowerParam;
        p.Param(QStringLiteral("pGrupoEmpresarial")).SetAsString(QStringLiteral("1"));
        p.Param(QStringLiteral("pDataInicial")).SetAsString(QStringLiteral("01/01/2026"));
        p.Param(QStringLiteral("pDataFinal")).SetAsString(QStringLiteral("31/12/2026"));
        for (auto it = params.begin(); it != params.end(); ++it)
            p.Param(it.key()).SetAsString(it.value().toString());
        auto instancia = qScopeGuard([] {
            EXPECT_EQ(Nutilform::InstanciaDM(QStringLiteral("TVornDPGerarSaldoPlanoConsolidado"), QStringLiteral("Demonstracao")),
                      nullptr);
        });
        m_dp->Executar();
    }
    QString Falha(const QVariantMap& params)
    {
        try {
            Executar(params);
        } catch (const Exception& e) {
            EXPECT_EQ(m_dp->npqPowerParam.Objeto<TnDicionarioDataSet>(TVornDPGerarSaldoDREPlanoConsolidado::kPublicado), nullptr);
            return e.Message();
        }
        return QStringLiteral("(sem falha)");
    }
    QStringList Chaves() const
    {
        QStringList l;
        for (const auto& [chave, ds] : m_dp->npqPowerParam.Objeto<TnDicionarioDataSet>(QStringLiteral("LstSaldoDRE"))->Itens())
            l << chave;
        return l;
    }
    // "classification origin code value" per row, in the dataset's order.
    QStringList Linhas(const char* empresa = "0") const
    {
        TnClientDataSet& ds = m_dp->npqPowerParam.Objeto<TnDicionarioDataSet>(QStringLiteral("LstSaldoDRE"))
                                  ->Item(QString::fromLatin1(empresa));
        QStringList l;
        for (ds.First(); !ds.Eof(); ds.Next())
            l << QStringLiteral("%1 %2 %3 %4")
                     .arg(ds.FieldByName(QStringLiteral("ClassifConta"))->AsString(),
                          ds.FieldByName(QStringLiteral("Origem"))->AsString(),
                          QString::number(qint64(ds.FieldByName(QStringLiteral("CodigoConta"))->AsFloat())),
                          ds.FieldByName(QStringLiteral("Saldo"))->AsDecimal().ToString(2));
        return l;
    }
    std::unique_ptr<TVornDPGerarSaldoDREPlanoConsolidado> m_dp;
};

TEST_F(SaldoDREConsolidado, LinhasDoGrupoEDeCadaEmpresa)
{
    Executar({{"pDetalharPorEmpresa", "1"}});
    EXPECT_EQ(Chaves(), (QStringList{"0", "1", "2"}));
    // 1.01/1.02/2.01/2.02/5 hold their related accounts (rows ".000", signed by the line's nature:
    // 2.02 is a credit line on a debit group); 1 and 2 only the levels below them (origin 1);
    // 1.02 its relation and its formula child; 3 = 1 - 2, 4 = 3 - 1.02 (the computed 3);
    // 5, grouped, only its relation (its detail is not applied)
    const struct { const char* empresa; QStringList linhas; } casos[] = {
        {"0", {"1 1 100 1670.00", "1.01 1 101 1500.00", "1.01.000 2 31 1500.00", "1.02 1 102 170.00",
               "1.02.000 2 32 20.00", "1.02.01 1 10201 150.00", "2 1 200 700.00", "2.01 1 201 600.00",
               "2.01.000 2 41 600.00", "2.02 1 202 -100.00", "2.02.000 2 42 -100.00", "3 1 300 970.00",
               "4 1 400 800.00", "5 1 500 620.00", "5.000 2 11 620.00"}},
        {"1", {"1 1 100 1150.00", "1.01 1 101 1000.00", "1.01.000 2 31 1000.00", "1.02 1 102 150.00",
               "1.02.000 2 32 50.00", "1.02.01 1 10201 100.00", "2 1 200 500.00", "2.01 1 201 400.00",
               "2.01.000 2 41 400.00", "2.02 1 202 -100.00", "2.02.000 2 42 -100.00", "3 1 300 650.00",
               "4 1 400 500.00", "5 1 500 350.00", "5.000 2 11 350.00"}},
        {"2", {"1 1 100 520.00", "1.01 1 101 500.00", "1.01.000 2 31 500.00", "1.02 1 102 20.00",
               "1.02.000 2 32 -30.00", "1.02.01 1 10201 50.00", "2 1 200 200.00", "2.01 1 201 200.00",
               "2.01.000 2 41 200.00", "2.02 1 202 0.00", "2.02.000 2 42 0.00", "3 1 300 320.00",
               "4 1 400 300.00", "5 1 500 270.00", "5.000 2 11 270.00"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Linhas(c.empresa), c.linhas) << c.empresa;
    // the line's columns are carried to its account rows
    TnClientDataSet& grupo = m_dp->LstSaldoDRE()->Item(QStringLiteral("0"));
    ASSERT_TRUE(grupo.Locate(QStringLiteral("ClassifConta"), QStringLiteral("2.02.000")));
    EXPECT_EQ(grupo.FieldByName(QStringLiteral("DescrConta"))->AsString(), QStringLiteral("Grupo Despesas gerais"));
    EXPECT_EQ(grupo.FieldByName(QStringLiteral("TipoConta"))->AsInteger(), 1);
    EXPECT_EQ(grupo.FieldByName(QStringLiteral("Natureza"))->AsInteger(), -1);
    EXPECT_EQ(grupo.FieldByName(QStringLiteral("TipoSaldo"))->AsInteger(), 2);
    ASSERT_TRUE(grupo.Locate(QStringLiteral("ClassifConta"), QStringLiteral("3")));
    EXPECT_EQ(grupo.FieldByName(QStringLiteral("Imprimir"))->AsInteger(), 3);
}

TEST_F(SaldoDREConsolidado, TipoDeDemonstracaoEDetalhe)
{
    const struct { const char* caso; QVariantMap params; QStringList chaves; QStringList linhas; } casos[] = {
        {"DRE do grupo", {}, {"0"}, {}},
        {"DFCD", {{"pTipoDemonstracao", "2"}}, {"0"}, {"1 1 1 620.00", "1.000 2 11 620.00"}},
        {"DFCI", {{"pTipoDemonstracao", "3"}}, {"0"}, {"1 1 1 1500.00", "1.000 2 31 1500.00"}},
        {"DFCI por empresa", {{"pTipoDemonstracao", "3"}, {"pDetalharPorEmpresa", "1"}}, {"0", "1", "2"},
         {"1 1 1 1500.00", "1.000 2 31 1500.00"}},
        {"uma empresa", {{"pCodigoEmpresa", "2"}, {"pTipoDemonstracao", "3"}}, {"0"}, {"1 1 1 500.00", "1.000 2 31 500.00"}},
    };
    for (const auto& c : casos) {
        Executar(c.params);
        EXPECT_EQ(Chaves(), c.chaves) << c.caso;
        if (!c.linhas.isEmpty())
            EXPECT_EQ(Linhas(), c.linhas) << c.caso;
        else
            EXPECT_EQ(Linhas().size(), 15) << c.caso;
    }
}

TEST_F(SaldoDREConsolidado, Falhas)
{
    const QString wrapper = QStringLiteral("Não foi possivel processar o saldo da demonstração: ");
    // group 2: a group chart without accounts; group 3: its only company joined in 2027
    ProdutoTeste::Exec("insert into PLANOGRUPOEMPRESACFG (CODIGOPLANOGRUPOEMP, DESCRPLANOGRUPOEMP, CODIGODRE) values (2, 'Vazio', 1)");
    ProdutoTeste::Exec("insert into RELACAOEMPCONSOLIDADAS (CODIGORELACAOEMP, NOMEEMPRESARIAL, CODIGOPLANOGRUPOEMP) "
                       "values (2, 'Sem contas', 2)");
    Membro(2, 1, QDate(2020, 1, 1), QDate());
    ProdutoTeste::Exec("insert into RELACAOEMPCONSOLIDADAS (CODIGORELACAOEMP, NOMEEMPRESARIAL, CODIGOPLANOGRUPOEMP) "
                       "values (3, 'Futuro', 1)");
    Membro(3, 1, QDate(2027, 1, 1), QDate());
    const struct { const char* caso; QVariantMap params; QString inicio; } casos[] = {
        {"plano sem contas", {{"pGrupoEmpresarial", "2"}}, wrapper + QStringLiteral("Chave \"0\" não encontrada no dicionário.")},
        {"sem empresa no período", {{"pGrupoEmpresarial", "3"}},
         wrapper + QStringLiteral("O grupo de empresas selecionado não contêm nenhuma empresa que se enquadre no período informado.")},
        // refused by the parameter's own list before anything runs
        {"demonstração desconhecida", {{"pTipoDemonstracao", "4"}}, QStringLiteral("Valor \"4\" inválido para o campo \"Demonstração\"")},
    };
    for (const auto& c : casos)
        EXPECT_TRUE(Falha(c.params).startsWith(c.inicio)) << c.caso << ": " << Falha(c.params).toStdString();
    // a formula the evaluator refuses names the statement, the line and the evaluator's message
    ProdutoTeste::Exec("update DRE set FORMULACONTADRE = '[31:2] +' where CODIGODRE = 1 and CONTADRE = 10201");
    const QString formula = Falha({});
    EXPECT_TRUE(formula.startsWith(wrapper + QStringLiteral("Problema de sintaxe na fórmula! Conta DRE: 10201 - 1.02.01   "
                                                            "Receita calculada\r\nErro: Posição ")))
        << formula.toStdString();
    // a later run of the same process is whole again
    ProdutoTeste::Exec("update DRE set FORMULACONTADRE = '[3.1:2] / 10' where CODIGODRE = 1 and CONTADRE = 10201");
    Executar({});
    EXPECT_TRUE(Linhas().contains(QStringLiteral("1.02.01 1 10201 150.00"))) << Linhas().join('\n').toStdString();
}

} // namespace
