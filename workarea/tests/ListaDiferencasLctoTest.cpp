// The entry list of a day (filtered by branch, batch, user, login or transaction; the one-sided
// filter; its totals; an entry edited through it) and the general differences check (labels of
// the opening-balance days, the details by origin and batch with and without zero groups, no
// difference, "Editar" and the check again, the difference module missing), on both engines.
#include "LctoCtbTeste.h"

#include "workarea/VornDPDiferencaGeral_U.h"
#include "workarea/VornDPListaLctoCtb_U.h"

#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NGrade_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/NDMValorSaldoDebCred_U.h"
#include "host/product/Woconsts_U.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

using ProdutoTeste::Exec;
using namespace LctoTeste;

namespace {

// A null that still carries the integer type, for the optional columns of the insert below. The
// transaction column is 64-bit and gets its own LongLong null there.
QVariant Nulo() { return QVariant(QMetaType(QMetaType::Int)); }

// Company 1, fiscal year from 01/01/2026; users 71 ANA and 72 BETO:
//   key  day       br  deb cred  value  user batch trans origin
//   1    10/03/26  1   3   4    100,00  71   10    500   CB
//   2    10/03/26  1   3   -     30,00  71   10    500   CB
//   3    10/03/26  2   -   4     20,00  72   -     501   IM
//   4    10/03/26  1   3   4     50,00  72   12    -     LT
//   5    11/03/26  1   3   4     80,00  71   -     -     CB
//   6    31/12/25  1   3   -      7,00  71   -     -     IM
//   7    today     1   3   4      1,00  71   -     -     CB
// 10/03 differs by 10,00 (CB +30, IM -20, LT 0; batch 10 +30, none -20, 12 0), 31/12/25 by 7,00.
class ListaDiferencas : public LctoCtbFixture
{
protected:
    // Prepares the two classes under test and the seven entries of the table above. The base
    // fixture goes first because the inserts need what it sets up. The expected keys and sums in
    // the tests come straight from these rows, so a changed row means reworking them.
    void SetUp() override
    {
        LctoCtbFixture::SetUp();
        // Registration is guarded so that a class already known to the program is not registered
        // twice; TearDown unregisters both names in either case.
        for (const QString& c : {TVornDPListaLctoCtb::kClasse, TVornDPDiferencaGeral::kClasse})
            if (!Nutilform::ClasseRegistrada(c))
                Nutilform::nRegisterClass(c == TVornDPListaLctoCtb::kClasse ? TVornDPListaLctoCtb::InfoClasse()
                                                                           : TVornDPDiferencaGeral::InfoClasse());
        nDMGlobal().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QStringLiteral("1"));
        Exec("insert into USUARIO (CODIGOUSUARIO, LOGIN, NOMEUSUARIO) values (71, 'ana', 'ANA')");
        Exec("insert into USUARIO (CODIGOUSUARIO, LOGIN, NOMEUSUARIO) values (72, 'beto', 'BETO')");
        // A 0 in deb, cred, lote or trans stands for a missing value and is written as null by the
        // insert, so an entry with cred 0 has a debit side alone.
        struct L { int chave; QDate dia; int estab, deb, cred; const char* valor; int usuario, lote; qint64 trans; const char* origem; };
        // Today is taken from the session clock, not fixed, because the cases without a readable
        // date expect entry 7 to be the one of the current day.
        const QDate hoje = Nutilsessao::Agora().date();
        for (const L& l : {L{1, D(2026, 3, 10), 1, 3, 4, "100.00", 71, 10, 500, "CB"}, L{2, D(2026, 3, 10), 1, 3, 0, "30.00", 71, 10, 500, "CB"},
                           L{3, D(2026, 3, 10), 2, 0, 4, "20.00", 72, 0, 501, "IM"}, L{4, D(2026, 3, 10), 1, 3, 4, "50.00", 72, 12, 0, "LT"},
                           L{5, D(2026, 3, 11), 1, 3, 4, "80.00", 71, 0, 0, "CB"}, L{6, D(2025, 12, 31), 1, 3, 0, "7.00", 71, 0, 0, "IM"},
                           L{7, hoje, 1, 3, 4, "1.00", 71, 0, 0, "CB"}})
            Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, VALORLCTOCTB, DATAHORALCTOCTB, "
                 "ORIGEMDADO, CODIGOLOTECTB, CONTACTBDEB, CONTACTBCRED, CODIGOUSUARIO, TRANSCTB, CODIGOORIGLCTOCTB, "
                 "CODIGOHISTCTB, COMPLHIST) values (1, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, 1, ?)",
                 {l.chave, l.estab, l.dia, Decimal::FromText(QString::fromLatin1(l.valor)), QDateTime(l.dia, QTime(9, 0)),
                  l.lote ? QVariant(l.lote) : Nulo(), l.deb ? QVariant(l.deb) : Nulo(), l.cred ? QVariant(l.cred) : Nulo(),
                  l.usuario, l.trans ? QVariant(l.trans) : QVariant(QMetaType(QMetaType::LongLong)),
                  QString::fromLatin1(l.origem), QStringLiteral("LCTO %1").arg(l.chave)});
    }
    // Undoes SetUp in reverse. The modal handler goes back first, since one of the handlers used
    // here holds references to locals of a test that has already ended. The modules are destroyed
    // before their classes are unregistered, and the base fixture closes down last.
    void TearDown() override
    {
        Nutilform::SetTratadorModal(m_modalAnterior);
        Nutilform::DestruirTodosDM();
        for (const QString& c : {TVornDPListaLctoCtb::kClasse, TVornDPDiferencaGeral::kClasse})
            Nutilform::nUnRegisterClass(c);
        LctoCtbFixture::TearDown();
    }
    // The list as a caller makes it: by name with a suffix, the parameters given.
    TVornDPListaLctoCtb* Lista(std::initializer_list<std::pair<const char*, const char*>> params)
    {
        // The suffix is part of the module's identity: whoever wants to destroy this list early
        // must pass the same class name and the same "Teste".
        auto* lista = Nutilform::CriarDM<TVornDPListaLctoCtb>(TVornDPListaLctoCtb::kClasse, nullptr, QStringLiteral("Teste"));
        lista->LimparListaParam();
        // Every parameter is given as text, codes and dates included, so the list has to convert
        // them itself; that is how an impossible date such as 31/02/2026 can reach it.
        for (const auto& [alias, valor] : params)
            lista->npqPowerParam.Param(QLatin1String(alias)).SetValue(QString::fromUtf8(valor));
        return lista;
    }
    // Joins the keys of the rows the dataset currently shows, in its order, so rows hidden by the
    // filter are absent. It walks the dataset to the end and leaves the cursor there; a test that
    // needs a certain row must position again afterwards.
    static QString Chaves(TnClientDataSet& ds)
    {
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsString();
        return r.join(u',');
    }
    // Reads a total as its display text, with a decimal comma, from the separate totals parameters
    // rather than by adding up the visible rows.
    static QString Total(TVornDPListaLctoCtb* l, const char* alias)
    {
        return l->npqPowerParamTotal.Param(QLatin1String(alias)).GetAsString();
    }
    // ORIGEM|day|difference|Editar of each row of the check.
    static QString Linhas(TVornDPDiferencaGeral* p)
    {
        // PodeEditar answers for the row under the cursor, so it has to be asked inside the loop.
        // Detail rows have no day and leave that field blank, as in "Origem: CB||30.00|".
        // Differences are written with a decimal point here, unlike the totals of the list.
        QStringList r;
        TnClientDataSet& ds = *p->nClientDataSet;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << QStringLiteral("%1|%2|%3|%4").arg(ds.FieldByName("ORIGEM")->AsString(),
                                                   ds.FieldByName("DATASALDO")->AsDate().toString("dd/MM/yy"),
                                                   ds.FieldByName("DIFERENCA")->AsDecimal().ToString(2),
                                                   p->PodeEditar() ? QStringLiteral("E") : QString());
        return r.join(QStringLiteral("; "));
    }
    // Makes a check ready to run but does not run it. The module is handed to m_dms, so the tests
    // do not delete it. The form is created here because the editing test looks up its action
    // through Form(). The type chooses the detail: "0" none, "1" by origin, "3" by batch; zero "1"
    // also keeps groups whose difference is 0.
    TVornDPDiferencaGeral* Diferencas(int empresa, const char* tipo, const char* zero = "0")
    {
        auto* p = Nutilform::CriarDMNovo<TVornDPDiferencaGeral>(TVornDPDiferencaGeral::kClasse);
        m_dms.emplace_back(p);
        p->CriarForm();
        p->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QString::number(empresa));
        p->npqPowerParam.Param(QStringLiteral("pTipoDetalhe")).SetValue(QString::fromLatin1(tipo));
        p->npqPowerParam.Param(QStringLiteral("pListaDiferencaZero")).SetValue(QString::fromLatin1(zero));
        return p;
    }
    void Rodar(TVornDPDiferencaGeral* p)
    {
        // The answer has to be queued before the run, because the question comes up inside it.
        // Each further question needs an answer of its own.
        Dialogos().Responder(QStringLiteral("Sim"));
        p->ValidarDado();
        p->Executar();
    }
    Nutilform::TnTratadorModal m_modalAnterior;
};

