// Redistribution of managerial entries by apportionment percentages: the lines of each side
// at the percentage of the entry value, the cents spread only when the percentages total 100,
// lines of the chosen origins on centres out of the apportionment removed, an account without
// apportionment, the account filter, the posting window, and a fault that leaves every line.
#include "ManutencaoLctoTeste.h"

#include "core/processing/VornDPRedistribuicaoLctoGer_U.h"
#include "core/processing/VornRRLctoCtbXLctoGer_U.h"
#include "host/framework/NRelatorio_U.h"

namespace {

using namespace ManutencaoLctoTeste;

const QString kRedistribuir = QStringLiteral("TVornDPRedistribuicaoLctoGer");
using Params = std::vector<std::pair<const char*, QString>>;

// The redistribution failing when it writes its third entry.
class RedistribuicaoComFalha : public TVornDPRedistribuicaoLctoGer
{
protected:
    void Gravar(qint64 chave, int natureza, const std::vector<TLinha>& linhas) override
    {
        if (natureza == 1 && ++m_lctos == 3)
            throw Exception(QStringLiteral("falha simulada"));
        TVornDPRedistribuicaoLctoGer::Gravar(chave, natureza, linhas);
    }
    int m_lctos = 0;
};

// Fixture: centres 110, 120, 130, 140 of company 1; account 101 apportioned by the test.
class Redistribuicao : public Manutencao
{
protected:
    void SetUp() override
    {
        Manutencao::SetUp();
        Registrar<TVornDPRedistribuicaoLctoGer>("TVornDPRedistribuicaoLctoGer");
        Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, CLASSIFCENTROCUSTO, DESCRCENTROCUSTO) "
             "values (1, 140, 2, '1.140', 'CC 140')");
    }
    void Rateio(qint64 conta, std::initializer_list<std::pair<qint64, const char*>> centros)
    {
        Exec("delete from RATCENTROCUSTO where CODIGOEMPRESA = 1 and CONTACTB = ?", {conta});
        for (const auto& [cc, p] : centros)
            Exec("insert into RATCENTROCUSTO (CODIGOEMPRESA, CONTACTB, CODIGOCENTROCUSTO, PERCRATEIO) values (1, ?, ?, ?)",
                 {conta, cc, Dec(p).ToVariant()});
    }
    QString Redistribuir(Params extra = {}, TVornDPRedistribuicaoLctoGer* dp = nullptr)
    {
        extra.insert(extra.begin(), {{"pCodigoEmpresa", "1"}, {"pDataInicial", "01/06/2026"}, {"pDataFinal", "30/06/2026"}});
        return Rodar<TVornDPRedistribuicaoLctoGer>(kRedistribuir, extra, nullptr, true, dp);
    }
    // "side/centre=value(origin)" of an entry's lines.
    QString Linhas(qint64 chave)
    {
        QStringList r;
        auto c = Con().ExecuteQuery(QStringLiteral("select NATURLCTOCTB, CODIGOCENTROCUSTO, VALORLCTOGER, ORIGEMDADO, CONTACTB, "
                                                   "DATALCTOCTB from LCTOGER where CODIGOEMPRESA = 1 and CHAVELCTOCTB = :k "
                                                   "order by NATURLCTOCTB desc, CODIGOCENTROCUSTO"),
                                    {{QStringLiteral("k"), chave}});
        while (c->Next())
            r << QStringLiteral("%1/%2=%3(%4)").arg(c->Value(0).toInt() > 0 ? "D" : "C", c->Value(1).toString(),
                                                   Decimal::FromVariant(c->Value(2)).ToString(2), c->Value(3).toString());
        return r.join(QLatin1Char(' '));
    }
};

// Values and cents: 33,33/33,33/33,34 % of 100,00 and of 10,00; 99,99 % leaves the lines as computed.
TEST_F(Redistribuicao, PercentuaisECentavos)
{
    const struct { const char* caso; const char* valor; std::initializer_list<std::pair<qint64, const char*>> rateio;
                   const char* linhas; } casos[] = {
        {"100 %", "100.00", {{110, "33.33"}, {120, "33.33"}, {130, "33.34"}}, "D/110=33.33(1) D/120=33.33(1) D/130=33.34(1)"},
        {"centavo no menor centro", "10.00", {{110, "33.33"}, {120, "33.33"}, {130, "33.34"}},
         "D/110=3.34(1) D/120=3.33(1) D/130=3.33(1)"},
        {"99,99 % sem ajuste", "100.00", {{110, "33.33"}, {120, "33.33"}, {130, "33.33"}},
         "D/110=33.33(1) D/120=33.33(1) D/130=33.33(1)"},
        {"um centro", "7.77", {{120, "100"}}, "D/120=7.77(1)"},
    };
    for (const auto& c : casos) {
        Exec("delete from LCTOGER");
        Exec("delete from LCTOCTB");
        Rateio(101, c.rateio);
        const qint64 l = Lancar({.valor = c.valor});
        Gerencial(l, 1, 110, "1.00", 0, 1);   // an old automatic line, overwritten
        ASSERT_EQ(Redistribuir(), QString()) << c.caso;
        EXPECT_EQ(Linhas(l), QString::fromLatin1(c.linhas)) << c.caso;
        // a second run changes nothing
        ASSERT_EQ(Redistribuir(), QString()) << c.caso;
        EXPECT_EQ(Linhas(l), QString::fromLatin1(c.linhas)) << c.caso;
    }
}

