// Stored balances of a bulk write: entries written with the bulk mode on and then applied leave
// the five balance tables exactly as the row-by-row upkeep does, on both engines (and, with
// updates and deletes listed too, on PostgreSQL); the mode never outlives its write and nothing
// stays listed.
#include "LctoCtbTeste.h"
#include "SaldosArmazenadosRecalculo.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NMensagem_U.h"
#include "posting/NDMContabilizaContabil_U.h"
#include "posting/VornDMLctoGer_U.h"
#include "posting/VornSaldosEmLote_U.h"

#include <QDateTime>
#include <QMap>
#include <functional>

using ProdutoTeste::Exec;

namespace LctoTeste {
namespace {

const char* const kTabelas[] = {"SALDOCTB", "SALDOCTBMENSAL", "SALDOCTBMENSALHIST", "SALDOCTBMOEDA", "SALDOCTBMOEDAMENSAL"};

// Every row of the five tables: "table|key columns" -> "debit/credit".
using Saldos = QMap<QString, QString>;

Saldos LerSaldos(TnDMConexao& con)
{
    Saldos r;
    for (const char* t : kTabelas) {
        auto cur = con.ExecuteQuery(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)));
        const QStringList campos = cur->FieldNames();
        while (cur->Next()) {
            QStringList chave{QLatin1String(t)};
            QString valores;
            for (int i = 0; i < campos.size(); ++i) {
                const QVariant v = cur->Value(i);
                if (campos[i].startsWith(QLatin1String("VALOR")))
                    valores += Decimal::FromVariant(v).ToString(2) + u'/';
                else
                    chave << (v.metaType().id() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString().trimmed());
            }
            r.insert(chave.join(u'|'), valores);
        }
    }
    return r;
}

int Pendentes(TnDMConexao& con)
{
    return con.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM SALDOCTBPENDENTE"))->FetchAll().value(0).value(0).toInt();
}

QString Modo(TnDMConexao& con)
{
    return con.ParametroSessao(TnSaldosEmLote::NomeParametro());
}

void Lancar(int empresa, int chave, int estab, const QDate& data, const QVariant& deb, const QVariant& cred,
            const QVariant& hist, const char* valor, const char* moeda = nullptr, const char* tipo = "LN")
{
    ConexaoHost().ExecuteDirect(
        QStringLiteral("INSERT INTO LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, "
                       "CONTACTBDEB, CONTACTBCRED, CODIGOHISTCTB, VALORLCTOCTB, VALORLCTOMOEDA, DATAHORALCTOCTB, "
                       "ORIGEMDADO, CODIGOORIGLCTOCTB) VALUES (:e, :k, :b, :d, :t, :deb, :cred, :h, :v, :m, :dh, 2, 'XX')"),
        {{"e", empresa}, {"k", chave}, {"b", estab}, {"d", data}, {"t", QString::fromLatin1(tipo)}, {"deb", deb},
         {"cred", cred}, {"h", hist}, {"v", QVariant::fromValue(*Decimal::Parse(QString::fromLatin1(valor)))},
         {"m", moeda ? QVariant::fromValue(*Decimal::Parse(QString::fromLatin1(moeda))) : QVariant()},
         {"dh", QDateTime(QDate(2026, 1, 1), QTime(8, 0))}});
}

const QVariant kSem;

class SaldosEmLoteTest : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        // functional currency 220: company 1 branch 2 from February, company 2 branch 1 in the first quarter
        Exec("INSERT INTO OPCAOMOEDAFUNCIONAL (CODIGOEMPRESA, CODIGOESTAB, DATAINICIAL, DATAFINAL, CODIGOMOEDA) "
             "VALUES (1, 2, ?, NULL, 220), (2, 1, ?, ?, 220)",
             {D(2026, 2, 1), D(2026, 1, 1), D(2026, 3, 31)});
        // balances already stored on the keys the cases reach
        Con().StartTransaction();
        Lancar(1, 1, 1, D(2026, 3, 10), 10, 20, 5, "100.00", "3.00");
        Lancar(1, 2, 2, D(2026, 3, 10), 10, 20, 5, "40.00", "2.50");
        Lancar(2, 1, 1, D(2026, 2, 1), 10, kSem, kSem, "7.00", "1.00");
        Con().Commit();
    }
};