TEST_F(ListaDiferencas, ListaPelosParametrosComOsTotaisDeTudoQueLeu)
{
    // The parameter lists keep pointing at arrays that live as long as casos itself. Going through
    // the cases by reference is fine, but a Caso returned or stored elsewhere would outlive its
    // parameters.
    struct Caso { std::initializer_list<std::pair<const char*, const char*>> params; const char* chaves; const char* deb; const char* cred; };
    // An entry adds its value to each side that has an account. On 10/03 the debits are 100 + 30 +
    // 50 = 180 and the credits 100 + 20 + 50 = 170. Branch 1 leaves out entry 3, so its credits
    // fall to 150 while the debits stay.
    const Caso casos[] = {
        {{{"pCodigoEmpresa", "1"}, {"pDataSaldo", "10/03/2026"}}, "1,2,3,4", "180,00", "170,00"},
        {{{"pCodigoEmpresa", "1"}, {"pDataSaldo", "10/03/2026"}, {"pCodigoEstab", "1"}}, "1,2,4", "180,00", "150,00"},
        {{{"pCodigoEmpresa", "1"}, {"pDataSaldo", "10/03/2026"}, {"pCodigoLoteCtb", "10"}}, "1,2", "130,00", "100,00"},
        {{{"pCodigoEmpresa", "1"}, {"pDataSaldo", "10/03/2026"}, {"pCodigoUsuario", "72"}}, "3,4", "50,00", "70,00"},
        {{{"pCodigoEmpresa", "1"}, {"pDataSaldo", "10/03/2026"}, {"pTransacao", "501"}}, "3", "0,00", "20,00"},
        // the login's user wins over the code given
        {{{"pCodigoEmpresa", "1"}, {"pDataSaldo", "10/03/2026"}, {"pLoginUsuario", "BETO"}, {"pCodigoUsuario", "71"}}, "3,4", "50,00", "70,00"},
        // the user-difference check hands over the user's code as the login
        {{{"pCodigoEmpresa", "1"}, {"pDataSaldo", "10/03/2026"}, {"pLoginUsuario", "72"}}, "3,4", "50,00", "70,00"},
        // no date, or no date readable: today's entries
        {{{"pCodigoEmpresa", "1"}}, "7", "1,00", "1,00"},
        {{{"pCodigoEmpresa", "1"}, {"pDataSaldo", "31/02/2026"}}, "7", "1,00", "1,00"},
        {{{"pCodigoEmpresa", "2"}, {"pDataSaldo", "10/03/2026"}}, "", "0,00", "0,00"},
    };
    for (const Caso& c : casos) {
        QStringList ps;
        for (const auto& [a, v] : c.params)
            ps << QString::fromLatin1(a) + '=' + QString::fromUtf8(v);
        SCOPED_TRACE(ps.join(u' ').toStdString());
        TVornDPListaLctoCtb* l = Lista(c.params);
        // Run without a form, the list shows balanced entries such as 1 and 4 too; the one-sided
        // filter comes into play when a form is created.
        l->Executar();
        const QString chaves = QString::fromLatin1(c.chaves);
        EXPECT_EQ(Chaves(*l->nClientDataSet), chaves);
        // The expected count is derived from the key text: "1,2,4" has two commas and so three
        // entries. The empty text is handled apart, as it would otherwise count as one.
        EXPECT_EQ(Total(l, "pTotalLcto"), QString::number(chaves.isEmpty() ? 0 : chaves.count(u',') + 1));
        EXPECT_EQ(Total(l, "pTotalDeb"), QString::fromLatin1(c.deb));
        EXPECT_EQ(Total(l, "pTotalCred"), QString::fromLatin1(c.cred));
        // Each case needs a fresh list, and all of them use the same name and suffix, so the
        // current one is destroyed before the next is made.
        Nutilform::DestruirDM(TVornDPListaLctoCtb::kClasse, QStringLiteral("Teste"));
    }
    // No case may raise a message, not even the unreadable date or the company without entries.
    EXPECT_TRUE(Dialogos().Transcricao().empty());
}

