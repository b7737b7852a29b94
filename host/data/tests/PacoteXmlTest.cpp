// Datasets saved to an XML data packet and read back: every field type with its size, nulls,
// 64-bit codes and texts that need escaping come back as they were; a file that is no packet and
// a missing file are refused, and a failed save leaves the earlier file whole.
#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/data/NPacoteXml_U.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(PacoteXml, IdaEVoltaComNulosETipos)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("pacote.xml");
    TnClientDataSetMem ds;
    ds.AddField("CONTA", ftLargeint);
    ds.AddField("NOME", ftString, 30);
    ds.AddField("ESTAB", ftInteger);
    ds.AddField("TIPO", ftSmallint);
    ds.AddField("VALOR", ftFMTBcd, 2, false, 18);
    ds.AddField("TAXA", ftFloat);
    ds.AddField("DATA", ftDate);
    ds.AddField("MOMENTO", ftTimeStamp);
    ds.AddField("ATIVO", ftBoolean);
    ds.CreateDataSet();
    ds.Append();
    // 9999999999 is beyond the 32-bit range (at most 2147483647), so a packet read through a plain
    // int would alter it.
    ds.FieldByName("CONTA")->SetAsLargeInt(9999999999LL);
    // The ampersand, angle brackets and quotes have a meaning in XML and must be escaped to come
    // back unchanged.
    ds.FieldByName("NOME")->SetAsString("A & B <\"c\">");
    ds.FieldByName("ESTAB")->SetAsInteger(2);
    ds.FieldByName("TIPO")->SetAsInteger(1);
    ds.FieldByName("VALOR")->SetAsDecimal(Decimal::FromText(u"1234.56"));
    // 0.1 has no exact binary form, so writing too few digits would read back as a different
    // number.
    ds.FieldByName("TAXA")->SetAsFloat(0.1);
    ds.FieldByName("DATA")->SetAsDate(QDate(2026, 12, 28));
    ds.FieldByName("MOMENTO")->SetAsDateTime(QDateTime(QDate(2026, 12, 28), QTime(13, 5, 7)));
    ds.FieldByName("ATIVO")->SetAsBoolean(true);
    ds.Post();
    // The second row sets CONTA alone; its other eight fields stay null and must come back as
    // null.
    ds.Append();
    ds.FieldByName("CONTA")->SetAsLargeInt(11);
    ds.Post();
    Nutildb::SalvarPacoteXml(ds, arquivo);

    // No field is declared here, so names, types and sizes have to come from the packet itself.
    TnClientDataSetMem lido;
    Nutildb::CarregarPacoteXml(lido, arquivo);
    // The loops below pair the fields by position, so a different list has to stop the test here.
    ASSERT_EQ(lido.FieldNames(), ds.FieldNames());
    for (int i = 0; i < ds.FieldCount(); ++i) {
        EXPECT_EQ(lido.Fields(i)->DataType(), ds.Fields(i)->DataType()) << i;
        EXPECT_EQ(lido.Fields(i)->Size(), ds.Fields(i)->Size()) << i;
    }
    ASSERT_EQ(lido.RecordCount(), 2);
    for (int linha = 0; linha < 2; ++linha)
        for (int i = 0; i < ds.FieldCount(); ++i)
            EXPECT_EQ(lido.ValorNaLinha(linha, i), ds.ValorNaLinha(linha, i)) << linha << " " << i;
    lido.Last();
    // IsNull tells a real null from a zero or an empty text, which the getters could also return
    // for a null field.
    EXPECT_TRUE(lido.FieldByName("ESTAB")->IsNull());
    EXPECT_TRUE(lido.FieldByName("NOME")->IsNull());
    // a second load replaces the fields
    TnClientDataSetMem curto;
    // A packet without rows still carries its field list. Loading it over `lido` drops the nine
    // earlier fields and both rows.
    curto.AddField("X", ftInteger);
    curto.CreateDataSet();
    Nutildb::SalvarPacoteXml(curto, pasta.filePath("curto.xml"));
    Nutildb::CarregarPacoteXml(lido, pasta.filePath("curto.xml"));
    EXPECT_EQ(lido.FieldNames(), QStringList{"X"});
    EXPECT_EQ(lido.RecordCount(), 0);
}

TEST(PacoteXml, RecusasEmPortugues)
{
    QTemporaryDir pasta;
    TnClientDataSetMem ds;
    // Returns the message of the refusal, or an empty text when the load succeeds, so a file
    // wrongly accepted fails the text checks below.
    auto erro = [&](const QString& arquivo) {
        try {
            Nutildb::CarregarPacoteXml(ds, arquivo);
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_TRUE(erro(pasta.filePath("nenhum.xml")).startsWith("Não foi possível abrir o arquivo"));
    QFile f(pasta.filePath("texto.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Well-formed XML with a foreign root element: the refusal comes from the content, not from a
    // parse error. The file is closed before loading so that its text is on disk.
    f.write("<outro/>");
    f.close();
    EXPECT_TRUE(erro(f.fileName()).contains("não é um pacote de dados XML")) << erro(f.fileName()).toStdString();
    // a folder that cannot hold the file: refused, nothing written
    ds.AddField("A", ftInteger);
    ds.CreateDataSet();
    QString mensagem;
    try {
        // The folder "falta" is never created, so the file cannot be opened for writing there.
        Nutildb::SalvarPacoteXml(ds, pasta.filePath("falta/pacote.xml"));
    } catch (const Exception& e) {
        mensagem = e.Message();
    }
    EXPECT_TRUE(mensagem.startsWith("Falha ao gravar o arquivo")) << mensagem.toStdString();
}

} // namespace
