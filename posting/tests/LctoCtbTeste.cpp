// Fixture of the journal-entry register tests.
#include "LctoCtbTeste.h"

#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/ControleExercicioSocialCtb_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/testkit/BancoTeste.h"
#include "posting/VornDMLctoGer_U.h"

#include <QDateTime>

using ProdutoTeste::Exec;

namespace LctoTeste {

// value(0) on an empty list gives a default value, so a query without rows counts as 0 instead of
// reading out of range.
int Contar(const QString& sql, const QVariantList& params)
{
    return Nutilproduto::PegarLinhas(sql, params).value(0).value(0).toInt();
}

// Makes the database itself refuse one operation by means of a trigger named after the table, so a
// table can hold only one fault at a time. For example, ("LCTOGER", "delete", 5) refuses to delete
// the rows of entry 5 and lets the others pass. The operation must be in lower case.
FalhaInjetada::FalhaInjetada(const char* tabela, const char* operacao, qint64 chave) : m_tabela(QString::fromLatin1(tabela))
{
    const QString op = QString::fromLatin1(operacao);
    // A delete trigger has only the old row to look at, an insert trigger only the new one.
    const QString linha = op == QLatin1String("delete") ? QStringLiteral("old") : QStringLiteral("new");
    // Key 0 stands for any row.
    const QString condicao = chave == 0 ? QStringLiteral("1 = 1") : QStringLiteral("%1.CHAVELCTOCTB = %2").arg(linha).arg(chave);
    if (ConexaoHost().EhSQLite()) {
        // raise(abort) undoes just the failing statement; what the transaction did earlier stays
        // until the caller rolls back, which is what the tests check.
        Exec(QStringLiteral("create trigger %1_FALHA before %2 on %1 when %3 begin select raise(abort, 'falha injetada'); end")
                 .arg(m_tabela, op, condicao));
        return;
    }
    // PostgreSQL keeps the condition in a trigger function. It must return the row, because a null
    // from a before trigger would silently skip the operation for rows that are not meant to fail.
    Exec(QStringLiteral("create or replace function %1_FALHA() returns trigger language plpgsql as $f$ begin "
                        "if %2 then raise exception 'falha injetada'; end if; return %3; end $f$")
             .arg(m_tabela, condicao, linha));
    Exec(QStringLiteral("create trigger %1_FALHA before %2 on %1 for each row execute function %1_FALHA()").arg(m_tabela, op));
}

FalhaInjetada::~FalhaInjetada()
{
    // An exception leaving a destructor would end the whole test program, so it is reported as a
    // test failure instead.
    try {
        const bool sqlite = ConexaoHost().EhSQLite();
        // PostgreSQL wants the table named when a trigger is dropped, and the function can go only
        // after the trigger that depends on it.
        Exec(QStringLiteral("drop trigger %1_FALHA").arg(m_tabela) + (sqlite ? QString() : QStringLiteral(" on ") + m_tabela));
        if (!sqlite)
            Exec(QStringLiteral("drop function %1_FALHA()").arg(m_tabela));
    } catch (const Exception& e) {
        ADD_FAILURE() << e.Message().toStdString();
    }
}

// The first table stands for both: if it exists, the second is taken to exist too. The link table
// has the entry key in its primary key, so one statement line can be linked to several entries.
void LctoCtbFixture::TabelasConciliacao()
{
    if (Nutildb::ExisteTabela(ConexaoHost(), QStringLiteral("CONCBANCLCTO")))
        return;
    Exec("create table CONCBANCLCTO (CODIGOEMPRESA smallint not null, CODIGOESTAB smallint not null, "
         "CONTACTB bigint not null, DATALCTOBANC date not null, SEQLCTOBANC smallint not null, "
         "NATURLCTO smallint not null, VALORLCTO numeric(18,2) not null, ORIGEMDADO smallint not null, CONCILLCTOCTB varchar(1) default '0' not null, CHAVELCTOCTB integer, "
         "primary key (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATALCTOBANC, SEQLCTOBANC))");
    Exec("create table CONCBANCLCTOBANC (CODIGOEMPRESA smallint not null, CODIGOESTAB smallint not null, "
         "CONTACTB bigint not null, DATALCTOBANC date not null, SEQLCTOBANC smallint not null, "
         "CHAVELCTOCTB integer not null, "
         "primary key (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATALCTOBANC, SEQLCTOBANC, CHAVELCTOCTB))");
}

void LctoCtbFixture::SetUp()
{
    BancoProduto::SetUp();
    if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDMLctoCtb")))
        Nutilform::nRegisterClass(TVornDMLctoCtb::InfoClasse());
    // Under this policy a question with no scripted answer counts as a failure, which TearDown
    // checks.
    m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
    // The previous dialogs are kept and put back in TearDown.
    m_anteriores = SetDialogos(m_dialogos);
    SelecaoAtual().Limpar();
    // the companies and their branches 1 and 2, which entries refer to
    for (int empresa : {1, 2})
        if (!Nutilproduto::PegarTemRegistro(QStringLiteral("select 1 from EMPRESA where CODIGOEMPRESA = ?"), {empresa}))
            VornTestKit::SemearEmpresa(Con(), empresa);
    // Company 1 has the 2026 financial year, three options switched on and a user window limited
    // to March. Company 2 below gets the financial year alone.
    Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC, UTILLOTE, NUMERODCTO, "
         "INFORMAORIGEMLCTOCTB, DATAINICIALLCTOUSU, DATAFINALLCTOUSU) values (1, ?, ?, '1', '1', '1', ?, ?)",
         {D(2026, 1, 1), D(2026, 12, 31), D(2026, 3, 1), D(2026, 3, 31)});
    Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC) values (2, ?, ?)",
         {D(2026, 1, 1), D(2026, 12, 31)});
    Exec("insert into CFGPLANOESPEC (CODIGOEMPRESA, MASCGRUPO1, MASCGRUPO2) values (1, '9.9.99', '9.9.99')");
    struct Conta { int empresa; qint64 conta; int tipo; const char* classif; const char* apelido; const char* controle; };
    // Accounts 3 and 4 exist in both companies and are the debit and credit accounts of Valido.
    // Account 1 is the group "1" above the others of its company.
    const Conta plano[] = {
        {1, 1, 1, "1", nullptr, "LN"},       {1, 3, 2, "1.1.01", "CAIXA", "LN"}, {1, 4, 2, "1.1.02", "BANCO", "LN"},
        {1, 5, 2, "1.1.03", nullptr, "LS"},  {1, 6, 2, "1.1.04", nullptr, "LF"}, {1, 12, 2, "2.1.01", nullptr, "LN"},
        {2, 3, 2, "1.1.01", nullptr, "LN"},  {2, 4, 2, "1.1.02", nullptr, "LN"},
    };
    // A missing nickname is stored as a null of string type, not as an empty text.
    for (const Conta& c : plano)
        Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, APELIDOCONTA, "
             "TIPOCONTROLECONTABIL) values (?, ?, ?, ?, ?, ?, ?)",
             {c.empresa, c.conta, c.tipo, c.classif, QStringLiteral("CONTA %1").arg(c.conta),
              c.apelido ? QVariant(QString::fromLatin1(c.apelido)) : QVariant(QMetaType(QMetaType::QString)), c.controle});
    // One active and one inactive history; Valido uses the active one.
    Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB, STATUS) values (1, 'ATIVO', 0)");
    Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB, STATUS) values (2, 'INATIVO', 1)");
    // batches of February: open, closed, with an origin of its own
    Exec("insert into LOTECTB (CODIGOEMPRESA, CODIGOLOTECTB, DESCRLOTECTB, DATAINICIALLOTECTB, DATAFINALLOTECTB, "
         "SITUACAOLOTECTB, CODIGOORIGLCTOCTB) values (1, 10, 'ABERTO', ?, ?, '0', null)",
         {D(2026, 2, 1), D(2026, 2, 28)});
    Exec("insert into LOTECTB (CODIGOEMPRESA, CODIGOLOTECTB, DESCRLOTECTB, DATAINICIALLOTECTB, DATAFINALLOTECTB, "
         "SITUACAOLOTECTB, CODIGOORIGLCTOCTB) values (1, 11, 'FECHADO', ?, ?, '1', null)",
         {D(2026, 2, 1), D(2026, 2, 28)});
    // This batch covers the single day 10/02/2026, so any other date falls outside it.
    Exec("insert into LOTECTB (CODIGOEMPRESA, CODIGOLOTECTB, DESCRLOTECTB, DATAINICIALLOTECTB, DATAFINALLOTECTB, "
         "SITUACAOLOTECTB, CODIGOORIGLCTOCTB) values (1, 12, 'COM ORIGEM', ?, ?, '0', 'LT')",
         {D(2026, 2, 10), D(2026, 2, 10)});
}

