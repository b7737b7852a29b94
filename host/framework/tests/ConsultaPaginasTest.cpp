// Filter boxes and title clicks of a consultation form over a selection read in pages, on both
// engines: the database filters and sorts it, so rows not yet read are found, the count and the
// sums follow the boxes, a descending sort walks every row in order across pages, and a typed
// quote, percent or injection attempt is taken as typed; the same boxes over the rows all held
// filter them in memory to the same rows.
#include "host/data/NDataSetProvider_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NFrmConGrid_U.h"
#include "host/testkit/BancoTeste.h"

#include <gtest/gtest.h>

using VornTestKit::BancoTesteFixture;

namespace {

constexpr int kLinhas = 30;
constexpr int kPagina = 4;

// DESCR cycles through these (CONTA i takes kNomes[i % 7]); VALOR is (i * 37) mod 100 - 20; DATA
// is day 1 + i mod 28 of month 1 + i mod 3 of 2026.
const char* const kNomes[] = {"Caixa Geral", "JOÃO d'Ávila", "Banco 100%", "joao_silva", "Ações", "  Recuo inicial",
                              "x' or '1'='1"};

Decimal Valor(int i) { return Decimal((i * 37) % 100 - 20); }

class ConsultaPaginasTest : public BancoTesteFixture
{
protected:
    void SetUp() override
    {
        BancoTesteFixture::SetUp();
        Con().ExecutarScript(QStringLiteral("CREATE TABLE CPAG (CONTA INTEGER NOT NULL PRIMARY KEY, DESCR VARCHAR(40), "
                                            "VALOR NUMERIC(18,2), DATA DATE);"));
        for (int i = 1; i <= kLinhas; ++i)
            Con().ExecuteDirect(QStringLiteral("insert into CPAG values (:c, :d, :v, :dt)"),
                                {{"c", i}, {"d", QString::fromUtf8(kNomes[i % 7])}, {"v", Valor(i)},
                                 {"dt", QDate(2026, 1 + i % 3, 1 + i % 28)}});
    }

    struct Consulta
    {
        TnSQLDataSet sql;
        TnDataSetProvider provider{&sql};
        TnClientDataSet cds{QStringLiteral("nClientDataSet")};
        TnFrmConGrid form;
        explicit Consulta(int pagina)
        {
            sql.SetCommandText(QStringLiteral("select * from CPAG order by CONTA"));
            provider.ChavePrimaria = QStringLiteral("CONTA");
            provider.TamanhoPagina = pagina;
            cds.SetProvider(&provider);
            cds.Open();
            form.SetDataSet(&cds);
            form.FormShow();
        }
        // Accounts the form shows after the rest of the pages are read, in the cursor's order.
        QStringList Contas()
        {
            while (provider.ProximaPagina(cds)) {
            }
            form.AtualizarFiltro(form.TemFiltro());
            QStringList r;
            TnClientDataSet* c = form.Cursor();
            for (c->First(); !c->Eof(); c->Next())
                r << c->FieldByName("CONTA")->AsString();
            return r;
        }
    };
};

} // namespace

TEST_F(ConsultaPaginasTest, CaixasFiltramNoBancoAsLinhasAindaNaoLidas)
{
    struct Caso
    {
        const char* campo;
        const char* texto;
        bool inicio;
        int linhas;   // of the whole table
    };
    const Caso casos[] = {
        {"DESCR", "joão", false, 9},         // accents and case ignored: "JOÃO d'Ávila" and "joao_silva"
        {"DESCR", "d'avila", false, 5},      // a quote taken as typed
        {"DESCR", "x' or '1'='1", false, 4}, // so is an injection attempt: its own rows only
        {"DESCR", "' or 1=1 --", false, 0},
        {"DESCR", "0%", false, 5},           // "%" and "_" are no wildcards
        {"DESCR", "o_s", false, 4},
        {"DESCR", "recuo", true, 4},         // at the start, the leading spaces left out as on screen
        {"DESCR", "geral", true, 0},
        {"CONTA", "2", false, 12},           // a number as it is shown
        {"CONTA", "1", true, 11},
        {"DATA", "/02/", false, 10},         // a date as it is shown
    };
    // pages of 1 make the selection wide: counted and summed there in one pass on SQLite
    for (const int pagina : {kPagina, 1})
    for (const Caso& c : casos) {
        Consulta paginada(pagina), inteira(0);
        ASSERT_TRUE(paginada.provider.TemMaisPaginas());
        ASSERT_EQ(inteira.cds.RecordCount(), kLinhas);
        QStringList vistas[2];
        int i = 0;
        for (Consulta* q : {&paginada, &inteira}) {
            if (c.inicio)
                q->form.SetTipoPesquisa(TnTipoPesquisa::Inicio);
            q->form.SetFiltro(QString::fromLatin1(c.campo), QString::fromUtf8(c.texto));
            vistas[i++] = q->Contas();
        }
        EXPECT_TRUE(paginada.form.FiltroNoBanco(paginada.form.IndiceFiltro(QString::fromLatin1(c.campo)))) << c.texto;
        EXPECT_FALSE(inteira.form.FiltroNoBanco(inteira.form.IndiceFiltro(QString::fromLatin1(c.campo)))) << c.texto;
        EXPECT_EQ(vistas[0].size(), c.linhas) << c.texto;
        EXPECT_EQ(vistas[0], vistas[1]) << c.texto;
    }
}

