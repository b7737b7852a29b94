// Process base: parameters by alias, validation, saved values, actions, progress, parallel run;
// the elapsed-time result text and the generated-text file.
#include "host/core/Excecoes.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NGravarArquivoO_U.h"
#include "host/framework/NMensagem_U.h"
#include "host/framework/NShowTempo_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/testkit/TestKit.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Exercises the process base through a small process with six parameters. Parameters are set by
// alias and validated, then Executar does the work and leaves a value in ResultadoParalelo, which
// a parallel run hands to OnProcessarResultadoParalelo. The fixture supplies the settings folder
// and the class registration that creation by name depends on. Saved parameters outlive a process
// object, so several tests call LimparParamsINI first to start from the defaults. The last test
// stands apart and covers the elapsed-time message and the generated file.
class TTesteDPSaldo : public TnDMPowerParam
{
public:
    TTesteDPSaldo()
    {
        // Validation depends on these declarations: the company is mandatory, the date may be
        // empty, and pObs is needed only while pZerar is 1. The last one is left out of the saved
        // values.
        npqPowerParam.Add({
            TnDefParam("pCodigoEmpresa", "Empresa", TnTipoParam::Inteiro).Requerido(),
            TnDefParam("pDataInicial", "Data Inicial", TnTipoParam::Data, "01/01/2026"),
            TnDefParam("pTipoSaldo", "Tipo", TnTipoParam::Combo, "0").Itens("Societário=0;Fiscal=1"),
            TnDefParam("pZerar", "Zerar", TnTipoParam::SimNao, "0"),
            TnDefParam("pObs", "Observação").RegraRequerido("IGUAL(pZerar, 1)"),
            TnDefParam("pReferReport", "").Oculto().NaoSalvar(),
        });
        Menu.categoria = QStringLiteral("02 Movimentos\\04 Saldos");
        Menu.caption = QStringLiteral("Gerar Saldos");
        Menu.indice = 3;
    }
    void Executar() override
    {
        // The base call comes first because it validates when the caller has not. If it throws
        // EnParam, the counter and the result below stay untouched.
        TnDMPowerParam::Executar();
        ++execucoes;
        // The lower-case alias still finds pCodigoEmpresa. Company 4 gives 40, the value the
        // parallel test expects to receive.
        ResultadoParalelo = npqPowerParam.Param(QStringLiteral("pcodigoempresa")).GetAsInteger() * 10;
        // Only one test adds this action. In the others the call has to pass quietly, or Executar
        // would fail after the work is done.
        npqPowerParam.ExecutarAction(QStringLiteral("actConfigurarCxGrid"));
    }
    void OnProcessarResultadoParalelo(const QVariant& r) override { resultado = r; }
    int execucoes = 0;
    QVariant resultado;
};

class ProcessoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved parameters go under the temporary folder, which is set before a test creates its
        // process.
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-processo"));
        Nutilform::nRegisterClass<TTesteDPSaldo>();
    }
    void TearDown() override
    {
        // Live modules are destroyed while their class is still registered; only then is the class
        // removed.
        Nutilform::DestruirTodosDM();
        Nutilform::nUnRegisterClass<TTesteDPSaldo>();
    }
};

