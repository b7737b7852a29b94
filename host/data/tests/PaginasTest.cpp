// Paged selections of the provider on both engines: pages by the result's order (nulls and
// equal values at a page's edge, descending and mixed orders, a sort and a filter given later)
// read every row once, in the order of the whole query; counts and sums come from the database;
// edits, inserts and deletes on the loaded page are applied; a walk keeps one page in memory.
#include "host/data/NDataSetProvider_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/testkit/BancoTeste.h"

#include <gtest/gtest.h>

using VornTestKit::BancoTesteFixture;

namespace {

// PAG: 23 rows, CONTA 1..23, EMPRESA 1 (odd) or 2 (even); GRUPO null on multiples of 4, else
// CONTA mod 3; DESCR null on multiples of 5, else "d" + CONTA mod 7; VALOR (CONTA*37 mod 1000)/100 - 3.
constexpr int kLinhas = 23;
constexpr int kPagina = 4;

class PaginasTest : public BancoTesteFixture
{
protected:
    void SetUp() override
    {
        BancoTesteFixture::SetUp();
        Con().ExecutarScript(QStringLiteral(
            "CREATE TABLE PAG (EMPRESA SMALLINT NOT NULL, CONTA INTEGER NOT NULL, GRUPO INTEGER, "
            "  DESCR VARCHAR(20), VALOR NUMERIC(18,2), PRIMARY KEY (EMPRESA, CONTA));"
            // a sort of the user's reads its keys from an index alone on SQLite where one holds them
            "CREATE INDEX PAG_TUDO ON PAG (GRUPO, VALOR, DESCR, EMPRESA, CONTA);"
            "CREATE INDEX PAG_VALOR ON PAG (EMPRESA, VALOR, CONTA);"));
        for (int i = 1; i <= kLinhas; ++i)
            Con().ExecuteDirect(QStringLiteral("insert into PAG values (:e, :c, :g, :d, :v)"),
                                QVariantMap{{"e", 2 - i % 2},
                                            {"c", i},
                                            {"g", i % 4 == 0 ? QVariant() : QVariant(i % 3)},
                                            {"d", i % 5 == 0 ? QVariant() : QVariant(QStringLiteral("d%1").arg(i % 7))},
                                            {"v", Decimal::Div(Decimal((i * 37) % 1000), Decimal(100)) - Decimal(3)}});
    }

    struct Cadastro
    {
        TnSQLDataSet sql;
        TnDataSetProvider provider{&sql};
        TnClientDataSet cds{QStringLiteral("nClientDataSet")};
        explicit Cadastro(const QString& comando)
        {
            sql.SetCommandText(comando);
            provider.ChavePrimaria = QStringLiteral("EMPRESA;CONTA");
            provider.TamanhoPagina = kPagina;
            cds.SetProvider(&provider);
        }
    };

    // Keys "EMPRESA:CONTA" of the rows loaded, in the dataset's order.
    static QStringList Chaves(TnClientDataSet& ds)
    {
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.FieldByName("EMPRESA")->AsString() + u':' + ds.FieldByName("CONTA")->AsString();
        return r;
    }

    // The same keys from one whole query.
    QStringList Esperado(const QString& filtro, const QString& ordem)
    {
        auto c = Con().ExecuteQuery(QStringLiteral("select EMPRESA, CONTA from PAG %1 order by %2, EMPRESA, CONTA")
                                        .arg(filtro.isEmpty() ? QString() : QStringLiteral("where ") + filtro, ordem));
        QStringList r;
        while (c->Next())
            r << c->Value(0).toString() + u':' + c->Value(1).toString();
        return r;
    }
};

} // namespace

