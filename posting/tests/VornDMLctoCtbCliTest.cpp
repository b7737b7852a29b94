// The journal-entry register through vorn-cli with the VornCoreEntry plug-in: the demo adds a
// chart and entries, a valid headless entry prints its key, a refused one its refusal text.
#include "BancoProdutoTeste.h"

#include "app/cli/tests/CliTeste.h"
#include "host/core/Decimal.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/product/ControleExercicioSocialCtb_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/testkit/TestKit.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using ProdutoTeste::Exec;

namespace {

using CliTeste::Resultado;

class LctoCtbCli : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        // only the entry plug-in, so the run sees what this library registers
        const QString origem = qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_LCTO_PLUGIN_DIR));
        m_plugins = CliTeste::PastaComPlugin(QStringLiteral("lcto"), origem, QStringLiteral("VornCoreEntry.so"));
        ASSERT_FALSE(m_plugins.isEmpty()) << origem.toStdString();
    }

    Resultado Cli(const QStringList& args)
    {
        const Resultado r = CliTeste::Executar(CliTeste::Conexao(Banco().Config(), m_plugins) + args);
        // the run leaves the session as it found none: give the test its connection back
        SetnDMConexao(&Con());
        return r;
    }

    static qint64 Contar(const char* tabela)
    {
        return Nutilproduto::PegarValor(QStringLiteral("select count(*) from %1 where CODIGOEMPRESA = 1").arg(QLatin1String(tabela)))
            .toLongLong();
    }

    QString m_plugins;
};

} // namespace

TEST_F(LctoCtbCli, DemoLancamentoValidoERecusaDeExercicioFechado)
{
    const Resultado init = Cli({QStringLiteral("init"), QStringLiteral("--demo")});
    ASSERT_EQ(init.codigo, 0) << init.erros.toStdString();
    EXPECT_FALSE(init.erros.contains(QStringLiteral("aviso"))) << init.erros.toStdString();
    EXPECT_GT(Contar("PLANOESPEC"), 5);
    const qint64 demo = Contar("LCTOCTB");
    EXPECT_GT(demo, 2);
    // a row with one side belongs to a transaction
    EXPECT_EQ(Nutilproduto::PegarValor("select count(*) from LCTOCTB where CODIGOEMPRESA = 1 and "
                                       "(CONTACTBDEB is null or CONTACTBCRED is null) and TRANSCTB is null").toInt(), 0);
    // a second run adds nothing twice
    ASSERT_EQ(Cli({QStringLiteral("init"), QStringLiteral("--demo")}).codigo, 0);
    EXPECT_EQ(Contar("LCTOCTB"), demo);

    const int ano = QDate::currentDate().year();
    const QString data = QStringLiteral("DATALCTOCTB=10/03/%1").arg(ano);
    const QStringList lancamento{QStringLiteral("post"), QStringLiteral("TVornDMLctoCtb"), QStringLiteral("--import"),
                                 QStringLiteral("CODIGOEMPRESA=1"), QStringLiteral("CODIGOESTAB=1"), data,
                                 QStringLiteral("CONTACTBDEB=CAIXA"), QStringLiteral("CONTACTBCRED=1.1.02"),
                                 QStringLiteral("CODIGOHISTCTB=1"), QStringLiteral("VALORLCTOCTB=10,25")};
    const Resultado ok = Cli(lancamento);
    ASSERT_EQ(ok.codigo, 0) << ok.erros.toStdString();
    const QString chave = QStringLiteral("CODIGOEMPRESA=1;CHAVELCTOCTB=%1").arg(demo + 1);
    EXPECT_EQ(ok.saida.trimmed(), chave);
    EXPECT_EQ(Nutilproduto::PegarValor("select CONTACTBDEB from LCTOCTB where CODIGOEMPRESA = 1 and CHAVELCTOCTB = ?",
                                       {demo + 1}).toLongLong(), 3);
    EXPECT_EQ(Nutilproduto::PegarValor("select ORIGEMDADO from LCTOCTB where CODIGOEMPRESA = 1 and CHAVELCTOCTB = ?",
                                       {demo + 1}).toInt(), 3);

    // the company adopts IFRS and its year closes
    Exec("insert into OPCAOIFRS (CODIGOEMPRESA, DATAOPCAO) values (1, ?)", {QDate(ano, 1, 1)});
    Exec("insert into OPCAOIFRSMODELO (CODIGOEMPRESA, DATAINICIAL, DATAFINAL, MODELOADOCAO) values (1, ?, ?, 1)",
         {QDate(ano, 1, 1), QDate(ano, 12, 31)});
    Exec("insert into STATUSEXERCSOCIALCTB (CODIGOEMPRESA, DATAINICIAL, DATAFINAL, SITUACAO, CODIGOUSUARIO, DATAHORALCTO) "
         "values (1, ?, ?, 3, 1, ?)",
         {QDate(ano, 1, 1), QDate(ano, 12, 31), QDateTime::currentDateTime()});
    // the services of this process remember the earlier answer; a new run of the program would not
    ControleOpcaoIFRS().LimparChave();
    ControleExercicioSocialCtb().Clear();
    const Resultado fechado = Cli(lancamento);
    EXPECT_EQ(fechado.codigo, 1);
    EXPECT_TRUE(fechado.erros.contains(QStringLiteral("Não são permitidos lançamentos/alterações em período já fechados.")))
        << fechado.erros.toStdString();
    EXPECT_EQ(Contar("LCTOCTB"), demo + 1);
}

