// CPF/CNPJ check digits, formatted registrations and alias suggestion.
#include "host/classificacao/Nutilinscricao_U.h"

#include <gtest/gtest.h>

TEST(Inscricao, Validadores)
{
    struct Caso { const char* texto; bool forcar; bool cpf; bool cnpj; };
    const Caso casos[] = {
        {"52998224725", true, true, false},
        {"529.982.247-25", true, true, false},
        {"52998224724", true, false, false},         // wrong check digit
        {"11111111111", true, false, false},         // repeated digit
        {"11222333000181", true, false, true},
        {"11.222.333/0001-81", true, false, true},
        {"11222333000182", true, false, false},
        {"1222333000181", true, false, false},       // 13 digits, exact length required
        {"1222333000181", false, false, false},      // padded: 01222333000181 has other digits
        {"abc", true, false, false},
        {"", false, false, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Nutil::ValidarCPF(c.texto, c.forcar), c.cpf) << c.texto;
        EXPECT_EQ(Nutil::ValidarCNPJ(c.texto, c.forcar), c.cnpj) << c.texto;
    }
    // a CPF typed without its leading zero passes only when the length is not forced
    EXPECT_TRUE(Nutil::ValidarCPF("1234567890", false) == Nutil::ValidarCPF("01234567890", true));
}

TEST(Inscricao, TipoECEI)
{
    struct Caso { const char* texto; int tipo; };
    const Caso casos[] = {
        {"529.982.247-25", Nutil::nifCPF},
        {"11.222.333/0001-81", Nutil::nifCNPJ},
        {"11.222.33300/08", Nutil::nifCEI},
        {"112223330008", Nutil::nifCEI},
        {"500012345679", Nutil::nifCEI},
        {"123456789010", Nutil::nifCEI},        // a check digit of 10 counts as 0
        {"112223330007", Nutil::nifInvalida},   // wrong CEI digit
        {"111111111111", Nutil::nifInvalida},   // repeated digit
        {"52998224724", Nutil::nifInvalida},
        {"11222333000182", Nutil::nifInvalida},
        {"1234567890", Nutil::ValidarCPF("01234567890") ? Nutil::nifCPF : Nutil::nifInvalida},
        {"123456789012345", Nutil::nifInvalida},   // too many digits
        {"", Nutil::nifInvalida},
        {"ABC", Nutil::nifInvalida},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Nutil::TipoInscrFederal(c.texto), c.tipo) << c.texto;
        if (c.tipo != Nutil::nifInvalida)
            EXPECT_TRUE(Nutil::ValidarInscrFederal(c.texto, c.tipo, false)) << c.texto;
    }
    EXPECT_FALSE(Nutil::ValidarInscrFederal("112223330008", Nutil::nifCPF));
    EXPECT_FALSE(Nutil::ValidarInscrFederal("112223330008", Nutil::nifInvalida));
    EXPECT_TRUE(Nutil::ValidarCEI("12223330008", false) == Nutil::ValidarCEI("012223330008"));
}

TEST(Inscricao, Formatar)
{
    struct Caso { const char* texto; int tipo; const char* saida; };
    const Caso casos[] = {
        {"52998224725", Nutil::nifCPF, "529.982.247-25"},
        {"11222333000181", Nutil::nifCNPJ, "11.222.333/0001-81"},
        {"112223330001", Nutil::nifCEI, "11.222.33300/01"},
        {"1234", Nutil::nifCPF, "000.000.012-34"},
        {"11222333000181", Nutil::nifCPF, "11222333000181"},    // too long for a CPF
        {"abc", Nutil::nifCNPJ, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Nutil::FormatarInscrFederal(c.texto, c.tipo), QString(c.saida)) << c.texto;
}

TEST(Apelido, Sugerir)
{
    struct Caso { const char* descr; int tamanho; const char* apelido; };
    const Caso casos[] = {
        {"Caixa", 10, "CAIXA"},
        {"Caixa Geral", 10, "CAIXAGERAL"},
        {"Bancos Conta Movimento", 10, "BANCONMOVI"},
        {"Duplicatas a Receber de Clientes", 10, "DUPRECCLIE"},
        {"Ação Preferencial", 10, "ACAOPREFER"},
        {"Fornecedores", 5, "FORNE"},
        {"de", 10, "DE"},
        {"  ", 10, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Nutil::SugerirApelido(QString::fromUtf8(c.descr), c.tamanho), QString(c.apelido)) << c.descr;
}
