// Bookkeeping-file registers of an account: referential plans (mask frozen once accounts exist,
// the accounts' hierarchy and mask, links to analytic accounts of chosen plans), K915/K935
// justifications, the read-only previous plan, activity apportionment rules and their
// lookups, and the relation of company accounts to group plan accounts.
#include "BancoPlano.h"

#include "chart/VornDCAtivDiferencContaCtb_U.h"
#include "chart/VornDMPlanoEspecPlanoRefer_U.h"
#include "chart/VornDMPlanoReferContas_U.h"
#include "host/framework/NEditoresCampo_U.h"
#include "host/framework/NForm_U.h"
#include "host/classificacao/Nutilmascara_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"

using namespace PlanoTeste;
using ProdutoTeste::Exec;

namespace {
using Valores = std::vector<std::pair<const char*, QVariant>>;

// Fixture for company 1 with a small chart: title account 5 (1.01) and, below it, the analytic
// accounts 10 and 11. Tests put their supporting rows in with plain SQL, which passes by the rules
// of the data modules, then open a module and write through Gravar, so that a refusal seen in a
// test comes from the module under test.
class RegistrosEscrituracao : public BancoPlano
{
protected:
    void SetUp() override
    {
        BancoPlano::SetUp();
        ConfigPlano();
        Conta(5, 1, "1.01");
        Conta(10, 2, "1.01.001");
        Conta(11, 2, "1.01.002");
    }
    // Sets the values on the current row (a new one when `novo`), posts and applies; the refusal ("" when none).
    QString Gravar(TnDMClientDataSet& dm, const Valores& valores, bool novo = true, QString* campo = nullptr)
    {
        // The current row matters when novo is false: Edit works on wherever the dataset stands,
        // so callers Locate the row first.
        TnClientDataSet* ds = dm.nClientDataSet.get();
        const QString erro = Erro([&] {
            if (novo)
                ds->Append();
            else
                ds->Edit();
            // Values are assigned in the order of the list. Callers name the plan or company
            // before the fields that belong to it, as somebody filling in the form would.
            for (const auto& [nome, valor] : valores)
                ds->FieldByName(nome)->SetValue(valor);
            ds->Post();
            // Applying inside the same lambda as Post means that a rule checked on posting and one
            // checked on writing to the database both come back as the returned text.
            dm.ApplyUpdates(0);
        }, campo);
        // A refusal at Post leaves the row in insert or edit state. It is cancelled here so that
        // the next case of a loop starts from a browsing dataset. A refusal while applying can
        // come after the row was posted, and then there is no edit to cancel.
        if (!erro.isEmpty() && ds->State() != dsBrowse)
            ds->Cancel();
        return erro;
    }
    void PlanoReferencial(int plano, const QString& mascara)
    {
        Exec("insert into PLANOREFERENCIAL (CODIGOPLANOREFER, DESCRPLANOREFER, MASCCLASSIF) values (?, 'PLANO', ?)",
             {plano, mascara});
    }
    // The same classification fills both CLASSIFCONTAREFER and CLASSIFCONTA. tipo is 1 for a title
    // account and 2 for an analytic one, and the row starts to be valid on 01/01/2020.
    void ContaRefer(int plano, qint64 conta, int tipo, const QString& classif)
    {
        Exec("insert into PLANOREFERCONTAS (CODIGOPLANOREFER, CODIGOCONTA, CLASSIFCONTAREFER, DESCRCONTA, DATAINICIAL, "
             "TIPOCONTA, CLASSIFCONTA) values (?, ?, ?, 'CONTA', ?, ?, ?)",
             {plano, conta, classif, QDate(2020, 1, 1), tipo, classif});
    }
    int Linhas(const QString& sql)
    {
        // Gives the first column of the first row, or -1 when the query returns no row, so that a
        // count of 0 and an empty result stay apart.
        auto c = Con().ExecuteQuery(sql);
        return c->Next() ? c->Value(0).toInt() : -1;
    }
};
} // namespace

