// New fiscal-year period: the three modes and their refusals; the carry of a later start checked
// against plain sums of the entries and opening balances, the engine's balances of the new year,
// the stored balance tables, the renumbered keys and the rows that refer to them; the refusals
// that would lose data and a failure in the middle, each leaving every table as it was.
#include "BancoProdutoTeste.h"
#include "SaldosArmazenadosRecalculo.h"

#include "core/processing/VornDPNovoPeriodoExercSocial_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Woconsts_U.h"
#include "posting/VornDPGerarSaldoCtbIndividual_U.h"

#include <gtest/gtest.h>

#include <QMap>
#include <map>
#include <memory>
#include <ostream>

// Texts and maps of texts in failure messages.
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }

namespace {

using ProdutoTeste::Exec;

QDate D(int dia, int mes, int ano = 2026) { return QDate(ano, mes, dia); }
Decimal Dec(const char* t) { return Decimal::FromText(QString::fromLatin1(t)); }

// Every row of the tables a rollover touches, as text, to see that a refusal changed nothing.
const char* const kTabelas[] = {"LCTOCTB", "IMPLSALDOCTB", "LOTECTB", "CFGEMPRESACTB", "LCTOGER", "CONCBANCLCTO",
                                "RELACLCTOCTBIFRS", "LCTOCTBRELACLCDPR", "SALDOCTB", "SALDOCTBMENSAL", "SALDOCTBMOEDA"};

class NovoPeriodo : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        // the balance engine the process creates by name, as its package registers it
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDPGerarSaldoCtbIndividual")))
            Nutilform::nRegisterClass<TVornDPGerarSaldoCtbIndividual>(QStringLiteral("TVornDPGerarSaldoCtbIndividual"),
                                                                      Nutilform::TnTipoClasse::Processo);
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_anteriores = SetDialogos(m_dialogos);
        VornTestKit::SemearEmpresa(Con(), 1);
        nDMGlobal().SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QStringLiteral("1"));
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) values (1, 1, ?, ?)",
             {D(1, 1), D(31, 12)});
        // groups 1 and 4 debit, 2 and 3 credit, 5 without a nature
        Exec("insert into CFGPLANOESPEC (CODIGOEMPRESA, NATURGRUPO1, NATURGRUPO2, NATURGRUPO3, NATURGRUPO4, NATURGRUPO5) "
             "values (1, 1, -1, -1, 1, 0)");
        struct C { qint64 c; int t; const char* cl; };
        for (const C& c : {C{1, 1, "1"}, C{101, 2, "1.1.01"}, C{102, 2, "1.1.02"}, C{2, 1, "2"}, C{201, 2, "2.1.01"},
                           C{3, 1, "3"}, C{301, 2, "3.1.01"}, C{4, 1, "4"}, C{401, 2, "4.1.01"}, C{5, 1, "5"},
                           C{501, 2, "5.1.01"}})
            Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, TIPOCONTROLECONTABIL) "
                 "values (1, ?, ?, ?, ?, 'LN')",
                 {c.c, c.t, QString::fromLatin1(c.cl), QStringLiteral("CONTA %1").arg(QString::fromLatin1(c.cl))});
    }
    void TearDown() override
    {
        SetDialogos(m_anteriores);
        Nutilform::DestruirTodosDM();
        ProdutoTeste::BancoProduto::TearDown();
    }

    // An entry with a given key, labelled by its complement; a zero account leaves that side empty.
    void Lancar(qint64 chave, int estab, const QDate& d, qint64 deb, qint64 cred, const char* valor, const char* rotulo,
                const char* tipo = "LN", int lote = 0)
    {
        const QVariant nulo(QMetaType(QMetaType::LongLong));
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, CONTACTBDEB, "
             "CONTACTBCRED, VALORLCTOCTB, COMPLHIST, CODIGOLOTECTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) "
             "values (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 2, 'AA')",
             {chave, estab, d, QString::fromLatin1(tipo), deb ? QVariant(deb) : nulo, cred ? QVariant(cred) : nulo,
              Dec(valor).ToVariant(), QString::fromLatin1(rotulo), lote ? QVariant(lote) : QVariant(QMetaType(QMetaType::Int)),
              QDateTime(D(1, 1), QTime(8, 0))});
    }
    void Implantar(int estab, int moeda, const char* tipo, qint64 conta, const QDate& d, int natureza, const char* valor)
    {
        Exec("insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO, "
             "NATUREZASALDO, VALORSALDO, DATAHORAIMPLSALDOCTB) values (1, ?, ?, ?, ?, ?, ?, ?, ?)",
             {estab, moeda, QString::fromLatin1(tipo), conta, d, natureza, Dec(valor).ToVariant(),
              QDateTime(D(1, 1), QTime(8, 0))});
    }
    void Lote(int codigo, const QDate& ini, const QDate& fim)
    {
        Exec("insert into LOTECTB (CODIGOEMPRESA, CODIGOLOTECTB, DESCRLOTECTB, DATAINICIALLOTECTB, DATAFINALLOTECTB) "
             "values (1, ?, ?, ?, ?)",
             {codigo, QStringLiteral("LOTE %1").arg(codigo), ini, fim});
    }

    // The rollover's fixture: an IFRS company with two branches, entries of every type before
    // 01/03/2026 and after it, national and currency-3 opening balances, batches, managerial
    // rows, bank lines and entry relations.
    void Movimento()
    {
        Exec("insert into OPCAOIFRS (CODIGOEMPRESA, DATAOPCAO) values (1, ?)", {D(1, 1, 2025)});
        if (!Nutilproduto::PegarTemRegistro(QStringLiteral("select 1 from MOEDA where CODIGOMOEDA = 3"), {}))
            Exec("insert into MOEDA (CODIGOMOEDA, NOMEMOEDA, SIGLAMOEDA, CASASDECIMAIS) values (3, 'DOLAR', 'US$', 2)");
        Exec("insert into COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO) values (3, ?, 5)", {D(1, 12, 2025)});
        Lote(1, D(1, 1), D(31, 1));
        Lote(2, D(1, 2), D(28, 2));
        Lote(3, D(1, 2), D(28, 2));
        // before the new start (keys 1..9)
        Lancar(1, 2, D(10, 1), 101, 201, "500.00", "A", "LN", 1);
        Lancar(2, 1, D(12, 1), 102, 201, "20.00", "B", "LN", 1);
        Lancar(3, 1, D(20, 2), 201, 102, "100.00", "C");
        Lancar(4, 1, D(21, 2), 101, 201, "30.00", "D", "LS");
        Lancar(5, 2, D(22, 2), 401, 102, "40.00", "E", "LF");
        Lancar(6, 1, D(23, 2), 401, 301, "12.34", "F");
        Implantar(1, 0, "LN", 101, D(31, 12, 2025), 1, "1000.00");
        Implantar(1, 0, "LN", 201, D(31, 12, 2025), -1, "1000.00");
        Implantar(1, 3, "LN", 101, D(31, 12, 2025), 1, "200.00");
        // after it, out of key order (batch 3 ends before the new start yet holds one of them)
        Lancar(20, 1, D(5, 3), 101, 201, "7.00", "K3");
        Lancar(15, 2, D(3, 3), 401, 101, "8.00", "K2", "LS");
        Lancar(30, 1, D(3, 3), 102, 201, "9.00", "K1", "LN", 3);
        Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
             "VALORLCTOGER, ORIGEMDADO) values (1, 6, 1, 10, 401, ?, 12.34, 2), (1, 15, 1, 10, 401, ?, 8, 2)",
             {D(23, 2), D(3, 3)});
        Exec("insert into CONCBANCLCTO (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATALCTOBANC, SEQLCTOBANC, NATURLCTO, VALORLCTO, "
             "CONCILLCTOCTB, CHAVELCTOCTB, ORIGEMDADO) values (1, 2, 101, ?, 1, 1, 500, '1', 1, 2), "
             "(1, 1, 101, ?, 1, 1, 7, '1', 20, 2)",
             {D(10, 1), D(5, 3)});
        Exec("insert into RELACLCTOCTBIFRS (CODIGOEMPRESA, CHAVELCTOCTBFIS, CHAVELCTOCTBSOC) values (1, 5, 4), (1, 30, 15)");
        Exec("insert into LCTOCTBRELACLCDPR (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOEMPRESADET, CHAVELCTOCTBDET) "
             "values (1, 20, 1, 30), (1, 2, 1, 20)");
    }

    std::optional<QString> Rodar(TVornDPNovoPeriodoExercSocial& p, const QDate& inicio, const QDate& fim)
    {
        p.npqPowerParam.Param("pDATAINICIALEXERC_Pad").SetValue(inicio.toString("dd/MM/yyyy"));
        p.npqPowerParam.Param("pDATAFINALEXERC_Pad").SetValue(fim.toString("dd/MM/yyyy"));
        m_dialogos->Responder("Sim");
        try {
            ExecutarProcesso(p, false);
        } catch (const Exception& e) {
            return e.Message();
        }
        return std::nullopt;
    }

    QString Tudo()
    {
        QString r;
        for (const char* t : kTabelas) {
            auto c = Con().ExecuteQuery(QStringLiteral("select * from %1").arg(QLatin1String(t)));
            QStringList linhas;
            while (c->Next()) {
                QStringList v;
                for (int i = 0; i < c->ColumnCount(); ++i)
                    v << c->Value(i).toString();
                linhas << v.join('|');
            }
            linhas.sort();
            r += QLatin1String(t) + QStringLiteral(":\n") + linhas.join('\n') + QStringLiteral("\n");
        }
        return r;
    }
    // Key of the entry with that complement.
    qint64 Chave(const char* rotulo)
    {
        return Nutilproduto::PegarValor(QStringLiteral("select CHAVELCTOCTB from LCTOCTB where COMPLHIST = ?"),
                                        {QString::fromLatin1(rotulo)})
            .toLongLong();
    }
    QString Exercicio()
    {
        auto c = Con().ExecuteQuery("select DATAINICIALEXERC, DATAFINALEXERC from CFGEMPRESACTB where CODIGOEMPRESA = 1");
        return c->Next() ? c->Value(0).toDate().toString(Qt::ISODate) + "/" + c->Value(1).toDate().toString(Qt::ISODate)
                         : QString();
    }
    // The engine's rows of a period per branch and account: "previous debit credit current".
    QMap<QString, QString> Motor(const QDate& ini, const QDate& fim, int tipoSaldo, int moeda = 0, const QString& tipo = {})
    {
        std::unique_ptr<TnDMPowerParam> dp(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TVornDPGerarSaldoCtbIndividual")));
        dp->LimparParamsINI();
        const std::pair<const char*, QString> params[] = {
            {"pCodigoEmpresa", "1"}, {"pDataInicial", ini.toString("dd/MM/yyyy")}, {"pDataFinal", fim.toString("dd/MM/yyyy")},
            {"pRelacionarEstab", "1"}, {"pTotalizarSintetica", "0"}, {"pTipoSaldoCtb", QString::number(tipoSaldo)},
            {"pCodigoMoeda", QString::number(moeda)}, {"pTipoLancamento", tipo}, {"pConsiderarFiltroLctoCtb", "0"}};
        for (const auto& [a, v] : params)
            dp->npqPowerParam.Param(QLatin1String(a)).SetValue(v);
        dp->Executar();
        QMap<QString, QString> r;
        TnClientDataSet& ds = *dp->nClientDataSet;
        for (ds.First(); !ds.Eof(); ds.Next())
            r.insert(ds.FieldByName("CODIGOESTAB")->AsString() + "|" + ds.FieldByName("CONTACTB")->AsString(),
                     QStringList{ds.FieldByName("SALDOANTERIOR")->AsDecimal().ToString(2),
                                 ds.FieldByName("DEBITO")->AsDecimal().ToString(2),
                                 ds.FieldByName("CREDITO")->AsDecimal().ToString(2),
                                 ds.FieldByName("SALDOATUAL")->AsDecimal().ToString(2)}
                         .join(' '));
        return r;
    }
    // Balances of every month of the new year, corporate and fiscal.
    QMap<QString, QString> MesesNovoAno()
    {
        QMap<QString, QString> r;
        for (int tipo : {0, 1})
            for (int m = 0; m < 12; ++m) {
                const QDate ini = D(1, 3).addMonths(m);
                const auto meses = Motor(ini, ini.addMonths(1).addDays(-1), tipo);
                for (auto it = meses.begin(); it != meses.end(); ++it)
                    r.insert(QStringLiteral("%1|%2|").arg(tipo).arg(ini.toString(Qt::ISODate)) + it.key(), it.value());
            }
        return r;
    }

    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
};

