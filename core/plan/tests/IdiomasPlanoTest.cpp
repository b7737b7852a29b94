// The language grids of the three plan kinds: one column per language (all, a list, a range),
// none registered refused; the save of the marked rows in one transaction (upsert, delete of a
// blank cell, accounts above 2^31, apostrophes and "ñ"), a failed save keeping texts and marks;
// cancel; the selected-cell translation; the whole-plan translation against a loopback fake
// translator page (batches of 100, blank cells kept, a batch answered with a line missing sent
// again in halves, a failure notice ending the run unsaved); the translator's address and lines.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornConfigurarIdiomaTraduzirPlanoContas_U.h"
#include "core/plan/VornDPConfigurarIdiomaPlanoEspec_U.h"
#include "core/plan/VornDPConfigurarIdiomaPlanoGrupoEmp_U.h"
#include "core/plan/VornDPConfigurarIdiomaPlanoPadrao_U.h"
#include "core/plan/VornDPConfigurarIdiomaTradutor_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NGrade_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/testkit/ServidorHTTPFalso.h"
#include "host/testkit/TestKit.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

namespace {

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;
using TPadrao = TVornDPConfigurarIdiomaPlanoPadrao;
using VornTestKit::RespostaFalsa;

// The translator is registered under this name and later looked up by it to read its current
// address, so both uses must share one constant.
const QString kClasseTradutor = QStringLiteral("TVornDPConfigurarIdiomaTradutor");
const QString kSemIdioma =
    "Nenhum Idioma foi cadastrado ou o idioma selecionado não existe, cadastre um idioma antes de continuar.";
// Too large for a signed 32-bit integer, whose limit is 2147483647. Cut to 32 bits it would turn
// into -1294967295 and match no account.
constexpr qint64 kContaGrande = 3000000001LL;

// The translator dialog of one text as its callers see it (the chart library's class).
class TTesteTradutorTermo : public TnDMPowerParam
{
public:
    // The parameter names must be the ones the language grid fills in and reads back. The default
    // origin "pt" is what shows up before the colon in the recorded requests.
    TTesteTradutorTermo()
    {
        npqPowerParam.Add({TnDefParam("pIdiomaOrigem", "Idioma Origem", TnTipoParam::Combo, "pt"),
                           TnDefParam("pTermoOriginal", " ", TnTipoParam::Memo),
                           TnDefParam("pTermoTraduzido", " ", TnTipoParam::Memo)});
        CaptionProcesso = QStringLiteral("Tradutor");
    }
    // The module under test creates this dialog itself, so a test holds no pointer to it. Reply
    // and recorded requests are therefore static, and SetUp clears them so nothing carries over
    // between tests.
    static inline QString resposta;
    static inline QStringList pedidos;
};

// Languages 1 Inglês, 2 Espanhol, 3 Francês. Standard plan 1:
//
//   account     type classif  descr          | 1 Inglês | 2 Espanhol | 3 Francês
//   1           1    1        Ativo          | Assets   | Activo     |
//   2           2    1.1      Caixa          |          | Caja       |
//   3000000001  2    1.2      Banco d'água   |          |            |
class IdiomasPlanoTest : public BancoPlanoPadrao
{
protected:
    void SetUp() override
    {
        // The base comes first, since the inserts below need its database.
        BancoPlanoPadrao::SetUp();
        using Nutilform::TnTipoClasse;
        Nutilform::nRegisterClass<TVornDPConfigurarIdiomaTradutor>(kClasseTradutor, TnTipoClasse::Processo);
        Nutilform::nRegisterClass<TTesteTradutorTermo>(QStringLiteral("TnDPGoogleTradutor"), TnTipoClasse::Processo);
        // Stands in for the user at the modal dialog: it records "origin:text", writes the
        // prepared reply into the translated text and returns true. The cast assumes that the only
        // modal module opened here is the class registered just above. The handler in force before
        // is kept for TearDown.
        m_modal = Nutilform::SetTratadorModal([](TnDM* dm, Nutilform::TnForm*) {
            auto* t = static_cast<TTesteTradutorTermo*>(dm);
            TTesteTradutorTermo::pedidos << t->npqPowerParam.Param("pIdiomaOrigem").GetAsString() + ":"
                                                + t->npqPowerParam.Param("pTermoOriginal").GetAsString();
            t->npqPowerParam.Param("pTermoTraduzido").SetValue(TTesteTradutorTermo::resposta);
            return true;
        });
        TTesteTradutorTermo::resposta.clear();
        TTesteTradutorTermo::pedidos.clear();
        const QString pasta = VornTestKit::PastaTemporaria() + QStringLiteral("/config-idiomas");
        QDir().mkpath(pasta);
        // The folder is the same for every test, so the translator settings one test writes must
        // be removed before the next test reads them.
        QFile::remove(pasta + QStringLiteral("/Vorn.ini"));
        Nutilarquivo::SetPastaConfiguracao(pasta);
        for (const auto& [codigo, nome] : {std::pair{1, "Inglês"}, {2, "Espanhol"}, {3, "Francês"}})
            Exec("insert into IDIOMA (CODIGOIDIOMA, DESCRIDIOMA) values (?, ?)", {codigo, QString::fromUtf8(nome)});
        // Account 1 is a heading, type 1; the other two are analytic, type 2. Each starts with a
        // different number of translations: two, one and none.
        ContaPadrao(1, 1, 1, "1", "Ativo");
        ContaPadrao(1, 2, 2, "1.1", "Caixa");
        ContaPadrao(1, kContaGrande, 2, "1.2", "Banco d'água");
        Traducao(1, 1, 1, "Assets");
        Traducao(1, 1, 2, "Activo");
        Traducao(1, 2, 2, "Caja");
    }
    void TearDown() override
    {
        // The module goes first, while its classes are still registered and the database is still
        // there.
        m_proc.reset();
        Nutilform::SetTratadorModal(m_modal);
        Nutilform::nUnRegisterClass(QStringLiteral("TnDPGoogleTradutor"));
        BancoPlanoPadrao::TearDown();
        Nutilform::nUnRegisterClass(kClasseTradutor);
    }
    static void ContaPadrao(int plano, qint64 conta, int tipo, const QString& classif, const QString& descr)
    {
        Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (?, ?, ?, ?, ?)",
             {plano, conta, tipo, classif, descr});
    }
    static void Traducao(int plano, qint64 conta, int idioma, const QString& descr)
    {
        Exec("insert into PLANOPADRAOIDIOMA (CODIGOPADRAO, CONTACTB, CODIGOIDIOMA, DESCRCONTA) values (?, ?, ?, ?)",
             {plano, conta, idioma, descr});
    }
    // "plan|account|language|description" of a language table, in key order.
    static QStringList Tabela(const QString& tabela = "PLANOPADRAOIDIOMA", const QString& chave = "CODIGOPADRAO",
                              const QString& conta = "CONTACTB")
    {
        QStringList l;
        // Table and column names cannot be bound as values, so they are placed into the SQL text.
        // The defaults read the standard plan; the other two plan kinds pass their own names.
        for (const QVariantList& r : Nutilproduto::PegarLinhas(
                 QStringLiteral("select %2, %3, CODIGOIDIOMA, DESCRCONTA from %1 order by %2, %3, CODIGOIDIOMA")
                     .arg(tabela, chave, conta)))
            l << r[0].toString() + "|" + r[1].toString() + "|" + r[2].toString() + "|" + r[3].toString();
        return l;
    }
    template<class T = TPadrao>
    T& Rodar(const QString& chave = "1", const QString& idiomas = QString(), const QString& traduzir = "0")
    {
        // The previous module is destroyed before the next one is built, so two never exist
        // together. The reference returned by this method is valid only until the next call.
        m_proc.reset();
        auto* p = new T();
        m_proc.reset(p);
        // The form is created before the run, because the grid and the actions used by the tests
        // are looked up on it. Ownership has already passed to m_proc, so a refused run leaks
        // nothing and the module can still be inspected.
        p->CriarForm();
        p->npqPowerParam.Param("pCodigoChave").SetValue(chave);
        p->npqPowerParam.Param("pCodigoIdioma").SetValue(idiomas);
        p->npqPowerParam.Param("pTraduzirPlano").SetValue(traduzir);
        ExecutarProcesso(*p, false);
        return *p;
    }
    TVornDPConfigurarIdiomaBase& Proc() { return *m_proc; }
    TnClientDataSet& DS() { return *m_proc->nClientDataSet; }
    Nutilform::TnGrade* Grade() { return m_proc->Form()->Find<Nutilform::TnGrade>(QStringLiteral("nDBGrid")); }
    // The grid as text: "Conta|lang...|" with "*" first for marked rows, in grid order.
    QStringList Linhas()
    {
        // Only language fields become cells. Other fields, such as the mark, are kept out so that
        // a line holds the description and one cell per loaded language.
        QStringList campos;
        for (int i = 0; i < DS().FieldCount(); ++i)
            if (VornConfigIdioma::EhCampoIdioma(DS().Fields(i)->FieldName()))
                campos << DS().Fields(i)->FieldName();
        QStringList l;
        // Walking the dataset moves its cursor. The bookmark puts it back, so that printing the
        // grid does not change the row the user is on.
        const TBookmark b = DS().GetBookmark();
        for (DS().First(); !DS().Eof(); DS().Next()) {
            QStringList c{DS().FieldByName("DESCRCONTA")->AsString()};
            for (const QString& f : campos)
                c << DS().FieldByName(f)->AsString();
            l << (DS().FieldByName("ALTERADO")->AsInteger() == 1 ? "*" : "") + c.join("|");
        }
        DS().GotoBookmark(b);
        return l;
    }
    QStringList Colunas()
    {
        QStringList l;
        // Only visible fields are listed, so the result is what the user sees as column titles.
        for (int i = 0; i < DS().FieldCount(); ++i)
            if (DS().Fields(i)->Visible)
                l << DS().Fields(i)->Caption();
        return l;
    }
    // Gives the account's record number, or 0 when it is not there, and leaves the cursor on that
    // account. The account column is asked of the module because the group plan names it
    // differently.
    int Linha(qint64 conta) { return DS().Locate(Proc().CampoConta(), conta) ? DS().RecNo() : 0; }
    // Types through the grid and not straight into the field, so that the row is marked as it is
    // for a user. The ASSERT leaves only this helper on failure; the calling test goes on.
    void Digitar(qint64 conta, const char* campo, const QString& texto) { ASSERT_TRUE(Grade()->Digitar(Linha(conta), campo, texto)); }
    void Acao(const char* nome) { m_proc->Form()->FindAction(QString::fromLatin1(nome))->Execute(); }
    void Salvar() { Acao("ActSalvarProcesso"); }

