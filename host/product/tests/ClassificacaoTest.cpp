// Classification helpers, entry types and the history text.
#include "host/core/Formatacao_U.h"
#include "host/core/Nutil_U.h"
#include "host/product/Woconsts_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Wosfuncoes_U.h"

#include <gtest/gtest.h>

TEST(Classificacao, RetirarUltimoNivel)
{
    struct Caso { const char* classif; const char* pai; };
    const Caso casos[] = {{"1.1.02", "1.1"}, {"1.1", "1"}, {"1", ""}, {"", ""}, {" 2.01.003 ", "2.01"}};
    for (const Caso& c : casos)
        EXPECT_EQ(Wosfuncoes_u::RetirarUltimoNivelClassificacao(c.classif), QString(c.pai)) << c.classif;
}

TEST(Classificacao, FormatarNaMascara)
{
    struct Caso { const char* mascara; const char* texto; const char* formatada; };
    const Caso casos[] = {
        {"9.99.999", "199001", "1.99.001"}, {"9.99.999", "1", "1"}, {"9.99.999", "12", "1.2"},
        {"9.99.999", "123", "1.23"}, {"9.99.999", "1.2.3", "1.23"}, {"9.99.999", "1990012345", "1.99.001"},
        {"", "1.2", "1.2"}, {"9.99", "", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Nutil::FormatarClassificacao(c.mascara, c.texto), QString(c.formatada))
            << c.mascara << " " << c.texto;
}

TEST(Classificacao, TiposDeLancamento)
{
    struct Caso { const char* tipo; const char* descr; };
    const Caso casos[] = {{"LN", "Normal"}, {"ls", "Societário"}, {"LF", "Fiscal"}, {"XX", ""}, {"", ""}};
    for (const Caso& c : casos)
        EXPECT_EQ(Vornsfuncoes_u::GetDescrTipoLancamento(c.tipo), QString::fromUtf8(c.descr)) << c.tipo;
    QStringList origens = Vornsfuncoes_u::VornTiposLctoCtbOrigem();
    EXPECT_EQ(origens.size(), 6);
    EXPECT_EQ(origens.removeDuplicates(), 0);
    for (const QString& o : origens)
        EXPECT_EQ(o.size(), 2);
}

TEST(Classificacao, HistoricoComComplemento)
{
    struct Caso { const char* descr; const char* compl_; const char* hist; };
    const Caso casos[] = {
        {"PAGTO FORNECEDOR", "NF 123", "PAGTO FORNECEDOR NF 123"},
        {"PAGTO FORNECEDOR ", " NF 123", "PAGTO FORNECEDOR NF 123"},
        {"", "NF 123", "NF 123"}, {"PAGTO", "", "PAGTO"}, {"", "", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Nutil::MontarHist(c.descr, c.compl_), QString(c.hist)) << c.descr << "|" << c.compl_;
}

TEST(Textos, PlaceholdersDosTextosDeValidacao)
{
    // Each text takes the arguments its callers give it.
    struct Caso { QString texto; QVariantList args; const char* contem; };
    const Caso casos[] = {
        {Woconsts::VornSDataLctoForaDoExercicio(), {"01/01/2026", "31/12/2026"}, "01/01/2026 a 31/12/2026"},
        {Woconsts::VornSDataLctoForaDoLimiteLote(), {"01/02/2026", "28/02/2026"}, "01/02/2026 a 28/02/2026"},
        {Woconsts::VornSDataLctoForaDoLimiteUsu(), {"01/03/2026", "31/03/2026"}, "01/03/2026 a 31/03/2026"},
        {Woconsts::VornSDataLctoForaDoLimiteUsuData(), {"15/02/2026", "01/03/2026", "31/03/2026"}, "(15/02/2026)"},
        {Woconsts::VornSDataLctoForaSelecao(), {"01/04/2026", "30/04/2026"}, "01/04/2026 a 30/04/2026"},
        {Woconsts::VornSAvisoContaPartidaDobrada(), {"1110001"}, "conta 1110001"},
        {Woconsts::VornSLctoConcilBancaria(), {"1110001"}, "conta 1110001"},
        {Woconsts::VornSDiferencaEntreLctoGerencialEContabil(), {1234.5}, "1.234,50"},
    };
    for (const Caso& c : casos)
        EXPECT_TRUE(Format(c.texto, c.args).contains(QString::fromUtf8(c.contem))) << Format(c.texto, c.args).toStdString();
}
