// The comma entry file import, whole: any file in any of the three formats is imported or
// refused line by line, never a crash. Input: the format (1, 2 or 3) on the first line, then the
// file. Each input runs inside a transaction that is rolled back, so the database stays as seeded.
#include "fuzz/BancoFPA.h"

#include "core/processing/VornDPIntegracaoFPA_U.h"

#include "host/core/Excecoes.h"

// the database is opened before the fuzzing starts, so its set-up does not count against the
// first input's time limit
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    AlvoFuzz::BancoFPA::Instancia();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    AlvoFuzz::BancoFPA& banco = AlvoFuzz::BancoFPA::Instancia();
    QByteArray conteudo;
    const int formato = AlvoFuzz::Formato(AlvoFuzz::Bytes(dados, tamanho), conteudo);
    if (formato == 0)
        return 0;
    const QString arquivo = AlvoFuzz::Arquivo(QStringLiteral("lctos.fpa"), conteudo);

    GuardaTransacao desfazer(banco.Conexao());
    TVornDPIntegracaoFPA dp;
    dp.npqPowerParam.Param(QStringLiteral("pCodigoOrigLctoCtb")).SetValue(QStringLiteral("FP"));
    dp.npqPowerParam.Param(QStringLiteral("pArquivo")).SetValue(arquivo);
    dp.npqPowerParam.Param(QStringLiteral("pFormatoArquivo")).SetValue(QString::number(formato));
    if (formato != TVornDPIntegracaoFPA::fmtMultiplasEmpresas)
        dp.npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
    try {
        ExecutarProcesso(dp, false);
    } catch (const Exception&) {
        // a refusal (a date outside the fiscal year, a company not found...) is an answer
    }
    return 0;
}
