// Managerial closing: the closing rows of result accounts per branch, cost centre and account by
// the natures of the cost-centre groups, the refusal of a second closing, the cancellation of one
// base date of the company given, the engine's balances after the closing, and the register.
#include "ZeramentoCtbTeste.h"

#include "chart/VornCoreChart_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "core/processing/VornDMZeramentoGer_U.h"
#include "core/processing/VornDPCancelaZeramentoCtb_U.h"
#include "core/processing/VornDPConsultaZeramentosContabeis_U.h"
#include "core/processing/VornDPCancelaZeramentoGer_U.h"
#include "core/processing/VornDPZeramentoLctoGer_U.h"

#include "host/data/Field_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/product/Woconsts_U.h"

namespace {

using namespace ZeramentoCtbTeste;

const QString kZeramento = QStringLiteral("TVornDPZeramentoLctoGer");
const QString kCancela = QStringLiteral("TVornDPCancelaZeramentoGer");
const QString kCadastro = QStringLiteral("TVornDMZeramentoGer");
const QString kJaExiste = QStringLiteral("Já existe um zeramento gerencial para esta Empresa, Filial e Data Base! Faça o "
                                         "cancelamento do zeramento anterior para refazê-lo.");

class ZeramentoGer : public Zeramento
{
protected:
    void SetUp() override
    {
        Zeramento::SetUp();
        BibliotecaVornCoreChart().Iniciar();
        const auto registrar = [](const QString& classe, auto criar, Nutilform::TnTipoClasse tipo) {
            if (!Nutilform::ClasseRegistrada(classe))
                Nutilform::nRegisterClass<std::remove_pointer_t<decltype(criar)>>(classe, tipo);
        };
        registrar(kZeramento, static_cast<TVornDPZeramentoLctoGer*>(nullptr), Nutilform::TnTipoClasse::Processo);
        registrar(kCancela, static_cast<TVornDPCancelaZeramentoGer*>(nullptr), Nutilform::TnTipoClasse::Processo);
        registrar(kCadastro, static_cast<TVornDMZeramentoGer*>(nullptr), Nutilform::TnTipoClasse::Cadastro);
        Empresa(2);
        for (int e : {1, 2}) {
            // groups 1 and 2 balance sheet, 3 and 4 result; 4.1.002 a second expense
            Exec("update CFGPLANOESPEC set TIPOGRUPO1 = 1, TIPOGRUPO2 = 2, TIPOGRUPO3 = 3, TIPOGRUPO4 = 3 where CODIGOEMPRESA = ?",
                 {e});
            Conta(e, 4102, 2, QStringLiteral("4.1.002"));
            // cost centres 1 / 1.01 (debit group) and 2 / 2.01 (credit group)
            QStringList col{"CODIGOEMPRESA"}, marcas{"?"};
            QVariantList val{e};
            for (int g = 1; g <= 9; ++g) {
                col << QStringLiteral("MASCGRUPO%1").arg(g) << QStringLiteral("NATURGRUPO%1").arg(g);
                val << QStringLiteral("9.99.999") << (g == 2 ? -1 : 1);
                marcas << "?" << "?";
            }
            Exec(QStringLiteral("insert into CFGCENTROCUSTO (%1) values (%2)").arg(col.join(','), marcas.join(',')), val);
            for (auto [cc, tipo, classif] : {std::tuple{100, 1, "1"}, {110, 2, "1.01"}, {200, 1, "2"}, {210, 2, "2.01"}})
                Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, CLASSIFCENTROCUSTO, "
                     "DESCRCENTROCUSTO) values (?, ?, ?, ?, ?)",
                     {e, cc, tipo, QString::fromLatin1(classif), QStringLiteral("CC %1").arg(cc)});
        }
    }
    void TearDown() override
    {
        Nutilform::DestruirTodosDM();
        BibliotecaVornCoreChart().Finalizar();
        Zeramento::TearDown();
    }
    // An entry with its managerial split on one cost centre.
    void LancarGer(int e, int estab, qint64 deb, qint64 cred, qint64 centro, const char* valor)
    {
        const qint64 chave = Nutilsequence::ProximaChaveLctoCtb(Con(), e);
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, CONTACTBDEB, "
             "CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) values (?, ?, ?, ?, 'LN', ?, ?, ?, ?, 2, 'AA')",
             {e, chave, estab, kJun, deb, cred, Dec(valor).ToVariant(), QDateTime(QDate(2026, 1, 1), QTime(8, 0))});
        // the side of the result account carries the split
        const bool debito = deb >= 3000;
        Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
             "VALORLCTOGER, ORIGEMDADO) values (?, ?, ?, ?, ?, ?, ?, 2)",
             {e, chave, debito ? 1 : -1, centro, debito ? deb : cred, kJun, Dec(valor).ToVariant()});
    }
    void Movimento(int e)
    {
        LancarGer(e, 1, 4101, 101, 110, "300.00");   // expense, debit-nature centre: 300 debit
        LancarGer(e, 1, 101, 4102, 110, "50.00");    // expense credited: -50
        LancarGer(e, 2, 101, 3101, 210, "1000.00");  // revenue, credit-nature centre
        LancarGer(e, 2, 101, 201, 110, "77.00");     // balance-sheet accounts only: no closing row
        Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
             "VALORLCTOGER, ORIGEMDADO) select CODIGOEMPRESA, CHAVELCTOCTB, 1, 110, 101, DATALCTOCTB, 77, 2 from LCTOCTB "
             "where CODIGOEMPRESA = ? and CONTACTBCRED = 201",
             {e});
    }
    // The process as the host runs it: the refusal, its message list.
    QString Rodar(const QString& classe, const std::vector<std::pair<const char*, QString>>& params, QString* lista = nullptr)
    {
        auto* dp = Nutilform::CriarDMNovo<TnDMPowerParam>(classe);
        std::unique_ptr<TnDM> dono(dp);
        dp->npqPowerParam.Param(QStringLiteral("pDataBase")).SetValue(QStringLiteral("31/12/2026"));
        for (const auto& [a, v] : params)
            dp->npqPowerParam.Param(QLatin1String(a)).SetValue(v);
        const QString erro = ProdutoTeste::ErroDe([&] { ExecutarProcesso(*dp, false); });
        if (lista)
            *lista = dp->ListaMensagem().Texto();
        EXPECT_FALSE(Con().InTransaction(1));
        return erro;
    }
    // "company branch centre account nature value origin" of the closing rows.
    QStringList Linhas(const char* tabela = "ZERAMENTOGER")
    {
        QStringList r;
        const bool moeda = QByteArray(tabela) == "ZERAMENTOGERMOEDA";
        const auto c = Con().ExecuteQuery(
            QStringLiteral("select CODIGOEMPRESA, CODIGOESTAB, CODIGOCENTROCUSTO, CONTACTB, NATURLCTOGER, VALORZERAGER, %1, "
                           "DATAZERAGER from %2 order by CODIGOEMPRESA, CODIGOESTAB, DATAZERAGER, CODIGOCENTROCUSTO, CONTACTB")
                .arg(moeda ? QStringLiteral("0") : QStringLiteral("ORIGEMDADO"), QLatin1String(tabela)));
        while (c->Next())
            r << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                     .arg(c->Value(0).toString(), c->Value(1).toString(), c->Value(2).toString(), c->Value(3).toString(),
                          c->Value(4).toString(), Decimal::FromVariant(c->Value(5)).ToString(2), c->Value(6).toString(),
                          Nutilproduto::ParaData(c->Value(7)).toString(QStringLiteral("yyyy")));
        return r;
    }
    // Detail balances of the managerial engine on a date: "branch centre account" -> balance.
    QMap<QString, QString> SaldosGer(int e, const QDate& d)
    {
        QMap<QString, QString> r;
        auto dp = std::unique_ptr<TnDMPowerParam>(
            Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TVornDPGerarSaldoGerIndividual")));
        for (const auto& [a, v] : std::vector<std::pair<const char*, QString>>{
                 {"pCodigoEmpresa", QString::number(e)}, {"pDataInicial", d.toString("dd/MM/yyyy")},
                 {"pDataFinal", d.toString("dd/MM/yyyy")}, {"pRelacionarEstab", "1"}, {"pConsiderarFiltroLctoCtb", "0"}})
            dp->npqPowerParam.Param(QLatin1String(a)).SetValue(v);
        dp->Executar();
        TnClientDataSet& ds = *dp->nClientDataSet;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            if (ds.FieldByName("CODIGOESTAB")->AsInteger() == 0 || ds.FieldByName("CODIGOCENTROCUSTO")->IsNull()
                || ds.FieldByName("CONTACTB")->IsNull())
                continue;
            r.insert(QStringLiteral("%1 %2 %3")
                         .arg(ds.FieldByName("CODIGOESTAB")->AsInteger())
                         .arg(qRound64(ds.FieldByName("CODIGOCENTROCUSTO")->AsFloat()))
                         .arg(qRound64(ds.FieldByName("CONTACTB")->AsFloat())),
                     ds.FieldByName("SALDOATUAL")->AsDecimal().ToString(2));
        }
        return r;
    }
};

