// Manual transactions and the split of a transaction, driven through the tab's grid and its
// save action: marking rules (one origin and date, balanced), the totals, the rows listed,
// the keys and the light-green marks, refused parameters and a failing save that writes nothing.
#include "TransacoesManuaisTeste.h"

#include "core/processing/VornDPDividirTransCtbManu_U.h"
#include "core/processing/VornDPGerarTransCtbManu_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NForm_U.h"

#include <set>

using namespace TransacoesManuaisTeste;

namespace {

// Company 1, March 2026:
//   key day origin value   debit credit trans
//    1   5   FI    100,00  1001    -     -
//    2   5   FI    100,00    -   1002    -
//    3   5   FI    250,00  1001  1002    -     (double-sided)
//    4   6   FI    100,00    -   1002    -     (another date)
//    5   5   CP    100,00    -   1002    -     (another origin)
//    6   5   FI     99,99    -   1002    -
//    7   5   FI     40,00    -     -     -     (no accounts)
//    8   5   FI     10,00  1001    -    77
//    9   5   FI     10,00    -   1002   77
const std::vector<Lcto> kLctos = {
    {1, 5, "FI", "100.00", 1001, 0, 0}, {2, 5, "FI", "100.00", 0, 1002, 0}, {3, 5, "FI", "250.00", 1001, 1002, 0},
    {4, 6, "FI", "100.00", 0, 1002, 0}, {5, 5, "CP", "100.00", 0, 1002, 0}, {6, 5, "FI", "99.99", 0, 1002, 0},
    {7, 5, "FI", "40.00", 0, 0, 0},     {8, 5, "FI", "10.00", 1001, 0, 77}, {9, 5, "FI", "10.00", 0, 1002, 77},
};

const QString kOrigens = QStringLiteral("Não é permitido agrupar lançamentos de origens e/ou datas diferentes!");
const QString kDiferencas = QStringLiteral("Não é permitido agrupar lançamentos com diferenças entre débito / crédito!");

class TransCtbManu : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        Gravar(kLctos);
    }
    // Runs the process on its form; the grid of the tab.
    Nutilform::TnGrade* Abrir(TVornDPTransCtbManu& dm, const std::vector<std::pair<const char*, const char*>>& params)
    {
        for (const auto& [alias, valor] : params)
            dm.npqPowerParam.Param(QString::fromLatin1(alias)).SetValue(QString::fromLatin1(valor));
        Nutilform::TnForm* form = dm.CriarForm();
        ExecutarProcesso(dm, false);
        return form->Find<Nutilform::TnGrade>(QStringLiteral("nDBGrid"));
    }
    static int Linha(TVornDPTransCtbManu& dm, int chave)
    {
        TnClientDataSet& ds = *dm.nClientDataSet;
        return ds.Locate(QStringLiteral("ChaveLctoCtb"), chave) ? ds.RecNo() : 0;
    }
    static std::set<int> Chaves(TVornDPTransCtbManu& dm, bool soMarcadas = false)
    {
        std::set<int> r;
        TnClientDataSet& ds = *dm.nClientDataSet;
        for (ds.First(); !ds.Eof(); ds.Next())
            if (!soMarcadas || ds.FieldByName(QStringLiteral("Gerar"))->AsInteger() == 1)
                r.insert(int(ds.FieldByName(QStringLiteral("ChaveLctoCtb"))->AsLargeInt()));
        return r;
    }
    // "debit/credit/difference"
    static QString Totais(TVornDPTransCtbManu& dm)
    {
        TnClientDataSet& t = dm.cdsTotaliza;
        return QStringList{t.FieldByName(QStringLiteral("Debito"))->AsDecimal().ToString(2),
                           t.FieldByName(QStringLiteral("Credito"))->AsDecimal().ToString(2),
                           t.FieldByName(QStringLiteral("Total"))->AsDecimal().ToString(2)}
            .join(QLatin1Char('/'));
    }
    static void Salvar(TVornDPTransCtbManu& dm) { dm.Form()->FindAction(QStringLiteral("ActSalvarProcesso"))->Execute(); }

    const std::vector<std::pair<const char*, const char*>> kMarco = {
        {"pCodigoEmpresa", "1"}, {"pDataInicial", "01/03/2026"}, {"pDataFinal", "31/03/2026"}};
};