namespace {

// The same runner with every plug-in of the build (the processes of the core library too).
class RecusasCli : public LctoCtbCli
{
protected:
    void SetUp() override
    {
        LctoCtbCli::SetUp();
        m_plugins = qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_LCTO_PLUGIN_DIR));
        const Resultado init = Cli({QStringLiteral("init"), QStringLiteral("--demo")});
        ASSERT_EQ(init.codigo, 0) << init.erros.toStdString();
    }

    // The entry of every case, with one field changed or added.
    QStringList Lancamento(const QStringList& mudancas, bool importar = false) const
    {
        QStringList a{QStringLiteral("post"), QStringLiteral("TVornDMLctoCtb")};
        if (importar)
            a << QStringLiteral("--import");
        QStringList campos{QStringLiteral("CODIGOEMPRESA=1"), QStringLiteral("CODIGOESTAB=1"),
                           QStringLiteral("DATALCTOCTB=15/01/%1").arg(QDate::currentDate().year()),
                           QStringLiteral("CONTACTBDEB=3"), QStringLiteral("CONTACTBCRED=21"),
                           QStringLiteral("VALORLCTOCTB=100,00")};
        for (const QString& m : mudancas) {
            const QString nome = m.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
            auto it = std::find_if(campos.begin(), campos.end(), [&](const QString& c) { return c.startsWith(nome); });
            if (it != campos.end())
                *it = m;
            else
                campos << m;
        }
        return a + campos;
    }

    // What a refusal must leave as it was: the entries, the stored balances and the key generator.
    QString Estado()
    {
        const QString sql = QStringLiteral(
            "select (select count(*) from LCTOCTB), (select coalesce(sum(VALORLCTOCTB), 0) from LCTOCTB), "
            "(select count(*) from SALDOCTB), (select coalesce(sum(VALORDEB), 0) from SALDOCTB), "
            "(select coalesce(sum(VALORCRED), 0) from SALDOCTBMENSAL)");
        QStringList partes;
        for (const QVariant& v : Nutilproduto::PegarLinha(sql, {}))
            partes << Decimal::FromVariant(v).Round(2).ToString();
        return partes.join(QLatin1Char(' '));
    }

    qint64 UltimaChave()
    {
        return Nutilproduto::PegarValor("select max(CHAVELCTOCTB) from LCTOCTB where CODIGOEMPRESA = 1").toLongLong();
    }
};