TEST(AcoesZeramento, MenuDosUtilitariosEDaConsulta)
{
    const struct { std::function<TnDM*()> criar; const char* acao; const char* categoria; const char* caption; bool direito; } casos[] = {
        {[] { return new TVornDPCancelaZeramentoCtb; }, "actTVornDPCancelaZeramentoCtb", "05 Utilitários\\105 Zeramento",
         "Cancelar Zeramento dos Saldos Contábeis", true},
        {[] { return new TVornDPZeramentoLctoGer; }, "actTVornDPZeramentoLctoGer", "05 Utilitários\\105 Zeramento",
         "Zeramento dos Saldos Gerenciais", true},
        {[] { return new TVornDPCancelaZeramentoGer; }, "actTVornDPCancelaZeramentoGer", "05 Utilitários\\105 Zeramento",
         "Cancelar Zeramento dos Saldos Gerenciais", true},
        {[] { return new TVornDPConsultaZeramentosContabeis; }, "actTVornDPConsultaZeramentosContabeis", "03 Consultas",
         "Zeramento Contábil", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.acao);
        std::unique_ptr<TnDM> dm(c.criar());
        TnActionList acoes;
        dm->GerarPrincAction(acoes, {});
        ASSERT_EQ(acoes.Count(), 1);
        EXPECT_EQ(acoes[0]->Name, QString::fromLatin1(c.acao));
        EXPECT_EQ(acoes[0]->Category, QString::fromUtf8(c.categoria));
        EXPECT_EQ(acoes[0]->Caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(acoes[0]->ControlaDireito, c.direito);
    }
}

TEST(NaturezaZeramentoGer, LadoOpostoDoSaldoPeloGrupo)
{
    const struct { int grupo; const char* saldo; int natureza; const char* valor; } casos[] = {
        {1, "300.00", -1, "300.00"}, {1, "-50.00", 1, "50.00"}, {-1, "1000.00", 1, "1000.00"}, {-1, "-7.10", -1, "7.10"},
        {1, "0.00", -1, "0.00"},
    };
    for (const auto& c : casos) {
        const auto [natureza, valor] = TVornDPZeramentoLctoGer::NaturezaValor(c.grupo, Dec(c.saldo));
        EXPECT_EQ(natureza, c.natureza) << c.saldo;
        EXPECT_EQ(valor, Dec(c.valor)) << c.saldo;
    }
}

TEST_F(ZeramentoGer, LinhasDasContasDeResultadoZeramOSaldoGerencial)
{
    Movimento(1);
    const auto antes = SaldosGer(1, kBase);
    ASSERT_EQ(antes.value("1 110 4101"), "300.00");
    ASSERT_EQ(antes.value("1 110 4102"), "-50.00");
    QString lista;
    ASSERT_EQ(Rodar(kZeramento, {{"pCodigoEmpresa", "1"}}, &lista), QString());
    EXPECT_TRUE(lista.contains(QStringLiteral("Processo concluído! Registros inseridos na tabela de zeramento: 3"))) << lista;
    // revenue in a credit-nature centre: the credit balance is zeroed by a debit
    EXPECT_EQ(Linhas(), (QStringList{"1 1 110 4101 -1 300.00 1 2026", "1 1 110 4102 1 50.00 1 2026",
                                     "1 2 210 3101 1 " + antes.value("2 210 3101") + " 1 2026"}));
    EXPECT_EQ(antes.value("2 210 3101"), "1000.00");
    // the engine's balances of the closed accounts are zero on the base date and after it
    for (const QDate& d : {kBase, kBase.addDays(1)}) {
        const auto depois = SaldosGer(1, d);
        for (const char* chave : {"1 110 4101", "1 110 4102", "2 210 3101"})
            EXPECT_EQ(depois.value(chave), "0.00") << chave << " " << d.toString().toStdString();
        EXPECT_EQ(depois.value("2 110 201"), antes.value("2 110 201"));
    }
    // a second closing of the company and date is refused, for one of its branches too
    EXPECT_EQ(Rodar(kZeramento, {{"pCodigoEmpresa", "1"}}), kJaExiste);
    EXPECT_EQ(Rodar(kZeramento, {{"pCodigoEmpresa", "1"}, {"pCodigoEstab", "2"}}), kJaExiste);
    // another company is not concerned
    Movimento(2);
    EXPECT_EQ(Rodar(kZeramento, {{"pCodigoEmpresa", "2"}, {"pCodigoEstab", "1"}}), QString());
    EXPECT_EQ(Linhas().filter(QRegularExpression("^2 ")).size(), 2);
}

TEST_F(ZeramentoGer, CancelamentoSoDaDataBaseDaEmpresaInformada)
{
    Movimento(1);
    Movimento(2);
    for (const char* e : {"1", "2"})
        ASSERT_EQ(Rodar(kZeramento, {{"pCodigoEmpresa", e}}), QString());
    // a closing of the next year
    Exec("insert into ZERAMENTOGER (CODIGOEMPRESA, CODIGOESTAB, DATAZERAGER, CODIGOCENTROCUSTO, CONTACTB, NATURLCTOGER, "
         "VALORZERAGER, ORIGEMDADO) values (1, 1, ?, 110, 4101, -1, 10, 1)",
         {QDate(2027, 12, 31)});
    // the company given, not the active one
    SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QStringLiteral("2"));
    QString lista;
    ASSERT_EQ(Rodar(kCancela, {{"pCodigoEmpresa", "1"}}, &lista), QString());
    EXPECT_TRUE(lista.contains(QStringLiteral("Operação concluída!"))) << lista;
    EXPECT_EQ(Linhas().filter(QRegularExpression("^1 ")), QStringList{"1 1 110 4101 -1 10.00 1 2027"});
    EXPECT_EQ(Linhas().filter(QRegularExpression("^2 ")).size(), 3);
    // accepted again after the cancellation
    EXPECT_EQ(Rodar(kZeramento, {{"pCodigoEmpresa", "1"}}), QString());
    EXPECT_EQ(Linhas().filter(QRegularExpression("^1 .* 2026$")).size(), 3);
    // without a company: the active one; branches given: only theirs
    ASSERT_EQ(Rodar(kCancela, {{"pCodigoEstab", "2"}}), QString());
    EXPECT_EQ(Linhas().filter(QRegularExpression("^2 ")), QStringList{"2 1 110 4101 -1 300.00 1 2026"} + QStringList{"2 1 110 4102 1 50.00 1 2026"});
    // a base date outside the fiscal year
    EXPECT_EQ(Rodar(kCancela, {{"pDataBase", "31/12/2027"}}), Woconsts::VornSDataBaseFinInvalida());
    EXPECT_EQ(Rodar(kZeramento, {{"pCodigoEmpresa", "1"}, {"pDataBase", "31/12/2025"}}), Woconsts::VornSDataBaseIniInvalida());
}