// The same steps with the mode off and with it on (applied at the end) give the same tables.
TEST_F(SaldosEmLoteTest, IgualAoLinhaALinha)
{
    struct Caso
    {
        const char* nome;
        std::function<void()> passos;
    };
    const Caso casos[] = {
        {"mesma chave duas vezes e valor zero",
         [] {
             Lancar(1, 10, 1, D(2026, 3, 10), 10, 20, 5, "1.10");
             Lancar(1, 11, 1, D(2026, 3, 10), 10, 20, 5, "2.20");
             Lancar(1, 12, 1, D(2026, 4, 1), 30, 40, 5, "0");
         }},
        {"um lado sem conta e mesma conta nos dois lados",
         [] {
             Lancar(1, 10, 1, D(2026, 3, 12), 10, kSem, 5, "5.00");
             Lancar(1, 11, 1, D(2026, 3, 12), kSem, 20, 6, "6.00");
             Lancar(1, 12, 1, D(2026, 3, 12), 30, 30, 6, "7.00");
         }},
        {"sem histórico", [] { Lancar(1, 10, 1, D(2026, 3, 10), 10, 20, kSem, "9.99"); }},
        {"várias linhas num comando, a de chave tomada deixada de fora",
         [] {
             Exec("INSERT INTO LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, CONTACTBDEB, "
                  "CONTACTBCRED, CODIGOHISTCTB, VALORLCTOCTB, VALORLCTOMOEDA, DATAHORALCTOCTB, ORIGEMDADO) VALUES "
                  "(1, 10, 2, ?, 'LN', 10, 20, 5, 4.10, 1.005, ?, 2), (1, 1, 1, ?, 'LN', 10, 20, 5, 999, NULL, ?, 2), "
                  "(1, 11, 2, ?, 'LN', 30, NULL, NULL, 2.20, NULL, ?, 2) ON CONFLICT (CODIGOEMPRESA, CHAVELCTOCTB) DO NOTHING",
                  {D(2026, 3, 10), QDateTime(QDate(2026, 1, 1), QTime(8, 0)), D(2026, 3, 10),
                   QDateTime(QDate(2026, 1, 1), QTime(8, 0)), D(2026, 4, 3), QDateTime(QDate(2026, 1, 1), QTime(8, 0))});
         }},
        {"moeda com e sem opção na data",
         [] {
             Lancar(1, 10, 2, D(2026, 3, 10), 10, 20, 5, "50.00", "10.00");    // option from February
             Lancar(1, 11, 2, D(2026, 1, 20), 10, 20, 5, "50.00", "10.00");    // before the option
             Lancar(1, 12, 1, D(2026, 3, 10), 10, 20, 5, "50.00", "10.00");    // branch without option
             Lancar(2, 10, 1, D(2026, 4, 1), 10, 20, 5, "50.00", "10.00");     // after the option ended
             Lancar(2, 11, 1, D(2026, 2, 1), 10, 20, 5, "50.00");              // no currency value
         }},
        {"várias empresas, estabelecimentos, meses e tipos",
         [] {
             for (int k = 0; k < 12; ++k)
                 Lancar(1 + k % 2, 10 + k, 1 + k % 3 / 2, D(2026, 1 + k % 4, 1 + k), 10 + k % 3, 20 + k % 2,
                        k % 4 ? QVariant(5) : kSem, "12.34", k % 2 ? "1.11" : nullptr, k % 5 ? "LN" : "LS");
         }},
        {"três casas decimais",
         [] {
             Lancar(1, 10, 2, D(2026, 3, 10), 10, 20, 5, "10.005", "1.235");
             Lancar(1, 11, 2, D(2026, 3, 10), 10, 20, 5, "0.004", "0.005");
             Lancar(1, 12, 2, D(2026, 3, 10), 10, 20, 5, "-2.345", "-0.015");
         }},
        {"valores acima de 10^13 somados ao centavo (REAL distingue centavos até cerca de 4,5 × 10^13)",
         [] {
             Lancar(1, 10, 2, D(2026, 3, 10), 10, 20, 5, "12345678901234.56", "34567890123456.78");
             Lancar(1, 11, 2, D(2026, 3, 10), 10, 20, 5, "12345678901234.56", "0.01");
             Lancar(1, 12, 2, D(2026, 3, 11), 10, 20, 5, "0.01", "34567890123456.78");
         }},
        {"alterado, excluído e opção de moeda mudada no modo",
         [] {
             // days without a stored row: the update and the delete find only what was applied
             Lancar(1, 10, 2, D(2026, 3, 20), 10, 20, 5, "30.00", "3.00");
             Lancar(1, 11, 2, D(2026, 3, 21), 10, 20, 5, "31.00", "3.10");
             Exec("UPDATE LCTOCTB SET VALORLCTOCTB = 35, CONTACTBDEB = 30 WHERE CODIGOEMPRESA = 1 AND CHAVELCTOCTB = 10");
             Lancar(1, 12, 2, D(2026, 3, 12), 10, 20, 5, "32.00", "3.20");
             Exec("DELETE FROM LCTOCTB WHERE CODIGOEMPRESA = 1 AND CHAVELCTOCTB = 11");
             Lancar(1, 13, 2, D(2026, 3, 13), 10, 20, 5, "33.00", "3.30");
             Exec("UPDATE OPCAOMOEDAFUNCIONAL SET DATAINICIAL = ? WHERE CODIGOEMPRESA = 1", {D(2026, 3, 13)});
             Lancar(1, 14, 2, D(2026, 3, 14), 10, 20, 5, "34.00", "3.40");
             // an update that changes nothing the balances read
             Exec("UPDATE LCTOCTB SET COMPLHIST = 'X' WHERE CODIGOEMPRESA = 1 AND CHAVELCTOCTB = 14");
         }},
        {"lados transferidos de conta, filial e data, valor alterado",
         [] {
             Lancar(1, 10, 1, D(2026, 3, 10), 10, 20, 5, "3.00");
             Exec("UPDATE LCTOCTB SET CONTACTBDEB = 30 WHERE CODIGOEMPRESA = 1 AND CONTACTBDEB = 10");
             Exec("UPDATE LCTOCTB SET CONTACTBCRED = 40, CODIGOESTAB = 1 WHERE CODIGOEMPRESA = 1 AND CHAVELCTOCTB = 2");
             Exec("UPDATE LCTOCTB SET DATALCTOCTB = ?, VALORLCTOMOEDA = 4 WHERE CODIGOEMPRESA = 1 AND CHAVELCTOCTB = 1",
                  {D(2026, 4, 2)});
             Exec("UPDATE LCTOCTB SET VALORLCTOCTB = 8.5, CODIGOHISTCTB = NULL WHERE CODIGOEMPRESA = 2");
             // moved back: the first key's rows stay, holding zero sums for the entry that left
             Exec("UPDATE LCTOCTB SET CONTACTBDEB = 10 WHERE CODIGOEMPRESA = 1 AND CHAVELCTOCTB = 10");
             Lancar(1, 11, 1, D(2026, 4, 2), 30, 20, 5, "1.00");
         }},
        {"excluídos: a chave sem fonte some, a que tem saldo inicial fica",
         [] {
             Exec("INSERT INTO IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO, "
                  "NATUREZASALDO, VALORSALDO, DATAHORAIMPLSALDOCTB) VALUES (1, 1, 0, 'LN', 10, ?, 1, 5, ?), "
                  "(1, 2, 220, 'LN', 20, ?, -1, 6, ?)",
                  {D(2026, 3, 10), QDateTime(QDate(2026, 1, 1), QTime(8, 0)), D(2026, 3, 10),
                   QDateTime(QDate(2026, 1, 1), QTime(8, 0))});
             Exec("DELETE FROM LCTOCTB");
             Lancar(2, 20, 1, D(2026, 2, 1), 10, kSem, kSem, "1.00", "1.00");
         }},
        {"inserido, alterado e excluído na mesma escrita; saldo inicial excluído depois",
         [] {
             Lancar(1, 10, 2, D(2026, 5, 5), 50, 60, 7, "10.00", "1.00");
             Exec("UPDATE LCTOCTB SET VALORLCTOCTB = 11 WHERE CODIGOEMPRESA = 1 AND CHAVELCTOCTB = 10");
             Exec("UPDATE LCTOCTB SET CONTACTBCRED = 61 WHERE CODIGOEMPRESA = 1 AND CHAVELCTOCTB = 10");
             Exec("DELETE FROM LCTOCTB WHERE CODIGOEMPRESA = 1 AND CHAVELCTOCTB = 10");
             Exec("INSERT INTO IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO, "
                  "NATUREZASALDO, VALORSALDO, DATAHORAIMPLSALDOCTB) VALUES (2, 1, 0, 'LN', 10, ?, 1, 5, ?)",
                  {D(2026, 2, 1), QDateTime(QDate(2026, 1, 1), QTime(8, 0))});
             Exec("DELETE FROM LCTOCTB WHERE CODIGOEMPRESA = 2");
             Exec("DELETE FROM IMPLSALDOCTB WHERE CODIGOEMPRESA = 2");
             Exec("UPDATE OPCAOMOEDAFUNCIONAL SET DATAFINAL = ? WHERE CODIGOEMPRESA = 1", {D(2026, 3, 31)});
             Exec("UPDATE LCTOCTB SET CONTACTBDEB = 11 WHERE CODIGOEMPRESA = 1 AND CHAVELCTOCTB = 2");
             Lancar(1, 11, 2, D(2026, 3, 10), 11, 20, 5, "2.00", "0.20");
         }},
        {"TRUNCATE dos saldos iniciais deriva os saldos de novo",
         [] {
             Lancar(1, 10, 1, D(2026, 3, 10), 10, 20, 5, "8.00");
             // PostgreSQL derives every balance from the entries after a TRUNCATE
             if (ConexaoHost().EhPostgreSQL())
                 Exec("TRUNCATE IMPLSALDOCTB");
             Lancar(1, 11, 1, D(2026, 3, 10), 10, 20, 5, "9.00");
         }},
    };
    using A = TnSaldosEmLote::Abrangencia;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Con().StartTransaction();
        c.passos();
        const Saldos linhaALinha = LerSaldos(Con());
        EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(Con()), 0);
        Con().RollBack();

        for (A abrangencia : {A::Insercoes, A::Alteracoes}) {
            SCOPED_TRACE(abrangencia == A::Insercoes ? "inserções listadas" : "alterações listadas");
            Con().StartTransaction();
            {
                TnSaldosEmLote lote(Con(), abrangencia);
                // SQLite keeps updates and deletes row by row
                ASSERT_EQ(lote.Ativo(), abrangencia == A::Insercoes || EhPG());
                if (!lote.Ativo()) {
                    Con().RollBack();
                    continue;
                }
                c.passos();
                EXPECT_GT(Pendentes(Con()), 0);
                lote.Aplicar();
                EXPECT_EQ(Pendentes(Con()), 0);
            }
            EXPECT_EQ(Modo(Con()), QString());
            EXPECT_EQ(LerSaldos(Con()), linhaALinha);
            EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(Con()), 0);
            Con().RollBack();
        }
    }
}