TEST_F(RecusasCli, EntradaRecusadaNaoMudaNada)
{
    struct Caso
    {
        QStringList args;
        const char* mensagem;
    };
    const QString longo301(301, QLatin1Char('x'));
    const Caso casos[] = {
        {Lancamento({"VALORLCTOCTB=1,000.00"}), "não é um número válido"},
        {Lancamento({"VALORLCTOCTB=100,005"}), "Valor R$: O valor informado tem mais casas decimais que o campo permite."},
        {Lancamento({"VALORLCTOCTB=1.000,505"}), "mais casas decimais"},
        {Lancamento({"VALORLCTOCTB=70368744177664,01"}), "fora do limite dos valores"},
        {Lancamento({"VALORLCTOCTB=9999999999999999,99"}), "fora do limite dos valores"},
        {Lancamento({"CODIGOESTAB=9"}), "Não existe Filial com o código 9."},
        {Lancamento({"TIPOLANCAMENTO=XX"}), "não é uma opção de Tipo Lançamento"},
        {Lancamento({"TIPOLANCAMENTO=LNX"}), "não é uma opção de Tipo Lançamento"},
        {Lancamento({"CODIGOLOTECTB=999"}), "Não existe Lote com o código 999."},
        {Lancamento({"CODIGOLCTOPROG=999"}), "Não existe Lançamento Programado com o código 999."},
        {Lancamento({"TRANSCTB=-5"}), "Transação deve ser um número positivo."},
        {Lancamento({"CHAVELCTOCTB=-1"}), "é numerado pelo sistema"},
        {Lancamento({"CHAVELCTOCTB=999999"}), "é numerado pelo sistema"},
        {Lancamento({"COMPLHIST=" + longo301}), "Complemento aceita no máximo 300 caracteres."},
        {Lancamento({"NUMERODCTO=" + QString(21, QLatin1Char('9'))}), "Número Documento aceita no máximo 20 caracteres."},
        {Lancamento({"CODIGOEMPRESA=99"}), "Não existe Empresa com o código 99."},
        {{"post", "TVornDMImplSaldoCtb", "CODIGOEMPRESA=1", "CONTACTB=3", "DATASALDO=31/12/2025"},
         "Data Saldo é somente leitura: o valor informado não é aceito."},
    };
    const QString antes = Estado();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).left(160).toStdString());
        const Resultado r = Cli(c.args);
        EXPECT_EQ(r.codigo, 1) << r.saida.toStdString();
        EXPECT_TRUE(r.erros.contains(QString::fromUtf8(c.mensagem))) << r.erros.toStdString();
        EXPECT_EQ(Estado(), antes);
    }
}

TEST_F(RecusasCli, MilharPtBrEdicaoEExclusaoPelaChave)
{
    const Resultado mil = Cli(Lancamento({"VALORLCTOCTB=1.000"}));
    ASSERT_EQ(mil.codigo, 0) << mil.erros.toStdString();
    const qint64 chave = UltimaChave();
    const auto valor = [&] {
        return Decimal::FromVariant(
                   Nutilproduto::PegarValor("select VALORLCTOCTB from LCTOCTB where CODIGOEMPRESA = 1 and CHAVELCTOCTB = ?", {chave}))
            .Round(2);
    };
    EXPECT_EQ(valor(), Decimal(1000));
    const QString daChave = QStringLiteral("CHAVELCTOCTB=%1").arg(chave);
    // the register opens empty: the row of the key is fetched
    const Resultado edicao = Cli({"post", "TVornDMLctoCtb", "CODIGOEMPRESA=1", daChave, "VALORLCTOCTB=2.500,75"});
    ASSERT_EQ(edicao.codigo, 0) << edicao.erros.toStdString();
    EXPECT_EQ(valor(), Decimal::Parse(u"2500.75").value());
    EXPECT_EQ(UltimaChave(), chave);
    const Resultado exclusao = Cli({"delete", "TVornDMLctoCtb", "CODIGOEMPRESA=1", daChave});
    ASSERT_EQ(exclusao.codigo, 0) << exclusao.erros.toStdString();
    EXPECT_EQ(Nutilproduto::PegarValor("select count(*) from LCTOCTB where CODIGOEMPRESA = 1 and CHAVELCTOCTB = ?", {chave}).toInt(), 0);
    EXPECT_EQ(Cli({"delete", "TVornDMLctoCtb", "CODIGOEMPRESA=1", daChave}).codigo, 1);
}

