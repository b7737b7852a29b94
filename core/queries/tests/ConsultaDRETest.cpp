// Income statement over a statement-balance producer and a levels listing of the test's own,
// registered under the real class names: the displayed sign, the comparative merge, synthetic
// lines only, the balance type of IFRS and other companies, the levels, the closing warning,
// a failing company and a failing levels listing, the bands. Both engines.
#include "BancoProdutoTeste.h"

#include "core/queries/VornDPConsultaDRE_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/data/Field_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NDicionarioDataSet_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

// Texts in failure messages.
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using ProdutoTeste::Exec;

// One row of the producer's "cdsDRE": a statement line (kind 1) or an account of a line (2).
struct Linha
{
    int tipo;
    const char* classifDRE;
    const char* classifConta;
    qint64 conta;
    const char* descr;
    int natureza;
    const char* saldo;
    const char* agrupador = nullptr;
};

// The statement-balance producer: publishes "cdsDRE" with the statement-balance columns, from the
// rows of "company|ddMMyyyy" (the period's start), and records what it was asked.
class ProdutorDRE : public TnDMPowerParam
{
public:
    static inline std::map<QString, std::vector<Linha>> linhas;
    static inline QStringList pedidos;   // "company start end balance-type origin"
    static inline QString falhar;        // a company whose run raises

    ProdutorDRE()
    {
        using T = TnTipoParam;
        for (const char* a : {"pCodigoEmpresa", "pCodigoEstabInclusion", "pReferReport", "pTipoProcesso", "pFiltroOrigemLcto",
                              "pCodigoIdioma", "pCodigoMoeda", "pTipoSaldoCtb"})
            npqPowerParam.Add({TnDefParam(a, "", T::Texto)});
        npqPowerParam.Add({TnDefParam("pDataInicial", "", T::Data), TnDefParam("pDataFinal", "", T::Data)});
        struct C { const char* n; TFieldType t; int s; };
        for (const C& c : {C{"CODIGOEMPRESA", ftInteger, 0}, {"CODIGODRE", ftInteger, 0}, {"TIPOCLASSIFDRE", ftSmallint, 0},
                           {"CLASSIFCONTADRE", ftString, 30}, {"ORIGEMCONTA", ftSmallint, 0}, {"CONTADRE", ftFloat, 0},
                           {"TIPOCONTADRE", ftSmallint, 0}, {"FORMULACONTADRE", ftString, 4000}, {"DESCRCONTADRE", ftString, 100},
                           {"IMPRIMIRCONTADRE", ftSmallint, 0}, {"CALCULARCONTADRE", ftSmallint, 0},
                           {"IMPCONTADREREGIME", ftSmallint, 0}, {"TIPOSALDOCONTACTB", ftSmallint, 0},
                           {"NATUREZACONTADRE", ftSmallint, 0}, {"SALDOATUAL", ftFMTBcd, 2}, {"MOVIMENTO", ftFixedChar, 1},
                           {"CLASSIFCONTA", ftString, 30}, {"CONTASPEDSUBTOTAL", ftString, 30}, {"CLASSIFDESCRICAO", ftString, 140},
                           {"nivel", ftFixedChar, 1}, {"NIVELCONTASUPERIOR", ftFixedChar, 1}, {"CLASSIFCONTAPAI", ftFixedChar, 1},
                           {"DESCRICAOAGRUPADOR", ftString, 100}})
            c.t == ftFMTBcd ? cdsDRE->AddField(QLatin1String(c.n), c.t, 2, false, 14) : cdsDRE->AddField(QLatin1String(c.n), c.t, c.s);
        cdsDRE->CreateDataSet();
        cdsDRE->SetLogChanges(false);
        npqPowerParam.SetObjeto<TnClientDataSetMem>(QStringLiteral("cdsDRE"), cdsDRE);
    }
    void Executar() override
    {
        TnDMPowerParam::Executar();
        auto p = [this](const char* a) { return npqPowerParam.Param(QLatin1String(a)).GetAsString(); };
        pedidos << QStringList{p("pCodigoEmpresa"), p("pDataInicial"), p("pDataFinal"), p("pTipoSaldoCtb"), p("pFiltroOrigemLcto")}
                       .join(u' ');
        if (p("pCodigoEmpresa") == falhar)
            throw Exception(QStringLiteral("Empresa não possuí código de Demonstrações Contábeis vinculado no campo DRE da "
                                           "configuração do plano específico. Favor Verifique."));
        const QString chave = p("pCodigoEmpresa") + u'|'
                              + npqPowerParam.Param(QStringLiteral("pDataInicial")).GetAsDate().toString(QStringLiteral("ddMMyyyy"));
        for (const Linha& l : linhas[chave]) {
            cdsDRE->Append();
            auto set = [&](const char* campo, const QVariant& v) { cdsDRE->FieldByName(QLatin1String(campo))->SetValue(v); };
            set("CODIGOEMPRESA", p("pCodigoEmpresa").toInt());
            set("CODIGODRE", 7);
            set("TIPOCLASSIFDRE", l.tipo);
            set("CLASSIFCONTADRE", QLatin1String(l.classifDRE));
            set("ORIGEMCONTA", l.tipo);
            set("CONTADRE", double(l.conta));
            set("TIPOCONTADRE", 1);
            set("DESCRCONTADRE", QString::fromUtf8(l.descr));
            set("IMPRIMIRCONTADRE", 1);
            set("CALCULARCONTADRE", 1);
            set("IMPCONTADREREGIME", 1);
            set("TIPOSALDOCONTACTB", 5);
            set("NATUREZACONTADRE", l.natureza);
            cdsDRE->FieldByName(QStringLiteral("SALDOATUAL"))->SetAsDecimal(Decimal::FromText(QString::fromLatin1(l.saldo)));
            set("MOVIMENTO", QStringLiteral("1"));
            set("CLASSIFCONTA", QLatin1String(l.classifConta));
            for (const char* zero : {"nivel", "NIVELCONTASUPERIOR", "CLASSIFCONTAPAI"})
                set(zero, QStringLiteral("0"));
            set("DESCRICAOAGRUPADOR", l.agrupador ? QVariant(QString::fromUtf8(l.agrupador)) : QVariant());
            cdsDRE->Post();
        }
    }
    std::shared_ptr<TnClientDataSetMem> cdsDRE = std::make_shared<TnClientDataSetMem>(QStringLiteral("cdsDRE"));
};

