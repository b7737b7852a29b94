// Layout import of entries on both engines: one transaction for the file or the valid rows
// with permitted errors, managerial records under their entry (accounts by nature, a repeated
// key updating its row, refused with a refused entry), the automatic split, the parameter
// dialog cancelled, an incompatible entry layout, and the line and field of a failure.
#include "EntryComum.h"
#include "ImportarContabilTeste.h"

#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NMensagem_U.h"

#include <gtest/gtest.h>

using ImportarContabilTeste::Arquivo;
using ProdutoTeste::Exec;

namespace {

// While alive, the database refuses inserts into `tabela` (as a constraint of another module would).
class FalhaInsercao
{
public:
    explicit FalhaInsercao(const char* tabela) : m_tabela(QString::fromLatin1(tabela))
    {
        if (ConexaoHost().EhSQLite()) {
            Exec(QStringLiteral("create trigger %1_FALHA before insert on %1 begin select raise(abort, 'falha injetada'); end")
                     .arg(m_tabela));
            return;
        }
        Exec(QStringLiteral("create or replace function %1_FALHA() returns trigger language plpgsql as $f$ begin "
                            "raise exception 'falha injetada'; end $f$").arg(m_tabela));
        Exec(QStringLiteral("create trigger %1_FALHA before insert on %1 for each row execute function %1_FALHA()").arg(m_tabela));
    }
    ~FalhaInsercao()
    {
        const bool sqlite = ConexaoHost().EhSQLite();
        Exec(QStringLiteral("drop trigger %1_FALHA").arg(m_tabela) + (sqlite ? QString() : QStringLiteral(" on ") + m_tabela));
        if (!sqlite)
            Exec(QStringLiteral("drop function %1_FALHA()").arg(m_tabela));
    }

private:
    QString m_tabela;
};

class ImportarContabilTest : public EntryFixture
{
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        ImportarContabilTeste::EmpresaImportacao();
        SelecaoAtual().Limpar();
    }
    void TearDown() override
    {
        m_processo.reset();
        EntryFixture::TearDown();
    }
    // Runs the import; answers the error it raised ("" when none).
    QString Importar(const char* arquivo, const char* leiauteGer = "ger.nli", const char* gerarGerencial = "0",
                     const char* permitirErros = "0", const char* leiauteLcto = "lcto.nli")
    {
        m_processo.reset(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TVornDPImportarContabil")));
        EXPECT_NE(m_processo, nullptr);
        auto p = [&](const char* alias, const QString& v) { m_processo->npqPowerParam.Param(QString::fromLatin1(alias)).SetValue(v); };
        p("pLeiauteLcto", Arquivo(leiauteLcto));
        p("pLeiauteGer", leiauteGer ? Arquivo(leiauteGer) : QStringLiteral(" "));
        p("pArquivo", Arquivo(arquivo));
        p("pGerarGerencial", QString::fromLatin1(gerarGerencial));
        p("pPermitirErros", QString::fromLatin1(permitirErros));
        QString erro;
        try {
            ExecutarProcesso(*m_processo, false);
        } catch (const Exception& e) {
            erro = e.Message();
        }
        EXPECT_FALSE(ConexaoHost().InTransaction(1));
        return erro;
    }
    // Entries: "complement value" in key order.
    static QStringList Lctos()
    {
        QStringList l;
        for (const QVariantList& r : Nutilproduto::PegarLinhas(
                 QStringLiteral("select COMPLHIST, VALORLCTOCTB, ORIGEMDADO from LCTOCTB where CODIGOEMPRESA = 1 order by CHAVELCTOCTB")))
            l << QStringLiteral("%1 %2 %3").arg(r[0].toString(), Decimal::FromVariant(r[1]).ToString(2), r[2].toString());
        return l;
    }
    // Managerial rows: "entry's complement nature cost-centre account value origin".
    static QStringList Gers()
    {
        QStringList l;
        for (const QVariantList& r : Nutilproduto::PegarLinhas(QStringLiteral(
                 "select L.COMPLHIST, G.NATURLCTOCTB, G.CODIGOCENTROCUSTO, G.CONTACTB, G.VALORLCTOGER, G.ORIGEMDADO "
                 "from LCTOGER G left join LCTOCTB L on L.CODIGOEMPRESA = G.CODIGOEMPRESA and L.CHAVELCTOCTB = G.CHAVELCTOCTB "
                 "where G.CODIGOEMPRESA = 1 order by G.CHAVELCTOCTB, G.NATURLCTOCTB desc, G.CODIGOCENTROCUSTO")))
            l << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(),
                          Decimal::FromVariant(r[4]).ToString(2), r[5].toString());
        return l;
    }
    // Error messages of the list: "Local line".
    QStringList Erros() const
    {
        QStringList l;
        for (const auto& m : m_processo->ListaMensagem().Itens())
            if (m.tipo == ntmErro)
                l << QStringLiteral("%1 %2").arg(m.local).arg(m.linha);
        return l;
    }
    std::unique_ptr<TnDMPowerParam> m_processo;
};