    std::unique_ptr<TVornDPConfigurarIdiomaBase> m_proc;
    Nutilform::TnTratadorModal m_modal;
};

TEST_F(IdiomasPlanoTest, UmaColunaPorIdiomaEscolhido)
{
    // An empty selection means every language. The range 2..9 reaches past the last registered
    // language and simply yields the two that exist, 2 and 3.
    const struct { const char* selecao; QStringList colunas; QStringList linhas; } casos[] = {
        {"", {"Conta", "Inglês", "Espanhol", "Francês"},
         {"1 - Ativo|Assets|Activo|", "1.1 - Caixa||Caja|", "1.2 - Banco d'água|||"}},
        {"1;3", {"Conta", "Inglês", "Francês"}, {"1 - Ativo|Assets|", "1.1 - Caixa||", "1.2 - Banco d'água||"}},
        {"2..9", {"Conta", "Espanhol", "Francês"}, {"1 - Ativo|Activo|", "1.1 - Caixa|Caja|", "1.2 - Banco d'água||"}},
    };
    for (const auto& c : casos) {
        Rodar("1", c.selecao);
        EXPECT_EQ(Colunas(), c.colunas) << c.selecao;
        EXPECT_EQ(Linhas(), c.linhas) << c.selecao;
        EXPECT_FALSE(Proc().TeveAlteracao());
        EXPECT_FALSE(Grade()->ColunaEditavel("DESCRCONTA"));
        for (int i = 0; i < DS().FieldCount(); ++i) {
            if (DS().Fields(i)->FieldName().startsWith("IDIOMA")) {
                // Besides the visible columns there may be hidden fields whose names also start
                // with IDIOMA. They must not be editable, so being editable has to match being
                // visible.
                EXPECT_EQ(Grade()->ColunaEditavel(DS().Fields(i)->FieldName()), DS().Fields(i)->Visible);
            }
        }
    }
    // the grid sits on the tab "Idiomas"
    auto* aba = m_proc->Form()->Find<Nutilform::TnTabSheet>("tsIdiomas");
    ASSERT_NE(aba, nullptr);
    EXPECT_EQ(Grade()->Parent(), aba);
}