// The levels listing: one row per statement line given, or a failure.
class NiveisDRE : public TnDMPowerParam
{
public:
    struct Nivel { qint64 linha; const char* sa; int nivel; const char* superior; const char* pai; };
    static inline std::vector<Nivel> niveis;
    static inline bool falhar = false;
    static inline QStringList planos;   // pCodigoDRE of each run

    NiveisDRE()
    {
        CaptionProcesso = QStringLiteral("Estrutura DRE");
        npqPowerParam.Add({TnDefParam("pCodigoDRE", "", TnTipoParam::Texto)});
        nClientDataSet->AddField(QStringLiteral("CONTACTB"), ftFloat);
        nClientDataSet->AddField(QStringLiteral("TIPOCLASSIFDRE"), ftString, 3);
        nClientDataSet->AddField(QStringLiteral("NIVEL"), ftInteger);
        nClientDataSet->AddField(QStringLiteral("NIVELCONTASUPERIOR"), ftString, 50);
        nClientDataSet->AddField(QStringLiteral("CLASSIFCONTAPAI"), ftString, 50);
        nClientDataSet->CreateDataSet();
    }
    void Executar() override
    {
        TnDMPowerParam::Executar();
        planos << npqPowerParam.Param(QStringLiteral("pCodigoDRE")).GetAsString();
        if (falhar)
            throw Exception(QStringLiteral("plano ilegível"));
        for (const Nivel& n : niveis) {
            nClientDataSet->Append();
            nClientDataSet->FieldByName(QStringLiteral("CONTACTB"))->SetAsFloat(double(n.linha));
            nClientDataSet->FieldByName(QStringLiteral("TIPOCLASSIFDRE"))->SetAsString(QLatin1String(n.sa));
            nClientDataSet->FieldByName(QStringLiteral("NIVEL"))->SetAsInteger(n.nivel);
            nClientDataSet->FieldByName(QStringLiteral("NIVELCONTASUPERIOR"))->SetAsString(QLatin1String(n.superior));
            nClientDataSet->FieldByName(QStringLiteral("CLASSIFCONTAPAI"))->SetAsString(QLatin1String(n.pai));
            nClientDataSet->Post();
        }
    }
};

using Params = std::vector<std::pair<const char*, QString>>;

