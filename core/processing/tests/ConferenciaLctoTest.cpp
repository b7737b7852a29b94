// Entry checks on both engines: the conference of one user's typed entries (window by typing
// time, sides, totals, managerial rows, the audit's findings, search, sorting, the entry opened
// and the report's pairs) and the four debit/credit difference lists (kinds, branch rule, the
// drill-down and its recomputation, a difference module that cannot be made).
#include "BancoProdutoTeste.h"

#include "core/processing/VornDPConferirLctoCtbDigitacao_U.h"
#include "core/processing/VornDPDiferencaLctoCtb_U.h"
#include "core/processing/VornDPDiferencaLote_U.h"
#include "core/processing/VornDPDiferencaTransacao_U.h"
#include "core/processing/VornDPDiferencaUsuario_U.h"
#include "core/processing/VornFraConferirLctoCtb_U.h"
#include "core/processing/VornRelatoriosLancamentos_U.h"
#include "posting/VornDMLctoCtb_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NGrade_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NDMValorSaldoDebCred_U.h"
#include "host/testkit/BancoTeste.h"

#include <QDateTime>
#include <functional>
#include <memory>

using ProdutoTeste::Exec;

namespace {

// Arguments run year, month, day, so D(2026, 3, 2) is 2 March 2026.
QDate D(int a, int m, int d) { return QDate(a, m, d); }
// A moment on 2 March 2026, the one day on which the conference tests type their entries. Only the
// clock time differs between the windows.
QDateTime H(int h, int m, int s = 0) { return QDateTime(D(2026, 3, 2), QTime(h, m, s)); }
// A null that still carries the integer type, bound where an integer column must receive NULL
// instead of 0.
QVariant Nulo() { return QVariant(QMetaType(QMetaType::Int)); }

// Rows of a dataset as "field=value" joined by ", ", one row per "; ".
QString Linhas(TnClientDataSet& ds, const QStringList& campos)
{
    // The result holds the values alone, joined by "|", without the field names. A row with
    // account 101, a debit of 150 and no credit reads "101|1.1.01|CAIXA|150.00|", the empty tail
    // being the null credit.
    QStringList linhas;
    for (int r = 0; r < ds.RecordCount(); ++r)
        ds.NaLinha(r, [&] {
            QStringList l;
            for (const QString& c : campos) {
                TField* f = ds.FieldByName(c);
                // Decimal fields are written with two places and a point, so the expected texts
                // don't depend on the field's display format. A null decimal goes through
                // AsString.
                l << (f->DataType() == ftFMTBcd && !f->IsNull() ? f->AsDecimal().ToString(2) : f->AsString());
            }
            linhas << l.join(u'|');
        });
    return linhas.join(QStringLiteral("; "));
}

// Puts scripted answers in place of the program's dialogs for as long as the object lives. A test
// queues the answers beforehand and then checks that Falhas() is still 0.
class Dialogos
{
public:
    Dialogos() : m_dialogos(std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar))
    {
        // SetDialogos hands back the service that was installed, which the destructor needs to put
        // it back. Without this, the scripted dialogs would stay installed for the tests that run
        // later.
        m_anteriores = SetDialogos(m_dialogos);
    }
    ~Dialogos() { SetDialogos(m_anteriores); }
    TnDialogosRoteirizados& operator*() { return *m_dialogos; }
    TnDialogosRoteirizados* operator->() { return m_dialogos.get(); }

private:
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
};

// ---------------------------------------------------------------- conference of typed entries

