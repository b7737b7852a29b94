// Standard plan configuration: the checks on save in their order (ranges of plan, clients and
// suppliers, masks, classifications, fixed range, distinct statement plans, group kinds), the
// person group that cannot change under moved person accounts, the group fields' defaults and
// rules, and the statement change carried to the plan's accounts and to the companies still on
// the old statement plan, with the income-statement links saved and restored.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornDMCfgPlanoPadrao_U.h"
#include "core/plan/WoconstsPlanoPadrao_U.h"
#include "host/classificacao/Nutilctbdemonstcontabil_U.h"
#include "host/core/Formatacao_U.h"
#include "host/framework/NForm_U.h"
#include "host/testkit/BancoTeste.h"

#include <QDate>
#include <QDateTime>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {
// Erro returns an empty text when nothing is thrown, so comparing with this means the save was
// accepted.
const char* const kOk = "";

/* Fixture of the propagation: standard plan 1 (DRE 5, DOAR 7) followed by companies 1, 2, 3.

     company   CFGPLANOESPEC DRE/DOAR   account 10 (DRE/line, DOAR/line)
     plan 1    5 / 7                    5/50, 7/70     (account 11: 5/51, 7/71)
     1         5 / 7                    5/50, 7/70
     2         5 / 7                    5/50, 7/70
     3         4 / 8                    4/40, 8/80     (chose other statement plans)
*/
class CfgPlanoPadrao : public BancoPlanoPadrao
{
protected:
    // Group 1 has suppliers in 1000..1999 and clients in 2000..2999. The range 1..999 that Incluir
    // uses by default sits just below both, so a single changed bound is enough to make them meet.
    void SetUp() override
    {
        BancoPlanoPadrao::SetUp();
        Grupo(1, 2000, 2999, 1000, 1999);
    }
    // Opens the register without a screen, which is enough for the checks on save; tests that
    // change a statement plan need AbrirComTela.
    std::unique_ptr<TVornDMCfgPlanoPadrao> Cfg() { return Abrir<TVornDMCfgPlanoPadrao>("TVornDMCfgPlanoPadrao"); }