const QStringList kDoisLctos{QStringLiteral("VENDA A VISTA 100.00 3"), QStringLiteral("PAGAMENTO FORNECEDOR 50.00 3")};
// Two managerial records per entry: nature -1 takes the entry's credit account.
const QStringList kQuatroGers{
    QStringLiteral("VENDA A VISTA 1 2 3 100.00 3"), QStringLiteral("VENDA A VISTA -1 3 4 100.00 3"),
    QStringLiteral("PAGAMENTO FORNECEDOR 1 3 4 50.00 3"), QStringLiteral("PAGAMENTO FORNECEDOR -1 2 12 50.00 3")};

TEST_F(ImportarContabilTest, ArquivosImportadosPorInteiroOuNada)
{
    struct Caso
    {
        const char* nome;
        const char* arquivo;
        const char* leiauteGer;   // nullptr: entries only
        const char* erro;         // "" when the file goes in
        QStringList lctos;
        QStringList gers;
    };
    const Caso casos[] = {
        {"só lançamentos", "lctos.txt", nullptr, "", kDoisLctos, {}},
        {"só lançamentos, conta inexistente", "lctos-erro.txt", nullptr, "A conta a débito 999 não existe", {}, {}},
        {"com gerencial", "lctos.txt", "ger.nli", "", kDoisLctos, kQuatroGers},
        {"com gerencial, conta inexistente", "lctos-erro.txt", "ger.nli", "A conta a débito 999 não existe", {}, {}},
        {"chave gerencial repetida", "ger-repetido.txt", "ger.nli", "", {QStringLiteral("VENDA A VISTA 100.00 3")},
         {QStringLiteral("VENDA A VISTA 1 2 3 100.00 3"), QStringLiteral("VENDA A VISTA -1 3 4 100.00 3")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString erro = Importar(c.arquivo, c.leiauteGer);
        EXPECT_TRUE(QString::fromUtf8(c.erro).isEmpty() ? erro.isEmpty() : erro.contains(QString::fromUtf8(c.erro)))
            << erro.toStdString();
        if (*c.erro) {
            EXPECT_TRUE(erro.contains(QStringLiteral("na linha 4"))) << erro.toStdString();
        }
        EXPECT_EQ(Lctos(), c.lctos);
        EXPECT_EQ(Gers(), c.gers);
        Exec("delete from LCTOGER");
        Exec("delete from LCTOCTB");
    }
}

TEST_F(ImportarContabilTest, FalhaNaGravacaoDesfazOArquivoInteiro)
{
    struct Caso { const char* nome; const char* tabela; const char* leiauteGer; };
    const Caso casos[] = {
        {"lançamentos", "LCTOCTB", nullptr},
        {"lançamentos com gerencial", "LCTOCTB", "ger.nli"},
        {"rateios gerenciais", "LCTOGER", "ger.nli"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        {
            FalhaInsercao falha(c.tabela);
            const QString erro = Importar("lctos.txt", c.leiauteGer);
            EXPECT_TRUE(erro.startsWith(QStringLiteral("Problema em gravar ")) || erro.contains(QStringLiteral("falha injetada")))
                << erro.toStdString();
        }
        EXPECT_EQ(Lctos(), QStringList());
        EXPECT_EQ(Gers(), QStringList());
    }
}

TEST_F(ImportarContabilTest, PermitirErrosImportaOsValidosEListaOsRecusados)
{
    // entries only: the refused entry listed with its line
    EXPECT_EQ(Importar("lctos-erro.txt", nullptr, "0", "1"), QString());
    EXPECT_EQ(Lctos(), kDoisLctos);
    EXPECT_EQ(Erros(), QStringList{QStringLiteral("TVornDMLctoCtb 4")});
    Exec("delete from LCTOCTB");

    // with the managerial layout: its managerial records are refused with it, never attached
    // to the entry before it
    EXPECT_EQ(Importar("lctos-erro.txt", "ger.nli", "0", "1"), QString());
    EXPECT_EQ(Lctos(), kDoisLctos);
    EXPECT_EQ(Gers(), kQuatroGers);
    EXPECT_EQ(Erros(), (QStringList{QStringLiteral("TVornDMLctoCtb 4"), QStringLiteral("TVornDMLctoGer 5"),
                                    QStringLiteral("TVornDMLctoGer 6")}));
    EXPECT_EQ(Contar("select count(*) from LCTOGER G where not exists (select 1 from LCTOCTB L where "
                     "L.CODIGOEMPRESA = G.CODIGOEMPRESA and L.CHAVELCTOCTB = G.CHAVELCTOCTB)"), 0);
    Exec("delete from LCTOGER");
    Exec("delete from LCTOCTB");

    // a day whose debits and credits differ refuses the entries: their managerial rows go with them
    EXPECT_EQ(Importar("lctos-diferenca.txt", "ger.nli", "0", "1"), QString());
    EXPECT_EQ(Lctos(), QStringList());
    EXPECT_EQ(Gers(), QStringList());
    EXPECT_EQ(Erros(), (QStringList{QStringLiteral(" 0"), QStringLiteral("TVornDMLctoCtb 3"), QStringLiteral("TVornDMLctoGer 2"),
                                    QStringLiteral("TVornDMLctoGer 3")}));
    EXPECT_TRUE(m_processo->ListaMensagem().Texto().contains(QStringLiteral("Diferença em: 15/01/2026")))
        << m_processo->ListaMensagem().Texto().toStdString();
}

TEST_F(ImportarContabilTest, RateioAutomaticoSoComGerarGerencial)
{
    // "0": only the file's managerial row; "1": the entry register splits the debit too
    EXPECT_EQ(Importar("lctos-rateio.txt", "ger.nli", "0"), QString());
    EXPECT_EQ(Gers(), QStringList{QStringLiteral("VENDA A VISTA -1 3 4 100.00 3")});
    Exec("delete from LCTOGER");
    Exec("delete from LCTOCTB");
    EXPECT_EQ(Importar("lctos-rateio.txt", "ger.nli", "1"), QString());
    EXPECT_EQ(Gers(), (QStringList{QStringLiteral("VENDA A VISTA 1 2 3 60.00 1"), QStringLiteral("VENDA A VISTA 1 3 3 40.00 1"),
                                   QStringLiteral("VENDA A VISTA -1 3 4 100.00 3")}));
    Exec("delete from LCTOGER");
    Exec("delete from LCTOCTB");
    // entries only with "1": split by the register alone
    EXPECT_EQ(Importar("lctos-rateio.txt", nullptr, "1"), QString());
    EXPECT_EQ(Gers(), (QStringList{QStringLiteral("VENDA A VISTA 1 2 3 60.00 1"), QStringLiteral("VENDA A VISTA 1 3 3 40.00 1")}));
}

TEST_F(ImportarContabilTest, RecusasDoLeiauteDoDialogoEDoRegistroGerencial)
{
    // the manager's parameter dialog cancelled: nothing imported
    m_dialogos->SetPolitica(TnDialogosRoteirizados::Politica::Padrao);
    EXPECT_EQ(Importar("lctos.txt", nullptr, "0", "0", "lcto-parametro.nli"), QString());
    EXPECT_EQ(Lctos(), QStringList());
    m_dialogos->ResponderTexto(QStringLiteral("PERGUNTADO"));
    EXPECT_EQ(Importar("lctos.txt", nullptr, "0", "0", "lcto-parametro.nli"), QString());
    EXPECT_EQ(Lctos(), (QStringList{QStringLiteral("PERGUNTADO 100.00 3"), QStringLiteral("PERGUNTADO 50.00 3")}));
    Exec("delete from LCTOCTB");
    m_dialogos->SetPolitica(TnDialogosRoteirizados::Politica::Falhar);

    // an entry layout naming another register
    EXPECT_EQ(Importar("lctos.txt", "ger.nli", "0", "0", "lcto-outro-cadastro.nli"),
              QStringLiteral("O módulo do leiaute contabil não é compativel."));
    // a managerial record that cannot be read: its line and field
    const QString erro = Importar("ger-erro.txt");
    EXPECT_TRUE(erro.contains(QStringLiteral("\n na linha 3"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral(" no campo NATURLCTOCTB"))) << erro.toStdString();
    EXPECT_EQ(Lctos(), QStringList());
    EXPECT_EQ(Gers(), QStringList());
}

} // namespace
