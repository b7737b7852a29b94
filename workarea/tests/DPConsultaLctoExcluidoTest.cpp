// Deleted entries: listed with their cost-centre lines, restored under fresh keys with every
// archived child row (a key taken meanwhile retried, a closed year refused, a failed row left
// archived and shown), purged by selection, by filter and through the web call; the right guards all.
#include "LctoCtbTeste.h"

#include "workarea/VornDPConsultaLctoExcluido_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/ControleExercicioSocialCtb_U.h"
#include "host/product/Nutilproduto_U.h"
#include "posting/NServicoLctoCtbExcluido_U.h"

#include <gtest/gtest.h>
#include <utility>

using ProdutoTeste::Exec;

namespace LctoTeste {
namespace {

// The next key is taken by another user just after this module read it.
class LctoExcluidoConcorrente : public TVornDPConsultaLctoExcluido
{
protected:
    qint64 PegarProximaChave() override
    {
        // The key is read first and only then given to the live entry at 499, so the caller goes
        // on to insert with a key that has just been taken.
        const qint64 chave = TVornDPConsultaLctoExcluido::PegarProximaChave();
        if (!m_tomada) {
            // The flag is set on the first read, so only one collision happens and the retry can
            // succeed.
            m_tomada = true;
            Exec("update LCTOCTB set CHAVELCTOCTB = ? where CHAVELCTOCTB = 499", {chave});
        }
        return chave;
    }

private:
    bool m_tomada = false;
};

class ConsultaLctoExcluido : public LctoCtbFixture
{
protected:
    void SetUp() override
    {
        LctoCtbFixture::SetUp();
        // TearDown leaves both names registered, so a registration from an earlier test is dropped
        // before the new one is made.
        for (const QString& c : {TVornDPConsultaLctoExcluido::kClasse, QStringLiteral("TTesteLctoExcluidoConcorrente")})
            Nutilform::nUnRegisterClass(c);
        Nutilform::nRegisterClass(TVornDPConsultaLctoExcluido::InfoClasse());
        // The subclass gets a name of its own, so that Abrir can create it in place of the normal
        // class.
        Nutilform::nRegisterClass<LctoExcluidoConcorrente>(QStringLiteral("TTesteLctoExcluidoConcorrente"),
                                                           Nutilform::TnTipoClasse::Processo);
        // a live entry at 499, then three entries split over two cost centres, archived and deleted
        TVornDMLctoCtb* dm = Importador();
        // This entry stays live through the whole setup. The update can do without a condition
        // because it is the only entry at this point, and its key 499 makes the restored entries
        // start at 500.
        Lancar(dm, {{"CONTACTBDEB", "4"}, {"CONTACTBCRED", "5"}});
        Exec("update LCTOCTB set CHAVELCTOCTB = 499");
        RateioGerencial();
        dm = Importador();
        dm->SetPodeLancarGerencial(true);
        // These three entries get keys 2, 3 and 4, which the tests use to name them. Key 2 carries
        // the quoted complement, key 3 is dated the 16th, and key 4 is dated the 17th with
        // accounts 5 and 4, which leaves it without a split.
        Lancar(dm, {{"COMPLHIST", "O'NEIL"}});
        Lancar(dm, {{"DATALCTOCTB", "16/01/2026"}});
        Lancar(dm, {{"DATALCTOCTB", "17/01/2026"}, {"CONTACTBDEB", "5"}, {"CONTACTBCRED", "4"}});
        // the split of the entries on account 3, 60/40
        for (const QVariantList& l : Nutilproduto::PegarLinhas(QStringLiteral("select CHAVELCTOCTB, DATALCTOCTB from LCTOCTB "
                                                                               "where CONTACTBDEB = 3")))
            if (Contar("select count(*) from LCTOGER where CHAVELCTOCTB = ?", {l[0]}) == 0)
                for (const auto& [cc, valor] : {std::pair{10, "60.30"}, {20, "40.20"}})
                    Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, "
                         "DATALCTOCTB, VALORLCTOGER, ORIGEMDADO) values (1, ?, 1, ?, 3, ?, ?, 2)",
                         {l[0], cc, l[1], QString::fromLatin1(valor)});
        TnServicoLctoCtbExcluido servico;
        servico.SetCodigoEmpresa(1);
        // The keys are read once before the loop, so deleting entries does not disturb the
        // iteration. 499 is left out to remain the live entry.
        for (const QVariantList& l : Nutilproduto::PegarLinhas(QStringLiteral("select CHAVELCTOCTB from LCTOCTB "
                                                                               "where CHAVELCTOCTB <> 499")))
            servico.ExcluirLctoCtbIndividual(l[0].toLongLong(), true);
        ASSERT_EQ(Contar("select count(*) from LCTOCTBEXCLUIDO"), 3);
        // Two entries with two cost centres each give 4 lines; the entry on accounts 5 and 4 adds
        // none.
        ASSERT_EQ(Contar("select count(*) from LCTOGEREXCLUIDO"), 4);   // two entries on account 3
    }
    void TearDown() override
    {
        Nutilform::DestruirTodosDM();
        // The control of social years is shared by the whole process, so it is cleared to keep a
        // year closed in one test from reaching the next.
        ControleExercicioSocialCtb().Clear();
        LctoCtbFixture::TearDown();
    }
    // Parameters are set as text, the way the filter screen hands them over. The period covers all
    // of 2026 and so takes in the three archived entries.
    TVornDPConsultaLctoExcluido* Abrir(const QString& classe = TVornDPConsultaLctoExcluido::kClasse)
    {
        auto* dp = Nutilform::CriarDMNovo<TVornDPConsultaLctoExcluido>(classe);
        m_dms.emplace_back(dp);
        dp->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        dp->npqPowerParam.Param(QStringLiteral("pDataInicial")).SetValue(QStringLiteral("01/01/2026"));
        dp->npqPowerParam.Param(QStringLiteral("pDataFinal")).SetValue(QStringLiteral("31/12/2026"));
        return dp;
    }
    static void Rodar(TVornDPConsultaLctoExcluido* dp)
    {
        // Validation comes first, and an error from either call goes up to the test. Running again
        // on the same module refills the grid instead of adding to it, which lets a test change
        // one parameter and list again.
        dp->ValidarDado();
        dp->Executar();
    }
    // Marks the rows whose former key is in `chaves` as the user ticks them.
    static void Marcar(TVornDPConsultaLctoExcluido* dp, std::initializer_list<qint64> chaves)
    {
        // Locate moves the cursor to the row, and Edit and Post store the mark. A failed ASSERT
        // here leaves only this helper, so the calling test would carry on with fewer rows marked.
        TnClientDataSet& ds = *dp->nClientDataSet;
        for (qint64 c : chaves) {
            ASSERT_TRUE(ds.Locate(QStringLiteral("CHAVELCTOCTB"), c)) << c;
            ds.Edit();
            ds.FieldByName(QStringLiteral("SELECIONADO"))->SetAsInteger(1);
            ds.Post();
        }
    }
    // Keys come back in grid order and are not sorted, so comparing them checks the order of the
    // listing too. The cursor is left past the last row.
    static std::vector<qint64> ChavesNoGrid(TVornDPConsultaLctoExcluido* dp)
    {
        std::vector<qint64> r;
        TnClientDataSet& ds = *dp->nClientDataSet;
        for (ds.First(); !ds.Eof(); ds.Next())
            r.push_back(ds.FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt());
        return r;
    }
    static std::vector<qint64> Chaves(const char* sql)
    {
        std::vector<qint64> r;
        for (const QVariantList& l : Nutilproduto::PegarLinhas(QString::fromLatin1(sql)))
            r.push_back(l[0].toLongLong());
        return r;
    }
};

TEST_F(ConsultaLctoExcluido, ListaComLinhasGerenciaisEColunasDeMoedaOcultas)
{
    Exec("insert into OPCAOMOEDAFUNCIONAL (CODIGOEMPRESA, CODIGOESTAB, DATAINICIAL, DATAFINAL, CODIGOMOEDA) "
         "values (1, 1, '2025-01-01', '2027-12-31', 1)");
    auto* dp = Abrir();
    Rodar(dp);
    TnClientDataSet& m = *dp->nClientDataSet;
    ASSERT_EQ(ChavesNoGrid(dp), (std::vector<qint64>{2, 3, 4}));
    // ChavesNoGrid ended past the last row, so the cursor has to return to key 2 before its fields
    // are read.
    m.First();
    EXPECT_EQ(m.FieldByName(QStringLiteral("DETLCTOGER"))->AsString(), QStringLiteral("Sim"));
    EXPECT_EQ(m.FieldByName(QStringLiteral("TIPOLANCAMENTO"))->AsString(), QStringLiteral("Normal"));
    EXPECT_TRUE(m.FieldByName(QStringLiteral("HISTORICO"))->AsString().endsWith(QStringLiteral("O'NEIL")));
    EXPECT_EQ(m.FieldByName(QStringLiteral("SELECIONADO"))->AsInteger(), 0);
    // The detail set holds the lines of all listed entries, not just those of the current one: 2
    // entries with 2 cost centres make 4, though key 2 alone has 2.
    EXPECT_EQ(dp->nClientDataSetMemDet().RecordCount(), 4);
    m.Last();
    // The last row is key 4, the entry without cost-centre lines.
    EXPECT_EQ(m.FieldByName(QStringLiteral("DETLCTOGER"))->AsString(), QStringLiteral("Não"));
    // the option neither starts nor ends in 2026
    EXPECT_FALSE(m.FieldByName(QStringLiteral("VALORMOEDA"))->Visible);
    EXPECT_FALSE(m.FieldByName(QStringLiteral("VALORCOTACAO"))->Visible);
    EXPECT_TRUE(m.FieldByName(QStringLiteral("DETLCTOGER"))->Visible);

    // filters: a quoted complement matches literally; accounts; an account that finds nothing
    dp->npqPowerParam.Param(QStringLiteral("pComplementoHist")).SetValue(QStringLiteral("o'ne"));
    // The lower-case text finds O'NEIL, so the match ignores case, and the apostrophe is taken as
    // part of the value.
    Rodar(dp);
    EXPECT_EQ(ChavesNoGrid(dp), (std::vector<qint64>{2}));
    // In a LIKE pattern the underscore stands for any one character and would match the
    // apostrophe. Finding nothing shows that it is compared as an underscore.
    dp->npqPowerParam.Param(QStringLiteral("pComplementoHist")).SetValue(QStringLiteral("O_NE"));
    Rodar(dp);
    EXPECT_TRUE(ChavesNoGrid(dp).empty());
    dp->npqPowerParam.Param(QStringLiteral("pComplementoHist")).SetValue(QString());
    // The complement was emptied first, since filters add up. Key 4 is the archived entry debited
    // to account 5.
    dp->npqPowerParam.Param(QStringLiteral("pContaCtb")).SetValue(QStringLiteral("5"));
    Rodar(dp);
    EXPECT_EQ(ChavesNoGrid(dp), (std::vector<qint64>{4}));
    // An unknown account is reported as an error instead of giving an empty list.
    dp->npqPowerParam.Param(QStringLiteral("pContaCtb")).SetValue(QStringLiteral("987654"));
    QString campo;
    EXPECT_EQ(Recusa([&] { Rodar(dp); }, &campo), QStringLiteral("Nenhuma conta contábil foi encontrada!"));
}

TEST_F(ConsultaLctoExcluido, CancelarPerguntaAntes)
{
    // Answering "Não" lets the listing go on to its 3 rows, while "Sim" stops it and leaves the
    // grid empty.
    for (const char* resposta : {"Não", "Sim"}) {
        auto* dp = Abrir();
        TnFraProgresso progresso;
        dp->SetProgresso(&progresso);
        bool clicou = false;
        progresso.OnProcessMessages = [&] {
            // The handler is called repeatedly during the run, and exchange lets only the first
            // call click. The answer is queued before the click because the click is what brings
            // up the question.
            if (!std::exchange(clicou, true)) {
                Dialogos().Responder(QString::fromUtf8(resposta));
                progresso.btnCancelarClick();
            }
        };
        Rodar(dp);
        EXPECT_EQ(dp->nClientDataSet->RecordCount(), QLatin1String(resposta) == QLatin1String("Sim") ? 0 : 3) << resposta;
        // progresso ends with this turn of the loop while the module lives until TearDown, so the
        // module must let go of it here.
        dp->SetProgresso(nullptr);
    }
}

TEST_F(ConsultaLctoExcluido, SemDireitoNadaListaNemExclui)
{
    // User 9 may handle entries but lacks DireitoControlaLancamentoExcluido, the right that the
    // restoring user has in addition.
    Usuario(9, {QStringLiteral("DireitoLctoCtb")});
    auto* dp = Abrir();
    EXPECT_EQ(Recusa([&] { Rodar(dp); }), TVornDPConsultaLctoExcluido::kSemDireito);
    EXPECT_EQ(dp->nClientDataSet->RecordCount(), 0);
    QString resposta;
    // The web call does not raise the refusal; it writes it into the response under "Erro". The
    // count below confirms that the archive was left whole.
    dp->ExcluirTodosCloud(QStringLiteral(R"({"pCodigoEmpresa":"1"})"), resposta);
    EXPECT_TRUE(resposta.contains(QStringLiteral("\"Erro\""))) << resposta.toStdString();
    EXPECT_TRUE(resposta.contains(QStringLiteral("lançamentos excluídos")));
    EXPECT_EQ(Contar("select count(*) from LCTOCTBEXCLUIDO"), 3);
}

TEST_F(ConsultaLctoExcluido, RestauraSelecionadosComChavesNovasERateio)
{
    Usuario(7, {QStringLiteral("DireitoLctoCtb"), QStringLiteral("DireitoControlaLancamentoExcluido")});
    // the company no longer uses cost centres: the archived split still comes back
    Exec("update CFGEMPRESACTB set UTILCENTROCUSTO = '0'");
    auto* dp = Abrir();
    Rodar(dp);
    Marcar(dp, {2, 3});
    dp->nActRestaurarLctoExclExecute();
    EXPECT_FALSE(dp->TeveErro()) << dp->Tree().Texto().toStdString();
    // Former keys 2 and 3 become 500 and 501, counting on from the live entry at 499.
    EXPECT_EQ(Chaves("select CHAVELCTOCTB from LCTOCTB order by 1"), (std::vector<qint64>{499, 500, 501}));
    EXPECT_EQ(Chaves("select CHAVELCTOCTB from LCTOGER order by 1"), (std::vector<qint64>{500, 500, 501, 501}));
    EXPECT_EQ(Chaves("select CHAVELCTOCTB from LCTOCTBEXCLUIDO"), (std::vector<qint64>{4}));
    // Nothing is left although key 4 is still archived, because that entry never had a split.
    EXPECT_EQ(Contar("select count(*) from LCTOGEREXCLUIDO"), 0);
    EXPECT_EQ(ChavesNoGrid(dp), (std::vector<qint64>{4}));
}

TEST_F(ConsultaLctoExcluido, ChaveTomadaNoMeioTentaDeNovo)
{
    auto* dp = Abrir(QStringLiteral("TTesteLctoExcluidoConcorrente"));
    Rodar(dp);
    Marcar(dp, {2, 3});
    dp->nActRestaurarLctoExclExecute();
    EXPECT_FALSE(dp->TeveErro()) << dp->Tree().Texto().toStdString();
    // 500 went to the other user; the first row retried on 501
    EXPECT_EQ(Chaves("select CHAVELCTOCTB from LCTOCTB order by 1"), (std::vector<qint64>{500, 501, 502}));
    // Two lines for each restored entry. The attempt that lost its key left no lines of its own
    // behind, or there would be more than 4.
    EXPECT_EQ(Contar("select count(*) from LCTOGER"), 4);
    EXPECT_EQ(ChavesNoGrid(dp), (std::vector<qint64>{4}));
}

TEST_F(ConsultaLctoExcluido, ExercicioFechadoEFalhaDeUmaLinhaMantemArquivada)
{
    // Only the 16th is closed, which is the date of key 3; keys 2 and 4 fall on open days.
    StatusExercicio(D(2026, 1, 16), D(2026, 1, 16), nseFechado);
    auto* dp = Abrir();
    Rodar(dp);
    Marcar(dp, {2, 3, 4});
    {
        // Key 2 is restored as 500. The entry refused for the closed year uses up 501 all the
        // same, so key 4 tries 502 and meets the injected failure. The block ends the injection
        // before the results are read.
        FalhaInjetada falha("LCTOCTB", "insert", 502);   // the third row's new key: refused
        dp->nActRestaurarLctoExclExecute();
    }
    const QString msgs = dp->Tree().Texto();
    EXPECT_TRUE(msgs.contains(QStringLiteral("Problema ao restaurar o lançamento \"3\". Mensagem original: "
                                             "Não são permitidos lançamentos/alterações em período já fechados.")))
        << msgs.toStdString();
    EXPECT_TRUE(msgs.contains(QStringLiteral("Problema ao restaurar o lançamento \"4\""))) << msgs.toStdString();
    // The two failures do not undo the row restored before them: each row succeeds or fails by
    // itself.
    EXPECT_EQ(Chaves("select CHAVELCTOCTB from LCTOCTB order by 1"), (std::vector<qint64>{499, 500}));
    EXPECT_EQ(Chaves("select CHAVELCTOCTB from LCTOCTBEXCLUIDO order by 1"), (std::vector<qint64>{3, 4}));
    EXPECT_EQ(Contar("select count(*) from LCTOGEREXCLUIDO"), 2);   // the second entry's split stays archived
    EXPECT_EQ(Contar("select count(*) from LCTOGER"), 2);
    EXPECT_EQ(ChavesNoGrid(dp), (std::vector<qint64>{3, 4}));
}

TEST_F(ConsultaLctoExcluido, ExcluiSelecionadosDepoisDaConfirmacao)
{
    auto* dp = Abrir();
    Rodar(dp);
    Marcar(dp, {2});
    Dialogos().Responder(QStringLiteral("Não"));
    // Refusing keeps both the archive and the mark, so the second call below deletes key 2 without
    // it being ticked again.
    dp->nActExcluirLctoExclExecute();
    EXPECT_EQ(Contar("select count(*) from LCTOCTBEXCLUIDO"), 3);
    Dialogos().Responder(QStringLiteral("Sim"));
    dp->nActExcluirLctoExclExecute();
    EXPECT_EQ(Chaves("select CHAVELCTOCTB from LCTOCTBEXCLUIDO order by 1"), (std::vector<qint64>{3, 4}));
    // Of the 4 archived lines, the 2 of key 2 go with their entry.
    EXPECT_EQ(Contar("select count(*) from LCTOGEREXCLUIDO"), 2);
    EXPECT_EQ(ChavesNoGrid(dp), (std::vector<qint64>{3, 4}));
}

TEST_F(ConsultaLctoExcluido, ExcluiTodosPorFiltroOuTodosDaEmpresa)
{
    auto* dp = Abrir();
    dp->npqPowerParam.Param(QStringLiteral("pContaCtb")).SetValue(QStringLiteral("5"));
    Dialogos().Responder(QStringLiteral("Sim"));
    // The grid was never filled here: this action works from the parameters, not from listed or
    // marked rows. Account 5 selects key 4 alone, which has no split, so all 4 cost-centre lines
    // remain.
    dp->nActExcluirTodosLctoExclExecute();
    EXPECT_EQ(Chaves("select CHAVELCTOCTB from LCTOCTBEXCLUIDO order by 1"), (std::vector<qint64>{2, 3}));
    EXPECT_EQ(Contar("select count(*) from LCTOGEREXCLUIDO"), 4);
    dp->npqPowerParam.Param(QStringLiteral("pContaCtb")).SetValue(QString());
    Dialogos().Responder(QStringLiteral("Não"));
    dp->nActExcluirTodosLctoExclExecute();
    EXPECT_EQ(Contar("select count(*) from LCTOCTBEXCLUIDO"), 2);
    Dialogos().Responder(QStringLiteral("Sim"));
    // With the account filter emptied, the remaining entries 2 and 3 go along with their lines.
    dp->nActExcluirTodosLctoExclExecute();
    EXPECT_EQ(Contar("select count(*) from LCTOCTBEXCLUIDO"), 0);
    EXPECT_EQ(Contar("select count(*) from LCTOGEREXCLUIDO"), 0);
}

TEST_F(ConsultaLctoExcluido, ExcluirTodosPelaWebSoOsQueAtendem)
{
    auto* dp = Abrir();
    QString resposta;
    // The filters come from the JSON text and no dialog answer is queued. Account 3 alone would
    // take in keys 2 and 3; the complement narrows that to key 2, so 2 of the 4 cost-centre lines
    // remain.
    dp->ExcluirTodosCloud(QStringLiteral(R"({"pCodigoEmpresa":"1","pContaCtb":"3","pComplementoHist":"O'NEIL"})"), resposta);
    EXPECT_EQ(resposta, QStringLiteral(R"({"Sucesso":"true"})"));
    EXPECT_EQ(Chaves("select CHAVELCTOCTB from LCTOCTBEXCLUIDO order by 1"), (std::vector<qint64>{3, 4}));
    EXPECT_EQ(Contar("select count(*) from LCTOGEREXCLUIDO"), 2);
}

} // namespace
} // namespace LctoTeste
