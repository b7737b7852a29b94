// Receiving the small-business product's cash movements: entries posted with the persons,
// reservations and accounts they need (CEP and state registration laid out), a second receive
// updating instead of duplicating, a customer keeping an account outside the customer
// classification, the modality rule, branches of one CNPJ root sharing reservations, a range
// overflow cancelling its reservation, an inscription that is neither CPF nor CNPJ left out, and a
// refused entry rolling its establishment back.
#include "IntegracaoFPATeste.h"
#include "WZTTeste.h"

#include "core/processing/VornDPWZTReceberLctoCtb_U.h"
#include "posting/VornDMLctoCtb_U.h"
#include "posting/VornDMLctoGer_U.h"

#include "host/framework/Nutilform_U.h"

using ProdutoTeste::Exec;

namespace {

// Company 1 of IntegracaoFPATeste (fiscal year 2020; chart 1001 cash, 1002 in the customer
// classification 1.1.02, 2001 in the supplier one 2.1.01, 3001 revenue; description 12, 30
// inactive), person group 1 (customers 1100..1199, suppliers 2100..2199, person 7 holding 1100 and
// 2100). Product of branch 1 (pe1.db), January 2020:
//   1  no inscription, debit 1001, 100.00            -> as read
//   2  customer 44.556.677/0001-86, credit 1002      -> person created, reservation 1101/2101, 1101
//   3  same customer, credit 3001                    -> keeps 3001
//   4  supplier 111.444.777-35, debit 2001           -> person created, reservation 1102/2102, 2102
//   5  inscription 123                               -> left out with its message
//   6  no inscription, debit 9999 (not in the chart) -> left out with its message
//   7  same customer, credit 3002 (product account of our 3001, modality 6)
class WZTReceber : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        IntegracaoFPATeste::SemearBanco(Con());
        for (const auto& info : {TVornDMLctoCtb::InfoClasse(), TVornDMLctoGer::InfoClasse()})
            if (!Nutilform::ClasseRegistrada(info.nome))
                Nutilform::nRegisterClass(info);
        Exec("insert into GRUPESSOA (CODIGOGRUPESSOA, DESCRGRUPESSOA, INTCONTACLIINI, INTCONTACLIFIM, INTCONTAFORINI, "
             "INTCONTAFORFIM) values (1, 'PADRAO', 1100, 1199, 2100, 2199)");
        Exec("insert into GRUPESSOACONTACTB (CODIGOGRUPESSOA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR) values (1, 7, 1100, 2100)");
        Exec("insert into CFGEMPRESAGEM (CODIGOEMPRESA, USAGRUPESSOAPADRAO) values (1, 1)");
        Exec("update CFGPLANOESPEC set CODIGOGRUPESSOA = 1 where CODIGOEMPRESA = 1");
        Exec("insert into ESTADO (SIGLAESTADO, NOMEESTADO, MASCINSCRESTAD) values ('SP', 'SAO PAULO', '999.999.999.999')");
        Exec("insert into MUNICIPIO (CODIGOMUNIC, NOMEMUNIC, SIGLAESTADO, CODIGOIBGE, CODIGORAIS) "
             "values (3550308, 'SAO PAULO', 'SP', 3550308, 355030)");
        ASSERT_TRUE(m_dir.isValid());
        m_pe1 = WZTTeste::CriarBancoProduto(m_dir, QStringLiteral("pe1.db"), 1, 1);
        Produto(m_pe1,
                "insert into TBL_EMPRESAS values (1, 1, 1);"
                "insert into TBL_ENDERECO_CIDADES values (355030, 'SAO PAULO');"
                "insert into TBL_FINANCEIRO_TRANSACAO_PLANO_CONTA (CD_CONTA, CD_MODALIDADE_CONTA, CD_CONTA_CTB_CONTABILIDADE) "
                "values (1001, 0, null), (1002, 0, null), (2001, 0, null), (3001, 0, null), (3002, 6, 3001), (9999, 0, null);"
                "insert into PESSOA (NOMEPESSOA, TIPOINSCR, INSCRFEDERAL, SIGLAESTADO, IBGE, CEPENDERPESSOA, INSCRESTAD, "
                "ENDERECOPESSOA, DDDFONE, NUMEROFONE) values ('Comércio de Peças Ltda.', 2, '44556677000186', 'SP', 355030, "
                "'1310100', '110042490114', 'AV PAULISTA', '11', ''), ('JOAO DA SILVA', 1, '11144477735', 'SP', null, "
                "'01310100', null, null, null, null);"
                "insert into TBL_FINANCEIRO_TRANSACAO_CAIXA (CD_CAIXA, CD_EMPRESA, DT_CAIXA, CD_CONTA_CTB, NR_TIPO_MOVIMENTO, "
                "CD_HISTORICO, DS_HISTORICO, VL_LANCAMENTO, CD_TRANSACAO, NR_CPFCNPJ, CD_LANCAMENTO_CR, CD_LANCAMENTO_CP) values "
                "(1, 1, '2020-01-10', 1001, 1, 12, 'SAQUE', 100.00, 900, null, null, null),"
                "(2, 1, '2020-01-11', 1002, -1, 12, 'RECEBIMENTO', 50.00, 901, '44556677000186', 5, null),"
                "(3, 1, '2020-01-12', 3001, -1, 12, 'VENDA', 30.00, 902, '44556677000186', 6, null),"
                "(4, 1, '2020-01-13', 2001, 1, 12, 'PAGAMENTO', 20.00, 903, '11144477735', null, 8),"
                "(5, 1, '2020-01-14', 1001, 1, 12, 'INVALIDA', 5.00, 904, '123', 9, null),"
                "(6, 1, '2020-01-15', 9999, 1, 12, 'SEM CONTA', 6.00, 905, null, null, null),"
                "(7, 1, '2020-01-16', 3002, -1, 12, 'SERVICO', 7.00, 906, '44556677000186', 10, null),"
                "(8, 1, '2020-02-01', 1001, 1, 12, 'FORA DO PERIODO', 8.00, 907, null, null, null);");
    }
    void TearDown() override
    {
        for (const char* n : {"TVornDMLctoCtb", "TVornDMLctoGer"})
            Nutilform::nUnRegisterClass(QString::fromLatin1(n));
        ProdutoTeste::BancoProduto::TearDown();
    }
    static void Produto(const QString& arquivo, const char* script)
    {
        TnDMConexao con(ConfigConexao::SQLiteArquivo(arquivo));
        con.ExecutarScript(QString::fromUtf8(script));
    }
    QString Receber(const QString& estabs, const QString& modalidade = QStringLiteral("0"))
    {
        TVornDPWZTReceberLctoCtb dp;
        for (const auto& [alias, valor] : std::vector<std::pair<QString, QString>>{{"pCodigoEmpresa", "1"},
                                                                                   {"pCodigoEstab", estabs},
                                                                                   {"pDataInicial", "01/01/2020"},
                                                                                   {"pDataFinal", "31/01/2020"},
                                                                                   {"pConsiderarModalidade", modalidade}})
            dp.npqPowerParam.Param(alias).SetValue(valor);
        ExecutarProcesso(dp, false);
        return dp.Tree().Texto();
    }
    // The entries received: origin key, branch, debit, credit, value.
    static QString Lancamentos()
    {
        return WZTTeste::Linhas(ConexaoHost(),
                                "select CHAVEORIGEM, CODIGOESTAB, coalesce(CONTACTBDEB, 0), coalesce(CONTACTBCRED, 0), VALORLCTOCTB "
                                "from LCTOCTB where CODIGOORIGLCTOCTB = 'PE' order by CODIGOESTAB, CHAVEORIGEM");
    }
    QTemporaryDir m_dir;
    QString m_pe1;
};

