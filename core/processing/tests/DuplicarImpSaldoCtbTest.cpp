// Opening balances in another currency: the copy at each row's own quote keeping its entry
// type, the refusals (nothing written), a failed row naming its account with nothing of the run
// kept, and the deletion of one currency only.
#include "BancoProdutoTeste.h"

#include "core/processing/VornDPDuplicarImpSaldoCtb_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/Woconsts_U.h"
#include "host/testkit/BancoTeste.h"

#include <QDate>
#include <memory>

using ProdutoTeste::Exec;

namespace {
// Text that is not a valid ISO date gives an invalid QDate rather than an error, so a typo in the
// seed shows up as a wrong row and not at the call.
QDate D(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// Seeds one company with five opening balances and compares the whole balance table, as text,
// after each run. The seed in SetUp() and the text rows in m_originais describe the same data, so
// a change to one has to be made in the other.
class DuplicarImpSaldo : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        VornTestKit::SemearEmpresa(Con(), 1);
        // The configuration row gives company 1 the financial year 2026. Four of the five seeded
        // balances are dated 31/12/2025, the day before it starts.
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) "
             "values (1, 1, ?, ?)", {D("2026-01-01"), D("2026-12-31")});
        for (int conta : {1101, 2101})
            Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, NATURSALDO) "
                 "values (1, ?, 2, ?, ?, 1)",
                 {conta, conta == 1101 ? "1.1.01" : "2.1.01", conta == 1101 ? "CAIXA GERAL" : "FORNECEDORES"});
        Exec("insert into MOEDA (CODIGOMOEDA, NOMEMOEDA, TIPOCOTACAO) values (2, 'DOLAR', 1)");
        // each balance date takes the last quote at or before it
        Exec("insert into COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO) values (2, ?, 5.1234), (2, ?, 9)",
             {D("2025-12-20"), D("2026-06-30")});
        // The amount is kept as text so that it reaches the database through Decimal without a
        // binary rounding step. The field natureza holds 1 or -1, the sign that the copy has to
        // keep.
        struct Saldo { int estab; int moeda; const char* tipo; int conta; const char* data; int natureza; const char* valor; int origem; };
        // The first three rows are what a run for establishment 1 copies. The two of establishment
        // 2 must stay untouched, and the last one is already in currency 2, so it would vanish if
        // the deletion looked at the currency alone.
        const Saldo saldos[] = {
            {1, 0, "LN", 1101, "2025-12-31", 1, "1000.00", 2},
            {1, 0, "LS", 2101, "2026-06-30", -1, "250.00", 1},
            {1, 0, "LS", 1101, "2025-12-31", 1, "40.00", 2},
            {2, 0, "LN", 1101, "2025-12-31", 1, "70.00", 2},
            {2, 2, "LN", 1101, "2025-12-31", 1, "7.00", 2},
        };
        // The seeded rows carry user 1, while the session below runs as user 7. That difference is
        // how the tests tell a copied row from an original one.
        for (const Saldo& s : saldos)
            Exec("insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO, "
                 "NATUREZASALDO, VALORSALDO, ORIGEMDADO, CODIGOUSUARIO, DATAHORAIMPLSALDOCTB) "
                 "values (1, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)",
                 {s.estab, s.moeda, s.tipo, s.conta, D(s.data), s.natureza, Decimal::FromText(QString::fromLatin1(s.valor)),
                  s.origem, QDateTime(D("2026-01-02"), QTime(8, 0))});
        Ativar(1);
        Nutilsessao::SetUsuario(7, QStringLiteral("USUARIO 7"), false);
        // With the policy Falhar a question needs a scripted answer, so Rodar() queues one before
        // each run. SetDialogos() hands back the dialogs that were active, and they are kept for
        // TearDown().
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_anteriores = SetDialogos(m_dialogos);
    }
    void TearDown() override
    {
        // The previous dialogs go back first, so the scripted ones of this test do not stay active
        // for the next fixture.
        SetDialogos(m_anteriores);
        ProdutoTeste::BancoProduto::TearDown();
    }
    // The process gets company and establishment from these session variables, not from its
    // parameters, so a test picks the establishment here before calling Rodar(). The company stays
    // 1.
    static void Ativar(int estab)
    {
        SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QStringLiteral("1"));
        SetExternalVar(QStringLiteral("gCodigoEstabAtiva"), QString::number(estab));
    }
    // Runs the process answering the confirmation; the refusal text when it raises.
    QString Rodar(TVornDPDuplicarImpSaldoCtb& dm, const char* tipo, const char* moeda, const char* resposta = "Sim",
                  QString* parametro = nullptr)
    {
        // In these tests the type "0" copies the balances into the currency and "1" deletes those
        // of the currency.
        dm.npqPowerParam.Param("pTipoProcesso").SetValue(QString::fromLatin1(tipo));
        dm.npqPowerParam.Param("pMoedaDestino").SetValue(QString::fromLatin1(moeda));
        // The answer has to be queued before Executar(), because the confirmation is asked while
        // it runs.
        m_dialogos->Responder(QString::fromUtf8(resposta));
        try {
            dm.Executar();
        } catch (const EnParam& e) {
            // EnParam is caught separately because it also names the refused parameter. With
            // another exception, or none, the caller's string keeps the value it had.
            if (parametro)
                *parametro = e.Parametro();
            return e.Message();
        } catch (const Exception& e) {
            return e.Message();
        }
        // An empty result means that nothing was raised, not that the run succeeded. A missing
        // quote, for instance, is reported only in the message list, so the tests check
        // Mensagens() as well.
        return QString();
    }
    // "estab moeda tipo conta natureza valor origem usuario" of every balance.
    QStringList Saldos()
    {
        QStringList l;
        // The expected lists depend on this order. Establishment, currency, account and type
        // together are unique among the rows used here, so the result is stable.
        auto c = Con().ExecuteQuery("select CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO, NATUREZASALDO, "
                                    "VALORSALDO, ORIGEMDADO, CODIGOUSUARIO from IMPLSALDOCTB "
                                    "order by CODIGOESTAB, CODIGOMOEDA, CONTACTB, TIPOLANCAMENTO");
        while (c->Next()) {
            QStringList r;
            // Column 4 is rendered as an ISO date and column 6 with two decimals and a comma, so
            // 1000.00 is compared as "1000,00". The other columns are trimmed, which removes the
            // padding of fixed-width text.
            for (int i = 0; i < 9; ++i)
                r << (i == 4 ? c->Value(i).toDate().toString(Qt::ISODate)
                      : i == 6 ? FormatFloat(QStringLiteral("0.00"), Decimal::FromVariant(c->Value(i)))
                               : c->Value(i).toString().trimmed());
            l << r.join(QLatin1Char(' '));
        }
        return l;
    }
    // Readable in a failure report.
    static std::string Texto(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }
    static QStringList Mensagens(TVornDPDuplicarImpSaldoCtb& dm)
    {
        // A message of type 1 is cut to 37 characters, exactly the length of "Operação concluída!
        // Tempo decorrido: " with its final blank, so the elapsed time that follows does not reach
        // the comparison. Other types keep up to 200 characters.
        QStringList l;
        for (const auto& m : dm.ListaMensagem().Itens())
            l << QString::number(m.tipo) + QLatin1Char(' ') + m.mensagem.left(m.tipo == 1 ? 37 : 200);
        return l;
    }

    // These rows stand in the order Saldos() returns, not in the order of insertion, and each ends
    // with the seeding user 1.
    const QStringList m_originais{"1 0 LN 1101 2025-12-31 1 1000,00 2 1", "1 0 LS 1101 2025-12-31 1 40,00 2 1",
                                  "1 0 LS 2101 2026-06-30 -1 250,00 1 1",
                                  "2 0 LN 1101 2025-12-31 1 70,00 2 1", "2 2 LN 1101 2025-12-31 1 7,00 2 1"};
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
};
} // namespace

