// Scripted entry insertion: argument conversion, one transaction per run, the manual
// cost-centre split and the form's parameter bindings, on both engines.
#include "LctoCtbTeste.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NpqPowerParam_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Woconsts_U.h"
#include "posting/NPowerPInsereLctoCtb_U.h"
#include "posting/VornDMLctoGer_U.h"

#include <functional>

using ProdutoTeste::Exec;

namespace LctoTeste {
namespace {

// A scripted process: its work is whatever the test gives it.
class ProcessoTeste : public TnPowerPInsereLctoCtb
{
public:
    ProcessoTeste()
    {
        npqPowerParam.Add(TnDefParam(QStringLiteral("pCodigoEmpresa"), QStringLiteral("Empresa"), TnTipoParam::Inteiro)
                              .Dicionario(QStringLiteral("CODIGOEMPRESA")));
        npqPowerParam.Add(TnDefParam(QStringLiteral("pValor"), QStringLiteral("Valor"), TnTipoParam::Texto));
        npqPowerParam.Add(TnDefParam(QStringLiteral("pHistorico"), QStringLiteral("Histórico"), TnTipoParam::Inteiro)
                              .Dicionario(QStringLiteral("CODIGOHISTCTB")));
        npqPowerParam.Add(TnDefParam(QStringLiteral("pConta"), QStringLiteral("Conta"), TnTipoParam::Texto)
                              .Dicionario(QStringLiteral("CONTACTB")));
    }
    std::function<void(ProcessoTeste&)> Trabalho;
    void ExecutarInterno() override
    {
        if (Trabalho)
            Trabalho(*this);
    }
    // One entry of company 1 (accounts 4 and 12 by default).
    void Lancar(QVariant data, QVariant valor, QVariant deb = 4, QVariant cred = 12)
    {
        QVariant estab = 1, lote, dcto, origem, hist = 1, complemento = QStringLiteral("SCRIPT");
        InserirLcto(estab, lote, dcto, data, origem, hist, complemento, deb, cred, valor);
    }
};

class PowerPInsereLctoCtbTest : public LctoCtbFixture
{
protected:
    void SetUp() override
    {
        LctoCtbFixture::SetUp();
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDMLctoGer")))
            Nutilform::nRegisterClass(TVornDMLctoGer::InfoClasse());
        SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), 1);
        m_processo = std::make_unique<ProcessoTeste>();
    }
    void TearDown() override
    {
        m_processo.reset();
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDMLctoGer"));
        LctoCtbFixture::TearDown();
    }
    // Runs the process; answers the text of its final dialog.
    QString Executar()
    {
        Dialogos().Responder(0);
        m_processo->Executar();
        return Dialogos().Transcricao().empty() ? QString() : Dialogos().Transcricao().back().texto;
    }
    static int Contar(const char* sql) { return Nutilproduto::PegarLinhas(QString::fromLatin1(sql)).value(0).value(0).toInt(); }

    std::unique_ptr<ProcessoTeste> m_processo;
};

