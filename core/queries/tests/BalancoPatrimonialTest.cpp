// Balance sheet: the columns and bands of both layouts with and without the previous base
// date, the rows each filter leaves (groups 3 and 4, synthetic only, accounts without balance),
// the indented descriptions, seven asset rows beside four liability rows, the engine's first
// day, the ledger parameters of a row and the refusal of a previous date not before the base.
#include "BalancoPatrimonialTeste.h"

#include "host/data/NConfigGrid_U.h"

namespace {

using namespace BalancoPatrimonialTeste;

// Expected rows for Plano() with the defaults of Rodar, in the format of Linhas. Account 111 is
// 1000 - 200 = 800, group 1 is 1300 + 350 = 1650 and group 2 is 1000 + 350 = 1350; the 300 between
// them is the 500 credited to group 3 less the 200 debited to group 4. The description is indented
// by one space per character of the classification. Other tests pick rows by position (0 to 6
// assets, 7 to 10 liabilities), so inserting or reordering rows here means revising those indexes.
const QStringList kPadrao = {
    "1 S 1 | CONTA 1| 0.00 1650.00",
    "1.1 S 11 |   CONTA 1.1| 0.00 1300.00",
    "1.1.01 A 111 |      CONTA 1.1.01| 0.00 800.00",
    "1.1.02 A 112 |      CONTA 1.1.02| 0.00 500.00",
    "1.2 S 12 |   CONTA 1.2| 0.00 350.00",
    "1.2.01 A 121 |      CONTA 1.2.01| 0.00 300.00",
    "1.2.02 A 122 |      CONTA 1.2.02| 0.00 50.00",
    "2 S 2 | CONTA 2| 0.00 1350.00",
    "2.1 S 21 |   CONTA 2.1| 0.00 1350.00",
    "2.1.01 A 211 |      CONTA 2.1.01| 0.00 1000.00",
    "2.1.02 A 212 |      CONTA 2.1.02| 0.00 350.00",
};

// Runs the four combinations of layout and previous date, and checks for each the leaf columns,
// the band captions, the dates the engine was asked for, and the labels of the balance fields.
TEST_F(Balanco, ColunasEBandasDosDoisModelos)
{
    Plano();
    const QString direita = QStringLiteral("Emissao=Emissão: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The motor column is the period the engine must receive. Without a previous balance it starts
    // at 01/01/0001; with a previous base date of 31/12/2025 it starts on the following day,
    // 01/01/2026. Both end on the base date.
    const struct {
        const char* modelo;
        const char* incluir;
        QStringList folhas;
        QStringList captions;
        const char* motor;
    } casos[] = {
        {"0", "0", {"Filial", "TipoConta", "ClassifConta", "CodigoConta", "DescrConta", "SaldoAtual"},
         {"Empresa=1 - EMPRESA TESTE 1", "CNPJ=CNPJ: 11222333000181", "BalancoPatrimonial=BALANÇO PATRIMONIAL", direita,
          "Periodo=Ano Base: 03/2026", "Usuario=  "},
         "01/01/0001 31/03/2026"},
        {"0", "1", {"Filial", "TipoConta", "ClassifConta", "CodigoConta", "DescrConta", "SaldoAnterior", "SaldoAtual"},
         {"Empresa=1 - EMPRESA TESTE 1", "CNPJ=CNPJ: 11222333000181", "BalancoPatrimonial=BALANÇO PATRIMONIAL", direita,
          "Periodo=Ano Base: 03/2026", "Usuario=  "},
         "01/01/2026 31/03/2026"},
        {"1", "0", {"AtivoTipoConta", "AtivoClassifConta", "AtivoCodigoConta", "AtivoDescrConta", "AtivoSaldoAtual",
                    "PassivoTipoConta", "PassivoClassifConta", "PassivoCodigoConta", "PassivoDescrConta", "PassivoSaldoAtual"},
         {"Empresa=1 - EMPRESA TESTE 1", "CNPJ=CNPJ: 11222333000181", "BalancoPatrimonial=BALANÇO PATRIMONIAL", "ATIVO=ATIVO",
          direita, "ANO=Ano Base: 03/2026", "USUARIO=", "PASSIVO=PASSIVO"},
         "01/01/0001 31/03/2026"},
        {"1", "1", {"AtivoTipoConta", "AtivoClassifConta", "AtivoCodigoConta", "AtivoDescrConta", "AtivoSaldoAnterior",
                    "AtivoSaldoAtual", "PassivoTipoConta", "PassivoClassifConta", "PassivoCodigoConta", "PassivoDescrConta",
                    "PassivoSaldoAnterior", "PassivoSaldoAtual"},
         {"Empresa=1 - EMPRESA TESTE 1", "CNPJ=CNPJ: 11222333000181", "BalancoPatrimonial=BALANÇO PATRIMONIAL", "ATIVO=ATIVO",
          direita, "ANO=Ano Base: 03/2026", "USUARIO=", "PASSIVO=PASSIVO"},
         "01/01/2026 31/03/2026"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + "/" + c.incluir);
        // The list is static and outlives a run, so it is emptied before each case for the
        // comparison below to see this run alone.
        MotorGravador::datas.clear();
        Execucao r = Rodar({{"pModelo", QString::fromLatin1(c.modelo)}, {"pIncluirSaldoAnterior", QString::fromLatin1(c.incluir)},
                            {"pDataBaseAnterior", QStringLiteral("31/12/2025")}});
        ASSERT_EQ(r.erro, QString());
        TnClientDataSet* ds = r.Cds();
        ASSERT_TRUE(ds);
        EXPECT_EQ(Folhas(*ds), c.folhas);
        EXPECT_EQ(Captions(*ds), c.captions);
        // Comparing with a one-element list also proves that the engine ran exactly once for the
        // company.
        EXPECT_EQ(MotorGravador::datas, QStringList{QString::fromLatin1(c.motor)});
        // In two columns the liability side is the one inspected, so its fields must carry the
        // same labels as the single layout.
        const QString lado = c.modelo[0] == '1' ? QStringLiteral("Passivo") : QString();
        EXPECT_EQ(ds->FieldByName(lado + QStringLiteral("SaldoAtual"))->DisplayLabel, "Saldo em 31/03/2026");
        // The three sections are for positive, negative and zero values; negative balances appear
        // in parentheses.
        EXPECT_EQ(ds->FieldByName(lado + QStringLiteral("SaldoAtual"))->DisplayFormat, "#,##0.00;(#,##0.00);#,##0.00");
        // Filtros travels with the row but is not shown. FiltrosDaLinhaParaORazao checks its
        // content.
        EXPECT_FALSE(ds->FieldByName(lado + QStringLiteral("Filtros"))->Visible);
        if (c.incluir[0] == '1')
            EXPECT_EQ(ds->FieldByName(lado + QStringLiteral("SaldoAnterior"))->DisplayLabel, "Saldo em 31/12/2025");
        EXPECT_EQ(r.dp->RetornaDataSet(), ds);
    }
}

// One run per filter over the same company, comparing the whole list of rows, so a missing, extra
// or misplaced row fails as well as a wrong figure.
TEST_F(Balanco, LinhasDeCadaFiltro)
{
    Plano();
    // what the previous balance is on 31/12/2025, account by account
    const QStringList comAnterior = {
        "1 S 1 | CONTA 1| 1500.00 1650.00",
        "1.1 S 11 |   CONTA 1.1| 1500.00 1300.00",
        "1.1.01 A 111 |      CONTA 1.1.01| 1000.00 800.00",
        "1.1.02 A 112 |      CONTA 1.1.02| 500.00 500.00",
        "1.2 S 12 |   CONTA 1.2| 0.00 350.00",
        "1.2.01 A 121 |      CONTA 1.2.01| 0.00 300.00",
        "1.2.02 A 122 |      CONTA 1.2.02| 0.00 50.00",
        "2 S 2 | CONTA 2| 1000.00 1350.00",
        "2.1 S 21 |   CONTA 2.1| 1000.00 1350.00",
        "2.1.01 A 211 |      CONTA 2.1.01| 1000.00 1000.00",
        "2.1.02 A 212 |      CONTA 2.1.02| 0.00 350.00",
    };
    QStringList comZero = kPadrao;
    // Position 4 is right after 1.1.02 and before 1.2, where classification order puts the account
    // that never moved.
    comZero.insert(4, QStringLiteral("1.1.03 A 113 |      CONTA 1.1.03| 0.00 0.00"));
    // The S rows of kPadrao: 1, 1.1, 1.2, 2 and 2.1. Their totals must stay the same although the
    // analytic rows beneath them are gone.
    const QStringList sinteticas = {kPadrao[0], kPadrao[1], kPadrao[4], kPadrao[7], kPadrao[8]};
    const struct { const char* nome; Params params; QStringList linhas; } casos[] = {
        {"padrão: grupos 1 e 2, sem a conta sem saldo", {}, kPadrao},
        {"saldo anterior", {{"pIncluirSaldoAnterior", "1"}, {"pDataBaseAnterior", "31/12/2025"}}, comAnterior},
        {"contas sem saldo", {{"pImpSaldoZero", "1"}}, comZero},
        {"somente sintéticas", {{"pImprimirSomenteSintetica", "1"}}, sinteticas},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Execucao r = Rodar(c.params);
        ASSERT_EQ(r.erro, QString());
        EXPECT_EQ(Linhas(*r.Cds()), c.linhas);
        // The message tree must stay empty, because a problem met while running is written there
        // and does not come back as an error.
        EXPECT_EQ(r.dp->Tree().Texto(), QString());
    }
}

// Accounts configured for persons are listed only when the detail is requested. One is configured
// through a column of CFGPLANOESPEC and the other through a row of CFGPLANOESPECPESSOA, so both
// sources are covered.
TEST_F(Balanco, ContasDePessoasSoComDetalhamento)
{
    Plano();
    Exec("update CFGPLANOESPEC set CLASSIFCLIENTE = '1.1.02' where CODIGOEMPRESA = 1");
    Exec("insert into CFGPLANOESPECPESSOA (CODIGOEMPRESA, TIPOPESSOA, FORMAPESSOA, CLASSIFCONTA) values (1, 2, 1, '2.1.02')");
    QStringList semPessoas = kPadrao;
    // Only the two analytic rows leave. Row 1.1 keeps 1300.00 although 1.1.01, with 800.00, is
    // then the only account listed under it. Removing by text rather than by index keeps the
    // second removal unaffected by the first.
    semPessoas.removeAll(kPadrao[3]);
    semPessoas.removeAll(kPadrao[10]);
    const struct { const char* detalhar; QStringList linhas; } casos[] = {{"0", semPessoas}, {"1", kPadrao}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.detalhar);
        Execucao r = Rodar({{"pDetalharClienteFornecedor", QString::fromLatin1(c.detalhar)}});
        ASSERT_EQ(r.erro, QString());
        EXPECT_EQ(Linhas(*r.Cds()), c.linhas);
    }
}

// With seven asset rows and four liability rows the result has seven records, and the last three
// have nothing on the liability side.
TEST_F(Balanco, DuasColunasSeteAtivosEQuatroPassivos)
{
    Plano();
    Execucao r = Rodar({{"pModelo", "1"}});
    ASSERT_EQ(r.erro, QString());
    TnClientDataSet& ds = *r.Cds();
    ASSERT_EQ(ds.RecordCount(), 7);
    EXPECT_EQ(Linhas(ds, QStringLiteral("Ativo")), kPadrao.mid(0, 7));
    QStringList passivo = kPadrao.mid(7, 4);
    // Linhas prints a side whose fields are all null as "||": the bars around the description
    // remain and the outer blanks are trimmed.
    for (int i = 0; i < 3; ++i)
        passivo << QStringLiteral("||");
    EXPECT_EQ(Linhas(ds, QStringLiteral("Passivo")), passivo);
    // Linhas leaves the cursor at the end, so the last record, one of those without a liability,
    // is selected explicitly.
    ds.SetRecNo(7);
    // Null is required, not zero or empty text, and for every liability field, including those
    // that are not shown.
    for (int i = 0; i < ds.FieldCount(); ++i)
        if (ds.Fields(i)->FieldName().startsWith(QStringLiteral("Passivo")))
            EXPECT_TRUE(ds.Fields(i)->IsNull()) << ds.Fields(i)->FieldName();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("AtivoTipoConta"))->DisplayWidth, 4);
    // groups 3 and 4 stay out of the two columns as well
    for (ds.First(); !ds.Eof(); ds.Next())
        for (const char* lado : {"AtivoClassifConta", "PassivoClassifConta"}) {
            const QString cl = ds.FieldByName(QLatin1String(lado))->AsString();
            EXPECT_FALSE(cl.startsWith(u'3') || cl.startsWith(u'4')) << cl;
        }
}

