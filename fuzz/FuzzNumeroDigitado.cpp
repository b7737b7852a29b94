// The pt-BR typed-number normaliser and the file-number form beside it: any text gives the
// canonical "[-]digits[.digits]" or nothing, and a canonical text is a number Decimal reads.
#include "fuzz/AlvoFuzz.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Decimal.h"

namespace {
bool Canonico(const QString& n)
{
    qsizetype i = n.startsWith(u'-') ? 1 : 0;
    const qsizetype ponto = n.indexOf(u'.');
    for (qsizetype j = i; j < n.size(); ++j)
        if (j != ponto && (n[j] < u'0' || n[j] > u'9'))
            return false;
    return n.size() > i && ponto != i && ponto != n.size() - 1;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QString texto = QString::fromUtf8(AlvoFuzz::Bytes(dados, tamanho));
    for (const QString& n : {Nutil::NormalizarNumeroDigitado(texto), Nutil::NormalizarNumero(texto)}) {
        if (n.isEmpty())
            continue;
        VORN_FUZZ_CONFERIR(Canonico(n));
        // the same number once more: nothing changes
        VORN_FUZZ_CONFERIR(Nutil::NormalizarNumero(n) == n);
    }
    const QString digitado = Nutil::NormalizarNumeroDigitado(texto);
    if (!digitado.isEmpty() && digitado.size() < 24)
        VORN_FUZZ_CONFERIR(Decimal::Parse(digitado).has_value());
    return 0;
}
