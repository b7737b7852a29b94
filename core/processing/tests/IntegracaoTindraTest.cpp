// Staging-table integration over the fixture staging tables of arquivos/staging_tindra.sql (two
// companies): every copy inserted, then updated by a second run (entries found by their origin
// key, a typed entry with the same document number untouched, keys of each company's sequence),
// opening balances of two branches kept apart, missing accounts rolling everything back with
// their lists, statements only written, and temporary destinations.
#include "BancoProdutoTeste.h"
#include "SaldosArmazenadosRecalculo.h"

#include "core/processing/nArqDPIntegracaoTindraCTB_U.h"

#include "host/core/Excecoes.h"
#include "host/product/Nutilproduto_U.h"
#include "host/testkit/BancoTeste.h"

#include <QDate>
#include <QDir>
#include <QFile>

using ProdutoTeste::Exec;

namespace {

// Companies 1 and 2 with empty charts; company 1 has a typed entry (key 1) whose document
// number "101" is also a staging key.
class IntegracaoTindra : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        for (int e : {1, 2})
            VornTestKit::SemearEmpresa(Con(), e);
        QFile f(QDir(QStringLiteral(VORN_ARQUIVOS_FPA)).filePath(QStringLiteral("staging_tindra.sql")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        Con().ExecutarScript(QString::fromUtf8(f.readAll()));
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, NUMERODCTO, CONTACTBDEB, "
             "CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO) values (1, 1, 1, ?, '101', 5001, 5002, 9.99, ?, 1)",
             {QDate(2020, 1, 5), QDateTime(QDate(2020, 1, 5), QTime(8, 0))});
    }
    std::unique_ptr<TnArqDPIntegracaoTindraCTB> Rodar(const QString& tipo, int criarTemp = 0)
    {
        auto dp = std::make_unique<TnArqDPIntegracaoTindraCTB>();
        dp->npqPowerParam.Param(QStringLiteral("pVersaoPlano")).SetValue(QStringLiteral("3"));
        dp->npqPowerParam.Param(QStringLiteral("pDataInicial")).SetValue(QStringLiteral("01/01/2020"));
        dp->npqPowerParam.Param(QStringLiteral("pDataFinal")).SetValue(QStringLiteral("31/01/2020"));
        dp->npqPowerParam.Param(QStringLiteral("pTipo")).SetValue(tipo);
        dp->SetCriarTemp(criarTemp);
        ExecutarProcesso(*dp, false);
        return dp;
    }
    // The rows of a query, one line each, columns separated by "|".
    static QString Linhas(const char* sql)
    {
        QStringList r;
        auto cur = ConexaoHost().ExecuteQuery(QString::fromLatin1(sql));
        while (cur->Next()) {
            QStringList c;
            for (const QVariant& v : cur->Row())
                c << (v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                                     : v.toString().trimmed());
            r << c.join(QLatin1Char('|'));
        }
        return r.join(QLatin1Char('\n'));
    }
    static QString Tudo()
    {
        return QStringList{
            Linhas("select CODIGOHISTCTB, DESCRHISTCTB from HISTORICOCTB where CODIGOHISTCTB >= 40 order by 1"),
            Linhas("select CODIGOEMPRESA, CONTACTB, TIPOCONTA, DESCRCONTA, NATURIMOB from PLANOESPEC order by 1, 2"),
            Linhas("select CODIGOEMPRESA, CONTACTB, CODIGOPLANOREFER, CODIGOCONTA from PLANOESPECPLANOREFER"),
            Linhas("select CODIGOEMPRESA, CONTACTB, CODIDENTGRUPO, CONTACTBSUB, NATUREZA from PLANOESPECSUBCONTA"),
            Linhas("select CODIGOEMPRESA, CHAVELCTOCTB, NUMERODCTO, CONTACTBDEB, CONTACTBCRED, CODIGOHISTCTB, COMPLHIST, "
                   "cast(VALORLCTOCTB * 100 as integer), CODIGOORIGLCTOCTB, CHAVEORIGEM from LCTOCTB order by 1, 2"),
            Linhas("select CODIGOEMPRESA, CODIGOESTAB, CONTACTB, NATUREZASALDO, cast(VALORSALDO * 100 as integer) "
                   "from IMPLSALDOCTB order by 1, 2, 3"),
            Linhas("select CODIGOEMPRESA, CODIGOCENTROCUSTO, DESCRCENTROCUSTO from CENTROCUSTO order by 1, 2"),
            Linhas("select CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, "
                   "cast(VALORLCTOGER * 100 as integer) from LCTOGER"),
        }
            .join(QStringLiteral("\n--\n"));
    }
};