// Each row carries the parameters for opening the ledger of its account. The text is compared
// whole, so the order of the keys counts too, and the branch is present but empty because the run
// gave none.
TEST_F(Balanco, FiltrosDaLinhaParaORazao)
{
    Plano();
    for (const char* modelo : {"0", "1"}) {
        SCOPED_TRACE(modelo);
        Execucao r = Rodar({{"pModelo", QString::fromLatin1(modelo)}});
        TnClientDataSet& ds = *r.Cds();
        const QString lado = modelo[0] == '1' ? QStringLiteral("Ativo") : QString();
        // Locate leaves the cursor on the row of account 111, which the comparison below reads.
        ASSERT_TRUE(ds.Locate(lado + QStringLiteral("CodigoConta"), QStringLiteral("111")));
        EXPECT_EQ(ds.FieldByName(lado + QStringLiteral("Filtros"))->AsString(),
                  "{\"pCodigoEmpresa\":\"1\",\"pCodigoEstab\":\"\",\"pContaCtb\":\"111\",\"pDataFinal\":\"31/03/2026\","
                  "\"pTipoSaldoCtb\":\"\"}");
    }
}

// The previous date must be strictly earlier: the base date itself and the day after are refused,
// the day before is accepted, and an empty date is refused under the parameter's caption.
TEST_F(Balanco, DataBaseAnteriorDeveSerAnteriorADataBase)
{
    Plano();
    const struct { const char* incluir; const char* anterior; const char* erro; } casos[] = {
        {"1", "31/03/2026", "A data base do balanço anterior deve ser anterior à data base do balanço!"},
        {"1", "01/04/2026", "A data base do balanço anterior deve ser anterior à data base do balanço!"},
        {"1", "", "Data base balanço anterior"},
        {"1", "30/03/2026", ""},
        {"0", "01/04/2026", ""},   // not asked for: not looked at
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.incluir) + " " + c.anterior);
        MotorGravador::datas.clear();
        Execucao r = Rodar({{"pIncluirSaldoAnterior", QString::fromLatin1(c.incluir)},
                            {"pDataBaseAnterior", QString::fromLatin1(c.anterior)}});
        // The messages have accented letters, hence fromUtf8. An empty expected text is contained
        // in anything, so the accepted cases are really checked by the equality in the else
        // branch.
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.erro))) << r.erro;
        if (*c.erro) {
            EXPECT_EQ(r.parametro, "pDataBaseAnterior");
            // A refusal must come before any work: the engine was not called at all.
            EXPECT_TRUE(MotorGravador::datas.isEmpty());
        } else {
            EXPECT_EQ(r.erro, QString());
        }
    }
}

