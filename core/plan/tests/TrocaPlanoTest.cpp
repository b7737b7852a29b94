// Relation grid of the chart swap: the table inventory and its row filters (the office's
// financial tables), the has-records test over the distinct sets, the grid's rows and styles,
// the branch entry, the insert and delete guards, the pending-changes question, and the
// commands: suggestion, copy to siblings, audit, one code for all, relation files and preview.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornInventarioTrocaPlano_U.h"
#include "host/data/NPacoteXml_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NGrade_U.h"
#include "host/framework/Nutilarquivo_U.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {

const qint64 kContaGrande = 9999999999LL;   // beyond a 16-bit (and a 32-bit) integer

/* Fixture: company 1's own chart and where each account has records.

     1    S 1        ATIVO
     11   S 1.1      CIRCULANTE
     111  A 1.1.01   CAIXA          stored balance (SALDOCTB)
     112  A 1.1.02   BANCOS         entry, credit column (LCTOCTB)
     113  A 1.1.03   CLIENTES       referential relation (PLANOESPECPLANOREFER)
     114  A 1.1.04   IMOBILIZADO    nowhere (an entry's null debit is no record)
     2    S 2        PASSIVO
     21   S 2.1      FORNECEDORES
     211  A 2.1.01   FORNECEDOR A   entry, credit column
     212  A 2.1.01   FORNECEDOR B   stored balance

   Standard plan 1: CAIXA under "1" and under "5" (5001 and 1001), BANCOS under "4" and "3"
   (4002, 3002), ATIVO synthetic (1), and account 9999999999.
*/
class TrocaPlanoTest : public BancoPlanoPadrao
{
protected:
    void SetUp() override
    {
        BancoPlanoPadrao::SetUp();
        ASSERT_TRUE(m_pasta.isValid());
        m_pastaAnterior = Nutilarquivo::PastaPrograma();
        Nutilarquivo::SetPastaPrograma(m_pasta.path() + QLatin1Char('/'));
        const struct { qint64 conta; int tipo; const char* classif; const char* descr; } contas[] = {
            {1, 1, "1", "ATIVO"}, {11, 1, "1.1", "CIRCULANTE"}, {111, 2, "1.1.01", "CAIXA"}, {112, 2, "1.1.02", "BANCOS"},
            {113, 2, "1.1.03", "CLIENTES"}, {114, 2, "1.1.04", "IMOBILIZADO"}, {2, 1, "2", "PASSIVO"},
            {21, 1, "2.1", "FORNECEDORES"}, {211, 2, "2.1.01", "FORNECEDOR A"}, {212, 2, "2.1.01", "FORNECEDOR B"}};
        for (const auto& c : contas)
            Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, ?, ?, ?, ?)",
                 {c.conta, c.tipo, QString::fromLatin1(c.classif), QString::fromLatin1(c.descr)});
        for (qint64 conta : {111, 212})
            Exec("insert into SALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATASALDO, TIPOLANCAMENTO) values (1, 1, ?, ?, 'LN')",
                 {conta, QDate(2026, 1, 31)});
        int chave = 0;
        for (qint64 conta : {112, 211})
            Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, VALORLCTOCTB, DATAHORALCTOCTB, "
                 "ORIGEMDADO, CONTACTBCRED, CONTACTBDEB) values (1, ?, 1, ?, 10, ?, 1, ?, null)",
                 {++chave, QDate(2026, 1, 5), QDateTime(QDate(2026, 1, 5), QTime(10, 0)), conta});
        Exec("insert into PLANOESPECPLANOREFER values (1, 113, 9, 101)");
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL) values (1, 'PADRAO', 1, 9999999999)");
        const struct { qint64 conta; int tipo; const char* classif; const char* descr; } padrao[] = {
            {1, 1, "1", "ATIVO"}, {5001, 2, "5.1.01", "Caixa"}, {1001, 2, "1.1.01", "CAIXA"}, {4002, 2, "4.1.01", "BANCOS"},
            {3002, 2, "3.1.01", "Bancos"}, {kContaGrande, 2, "9.9.99", "CONTA GRANDE"}};
        for (const auto& c : padrao)
            Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, ?, ?, ?, ?)",
                 {c.conta, c.tipo, QString::fromLatin1(c.classif), QString::fromLatin1(c.descr)});
    }
    void TearDown() override
    {
        Nutilarquivo::SetPastaPrograma(m_pastaAnterior);
        BancoPlanoPadrao::TearDown();
    }

    QTemporaryDir m_pasta;
    QString m_pastaAnterior;
};