// SQLite lists a row per balance key, not per entry, and the list is added once it is large;
// PostgreSQL adds once, at the end.
TEST_F(SaldosEmLoteTest, ListaPorChave)
{
    Con().StartTransaction();
    TnSaldosEmLote lote(Con());
    for (int k = 0; k < 30; ++k)
        Lancar(1, 10 + k, 1, D(2026, 6, 1), 50, 60, 5, "1.00");
    EXPECT_EQ(Pendentes(Con()), EhPG() ? 30 : 2);
    EXPECT_FALSE(lote.Listados(TnSaldosEmLote::kEntradasEntreContagens));
    if (!EhPG()) {
        Exec("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < ?) "
             "INSERT INTO SALDOCTBPENDENTE (CODIGOEMPRESA, CONTACTB, DATALCTOCTB, CODIGOESTAB, TIPOLANCAMENTO, "
             "CODIGOHISTCTB, VALORDEB, VALORCRED) SELECT 1, 1000000 + I, '2026-06-02', 1, 'LN', 5, 1, 0 FROM N",
             {TnSaldosEmLote::kMaxPendentes});
        // looked at only every so many entries
        EXPECT_FALSE(lote.Listados(TnSaldosEmLote::kEntradasEntreContagens - 1));
        EXPECT_TRUE(lote.Listados(1));
        EXPECT_FALSE(lote.Listados(1));
        Exec("DELETE FROM SALDOCTBPENDENTE WHERE CONTACTB > 1000000");
    }
    lote.Aplicar();
    EXPECT_EQ(Pendentes(Con()), 0);
    EXPECT_EQ(LerSaldos(Con()).value(QStringLiteral("SALDOCTB|1|1|50|2026-06-01|LN")), QStringLiteral("30.00/0.00/"));
    Con().RollBack();
}