TEST_F(RecusasCli, ChaveImportadaNaoColideComAsSeguintes)
{
    const qint64 dada = UltimaChave() + 5;
    const Resultado importado = Cli(Lancamento({QStringLiteral("CHAVELCTOCTB=%1").arg(dada)}, true));
    ASSERT_EQ(importado.codigo, 0) << importado.erros.toStdString();
    EXPECT_EQ(UltimaChave(), dada);
    const Resultado seguinte = Cli(Lancamento({}));
    ASSERT_EQ(seguinte.codigo, 0) << seguinte.erros.toStdString();
    EXPECT_GT(UltimaChave(), dada);
}

// The cell of `coluna` in the first CSV row whose `chave` column reads `valor`.
QString Celula(const QString& csv, const char* chave, const char* valor, const char* coluna)
{
    for (const CliTeste::LinhaCsv& l : CliTeste::LerCsv(csv))
        if (l.celulas.value(QLatin1String(chave)) == QLatin1String(valor))
            return l.celulas.value(QLatin1String(coluna), QStringLiteral("(sem %1)").arg(QLatin1String(coluna)));
    return QStringLiteral("(sem %1 %2)").arg(QLatin1String(chave), QLatin1String(valor));
}

// Sums past the money range: the stored balances refuse the entry that carries a stored row past
// it; the statements of the entries they accepted run, their totals past the range and exact.
TEST_F(RecusasCli, SomasAlemDoLimite)
{
    const QString ano = QString::number(QDate::currentDate().year());
    const auto em = [&](int mes) { return QStringLiteral("DATALCTOCTB=15/%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano); };
    const QString grande = QStringLiteral("VALORLCTOCTB=40.000.000.000.000,00");
    const Decimal quarenta(qint64(40000000000000));
    struct Caso
    {
        const char* nome;
        QStringList args;
        const char* chave;
        const char* classif;
        const char* coluna;
        int vezes;   // 40 trillion, this many times
    };
    const QString ini = "pDataInicial=01/01/" + ano, fim = "pDataFinal=31/12/" + ano;
    const QStringList motor{"run", "TVornDPGerarSaldoCtbIndividual", "pCodigoEmpresa=1", ini, fim, "pTotalizarSintetica=1",
                            "--format", "csv"};
    const QStringList balancete{"run", "TVornDPConsultaBalanceteMovimento", "pCodigoEmpresa=1", ini, fim,
                                "--object", "LstCds", "--format", "csv"};
    const QStringList balanco{"run", "TVornDPConsultaBalancoPatrimonial", "pCodigoEmpresa=1", "pDataBase=31/12/" + ano,
                              "--object", "LstCds", "--format", "csv"};
    // the cash and bank accounts take 120 trillion, sales and suppliers the other side
    const Caso casos[] = {
        {"motor: caixa", motor, "CLASSIFCONTA", "1.1.01", "DEBITO", 2},
        {"motor: ativo", motor, "CLASSIFCONTA", "1", "DEBITO", 3},
        {"motor: ativo circulante", motor, "CLASSIFCONTA", "1.1", "SALDOATUAL", 3},
        {"motor: receitas", motor, "CLASSIFCONTA", "3", "CREDITO", 2},
        {"balancete: ativo", balancete, "ClassifConta", "1", "SaldoAtual", 3},
        {"balancete: ativo circulante", balancete, "ClassifConta", "1.1", "DEBITO", 3},
        {"balancete: caixa", balancete, "ClassifConta", "1.1.01", "DEBITO", 2},
        {"balancete: passivo", balancete, "ClassifConta", "2", "CREDITO", 1},
        {"balanço: ativo", balanco, "AtivoClassifConta", "1", "AtivoSaldoAtual", 3},
        {"balanço: ativo circulante", balanco, "AtivoClassifConta", "1.1", "AtivoSaldoAtual", 3},
        {"balanço: passivo circulante", balanco, "PassivoClassifConta", "2.1", "PassivoSaldoAtual", 1},
    };
    std::vector<Decimal> antes;
    for (const Caso& c : casos) {
        const Resultado r = Cli(c.args);
        ASSERT_EQ(r.codigo, 0) << c.nome << ": " << r.erros.toStdString();
        antes.push_back(Decimal::FromText(Celula(r.saida, c.chave, c.classif, c.coluna)));
    }

    ASSERT_EQ(Cli(Lancamento({grande, em(1)})).codigo, 0);
    const QString estado = Estado();
    const Resultado recusa = Cli(Lancamento({grande, em(1)}));
    EXPECT_EQ(recusa.codigo, 1);
    EXPECT_TRUE(recusa.erros.contains(QStringLiteral("Valor fora do limite na tabela SALDOCTB"))) << recusa.erros.toStdString();
    EXPECT_FALSE(recusa.erros.contains(QStringLiteral("vorn_limite"), Qt::CaseInsensitive));
    EXPECT_EQ(Estado(), estado);
    // another month, another pair of accounts: each stored row fits, the totals do not
    ASSERT_EQ(Cli(Lancamento({grande, em(2)})).codigo, 0);
    ASSERT_EQ(Cli(Lancamento({grande, em(1), "CONTACTBDEB=4", "CONTACTBCRED=12"})).codigo, 0);

    for (size_t i = 0; i < std::size(casos); ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(c.nome);
        const Resultado r = Cli(c.args);
        ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
        const QString celula = Celula(r.saida, c.chave, c.classif, c.coluna);
        EXPECT_EQ(Decimal::FromText(celula), antes[i] + quarenta * Decimal(c.vezes)) << celula.toStdString();
        if (c.vezes > 1) {
            EXPECT_FALSE(Decimal::DentroLimiteMonetario(Decimal::FromText(celula))) << celula.toStdString();
        }
    }
}

TEST_F(RecusasCli, ParametrosDeProcessosConferidos)
{
    const int ano = QDate::currentDate().year();
    const QString ini = QStringLiteral("pDataInicial=01/01/%1").arg(ano), fim = QStringLiteral("pDataFinal=31/12/%1").arg(ano);
    struct Caso
    {
        QStringList args;
        const char* parametro;
    };
    const QString saldo = QStringLiteral("TVornDPGerarSaldoCtbIndividual");
    const Caso casos[] = {
        {{"run", saldo, "pCodigoEmpresa=99", ini, fim}, "Parâmetro pCodigoEmpresa: Empresa 99 não cadastrada."},
        {{"run", saldo, "pCodigoEmpresa=abc", ini, fim}, "Parâmetro pCodigoEmpresa:"},
        {{"run", saldo, "pCodigoEmpresa=1", fim}, "Parâmetro pDataInicial:"},
        {{"run", saldo, "pCodigoEmpresa=1", ini}, "Parâmetro pDataFinal:"},
        {{"run", saldo, "pCodigoEmpresa=1", QStringLiteral("pDataInicial=01/02/%1").arg(ano),
          QStringLiteral("pDataFinal=31/01/%1").arg(ano)}, "Parâmetro pDataFinal:"},
        {{"run", "TVornDPRecalcularSaldoCtb", "pCodigoEmpresa=abc", "--answer", "Sim"}, "Parâmetro pCodigoEmpresa:"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const Resultado r = Cli(c.args);
        EXPECT_EQ(r.codigo, 1) << r.saida.toStdString();
        EXPECT_TRUE(r.erros.contains(QString::fromUtf8(c.parametro))) << r.erros.toStdString();
    }
    EXPECT_EQ(Cli({"run", saldo, "pCodigoEmpresa=1", ini, fim}).codigo, 0);
}

} // namespace
