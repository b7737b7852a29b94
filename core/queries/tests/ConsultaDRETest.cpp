// Income statement over a statement-balance producer and a levels listing of the test's own:
// the displayed sign, the comparative merge, synthetic lines only, the balance type of IFRS and
// other companies, the levels, the closing warning, a failing company and a failing levels
// listing, the bands. Both engines.
#include "ConsultaDRETeste.h"

namespace {

using namespace ConsultaDRETeste;

// Checks the income-statement query from the outside: a test loads static rows into the fixture's
// producer and levels listing, runs the query and compares the resulting dataset, messages and
// bands, mostly as text. The rows must be loaded before the run, because the producer reads them
// while the query executes. The requests the producer records show which period, balance type and
// origin filter the query chose for a company. That record grows over the runs of one test, so an
// expected list also holds the requests of earlier runs.
TEST_F(ConsultaDRE, SinalExibidoPelaNatureza)
{
    // The classification doubles as description and, through toLongLong, as line number, so one
    // digit is enough to identify a case.
    struct Caso { const char* classif; int natureza; const char* saldo; const char* exibido; };
    const Caso casos[] = {{"1", 1, "0", "0.00"},      {"2", 1, "100", "-100.00"}, {"3", -1, "-100", "-100.00"},
                          {"4", -1, "100", "100.00"}, {"5", 1, "-100", "100.00"}, {"6", -1, "0", "0.00"},
                          {"7", 0, "-100", "100.00"}};
    std::vector<Linha> linhas;
    for (const Caso& c : casos)
        linhas.push_back({1, c.classif, c.classif, QByteArray(c.classif).toLongLong(), "LINHA", c.natureza, c.saldo});
    ProdutorDRE::linhas = {{QStringLiteral("1|01012026"), linhas}};
    auto dp = Rodar();
    TnClientDataSet& ds = Cds(*dp);
    // Fatal on a mismatch, because the loop below pairs rows and cases by position alone.
    ASSERT_EQ(ds.RecordCount(), int(std::size(casos)));
    ds.First();
    for (const Caso& c : casos) {
        // Nature -1 keeps the producer's sign, while 1 and 0 reverse it: 100 under nature 1 shows
        // as -100.00, and -100 under nature 0 as 100.00. Zero must come out as 0.00 under either
        // sign.
        EXPECT_EQ(ds.FieldByName(QStringLiteral("SALDOATUAL"))->AsDecimal().ToString(2), QLatin1String(c.exibido))
            << c.natureza << " " << c.saldo;
        ds.Next();
    }
}

TEST_F(ConsultaDRE, AnoComLinhasEContasEmOrdem)
{
    auto dp = Rodar();
    TnClientDataSet& ds = Cds(*dp);
    EXPECT_EQ(ds.Name, QStringLiteral("Cds1"));
    EXPECT_EQ(Linhas(ds), (QStringList{"1 S 1 |RECEITAS| 1000.00 0.00", "1.001 A 311 |VENDAS| 1000.00 0.00",
                                       "2 S 2 |DESPESAS| -400.00 0.00", "2.001 A 1 |ALUGUEL| -400.00 0.00",
                                       "3 S 3 |RESULTADO| 600.00 0.00"}));
    // the statement's balance type, no closing entries to leave out, the plan's levels
    EXPECT_EQ(ProdutorDRE::pedidos, QStringList{"1 01/01/2026 31/12/2026 0 "});
    // The 7 is the CODIGODRE the producer writes in its rows, so the levels are asked for the plan
    // found in the statement, and only once.
    EXPECT_EQ(NiveisDRE::planos, QStringList{"7"});
    EXPECT_EQ(ds.FieldByName(QStringLiteral("SALDOATUAL"))->DisplayLabel, QStringLiteral("Período de 01/01/2026 a 31/12/2026"));
    // The second section of the format puts negative balances in parentheses in place of a minus
    // sign.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("SALDOATUAL"))->DisplayFormat, QStringLiteral("#,##0.00;(#,##0.00);#,##0.00"));
    for (const char* oculto : {"CODIGOEMPRESA", "CODIGODRE", "CLASSIFCONTA", "TIPOCONTADRE"})
        EXPECT_FALSE(ds.FieldByName(QLatin1String(oculto))->Visible) << oculto;
    // one-level rows highlighted
    ds.First();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("STYLE"))->AsInteger(), 1);
    ds.Next();
    // Row 1.001 is an account, and the fixture's listing gives levels to the three statement lines
    // only, so it does not get the one-level style.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("STYLE"))->AsInteger(), 3);
    EXPECT_EQ(Nutilestilo::EstiloNaLinha(ds, 1).corFundo, Nutilestilo::clVerdeClaro);
    EXPECT_TRUE(Nutilestilo::EstiloNaLinha(ds, 2).Vazio());
}

