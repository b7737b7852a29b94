// Update of four companies from standard plan 1: the configuration (own statement kept, the mask
// change run once), the accounts (inserted, updated, nickname kept, orphans deactivated, deactivated
// ones left out) and what hangs on them, the change history, the option steps, a failing company,
// cancelling, and what a headless caller reads.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornDPAtualizarEmpresaPlano_U.h"
#include "core/plan/WoconstsAtualizarEmpresaPlano_U.h"
#include "host/framework/NDMGlobal_U.h"

#include <QDate>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {

// The balance engine: account 1002 has credits above its debits by 150.00, whatever the company.
class TMotorSaldoTeste : public TnDMPowerParam
{
public:
    // Counted per class, because the process under test creates its engine by registered name and
    // a test never holds the instance. It outlives a test, so SetUp sets it back to zero.
    static inline int Execucoes = 0;
    // Declares the parameters and the result columns before any run. The parameters exist only so
    // that they can be set by name; Executar below never reads them, so a wrong company or period
    // passed here goes unnoticed by this fake.
    TMotorSaldoTeste()
    {
        for (const char* p : {"pCodigoEmpresa", "pCodigoEstab", "pDataInicial", "pDataFinal", "pConsiderarFiltroLctoCtb",
                              "pValidarPeriodoIFRS"})
            npqPowerParam.Add(TnDefParam(QString::fromLatin1(p), QString()));
        nClientDataSet->AddField(QStringLiteral("CONTACTB"), ftLargeint);
        nClientDataSet->AddField(QStringLiteral("DEBITO"), ftFMTBcd, 18);
        nClientDataSet->AddField(QStringLiteral("CREDITO"), ftFMTBcd, 18);
        nClientDataSet->CreateDataSet();
    }
    void Executar() override
    {
        ++Execucoes;
        TnClientDataSet& ds = *nClientDataSet;
        // Emptied first, so that running the same instance again still leaves exactly one row.
        ds.EmptyDataSet();
        ds.Append();
        ds.FieldByName(QStringLiteral("CONTACTB"))->SetAsLargeInt(1002);
        // Debits 50.00 and credits 200.00 give 50 - 200 = -150, which the history test expects as
        // VALORSALDO 150 with NATURSALDO -1. Changing either figure means changing that test too.
        ds.FieldByName(QStringLiteral("DEBITO"))->SetValue(QStringLiteral("50.00"));
        ds.FieldByName(QStringLiteral("CREDITO"))->SetValue(QStringLiteral("200.00"));
        ds.Post();
    }
};

// The headless mask change: records the company, the flag and the nine masks it was given, and
// the third mask the company's configuration holds when it runs.
class TAltClassifTeste : public TnDMPowerParam
{
public:
    static inline QStringList Chamadas;
    TAltClassifTeste()
    {
        npqPowerParam.Add(TnDefParam(QStringLiteral("pCodigoEmpresa"), QString()));
        npqPowerParam.Add(TnDefParam(QStringLiteral("pAtualizandoEmpresaPlano"), QString()));
        for (int n = 1; n <= 9; ++n)
            npqPowerParam.Add(TnDefParam(QStringLiteral("pNewMascGrupo%1").arg(n), QString()));
    }
    void Executar() override
    {
        // Joins all nine parameters, empty ones included, so the text always has eight commas and
        // a mask delivered in the wrong position shows up in the comparison.
        QStringList m;
        for (int n = 1; n <= 9; ++n)
            m << npqPowerParam.Param(QStringLiteral("pNewMascGrupo%1").arg(n)).GetAsString();
        const QString empresa = npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).GetAsString();
        auto c = ConexaoHost().ExecuteQuery(QStringLiteral("select MASCGRUPO3 from CFGPLANOESPEC where CODIGOEMPRESA = :e"),
                                            {{QStringLiteral("e"), empresa.toInt()}});
        // Read from the table and not from the parameters, to prove the order of the steps. If the
        // mask change ran before the configuration was saved, company 1 would still show its old
        // "9.9.9", and a company without a configuration row would show an empty text.
        const QString gravada = c->Next() ? c->Value(0).toString() : QString();
        Chamadas << empresa + QLatin1Char('|') + npqPowerParam.Param(QStringLiteral("pAtualizandoEmpresaPlano")).GetAsString()
                        + QLatin1Char('|') + m.join(QLatin1Char(',')) + QLatin1Char('|') + gravada;
    }
};

