// Ledger by account on a small company: the rows of a year, the refusals of the dates, the start
// moved to the exercise, balance types, the side filter, customer hiding, the totalised opening
// row, the entry filter, the account headings of a run with a form, entry sides of value 0 or
// negative written straight to the table, and amounts at the edge of the money range.
#include "RazaoTeste.h"

#include "host/core/Formatacao_U.h"

#include <QRegularExpression>

namespace {

using RazaoTeste::Razao;

TEST_F(Razao, RazaoDoAno)
{
    // 111: opening 500 D, +1000 (AA, participant), -300 (unknown user, no history);
    // 121 (customer) and 31 come by classification; 122 and 21 have no movement
    EXPECT_EQ(Rodar().join(u'\n').toStdString(),
              "111 | 31/12/2025 | Saldo anterior... |  | 500,00D | \n"
              "111 | 10/01/2026 | VENDA A VISTA NF 10 | 1.000,00D | 1.500,00D | 1\n"
              "111 | 05/02/2026 |  | 300,00C | 1.200,00D | 2\n"
              "121 | 31/12/2025 | Saldo anterior... |  | 0,00D | \n"
              "121 | 01/03/2026 | VENDA A VISTA NF 11 | 200,00D | 200,00D | 3\n"
              "31 | 31/12/2025 | Saldo anterior... |  | 0,00C | \n"
              "31 | 10/01/2026 | VENDA A VISTA NF 10 | 1.000,00C | 1.000,00C | 1\n"
              "31 | 01/03/2026 | VENDA A VISTA NF 11 | 200,00C | 1.200,00C | 3\n"
              "41 | 31/12/2025 | Saldo anterior... |  | 0,00D | \n"
              "41 | 05/02/2026 |  | 300,00D | 300,00D | 2");
    auto dp = Novo();
    Definir(*dp, {});
    dp->Executar();
    TnClientDataSet& ds = *dp->nClientDataSet;
    ASSERT_TRUE(ds.Locate(QStringLiteral("CHAVELCTOCTB;CONTACTB"), QVariantList{1, 111}));
    auto t = [&](const char* c) { return ds.FieldByName(QLatin1String(c))->AsString().toStdString(); };
    EXPECT_EQ(t("NOMEUSUARIO"), "José Da Silva");
    EXPECT_EQ(t("DESCRPART"), "CLIENTE ALFA");
    EXPECT_EQ(t("DESCRCONTACONTRAPARTIDA"), "VENDAS");
    EXPECT_EQ(t("APELIDOESTAB"), "F1");
    EXPECT_EQ(t("VALORSALDODEB"), "1.500,00D");
    EXPECT_EQ(t("ORIGEMLCTO"), "D");
    ASSERT_TRUE(ds.Locate(QStringLiteral("CHAVELCTOCTB;CONTACTB"), QVariantList{2, 111}));
    EXPECT_EQ(t("NOMEUSUARIO"), "Desconhecido");
    EXPECT_EQ(t("APELIDOESTAB"), "F2");
    EXPECT_EQ(t("CONTRAPARTIDA"), "41");
    // published for the result form
    EXPECT_EQ(dp->npqPowerParam.Objeto<TnClientDataSet>(QStringLiteral("dataset")), dp->nClientDataSet.get());
}

TEST_F(Razao, DatasRecusadas)
{
    struct Caso { const char* inicial; const char* final_; const char* mensagem; };
    const Caso casos[] = {
        {"", "31/12/2026", "Data inicial incorreta!"},
        {"32/01/2026", "31/12/2026", "Data inicial incorreta!"},
        {"01/01/2026", "", "Data final incorreta!"},
        {"01/01/2026", "31/02/2026", "Data final incorreta!"},
        {"02/01/2026", "01/01/2026", "Data inicial maior que data final!"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Erro({{"pDataInicial", QLatin1String(c.inicial)}, {"pDataFinal", QLatin1String(c.final_)}}).toStdString(),
                  c.mensagem)
            << c.inicial << " " << c.final_;
}

TEST_F(Razao, InicioAntesDoExercicioETipoDeSaldo)
{
    Lancar(1, "2026-04-01", 111, 32, "70", "AA", 0, "", 77, "LF");
    Lancar(1, "2026-04-02", 111, 31, "30", "AA", 0, "", 77, "LS");
    struct Caso { const char* nome; bool ifrs; const char* tipo; int tipoValidado; QStringList chaves111; };
    const Caso casos[] = {
        {"sem IFRS, fiscal pedido", false, "1", 0, {"", "1", "2", "5"}},
        {"IFRS societário", true, "0", 0, {"", "1", "2", "5"}},
        {"IFRS fiscal", true, "1", 1, {"", "1", "2", "4"}},
    };
    for (const Caso& c : casos) {
        Exec("DELETE FROM OPCAOIFRS");
        if (c.ifrs)
            Exec("INSERT INTO OPCAOIFRS (CODIGOEMPRESA, DATAOPCAO) VALUES (1, '2020-01-01')");
        ControleOpcaoIFRS().LimparChave();
        auto dp = Novo();
        Definir(*dp, {{"pDataInicial", QStringLiteral("01/06/2025")}, {"pTipoSaldoCtb", QLatin1String(c.tipo)},
                      {"pContaCtb", QStringLiteral("111")}});
        dp->Executar();
        EXPECT_EQ(dp->TipoSaldoCtb(), c.tipoValidado) << c.nome;
        EXPECT_EQ(dp->DataInicialValidada(), QDate(2026, 1, 1)) << c.nome;
        QStringList chaves;
        TnClientDataSet& ds = *dp->nClientDataSet;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            chaves << ds.FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsString();
            if (ds.FieldByName(QStringLiteral("CHAVELCTOCTB"))->IsNull())
                EXPECT_EQ(ds.FieldByName(QStringLiteral("DATALCTOCTB"))->AsDate(), QDate(2025, 12, 31)) << c.nome;
        }
        EXPECT_EQ(chaves, c.chaves111) << c.nome;
    }
}

TEST_F(Razao, SomenteCreditosDeUmaContaDevedora)
{
    EXPECT_EQ(Rodar({{"pListarDebCred", QStringLiteral("C")}, {"pContaCtb", QStringLiteral("111")}}).join(u'\n').toStdString(),
              "111 | 31/12/2025 | Saldo anterior... |  | 0,00D | \n"
              "111 | 05/02/2026 |  | 300,00C | 300,00C | 2");
    // the side filter leaves 31 (credit nature) without rows: no heading, no opening row
    EXPECT_EQ(Rodar({{"pListarDebCred", QStringLiteral("D")}, {"pContaCtb", QStringLiteral("31")}}).join(u'\n').toStdString(), "");
}

TEST_F(Razao, OcultarClientesEFornecedores)
{
    // 122: customer without balance nor movement; 121: customer with movement
    struct Caso { const char* modo; bool lista122; bool lista121; };
    const Caso casos[] = {{"0", false, true}, {"1", true, true}, {"2", true, true}, {"3", false, false}};
    for (const Caso& c : casos) {
        const QString texto = Rodar({{"pOcultarClienteFornecedor", QLatin1String(c.modo)}, {"pContaCtb", QStringLiteral("1")}})
                                  .join(u'\n');
        EXPECT_EQ(texto.contains(QStringLiteral("122 | 31/12/2025 | Saldo anterior... |  | 0,00D")), c.lista122) << c.modo;
        EXPECT_EQ(texto.contains(QStringLiteral("121 | 01/03/2026")), c.lista121) << c.modo;
    }
    // an account outside those classifications without movement: only with an opening balance and pContasSemMov
    EXPECT_FALSE(Rodar({{"pContaCtb", QStringLiteral("21")}}).join(u'\n').contains(QStringLiteral("21 |")));
    EXPECT_EQ(Rodar({{"pContaCtb", QStringLiteral("21;122")}, {"pContasSemMov", QStringLiteral("1")}}).join(u'\n').toStdString(),
              "21 | 31/12/2025 | Saldo anterior... |  | 500,00C | ");
}

TEST_F(Razao, SaldoAnteriorTotalizado)
{
    const QStringList linhas = Rodar({{"pTotalizarSaldoAnterior", QStringLiteral("1")}});
    EXPECT_EQ(linhas.filter(QStringLiteral("Saldo anterior...")).size(), 1);
    // carries the last account's fields
    EXPECT_TRUE(linhas.first().startsWith(QStringLiteral("41 | 31/12/2025 | Saldo anterior..."))) << linhas.first().toStdString();
    EXPECT_EQ(linhas.size(), 7);
}

TEST_F(Razao, FiltroDeLancamentosSoDentroDasSuasDatas)
{
    Lancar(1, "2026-06-10", 41, 111, "40", "BB");
    nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtb"), QStringLiteral("BB"));
    nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtbDataInicial"), QStringLiteral("01/02/2026"));
    nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtbDataFinal"), QStringLiteral("28/02/2026"));
    auto dp = Novo();
    Definir(*dp, {{"pContaCtb", QStringLiteral("41")}});
    dp->Executar();
    EXPECT_TRUE(dp->FiltroLctoCtbAtivoNaExecucao());
    EXPECT_EQ(Linhas(*dp->nClientDataSet).join(u'\n').toStdString(),
              "41 | 31/12/2025 | Saldo anterior... |  | 0,00D | \n"
              "41 | 10/06/2026 |  | 40,00D | 40,00D | 4");
    // the run tells the user after its transaction
    m_dialogos->Responder(QStringLiteral("Ok"));
    dp->DepoisExecutareFecharTransacao();
    ASSERT_EQ(m_dialogos->Transcricao().size(), 1u);
    EXPECT_EQ(m_dialogos->Transcricao()[0].texto, Woconsts::VornSRelatorioFiltrosAtivos());
}

TEST_F(Razao, CabecalhosComForm)
{
    const QStringList linhas = Rodar({{"pContaCtb", QStringLiteral("111;31")}}, true);
    ASSERT_GE(linhas.size(), 2);
    EXPECT_EQ(linhas[0].toStdString(), " |  | Conta: 111 - 1.1   CAIXA |  |  | ");
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("111 | 31/12/2025 | Saldo anterior...")));
    EXPECT_EQ(linhas.filter(QStringLiteral("Conta: 31 - 3.1   VENDAS")).size(), 1);
}