TEST_F(ConsultaDRE, PeriodoComparativoNasMesmasLinhas)
{
    // With a grouping text the row is shown under it: OUTRAS must appear as AGRUPADO, with the
    // balances of both periods on one row.
    ProdutorDRE::linhas[QStringLiteral("1|01012026")].push_back({1, "5", "5", 5, "OUTRAS", -1, "30", "AGRUPADO"});
    ProdutorDRE::linhas[QStringLiteral("1|01012025")] = {
        {1, "1", "1", 1, "RECEITAS", -1, "800"}, {1, "4", "4", 4, "SO NO ANTERIOR", -1, "50"},
        {1, "5", "5", 5, "OUTRAS", -1, "20", "AGRUPADO"}};
    auto dp = Rodar({{"pIncluirPeriodoAnterior", "1"}, {"pDataInicialPeriodoAnterior", "01/01/2025"},
                     {"pDataFinalPeriodoAnterior", "31/12/2025"}});
    TnClientDataSet& ds = Cds(*dp);
    EXPECT_EQ(Linhas(ds), (QStringList{"1 S 1 |RECEITAS| 1000.00 800.00", "1.001 A 311 |VENDAS| 1000.00 0.00",
                                       "2 S 2 |DESPESAS| -400.00 0.00", "2.001 A 1 |ALUGUEL| -400.00 0.00",
                                       "3 S 3 |RESULTADO| 600.00 0.00", "4 S 4 |SO NO ANTERIOR| 0.00 50.00",
                                       "5 S 5 |AGRUPADO| 30.00 20.00"}));
    // Each period is a separate run of the producer, the current one first; the comparative rows
    // are then merged into its result.
    EXPECT_EQ(ProdutorDRE::pedidos, (QStringList{"1 01/01/2026 31/12/2026 0 ", "1 01/01/2025 31/12/2025 0 "}));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("SALDOANTERIOR"))->DisplayLabel, QStringLiteral("Período de 01/01/2025 a 31/12/2025"));
    EXPECT_EQ(Folhas(ds).filter(QStringLiteral("SALDO")), (QStringList{"SALDOANTERIOR", "SALDOATUAL"}));
}

TEST_F(ConsultaDRE, SomenteSinteticasSemContasNemBandaSA)
{
    auto dp = Rodar({{"pGerarSomenteContasSinteticas", "1"}});
    TnClientDataSet& ds = Cds(*dp);
    EXPECT_EQ(Linhas(ds), (QStringList{"1 S 1 |RECEITAS| 1000.00 0.00", "2 S 2 |DESPESAS| -400.00 0.00",
                                       "3 S 3 |RESULTADO| 600.00 0.00"}));
    EXPECT_FALSE(Folhas(ds).contains(QStringLiteral("TIPOCLASSIFDREAS")));
    // The counterpart with default parameters shows that it is the synthetic-only option that
    // removes the S/A band.
    EXPECT_TRUE(Folhas(Cds(*Rodar())).contains(QStringLiteral("TIPOCLASSIFDREAS")));
}

TEST_F(ConsultaDRE, TipoDeSaldoSoParaOptanteIFRS)
{
    // Only company 2 opts for IFRS, from a date before the period, so a requested balance type 1
    // may reach the producer for that company alone.
    Exec("insert into OPCAOIFRS (CODIGOEMPRESA, DATAOPCAO) values (2, ?)", {QDate(2020, 1, 1)});
    ProdutorDRE::linhas[QStringLiteral("2|01012026")] = kAno;
    Rodar({{"pCodigoEmpresa", "1;2"}, {"pTipoSaldo", "1"}});
    Rodar({{"pCodigoEmpresa", "1"}, {"pTipoSaldo", "1"}});
    Rodar({{"pCodigoEmpresa", "2"}, {"pTipoSaldo", "0"}});
    // Three runs give four requests: companies 1 and 2 with type 1 asked, then company 1 with type
    // 1, then company 2 with type 0. Only the second request carries 1.
    EXPECT_EQ(ProdutorDRE::pedidos, (QStringList{"1 01/01/2026 31/12/2026 0 ", "2 01/01/2026 31/12/2026 1 ",
                                                 "1 01/01/2026 31/12/2026 0 ", "2 01/01/2026 31/12/2026 0 "}));
}

TEST_F(ConsultaDRE, NiveisDasLinhasEDasContas)
{
    // an account before any line; line 2's level row is "A" in the plan, account 1 is not line 1
    ProdutorDRE::linhas[QStringLiteral("1|01012026")].insert(ProdutorDRE::linhas[QStringLiteral("1|01012026")].begin(),
                                                              {2, "0.001", "9.9", 99, "SOLTA", 1, "5"});
    // Entry 311 is a trap: it has the number of account VENDAS but is marked as a statement line,
    // so its level 7 must not reach row 1.001.
    NiveisDRE::niveis = {{1, "S", 1, "0", ""}, {2, "S", 2, "1", "1"}, {3, "S", 1, "0", ""}, {311, "S", 7, "7", "X"}};
    auto dp = Rodar({{"pGerarNiveisContas", "1"}});
    TnClientDataSet& ds = Cds(*dp);
    EXPECT_EQ(Niveis(ds), (QStringList{"0.001 1 0 ", "1 1 0 ", "1.001 2 1 1", "2 2 1 1", "2.001 3 2 2", "3 1 0 "}));
    const QStringList folhas = Folhas(ds);
    EXPECT_LT(folhas.indexOf(QStringLiteral("CLASSIFCONTADRE")), folhas.indexOf(QStringLiteral("NIVEL")));
    EXPECT_LT(folhas.indexOf(QStringLiteral("NIVELCONTASUPERIOR")), folhas.indexOf(QStringLiteral("DESCRCONTADRE")));
    EXPECT_FALSE(Folhas(Cds(*Rodar())).contains(QStringLiteral("NIVEL")));
}

