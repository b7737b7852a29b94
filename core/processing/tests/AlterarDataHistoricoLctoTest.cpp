// The older date and history processes: the date of one company's entries moved with their
// lines, refused on its company, window or batch; a history replaced by one with more
// dictionaries, folded for every company with the rows each company failed counted apart,
// and a current history that is not a code refused.
#include "ManutencaoLctoTeste.h"

#include "core/processing/VornDPAlterarDataLctoCtb_U.h"
#include "core/processing/VornDPAlterarHistoricoLctoCtb_U.h"
#include "host/data/Nutildicionario_U.h"

namespace {

using namespace ManutencaoLctoTeste;

const QString kData = QStringLiteral("TVornDPAlterarDataLctoCtb");
const QString kHistorico = QStringLiteral("TVornDPAlterarHistoricoLctoCtb");
using Params = std::vector<std::pair<const char*, QString>>;

// Fixture: companies 1 and 2; histories 0 "ZERO", 2 "VENDA [DICNUMERO]", 3 "VENDA [DICNUMERO] EM [DICDATA]".
class AlterarAntigos : public Manutencao
{
protected:
    // Runs before each test. The base fixture goes first, since the registrations and inserts here
    // build on what it prepares.
    void SetUp() override
    {
        Manutencao::SetUp();
        Registrar<TVornDPAlterarDataLctoCtb>("TVornDPAlterarDataLctoCtb");
        Registrar<TVornDPAlterarHistoricoLctoCtb>("TVornDPAlterarHistoricoLctoCtb");
        Empresa(2);
        // The replacement check compares how many dictionaries each description holds, so both
        // bracketed names are registered: history 2 then has one dictionary and history 3 has two.
        Nutildicionario::Registrar({.Nome = QStringLiteral("DICNUMERO"), .Tipo = ftInteger});
        Nutildicionario::Registrar({.Nome = QStringLiteral("DICDATA"), .Tipo = ftDate});
        // Folding writes code 0 into the entries, so history 0 is created up front. Histories 2
        // and 3 differ by one dictionary, which makes 2 to 3 the accepted direction and 3 to 2 the
        // refused one.
        Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB, STATUS) values (0, 'ZERO', 0), (2, 'VENDA [DICNUMERO]', 0), "
             "(3, 'VENDA [DICNUMERO] EM [DICDATA]', 0)");
    }
    // Takes the company as well as the key because these tests compare entries of two companies.
    // The column name is spliced into the SQL and must stay a literal from the test; the values
    // are bound.
    QString Campo(int empresa, qint64 chave, const char* coluna)
    {
        return Valor(QStringLiteral("select %1 from LCTOCTB where CODIGOEMPRESA = ? and CHAVELCTOCTB = ?").arg(QLatin1String(coluna)),
                     {empresa, chave})
            .toString();
    }
    // Runs the history process and returns its message tree. A caller that passes `erro` receives
    // the refusal and must check it; one that leaves it out asserts that the run was not refused.
    QString Historico(const Params& p, QString* erro = nullptr)
    {
        // Kept as a local object so that its tree can still be read after Rodar returns.
        TVornDPAlterarHistoricoLctoCtb dp;
        const QString e = Rodar<TVornDPAlterarHistoricoLctoCtb>(kHistorico, p, nullptr, false, &dp);
        if (erro)
            *erro = e;
        else
            EXPECT_EQ(e, QString());
        return dp.Tree().Texto();
    }
    // Updates of entries whose complement holds "FALHA" fail in the database.
    void FalharComplemento()
    {
        // PostgreSQL needs a trigger function, while SQLite takes the condition and the raise in
        // the trigger itself. Both fire on update only, so entries marked FALHA can still be
        // inserted, but any update of them fails from here on.
        if (EhPG()) {
            Exec("create function vorn_teste_falha() returns trigger language plpgsql as $$ begin "
                 "if new.COMPLHIST like '%FALHA%' then raise exception 'falha simulada'; end if; return new; end $$");
            Exec("create trigger vorn_teste_falha before update on LCTOCTB for each row execute function vorn_teste_falha()");
        } else {
            Exec("create trigger vorn_teste_falha before update on LCTOCTB when new.COMPLHIST like '%FALHA%' "
                 "begin select raise(abort, 'falha simulada'); end");
        }
    }
};

