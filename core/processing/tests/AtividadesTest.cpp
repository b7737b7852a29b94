// Activities and their duplication on both engines: the register's check against the IFRS
// activity start, the guard of activities in use and the entries' lookup through the
// companion; the copy of one account's percentages in keep and replace mode, its refusals,
// its all-or-nothing write and the entries posted afterwards.
#include "LctoCtbTeste.h"

#include "chart/VornCoreChart_U.h"
#include "core/processing/VornDMAtivDiferenc_U.h"
#include "core/processing/VornDPDuplicarAtividades_U.h"
#include "host/framework/NFrmConGrid_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/product/Nutilproduto_U.h"
#include "posting/VornGerencialLctoCtb_U.h"
#include "posting/VornServicoAtividade_U.h"

#include <gtest/gtest.h>

using namespace LctoTeste;
using ProdutoTeste::Exec;

namespace {

// Rules of one account as "activity=percentage" ("-" for no percentage), in activity order.
QString Regras(qint64 conta)
{
    // A null percentage is shown as "-" so that it can be told from a stored zero, which would
    // read "0.00". Reads company 1 only.
    QStringList r;
    for (const QVariantList& l : Nutilproduto::PegarLinhas(
             QStringLiteral("select CODIGOATIVDIF, PERCENTUAL from ATIVDIFERENCPLESPECRATEIO "
                            "where CODIGOEMPRESA = 1 and CONTACTB = ? order by CODIGOATIVDIF"),
             {conta}))
        r << QStringLiteral("%1=%2").arg(Nutilproduto::ParaInt64(l[0]))
                 .arg(l[1].isNull() ? QStringLiteral("-") : Decimal::FromVariant(l[1]).ToString(2));
    return r.join(QLatin1Char(' '));
}

class Atividades : public LctoCtbFixture
{
protected:
    // Prepares company 1 with an activity start of 10/01/2026 and three activities, on which the
    // date, deletion and duplication tests all rely.
    void SetUp() override
    {
        LctoCtbFixture::SetUp();
        BibliotecaVornCoreChart().Iniciar();
        // Registers a class only when the name is still free, so the set-up works whether or not
        // the chart library has already registered it. The loop picks the template argument by
        // kind, since the class has to be known at compile time.
        for (const auto& [classe, tipo] : {std::pair{"TVornDMAtivDiferenc", Nutilform::TnTipoClasse::Cadastro},
                                           std::pair{"TVornDPDuplicarAtividades", Nutilform::TnTipoClasse::Processo}})
            if (!Nutilform::ClasseRegistrada(QString::fromLatin1(classe))) {
                if (tipo == Nutilform::TnTipoClasse::Cadastro)
                    Nutilform::nRegisterClass<TVornDMAtivDiferenc>(QString::fromLatin1(classe), tipo);
                else
                    Nutilform::nRegisterClass<TVornDPDuplicarAtividades>(QString::fromLatin1(classe), tipo);
            }
        // The service is used through static calls and its data would outlive a test, so it is
        // cleared here and again in TearDown.
        TServicoAtividade::LimparDados();
        Exec("insert into OPCAOIFRS (CODIGOEMPRESA, DATAOPCAO, CTRLAATIVIDADE, DATAINIATIVIDADE) values (1, ?, '1', ?)",
             {D(2026, 1, 1), D(2026, 1, 10)});
        Exec("insert into OPCAOIFRSMODELO (CODIGOEMPRESA, DATAINICIAL, DATAFINAL, MODELOADOCAO) values (1, ?, ?, 1)",
             {D(2026, 1, 1), D(2026, 12, 31)});
        // The option rows were written by plain SQL, so the option control is told to drop what it
        // holds before anything consults it.
        ControleOpcaoIFRS().LimparChave();
        // Activities 1 to 3 start exactly on the IFRS activity start, the earliest date the
        // register accepts.
        for (int a = 1; a <= 3; ++a)
            Exec("insert into ATIVDIFERENC (CODIGOEMPRESA, CODIGOATIVDIF, DESCRATIVDIF, DATAINICIAL, DATAFINAL) "
                 "values (1, ?, ?, ?, ?)",
                 {a, QStringLiteral("ATIVIDADE %1").arg(a), D(2026, 1, 10), D(2026, 12, 31)});
    }
    void TearDown() override
    {
        TServicoAtividade::LimparDados();
        // The modules created by Registro and Duplicar are let go before their classes are
        // unregistered and before the base fixture is taken down.
        m_dms.clear();
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDMAtivDiferenc"));
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDPDuplicarAtividades"));
        LctoCtbFixture::TearDown();
    }
    // Writes a rule straight to the table, past any check of the application, so a test can set up
    // percentages such as 0 that it wants to see copied.
    static void Regra(qint64 conta, qint64 atividade, const char* pct)
    {
        Exec("insert into ATIVDIFERENCPLESPECRATEIO (CODIGOEMPRESA, CONTACTB, CODIGOATIVDIF, PERCENTUAL) values (1, ?, ?, ?)",
             {conta, atividade, Decimal::FromText(QString::fromLatin1(pct))});
    }
    // Runs the duplication; answers its message tree.
    QString Duplicar(const char* origem, const char* destinos, bool alterar)
    {
        // A new module for each run, so no parameter or message of an earlier duplication carries
        // over. It is held in m_dms until TearDown.
        auto* dp = Nutilform::CriarDMNovo<TVornDPDuplicarAtividades>(QStringLiteral("TVornDPDuplicarAtividades"));
        m_dms.emplace_back(dp);
        dp->npqPowerParam.Param("pCodigoEmpresa").SetValue(QStringLiteral("1"));
        dp->npqPowerParam.Param("pContaCtbOrigem").SetValue(QString::fromLatin1(origem));
        dp->npqPowerParam.Param("pContaCtbDestino").SetValue(QString::fromLatin1(destinos));
        dp->npqPowerParam.Param("pAlterarPercentualDest").SetValue(alterar ? QStringLiteral("1") : QStringLiteral("0"));
        dp->Executar();
        // Nothing is asserted here: success and failure both come back as text in the tree, and
        // each caller has to look for the outcome it expects.
        return dp->Tree().Texto();
    }
    // The activity parts of the debit side of an entry of 100,00 on `conta`, as "activity=value".
    QString Postar(qint64 conta)
    {
        TVornDMLctoCtb* dm = Importador();
        // Set before the entry is made, so that the module is allowed to post activities when
        // ProcessarAtividades runs on it.
        TnDM::SetRttiProperty(dm, QStringLiteral("PodeLancarAtividade"), true);
        Lancar(dm, {{"CONTACTBDEB", QString::number(conta)}, {"CONTACTBCRED", "12"}, {"VALORLCTOCTB", "100,00"}});
        // The split is a separate step after the entry: it writes the activity lines that the
        // query below reads back by the entry's key. With rules of 60 and 40 percent, 100,00
        // becomes "1=60.00 2=40.00".
        TServicoAtividade::ProcessarAtividades(*dm, {});
        QStringList r;
        for (const QVariantList& l : Nutilproduto::PegarLinhas(
                 QStringLiteral("select CODIGOATIVDIF, VALORLCTOATIV from LCTOATIVDIFERENC where CODIGOEMPRESA = 1 and "
                                "CHAVELCTOCTB = ? and NATURLCTOCTB = 1 order by CODIGOATIVDIF"),
                 {dm->Campo("CHAVELCTOCTB")->AsLargeInt()}))
            r << QStringLiteral("%1=%2").arg(Nutilproduto::ParaInt64(l[0])).arg(Decimal::FromVariant(l[1]).ToString(2));
        return r.join(QLatin1Char(' '));
    }
    // Opens the activity register on a new module, held in m_dms. Tests edit through its dataset
    // and call ApplyUpdates themselves to reach the database.
    TnDMClientDataSet* Registro()
    {
        auto* dm = Nutilform::CriarDMNovo<TnDMClientDataSet>(QStringLiteral("TVornDMAtivDiferenc"));
        m_dms.emplace_back(dm);
        dm->Abrir();
        return dm;
    }
};

TEST_F(Atividades, InicioNaoAntesDoInicioDasAtividadesNoIFRS)
{
    TnDMClientDataSet* dm = Registro();
    TnClientDataSet* ds = dm->nClientDataSet.get();
    const QString antes = "A data inicial da atividade não pode ser inferior a data de inicio de uso das atividades na "
                          "opção do IFRS (10/01/2026)";
    struct Caso { int codigo; const char* descr; QDate inicio; QString erro; QString campo; };
    // The limit is inclusive: 9 January is refused and 10 January passes. In the last case "*"
    // stands for any refusal, because only the blamed field matters there, not the wording.
    const Caso casos[] = {
        {10, "UM DIA ANTES", D(2026, 1, 9), antes, "DATAINICIAL"},
        {11, "NO DIA", D(2026, 1, 10), QString(), QString()},
        {12, "", D(2026, 2, 1), "*", "DESCRATIVDIF"},   // the description is required
    };
    for (const Caso& c : casos) {
        QString campo;
        const QString erro = Recusa([&] {
            ds->Append();
            dm->Campo("CODIGOEMPRESA")->SetValue(1);
            dm->Campo("CODIGOATIVDIF")->SetValue(c.codigo);
            // An empty description leaves the field unset instead of writing an empty text, so the
            // required check meets a field that was never filled.
            if (*c.descr)
                dm->Campo("DESCRATIVDIF")->SetValue(QString::fromLatin1(c.descr));
            dm->Campo("DATAINICIAL")->SetValue(c.inicio);
            dm->Campo("DATAFINAL")->SetValue(D(2026, 12, 31));
            ds->Post();
            dm->ApplyUpdates(0);
        }, &campo);
        // A refused Post leaves the record in insert state. It is cancelled so that the next case
        // appends from browse state and the rejected record is not carried along.
        if (ds->State() != dsBrowse)
            ds->Cancel();
        if (c.erro == "*") {
            EXPECT_FALSE(erro.isEmpty()) << c.codigo;
        } else {
            EXPECT_EQ(erro, c.erro) << c.codigo;
        }
        // Recusa also hands back the field the refusal points to; it stays empty when the record
        // is accepted.
        EXPECT_EQ(campo, c.campo) << c.codigo;
    }
    // Of the codes 10, 11 and 12 only 11 may have reached the table.
    EXPECT_EQ(Contar("select count(*) from ATIVDIFERENC where CODIGOATIVDIF >= 10"), 1);

    // without an activity start every date passes
    Exec("update OPCAOIFRS set DATAINIATIVIDADE = null where CODIGOEMPRESA = 1");
    // The start date was cleared by plain SQL, so the control must forget the option it holds;
    // otherwise the old limit of 10/01/2026 could still refuse the 2020 date.
    ControleOpcaoIFRS().LimparChave();
    EXPECT_EQ(Recusa([&] {
                  ds->Append();
                  dm->Campo("CODIGOEMPRESA")->SetValue(1);
                  dm->Campo("CODIGOATIVDIF")->SetValue(13);
                  dm->Campo("DESCRATIVDIF")->SetValue(QStringLiteral("ANTIGA"));
                  dm->Campo("DATAINICIAL")->SetValue(D(2020, 1, 1));
                  dm->Campo("DATAFINAL")->SetValue(D(2026, 12, 31));
                  ds->Post();
                  dm->ApplyUpdates(0);
              }),
              QString());
}

TEST_F(Atividades, ExclusaoDeAtividadeEmUsoEConsultaDosLancamentos)
{
    // Activity 1 is put in use by a rule of account 3 and activity 2 by an entry line on account
    // 4. Activity 3 has neither and is the one that can be deleted.
    Regra(3, 1, "100");
    Exec("insert into LCTOATIVDIFERENC (CODIGOEMPRESA, CHAVELCTOCTB, CONTACTB, NATURLCTOCTB, CODIGOATIVDIF, DATALCTOCTB, "
         "VALORLCTOATIV, ORIGEMDADO) values (1, 1, 4, 1, 2, ?, 10, 1)",
         {D(2026, 3, 1)});
    TnDMClientDataSet* dm = Registro();
    TnClientDataSet* ds = dm->nClientDataSet.get();
    struct Caso { int atividade; QString erro; };
    const Caso casos[] = {
        {1, "Não é possível excluir atividades relacionadas ao Plano de Contas Específico!"},
        {2, "Não é possível excluir atividades relacionadas a uma Conta Contábil!"},
        {3, QString()},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(ds->Locate("CODIGOATIVDIF", c.atividade));
        QString campo;
        // Deleting and applying are tried together, so a refusal counts whichever of the two steps
        // raises it.
        EXPECT_EQ(Recusa([&] { ds->Delete(); dm->ApplyUpdates(0); }, &campo), c.erro) << c.atividade;
        if (!c.erro.isEmpty()) {
            // The refusal concerns the whole record, yet it still points to a field, DATAINICIAL.
            EXPECT_EQ(campo, QString("DATAINICIAL"));
        }
    }
    // Activities 1 and 2 are still in the database; only 3 is gone.
    EXPECT_EQ(Contar("select count(*) from ATIVDIFERENC"), 2);

    // the activity detail of entries looks activities up in the companion, which sees a new one
    TnDMClientDataSet* cons = Nutilform::CadastroConsulta(QStringLiteral("TVornDCAtivDiferenc"));
    ASSERT_NE(cons, nullptr);
    // Code 7 is absent at first, which shows that the later match comes from the insert below and
    // not from set-up data.
    EXPECT_FALSE(cons->nClientDataSet->Locate("CODIGOATIVDIF", 7));
    ds->Append();
    dm->Campo("CODIGOEMPRESA")->SetValue(1);
    dm->Campo("CODIGOATIVDIF")->SetValue(7);
    dm->Campo("DESCRATIVDIF")->SetValue(QStringLiteral("NOVA"));
    dm->Campo("DATAINICIAL")->SetValue(D(2026, 2, 1));
    dm->Campo("DATAFINAL")->SetValue(D(2026, 12, 31));
    ds->Post();
    // ApplyUpdates answers the number of errors, so 0 means that the new activity was written.
    ASSERT_EQ(dm->ApplyUpdates(0), 0);
    // The companion is not reopened by the test: applying the register's changes has to be enough
    // for it to see the new row.
    EXPECT_TRUE(cons->nClientDataSet->Locate("CODIGOATIVDIF", 7));
    // The companion was obtained by name and is not in m_dms, so TearDown would not release it; it
    // is destroyed here.
    Nutilform::DestruirDM(QStringLiteral("TVornDCAtivDiferenc"));
}

TEST_F(Atividades, DuplicacaoMantendoOuSubstituindo)
{
    // source 3: 60 / 40; BANCO (4) has three activities, 1.1.03 (5) none, 1.1.04 (6) none
    struct Caso {
        const char* nome;
        bool alterar;
        const char* destinos;
        QString regras3, regras4, regras5, regras6;
        const char* incluidas;
        const char* alteradas;
    };
    // The range 3..6 includes the source. Keeping: account 4 already has rules and is left alone,
    // 5 and 6 are included, giving 2 and 0. Replacing: 5 and 6 are included, 3 and 4 count as
    // altered, giving 2 and 2, and account 4 loses its activity 3. In the last case 999 is not in
    // the chart: it adds to neither count and the run still succeeds.
    const Caso casos[] = {
        {"manter", false, "3..6", "1=60.00 2=40.00", "1=30.00 2=30.00 3=40.00", "1=60.00 2=40.00", "1=60.00 2=40.00", "2", "0"},
        {"substituir", true, "3..6", "1=60.00 2=40.00", "1=60.00 2=40.00", "1=60.00 2=40.00", "1=60.00 2=40.00", "2", "2"},
        {"fora do plano", true, "5;999", "1=60.00 2=40.00", "1=30.00 2=30.00 3=40.00", "1=60.00 2=40.00", "", "1", "0"},
    };
    for (const Caso& c : casos) {
        // Each run writes to the database, so the rules are rebuilt for every case; otherwise
        // accounts 5 and 6 would no longer be empty in the second one.
        Exec("delete from ATIVDIFERENCPLESPECRATEIO");
        Regra(3, 1, "60");
        Regra(3, 2, "40");
        Regra(4, 1, "30");
        Regra(4, 2, "30");
        Regra(4, 3, "40");
        const QString arvore = Duplicar("3", c.destinos, c.alterar);
        EXPECT_TRUE(arvore.contains(QStringLiteral("Contas com atividades incluídas: ") + c.incluidas)) << c.nome << arvore.toStdString();
        EXPECT_TRUE(arvore.contains(QStringLiteral("Contas com atividades alteradas: ") + c.alteradas)) << c.nome << arvore.toStdString();
        EXPECT_TRUE(arvore.contains("Informações")) << c.nome;
        EXPECT_TRUE(arvore.contains("Processo concluído com Sucesso.")) << c.nome << arvore.toStdString();
        // The source must come out unchanged even when it is among its own destinations and
        // replacement is on.
        EXPECT_EQ(Regras(3), c.regras3) << c.nome;
        EXPECT_EQ(Regras(4), c.regras4) << c.nome;
        EXPECT_EQ(Regras(5), c.regras5) << c.nome;
        EXPECT_EQ(Regras(6), c.regras6) << c.nome;
    }
}

TEST_F(Atividades, DuplicacaoPercentualZeroERecusas)
{
    Regra(3, 1, "0");
    Regra(3, 2, "100");
    Regra(4, 3, "100");
    EXPECT_TRUE(Duplicar("3", "5", false).contains("Processo concluído com Sucesso."));
    // A source percentage of 0 is copied as null, hence "1=-": the activity is still copied to the
    // destination, but without a percentage.
    EXPECT_EQ(Regras(5), "1=- 2=100.00");

    // a source without rules writes nothing
    QString arvore = Duplicar("6", "4;5", true);
    // Replacement is on here, so the destinations would lose their rules if they were cleared
    // before the source was found to be empty.
    EXPECT_TRUE(arvore.contains("Erro ao processar: Conta origem não possui atividades cadastradas!")) << arvore.toStdString();
    EXPECT_TRUE(arvore.contains("Processo concluído com erros, nenhum dado foi alterado.")) << arvore.toStdString();
    EXPECT_EQ(Regras(4), "3=100.00");
    EXPECT_EQ(Regras(5), "1=- 2=100.00");

    // a statement that fails takes the whole run back, the deletes included
    {
        // The injected failure lasts as long as this object, so the block ends it before the
        // tables are checked. It hits the inserts only and lets the deletes of the replacement
        // through.
        FalhaInjetada falha("ATIVDIFERENCPLESPECRATEIO", "insert");
        arvore = Duplicar("3", "4;5;6", true);
    }
    EXPECT_TRUE(arvore.contains("Processo concluído com erros, nenhum dado foi alterado.")) << arvore.toStdString();
    // Account 4 had a rule to be replaced, so finding it intact shows that its delete was undone
    // along with the failed insert.
    EXPECT_EQ(Regras(4), "3=100.00");
    EXPECT_EQ(Regras(5), "1=- 2=100.00");
    EXPECT_EQ(Regras(6), "");
}

TEST_F(Atividades, LancamentosDepoisDaDuplicacaoUsamOsNovosPercentuais)
{
    Regra(3, 1, "60");
    Regra(3, 2, "40");
    Regra(4, 3, "100");
    // The first posting uses the old rule, all of 100,00 on activity 3, and gives the service the
    // chance to load the rules of account 4 before they change.
    EXPECT_EQ(Postar(4), "3=100.00");
    ASSERT_TRUE(Duplicar("3", "4", true).contains("Processo concluído com Sucesso."));
    // LimparDados is not called by the test between the two postings, so the second one has to
    // find the copied percentages without that help: 60% and 40% of 100,00.
    EXPECT_EQ(Postar(4), "1=60.00 2=40.00");
}

} // namespace
