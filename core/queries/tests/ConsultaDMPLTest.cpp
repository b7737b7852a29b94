// Statement of changes in equity on both engines: the rows of a period with its comparative one,
// the columns' accounts (one account in two columns), the descriptions and their complements,
// the entry types by the IFRS option, the currency conversion, the functional currency with its
// closings and a company without columns.
#include "BancoBalancete.h"

#include "core/queries/VornDPConsultaDMPL_U.h"

#include "host/data/Field_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"

#include <gtest/gtest.h>

namespace {

using namespace BalanceteTeste;
using ProdutoTeste::Exec;

// Goes through the fields by position instead of by a fixed list, since the columns of this
// statement depend on the company's configuration.
QStringList Texto(TnClientDataSet& ds)
{
    QStringList linhas;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList v;
        for (int i = 0; i < ds.FieldCount(); ++i) {
            TField* f = ds.Fields(i);
            v << (f->DataType() == ftFMTBcd ? f->AsDecimal().ToString(2) : f->AsString());
        }
        linhas << v.join(u'|');
    }
    return linhas;
}

// Columns of company 1: "1" Capital Realizado (account 22), "2" Reserva Legal (211), "3" Lucros
// (31, detailed by its complements, and 22 again). Capital opens at 1000 (credit).
//   date   deb  cred  value  type  history  complement
//   10/01  111  22    500    LN    10       Ata 1
//   05/02  111  22    200    LN    10       Ata 2
//   06/02  111  22    80     LS    10
//   07/02  111  22    1000   LF    10
//   08/02  111  31    300    LN    20       Jan
//   09/02  112  31    50     LN    20       Fev
//   10/02  211  111   100    LN    -
class DMPL : public BancoBalancete
{
protected:
    // Builds the configuration from the equity types down to the accounts of each column, then the
    // opening and the entries. The LS and LF entries differ widely in value, 80 and 1000, so the
    // capital row tells at once which types were read.
    void SetUp() override
    {
        BancoBalancete::SetUp();
        Exec("insert into TIPOCONTADMPL (CODIGOTIPOCONTA, DESCRICAO) values (1, 'Capital Social'), (2, 'Reservas')");
        Exec("insert into TIPOCONTADMPLITEM (CODIGOTIPOCONTA, CODIGOITEMCONTA, DESCRICAO) values "
             "(1, 1, 'Capital Realizado'), (2, 1, 'Reserva Legal'), (2, 2, 'Lucros')");
        // Only company 1 gets columns. The third value of each row is the item within its type, so
        // "Lucros" is item 2 of type 2 although it comes third in order.
        Exec("insert into CFGDMPL (CODIGOEMPRESA, CODIGOTIPOCONTA, CODIGOITEMCONTA, ORDEM, IMPRIMIR) values "
             "(1, 1, 1, 1, '1'), (1, 2, 1, 2, '1'), (1, 2, 2, 3, '1')");
        // The last value asks for the complements in the description and is set for account 31
        // only. Company 2 has an account here but no column, which is what the test without
        // columns needs.
        Exec("insert into CFGDMPLCONTA (CODIGOEMPRESA, CODIGOTIPOCONTA, CODIGOITEMCONTA, CONTACTB, DETALHARHISTORICO) values "
             "(1, 1, 1, 22, 0), (1, 2, 1, 211, 0), (1, 2, 2, 31, 1), (1, 2, 2, 22, 0), (2, 1, 1, 22, 0)");
        // The bracketed marker in history 10 must not reach the statement: the expected rows carry
        // the description without it.
        Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB) values "
             "(10, 'Integralização de capital [DICTEXTOCONTADEB]'), (20, 'Lucro do período')");
        // Dated the day before the comparative period starts, so it is the balance of the first
        // row and not a movement.
        Abertura(1, QDate(2025, 12, 31), 1, 22, -1, "1000");
        struct L { QDate data; qint64 deb, cred; const char* valor; const char* tipo; int hist; const char* complemento; };
        const L lctos[] = {
            {{2026, 1, 10}, 111, 22, "500", "LN", 10, "Ata 1"}, {{2026, 2, 5}, 111, 22, "200", "LN", 10, "Ata 2"},
            {{2026, 2, 6}, 111, 22, "80", "LS", 10, ""},        {{2026, 2, 7}, 111, 22, "1000", "LF", 10, ""},
            {{2026, 2, 8}, 111, 31, "300", "LN", 20, "Jan"},    {{2026, 2, 9}, 112, 31, "50", "LN", 20, "Fev"},
            {{2026, 2, 10}, 211, 111, "100", "LN", 0, ""},
        };
        for (const L& l : lctos) {
            const qint64 chave = Lancar(1, l.data, 1, l.deb, l.cred, QString::fromLatin1(l.valor), l.tipo);
            // The entry with history 0 keeps its history columns unset and so feeds the row "Lctos
            // sem Histórico".
            if (l.hist)
                Exec("update LCTOCTB set CODIGOHISTCTB = ?, COMPLHIST = ? where CHAVELCTOCTB = ?",
                     {l.hist, QString::fromUtf8(l.complemento), chave});
        }
        // The same accounts and date as an entry of company 1, so a query that ignored the company
        // would turn 280 into 350.
        Lancar(2, QDate(2026, 2, 5), 1, 111, 22, "70");
    }
    // Hides the trial balance helper of the same name in the base fixture. ValidarDado runs before
    // Executar, on the parameters as the caller left them, and the module is returned whole
    // because tests also read its totals, its bands and its entry types.
    std::unique_ptr<TVornDPConsultaDMPL> Rodar(const Params& params)
    {
        std::unique_ptr<TVornDPConsultaDMPL> dp(Nutilform::CriarDMNovo<TVornDPConsultaDMPL>(QStringLiteral("TVornDPConsultaDMPL")));
        EXPECT_TRUE(dp);
        TnpqPowerParam& pq = dp->npqPowerParam;
        pq.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        pq.Param(QStringLiteral("pDataInicial")).SetAsDate(QDate(2026, 2, 1));
        pq.Param(QStringLiteral("pDataFinal")).SetAsDate(QDate(2026, 2, 28));
        for (const auto& [alias, valor] : params)
            pq.Param(QLatin1String(alias)).SetValue(valor);
        dp->ValidarDado();
        dp->Executar();
        return dp;
    }
};