// Company 1, chart: 1 / 1.1 CIRCULANTE (11) / 1.1.01 CAIXA (101); 2 / 2.1 PASSIVO (21) /
// 2.1.01 FORNECEDORES (201); cost centres 10 (1.01 VENDAS) and 20 (1.02 ADM).
//   key  typed at   user deb  cred value   history  origin batch doc  managerial
//   1    10:00:00   7    101  201  100,00  1 PAGTO  CB     5     D1   10: 60,00; 20: 30,00
//   2    10:15:00   7    101  -     50,00  99 (none) -      0     -
//   3    10:30:40   7    -    201   20,00  1 PAGTO  CB     -     -
//   4    10:10:00   8    101  201    5,00  1 PAGTO  CB     -     -
class Conferencia : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the seeding below already uses Con() and Exec.
        ProdutoTeste::BancoProduto::SetUp();
        VornTestKit::SemearEmpresa(Con(), 1);
        // Cost centres, batches and origins are switched on here. Tests that need a company
        // without cost centres change only UTILCENTROCUSTO afterwards.
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC, UTILCENTROCUSTO, UTILLOTE, "
             "INFORMAORIGEMLCTOCTB, NUMERODCTO) values (1, ?, ?, '1', '1', '1', '0')",
             {D(2026, 1, 1), D(2026, 12, 31)});
        // TIPOCONTA is 1 for the title accounts and 2 for 101 and 201, the only accounts the
        // entries are posted to. The titles 11 and 21 are the ones expected later as
        // TITULOCONTACTB and TITULOCONTRAPART.
        struct Conta { int conta; int tipo; const char* classif; const char* descr; };
        for (const Conta& c : {Conta{1, 1, "1", "ATIVO"}, Conta{11, 1, "1.1", "CIRCULANTE"}, Conta{101, 2, "1.1.01", "CAIXA"},
                               Conta{2, 1, "2", "PASSIVO"}, Conta{21, 1, "2.1", "PASSIVO CIRCULANTE"},
                               Conta{201, 2, "2.1.01", "FORNECEDORES"}})
            Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, ?, ?, ?, ?)",
                 {c.conta, c.tipo, QLatin1String(c.classif), QLatin1String(c.descr)});
        Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB, STATUS) values (1, 'PAGTO', 0)");
        Exec("insert into ORIGEMLCTOCTB (CODIGOORIGLCTOCTB, DESCRORIGLCTOCTB) values ('CB', 'CAIXA E BANCOS')");
        Exec("insert into LOTECTB (CODIGOEMPRESA, CODIGOLOTECTB, DESCRLOTECTB, DATAINICIALLOTECTB, DATAFINALLOTECTB, "
             "VALORLOTECTB, SITUACAOLOTECTB) values (1, 5, 'MARCO', ?, ?, 0, '0')", {D(2026, 3, 1), D(2026, 3, 31)});
        for (auto [centro, classif, descr] : {std::tuple{10, "1.01", "VENDAS"}, std::tuple{20, "1.02", "ADM"}})
            Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, CLASSIFCENTROCUSTO, "
                 "DESCRCENTROCUSTO) values (1, ?, 2, ?, ?)", {centro, QLatin1String(classif), QLatin1String(descr)});
        Lancar(1, H(10, 0), 7, 101, 201, "100.00", 1, "CB", 5, "D1");
        // History 99 has no row in HISTORICOCTB and the origin is null, so this entry tests
        // lookups that find nothing. Batch 0 is stored as 0, unlike the -1 of the next two
        // entries, which becomes NULL.
        Lancar(2, H(10, 15), 7, 101, 0, "50.00", 99, nullptr, 0, nullptr);
        // The 40 seconds matter: this entry lies outside a window that ends at 10:30:00 and inside
        // one that starts at 10:30:40.
        Lancar(3, H(10, 30, 40), 7, 0, 201, "20.00", 1, "CB", -1, nullptr);
        Lancar(4, H(10, 10), 8, 101, 201, "5.00", 1, "CB", -1, nullptr);
        // Both managerial rows belong to the debit of entry 1 on account 101. They add up to 60 +
        // 30 = 90 of its 100, which leaves 10,00 still to be allocated.
        for (auto [centro, valor] : {std::pair{10, "60.00"}, std::pair{20, "30.00"}})
            Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
                 "VALORLCTOGER, ORIGEMDADO) values (1, 1, 1, ?, 101, ?, ?, 1)",
                 {centro, D(2026, 3, 2), Decimal::FromText(QString::fromLatin1(valor))});
        // Drops the data modules created so far, so those a test makes are created after the rows
        // above are in place.
        Nutilform::DestruirTodosDM();
    }
    void TearDown() override
    {
        // The selection is shared by the whole process. The tests that open the entry register add
        // CodigoEmpresa to it, which must not reach the next test.
        SelecaoAtual().Limpar();
        // The modules go before the base fixture is torn down, so none of them outlives it.
        Nutilform::DestruirTodosDM();
        ProdutoTeste::BancoProduto::TearDown();
    }
    static void Lancar(int chave, const QDateTime& quando, int usuario, int deb, int cred, const char* valor, int hist,
                       const char* origem, int lote, const char* doc)
    {
        // Inserts one entry of branch 1. An account of 0, a negative batch and a null origin or
        // document are stored as NULL, while a batch of 0 is kept as 0. `quando` fills only
        // DATAHORALCTOCTB, the typing time; the accounting date stays fixed on 2 March.
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, VALORLCTOCTB, DATAHORALCTOCTB, "
             "ORIGEMDADO, CODIGOLOTECTB, CONTACTBDEB, CONTACTBCRED, CODIGOHISTCTB, COMPLHIST, CODIGOUSUARIO, "
             "CODIGOORIGLCTOCTB, NUMERODCTO) values (1, ?, 1, ?, ?, ?, 1, ?, ?, ?, ?, 'NF', ?, ?, ?)",
             {chave, D(2026, 3, 2), Decimal::FromText(QString::fromLatin1(valor)), quando, lote < 0 ? Nulo() : QVariant(lote),
              deb ? QVariant(deb) : Nulo(), cred ? QVariant(cred) : Nulo(), hist, usuario,
              origem ? QVariant(QLatin1String(origem)) : QVariant(QMetaType(QMetaType::QString)),
              doc ? QVariant(QLatin1String(doc)) : QVariant(QMetaType(QMetaType::QString))});
    }
    // The conference of `usuario` between two moments, run.
    std::unique_ptr<TVornDPConferirLctoCtbDigitacao> Conferir(const QDateTime& ini, const QDateTime& fim, int usuario = 7)
    {
        // The caller owns the conference and must keep it alive while using its datasets or its
        // frame, which are handed out by reference.
        auto p = std::make_unique<TVornDPConferirLctoCtbDigitacao>();
        p->npqPowerParam.Param("pCodigoEmpresa").SetValue(QStringLiteral("1"));
        p->npqPowerParam.Param("pDataHoraInicial").SetValue(QVariant(ini));
        p->npqPowerParam.Param("pDataHoraFinal").SetValue(QVariant(fim));
        p->npqPowerParam.Param("pCodigoUsuario").SetValue(QString::number(usuario));
        // Validation runs before the execution, and the parameters must be set by then. If it
        // throws, Executar is not reached and the test fails.
        p->ValidarDado();
        p->Executar();
        return p;
    }
    static QString Total(TVornDPConferirLctoCtbDigitacao& p, const char* alias)
    {
        // Returns the total as displayed text, for example "150,00" with a decimal comma, and not
        // as a number.
        return p.npqPowerParam.Param(QLatin1String(alias)).GetAsString();
    }
    // Both bold and red are required; either one alone does not count as the highlight.
    static bool Vermelho(const TnEstilo& e) { return e.negrito && e.cor == Nutilestilo::clVermelho; }
    // A member, so the scripted dialogs are in place before SetUp runs and are removed only after
    // TearDown.
    Dialogos m_dialogos;
};

TEST_F(Conferencia, ValidacaoDosParametros)
{
    // `param` is null when the error names no parameter, as for the company code, and `erro` is
    // null when the values must be accepted.
    struct Caso { const char* empresa; const char* ini; const char* fim; const char* usuario; const char* param; const char* erro; };
    const Caso casos[] = {
        {"0", "02/03/2026 10:00", "02/03/2026 11:00", "7", nullptr, "Código da empresa inválido."},
        {"1", "32/03/2026", "02/03/2026 11:00", "7", "pDataHoraInicial", "Data e Hora Inicial inválida."},
        {"1", "02/03/2026 10:00", "x", "7", "pDataHoraFinal", "Data e Hora Final inválida."},
        {"1", "02/03/2026 11:00", "02/03/2026 10:00", "7", "pDataHoraInicial",
         "Data e Hora Inicial deve ser anteior a Data e Hora Final."},
        {"1", "02/03/2026 10:00", "02/03/2026 10:00", "-1", "pCodigoUsuario", "Código do Usuário inválido."},
        {"1", "02/03/2026 10:00", "02/03/2026 10:00", "7", nullptr, nullptr},   // equal moments are a window
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.erro ? c.erro : "aceito");
        // A new conference for each case, so no parameter value carries over from the case before.
        TVornDPConferirLctoCtbDigitacao p;
        for (auto [alias, v] : {std::pair{"pCodigoEmpresa", c.empresa}, std::pair{"pDataHoraInicial", c.ini},
                                std::pair{"pDataHoraFinal", c.fim}, std::pair{"pCodigoUsuario", c.usuario}})
            p.npqPowerParam.Param(QLatin1String(alias)).SetValue(QString::fromLatin1(v));
        QString param, erro;
        try {
            p.ValidarDado();
        } catch (const EnParam& e) {
            // Only EnParam tells which parameter was refused. A plain Exception leaves `param`
            // empty, which is what the company case expects.
            param = e.Parametro();
            erro = e.Message();
        } catch (const Exception& e) {
            erro = e.Message();
        }
        // With no exception both texts stay empty, so the accepted case is checked by the same two
        // comparisons.
        EXPECT_EQ(erro, c.erro ? QString::fromUtf8(c.erro) : QString());
        EXPECT_EQ(param, c.param ? QString::fromLatin1(c.param) : QString());
    }
}