TEST_F(IdiomasPlanoTest, SemIdiomaRecusado)
{
    EXPECT_EQ(Erro([&] { Rodar("1", "7"); }), kSemIdioma);
    // a run that finds none leaves the grid empty, with nothing to save
    Rodar();
    // The same module is run again instead of calling Rodar, since only then are there rows of an
    // earlier load that the refused run has to clear.
    m_proc->npqPowerParam.Param("pCodigoIdioma").SetValue(QStringLiteral("8"));
    EXPECT_EQ(Erro([&] { ExecutarProcesso(*m_proc, false); }), kSemIdioma);
    EXPECT_EQ(DS().RecordCount(), 0);
    EXPECT_EQ(Erro([&] { Salvar(); }), "");
    // The translations are removed before the languages they refer to. With no language
    // registered, even the empty selection, meaning all, is refused.
    Exec("delete from PLANOPADRAOIDIOMA");
    Exec("delete from IDIOMA");
    EXPECT_EQ(Erro([&] { Rodar(); }), kSemIdioma);
}

TEST_F(IdiomasPlanoTest, GravaAsLinhasMarcadasERecarrega)
{
    Rodar();
    // a row written meanwhile by someone else, on an account the user leaves alone
    Traducao(1, 2, 3, "Caisse");
    // Account 2 was loaded with a blank French cell. If the save also wrote unmarked rows, that
    // blank would delete "Caisse"; the row survives because only accounts 1 and 3000000001 are
    // marked.
    Digitar(1, "IDIOMA3", "Actif");
    Digitar(1, "IDIOMA2", "   ");            // blanks: the row goes
    // Blanks around the text stay in the cell until the save, which stores "Bank of water" without
    // them.
    Digitar(kContaGrande, "IDIOMA1", " Bank of water ");
    EXPECT_EQ(Linhas(), QStringList({"*1 - Ativo|Assets|   |Actif", "1.1 - Caixa||Caja|", "*1.2 - Banco d'água| Bank of water ||"}));
    EXPECT_TRUE(Proc().TeveAlteracao());
    // A marked row shows its description in green.
    EXPECT_EQ(Grade()->EstiloCelula(Linha(1), "DESCRCONTA").cor, Nutilestilo::RGB(0, 128, 0));
    Salvar();
    EXPECT_EQ(Tabela(), QStringList({"1|1|1|Assets", "1|1|3|Actif", "1|2|2|Caja", "1|2|3|Caisse",
                                     "1|3000000001|1|Bank of water"}));
    // reloaded: what was saved is what is loaded, nothing marked
    EXPECT_EQ(Linhas(), QStringList({"1 - Ativo|Assets||Actif", "1.1 - Caixa||Caja|Caisse", "1.2 - Banco d'água|Bank of water||"}));
    EXPECT_FALSE(Proc().TeveAlteracao());
    // the account above 2^31 cleared: its row goes with its full number
    Digitar(kContaGrande, "IDIOMA1", "");
    // The cleared cell removes its row, taking the table from five rows to four. The other
    // accounts are unmarked and keep theirs.
    Salvar();
    EXPECT_EQ(Tabela().filter("3000000001").size(), 0);
    EXPECT_EQ(Tabela().size(), 4);
}