TEST_F(NovoPeriodo, MesmoInicioSoRenumeraOuMudaOFim)
{
    Lancar(10, 1, D(5, 1), 101, 201, "1.00", "K3");
    Lancar(20, 2, D(3, 1), 101, 201, "2.00", "K2");
    Lancar(30, 1, D(3, 1), 101, 201, "3.00", "K1");
    Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
         "VALORLCTOGER, ORIGEMDADO) values (1, 30, 1, 10, 101, ?, 3, 2)",
         {D(3, 1)});
    const struct { const char* nome; QDate fim; const char* exercicio; } casos[] = {
        {"mesmas datas", D(31, 12), "2026-01-01/2026-12-31"},
        {"fim posterior", D(31, 3, 2027), "2026-01-01/2027-03-31"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TVornDPNovoPeriodoExercSocial p;
        ASSERT_EQ(Rodar(p, D(1, 1), c.fim), std::nullopt);
        EXPECT_FALSE(p.TeveErro()) << p.Tree().Texto().toStdString();
        EXPECT_EQ(Exercicio(), c.exercicio);
        EXPECT_EQ(QList<qint64>({Chave("K1"), Chave("K2"), Chave("K3")}), QList<qint64>({1, 2, 3}));
        EXPECT_EQ(Nutilproduto::PegarValor("select CHAVELCTOCTB from LCTOGER", {}).toLongLong(), 1);
        EXPECT_EQ(Nutilsequence::ProximaChaveLctoCtb(Con(), 1), 4);
        EXPECT_EQ(Nutilproduto::PegarValor("select count(*) from IMPLSALDOCTB", {}).toInt(), 0);
        EXPECT_TRUE(p.Tree().Texto().contains(Format(Woconsts::VornSNovoExercSocialModificado(),
                                                     {QStringLiteral("01/01/2026"), c.fim.toString("dd/MM/yyyy")})));
    }
}

