// The result runtime's share of a year's trial balance: on the balance benchmarks' generated
// company (1,000,000 entries by default) the engine's year result, then what a statement and
// its tabbed result form do with it: the template's grid settings cloned with the rows, a field
// map reading every row, the header bands, the grid manager's columns and footer sums. Both
// engines (PostgreSQL when VORN_TEST_PG is set). Goal: that work at most a tenth of the engine
// run; the footer sums equal the engine's totals to the cent.
// Usage: VornBenchResultado [entries] [--somente-pg] [--banco-salvo PREFIXO]
#include "bench/BenchBancoSalvo.h"
#include "bench/BenchComum.h"

#include "posting/VornDPGerarSaldoCtbIndividual_U.h"

#include "host/data/NConfigGrid_U.h"
#include "host/data/NFieldMapper_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NGerentecxGrid_U.h"
#include "host/framework/Nutilform_U.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

using BenchComum::ContaBench;
using BenchComum::Lancamento;

struct TMapBalancete : TnFieldMap
{
    TnCampoMapa CLASSIFCONTA{this, "CLASSIFCONTA"};
    TnCampoMapa CODIGOESTAB{this, "CODIGOESTAB"};
    TnCampoMapa DESCRCONTA{this, "DESCRCONTA"};
    TnCampoMapa SALDOANTERIOR{this, "SALDOANTERIOR"};
    TnCampoMapa DEBITO{this, "DEBITO"};
    TnCampoMapa CREDITO{this, "CREDITO"};
    TnCampoMapa SALDOATUAL{this, "SALDOATUAL"};
};

// The template's settings and bands, as the trial balance declares them.
void ConfigurarModelo(TnClientDataSet& ds)
{
    TnConfigGrid& c = Nutilgrid::ConfigGrid(ds);
    for (TnOpcaoGrid o : {goZebrar, goPermitirFiltro, goTotalizarValores, goPermitePaginacao, goColumnHidingEnabled,
                          goGridReadOnly, goCriarColunasOcultas, goMostrarExpandirDetalhesVazios})
        c.Set(o);
    c.DataSending = dsUpdated;
    c.ActionName = QStringLiteral("ActSalvarProcesso");
}

void Bandas(TnClientDataSet& ds)
{
    TnGridBands& b = Nutilgrid::GridBands(ds);
    b.Clear();
    TnGridBand* emp = b.Add(QStringLiteral("Empresa"), QStringLiteral("1 - EMPRESA BENCH"));
    TnGridBand* cnpj = b.Add(QStringLiteral("CNPJ"), QStringLiteral("CNPJ: 11222333000181"), emp);
    TnGridBand* bal = b.Add(QStringLiteral("BalanceteMovimento"), QStringLiteral("Balancete - Débito e Crédito"), cnpj);
    for (const char* f : {"CODIGOESTAB", "CLASSIFCONTA", "DESCRCONTA"})
        b.AddField(bal, QString::fromLatin1(f));
    TnGridBand* emi = b.Add(QStringLiteral("Emissao"), QStringLiteral("Emissão: 27/12/2026"));
    TnGridBand* per = b.Add(QStringLiteral("Periodo"), QStringLiteral("Período: 01/01/2026 a 31/12/2026"), emi);
    TnGridBand* usu = b.Add(QStringLiteral("Usuario"), QStringLiteral("  "), per);
    emi->Atributo = per->Atributo = usu->Atributo = abInformacao;
    for (const char* f : {"SALDOANTERIOR", "DEBITO", "CREDITO", "MOVIMENTO", "SALDOATUAL"})
        b.AddField(usu, QString::fromLatin1(f));
    Nutilgrid::AtualizarBandasGrid(ds);
}