// The destructor applies what is still listed and restores the mode it found; a failure inside
// the mode leaves it off for what follows.
TEST_F(SaldosEmLoteTest, ModoNaoSobrevive)
{
    Con().StartTransaction();
    {
        TnSaldosEmLote fora(Con());
        {
            TnSaldosEmLote dentro(Con());
            Lancar(1, 10, 1, D(2026, 5, 1), 50, 60, 5, "1.00");
        }
        EXPECT_EQ(Pendentes(Con()), 0);
        EXPECT_EQ(Modo(Con()), QStringLiteral("1"));
    }
    EXPECT_EQ(Modo(Con()), QString());
    EXPECT_EQ(LerSaldos(Con()).value(QStringLiteral("SALDOCTB|1|1|50|2026-05-01|LN")), QStringLiteral("1.00/0.00/"));
    Con().Commit();

    // the caller rolls back after a statement refused inside the mode
    Con().StartTransaction();
    try {
        TnSaldosEmLote lote(Con());
        Lancar(1, 11, 1, D(2026, 5, 1), 50, 60, 5, "2.00");
        Lancar(1, 11, 1, D(2026, 5, 1), 50, 60, 5, "2.00");
        ADD_FAILURE() << "chave repetida aceita";
    } catch (const Exception&) {
        Con().RollBack();
    }
    EXPECT_FALSE(Con().EmTransacao());
    // the next entry keeps its balance row by row, at once
    Con().StartTransaction();
    EXPECT_EQ(Modo(Con()), QString());
    Lancar(1, 12, 1, D(2026, 5, 1), 50, 60, 5, "4.00");
    EXPECT_EQ(Pendentes(Con()), 0);
    EXPECT_EQ(LerSaldos(Con()).value(QStringLiteral("SALDOCTB|1|1|50|2026-05-01|LN")), QStringLiteral("5.00/0.00/"));
    Con().Commit();
    // outside a transaction the mode stays off
    TnSaldosEmLote semTransacao(Con());
    EXPECT_FALSE(semTransacao.Ativo());
}