void LctoCtbFixture::TearDown()
{
    // The data modules go first, while their dialogs, class registration and database are still
    // there.
    m_dms.clear();
    // Null if SetUp stopped before creating the dialogs.
    if (m_dialogos)
        EXPECT_EQ(m_dialogos->Falhas(), 0) << "pergunta sem resposta";
    SetDialogos(m_anteriores);
    SelecaoAtual().Limpar();
    Nutilform::nUnRegisterClass(QStringLiteral("TVornDMLctoCtb"));
    BancoProduto::TearDown();
}

// A register without a form, in import mode. The mode and the Automatico property are set before
// Abrir. The module is kept in m_dms, so the returned pointer is good until TearDown.
TVornDMLctoCtb* LctoCtbFixture::Importador(bool automatico)
{
    auto* dm = Nutilform::CriarDMNovo<TVornDMLctoCtb>(QStringLiteral("TVornDMLctoCtb"));
    m_dms.emplace_back(dm);
    dm->ConfigurarSemTela();
    dm->SetImportacao(true);
    TnDM::SetRttiProperty(dm, QStringLiteral("Automatico"), automatico);
    dm->Abrir();
    return dm;
}

// The same register with a form, which must exist before its insertion mode can be set; both come
// before Abrir. The pointer lasts until TearDown here too.
TVornDMLctoCtb* LctoCtbFixture::Tela(bool insercao)
{
    auto* dm = Nutilform::CriarDMNovo<TVornDMLctoCtb>(QStringLiteral("TVornDMLctoCtb"));
    m_dms.emplace_back(dm);
    dm->CriarForm();
    dm->Form()->SetInsercao(insercao);
    dm->Abrir();
    return dm;
}