    // Appends a configuration of group 1, range 1..999 and mask 1 "9.99.999" with these values.
    QString Incluir(TVornDMCfgPlanoPadrao& cfg, const QVariantMap& valores, QString* campo = nullptr)
    {
        TnClientDataSet* ds = cfg.nClientDataSet.get();
        ds->Append();
        const QVariantMap base{{"DESCRPLANO", "PLANO MODELO"}, {"CONTAINICIAL", 1}, {"CONTAFINAL", 999},
                               {"MASCGRUPO1", "9.99.999"}, {"CODIGOGRUPESSOA", 1}};
        for (auto it = base.cbegin(); it != base.cend(); ++it)
            ds->FieldByName(it.key())->SetValue(it.value());
        // The test's values are set after the base ones and win over them: {"CONTAFINAL", 1000}
        // turns the range 1..999 into 1..1000 and keeps the rest.
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            ds->FieldByName(it.key())->SetValue(it.value());
        return Gravar(cfg, campo);
    }
    QString Gravar(TVornDMCfgPlanoPadrao& cfg, QString* campo = nullptr)
    {
        TnClientDataSet* ds = cfg.nClientDataSet.get();
        const QString erro = Erro([&] { ds->Post(); }, campo);
        // A failed Post leaves the row in insert or edit, and cancelling returns the register to
        // browse so that the next case can start from stored values.
        if (!erro.isEmpty()) {
            if (ds->State() == dsInsert || ds->State() == dsEdit)
                ds->Cancel();
            return erro;
        }
        // Applying is a separate step whose failures arrive as a count, so the provider's text is
        // thrown to be returned like the others. `campo` is filled from the Post step only.
        return Erro([&] {
            if (cfg.ApplyUpdates(0) != 0)
                throw Exception(cfg.nDataSetProvider.LastError());
        });
    }
    void ContaPadrao(int padrao, qint64 conta, int tipo, const QString& classif, const QVariantList& demonst = {})
    {
        Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, CODIGODRE, CONTADRE, "
             "CODIGODOAR, CONTADOAR) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {padrao, conta, tipo, classif, QStringLiteral("CONTA %1").arg(conta), demonst.value(0), demonst.value(1),
              demonst.value(2), demonst.value(3)});
    }
    void EmpresaDoPlano(int empresa, int dre, int doar, qint64 linhaDre, qint64 linhaDoar)
    {
        // Company 1 comes from the base SetUp, and a test that rebuilds its data finds the others
        // already there, so a company is seeded only when missing.
        if (Valor("select count(*) from EMPRESA where CODIGOEMPRESA = ?", {empresa}).toInt() == 0)
            VornTestKit::SemearEmpresa(Con(), empresa);
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) values (?, 1, ?, ?)",
             {empresa, QDate(2026, 1, 1), QDate(2026, 12, 31)});
        Exec("insert into CFGPLANOESPEC (CODIGOEMPRESA, CODIGODRE, CODIGODOAR, CODIGOGRUPESSOA) values (?, ?, ?, 1)",
             {empresa, dre, doar});
        // The company's account is always 10, and its statement codes repeat those of the
        // company's configuration, as they must agree for the propagation to be checked.
        Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, CODIGODRE, CONTADRE, "
             "CODIGODOAR, CONTADOAR) values (?, 10, 2, '3.01.001', 'RECEITA', ?, ?, ?, ?)",
             {empresa, dre, linhaDre, doar, linhaDoar});
    }
    // Plan 1 with its accounts and companies as drawn above.
    std::unique_ptr<TVornDMCfgPlanoPadrao> PlanoComEmpresas()
    {
        // The first configuration saved in an empty table gets code 1, and the accounts and
        // companies below are written for plan 1. This helper therefore needs CFGPLANOPADRAO
        // empty.
        auto cfg = Cfg();
        EXPECT_EQ(Incluir(*cfg, {{"CODIGODRE", 5}, {"CODIGODOAR", 7}}), kOk);
        ContaPadrao(1, 10, 2, "3.01.001", {5, 50, 7, 70});
        ContaPadrao(1, 11, 2, "3.01.002", {5, 51, 7, 71});
        EmpresaDoPlano(1, 5, 7, 50, 70);
        EmpresaDoPlano(2, 5, 7, 50, 70);
        EmpresaDoPlano(3, 4, 8, 40, 80);
        // Opened last, so that it reads the rows just written. It has a screen because a statement
        // change without one is aborted; the module used for the insertion is freed on return.
        auto tela = AbrirComTela<TVornDMCfgPlanoPadrao>("TVornDMCfgPlanoPadrao");
        return tela;
    }
    // Changes a statement code of plan 1 on the register; the refusal's text.
    QString Mudar(TVornDMCfgPlanoPadrao& cfg, const char* campo, const QVariant& valor)
    {
        TnClientDataSet* ds = cfg.nClientDataSet.get();
        // The edit must fall on plan 1, the one the helpers write accounts and companies for.
        EXPECT_TRUE(ds->Locate("CODIGOPADRAO", 1));
        ds->Edit();
        ds->FieldByName(campo)->SetValue(valor);
        return Gravar(cfg);
    }
    QString Demonst(const char* coluna)
    {
        const QString c = QString::fromLatin1(coluna);
        return Linhas(QStringLiteral("select 'P', CONTACTB, CODIGO%1, CONTA%1 from PLANOPADRAO where CODIGOPADRAO = 1 "
                                     "union all select 'E', CODIGOEMPRESA, CODIGO%1, CONTA%1 from PLANOESPEC "
                                     "order by 1, 2")
                          .arg(c));
    }
};
} // namespace