TEST_F(ListaDiferencas, LoginSemUsuarioDeixaAListaVaziaEAvisa)
{
    // The day does have four entries, so an empty result shows that the unknown login was not
    // simply ignored.
    TVornDPListaLctoCtb* l = Lista({{"pCodigoEmpresa", "1"}, {"pDataSaldo", "10/03/2026"}, {"pLoginUsuario", "NINGUEM"}});
    l->Executar();
    EXPECT_TRUE(l->nClientDataSet->IsEmpty()) << "not the entries of every user";
    EXPECT_EQ(Total(l, "pTotalLcto"), QStringLiteral("0"));
    // A fatal assertion, because the next line reads the first message and would go out of bounds
    // if there were none.
    ASSERT_EQ(Dialogos().Transcricao().size(), 1u);
    EXPECT_EQ(Dialogos().Transcricao()[0].texto, TVornDPListaLctoCtb::LoginSemUsuario(QStringLiteral("NINGUEM")));
}

TEST_F(ListaDiferencas, FiltroDeUmLadoEscondeMasConta)
{
    TVornDPListaLctoCtb* l = Lista({{"pCodigoEmpresa", "1"}, {"pDataSaldo", "10/03/2026"}});
    Nutilform::TnForm* form = l->CriarForm();   // a caller's form opens filled, the filter down
    ASSERT_NE(form, nullptr);
    // Entry 2 has no credit account and entry 3 no debit account; 1 and 4 have both and are
    // hidden.
    EXPECT_EQ(Chaves(*l->nClientDataSet), QStringLiteral("2,3"));
    EXPECT_EQ(Total(l, "pTotalLcto"), QStringLiteral("4"));
    EXPECT_EQ(Total(l, "pTotalDeb"), QStringLiteral("180,00"));
    // The difference is 180 - 170, over all four entries. The two visible ones happen to give the
    // same 30 - 20, so it is the count and the debit total that prove the hidden rows are
    // included.
    EXPECT_EQ(Total(l, "pDiferenca"), QStringLiteral("10,00"));
    TnAction* filtro = form->FindAction(QStringLiteral("actFiltrarLctos"));
    ASSERT_NE(filtro, nullptr);
    EXPECT_EQ(filtro->Caption, QStringLiteral("Filtrar Lcto"));
    // The action is a toggle: the first call lifts the filter, the second puts it back, and no new
    // run is needed in between.
    filtro->Execute();
    EXPECT_FALSE(l->FiltroLigado());
    EXPECT_EQ(Chaves(*l->nClientDataSet), QStringLiteral("1,2,3,4"));
    filtro->Execute();
    EXPECT_EQ(Chaves(*l->nClientDataSet), QStringLiteral("2,3"));
}