TEST_F(Conferencia, LancamentosDaJanelaDoUsuario)
{
    // `lados` lists the sides as key|C or D|account|nature and `contas` the totals per account.
    // The last four are the displayed totals: entries, debit, credit and difference.
    struct Caso {
        const char* nome; QDateTime ini, fim; int usuario; bool centros;
        const char* lados; const char* contas; const char* lctos, *debito, *credito, *diferenca;
    };
    // In the 10:00 to 10:30 window, user 7 has entry 1 (100 on both sides) and entry 2 (50 debit):
    // debit 150, credit 100, difference 50. The entry typed exactly at 10:00:00 is included. In
    // the "segundos" case 0 against 20 gives "20,00", so the difference is shown without a sign.
    const Caso casos[] = {
        // nothing typed: zeros and empty lists
        {"vazia", H(9, 0), H(9, 59), 7, true, "", "", "0", "0,00", "0,00", "0,00"},
        // a double-sided entry is two sides and one entry; 10:30:40 is after a window ending at 10:30
        {"janela", H(10, 0), H(10, 30), 7, true, "1|C|201|Crédito; 1|D|101|Débito; 2|D|101|Débito",
         "101|1.1.01|CAIXA|150.00|; 201|2.1.01|FORNECEDORES||100.00", "2", "150,00", "100,00", "50,00"},
        {"segundos", H(10, 30, 40), H(10, 31), 7, false, "3|C|201|Crédito", "201|2.1.01|FORNECEDORES||20.00", "1", "0,00",
         "20,00", "20,00"},
        {"outro usuario", H(10, 0), H(10, 30), 8, false, "4|C|201|Crédito; 4|D|101|Débito",
         "101|1.1.01|CAIXA|5.00|; 201|2.1.01|FORNECEDORES||5.00", "1", "5,00", "5,00", "0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The setting is changed before the conference is created, because the run and its frame
        // depend on it.
        Exec("update CFGEMPRESACTB set UTILCENTROCUSTO = ? where CODIGOEMPRESA = 1", {c.centros ? "1" : "0"});
        auto p = Conferir(c.ini, c.fim, c.usuario);
        TnClientDataSet& lados = p->cdsConfLcto();
        // Read by hand and not through Linhas because CONTACTB holds more than the number here.
        // section(' ', 0, 0) keeps the part before the first space, such as "101".
        QStringList contaLados;
        for (int r = 0; r < lados.RecordCount(); ++r)
            lados.NaLinha(r, [&] {
                contaLados << lados.FieldByName("CHAVELCTOCTB")->AsString() + '|' + lados.FieldByName("ORIGEMLCTO")->AsString()
                                  + '|' + lados.FieldByName("CONTACTB")->AsString().section(' ', 0, 0) + '|'
                                  + lados.FieldByName("NATURLCTO")->AsString();
            });
        EXPECT_EQ(contaLados.join("; "), QString::fromUtf8(c.lados));
        EXPECT_EQ(Linhas(p->cdsTotalLcto(), {"CONTACTB", "CLASSIFICACAO", "DESCRICAO", "DEBITO", "CREDITO"}),
                  QString::fromUtf8(c.contas));
        EXPECT_EQ(Total(*p, "pTotalLcto"), c.lctos);
        EXPECT_EQ(Total(*p, "pTotalDebito"), c.debito);
        EXPECT_EQ(Total(*p, "pTotalCredito"), c.credito);
        EXPECT_EQ(Total(*p, "pDiferenca"), c.diferenca);
        // The difference is highlighted exactly when it is not zero, so the "outro usuario" and
        // "vazia" cases must show it in the normal style.
        EXPECT_EQ(Vermelho(p->npqPowerParam.Param("pDiferenca").Estilo()), QString::fromLatin1(c.diferenca) != "0,00");
        // The field for the allocated value is enabled only for a company that uses cost centres.
        EXPECT_EQ(p->Frame().Habilitado("VALORLANCADO"), c.centros);
    }
}

TEST_F(Conferencia, TextosDoLancamentoEGerenciais)
{
    // The expected managerial rows, the allocated and remaining values in the frame, and whether
    // the remainder is highlighted.
    struct Caso { bool centros; const char* gerenciais; const char* lancado; const char* restante; bool vermelho; };
    const Caso casos[] = {
        {true, "1|10|1.01|VENDAS|60.00; 1|20|1.02|ADM|30.00", "90,00", "10,00", true},
        {false, "", "", "", false},   // a company not using cost centres lists no managerial row
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.centros);
        Exec("update CFGEMPRESACTB set UTILCENTROCUSTO = ? where CODIGOEMPRESA = 1", {c.centros ? "1" : "0"});
        auto p = Conferir(H(10, 0), H(10, 30));
        TnClientDataSet& lados = p->cdsConfLcto();
        // While the master link is set, the managerial list follows the current side. Detaching it
        // lets every loaded row be compared; the link is restored below, before the frame is read.
        p->cdsConfLctoGer().SetMasterSource(nullptr);
        EXPECT_EQ(Linhas(p->cdsConfLctoGer(), {"CHAVELCTOCTB", "CODIGOCENTROCUSTO", "CLASSIFCENTROCUSTO", "DESCRCENTROCUSTO",
                                               "VALORLCTOGER"}),
                  QString::fromLatin1(c.gerenciais));
        p->cdsConfLctoGer().SetMasterSource(&lados);
        // The frame shows the current row of the list, so moving the cursor changes its texts. On
        // the debit side of entry 1 the account is 101 and the counterpart 201; entry 1 also has a
        // credit row, hence the second key field.
        ASSERT_TRUE(lados.Locate("CHAVELCTOCTB;ORIGEMLCTO", QVariantList{1, "D"}));
        const TVornFraConferirLctoCtb& fra = p->Frame();
        EXPECT_EQ(fra.Valor("FILIAL"), "0001 FILIAL 1 - F1");
        EXPECT_EQ(fra.Valor("LOTE"), "000005 MARCO");
        EXPECT_EQ(fra.Valor("DATALCTO"), "02/03/2026 - segunda-feira");
        EXPECT_EQ(fra.Valor("DOCUMENTO"), "D1");
        EXPECT_EQ(fra.Valor("ORIGEM"), "CB CAIXA E BANCOS");
        EXPECT_EQ(fra.Valor("CONTACTB"), "101 - 1.1.01   CAIXA");
        EXPECT_EQ(fra.Valor("TITULOCONTACTB"), "11 - 1.1   CIRCULANTE");
        EXPECT_EQ(fra.Valor("CONTRAPARTIDA"), "201 - 2.1.01   FORNECEDORES");
        EXPECT_EQ(fra.Valor("TITULOCONTRAPART"), "21 - 2.1   PASSIVO CIRCULANTE");
        EXPECT_EQ(fra.Valor("HISTORICO"), "PAGTO NF");
        EXPECT_EQ(fra.Valor("VALORCTB"), "100,00");
        EXPECT_EQ(fra.Valor("VALORLANCADO"), QString::fromLatin1(c.lancado));
        // With cost centres, 100,00 less the 90,00 allocated leaves 10,00. Without them both texts
        // are empty, not zero.
        EXPECT_EQ(fra.Valor("VALORRESTANTE"), QString::fromLatin1(c.restante));
        // A remainder of 10,00 is highlighted, while an empty one keeps the normal style.
        EXPECT_EQ(Vermelho(fra.Estilo("VALORRESTANTE")), c.vermelho);
        // batch 0, no origin and an unknown history: the entry is listed with those texts empty
        ASSERT_TRUE(lados.Locate("CHAVELCTOCTB", 2));
        EXPECT_EQ(fra.Valor("LOTE"), "");
        // Compared after trimming, so a lone separator between code and description still counts
        // as empty.
        EXPECT_EQ(fra.Valor("ORIGEM").trimmed(), "");
        // History 99 finds no description, so only the complement "NF" typed with the entry is
        // left.
        EXPECT_EQ(fra.Valor("HISTORICO"), "NF");
        EXPECT_EQ(fra.Valor("CONTRAPARTIDA"), "");
        // Entry 2 has no managerial rows, so even with cost centres in use the remainder is empty
        // and not 50,00.
        EXPECT_EQ(fra.Valor("VALORRESTANTE"), "");
    }
}