TEST_F(ZeramentoGer, MoedaFuncionalPorFilialOptante)
{
    Movimento(1);
    // without an option: refused in the message list, nothing written
    QString lista;
    ASSERT_EQ(Rodar(kZeramento, {{"pCodigoEmpresa", "1"}, {"pMoedaFuncional", "1"}}, &lista), QString());
    EXPECT_TRUE(lista.contains(QStringLiteral("Não foi possivel efetuar o zeramento! A empresa/filial não é optante pela moeda "
                                              "funcional no período! Verifique a opção: ")))
        << lista;
    EXPECT_TRUE(Linhas("ZERAMENTOGERMOEDA").isEmpty());
    // branch 2 opts: its rows go to the currency table, in that currency's managerial values
    Exec("insert into OPCAOMOEDAFUNCIONAL (CODIGOEMPRESA, CODIGOESTAB, DATAINICIAL, CODIGOMOEDA) values (1, 2, ?, 220)",
         {QDate(2026, 1, 1)});
    Exec("update LCTOGER set VALORLCTOGERMOEDA = VALORLCTOGER / 5 where CODIGOEMPRESA = 1");
    ASSERT_EQ(Rodar(kZeramento, {{"pCodigoEmpresa", "1"}, {"pMoedaFuncional", "1"}}, &lista), QString());
    EXPECT_EQ(Linhas("ZERAMENTOGERMOEDA"), QStringList{"1 2 210 3101 1 200.00 0 2026"}) << lista;
    EXPECT_TRUE(Linhas().isEmpty());
    EXPECT_EQ(Rodar(kZeramento, {{"pCodigoEmpresa", "1"}, {"pMoedaFuncional", "1"}}), kJaExiste);
    SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QStringLiteral("1"));
    ASSERT_EQ(Rodar(kCancela, {{"pMoedaFuncional", "1"}}), QString());
    EXPECT_TRUE(Linhas("ZERAMENTOGERMOEDA").isEmpty());
}

