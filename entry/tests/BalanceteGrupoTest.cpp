// Group trial balance: a group of three companies with two elimination records; the rows the
// options keep, the elimination columns of the group's dataset and the failures of a run.
#include "EntryComum.h"

#include "entry/consolidation/VornDPGrupoEmpresaConsultaBalancete_U.h"
#include "host/core/Decimal.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NEstilo_U.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

const QString kConsulta = QStringLiteral("TVornDPGrupoEmpConsultaBalancete");
const QString kConsolidado = QStringLiteral("TVornDPGerarSaldoPlanoConsolidado");

// A row of a result: the current balance and the three elimination cells ("-" when null).
struct Linha
{
    QString tipo, atual, elimD, elimC, ajustado;
    bool operator==(const Linha&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Linha& l)
{
    return os << l.tipo.toStdString() << ' ' << l.atual.toStdString() << ' ' << l.elimD.toStdString() << ' '
              << l.elimC.toStdString() << ' ' << l.ajustado.toStdString();
}

class BalanceteGrupo : public EntryFixture
{
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        PlanoGrupo(1);
        // 1.1.02 and 2.2 hold the intercompany balances; 4.1 never moves
        struct { qint64 conta; int tipo; const char* classif; } contas[] = {
            {1, 1, "1"}, {11, 1, "1.1"}, {111, 2, "1.1.01"}, {112, 2, "1.1.02"}, {2, 1, "2"}, {21, 2, "2.1"},
            {22, 2, "2.2"}, {3, 1, "3"}, {31, 2, "3.1"}, {32, 1, "3.2"}, {321, 2, "3.2.01"}, {4, 1, "4"}, {41, 2, "4.1"}};
        for (const auto& c : contas)
            ProdutoTeste::Exec("insert into PLANOGRUPOEMPRESACONTAS (CODIGOPLANOGRUPOEMP, CODIGOCONTAGRUPOEMP, TIPOCONTA, "
                               "CLASSIFCONTA, DESCRCONTA) values (1, ?, ?, ?, ?)",
                               {c.conta, c.tipo, QString::fromLatin1(c.classif), QStringLiteral("Grupo ") + c.classif});
        Grupo(1, QStringLiteral("Holding"), 1);
        for (int e = 1; e <= 3; ++e) {
            struct { qint64 conta; int tipo; const char* classif; qint64 grupo; } plano[] = {
                {1, 1, "1", 0}, {11, 1, "1.1", 0}, {1101, 2, "1.1.01", 111}, {1102, 2, "1.1.02", 112},
                {2, 1, "2", 0}, {201, 2, "2.1", 21}, {202, 2, "2.2", 22}, {3, 1, "3", 0}, {301, 2, "3.1", 31},
                {32, 1, "3.2", 0}, {3201, 2, "3.2.01", 321}, {4, 1, "4", 0}, {401, 2, "4.1", 41}};
            for (const auto& c : plano) {
                ProdutoTeste::Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
                                   "values (?, ?, ?, ?, ?)",
                                   {e, c.conta, c.tipo, QString::fromLatin1(c.classif), QStringLiteral("Conta ") + c.classif});
                if (c.grupo)
                    ProdutoTeste::Exec("insert into PLANOGRUPOEMPRELACESPEC (CODIGOEMPRESA, CONTACTB, CODIGOPLANOGRUPOEMP, "
                                       "CODIGOCONTAGRUPOEMP) values (?, ?, 1, ?)",
                                       {e, c.conta, c.grupo});
            }
            Membro(1, e, QDate(2020, 1, 1), QDate(), e == 1 ? 0 : 1);
        }
        Lancar(1, 1101, 301, "1000.00");
        Lancar(1, 1102, 301, "300.00");    // company 1 lends 300 to company 2
        Lancar(2, 1101, 202, "300.00");
        Lancar(3, 202, 1101, "50.00");     // company 3's intercompany account ends on the debit side
        Lancar(3, 3201, 201, "80.00");
        // holder 1.1.02 against company 2's 2.2; holder 2.2 (also a counterpart) against company 3's 2.2
        Eliminacao(1, QDate(2026, 12, 31), 1, 112, 2, 22);
        Eliminacao(2, QDate(2026, 6, 30), 2, 22, 3, 22);
    }

    void Lancar(int empresa, qint64 deb, qint64 cred, const char* valor)
    {
        const QDate data(2026, 3, 10);
        ProdutoTeste::Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, "
                           "CONTACTBCRED, CODIGOHISTCTB, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) "
                           "values (?, ?, 1, ?, ?, ?, 1, ?, ?, 2, 'AA')",
                           {empresa, ++m_chave, data, deb, cred, Decimal::FromText(QString::fromLatin1(valor)),
                            QDateTime(data, QTime(9, 0))});
    }
    static void Eliminacao(int seq, const QDate& competencia, int detentora, qint64 contaDetentora, int contraparte,
                           qint64 contaContraparte)
    {
        ProdutoTeste::Exec("insert into VALORELIMINADOEMPDETENTORA (SEQUENCIA, COMPETENCIA, CODIGORELACAOEMP, EMPRESADETENTORA, "
                           "CODIGOPLANOGRUPOEMP, CONTADETENTORA) values (?, ?, 1, ?, 1, ?)",
                           {seq, competencia, detentora, contaDetentora});
        ProdutoTeste::Exec("insert into VALORELIMINADOEMPCONTRAPARTE (SEQUENCIA, CODIGOPLANOGRUPOEMP, EMPRESACONTRAPARTE, "
                           "CONTACONTRAPARTE) values (?, 1, ?, ?)",
                           {seq, contraparte, contaContraparte});
    }

    std::unique_ptr<TVornDPGrupoEmpConsultaBalancete> Executar(const QVariantMap& extra = {})
    {
        std::unique_ptr<TVornDPGrupoEmpConsultaBalancete> dp(Nutilform::CriarDMNovo<TVornDPGrupoEmpConsultaBalancete>(kConsulta));
        TnpqPowerParam& p = dp->npqPowerParam;
        p.Param(QStringLiteral("pGrupoEmpresarial")).SetAsString(QStringLiteral("1"));
        p.Param(QStringLiteral("pDataInicial")).SetAsString(QStringLiteral("01/01/2026"));
        p.Param(QStringLiteral("pDataFinal")).SetAsString(QStringLiteral("31/12/2026"));
        p.Param(QStringLiteral("pExibirValoresEliminacao")).SetAsString(QStringLiteral("1"));
        for (auto it = extra.begin(); it != extra.end(); ++it)
            p.Param(it.key()).SetAsString(it.value().toString());
        dp->Executar();
        return dp;
    }
    static QString Celula(TnClientDataSet& ds, const char* campo)
    {
        TField* f = ds.FieldByName(QLatin1String(campo));
        return f->IsNull() ? QStringLiteral("-") : f->AsDecimal().ToString(2);
    }
    // Classification -> row.
    static QMap<QString, Linha> Ler(TnClientDataSet* ds)
    {
        QMap<QString, Linha> l;
        if (!ds)
            return l;
        for (ds->First(); !ds->Eof(); ds->Next())
            l.insert(ds->FieldByName(QStringLiteral("ClassifConta"))->AsString().trimmed(),
                     {ds->FieldByName(QStringLiteral("TipoConta"))->AsString(), Celula(*ds, "SaldoAtual"),
                      Celula(*ds, "ValoresEliminacaoD"), Celula(*ds, "ValoresEliminacaoC"), Celula(*ds, "SaldoAjustado")});
        return l;
    }
    static TnClientDataSet* Empresa(TVornDPGrupoEmpConsultaBalancete& dp, const char* codigo)
    {
        auto* lista = dp.npqPowerParam.Objeto<TnDicionarioDataSet>(QStringLiteral("LstPlanoBalancete"));
        return lista ? lista->Find(QString::fromLatin1(codigo)) : nullptr;
    }
    static bool EliminacoesVisiveis(TnClientDataSet& ds)
    {
        return ds.FieldByName(QStringLiteral("ValoresEliminacaoD"))->Visible
               && ds.FieldByName(QStringLiteral("ValoresEliminacaoC"))->Visible
               && ds.FieldByName(QStringLiteral("SaldoAjustado"))->Visible;
    }
    qint64 m_chave = 0;
};

