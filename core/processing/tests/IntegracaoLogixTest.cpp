// Logix pipe-file import: the field reader (blank fields, integers written with decimals), the
// history texts joined in file order, and the run posting all or nothing for the company (a side
// letter the engine refuses, an account outside the chart, batches created or given, a confirmed
// cancellation, a missing history file).
#include "IntegracaoFPATeste.h"
#include "SaldosArmazenadosRecalculo.h"

#include "core/processing/VornDMLoteCtb_U.h"
#include "core/processing/VornDPIntegracaoLogix_U.h"
#include "posting/VornDMLctoCtb_U.h"
#include "posting/VornDMLctoGer_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/testkit/TestKit.h"

#include <QDir>
#include <QFile>

using IntegracaoFPATeste::Arquivo;
using IntegracaoFPATeste::Contar;

namespace {

using Pares = std::vector<std::pair<QString, QString>>;

// Company 1 of IntegracaoFPATeste (batches on, chart 1001, 1002, 2001, 3001, description 12),
// with batch 1 already there; the files of arquivos/logix_*.txt:
//   entry 1: 1001 D / 2001 C 100,00 on 15/01/2020, texts "PAGAMENTO DE" + "FORNECEDOR" on both sides
//   entry 2: 1002 D / 2001 C 50,50 on 16/01/2020 (dates "16012020" and "160120"), text "TARIFA"
//            whose entry number is written "2,9"; the credit side's number is "2.0"
class IntegracaoLogix : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        IntegracaoFPATeste::SemearBanco(Con());
        ProdutoTeste::Exec("insert into LOTECTB (CODIGOEMPRESA, CODIGOLOTECTB, DESCRLOTECTB, CODIGOORIGLCTOCTB, "
                           "DATAINICIALLOTECTB, DATAFINALLOTECTB, VALORLOTECTB, SITUACAOLOTECTB) "
                           "values (1, 1, 'ANTERIOR', 'FP', ?, ?, 0, '1')",
                           {QDate(2020, 1, 1), QDate(2020, 1, 31)});
        for (const auto& info : {TVornDMLctoCtb::InfoClasse(), TVornDMLctoGer::InfoClasse()})
            if (!Nutilform::ClasseRegistrada(info.nome))
                Nutilform::nRegisterClass(info);
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDMLoteCtb")))
            Nutilform::nRegisterClass<TVornDMLoteCtb>(QStringLiteral("TVornDMLoteCtb"), Nutilform::TnTipoClasse::Cadastro);
        dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        anteriores = SetDialogos(dialogos);
        pasta = QDir(VornTestKit::PastaTemporaria()).filePath(QStringLiteral("logix"));
        QDir().mkpath(pasta);
    }
    void TearDown() override
    {
        SetDialogos(anteriores);
        for (const char* n : {"TVornDMLctoCtb", "TVornDMLctoGer", "TVornDMLoteCtb"})
            Nutilform::nUnRegisterClass(QString::fromLatin1(n));
        ProdutoTeste::BancoProduto::TearDown();
    }
    // A hand-made entry file of these lines.
    QString Escrever(const char* nome, const QStringList& linhas) const
    {
        const QString caminho = QDir(pasta).filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join(QLatin1Char('\n')).toUtf8());
        return caminho;
    }
    // Runs the import over the files with these parameters; the message tree as text.
    QString Importar(const QString& lctos, const QString& hist, const Pares& outros = {})
    {
        TVornDPIntegracaoLogix dp;
        Pares pares{{"pArquivo", lctos}, {"pArquivoHist", hist}, {"pCodigoEmpresa", "1"}, {"pCodigoEstab", "1"}};
        pares.insert(pares.end(), outros.begin(), outros.end());
        for (const auto& [alias, valor] : pares)
            dp.npqPowerParam.Param(alias).SetValue(valor);
        try {
            ExecutarProcesso(dp, false);
        } catch (const EnParam& e) {
            return QStringLiteral("Parâmetro %1: %2").arg(e.Parametro(), e.Message());
        }
        return dp.Tree().Texto();
    }
    // Posted entries: date|debit|credit|value|description|complement|origin|batch.
    static QString Lctos()
    {
        QStringList r;
        auto cur = ConexaoHost().ExecuteQuery(QStringLiteral(
            "select DATALCTOCTB, CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB, CODIGOHISTCTB, COMPLHIST, CODIGOORIGLCTOCTB, "
            "CODIGOLOTECTB from LCTOCTB where CODIGOEMPRESA = 1 and CODIGOESTAB = 1 order by CHAVELCTOCTB"));
        while (cur->Next()) {
            QStringList c;
            for (int i = 0; i < 8; ++i)
                c << (i == 0   ? Nutilproduto::ParaData(cur->Value(i)).toString(QStringLiteral("dd/MM/yyyy"))
                      : i == 3 ? Decimal::FromVariant(cur->Value(i)).ToString(2)
                               : cur->Value(i).toString().trimmed());
            r << c.join(QLatin1Char('|'));
        }
        return r.join(QLatin1Char('\n'));
    }
    static QString Entradas() { return Arquivo(QStringLiteral("logix_lctos.txt")); }
    static QString Historicos() { return Arquivo(QStringLiteral("logix_hist.txt")); }

    QString pasta;
    std::shared_ptr<TnDialogosRoteirizados> dialogos;
    std::shared_ptr<IDialogos> anteriores;
};