TEST_F(CfgPlanoPadrao, ValidacaoAoIncluir)
{
    // Group 2 puts the suppliers above the clients, at 3000..3999. Group 3 starts the clients at
    // 1500, inside its suppliers' 1000..1999. They give the range checks layouts that group 1
    // can't.
    Grupo(2, 2000, 2999, 3000, 3999);
    Grupo(3, 1500, 2999, 1000, 1999);
    const QString doisAtivos = "Existe mais de um grupo cujo tipo foi definido com Ativo! Verifique...";
    const QString doisPassivos = "Existe mais de um grupo cujo tipo foi definido com Passivo! Verifique...";
    QVariantMap nove;
    // Sets the type of all nine groups to 3, replacing the default 1 and 2. Type 3 may repeat,
    // while types 1 and 2 may each appear once.
    for (int n = 1; n <= 9; ++n)
        nove.insert(QString("TIPOGRUPO%1").arg(n), 3);
    struct Caso { const char* nome; QVariantMap valores; const char* campo; QString msg; };
    // Defaults decide several cases. Group 1 starts with type 1 and group 2 with type 2, so typing
    // 1 in group 4 or 2 in group 9 makes a pair, reported on TIPOGRUPO1. CONTAFINAL 1000 meets the
    // suppliers' first account.
    const Caso casos[] = {
        {"fornecedor, cliente e plano separados", {}, "", kOk},
        {"plano ate o primeiro fornecedor", {{"CONTAFINAL", 1000}}, "CONTAINICIAL", Woconsts::VornSTestaIntEntContForCli()},
        {"fornecedor termina entre os clientes", {{"CODIGOGRUPESSOA", 3}}, "CONTAINICIAL",
         Woconsts::VornSTestaIntEntContForCli()},
        {"so o fim do plano entre os clientes", {{"CODIGOGRUPESSOA", 2}, {"CONTAINICIAL", 1500}, {"CONTAFINAL", 2500}},
         "CONTAINICIAL", Woconsts::VornSTestaIntEntContCliFor()},
        {"plano invertido", {{"CONTAINICIAL", 999}, {"CONTAFINAL", 1}}, "CONTAINICIAL",
         Woconsts::VornSTestaIntContaInicialContaFinal()},
        {"mascara 9.9.99", {{"MASCGRUPO3", "9.9.99"}}, "", kOk},
        {"mascara sem o digito do grupo", {{"MASCGRUPO2", "99.99"}}, "MASCGRUPO2",
         Format(Woconsts::VornSValidarPrimDigClassificacao(), {2})},
        {"mascara com nivel vazio", {{"MASCGRUPO4", "9..9"}}, "MASCGRUPO4",
         Format(Woconsts::VornSFormatoMascGrupoInvalido(), {4})},
        {"dois grupos ativos", {{"TIPOGRUPO4", 1}}, "TIPOGRUPO1", doisAtivos},
        {"dois grupos passivos", {{"TIPOGRUPO9", 2}}, "TIPOGRUPO1", doisPassivos},
        {"nove grupos demonstrativos", nove, "", kOk},
        {"DRE e DRA iguais", {{"CODIGODRE", 5}, {"CODIGODRA", 5}}, "CODIGODRA",
         Woconsts::VornSRelacDemonstContabDiferente()},
        // DRA is the last of the list compared
        {"DRA e DOAR iguais", {{"CODIGODRA", 4}, {"CODIGODOAR", 4}}, "CODIGODRA",
         Woconsts::VornSRelacDemonstContabDiferente()},
        {"demonstracoes distintas", {{"CODIGODRE", 5}, {"CODIGODRA", 6}}, "", kOk},
        {"classificacao ignorada ao incluir", {{"CLASSIFCLIENTE", "9.99.999"}}, "", kOk},
    };
    // Accepted rows stay in the table and take codes 1 to 5 in turn. Code 5, read after the loop,
    // is the last case, whose typed CLASSIFCLIENTE must have been stored as null. Another accepted
    // case before it would shift that code.
    for (const Caso& c : casos) {
        auto cfg = Cfg();
        QString campo;
        EXPECT_EQ(Incluir(*cfg, c.valores, &campo), c.msg) << c.nome;
        EXPECT_EQ(campo, QString::fromLatin1(c.campo)) << c.nome;
    }
    // defaults of a new configuration: masks follow group 1, natures alternate, groups 1 and 2
    // asset and liability; the classifications start empty
    EXPECT_EQ(Linhas("select CODIGOPADRAO, MASCGRUPO2, MASCGRUPO9, NATURGRUPO1, NATURGRUPO2, TIPOGRUPO1, TIPOGRUPO2, "
                     "TIPOGRUPO3, PLANOREFER, CLASSIFCLIENTE, CLASSIFFORNEC from CFGPLANOPADRAO where CODIGOPADRAO in "
                     "(1, 5) order by CODIGOPADRAO"),
              "1,9.99.999,9.99.999,1,-1,1,2,3,10,-,-;5,9.99.999,9.99.999,1,-1,1,2,3,10,-,-");
}