// Company 7 is seeded without Empresa(), so it has neither the group natures nor accounts. It
// still gets its own dataset, with no rows, and company 1 is unaffected.
TEST_F(Balanco, EmpresaSemPlanoTemSuaAbaVazia)
{
    Plano();
    VornTestKit::SemearEmpresa(Con(), 7);
    Execucao r = Rodar({{"pCodigoEmpresa", "1;7"}});
    ASSERT_EQ(r.erro, QString());
    ASSERT_TRUE(r.Cds(QStringLiteral("7")));
    EXPECT_EQ(r.Cds(QStringLiteral("7"))->RecordCount(), 0);
    EXPECT_EQ(Linhas(*r.Cds()), kPadrao);
    // With several companies RetornaDataSet gives the dataset of the last one in the list.
    EXPECT_EQ(r.dp->RetornaDataSet(), r.Cds(QStringLiteral("7")));
}

} // namespace

namespace {

// A failure in one company is reported in the message tree and does not stop the run: erro stays
// empty, company 1 keeps an open dataset without rows, and company 3, processed after it, has its
// own.
TEST_F(Balanco, EmpresaQueFalhaFicaComAbaVaziaEAsOutrasSeguem)
{
    Plano();
    VornTestKit::SemearEmpresa(Con(), 3);
    // From here on the recording engine throws for company 1 only; SetUp clears this again for the
    // next test.
    MotorGravador::falhar = QStringLiteral("1");
    for (const char* modelo : {"0", "1"}) {
        SCOPED_TRACE(modelo);
        Execucao r = Rodar({{"pCodigoEmpresa", "1;3"}, {"pModelo", QString::fromLatin1(modelo)}});
        ASSERT_EQ(r.erro, QString());
        EXPECT_TRUE(r.dp->Tree().Texto().contains(QStringLiteral("Encontrado Problema a Executar a Consulta: falha do motor")))
            << r.dp->Tree().Texto();
        ASSERT_TRUE(r.Cds() && r.Cds()->Active());
        EXPECT_EQ(r.Cds()->RecordCount(), 0);
        // The columns must exist even though no balance was computed, so the empty tab still shows
        // the layout.
        EXPECT_NE(r.Cds()->FindField(modelo[0] == '1' ? QStringLiteral("PassivoSaldoAtual") : QStringLiteral("SaldoAtual")), nullptr);
        EXPECT_TRUE(r.Cds(QStringLiteral("3")) && r.Cds(QStringLiteral("3"))->Active());
        EXPECT_EQ(r.dp->RetornaDataSet(), r.Cds(QStringLiteral("3")));
    }
}

} // namespace