// The audit: not registered, the run ends with its message; registered, it gets the window,
// the user and the checks of typed entries, and its findings are copied.
class AuditoriaStub : public TnDMPowerParam
{
public:
    AuditoriaStub()
    {
        // The conference fills these parameters by alias before it runs the audit, so they must
        // exist from the constructor on.
        for (const char* a : {"pCodigoEmpresa", "pAuditoria", "pDataHoraInicial", "pDataHoraFinal", "pCodigoUsuario",
                              "pEhConfLctoCtb"})
            npqPowerParam.Add(TnDefParam(QLatin1String(a), QString()));
        m_ds.AddField("Movimento", ftString, 50);
        m_ds.AddField("ChaveLcto", ftString, 20);
        m_ds.AddField("Descricao", ftString, 200);
        m_ds.AddField("FieldNameChave", ftString, 30);
        m_ds.AddField("Titulo", ftInteger);
        m_ds.AddField("Cadastro", ftString, 60);
        m_ds.CreateDataSet();
        // Publishes the dataset under the component name "cdsAuditoria". The dataset is a member
        // of this module, so the findings must be copied before the module is released.
        AddComponent<TnClientDataSetMem>("cdsAuditoria", &m_ds);
    }
    void Executar() override
    {
        // Records what the conference passed, in this fixed order, which the test compares with
        // one list. The company code is declared but not recorded.
        for (const char* a : {"pAuditoria", "pDataHoraInicial", "pDataHoraFinal", "pCodigoUsuario", "pEhConfLctoCtb"})
            s_recebidos << npqPowerParam.Param(QLatin1String(a)).GetAsString();
        // A title row: it has no ChaveLcto and no Cadastro, and its FieldNameChave is "Titulo".
        // The test expects that opening it does nothing.
        m_ds.Append();
        m_ds.FieldByName("Movimento")->SetAsString("Lançamento");
        m_ds.FieldByName("Descricao")->SetAsString("Verificar Lançamentos em Contas Sintéticas - Débitos");
        m_ds.FieldByName("FieldNameChave")->SetAsString("Titulo");
        m_ds.FieldByName("Titulo")->SetAsInteger(1);
        m_ds.Post();
        // a finding on entry 2, opened in the entry register
        m_ds.Append();
        m_ds.FieldByName("Movimento")->SetAsString("Lançamento");
        m_ds.FieldByName("ChaveLcto")->SetAsString("2");
        m_ds.FieldByName("Descricao")->SetAsString("Conta: 101");
        m_ds.FieldByName("FieldNameChave")->SetAsString("CHAVELCTOCTB");
        m_ds.FieldByName("Cadastro")->SetAsString("TVornDMLctoCtb");
        m_ds.FieldByName("Titulo")->SetAsInteger(0);
        m_ds.Post();
    }
    // Static because the conference creates the module through the class registry and releases it
    // after the run, which leaves the test no instance to read. The test must clear the list
    // before its run.
    static QStringList s_recebidos;

private:
    TnClientDataSetMem m_ds;
};
QStringList AuditoriaStub::s_recebidos;

TEST_F(Conferencia, AuditoriaDaJanela)
{
    {
        // No audit class is registered yet, so this run must finish without findings and leave a
        // message in the list instead of failing.
        auto p = Conferir(H(9, 0), H(9, 59));
        EXPECT_EQ(p->cdsAuditoria().RecordCount(), 0);
        EXPECT_TRUE(p->ListaMensagem().Texto().contains("auditoria contábil não está disponível"))
            << p->ListaMensagem().Texto().toStdString();
    }
    Nutilform::nRegisterClass(Nutilform::ClassInfoDe<AuditoriaStub>("TVornDPAuditoriaContabil"));
    // Unregisters the stub even when an ASSERT leaves the test early. Otherwise later tests would
    // run their conferences with this audit.
    auto fim = qScopeGuard([] { Nutilform::nUnRegisterClass("TVornDPAuditoriaContabil"); });
    AuditoriaStub::s_recebidos.clear();
    auto p = Conferir(H(9, 0), H(9, 59));   // no entry: the audit still runs
    // The window arrives as text with seconds, and the user as "7". The company is not part of
    // this list.
    EXPECT_EQ(AuditoriaStub::s_recebidos,
              QStringList({"1;2;7;8;9", "02/03/2026 09:00:00", "02/03/2026 09:59:00", "7", "1"}));
    ASSERT_EQ(p->cdsAuditoria().RecordCount(), 2);
    // Read without moving the cursor, so this also checks that the copied findings are left on
    // their first row.
    EXPECT_EQ(p->cdsAuditoria().FieldByName("Descricao")->AsString(), "Verificar Lançamentos em Contas Sintéticas - Débitos");
    // The field that names the key column is copied along but hidden from the user.
    EXPECT_FALSE(p->cdsAuditoria().FieldByName("FieldNameChave")->Visible);
    EXPECT_EQ(p->cdsAuditoria().FieldByName("ChaveLcto")->DisplayLabel, "Nr Lcto");
    EXPECT_EQ(Nutilform::InstanciaDM("TVornDPAuditoriaContabil", "AuditoriaLctoDig"), nullptr) << "released after the run";

    // a title row opens nothing; a finding opens its register on its key, with the note once
    if (!Nutilform::ClasseRegistrada("TVornDMLctoCtb"))
        Nutilform::nRegisterClass(TVornDMLctoCtb::InfoClasse());
    SelecaoAtual().Add("CodigoEmpresa", 1);
    QStringList abertos;
    // Takes the place of showing the register modally. It notes the module's suffix and the key of
    // the entry it stands on, such as "Individual:2", and returns at once so the test goes on
    // without a window.
    auto anterior = Nutilform::SetTratadorModal([&](TnDM* dm, Nutilform::TnForm*) {
        auto* cad = dynamic_cast<TnDMClientDataSet*>(dm);
        abertos << dm->Sufixo() + ':' + (cad ? cad->nClientDataSet->FieldByName("CHAVELCTOCTB")->AsString() : QString());
        return false;
    });
    auto voltarModal = qScopeGuard([&] { Nutilform::SetTratadorModal(anterior); });
    // One answer for two openings: the note on changes may appear only the first time. A second
    // note would find no answer and be counted in Falhas().
    m_dialogos->Responder("Ok");
    // Row 1 is the title and row 2 the finding on entry 2. Three attempts must therefore give two
    // openings.
    for (int linha : {1, 2, 2}) {
        p->cdsAuditoria().SetRecNo(linha);
        p->actAudAbrirLcto();
    }
    EXPECT_EQ(abertos, QStringList({"Individual:2", "Individual:2"}));
    EXPECT_EQ(Nutilform::InstanciaDM("TVornDMLctoCtb", "Individual"), nullptr) << "freed after it closes";
    // The key of the opened entry must not stay in the shared selection, where it would affect
    // whatever is opened next.
    EXPECT_FALSE(SelecaoAtual().Valor("CHAVELCTOCTB").isValid());
    EXPECT_EQ(m_dialogos->Falhas(), 0);
}