TEST_F(DuplicarImpSaldo, CopiaNaMoedaPelaCotacaoDeCadaDataComOTipo)
{
    TVornDPDuplicarImpSaldoCtb dm;
    // The blanks around the currency code are deliberate: the parameter must still be read as
    // currency 2.
    ASSERT_EQ(Rodar(dm, "0", " 2 ").toStdString(), "");
    // 1000.00 and 40.00 / 5.1234 (quote of 20/12/2025), 250.00 / 9 (quote of 30/06/2026); one
    // account's "LN" and "LS" rows both copied with their types
    QStringList esperado = m_originais;
    // Currency 2 of establishment 1 sorts after its three rows in currency 0, hence index 3. Each
    // later index already counts the row inserted before it. 1000 / 5.1234 = 195.182..., stored as
    // 195,18; 40 / 5.1234 = 7.807... gives 7,81; 250 / 9 = 27.777... gives 27,78. Sign and origin
    // are kept, and the user becomes 7.
    esperado.insert(3, "1 2 LN 1101 2025-12-31 1 195,18 2 7");
    esperado.insert(4, "1 2 LS 1101 2025-12-31 1 7,81 2 7");
    esperado.insert(5, "1 2 LS 2101 2026-06-30 -1 27,78 1 7");
    EXPECT_EQ(Texto(Saldos()), Texto(esperado));
    EXPECT_EQ(Texto(Mensagens(dm)), Texto(QStringList{"1 Operação concluída! Tempo decorrido: "}));
    EXPECT_EQ(m_dialogos->Transcricao().at(0).texto, Format(Woconsts::VornSDuplicarImpSaldoConfirma(), {"Duplicar"}));
}

