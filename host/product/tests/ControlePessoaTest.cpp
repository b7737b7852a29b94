// Persons of the host register as integrations reach them: found by the formatted inscription,
// inserted with the next code and their address columns, updated, refused without a name; and a
// municipality found by its RAIS code.
#include "BancoProdutoTeste.h"

#include "host/product/NControlePessoa_U.h"

#include <gtest/gtest.h>

using namespace ProdutoTeste;

namespace {

class ControlePessoa : public BancoProduto
{
};

TEST_F(ControlePessoa, EncontraInsereEAltera)
{
    Exec("insert into PESSOA (CODIGOPESSOA, NOMEPESSOA, INSCRFEDERAL) values (7, 'JA EXISTE', '123.456.789-09')");
    EXPECT_EQ(TnControlePessoa::EncontrarPessoaPorInscrFed("123.456.789-09"), 7);
    EXPECT_EQ(TnControlePessoa::EncontrarPessoaPorInscrFed("12345678909"), 0);   // written formatted
    EXPECT_EQ(TnControlePessoa::EncontrarPessoaPorInscrFed(""), 0);

    TnPessoaRecord r;
    TnControlePessoa::SetarValoresPadroesRecord(r);
    EXPECT_EQ(ErroDe([&] { TnControlePessoa::AlterarInserirPessoa(r); }), "O nome da pessoa deve ser informado.");
    r.Set("NOMEPESSOA", "NOVA LTDA");
    r.Set("INSCRFEDERAL", "11.222.333/0001-81");
    r.Set("CEPENDERPESSOA", "01.310-100");
    r.Set("TIPOINSCR", 2);
    EXPECT_EQ(TnControlePessoa::AlterarInserirPessoa(r), 8);
    TnPessoaRecord lida = TnControlePessoa::PegarPessoar(8);
    EXPECT_EQ(lida.NomePessoa(), "NOVA LTDA");
    EXPECT_EQ(lida.valores.value("CEPENDERPESSOA").toString(), "01.310-100");
    EXPECT_EQ(lida.valores.value("PRODUTRURAL").toString(), "0");
    lida.Set("NOMEPESSOA", "NOVA S/A");
    EXPECT_EQ(TnControlePessoa::AlterarInserirPessoa(lida), 8);
    EXPECT_EQ(TnControlePessoa::PegarPessoar(8).NomePessoa(), "NOVA S/A");
    EXPECT_TRUE(TnControlePessoa::PegarPessoar(99).valores.isEmpty());
    // a column name that is not a plain identifier never reaches the statement
    lida.Set("NOMEPESSOA = 'X', INSCRFEDERAL", "Y");
    EXPECT_THROW(TnControlePessoa::AlterarInserirPessoa(lida), Exception);
}

TEST_F(ControlePessoa, MunicipioPeloCodigoRais)
{
    Exec("insert into MUNICIPIO (CODIGOMUNIC, NOMEMUNIC, SIGLAESTADO, CODIGOIBGE, CODIGORAIS) "
         "values (3550308, 'SAO PAULO', 'SP', 3550308, 355030)");
    TnControleMunicipio::TnMunicipio m;
    ASSERT_TRUE(m.EncontrarMunicipioCodigoRais(355030));
    EXPECT_EQ(m.GetValorCampo("siglaestado").toString(), "SP");
    EXPECT_EQ(m.GetValorCampo("CODIGOMUNIC").toInt(), 3550308);
    EXPECT_FALSE(m.EncontrarMunicipioCodigoRais(1));
    EXPECT_TRUE(m.GetValorCampo("SIGLAESTADO").isNull());
}

} // namespace
