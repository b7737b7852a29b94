// Comma-file import speed: a company with a chart, cost centres and managerial distribution; a
// generated ".fpa" file of N entry lines (every day balanced, half of the entries with a
// managerial "XX;" line) imported by TVornDPIntegracaoFPA (reading, checks, day balance, posting
// in the company's transaction), beside the posting service TnDMContabilizaContabil alone posting
// the same staged rows. Prints entries per second and peak memory of each; the goal is an import
// rate of at least half the posting rate.
// Usage: VornBenchImportacaoFPA [linhas]   (default 200000)
//        VornBenchImportacaoFPA --filho <sqlite|pg> <linhas> <importar|contabilizar>
#include "bench/BenchComum.h"
#include "bench/BenchImportacaoLctos.h"

#include "core/plan/VornFieldExpressions_U.h"
#include "core/processing/VornDPIntegracaoFPA_U.h"

#include "host/data/NLeitorTexto_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/testkit/BancoTeste.h"
#include "posting/NDMContabilizaContabil_U.h"
#include "posting/VornDMLctoCtb_U.h"
#include "posting/VornDMLctoGer_U.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using BenchComum::Banco;
using BenchComum::MemoriaMiB;

// N entry lines of branches 1 and 2 over the year, each with a debit and a credit account.
void GerarArquivo(const QString& arquivo, int linhas)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return;
    QByteArray bloco;
    BenchComum::GerarLctos(linhas, [&](int i, const BenchComum::LctoGerado& l) {
        const qint64 c = l.centavos;
        const QByteArray valor = QByteArray::number(c / 100) + '.' + QByteArray::number(c % 100).rightJustified(2, '0');
        bloco += ' ' + QByteArray::number(l.estab) + ", " + l.data.toString(QStringLiteral("ddMMyyyy")).toLatin1() + ", "
                 + QByteArray::number(l.deb) + ", " + QByteArray::number(l.cred) + ", " + valor + ",1,\"DOCUMENTO "
                 + QByteArray::number(i) + "\"\r\n";
        if (l.gerencial)
            bloco += "XX;D,        " + QByteArray::number(l.centro) + ", " + valor + ",\r\n";
        if (bloco.size() > (1 << 20)) {
            f.write(bloco);
            bloco.clear();
        }
    });
    f.write(bloco);
}

int Filho(const char* motor, int linhas, const QByteArray& modo)
{
    qputenv("VORN_TEST_ENGINE", motor);
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("folha.fpa"));
    GerarArquivo(arquivo, linhas);
    Banco banco;
    banco.Abrir();
    TnDMConexao& con = banco.Conexao();
    BenchComum::PrepararEmpresaImportacao(con);
    for (auto [nome, info] : {std::pair{"TVornDMLctoCtb", TVornDMLctoCtb::InfoClasse()},
                              std::pair{"TVornDMLctoGer", TVornDMLctoGer::InfoClasse()}})
        if (!Nutilform::ClasseRegistrada(QString::fromLatin1(nome)))
            Nutilform::nRegisterClass(info);
    TVornDPIntegracaoFPA dp;
    const double antes = MemoriaMiB("VmRSS:");
    QElapsedTimer relogio;
    bool falhou = false;
    QString erros;
    if (modo == "importar") {
        for (auto [alias, valor] : {std::pair{"pArquivo", arquivo}, {"pFormatoArquivo", QStringLiteral("1")},
                                    {"pCodigoEmpresa", QStringLiteral("1")}, {"pCodigoOrigLctoCtb", QStringLiteral("FP")}})
            dp.npqPowerParam.Param(QString::fromLatin1(alias)).SetValue(valor);
        relogio.start();
        try {
            ExecutarProcesso(dp, false);
        } catch (const std::exception& e) {
            erros = QString::fromUtf8(e.what());
        }
        falhou = dp.TeveErro() || !erros.isEmpty();
        if (falhou)
            erros += dp.Tree().Texto().left(2000);
    } else {
        // the same rows staged by the line reader, then posted by the service alone
        dp.FCodigoOrigemLote = QStringLiteral("FP");
        dp.CarregarHistoricos();
        dp.PrepararEmpresa(1);
        for (const QString& l : Nutildb::CarregarArquivoTexto(arquivo))
            if (!l.trimmed().isEmpty())
                dp.ProcessarLinha(dp.ConverterLinha(l, TVornDPIntegracaoFPA::fmtComFilial));
        TnDMContabilizaContabil& servico = dp.DMContabil();
        servico.SetUtilizaAutoIncrementar(false);
        relogio.start();
        con.StartTransaction(1);
        try {
            servico.Contabilizar();
            con.Commit(1);
        } catch (const std::exception& e) {
            con.RollBack(1);
            erros = QString::fromUtf8(e.what()) + QLatin1Char('\n') + dp.Tree().Texto().left(2000);
            falhou = true;
        }
    }
    const double segundos = relogio.nsecsElapsed() / 1e9;
    const double pico = MemoriaMiB("VmHWM:");
    const qint64 lctos = Nutilproduto::PegarValor(QStringLiteral("select count(*) from LCTOCTB"), {}).toLongLong();
    const qint64 gers = Nutilproduto::PegarValor(QStringLiteral("select count(*) from LCTOGER"), {}).toLongLong();
    std::printf("%-7s %8d linhas, %-12s %8lld lançamentos, %7lld gerenciais em %7.1f s: %8.0f lançamentos/s; "
                "pico %7.1f MiB (+%.1f MiB)\n",
                motor, linhas, modo.constData(), lctos, gers, segundos, lctos / segundos, pico, pico - antes);
    std::fflush(stdout);
    banco.Fechar();
    if (falhou)
        std::fprintf(stderr, "erro: %s\n", qPrintable(erros));
    return !falhou && lctos == linhas ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    VornFieldExpressions::Registrar(QStringLiteral("VornBenchImportacaoFPA"));
    if (argc == 5 && QByteArray(argv[1]) == "--filho")
        return Filho(argv[2], std::atoi(argv[3]), QByteArray(argv[4]));
    const int linhas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200000;
    return BenchComum::CompararComContabilizacao(linhas) == 0 ? 0 : 1;
}