TEST_F(CfgPlanoPadrao, IntervalosDoGrupo)
{
    // The client columns are left out and stay null, which the Grupo helper can't do because it
    // always writes four numbers.
    Exec("insert into GRUPESSOA (CODIGOGRUPESSOA, DESCRGRUPESSOA, INTCONTAFORINI, INTCONTAFORFIM) values (4, 'SEM CLIENTES', "
         "500, 900)");
    auto cfg = Cfg();
    TnClientDataSet* ds = cfg->nClientDataSet.get();
    // The row is only appended, not posted: the four range methods follow the group typed in the
    // current row.
    ds->Append();
    struct Caso { QVariant grupo; qint64 minCli, maxCli, minFor, maxFor; };
    const Caso casos[] = {
        {1, 2000, 2999, 1000, 1999},
        {4, 0, 0, 0, 0},       // without a client start both ranges read 0..0
        {QVariant(), 0, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        ds->FieldByName("CODIGOGRUPESSOA")->SetValue(c.grupo);
        EXPECT_EQ(cfg->IntervaloMinCli(), c.minCli) << c.grupo.toInt();
        EXPECT_EQ(cfg->IntervaloMaxCli(), c.maxCli) << c.grupo.toInt();
        EXPECT_EQ(cfg->IntervaloMinFor(), c.minFor) << c.grupo.toInt();
        EXPECT_EQ(cfg->IntervaloMaxFor(), c.maxFor) << c.grupo.toInt();
    }
    // the group read is kept until the host clears the key
    ds->FieldByName("CODIGOGRUPESSOA")->SetValue(1);
    EXPECT_EQ(cfg->IntervaloMaxCli(), 2999);
    // Written straight to the table, so the register has no sign of the change and still answers
    // 2999 from the group it has read. Only LimparChaveConfig makes it read again and give 2500.
    Exec("update GRUPESSOA set INTCONTACLIFIM = 2500 where CODIGOGRUPESSOA = 1");
    EXPECT_EQ(cfg->IntervaloMaxCli(), 2999);
    cfg->LimparChaveConfig();
    EXPECT_EQ(cfg->IntervaloMaxCli(), 2500);
    ds->Cancel();
}

TEST_F(CfgPlanoPadrao, ValidacaoAoAlterar)
{
    // Types 1 and 2 are synthetic and analytic accounts. Accounts 1 to 3 belong to plan 1, the
    // code the first configuration will get, and account 4 to plan 2, so its classification must
    // not be found for plan 1.
    ContaPadrao(1, 1, 1, "1");
    ContaPadrao(1, 2, 1, "1.01");
    ContaPadrao(1, 3, 2, "1.01.001");
    ContaPadrao(2, 4, 2, "2.01.001");   // another plan's analytic account
    auto cfg = Cfg();
    ASSERT_EQ(Incluir(*cfg, {{"CODIGODOAR", 7}}), kOk);
    TnClientDataSet* ds = cfg->nClientDataSet.get();
    struct Caso { const char* nome; const char* campo; QVariant valor; const char* erroCampo; QString msg; };
    // With accounts already in the plan, neither end of the range may change, even when it narrows
    // by one, from 1 to 2 or from 999 to 998. Both are reported on CONTAINICIAL.
    const Caso casos[] = {
        {"cliente analitico", "CLASSIFCLIENTE", "1.01.001", "", kOk},
        {"cliente sintetico", "CLASSIFCLIENTE", "1.01", "CLASSIFCLIENTE", Woconsts::VornSCfgPlanosValClassifCli()},
        {"fornecedor de outro plano", "CLASSIFFORNEC", "2.01.001", "CLASSIFFORNEC", Woconsts::VornSCfgPlanosValClassifFor()},
        {"conta inicial", "CONTAINICIAL", 2, "CONTAINICIAL", Woconsts::VornSCfgPlanoPadraoValIntContaPlanoEspec()},
        {"conta final", "CONTAFINAL", 998, "CONTAINICIAL", Woconsts::VornSCfgPlanoPadraoValIntContaPlanoEspec()},
        // without a screen a statement change is put back and the save aborted silently
        {"demonstracao sem tela", "CODIGODOAR", 9, "", EAbort().Message()},
    };
    for (const Caso& c : casos) {
        // Each case edits the same row again. Gravar cancelled the refused ones, so of all the
        // cases only the first, the analytic client account, is left in the table afterwards.
        ds->Edit();
        ds->FieldByName(c.campo)->SetValue(c.valor);
        QString campo;
        EXPECT_EQ(Gravar(*cfg, &campo), c.msg) << c.nome;
        EXPECT_EQ(campo, QString::fromLatin1(c.erroCampo)) << c.nome;
    }
    EXPECT_EQ(Linhas("select CONTAINICIAL, CONTAFINAL, CODIGODOAR, CLASSIFCLIENTE from CFGPLANOPADRAO"), "1,999,7,1.01.001");
    // typed classifications are laid on their group's mask
    ds->Edit();
    // SetText takes the path of typed text, where the mask applies; SetValue, used in the cases,
    // gives the value as it is. On "9.99.999" the digits 101001 split into 1, 01 and 001.
    ds->FieldByName("CLASSIFFORNEC")->SetText("101001");
    EXPECT_EQ(ds->FieldByName("CLASSIFFORNEC")->AsString(), "1.01.001");
    ds->Cancel();
}

TEST_F(CfgPlanoPadrao, GrupoNaoMudaComContasDePessoaMovimentadas)
{
    Grupo(2, 3000, 3999, 4000, 4999);
    ContaPadrao(1, 3, 2, "1.01.001");
    auto cfg = Cfg();
    ASSERT_EQ(Incluir(*cfg, {}), kOk);
    TnClientDataSet* ds = cfg->nClientDataSet.get();
    ds->Edit();
    // Set by an edit after the insertion, because a classification given while inserting is
    // dropped. It needs analytic account 3, written above, to pass its check.
    ds->FieldByName("CLASSIFCLIENTE")->SetValue("1.01.001");
    ASSERT_EQ(Gravar(*cfg), kOk);
    EmpresaDoPlano(1, 5, 7, 50, 70);
    // Account 2001 lies in group 1's client range 2000..2999 and carries the classification
    // configured for clients. Group 2 has its clients at 3000..3999, so the change would leave
    // this account outside.
    Conta(1, 2001, 2, "1.01.001");   // a client account of company 1
    Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, VALORLCTOCTB, "
         "DATAHORALCTOCTB, ORIGEMDADO) values (1, 1, 1, ?, 2001, 10, ?, 2)",
         {QDate(2026, 3, 1), QDateTime(QDate(2026, 3, 1), QTime(9, 0))});
    // The companies that block the change are listed by code after the heading; here it is company
    // 1 alone.
    const QString msg = Format(Woconsts::VornSEmpresaTemCadastroCliForComMovPadrao(), {"Empresas: \r\n1"});
    EXPECT_EQ(Mudar(*cfg, "CODIGOGRUPESSOA", 2), msg);
    // The account itself stays. The same change now passes, which shows that the entry, and not
    // the account's existence, held it back.
    Exec("delete from LCTOCTB");
    EXPECT_EQ(Mudar(*cfg, "CODIGOGRUPESSOA", 2), kOk);
}