TEST_F(PowerPInsereLctoCtbTest, ConversaoDosArgumentos)
{
    m_processo->npqPowerParam.Param(QStringLiteral("pValor")).SetValue(QStringLiteral("12,34"));
    ProcessoTeste& p = *m_processo;
    struct Caso
    {
        const char* nome;
        std::function<QString()> converter;   // the value as text
        const char* esperado;                 // or the refusal's text
    };
    const QVariant nulo;
    const Caso casos[] = {
        {"inteiro", [&] { return QString::number(p.ConverteParamInteiro(QStringLiteral(" 7 "), "CodigoEstab")); }, "7"},
        {"inteiro nulo", [&] { return QString::number(p.ConverteParamInteiro(nulo, "CodigoLoteCtb")); }, "-1"},
        {"inteiro com fração", [&] { return QString::number(p.ConverteParamInteiro(2.5, "CodigoEstab")); },
         "O parâmetro 'CodigoEstab' não pode ser convertido para inteiro!"},
        {"inteiro em texto", [&] { return QString::number(p.ConverteParamInteiro(QStringLiteral("x"), "CodigoHistCtb")); },
         "O parâmetro 'CodigoHistCtb' não pode ser convertido para inteiro!"},
        {"inteiro grande demais", [&] { return QString::number(p.ConverteParamInteiro(qint64(1) << 40, "CodigoEstab")); },
         "O parâmetro 'CodigoEstab' não pode ser convertido para inteiro!"},
        {"conta de 64 bits", [&] { return QString::number(p.ConverteParamInteiro64(qint64(1) << 40, "ContaCtbDeb")); },
         "1099511627776"},
        {"conta nula", [&] { return QString::number(p.ConverteParamInteiro64(nulo, "ContaCtbCred")); }, "-1"},
        {"conta em texto", [&] { return QString::number(p.ConverteParamInteiro64(QStringLiteral("3a"), "ContaCtbCred")); },
         "O parâmetro 'ContaCtbCred' não pode ser convertido para inteiro!"},
        {"texto nulo", [&] { return p.ConverteParamCaracter(nulo, "ComplHist"); }, ""},
        {"texto de uma lista", [&] { return p.ConverteParamCaracter(QVariantList{1, 2}, "NumeroDcto"); },
         "O parâmetro 'NumeroDcto' não pode ser convertido para caracter!"},
        {"data em texto", [&] { return p.ConverteParamData(QStringLiteral("15/01/2026"), "DataLctoCtb").toString(Qt::ISODate); },
         "2026-01-15"},
        {"data vazia", [&] { return p.ConverteParamData(QString(), "DataLctoCtb").toString(Qt::ISODate); },
         "O parâmetro 'DataLctoCtb' não pode ser convertido para data!"},
        {"data inexistente", [&] { return p.ConverteParamData(QStringLiteral("31/02/2026"), "DataLctoCtb").toString(); },
         "O parâmetro 'DataLctoCtb' não pode ser convertido para data!"},
        {"data nula", [&] { return p.ConverteParamData(nulo, "DataLctoCtb").toString(); },
         "O parâmetro 'DataLctoCtb' não pode ser convertido para data!"},
        {"número brasileiro", [&] { return p.ConverteParamNumerico(QStringLiteral("1.234,5"), "ValorLctoCtb").ToString(2); },
         "1234.50"},
        {"número nulo", [&] { return p.ConverteParamNumerico(nulo, "ValorLctoCtb").ToString(2); }, "0.00"},
        {"número em texto", [&] { return p.ConverteParamNumerico(QStringLiteral("dez"), "ValorLctoCtb").ToString(); },
         "O parâmetro 'ValorLctoCtb' não pode ser convertido para numérico!"},
        {"apelido de parâmetro", [&] { return p.ConverteParamNumerico(QStringLiteral("pValor"), "ValorLctoCtb").ToString(2); },
         "12.34"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString obtido;
        const QString recusa = Recusa([&] { obtido = c.converter(); });
        EXPECT_EQ(recusa.isEmpty() ? obtido : recusa, QString::fromUtf8(c.esperado));
    }
}

TEST_F(PowerPInsereLctoCtbTest, UmaEntradaQueFalhaDesfazORun)
{
    struct Caso
    {
        const char* nome;
        std::vector<std::pair<QVariant, QVariant>> entradas;   // date, value
        int gravados;
        QString dialogo;
    };
    const Caso casos[] = {
        {"todas válidas", {{QStringLiteral("15/01/2026"), QStringLiteral("pValor")}, {QDate(2026, 1, 16), 5}}, 2,
         QStringLiteral("Operação finalizada.")},
        {"a segunda fora do exercício",
         {{QStringLiteral("15/01/2026"), 10}, {QDate(2025, 6, 1), 20}},
         0,
         QStringLiteral("Nenhum lançamento foi feito.\n\nData do lançamento fora do exercício social: 01/01/2026 a 31/12/2026.")},
        {"data que não é data",
         {{QStringLiteral("amanhã"), 10}, {QDate(2026, 1, 16), 20}},
         0,
         QStringLiteral("Nenhum lançamento foi feito.\n\nO parâmetro 'DataLctoCtb' não pode ser convertido para data!")},
    };
    m_processo->npqPowerParam.Param(QStringLiteral("pValor")).SetValue(QStringLiteral("12,34"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("delete from LCTOCTB");
        m_processo->Trabalho = [&](ProcessoTeste& p) {
            for (const auto& [data, valor] : c.entradas)
                p.Lancar(data, valor);
        };
        EXPECT_EQ(Executar(), c.dialogo);
        EXPECT_EQ(Contar("select count(*) from LCTOCTB"), c.gravados);
        if (c.gravados > 0)   // the first value named the parameter holding 12,34
            EXPECT_EQ(Decimal::FromVariant(Nutilproduto::PegarValor(QStringLiteral("select sum(VALORLCTOCTB) from LCTOCTB"), {})),
                      Decimal::FromText(u"17.34"));
    }
}

TEST_F(PowerPInsereLctoCtbTest, RateioManualGravadoComOLancamento)
{
    RateioGerencial();
    struct Caso
    {
        const char* nome;
        std::vector<std::pair<double, double>> rateio;   // cost centre, percent
        QStringList gerencial;                           // "nature:centre:value"
        QString dialogo;
    };
    const Caso casos[] = {
        {"50 e 49 deixam 1,00 sem rateio",
         {{10, 50}, {20, 49}},
         {"-1:10:50,00", "-1:20:49,00", "1:10:50,00", "1:20:49,00"},
         QStringLiteral("Operação finalizada.")},
        {"mais de 100 % recusa todas",
         {{10, 50}, {20, 50.5}},
         {},
         QStringLiteral("Nenhum lançamento foi feito.\n\n") + Woconsts::VornSRatCenCustoValPerc() + u'\n'
             + Woconsts::VornSRatCenCustoValPerc()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("delete from LCTOGER");
        Exec("delete from LCTOCTB");
        m_processo->SetRateioAutomatico(false);
        m_processo->LimparRateio();
        for (const auto& [centro, perc] : c.rateio)
            m_processo->ConfigurarRateio(centro, perc);
        m_processo->Trabalho = [&](ProcessoTeste& p) {
            p.Lancar(QDate(2026, 1, 15), QStringLiteral("100"));
            if (!c.gerencial.isEmpty())
                return;
            p.Lancar(QDate(2026, 1, 15), QStringLiteral("30"));
        };
        EXPECT_EQ(Executar(), c.dialogo);
        QStringList ger;
        for (const QVariantList& l : Nutilproduto::PegarLinhas(QStringLiteral(
                 "select g.NATURLCTOCTB, g.CODIGOCENTROCUSTO, g.VALORLCTOGER from LCTOGER g join LCTOCTB c "
                 "on c.CODIGOEMPRESA = g.CODIGOEMPRESA and c.CHAVELCTOCTB = g.CHAVELCTOCTB "
                 "order by g.NATURLCTOCTB, g.CODIGOCENTROCUSTO")))
            ger << QStringLiteral("%1:%2:%3").arg(l[0].toString(), l[1].toString(),
                                                  FormatFloat(QStringLiteral("0.00"), Decimal::FromVariant(l[2])));
        EXPECT_EQ(ger, c.gerencial);
    }
}

TEST_F(PowerPInsereLctoCtbTest, ParametrosDoFormulario)
{
    m_processo->CriarForm();
    TnpqPowerParam& pq = m_processo->npqPowerParam;
    EXPECT_FALSE(pq.Param(QStringLiteral("pCodigoEmpresa")).Habilitado());
    struct Caso
    {
        const char* alias;
        const char* texto;
        const char* valor;      // value after the change
        const char* exibicao;   // text shown beside it
        const char* recusa;
    };
    const Caso casos[] = {
        {"pHistorico", "1", "1", "ATIVO", ""},
        {"pHistorico", "77", "77", "77", ""},
        {"pConta", "CAIXA", "3", "3", ""},
        {"pConta", "NENHUMA", "NENHUMA", "NENHUMA", "apelido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.alias) + " " + c.texto);
        TnParam& p = pq.Param(QString::fromLatin1(c.alias));
        const QString recusa = Recusa([&] { p.SetValue(QString::fromUtf8(c.texto)); });
        EXPECT_EQ(recusa, *c.recusa ? Woconsts::VornSApelidoInexistente() : QString());
        EXPECT_EQ(p.GetAsString(), QString::fromUtf8(c.valor));
        EXPECT_EQ(p.TextoExibicao(), QString::fromUtf8(c.exibicao));
    }
    // leaving the account shows the synthetic account above it
    Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, TIPOCONTROLECONTABIL) "
         "values (1, 2, 1, '1.1', 'CONTA 2', 'LN')");
    TnParam& conta = pq.Param(QStringLiteral("pConta"));
    conta.SetValue(QStringLiteral("3"));
    conta.Sair();
    EXPECT_EQ(conta.TextoExibicao(), QStringLiteral("2 - CONTA 2"));
}

} // namespace
} // namespace LctoTeste
