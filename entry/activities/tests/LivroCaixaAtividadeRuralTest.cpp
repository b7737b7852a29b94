// Rural activity cash book on both engines: payments negative and receipts positive with a running
// balance that restarts in January, entries of one date, account, type, history and complement
// summed, every month listed, the month summary by account group, companies without movement
// dropped when properties are chosen, the month count of the period and an empty heading for a
// company without one.
#include "LivroCaixaTeste.h"

#include <gtest/gtest.h>

using namespace LivroCaixaTeste;

namespace {

TEST_F(LivroCaixa, MovimentoSaldoAcumuladoEMesesSemLancamentos)
{
    auto dp = Rodar("1", "01/03/2026", "31/01/2027");
    EXPECT_EQ(Linhas(*dp->nCdsControleMultiSelecao, {"CODIGOEMPRESA", "CODIGOESTAB", "CodigoMutiSelecao"}),
              QStringList{"1|0|10"});
    const QStringList esperado{
        "10|2026/03|10/03/2026|4.1.01|COMPRA ADUBO|-100.00|0.00|-100.00",
        "10|2026/03|20/03/2026|3.1.01|VENDA SOJA|0.00|250.00|150.00",
        "10|2026/04|01/04/2026|||0.00|0.00|0.00",
        "10|2026/05|05/05/2026|3.1.01|VENDA MILHO|0.00|100.00|250.00",
        "10|2026/06|01/06/2026|||0.00|0.00|0.00",
        "10|2026/07|01/07/2026|||0.00|0.00|0.00",
        "10|2026/08|01/08/2026|||0.00|0.00|0.00",
        "10|2026/09|01/09/2026|||0.00|0.00|0.00",
        "10|2026/10|01/10/2026|||0.00|0.00|0.00",
        "10|2026/11|01/11/2026|||0.00|0.00|0.00",
        "10|2026/12|01/12/2026|||0.00|0.00|0.00",
        "10|2027/01|15/01/2027|3.1.01|VENDA SOJA|0.00|30.00|30.00",
    };
    EXPECT_EQ(Linhas(*dp->nCdsDadosMovimento, {"CodigoMutiSelecao", "MesAno", "DATALCTOCTB", "CONDIGOCONTA", "DESCRHISTCTB",
                                               "VALORSAIDA", "VALORENTRADA", "Saldo"}),
              esperado);
    EXPECT_EQ(Linhas(*dp->nCdsResumoContas, {"CodigoMutiSelecao", "MesAno", "CONDIGOCONTA", "DESCRICAOCONTA", "SaldoConta"}),
              (QStringList{"10|2026/03|4.1|CUSTEIO|-100.00", "10|2026/03|3.1|VENDAS|250.00", "10|2026/05|3.1|VENDAS|100.00",
                           "10|2027/01|3.1|VENDAS|30.00"}));
    EXPECT_EQ(dp->nCdsPeriodo->RecordCount(), 11);
    // what the templates print
    EXPECT_EQ(dp->nClientDataSet->RecordCount(), 12);
}

TEST_F(LivroCaixa, MesesDoPeriodo)
{
    struct Caso { const char* inicio; const char* fim; int meses; };
    for (const Caso& c : {Caso{"01/03/2026", "31/03/2026", 1}, {"01/01/2026", "31/12/2026", 12}, {"15/03/2026", "02/04/2026", 2},
                          {"01/12/2026", "31/01/2027", 2}}) {
        auto dp = Rodar("1", c.inicio, c.fim);
        EXPECT_EQ(dp->nCdsPeriodo->RecordCount(), c.meses) << c.inicio << " " << c.fim;
    }
    EXPECT_EQ(TVornDPLivroCaixaAtividadeRural::MesesDoPeriodo(QDate(2026, 5, 1), QDate(2026, 4, 1)), 1);
    for (const auto& [classif, grupo] : {std::pair{"3.1.01", "3.1"}, {"3", "3"}, {"3.1.00001", "3.1"}, {"", ""}})
        EXPECT_EQ(TVornDPLivroCaixaAtividadeRural::GrupoDaClassificacao(QString::fromLatin1(classif)), QString::fromLatin1(grupo));
}

TEST_F(LivroCaixa, CabecalhoDeCadaEmpresaEVazioSemDados)
{
    auto dp = Rodar("1;2", "01/03/2026", "31/03/2026");
    EXPECT_EQ(Linhas(*dp->nCdsDadosEmpresa, {"CodigoMutiSelecao", "NOMEEMPRESA", "CPFRESPCNO", "NOMEMUNIC", "NUMEROFONE",
                                             "NUMENDERESTAB", "CODIGOMUNIC", "NOMEMOEDA"}),
              (QStringList{"10|EMPRESA TESTE 1|11222333000181|CASCAVEL|(45) 3222-0000|12|4104808|REAL", "20|||||||"}));
    // company 2 has no movement: only company 1's month is completed
    EXPECT_EQ(Linhas(*dp->nCdsDadosMovimento, {"CodigoMutiSelecao", "MesAno"}), (QStringList{"10|2026/03", "10|2026/03"}));
}

TEST_F(LivroCaixa, ImoveisSemFilialDeixamForaQuemNaoTemMovimento)
{
    auto dp = Rodar("1;2", "01/03/2026", "31/05/2026", "", "10");
    EXPECT_EQ(Linhas(*dp->nCdsControleMultiSelecao, {"CodigoMutiSelecao"}), QStringList{"11"});
    EXPECT_EQ(Linhas(*dp->nCdsDadosEmpresa, {"CodigoMutiSelecao"}), QStringList{"11"});
    EXPECT_EQ(Linhas(*dp->nCdsPeriodo, {"CodigoMutiSelecao", "MesAno", "CodigoImovel"}),
              (QStringList{"11|2026/03-10|10", "11|2026/04-10|10", "11|2026/05-10|10"}));
    EXPECT_EQ(Linhas(*dp->nCdsDadosMovimento, {"MesAno", "VALORSAIDA", "VALORENTRADA", "Saldo"}),
              (QStringList{"2026/03-10|-100.00|0.00|-100.00", "2026/03-10|0.00|250.00|150.00", "2026/04-10|0.00|0.00|0.00",
                           "2026/05-10|0.00|100.00|250.00"}));
    // with the branch chosen the other companies' branches stay, with their months
    auto comFilial = Rodar("1;2", "01/03/2026", "31/03/2026", "1", "10");
    EXPECT_EQ(Linhas(*comFilial->nCdsControleMultiSelecao, {"CodigoMutiSelecao"}), (QStringList{"11", "21"}));
}

} // namespace