// Company 1, year 2026 (and 2025 as the comparative year):
//  "1"   S  1   RECEITAS   credit 1000      "1.001" A 311 VENDAS  credit 1000
//  "2"   S  2   DESPESAS   debit   400      "2.001" A 1   ALUGUEL debit   400 (account 1: also a line number)
//  "3"   S  3   RESULTADO  credit  600
class ConsultaDRE : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        for (const auto& [classe, info] :
             {std::pair{QStringLiteral("TVornDPGerarSaldoDRECtb"),
                        Nutilform::ClassInfoDe<ProdutorDRE>(QStringLiteral("TVornDPGerarSaldoDRECtb"), Nutilform::TnTipoClasse::Processo)},
              std::pair{TVornDPConsultaDRE::kClasseNiveis,
                        Nutilform::ClassInfoDe<NiveisDRE>(TVornDPConsultaDRE::kClasseNiveis, Nutilform::TnTipoClasse::Processo)},
              std::pair{TVornDPConsultaDRE::kClasse, TVornDPConsultaDRE::InfoClasse()}}) {
            Nutilform::nUnRegisterClass(classe);
            Nutilform::nRegisterClass(info);
        }
        for (int e : {1, 2})
            VornTestKit::SemearEmpresa(Con(), e);
        ControleOpcaoIFRS().LimparChave();
        ProdutorDRE::linhas = {{QStringLiteral("1|01012026"), kAno}};
        ProdutorDRE::pedidos.clear();
        ProdutorDRE::falhar.clear();
        NiveisDRE::niveis = {{1, "S", 1, "0", ""}, {2, "S", 1, "0", ""}, {3, "S", 1, "0", ""}};
        NiveisDRE::falhar = false;
        NiveisDRE::planos.clear();
    }
    void TearDown() override
    {
        Nutilform::DestruirTodosDM();
        for (const QString& c : {QStringLiteral("TVornDPGerarSaldoDRECtb"), TVornDPConsultaDRE::kClasseNiveis})
            Nutilform::nUnRegisterClass(c);
        ControleOpcaoIFRS().LimparChave();
        BancoProduto::TearDown();
    }

    static inline const std::vector<Linha> kAno = {
        {1, "1", "1", 1, "RECEITAS", -1, "1000"}, {2, "1.001", "3.1.01", 311, "VENDAS", -1, "1000"},
        {1, "2", "2", 2, "DESPESAS", 1, "400"},   {2, "2.001", "4.1.01", 1, "ALUGUEL", 1, "400"},
        {1, "3", "3", 3, "RESULTADO", -1, "600"},
    };

    std::unique_ptr<TVornDPConsultaDRE> Rodar(const Params& params = {})
    {
        std::unique_ptr<TVornDPConsultaDRE> dp(Nutilform::CriarDMNovo<TVornDPConsultaDRE>(TVornDPConsultaDRE::kClasse));
        TnpqPowerParam& p = dp->npqPowerParam;
        p.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        p.Param(QStringLiteral("pDataInicial")).SetValue(QStringLiteral("01/01/2026"));
        p.Param(QStringLiteral("pDataFinal")).SetValue(QStringLiteral("31/12/2026"));
        for (const auto& [a, v] : params)
            p.Param(QLatin1String(a)).SetValue(v);
        ExecutarProcesso(*dp, false);
        return dp;
    }
    static TnClientDataSet& Cds(TVornDPConsultaDRE& dp, const char* empresa = "1")
    {
        auto* lst = dp.npqPowerParam.Objeto<TnDicionarioDataSet>(QStringLiteral("LstCds"));
        EXPECT_NE(lst, nullptr);
        return lst->Item(QLatin1String(empresa));
    }
    // "classif S/A account |description| period comparative" per row.
    static QStringList Linhas(TnClientDataSet& ds)
    {
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList l;
            for (const char* c : {"CLASSIFCONTADRE", "TIPOCLASSIFDREAS", "CONTADRE"})
                l << ds.FieldByName(QLatin1String(c))->AsString();
            l << u'|' + ds.FieldByName(QStringLiteral("DESCRCONTADRE"))->AsString() + u'|';
            for (const char* c : {"SALDOATUAL", "SALDOANTERIOR"})
                l << ds.FieldByName(QLatin1String(c))->AsDecimal().ToString(2);
            r << l.join(u' ');
        }
        return r;
    }
    // "level superior parent" per row.
    static QStringList Niveis(TnClientDataSet& ds)
    {
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.FieldByName(QStringLiteral("CLASSIFCONTADRE"))->AsString() + u' '
                     + ds.FieldByName(QStringLiteral("NIVEL"))->AsString() + u' '
                     + ds.FieldByName(QStringLiteral("NIVELCONTASUPERIOR"))->AsString() + u' '
                     + ds.FieldByName(QStringLiteral("CLASSIFCONTAPAI"))->AsString();
        return r;
    }
    static QStringList Mensagens(TVornDPConsultaDRE& dp)
    {
        QStringList r;
        for (const auto& n : dp.Tree().Nos())
            r << QString::number(n.tipo) + u' ' + n.texto;
        return r;
    }
    static QStringList Folhas(TnClientDataSet& ds)
    {
        QStringList r;
        for (const TnGridBand* b : Nutilgrid::GridBands(ds).Todas())
            r << (b->Folha() ? b->Field() : b->Name + u'=' + b->Caption);
        return r;
    }
    void Zeramento(int empresa, const QDate& data)
    {
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, CONTACTBDEB, "
             "CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) "
             "values (?, ?, 1, ?, 'LN', 311, 999, 10, ?, 2, 'ZZ')",
             {empresa, Nutilsequence::ProximaChaveLctoCtb(Con(), empresa), data, QDateTime(data, QTime(8, 0))});
    }
};