TEST_F(WZTReceber, RecebeCriandoPessoasReservasEContas)
{
    const QString arvore = Receber("1");
    for (const char* linha :
         {"[OK] Empresa: 11222333000181\n",
          "  [ERRO] Inscrição Federal 123 não é um CPF nem um CNPJ válido; o movimento 5 não foi importado.\n",
          "  [ERRO] Inscrição Federal não informada e conta contábil 9999 não cadastrada.\n",
          "  [OK] 2 Nova(s) Pessoa(s) Incluídas(s)\n"
          "    [OK] 44.556.677/0001-86 - Comércio de Peças Ltda.\n"
          "    [OK] 111.444.777-35 - JOAO DA SILVA\n",
          "  [OK] Foram recebidos 5 registros.\n"})
        EXPECT_TRUE(arvore.contains(QString::fromUtf8(linha))) << arvore.toStdString() << "\nsem: " << linha;
    EXPECT_EQ(Lancamentos(), "1|1|1001|0|100\n2|1|0|1101|50\n3|1|0|3001|30\n4|1|2102|0|20\n7|1|0|3001|7");
    EXPECT_EQ(WZTTeste::Linhas(ConexaoHost(),
                               "select P.INSCRFEDERAL, P.TIPOINSCR, P.CEPENDERPESSOA, P.INSCRESTAD, P.CODIGOMUNIC, P.ORIGEMDADO, "
                               "R.CONTACTBCLI, R.CONTACTBFOR from PESSOA P join GRUPESSOACONTACTB R on R.CODIGOPESSOA = P.CODIGOPESSOA "
                               "where P.CODIGOPESSOA <> 7 order by P.CODIGOPESSOA"),
              "44.556.677/0001-86|2|01.310-100|110.042.490.114|3550308|3|1101|2101\n"
              "111.444.777-35|1|01.310-100|||3|1102|2102");
    EXPECT_EQ(WZTTeste::Linhas(ConexaoHost(), "select CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, APELIDOCONTA, NATURSALDO "
                                              "from PLANOESPEC where CODIGOEMPRESA = 1 and CONTACTB in (1101, 1102, 2101, 2102) order by 1"),
              "1101|2|1.1.02|Comércio de Peças Ltda.|CDPL|1\n2102|2|2.1.01|JOAO DA SILVA|JDS|-1");
    // the transactions are ours, not the product's
    EXPECT_EQ(IntegracaoFPATeste::Contar("select count(*) from LCTOCTB where TRANSCTB >= 900"), 0);

    // again: the entries are updated, nothing is created twice
    Produto(m_pe1, "update TBL_FINANCEIRO_TRANSACAO_CAIXA set VL_LANCAMENTO = 55.00 where CD_CAIXA = 2");
    const QString segunda = Receber("1");
    EXPECT_FALSE(segunda.contains("Nova(s) Pessoa(s)")) << segunda.toStdString();
    EXPECT_EQ(Lancamentos(), "1|1|1001|0|100\n2|1|0|1101|55\n3|1|0|3001|30\n4|1|2102|0|20\n7|1|0|3001|7");
    EXPECT_EQ(IntegracaoFPATeste::Contar("select count(*) from PESSOA"), 3);
    EXPECT_EQ(IntegracaoFPATeste::Contar("select count(*) from GRUPESSOACONTACTB"), 3);
}