TEST_F(ProcessoTest, ParametrosPorAliasValoresComoTexto)
{
    std::unique_ptr<TTesteDPSaldo> p(Nutilform::CriarDMNovo<TTesteDPSaldo>(QStringLiteral("TTesteDPSaldo")));
    // Values saved by an earlier run could otherwise take the place of defaults such as
    // 01/01/2026, which is checked below.
    p->LimparParamsINI();
    auto& pq = p->npqPowerParam;
    pq.Param(QStringLiteral("PCODIGOEMPRESA")).SetAsInteger(12);
    EXPECT_EQ(pq.Param(QStringLiteral("pCodigoEmpresa")).GetAsString(), QStringLiteral("12"));
    EXPECT_EQ(pq.Param(QStringLiteral("pDataInicial")).GetAsDate(), QDate(2026, 1, 1));
    pq.Param(QStringLiteral("pDataInicial")).SetAsDate(QDate(2026, 3, 9));
    EXPECT_EQ(pq.Param(QStringLiteral("pDataInicial")).GetAsString(), QStringLiteral("09/03/2026"));
    pq.Param(QStringLiteral("pZerar")).SetAsBoolean(true);
    EXPECT_EQ(pq.Param(QStringLiteral("pZerar")).GetAsString(), QStringLiteral("1"));
    EXPECT_EQ(pq.Param(QStringLiteral("pZerar")).TextoExibicao(), QStringLiteral("Sim"));
    pq.Param(QStringLiteral("pTipoSaldo")).SetValue(QStringLiteral("1"));
    EXPECT_EQ(pq.Param(QStringLiteral("pTipoSaldo")).TextoExibicao(), QStringLiteral("Fiscal"));
    // pObs has no value, so the fallback passed as argument comes back.
    EXPECT_EQ(pq.Param(QStringLiteral("pObs")).GetAsInteger(-1), -1);
    // The two lookups differ on an unknown alias: VerificaParametro returns null, while Param
    // throws.
    EXPECT_EQ(pq.VerificaParametro(QStringLiteral("pNaoHa")), nullptr);
    EXPECT_THROW(pq.Param(QStringLiteral("pNaoHa")), Exception);
    EXPECT_EQ(p->FindComponent<TnClientDataSet>(QStringLiteral("nClientDataSet")), p->nClientDataSet.get());
}

// A read-only parameter shows an amount in pt-BR (its dictionary entry's format, else two
// places when it has a fraction) and keeps codes, counts and texts as they are; its value stays.
TEST_F(ProcessoTest, ParametrosSomenteLeituraMostramValoresEmPtBR)
{
    TnpqPowerParam pq;
    pq.Add({TnDefParam("pSoma", "Soma", TnTipoParam::SomenteLeitura).Dicionario("DICVALOR"),
            TnDefParam("pMedia", "Média", TnTipoParam::SomenteLeitura),
            TnDefParam("pConta", "Conta", TnTipoParam::SomenteLeitura),
            TnDefParam("pValor", "Valor", TnTipoParam::Texto)});
    struct Caso
    {
        const char* alias;
        const char* valor;
        const char* mostrado;
    };
    // Traced by rule: 17532.2 has a fraction, so it shows as 17.532,20, while 100000 has none and
    // gets no separators. Zero becomes 0,00 only for pSoma, which has a dictionary entry. "Lote 7"
    // is not a number, and pValor is an ordinary text parameter, so both show unchanged.
    const Caso casos[] = {
        {"pSoma", "17532.2", "17.532,20"}, {"pSoma", "0", "0,00"},         {"pSoma", "", ""},
        {"pMedia", "17532.2", "17.532,20"}, {"pMedia", "-0.5", "-0,50"},   {"pMedia", "Lote 7", "Lote 7"},
        {"pConta", "100000", "100000"},    {"pValor", "17532.2", "17532.2"},
    };
    for (const Caso& c : casos) {
        TnParam& p = pq.Param(QString::fromLatin1(c.alias));
        p.SetValue(QString::fromUtf8(c.valor));
        EXPECT_EQ(p.TextoExibicao(), QString::fromUtf8(c.mostrado)) << c.alias << " " << c.valor;
        // Formatting affects the displayed text only; the stored text keeps its decimal point.
        EXPECT_EQ(p.GetAsString(), QString::fromUtf8(c.valor));
    }
    pq.Param("pMedia").SetAsDecimal(Decimal::FromText(u"231454.4"));
    EXPECT_EQ(pq.Param("pMedia").TextoExibicao(), "231.454,40");
}

// One row of input texts for the four parameters, with the alias that validation should name when
// it refuses them.
struct CasoValidacao
{
    const char* empresa;
    const char* data;
    const char* zerar;
    const char* obs;
    const char* parametroRecusado;   // "" = accepted
};