/* Fixture: standard plan 1, range 1..4999, masks 9 / 9.9 / 9.9.99 / 9.9.99.999, DRE 1, and
   companies 1, 2, 3 and 4 following it (company 1 active).
     standard accounts                         companion rows
       1     "1"           synthetic ATIVO
       11    "1.1"         synthetic CIRCULANTE
       111   "1.1.01"      synthetic DISPONIVEL
       1001  "1.1.01.001"  CAIXA, nickname CX     languages 1, 2; referential 9/100; sub-account 1/1002;
                                                  group relation 3/77; complete description; definition type 1
       1002  "1.1.01.002"  BANCOS                 definition type 2
       1003  "1.2.01.001"  ORFA (no level 1.2.01)
       1004  "1.1.01.004"  DESATIVADA (deactivated for company 1)
       2     "2"           synthetic Normal with a calculated line 2 <- 1 (to be dropped)
       3     "3"           synthetic Calculada with lines 3 <- 1 (+1) and 3 <- 1002 (-1)
     company 1: CFGPLANOESPEC with DRE 2 and old masks; 1001 nickname MEU, language 3; 1002 as
       "1.1.1.01" BANCOS ANTIGO with history sequence 1; 1004 as it was; 4000 "1.1.09.001" (not in
       the standard); 6000 own synthetic "1.9"; 6001 own profit definition (type 1); line 3 <- 6001
     companies 2, 3, 4: no configuration, no account */