TEST_F(WZTReceber, ModalidadeUsaAContaReservada)
{
    Receber("1", "1");
    EXPECT_EQ(WZTTeste::Linhas(ConexaoHost(), "select coalesce(CONTACTBCRED, 0) from LCTOCTB where CHAVEORIGEM = '7'"), "1101");
}

TEST_F(WZTReceber, FiliaisDaMesmaRaizCompartilhamReservas)
{
    Exec("update OPCAOSISTEMA set USAMESMACONTACTBMATFIL = 1");
    const QString pe2 = WZTTeste::CriarBancoProduto(m_dir, QStringLiteral("pe2.db"), 1, 2);
    Produto(pe2,
            "insert into TBL_EMPRESAS values (3, 1, 2);"
            "insert into TBL_FINANCEIRO_TRANSACAO_PLANO_CONTA (CD_CONTA, CD_MODALIDADE_CONTA) values (1002, 0);"
            "insert into PESSOA (NOMEPESSOA, TIPOINSCR, INSCRFEDERAL) values ('Comércio de Peças Ltda. Filial', 2, '44556677000267');"
            "insert into TBL_FINANCEIRO_TRANSACAO_CAIXA (CD_CAIXA, CD_EMPRESA, DT_CAIXA, CD_CONTA_CTB, NR_TIPO_MOVIMENTO, "
            "CD_HISTORICO, VL_LANCAMENTO, NR_CPFCNPJ, CD_LANCAMENTO_CR) values (1, 3, '2020-01-20', 1002, -1, 12, 9.00, "
            "'44556677000267', 1);");
    Receber("1;2");
    EXPECT_EQ(WZTTeste::Linhas(ConexaoHost(), "select R.CONTACTBCLI, R.CONTACTBFOR from GRUPESSOACONTACTB R join PESSOA P "
                                              "on P.CODIGOPESSOA = R.CODIGOPESSOA where P.INSCRFEDERAL like '44.556.677/%' "
                                              "order by P.INSCRFEDERAL"),
              "1101|2101\n1101|2101");
    EXPECT_EQ(WZTTeste::Linhas(ConexaoHost(), "select coalesce(CONTACTBCRED, 0) from LCTOCTB where CODIGOESTAB = 2"), "1101");
}