const char* kTudo =
    "40|VENDA\n41|COMPRA\n--\n"
    "1|1|1|ATIVO|1\n1|5001|2|CAIXA|1\n1|5002|2|BANCO|1\n1|5003|2|APLICACAO|1\n2|5001|2|CAIXA DOIS|1\n"
    "2|5002|2|BANCO DOIS|1\n--\n"
    "1|5001|10|111\n--\n"
    "1|5001|1|5002|02\n--\n"
    "1|1|101|5001|5002|||999||\n1|2|NF1|5001|5002|40|VENDA A|10000|TC|101\n1|3|NF2|5002|5001|41|COMPRA B|3000|TC|102\n"
    "2|1|NF9|5001|5002|40|VENDA DOIS|7000|TC|101\n--\n"
    "1|1|5003|1|50000\n1|2|5003|-1|20000\n--\n"
    "1|1|ADMINISTRACAO\n1|11|VENDAS\n--\n"
    "1|2|1|11|5001|10000";

} // namespace

TEST_F(IntegracaoTindra, TodasAsCopiasDuasVezes)
{
    auto dp = Rodar(QStringLiteral("1;2;3;4;5;6"));
    EXPECT_EQ(dp->Fmsg, QStringLiteral("Concluído")) << dp->Fmsg.toStdString();
    EXPECT_EQ(Tudo(), QString::fromLatin1(kTudo));
    // 2 descriptions, 6 accounts, 1 relation, 1 sub-account, 3 entries, 2 balances, 2 cost centres, 1 managerial row
    EXPECT_TRUE(dp->ListaMensagem().Texto().contains(QStringLiteral("Concluído\r\nLinha alteradas: 18\r\nTempo decorrido: ")))
        << dp->ListaMensagem().Texto().toStdString();
    EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(Con()), 0);

    // changed staging values: the same rows, updated
    Exec("update RES_CON_SPED_LANCAMENTOS set VALORLCTOCTB = 120.00, COMPLHIST = 'VENDA A CORRIGIDA' where CHAVELCTOCTB = 101 "
         "and CODIGOEMPRESA = 1");
    Exec("update RES_CON_SPED_HISTPADRAO set DESCRHISTCTB = 'VENDAS' where CODIGOHISTCTB = 40");
    Exec("update RES_CON_SPED_SALDOFINAL set VALORSALDO = 250.00 where CODIGOESTAB = 2");
    dp = Rodar(QStringLiteral("1;2;3;4;5;6"));
    EXPECT_EQ(dp->Fmsg, QStringLiteral("Concluído")) << dp->Fmsg.toStdString();
    // the same rows, updated
    EXPECT_TRUE(dp->ListaMensagem().Texto().contains(QStringLiteral("Linha alteradas: 18\r\n")))
        << dp->ListaMensagem().Texto().toStdString();
    EXPECT_EQ(Tudo(), QString::fromLatin1(kTudo)
                          .replace(QStringLiteral("40|VENDA\n"), QStringLiteral("40|VENDAS\n"))
                          .replace(QStringLiteral("VENDA A|10000"), QStringLiteral("VENDA A CORRIGIDA|12000"))
                          .replace(QStringLiteral("1|2|5003|-1|20000"), QStringLiteral("1|2|5003|-1|25000")));
    EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(Con()), 0);
}

TEST_F(IntegracaoTindra, FaltasDesfazemTudo)
{
    Exec("insert into RES_CON_SPED_LANCAMENTOS values (2, 104, 1, '2020-01-13', 'NF4', 9999, 5002, 77, 'SEM CONTA', 1.00)");
    const QString antes = Tudo();
    auto dp = Rodar(QStringLiteral("1;3"));
    EXPECT_TRUE(dp->Fmsg.startsWith(QStringLiteral("Nada foi feito.\r\n\r\n"))) << dp->Fmsg.toStdString();
    for (const char* parte : {"Violação da chave estrangeira", "na tabela PLANOESPEC",
                              "Faltam as sequintes contas:\r\n1 - 5001\r\n1 - 5002\r\n2 - 5001\r\n2 - 5002\r\n2 - 9999",
                              "Faltam os sequintes históricos:\r\n77", "insert into LCTOCTB"})
        EXPECT_TRUE(dp->Fmsg.contains(QString::fromUtf8(parte))) << parte << "\n" << dp->Fmsg.toStdString();
    // the descriptions of the same run are undone too
    EXPECT_EQ(Tudo(), antes);

    dp = Rodar(QStringLiteral("1;2;3;4;5;6"), 2);
    EXPECT_EQ(dp->Fmsg, QStringLiteral("Concluído"));
    EXPECT_EQ(Tudo(), antes);
    ASSERT_EQ(dp->FArquivos.size(), 8);
    QFile f(dp->FArquivos[4]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("insert into LCTOCTB"));

    // temporary destinations: the registers stay as they were
    Exec("delete from RES_CON_SPED_LANCAMENTOS where CHAVELCTOCTB = 104");
    dp = Rodar(QStringLiteral("1;2;3;4;5;6"), 1);
    EXPECT_EQ(dp->Fmsg, QStringLiteral("Concluído")) << dp->Fmsg.toStdString();
    EXPECT_EQ(Tudo(), antes);
    EXPECT_EQ(Nutilproduto::PegarValor(QStringLiteral("select count(*) from TMPLCTOCTB")).toInt(), 3);
    EXPECT_EQ(Nutilproduto::PegarValor(QStringLiteral("select count(*) from TMPLCTOGER")).toInt(), 1);
}