const QString kPostados = QStringLiteral("15/01/2020|1001||100.00|12|PAGAMENTO DE FORNECEDOR||\n"
                                         "15/01/2020||2001|100.00|12|PAGAMENTO DE FORNECEDOR||\n"
                                         "16/01/2020|1002||50.50|0|TARIFA||\n"
                                         "16/01/2020||2001|50.50|0|TARIFA||");

} // namespace

TEST(LeituraLogix, CamposDaLinha)
{
    struct Caso { const char* linha; int quantidade; QStringList campos; };
    const Caso casos[] = {
        {"1|CTB||7", 4, {"1", "CTB", "", "7"}},
        {"1|||||6", 6, {"1", "", "", "", "", "6"}},
        {" a | b ", 4, {"a", "b", "", ""}},
        {"1|2|3|4|5", 3, {"1", "2", "3"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TVornDPIntegracaoLogix::DividirCampos(QString::fromLatin1(c.linha), c.quantidade), c.campos) << c.linha;

    struct Inteiro { const char* texto; qint64 valor; };
    const Inteiro inteiros[] = {{"12", 12}, {"12.5", 12}, {"12,5", 12}, {"\"7\"", 7}, {"", 0}, {"abc", 0}, {"1.2,3", 1}};
    for (const Inteiro& i : inteiros)
        EXPECT_EQ(TVornDPIntegracaoLogix::LerInteiro(QString::fromLatin1(i.texto)), i.valor) << i.texto;
}

TEST_F(IntegracaoLogix, ArquivosPostadosComHistoricosJuntos)
{
    const QString arvore = Importar(Entradas(), Historicos());
    EXPECT_EQ(Lctos(), kPostados) << arvore.toStdString();
    EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(Con()), 0);
}

TEST_F(IntegracaoLogix, RecusasDesfazemAEmpresa)
{
    struct Caso { const char* nome; QStringList linhas; Pares outros; const char* mensagem; };
    const QString credito = QStringLiteral("1|CTB|202001|1|7|1|2001|15/01/2020|10,00|0|0|C");
    const Caso casos[] = {
        // a side letter that is neither debit nor credit reaches the engine with no account
        {"lado.txt", {QStringLiteral("1|CTB|202001|1|7|1|1001|15/01/2020|10,00|0|0|X"), credito}, {},
         "Problemas encontrados: 1"},
        // an entry side outside the chart would leave its day unbalanced
        {"conta.txt", {QStringLiteral("1|CTB|202001|1|7|1|9999|15/01/2020|10,00|0|0|D"), credito}, {},
         "Linha 1: conta contábil não cadastrada no plano da empresa: \"9999\""},
        {"lote.txt", {QStringLiteral("1|CTB|202001|1|7|1|1001|15/01/2020|10,00|0|0|D"), credito},
         {{"pCriarLote", "2"}, {"pCodigoLote", "9"}}, "O lote informado não esta cadastrado!"},
    };
    for (const Caso& c : casos) {
        const QString arvore = Importar(Escrever(c.nome, c.linhas), Arquivo(QStringLiteral("nao-existe.txt")), c.outros);
        EXPECT_TRUE(arvore.contains(QString::fromUtf8(c.mensagem))) << c.nome << "\n" << arvore.toStdString();
        EXPECT_TRUE(arvore.contains(QStringLiteral("Verifique a empresa com problema!"))) << c.nome;
        EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCTOCTB")), 0) << c.nome;
        EXPECT_EQ(Contar(QStringLiteral("select count(*) from LOTECTB")), 1) << c.nome;
    }
    EXPECT_EQ(Importar(Arquivo(QStringLiteral("nao-existe.txt")), Historicos()),
              QStringLiteral("Parâmetro pArquivo: Não foi possível encontrar este arquivo!"));
}

TEST_F(IntegracaoLogix, LoteCriadoOuInformado)
{
    // the file's own batch number (7) is not the entries' batch
    Importar(Entradas(), Historicos(), {{"pCriarLote", "1"}, {"pDescrLote", "LOGIX JANEIRO"}});
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCTOCTB where CODIGOLOTECTB = 2 and CODIGOORIGLCTOCTB = 'IP'")),
              4);
    const QVariantList lote = Nutilproduto::PegarLinha(
        QStringLiteral("select DESCRLOTECTB, CODIGOORIGLCTOCTB, DATAINICIALLOTECTB, DATAFINALLOTECTB, VALORLOTECTB "
                       "from LOTECTB where CODIGOEMPRESA = 1 and CODIGOLOTECTB = 2"));
    ASSERT_EQ(lote.size(), 5);
    EXPECT_EQ(lote[0].toString(), QStringLiteral("LOGIX JANEIRO"));
    EXPECT_EQ(lote[1].toString().trimmed(), QStringLiteral("IP"));
    EXPECT_EQ(Nutilproduto::ParaData(lote[2]), QDate(2020, 1, 15));
    EXPECT_EQ(Nutilproduto::ParaData(lote[3]), QDate(2020, 1, 16));
    EXPECT_EQ(Decimal::FromVariant(lote[4]).ToString(2), QStringLiteral("301.00"));
}

TEST_F(IntegracaoLogix, CancelamentoEHistoricoAusente)
{
    // cancelled at the second step: nothing is posted; declined: the run goes on
    for (const char* resposta : {"Sim", "Não"}) {
        dialogos->Responder(QString::fromUtf8(resposta));
        bool clicou = false;
        const int obs = ObservarProgressos([&clicou](const TnFraProgresso& f) {
            if (!clicou && f.Total().posicao == 2) {
                clicou = true;
                const_cast<TnFraProgresso&>(f).btnCancelarClick();
            }
        });
        const QString arvore = Importar(Entradas(), Historicos());
        DeixarDeObservarProgressos(obs);
        EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCTOCTB")), resposta[0] == 'S' ? 0 : 4)
            << resposta << "\n" << arvore.toStdString();
    }
    ProdutoTeste::Exec("delete from LCTOCTB");
    const QString arvore = Importar(Entradas(), Arquivo(QStringLiteral("nao-existe.txt")));
    EXPECT_EQ(Lctos(), QString(kPostados).replace(QStringLiteral("PAGAMENTO DE FORNECEDOR"), QString())
                           .replace(QStringLiteral("|0|TARIFA"), QStringLiteral("||")))
        << arvore.toStdString();
}