TEST_F(CfgPlanoPadrao, CamposDosGrupos)
{
    // Classification '1' puts an account in group 1 and none in group 2, which is why the two
    // masks are expected in opposite states below.
    Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, 1, 1, '1', 'ATIVO')");
    auto cfg = Cfg();
    ASSERT_EQ(Incluir(*cfg, {}), kOk);
    // Opened after the configuration was saved, so that the screen has a current plan whose
    // accounts decide the field states.
    auto tela = AbrirComTela<TVornDMCfgPlanoPadrao>("TVornDMCfgPlanoPadrao");
    Nutilform::TnForm* form = tela->Form();
    tela->ChecarConfigurarCampos();
    // a group's mask stays open while no account of the plan is in the group
    EXPECT_FALSE(form->EstadoCampo("MASCGRUPO1").habilitado);
    EXPECT_TRUE(form->EstadoCampo("MASCGRUPO2").habilitado);
    // the three fields of a group are one row of the matrix
    for (const TnCampoCadastro& c : tela->Descricao.campos)
        if (c.nome.endsWith("GRUPO7")) {
            EXPECT_EQ(c.matriz.nome, "GrupoMascaras") << c.nome.toStdString();
            EXPECT_EQ(c.matriz.linha, "Grupo 7") << c.nome.toStdString();
        }

    // the classification editors lay digits on the group's mask
    const Nutilform::TnTeclaCampo tecla = form->OnKeyUpCampo("CLASSIFCLIENTE");
    // The handler is a callable that may be empty, and the loop below would then fail on calling
    // it.
    ASSERT_TRUE(tecla);
    struct Caso { const char* texto; int tecla; const char* esperado; };
    // On mask "9.99.999", 1010 splits into 1, 01 and 0. In "1.1" the period ends a level with one
    // digit of two, so it is padded to 01 and a new level opens. Key codes are the Windows ones:
    // 0x30 and 0x60 are the two zeros.
    const Caso casos[] = {
        {"1010", 0x30, "1.01.0"},
        {"1010", 0x60, "1.01.0"},     // keypad digit
        {"1.1", 0xBE, "1.01."},       // a period closes the level
        {"1010", 0x41, "1010"},       // a letter key leaves the text
    };
    for (const Caso& c : casos) {
        Nutilform::TnEditorCampo editor{QString::fromLatin1(c.texto), 0};
        tecla(editor, c.tecla, 0);
        EXPECT_EQ(editor.texto, QString::fromLatin1(c.esperado)) << c.texto << " " << c.tecla;
        // The editor starts with its cursor at 0. After the text is rewritten the cursor must
        // stand at the end, or the next typed digit would land in the wrong place.
        if (editor.texto != QString::fromLatin1(c.texto)) {
            EXPECT_EQ(editor.cursor, editor.texto.size()) << c.texto;
        }
    }
}