TEST_F(ProcessoTest, ValidarDadoRecusaComEnParam)
{
    // Each refused row has a single fault: a missing company, a day February lacks, a company that
    // is not a number, or the missing pObs. The last row passes with an empty date because that
    // parameter is not mandatory.
    const CasoValidacao casos[] = {
        {"", "01/01/2026", "0", "", "pCodigoEmpresa"},
        {"1", "31/02/2026", "0", "", "pDataInicial"},
        {"x", "01/01/2026", "0", "", "pCodigoEmpresa"},
        {"1", "01/01/2026", "1", "", "pObs"},      // required by rule
        {"1", "01/01/2026", "1", "texto", ""},
        {"1", "", "0", "", ""},
    };
    for (const auto& c : casos) {
        // A new process for each row keeps values and validation state from carrying over to the
        // next.
        TTesteDPSaldo p;
        auto& pq = p.npqPowerParam;
        pq.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QString::fromUtf8(c.empresa));
        pq.Param(QStringLiteral("pDataInicial")).SetValue(QString::fromUtf8(c.data));
        pq.Param(QStringLiteral("pZerar")).SetValue(QString::fromUtf8(c.zerar));
        pq.Param(QStringLiteral("pObs")).SetValue(QString::fromUtf8(c.obs));
        const QString esperado = QString::fromUtf8(c.parametroRecusado);
        // Both outcomes are checked. Returning normally is right only when no alias is expected,
        // and a thrown EnParam must carry the expected alias, so refusing an acceptable row also
        // fails.
        try {
            p.ValidarDado();
            EXPECT_TRUE(esperado.isEmpty()) << c.empresa << " " << c.data;
        } catch (const EnParam& e) {
            EXPECT_EQ(e.Parametro(), esperado) << c.empresa << " " << c.data;
        }
    }
}

TEST_F(ProcessoTest, ParametrosSalvosSobrevivemAoReinicioLimparParamsINIReinicia)
{
    {
        // The inner block destroys this process before the next is created, so the values found
        // later can only have come from the saved settings.
        std::unique_ptr<TTesteDPSaldo> p(Nutilform::CriarDMNovo<TTesteDPSaldo>(QStringLiteral("TTesteDPSaldo")));
        p->LimparParamsINI();
        p->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetAsInteger(3);
        p->npqPowerParam.Param(QStringLiteral("pTipoSaldo")).SetValue(QStringLiteral("1"));
        p->npqPowerParam.Param(QStringLiteral("pReferReport")).SetValue(QStringLiteral("99"));
        ExecutarProcesso(*p);
        EXPECT_EQ(p->execucoes, 1);
    }
    std::unique_ptr<TTesteDPSaldo> p(Nutilform::CriarDMNovo<TTesteDPSaldo>(QStringLiteral("TTesteDPSaldo")));
    EXPECT_EQ(p->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).GetAsString(), QStringLiteral("3"));
    EXPECT_EQ(p->npqPowerParam.Param(QStringLiteral("pTipoSaldo")).GetAsString(), QStringLiteral("1"));
    EXPECT_TRUE(p->npqPowerParam.Param(QStringLiteral("pReferReport")).IsEmpty());   // never saved
    // Clearing acts in two places: this instance goes back to its defaults, with the type at "0"
    // and no company, and the saved values go too, as the next new instance shows.
    p->LimparParamsINI();
    EXPECT_TRUE(p->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).IsEmpty());
    EXPECT_EQ(p->npqPowerParam.Param(QStringLiteral("pTipoSaldo")).GetAsString(), QStringLiteral("0"));
    std::unique_ptr<TTesteDPSaldo> outro(Nutilform::CriarDMNovo<TTesteDPSaldo>(QStringLiteral("TTesteDPSaldo")));
    EXPECT_TRUE(outro->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).IsEmpty());
}

TEST_F(ProcessoTest, ExecutarValidaQuandoOChamadorNaoValidou)
{
    TTesteDPSaldo p;
    p.LimparParamsINI();
    EXPECT_THROW(p.Executar(), EnParam);          // a headless caller gets the validation
    EXPECT_EQ(p.execucoes, 0);
    p.npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetAsInteger(1);
    p.Validar();
    EXPECT_TRUE(p.Validado());
    p.npqPowerParam.Param(QStringLiteral("pZerar")).SetAsBoolean(true);   // a change forgets it
    EXPECT_FALSE(p.Validado());
    // pZerar is now 1 and pObs is still empty, so the earlier successful validation must not let
    // this run through.
    EXPECT_THROW(p.Executar(), EnParam);          // pObs now required
    p.npqPowerParam.Param(QStringLiteral("pObs")).SetValue(QStringLiteral("x"));
    p.Executar();
    EXPECT_EQ(p.execucoes, 1);
}