TEST_F(ConsultaDRE, SinalExibidoPelaNatureza)
{
    struct Caso { const char* classif; int natureza; const char* saldo; const char* exibido; };
    const Caso casos[] = {{"1", 1, "0", "0.00"},      {"2", 1, "100", "-100.00"}, {"3", -1, "-100", "-100.00"},
                          {"4", -1, "100", "100.00"}, {"5", 1, "-100", "100.00"}, {"6", -1, "0", "0.00"},
                          {"7", 0, "-100", "100.00"}};
    std::vector<Linha> linhas;
    for (const Caso& c : casos)
        linhas.push_back({1, c.classif, c.classif, QByteArray(c.classif).toLongLong(), "LINHA", c.natureza, c.saldo});
    ProdutorDRE::linhas = {{QStringLiteral("1|01012026"), linhas}};
    auto dp = Rodar();
    TnClientDataSet& ds = Cds(*dp);
    ASSERT_EQ(ds.RecordCount(), int(std::size(casos)));
    ds.First();
    for (const Caso& c : casos) {
        EXPECT_EQ(ds.FieldByName(QStringLiteral("SALDOATUAL"))->AsDecimal().ToString(2), QLatin1String(c.exibido))
            << c.natureza << " " << c.saldo;
        ds.Next();
    }
}

TEST_F(ConsultaDRE, AnoComLinhasEContasEmOrdem)
{
    auto dp = Rodar();
    TnClientDataSet& ds = Cds(*dp);
    EXPECT_EQ(ds.Name, QStringLiteral("Cds1"));
    EXPECT_EQ(Linhas(ds), (QStringList{"1 S 1 |RECEITAS| 1000.00 0.00", "1.001 A 311 |VENDAS| 1000.00 0.00",
                                       "2 S 2 |DESPESAS| -400.00 0.00", "2.001 A 1 |ALUGUEL| -400.00 0.00",
                                       "3 S 3 |RESULTADO| 600.00 0.00"}));
    // closing entries left out, the statement's balance type, the plan's levels
    EXPECT_EQ(ProdutorDRE::pedidos, QStringList{"1 01/01/2026 31/12/2026 0 ZZ"});
    EXPECT_EQ(NiveisDRE::planos, QStringList{"7"});
    EXPECT_EQ(ds.FieldByName(QStringLiteral("SALDOATUAL"))->DisplayLabel, QStringLiteral("Período de 01/01/2026 a 31/12/2026"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("SALDOATUAL"))->DisplayFormat, QStringLiteral("#,##0.00;(#,##0.00);#,##0.00"));
    for (const char* oculto : {"CODIGOEMPRESA", "CODIGODRE", "CLASSIFCONTA", "TIPOCONTADRE"})
        EXPECT_FALSE(ds.FieldByName(QLatin1String(oculto))->Visible) << oculto;
    // one-level rows highlighted
    ds.First();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("STYLE"))->AsInteger(), 1);
    ds.Next();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("STYLE"))->AsInteger(), 3);
    EXPECT_EQ(Nutilestilo::EstiloNaLinha(ds, 1).corFundo, Nutilestilo::clVerdeClaro);
    EXPECT_TRUE(Nutilestilo::EstiloNaLinha(ds, 2).Vazio());
}