TEST_F(RegistrosEscrituracao, MascaraDoPlanoCongeladaComContas)
{
    PlanoReferencial(1, "9.99");
    auto plano = Abrir<TnDMClientDataSet>("TVornDMPlanoReferencial");
    TnClientDataSet* ds = plano->nClientDataSet.get();
    ASSERT_TRUE(ds->Locate("CODIGOPLANOREFER", 1));
    // The plan has no accounts yet, so its mask may still go from 9.99 to 9.99.99.
    EXPECT_EQ(Gravar(*plano, {{"MASCCLASSIF", "9.99.99"}}, false), QString());
    // The account arrives by SQL while the plan's module is already open, and the next change of
    // mask is refused without reopening it. The check therefore can't rest on what was known when
    // the plan was opened.
    ContaRefer(1, 1, 1, "1");
    QString campo;
    EXPECT_EQ(Gravar(*plano, {{"MASCCLASSIF", "9.9"}}, false, &campo),
              QString("Não é permitido alterar a classificação do plano de contas que já possui contas cadastradas!"));
    EXPECT_EQ(campo, QString("MASCCLASSIF"));
    // the other columns stay free
    EXPECT_EQ(Gravar(*plano, {{"DESCRPLANOREFER", "OUTRO"}}, false), QString());
    // a new plan needs its mask
    EXPECT_NE(Gravar(*plano, {{"DESCRPLANOREFER", "SEM MASCARA"}}), QString());
}

TEST_F(RegistrosEscrituracao, HierarquiaEMascaraDasContasReferenciais)
{
    PlanoReferencial(1, "9.99.99");
    auto contas = Abrir<TVornDMPlanoReferContas>("TVornDMPlanoReferContas");
    TnClientDataSet* ds = contas->nClientDataSet.get();
    struct Caso { qint64 conta; int tipo; const char* classif; const char* erro; };
    // The cases build on each other, so their order counts. Account 2 creates title 1, which makes
    // account 3 a duplicate. Account 4 is refused while 1.01 is absent, and the same
    // classification passes as account 6 once account 5 has created 1.01. In the last case nothing
    // exists under 3 at all, which gives the shorter message.
    const Caso casos[] = {
        {1, 2, "2", "Contas c/ 1 nível devem ser Título!"},
        {2, 1, "1", ""},
        {3, 1, "1", "Conta existente!"},
        {4, 2, "1.01.01", "Falta conta título nivel anterior!"},
        {5, 1, "1.01", ""},
        {6, 2, "1.01.01", ""},
        {7, 2, "3.01", "Falta conta título!"},
    };
    for (const Caso& c : casos) {
        QString campo;
        // Each case gets its own CLASSIFCONTAREFER (R1, R2 and so on). The duplicate refused for
        // account 3 is thus found by CLASSIFCONTA alone.
        const QString erro = Gravar(*contas, {{"CODIGOPLANOREFER", 1}, {"CODIGOCONTA", c.conta}, {"TIPOCONTA", c.tipo},
                                              {"CLASSIFCONTA", c.classif}, {"CLASSIFCONTAREFER", QString("R%1").arg(c.conta)},
                                              {"DESCRCONTA", "CONTA"}, {"DATAINICIAL", QDate(2020, 1, 1)}},
                                    true, &campo);
        EXPECT_EQ(erro, QString::fromUtf8(c.erro)) << c.conta;
        if (*c.erro)
            EXPECT_EQ(campo, QString("CLASSIFCONTA")) << c.conta;
    }
    // a title with subordinates stays
    ASSERT_TRUE(ds->Locate("CODIGOCONTA", 5));
    // The refusal comes from Delete itself; nothing has to be applied to the database for the rule
    // to act.
    EXPECT_EQ(Erro([&] { ds->Delete(); }), QString("Conta com subordinadas no plano!"));
    // typed text is laid on the plan's mask, at once and key by key
    ds->Append();
    // The plan is set before the text, because the mask laid on the classification is that of the
    // row's plan. With 9.99.99 the text 10102 splits into 1, 01 and 02.
    ds->FieldByName("CODIGOPLANOREFER")->SetValue(1);
    ds->FieldByName("CLASSIFCONTA")->SetText("10102");
    EXPECT_EQ(ds->FieldByName("CLASSIFCONTA")->AsString(), QString("1.01.02"));
    ds->Cancel();
    EXPECT_EQ(contas->MascaraPlano(), QString("9.99.99"));
    // Three digits fill the first two levels exactly, giving 1.01. The separator of the third
    // level is not added until a digit needs it.
    EXPECT_EQ(contas->ClassifContaDoKeyUp('1', "101"), QString("1.01"));
    // an end before the start is refused
    EXPECT_EQ(Gravar(*contas, {{"CODIGOPLANOREFER", 1}, {"CODIGOCONTA", 8}, {"TIPOCONTA", 2}, {"CLASSIFCONTA", "1.01.03"},
                               {"CLASSIFCONTAREFER", "R8"}, {"DESCRCONTA", "CONTA"}, {"DATAINICIAL", QDate(2020, 1, 1)},
                               {"DATAFINAL", QDate(2019, 1, 1)}}),
              QString("A data final da validade não pode ser anterior à data inicial!"));
}