// January adds 500 to the opening of 1000. February adds 200 + 80 = 280 to capital, the LF entry
// of 1000 being left out, and takes 100 from the reserve through the debit to 211. Column "3"
// closes at 1500 + 280 + 350 = 2130, and the total at 1780 - 100 + 2130 = 3810.
TEST_F(DMPL, PeriodoComAnteriorColunasEHistoricos)
{
    auto dp = Rodar({{"pIncluirPeriodoAnterior", "1"}, {"pDataInicialAnt", "01/01/2026"}, {"pDataFinalAnt", "31/01/2026"}});
    TnClientDataSet& r = *dp->nClientDataSet;
    EXPECT_EQ(r.FieldNames(), QStringList({"Historico", "1", "2", "3", "Total"}));
    EXPECT_EQ(r.FieldByName(QStringLiteral("3"))->DisplayLabel, QStringLiteral("Lucros"));
    // The parentheses for negative amounts exist only in the display; the text compared below
    // comes from the value and keeps its minus sign.
    EXPECT_EQ(r.FieldByName(QStringLiteral("Total"))->DisplayFormat, QStringLiteral("##,###,##0.00;(##,###,##0.00)"));
    // the closing row: the period's opening plus its movements; 22 counts in "1" and "3"
    EXPECT_EQ(Texto(r), QStringList({
                            "Saldo em 31/12/2025|1000.00|0.00|1000.00|2000.00",
                            "Integralização de capital|500.00|0.00|500.00|1000.00",
                            "Saldo em 31/01/2026|1500.00|0.00|1500.00|3000.00",
                            "Lctos sem Histórico|0.00|-100.00|0.00|-100.00",
                            "Integralização de capital|280.00|0.00|280.00|560.00",
                            "Lucro do período Jan;Fev|0.00|0.00|350.00|350.00",
                            "Saldo em 28/02/2026|1780.00|-100.00|2130.00|3810.00",
                        }));
    const TDicTotal& dic = dp->DicTotal();
    // The total column has no entry here: the dictionary holds the configured columns only.
    EXPECT_EQ(dic.keys(), QStringList({"1", "2", "3"}));
    EXPECT_TRUE(dic.value(QStringLiteral("2")).MostraColuna);
    // bands: the history, one per equity type over its columns, the total
    QStringList bandas;
    // Flattens each root band to name, caption and fields, so one comparison covers both the
    // grouping and the order.
    for (const auto& b : Nutilgrid::GridBands(r).Raizes()) {
        QStringList campos;
        for (const auto& f : b->Filhos())
            campos << f->Field();
        bandas << b->Name + u':' + b->Caption + u':' + campos.join(u',');
    }
    // An equity type's band is named by its code, and type 2 spans two columns because it has two
    // items. The caption of the total band is a single space, not an empty text.
    EXPECT_EQ(bandas, QStringList({"BandaHistorico::Historico", "1:Capital Social:1", "2:Reservas:2,3", "BandaTotal: :Total"}));
    EXPECT_EQ(dp->PegarRelatorios(), QStringList({"VornRRDMPL"}));
    auto modelo = Nutilrelatorio::Modelo(QStringLiteral("VornRRDMPL"));
    ASSERT_TRUE(modelo);
    EXPECT_TRUE(modelo->paisagem);
    // After the run the report's objects must be found among the parameters under exactly these
    // names.
    for (const char* nome : {"dataset", "dictotal", "cdsPlano", "cdsConta", "pEhRelatorio"})
        EXPECT_TRUE(dp->npqPowerParam.TemObjeto(QLatin1String(nome))) << nome;
}