TEST_F(IdiomasPlanoTest, ApostrofoEEneRoundTrip)
{
    Rodar();
    // Both texts carry an apostrophe, and so does the account's own description, so a value pasted
    // into SQL without quoting would break the save or the reload.
    Digitar(kContaGrande, "IDIOMA2", "Banco de l'año ñandú");
    Digitar(kContaGrande, "IDIOMA3", "Banque d'eau");
    Salvar();
    EXPECT_TRUE(Tabela().contains("1|3000000001|2|Banco de l'año ñandú"));
    EXPECT_TRUE(Tabela().contains("1|3000000001|3|Banque d'eau"));
    EXPECT_EQ(Linhas().value(2), "1.2 - Banco d'água||Banco de l'año ñandú|Banque d'eau");
}

TEST_F(IdiomasPlanoTest, CancelarVoltaAosValoresCarregados)
{
    Rodar();
    Digitar(1, "IDIOMA1", "Asset");
    Digitar(2, "IDIOMA2", "");
    Digitar(kContaGrande, "IDIOMA3", "Banque");
    // The cursor is placed after the typing, because each Digitar moves it. Account 2 is the
    // middle row, so a cancel that merely went to the first or last row would be noticed.
    Grade()->IrPara(Linha(2));
    Acao("ActCancelarProcesso");
    EXPECT_EQ(Linhas(), QStringList({"1 - Ativo|Assets|Activo|", "1.1 - Caixa||Caja|", "1.2 - Banco d'água|||"}));
    EXPECT_EQ(DS().FieldByName("CONTACTB")->AsLargeInt(), 2);   // the cursor where it was
    EXPECT_FALSE(Proc().TeveAlteracao());
    // A save right after the cancel must find nothing to write: the table still holds the three
    // rows from SetUp.
    Salvar();
    EXPECT_EQ(Tabela(), QStringList({"1|1|1|Assets", "1|1|2|Activo", "1|2|2|Caja"}));
}

TEST_F(IdiomasPlanoTest, FalhaNaTerceiraInstrucaoGuardaTextosEMarcas)
{
    // the database refuses one description: the save's third statement
    if (Con().EhSQLite())
        Exec("create trigger FALHA_IDIOMA before insert on PLANOPADRAOIDIOMA when NEW.DESCRCONTA = 'FALHA' "
             "begin select raise(abort, 'descrição recusada'); end");
    else {
        // PostgreSQL triggers call a function, so the function has to be created before the
        // trigger. SQLite takes the body inside the trigger itself.
        Exec("create function FALHA_IDIOMA() returns trigger as $$ begin if NEW.DESCRCONTA = 'FALHA' then "
             "raise exception 'descrição recusada'; end if; return NEW; end $$ language plpgsql");
        Exec("create trigger FALHA_IDIOMA before insert on PLANOPADRAOIDIOMA for each row execute function FALHA_IDIOMA()");
    }
    const QStringList antes = Tabela();
    Rodar();
    Digitar(1, "IDIOMA1", "Asset");     // statements 1 to 3: languages 1, 2, 3 of account 1
    Digitar(1, "IDIOMA3", "FALHA");
    Digitar(2, "IDIOMA1", "Cash");
    // Only the fact of an error is checked, since the two databases word it differently.
    EXPECT_NE(Erro([&] { Salvar(); }), "");
    // The first statement had already put "Asset" in place of "Assets". An unchanged table proves
    // that the whole save was rolled back, not just the refused statement.
    EXPECT_EQ(Tabela(), antes);
    EXPECT_FALSE(Con().EmTransacao());
    // texts and marks kept, so the next save writes them all
    EXPECT_EQ(Linhas(), QStringList({"*1 - Ativo|Asset|Activo|FALHA", "*1.1 - Caixa|Cash|Caja|", "1.2 - Banco d'água|||"}));
    EXPECT_TRUE(Proc().TeveAlteracao());
    // The trigger is still active but refuses only the text FALHA, so replacing that one cell is
    // enough for the same save to go through with the other kept texts.
    Digitar(1, "IDIOMA3", "Actif");
    Salvar();
    EXPECT_EQ(Tabela(), QStringList({"1|1|1|Asset", "1|1|2|Activo", "1|1|3|Actif", "1|2|1|Cash", "1|2|2|Caja"}));
}