TEST_F(ProcessoTest, AcoesObjetosMenuProgressoEParalelo)
{
    TTesteDPSaldo p;
    int configurou = 0;
    p.npqPowerParam.AddAction(QStringLiteral("actConfigurarCxGrid"), [&](TnAction&) { ++configurou; });
    auto lista = std::make_shared<QStringList>(QStringList{QStringLiteral("a")});
    p.npqPowerParam.SetObjeto(QStringLiteral("LstCds"), lista);
    // Object names ignore case. The list returns a plain pointer to the shared object, and asking
    // for the wrong type gives null instead of a bad cast.
    EXPECT_EQ(p.npqPowerParam.Objeto<QStringList>(QStringLiteral("lstcds")), lista.get());
    EXPECT_EQ(p.npqPowerParam.Objeto<int>(QStringLiteral("LstCds")), nullptr);

    p.npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetAsInteger(4);
    // The checks that follow need the run to be complete on return, with the action called and the
    // result already delivered.
    p.ExecutarParalelo();
    EXPECT_EQ(configurou, 1);
    EXPECT_TRUE(p.FinalizouParalelo);
    EXPECT_EQ(p.resultado.toInt(), 40);

    TnActionList menu;
    p.GerarPrincAction(menu, {});
    ASSERT_EQ(menu.Count(), 1);
    // The action's name is "act" followed by the class name, while its category comes from the
    // process's Menu.
    EXPECT_EQ(menu[0]->Name, QStringLiteral("actTTesteDPSaldo"));
    EXPECT_EQ(menu[0]->Category, QStringLiteral("02 Movimentos\\04 Saldos"));

    TnFraProgresso* prog = p.CriarProgresso();
    prog->SetProgressoTotal(10, QStringLiteral("Empresas"));
    // The process advances the same progress object that CriarProgresso returned, so the position
    // moves from 0 to 1.
    p.IncProgressoTotal(QStringLiteral("0001"));
    EXPECT_EQ(prog->Total().posicao, 1);
    EXPECT_FALSE(p.ProcessMessages());
    prog->btnCancelarClick();
    EXPECT_TRUE(p.Cancelado());
    // Company 4 is still set, so validation passes and the run gets far enough to show that the
    // cancel flag was reset.
    p.Executar();
    EXPECT_FALSE(p.Cancelado());   // a new run starts uncancelled

    Nutilform::TnForm* form = p.CriarForm();
    EXPECT_EQ(form->Caption(), QStringLiteral("Gerar Saldos"));
    ASSERT_NE(form->FindAction(QStringLiteral("actExecutar")), nullptr);
}

} // namespace

TEST(ResultadoProcesso, TempoEArquivoGerado)
{
    TnFraListaMensagem lista;
    // The "~" call adds no message of its own, which is why the list holds just one item after
    // both calls.
    Nutilform::ShowTempo(lista, QStringLiteral("~"));
    Nutilform::ShowTempo(lista, QStringLiteral("Concluído"));
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.Itens()[0].tipo, ntmInformacao);
    // Only the text up to the minutes is compared, as the seconds vary. The check holds while the
    // two calls are less than a minute apart.
    EXPECT_TRUE(lista.Itens()[0].mensagem.startsWith(QStringLiteral("Concluído\r\nTempo decorrido: 00:00:")))
        << lista.Itens()[0].mensagem.toStdString();

    // The returned path is the one to open; the name passed in is only a file name.
    const QString caminho = Nutilarquivo::GravarArquivoO(QStringLiteral("teste-comando.sql"), QStringLiteral("select 1"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("select 1"));
    // A name that climbs out of the target folder is refused with an exception.
    EXPECT_THROW(Nutilarquivo::GravarArquivoO(QStringLiteral("../fora.sql"), QStringLiteral("x")), Exception);
}