TEST_F(CfgPlanoPadrao, DOARChegaAsContasEAsEmpresasDoPlanoAntigo)
{
    auto cfg = PlanoComEmpresas();
    // One answer for the question before the change and one for the notice after it. Both are
    // queued first because Mudar saves at once, and each must be used up.
    m_dialogos->Responder("Sim");
    m_dialogos->Responder("Ok");
    ASSERT_EQ(Mudar(*cfg, "CODIGODOAR", 9), kOk);
    EXPECT_EQ(Demonst("DOAR"), "E,1,9,-;E,2,9,-;E,3,8,80;P,10,9,-;P,11,9,-");
    EXPECT_EQ(Linhas("select CODIGOEMPRESA, CODIGODOAR, CODIGODRE from CFGPLANOESPEC order by 1"), "1,9,5;2,9,5;3,8,4");
    EXPECT_EQ(Demonst("DRE"), "E,1,5,50;E,2,5,50;E,3,4,40;P,10,5,50;P,11,5,51");
    int avisos = 0;
    // Counts the notice over the whole transcript: it must appear once for the change, not once
    // per company.
    for (const auto& r : m_dialogos->Transcricao())
        avisos += r.texto == Format(Woconsts::VornSRelacCEDemonstContabLimparSucesso(),
                                    {TnUtilDemonstContabil::Nome(TTipoDemonstracao::DOAR)});
    EXPECT_EQ(avisos, 1);
    // no DRE change: nothing saved
    EXPECT_EQ(Valor("select count(*) from PLANOPADRAOPLANODRE").toInt(), 0);
}

TEST_F(CfgPlanoPadrao, DREVoltaComOsRelacionamentosGuardados)
{
    struct Caso { const char* resposta; const char* esperado; };
    const Caso casos[] = {
        {"Sim", "E,1,5,50;E,2,5,50;E,3,4,40;P,10,5,50;P,11,5,51"},
        {"Não", "E,1,5,-;E,2,5,-;E,3,4,40;P,10,5,-;P,11,5,-"},
    };
    for (const Caso& c : casos) {
        // Each round rebuilds the same data, links saved by the round before included. With the
        // configurations gone, the new plan gets code 1 again, as PlanoComEmpresas requires.
        Exec("delete from PLANOPADRAOPLANODRE");
        Exec("delete from PLANOESPECPLANODRE");
        Exec("delete from PLANOESPEC");
        Exec("delete from CFGPLANOESPEC");
        Exec("delete from CFGEMPRESACTB");
        Exec("delete from PLANOPADRAO");
        Exec("delete from CFGPLANOPADRAO");
        auto cfg = PlanoComEmpresas();
        // A single answer is enough on the way to DRE 6, because no links are saved for it and
        // nothing can be restored.
        m_dialogos->Responder("Sim");
        ASSERT_EQ(Mudar(*cfg, "CODIGODRE", 6), kOk) << c.resposta;
        EXPECT_EQ(Demonst("DRE"), "E,1,6,-;E,2,6,-;E,3,4,40;P,10,6,-;P,11,6,-") << c.resposta;
        m_dialogos->Responder("Sim");
        m_dialogos->Responder(QString::fromUtf8(c.resposta));   // restore the saved links?
        // Back on DRE 5, "Sim" restores the lines of the plan and of companies 1 and 2. With "Não"
        // the code returns to 5 but the lines stay empty. Company 3 reads 4/40 in both rounds.
        ASSERT_EQ(Mudar(*cfg, "CODIGODRE", 5), kOk) << c.resposta;
        EXPECT_EQ(Demonst("DRE"), c.esperado) << c.resposta;
        // company 3 was on DRE 4 and kept it
        EXPECT_EQ(Linhas("select CODIGOEMPRESA, CODIGODRE from CFGPLANOESPEC order by 1"), "1,5;2,5;3,4") << c.resposta;
    }
}