TEST_F(IdiomasPlanoTest, PlanoDaEmpresaEDoGrupo)
{
    // Company 1 and standard plan 1 share the key value 1, so a save sent to the wrong table would
    // show up in the last check, which expects the standard plan's rows unchanged.
    Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, ?, 2, '1.1', 'Caixa')",
         {kContaGrande});
    Exec("insert into PLANOESPECIDIOMA (CODIGOEMPRESA, CONTACTB, CODIGOIDIOMA, DESCRCONTA) values (1, ?, 2, 'Caja')", {kContaGrande});
    Exec("insert into PLANOGRUPOEMPRESACONTAS (CODIGOPLANOGRUPOEMP, CODIGOCONTAGRUPOEMP, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
         "values (5, 40, 2, '1.1.01', 'Caixa consolidado')");
    Rodar<TVornDPConfigurarIdiomaPlanoEspec>("1");
    EXPECT_EQ(Linhas(), QStringList({"1.1 - Caixa||Caja|"}));
    Digitar(kContaGrande, "IDIOMA1", "Cash");
    Digitar(kContaGrande, "IDIOMA2", "");
    Salvar();
    EXPECT_EQ(Tabela("PLANOESPECIDIOMA", "CODIGOEMPRESA"), QStringList({"1|3000000001|1|Cash"}));
    Rodar<TVornDPConfigurarIdiomaPlanoGrupoEmp>("5");
    EXPECT_EQ(Linhas(), QStringList({"1.1.01 - Caixa consolidado|||"}));
    // The group plan names both its key and its account column differently. Typing, saving and
    // reading back by account 40 show that these names are used throughout.
    Digitar(40, "IDIOMA3", "Caisse consolidée");
    Salvar();
    EXPECT_EQ(Tabela("PLANOGRUPOEMPRESAIDIOMA", "CODIGOPLANOGRUPOEMP", "CODIGOCONTAGRUPOEMP"),
              QStringList({"5|40|3|Caisse consolidée"}));
    EXPECT_EQ(Tabela(), QStringList({"1|1|1|Assets", "1|1|2|Activo", "1|2|2|Caja"}));
}

TEST_F(IdiomasPlanoTest, PlanoInteiroNumSoIdioma)
{
    const QString msg = "O código idioma não pode ser seleção múltipla!";
    // A list and a range are both refused for the whole-plan translation, even though the grid
    // accepts either.
    const struct { const char* idiomas; bool recusa; } casos[] = {{"1;2", true}, {"1..3", true}, {"2", false}};
    for (const auto& c : casos) {
        for (TVornDPConfigurarIdiomaBase* p :
             std::initializer_list<TVornDPConfigurarIdiomaBase*>{new TPadrao(), new TVornDPConfigurarIdiomaPlanoEspec()}) {
            // Takes ownership of the raw pointer from the list at the start of each pass. The rule
            // is checked by calling ValidarDado directly; no form is created and no process is
            // run.
            std::unique_ptr<TVornDPConfigurarIdiomaBase> dono(p);
            p->npqPowerParam.Param("pCodigoChave").SetValue(QStringLiteral("1"));
            p->npqPowerParam.Param("pTraduzirPlano").SetValue(QStringLiteral("1"));
            p->npqPowerParam.Param("pCodigoIdioma").SetValue(QString::fromLatin1(c.idiomas));
            EXPECT_EQ(Erro([&] { p->ValidarDado(); }), c.recusa ? msg : QString()) << c.idiomas;
            // With the whole-plan option off, the same selection must pass, so the limit belongs
            // to that option alone.
            p->npqPowerParam.Param("pTraduzirPlano").SetValue(QStringLiteral("0"));
            EXPECT_EQ(Erro([&] { p->ValidarDado(); }), QString()) << c.idiomas;
        }
    }
}