TEST_F(ConsultaPaginasTest, ContagemESomaSeguemAsCaixas)
{
    for (const int pagina : {kPagina, 1}) {
    Consulta q(pagina);
    EXPECT_EQ(q.form.Quantidade(), kLinhas);
    // rows 1, 3, 8, 10, 15, 17, 22, 24, 29, of which the first page holds four
    q.form.SetFiltro(QStringLiteral("DESCR"), QStringLiteral("JOAO"));
    Decimal soma;
    int n = 0;
    for (int i = 1; i <= kLinhas; ++i)
        if (i % 7 == 1 || i % 7 == 3) {
            soma += Valor(i);
            ++n;
        }
    EXPECT_EQ(q.cds.RecordCount(), pagina);
    EXPECT_TRUE(q.provider.TemMaisPaginas());
    EXPECT_EQ(q.form.Quantidade(), n);
    EXPECT_EQ(Nutildata::ContagemSelecao(q.cds), n);
    EXPECT_EQ(Nutildata::SomaSelecao(q.cds, "VALOR").ToString(2), soma.ToString(2));
    // a second box narrows, the cleared boxes give the whole selection back
    q.form.SetFiltro(QStringLiteral("CONTA"), QStringLiteral("2"));
    EXPECT_EQ(q.Contas(), QStringList({"22", "24", "29"}));
    q.form.SetFiltro(QStringLiteral("CONTA"), QString());
    q.form.SetFiltro(QStringLiteral("DESCR"), QString());
    EXPECT_EQ(q.form.Quantidade(), kLinhas);
    EXPECT_EQ(q.cds.RecordCount(), pagina);
    // a form closed with a box typed leaves the consultation's rows whole for the next one
    {
        TnFrmConGrid outro;
        outro.SetDataSet(&q.cds);
        outro.FormShow();
        outro.SetFiltro(QStringLiteral("DESCR"), QStringLiteral("ações"));
        EXPECT_EQ(Nutildata::ContagemSelecao(q.cds), 4);
    }
    EXPECT_EQ(Nutildata::ContagemSelecao(q.cds), kLinhas);
    }
}

TEST_F(ConsultaPaginasTest, OrdemDescendenteDoBancoPercorreTodasAsPaginas)
{
    Consulta q(kPagina);
    ASSERT_TRUE(Nutildata::OrdenarSelecao(q.cds, QStringLiteral("VALOR"), true));
    EXPECT_EQ(q.cds.RecordCount(), kPagina);
    QStringList esperadas;
    auto c = Con().ExecuteQuery(QStringLiteral("select CONTA from CPAG order by VALOR desc, CONTA"));
    while (c->Next())
        esperadas << c->Value(0).toString();
    while (q.provider.ProximaPagina(q.cds)) {
    }
    QStringList lidas;
    for (q.cds.First(); !q.cds.Eof(); q.cds.Next())
        lidas << q.cds.FieldByName("CONTA")->AsString();
    EXPECT_EQ(lidas, esperadas);
    // a filter box typed then keeps the order the database gives
    Consulta f(kPagina);
    ASSERT_TRUE(Nutildata::OrdenarSelecao(f.cds, QStringLiteral("VALOR"), true));
    f.form.SetFiltro(QStringLiteral("DESCR"), QStringLiteral("banco"));
    EXPECT_TRUE(f.provider.TemMaisPaginas());
    while (f.provider.ProximaPagina(f.cds)) {
    }
    QStringList bancos, esperadosBancos;
    for (f.cds.First(); !f.cds.Eof(); f.cds.Next())
        bancos << f.cds.FieldByName("CONTA")->AsString();
    auto b = Con().ExecuteQuery(QStringLiteral("select CONTA from CPAG where DESCR like 'Banco%' order by VALOR desc, CONTA"));
    while (b->Next())
        esperadosBancos << b->Value(0).toString();
    EXPECT_EQ(bancos, esperadosBancos);
}

// The rows come before the count: the first page after a box is typed or a title clicked is read
// without counting the selection (a row written after it is in the count asked next), and the
// quantity box shows that count once the drawing asks it, not before.
TEST_F(ConsultaPaginasTest, PrimeiraPaginaAntesDaContagem)
{
    const QString espera = QStringLiteral("… registro(s)");
    // pages of 1 make the selection wide: on SQLite its rows read in the pages' order
    for (const int pagina : {kPagina, 1}) {
        QString visto;
        Consulta q(pagina);
        EXPECT_EQ(q.form.ContarQuantidade(), kLinhas);
        q.form.Observar([&](TnFrmConGrid& f) { visto = f.TextoQuantidade(); });
        // rows 1, 3, 8, 10, 15, 17, 22, 24, 29
        q.form.SetFiltro(QStringLiteral("DESCR"), QStringLiteral("JOAO"));
        EXPECT_TRUE(q.form.QuantidadePendente());
        EXPECT_EQ(visto, espera);
        QStringList primeira;
        for (TnClientDataSet* c = q.form.Cursor(); !c->Eof(); c->Next())
            primeira << c->FieldByName("CONTA")->AsString();
        EXPECT_EQ(primeira, QStringList({"1", "3", "8", "10"}).mid(0, pagina));
        Con().ExecuteDirect(QStringLiteral("insert into CPAG values (:c, :d, :v, :dt)"),
                            {{"c", kLinhas + 1}, {"d", QStringLiteral("João")}, {"v", Decimal(1)}, {"dt", QDate(2026, 1, 1)}});
        EXPECT_EQ(q.form.ContarQuantidade(), 10) << pagina;
        EXPECT_FALSE(q.form.QuantidadePendente());
        EXPECT_EQ(visto, QStringLiteral("10 registro(s)"));
        q.form.ClicarTitulo(QStringLiteral("VALOR"));
        EXPECT_EQ(visto, espera);
        Con().ExecuteDirect(QStringLiteral("delete from CPAG where CONTA = :c"), {{"c", kLinhas + 1}});
        EXPECT_EQ(q.form.ContarQuantidade(), 9) << pagina;
        EXPECT_EQ(visto, QStringLiteral("9 registro(s)"));
    }
}