TEST_F(ConsultaDRE, PeriodoComparativoNasMesmasLinhas)
{
    ProdutorDRE::linhas[QStringLiteral("1|01012026")].push_back({1, "5", "5", 5, "OUTRAS", -1, "30", "AGRUPADO"});
    ProdutorDRE::linhas[QStringLiteral("1|01012025")] = {
        {1, "1", "1", 1, "RECEITAS", -1, "800"}, {1, "4", "4", 4, "SO NO ANTERIOR", -1, "50"},
        {1, "5", "5", 5, "OUTRAS", -1, "20", "AGRUPADO"}};
    auto dp = Rodar({{"pIncluirPeriodoAnterior", "1"}, {"pDataInicialPeriodoAnterior", "01/01/2025"},
                     {"pDataFinalPeriodoAnterior", "31/12/2025"}});
    TnClientDataSet& ds = Cds(*dp);
    EXPECT_EQ(Linhas(ds), (QStringList{"1 S 1 |RECEITAS| 1000.00 800.00", "1.001 A 311 |VENDAS| 1000.00 0.00",
                                       "2 S 2 |DESPESAS| -400.00 0.00", "2.001 A 1 |ALUGUEL| -400.00 0.00",
                                       "3 S 3 |RESULTADO| 600.00 0.00", "4 S 4 |SO NO ANTERIOR| 0.00 50.00",
                                       "5 S 5 |AGRUPADO| 30.00 20.00"}));
    EXPECT_EQ(ProdutorDRE::pedidos, (QStringList{"1 01/01/2026 31/12/2026 0 ZZ", "1 01/01/2025 31/12/2025 0 ZZ"}));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("SALDOANTERIOR"))->DisplayLabel, QStringLiteral("Período de 01/01/2025 a 31/12/2025"));
    EXPECT_EQ(Folhas(ds).filter(QStringLiteral("SALDO")), (QStringList{"SALDOANTERIOR", "SALDOATUAL"}));
}

TEST_F(ConsultaDRE, SomenteSinteticasSemContasNemBandaSA)
{
    auto dp = Rodar({{"pGerarSomenteContasSinteticas", "1"}});
    TnClientDataSet& ds = Cds(*dp);
    EXPECT_EQ(Linhas(ds), (QStringList{"1 S 1 |RECEITAS| 1000.00 0.00", "2 S 2 |DESPESAS| -400.00 0.00",
                                       "3 S 3 |RESULTADO| 600.00 0.00"}));
    EXPECT_FALSE(Folhas(ds).contains(QStringLiteral("TIPOCLASSIFDREAS")));
    EXPECT_TRUE(Folhas(Cds(*Rodar())).contains(QStringLiteral("TIPOCLASSIFDREAS")));
}

TEST_F(ConsultaDRE, TipoDeSaldoSoParaOptanteIFRS)
{
    Exec("insert into OPCAOIFRS (CODIGOEMPRESA, DATAOPCAO) values (2, ?)", {QDate(2020, 1, 1)});
    ProdutorDRE::linhas[QStringLiteral("2|01012026")] = kAno;
    Rodar({{"pCodigoEmpresa", "1;2"}, {"pTipoSaldo", "1"}});
    Rodar({{"pCodigoEmpresa", "1"}, {"pTipoSaldo", "1"}});
    Rodar({{"pCodigoEmpresa", "2"}, {"pTipoSaldo", "0"}});
    EXPECT_EQ(ProdutorDRE::pedidos, (QStringList{"1 01/01/2026 31/12/2026 0 ZZ", "2 01/01/2026 31/12/2026 1 ZZ",
                                                 "1 01/01/2026 31/12/2026 0 ZZ", "2 01/01/2026 31/12/2026 0 ZZ"}));
}