TEST_F(WZTReceber, ReservaForaDoIntervaloCancelaEDeixaOMovimentoDeFora)
{
    Exec("update GRUPESSOA set INTCONTACLIFIM = 1100");
    const QString arvore = Receber("1");
    EXPECT_TRUE(arvore.contains(QString::fromUtf8(
        "Inscrição Federal 44.556.677/0001-86 problema ao cadastrar reserva: Os intervalos de numeração de Contas "
        "Contábeis para Cliente do Grupo Pessoa: 1, estourou, e o cadastro na tabela GRUPESSOACONTACTB será Cancelado !\r\n"
        "Atenção: Verificar o Cadastro GRUPESSOA !\r\nPróximo Valor: \"1101\" Intervalo: \"1100 - 1100\"")))
        << arvore.toStdString();
    // the customer's movements are left out; the supplier's reservation still fails on its customer number
    EXPECT_EQ(Lancamentos(), "1|1|1001|0|100");
    EXPECT_EQ(IntegracaoFPATeste::Contar("select count(*) from GRUPESSOACONTACTB"), 1);
}

TEST_F(WZTReceber, LancamentoRecusadoDesfazOEstabelecimento)
{
    Produto(m_pe1, "update TBL_FINANCEIRO_TRANSACAO_CAIXA set CD_HISTORICO = 30 where CD_CAIXA = 3");
    const QString arvore = Receber("1");
    EXPECT_TRUE(arvore.contains("Nenhum lançamento do estabelecimento foi gravado")) << arvore.toStdString();
    EXPECT_TRUE(arvore.contains("[OK] Foram recebidos 0 registros.")) << arvore.toStdString();
    EXPECT_EQ(Lancamentos(), "");
    EXPECT_EQ(IntegracaoFPATeste::Contar("select count(*) from PESSOA"), 1);
    EXPECT_EQ(IntegracaoFPATeste::Contar("select count(*) from PLANOESPEC where CONTACTB in (1101, 1102, 2101, 2102)"), 0);
}

TEST(WZTReceberTextos, ApelidoECep)
{
    EXPECT_EQ(TVornDPWZTReceberLctoCtb::MontarApelidoConta(QString::fromUtf8("Comércio de Peças Ltda.")), "CDPL");
    EXPECT_EQ(TVornDPWZTReceberLctoCtb::MontarApelidoConta("a-b.c;d,e f g h i j k l"), "ABCDEFGHIJ");
    EXPECT_EQ(TVornDPWZTReceberLctoCtb::MontarApelidoConta("  (X) Y"), "Y");
    EXPECT_EQ(TVornDPWZTReceberLctoCtb::FormatarCEP("1310100"), "01.310-100");
    EXPECT_EQ(TVornDPWZTReceberLctoCtb::FormatarCEP("01310-100"), "01.310-100");
}

} // namespace