// Typed lines on a centre out of the apportionment stay with origin "1" and go with "2"; a typed
// line on an apportioned centre is overwritten and becomes automatic; an account without
// apportionment loses its lines of the chosen origins only; the account filter takes one side.
TEST_F(Redistribuicao, OrigensEContasSemRateio)
{
    Rateio(101, {{110, "60"}, {120, "40"}});
    const qint64 l = Lancar({.deb = 101, .cred = 3101, .valor = "50.00"});
    Gerencial(l, 1, 140, "5.00", 0, 2);    // typed, centre out of the apportionment
    Gerencial(l, 1, 120, "9.00", 0, 2);    // typed, apportioned centre
    Gerencial(l, -1, 110, "20.00", 0, 1);  // credit account 3101 has no apportionment
    Gerencial(l, -1, 130, "30.00", 0, 2);
    ASSERT_EQ(Redistribuir({{"pContaCtb", "3101"}}), QString());
    EXPECT_EQ(Linhas(l), "D/120=9.00(2) D/140=5.00(2) C/130=30.00(2)");
    ASSERT_EQ(Redistribuir(), QString());
    EXPECT_EQ(Linhas(l), "D/110=30.00(1) D/120=20.00(1) D/140=5.00(2) C/130=30.00(2)");
    ASSERT_EQ(Redistribuir({{"pOrigemDados", "1;2"}}), QString());
    EXPECT_EQ(Linhas(l), "D/110=30.00(1) D/120=20.00(1)");
}

// A fault at the third entry leaves every line as it was; a window that does not hold the period
// refuses the run before anything is read.
TEST_F(Redistribuicao, FalhaEJanela)
{
    Rateio(101, {{110, "50"}, {120, "50"}});
    QList<qint64> chaves;
    for (int i = 0; i < 4; ++i)
        chaves << Lancar({.valor = "10.00"});
    Gerencial(chaves[0], 1, 130, "10.00", 0, 1);
    auto todas = [&] {
        QStringList r;
        for (qint64 c : chaves)
            r << Linhas(c);
        return r.join(QLatin1Char('|'));
    };
    const QString antes = todas();
    RedistribuicaoComFalha falha;
    EXPECT_TRUE(Redistribuir({}, &falha).contains(QStringLiteral("falha simulada")));
    EXPECT_EQ(todas(), antes);

    Exec("insert into LIMITELCTOUSUARIO (CODIGOEMPRESA, CODIGOESTAB, CODIGOUSUARIO, DATAINICIAL, DATAFINAL) values (1, 0, 2, ?, ?)",
         {QDate(2026, 1, 1), QDate(2026, 6, 15)});
    Usuario(2, {});
    const QString recusa = Redistribuir();
    EXPECT_TRUE(recusa.contains(QStringLiteral("fora do período"))) << recusa.toStdString();
    EXPECT_EQ(todas(), antes);
    Exec("update LIMITELCTOUSUARIO set DATAFINAL = ?", {QDate(2026, 6, 30)});
    TVornDPRedistribuicaoLctoGer dp;
    ASSERT_EQ(Redistribuir({}, &dp), QString());
    EXPECT_EQ(todas(), QStringLiteral("D/110=5.00(1) D/120=5.00(1)|D/110=5.00(1) D/120=5.00(1)|D/110=5.00(1) D/120=5.00(1)|"
                                      "D/110=5.00(1) D/120=5.00(1)"));
    // the report's rows: each entry beside its lines
    EXPECT_EQ(dp.PegarRelatorios(), QStringList{QStringLiteral("VornRRLctoCtbXLctoGer")});
    dp.CarregarRelatorio();
    EXPECT_EQ(dp.nClientDataSet->RecordCount(), 8);
    // the layout's columns and group are fields of those rows
    VornRRLctoCtbXLctoGer::Registrar();
    const auto modelo = Nutilrelatorio::Modelo(QStringLiteral("VornRRLctoCtbXLctoGer"));
    ASSERT_TRUE(modelo);
    EXPECT_TRUE(dp.nClientDataSet->FindField(modelo->campoGrupo));
    for (const TnColunaRelatorio& c : modelo->colunas)
        EXPECT_TRUE(dp.nClientDataSet->FindField(c.campo)) << c.campo.toStdString();
    VornRRLctoCtbXLctoGer::Remover();
}

} // namespace
