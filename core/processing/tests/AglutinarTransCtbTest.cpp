// Agglutination of transactions into a destination of one date: the list within the range, the
// destination totals, refusal while unbalanced, the move of the marked transactions' rows of that
// date only, "Marcar Todas", a save with nothing marked, the destination's checks, the look-up
// filter, a failing save, and the refresh of an open entry register.
#include "TransacoesManuaisTeste.h"

#include "core/processing/VornDCLctoCtbTrans_U.h"
#include "core/processing/VornDPAglutinarTransCtb_U.h"
#include "posting/VornDMLctoCtb_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilform_U.h"

#include <set>

using namespace TransacoesManuaisTeste;

namespace {

const std::vector<Lcto>& kLctos = kLctosAglutinacao;

// Full text of the refusal; the tests compare it whole, so a change in the message has to be made
// here too.
const QString kDiferencas = QStringLiteral("Não é permitido aglutinar transações com diferenças entre débito / crédito!");

// Each test starts from the entries of kLctos, with keys 1 to 11. On 05/03/2026 the transactions
// 500 to 503 are in use; 501 also has rows on 06/04/2026, which lets the tests prove that only
// rows of the chosen date move.
class AglutinarTransCtb : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        Gravar(kLctos);
        // SetUp runs before each test while the class registration outlasts it, so it is made only
        // once.
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDCLctoCtbTrans")))
            Nutilform::nRegisterClass<TVornDCLctoCtbTrans>(QStringLiteral("TVornDCLctoCtbTrans"),
                                                           Nutilform::TnTipoClasse::Consulta);
    }
    // Fills the parameters, creates the form and runs the process for the range 500 to 503 on 5
    // March. The range leaves out 499 and 505. An exception from the run reaches the caller, which
    // the refused destination test relies on.
    Nutilform::TnGrade* Abrir(TVornDPAglutinarTransCtb& dm, const char* destino = "500")
    {
        const std::pair<const char*, const char*> params[] = {{"pCodigoEmpresa", "1"}, {"pData", "05/03/2026"},
                                                              {"pTransInicial", "500"}, {"pTransFinal", "503"},
                                                              {"pTransDest", destino}};
        for (const auto& [alias, valor] : params)
            dm.npqPowerParam.Param(QString::fromLatin1(alias)).SetValue(QString::fromLatin1(valor));
        Nutilform::TnForm* form = dm.CriarForm();
        ExecutarProcesso(dm, false);
        return form->Find<Nutilform::TnGrade>(QStringLiteral("nDBGrid"));
    }
    // Row number for a double click, or 0 when the transaction is not listed. It also leaves the
    // data set on that row, so a test can read its fields afterwards.
    static int Linha(TVornDPAglutinarTransCtb& dm, qint64 trans)
    {
        TnClientDataSet& ds = *dm.nClientDataSet;
        return ds.Locate(QStringLiteral("Transacao"), trans) ? ds.RecNo() : 0;
    }
    // Walks the whole data set and leaves it at the end. A set is returned, so neither the order
    // of the rows nor a transaction listed twice would show.
    static std::set<qint64> Listadas(TVornDPAglutinarTransCtb& dm, bool soMarcadas = false)
    {
        std::set<qint64> r;
        TnClientDataSet& ds = *dm.nClientDataSet;
        for (ds.First(); !ds.Eof(); ds.Next())
            if (!soMarcadas || ds.FieldByName(QStringLiteral("Aglutinar"))->AsInteger() == 1)
                r.insert(ds.FieldByName(QStringLiteral("Transacao"))->AsLargeInt());
        return r;
    }
    // "debit/credit/difference" of the destination with the marked transactions
    static QString Destino(TVornDPAglutinarTransCtb& dm)
    {
        TnClientDataSet& t = dm.cdsTransDest;
        return QStringList{t.FieldByName(QStringLiteral("Debito"))->AsDecimal().ToString(2),
                           t.FieldByName(QStringLiteral("Credito"))->AsDecimal().ToString(2),
                           t.FieldByName(QStringLiteral("Diferenca"))->AsDecimal().ToString(2)}
            .join(QLatin1Char('/'));
    }
    static void Acao(TVornDPAglutinarTransCtb& dm, const char* nome) { dm.Form()->FindAction(QString::fromLatin1(nome))->Execute(); }
    // TRANSCTB of entries 1 to 11
    std::vector<qint64> Numeros()
    {
        // Position is key minus 1: entry 8 is the element at index 7.
        std::vector<qint64> n;
        for (int chave = 1; chave <= 11; ++chave)
            n.push_back(Transacao(chave));
        return n;
    }
};