TEST_F(ListaDiferencas, LancamentoEditadoPelaListaFicaComOsValoresNovos)
{
    TVornDPListaLctoCtb* l = Lista({{"pCodigoEmpresa", "1"}, {"pDataSaldo", "10/03/2026"}});
    Nutilform::TnForm* form = l->CriarForm();
    TnClientDataSet& ds = *l->nClientDataSet;
    // Entry 3 can be found with the filter on because it has a credit side alone.
    ASSERT_TRUE(ds.Locate(QStringLiteral("CHAVELCTOCTB"), 3));
    // The row number is kept now, since the double click further down addresses the grid by row.
    const int linha = ds.RecNo();
    // the user moves the credit-only entry to another day, with another value and a debit account
    m_modalAnterior = Nutilform::SetTratadorModal([](TnDM* dm, Nutilform::TnForm*) {
        // The handler stands in for the user at the modal form. It returns a bool, so the fatal
        // ASSERT macros cannot be used in it; a wrong module is recorded by EXPECT and then left
        // by returning false.
        auto* lcto = dynamic_cast<TVornDMLctoCtb*>(dm);
        EXPECT_NE(lcto, nullptr);
        if (!lcto)
            return false;
        TnClientDataSet& r = *lcto->nClientDataSet;
        EXPECT_EQ(r.FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsInteger(), 3);
        // The record must be in edit mode before the fields change, and posted before the update
        // is applied. The values are typed as on screen, day first and with a decimal comma.
        r.Edit();
        lcto->Campo(QStringLiteral("DATALCTOCTB"))->SetText(QStringLiteral("12/03/2026"));
        lcto->Campo(QStringLiteral("VALORLCTOCTB"))->SetText(QStringLiteral("25,00"));
        lcto->Campo(QStringLiteral("CONTACTBDEB"))->SetText(QStringLiteral("3"));
        r.Post();
        EXPECT_EQ(lcto->ApplyUpdates(0), 0);
        return true;
    });
    // Entry 3 has origin IM, which is what brings up this question; the answer must be waiting
    // before the double click opens the entry.
    Dialogos().Responder(QStringLiteral("Sim"));   // the entry of another module becomes an accounting one
    form->Find<Nutilform::TnGrade>(QStringLiteral("nDBGrid"))->DuploClique(linha);
    // the row stays, with the new values, now hidden by the one-sided filter
    EXPECT_EQ(Chaves(ds), QStringLiteral("2"));
    // With a debit and a credit account entry 3 is no longer one-sided, so the filter has to be
    // lifted before it can be located.
    form->FindAction(QStringLiteral("actFiltrarLctos"))->Execute();
    ASSERT_TRUE(ds.Locate(QStringLiteral("CHAVELCTOCTB"), 3));
    // The row now belongs to 12/03 although the list was asked for 10/03: an edit refreshes the
    // row in place and does not apply the list's parameters again.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DATALCTOCTB"))->AsDate(), D(2026, 3, 12));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VALORLCTOCTB"))->AsDecimal().ToString(2), QStringLiteral("25.00"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CONTACTBDEB"))->AsLargeInt(), 3);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("HISTORICO"))->AsString(), QStringLiteral("ATIVO LCTO 3"));
    // A new run for 10/03 would find three entries, so a count of 4 shows that none took place.
    EXPECT_EQ(Total(l, "pTotalLcto"), QStringLiteral("4")) << "the totals are those of the run";
}

