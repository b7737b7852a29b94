// Activity detail of entries on both engines: the split of each side by the account's rules
// (totalling the side to the cent), the rules of a synthetic ancestor, redates and deletes,
// edits that redo the automatic rows and keep typed ones, and the detail register's checks.
#include "LctoCtbTeste.h"

#include "host/core/Excecoes.h"
#include "host/framework/NAction_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/product/Nutilproduto_U.h"
#include "posting/NServicoLctoCtbExcluido_U.h"
#include "posting/VornDCLctoAtivDiferenc_U.h"
#include "posting/VornDMLctoAtivDiferenc_U.h"
#include "posting/VornGerencialLctoCtb_U.h"
#include "posting/VornServicoAtividade_U.h"

#include <gtest/gtest.h>

using namespace LctoTeste;
using ProdutoTeste::Exec;

namespace {

// The result of Parse is dereferenced without a check, so the text must be a valid number with a
// decimal point. Amounts typed into fields through SetText use a comma instead ("100,01").
Decimal Dec(const char* t) { return *Decimal::Parse(QString::fromLatin1(t)); }

// A detail row as stored.
struct Linha
{
    // The account is part of the row because a typed detail has to follow its side when the entry
    // changes account.
    qint64 conta;
    // 1 is the debit side, -1 the credit side.
    int natureza;
    qint64 atividade;
    QDate data;
    Decimal valor;
    // 1 marks a row generated from the rules, 2 a row typed in the detail register. Edits and redo
    // treat the two differently.
    int origem;
    bool operator==(const Linha&) const = default;
};

// googletest picks this up to print rows when a comparison of Linha vectors fails; without it the
// failure message would show raw bytes.
std::ostream& operator<<(std::ostream& os, const Linha& l)
{
    return os << "{conta " << l.conta << ", nat " << l.natureza << ", ativ " << l.atividade << ", "
              << l.data.toString(Qt::ISODate).toStdString() << ", " << l.valor << ", origem " << l.origem << "}";
}

std::vector<Linha> Linhas(qint64 chave)
{
    std::vector<Linha> r;
    // The order is part of the contract: debit (1) comes before credit (-1), then ascending
    // activity. Expected vectors are compared element by element, so they have to be written in
    // the same order, and front() and back() in the tests rely on it too.
    for (const QVariantList& l : Nutilproduto::PegarLinhas(
             QStringLiteral("select CONTACTB, NATURLCTOCTB, CODIGOATIVDIF, DATALCTOCTB, VALORLCTOATIV, ORIGEMDADO "
                            "from LCTOATIVDIFERENC where CODIGOEMPRESA = 1 and CHAVELCTOCTB = ? "
                            "order by NATURLCTOCTB desc, CODIGOATIVDIF"),
             {chave}))
        r.push_back({Nutilproduto::ParaInt64(l[0]), int(Nutilproduto::ParaInt64(l[1])), Nutilproduto::ParaInt64(l[2]),
                     Nutilproduto::ParaData(l[3]), Decimal::FromVariant(l[4]).Round(2), int(Nutilproduto::ParaInt64(l[5]))});
    return r;
}

// Sums one side only, so natureza is 1 or -1; a side without rows totals zero.
Decimal Total(const std::vector<Linha>& linhas, int natureza)
{
    Decimal t;
    for (const Linha& l : linhas)
        if (l.natureza == natureza)
            t += l.valor;
    return t;
}

class Atividades : public LctoCtbFixture
{
protected:
    void SetUp() override
    {
        LctoCtbFixture::SetUp();
        // The rules stay cached in static data between calls, so without this a test could split
        // by rules that an earlier test had loaded. It has to run before the first entry is
        // posted.
        TServicoAtividade::LimparDados();
        // synthetic 1.1 between the group and its analytic accounts
        Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
             "values (1, 2, 1, '1.1', 'CIRCULANTE')");
        // CTRLAATIVIDADE '1' turns activity control on for company 1, with a start date of 1
        // January 2026; entries dated before the start get no detail.
        Exec("insert into OPCAOIFRS (CODIGOEMPRESA, DATAOPCAO, CTRLAATIVIDADE, DATAINIATIVIDADE) values (1, ?, '1', ?)",
             {D(2026, 1, 1), D(2026, 1, 1)});
        Exec("insert into OPCAOIFRSMODELO (CODIGOEMPRESA, DATAINICIAL, DATAFINAL, MODELOADOCAO) values (1, ?, ?, 1)",
             {D(2026, 1, 1), D(2026, 12, 31)});
        // The option tables were written by plain SQL, so the key held by the option control is
        // dropped and the next read sees the new rows.
        ControleOpcaoIFRS().LimparChave();
        struct Ativ { int codigo; const char* descr; QDate ini, fim; };
        // Most entries here are dated 15 January 2026, and the ranges are chosen around that day:
        // activity 4 ended on the 14th and activity 5 only starts in February.
        const Ativ ativs[] = {
            {1, "AGRICOLA", D(2026, 1, 1), D(2026, 12, 31)},  {2, "PECUARIA", D(2026, 1, 1), D(2026, 12, 31)},
            {3, "INDUSTRIA", D(2026, 1, 1), D(2026, 12, 31)}, {4, "ENCERRADA", D(2026, 1, 1), D(2026, 1, 14)},
            {5, "FUTURA", D(2026, 2, 1), D(2026, 12, 31)},    {6, "", D(2026, 1, 1), D(2026, 12, 31)},
        };
        for (const Ativ& a : ativs)
            Exec("insert into ATIVDIFERENC (CODIGOEMPRESA, CODIGOATIVDIF, DESCRATIVDIF, DATAINICIAL, DATAFINAL) "
                 "values (1, ?, ?, ?, ?)",
                 {a.codigo, QString::fromLatin1(a.descr), a.ini, a.fim});
        // CAIXA 60/40; BANCO a third each; the group 1 (for 1.1.03) 70/30 with a rule at 0 %;
        // 2.1.01 with an activity that ended before the 15th
        Regra(3, 1, "60");
        Regra(3, 2, "40");
        // The shares add up to 100, and the slightly larger third one is where a leftover cent
        // goes: 0.10 gives 0.03, 0.03 and 0.04.
        Regra(4, 1, "33.33");
        Regra(4, 2, "33.33");
        Regra(4, 3, "33.34");
        // Account 5 has no rules of its own and reaches these by climbing the classification past
        // the synthetic 1.1, which has none either.
        Regra(1, 1, "70");
        Regra(1, 3, "30");
        // A 0 % rule produces no row, and a redo does not count its activity among those it
        // replaces, so a typed row for activity 2 survives there.
        Regra(1, 2, "0");
        // Activity 4 is out of range on the 15th and its half is not handed to activity 1, so a
        // side of 100.00 on this account is detailed for 50.00 only.
        Regra(12, 1, "50");
        Regra(12, 4, "50");
    }
    void TearDown() override
    {
        TServicoAtividade::LimparDados();
        // The registers are released before their class is unregistered and before the base
        // fixture is taken down.
        m_dms.clear();
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDMLctoAtivDiferenc"));
        LctoCtbFixture::TearDown();
    }