TEST_F(AlterarAntigos, DataDeUmaEmpresa)
{
    const qint64 a = Lancar({});
    const qint64 b = Lancar({.estab = 2});
    // Same default date as the first two entries but in company 2, so it would move too if the
    // company filter were lost.
    const qint64 outra = Lancar({.empresa = 2});
    Gerencial(a, 1, 110, "100.00");
    Exec("insert into LCTOATIVDIFERENC (CODIGOEMPRESA, CHAVELCTOCTB, CONTACTB, NATURLCTOCTB, CODIGOATIVDIF, DATALCTOCTB, "
         "VALORLCTOATIV, ORIGEMDADO) values (1, ?, 101, 1, 7, ?, 100, 2)",
         {a, kJun});
    // The batch covers the whole of 2026, so the new date of 10/07/2026 lies inside it and the
    // refusal can only come from the closed status '1'.
    Exec("insert into LOTECTB (CODIGOEMPRESA, CODIGOLOTECTB, DESCRLOTECTB, DATAINICIALLOTECTB, DATAFINALLOTECTB, "
         "SITUACAOLOTECTB) values (1, 5, 'FECHADO', ?, ?, '1')",
         {QDate(2026, 1, 1), QDate(2026, 12, 31)});
    // Dated 1 June, apart from the entries of 30 June, so that the closed batch blocks its own
    // case and not the accepted run further down.
    const qint64 fechado = Lancar({.data = QDate(2026, 6, 1), .lote = 5});
    auto data = [&](int empresa, qint64 chave) { return Nutilproduto::ParaData(Campo(empresa, chave, "DATALCTOCTB")); };
    auto params = [](const char* empresa, const char* atual) {
        return Params{{"pCodigoEmpresa", QString::fromLatin1(empresa)}, {"pDataAtual", QString::fromLatin1(atual)},
                      {"pNovaData", "10/07/2026"}};
    };
    // This process takes a single company, so the list "1;2" is refused as an invalid code. Both
    // refusals come back as the result of the run, not as lines under a node.
    const struct { const char* caso; Params p; const char* recusa; } recusas[] = {
        {"lista de empresas", params("1;2", "30/06/2026"), "Código da empresa inválido!"},
        {"lote fechado", params("1", "01/06/2026"), "Lote 5: O lote está fechado e não permite alterações."},
    };
    for (const auto& r : recusas)
        EXPECT_EQ(Rodar(kData, r.p, nullptr, false), QString::fromUtf8(r.recusa)) << r.caso;
    EXPECT_EQ(data(1, fechado), QDate(2026, 6, 1));

    QString lista;
    ASSERT_EQ(Rodar(kData, params("1", "30/06/2026"), &lista, false), QString());
    // Two are the entries of branches 1 and 2: no branch is given, so both move, while the entry
    // of company 2 on the same date stays out of the count.
    EXPECT_TRUE(lista.contains(QStringLiteral("Lançamentos contábeis atualizados: 2"))) << lista.toStdString();
    EXPECT_TRUE(lista.contains(QStringLiteral("Lançamentos gerenciais atualizados: 1"))) << lista.toStdString();
    EXPECT_EQ(data(1, a), QDate(2026, 7, 10));
    EXPECT_EQ(data(1, b), QDate(2026, 7, 10));
    EXPECT_EQ(data(2, outra), kJun);
    // The activity line has to carry the new date of its entry, like the managerial line counted
    // above.
    EXPECT_EQ(Contar("select count(*) from LCTOATIVDIFERENC where DATALCTOCTB = ?", {QDate(2026, 7, 10)}), 1);
    EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(Con()), 0);

    // a window that does not hold the new date
    Exec("insert into LIMITELCTOUSUARIO (CODIGOEMPRESA, CODIGOESTAB, CODIGOUSUARIO, DATAINICIAL, DATAFINAL) values (1, 0, 2, ?, ?)",
         {QDate(2026, 7, 1), QDate(2026, 7, 31)});
    // The window row belongs to user 2, so the run has to be made as that user. The window is
    // July: the current date 10/07 is inside and the new one, 01/08, is one day past its end.
    Usuario(2, {});
    EXPECT_TRUE(Rodar(kData, {{"pCodigoEmpresa", "1"}, {"pDataAtual", "10/07/2026"}, {"pNovaData", "01/08/2026"}}, nullptr, false)
                    .contains(QStringLiteral("fora do período")));
    EXPECT_EQ(data(1, a), QDate(2026, 7, 10));
}