TEST_F(Conferencia, PesquisaComVoltaAoInicio)
{
    auto p = Conferir(H(10, 0), H(10, 30));
    // The totals of this window have two rows: 1 is 101 CAIXA and 2 is 201 FORNECEDORES.
    TnClientDataSet& tot = p->cdsTotalLcto();
    // `respostas` are the buttons pressed, in order, `linha` the row the cursor must end on, and
    // `perguntas` the messages expected after the text prompt.
    struct Caso { const char* texto; std::vector<const char*> respostas; int linha; std::vector<const char*> perguntas; };
    // From row 2, "fornec" matches the current row itself. "caixa" lies above, so it is reached
    // only after "Sim"; with "Não" the cursor stays on 2. "banco" matches nothing, and after the
    // second message the cursor is still on 2. Letter case is ignored.
    const Caso casos[] = {
        {"fornec", {}, 2, {}},                                        // below: found at once
        {"caixa", {"Sim"}, 1, {"Texto não encontrado! Deseja pesquisar do início dos registros?"}},
        {"caixa", {"Não"}, 2, {"Texto não encontrado! Deseja pesquisar do início dos registros?"}},
        {"banco", {"Sim", "Ok"}, 2, {"Texto não encontrado! Deseja pesquisar do início dos registros?", "Texto não encontrado!!"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        tot.SetRecNo(2);
        m_dialogos->ResponderTexto(QString::fromLatin1(c.texto));
        for (const char* r : c.respostas)
            m_dialogos->Responder(QString::fromUtf8(r));
        // The transcript keeps growing over the cases, so only the lines added from here on belong
        // to this one.
        const size_t antes = m_dialogos->Transcricao().size();
        p->actPesquisarLoc(&tot);
        EXPECT_EQ(tot.RecNo(), c.linha);
        QStringList perguntas;
        // The prompt that asks for the text appears in every case and is skipped, which leaves
        // only the questions that depend on the result.
        for (size_t i = antes; i < m_dialogos->Transcricao().size(); ++i)
            if (m_dialogos->Transcricao()[i].texto != QStringLiteral("Informe um texto para pesquisa:"))
                perguntas << m_dialogos->Transcricao()[i].texto;
        QStringList esperadas;
        for (const char* q : c.perguntas)
            esperadas << QString::fromUtf8(q);
        EXPECT_EQ(perguntas, esperadas);
        // The text is remembered even when nothing was found or the user refused to start again
        // from the top.
        EXPECT_EQ(p->UltimaPesquisa(), QString::fromLatin1(c.texto));
        EXPECT_EQ(m_dialogos->Falhas(), 0);
    }
}

TEST_F(Conferencia, OrdemDosTotaisPorTitulo)
{
    auto p = Conferir(H(10, 0), H(10, 30));
    // The grid exists only once the form is created; the run alone fills just the datasets.
    p->CriarForm();
    auto* grade = p->Form()->Find<Nutilform::TnGrade>("nDBGridResumo");
    ASSERT_NE(grade, nullptr);
    struct Caso { const char* campo; int shift; const char* lista; bool desc; const char* primeira; };
    // The clicks build on each other, so the order of the cases matters. Account 101 has no credit
    // and 201 has 100,00, so ascending by CREDITO puts 101 first and descending 201. Adding
    // CONTACTB with Ctrl goes back to ascending. The last click falls on the only sort column left
    // and turns it to descending.
    const Caso casos[] = {
        {"CREDITO", 0, "CREDITO", false, "101"},
        {"CREDITO", 0, "CREDITO", true, "201"},             // again: descending
        {"CONTACTB", Nutilform::ssCtrl, "CREDITO;CONTACTB", false, "101"},
        {"CREDITO", Nutilform::ssCtrl, "CONTACTB", false, "101"},   // Ctrl on a sort column takes it out
        {"CONTACTB", 0, "CONTACTB", true, "201"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + std::to_string(c.shift));
        grade->CliqueTitulo(QLatin1String(c.campo), c.shift);
        EXPECT_EQ(p->ListaIndex().join(';'), c.lista);
        EXPECT_EQ(p->TotaisDescendentes(), c.desc);
        // Goes to the first row in the new order, since the cursor may stand on any record after
        // the sort.
        p->cdsTotalLcto().First();
        EXPECT_EQ(p->cdsTotalLcto().FieldByName("CONTACTB")->AsString(), c.primeira);
        // Titles of sort columns have a yellow background and the others don't. DESCRICAO is never
        // sorted here and must stay plain throughout.
        const int amarelo = Nutilestilo::RGB(255, 255, 0);
        for (const char* campo : {"CONTACTB", "CREDITO", "DESCRICAO"})
            EXPECT_EQ(grade->EstiloTitulo(QLatin1String(campo)).corFundo == amarelo,
                      QString::fromLatin1(c.lista).split(';').contains(QLatin1String(campo)))
                << campo;
    }
}

TEST_F(Conferencia, RelatorioComOsParesDaJanela)
{
    VornRelatoriosLancamentos::Registrar();
    auto remover = qScopeGuard([] { VornRelatoriosLancamentos::Remover(); });
    // Keeps the report requests in a list instead of producing reports, so the model, the
    // parameters and the data can be checked.
    auto gravador = std::make_shared<TnServicoRelatorioGravador>();
    auto anterior = SetServicoRelatorio(gravador);
    // The guards run in reverse order: the former report service comes back first, then the
    // layouts are removed.
    auto voltar = qScopeGuard([&] { SetServicoRelatorio(anterior); });

    // No answer has been queued at this point, so a question asked for the empty list would show
    // up in Falhas() at the end.
    auto vazia = Conferir(H(9, 0), H(9, 59));
    vazia->actExibirRelatorioConferencia();   // no entry: no question, no report
    // Entries 2 (10:15:00) and 3 (10:30:40) fall in this window. Entry 3 is typed at the very
    // second the window ends, so the end is inclusive too.
    auto p = Conferir(QDateTime(D(2026, 3, 2), QTime(10, 0, 50)), H(10, 30, 40));
    m_dialogos->Responder("Cancelar");
    p->actExibirRelatorioConferencia();
    EXPECT_TRUE(gravador->Pedidos.empty());
    // Moves off the first row so that the check at the end can tell whether the report put the
    // cursor back.
    p->cdsConfLcto().SetRecNo(2);
    m_dialogos->Responder("Texto");
    p->actExibirRelatorioConferencia();
    ASSERT_EQ(gravador->Pedidos.size(), 1u);
    const TnPedidoRelatorio& pedido = gravador->Pedidos.front();
    EXPECT_EQ(pedido.modelo, "VornRRConferenciaLanc");
    // The pairs are joined in the order they were sent, so their order is checked as well.
    // pClientRefer is left out of the comparison.
    QStringList pares;
    for (const auto& [nome, valor] : pedido.pares)
        if (nome != "pClientRefer")
            pares << nome + '=' + valor;
    // The hours are sent as minutes of the day. 10:00:50 becomes 10 x 60 = 600, without its
    // seconds, while 10:30:40 becomes 632 and not 630, so the end is moved past the last minute of
    // the window. Filters the conference doesn't use are sent empty.
    EXPECT_EQ(pares.join(','), "ReportFor=2,pDataInicial=02/03/2026,pDataFinal=02/03/2026,pTipoPeriodo=2,pHoraInicial=600,"
                               "pHoraFinal=632,pCodigoUsuario=7,pCodigoEstab=,pCodigoEmpresa=1,pContaCtb=,pValorMin=,"
                               "pValorMax=,pChaveInicial=,pChaveFinal=,pCodigoHistCtb=,pComplementoHist=,pNumDocumento=,"
                               "pCodigoOrigLctoCtb=,pCodigoLoteCtb=,pOrdem=1");
    // The rows travel with the request as a dataset. The minutes alone would also admit entry 1,
    // typed at 10:00:00, so the count shows that the exact window decides.
    ASSERT_TRUE(pedido.dados);
    EXPECT_EQ(pedido.dados->RecordCount(), 2) << "the sides listed: 10:00:00 is before the window";
    EXPECT_EQ(p->cdsConfLcto().RecNo(), 2) << "the list keeps its row";
    EXPECT_EQ(m_dialogos->Falhas(), 0);
}

// The entry opens in a register of its own on that one entry; the note on changes comes once.
TEST_F(Conferencia, AbreOLancamentoNoCadastro)
{
    if (!Nutilform::ClasseRegistrada("TVornDMLctoCtb"))
        Nutilform::nRegisterClass(TVornDMLctoCtb::InfoClasse());
    SelecaoAtual().Add("CodigoEmpresa", 1);
    auto p = Conferir(H(10, 0), H(10, 30));
    QStringList abertos;
    // Notes how many records the register holds and the key of the current one, so "1:2" means one
    // record, entry 2. A count of -1 would mean that the module opened is not a dataset register.
    auto anterior = Nutilform::SetTratadorModal([&](TnDM* dm, Nutilform::TnForm*) {
        auto* cad = dynamic_cast<TnDMClientDataSet*>(dm);
        abertos << QString::number(cad ? cad->nClientDataSet->RecordCount() : -1) + ':'
                       + (cad ? cad->nClientDataSet->FieldByName("CHAVELCTOCTB")->AsString() : QString());
        return false;
    });
    auto voltar = qScopeGuard([&] { Nutilform::SetTratadorModal(anterior); });
    m_dialogos->Responder("Ok");
    // The list holds entry 1 credit, entry 1 debit and entry 2 debit, in that order. Row 3
    // therefore opens entry 2 and row 1 opens entry 1.
    for (int linha : {3, 1}) {
        p->cdsConfLcto().SetRecNo(linha);
        p->actCtbAbrirLcto();
    }
    EXPECT_EQ(abertos, QStringList({"1:2", "1:1"}));
    // Two entries were opened, yet only one dialog was shown in the whole test.
    EXPECT_EQ(m_dialogos->Transcricao().size(), 1u);
    EXPECT_FALSE(SelecaoAtual().Valor("CHAVELCTOCTB").isValid()) << "the selection parameter is removed";
    EXPECT_EQ(m_dialogos->Falhas(), 0);
}

// ---------------------------------------------------------------- difference lists

// Company 1, movement period March 2026, branch 1 unless said:
//   key  day    br  deb cred value  user batch trans
//   1    02/03  1   101 -    10,00  7    5     40
//   2    02/03  1   -   201   9,99  8    6     41
//   3    03/03  2   101 201  50,00  7    -     -
class DiferencaLista : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        VornTestKit::SemearEmpresa(Con(), 1);
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC) values (1, ?, ?)",
             {D(2026, 1, 1), D(2026, 12, 31)});
        // The lists take the company and the movement period from these external variables, which
        // outlive the fixture; TearDown empties them again.
        SetExternalVar("gCodigoEmpresaAtiva", "1");
        SetExternalVar("gDATALCTOCTB_MAIORIGUAL", "01/03/2026");
        SetExternalVar("gDATALCTOCTB_MENORIGUAL", "31/03/2026");
        // The difference classes are registered only if absent, since the registry is shared by
        // the whole process.
        for (const auto& t : TVornDPDiferencaDebCred::kTipos)
            if (!Nutilform::ClasseRegistrada(QLatin1String(t.classe)))
                Registrar(QLatin1String(t.classe));
        // The stub takes the class name of the entry list, so the drill-down, which creates that
        // list by name, opens the stub.
        Nutilform::nRegisterClass(Nutilform::ClassInfoDe<ListaStub>("TVornDPListaLctoCtb", Nutilform::TnTipoClasse::Processo));
        // The stub's static state survives from one test to the next. A correction left over here
        // would change the database when another test opens the list.
        ListaStub::s_aberturas.clear();
        ListaStub::s_corrigir = {};
    }
    void TearDown() override
    {
        // Modules are destroyed while their classes are still registered; only then are the names
        // removed.
        Nutilform::DestruirTodosDM();
        Nutilform::nUnRegisterClass("TVornDPListaLctoCtb");
        for (const auto& t : TVornDPDiferencaDebCred::kTipos)
            Nutilform::nUnRegisterClass(QLatin1String(t.classe));
        for (const char* g : {"gCodigoEmpresaAtiva", "gDATALCTOCTB_MAIORIGUAL", "gDATALCTOCTB_MENORIGUAL"})
            SetExternalVar(QLatin1String(g), QString());
        ProdutoTeste::BancoProduto::TearDown();
    }
    static void Registrar(const QString& classe)
    {
        using namespace Nutilform;
        // Registration needs the C++ type at compile time, so each class name is mapped by hand.
        // Any name not listed falls to the transaction list, so a new kind in kTipos needs its own
        // branch here.
        if (classe == "TVornDPDiferencaLctoCtb")
            nRegisterClass(ClassInfoDe<TVornDPDiferencaLctoCtb>(classe, TnTipoClasse::Processo));
        else if (classe == "TVornDPDiferencaLote")
            nRegisterClass(ClassInfoDe<TVornDPDiferencaLote>(classe, TnTipoClasse::Processo));
        else if (classe == "TVornDPDiferencaUsuario")
            nRegisterClass(ClassInfoDe<TVornDPDiferencaUsuario>(classe, TnTipoClasse::Processo));
        else
            nRegisterClass(ClassInfoDe<TVornDPDiferencaTransacao>(classe, TnTipoClasse::Processo));
    }
    static void Lancamentos()
    {
        struct L { int chave; QDate dia; int estab; int deb, cred; const char* valor; int usuario, lote; qint64 trans; };
        // On 2 March the debit of 10.00 and the credit of 9.99 leave 0.01. Split by user, batch or
        // transaction, the two entries fall into separate groups of +10.00 and -9.99. Entry 3 has
        // both sides equal, so 3 March and branch 2 must not appear in a list.
        for (const L& l : {L{1, D(2026, 3, 2), 1, 101, 0, "10.00", 7, 5, 40}, L{2, D(2026, 3, 2), 1, 0, 201, "9.99", 8, 6, 41},
                           L{3, D(2026, 3, 3), 2, 101, 201, "50.00", 7, 0, 0}})
            Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, VALORLCTOCTB, DATAHORALCTOCTB, "
                 "ORIGEMDADO, CODIGOLOTECTB, CONTACTBDEB, CONTACTBCRED, CODIGOUSUARIO, TRANSCTB) "
                 "values (1, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?)",
                 {l.chave, l.estab, l.dia, Decimal::FromText(QString::fromLatin1(l.valor)), QDateTime(l.dia, QTime(9, 0)),
                  l.lote ? QVariant(l.lote) : Nulo(), l.deb ? QVariant(l.deb) : Nulo(), l.cred ? QVariant(l.cred) : Nulo(),
                  l.usuario, l.trans ? QVariant(l.trans) : QVariant(QMetaType(QMetaType::LongLong))});
    }
    // Creates the list by its registered name, so the class must be registered first. The caller
    // owns the result.
    static std::unique_ptr<TVornDPDiferencaDebCred> Lista(const char* classe)
    {
        std::unique_ptr<TVornDPDiferencaDebCred> p(Nutilform::CriarDMNovo<TVornDPDiferencaDebCred>(QLatin1String(classe)));
        // Entries and company settings must therefore be in the database before Lista is called.
        p->CriarForm();   // the form's set-up runs the list at once
        return p;
    }

    // The entry list, as the drill-down leaves it: its parameters and caption when shown.
    class ListaStub : public TnDMPowerParam
    {
    public:
        ListaStub()
        {
            // Only the declared parameters can be filled by the drill-down, and the recorded text
            // follows their order here.
            for (const char* a : {"pCodigoEmpresa", "pDataSaldo", "pCodigoEstab", "pCodigoLoteCtb", "pLoginUsuario", "pTransacao"})
                npqPowerParam.Add(TnDefParam(QLatin1String(a), QString()));
        }
        void DepoisConfigurar(Nutilform::TnForm* form) override
        {
            // The base set-up runs first, then the parameters are read, which the caller must have
            // filled before the form is configured.
            TnDMPowerParam::DepoisConfigurar(form);
            QStringList pares;
            for (TnParam* p : npqPowerParam.Params())
                if (!p->IsEmpty())
                    pares << p->Alias() + '=' + p->GetAsString();
            s_aberturas << pares.join(',');
            // Runs while the entry list is open, like a user's correction, so the change is in the
            // database before control returns to the difference list.
            if (s_corrigir)
                s_corrigir();
        }
        static QStringList s_aberturas;
        static std::function<void()> s_corrigir;
    };
};
QStringList DiferencaLista::ListaStub::s_aberturas;
std::function<void()> DiferencaLista::ListaStub::s_corrigir;