TEST_F(Razao, ValoresZeroENegativosComoOsSaldos)
{
    // an import can leave them: the zero side adds nothing, the negative one moves the balance as
    // the stored balances do
    Lancar(1, "2026-05-01", 111, 31, "0");
    Lancar(1, "2026-05-02", 111, 31, "-50");
    const QStringList linhas = Rodar({{"pContaCtb", QStringLiteral("111")}});
    EXPECT_EQ(linhas.filter(QStringLiteral("| 4")).size(), 0);
    EXPECT_EQ(linhas.last().toStdString(), "111 | 02/05/2026 |  | -50,00D | 1.150,00D | 5");
    std::unique_ptr<TnDMPowerParam> motor(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TVornDPGerarSaldoCtbIndividual")));
    motor->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
    motor->npqPowerParam.Param(QStringLiteral("pDataInicial")).SetValue(QStringLiteral("01/01/2026"));
    motor->npqPowerParam.Param(QStringLiteral("pDataFinal")).SetValue(QStringLiteral("31/12/2026"));
    motor->npqPowerParam.Param(QStringLiteral("pContaCtb")).SetValue(QStringLiteral("111"));
    motor->Executar();
    ASSERT_TRUE(motor->nClientDataSet->Locate(QStringLiteral("CONTACTB"), 111));
    EXPECT_EQ(motor->nClientDataSet->FieldByName(QStringLiteral("SALDOATUAL"))->AsDecimal(), Decimal::FromText(u"1150"));
}

// Amounts and running balances at the edge of the money range are shown whole, with their side:
// past 100 billion, the largest entry, a balance beyond the range and back to the other side.
TEST_F(Razao, ValoresDaFaixaMonetariaInteiros)
{
    Lancar(1, "2026-05-04", 111, 31, "99999998800");
    Lancar(1, "2026-06-01", 111, 31, "70368744177663.99");
    Lancar(1, "2026-07-01", 31, 111, "70368744177663.99");
    Lancar(1, "2026-08-01", 31, 111, "70368744177663.99");
    const QStringList linhas = Rodar({{"pContaCtb", QStringLiteral("111;31")}});
    const char* const esperadas[] = {
        "111 | 04/05/2026 |  | 99.999.998.800,00D | 100.000.000.000,00D | 4",
        "111 | 01/06/2026 |  | 70.368.744.177.663,99D | 70.468.744.177.663,99D | 5",
        "111 | 01/07/2026 |  | 70.368.744.177.663,99C | 100.000.000.000,00D | 6",
        "111 | 01/08/2026 |  | 70.368.744.177.663,99C | 70.268.744.177.663,99C | 7",
        "31 | 04/05/2026 |  | 99.999.998.800,00C | 100.000.000.000,00C | 4",
        "31 | 01/06/2026 |  | 70.368.744.177.663,99C | 70.468.744.177.663,99C | 5",
        "31 | 01/07/2026 |  | 70.368.744.177.663,99D | 100.000.000.000,00C | 6",
        "31 | 01/08/2026 |  | 70.368.744.177.663,99D | 70.268.744.177.663,99D | 7",
    };
    for (const char* l : esperadas)
        EXPECT_TRUE(linhas.contains(QString::fromLatin1(l))) << l << "\n" << linhas.join(u'\n').toStdString();
}

} // namespace

namespace {

// The balances and amounts are written without the mask parser: the same texts.
TEST(RazaoTextos, ValoresComoAMascara)
{
    for (const char* v : {"0", "0.01", "-0.01", "1", "999.99", "1000", "-1000", "1234567.89", "-1234567.895", "0.005",
                          "100000000000.00", "-999999999999999.99"}) {
        const Decimal d = Decimal::FromText(QString::fromLatin1(v));
        EXPECT_EQ(TVornDPConsultaContaCtb::TextoValor(d).toStdString(), FormatFloat(QStringLiteral("#,##0.00"), d).toStdString()) << v;
    }
}

} // namespace