TEST_F(RegistrosEscrituracao, LigacaoSoAContaAnaliticaDePlanoEscolhido)
{
    PlanoReferencial(1, "9.99");
    PlanoReferencial(2, "9.99");
    ContaRefer(1, 1, 1, "1");
    ContaRefer(1, 2, 2, "1.01");
    ContaRefer(2, 3, 2, "1.01");
    // Company 1 chooses plan 1 and not plan 2. Account 3 of plan 2 is analytic, so its refusal
    // below can have no other cause than the plan.
    Exec("insert into CFGEMPRESACTBPLREFER (CODIGOEMPRESA, CODIGOPLANOREFER) values (1, 1)");
    auto link = Abrir<TVornDMPlanoEspecPlanoRefer>("TVornDMPlanoEspecPlanoRefer");
    const QString analitica = "É permitido somente contas do tipo analítica!";
    // The expected message is built with the menu path of the configuration action, asked from the
    // same menu function, so a renamed menu entry does not break the comparison.
    const QString naoConfigurado = "Plano referencial não configurado para esta empresa!\r\nPara configurar acesse o menu \""
        + Wosfuncoes_u::GetMenuAction("actTVornDMCfgEmpresaCtbPlRefer") + "\"";
    struct Caso { int plano; qint64 conta; QString erro; const char* campo; };
    // An account that does not exist gets the same answer as a title account, and both blame
    // CODIGOCONTA. A plan that the company has not chosen blames CODIGOPLANOREFER instead.
    const Caso casos[] = {
        {1, 1, analitica, "CODIGOCONTA"},        // synthetic
        {1, 99, analitica, "CODIGOCONTA"},       // missing
        {2, 3, naoConfigurado, "CODIGOPLANOREFER"},
        {1, 2, QString(), ""},
    };
    for (const Caso& c : casos) {
        QString campo;
        EXPECT_EQ(Gravar(*link, {{"CODIGOEMPRESA", 1}, {"CONTACTB", 10}, {"CODIGOPLANOREFER", c.plano}, {"CODIGOCONTA", c.conta}},
                         true, &campo),
                  c.erro)
            << c.plano << " " << c.conta;
        // The accepted case expects an empty name. Qt treats a null string and an empty one as
        // equal, so an untouched campo passes.
        EXPECT_EQ(campo, QString(c.campo));
    }
    // the lookups offer the chosen plans and analytic accounts; with no chosen plan, nothing and no SQL error
    link->nClientDataSet->First();
    QString filtro;
    // FiltroLookup changes the text it is given. An empty filter receives the condition with a
    // leading space; a filter that already has a condition is kept and extended with and, which is
    // why two spaces are expected before TIPOCONTA.
    link->FiltroLookup("CODIGOPLANOREFER", filtro);
    EXPECT_EQ(filtro, QString(" CODIGOPLANOREFER in (1)"));
    filtro = "CODIGOPLANOREFER = 1";
    link->FiltroLookup("CODIGOCONTA", filtro);
    EXPECT_EQ(filtro, QString("CODIGOPLANOREFER = 1 and  TIPOCONTA = 2"));
    Exec("delete from CFGEMPRESACTBPLREFER");
    filtro.clear();
    link->FiltroLookup("CODIGOPLANOREFER", filtro);
    // The word where is joined to the filter without a space, so the filter has to bring its own.
    // With no plan chosen it must still be a valid condition that matches no row; an empty filter
    // would leave a bare where and fail as SQL.
    EXPECT_EQ(Linhas("select count(*) from PLANOREFERENCIAL where" + filtro), 0);
}