// Starts from eight fields that make an acceptable entry. A given name replaces the value in its
// place, and a new name goes to the end; if a name is given twice, the last value wins. Changing
// VALORLCTOCTB and adding CHAVEORIGEM thus gives nine pairs.
std::vector<std::pair<QString, QString>> LctoCtbFixture::Valido(Pares trocas)
{
    std::vector<std::pair<QString, QString>> v{
        {"CODIGOEMPRESA", "1"}, {"CODIGOESTAB", "1"},     {"DATALCTOCTB", "15/01/2026"}, {"CONTACTBDEB", "3"},
        {"CONTACTBCRED", "4"},  {"CODIGOHISTCTB", "1"},   {"COMPLHIST", "TESTE"},        {"VALORLCTOCTB", "100,50"},
    };
    for (const auto& [nome, valor] : trocas) {
        auto it = std::find_if(v.begin(), v.end(), [&](const auto& p) { return p.first == QLatin1String(nome); });
        if (it == v.end())
            v.emplace_back(QString::fromLatin1(nome), valor);
        else
            it->second = valor;
    }
    return v;
}

// Sets the fields as text, in the order given, so dates and amounts are written as 15/01/2026 and
// 100,50. A field that throws leaves those after it unset.
void LctoCtbFixture::Preencher(TVornDMLctoCtb* dm, const std::vector<std::pair<QString, QString>>& pares)
{
    for (const auto& [nome, valor] : pares)
        dm->Campo(nome)->SetText(valor);
}

