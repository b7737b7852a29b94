// Decimal's text parser: any text is a Decimal or refused, never a crash; what it reads writes
// back as a text that reads the same value (pt-BR too, rounded), and the lenient and strict
// forms agree.
#include "fuzz/AlvoFuzz.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QString texto = QString::fromUtf8(AlvoFuzz::Bytes(dados, tamanho));
    const std::optional<Decimal> d = Decimal::Parse(texto);
    VORN_FUZZ_CONFERIR(Decimal::FromText(texto, Decimal(7)) == (d ? *d : Decimal(7)));
    if (!d)
        return 0;
    const std::optional<Decimal> devolta = Decimal::Parse(d->ToString());
    VORN_FUZZ_CONFERIR(devolta && *devolta == *d);
    for (int casas : {2, Decimal::Escala}) {
        // a value that rounds out of the range is refused by both, never written wrapped
        std::optional<Decimal> arredondado;
        try {
            arredondado = d->Round(casas);
        } catch (const Exception&) {
        }
        QString br;
        try {
            br = d->ToStringBR(casas);
        } catch (const Exception&) {
            VORN_FUZZ_CONFERIR(!arredondado);
            continue;
        }
        VORN_FUZZ_CONFERIR(arredondado && Decimal::Parse(br) == arredondado);
    }
    return 0;
}