TEST_F(NovoPeriodo, RecusasAntesDeQualquerTrabalho)
{
    Movimento();
    const QString antes = Tudo();
    struct Caso
    {
        const char* nome;
        QDate inicio, fim;
        QString erro;
        std::function<void()> preparar;
    };
    const Caso casos[] = {
        {"início anterior", D(1, 12, 2025), D(31, 12), Woconsts::VornSNovoPerDataIniInferior(), {}},
        {"fim anterior", D(1, 3), D(30, 11), Woconsts::VornSNovoPerDataFimInferior(), {}},
        {"início após o fim", D(1, 3, 2027), D(28, 2, 2027), Woconsts::VornSPeriodoCtbFinalMenor(), {}},
        {"sem empresa ativa", D(1, 3), D(28, 2, 2027), Woconsts::VornSEmpresaFilialNaoSelecionado(),
         [] { nDMGlobal().SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QStringLiteral("x")); }},
        {"não administrador", D(1, 3), D(28, 2, 2027), QStringLiteral("Este usuário está limitado a executar este processo!"),
         [this] { Usuario(2); }},
        {"filtro ativo", D(1, 3), D(28, 2, 2027), Woconsts::VornSFiltroLctoCtbAtivoDesativar(),
         [] {
             nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtbDataInicial"), QStringLiteral("01/01/2026"));
             nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtbDataFinal"), QStringLiteral("31/12/2026"));
             nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtb"), QStringLiteral("AA"));
         }},
        {"diferença antes do início", D(1, 3), D(28, 2, 2027), Woconsts::VornSDiferencasDebCretido(),
         [this] { Lancar(99, 1, D(27, 2), 101, 0, "1.00", "SO DEBITO"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.preparar)
            c.preparar();
        TVornDPNovoPeriodoExercSocial p;
        const auto erro = Rodar(p, c.inicio, c.fim);
        ASSERT_TRUE(erro.has_value());
        EXPECT_TRUE(erro->startsWith(c.erro)) << erro->toStdString();
        // clean up what the case set
        Nutilsessao::SetUsuario(1, QStringLiteral("ADMIN"), true);
        nDMGlobal().SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QStringLiteral("1"));
        nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtb"), QString());
        Exec("delete from LCTOCTB where CHAVELCTOCTB = 99");
        EXPECT_EQ(Tudo(), antes);
    }
}