TEST_F(CfgPlanoPadrao, RelacionamentosGuardadosPorPlanoDRE)
{
    auto cfg = Cfg();
    ASSERT_EQ(Incluir(*cfg, {{"CODIGODRE", 5}}), kOk);
    // Account 10 agrees with the configuration's DRE 5, and account 11 is on DRE 6, so the copy
    // has to follow each account's own code and not the configuration's.
    ContaPadrao(1, 10, 2, "3.01.001", {5, 50});
    ContaPadrao(1, 11, 2, "3.01.002", {6, 60});   // an account on another DRE plan
    // earlier copies: of DRE 6 (replaced) and of DRE 8 (kept)
    Exec("insert into PLANOPADRAOPLANODRE (CODIGOPADRAO, CONTACTB, CODIGODRE, CONTADRE) values (1, 11, 6, 99)");
    // The plan has no account 12, so this copy can't be overwritten by a new one. Its
    // disappearance shows that the copies of DRE 6 are replaced as a whole.
    Exec("insert into PLANOPADRAOPLANODRE (CODIGOPADRAO, CONTACTB, CODIGODRE, CONTADRE) values (1, 12, 6, 77)");
    Exec("insert into PLANOPADRAOPLANODRE (CODIGOPADRAO, CONTACTB, CODIGODRE, CONTADRE) values (1, 10, 8, 88)");
    auto tela = AbrirComTela<TVornDMCfgPlanoPadrao>("TVornDMCfgPlanoPadrao");
    const QString copia = "select CONTACTB, CODIGODRE, CONTADRE from PLANOPADRAOPLANODRE order by CODIGODRE, CONTACTB";
    // a change that is no statement change keeps the copies as they are
    ASSERT_EQ(Mudar(*tela, "DESCRPLANO", "OUTRA DESCRICAO"), kOk);
    EXPECT_EQ(Linhas(copia), "11,6,99;12,6,77;10,8,88");
    m_dialogos->Responder("Sim");
    ASSERT_EQ(Mudar(*tela, "CODIGODRE", 7), kOk);
    // Copies are renewed for the DRE codes found on the accounts: 5 gains 10/50, and 6 goes from
    // 99 and 77 to the single 11/60. No account is on DRE 8, so 88 remains.
    EXPECT_EQ(Linhas(copia), "10,5,50;11,6,60;10,8,88");
}

TEST_F(CfgPlanoPadrao, IncluirNaoPropagaDemonstracoes)
{
    // Written before the configuration exists, for the code 1 it is going to get, so the insertion
    // meets an account already linked to other statements.
    ContaPadrao(1, 10, 2, "3.01.001", {5, 50, 7, 70});
    auto cfg = AbrirComTela<TVornDMCfgPlanoPadrao>("TVornDMCfgPlanoPadrao");
    // The screen is open and no answer is scripted, so a question about statements would fail the
    // test. Codes 6 and 9 differ from the account's 5 and 7, which must both remain with their
    // lines.
    ASSERT_EQ(Incluir(*cfg, {{"CODIGODRE", 6}, {"CODIGODOAR", 9}}), kOk);
    EXPECT_EQ(Demonst("DRE"), "P,10,5,50");
    EXPECT_EQ(Demonst("DOAR"), "P,10,7,70");
}