TEST_F(TransCtbManu, MarcarESalvarPorUmaTabelaDeCasos)
{
    struct Caso
    {
        const char* nome;
        std::vector<int> cliques;     // double clicks on the rows of these keys
        const char* totais;           // after the clicks
        std::set<int> marcadas;
        QStringList dialogos;         // shown by the clicks and the save
        bool salvar;
        std::set<int> numeradas;      // keys that share the new number
    };
    const std::vector<Caso> casos = {
        {"débito e crédito de 100,00 da mesma origem e data", {1, 2}, "100.00/100.00/0.00", {1, 2}, {}, true, {1, 2}},
        {"lançamento dobrado sozinho", {3}, "250.00/250.00/0.00", {3}, {}, true, {3}},
        {"outra data depois da primeira marca", {1, 4}, "100.00/0.00/-100.00", {1}, {kOrigens}, false, {}},
        {"outra origem depois da primeira marca", {1, 5}, "100.00/0.00/-100.00", {1}, {kOrigens}, false, {}},
        {"desmarcar tudo libera origem e data", {1, 1, 4}, "0.00/100.00/100.00", {4}, {}, false, {}},
        {"seleção desequilibrada recusada", {1, 6}, "100.00/99.99/-0.01", {1, 6}, {kDiferencas}, true, {}},
        {"lançamento sem contas em nenhum total", {7}, "0.00/0.00/0.00", {7}, {}, false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Gravar(kLctos);
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        SetDialogos(m_dialogos);
        TVornDPGerarTransCtbManu dm;
        Nutilform::TnGrade* grade = Abrir(dm, kMarco);
        ASSERT_TRUE(grade);
        for (int chave : c.cliques)
            grade->DuploClique(Linha(dm, chave));
        EXPECT_EQ(Totais(dm), QLatin1String(c.totais));
        EXPECT_EQ(Chaves(dm, true), c.marcadas);
        if (c.salvar)
            Salvar(dm);
        EXPECT_EQ(Dialogos(), c.dialogos);
        const qint64 nova = c.numeradas.empty() ? 0 : Transacao(*c.numeradas.begin());
        for (int chave = 1; chave <= 7; ++chave)
            EXPECT_EQ(Transacao(chave), c.numeradas.count(chave) ? nova : 0) << "chave " << chave;
        if (c.numeradas.empty())
            continue;
        EXPECT_GT(nova, 0);
        EXPECT_NE(nova, 77);
        // the saved rows leave the grid and a new selection starts
        for (int chave : c.numeradas)
            EXPECT_EQ(Linha(dm, chave), 0);
        EXPECT_EQ(Totais(dm), QStringLiteral("0.00/0.00/0.00"));
        EXPECT_TRUE(Chaves(dm, true).empty());
    }
}

TEST_F(TransCtbManu, ListaTextosTeclasEMarcaVerdeClara)
{
    TVornDPGerarTransCtbManu dm;
    Nutilform::TnGrade* grade = Abrir(dm, kMarco);
    ASSERT_TRUE(grade);
    // the entries without a transaction of the range, by origin
    EXPECT_EQ(Chaves(dm), (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    const int l3 = Linha(dm, 3);
    EXPECT_EQ(grade->Texto(l3, QStringLiteral("ContaCtbDeb")), QStringLiteral("1001 - CAIXA"));
    EXPECT_EQ(grade->Texto(l3, QStringLiteral("ContaCtbCred")), QStringLiteral("1002 - BANCO"));
    EXPECT_EQ(grade->Texto(Linha(dm, 7), QStringLiteral("ContaCtbDeb")), QString());
    EXPECT_EQ(grade->Texto(l3, QStringLiteral("ApelidoEstab")), QStringLiteral("F1"));
    EXPECT_EQ(grade->Texto(1, QStringLiteral("CodigoOrigLctoCtb")), QStringLiteral("CP"));
    EXPECT_FALSE(grade->ColunaEditavel(QStringLiteral("ValorLctoCtb")));
    EXPECT_TRUE(grade->ColunaEditavel(QStringLiteral("Gerar")));

    // Space, "S", "N" and Enter outside the mark column toggle; Enter on it walks the columns
    ASSERT_TRUE(grade->IrPara(l3));
    grade->SetCampoAtual(QStringLiteral("ValorLctoCtb"));
    const struct { int tecla; int shift; int gerar; const char* campo; } teclas[] = {
        {32, 0, 1, "ValorLctoCtb"}, {'S', 0, 0, "ValorLctoCtb"}, {'N', 0, 1, "ValorLctoCtb"},
        {13, 0, 0, "ValorLctoCtb"}, {13, 0, 1, "ValorLctoCtb"},
    };
    for (const auto& t : teclas) {
        EXPECT_TRUE(grade->Tecla(t.tecla, t.shift)) << t.tecla;
        EXPECT_EQ(dm.nClientDataSet->FieldByName(QStringLiteral("Gerar"))->AsInteger(), t.gerar) << t.tecla;
    }
    EXPECT_EQ(Totais(dm), QStringLiteral("250.00/250.00/0.00"));
    grade->SetCampoAtual(QStringLiteral("Gerar"));
    EXPECT_TRUE(grade->Tecla(13, 1));
    EXPECT_EQ(grade->CampoAtual(), QStringLiteral("CodigoOrigLctoCtb"));
    EXPECT_EQ(dm.nClientDataSet->FieldByName(QStringLiteral("Gerar"))->AsInteger(), 1);
    // typing "Não" over the mark counts as unmarking, typing "Sim" twice counts once
    EXPECT_TRUE(grade->Digitar(l3, QStringLiteral("Gerar"), QStringLiteral("Não")));
    EXPECT_TRUE(grade->Digitar(l3, QStringLiteral("Gerar"), QStringLiteral("Sim")));
    EXPECT_TRUE(grade->Digitar(l3, QStringLiteral("Gerar"), QStringLiteral("Sim")));
    EXPECT_EQ(Totais(dm), QStringLiteral("250.00/250.00/0.00"));

    EXPECT_EQ(grade->EstiloCelula(l3, QStringLiteral("ValorLctoCtb")).corFundo, Nutilestilo::clVerdeClaro);
    EXPECT_EQ(grade->EstiloCelula(Linha(dm, 1), QStringLiteral("ValorLctoCtb")).corFundo, -1);
    EXPECT_TRUE(dm.TeveAlteracao());
    // Cancelar drops the marks and lists the entries again
    dm.Form()->FindAction(QStringLiteral("ActCancelarProcesso"))->Execute();
    EXPECT_TRUE(Chaves(dm, true).empty());
    EXPECT_EQ(Totais(dm), QStringLiteral("0.00/0.00/0.00"));
    EXPECT_EQ(Chaves(dm).size(), 7u);
}

TEST_F(TransCtbManu, DividirListaUmaTransacaoEDaNovoNumeroAParteMarcada)
{
    TVornDPDividirTransCtbManu vazia;
    Abrir(vazia, {{"pCodigoEmpresa", "1"}, {"pTransCtb", "555"}});
    EXPECT_TRUE(Chaves(vazia).empty());

    TVornDPDividirTransCtbManu dm;
    Nutilform::TnGrade* grade = Abrir(dm, {{"pCodigoEmpresa", "1"}, {"pTransCtb", "77"}});
    EXPECT_EQ(Chaves(dm), (std::set<int>{8, 9}));
    EXPECT_EQ(dm.Form()->Find<Nutilform::TnTabSheet>(QStringLiteral("tsLancamentos"))->Caption(),
              QStringLiteral("Dividir Transação"));
    grade->DuploClique(Linha(dm, 8));
    grade->DuploClique(Linha(dm, 9));
    Salvar(dm);
    EXPECT_EQ(Transacao(8), Transacao(9));
    EXPECT_NE(Transacao(8), 77);
    EXPECT_TRUE(Chaves(dm).empty());
}

TEST_F(TransCtbManu, FalhaAoSalvarNaoGravaNenhumaLinha)
{
    FalharGravacaoDaChave(2);
    TVornDPGerarTransCtbManu dm;
    Nutilform::TnGrade* grade = Abrir(dm, kMarco);
    grade->DuploClique(Linha(dm, 1));
    grade->DuploClique(Linha(dm, 2));
    try {
        Salvar(dm);
        ADD_FAILURE() << "the save should fail";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Problemas ao salvar transação!"));
    }
    EXPECT_EQ(Transacao(1), 0);
    EXPECT_EQ(Transacao(2), 0);
    // nothing was written: the grid keeps the rows, their marks and totals
    EXPECT_EQ(Chaves(dm, true), (std::set<int>{1, 2}));
    EXPECT_EQ(Chaves(dm).size(), 7u);
    EXPECT_EQ(Totais(dm), QStringLiteral("100.00/100.00/0.00"));
}

TEST_F(TransCtbManu, ParametrosInvalidosRecusados)
{
    struct Caso { bool dividir; const char* empresa; const char* outro; const char* valor; const char* recusado; };
    const Caso casos[] = {
        {false, "x", "pDataInicial", "01/03/2026", "pCodigoEmpresa"},
        {false, "1", "pDataInicial", "32/13/2026", "pDataInicial"},
        {true, "x", "pTransCtb", "77", "pCodigoEmpresa"},
        {true, "1", "pTransCtb", "abc", "pTransCtb"},
    };
    for (const Caso& c : casos) {
        std::unique_ptr<TVornDPTransCtbManu> dm;
        if (c.dividir)
            dm = std::make_unique<TVornDPDividirTransCtbManu>();
        else
            dm = std::make_unique<TVornDPGerarTransCtbManu>();
        if (TnParam* final_ = dm->npqPowerParam.VerificaParametro(QStringLiteral("pDataFinal")))
            final_->SetValue(QStringLiteral("31/03/2026"));
        dm->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QString::fromLatin1(c.empresa));
        dm->npqPowerParam.Param(QString::fromLatin1(c.outro)).SetValue(QString::fromLatin1(c.valor));
        try {
            dm->ValidarDado();
            ADD_FAILURE() << c.recusado;
        } catch (const EnParam& e) {
            EXPECT_EQ(e.Parametro(), QLatin1String(c.recusado));
        }
    }
}

} // namespace
