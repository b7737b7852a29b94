// Moving ordered lines on both engines: the line trades places with its nearest neighbour of the
// same owner (gaps in the order kept), the order field in the key or outside it, nothing at the
// ends, a row being typed saved first, and the dataset left on the moved line.
#include "host/core/Excecoes.h"
#include "host/framework/MoverRegistro_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/testkit/BancoTeste.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Lines of owners 1 and 2, ordered by SEQ, which is part of the key.
class TTesteDMLinhaSeq : public TnDMClientDataSet
{
public:
    TTesteDMLinhaSeq()
    {
        Descricao.tabela = QStringLiteral("TESTELINHA");
        Descricao.chave = QStringLiteral("DONO;SEQ");
        Descricao.ordem = QStringLiteral("DONO, SEQ");
        Descricao.campos = {TnCampoCadastro("DONO", ftInteger).Requerido(), TnCampoCadastro("SEQ", ftSmallint).Requerido(),
                            TnCampoCadastro("NOME", ftString, 10)};
    }
};

// Lines keyed by their own code, ordered by ORDEM.
class TTesteDMLinhaOrdem : public TnDMClientDataSet
{
public:
    TTesteDMLinhaOrdem()
    {
        Descricao.tabela = QStringLiteral("TESTEORDEM");
        Descricao.chave = QStringLiteral("CODIGO");
        Descricao.ordem = QStringLiteral("ORDEM");
        Descricao.campos = {TnCampoCadastro("CODIGO", ftInteger).Requerido(), TnCampoCadastro("ORDEM", ftInteger),
                            TnCampoCadastro("NOME", ftString, 10)};
    }
};

/* Fixture
     TESTELINHA  owner 1: A seq 1, B seq 3, C seq 7 (gaps); owner 2: X seq 2
     TESTEORDEM  P code 10 order 5, Q code 11 order 9, R code 12 order 20
*/
class MoverRegistroTest : public VornTestKit::BancoTesteFixture
{
protected:
    void SetUp() override
    {
        BancoTesteFixture::SetUp();
        Con().ExecuteDirect(QStringLiteral("CREATE TABLE TESTELINHA (DONO INTEGER NOT NULL, SEQ SMALLINT NOT NULL, "
                                           "NOME VARCHAR(10), PRIMARY KEY (DONO, SEQ))"));
        Con().ExecuteDirect(QStringLiteral("CREATE TABLE TESTEORDEM (CODIGO INTEGER NOT NULL PRIMARY KEY, ORDEM INTEGER, "
                                           "NOME VARCHAR(10))"));
        for (const auto& [dono, seq, nome] : {std::tuple{1, 1, "A"}, {1, 3, "B"}, {1, 7, "C"}, {2, 2, "X"}})
            Con().ExecuteDirect(QStringLiteral("insert into TESTELINHA values (:d, :s, :n)"),
                                {{QStringLiteral("d"), dono}, {QStringLiteral("s"), seq}, {QStringLiteral("n"), nome}});
        for (const auto& [codigo, ordem, nome] : {std::tuple{10, 5, "P"}, {11, 9, "Q"}, {12, 20, "R"}})
            Con().ExecuteDirect(QStringLiteral("insert into TESTEORDEM values (:c, :o, :n)"),
                                {{QStringLiteral("c"), codigo}, {QStringLiteral("o"), ordem}, {QStringLiteral("n"), nome}});
    }
    // "nome:ordem" of the table's rows in their order, joined by spaces.
    QString Ordem(const QString& sql)
    {
        auto c = Con().ExecuteQuery(sql);
        QStringList l;
        while (c->Next())
            l << c->Value(0).toString() + QLatin1Char(':') + c->Value(1).toString();
        return l.join(QLatin1Char(' '));
    }
    QString Linhas() { return Ordem(QStringLiteral("select NOME, SEQ from TESTELINHA order by DONO, SEQ")); }
    QString Ordens() { return Ordem(QStringLiteral("select NOME, ORDEM from TESTEORDEM order by ORDEM")); }
    template<class T> std::unique_ptr<T> Abrir()
    {
        auto dm = std::make_unique<T>();
        dm->ConfigurarSemTela();
        dm->Abrir();
        return dm;
    }
};

