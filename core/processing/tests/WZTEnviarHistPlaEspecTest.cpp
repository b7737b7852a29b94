// Sending descriptions, chart masks and chart to the small-business product: the three tables
// with their counts per establishment, a second send updating without touching the modality the
// product keeps, and a branch without a product database ending the run with its message.
#include "BancoProdutoTeste.h"
#include "WZTTeste.h"

#include "core/processing/VornDPWZTEnviarHistPlaEspec_U.h"

#include "host/testkit/BancoTeste.h"

using ProdutoTeste::Exec;

namespace {

// Company 1 (branches 1 and 2 of one CNPJ root), two descriptions, masks of groups 1 and 2,
// two accounts; branch 1 has a product database.
class WZTEnviar : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        VornTestKit::SemearEmpresa(Con(), 1);
        Exec("insert into GRUPOHISTCTB (CODIGOGRUPOHISTCTB, DESCRGRUPOHISTCTB) values (1, 'GERAL')");
        Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB, CODIGOGRUPOHISTCTB) values (10, 'VENDA', 1)");
        Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB, CODIGOGRUPOHISTCTB) values (20, 'COMPRA', 1)");
        Exec("insert into CFGPLANOESPEC (CODIGOEMPRESA, MASCGRUPO1, NATURGRUPO1, TIPOGRUPO1, MASCGRUPO2, NATURGRUPO2, "
             "TIPOGRUPO2) values (1, '9', 1, 1, '9.9', -1, 2)");
        for (const auto& [conta, classif, descr] : {std::tuple{1, "1", "ATIVO"}, std::tuple{5, "1.1", "CAIXA"}})
            Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, NATURSALDO) "
                 "values (1, ?, ?, ?, ?, 1)",
                 {conta, conta == 1 ? 1 : 2, QString::fromUtf8(classif), QString::fromUtf8(descr)});
        ASSERT_TRUE(m_dir.isValid());
        m_arquivo = WZTTeste::CriarBancoProduto(m_dir, QStringLiteral("pe.db"), 1, 1);
    }
    QString Enviar(const QString& estabs)
    {
        TVornDPWZTEnviarHistPlaEspec dp;
        dp.npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        dp.npqPowerParam.Param(QStringLiteral("pCodigoEstab")).SetValue(estabs);
        ExecutarProcesso(dp, false);
        return dp.Tree().Texto();
    }
    QString Produto(const char* sql)
    {
        TnDMConexao con(ConfigConexao::SQLiteArquivo(m_arquivo));
        return WZTTeste::Linhas(con, QString::fromLatin1(sql));
    }
    QTemporaryDir m_dir;
    QString m_arquivo;
};

TEST_F(WZTEnviar, EnviaAsTresTabelasEAtualizaSemTocarAModalidade)
{
    const QString arvore = "[OK] Empresa: 11222333000181\n"
                           "  [OK] Foram enviados 2 registros de Histórico.\n"
                           "  [OK] Foram enviados 9 registros de Configuração.\n"
                           "  [OK] Foram enviados 2 registros de Plano de Contas.\n";
    EXPECT_EQ(Enviar("1"), arvore);
    EXPECT_EQ(Produto("select CD_HISTORICO, CD_USUARIO, DS_HISTORICO, X_REGISTRO_EXCLUIDO, DT_CADASTRO is not null "
                      "from TBL_FINANCEIRO_TRANSACAO_HISTORICOS order by 1"),
              "10|0|VENDA|False|1\n20|0|COMPRA|False|1");
    EXPECT_EQ(Produto("select NR_GRUPO, NR_NATUREZA, NR_TIPO, DS_MASCARA, NR_CLASSIFICACAO "
                      "from TBL_FINANCEIRO_TRANSACAO_CONFIGURACOES_MASCARAS where NR_GRUPO <= 3 order by 1"),
              "1|1|1|9|1\n2|-1|2|9.9|1\n3||||1");
    EXPECT_EQ(Produto("select CD_CONTA, DS_CONTA, DS_CLASSIFICACAO, CD_TIPO_CONTA, CD_NATUREZA_SALDO, CD_MODALIDADE_CONTA "
                      "from TBL_FINANCEIRO_TRANSACAO_PLANO_CONTA order by 1"),
              "1|ATIVO|1|1|1|0\n5|CAIXA|1.1|2|1|0");

    // the product sets a modality; our chart changes and grows
    {
        TnDMConexao con(ConfigConexao::SQLiteArquivo(m_arquivo));
        con.ExecuteDirect("update TBL_FINANCEIRO_TRANSACAO_PLANO_CONTA set CD_MODALIDADE_CONTA = 6 where CD_CONTA = 5");
    }
    Exec("update PLANOESPEC set DESCRCONTA = 'CAIXA GERAL' where CONTACTB = 5");
    Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, NATURSALDO) "
         "values (1, 6, 2, '1.2', 'BANCOS', 1)");
    EXPECT_EQ(Enviar("1"), QString(arvore).replace("2 registros de Plano", "3 registros de Plano"));
    EXPECT_EQ(Produto("select CD_CONTA, DS_CONTA, CD_MODALIDADE_CONTA from TBL_FINANCEIRO_TRANSACAO_PLANO_CONTA order by 1"),
              "1|ATIVO|0\n5|CAIXA GERAL|6\n6|BANCOS|0");
    EXPECT_EQ(Produto("select count(*) from TBL_FINANCEIRO_TRANSACAO_HISTORICOS"), "2");
}

TEST_F(WZTEnviar, EstabelecimentoSemBancoDoProduto)
{
    EXPECT_EQ(ProdutoTeste::ErroDe([&] { Enviar(QString()); }),
              "A conexão com o banco de dados do Pequenas Empresas não está configurada para a empresa 1, "
              "estabelecimento 2.");
}

} // namespace