class AtualizarEmpresaPlano : public BancoPlanoPadrao
{
protected:
    // Base database first, then the classes, then the data. The tests compare whole tables as
    // text, so adding or changing a row here usually means adjusting the expected strings of
    // several tests.
    void SetUp() override
    {
        BancoPlanoPadrao::SetUp();
        // Registered under its name because Rodar creates the process by that name.
        Nutilform::nRegisterClass(Nutilform::ClassInfoDe<TVornDPAtualizarEmpresaPlano>(
            QStringLiteral("TVornDPAtualizarEmpresaPlano"), Nutilform::TnTipoClasse::Processo));
        // the balance engine of the linked posting library gives way to the fake
        if (Nutilform::ClasseRegistrada(QStringLiteral("TVornDPGerarSaldoCtbIndividual")))
            Nutilform::nUnRegisterClass(QStringLiteral("TVornDPGerarSaldoCtbIndividual"));
        // The fake takes the engine's own name, so whoever creates the engine by name gets this
        // one. The name must be free at this point; the check above also covers later tests, where
        // TearDown has already removed it.
        Nutilform::nRegisterClass(Nutilform::ClassInfoDe<TMotorSaldoTeste>(QStringLiteral("TVornDPGerarSaldoCtbIndividual"),
                                                                           Nutilform::TnTipoClasse::Processo));
        Nutilform::nRegisterClass(Nutilform::ClassInfoDe<TAltClassifTeste>(
            QStringLiteral("TVornDPAlterarClassifPlanoEspecifico"), Nutilform::TnTipoClasse::Processo));
        // Both records are static and would otherwise carry the runs of an earlier test into this
        // one.
        TMotorSaldoTeste::Execucoes = 0;
        TAltClassifTeste::Chamadas.clear();
        SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QStringLiteral("1"));
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL, CODIGODRE, MASCGRUPO1, MASCGRUPO2, "
             "MASCGRUPO3, MASCGRUPO4) values (1, 'PADRAO', 1, 4999, 1, '9', '9.9', '9.9.99', '9.9.99.999')");
        // The CFGEMPRESACTB row is what ties a company to standard plan 1. An empty company list
        // in Rodar therefore selects all four, while company 9, which has no such row, gives the
        // "nothing to update" error.
        for (int e : {1, 2, 3, 4}) {
            if (e != 1)
                VornTestKit::SemearEmpresa(Con(), e);
            Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) values (?, 1, ?, ?)",
                 {e, QDate(2026, 1, 1), QDate(2026, 12, 31)});
        }
        Padrao(1, 1, "1", "ATIVO");
        Padrao(11, 1, "1.1", "CIRCULANTE");
        Padrao(111, 1, "1.1.01", "DISPONIVEL");
        Padrao(1001, 2, "1.1.01.001", "CAIXA");
        Padrao(1002, 2, "1.1.01.002", "BANCOS");
        // Its upper level would be "1.2.01", and no standard account has that classification, so
        // each updated company gets it recorded as deactivated instead of inserted.
        Padrao(1003, 2, "1.2.01.001", "ORFA");
        Padrao(1004, 2, "1.1.01.004", "DESATIVADA");
        Padrao(2, 1, "2", "PASSIVO");
        Padrao(3, 1, "3", "RESULTADO", 2);
        // The statement code 1 matches the one companies 2 to 4 receive, so they take it on
        // account 1001. Company 1 uses statement 2 and must keep its own link.
        Exec("update PLANOPADRAO set APELIDOCONTA = 'CX', CODIGODRE = 1 where CONTACTB = 1001");
        // The row on 1004 tells the companies apart: company 2 receives 'OFF', while company 1,
        // where 1004 is deactivated, must not.
        Exec("insert into PLANOPADRAOIDIOMA (CODIGOPADRAO, CONTACTB, CODIGOIDIOMA, DESCRCONTA) values (1, 1001, 1, 'CASH'), "
             "(1, 1001, 2, 'CAJA'), (1, 1004, 1, 'OFF')");
        Exec("insert into PLANOPADRAOPLANOREFER (CODIGOPADRAO, CONTACTB, CODIGOPLANOREFER, CODIGOCONTA) values (1, 1001, 9, 100)");
        Exec("insert into PLANOPADRAOSUBCONTA (CODIGOPADRAO, CONTACTB, CODIDENTGRUPO, CONTACTBSUB, NATUREZA) values "
             "(1, 1001, 1, 1002, '01')");
        Exec("insert into PLANOGRUPOEMPRELACPADRAO (CODIGOPADRAO, CONTACTBPADRAO, CODIGOPLANOGRUPOEMP, CODIGOCONTAGRUPOEMP) "
             "values (1, 1001, 3, 77)");
        Exec("insert into PLANOPADRAODESCR (CODIGOPADRAO, CONTACTB, DESCRCOMPLCONTA) values (1, 1001, 'Caixa geral')");
        Exec("insert into DEFPLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CODIGOHISTCTBDEB, CODIGOHISTCTBCRED) values "
             "(1, 1001, 1, 1, 2), (1, 1002, 2, 3, 4)");
        // Account 2 was created with the default calculation type 1, so its line has no place and
        // the run removes it. Account 3 has type 2 and keeps both of its lines.
        Exec("insert into CALCPLANOPADRAO (CODIGOPADRAO, CONTACTB, CONTACTBCALC, OPERACAO) values (1, 2, 1, 1), (1, 3, 1, 1), "
             "(1, 3, 1002, -1)");
        Exec("insert into CONTAEXCLUIDA (CODIGOEMPRESA, CODIGOPADRAO, CONTACTB) values (1, 1, 1004)");

        Exec("insert into CFGPLANOESPEC (CODIGOEMPRESA, CODIGODRE, MASCGRUPO1, MASCGRUPO2, MASCGRUPO3, MASCGRUPO4) values "
             "(1, 2, '9', '9.9', '9.9.9', '9.9.9.99')");
        Especifica(1, 1001, 2, "1.1.01.001", "CAIXA");
        Exec("update PLANOESPEC set APELIDOCONTA = 'MEU', CODIGODRE = 2, CONTADRE = 55 where CODIGOEMPRESA = 1 and CONTACTB = 1001");
        Especifica(1, 1002, 2, "1.1.1.01", "BANCOS ANTIGO");
        Especifica(1, 1004, 2, "1.1.01.004", "COMO ERA");
        // Its number lies inside the range 1 to 4999 but is missing from the standard plan, so the
        // run warns about it and leaves it in place. Accounts 6000 and 6001 lie above the range
        // and belong to the company.
        Especifica(1, 4000, 2, "1.1.09.001", "FORA DO PADRAO");
        Especifica(1, 6000, 1, "1.9", "PROPRIA");
        Especifica(1, 6001, 2, "1.9.01.001", "LUCRO PROPRIO");
        // A language the standard does not have for this account. It has to disappear, which shows
        // that the languages are replaced and not merged.
        Exec("insert into PLANOESPECIDIOMA (CODIGOEMPRESA, CONTACTB, CODIGOIDIOMA, DESCRCONTA) values (1, 1001, 3, 'VELHA')");
        // Two opposite outcomes. Type 1 on 6001 stays and keeps the standard's type 1 on 1001 from
        // being added; type 2 on 1001 gives way to the standard's type 2 on 1002.
        Exec("insert into DEFPLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA) values (1, 6001, 1), (1, 1001, 2)");
        Exec("insert into CALCPLANOESPEC (CODIGOEMPRESA, CONTACTB, CONTACTBCALC, OPERACAO) values (1, 3, 6001, 1), (1, 2, 1, 1)");
        // Sequence 1 is already taken, so the row written by the update has to be number 2 for the
        // same company, branch and account.
        Exec("insert into PLANOESPECPLANOANTERIOR (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, SEQUENCIA, CLASSIFCONTAANTERIOR, "
             "CONTACTBANTERIOR, DESCRCONTAANTERIOR, DATASALDO, NATURSALDO, VALORSALDO) values (1, 1, 1002, 1, '1.1.1', 1002, "
             "'BANCOS', ?, 1, 0)",
             {QDate(2025, 12, 31)});
    }
    void TearDown() override
    {
        // Data modules are destroyed while their classes are still registered and the database is
        // still there. The names are then released so that the next SetUp can register them again.
        Nutilform::DestruirTodosDM();
        for (const char* c : {"TVornDPAtualizarEmpresaPlano", "TVornDPGerarSaldoCtbIndividual", "TVornDPAlterarClassifPlanoEspecifico"})
            Nutilform::nUnRegisterClass(QString::fromLatin1(c));
        BancoPlanoPadrao::TearDown();
    }

    // In this fixture tipo 1 is a synthetic account and 2 one that takes entries; tipoCalc 1 is
    // "Normal" and 2 "Calculada". The balance nature is fixed at 1.
    void Padrao(qint64 conta, int tipo, const char* classif, const char* descr, int tipoCalc = 1)
    {
        Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, TIPOCONTACALC, NATURSALDO) "
             "values (1, ?, ?, ?, ?, ?, 1)",
             {conta, tipo, QString::fromLatin1(classif), QString::fromLatin1(descr), tipoCalc});
    }
    void Especifica(int empresa, qint64 conta, int tipo, const char* classif, const char* descr)
    {
        Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, NATURSALDO) values "
             "(?, ?, ?, ?, ?, 1)",
             {empresa, conta, tipo, QString::fromLatin1(classif), QString::fromLatin1(descr)});
    }

    // A headless run, as the digital-bookkeeping import does it; the tree as text.
    QString Rodar(const QString& lista, const QString& padrao = QStringLiteral("1"), const QString& empresas = QString(),
                  const std::function<void(TVornDPAtualizarEmpresaPlano&)>& antes = {})
    {
        // A new instance for each run, so nothing is carried over between two runs of one test
        // except what is in the database. Both lists take codes separated by ";": an empty lista
        // runs no option step, and an empty empresas means every company that follows the standard
        // plan.
        std::unique_ptr<TVornDPAtualizarEmpresaPlano> dp(
            Nutilform::CriarDMNovo<TVornDPAtualizarEmpresaPlano>(QStringLiteral("TVornDPAtualizarEmpresaPlano")));
        dp->npqPowerParam.Param(QStringLiteral("pCodigoPadrao")).SetValue(padrao);
        dp->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(empresas);
        dp->npqPowerParam.Param(QStringLiteral("pListaAtualizar")).SetValue(lista);
        // Called after the parameters are set and before the run, the last moment at which a test
        // can attach its own handlers.
        if (antes)
            antes(*dp);
        dp->Executar();
        // Copied out because the process is destroyed on return. When Executar throws, this line
        // is not reached and m_erros keeps its earlier value.
        m_erros = dp->EmpresasComErro();
        return dp->Tree().Texto();
    }
    // "conta:classif" of a company's plan.
    QString Contas(int empresa)
    {
        // The text comes out as "account,classification" pairs separated by ";", in numeric order
        // of the account, so 3 stands before 11. An empty text means the company has no account at
        // all.
        return Linhas("select CONTACTB, CLASSIFCONTA from PLANOESPEC where CODIGOEMPRESA = ? order by CONTACTB", {empresa});
    }
    // Makes each insert into one table fail for one company and lets the other companies through.
    // Trigger and function have fixed names, so call it only once per test.
    void Falhar(const QString& tabela, int empresa)
    {
        if (Con().EhSQLite()) {
            // RAISE(ABORT) undoes only the failing statement and leaves the transaction open, so
            // earlier rows of the company vanish only if the process itself rolls back.
            Con().ExecuteDirect(QStringLiteral("CREATE TRIGGER TESTE_FALHA BEFORE INSERT ON %1 WHEN NEW.CODIGOEMPRESA = %2 "
                                               "BEGIN SELECT RAISE(ABORT, 'falha de teste'); END")
                                    .arg(tabela)
                                    .arg(empresa));
            return;
        }
        // PostgreSQL needs the function before the trigger that calls it. RETURN NEW matters: a
        // BEFORE row trigger that returns null would silently drop the rows of the other
        // companies. Unlike in SQLite, the exception leaves the whole transaction unusable until a
        // rollback.
        Con().ExecuteDirect(QStringLiteral("CREATE FUNCTION TESTE_FALHA() RETURNS trigger AS $$ BEGIN IF NEW.CODIGOEMPRESA = %1 "
                                           "THEN RAISE EXCEPTION 'falha de teste'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                                .arg(empresa));
        Con().ExecuteDirect(
            QStringLiteral("CREATE TRIGGER TESTE_FALHA BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION TESTE_FALHA()").arg(tabela));
    }

    // Starts at -1 so that a test whose run never finished cannot be mistaken for one with zero
    // errors.
    int m_erros = -1;
};

// ---------------------------------------------------------------- configuration

TEST_F(AtualizarEmpresaPlano, ConfiguracaoCopiadaComADemonstracaoPropriaEAMascaraUmaVez)
{
    const QString arvore = Rodar(QString());
    EXPECT_EQ(m_erros, 0);
    // company 1 keeps its DRE 2 and the DRE links of its accounts; the others take 1
    EXPECT_EQ(Linhas("select CODIGOEMPRESA, CODIGODRE, MASCGRUPO3, MASCGRUPO4 from CFGPLANOESPEC order by CODIGOEMPRESA"),
              "1,2,9.9.99,9.9.99.999;2,1,9.9.99,9.9.99.999;3,1,9.9.99,9.9.99.999;4,1,9.9.99,9.9.99.999");
    // Company 1 keeps 2 and 55 from the fixture. The "-" is a CONTADRE without a value, as the
    // standard account has none to give.
    EXPECT_EQ(Linhas("select CODIGOEMPRESA, CODIGODRE, CONTADRE from PLANOESPEC where CONTACTB = 1001 order by CODIGOEMPRESA"),
              "1,2,55;2,1,-;3,1,-;4,1,-");
    // the masks changed for every company: one mask change each, after the configuration was saved
    EXPECT_EQ(TAltClassifTeste::Chamadas,
              (QStringList{"1|1|9,9.9,9.9.99,9.9.99.999,,,,,|9.9.99", "2|1|9,9.9,9.9.99,9.9.99.999,,,,,|9.9.99",
                           "3|1|9,9.9,9.9.99,9.9.99.999,,,,,|9.9.99", "4|1|9,9.9,9.9.99,9.9.99.999,,,,,|9.9.99"}));
    EXPECT_TRUE(arvore.contains("Empresa: 0002 - ")) << arvore.toStdString();
    EXPECT_TRUE(arvore.contains("Configuração do Plano")) << arvore.toStdString();
    EXPECT_TRUE(arvore.contains("Operação concluída! Tempo decorrido: ")) << arvore.toStdString();
    // an empty option list touches no register
    EXPECT_FALSE(arvore.contains("Regras de Auditoria"));
    // The standard does have a complete description for 1001, but copying it belongs to option 4,
    // which was not asked for.
    EXPECT_EQ(Valor("select count(*) from PLANOESPECDESCR").toInt(), 0);

    // a second run changes no mask any more
    TAltClassifTeste::Chamadas.clear();
    // After the first run the stored masks equal the standard's, so there is nothing to convert.
    Rodar(QString());
    EXPECT_TRUE(TAltClassifTeste::Chamadas.isEmpty());
}

// ---------------------------------------------------------------- accounts

TEST_F(AtualizarEmpresaPlano, ContasInseridasAtualizadasEDesativadas)
{
    // company 1 has the level 1.9 as its own synthetic account above the range
    Padrao(12, 1, "1.9", "OUTROS");
    const QString arvore = Rodar(QStringLiteral("4"));
    EXPECT_EQ(m_erros, 0) << arvore.toStdString();
    // 1003 has no level 1.2.01: deactivated, not inserted; 1004 stays as it was for company 1
    EXPECT_EQ(Contas(1), "1,1;2,2;3,3;11,1.1;111,1.1.01;1001,1.1.01.001;1002,1.1.01.002;1004,1.1.01.004;4000,1.1.09.001;"
                         "6000,1.9;6001,1.9.01.001");
    // Company 2 has no account of its own at 1.9 and therefore receives 12, which company 1 does
    // not get because its 6000 holds that level. It also receives 1004, deactivated only for
    // company 1.
    EXPECT_EQ(Contas(2), "1,1;2,2;3,3;11,1.1;12,1.9;111,1.1.01;1001,1.1.01.001;1002,1.1.01.002;1004,1.1.01.004");
    EXPECT_EQ(Valor("select DESCRCONTA from PLANOESPEC where CODIGOEMPRESA = 1 and CONTACTB = 1004").toString(), "COMO ERA");
    // Account 12 is absent here for company 1: finding the level already taken skips the account
    // without marking it as deactivated, unlike the missing upper level of 1003.
    EXPECT_EQ(Linhas("select CODIGOEMPRESA, CODIGOPADRAO, CONTACTB from CONTAEXCLUIDA order by CODIGOEMPRESA, CONTACTB"),
              "1,1,1003;1,1,1004;2,1,1003;3,1,1003;4,1,1003");
    EXPECT_TRUE(arvore.contains("Conta Padrão 1003 - 1.2.01.001 ORFA.")) << arvore.toStdString();
    EXPECT_TRUE(arvore.contains("Não foi identificado classificação superior no Plano Padrão")) << arvore.toStdString();
    // a company nickname stays, a null one takes the standard's
    EXPECT_EQ(Linhas("select CODIGOEMPRESA, APELIDOCONTA from PLANOESPEC where CONTACTB = 1001 order by CODIGOEMPRESA"),
              "1,MEU;2,CX;3,CX;4,CX");
    // languages replaced, not those of a deactivated account; links, relations, sub-accounts added
    EXPECT_EQ(Linhas("select CODIGOEMPRESA, CONTACTB, CODIGOIDIOMA, DESCRCONTA from PLANOESPECIDIOMA where CODIGOEMPRESA < 3 "
                     "order by 1, 2, 3"),
              "1,1001,1,CASH;1,1001,2,CAJA;2,1001,1,CASH;2,1001,2,CAJA;2,1004,1,OFF");
    // Four means one row for each company; the same goes for the counts below.
    EXPECT_EQ(Valor("select count(*) from PLANOESPECPLANOREFER where CONTACTB = 1001 and CODIGOCONTA = 100").toInt(), 4);
    EXPECT_EQ(Valor("select count(*) from PLANOGRUPOEMPRELACESPEC where CONTACTB = 1001 and CODIGOCONTAGRUPOEMP = 77").toInt(), 4);
    EXPECT_EQ(Valor("select count(*) from PLANOESPECSUBCONTA where CONTACTB = 1001 and CONTACTBSUB = 1002").toInt(), 4);
    // option 4: the complete description
    EXPECT_EQ(Valor("select count(*) from PLANOESPECDESCR where CONTACTB = 1001 and DESCRCOMPLCONTA = 'Caixa geral'").toInt(), 4);
    EXPECT_TRUE(arvore.contains("Descrição Completa"));
    // the company account outside the standard plan is only reported
    EXPECT_TRUE(arvore.contains("[AVISO] A conta 4000 da empresa não existe no plano padrão.")) << arvore.toStdString();
    // definitions: company 1 keeps its own profit definition and takes the standard's loss one
    EXPECT_EQ(Linhas("select CODIGOEMPRESA, CONTACTB, TIPOCONTA from DEFPLANOESPEC where CODIGOEMPRESA < 3 order by 1, 2, 3"),
              "1,1002,2;1,6001,1;2,1001,1;2,1002,2");
}

TEST_F(AtualizarEmpresaPlano, HistoricoDaClassificacaoAlterada)
{
    Rodar(QString());
    // 1002 moved from 1.1.1.01: the next sequence of its company, branch and account, the engine's balance
    EXPECT_EQ(Linhas("select CODIGOEMPRESA, CONTACTB, SEQUENCIA, CLASSIFCONTAANTERIOR, DESCRCONTAANTERIOR, NATURSALDO "
                     "from PLANOESPECPLANOANTERIOR order by 1, 2, 3"),
              "1,1002,1,1.1.1,BANCOS,1;1,1002,2,1.1.1.01,BANCOS ANTIGO,-1");
    EXPECT_EQ(Decimal::FromVariant(Valor("select VALORSALDO from PLANOESPECPLANOANTERIOR where SEQUENCIA = 2")), Decimal(150));
    // new accounts get no history; the engine ran once, for company 1 only
    EXPECT_EQ(TMotorSaldoTeste::Execucoes, 1);
}

TEST_F(AtualizarEmpresaPlano, LinhasCalculadasSincronizadas)
{
    Rodar(QString());
    // the "Normal" account 2 loses its lines, in the standard plan and in the companies
    EXPECT_EQ(Linhas("select CONTACTB, CONTACTBCALC, OPERACAO from CALCPLANOPADRAO order by 1, 2"), "3,1,1;3,1002,-1");
    EXPECT_EQ(Linhas("select CODIGOEMPRESA, CONTACTB, CONTACTBCALC, OPERACAO from CALCPLANOESPEC where CODIGOEMPRESA < 3 "
                     "order by 1, 2, 3"),
              "1,3,1,1;1,3,1002,-1;2,3,1,1;2,3,1002,-1");
}

// ---------------------------------------------------------------- rules, indices, revenues

TEST_F(AtualizarEmpresaPlano, RegrasPelaOrigem)
{
    Exec("insert into GRUAUDITORIA (CODIGOGRUAUDITORIA, DESCRGRUAUDITORIA) values (1, 'GRUPO')");
    Exec("insert into PLPADREGRAAUDCTB (CODIGOPADRAO, CODIGOREGRAAUDCTB, DESCRREGRAAUDCTB, CODIGOGRUAUDITORIA) values "
         "(1, 5, 'PADRAO 5', 1), (1, 6, 'PADRAO 6', 1), (1, 7, 'PADRAO 7', 1)");
    // Rule 6 has one usable line and one on 1003, to show that a bad line is dropped alone and the
    // rule still arrives.
    Exec("insert into PLPADREGRAAUDCTBSEQ (CODIGOPADRAO, CODIGOREGRAAUDCTB, SEQ, TIPOREGRAAUDCTB, CONTACTB, TIPOSALDO, OPERACAO) "
         "values (1, 5, 1, 1, 1001, 1, 1), (1, 6, 1, 1, 1001, 1, 1), (1, 6, 2, 1, 1003, 1, 1), (1, 7, 1, 1, 1002, 1, 1)");
    // company 1: rule 5 its own (origin 2), 6 deactivated (0), 8 standard no longer in the plan (1), 7 its own
    Exec("insert into PLESPREGRAAUDCTB (CODIGOEMPRESA, CODIGOREGRAAUDCTB, DESCRREGRAAUDCTB, CODIGOGRUAUDITORIA, ORIGEMDADO) "
         "values (1, 5, 'MINHA', 1, 2), (1, 6, 'VELHA', 1, 0), (1, 8, 'SUMIU', 1, 1), (1, 7, 'MINHA 7', 1, 2)");
    // Rule 7 gets no line here on purpose. As the company's own rule it must not be filled with
    // the standard's line on 1002 either.
    Exec("insert into PLESPREGRAAUDCTBSEQ (CODIGOEMPRESA, CODIGOREGRAAUDCTB, SEQ, TIPOREGRAAUDCTB, CONTACTB, TIPOSALDO, OPERACAO) "
         "values (1, 5, 9, 1, 6001, 1, 1), (1, 8, 1, 1, 1001, 1, 1)");
    const QString arvore = Rodar(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1;2"));
    EXPECT_EQ(m_erros, 0) << arvore.toStdString();
    // Origin decides for company 1: own rules (2) stay untouched, rule 6 takes the standard's text
    // but keeps origin 0, and rule 8 disappears because its origin is 1 and the standard no longer
    // has it. Company 2 starts empty and gets all three with origin 1.
    EXPECT_EQ(Linhas("select CODIGOEMPRESA, CODIGOREGRAAUDCTB, DESCRREGRAAUDCTB, ORIGEMDADO from PLESPREGRAAUDCTB order by 1, 2"),
              "1,5,MINHA,2;1,6,PADRAO 6,0;1,7,MINHA 7,2;2,5,PADRAO 5,1;2,6,PADRAO 6,1;2,7,PADRAO 7,1");
    // the line on 1003 (not in the company plans) is left out
    EXPECT_EQ(Linhas("select CODIGOEMPRESA, CODIGOREGRAAUDCTB, SEQ, CONTACTB from PLESPREGRAAUDCTBSEQ order by 1, 2, 3"),
              "1,5,9,6001;1,6,1,1001;2,5,1,1001;2,6,1,1001;2,7,1,1002");
    EXPECT_TRUE(arvore.contains("Regras de Auditoria"));
}

TEST_F(AtualizarEmpresaPlano, GruposDeHistoricoSoAcrescentados)
{
    // Run before this test adds any history group, to see that the step reports its heading all
    // the same.
    EXPECT_TRUE(Rodar(QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1")).contains("Históricos para contas contábeis"));
    Exec("insert into PLPADGRHISTCTB (CODIGOPADRAO, CONTACTB, CODIGOGRUPOHISTCTB) values (1, 1001, 1), (1, 1003, 1), (1, 1002, 2)");
    // The link of 1001 to group 1 already equals the standard's, so the next run must recognise it
    // and not insert it twice.
    Exec("insert into PLESPGRHISTCTB (CODIGOEMPRESA, CONTACTB, CODIGOGRUPOHISTCTB) values (1, 1001, 1), (1, 6001, 3)");
    Rodar(QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1;2"));
    // 1003 is in no company plan; the company's own link stays
    EXPECT_EQ(Linhas("select CODIGOEMPRESA, CONTACTB, CODIGOGRUPOHISTCTB from PLESPGRHISTCTB order by 1, 2, 3"),
              "1,1001,1;1,1002,2;1,6001,3;2,1001,1;2,1002,2");
}

// ---------------------------------------------------------------- options 5 and 6

TEST_F(AtualizarEmpresaPlano, LancamentosProgramadosEVariacaoCambial)
{
    Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB) values (1, 'H')");
    Exec("insert into TABLCTOCTBPROGPADRAO (CODIGOPADRAO, CODIGOLCTOPROG, DESCRICAO) values (1, 10, 'PADRAO 10')");
    Exec("insert into TABLCTOCTBPROGPADRAODET (CODIGOPADRAO, CODIGOLCTOPROG, SEQUENCIA, TIPOCODIGOESTAB, CONTACTBDEB, "
         "CONTACTBCRED, VALORLCTOCTB) values (1, 10, 1, 1, 1001, 1002, 10), (1, 10, 2, 1, 1003, 1002, 20), "
         "(1, 10, 3, 1, 1001, 9999, 30), (1, 10, 4, 1, 1004, NULL, 40)");
    Exec("insert into TABLCTOCTBPROGESPEC (CODIGOEMPRESA, CODIGOLCTOPROG, DESCRICAO) values (1, 10, 'VELHA'), (1, 11, 'MINHA')");
    // Entry 10 exists in the standard, so its old line (1002, value 5) is replaced by the
    // standard's (1001, value 10). Entry 11 is the company's own and stays as it is.
    Exec("insert into TABLCTOCTBPROGESPECDET (CODIGOEMPRESA, CODIGOLCTOPROG, SEQUENCIA, TIPOCODIGOESTAB, CONTACTBDEB, "
         "VALORLCTOCTB) values (1, 10, 1, 1, 1002, 5), (1, 11, 1, 1, 6001, 7)");
    // In the second row only the debit account 1004 is a problem, and only for company 1, so
    // company 2 receives the row and company 1 does not.
    Exec("insert into CFGVARIACAOCAMBIALPADRAO (CODIGOPADRAO, CONTACTB, CONTACTBDEB, CODIGOHISTDEB, CONTACTBCRED, CODIGOHISTCRED) "
         "values (1, 1001, 1002, 1, 1002, 1), (1, 1002, 1004, 1, 1001, 1)");
    Exec("insert into CFGVARIACAOCAMBIALESPEC (CODIGOEMPRESA, CONTACTB, CONTACTBDEB, CODIGOHISTDEB, CONTACTBCRED, CODIGOHISTCRED) "
         "values (1, 6001, 6001, 1, 6001, 1), (1, 1001, 6001, 1, 6001, 1)");
    const QString arvore = Rodar(QStringLiteral("5;6"), QStringLiteral("1"), QStringLiteral("1;2"));
    EXPECT_EQ(m_erros, 0) << arvore.toStdString();
    EXPECT_EQ(Linhas("select CODIGOEMPRESA, CODIGOLCTOPROG, DESCRICAO from TABLCTOCTBPROGESPEC order by 1, 2"),
              "1,10,PADRAO 10;1,11,MINHA;2,10,PADRAO 10");
    // lines on 1003 (deactivated), 9999 (absent) and, for company 1, 1004 (deactivated) are not copied
    EXPECT_EQ(Linhas("select CODIGOEMPRESA, CODIGOLCTOPROG, SEQUENCIA, CONTACTBDEB, VALORLCTOCTB from TABLCTOCTBPROGESPECDET "
                     "order by 1, 2, 3"),
              "1,10,1,1001,10;1,11,1,6001,7;2,10,1,1001,10;2,10,4,1004,40");
    // the company's rows of standard accounts are replaced; a row on a deactivated account is not taken
    EXPECT_EQ(Linhas("select CODIGOEMPRESA, CONTACTB, CONTACTBDEB from CFGVARIACAOCAMBIALESPEC order by 1, 2"),
              "1,1001,1002;1,6001,6001;2,1001,1002;2,1002,1004");
    EXPECT_TRUE(arvore.contains("Lançamentos Programados"));
    EXPECT_TRUE(arvore.contains("Configuração Variação Cambial"));
}

// ---------------------------------------------------------------- failure, cancel, parameters

TEST_F(AtualizarEmpresaPlano, EmpresaQueFalhaEDesfeitaEAsSeguintesSeguem)
{
    // The failure comes at a language row. The empty results below show that configuration,
    // accounts and deactivations of company 2 are undone together with it.
    Falhar(QStringLiteral("PLANOESPECIDIOMA"), 2);
    const QString arvore = Rodar(QStringLiteral("0;1;2;3;4;5;6"));
    // Counts companies that failed, not messages: the tree holds two [ERRO] lines for company 2.
    EXPECT_EQ(m_erros, 1);
    EXPECT_EQ(Contas(2), "");
    EXPECT_EQ(Valor("select count(*) from CFGPLANOESPEC where CODIGOEMPRESA = 2").toInt(), 0);
    EXPECT_EQ(Valor("select count(*) from CONTAEXCLUIDA where CODIGOEMPRESA = 2").toInt(), 0);
    EXPECT_NE(Contas(3), "");
    EXPECT_NE(Contas(4), "");
    // Cuts out the part of the tree between the headings of companies 2 and 3, so that the
    // messages are proven to stand under the company that failed.
    const qsizetype no2 = arvore.indexOf("Empresa: 0002"), no3 = arvore.indexOf("Empresa: 0003");
    const QString trecho = arvore.mid(no2, no3 - no2);
    EXPECT_TRUE(trecho.contains("[ERRO] Conta Contábil: 1001 - CASH * Erro: ")) << trecho.toStdString();
    EXPECT_TRUE(trecho.contains("falha de teste")) << trecho.toStdString();
    EXPECT_TRUE(trecho.contains("[ERRO] Atualização da empresa cancelada!")) << trecho.toStdString();
}

TEST_F(AtualizarEmpresaPlano, CancelarNaTerceiraEmpresaTerminaAEmpresaENaoComecaAQuarta)
{
    // Prepares the answer to the confirmation asked by the cancel button; it has to be in place
    // before the run starts.
    m_dialogos->Responder(QStringLiteral("Sim"));
    const QString arvore = Rodar(QString(), QStringLiteral("1"), QString(), [](TVornDPAtualizarEmpresaPlano& dp) {
        // The progress panel is created here, ahead of Executar, so that the handler is already
        // attached when the first company is processed.
        TnFraProgresso* p = dp.CriarProgresso();
        p->OnProcessMessages = [&dp, p, clicado = false]() mutable {
            // The third "Empresa: " heading in the tree means company 3 has just begun. The
            // handler is called again and again while that stays true, so clicado limits it to one
            // click, matching the single prepared answer.
            if (!clicado && dp.Tree().Texto().count("Empresa: ") == 3) {
                clicado = true;
                p->btnCancelarClick();
            }
        };
    });
    // The request takes effect only between companies: the third is completed and kept, and the
    // fourth is never opened.
    EXPECT_NE(Contas(3), "");
    EXPECT_EQ(Contas(4), "");
    EXPECT_EQ(Valor("select count(*) from CFGPLANOESPEC where CODIGOEMPRESA = 4").toInt(), 0);
    EXPECT_FALSE(arvore.contains("Empresa: 0004"));
    EXPECT_TRUE(arvore.contains("Operação cancelada! Tempo decorrido: ")) << arvore.toStdString();
}

TEST_F(AtualizarEmpresaPlano, ParametrosRecusados)
{
    struct Caso { const char* padrao; const char* empresas; QString erro; };
    // A valid standard plan that no company follows, so the second error can be told from the one
    // for a blank code.
    Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL) values (2, 'SEM EMPRESAS', 1, 10)");
    const Caso casos[] = {
        {"", "", Woconsts::VornSAtualizarPlanoParamInvalido()},
        {"  ", " ", Woconsts::VornSAtualizarPlanoParamInvalido()},
        {"2", "", Woconsts::VornSNaoHouveRegAtualizacao()},
        {"1", "9", Woconsts::VornSNaoHouveRegAtualizacao()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.padrao);
        // Caught by hand, since the message and the parameter name of the exception are both
        // checked; a run that ends without an exception is reported as a failure.
        try {
            Rodar(QString(), QString::fromLatin1(c.padrao), QString::fromLatin1(c.empresas));
            ADD_FAILURE() << "sem erro";
        } catch (const EnParam& e) {
            EXPECT_EQ(e.Message(), c.erro);
            // The standard plan code is named as the culprit even for company 9, where the company
            // list is what selects nothing.
            EXPECT_EQ(e.Parametro(), "pCodigoPadrao");
        }
    }
    EXPECT_EQ(Contas(2), "");
}

} // namespace