// Destination 500 starts at 300/300. Transaction 501 adds 100/100, 502 adds 50/40 and 503 adds
// 0/10, so the totals balance only when 502 and 503 are marked together.
TEST_F(AglutinarTransCtb, SoSalvaEquilibradaEMoveSoAsLinhasDaData)
{
    // an entry register open on the company
    if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDMLctoCtb")))
        Nutilform::nRegisterClass(TVornDMLctoCtb::InfoClasse());
    // The selection is set before the register is created, so that it opens on company 1.
    SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), 1);
    auto* lcto = dynamic_cast<TnDMClientDataSet*>(Nutilform::CriarDM(QStringLiteral("TVornDMLctoCtb")));
    ASSERT_TRUE(lcto);
    lcto->SetModoFetch(0);   // all the company's rows on open
    lcto->Abrir();
    auto transNoRegistro = [&](int chave) {
        return lcto->nClientDataSet->Lookup(QStringLiteral("CHAVELCTOCTB"), chave, QStringLiteral("TRANSCTB")).toLongLong();
    };
    ASSERT_EQ(transNoRegistro(3), 501);

    TVornDPAglutinarTransCtb dm;
    Nutilform::TnGrade* grade = Abrir(dm);
    ASSERT_TRUE(grade);
    EXPECT_EQ(dm.TransDestino(), 500);
    EXPECT_EQ(Listadas(dm), (std::set<qint64>{501, 502, 503}));
    EXPECT_EQ(dm.Form()->Find<Nutilform::TnRotulo>(QStringLiteral("lblTransDest"))->Caption(),
              QStringLiteral("Transação Destino: 500 - 05/03/2026"));
    EXPECT_EQ(Destino(dm), QStringLiteral("300.00/300.00/0.00"));

    // 300 + 100 + 50 = 450 debit against 300 + 100 + 40 = 440 credit: the difference of 10 must
    // block the save.
    grade->DuploClique(Linha(dm, 501));
    grade->DuploClique(Linha(dm, 502));
    EXPECT_EQ(Destino(dm), QStringLiteral("450.00/440.00/10.00"));
    Acao(dm, "ActSalvarProcesso");
    EXPECT_EQ(Dialogos(), QStringList{kDiferencas});
    // The numbers before any move. Entries 8 and 9 belong to 501 as well, but on another date.
    const std::vector<qint64> antes = {500, 500, 501, 501, 502, 502, 503, 501, 501, 505, 499};
    EXPECT_EQ(Numeros(), antes);

    grade->DuploClique(Linha(dm, 503));
    EXPECT_EQ(Destino(dm), QStringLiteral("450.00/450.00/0.00"));
    Acao(dm, "ActSalvarProcesso");
    // Entries 3 to 7 now carry 500, while 8 and 9 keep 501 although 501 was marked.
    EXPECT_EQ(Numeros(), (std::vector<qint64>{500, 500, 500, 500, 500, 500, 500, 501, 501, 505, 499}));
    // listed again: the moved transactions are gone, the destination grew
    EXPECT_TRUE(Listadas(dm).empty());
    EXPECT_EQ(Destino(dm), QStringLiteral("450.00/450.00/0.00"));
    // the open entry register of that company and date shows the new numbers
    EXPECT_EQ(transNoRegistro(3), 500);
    EXPECT_EQ(transNoRegistro(8), 501);
    // Removed so that no later test finds an open register to refresh.
    Nutilform::DestruirDM(QStringLiteral("TVornDMLctoCtb"));
}