TEST_F(DiferencaLista, CadaTipoListaOQueNaoFecha)
{
    // `linhas` are the rows expected in the list, `abertura` the parameters the first row passes
    // to the entry list, and `caption` the title for it. All three are empty when there are no
    // entries.
    struct Caso { const char* classe; bool lancar; int controlaFecham; const char* linhas; const char* abertura; const char* caption; };
    // With CONTROLAFECHAM 1 the days close for the whole company and the branch column is 0; with
    // 2 they close per branch. Differences are debit less credit, so the group with only the 9.99
    // credit shows -9.99. The first row is the group of entry 1: user 7, batch 5, transaction 40.
    const Caso casos[] = {
        {"TVornDPDiferencaLctoCtb", false, 1, "", "", ""},
        {"TVornDPDiferencaLctoCtb", true, 1, "02/03/2026|0|0.01", "pCodigoEmpresa=1,pDataSaldo=02/03/2026",
         "Lançamentos Contábeis do dia 02/03/2026"},
        {"TVornDPDiferencaLctoCtb", true, 2, "02/03/2026|1|0.01", "pCodigoEmpresa=1,pDataSaldo=02/03/2026,pCodigoEstab=1",
         "Lançamentos Contábeis do dia 02/03/2026 e Filial 1"},
        {"TVornDPDiferencaUsuario", true, 1, "02/03/2026|0|10.00; 02/03/2026|0|-9.99",
         "pCodigoEmpresa=1,pDataSaldo=02/03/2026,pLoginUsuario=7", "Lançamentos Contábeis do dia 02/03/2026 - Usuário: 7"},
        {"TVornDPDiferencaLote", true, 2, "02/03/2026|1|10.00; 02/03/2026|1|-9.99",
         "pCodigoEmpresa=1,pDataSaldo=02/03/2026,pCodigoEstab=1,pCodigoLoteCtb=5",
         "Lançamentos Contábeis do dia 02/03/2026 e Filial 1 - Lote: 5"},
        // the transaction kind names no branch, even per branch
        {"TVornDPDiferencaTransacao", true, 2, "02/03/2026|1|10.00; 02/03/2026|1|-9.99",
         "pCodigoEmpresa=1,pDataSaldo=02/03/2026,pTransacao=40", "Lançamentos Contábeis do dia 02/03/2026 - Transação: 40"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.classe) + " " + std::to_string(c.controlaFecham) + (c.lancar ? " com" : " sem"));
        // All cases share one database, so the entries of the previous case are removed before the
        // next one.
        Exec("delete from LCTOCTB");
        if (c.lancar)
            Lancamentos();
        Exec("update CFGEMPRESACTB set CONTROLAFECHAM = ? where CODIGOEMPRESA = 1", {c.controlaFecham});
        ListaStub::s_aberturas.clear();
        auto p = Lista(c.classe);
        TnClientDataSet& r = p->Resultado();
        EXPECT_EQ(Linhas(r, {"DATASALDO", "CODIGOESTAB", "DIFERENCA"}), QString::fromLatin1(c.linhas));
        // The text for an empty list appears only without entries, and the information bar must
        // show the same text.
        EXPECT_EQ(p->TextoVazio(), c.lancar ? QString() : TnDMValorSaldoDebCred::TextoVazio());
        auto* barra = p->Form()->Find<Nutilform::TnBarraInformacao>("barDiferenca");
        ASSERT_NE(barra, nullptr);
        EXPECT_EQ(barra->Texto(), p->TextoVazio());
        auto* grade = p->Form()->Find<Nutilform::TnGrade>("nDBGrid");
        ASSERT_NE(grade, nullptr);
        EXPECT_FALSE(grade->ColunaEditavel("DIFERENCA"));
        r.First();
        // On an empty list the double click must open nothing, so the stub records no opening.
        grade->DuploClique(1);   // the first row's entries (nothing on an empty list)
        const QString abertura = QString::fromUtf8(c.abertura);
        EXPECT_EQ(ListaStub::s_aberturas, abertura.isEmpty() ? QStringList() : QStringList{abertura});
        if (c.lancar) {
            EXPECT_EQ(p->CaptionLancamentos(), QString::fromUtf8(c.caption));
        }
    }
}