TEST_F(NovoPeriodo, NovoInicioTransportaSaldosERenumera)
{
    Movimento();
    const QDate inicio = D(1, 3);
    const QDate dataSaldo = D(28, 2);
    const auto mesesAntes = MesesNovoAno();
    ASSERT_GT(mesesAntes.size(), 100);
    // the currency-3 balances the engine gives before, per type
    QMap<QString, QString> moedaAntes;
    for (const char* tipo : {"LN", "LS", "LF"}) {
        const auto m = Motor(inicio, inicio, 0, 3, QString::fromLatin1(tipo));
        for (auto it = m.begin(); it != m.end(); ++it)
            if (!it.key().startsWith("0|") && it.value().section(' ', 0, 0) != "0.00")
                moedaAntes.insert(QLatin1String(tipo) + "|" + it.key(), it.value().section(' ', 0, 0));
    }
    // national debit - credit before the new start per branch, account and type, by plain SQL
    std::map<QString, Decimal> esperado;
    {
        auto c = Con().ExecuteQuery(
            "select CODIGOESTAB, TIPOLANCAMENTO, CONTACTBDEB, VALORLCTOCTB, 1 from LCTOCTB where DATALCTOCTB < :d and "
            "CONTACTBDEB is not null union all select CODIGOESTAB, TIPOLANCAMENTO, CONTACTBCRED, VALORLCTOCTB, -1 from "
            "LCTOCTB where DATALCTOCTB < :d and CONTACTBCRED is not null union all select CODIGOESTAB, TIPOLANCAMENTO, "
            "CONTACTB, VALORSALDO, case when NATUREZASALDO = -1 then -1 else 1 end from IMPLSALDOCTB where "
            "CODIGOMOEDA = 0 and DATASALDO < :d",
            {{"d", inicio}});
        while (c->Next()) {
            Decimal v;
            c->ValorDecimal(3, v);
            esperado[QStringLiteral("%1|%2|%3").arg(c->Value(0).toInt()).arg(c->Value(1).toString().trimmed()).arg(c->Value(2).toLongLong())] +=
                Nutil::RoundValor(Decimal::FromVariant(c->Value(3))) * Decimal(c->Value(4).toInt());
        }
        for (auto it = esperado.begin(); it != esperado.end();)
            it = it->second.IsZero() ? esperado.erase(it) : std::next(it);
    }

    TVornDPNovoPeriodoExercSocial p;
    ASSERT_EQ(Rodar(p, inicio, D(28, 2, 2027)), std::nullopt);
    ASSERT_FALSE(p.TeveErro()) << p.Tree().Texto().toStdString();
    EXPECT_EQ(Exercicio(), "2026-03-01/2027-02-28");

    // the opening rows written
    std::map<QString, Decimal> nacional;
    QMap<QString, QString> moeda;
    QStringList linhas;
    {
        auto c = Con().ExecuteQuery("select CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO, NATUREZASALDO, "
                                    "VALORSALDO, ORIGEMDADO from IMPLSALDOCTB order by CODIGOESTAB, CODIGOMOEDA, "
                                    "TIPOLANCAMENTO, CONTACTB");
        while (c->Next()) {
            Decimal v;
            c->ValorDecimal(6, v);
            v = Nutil::RoundValor(Decimal::FromVariant(c->Value(6)));
            EXPECT_EQ(c->Value(4).toDate(), dataSaldo);
            EXPECT_EQ(c->Value(7).toInt(), 1);
            const QString tipo = c->Value(2).toString().trimmed();
            const QString estabConta = QStringLiteral("%1|%2").arg(c->Value(0).toInt()).arg(c->Value(3).toLongLong());
            linhas << QStringLiteral("%1|%2|%3|%4 %5").arg(estabConta).arg(c->Value(1).toInt()).arg(tipo)
                          .arg(c->Value(5).toInt()).arg(v.ToString(2));
            if (c->Value(1).toInt() == 0)
                nacional[QStringLiteral("%1|%2|%3").arg(c->Value(0).toInt()).arg(tipo).arg(c->Value(3).toLongLong())] =
                    v * Decimal(c->Value(5).toInt());
            else {
                // the engine's balance is by the account's nature: debit groups 1 and 4
                const bool devedora = QString::number(c->Value(3).toLongLong()).startsWith('1')
                                      || QString::number(c->Value(3).toLongLong()).startsWith('4');
                moeda.insert(tipo + "|" + estabConta, (v * Decimal(c->Value(5).toInt() * (devedora ? 1 : -1))).ToString(2));
            }
        }
    }
    EXPECT_EQ(nacional, esperado);
    EXPECT_EQ(moeda, moedaAntes);
    EXPECT_FALSE(moeda.isEmpty());
    // the Part's cases: 500,00 debit in branch 2 and -80,00 on a debit group; LS and LF on their own
    EXPECT_TRUE(linhas.contains("2|101|0|LN|1 500.00")) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.contains("1|102|0|LN|-1 80.00")) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.contains("1|101|0|LS|1 30.00")) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.contains("2|401|0|LF|1 40.00")) << linhas.join('\n').toStdString();

    // nothing before the new start; the engine's new year and the stored tables as before
    EXPECT_EQ(Nutilproduto::PegarValor("select count(*) from LCTOCTB where DATALCTOCTB < ?", {inicio}).toInt(), 0);
    EXPECT_EQ(MesesNovoAno(), mesesAntes);
    EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(Con()), 0);
    EXPECT_EQ(Nutilproduto::PegarValor("select count(*) from SALDOCTBPENDENTE", {}).toInt(), 0) << "nada ficou por somar";

    // batches: the two empty old ones go, the one with a later entry stays
    EXPECT_EQ(Nutilproduto::PegarValor("select count(*) from LOTECTB", {}).toInt(), 1);
    EXPECT_TRUE(Nutilproduto::PegarTemRegistro("select 1 from LOTECTB where CODIGOLOTECTB = 3", {}));

    // keys and what refers to them
    EXPECT_EQ(QList<qint64>({Chave("K3"), Chave("K2"), Chave("K1")}), QList<qint64>({3, 2, 1}));
    EXPECT_EQ(Nutilsequence::ProximaChaveLctoCtb(Con(), 1), 4);
    const struct { const char* tabela; const char* empresa; const char* chave; } refs[] = {
        {"LCTOGER", "CODIGOEMPRESA", "CHAVELCTOCTB"},         {"RELACLCTOCTBIFRS", "CODIGOEMPRESA", "CHAVELCTOCTBFIS"},
        {"RELACLCTOCTBIFRS", "CODIGOEMPRESA", "CHAVELCTOCTBSOC"}, {"LCTOCTBRELACLCDPR", "CODIGOEMPRESA", "CHAVELCTOCTB"},
        {"LCTOCTBRELACLCDPR", "CODIGOEMPRESADET", "CHAVELCTOCTBDET"}, {"CONCBANCLCTO", "CODIGOEMPRESA", "CHAVELCTOCTB"},
    };
    for (const auto& r : refs)
        EXPECT_EQ(Nutilproduto::PegarValor(QStringLiteral("select count(*) from %1 R where R.%3 is not null and not exists "
                                                          "(select 1 from LCTOCTB L where L.CODIGOEMPRESA = R.%2 and "
                                                          "L.CHAVELCTOCTB = R.%3)")
                                               .arg(r.tabela, r.empresa, r.chave),
                                           {})
                      .toInt(),
                  0)
            << r.tabela << "." << r.chave;
    EXPECT_EQ(Nutilproduto::PegarValor("select CHAVELCTOCTB from LCTOGER", {}).toLongLong(), Chave("K2"));
    EXPECT_EQ(Nutilproduto::PegarValor("select count(*) from LCTOGER", {}).toInt(), 1);
    EXPECT_EQ(Nutilproduto::PegarValor("select CHAVELCTOCTBSOC from RELACLCTOCTBIFRS where CHAVELCTOCTBFIS = ?", {Chave("K1")})
                  .toLongLong(),
              Chave("K2"));
    EXPECT_EQ(Nutilproduto::PegarValor("select count(*) from RELACLCTOCTBIFRS", {}).toInt(), 1);
    EXPECT_EQ(Nutilproduto::PegarValor("select CHAVELCTOCTBDET from LCTOCTBRELACLCDPR", {}).toLongLong(), Chave("K1"));
    // the bank line of a deleted entry is freed, the other follows its entry
    EXPECT_EQ(Nutilproduto::PegarValor("select count(*) from CONCBANCLCTO", {}).toInt(), 2);
    EXPECT_EQ(Nutilproduto::PegarValor("select CONCILLCTOCTB || '/' || coalesce(CHAVELCTOCTB, 0) from CONCBANCLCTO where "
                                       "CODIGOESTAB = 2",
                                       {})
                  .toString(),
              "0/0");
    EXPECT_EQ(Nutilproduto::PegarValor("select CHAVELCTOCTB from CONCBANCLCTO where CODIGOESTAB = 1", {}).toLongLong(),
              Chave("K3"));
}