// The action inverts the marks instead of setting them all: with 502 marked, the first run leaves
// 501 and 503 marked, and the second brings 502 back.
TEST_F(AglutinarTransCtb, MarcarTodasDuasVezesRestauraMarcasETotais)
{
    TVornDPAglutinarTransCtb dm;
    Nutilform::TnGrade* grade = Abrir(dm);
    grade->DuploClique(Linha(dm, 502));
    EXPECT_EQ(Destino(dm), QStringLiteral("350.00/340.00/10.00"));
    Acao(dm, "actMarcarTodas");
    EXPECT_EQ(Listadas(dm, true), (std::set<qint64>{501, 503}));
    // 300 + 100 + 0 debit and 300 + 100 + 10 credit. Here the credit is the larger side and the
    // difference still shows as a positive 10.00.
    EXPECT_EQ(Destino(dm), QStringLiteral("400.00/410.00/10.00"));
    Acao(dm, "actMarcarTodas");
    EXPECT_EQ(Listadas(dm, true), (std::set<qint64>{502}));
    EXPECT_EQ(Destino(dm), QStringLiteral("350.00/340.00/10.00"));
    // One mark remains after the second run, so the form still counts as changed.
    EXPECT_TRUE(dm.TeveAlteracao());
}

TEST_F(AglutinarTransCtb, NadaMarcadoNaoGravaNemRecarrega)
{
    TVornDPAglutinarTransCtb dm;
    Abrir(dm);
    // a change after the list was made: a reload would show it
    ProdutoTeste::Exec("update LCTOCTB set VALORLCTOCTB = 60 where CHAVELCTOCTB = 5");
    Acao(dm, "ActSalvarProcesso");
    EXPECT_TRUE(Dialogos().isEmpty());
    EXPECT_EQ(Transacao(3), 501);
    // Places the data set on 502, whose debit is read next. It must still be 50, the value from
    // before the direct update of entry 5 to 60.
    ASSERT_GT(Linha(dm, 502), 0);
    EXPECT_EQ(dm.nClientDataSet->FieldByName(QStringLiteral("Debito"))->AsDecimal(), Decimal(50));
}