TEST_F(DiferencaLista, CorrecaoNaListaDeLancamentosRecalcula)
{
    Lancamentos();
    auto p = Lista("TVornDPDiferencaLctoCtb");
    // Makes sure there is one row to open; the correction below could not show its effect on an
    // empty list.
    ASSERT_EQ(p->Resultado().RecordCount(), 1);
    // the user corrects the credit to 10,00 in the entry list, then closes it
    ListaStub::s_corrigir = [] { Exec("update LCTOCTB set VALORLCTOCTB = 10 where CODIGOEMPRESA = 1 and CHAVELCTOCTB = 2"); };
    int tecla = Nutilform::vkRetorno;
    // Ctrl+Enter opens the entries of the current row, as the double click does. When the call
    // returns, the stub has made the correction and the list has been computed again.
    p->Form()->Find<Nutilform::TnGrade>("nDBGrid")->Tecla(tecla, Nutilform::ssCtrl);
    EXPECT_EQ(ListaStub::s_aberturas.size(), 1);
    EXPECT_EQ(p->Resultado().RecordCount(), 0) << "the corrected day leaves the list";
    EXPECT_EQ(p->TextoVazio(), TnDMValorSaldoDebCred::TextoVazio());
}

// The first three lists print their rows with the difference layout; the transaction list offers none.
TEST_F(DiferencaLista, RelatorioDasDiferencas)
{
    Lancamentos();
    VornRelatoriosLancamentos::Registrar();
    auto remover = qScopeGuard([] { VornRelatoriosLancamentos::Remover(); });
    auto gravador = std::make_shared<TnServicoRelatorioGravador>();
    auto anterior = SetServicoRelatorio(gravador);
    auto voltar = qScopeGuard([&] { SetServicoRelatorio(anterior); });
    // This fixture has no scripted dialogs of its own, so the test installs them for the question
    // on the kind of output.
    Dialogos dialogos;
    for (const auto& t : TVornDPDiferencaDebCred::kTipos) {
        SCOPED_TRACE(t.classe);
        auto p = Lista(t.classe);
        TnAction* acao = p->Form()->FindAction("actRelatorios");
        // kTipos tells whether a kind has a report, and the action must exist on the form exactly
        // in that case.
        ASSERT_EQ(acao != nullptr, t.relatorio);
        if (!acao)
            continue;
        // The recorder is shared by all kinds, so each one is checked by the increase and by the
        // last request.
        const size_t antes = gravador->Pedidos.size();
        dialogos->Responder("Gráfico");
        acao->Execute();
        ASSERT_EQ(gravador->Pedidos.size(), antes + 1);
        EXPECT_EQ(gravador->Pedidos.back().modelo, "VornRRDiferencaLctoCtb");
        ASSERT_TRUE(gravador->Pedidos.back().dados);
        // The report must receive as many rows as the list on screen.
        EXPECT_EQ(gravador->Pedidos.back().dados->RecordCount(), p->Resultado().RecordCount());
    }
    EXPECT_EQ(dialogos->Falhas(), 0);
}