    static void Regra(qint64 conta, qint64 atividade, const char* pct)
    {
        Exec("insert into ATIVDIFERENCPLESPECRATEIO (CODIGOEMPRESA, CONTACTB, CODIGOATIVDIF, PERCENTUAL) values (1, ?, ?, ?)",
             {conta, atividade, Dec(pct)});
    }

    // A new entry posted by a headless poster that details activities; answers its key.
    qint64 Postar(Pares pares, bool podeLancarAtividade = true)
    {
        // Each call replaces m_dm, so Editar works on the entry posted last; earlier entries are
        // reachable only through their keys.
        m_dm = Importador();
        TnDM::SetRttiProperty(m_dm, QStringLiteral("PodeLancarAtividade"), podeLancarAtividade);
        Lancar(m_dm, pares);
        // Empty old values tell the service that the entry is new. The answer lists the sides for
        // which rules were found, which is why the tests expect two or none.
        m_comRegras = TServicoAtividade::ProcessarAtividades(*m_dm, {});
        return m_dm->Campo("CHAVELCTOCTB")->AsLargeInt();
    }

    // Edits the last entry posted.
    void Editar(Pares pares)
    {
        // The old values must be read before Edit: after Post the fields hold the new ones, and
        // the service compares both sets to decide which side to redo, move or leave alone.
        const TValoresAntigosLctoCtb antes{m_dm->Campo("CONTACTBDEB")->AsLargeInt(), m_dm->Campo("CONTACTBCRED")->AsLargeInt(),
                                           m_dm->Campo("VALORLCTOCTB")->AsDecimal(), m_dm->Campo("DATALCTOCTB")->AsDate()};
        m_dm->nClientDataSet->Edit();
        for (const auto& [nome, valor] : pares)
            m_dm->Campo(QString::fromLatin1(nome))->SetText(valor);
        m_dm->nClientDataSet->Post();
        // A failed ASSERT leaves only this helper, not the calling test, and it compiles only
        // because the helper returns void. The test goes on and its own checks then fail as well.
        ASSERT_EQ(m_dm->ApplyUpdates(0), 0);
        m_comRegras = TServicoAtividade::ProcessarAtividades(*m_dm, antes);
    }