TEST_F(BalanceteGrupo, EliminacoesSoNoGrupoEPeloSaldoLiquido)
{
    auto dp = Executar({{QStringLiteral("pDetalharPorEmpresa"), QStringLiteral("1")}});
    ASSERT_FALSE(dp->TeveErro()) << dp->Tree().Texto().toStdString();
    TnClientDataSet* grupo = Empresa(*dp, "0");
    ASSERT_NE(grupo, nullptr);
    const QMap<QString, Linha> g = Ler(grupo);
    // 1.1.02 (debit): company 2's 300 on the credit side; 2.2 (credit) is a holder, so the holder
    // list alone gives company 3's net balance -50 (the counterpart list would add 300 to it);
    // accounts without an elimination keep their balance
    const struct { const char* classif; Linha linha; } casos[] = {
        {"1", {"S", "1550.00", "0.00", "0.00", "1550.00"}},
        {"1.1.01", {"A", "1250.00", "0.00", "0.00", "1250.00"}},
        {"1.1.02", {"A", "300.00", "0.00", "300.00", "0.00"}},
        {"2.1", {"A", "80.00", "0.00", "0.00", "80.00"}},
        {"2.2", {"A", "250.00", "-50.00", "0.00", "300.00"}},
        {"3.1", {"A", "-1300.00", "0.00", "0.00", "-1300.00"}},
        {"3.2.01", {"A", "80.00", "0.00", "0.00", "80.00"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(g.value(QString::fromLatin1(c.classif)), c.linha) << c.classif;
    EXPECT_TRUE(EliminacoesVisiveis(*grupo));
    // the published dataset holds the group's rows
    EXPECT_EQ(Ler(dp->nClientDataSet.get()), g);
    EXPECT_EQ(dp->npqPowerParam.Objeto<TnClientDataSet>(QStringLiteral("dataset")), dp->nClientDataSet.get());
    for (const char* empresa : {"1", "2", "3"}) {
        TnClientDataSet* ds = Empresa(*dp, empresa);
        ASSERT_NE(ds, nullptr) << empresa;
        EXPECT_FALSE(EliminacoesVisiveis(*ds)) << empresa;
        for (const Linha& l : Ler(ds))
            EXPECT_TRUE(l.elimD == "-" && l.elimC == "-" && l.ajustado == "-") << empresa;
    }
    EXPECT_EQ(Ler(Empresa(*dp, "2")).value(QStringLiteral("2.2")).atual, QStringLiteral("300.00"));
}

TEST_F(BalanceteGrupo, OpcoesDaConsulta)
{
    const struct { const char* caso; QVariantMap params; QStringList contas; bool eliminacoes; } casos[] = {
        {"sem saldo fora", {}, {"1", "1.1", "1.1.01", "1.1.02", "2", "2.1", "2.2", "3", "3.1", "3.2", "3.2.01"}, true},
        {"sem saldo dentro", {{"pImprimirContaSemSaldo", "1"}},
         {"1", "1.1", "1.1.01", "1.1.02", "2", "2.1", "2.2", "3", "3.1", "3.2", "3.2.01", "4", "4.1"}, true},
        {"incluir e omitir", {{"pIncluirGrupo", " '1';'3' "}, {"pOmitirGrupo", "'3.2'"}}, {"1", "1.1", "1.1.01", "1.1.02", "3", "3.1"}, true},
        {"uma empresa", {{"pEmpresaBalancente", "3"}}, {"1", "1.1", "1.1.01", "2", "2.1", "2.2", "3", "3.2", "3.2.01"}, false},
        {"sem eliminação", {{"pExibirValoresEliminacao", "0"}},
         {"1", "1.1", "1.1.01", "1.1.02", "2", "2.1", "2.2", "3", "3.1", "3.2", "3.2.01"}, false},
    };
    for (const auto& c : casos) {
        auto dp = Executar(c.params);
        ASSERT_FALSE(dp->TeveErro()) << c.caso << dp->Tree().Texto().toStdString();
        auto* lista = dp->npqPowerParam.Objeto<TnDicionarioDataSet>(QStringLiteral("LstPlanoBalancete"));
        ASSERT_NE(lista, nullptr) << c.caso;
        EXPECT_EQ(lista->Count(), 1) << c.caso;
        TnClientDataSet* grupo = Empresa(*dp, "0");
        ASSERT_NE(grupo, nullptr) << c.caso;
        const QMap<QString, Linha> g = Ler(grupo);
        EXPECT_EQ(g.keys(), c.contas) << c.caso;
        EXPECT_EQ(EliminacoesVisiveis(*grupo), c.eliminacoes) << c.caso;
        if (!c.eliminacoes) {
            EXPECT_EQ(g.value(QStringLiteral("2.1")).elimD, QStringLiteral("-")) << c.caso;
        }
    }
}

TEST_F(BalanceteGrupo, LinhaSinteticaEmNegritoEConfiguracaoDaGrade)
{
    auto dp = Executar();
    TnClientDataSet& ds = *Empresa(*dp, "0");
    ASSERT_TRUE(ds.Locate(QStringLiteral("ClassifConta"), QStringLiteral("1.1")));
    EXPECT_EQ(Nutilestilo::EstiloLinha(ds), Nutilestilo::Estilo(true, -1, 12639424));
    ASSERT_TRUE(ds.Locate(QStringLiteral("ClassifConta"), QStringLiteral("1.1.01")));
    EXPECT_TRUE(Nutilestilo::EstiloLinha(ds).Vazio());
    TField* atual = ds.FieldByName(QStringLiteral("SaldoAtual"));
    EXPECT_EQ(atual->DisplayFormat, QStringLiteral("#,##0.00;(#,##0.00);#,##0.00"));
    EXPECT_EQ(atual->Dicionario, QStringLiteral("DICVALORCONTABIL"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DescrConta"))->AsString(), QStringLiteral("1.1.01   Grupo 1.1.01"));
    EXPECT_FALSE(ds.FieldByName(QStringLiteral("ClassifConta"))->Visible);
}

TEST_F(BalanceteGrupo, FalhasFicamNaArvoreDeMensagens)
{
    // a counterpart company outside the group
    Eliminacao(3, QDate(2026, 9, 30), 1, 112, 4, 22);
    auto dp = Executar();
    EXPECT_TRUE(dp->TeveErro());
    EXPECT_TRUE(dp->Tree().Texto().contains(TVornDPGrupoEmpConsultaBalancete::kErroConsulta
                                            + QStringLiteral("Empresa: 4 não faz parte do grupo empresarial. Verifique.")))
        << dp->Tree().Texto().toStdString();
    EXPECT_FALSE(dp->npqPowerParam.TemObjeto(QStringLiteral("LstPlanoBalancete")));
    EXPECT_EQ(dp->LstPlanoBalancete(), nullptr);
    // a group code that is not a number
    auto texto = Executar({{QStringLiteral("pGrupoEmpresarial"), QStringLiteral("xyz")}});
    EXPECT_TRUE(texto->Tree().Texto().contains(TVornDPGrupoEmpConsultaBalancete::kErroConsulta)) << texto->Tree().Texto().toStdString();
    EXPECT_FALSE(texto->npqPowerParam.TemObjeto(QStringLiteral("LstPlanoBalancete")));
}

TEST_F(BalanceteGrupo, InstanciaDoRegistroDeEliminacoesSobrevive)
{
    // the elimination register's own run, open while the query runs
    auto* registro = Nutilform::CriarDM<TnDMPowerParam>(kConsolidado, nullptr, QStringLiteral("ValorEliminado"));
    ASSERT_NE(registro, nullptr);
    registro->LimparParamsINI();
    registro->npqPowerParam.Param(QStringLiteral("pGrupoEmpresarial")).SetAsInteger(1);
    registro->npqPowerParam.Param(QStringLiteral("pDataInicial")).SetAsString(QStringLiteral("01/01/2026"));
    registro->npqPowerParam.Param(QStringLiteral("pDataFinal")).SetAsString(QStringLiteral("31/12/2026"));
    registro->Executar();
    auto* lista = registro->npqPowerParam.Objeto<TnDicionarioDataSet>(QStringLiteral("LstPlanoConsolidado"));
    ASSERT_NE(lista, nullptr);
    TnClientDataSet* grupo = lista->Find(QStringLiteral("0"));
    ASSERT_NE(grupo, nullptr);
    const int linhas = grupo->RecordCount();

    auto dp = Executar();
    ASSERT_FALSE(dp->TeveErro()) << dp->Tree().Texto().toStdString();
    EXPECT_EQ(Ler(Empresa(*dp, "0")).value(QStringLiteral("1.1.02")).elimC, QStringLiteral("300.00"));
    EXPECT_EQ(Nutilform::InstanciaDM(kConsolidado, QStringLiteral("ValorEliminado")), registro);
    EXPECT_EQ(registro->npqPowerParam.Objeto<TnDicionarioDataSet>(QStringLiteral("LstPlanoConsolidado")), lista);
    EXPECT_EQ(lista->Find(QStringLiteral("0")), grupo);
    EXPECT_EQ(grupo->RecordCount(), linhas);
    // the query's own consolidation run is gone
    EXPECT_EQ(Nutilform::InstanciaDM(kConsolidado, QStringLiteral("ConsultaBalancete")), nullptr);
}

} // namespace
