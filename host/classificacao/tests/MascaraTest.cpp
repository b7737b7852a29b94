// Group masks, typing control, levels, groups and the lookup text.
#include "host/classificacao/NFormatarMascara_U.h"
#include "host/classificacao/Nutilctbdemonstcontabil_U.h"
#include "host/classificacao/Nutilmascara_U.h"
#include "host/product/Wosfuncoes_U.h"

#include <gtest/gtest.h>

TEST(Mascara, Validar)
{
    struct Caso { const char* mascara; bool valida; };
    const Caso casos[] = {
        {"9.99.999", true}, {"9.9.99", true}, {"9", true}, {"9.9.9.9.9.9.9.9.9.9.9.9.9.9.99", true},
        {"99.99", false}, {"9..9", false}, {"9.99.", false}, {".9.99", false}, {"9.9a", false},
        {"a.99", false}, {"", false}, {"9.99 ", false}, {"9,99", false}, {"8.99", false},
        {"9.9.9.9.9.9.9.9.9.9.9.9.9.9.999", false},   // 31 characters
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Nutilmascara::ValidarMascaraPlanoContas(c.mascara), c.valida) << c.mascara;
}

TEST(Mascara, ClassificacaoConfereMascara)
{
    struct Caso { const char* classif; const char* mascara; bool confere; };
    const Caso casos[] = {
        {"1", "9.99.999", true}, {"1.01", "9.99.999", true}, {"1.01.001", "9.99.999", true},
        {"1.1", "9.99.999", false}, {"1.01.", "9.99.999", false}, {"1.01.0011", "9.99.999", false},
        {"1.0a", "9.99.999", false}, {"1,01", "9.99.999", false}, {"", "9.99", false}, {"1", "9", true},
        {"1.%", "9.9", false}, {"1.1", "9", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Wosfuncoes_u::ClassificacaoConfereMascara(c.classif, c.mascara), c.confere) << c.classif << " " << c.mascara;
}

TEST(Mascara, ControlarDigito)
{
    constexpr int k1 = 49, kNum5 = 101, kPonto = 190, kVirgula = 188, kDecimal = 110, kSepBR = 194, kLetraA = 65;
    struct Caso { int tecla; const char* texto; const char* mascara; const char* saida; };
    const Caso casos[] = {
        {k1, "1", "9.99.999", "1"},                    // partial
        {k1, "11", "9.99.999", "1.1"},
        {k1, "1101", "9.99.999", "1.10.1"},
        {kNum5, "110100155", "9.99.999", "1.10.100"},  // overlong: digits beyond the mask dropped
        {k1, "1.1.1", "9.99.999", "1.11"},             // its own dots do not count as levels
        {kPonto, "1.1.", "9.99.999", "1.01."},         // a separator closes the level with zeros
        {kVirgula, "1.01.1", "9.99.999", "1.01.001"},  // last level: no separator after it
        {kDecimal, "1", "9.99.999", "1."},
        {kSepBR, "1.01.", "9.99.999", "1.01."},
        {kLetraA, "1a", "9.99.999", "1a"},             // other keys leave the text alone
        {k1, "x1", "9.99.999", "x1"},                  // not beginning with a digit
        {k1, "12", "", "12"},                          // no mask
        {kPonto, "", "9.99", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Wosfuncoes_u::ControlarDigitoClassificacao(c.tecla, c.texto, c.mascara), QString(c.saida))
            << c.tecla << " " << c.texto << " " << c.mascara;
}

TEST(Mascara, FormatarDigitadoNaMascara)
{
    // the host's formatter, as the registers use it when a classification is set
    struct Caso { const char* texto; const char* saida; };
    const Caso casos[] = {{"1", "1"}, {"101", "1.01"}, {"101001", "1.01.001"}, {"1010019", "1.01.001"},
                          {"1.01.001", "1.01.001"}};
    for (const Caso& c : casos)
        EXPECT_EQ(Nutil::FormatarClassificacao("9.99.999", c.texto), QString(c.saida)) << c.texto;
}

TEST(Mascara, NiveisEGrupos)
{
    struct Caso { const char* classif; const char* pai; int niveis; int grupo; int estrito; };
    const Caso casos[] = {
        {"1.01.001", "1.01", 3, 1, 1}, {"1.01", "1", 2, 1, 1}, {"1", "", 1, 1, 1}, {"", "", 0, 1, -1},
        {"5.2", "5", 2, 5, 5}, {"0.1", "0", 2, 1, -1}, {"A", "", 1, 1, -1},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Wosfuncoes_u::RetirarUltimoNivelClassificacao(c.classif), QString(c.pai)) << c.classif;
        EXPECT_EQ(Wosfuncoes_u::QtdNiveis(c.classif), c.niveis) << c.classif;
        EXPECT_EQ(Nutil::GrupoClassificacao(c.classif), c.grupo) << c.classif;
        EXPECT_EQ(Nutil::GrupoClassificacaoEstrito(c.classif), c.estrito) << c.classif;
    }
}

TEST(Mascara, TextoDoLookup)
{
    EXPECT_EQ(Nutil::DescrContaLookup("1.01", 1, "DISPONIVEL"), QString("1.01     DISPONIVEL"));
    EXPECT_EQ(Nutil::DescrContaLookup("1.01.001", 2, "CAIXA"), QString("1.01.001  .  CAIXA"));
    const QString longa = Nutil::DescrContaLookup("1.01.001.0001.000001", 2, QString(100, 'X'));
    EXPECT_EQ(longa.size(), Nutil::TamanhoDescrContaLookup);
}

TEST(Demonstracoes, OpcoesDoTransporte)
{
    // option numbers of the plan transport: the statement and its group test, DRA has none
    struct Caso { int opcao; const char* sigla; bool ativo, passivo, resultado; };
    const Caso casos[] = {{1, "DRE", false, false, true},  {2, "DOAR", true, true, false}, {3, "DVA", false, false, true},
                          {4, "DFCD", true, true, false},  {5, "DFCI", true, true, false}, {6, "DLPA", false, true, false},
                          {0, "", false, false, false},    {7, "", false, false, false}};
    for (const Caso& c : casos) {
        EXPECT_EQ(TnUtilDemonstContabil::Demonstrativo(c.opcao), QString(c.sigla)) << c.opcao;
        const auto comparador = TnUtilDemonstContabil::PegarComparador(c.opcao);
        EXPECT_EQ(comparador(1), c.ativo) << c.opcao;
        EXPECT_EQ(comparador(3), c.resultado) << c.opcao;
        EXPECT_EQ(comparador(2), c.passivo) << c.opcao;
    }
}

TEST(Demonstracoes, TiposDeGrupoAceitos)
{
    using T = TTipoDemonstracao;
    struct Caso { T t; bool ativo, passivo, resultado; };
    const Caso casos[] = {
        {T::DRE, false, false, true}, {T::DRA, false, false, true}, {T::DOAR, true, true, false},
        {T::DVA, false, false, true}, {T::DFCD, true, true, false}, {T::DFCI, true, true, false},
        {T::DLPA, false, true, false},
    };
    for (const Caso& c : casos) {
        const QString s = TnUtilDemonstContabil::Sigla(c.t);
        EXPECT_EQ(TnUtilDemonstContabil::AceitaTipoGrupo(c.t, 1), c.ativo) << s.toStdString();
        EXPECT_EQ(TnUtilDemonstContabil::AceitaTipoGrupo(c.t, 2), c.passivo) << s.toStdString();
        EXPECT_EQ(TnUtilDemonstContabil::AceitaTipoGrupo(c.t, 3), c.resultado) << s.toStdString();
        EXPECT_FALSE(TnUtilDemonstContabil::AceitaTipoGrupo(c.t, -1));
        T lido{};
        ASSERT_TRUE(TnUtilDemonstContabil::PorNome("ntd" + s, lido));
        EXPECT_EQ(lido, c.t);
    }
    T lido{};
    EXPECT_FALSE(TnUtilDemonstContabil::PorNome("ntdXYZ", lido));
}

// A registration laid out by its state's mask: punctuation of the text ignored, literals after the
// last digit left out, digits beyond the mask kept, the result cut to its size.
TEST(FormatarConteudoMascara, DigitosNaMascara)
{
    struct Caso { const char *texto, *mascara; int tamanho; const char* esperado; };
    const Caso casos[] = {
        {"110042490114", "999.999.999.999", 25, "110.042.490.114"},
        {"11.004-2490", "999.999.999.999", 25, "110.042.490"},
        {"0623079040081", "99.999.999/9999-99", 25, "06.230.790/4008-1"},
        {"12345", "", 25, "12345"},
        {"1234567", "9-9", 25, "1-234567"},
        {"123456789", "999.999.999", 5, "123.4"},
        {"ISENTO", "999.999", 25, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Nutil::FormatarConteudoMascara(QString::fromUtf8(c.texto), QString::fromUtf8(c.mascara), c.tamanho),
                  QString::fromUtf8(c.esperado))
            << c.texto << " " << c.mascara;
}