    // The detail register on one side, as the entry register opens it.
    TVornDMLctoAtivDiferenc* Detalhe(qint64 chave, int natureza, qint64 conta, const char* valor)
    {
        // The register is created through its registered class name, so the test must call
        // SetUpRegistro first.
        auto* dm = Nutilform::CriarDMNovo<TVornDMLctoAtivDiferenc>(QStringLiteral("TVornDMLctoAtivDiferenc"));
        m_dms.emplace_back(dm);
        // The side is built with a fixed date of 15 January 2026, which is the date the activity
        // ranges are checked against. The amount is parsed by Dec, so it takes a decimal point.
        const TInfoLctoCtb info = TServicoAtividade::InfoLado(1, chave, D(2026, 1, 15), conta, natureza, Dec(valor));
        // The search comes first because it fills the set of activities that GetAtividades hands
        // out. The register needs that set before it is filtered to this side.
        TServicoAtividade::ProcurarClassif(info);
        dm->SetCdsAtividades(TServicoAtividade::GetAtividades());
        dm->AtualizarFiltroChaveLctoCtb(info);
        dm->MostrarParams();
        return dm;
    }

    // With recusa null the row has to be accepted. Otherwise recusa receives the refusal message,
    // empty when the row went in. A null valor fires the enter handler of the value field instead
    // of typing an amount.
    void Digitar(TVornDMLctoAtivDiferenc* dm, const char* atividade, const char* valor, QString* recusa = nullptr)
    {
        TnClientDataSet* ds = dm->nClientDataSet.get();
        ds->Append();
        dm->Campo("CODIGOATIVDIF")->SetText(QString::fromLatin1(atividade));
        if (valor)
            dm->Campo("VALORLCTOATIV")->SetText(QString::fromLatin1(valor));
        else
            dm->nClientDataSetVALORLCTOATIVDefIntEnter();
        // Post runs the register's checks; Recusa turns a refusal into its text, so both outcomes
        // can be compared as strings.
        const QString erro = Recusa([&] { ds->Post(); });
        if (recusa)
            *recusa = erro;
        else
            ASSERT_EQ(erro, QString());
        if (!erro.isEmpty()) {
            // A refused row is still being inserted, so it is cancelled to let the next call
            // append from a clean state.
            ds->Cancel();
            return;
        }
        ASSERT_EQ(dm->ApplyUpdates(0), 0);
    }

    void SetUpRegistro()
    {
        // Checking first avoids registering the class twice.
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDMLctoAtivDiferenc")))
            Nutilform::nRegisterClass(TVornDMLctoAtivDiferenc::InfoClasse());
    }

