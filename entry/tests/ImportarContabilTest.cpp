// Layout import of entries on both engines: one transaction for the file or the valid rows
// with permitted errors, managerial records under their entry (accounts by nature, a repeated
// key updating its row, refused with a refused entry), the automatic split, the parameter
// dialog cancelled, an incompatible entry layout, and the line and field of a failure.
#include "EntryComum.h"
#include "ImportarContabilTeste.h"

#include "SaldosArmazenadosRecalculo.h"

#include "host/db/Nutilsequence_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NMensagem_U.h"

#include "host/testkit/TestKit.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using ImportarContabilTeste::Arquivo;
using ProdutoTeste::Exec;

namespace {

// While alive, the database refuses inserts into `tabela` (as a constraint of another module would),
// or only the rows that meet `condicao` (SQL over NEW).
class FalhaInsercao
{
public:
    explicit FalhaInsercao(const char* tabela, const char* condicao = "true") : m_tabela(QString::fromLatin1(tabela))
    {
        const QString c = QString::fromLatin1(condicao);
        if (ConexaoHost().EhSQLite()) {
            Exec(QStringLiteral("create trigger %1_FALHA before insert on %1 when %2 begin select raise(abort, 'falha "
                                "injetada'); end")
                     .arg(m_tabela, c == QLatin1String("true") ? QStringLiteral("1") : c));
            return;
        }
        Exec(QStringLiteral("create or replace function %1_FALHA() returns trigger language plpgsql as $f$ begin "
                            "if %2 then raise exception 'falha injetada'; end if; return new; end $f$").arg(m_tabela, c));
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
        return ImportarDe(Arquivo(arquivo), Arquivo(leiauteLcto), leiauteGer ? Arquivo(leiauteGer) : QStringLiteral(" "),
                          gerarGerencial, permitirErros);
    }
    // The same with the paths of the file and its layouts.
    QString ImportarDe(const QString& arquivo, const QString& leiauteLcto, const QString& leiauteGer,
                       const char* gerarGerencial = "0", const char* permitirErros = "0")
    {
        m_processo.reset(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TVornDPImportarContabil")));
        EXPECT_NE(m_processo, nullptr);
        auto p = [&](const char* alias, const QString& v) { m_processo->npqPowerParam.Param(QString::fromLatin1(alias)).SetValue(v); };
        p("pLeiauteLcto", leiauteLcto);
        p("pLeiauteGer", leiauteGer);
        p("pArquivo", arquivo);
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
    EXPECT_EQ(Erros(), (QStringList{QStringLiteral(" 0"), QStringLiteral("TVornDMLctoCtb 1"), QStringLiteral("TVornDMLctoGer 2"),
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

// Every value a layout sets goes through the rules of a typed value. Line 1 of each file is a good
// entry and line 2 the case: without permitted errors the file is refused naming line 2 and nothing
// is written; with them the good entry goes in and line 2 is listed. The stored balances match the
// entries and the key generator is past every key in LCTOCTB.
TEST_F(ImportarContabilTest, ValoresDoLeiauteComoDigitados)
{
    const QString pasta = QDir(VornTestKit::PastaTemporaria()).filePath(QStringLiteral("ValoresDoLeiauteComoDigitados"));
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    const auto gravar = [&](const char* nome, const QByteArray& conteudo) {
        const QString caminho = QDir(pasta).filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        return caminho;
    };
    // the entry layout with the entry type and the key, and one whose amount has three implied places
    const QByteArray campos = "[leiaute]\nclasse=TVornDMLctoCtb\ndelimitador=;\nidentificador=1,L\n[campos]\n"
                              "CODIGOEMPRESA=2|Inteiro\nCODIGOESTAB=3|Inteiro\nDATALCTOCTB=4|Data|DDMMYYYY\n"
                              "CONTACTBDEB=5|Inteiro\nCONTACTBCRED=6|Inteiro\nCODIGOHISTCTB=8|Inteiro\nCOMPLHIST=9|Texto\n"
                              "TIPOLANCAMENTO=10|Texto\nCHAVELCTOCTB=11|Inteiro\n";
    const QString leiaute = gravar("lcto.nli", campos + "VALORLCTOCTB=7|Numero\n");
    const QString leiaute3 = gravar("lcto3.nli", campos + "VALORLCTOCTB=7|Numero|3\n");
    const QByteArray boa = "L;1;1;15012026;3;4;10,00;1;BOA;;\r\n";
    const QByteArray boa3 = "L;1;1;15012026;3;4;10000;1;BOA;;\r\n";
    struct Caso
    {
        const char* nome;
        QByteArray linha;      // line 2
        const char* erro;      // refusal of line 2 ("" when it goes in)
        const char* lcto2;     // entry of line 2 when it goes in
        bool tresCasas = false;
    };
    const Caso casos[] = {
        {"complemento de 301", "L;1;1;15012026;3;4;1,00;1;" + QByteArray(301, 'x') + ";;\r\n",
         "Complemento aceita no máximo 300 caracteres.", ""},
        {"complemento de 20 milhões", "L;1;1;15012026;3;4;1,00;1;" + QByteArray(20'000'000, 'x') + ";;\r\n",
         "Complemento aceita no máximo 300 caracteres.", ""},
        {"três casas", "L;1;1;15012026;3;4;100,005;1;X;;\r\n",
         "Valor R$: O valor informado tem mais casas decimais que o campo permite.", ""},
        {"três casas implícitas", "L;1;1;15012026;3;4;100005;1;X;;\r\n",
         "Valor R$: O valor informado tem mais casas decimais que o campo permite.", "", true},
        {"fora do limite monetário", "L;1;1;15012026;3;4;70.368.744.177.664,00;1;X;;\r\n", "fora do limite dos valores", ""},
        {"ponto de milhar", "L;1;1;15012026;3;4;1.000;1;MIL;;\r\n", "", "MIL 1000.00 3"},
        {"filial inexistente", "L;1;99;15012026;3;4;1,00;1;X;;\r\n", "Não existe Filial com o código 99", ""},
        {"tipo de lançamento desconhecido", "L;1;1;15012026;3;4;1,00;1;X;XX;\r\n", "\"XX\" não é uma opção de Tipo Lançamento", ""},
        {"chave informada", "L;1;1;15012026;3;4;1,00;1;CHAVE;LN;500\r\n", "", "CHAVE 1.00 3"},
        {"UTF-8 sem marca", "L;1;1;15012026;3;4;1,00;1;MAR\xC3\x87O;;\r\n", "", "MAR\xC3\x87O 1.00 3"},
        {"caractere nulo", QByteArray("L;1;1;15012026;3;4;1,00;1;A") + QByteArray(1, '\0') + "B;;\r\n",
         "Complemento contém um caractere nulo", ""},
        {"recusada pelo banco", "L;1;1;15012026;3;4;1,00;1;RECUSADO;;\r\n", "falha injetada", ""},
    };
    FalhaInsercao falha("LCTOCTB", "new.COMPLHIST = 'RECUSADO'");
    for (const Caso& c : casos) {
        for (const char* permitir : {"0", "1"}) {
            SCOPED_TRACE(std::string(c.nome) + (*permitir == '1' ? ", com erros permitidos" : ""));
            Exec("delete from LCTOGER");
            Exec("delete from LCTOCTB");
            const QString arquivo = gravar("lctos.txt", (c.tresCasas ? boa3 : boa) + c.linha);
            const QString erro = ImportarDe(arquivo, c.tresCasas ? leiaute3 : leiaute, QStringLiteral(" "), "0", permitir);
            QStringList esperados{QStringLiteral("BOA 10.00 3")};
            if (!*c.erro)
                esperados << QString::fromUtf8(c.lcto2);
            if (!*c.erro) {
                EXPECT_EQ(erro, QString());
                EXPECT_EQ(Erros(), QStringList());
            } else if (*permitir == '0') {
                EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro)) && erro.contains(QStringLiteral("\n na linha 2")))
                    << erro.left(500).toStdString();
                esperados.clear();
            } else {
                EXPECT_EQ(erro, QString());
                EXPECT_EQ(Erros(), QStringList{QStringLiteral("TVornDMLctoCtb 2")});
                EXPECT_TRUE(m_processo->ListaMensagem().Texto().contains(QString::fromUtf8(c.erro)))
                    << m_processo->ListaMensagem().Texto().left(500).toStdString();
            }
            // a key drawn at the write comes after the one the file gave
            QStringList lctos = Lctos();
            lctos.sort();
            esperados.sort();
            EXPECT_EQ(lctos, esperados);
            EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(ConexaoHost()), 0);
            const qint64 maior = Contar("select coalesce(max(CHAVELCTOCTB), 0) from LCTOCTB where CODIGOEMPRESA = 1");
            EXPECT_GT(Nutilsequence::ProximaChaveLctoCtb(ConexaoHost(), 1), maior);
        }
    }
}

// A managerial record is set as typed too: its refusal names its line, caption and field.
TEST_F(ImportarContabilTest, RegistroGerencialComoDigitado)
{
    const QString pasta = QDir(VornTestKit::PastaTemporaria()).filePath(QStringLiteral("RegistroGerencialComoDigitado"));
    QDir().mkpath(pasta);
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("lctos.txt"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("L;1;1;15012026;3;4;100,00;1;VENDA A VISTA\r\nG;1;2;100,005\r\nG;-1;3;100,00\r\n");
    }
    const QString erro = ImportarDe(arquivo, Arquivo("lcto.nli"), Arquivo("ger.nli"));
    EXPECT_TRUE(erro.contains(QStringLiteral("Valor R$: O valor informado tem mais casas decimais que o campo permite.\n na "
                                             "linha 2 no campo VALORLCTOGER")))
        << erro.toStdString();
    EXPECT_EQ(Lctos(), QStringList());
    EXPECT_EQ(Gers(), QStringList());
    EXPECT_EQ(ImportarDe(arquivo, Arquivo("lcto.nli"), Arquivo("ger.nli"), "0", "1"), QString());
    EXPECT_EQ(Erros(), QStringList{QStringLiteral("TVornDMLctoGer 2")});
    EXPECT_EQ(Lctos(), QStringList{QStringLiteral("VENDA A VISTA 100.00 3")});
    EXPECT_EQ(Gers(), QStringList{QStringLiteral("VENDA A VISTA -1 3 4 100.00 3")});
    EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(ConexaoHost()), 0);
}

} // namespace
