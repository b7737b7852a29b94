// Levels of statement-plan lines: superior line, its level and classification.
#include "host/data/NClientDataSet_U.h"
#include "host/product/NGerarNivelContaDRE_U.h"

#include <gtest/gtest.h>

namespace {
struct Linha { int conta; const char* tipo; const char* classif; };

TnListaContaNivel Gerar(const std::vector<Linha>& linhas)
{
    TnClientDataSetMem cds(QStringLiteral("cdsDRE"));
    cds.AddField(QStringLiteral("CONTADRE"), ftLargeint);
    cds.AddField(QStringLiteral("TIPOCLASSIFDRE"), ftSmallint);
    cds.AddField(QStringLiteral("CLASSIFCONTADRE"), ftString, 30);
    cds.AddField(QStringLiteral("CLASSIFDESCRICAO"), ftString, 140);
    cds.AddField(QStringLiteral("TIPOCONTADRE"), ftSmallint);
    cds.CreateDataSet();
    for (const Linha& l : linhas) {
        cds.Append();
        cds.FieldByName(QStringLiteral("CONTADRE"))->SetAsLargeInt(l.conta);
        cds.FieldByName(QStringLiteral("TIPOCLASSIFDRE"))->SetAsString(QString::fromLatin1(l.tipo));
        cds.FieldByName(QStringLiteral("CLASSIFCONTADRE"))->SetAsString(QString::fromLatin1(l.classif));
        cds.FieldByName(QStringLiteral("CLASSIFDESCRICAO"))->SetAsString(QString::fromLatin1(l.classif) + "-X");
        cds.FieldByName(QStringLiteral("TIPOCONTADRE"))->SetAsInteger(1);
        cds.Post();
    }
    TnListaContaNivel lista;
    TnGerarNivelContaDREDetalhe(std::make_shared<TnGerarNivelContaDRERepository>()).Executar(cds, lista);
    return lista;
}

const TnDadosContaNiveis& Da(const TnListaContaNivel& lista, int conta, const char* tipo = "1")
{
    TnDadosContaNiveis chave;
    chave.ContaDRE = conta;
    chave.TipoClassif = QString::fromLatin1(tipo);
    return lista.at(TnGerarNivelContaDREBase::Chave(chave));
}
} // namespace

TEST(GerarNivelContaDRE, NivelUmAcimaDoSuperior)
{
    // 3 skips a missing level ("1.1" absent): its superior is "1"; an account row hangs on its line.
    const auto lista = Gerar({{1, "1", "1"}, {2, "1", "1.01"}, {3, "1", "1.1.05"}, {4, "1", "1.01.001"},
                              {5, "1", "2"}, {2, "2", "1.01.01"}, {9, "1", "10.1"}});
    ASSERT_EQ(lista.size(), 7u);
    struct Caso { int conta; const char* tipo; int nivel; const char* superior; const char* classifSup; };
    const Caso casos[] = {{1, "1", 1, "0", ""},     {2, "1", 2, "1", "1"},       {3, "1", 2, "1", "1"},
                          {4, "1", 3, "2", "1.01"}, {5, "1", 1, "0", ""},        {2, "2", 3, "2", "1.01"},
                          {9, "1", 1, "0", ""}};
    for (const Caso& c : casos) {
        const TnDadosContaNiveis& d = Da(lista, c.conta, c.tipo);
        EXPECT_EQ(d.Nivel, c.nivel) << c.conta << c.tipo;
        EXPECT_EQ(d.NivelSuperior, QString::fromLatin1(c.superior)) << c.conta << c.tipo;
        EXPECT_EQ(d.ClassifSuperior, QString::fromLatin1(c.classifSup)) << c.conta << c.tipo;
    }
    EXPECT_EQ(Da(lista, 4).ClassifDescricao, QStringLiteral("1.01.001-X"));
}

TEST(GerarNivelContaDRE, SoLinhasDeDemonstracaoSaoSuperiores)
{
    // An account row never takes rows below it; the list is made afresh on each run.
    const auto lista = Gerar({{1, "2", "3"}, {2, "1", "3.01"}, {3, "1", ""}});
    EXPECT_EQ(Da(lista, 2).Nivel, 1);
    EXPECT_EQ(Da(lista, 1, "2").Nivel, 1);
    EXPECT_EQ(Da(lista, 3).Nivel, 1);
    EXPECT_TRUE(Gerar({}).empty());
}
