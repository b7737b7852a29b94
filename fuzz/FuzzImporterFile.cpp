// TImporterFile over record layouts of a bookkeeping-style file ("|C100|...|", children
// "|C110|amount|date|text|", a layout told apart by two fields): any file reads to its end,
// every record read or refused with its line; without an error handler a refusal raises.
#include "fuzz/AlvoFuzz.h"

#include "host/core/Excecoes.h"
#include "host/framework/ImporterFile_U.h"

using namespace Ugeraarquivo;

namespace {

void Layouts(TImporterFile& leitor)
{
    TRecord& pai = leitor.Layouts().CreateRecord(QStringLiteral("C100"));
    pai.SetFieldNamesRecord({QStringLiteral("REG")});
    pai.CreateFieldToString(QStringLiteral("INI"), 1);
    pai.CreateFieldToString(QStringLiteral("REG"), 4);
    pai.CreateFieldToString(QStringLiteral("NOME"), 20);
    pai.CreateFieldToNumeric(QStringLiteral("CODIGO"), 6);
    TRecord& filho = pai.Filhos().CreateRecord(QStringLiteral("C110"));
    filho.SetFieldNamesRecord({QStringLiteral("REG")});
    filho.CreateFieldToString(QStringLiteral("INI"), 1);
    filho.CreateFieldToString(QStringLiteral("REG"), 4);
    filho.CreateFieldToNumeric(QStringLiteral("VALOR"), 19, 2);
    filho.CreateFieldToDate(QStringLiteral("DATA"), QStringLiteral("DDMMYYYY"), 8);
    filho.CreateFieldToString(QStringLiteral("OBS"), 10);
    TRecord& par = leitor.Layouts().CreateRecord(QStringLiteral("I200|D"));
    par.SetFieldNamesRecord({QStringLiteral("REG"), QStringLiteral("IND")});
    par.CreateFieldToString(QStringLiteral("INI"), 1);
    par.CreateFieldToString(QStringLiteral("REG"), 4);
    par.CreateFieldToString(QStringLiteral("IND"), 1);
    par.CreateFieldToNumeric(QStringLiteral("VALOR"), 19, 2, true, QStringLiteral("0"));
    par.CreateFieldToDate(QStringLiteral("DATA"), QStringLiteral("YYYY-MM-DD"), 10);
    const auto ler = [](TImporterFile& l, TRecord& r, bool&) {
        VORN_FUZZ_CONFERIR(l.LinhaAtual() > 0);
        for (int i = 0; i < r.Count(); ++i) {
            const TColuna& c = r.Campo(i);
            switch (c.Tipo()) {
            case TTipoColuna::Texto: c.AsString(); break;
            case TTipoColuna::Numero: c.AsDecimal(); break;
            case TTipoColuna::Data: VORN_FUZZ_CONFERIR(c.IsNull() || c.AsDate().isValid()); break;
            }
        }
    };
    pai.OnLer = filho.OnLer = par.OnLer = ler;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QString arquivo = AlvoFuzz::Arquivo(QStringLiteral("livro.txt"), AlvoFuzz::Bytes(dados, tamanho));
    qint64 linhas = 0;
    {
        TImporterFile leitor;
        Layouts(leitor);
        leitor.SetArquivo(arquivo);
        qint64 ultimoErro = 0;
        leitor.SetOnErro([&](TImporterFile& l, const QString& mensagem, qint64 linha) {
            VORN_FUZZ_CONFERIR(linha == l.LinhaAtual() && linha > ultimoErro && !mensagem.isEmpty());
            ultimoErro = linha;
            return true;
        });
        leitor.Execute();
        VORN_FUZZ_CONFERIR(!leitor.Interrompido());
        linhas = leitor.LinhasLidas();
    }
    TImporterFile semTratador;
    Layouts(semTratador);
    semTratador.SetArquivo(arquivo);
    try {
        semTratador.Execute();
        VORN_FUZZ_CONFERIR(semTratador.LinhasLidas() == linhas);
    } catch (const Exception&) {
        VORN_FUZZ_CONFERIR(semTratador.LinhaAtual() <= linhas);
    }
    return 0;
}