TEST_F(ListaDiferencas, DiferencasRotuladasEDetalhadas)
{
    struct Caso { const char* tipo; const char* zero; const char* linhas; };
    // Within 10/03 the CB entries give 100 - 100 + 30 = 30, IM gives -20 and LT 50 - 50 = 0, which
    // add up to the day's 10. By batch, 10 gives 30, no batch -20, and batch 12 is left out for
    // being 0. The days of entries 5 and 7 balance and do not appear at all. The 2025 day comes
    // before the fiscal year and gets the opening-balance label.
    const Caso casos[] = {
        {"0", "0", "Implantação Saldo|31/12/25|7.00|; Lançamentos|10/03/26|10.00|E"},
        {"1", "0", "Implantação Saldo|31/12/25|7.00|; Origem: IM||7.00|; Lançamentos|10/03/26|10.00|E; "
                   "Origem: CB||30.00|; Origem: IM||-20.00|"},
        {"1", "1", "Implantação Saldo|31/12/25|7.00|; Origem: IM||7.00|; Lançamentos|10/03/26|10.00|E; "
                   "Origem: CB||30.00|; Origem: IM||-20.00|; Origem: LT||0.00|"},
        {"3", "0", "Implantação Saldo|31/12/25|7.00|; Sem Lote||7.00|; Lançamentos|10/03/26|10.00|E; "
                   "Lote: 10||30.00|; Sem Lote||-20.00|"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + "/" + c.zero);
        TVornDPDiferencaGeral* p = Diferencas(1, c.tipo, c.zero);
        Rodar(p);
        EXPECT_EQ(Linhas(p), QString::fromUtf8(c.linhas));
    }
    // The transcript covers all the runs; its first message is the question asked by the first of
    // them.
    EXPECT_EQ(Dialogos().Transcricao().front().texto, Woconsts::VornSQuestionProcurarDiferencas());
}