TEST_F(DuplicarImpSaldo, RecusasNaoGravamNada)
{
    // quotes: 2 both dates, 1 only the first (20/12/2025; 30/06/2026 quoted 0), 0 none
    struct Caso { const char* nome; const char* tipo; const char* moeda; int estab; const char* resposta; int cotacoes;
                  QString erro; const char* parametro; QStringList mensagens; };
    // A refusal takes one of three forms: silence when the confirmation is denied, an exception
    // naming the parameter for the national currency, or a message of type 0 for the rest. In the
    // case of the second date the first balance could be converted, yet it must not be written
    // either.
    const Caso casos[] = {
        {"confirmação negada", "0", "2", 1, "Não", 2, {}, "", {}},
        {"moeda nacional", "1", "0", 1, "Sim", 2, Format(Woconsts::VornSDuplicarImpSaldoMoedaReal(), {"Excluir"}),
         "pMoedaDestino", {}},
        {"sem cotação até a primeira data", "0", "2", 1, "Sim", 0, {}, "",
         {"0 " + Format(Woconsts::VornSDuplicarImpSaldoSemCotacao(), {"31/12/2025"})}},
        {"sem cotação na segunda data", "0", "2", 1, "Sim", 1, {}, "",
         {"0 " + Format(Woconsts::VornSDuplicarImpSaldoSemCotacao(), {"30/06/2026"})}},
        {"moeda sem cadastro", "0", "5", 1, "Sim", 2, {}, "",
         {"0 " + Format(Woconsts::VornSDuplicarImpSaldoSemCotacao(), {"31/12/2025"})}},
        {"estabelecimento sem saldos em real", "0", "2", 3, "Sim", 2, {}, "",
         {"0 " + Woconsts::VornSDuplicarImpSaldoEmpNaoPossui()}},
        {"excluir moeda sem saldos", "1", "2", 1, "Sim", 2, {}, "", {"0 " + Woconsts::VornSDuplicarImpSaldoMoedaNaoPossui()}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("delete from COTACAO");
        const QDate datas[] = {D("2025-12-20"), D("2026-06-30")};
        // With one quote the row of 30/06/2026 is still inserted, but with the value 0. It is then
        // the latest quote for that date, and the run has to treat it as missing instead of
        // falling back to 5.1234.
        const char* valores[] = {"5.1234", c.cotacoes == 2 ? "9" : "0"};
        for (int i = 0; i < (c.cotacoes ? 2 : 0); ++i)
            Exec("insert into COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO) values (2, ?, ?)",
                 {datas[i], Decimal::FromText(QString::fromLatin1(valores[i]))});
        Ativar(c.estab);
        // A new module for each case keeps the messages of one refusal out of the next comparison.
        TVornDPDuplicarImpSaldoCtb dm;
        QString parametro;
        EXPECT_EQ(Rodar(dm, c.tipo, c.moeda, c.resposta, &parametro), c.erro);
        EXPECT_EQ(parametro, QString::fromLatin1(c.parametro));
        EXPECT_EQ(Texto(Mensagens(dm)), Texto(c.mensagens));
        // The complete table is compared, so a changed or deleted original would be noticed as
        // well as an added copy.
        EXPECT_EQ(Texto(Saldos()), Texto(m_originais));
    }
}

TEST_F(DuplicarImpSaldo, LinhaRecusadaDesfazOApplyInteiro)
{
    {
        TVornDPDuplicarImpSaldoCtb dm;
        ASSERT_EQ(Rodar(dm, "0", "2").toStdString(), "");
    }
    // only the first account is refused; the second, free again, is not kept either
    Exec("delete from IMPLSALDOCTB where CODIGOMOEDA = 2 and CONTACTB = 2101");
    // The snapshot is taken after the deletion, so it holds the originals plus the two copies of
    // account 1101. Those copies are what makes the second run fail on 1101, while 2101 could be
    // inserted again.
    const QStringList antes = Saldos();
    TVornDPDuplicarImpSaldoCtb dm;
    // Only the presence of an error text is checked here. The exact wording is compared on the
    // message list below, where the account is named by code and description.
    EXPECT_NE(Rodar(dm, "0", "2").toStdString(), "");
    EXPECT_EQ(Texto(Mensagens(dm)), Texto(QStringList{"0 " + Format(Woconsts::VornSNotDuplicarImpSaldo(), {"Duplicar", "1101", "CAIXA GERAL"})}));
    EXPECT_EQ(Texto(Saldos()), Texto(antes));
}

TEST_F(DuplicarImpSaldo, ExcluiSoAMoedaDoEstabelecimentoAtivo)
{
    {
        TVornDPDuplicarImpSaldoCtb dm;
        ASSERT_EQ(Rodar(dm, "0", "2").toStdString(), "");
    }
    TVornDPDuplicarImpSaldoCtb dm;
    ASSERT_EQ(Rodar(dm, "1", "2").toStdString(), "");
    // Equality with the originals proves two things at once: the three copies of establishment 1
    // are gone, and the 7,00 that establishment 2 holds in the same currency is still there.
    EXPECT_EQ(Texto(Saldos()), Texto(m_originais));
    EXPECT_EQ(Texto(Mensagens(dm)), Texto(QStringList{"1 Operação concluída! Tempo decorrido: "}));
}