TEST_F(NovoPeriodo, RecusasQuePerderiamDadosEFalhaNoPasso4NaoGravamNada)
{
    Movimento();
    struct Caso
    {
        const char* nome;
        std::function<void()> preparar;
        QString erro;
        const char* desfazer;
    };
    const Caso casos[] = {
        {"grupo sem natureza", [this] { Lancar(50, 1, D(25, 2), 501, 201, "5.00", "G5"); },
         QStringLiteral("Não foi possível encontrar a natureza da conta contábil: 501"),
         "delete from LCTOCTB where CHAVELCTOCTB = 50"},
        {"saldo inicial na nova data", [this] { Implantar(2, 0, "LN", 101, D(1, 3), 1, "1.00"); },
         QStringLiteral("A conta contábil 101 (filial 2, moeda 0, tipo LN) já possui saldo inicial"),
         "delete from IMPLSALDOCTB where DATASALDO = '2026-03-01'"},
        {"falha no passo 4",
         [this] {
             if (Con().EhSQLite())
                 Exec("create trigger TESTE_FALHA before insert on IMPLSALDOCTB begin select raise(abort, 'falha de teste'); end");
             else {
                 Exec("create function TESTE_FALHA() returns trigger as $$ begin raise exception 'falha de teste'; end $$ "
                      "language plpgsql");
                 Exec("create trigger TESTE_FALHA before insert on IMPLSALDOCTB for each row execute function TESTE_FALHA()");
             }
         },
         QStringLiteral("Erro na gravação dos saldos das moedas"), nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.preparar();
        const QString antes = Tudo();
        TVornDPNovoPeriodoExercSocial p;
        ASSERT_EQ(Rodar(p, D(1, 3), D(28, 2, 2027)), std::nullopt);
        const QString arvore = p.Tree().Texto();
        EXPECT_TRUE(p.TeveErro());
        EXPECT_TRUE(arvore.contains(Woconsts::VornSNovoPeriodoCancelado())) << arvore.toStdString();
        EXPECT_TRUE(arvore.contains(c.erro)) << arvore.toStdString();
        EXPECT_EQ(Tudo(), antes);
        if (c.desfazer)
            Exec(QString::fromLatin1(c.desfazer));
    }
}

} // namespace
