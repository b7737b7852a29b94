// vorn-cli runs the consolidated plan balances on the demo group: the demo company leaves the
// group at the end of January and comes back in March; every published row adds up, and the
// company counts from its first day to the run's end (the later stretch open) or to the end of
// its first stretch (the later one closed).
#include "app/cli/tests/CliTeste.h"
#include "host/core/Decimal.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/testkit/BancoTeste.h"
#include "host/testkit/TestKit.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

class CliSaldoConsolidado : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_banco = std::make_unique<VornTestKit::BancoTeste>(false);
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-saldo-consolidado"));
        qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
        const auto [codigo, saida] = Cli({"init", "--demo"});
        ASSERT_EQ(codigo, 0) << saida.toStdString();
    }
    std::pair<int, QString> Cli(const QStringList& args) const
    {
        return CliTeste::Cli(m_banco->Config(), qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_TEST_PLUGIN_DIR)), args);
    }
    // The demo company's stretches in the demo group: to `fim` from the first of the year, and
    // from the first of March to `fimSegundo` (open when null).
    void Participacao(const QDate& fim, const QDate& fimSegundo)
    {
        TnDMConexao& con = m_banco->Conexao();
        con.ExecuteDirect(QStringLiteral("delete from RELACAOEMPCONSOLIDADASDET where CODIGORELACAOEMP = 1 and DATAINICIAL > :i"),
                          {{"i", QDate(m_ano, 1, 1)}});
        con.ExecuteDirect(QStringLiteral("update RELACAOEMPCONSOLIDADASDET set DATAFINAL = :f where CODIGORELACAOEMP = 1"),
                          {{"f", fim}});
        con.ExecuteDirect(QStringLiteral("insert into RELACAOEMPCONSOLIDADASDET (CODIGORELACAOEMP, CODIGOEMPRESA, DATAINICIAL, "
                                         "DATAFINAL, TIPOEMPRESA, SOCIORESPONSAVEL, CONTADORRESPONSAVEL, PERCENTPARTICIPACAO, "
                                         "PERCENTCONSOLIDACAO) values (1, 1, :i, :f, 0, 1, 1, 100, 100)"),
                          {{"i", QDate(m_ano, 3, 1)}, {"f", fimSegundo.isValid() ? QVariant(fimSegundo) : QVariant(QMetaType(QMetaType::QDate))}});
    }
    // The cash account's debits from the first of the year to `fim`.
    Decimal DebitosCaixa(const QDate& inicio, const QDate& fim)
    {
        auto c = m_banco->Conexao().ExecuteQuery(
            QStringLiteral("select sum(VALORLCTOCTB) from LCTOCTB where CODIGOEMPRESA = 1 and CONTACTBDEB = 3 "
                           "and DATALCTOCTB between :i and :f"),
            {{"i", inicio}, {"f", fim}});
        return c->Next() ? Decimal::FromVariant(c->Value(0)).Round(2) : Decimal();
    }
    const int m_ano = QDate::currentDate().year();
    std::unique_ptr<VornTestKit::BancoTeste> m_banco;
};

} // namespace

TEST_F(CliSaldoConsolidado, LinhasFechamComLacunaNaParticipacao)
{
    struct Caso
    {
        const char* nome;
        QDate fimSegundo;   // end of the stretch from March (null: open)
        QDate contado;      // the last day the company counts
    };
    const Caso casos[] = {
        {"volta em aberto", QDate(), QDate(m_ano, 12, 31)},
        {"volta até setembro", QDate(m_ano, 9, 30), QDate(m_ano, 1, 31)},
    };
    const QString ano = QString::number(m_ano);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Participacao(QDate(m_ano, 1, 31), c.fimSegundo);
        for (const char* agrupar : {"0", "2"}) {
            SCOPED_TRACE(agrupar);
            const auto [codigo, saida] =
                Cli({"run", "TVornDPGerarSaldoPlanoConsolidado", "pGrupoEmpresarial=1", "pDataInicial=01/01/" + ano,
                     "pDataFinal=31/12/" + ano, QStringLiteral("pTipoAgruparData=%1").arg(QLatin1String(agrupar)),
                     "pDetalharPorEmpresa=1", "pTotalizarSintetica=1", "--object", "LstPlanoConsolidado", "--format", "csv"});
            ASSERT_EQ(codigo, 0) << saida.toStdString();
            const std::vector<CliTeste::LinhaCsv> linhas = CliTeste::LerCsv(saida);
            ASSERT_GT(linhas.size(), 30u) << saida.toStdString();
            Decimal debitosCaixa;
            for (const CliTeste::LinhaCsv& l : linhas) {
                const auto v = [&](const char* campo) { return Decimal::FromText(l.celulas.value(QLatin1String(campo))); };
                const QString linha = l.secao + QStringLiteral(": ") + QStringList(l.celulas.values()).join(u',');
                EXPECT_EQ(v("SaldoAnterior") + v("Movimento"), v("SaldoAtual")) << linha.toStdString();
                EXPECT_EQ(v("Movimento").Abs(), (v("Debito") - v("Credito")).Abs()) << linha.toStdString();
                if (l.secao == QLatin1String("LstPlanoConsolidado[0]") && l.celulas.value(QStringLiteral("ClassifConta")) == QLatin1String("1.1.01"))
                    debitosCaixa += v("Debito");
            }
            EXPECT_EQ(debitosCaixa, DebitosCaixa(QDate(m_ano, 1, 1), c.contado));
        }
    }
    // the gap's movement stands in its month's row when the later stretch is open
    Participacao(QDate(m_ano, 1, 31), QDate());
    const auto [codigo, saida] = Cli({"run", "TVornDPGerarSaldoPlanoConsolidado", "pGrupoEmpresarial=1", "pDataInicial=01/01/" + ano,
                                      "pDataFinal=31/12/" + ano, "pTipoAgruparData=2", "--object", "LstPlanoConsolidado", "--format", "csv"});
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    Decimal fevereiro;
    for (const CliTeste::LinhaCsv& l : CliTeste::LerCsv(saida))
        if (l.celulas.value(QStringLiteral("ClassifConta")) == QLatin1String("1.1.01") && l.celulas.value(QStringLiteral("DataSaldo")) == QStringLiteral("01/02/") + ano)
            fevereiro += Decimal::FromText(l.celulas.value(QStringLiteral("Debito")));
    EXPECT_EQ(fevereiro, DebitosCaixa(QDate(m_ano, 2, 1), QDate(m_ano, 2, QDate(m_ano, 2, 1).daysInMonth())));
}