TEST_F(ConsultaDRE, NiveisDasLinhasEDasContas)
{
    // an account before any line; line 2's level row is "A" in the plan, account 1 is not line 1
    ProdutorDRE::linhas[QStringLiteral("1|01012026")].insert(ProdutorDRE::linhas[QStringLiteral("1|01012026")].begin(),
                                                              {2, "0.001", "9.9", 99, "SOLTA", 1, "5"});
    NiveisDRE::niveis = {{1, "S", 1, "0", ""}, {2, "S", 2, "1", "1"}, {3, "S", 1, "0", ""}, {311, "S", 7, "7", "X"}};
    auto dp = Rodar({{"pGerarNiveisContas", "1"}});
    TnClientDataSet& ds = Cds(*dp);
    EXPECT_EQ(Niveis(ds), (QStringList{"0.001 1 0 ", "1 1 0 ", "1.001 2 1 1", "2 2 1 1", "2.001 3 2 2", "3 1 0 "}));
    const QStringList folhas = Folhas(ds);
    EXPECT_LT(folhas.indexOf(QStringLiteral("CLASSIFCONTADRE")), folhas.indexOf(QStringLiteral("NIVEL")));
    EXPECT_LT(folhas.indexOf(QStringLiteral("NIVELCONTASUPERIOR")), folhas.indexOf(QStringLiteral("DESCRCONTADRE")));
    EXPECT_FALSE(Folhas(Cds(*Rodar())).contains(QStringLiteral("NIVEL")));
}

TEST_F(ConsultaDRE, FalhaDosNiveisInformadaEDemonstracaoMostrada)
{
    NiveisDRE::falhar = true;
    auto dp = Rodar();
    EXPECT_EQ(Mensagens(*dp).filter(QStringLiteral("Níveis")),
              QStringList{"0 Encontrado Problema a Consultar os Níveis da DRE: plano ilegível"});
    EXPECT_EQ(Cds(*dp).RecordCount(), 5);
    EXPECT_FALSE(Nutilgrid::GridBands(Cds(*dp)).Vazia());
}

TEST_F(ConsultaDRE, AvisoDeZeramentoEEmpresaComFalha)
{
    Zeramento(1, QDate(2026, 12, 31));
    Zeramento(2, QDate(2025, 12, 31));   // outside the period
    ProdutorDRE::linhas[QStringLiteral("2|01012026")] = kAno;
    auto dp = Rodar({{"pCodigoEmpresa", "1;2"}});
    EXPECT_EQ(Mensagens(*dp), QStringList{"1 Atenção! Não foi realizado o zeramento dos saldos no período informado para "
                                          "Empresa: 2 - EMPRESA TESTE 2"});
    // the closing of branch 1 does not count for branch 2
    dp = Rodar({{"pCodigoEstab", "2"}});
    EXPECT_EQ(Mensagens(*dp).size(), 1);

    ProdutorDRE::falhar = QStringLiteral("1");
    dp = Rodar({{"pCodigoEmpresa", "1;2"}});
    const QStringList m = Mensagens(*dp);
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0], QStringLiteral("0 Encontrado Problema a Executar a Consulta: Empresa não possuí código de Demonstrações "
                                   "Contábeis vinculado no campo DRE da configuração do plano específico. Favor Verifique."));
    EXPECT_TRUE(m[1].startsWith(QStringLiteral("1 Atenção!")));
    EXPECT_EQ(Cds(*dp, "1").RecordCount(), 0);
    EXPECT_EQ(Cds(*dp, "2").RecordCount(), 5);
    EXPECT_NE(Cds(*dp, "1").FindField(QStringLiteral("SALDOATUAL")), nullptr);
}

TEST_F(ConsultaDRE, BandasDoCabecalho)
{
    auto dp = Rodar({{"pIncluirPeriodoAnterior", "1"}, {"pDataInicialPeriodoAnterior", "01/01/2025"},
                     {"pDataFinalPeriodoAnterior", "31/12/2025"}});
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(Folhas(Cds(*dp)), (QStringList{"Empresa=1 - EMPRESA TESTE 1", "Demonstracao=Demonstração Resultado Exercício",
                                             "TIPOCLASSIFDREAS", "CONTADRE", "CLASSIFCONTADRE", "DESCRCONTADRE",
                                             "Emissao=Emissão: " + hoje, "Periodo=Período: 01/01/2026 a 31/12/2026",
                                             "Usuario=", "SALDOANTERIOR", "SALDOATUAL"}));
    EXPECT_EQ(Nutilgrid::GridBands(Cds(*dp)).Find(QStringLiteral("Periodo"))->Alinhamento, alDireita);
}

} // namespace