TEST_F(IdiomasPlanoTest, TraduzirContaSelecionadaSemGravar)
{
    Rodar();
    const QString semColuna = "Selecione a coluna do idioma que deseja traduzir!";
    Grade()->IrPara(Linha(2));
    // No column, the description column and a language's hidden companion field are all refused:
    // only the language column itself can receive a translation.
    for (const char* campo : {"", "DESCRCONTA", "IDIOMA1ORIGINAL"}) {
        Grade()->SetCampoAtual(campo);
        EXPECT_EQ(Erro([&] { Acao("nActTraduzirConta"); }), semColuna) << campo;
    }
    // an empty answer leaves the cell as it was
    Grade()->SetCampoAtual("IDIOMA2");
    Acao("nActTraduzirConta");
    // Browse state shows that an empty reply does not even open the row for editing.
    EXPECT_EQ(DS().State(), dsBrowse);
    TTesteTradutorTermo::resposta = "Cash box";
    Grade()->SetCampoAtual("IDIOMA1");
    Acao("nActTraduzirConta");
    // Both requests carry the account's description "Caixa", also the first one, whose target cell
    // already held "Caja".
    EXPECT_EQ(TTesteTradutorTermo::pedidos, QStringList({"pt:Caixa", "pt:Caixa"}));
    // The translated text is left in an open edit. The mark is set only later, so ALTERADO is
    // still 0, but the pending edit already counts as a change and the save below picks it up.
    EXPECT_EQ(DS().State(), dsEdit);
    EXPECT_EQ(DS().FieldByName("IDIOMA1")->AsString(), "Cash box");
    EXPECT_EQ(DS().FieldByName("ALTERADO")->AsInteger(), 0);
    EXPECT_TRUE(Proc().TeveAlteracao());
    Salvar();
    EXPECT_TRUE(Tabela().contains("1|2|1|Cash box"));
}