void Medir(const char* motor, const std::vector<ContaBench>& plano, const std::vector<ContaBench>& analiticas,
           const std::vector<Lancamento>& lctos, const QString& prefixo)
{
    BenchComum::BancoMedido empresa(motor, prefixo, qint64(lctos.size()));
    if (empresa.Existentes() == 0)
        BenchComum::GerarEmpresaMedida(motor, empresa.Con(), plano, analiticas, lctos);
    std::unique_ptr<TVornDPGerarSaldoCtbIndividual> dp(
        Nutilform::CriarDMNovo<TVornDPGerarSaldoCtbIndividual>(QStringLiteral("TVornDPGerarSaldoCtbIndividual")));
    dp->LimparParamsINI();
    for (const auto& [alias, valor] : {std::pair{"pCodigoEmpresa", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}})
        dp->npqPowerParam.Param(QLatin1String(alias)).SetValue(QString::fromLatin1(valor));
    QElapsedTimer relogio;
    relogio.start();
    dp->Executar();
    const double motorSeg = relogio.nsecsElapsed() / 1e9;
    TnClientDataSet& r = *dp->nClientDataSet;
    ConfigurarModelo(r);

    relogio.restart();
    // clone with the grid settings, one per company as the statements do
    std::unique_ptr<TnClientDataSet> cds = Nutildb::ClonarCDS(r);
    cds->Name = QStringLiteral("Cds1");
    // field-map reads of every row: the group totals the statement shows
    TMapBalancete& m = TnFieldMapper::MapearFields<TMapBalancete>(*cds);
    Decimal debGrupos, credGrupos;
    int linhas = 0;
    for (cds->First(); !cds->Eof(); cds->Next(), ++linhas) {
        (void)m.DESCRCONTA->AsString();
        (void)m.SALDOANTERIOR->AsDecimal();
        (void)m.SALDOATUAL->AsDecimal();
        if (m.CLASSIFCONTA->AsString().size() == 1 && m.CODIGOESTAB->AsInteger() == 0) {
            debGrupos += m.DEBITO->AsDecimal();
            credGrupos += m.CREDITO->AsDecimal();
        }
    }
    Bandas(*cds);
    TnGerentecxGrid gerente(QStringLiteral("TVornFMConsultaBalanceteMovimento"));
    TnGerentecxGrid* aba = gerente.CriarTabSheetBanded(QStringLiteral("Empresa 1     "), cds.get());
    aba->ColumnAutoWidth(false);
    aba->ConfigurarGridFields(true, false);
    const TnCabecalhoGrid cab = aba->Cabecalho();
    aba->CriarColunasSomatoriasNoRodapeParaFieldsNumericos({QStringLiteral("DEBITO"), QStringLiteral("CREDITO")});
    const Decimal rodapeDeb = aba->SomaRodape(QStringLiteral("DEBITO"));
    const Decimal rodapeCred = aba->SomaRodape(QStringLiteral("CREDITO"));
    const double hostSeg = relogio.nsecsElapsed() / 1e9;

    // the engine's totals: its own rows, summed apart; and the entries
    Decimal debMotor, credMotor;
    const TField* deb = r.FieldByName(QStringLiteral("DEBITO"));
    const TField* cred = r.FieldByName(QStringLiteral("CREDITO"));
    for (r.First(); !r.Eof(); r.Next()) {
        debMotor += deb->AsDecimal();
        credMotor += cred->AsDecimal();
    }
    auto cur = empresa.Con().ExecuteQuery(QStringLiteral("SELECT SUM(VALORLCTOCTB) FROM LCTOCTB WHERE CODIGOEMPRESA = 1"));
    const Decimal lancado = cur->Next() ? Decimal::FromVariant(cur->Value(0)) : Decimal();
    cur.reset();
    const double parte = motorSeg > 0 ? hostSeg / motorSeg : 0;
    std::printf("%-7s motor: balancete do ano %9d linhas %8.3f s\n", motor, r.RecordCount(), motorSeg);
    std::printf("%-7s resultado: clone, mapa (%d linhas), bandas (%d linhas de cabeçalho, %lld colunas), rodapé %8.3f s  "
                "= %.1f%% do motor (meta 10%%%s)\n",
                motor, linhas, cab.linhasBandas, qlonglong(cab.campos.size()), hostSeg, parte * 100,
                parte <= 0.10 ? "" : ", ACIMA DA META");
    const bool iguais = rodapeDeb == debMotor && rodapeCred == credMotor && debGrupos == lancado && credGrupos == lancado;
    std::printf("  rodapé débito %s crédito %s; motor %s / %s; grupos %s / %s; lançado %s: %s\n", qPrintable(rodapeDeb.ToString(2)),
                qPrintable(rodapeCred.ToString(2)), qPrintable(debMotor.ToString(2)), qPrintable(credMotor.ToString(2)),
                qPrintable(debGrupos.ToString(2)), qPrintable(credGrupos.ToString(2)), qPrintable(lancado.ToString(2)),
                iguais ? "iguais" : "DIFERENTES!");
    std::fflush(stdout);
    dp.reset();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int quantos = 1000000;
    bool somentePg = false;
    QString prefixo;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--somente-pg")
            somentePg = true;
        else if (QByteArray(argv[i]) == "--banco-salvo" && i + 1 < argc)
            prefixo = QString::fromLocal8Bit(argv[++i]);
        else
            quantos = std::max(1, std::atoi(argv[i]));
    }
    try {
        const std::vector<ContaBench> plano = BenchComum::PlanoBench();
        const std::vector<ContaBench> analiticas = BenchComum::Analiticas(plano);
        const std::vector<Lancamento> lctos = BenchComum::GerarLancamentos(quantos, int(analiticas.size()));
        if (!somentePg)
            Medir("sqlite", plano, analiticas, lctos, prefixo);
        if (!qEnvironmentVariableIsEmpty("VORN_TEST_PG"))
            Medir("pg", plano, analiticas, lctos, prefixo);
        else
            std::printf("pg      (VORN_TEST_PG não definido: PostgreSQL não medido; bench.VornBenchResultado.pg o mede)\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "erro: %s\n", e.what());
        return 1;
    }
    return 0;
}