// Adds one entry and applies it, or leaves it pending when aplicar is false. A refusal by a field
// or by Post reaches the caller unchanged.
void LctoCtbFixture::Lancar(TVornDMLctoCtb* dm, Pares pares, bool aplicar)
{
    TnClientDataSet* ds = dm->nClientDataSet.get();
    ds->Append();
    try {
        Preencher(dm, Valido(pares));
        ds->Post();
    } catch (...) {
        // Without the Cancel, a refused row would stay open in the dataset and get in the way of
        // the next operation. The state is checked because the error may come when no row is being
        // edited.
        if (ds->State() == dsInsert || ds->State() == dsEdit)
            ds->Cancel();
        throw;
    }
    if (aplicar)
        ASSERT_EQ(dm->ApplyUpdates(0), 0);
}

// An apply can fail in two ways, by returning a count of errors or by throwing; both count as
// failure here.
bool LctoCtbFixture::AplicacaoFalha(TVornDMLctoCtb* dm)
{
    try {
        return dm->ApplyUpdates(0) > 0;
    } catch (const Exception&) {
        return true;
    }
}

// Turns the outcome of f into text: empty if it ran through, "<abort>" for a silent abort,
// otherwise the message. campo gets the field name from a field error and is cleared by a general
// one; on success or abort it keeps its old value.
QString LctoCtbFixture::Recusa(const std::function<void()>& f, QString* campo)
{
    try {
        f();
    } catch (const EnField& e) {
        if (campo)
            *campo = e.Campo();
        return e.Message();
    } catch (const EAbort&) {
        return QStringLiteral("<abort>");
    } catch (const Exception& e) {
        if (campo)
            campo->clear();
        return e.Message();
    }
    return QString();
}

void LctoCtbFixture::IFRS(const QDate& opcao)
{
    Exec("insert into OPCAOIFRS (CODIGOEMPRESA, DATAOPCAO) values (1, ?)", {opcao});
    Exec("insert into OPCAOIFRSMODELO (CODIGOEMPRESA, DATAINICIAL, DATAFINAL, MODELOADOCAO) values (1, ?, ?, 1)",
         {D(2026, 1, 1), D(2026, 12, 31)});
    // Reset after the rows are in, so that nothing the shared control read earlier stays in use.
    ControleOpcaoIFRS().LimparChave();
}

void LctoCtbFixture::StatusExercicio(const QDate& ini, const QDate& fim, int situacao)
{
    Exec("insert into STATUSEXERCSOCIALCTB (CODIGOEMPRESA, DATAINICIAL, DATAFINAL, SITUACAO, CODIGOUSUARIO, DATAHORALCTO) "
         "values (1, ?, ?, ?, 1, ?)",
         {ini, fim, situacao, QDateTime::currentDateTime()});
    // Cleared once the new status row is in, for the same reason as in IFRS.
    ControleExercicioSocialCtb().Clear();
}

// Needs the settings row of company 1, so it must run after SetUp. TearDown of this fixture does
// not unregister TVornDMLctoGer; the derived fixture that calls this has to do it.
void LctoCtbFixture::RateioGerencial()
{
    if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDMLctoGer")))
        Nutilform::nRegisterClass(TVornDMLctoGer::InfoClasse());
    Exec("update CFGEMPRESACTB set UTILCENTROCUSTO = '1' where CODIGOEMPRESA = 1");
    for (int cc : {10, 20})
        Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, DESCRCENTROCUSTO) "
             "values (1, ?, 2, 'CC')", {cc});
    Exec("insert into PLESPECCENCUS (CODIGOEMPRESA, CONTACTB) values (1, 1)");   // the synthetic group "1"
    // 60 and 40 per cent make up the whole. An entry of 100,50 on account 3 splits into 60,30 and
    // 40,20, and as no other account has rates, each entry of Valido gets exactly two cost-centre
    // rows.
    Exec("insert into RATCENTROCUSTO (CODIGOEMPRESA, CONTACTB, CODIGOCENTROCUSTO, PERCRATEIO) values (1, 3, 10, 60)");
    Exec("insert into RATCENTROCUSTO (CODIGOEMPRESA, CONTACTB, CODIGOCENTROCUSTO, PERCRATEIO) values (1, 3, 20, 40)");
}

} // namespace LctoTeste