TEST(TradutorIdiomasPlano, LinhasFiltradasEEnderecoCodificado)
{
    // A lone line feed becomes CR LF and an existing CR LF is not doubled. Dollar and percent
    // signs are dropped, accented letters, "ß" and apostrophes stay, and so does an empty line;
    // line count matters because translations are matched to accounts by line.
    const struct { const char* entrada; const char* saida; } casos[] = {
        {"Assets\nBank of water\n", "Assets\r\nBank of water\r\n"},
        {"Caja d'agua $%\r\nAño ñandú", "Caja d'agua \r\nAño ñandú"},
        {"l'actif\n\nStraße", "l'actif\r\n\r\nStraße"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TVornDPConfigurarIdiomaTradutor::FiltrarLinhas(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.saida));
    const QString url = TVornDPConfigurarIdiomaTradutor::EnderecoTraducao(Nutil::TnGoogleIdioma::giEspanhol, "Caixa e bancos\r\nA+B & C");
    // Spaces travel as "+", so a real plus has to be written %2B; CR LF becomes %0D%0A. Both the
    // address with the text after "#" and the one with a query count as translator pages, while
    // the start page does not.
    EXPECT_TRUE(url.endsWith("/?hl=pt-BR#pt/es/Caixa+e+bancos%0D%0AA%2BB+%26+C")) << url.toStdString();
    EXPECT_TRUE(TVornDPConfigurarIdiomaTradutor::EhPaginaTradutor(url));
    EXPECT_TRUE(TVornDPConfigurarIdiomaTradutor::EhPaginaTradutor(TnDMPowerParamWebChrome::EnderecoTradutor() + "/?sl=pt&tl=en"));
    EXPECT_FALSE(TVornDPConfigurarIdiomaTradutor::EhPaginaTradutor(TVornDPConfigurarIdiomaTradutor::kPaginaInicial));
}

// The whole-plan run against a loopback page that translates what the request's address holds:
// standard plan 2 with 252 analytic accounts, 250 of them without English; 251 has "   " (blanks),
// 252 has "Done".
class TraducaoPlanoTest : public IdiomasPlanoTest
{
protected:
    void SetUp() override
    {
        IdiomasPlanoTest::SetUp();
        // Savepoints per command are switched off only for the bulk insert, which runs as a single
        // transaction, and switched on again before the test body starts.
        Con().SetSavepointPorComando(false);
        {
            GuardaTransacao t(Con());
            // Accounts run from 1001 to 1252. The classification is padded to three digits, 1.001
            // to 1.252, so that its text order is also its numeric order.
            for (int i = 1; i <= 252; ++i)
                ContaPadrao(2, 1000 + i, 2, QStringLiteral("1.%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Conta %1").arg(i));
            Traducao(2, 1251, 1, "   ");
            Traducao(2, 1252, 1, "Done");
            t.Commit();
        }
        Con().SetSavepointPorComando(true);
        auto ini = Nutilarquivo::CriarINIPrograma();
        // These settings go into the folder that the base SetUp chose and emptied, so that call
        // has to come first. The sync puts them on disk before the translator reads them.
        ini->setValue("Tradutor/Provedor", "endereco");
        ini->setValue("Tradutor/Endereco", m_falso.Base());
        ini->sync();
        m_falso.Rota("GET", "/", [this](const VornTestKit::RequisicaoRecebida&) { return Pagina(); });
    }
    // The text the translator's current address carries, one description per line.
    static QStringList Pedido()
    {
        // The text follows the "#" of the address, a part that is not sent in an HTTP request, so
        // the fake server cannot see it. It is read from the module instead: in "#pt/es/Caixa" it
        // is all that follows the second slash.
        auto* dm = dynamic_cast<TnDMPowerParamWebChrome*>(Nutilform::InstanciaDM(kClasseTradutor));
        QString texto = dm ? dm->URLAtual().section('#', 1).section('/', 2) : QString();
        // The "+" signs are turned into spaces before percent decoding. In the other order a real
        // plus, sent as %2B, would become a space as well.
        texto.replace('+', ' ');
        return QUrl::fromPercentEncoding(texto.toUtf8()).split("\r\n");
    }
    RespostaFalsa Pagina()
    {
        const QStringList pedido = Pedido();
        // The batch is noted before the responder is called, so inside a responder m_lotes already
        // counts the current request: its size is 1 during the first batch.
        m_lotes << int(pedido.size());
        // Counts the saved rows at the moment of each request, which shows whether anything was
        // written while the run was still going.
        m_gravadasNoPedido << Contar("select count(*) from PLANOPADRAOIDIOMA where CODIGOPADRAO = 2");
        // Without a responder every line is answered with "EN " in front. A test sets a responder
        // to change the number of lines or to send a failure.
        QStringList linhas = responder ? responder(pedido) : pedido;
        if (!responder)
            for (QString& l : linhas)
                l = "EN " + l;
        QStringList html;
        // Each line is escaped and the lines are joined by br tags, so a description with markup
        // characters cannot alter the page or its line count.
        for (const QString& l : linhas)
            html << l.toHtmlEscaped();
        return RespostaFalsa(200, ("<html><body><div class=\"tlid-translation translation\">" + html.join("<br>") + "</div></body></html>").toUtf8(),
                             {{"Content-Type", "text/html; charset=utf-8"}});
    }
    int Contar(const QString& sql) { return Nutilproduto::PegarValor(sql).toInt(); }
    TnConfigurarIdiomaTraduzirPlanoContas& Plano()
    {
        // The cast to a reference throws if the module has another translation class, so a wrong
        // class fails the test at once.
        return dynamic_cast<TnConfigurarIdiomaTraduzirPlanoContas&>(Proc().TraduzirPlanoContas());
    }
    bool Esperar(int ms = 15000)
    {
        QElapsedTimer t;
        t.start();
        // The run goes on through events after Rodar returns, so the loop has to process them;
        // merely sleeping would stall it. The time limit turns a run that never ends into a false
        // result.
        while (Plano().EmAndamento() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !Plano().EmAndamento();
    }
    QString Celula(qint64 conta)
    {
        // The question mark sets an account that is not in the grid apart from one whose cell is
        // empty.
        return DS().Locate("CONTACTB", conta) ? DS().FieldByName("IDIOMA1")->AsString() : QStringLiteral("?");
    }
    int Marcadas()
    {
        int n = 0;
        // Adds 1 for each marked row and leaves the cursor at the end, so callers must locate a
        // row again before reading it.
        for (DS().First(); !DS().Eof(); DS().Next())
            n += DS().FieldByName("ALTERADO")->AsInteger() == 1;
        return n;
    }
    bool TemMensagem(const QString& texto)
    {
        for (const auto& m : Proc().Tree().Nos())
            if (m.texto == texto)
                return true;
        return false;
    }

    // The server belongs to the fixture and so outlives the module, which TearDown destroys before
    // the fixture's members go.
    VornTestKit::ServidorHTTPFalso m_falso;
    std::function<QStringList(const QStringList&)> responder;
    QList<int> m_lotes;
    QList<int> m_gravadasNoPedido;
};

TEST_F(TraducaoPlanoTest, LotesDeCemEUmaGravacaoNoFim)
{
    Rodar("2", "1", "1");
    ASSERT_TRUE(Esperar());
    // 250 empty cells make two full batches of 100 and a last one of 50.
    EXPECT_EQ(m_lotes, QList<int>({100, 100, 50}));
    EXPECT_EQ(m_gravadasNoPedido, QList<int>({2, 2, 2}));   // nothing saved before the end
    EXPECT_EQ(Contar("select count(*) from PLANOPADRAOIDIOMA where CODIGOPADRAO = 2 and DESCRCONTA like 'EN Conta %'"), 250);
    // Conta 137 is the 37th line of the second batch, so this fails if lines are matched to
    // accounts without the offset of the batches before.
    EXPECT_EQ(Nutilproduto::PegarValor("select DESCRCONTA from PLANOPADRAOIDIOMA where CODIGOPADRAO = 2 and CONTACTB = 1137")
                  .toString(), "EN Conta 137");
    // A cell holding only blanks counts as filled: it is neither sent to the translator nor
    // overwritten.
    EXPECT_EQ(Celula(1251), "   ");
    EXPECT_EQ(Celula(1252), "Done");
    EXPECT_EQ(Celula(1250), "EN Conta 250");
    EXPECT_EQ(Marcadas(), 0);
    EXPECT_FALSE(Proc().TeveAlteracao());
    // a second run finds no empty cell: no page is asked for
    Rodar("2", "1", "1");
    // No waiting is needed here: with nothing to translate the run is already over when Rodar
    // returns, and the batch list still has three entries.
    EXPECT_FALSE(Plano().EmAndamento());
    EXPECT_EQ(m_lotes.size(), 3);
}

TEST_F(TraducaoPlanoTest, LoteComLinhaAMenosVaiDeNovoEmMetades)
{
    // Leaves three accounts without English, 1001 to 1003, next to the two already filled ones, so
    // the first request has exactly three lines.
    Exec("delete from PLANOPADRAO where CODIGOPADRAO = 2 and CONTACTB > 1003 and CONTACTB < 1251");
    // the page merges the first two lines of a three-line request
    responder = [](const QStringList& p) {
        QStringList r;
        for (const QString& l : p)
            r << "EN " + l;
        if (r.size() == 3)
            r = QStringList{r[0] + " " + r[1], r[2]};
        return r;
    };
    Rodar("2", "1", "1");
    ASSERT_TRUE(Esperar());
    // Three lines sent and two received cannot be matched, so nothing of that answer is used. The
    // batch goes again as one line and then two, and neither is merged by the responder.
    EXPECT_EQ(m_lotes, QList<int>({3, 1, 2}));
    EXPECT_EQ(Tabela().filter(QRegularExpression("^2\\|100[123]\\|")),
              QStringList({"2|1001|1|EN Conta 1", "2|1002|1|EN Conta 2", "2|1003|1|EN Conta 3"}));
}

TEST_F(TraducaoPlanoTest, SemIdiomaDestinoPerguntaQualIdioma)
{
    // Only accounts 1001 and 1002 remain in the plan, so the whole run fits in a single batch of
    // two.
    Exec("delete from PLANOPADRAO where CODIGOPADRAO = 2 and CONTACTB > 1002");
    Rodar("2", "1");
    // no language chosen in the dialog: nothing happens
    m_dialogos->ResponderTexto("");
    Plano().SetIdiomaDestino("").Executar("IDIOMA1");
    EXPECT_FALSE(Plano().EmAndamento());
    // The reply "es" chooses the language asked of the translator, while the argument IDIOMA1
    // chooses the column that is filled. The "EN" in the result is just the fake page's fixed
    // prefix.
    m_dialogos->ResponderTexto("es");
    Plano().Executar("IDIOMA1");
    ASSERT_TRUE(Esperar());
    EXPECT_EQ(m_lotes, QList<int>({2}));
    EXPECT_TRUE(dynamic_cast<TnDMPowerParamWebChrome*>(Nutilform::InstanciaDM(kClasseTradutor))->URLAtual().contains("#pt/es/"));
    EXPECT_EQ(Tabela().filter(QRegularExpression("^2\\|100")), QStringList({"2|1001|1|EN Conta 1", "2|1002|1|EN Conta 2"}));
}

TEST_F(TraducaoPlanoTest, AvisoDeFalhaEncerraSemGravar)
{
    // the first batch is translated, the second page answers the failure notice
    responder = [this](const QStringList& p) {
        // The size is 1 only during the first request, so the second one falls through to the
        // failure notice.
        if (m_lotes.size() == 1) {
            QStringList r;
            for (const QString& l : p)
                r << "EN " + l;
            return r;
        }
        return QStringList{"ERRO|Não foi possível traduzir!"};
    };
    Rodar("2", "1", "1");
    ASSERT_TRUE(Esperar());
    // The run stops at the failed second batch: it is not sent again in halves, and the remaining
    // 50 cells are never requested.
    EXPECT_EQ(m_lotes, QList<int>({100, 100}));
    EXPECT_TRUE(TemMensagem(TVornDPConfigurarIdiomaTradutor::kMensagemFalha));
    // Just the two rows from SetUp are in the table, so the first batch was not saved on its own.
    EXPECT_EQ(Contar("select count(*) from PLANOPADRAOIDIOMA where CODIGOPADRAO = 2"), 2);
    // what came in stays on screen, marked and unsaved
    EXPECT_EQ(Marcadas(), 100);
    // 1100 is the last account of the translated batch and 1101 the first of the failed one, which
    // pins the border between kept and empty cells.
    EXPECT_EQ(Celula(1100), "EN Conta 100");
    EXPECT_EQ(Celula(1101), "");
    EXPECT_TRUE(Proc().TeveAlteracao());
}

} // namespace