// The posting service: a slice with a re-keyed row (and, on SQLite, a row the database refuses)
// leaves the balances the row-by-row upkeep gives the same entries.
class SaldosEmLoteServicoTest : public LctoCtbFixture
{
protected:
    void SetUp() override
    {
        LctoCtbFixture::SetUp();
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDMLctoGer")))
            Nutilform::nRegisterClass(TVornDMLctoGer::InfoClasse());
    }
    void TearDown() override
    {
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDMLctoGer"));
        LctoCtbFixture::TearDown();
    }
};

TEST_F(SaldosEmLoteServicoTest, LoteDoServicoIgualAoLinhaALinha)
{
    TnDMConexao& con = ConexaoHost();
    const qint64 proxima = Nutilsequence::ProximaChaveLctoCtb(1) + 1;
    // another user takes the key the service draws first
    Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, VALORLCTOCTB, DATAHORALCTOCTB, "
         "ORIGEMDADO, TIPOLANCAMENTO, CONTACTBDEB, CONTACTBCRED, COMPLHIST) values (1, ?, 1, ?, 1, ?, 2, 'LN', 3, 4, 'OUTRO')",
         {proxima, D(2026, 1, 15), QDateTime::currentDateTime()});
    // keys are drawn as the entries are posted: the first two take proxima and proxima + 1, the first
    // is re-keyed to proxima + 2 when written, the next three take proxima + 3 to + 5
    std::unique_ptr<FalhaInjetada> recusa;
    if (!EhPG())
        recusa = std::make_unique<FalhaInjetada>("LCTOCTB", "insert", proxima + 4);
    TnDMContabilizaContabil servico;
    TnTreeMessager arvore;
    servico.SetMsgExibir(true);
    servico.SetMsgTreeLista(&arvore);
    servico.SetMsgItem(arvore.MsgTree(ntmInformacao, QStringLiteral("arquivo.txt")));
    servico.SetUtilizaAutoIncrementar(false);
    servico.SetTamanhoLote(2);
    const char* valores[] = {"100.00", "20.50", "0.01", "7.25", "3.00"};
    TnClientDataSet& ds = servico.cdsLctoCtb;
    for (int i = 0; i < 5; ++i) {
        ds.Append();
        ds.FieldByName("CodigoEmpresa")->SetAsInteger(1);
        ds.FieldByName("ChaveLctoCtb")->SetAsLargeInt(i + 1);
        ds.FieldByName("CodigoEstab")->SetAsInteger(1);
        ds.FieldByName("CodigoLoteCtb")->SetAsInteger(0);
        ds.FieldByName("DataLctoCtb")->SetValue(D(2026, 1 + i % 2, 15));
        ds.FieldByName("ContaCtbDeb")->SetAsLargeInt(i % 2 ? 4 : 3);
        ds.FieldByName("ContaCtbCred")->SetAsLargeInt(i % 2 ? 3 : 4);
        if (i != 2)
            ds.FieldByName("CodigoHistCtb")->SetAsInteger(1);
        ds.FieldByName("ValorLctoCtb")->SetAsString(QString::fromLatin1(valores[i]));
        ds.Post();
    }
    con.StartTransaction();
    QString erro;
    try {
        servico.Contabilizar();
    } catch (const Exception& e) {
        erro = e.Message();
    }
    EXPECT_EQ(erro, EhPG() ? QString() : QStringLiteral("Problemas encontrados: 1"));
    EXPECT_EQ(servico.cdsLctoCtbErroPK.RecordCount(), 1);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCTOCTB")), EhPG() ? 6 : 5);
    EXPECT_EQ(Pendentes(con), 0);
    EXPECT_EQ(Modo(con), QString());
    const Saldos emLote = LerSaldos(con);
    // the same entries again, row by row
    Exec("create temp table LCTOCTB_COPIA as select * from LCTOCTB");
    Exec("delete from LCTOGER");
    Exec("delete from LCTOCTB");
    EXPECT_EQ(LerSaldos(con), Saldos());
    Exec("insert into LCTOCTB select * from LCTOCTB_COPIA");
    EXPECT_EQ(LerSaldos(con), emLote);
    con.RollBack();
    recusa.reset();
}

} // namespace
} // namespace LctoTeste
