// Fiscal-year extension: only the selected companies whose year ends before the new date
// change; a missing or invalid date or no companies is refused with nothing written.
#include "BancoProdutoTeste.h"

#include "core/processing/VornDPAumentarPeriodoExercSocial_U.h"

#include "host/core/Excecoes.h"
#include "host/db/NSQLCursor_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/testkit/BancoTeste.h"

#include <QDate>

namespace {
// Qt::ISODate expects yyyy-MM-dd. Text that does not parse yields an invalid QDate rather than an
// error.
QDate D(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

class AumentarExercicio : public ProdutoTeste::BancoProduto
{
protected:
    // Company 1 ends its year on 31/12/2024, 2 on 31/12/2026, 3 on 30/06/2025.
    void Empresas()
    {
        // The cases share one database, so the whole table is emptied before each. That leaves
        // three rows, which is what lets "*" report 3 and Fins() return three entries.
        ProdutoTeste::Exec("delete from CFGEMPRESACTB");
        for (int empresa : {1, 2, 3})
            if (!Nutilproduto::PegarTemRegistro(QStringLiteral("select 1 from EMPRESA where CODIGOEMPRESA = ?"), {empresa}))
                VornTestKit::SemearEmpresa(Con(), empresa);
        const std::pair<int, const char*> fins[] = {{1, "2024-12-31"}, {2, "2026-12-31"}, {3, "2025-06-30"}};
        for (const auto& [empresa, fim] : fins)
            ProdutoTeste::Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, "
                               "DATAFINALEXERC) values (?, 1, ?, ?)",
                               {empresa, D("2024-01-01"), D(fim)});
    }
    // Ordering by company code ties position to company: entry 0 is company 1, entry 2 is company
    // 3, as in Caso::fins.
    QStringList Fins()
    {
        QStringList fins;
        auto c = Con().ExecuteQuery("select DATAFINALEXERC from CFGEMPRESACTB order by CODIGOEMPRESA");
        while (c->Next())
            fins << c->Value(0).toDate().toString(Qt::ISODate);
        return fins;
    }
};

struct Caso
{
    const char* nome;
    // Selection text: "1;2" is a list, "1..3" a range, "*" every company, and an empty text is
    // refused.
    const char* empresas;
    const char* data;
    const char* recusa;     // parameter refused (nullptr = run)
    // Compared with the message only when the run is accepted.
    int alteradas;
    QStringList fins;       // year ends of companies 1, 2, 3 afterwards
};
} // namespace

TEST_F(AumentarExercicio, SoEmpresasSelecionadasComExercicioAnterior)
{
    const QStringList originais{"2024-12-31", "2026-12-31", "2025-06-30"};
    // With "1;2" and 31/12/2025, company 1 (2024-12-31) moves and company 2 (2026-12-31) stays, so
    // the count is 1. The comparison is strict: company 3 already ends on 30/06/2025, and asking
    // for that date changes 0.
    const Caso casos[] = {
        {"uma das duas termina antes", "1;2", "31/12/2025", nullptr, 1, {"2025-12-31", "2026-12-31", "2025-06-30"}},
        {"faixa", "1..3", "31/12/2025", nullptr, 2, {"2025-12-31", "2026-12-31", "2025-12-31"}},
        {"já termina depois", "2", "31/12/2025", nullptr, 0, originais},
        {"já termina na data", "3", "30/06/2025", nullptr, 0, originais},
        {"todas", "*", "31/12/2027", nullptr, 3, {"2027-12-31", "2027-12-31", "2027-12-31"}},
        {"sem data", "1", "", "pDataFinal", 0, originais},
        {"data inválida", "1", "31/02/2025", "pDataFinal", 0, originais},
        {"sem empresas", "", "31/12/2025", "pCodigoEmpresa", 0, originais},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Empresas();
        TVornDPAumentarPeriodoExercSocial dm;
        dm.npqPowerParam.Param("pCodigoEmpresa").SetValue(QString::fromLatin1(c.empresas));
        dm.npqPowerParam.Param("pDataFinal").SetValue(QString::fromLatin1(c.data));
        QString recusa;
        try {
            ExecutarProcesso(dm, false);
        } catch (const EnParam& e) {
            recusa = e.Parametro();
        }
        // A null and an empty QString compare equal, so an accepted run matches the "" used for a
        // null recusa.
        EXPECT_EQ(recusa, QString::fromLatin1(c.recusa ? c.recusa : ""));
        // Checked for refused cases too, which proves that a refusal wrote nothing.
        EXPECT_EQ(Fins(), c.fins);
        if (!c.recusa) {
            // Fatal, because the next line reads item 0.
            ASSERT_EQ(dm.ListaMensagem().Count(), 1);
            EXPECT_EQ(dm.ListaMensagem().Itens()[0].mensagem,
                      QStringLiteral("Foram alterardas %1 empresas").arg(c.alteradas));
        }
    }
}
