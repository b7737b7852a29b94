// Text-file reader over record layouts: layout choice, short and long lines, amounts and
// dates, the error handler and stopping.
#include "host/core/Excecoes.h"
#include "host/framework/ImporterFile_U.h"
#include "host/framework/NRecordMapper_U.h"
#include "host/testkit/TestKit.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Ugeraarquivo;

namespace {

// Reads a '|' separated text file through a parent layout (C100) and a child layout (C110), and
// checks which rows reach the handlers, which go to the error handler and when reading stops.
// SetUp builds both layouts on one reader; their OnLer handlers append a text per row to lidos,
// led by its line number. The child handler reads through a TMapItem bound on the first child row.
// A test writes the file, may set an error handler or pararEm, then calls Execute and compares
// lidos.
struct TMapItem : TnRecordMap {
    TnColunaMapa REG{this, "REG"};
    TnColunaMapa VALOR{this, "VALOR"};
    TnColunaMapa DATA{this, "DATA"};
};

class ImporterFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pasta = VornTestKit::PastaTemporaria();
        leitor.SetDiretorio(pasta);
        leitor.SetArquivo(QStringLiteral("livro.txt"));
        TRecord& pai = leitor.Layouts().CreateRecord(QStringLiteral("C100"));
        // The value of REG decides which layout a line belongs to.
        pai.SetFieldNamesRecord({QStringLiteral("REG")});
        // A line starts with '|', so the first piece of the split is empty. INI takes that piece
        // and keeps REG on the second.
        pai.CreateFieldToString(QStringLiteral("INI"), 1);
        pai.CreateFieldToString(QStringLiteral("REG"), 4);
        pai.CreateFieldToString(QStringLiteral("NOME"), 20);
        pai.OnLer = [this](TImporterFile& l, TRecord& r, bool&) {
            // The field was created as "NOME" and is asked for as "nome": the search by name
            // ignores case.
            lidos << QStringLiteral("%1:%2:%3").arg(l.LinhaAtual()).arg(r.Nome(), r.FieldByName(QStringLiteral("nome")).AsString());
        };
        TRecord& filho = pai.Filhos().CreateRecord(QStringLiteral("C110"));
        filho.SetFieldNamesRecord({QStringLiteral("REG")});
        filho.CreateFieldToString(QStringLiteral("INI"), 1);
        filho.CreateFieldToString(QStringLiteral("REG"), 4);
        filho.CreateFieldToNumeric(QStringLiteral("VALOR"), 19, 2);
        filho.CreateFieldToDate(QStringLiteral("DATA"), QStringLiteral("DDMMYYYY"), 8);
        filho.CreateFieldToString(QStringLiteral("OBS"), 10);
        filho.OnLer = [this](TImporterFile& l, TRecord& r, bool& mais) {
            // Bound once and used for later rows too, over repeated calls of Execute. This relies
            // on the reader refilling the same TRecord for each C110 line.
            if (!mapa)
                mapa = TnRecordMapper::MapearFields<TMapItem>(r);
            lidos << QStringLiteral("%1:%2:%3:%4:%5")
                         .arg(l.LinhaAtual())
                         .arg(mapa->REG->AsString(), mapa->VALOR->IsNull() ? QStringLiteral("nulo") : mapa->VALOR->AsDecimal().ToString(2),
                              mapa->DATA->AsDate().toString(Qt::ISODate), r.FieldByName(QStringLiteral("OBS")).AsString());
            // Clearing mais ends the reading after the current row, which is already in lidos.
            // With pararEm at -1 no line matches, as lines count from 1.
            mais = pararEm != l.LinhaAtual();
        };
    }
    void Arquivo(const QByteArray& conteudo)
    {
        QFile f(QDir(pasta).filePath(QStringLiteral("livro.txt")));
        // A failed ASSERT leaves only this helper, and the test itself goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }

    QString pasta;
    TImporterFile leitor;
    std::unique_ptr<TMapItem> mapa;
    QStringList lidos;
    qint64 pararEm = -1;
};

const QByteArray kArquivo = "|C100|Cliente \xC1gua|\r\n"
                            "|C110|1.234,56|31122026|obs|\r\n"   // full line
                            "|C110|10,5\r\n"                     // short: date and text empty
                            "|X999|desconhecido|\r\n"            // unknown record: skipped
                            "|C110|-7|01012026|a|extra|mais|\r\n" // long: extras ignored
                            "|C110|1|32132026|\r\n"               // invalid date
                            "|C110|2|02012026||\r\n";

TEST_F(ImporterFileTest, ParentAndChildLayouts)
{
    Arquivo(kArquivo);
    QStringList erros;
    leitor.SetOnErro([&](TImporterFile&, const QString& msg, qint64 linha) {
        erros << QStringLiteral("%1 %2").arg(linha).arg(msg);
        return true;
    });
    leitor.Execute();
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("1:C100:Cliente Água"), QStringLiteral("2:C110:1234.56:2026-12-31:obs"),
                                  QStringLiteral("3:C110:10.50::"), QStringLiteral("5:C110:-7.00:2026-01-01:a"),
                                  QStringLiteral("7:C110:2.00:2026-01-02:")}));
    // ASSERT, because the checks below index erros[0].
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith(QStringLiteral("6 "))) << erros[0].toStdString();
    EXPECT_TRUE(erros[0].contains(QStringLiteral("\"32132026\""))) << erros[0].toStdString();
    EXPECT_TRUE(erros[0].contains(QStringLiteral("\"DATA\"")));
    // A reported error does not count as an interruption when the handler lets the reading go on.
    EXPECT_FALSE(leitor.Interrompido());
}

TEST_F(ImporterFileTest, Stopping)
{
    struct Caso { const char* nome; bool erroPara; qint64 pararEm; QStringList ultimos; };
    const Caso casos[] = {
        {"error handler says stop", true, -1, {QStringLiteral("5:C110:-7.00:2026-01-01:a")}},
        {"MoreData cleared", false, 3, {QStringLiteral("3:C110:10.50::")}},
    };
    Arquivo(kArquivo);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        lidos.clear();
        pararEm = c.pararEm;
        leitor.SetOnErro([&](TImporterFile&, const QString&, qint64) { return !c.erroPara; });
        leitor.Execute();
        EXPECT_TRUE(leitor.Interrompido());
        EXPECT_EQ(lidos.mid(lidos.size() - 1), c.ultimos);
    }
}

TEST_F(ImporterFileTest, WithoutErrorHandlerAnUnreadableValueRaises)
{
    Arquivo(kArquivo);
    try {
        leitor.Execute();
        // Reached only if Execute returns normally, which would mean the bad date was passed over
        // in silence.
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("linha 6"))) << e.what();
    }
}

} // namespace