// LF replaces LS only when the company has the option and the balance type is 1; the other three
// combinations read LN and LS. Capital then moves by 200 + 1000 = 1200 instead of 200 + 80 = 280.
TEST_F(DMPL, TiposDeLancamentoPelaOpcaoIFRS)
{
    struct Caso { const char* nome; bool ifrs; const char* tipoSaldo; const char* tipos; const char* capital; };
    const Caso casos[] = {
        {"sem IFRS societário", false, "0", "LN;LS", "280.00"},
        {"sem IFRS fiscal", false, "1", "LN;LS", "280.00"},
        {"IFRS societário", true, "0", "LN;LS", "280.00"},
        {"IFRS fiscal", true, "1", "LN;LF", "1200.00"},
    };
    for (const Caso& c : casos) {
        // Removes the previous case's option, so that each case depends on its own flag alone.
        Exec("delete from OPCAOIFRS");
        if (c.ifrs)
            Exec("insert into OPCAOIFRS (CODIGOEMPRESA, DATAOPCAO) values (1, ?)", {QDate(2020, 1, 1)});
        // Must follow the change of the table and precede the run, or the answer held from the
        // previous case could be used again.
        ControleOpcaoIFRS().LimparChave();
        auto dp = Rodar({{"pTipoSaldo", c.tipoSaldo}});
        EXPECT_EQ(dp->TipoLctoCtb(), QLatin1String(c.tipos)) << c.nome;
        const QStringList linhas = Texto(*dp->nClientDataSet);
        // Opening, entries without history, capital, profit and closing make five rows, which puts
        // capital at index 2. The size is asserted first because the next check reads that index.
        ASSERT_EQ(linhas.size(), 5) << c.nome;
        EXPECT_TRUE(linhas.at(2).startsWith(QStringLiteral("Integralização de capital|%1|").arg(QLatin1String(c.capital))))
            << c.nome << linhas.at(2).toStdString();
    }
}

// The only rate is 2 on the last day, yet the entries of earlier days are converted too: 280
// becomes 140, -100 becomes -50 and 350 becomes 175.
TEST_F(DMPL, MovimentosConvertidosNaCotacaoDoFim)
{
    Exec("insert into MOEDA (CODIGOMOEDA, NOMEMOEDA) values (3, 'EURO')");
    Exec("insert into COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO, VALORCOTACAOVENDA) values (3, ?, 2, 2)",
         {QDate(2026, 2, 28)});
    auto dp = Rodar({{"pCodigoMoeda", "3"}});
    EXPECT_FALSE(dp->GerarSaldoMoedaFuncional());
    // Skips the opening balance and takes the three movement rows, leaving the closing balance out
    // as well.
    const QStringList linhas = Texto(*dp->nClientDataSet).mid(1, 3);
    EXPECT_EQ(linhas, QStringList({"Lctos sem Histórico|0.00|-50.00|0.00|-50.00",
                                   "Integralização de capital|140.00|0.00|140.00|280.00",
                                   "Lucro do período Jan;Fev|0.00|0.00|175.00|175.00"}));
}