TEST_F(DiferencaLista, SemListaDeLancamentosOuSemModuloDeDiferencas)
{
    Lancamentos();
    Nutilform::nUnRegisterClass("TVornDPListaLctoCtb");
    // The difference list itself is created without the entry list; only opening the entries needs
    // it.
    auto p = Lista("TVornDPDiferencaUsuario");
    EXPECT_EQ(ProdutoTeste::ErroDe([&] { p->AbrirLancamentos(); }), "A lista de lançamentos contábeis não está disponível.");
    // Releases the list before the stub is registered again. With the stub back, the difference
    // module is the only class absent in the second half.
    p.reset();
    Nutilform::nRegisterClass(Nutilform::ClassInfoDe<ListaStub>("TVornDPListaLctoCtb", Nutilform::TnTipoClasse::Processo));

    Nutilform::nUnRegisterClass("TnDMValorSaldoDebCred");
    // SetUp does not register the difference module, so it has to be put back here, or the tests
    // that follow could not compute their lists.
    auto volta = qScopeGuard([] {
        Nutilform::nRegisterClass(Nutilform::ClassInfoDe<TnDMValorSaldoDebCred>("TnDMValorSaldoDebCred"));
    });
    const QString erro = ProdutoTeste::ErroDe([] { Lista("TVornDPDiferencaLote"); });
    // Only the start of the message is compared, so whatever follows the module name in it is free
    // to vary.
    EXPECT_TRUE(erro.startsWith("Não foi possível criar o cálculo das diferenças entre débitos e créditos (TnDMValorSaldoDebCred)"))
        << erro.toStdString();
}

} // namespace
