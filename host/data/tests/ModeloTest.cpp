// Table model over a dataset: texts, headers, edits and following the dataset's changes.
#include "host/data/model/NDataSetModel_U.h"

#include <gtest/gtest.h>

TEST(ModeloDataSet, TextosEdicaoEAcompanhamento)
{
    TnClientDataSetMem ds("cds");
    ds.AddField("CONTA", ftInteger);
    ds.AddField("VALOR", ftFMTBcd, 2, false, 18);
    ds.AddField("TIPO", ftFixedChar, 2);
    ds.AddField("OCULTO", ftString, 5);
    ds.CreateDataSet();
    ds.FieldByName("VALOR")->DisplayFormat = "#,##0.00";
    ds.FieldByName("VALOR")->DisplayLabel = "Valor";
    ds.FieldByName("TIPO")->Items = QStringList{"Normal=LN", "Fiscal=LF"};
    // A hidden field takes no column, so four fields give three columns: 0 is CONTA, 1 is VALOR
    // and 2 is TIPO.
    ds.FieldByName("OCULTO")->Visible = false;
    ds.FieldByName("CONTA")->ReadOnly = true;
    for (int i = 1; i <= 3; ++i) {
        ds.Append();
        ds.FieldByName("CONTA")->SetAsInteger(i);
        // Row index 1 holds 2000.5, which the format turns into "2.000,50".
        ds.FieldByName("VALOR")->SetAsString(QString::number(i * 1000) + ".5");
        ds.FieldByName("TIPO")->SetAsString("LN");
        ds.Post();
    }
    TnDataSetModel m(&ds);
    m.AtualizarColunas();
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Valor");
    struct Caso
    {
        int linha, coluna;
        const char* texto;
    };
    for (const Caso& c : {Caso{0, 0, "1"}, Caso{1, 1, "2.000,50"}, Caso{2, 2, "Normal"}})
        EXPECT_EQ(m.data(m.index(c.linha, c.coluna)).toString(), QString::fromUtf8(c.texto));
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m.setData(m.index(0, 0), "9"));

    int resets = 0;
    QObject::connect(&m, &QAbstractItemModel::modelReset, [&] { ++resets; });
    // The model takes the item's text and the field stores its code: "Fiscal" becomes LF. The
    // dataset stays in edit state until Post, yet the model already shows the pending value.
    ASSERT_TRUE(m.setData(m.index(1, 2), "Fiscal"));
    EXPECT_EQ(ds.State(), dsEdit);
    EXPECT_EQ(m.data(m.index(1, 2)).toString(), "Fiscal");
    // A refused text returns false and leaves its reason in UltimoErro; the edit of TIPO made
    // before it survives and is posted next.
    EXPECT_FALSE(m.setData(m.index(1, 1), "abc"));
    EXPECT_FALSE(m.UltimoErro().isEmpty());
    ds.Post();
    EXPECT_EQ(ds.FieldByName("TIPO")->AsString(), "LF");
    // The cursor still stands on the edited row, so that row goes and three rows become two.
    ds.Delete();
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_GE(resets, 2);
}