TEST_F(ZeramentoGer, CadastroRecusaValorZeroEImportadoTemOrigem3)
{
    std::unique_ptr<TVornDMZeramentoGer> dm(Nutilform::CriarDMNovo<TVornDMZeramentoGer>(kCadastro));
    EXPECT_EQ(dm->PegarTipoObjeto(), 1);
    EXPECT_EQ(dm->ChavePrimaria(), "CODIGOEMPRESA;CODIGOESTAB;DATAZERAGER;CODIGOCENTROCUSTO;CONTACTB");
    TnActionList acoes;
    dm->GerarPrincAction(acoes, {});
    TnAction* acao = acoes.Find(QStringLiteral("actTVornDMZeramentoGer"));
    ASSERT_TRUE(acao);
    EXPECT_EQ(acao->Caption, "Zeramento dos Saldos Gerenciais - Importador Padrão");
    EXPECT_FALSE(acao->CriarMenu);
    const auto gravar = [](TVornDMZeramentoGer& cad, qint64 conta, const char* valor, QString* campo = nullptr) {
        TnClientDataSet* ds = cad.nClientDataSet.get();
        ds->Append();
        ds->FieldByName("CODIGOEMPRESA")->SetValue(1);
        ds->FieldByName("CODIGOESTAB")->SetValue(1);
        ds->FieldByName("DATAZERAGER")->SetValue(kBase);
        ds->FieldByName("CODIGOCENTROCUSTO")->SetValue(110);
        ds->FieldByName("CONTACTB")->SetValue(conta);
        ds->FieldByName("NATURLCTOGER")->SetValue(-1);
        ds->FieldByName("VALORZERAGER")->SetValue(Dec(valor));
        const QString erro = ProdutoTeste::ErroDe([&] { ds->Post(); cad.ApplyUpdates(0); }, campo);
        if (!erro.isEmpty())
            ds->Cancel();
        return erro;
    };
    dm->ConfigurarSemTela();
    dm->Abrir();
    QString campo;
    EXPECT_EQ(gravar(*dm, 4101, "0.00", &campo), Woconsts::VornSValorZeramentoGerInvalido());
    EXPECT_EQ(campo, "VALORZERAGER");
    ASSERT_EQ(gravar(*dm, 4101, "12.50"), QString());
    std::unique_ptr<TVornDMZeramentoGer> imp(Nutilform::CriarDMNovo<TVornDMZeramentoGer>(kCadastro));
    imp->ConfigurarSemTela();
    imp->SetImportacao(true);
    imp->Abrir();
    ASSERT_EQ(gravar(*imp, 4102, "3.00"), QString());
    EXPECT_EQ(Linhas(), (QStringList{"1 1 110 4101 -1 12.50 2 2026", "1 1 110 4102 -1 3.00 3 2026"}));
    // the table holds the rule too
    EXPECT_FALSE(ProdutoTeste::ErroDe([] {
                     Exec("insert into ZERAMENTOGER (CODIGOEMPRESA, CODIGOESTAB, DATAZERAGER, CODIGOCENTROCUSTO, CONTACTB, "
                          "NATURLCTOGER, VALORZERAGER, ORIGEMDADO) values (1, 2, ?, 110, 4101, -1, 0, 1)",
                          {kBase});
                 }).isEmpty());
}

} // namespace