TEST_F(AglutinarTransCtb, DestinoNaoUsadoUsadoEmOutraDataOuNaData)
{
    const QString pergunta = QStringLiteral("A Transação Destino \"505\" está sendo utilizada na data de \"06/04/2026\".\r\n"
                                            "Deseja criar uma nova Transação?");
    struct Caso
    {
        const char* nome;
        const char* destino;
        const char* resposta;       // "" = no question
        bool roda;
        bool novoNumero;            // a number drawn in place of the typed one
        std::set<qint64> listadas;
        const char* totais;
    };
    // A number free on all dates is replaced by a new one without a question; one used only on
    // another date asks first; one used on the chosen date is kept and leaves the list, since it
    // is now the destination. In the last case its own 100/100 are the starting totals.
    const std::vector<Caso> casos = {
        {"não usada", "600", "", true, true, {500, 501, 502, 503}, "0.00/0.00/0.00"},
        {"usada em outra data, Não", "505", "Não", false, false, {}, ""},
        {"usada em outra data, Sim", "505", "Sim", true, true, {500, 501, 502, 503}, "0.00/0.00/0.00"},
        {"usada na data", "501", "", true, false, {500, 502, 503}, "100.00/100.00/0.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new script for each case. With this policy a question nobody prepared an answer for
        // makes the case fail, which is how an empty answer checks that none is asked.
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        SetDialogos(m_dialogos);
        if (*c.resposta)
            m_dialogos->Responder(QString::fromUtf8(c.resposta));
        TVornDPAglutinarTransCtb dm;
        if (!c.roda) {
            // Answering "Não" ends the run with EAbort before anything is listed.
            EXPECT_THROW(Abrir(dm, c.destino), EAbort);
            EXPECT_TRUE(Listadas(dm).empty());
        } else {
            Abrir(dm, c.destino);
            EXPECT_EQ(Listadas(dm), c.listadas);
            EXPECT_EQ(Destino(dm), QLatin1String(c.totais));
            const qint64 digitado = QString::fromLatin1(c.destino).toLongLong();
            if (c.novoNumero) {
                // The drawn number depends on the sequence, so the test only asks that it is valid
                // and differs from the typed one.
                EXPECT_GT(dm.TransDestino(), 0);
                EXPECT_NE(dm.TransDestino(), digitado);
            } else {
                EXPECT_EQ(dm.TransDestino(), digitado);
            }
        }
        EXPECT_EQ(Dialogos(), *c.resposta ? QStringList{pergunta} : QStringList{});
    }
}

TEST_F(AglutinarTransCtb, FiltroDasConsultasDeTransacaoPelaData)
{
    TVornDPAglutinarTransCtb dm;
    // Without a date there is nothing to add and the condition comes back unchanged.
    EXPECT_EQ(dm.FiltroTransacoesDaData(QStringLiteral("CODIGOEMPRESA = 1")), QStringLiteral("CODIGOEMPRESA = 1"));
    dm.npqPowerParam.Param(QStringLiteral("pData")).SetValue(QStringLiteral("06/04/2026"));
    Nutilform::TnForm* form = dm.CriarForm();
    for (const char* alias : {"pTransInicial", "pTransFinal", "pTransDest"}) {
        const Nutilform::TnFiltroLookup filtro = form->Eventos().OnFiltroLookup(QString::fromLatin1(alias));
        ASSERT_TRUE(filtro) << alias;
        QString vazio, comCondicao = QStringLiteral("CODIGOEMPRESA = 1");
        // The filter changes the text it is given: an empty one becomes the date condition alone,
        // an existing one is extended with "and". The spaces are part of the expected text.
        filtro(QString::fromLatin1(alias), vazio);
        filtro(QString::fromLatin1(alias), comCondicao);
        EXPECT_EQ(vazio, QStringLiteral(" DATALCTOCTB = '2026-04-06'"));
        EXPECT_EQ(comCondicao, QStringLiteral("CODIGOEMPRESA = 1 and  DATALCTOCTB = '2026-04-06'"));
    }
    // on the consultation's rows the condition keeps the transactions of that date
    SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), 1);
    std::unique_ptr<TnDMClientDataSet> dc(Nutilform::CriarDMNovo<TnDMClientDataSet>(QStringLiteral("TVornDCLctoCtbTrans")));
    dc->Abrir();
    dc->nClientDataSet->SetFilter(dm.FiltroTransacoesDaData(QString()));
    dc->nClientDataSet->SetFiltered(true);
    std::set<qint64> datadas;
    for (dc->nClientDataSet->First(); !dc->nClientDataSet->Eof(); dc->nClientDataSet->Next())
        datadas.insert(dc->nClientDataSet->FieldByName(QStringLiteral("TRANSCTB"))->AsLargeInt());
    // 501 is kept because it has entries on 6 April too; 500, used on 5 March, is filtered out.
    EXPECT_EQ(datadas, (std::set<qint64>{501, 505}));
}

TEST_F(AglutinarTransCtb, FalhaAoSalvarDesfazTudo)
{
    // Entry 7 belongs to 503 and has the highest key of the rows to move, so entries written
    // before it must be taken back.
    FalharGravacaoDaChave(7);
    TVornDPAglutinarTransCtb dm;
    Nutilform::TnGrade* grade = Abrir(dm);
    // All three are marked so that the totals balance; otherwise the save would be refused before
    // it reached the failing write.
    for (qint64 t : {501, 502, 503})
        grade->DuploClique(Linha(dm, t));
    const QString erro = ProdutoTeste::ErroDe([&] { Acao(dm, "ActSalvarProcesso"); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Ocorreu um problema ao tentar gravar! Menssagem original: "))) << erro.toStdString();
    EXPECT_EQ(Numeros(), (std::vector<qint64>{500, 500, 501, 501, 502, 502, 503, 501, 501, 505, 499}));
    // The marks stay after the failure, so the user can try again without choosing the
    // transactions anew.
    EXPECT_EQ(Listadas(dm, true), (std::set<qint64>{501, 502, 503}));
}

} // namespace