TEST_F(PaginasTest, PaginasLeemCadaLinhaUmaVezNaOrdemDoResultado)
{
    struct Caso
    {
        const char* comando;
        const char* filtro;     // of the selection
        const char* ordenar;    // OrdenarPaginas ("" = the command's order)
        QStringList desc;
        const char* extra;      // FiltrarPaginas
        const char* ordemSql;   // the same order in SQL
        const char* filtroSql;  // and the same rows
        const char* agregados = nullptr;   // the same rows as counted and sorted by key
    };
    const Caso casos[] = {
        {"select * from PAG order by CONTA", "", "", {}, "", "CONTA", ""},
        {"select * from PAG order by GRUPO, DESCR desc", "", "", {}, "", "GRUPO, DESCR desc", ""},
        {"select * from PAG order by GRUPO desc", "EMPRESA = 2", "", {}, "", "GRUPO desc", "EMPRESA = 2"},
        {"select * from PAG", "", "DESCR;GRUPO", {"DESCR"}, "", "DESCR desc, GRUPO", ""},
        {"select * from PAG order by VALOR", "VALOR > 0", "", {}, "GRUPO is not null", "VALOR",
         "VALOR > 0 and GRUPO is not null"},
        {"select * from PAG order by CONTA", "CONTA > 100", "", {}, "", "CONTA", "CONTA > 100"},
        // a sort of the user's: keys sorted first, then their rows (both companies on one page)
        {"select * from PAG order by CONTA", "", "GRUPO", {}, "DESCR is not null", "GRUPO", "DESCR is not null"},
        {"select * from PAG where (case when EMPRESA = 1 then 1 end) = 1 order by CONTA", "", "VALOR", {"VALOR"}, "", "VALOR desc",
         "EMPRESA = 1", "select * from PAG where EMPRESA = 1"},
    };
    // pages of 1 make a selection wide enough to be read in the page's order on SQLite
    for (const int tamanho : {kPagina, 1})
    for (const Caso& c : casos) {
        Cadastro cad(QString::fromLatin1(c.comando));
        if (c.agregados)
            cad.sql.SetCommandText(QString::fromLatin1(c.comando), QString::fromLatin1(c.agregados));
        cad.provider.TamanhoPagina = tamanho;
        cad.provider.ModoFetch = 2;
        cad.cds.Open();
        cad.provider.AbrirPaginas(cad.cds, QString::fromLatin1(c.filtro));
        if (*c.ordenar)
            cad.provider.OrdenarPaginas(cad.cds, QString::fromLatin1(c.ordenar), c.desc);
        if (*c.extra)
            cad.provider.FiltrarPaginas(cad.cds, QString::fromLatin1(c.extra));
        const QStringList esperado = Esperado(QString::fromLatin1(c.filtroSql), QString::fromLatin1(c.ordemSql));
        EXPECT_EQ(cad.cds.RecordCount(), std::min(tamanho, int(esperado.size()))) << c.comando;
        int paginas = 1;
        while (cad.provider.ProximaPagina(cad.cds))
            ++paginas;
        EXPECT_EQ(Chaves(cad.cds), esperado) << c.comando << " " << c.ordenar;
        EXPECT_EQ(paginas, std::max<int>(1, (int(esperado.size()) + tamanho - 1) / tamanho)) << c.comando;
        EXPECT_FALSE(cad.provider.TemMaisPaginas());
        EXPECT_EQ(cad.provider.ContarRegistros(cad.cds), esperado.size()) << c.comando;
    }
}

TEST_F(PaginasTest, ContagemESomaDoBancoComPrimeiraPaginaCarregada)
{
    Cadastro cad(QStringLiteral("select * from PAG order by CONTA"));
    cad.cds.Open();   // a register opened with its rows opens on the first page
    ASSERT_TRUE(cad.provider.Paginado());
    EXPECT_EQ(cad.cds.RecordCount(), kPagina);
    Decimal soma, somaEmp1;
    for (int i = 1; i <= kLinhas; ++i) {
        const Decimal v = Decimal::Div(Decimal((i * 37) % 1000), Decimal(100)) - Decimal(3);
        soma += v;
        if (i % 2)
            somaEmp1 += v;
    }
    EXPECT_EQ(cad.provider.ContarRegistros(cad.cds), kLinhas);
    EXPECT_EQ(cad.provider.SomarCampo(cad.cds, "VALOR").ToString(2), soma.ToString(2));
    cad.provider.FiltrarPaginas(cad.cds, QStringLiteral("EMPRESA = 1"));
    EXPECT_EQ(cad.provider.ContarRegistros(cad.cds), (kLinhas + 1) / 2);
    EXPECT_EQ(cad.provider.SomarCampo(cad.cds, "VALOR").ToString(2), somaEmp1.ToString(2));
    EXPECT_EQ(Chaves(cad.cds), QStringList({"1:1", "1:3", "1:5", "1:7"}));
    // a refresh opens on the first page again, the filter kept
    cad.provider.ProximaPagina(cad.cds);
    cad.cds.Refresh();
    EXPECT_EQ(Chaves(cad.cds), QStringList({"1:1", "1:3", "1:5", "1:7"}));
}

