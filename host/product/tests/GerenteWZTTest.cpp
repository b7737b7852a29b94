// The small-business product's database of an establishment: its connection set per branch,
// opened on demand, refused with a password in it, missing with a clear message.
#include "BancoProdutoTeste.h"

#include "host/product/Nutilwzt_U.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ProdutoTeste;

namespace {

class GerenteWZT : public BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        Exec("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (1, 'EMPRESA')");
        Exec("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) values (1, 1, 'MATRIZ')");
        Exec("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) values (1, 2, 'FILIAL')");
        ASSERT_TRUE(m_dir.isValid());
    }
    // A product file holding one row that tells it apart.
    QString Arquivo(const QString& nome)
    {
        const QString arquivo = m_dir.filePath(nome);
        TnDMConexao con(ConfigConexao::SQLiteArquivo(arquivo));
        con.ExecutarScript(QStringLiteral("create table TBL_EMPRESAS (CD_EMPRESA integer, NOME varchar(20));"
                                          "insert into TBL_EMPRESAS values (1, '%1');")
                               .arg(nome));
        return arquivo;
    }
    static QString Nome(TnDMConexao& con)
    {
        auto c = con.ExecuteQuery(QStringLiteral("select NOME from TBL_EMPRESAS"));
        return c->Next() ? c->Value(0).toString() : QString();
    }
    QTemporaryDir m_dir;
};

TEST_F(GerenteWZT, ConexaoPorEstabelecimento)
{
    TnGerenteWZT::GravarConfigConexao(1, 1, QStringLiteral("sqlite:") + Arquivo("matriz"));
    TnGerenteWZT::GravarConfigConexao(1, 2, Arquivo("filial"));
    TnGerenteWZT g;
    g.Limpar();
    g.SetCodigoEmpresa(1);
    g.SetCodigoEstab(1);
    g.SetINSCRFEDERAL(QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(Nome(g.Conn()), "matriz");
    EXPECT_EQ(&g.Conn(), &g.Conn());
    g.SetCodigoEstab(2);
    EXPECT_EQ(Nome(g.Conn()), "filial");

    // removed: the branch has no product database any more
    TnGerenteWZT::GravarConfigConexao(1, 2, QString());
    g.Limpar();
    g.SetCodigoEmpresa(1);
    g.SetCodigoEstab(2);
    EXPECT_FALSE(TnGerenteWZT::ConfigConexaoEstab(1, 2));
    EXPECT_EQ(ErroDe([&] { g.Conn(); }),
              "A conexão com o banco de dados do Pequenas Empresas não está configurada para a empresa 1, "
              "estabelecimento 2.");
}

TEST_F(GerenteWZT, SenhaNaoEhGuardada)
{
    TnGerenteWZT::GravarConfigConexao(1, 1, Arquivo("matriz"));
    EXPECT_THROW(TnGerenteWZT::GravarConfigConexao(1, 1, "pg:host=localhost dbname=pe password=segredo"), Exception);
    // the refused text left the setting as it was
    EXPECT_EQ(TnGerenteWZT::ConfigConexaoEstab(1, 1)->arquivo, m_dir.filePath("matriz"));
    TnGerenteWZT::GravarConfigConexao(1, 1, "pg:host=localhost dbname=pe user=caixa");
    const ConfigConexao c = *TnGerenteWZT::ConfigConexaoEstab(1, 1);
    EXPECT_TRUE(c.tipo == TipoConexao::PostgreSQL);
    EXPECT_EQ(c.banco, "pe");
    EXPECT_EQ(c.usuario, "caixa");
}

} // namespace