TEST_F(ListaDiferencas, SemDiferencaOuSemProcurar)
{
    // Company 2 has no entries, so the search is made and finds nothing: one message is the
    // question, the other the result.
    TVornDPDiferencaGeral* p = Diferencas(2, "1");
    Rodar(p);
    EXPECT_TRUE(p->nClientDataSet->IsEmpty());
    ASSERT_EQ(Dialogos().Transcricao().size(), 2u);
    EXPECT_EQ(Dialogos().Transcricao()[1].texto, Woconsts::VornSNenhumaDiferenca());
    // "Não" to the question: nothing is searched
    p = Diferencas(1, "1");
    // Company 1 does have differences, so an empty dataset here can only come from the refusal.
    Dialogos().Responder(QStringLiteral("Não"));
    p->Executar();
    EXPECT_TRUE(p->nClientDataSet->IsEmpty());
    // The module that calculates the differences is not even created when the answer is no.
    EXPECT_EQ(p->ModuloDiferenca(), nullptr);
}

TEST_F(ListaDiferencas, EditarAbreOsLancamentosDoDiaEProcuraDeNovo)
{
    TVornDPDiferencaGeral* p = Diferencas(1, "0");
    Rodar(p);
    TnAction* editar = p->Form()->FindAction(QStringLiteral("nActAbrirListaLcto"));
    ASSERT_NE(editar, nullptr);
    // The action follows the cursor, so the test steps through the rows: first 31/12/25, then
    // 10/03.
    p->nClientDataSet->First();
    EXPECT_FALSE(editar->Enabled()) << "an opening-balance day is not edited here";
    p->nClientDataSet->Next();
    EXPECT_TRUE(editar->Enabled());
    QString aberta;
    m_modalAnterior = Nutilform::SetTratadorModal([&](TnDM* dm, Nutilform::TnForm* form) {
        auto* lista = dynamic_cast<TVornDPListaLctoCtb*>(dm);
        EXPECT_NE(lista, nullptr);
        if (!lista)
            return false;
        // The keys are read before the correction below, while the list still shows both one-sided
        // entries.
        aberta = form->Caption() + " " + Chaves(*lista->nClientDataSet);
        // the user corrects the debit-only entry
        Exec("update LCTOCTB set VALORLCTOCTB = 20 where CODIGOEMPRESA = 1 and CHAVELCTOCTB = 2");
        return true;
    });
    // This second answer must be queued before Execute, because the check is repeated inside that
    // call, once the modal form has closed.
    Dialogos().Responder(QStringLiteral("Sim"));   // the check runs again
    editar->Execute();
    EXPECT_EQ(aberta, QStringLiteral("Lançamentos Contábeis do dia 10/03/2026 2,3"));
    // With entry 2 at 20 the debits of 10/03 are 100 + 20 + 50 = 170, equal to the credits.
    EXPECT_EQ(Linhas(p), QStringLiteral("Implantação Saldo|31/12/25|7.00|")) << "the corrected day leaves the list";
}

TEST_F(ListaDiferencas, SemModuloDeDiferencasARodadaPara)
{
    // The registry is shared by the whole test program, so removing the class here would also
    // break the tests that come later.
    Nutilform::nUnRegisterClass(QStringLiteral("TnDMValorSaldoDebCred"));
    // The guard registers the class again on leaving the test, also when an assertion ends it
    // early.
    auto volta = qScopeGuard([] {
        Nutilform::nRegisterClass(Nutilform::ClassInfoDe<TnDMValorSaldoDebCred>(QStringLiteral("TnDMValorSaldoDebCred")));
    });
    TVornDPDiferencaGeral* p = Diferencas(1, "1");
    // The run is expected to throw; ErroDe hands back the message so that its text can be checked.
    const QString erro = ProdutoTeste::ErroDe([&] { Rodar(p); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível criar o cálculo das diferenças entre débitos e créditos"))) << erro.toStdString();
    // A failed run must not leave some of the rows behind.
    EXPECT_TRUE(p->nClientDataSet->IsEmpty());
}

} // namespace
