// The comma entry file reader line by line, as the import reads a company's lines: each line
// converted from its format and read into the staged entries or refused with its message, then
// the day balance. Much faster than the whole import (no posting), so it goes deeper into the
// lines. Input: the format (1, 2 or 3) on the first line, then the lines; format 2 lines lose
// their registration column, as the import cuts it.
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
    AlvoFuzz::BancoFPA::Instancia();
    QByteArray conteudo;
    const int formato = AlvoFuzz::Formato(AlvoFuzz::Bytes(dados, tamanho), conteudo);
    if (formato == 0)
        return 0;

    // a reader serves many inputs (its message tree gets a node per company prepared); the last
    // one is left to the end of the program, whose host registry goes first
    static TVornDPIntegracaoFPA* dp = nullptr;
    static int usos = 0;
    if (!dp || ++usos % 256 == 0) {
        delete dp;
        dp = new TVornDPIntegracaoFPA;
        dp->FCodigoOrigemLote = QStringLiteral("FP");
        dp->CarregarHistoricos();
    }
    dp->FFormatoArquivo = formato;
    dp->PrepararEmpresa(1);
    const QStringList linhas = QString::fromUtf8(conteudo).split(u'\n');
    for (int i = 0; i < linhas.size(); ++i) {
        QString linha = linhas[i];
        if (formato == TVornDPIntegracaoFPA::fmtMultiplasEmpresas) {
            const qsizetype virgula = linha.indexOf(u',');
            dp->ValidaInscricao((virgula < 0 ? linha : linha.left(virgula)).trimmed());
            linha = virgula < 0 ? QString() : linha.mid(virgula + 1);
        } else {
            linha = dp->ConverterLinha(linha, formato);
        }
        if (linha.trimmed().isEmpty())
            continue;
        dp->SetLinhaArquivo(i + 1);
        try {
            dp->ProcessarLinha(linha);
        } catch (const Exception&) {
            // a date outside the fiscal year stops the company
            break;
        }
    }
    dp->SetLinhaArquivo(0);
    dp->VerificarDiferencas(dp->FEmpItem);
    return 0;
}