// The entries count at a fifth: 56, -20 and 70. The closing has no description and joins the row
// without history. It credits 22, giving 3 in column "1"; in column "3" the debit to 31 and the
// credit to 22 cancel out to 0, so the total is 3 - 20 = -17.
TEST_F(DMPL, MoedaFuncionalComZeramentos)
{
    Exec("insert into MOEDA (CODIGOMOEDA, NOMEMOEDA) values (2, 'DOLAR')");
    Exec("insert into OPCAOMOEDAFUNCIONAL (CODIGOEMPRESA, CODIGOESTAB, DATAINICIAL, CODIGOMOEDA) values (1, 1, ?, 2)",
         {QDate(2020, 1, 1)});
    ControleOpcaoMoedaFuncional().LimparChave();
    Exec("update LCTOCTB set VALORLCTOMOEDA = VALORLCTOCTB / 5");
    // a closing without description: 3 from the result (31) into capital (22)
    Exec("insert into ZERAMENTOCTBMOEDA (CODIGOEMPRESA, CHAVEZERAMENTO, CODIGOESTAB, DATAZERAMENTO, CONTACTBDEB, CONTACTBCRED, "
         "VALORZERAMENTO) values (1, 900, 1, ?, 31, 22, 3)", {QDate(2026, 2, 28)});
    auto dp = Rodar({{"pCodigoMoeda", "2"}});
    EXPECT_TRUE(dp->GerarSaldoMoedaFuncional());
    EXPECT_EQ(Texto(*dp->nClientDataSet).mid(1, 3), QStringList({"Lctos sem Histórico|3.00|-20.00|0.00|-17.00",
                                                                 "Integralização de capital|56.00|0.00|56.00|112.00",
                                                                 "Lucro do período Jan;Fev|0.00|0.00|70.00|70.00"}));
}

// Creates the module without running it, since only the menu entry and the parameter rules are
// checked.
TEST_F(DMPL, MenuEPeriodoAnteriorPelaEscolha)
{
    std::unique_ptr<TVornDPConsultaDMPL> dp(Nutilform::CriarDMNovo<TVornDPConsultaDMPL>(QStringLiteral("TVornDPConsultaDMPL")));
    ASSERT_TRUE(dp);
    TnActionList lista;
    dp->GerarPrincAction(lista, {});
    TnAction* acao = lista.Find(QStringLiteral("actTVornDPConsultaDMPL"));
    ASSERT_TRUE(acao);
    EXPECT_EQ(acao->Category, QStringLiteral("03 Consultas"));
    EXPECT_EQ(acao->Caption, QStringLiteral("Demonstração das Mutações do Patrimônio Líquido (DMPL)"));
    EXPECT_EQ(acao->Index, 120);
    TnpqPowerParam& pq = dp->npqPowerParam;
    // Goes from "1" to "0" on the same module, so it also proves that the rule releases the two
    // dates again after having required them.
    for (const char* valor : {"1", "0"}) {
        pq.Param(QStringLiteral("pIncluirPeriodoAnterior")).SetValue(QString::fromLatin1(valor));
        // The rules are evaluated here explicitly, after the value is set and before the dates'
        // state is read.
        pq.AtualizarRegras();
        for (const char* alias : {"pDataInicialAnt", "pDataFinalAnt"}) {
            EXPECT_EQ(pq.Param(QLatin1String(alias)).Habilitado(), *valor == '1') << alias << valor;
            EXPECT_EQ(pq.Param(QLatin1String(alias)).Requerido(), *valor == '1') << alias << valor;
        }
    }
}

// Without columns only the description and the total remain, and the entry of 70 adds nothing
// because its account belongs to no configured column. The rows of the opening, the entries
// without history and the closing still come, all at zero.
TEST_F(DMPL, EmpresaSemColunas)
{
    auto dp = Rodar({{"pCodigoEmpresa", "2"}});
    TnClientDataSet& r = *dp->nClientDataSet;
    EXPECT_EQ(r.FieldNames(), QStringList({"Historico", "Total"}));
    EXPECT_EQ(Texto(r), QStringList({"Saldo em 31/01/2026|0.00", "Lctos sem Histórico|0.00", "Saldo em 28/02/2026|0.00"}));
    EXPECT_TRUE(dp->DicTotal().isEmpty());
}

} // namespace