TEST_F(ConsultaDRE, FalhaDosNiveisInformadaEDemonstracaoMostrada)
{
    NiveisDRE::falhar = true;
    auto dp = Rodar();
    // Filtered because the run also warns about the missing closing, which is not under test here.
    EXPECT_EQ(Mensagens(*dp).filter(QStringLiteral("Níveis")),
              QStringList{"0 Encontrado Problema a Consultar os Níveis da DRE: plano ilegível"});
    // The failure costs only the levels; the five statement rows and the bands are still
    // delivered.
    EXPECT_EQ(Cds(*dp).RecordCount(), 5);
    EXPECT_FALSE(Nutilgrid::GridBands(Cds(*dp)).Vazia());
}

TEST_F(ConsultaDRE, AvisoDeZeramentoEEmpresaComFalha)
{
    Zeramento(1, QDate(2026, 12, 31));
    Zeramento(2, QDate(2025, 12, 31));   // outside the period
    ProdutorDRE::linhas[QStringLiteral("2|01012026")] = kAno;
    auto dp = Rodar({{"pCodigoEmpresa", "1;2"}});
    // the closing entries are left out where the period holds them
    EXPECT_EQ(ProdutorDRE::pedidos, (QStringList{"1 01/01/2026 31/12/2026 0 ZZ", "2 01/01/2026 31/12/2026 0 "}));
    EXPECT_EQ(Mensagens(*dp), QStringList{"1 Atenção! Não foi realizado o zeramento dos saldos no período informado para "
                                          "Empresa: 2 - EMPRESA TESTE 2"});
    // the closing of branch 1 does not count for branch 2
    dp = Rodar({{"pCodigoEstab", "2"}});
    // The default company 1 does have a closing in the period, but Zeramento books it on branch 1,
    // so a run for branch 2 still warns.
    EXPECT_EQ(Mensagens(*dp).size(), 1);

    ProdutorDRE::falhar = QStringLiteral("1");
    dp = Rodar({{"pCodigoEmpresa", "1;2"}});
    const QStringList m = Mensagens(*dp);
    ASSERT_EQ(m.size(), 2);
    // The producer's exception text is appended to the query's own prefix, and the leading 0 is
    // the message type, not a company.
    EXPECT_EQ(m[0], QStringLiteral("0 Encontrado Problema a Executar a Consulta: Empresa não possuí código de Demonstrações "
                                   "Contábeis vinculado no campo DRE da configuração do plano específico. Favor Verifique."));
    // This warning belongs to company 2, whose closing lies in 2025; company 1 has one in the
    // period and adds none.
    EXPECT_TRUE(m[1].startsWith(QStringLiteral("1 Atenção!")));
    // A failing company keeps its entry in the list, with its fields but no rows, and does not
    // stop company 2 from being processed.
    EXPECT_EQ(Cds(*dp, "1").RecordCount(), 0);
    EXPECT_EQ(Cds(*dp, "2").RecordCount(), 5);
    EXPECT_NE(Cds(*dp, "1").FindField(QStringLiteral("SALDOATUAL")), nullptr);
}

TEST_F(ConsultaDRE, BandasDoCabecalho)
{
    auto dp = Rodar({{"pIncluirPeriodoAnterior", "1"}, {"pDataInicialPeriodoAnterior", "01/01/2025"},
                     {"pDataFinalPeriodoAnterior", "31/12/2025"}});
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Groups print as name=caption and leaves as the bare field name, so the list fixes captions,
    // column order and the absence of hidden fields at once.
    EXPECT_EQ(Folhas(Cds(*dp)), (QStringList{"Empresa=1 - EMPRESA TESTE 1", "Demonstracao=Demonstração Resultado Exercício",
                                             "TIPOCLASSIFDREAS", "CONTADRE", "CLASSIFCONTADRE", "DESCRCONTADRE",
                                             "Emissao=Emissão: " + hoje, "Periodo=Período: 01/01/2026 a 31/12/2026",
                                             "Usuario=", "SALDOANTERIOR", "SALDOATUAL"}));
    EXPECT_EQ(Nutilgrid::GridBands(Cds(*dp)).Find(QStringLiteral("Periodo"))->Alinhamento, alDireita);
}

} // namespace