TEST_F(RegistrosEscrituracao, JustificativasK915EK935)
{
    // Both registers follow the same rules but write to their own tables, so the whole sequence
    // runs once for each class.
    for (const char* classe : {"TVornDMContaJustificativaRegK915", "TVornDMContaJustificativaRegK935"}) {
        auto just = Abrir<TnDMClientDataSet>(classe);
        const QString curta = "A justificativa não contem o mínimo exigido no layout, por favor verifique, pois o não "
                              "ajuste da mesma ocasionara erros na validação do arquivo.";
        // Nineteen characters are refused and twenty pass two lines below, which fixes the minimum
        // at 20. A justification left out altogether counts as too short and gets the same
        // message.
        EXPECT_EQ(Gravar(*just, {{"CODIGOEMPRESA", 1}, {"CONTACTB", 10}, {"JUSTIFICATIVA", QString(19, 'x')}}), curta) << classe;
        EXPECT_EQ(Gravar(*just, {{"CODIGOEMPRESA", 1}, {"CONTACTB", 10}}), curta) << classe;
        EXPECT_EQ(Gravar(*just, {{"CODIGOEMPRESA", 1}, {"CONTACTB", 10}, {"JUSTIFICATIVA", QString(20, 'x')}}), QString())
            << classe;
        // This text is long enough, so the refusal is due to account 10 already having its
        // justification.
        EXPECT_EQ(Gravar(*just, {{"CODIGOEMPRESA", 1}, {"CONTACTB", 10}, {"JUSTIFICATIVA", QString(30, 'y')}}),
                  QString("Apenas uma justificativa pode ser adicionada para a conta contábil."))
            << classe;
        ASSERT_TRUE(just->nClientDataSet->Locate("CONTACTB", 10));
        // Changing the existing row is accepted, so the one-per-account rule must not count the
        // row being edited against itself.
        EXPECT_EQ(Gravar(*just, {{"JUSTIFICATIVA", QString(25, 'z')}}, false), QString()) << classe;
        EXPECT_FALSE(just->InsercaoContinua());
    }
    EXPECT_EQ(Linhas("select count(*) from CONTAJUSTIFICATIVAREGK915"), 1);
    EXPECT_EQ(Linhas("select count(*) from CONTAJUSTIFICATIVAREGK935"), 1);
}

TEST_F(RegistrosEscrituracao, PlanoAnteriorSomenteConsulta)
{
    // The row has to go in by SQL, since the module refuses every way of writing that is tried
    // below.
    Exec("insert into PLANOESPECPLANOANTERIOR (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, SEQUENCIA, CLASSIFCONTAANTERIOR, "
         "NATURSALDO) values (1, 1, 10, 1, '1.01.009', 1)");
    // the chart register names it in its own spelling
    auto anterior = Abrir<TnDMClientDataSet>("TVornDMPlanoEspecPlanoAnterior");
    // This test and AcoesDeMenu ask for the class with different capitals, so the names are
    // compared in upper case.
    ASSERT_EQ(anterior->ClassName().toUpper(), QString("TVORNDMPLANOESPECPLANOANTERIOR"));
    TnClientDataSet* ds = anterior->nClientDataSet.get();
    ASSERT_EQ(ds->RecordCount(), 1);
    const QString consulta = "O plano de contas anterior é somente para consulta.";
    // The refusal comes on entering the insert or edit state, before any value is set or posted.
    EXPECT_EQ(Erro([&] { ds->Append(); }), consulta);
    EXPECT_EQ(Erro([&] { ds->Edit(); }), consulta);
    EXPECT_EQ(Erro([&] { ds->Delete(); }), consulta);
    Nutilform::TnForm* form = anterior->CriarForm();
    // The form may lack one of these actions, and that passes. An action that is present has to be
    // disabled.
    for (const char* acao : {"actDataSetInsert", "actDataSetDelete", "actDataSetEdit"})
        if (TnAction* a = form->FindAction(acao))
            EXPECT_FALSE(a->Enabled()) << acao;
    EXPECT_EQ(Linhas("select count(*) from PLANOESPECPLANOANTERIOR"), 1);
}