    // Null until the first Postar, so Editar can't be called before it.
    TVornDMLctoCtb* m_dm = nullptr;
    // Sides with rules, as answered by the last posting or edit.
    std::vector<TInfoLctoCtb> m_comRegras;
};

} // namespace

TEST(RateioAtividades, PartesTotalizamOValorProporcionalAoCentavo)
{
    struct Caso { const char* valor; std::vector<const char*> pct; std::vector<const char*> partes; };
    // Each part is rounded to the cent and the leftover goes to the largest share: 1000000.01
    // rounds to 333400.00 + 333300.00 + 333300.00, one cent short, and the 33.34 part takes it.
    // Rules below 100 % are not topped up: three times 33.33 of 100.00 stays at 99.99, and 50 + 30
    // of 10.01 aims at 8.01. Negative amounts split the same way, and no rules means no parts.
    const Caso casos[] = {
        {"100.50", {"60", "40"}, {"60.30", "40.20"}},
        {"0.10", {"33.33", "33.33", "33.34"}, {"0.03", "0.03", "0.04"}},
        {"100.00", {"33.33", "33.33", "33.33"}, {"33.33", "33.33", "33.33"}},
        {"0.01", {"60", "40"}, {"0.01", "0.00"}},
        {"10.01", {"50", "30"}, {"5.01", "3.00"}},
        {"1000000.01", {"33.34", "33.33", "33.33"}, {"333400.01", "333300.00", "333300.00"}},
        {"-0.10", {"50", "50"}, {"-0.05", "-0.05"}},
        {"5.00", {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        std::vector<Decimal> pct, esperado;
        for (const char* p : c.pct)
            pct.push_back(Dec(p));
        for (const char* p : c.partes)
            esperado.push_back(Dec(p));
        EXPECT_EQ(TServicoAtividade::Ratear(Dec(c.valor), pct), esperado);
    }
}

TEST_F(Atividades, CadaLadoDetalhadoPelasRegrasDaSuaContaOuDaSinteticaAcima)
{
    struct Caso {
        const char* nome;
        const char* deb;
        const char* cred;
        const char* valor;
        std::vector<Linha> linhas;
    };
    const QDate d = D(2026, 1, 15);
    // In the first case the debit gives 60.006 and 40.004, rounded to 60.01 and 40.00, which
    // already total 100.01. The credit rounds to 33.33 + 33.33 + 33.34 = 100.00, so the missing
    // cent goes to the largest share, making it 33.35. In the second, the debit of 0.10 yields
    // 0.05 because the other half belongs to the ended activity.
    const Caso casos[] = {
        {"60/40 no debito e um terco no credito", "3", "4", "100,01",
         {{3, 1, 1, d, Dec("60.01"), 1}, {3, 1, 2, d, Dec("40.00"), 1},
          {4, -1, 1, d, Dec("33.33"), 1}, {4, -1, 2, d, Dec("33.33"), 1}, {4, -1, 3, d, Dec("33.35"), 1}}},
        {"0,10 em tres", "12", "4", "0,10",
         {{12, 1, 1, d, Dec("0.05"), 1},
          {4, -1, 1, d, Dec("0.03"), 1}, {4, -1, 2, d, Dec("0.03"), 1}, {4, -1, 3, d, Dec("0.04"), 1}}},
        {"conta sem regras usa as do grupo dois niveis acima; regra de 0 % nao gera", "5", "12", "10,00",
         {{5, 1, 1, d, Dec("7.00"), 1}, {5, 1, 3, d, Dec("3.00"), 1}, {12, -1, 1, d, Dec("5.00"), 1}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const qint64 chave = Postar({{"CONTACTBDEB", c.deb}, {"CONTACTBCRED", c.cred}, {"VALORLCTOCTB", c.valor}});
        EXPECT_EQ(Linhas(chave), c.linhas);
        EXPECT_EQ(m_comRegras.size(), 2u) << "os dois lados tem regras";
    }
    // the activity that ended the day before: the 60/40 side of 2.1.01 takes half only
    EXPECT_EQ(Total(Linhas(Postar({{"CONTACTBDEB", "12"}, {"CONTACTBCRED", "3"}, {"VALORLCTOCTB", "100,00"}})), 1),
              Dec("50.00"));
}

TEST_F(Atividades, SemDetalheQuandoNaoPodeOuNaoUsaOuAntesDoInicio)
{
    struct Caso { const char* nome; bool pode; const char* ctrl; const char* data; };
    const Caso casos[] = {
        {"PodeLancarAtividade falso", false, "1", "15/01/2026"},
        {"empresa nao controla atividades", true, "0", "15/01/2026"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The change goes straight to the table, so the option key must be cleared again before
        // posting, or the case could run with the previous setting.
        Exec("update OPCAOIFRS set CTRLAATIVIDADE = ? where CODIGOEMPRESA = 1", {QString::fromLatin1(c.ctrl)});
        ControleOpcaoIFRS().LimparChave();
        const qint64 chave = Postar({{"DATALCTOCTB", c.data}}, c.pode);
        EXPECT_TRUE(Linhas(chave).empty());
        EXPECT_TRUE(m_comRegras.empty());
    }
    // The structure is filled by hand so that the start date can be tested alone: control is on,
    // posting is allowed and account 3 has rules, which leaves the date, one day before the start,
    // as the reason for no rows.
    TLctoCtbAtividades lcto;
    lcto.PodeLancarAtividade = lcto.UsaAtividades = true;
    lcto.DataInicialAtividades = D(2026, 2, 1);
    lcto.CodigoEmpresa = 1;
    lcto.ChaveLctoCtb = 999;
    lcto.DataLctoCtb = D(2026, 1, 31);
    lcto.ContaCtbDeb = 3;
    lcto.ValorLctoCtb = Dec("10");
    TServicoAtividade::ProcessarAtividades(lcto);
    EXPECT_TRUE(Linhas(999).empty()) << "data antes do inicio das atividades";
}

TEST_F(Atividades, DataNovaMoveOsDetalhesEExclusaoRemove)
{
    const qint64 chave = Postar({});
    const qint64 outra = Postar({});
    ASSERT_EQ(Linhas(chave).size(), 5u);
    // The answer is queued before the edit because changing the date raises the question while the
    // edit is running.
    Dialogos().Responder(QStringLiteral("Não"));   // only this row gets the new date
    Editar({{"DATALCTOCTB", "20/01/2026"}});   // the second entry
    for (const Linha& l : Linhas(outra))
        EXPECT_EQ(l.data, D(2026, 1, 20));
    for (const Linha& l : Linhas(chave))
        EXPECT_EQ(l.data, D(2026, 1, 15)) << "outro lançamento fica";
    EXPECT_EQ(Total(Linhas(outra), 1), Dec("100.50")) << "só a data mudou: os valores ficam";

    // Both entries are put in one transaction directly in the table, so that the redate by
    // transaction has to move the details of both, one from the 15th and the other from the 20th.
    Exec("update LCTOCTB set TRANSCTB = 77 where CODIGOEMPRESA = 1");
    TServicoAtividade::AlterarDataTransacao(1, 77, D(2026, 1, 31));
    for (qint64 k : {chave, outra})
        for (const Linha& l : Linhas(k))
            EXPECT_EQ(l.data, D(2026, 1, 31));

    TServicoAtividade::ExcluirLancamentosLctoCtb(1, chave);
    EXPECT_TRUE(Linhas(chave).empty());
    EXPECT_EQ(Linhas(outra).size(), 5u);

    // deleted through the archive: the detail goes with the entry and comes back on restore
    const std::vector<Linha> antes = Linhas(outra);
    TnServicoLctoCtbExcluido arquivo;
    arquivo.SetCodigoEmpresa(1);
    // The returned id links the archived entry to its detail rows and is what the restore needs.
    const qint64 id = arquivo.ExcluirLctoCtbIndividual(outra, true);
    EXPECT_TRUE(Linhas(outra).empty());
    EXPECT_EQ(Nutilproduto::PegarValor(QStringLiteral("select count(*) from LCTOATIVDIFERENCEXCL where IDLCTOCTBEXCL = ?"),
                                       {id}).toInt(), 5);
    arquivo.RestaurarLctoCtbExclIndividual(id, outra, false, true);
    // The comparison covers origin and date too, so the rows must return as they were after the
    // redate to 31 January, not be generated anew from the rules.
    EXPECT_EQ(Linhas(outra), antes);
}

TEST_F(Atividades, EditarContaOuValorRefazAutomaticosEMantemDigitados)
{
    SetUpRegistro();
    const QDate d = D(2026, 1, 15);
    // Starts with 60.00 and 40.00 on the debit and 50.00 on the credit, where the ended activity's
    // half stays out.
    const qint64 chave = Postar({{"CONTACTBDEB", "3"}, {"CONTACTBCRED", "12"}, {"VALORLCTOCTB", "100,00"}});
    // the user types activity 3 on the debit side
    TVornDMLctoAtivDiferenc* det = Detalhe(chave, 1, 3, "100.00");
    // This takes the debit detail to 110.00 on a side of 100.00: posting a row does not enforce
    // the total, and a difference is only questioned on closing.
    Digitar(det, "3", "10,00");
    const Linha digitada{3, 1, 3, d, Dec("10.00"), 2};

    // The rules are applied to the whole new value, 200.00 x 60 % = 120.00 and x 40 % = 80.00; the
    // typed 10.00 is neither scaled nor deducted.
    Editar({{"VALORLCTOCTB", "200,00"}});
    EXPECT_EQ(Linhas(chave), (std::vector<Linha>{{3, 1, 1, d, Dec("120.00"), 1}, {3, 1, 2, d, Dec("80.00"), 1},
                                                 digitada, {12, -1, 1, d, Dec("100.00"), 1}}));

    // Account 4 splits in thirds, so activities 1 and 2 get 66.66 each. The 66.68 of activity 3 is
    // not generated because a typed row already holds that activity. The credit side is untouched.
    Editar({{"CONTACTBDEB", "4"}});
    EXPECT_EQ(Linhas(chave), (std::vector<Linha>{{4, 1, 1, d, Dec("66.66"), 1}, {4, 1, 2, d, Dec("66.66"), 1},
                                                 {4, 1, 3, d, Dec("10.00"), 2}, {12, -1, 1, d, Dec("100.00"), 1}}))
        << "a atividade digitada segue o lado para a conta nova e não é gerada de novo";

    Editar({{"COMPLHIST", "OUTRO"}});
    EXPECT_EQ(Linhas(chave).size(), 4u) << "nada muda sem conta, valor ou data";

    // Without an account the side loses its typed row as well as the generated ones.
    Editar({{"CONTACTBDEB", ""}});
    EXPECT_EQ(Linhas(chave), (std::vector<Linha>{{12, -1, 1, d, Dec("100.00"), 1}})) << "o lado sem conta perde o detalhe";
}

TEST_F(Atividades, RegrasEmCacheAteLimparDados)
{
    const qint64 a = Postar({{"CONTACTBDEB", "3"}, {"CONTACTBCRED", "5"}, {"VALORLCTOCTB", "10,00"}});
    // Both rules of account 3 become 50 %, so the new split only shows once the cache is dropped.
    Exec("update ATIVDIFERENCPLESPECRATEIO set PERCENTUAL = 50 where CODIGOEMPRESA = 1 and CONTACTB = 3");
    const qint64 b = Postar({{"CONTACTBDEB", "3"}, {"CONTACTBCRED", "5"}, {"VALORLCTOCTB", "10,00"}});
    EXPECT_EQ(Linhas(a).front().valor, Dec("6.00"));
    EXPECT_EQ(Linhas(b).front().valor, Dec("6.00")) << "mesma empresa: regras antigas";
    TServicoAtividade::LimparDados();
    const qint64 c = Postar({{"CONTACTBDEB", "3"}, {"CONTACTBCRED", "5"}, {"VALORLCTOCTB", "10,00"}});
    // front() is activity 1 on the debit: 10.00 x 50 % = 5.00, against 6.00 under the old rule.
    EXPECT_EQ(Linhas(c).front().valor, Dec("5.00"));
    EXPECT_EQ(Total(Linhas(c), 1), Dec("10.00"));
}

TEST_F(Atividades, RegistroDoDetalheValidaTotalizaERefaz)
{
    SetUpRegistro();
    const qint64 chave = Postar({{"CONTACTBDEB", "3"}, {"CONTACTBCRED", "12"}, {"VALORLCTOCTB", "100,00"}});
    // Opens the credit side, where 50.00 of 100.00 is detailed, so the register starts with a
    // difference to show.
    TVornDMLctoAtivDiferenc* det = Detalhe(chave, -1, 12, "100.00");
    EXPECT_EQ(det->nClientDataSet->RecordCount(), 1);
    EXPECT_EQ(det->ValorLctoAtiv(), Dec("50.00"));
    EXPECT_EQ(det->TextoParam("pDiferenca"), "50,00");
    EXPECT_TRUE(det->DiferencaEmVermelho());
    EXPECT_EQ(det->CaptionContaCtb(), "Crédito");
    EXPECT_EQ(det->FiltroAtividades(), "( CODIGOATIVDIF = 1)") << "a atividade encerrada fica fora";

    struct Caso { const char* atividade; const char* recusa; };
    // Covers an activity that ended, one not yet started, one already in the side and two reported
    // as not registered. The %1 stands for the entry key, which is known only at run time.
    const Caso casos[] = {
        {"4", "Atividade descontinuada na data do lançamento"},
        {"5", "Data de início da atividade é superior a data do lançamento!"},
        {"1", "Atividade 1 já relacionada ao Lançamento Contábil %1!"},
        {"6", "Atividade 6 não cadastrada!"},
        {"99", "Atividade 99 não cadastrada!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.atividade);
        QString erro;
        Digitar(det, c.atividade, "1,00", &erro);
        const QString esperado = QString::fromUtf8(c.recusa);
        EXPECT_EQ(erro, esperado.contains(QLatin1String("%1")) ? esperado.arg(chave) : esperado);
    }
    // an empty value takes what is left of the side
    Digitar(det, "3", nullptr);
    // The 50.00 still open went to activity 3, so the side is complete, the difference is no
    // longer red and closing is allowed.
    det->MostrarTotais();
    EXPECT_EQ(det->ValorLctoAtiv(), Dec("100.00"));
    EXPECT_FALSE(det->DiferencaEmVermelho());
    EXPECT_TRUE(det->PodeFechar());
    EXPECT_EQ(Linhas(chave).back(), (Linha{12, -1, 3, D(2026, 1, 15), Dec("50.00"), 2}));

    // a difference is confirmed on closing
    det->nClientDataSet->Last();
    // Removes the typed row of activity 3, leaving the generated 50.00 and reopening the
    // difference.
    det->nClientDataSet->Delete();
    ASSERT_EQ(det->ApplyUpdates(0), 0);
    EXPECT_EQ(det->ValorLctoAtiv(), Dec("50.00"));
    Dialogos().Responder("Não");
    EXPECT_FALSE(det->PodeFechar());
    // Stops the test here if no question was asked, since back() on an empty transcript is
    // undefined.
    ASSERT_FALSE(Dialogos().Transcricao().empty());
    // The message shows the detail minus the entry, 50.00 - 100.00 = -50,00, whereas pDiferenca
    // above held 50,00 without a sign.
    EXPECT_EQ(Dialogos().Transcricao().back().texto,
              "Existe uma diferença de R$ -50,00 dos lançamentos de atividades em relação ao lançamento contábil!\r\n"
              "Confirma?");

    // redo: the rule activities deleted and generated again, headless without a question
    Exec("update LCTOATIVDIFERENC set VALORLCTOATIV = 1 where CODIGOEMPRESA = 1 and CHAVELCTOCTB = ? and NATURLCTOCTB = -1",
         {chave});
    // The row was set to 1 in the table beforehand, so a total of 50.00 proves that the redo
    // generated it again instead of keeping it.
    det->actRefazLctoAtivAutoExecute();
    EXPECT_EQ(det->ValorLctoAtiv(), Dec("50.00"));
    EXPECT_EQ(det->nClientDataSet->RecordCount(), 1);
}

TEST_F(Atividades, MenuSemItemProprioNemControleDeDireitoEConsultaComOrigem)
{
    SetUpRegistro();
    auto* dm = Nutilform::CriarDMNovo<TVornDMLctoAtivDiferenc>(QStringLiteral("TVornDMLctoAtivDiferenc"));
    m_dms.emplace_back(dm);
    TnActionList lista;
    dm->GerarPrincAction(lista, {});
    TnAction* a = lista.Find(QStringLiteral("actTVornDMLctoAtivDiferenc"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Category, "Movimentos");
    EXPECT_EQ(a->Index, 10);
    EXPECT_FALSE(a->CriarMenu);
    EXPECT_FALSE(a->ControlaDireito);
    EXPECT_EQ(a->VerificaSelecao, "CodigoEmpresa;DataLctoCtb_MAIORIGUAL;DataLctoCtb_MENORIGUAL");

    Postar({});
    TVornDCLctoAtivDiferenc dc;
    // The query object is built directly rather than through the class registry, so its class name
    // is set by hand before the action is generated from it.
    dc.SetClassName(QStringLiteral("TVornDCLctoAtivDiferenc"));
    EXPECT_EQ(dc.PegarTipoObjeto(), ntoConsulta);
    TnActionList consultas;
    dc.GerarPrincAction(consultas, {});
    ASSERT_EQ(consultas.Count(), 1);
    // The doubled backslash is one literal backslash followed by 000, not a null character.
    EXPECT_EQ(consultas[0]->Category, "Movimentos\\000 Consulta");
    EXPECT_FALSE(consultas[0]->ControlaDireito);
    dc.Abrir();
    // The default entry yields five detail rows over its two sides.
    EXPECT_EQ(dc.nClientDataSet->RecordCount(), 5);
    EXPECT_TRUE(dc.Campo("ORIGEMDADO")->Visible);
    EXPECT_FALSE(dc.nClientDataSet->LogChanges());
}

TEST_F(Atividades, RefazerMantemAtividadeDeRegraZeroEContaForaDoPlanoNaoTemRegras)
{
    SetUpRegistro();
    const QDate d = D(2026, 1, 15);
    // Account 5 falls back to the group's rules: 7.00 for activity 1, 3.00 for activity 3 and
    // nothing for activity 2, whose share is 0 %.
    const qint64 chave = Postar({{"CONTACTBDEB", "5"}, {"CONTACTBCRED", "12"}, {"VALORLCTOCTB", "10,00"}});
    TVornDMLctoAtivDiferenc* det = Detalhe(chave, 1, 5, "10.00");
    Digitar(det, "2", "1,00");
    // The redo replaces activities 1 and 3 but keeps the typed 1.00 of activity 2, so the debit
    // detail ends at 11.00 for an entry of 10.00.
    det->actRefazLctoAtivAutoExecute();
    EXPECT_EQ(Linhas(chave), (std::vector<Linha>{{5, 1, 1, d, Dec("7.00"), 1}, {5, 1, 2, d, Dec("1.00"), 2},
                                                 {5, 1, 3, d, Dec("3.00"), 1}, {12, -1, 1, d, Dec("5.00"), 1}}));

    // Account 999 is not in the chart, so it has no classification to search by. The search
    // answers false and leaves an empty set, not a null one, and no rules from the previous search
    // remain in it.
    const TInfoLctoCtb fora = TServicoAtividade::InfoLado(1, chave, d, 999, 1, Dec("10"));
    EXPECT_TRUE(fora.ClassifConta.isEmpty());
    EXPECT_FALSE(TServicoAtividade::ProcurarClassif(fora));
    EXPECT_TRUE(TServicoAtividade::GetAtividades()->IsEmpty());
}