TEST_F(PaginasTest, EdicaoNaPaginaCarregadaEAplicada)
{
    Cadastro cad(QStringLiteral("select * from PAG order by CONTA"));
    cad.cds.Open();
    ASSERT_TRUE(cad.cds.Locate("EMPRESA;CONTA", QVariantList{2, 2}));
    cad.cds.Edit();
    cad.cds.FieldByName("DESCR")->SetAsString("editada");
    cad.cds.FieldByName("VALOR")->SetValue(Decimal(100));
    cad.cds.Post();
    ASSERT_TRUE(cad.cds.Locate("EMPRESA;CONTA", QVariantList{1, 3}));
    cad.cds.Delete();
    // a row inserted here whose key falls on a later page is not read twice
    cad.cds.Append();
    cad.cds.FieldByName("EMPRESA")->SetAsInteger(1);
    cad.cds.FieldByName("CONTA")->SetAsInteger(9);
    cad.cds.FieldByName("VALOR")->SetValue(Decimal(5));
    Con().ExecuteDirect(QStringLiteral("delete from PAG where CONTA = 9"));
    cad.cds.Post();
    // the footer's figures of a selection not all read: the database's plus the changes held
    const auto valor = [](int i) { return Decimal::Div(Decimal((i * 37) % 1000), Decimal(100)) - Decimal(3); };
    Decimal esperada;
    for (int i = 1; i <= kLinhas; ++i)
        esperada += i == 2 ? Decimal(100) : (i == 3 ? Decimal() : (i == 9 ? Decimal(5) : valor(i)));
    EXPECT_EQ(Nutildata::SomaSelecao(cad.cds, "VALOR").ToString(2), esperada.ToString(2));
    EXPECT_EQ(Nutildata::ContagemSelecao(cad.cds), kLinhas - 1);
    EXPECT_EQ(cad.cds.RecordCount(), kPagina);
    EXPECT_EQ(cad.cds.ApplyUpdates(0), 0);
    EXPECT_EQ(cad.cds.ChangeCount(), 0);
    while (cad.provider.ProximaPagina(cad.cds)) {
    }
    EXPECT_EQ(cad.cds.RecordCount(), kLinhas - 1);
    EXPECT_EQ(Chaves(cad.cds).count("1:9"), 1);
    EXPECT_EQ(cad.provider.ContarRegistros(cad.cds), kLinhas - 1);
    EXPECT_EQ(Nutildata::SomaSelecao(cad.cds, "VALOR").ToString(2), esperada.ToString(2));
    auto c = Con().ExecuteQuery(QStringLiteral("select DESCR from PAG where CONTA = 2"));
    ASSERT_TRUE(c->Next());
    EXPECT_EQ(c->Value(0).toString(), "editada");
}

TEST_F(PaginasTest, PercorrerPaginasGuardaUmaPaginaPorVez)
{
    Cadastro cad(QStringLiteral("select * from PAG order by DESCR"));
    cad.provider.ModoFetch = 2;
    cad.cds.Open();
    QStringList vistas;
    int maior = 0;
    Decimal soma;
    cad.provider.PercorrerPaginas(cad.cds, QStringLiteral("GRUPO <> 1 or GRUPO is null"), [&] {
        maior = std::max(maior, cad.cds.RecordCount());
        vistas << Chaves(cad.cds);
        soma += cad.cds.SumFloatValue("VALOR");
    });
    EXPECT_EQ(maior, kPagina);
    EXPECT_EQ(vistas, Esperado(QStringLiteral("GRUPO <> 1 or GRUPO is null"), QStringLiteral("DESCR")));
    EXPECT_EQ(soma.ToString(2), cad.provider.SomarCampo(cad.cds, "VALOR").ToString(2));
}