TEST_F(RegistrosEscrituracao, RateioDeAtividades)
{
    Exec("insert into ATIVDIFERENC (CODIGOEMPRESA, CODIGOATIVDIF, DESCRATIVDIF, DATAINICIAL, DATAFINAL) values "
         "(1, 1, 'SOJA', ?, ?), (1, 2, 'MILHO', ?, ?), (1, 3, 'GADO', ?, ?), (1, 4, 'CAFE', ?, ?)",
         {QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 1, 1), QDate(2026, 6, 30), QDate(2026, 7, 1),
          QDate(2026, 12, 31), QDate(2026, 1, 1), QDate(2026, 12, 31)});
    auto rateio = Abrir<TnDMClientDataSet>("TVornDMAtivDiferencPLEspecRateio");
    // The three messages tell apart a sum above 100, an account that had reached 100 before the
    // new row, and a negative share.
    const QString mais100 = "Não é permitido ratear mais de 100% do valor da conta.";
    const QString ja100 = "Esta conta já apresenta 100% do seu valor rateado entre as atividades.";
    const QString negativo = "O percentual da atividade não pode ser negativo.";
    struct Caso { qint64 conta; int atividade; const char* percentual; QString erro; };
    // The cases run in order and add up per account. For account 10, 60 plus 40.01 is 100.01 and
    // is refused; 60 plus 40 is exactly 100 and passes; after that even a share of 0 is refused
    // because nothing is left to divide. Account 11 refuses -10 and then reaches 100 with 30 and
    // 70.
    const Caso casos[] = {
        {10, 1, "60", QString()}, {10, 2, "40.01", mais100}, {10, 2, "40", QString()}, {10, 3, "0", ja100},
        {11, 1, "-10", negativo}, {11, 1, "30", QString()}, {11, 2, "70", QString()},
    };
    for (const Caso& c : casos) {
        QString campo;
        // Percentages are parsed from text into Decimal, so the cent that decides between 40 and
        // 40.01 does not pass through binary floating point.
        EXPECT_EQ(Gravar(*rateio, {{"CODIGOEMPRESA", 1}, {"CONTACTB", c.conta}, {"CODIGOATIVDIF", c.atividade},
                                   {"PERCENTUAL", Decimal::FromText(QString::fromLatin1(c.percentual))}},
                         true, &campo),
                  c.erro)
            << c.conta << " " << c.percentual;
        if (!c.erro.isEmpty())
            EXPECT_EQ(campo, QString("PERCENTUAL"));
    }
    // account 11 sums 100: its 30 may not grow, may stay
    rateio->Abrir();
    TnClientDataSet* ds = rateio->nClientDataSet.get();
    ASSERT_TRUE(ds->Locate("CONTACTB;CODIGOATIVDIF", QVariantList{11, 1}));
    // With the other activity at 70, a share of 50 would make 120.
    EXPECT_EQ(Gravar(*rateio, {{"PERCENTUAL", Decimal::FromText(u"50")}}, false), mais100);
    ASSERT_TRUE(ds->Locate("CONTACTB;CODIGOATIVDIF", QVariantList{11, 1}));
    // Saving the same 30 must pass: the check has to leave out the row's stored value, or it would
    // count 30 twice and reach 130.
    EXPECT_EQ(Gravar(*rateio, {{"PERCENTUAL", Decimal::FromText(u"30")}}, false), QString());

    // activities in use stay; the rule check comes first
    Exec("insert into LCTOATIVDIFERENC (CODIGOEMPRESA, CHAVELCTOCTB, CONTACTB, NATURLCTOCTB, CODIGOATIVDIF, DATALCTOCTB, "
         "VALORLCTOATIV, ORIGEMDADO) values (1, 1, 10, 1, 1, ?, 10, 1), (1, 2, 10, 1, 3, ?, 10, 1)",
         {QDate(2026, 3, 1), QDate(2026, 8, 1)});
    auto atividades = Abrir<TnDMClientDataSet>("TVornDCAtivDiferenc");
    TnClientDataSet* at = atividades->nClientDataSet.get();
    struct Exclusao { int atividade; QString erro; };
    // Activity 1 is used both by a rule of account 10 and by an entry, and the rule's message
    // wins. Activity 3 has only an entry, since its rule with share 0 was refused above. Activity
    // 4 has neither and can go.
    const Exclusao exclusoes[] = {
        {1, "Não é possível excluir atividades relacionadas ao Plano de Contas Específico!"},
        {3, "Não é possível excluir atividades relacionadas a uma Conta Contábil!"},
        {4, QString()},
    };
    for (const Exclusao& e : exclusoes) {
        ASSERT_TRUE(at->Locate("CODIGOATIVDIF", e.atividade));
        QString campo;
        // Deleting and applying share one lambda, so it makes no difference to the test at which
        // of the two steps the rule refuses.
        EXPECT_EQ(Erro([&] { at->Delete(); atividades->ApplyUpdates(0); }, &campo), e.erro) << e.atividade;
        if (!e.erro.isEmpty())
            EXPECT_EQ(campo, QString("DATAINICIAL"));
    }
    EXPECT_EQ(Linhas("select count(*) from ATIVDIFERENC"), 3);

    // the date lookup: rules of the account valid on the entry's date, values read whole and bound
    auto data = Abrir<TVornDCAtivDiferencContaCtb>("TVornDCAtivDiferencContaCtb");
    struct Busca { const char* filtro; std::vector<int> atividades; };
    // Account 10 has rules for activities 1 (SOJA, all of 2026) and 2 (MILHO, until 30/06). On
    // 15/03 both are valid and MILHO sorts before SOJA, hence 2, 1; on 15/08 only activity 1 is
    // left. The date is read in either form. The quoted description holds the word and plus a
    // column name, and must be taken as one value instead of being split there.
    const Busca buscas[] = {
        {"", {}},
        {"   ", {}},
        {"CODIGOEMPRESA = 1 and CONTACTB = 10 and DATALCTOCTB = '2026-03-15'", {2, 1}},   // by description
        {"CODIGOEMPRESA = 1 and CONTACTB = 10 and DATALCTOCTB = '15/08/2026'", {1}},
        {"CODIGOEMPRESA = 1 and CONTACTB = 10", {}},                                       // date 0
        {"CODIGOEMPRESA = 1 and CONTACTB = 10 and DESCRATIVDIF = 'Sand and CONTACTB' and DATALCTOCTB = '2026-03-15'",
         {2, 1}},
    };
    for (const Busca& b : buscas) {
        // The returned count has to agree with the rows then read from the dataset, whose order is
        // compared as well.
        EXPECT_EQ(data->FetchRegistros(QString::fromLatin1(b.filtro)), int(b.atividades.size())) << b.filtro;
        std::vector<int> lidas;
        for (data->nClientDataSet->First(); !data->nClientDataSet->Eof(); data->nClientDataSet->Next())
            lidas.push_back(data->nClientDataSet->FieldByName("CODIGOATIVDIF")->AsInteger());
        EXPECT_EQ(lidas, b.atividades) << b.filtro;
    }
    // A filter joined with or does not have the expected form of column and value pairs. It raises
    // an exception instead of returning rows.
    EXPECT_THROW(data->FetchRegistros("CODIGOEMPRESA = 1 or 1 = 1"), Exception);
}