TEST_F(MoverRegistroTest, TrocaComAVizinhaDoMesmoDono)
{
    struct Caso { const char* nome; const char* direcao; const char* depois; };
    const Caso casos[] = {
        {"B", "acima", "B:1 A:3 C:7 X:2"},
        {"B", "ABAIXO", "A:1 C:3 B:7 X:2"},
        {"A", "abaixo", "B:1 A:3 C:7 X:2"},
        {"A", "acima", "A:1 B:3 C:7 X:2"},     // first line of its owner
        {"C", "abaixo", "A:1 B:3 C:7 X:2"},    // last line of its owner, though owner 2 follows
        {"X", "acima", "A:1 B:3 C:7 X:2"},     // the only line of owner 2
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nome) + " " + c.direcao);
        Con().ExecuteDirect(QStringLiteral("delete from TESTELINHA"));
        for (const auto& [dono, seq, nome] : {std::tuple{1, 1, "A"}, {1, 3, "B"}, {1, 7, "C"}, {2, 2, "X"}})
            Con().ExecuteDirect(QStringLiteral("insert into TESTELINHA values (:d, :s, :n)"),
                                {{QStringLiteral("d"), dono}, {QStringLiteral("s"), seq}, {QStringLiteral("n"), nome}});
        auto dm = Abrir<TTesteDMLinhaSeq>();
        TnClientDataSet* ds = dm->nClientDataSet.get();
        ASSERT_TRUE(ds->Locate(QStringLiteral("NOME"), QString::fromLatin1(c.nome)));
        Nutilform::MoverRegistro(QString::fromLatin1(c.direcao), ds);
        EXPECT_EQ(Linhas(), QString::fromLatin1(c.depois));
        EXPECT_EQ(ds->FieldByName(QStringLiteral("NOME"))->AsString(), QString::fromLatin1(c.nome));
        EXPECT_EQ(ds->RecordCount(), 4);
    }
}

TEST_F(MoverRegistroTest, OrdemForaDaChave)
{
    auto dm = Abrir<TTesteDMLinhaOrdem>();
    TnClientDataSet* ds = dm->nClientDataSet.get();
    ASSERT_TRUE(ds->Locate(QStringLiteral("NOME"), QStringLiteral("R")));
    Nutilform::MoverRegistro(QStringLiteral("acima"), ds, QStringLiteral("ORDEM"));
    EXPECT_EQ(Ordens(), "P:5 R:9 Q:20");
    Nutilform::MoverRegistro(QStringLiteral("acima"), ds, QStringLiteral("ORDEM"));
    EXPECT_EQ(Ordens(), "R:5 P:9 Q:20");
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NOME"))->AsString(), "R");
    EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGO"))->AsInteger(), 12);
}

TEST_F(MoverRegistroTest, LinhaEmEdicaoEGravadaAntes)
{
    auto dm = Abrir<TTesteDMLinhaSeq>();
    TnClientDataSet* ds = dm->nClientDataSet.get();
    ASSERT_TRUE(ds->Locate(QStringLiteral("NOME"), QStringLiteral("C")));
    ds->Edit();
    ds->FieldByName(QStringLiteral("NOME"))->SetValue(QStringLiteral("C2"));
    Nutilform::MoverRegistro(QStringLiteral("acima"), ds);
    EXPECT_EQ(Linhas(), "A:1 C2:3 B:7 X:2");
    EXPECT_EQ(ds->ChangeCount(), 0);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("SEQ"))->AsInteger(), 3);
}

TEST_F(MoverRegistroTest, DirecaoDesconhecidaERecusada)
{
    auto dm = Abrir<TTesteDMLinhaSeq>();
    EXPECT_THROW(Nutilform::MoverRegistro(QStringLiteral("lado"), dm->nClientDataSet.get()), Exception);
    EXPECT_EQ(Linhas(), "A:1 B:3 C:7 X:2");
}

} // namespace
