// Refresh of open register instances by a condition: which instances reload, by the rows they
// hold, their class, their state and their fields.
#include "host/framework/NAtualizarDMRecord_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDM_U.h"

#include <gtest/gtest.h>

#include <QDate>

#include <memory>
#include <vector>

namespace {

// An open register of entries: (company, date) rows; Refresh counts.
class TTesteDMLinhas : public TnDM
{
public:
    // Builds the rows in memory, with no database; the second number of a pair is a day of March
    // 2026. Without `comData` the date column does not exist at all.
    TTesteDMLinhas(const QString& classe, const std::vector<std::pair<int, int>>& linhas, bool comData = true)
    {
        // The instances share one C++ type, so this name is what tells the classes apart in the
        // refresh.
        SetClassName(classe);
        ds.AddField(QStringLiteral("CODIGOEMPRESA"), ftInteger);
        if (comData)
            ds.AddField(QStringLiteral("DATALCTOCTB"), ftDate);
        ds.CreateDataSet();
        for (const auto& [empresa, dia] : linhas) {
            ds.Append();
            ds.FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetAsInteger(empresa);
            if (comData)
                ds.FieldByName(QStringLiteral("DATALCTOCTB"))->SetValue(QDate(2026, 3, dia));
            ds.Post();
        }
    }
    TnClientDataSet* DataSetForm() const override { return const_cast<TnClientDataSet*>(&ds); }
    void Refresh() override { ++recargas; }
    TnClientDataSet ds;
    int recargas = 0;
};

TEST(AtualizarDMRecord, RecarregaSoAsInstanciasComLinhasDaCondicao)
{
    struct Caso
    {
        const char* nome;
        const char* classe;
        std::vector<std::pair<int, int>> linhas;
        bool comData;
        int estado;   // 0 open, 1 closed, 2 a row being edited
        int recargas;
    };
    // One matching row is enough to reload, but company and date must match in the same row:
    // company 2 on day 5 does not count. When the date field is missing the rows cannot rule the
    // condition out, and the instance reloads.
    const std::vector<Caso> casos = {
        {"linhas da empresa e da data", "TTesteDMLcto", {{1, 4}, {1, 5}}, true, 0, 1},
        {"só outra data", "TTesteDMLcto", {{1, 4}, {1, 6}}, true, 0, 0},
        {"a data em outra empresa", "TTesteDMLcto", {{2, 5}}, true, 0, 0},
        {"sem linhas", "TTesteDMLcto", {}, true, 0, 0},
        {"fechado", "TTesteDMLcto", {{1, 5}}, true, 1, 0},
        {"linha em edição", "TTesteDMLcto", {{1, 5}}, true, 2, 0},
        {"sem o campo da data", "TTesteDMLcto", {{1, 5}}, false, 0, 1},
        {"outra classe", "TTesteDMOutro", {{1, 5}}, true, 0, 0},
    };
    // AtualizarDMRecord is not handed these instances and finds them by class, so they must stay
    // alive until the counts are checked.
    std::vector<std::unique_ptr<TTesteDMLinhas>> dms;
    for (const Caso& c : casos) {
        auto dm = std::make_unique<TTesteDMLinhas>(QString::fromLatin1(c.classe), c.linhas, c.comData);
        if (c.estado == 1)
            dm->ds.Close();
        if (c.estado == 2)
            dm->ds.Edit();
        dms.push_back(std::move(dm));
    }
    // The lower-case first letter checks that the class name is matched without regard to case.
    Nutilform::AtualizarDMRecord(QStringLiteral("tTesteDMLcto"), nullptr,
                                 QStringLiteral("CODIGOEMPRESA = 1 and DATALCTOCTB = '2026-03-05'"));
    for (size_t i = 0; i < casos.size(); ++i)
        EXPECT_EQ(dms[i]->recargas, casos[i].recargas) << casos[i].nome;
    // Index 5 is the "linha em edição" case.
    EXPECT_EQ(dms[5]->ds.State(), dsEdit) << "the row being typed is kept";
}

} // namespace