TEST_F(RegistrosEscrituracao, RelacaoComPlanoDoGrupo)
{
    Exec("insert into PLANOGRUPOEMPRESACFG (CODIGOPLANOGRUPOEMP, DESCRPLANOGRUPOEMP, MASCCLASSIFPLANO) values (1, 'G', '9.99')");
    Exec("insert into PLANOGRUPOEMPRESACONTAS (CODIGOPLANOGRUPOEMP, CODIGOCONTAGRUPOEMP, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
         "values (1, 100, 1, '1', 'ATIVO'), (1, 101, 2, '1.01', 'CAIXA')");
    auto relacao = Abrir<TnDMClientDataSet>("TVornDMPlanoGrupoEmpRelacEspec");
    const QString analitica = "Informe uma conta do tipo analítica!";
    struct Caso { qint64 conta; qint64 contaGrupo; QString erro; };
    // Account 10 is analytic, so it needs an analytic group account: 100 is a title and 999 does
    // not exist, and both are refused. Account 5 is itself a title, and for it the group account
    // is not checked, so even 999 is accepted.
    const Caso casos[] = {{10, 100, analitica}, {10, 999, analitica}, {10, 101, QString()}, {5, 999, QString()}};
    for (const Caso& c : casos) {
        QString campo;
        EXPECT_EQ(Gravar(*relacao, {{"CODIGOEMPRESA", 1}, {"CONTACTB", c.conta}, {"CODIGOPLANOGRUPOEMP", 1},
                                    {"CODIGOCONTAGRUPOEMP", c.contaGrupo}},
                         true, &campo),
                  c.erro)
            << c.conta << " " << c.contaGrupo;
        // The field blamed is the group plan, although the value that fails is the group account.
        if (!c.erro.isEmpty())
            EXPECT_EQ(campo, QString("CODIGOPLANOGRUPOEMP"));
    }
    // the group plan is a linked edit, in both forms
    using Nutilform::TnTipoControleCampo;
    EXPECT_EQ(relacao->CriarForm()->EditoresCampo().CamposLinkados(), QStringList{"CODIGOPLANOGRUPOEMP"});
    // the scrolling variant: the same rows in a record form, with its own action
    auto rolagem = Abrir<TnDMClientDataSet>("TVornDMPlanoGrupoEmpRelacEspecScrool");
    EXPECT_EQ(rolagem->CriarForm()->EditoresCampo().TipoControle("CODIGOPLANOGRUPOEMP"), TnTipoControleCampo::EditLinkado);
    // Two of the four cases above were accepted, and the scrolling variant reads those same two
    // rows.
    EXPECT_EQ(rolagem->nClientDataSet->RecordCount(), 2);
    EXPECT_EQ(rolagem->Descricao.tipoForm, Nutilform::TnTipoForm::CadScrollBox);
    TnActionList lista;
    rolagem->GerarPrincAction(lista, {});
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista[0]->Name, QString("actTVornDMPlanoGrupoEmpRelacEspecScrool"));
    EXPECT_FALSE(lista[0]->CriarMenu);
}