TEST_F(AlterarAntigos, SubstituicaoDoHistorico)
{
    const qint64 a = Lancar({});
    const qint64 fora = Lancar({.data = QDate(2026, 7, 1)});
    // No filter, so both entries start on history 2 and only their dates decide which one the
    // replacement reaches.
    Exec("update LCTOCTB set CODIGOHISTCTB = 2");
    const Params base{{"pAltHistZero", "0"}, {"pCodigoEmpresa", "1"}, {"pDataInicial", "01/06/2026"}, {"pDataFinal", "30/06/2026"},
                      {"pHistoricoNovo", "3"}};
    auto com = [&](const char* atual) {
        Params p = base;
        p.push_back({"pHistoricoAtual", QString::fromLatin1(atual)});
        return p;
    };
    // not one code: refused before anything is read, never written into the SQL
    for (const char* atual : {"2 or 1=1", "2;3", "2) --"}) {
        // Each text begins with 2, a code that exists, so reading just the leading number would
        // wrongly let it through.
        QString erro;
        Historico(com(atual), &erro);
        EXPECT_EQ(erro, QStringLiteral("Histórico atual inválido!")) << atual;
    }
    // more dictionaries in the new history are accepted
    const QString arvore = Historico(com("2"));
    EXPECT_TRUE(arvore.contains(QStringLiteral("0001 - EMPRESA TESTE 1\n  [AVISO] Lançamentos atualizados: 1"))) << arvore.toStdString();
    EXPECT_EQ(Campo(1, a, "CODIGOHISTCTB"), "3");
    // Dated 1 July, one day after the final date of the period, so it keeps history 2.
    EXPECT_EQ(Campo(1, fora, "CODIGOHISTCTB"), "2");
    QString erro;
    // The way back, from two dictionaries to one, is refused. It runs on the entry that the step
    // above left in history 3.
    Historico({{"pAltHistZero", "0"}, {"pCodigoEmpresa", "1"}, {"pDataInicial", "01/06/2026"}, {"pDataFinal", "30/06/2026"},
               {"pHistoricoAtual", "3"}, {"pHistoricoNovo", "2"}},
              &erro);
    EXPECT_EQ(erro, QStringLiteral("Os históricos diferem no número de dicionários utilizados!"));
}

// Folding with no current history given takes every entry of another history of every company,
// whatever its date; each company counts its own ignored rows.
TEST_F(AlterarAntigos, DobrarTodasAsEmpresas)
{
    const qint64 a = Lancar({.complemento = "NF 1"});
    const qint64 julho = Lancar({.data = QDate(2026, 7, 1)});
    const qint64 f1 = Lancar({.complemento = "FALHA"});
    const qint64 f2 = Lancar({.complemento = "FALHA 2"});
    const qint64 e2 = Lancar({.empresa = 2});
    // Must come before the trigger is installed, because this update also touches the two FALHA
    // entries and would fail on them.
    Exec("update LCTOCTB set CODIGOHISTCTB = 2");
    FalharComplemento();
    QString erro;
    Historico({{"pAltHistZero", "1"}, {"pHistoricoAtual", "2; drop table LCTOCTB"}}, &erro);
    EXPECT_EQ(erro, QStringLiteral("Histórico atual inválido!"));

    // Neither a current history nor a period is given, which is why the July entry is folded as
    // well.
    const QString arvore = Historico({{"pAltHistZero", "1"}, {"pCodigoEmpresa", "1;2"}});
    EXPECT_TRUE(arvore.contains(QStringLiteral("0001 - EMPRESA TESTE 1\n")
                                + QStringLiteral("  [ERRO] Problema na alteração do histórico! Seqüência do lançamento: %1.").arg(f1)))
        << arvore.toStdString();
    // Company 1 has four entries: two are updated (June and July) and the two FALHA ones are
    // ignored. Company 2 starts its own count and shows 1, not 3.
    EXPECT_TRUE(arvore.contains(QStringLiteral("  [AVISO] Lançamentos atualizados: 2\n  [AVISO] Lançamentos ignorados: 2\n"
                                               "[EMPRESA] 0002 - EMPRESA TESTE 2\n  [AVISO] Lançamentos atualizados: 1\n")))
        << arvore.toStdString();
    // The description goes in front of the old complement with a space between: "VENDA
    // [DICNUMERO]" and "NF 1" give "VENDA [DICNUMERO] NF 1".
    EXPECT_EQ(Campo(1, a, "CODIGOHISTCTB") + "|" + Campo(1, a, "COMPLHIST"), "0|VENDA [DICNUMERO] NF 1");
    EXPECT_EQ(Campo(1, julho, "CODIGOHISTCTB"), "0");
    // A failed row keeps its old history, and the failure does not stop the run: company 2 is
    // still folded after it.
    EXPECT_EQ(Campo(1, f2, "CODIGOHISTCTB"), "2");
    EXPECT_EQ(Campo(2, e2, "CODIGOHISTCTB"), "0");
}

} // namespace