TEST_F(TrocaPlanoTest, InventarioNaOrdemComAsChavesDosDonos)
{
    TnInventarioTrocaPlano inv;
    ASSERT_EQ(inv.Count(), 60);
    EXPECT_EQ(inv.FListaTabCampPrimeiroUpdate, 5);
    EXPECT_EQ(inv.Item(inv.FListaTabCampPrimeiroUpdate).Tabela, "LctoCtb");
    const struct { int i; const char* tabela; const char* campos; const char* estab; const char* chave; const char* autoInc; const char* tratador; } casos[] = {
        {0, "SaldoCtb", "ContaCtb", "CODIGOESTAB", "CODIGOEMPRESA,CODIGOESTAB,CONTACTB,DATASALDO,TIPOLANCAMENTO", "", ""},
        {5, "LctoCtb", "ContaCtbCred|ContaCtbDeb", "CODIGOESTAB", "CODIGOEMPRESA,CHAVELCTOCTB", "CHAVELCTOCTB", ""},
        {9, "ConcBancDefCompl", "ContaCtb|ContaCtbCPartCred|ContaCtbCPartDeb", "", "CODIGOEMPRESA,CONTACTB,CODIGOHISTCTB,DESCRBANCO", "", ""},
        // the owners' keys: the opening balances' entry kind, the revenue sequences' SEQ
        {14, "ImplSaldoCtb", "ContaCtb", "CODIGOESTAB", "CODIGOEMPRESA,CODIGOESTAB,CODIGOMOEDA,TIPOLANCAMENTO,CONTACTB", "",
         "JuntarImplSaldoCtb"},
        {24, "PlEspReceitaSeq", "ContaCtb", "", "CODIGOEMPRESA,CODIGORECEITA,SEQ", "", ""},
        {28, "TabelaCtbFin", "ContaCtb", "", "CODIGOTABCTBFIN", "", ""},
        {39, "TABELACTBPAT", "CONTACTB", "", "CODIGOEMPRESA, CONTACTB, CODIGOESTAB", "", "ExcluirContaAnterior"},
        {54, "RELACCONTAESCRRESUMIDADET", "CONTACTB", "CODIGOESTAB", "CODIGOEMPRESA, CODIGOESTAB, SEQ, CONTACTB", "SEQ",
         "ExcluirContaAnterior"},
        {59, "LCTOCTBEXCLUIDO", "CONTACTBCRED|CONTACTBDEB", "", "IDLCTOCTBEXCL", "", ""},
    };
    for (const auto& c : casos) {
        const TnDadoTP& d = inv.Item(c.i);
        EXPECT_EQ(d.Tabela, c.tabela) << c.i;
        EXPECT_EQ(d.Campos.join('|'), c.campos) << c.i;
        EXPECT_EQ(d.CampoEstab, c.estab) << c.i;
        EXPECT_EQ(d.CamposChavePrimaria, c.chave) << c.i;
        EXPECT_EQ(d.CampoAutoInc, c.autoInc) << c.i;
        EXPECT_EQ(d.TratadorColisao, c.tratador) << c.i;
    }
    // only the office's financial tables are never rewritten for one company
    for (int i = 0; i < inv.Count(); ++i)
        EXPECT_EQ(inv.Item(i).SomenteConsulta, inv.Item(i).Tabela == "TabelaCtbFin") << i;
}

TEST_F(TrocaPlanoTest, UmaConsultaPorColunaEContasComRegistro)
{
    TnInventarioTrocaPlano inv;
    inv.SetCodigoEmpresa(1);
    int colunas = 0;
    for (int i = 0; i < inv.Count(); ++i)
        colunas += int(inv.Item(i).Campos.size());
    // every table and column of the inventory exists: an account nowhere reads them all once
    EXPECT_FALSE(inv.ContaTemRegistro(114));
    EXPECT_EQ(inv.ConsultasDistintas(), colunas);
    const struct { qint64 conta; bool tem; } casos[] = {{111, true}, {112, true}, {113, true}, {114, false}, {212, true}, {1, false}};
    for (const auto& c : casos)
        EXPECT_EQ(inv.ContaTemRegistro(c.conta), c.tem) << c.conta;
    EXPECT_EQ(inv.ConsultasDistintas(), colunas);
    // a null account is never listed; the sets hold what was read until cleared
    EXPECT_EQ(inv.PegarSumario(5, 1).size(), 0u);
    EXPECT_EQ(inv.PegarSumario(5, 0), TnSumarioConta({112, 211}));
    Exec("insert into RELACFPAPLANOCONTAS values (1, 114)");
    EXPECT_FALSE(inv.ContaTemRegistro(114));
    inv.LimparSumarios();
    EXPECT_TRUE(inv.ContaTemRegistro(114));
    // tables with two account columns are searched column by column
    Exec("insert into TABCTBEMP (CODIGOEMPRESA, CODIGOTABCTB, CONTADEB, CONTACRED) values (1, 1, null, 77)");
    inv.LimparSumarios();
    EXPECT_TRUE(inv.ContaTemRegistro(77));
    // another company's rows are not this company's
    Exec("insert into CUSTOESCRIT values (1, 2, 78)");
    EXPECT_FALSE(inv.ContaTemRegistro(78));
}

TEST_F(TrocaPlanoTest, TabelasFinanceirasDoEscritorioDaEmpresa)
{
    TnInventarioTrocaPlano inv;
    inv.SetCodigoEmpresa(1);
    const int fin = 28;
    // no office shares the company's registration: nothing of the table is touched
    Exec("insert into ESCRITORIO (CODIGOESCRIT, NOMEESCRIT, INSCRFEDERAL) values (3, 'OUTRO', '99888777000166')");
    Exec("insert into TABELACTBFIN values (1, 3, 500)");
    EXPECT_EQ(inv.PegarWhere(fin), " where 0 = 1");
    EXPECT_FALSE(inv.ContaTemRegistro(500));
    Exec("insert into ESCRITORIO (CODIGOESCRIT, NOMEESCRIT, INSCRFEDERAL) values (7, 'ESCRITORIO', '11222333000181')");
    Exec("insert into TABELACTBFIN values (2, 7, 501)");
    inv.LimparSumarios();
    EXPECT_EQ(inv.PegarWhere(fin), " where CODIGOESCRIT = 7");
    EXPECT_TRUE(inv.ContaTemRegistro(501));
    EXPECT_FALSE(inv.ContaTemRegistro(500));
    EXPECT_EQ(inv.PegarWhere(0), " where codigoempresa = 1");
}

} // namespace
