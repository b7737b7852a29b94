// The import layouts (".nli") and the records they read: any layout text is loaded or refused
// naming its line; a loaded layout tells its records apart and reads each field of any line
// into its type or refuses it. Input: the layout, then "%%" on a line, then lines of a file.
#include "fuzz/AlvoFuzz.h"

#include "host/core/Excecoes.h"
#include "host/data/NLeitorTexto_U.h"
#include "host/framework/NGerenteImportacao_U.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QByteArray entrada = AlvoFuzz::Bytes(dados, tamanho);
    const qsizetype corte = entrada.indexOf("\n%%\n");
    const QByteArray leiaute = corte < 0 ? entrada : entrada.left(corte + 1);
    const QString linhas = corte < 0 ? QString() : QString::fromUtf8(entrada.mid(corte + 4));

    TnGerenteImportacao gerente;
    TnItemImportacao& item = gerente.AdicionarItem();
    try {
        item.CarregarLayout(AlvoFuzz::Arquivo(QStringLiteral("leiaute.nli"), leiaute));
    } catch (const Exception& e) {
        VORN_FUZZ_CONFERIR(e.Message().startsWith(QStringLiteral("Leiaute \"")));
        return 0;
    }
    VORN_FUZZ_CONFERIR(!item.Classe().isEmpty() && !item.Campos().empty());
    gerente.ValidarIdentificadorRegistro();

    std::vector<QStringView> partes;
    for (const QString& linha : linhas.split(u'\n')) {
        const bool delimitado = !item.Delimitador().isEmpty();
        if (delimitado)
            Nutildb::DividirLinha(linha, item.Delimitador(), partes);
        const std::vector<QStringView>* p = delimitado ? &partes : nullptr;
        item.Identifica(linha, p);
        for (const TnCursorLayoutField& campo : item.Campos()) {
            if (campo.Fonte != TnFonteLayoutField::Linha)
                continue;
            try {
                campo.Converter(campo.Texto(linha, p));
            } catch (const Exception&) {
            }
        }
    }
    return 0;
}
