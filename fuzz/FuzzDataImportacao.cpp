// The dates of imported files: the letter formats of the layouts ("DDMMYYYY", "DD/MM/YY"...),
// the typed forms (dd/mm/yyyy, d/m/yy, ISO, with a time) and a layout field of type Data.
// Input: the format on the first line, the date text after it (no line: "DDMMYYYY").
#include "fuzz/AlvoFuzz.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NCursorLayoutField_U.h"
#include "host/framework/Ugeraarquivo_U.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QString entrada = QString::fromUtf8(AlvoFuzz::Bytes(dados, tamanho));
    const qsizetype fim = entrada.indexOf(u'\n');
    const QString formato = fim < 0 ? QStringLiteral("DDMMYYYY") : entrada.left(fim).toUpper();
    const QString texto = fim < 0 ? entrada : entrada.mid(fim + 1);

    const QDate lida = Ugeraarquivo::LerData(texto, formato);
    VORN_FUZZ_CONFERIR(!lida.isValid() || (lida.year() >= 0 && lida.year() <= 9999));

    TnCursorLayoutField campo;
    campo.Nome = QStringLiteral("DATA");
    campo.Tipo = TnTipoLayoutField::Data;
    campo.Formato = formato;
    try {
        const QVariant v = campo.Converter(texto);
        VORN_FUZZ_CONFERIR(v.isNull() || v.toDate().isValid());
    } catch (const Exception&) {
    }

    const QDate padrao(1901, 2, 3);
    const QDate d = StrToDateDef(texto, padrao);
    if (d.isValid() && d != padrao)
        VORN_FUZZ_CONFERIR(StrToDateDef(DateToStr(d)) == d);
    const QDateTime dh = StrToDateTimeDef(texto);
    VORN_FUZZ_CONFERIR(!dh.isValid() || dh.date().isValid());
    return 0;
}