TEST_F(RegistrosEscrituracao, AcoesDeMenu)
{
    struct Caso { const char* classe; bool menu; bool direito; };
    // The two flags are independent. Several classes control access rights without having a menu
    // entry of their own, such as the K915 justification, while the two classes with a menu entry
    // control rights as well.
    const Caso casos[] = {
        {"TVornDMPlanoReferencial", true, true},          {"TVornDCPlanoReferencial", false, false},
        {"TVornDMPlanoReferContas", false, false},        {"TVornDCPlanoReferContas", false, false},
        {"TVornDMCfgEmpresaCtbPlRefer", true, true},      {"TVornDCCfgEmpresaCtbPlRefer", false, false},
        {"TVornDMPlanoEspecPlanoRefer", false, true},     {"TVornDCPlanoEspecPlanoRefer", false, false},
        {"TVornDMAtivDiferencPLEspecRateio", false, false}, {"TVornDCAtivDiferencPLEspecRateio", false, false},
        {"TVornDCAtivDiferenc", false, true},             {"TVornDCAtivDiferencContaCtb", false, true},
        {"TVornDMContaJustificativaRegK915", false, true}, {"TVornDMPLANOESPECPLANOANTERIOR", false, true},
        {"TVornDMPlanoGrupoEmpRelacEspec", false, false}, {"TVornDCPlanoGrupoEmpRelacEspec", false, false},
    };
    for (const Caso& c : casos) {
        std::unique_ptr<TnDM> dm(Nutilform::CriarDMNovo(c.classe));
        ASSERT_NE(dm, nullptr) << c.classe;
        // The list is made anew for each class, so a count of 1 means that this module added
        // exactly one action.
        TnActionList lista;
        dm->GerarPrincAction(lista, {});
        ASSERT_EQ(lista.Count(), 1) << c.classe;
        // The action's name is act followed by the class name, so the class can be recovered from
        // it by dropping three characters.
        EXPECT_EQ(lista[0]->Name, QString("act") + c.classe);
        EXPECT_EQ(lista[0]->CriarMenu, c.menu) << c.classe;
        EXPECT_EQ(lista[0]->ControlaDireito, c.direito) << c.classe;
    }
}
