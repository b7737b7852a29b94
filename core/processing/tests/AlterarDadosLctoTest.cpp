// Change of entry data company by company and branch by branch: a node and a window check per
// pair, a refused new date (window, closed batch, fiscal year) leaving the pair untouched, the
// dictionary checks of a history replacement, folding into history zero, a complement search
// taken literally, entries of other modules spared without the right, and the managerial and
// activity lines and the stored balances after a date change.
#include "ManutencaoLctoTeste.h"

#include "core/processing/VornAlterarHistoricoLctoCtb_U.h"
#include "core/processing/VornDPAlterarDadosLCTOCTB_U.h"
#include "host/data/Nutildicionario_U.h"

namespace {

using namespace ManutencaoLctoTeste;

const QString kAlterar = QStringLiteral("TVornDPAlterarDadosLCTOCTB");
using Params = std::vector<std::pair<const char*, QString>>;

// Fixture: company 1, branches 1 and 2; histories 1 "ZERAMENTO", 2 "VENDA [DICNUMERO] EM [DICDATA]",
// 3 "VENDA [DICNUMERO]", 4 "PAGO [DICNUMERO] EM [DICTEXTO]", 5 "PAGO [DICDATA] EM [DICDATA]".
class AlterarDados : public Manutencao
{
protected:
    void SetUp() override
    {
        Manutencao::SetUp();
        Registrar<TVornDPAlterarDadosLCTOCTB>("TVornDPAlterarDadosLCTOCTB");
        Nutildicionario::Registrar({.Nome = QStringLiteral("DICNUMERO"), .Tipo = ftInteger});
        Nutildicionario::Registrar({.Nome = QStringLiteral("DICDATA"), .Tipo = ftDate});
        Nutildicionario::Registrar({.Nome = QStringLiteral("DICTEXTO"), .Tipo = ftString, .Tamanho = 40});
        const std::pair<int, const char*> historicos[] = {
            {2, "VENDA [DICNUMERO] EM [DICDATA]"}, {3, "VENDA [DICNUMERO]"}, {4, "PAGO [DICNUMERO] EM [DICTEXTO]"},
            {5, "PAGO [DICDATA] EM [DICDATA]"}};
        for (const auto& [c, d] : historicos)
            Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB, STATUS) values (?, ?, 0)", {c, QString::fromLatin1(d)});
    }
    // The run's message tree ("" refusal expected unless `erro`).
    QString Alterar(const Params& params, QString* erro = nullptr)
    {
        TVornDPAlterarDadosLCTOCTB dp;
        const QString e = Rodar<TVornDPAlterarDadosLCTOCTB>(kAlterar, params, nullptr, true, &dp);
        if (erro)
            *erro = e;
        else
            EXPECT_EQ(e, QString());
        return dp.Tree().Texto();
    }
    QString Campo(qint64 chave, const char* coluna)
    {
        return Valor(QStringLiteral("select %1 from LCTOCTB where CODIGOEMPRESA = 1 and CHAVELCTOCTB = ?").arg(QLatin1String(coluna)),
                     {chave})
            .toString();
    }
    QDate Data(qint64 chave) { return Nutilproduto::ParaData(Valor("select DATALCTOCTB from LCTOCTB where CHAVELCTOCTB = ?", {chave})); }
    void Historico(qint64 chave, int h) { Exec("update LCTOCTB set CODIGOHISTCTB = ? where CHAVELCTOCTB = ?", {h, chave}); }
    static Params Complemento(const QString& de, const QString& para, Params extra = {})
    {
        extra.insert(extra.begin(), {{"pCodigoEmpresa", "1"}, {"pAlterarCampo", "2"}, {"pAlterarPalavraInteira", "0"},
                                     {"pComplHistoricoAtual", de}, {"pNovoComplHistorico", para}});
        return extra;
    }
    static Params NovaData(const char* atual, const char* nova, Params extra = {})
    {
        extra.insert(extra.begin(), {{"pCodigoEmpresa", "1"}, {"pAlterarCampo", "0"}, {"pDataAtual", QString::fromLatin1(atual)},
                                     {"pNovaData", QString::fromLatin1(nova)}});
        return extra;
    }
    void Janela(const QDate& ini, const QDate& fim, const QStringList& direitos = {QStringLiteral("DireitoAlterarLctoOutroModulo")})
    {
        Exec("insert into LIMITELCTOUSUARIO (CODIGOEMPRESA, CODIGOESTAB, CODIGOUSUARIO, DATAINICIAL, DATAFINAL) values (1, 0, 2, ?, ?)",
             {ini, fim});
        Usuario(2, direitos);
    }
};

// Each branch runs under its own node, company node above; the pair's count is its own.
TEST_F(AlterarDados, CadaFilialSobSeuNo)
{
    const qint64 a = Lancar({.estab = 1, .complemento = "NF 101"});
    const qint64 b = Lancar({.estab = 2, .complemento = "NF 101 E NF 102"});
    const qint64 c = Lancar({.estab = 2, .complemento = "NF 103"});
    const QString arvore = Alterar(Complemento("NF 101", "NF 0101"));
    EXPECT_EQ(arvore, QStringLiteral("[EMPRESA] 0001 - EMPRESA TESTE 1\n"
                                     "  [INFO] 0001 - FILIAL 1\n    [AVISO] Complemento Histórico atualizados: 1\n"
                                     "  [INFO] 0002 - FILIAL 2\n    [AVISO] Complemento Histórico atualizados: 1\n"));
    EXPECT_EQ(Campo(a, "COMPLHIST"), "NF 0101");
    EXPECT_EQ(Campo(b, "COMPLHIST"), "NF 0101 E NF 102");
    EXPECT_EQ(Campo(c, "COMPLHIST"), "NF 103");
    // only branch 2, the whole complement
    Alterar(Complemento("NF 103", "NF 3", {{"pCodigoEstab", "2"}, {"pAlterarPalavraInteira", "1"}}));
    EXPECT_EQ(Campo(c, "COMPLHIST"), "NF 3");
}

// "%" and "_" of the searched text are taken literally.
TEST_F(AlterarDados, ComplementoProcuradoAoPeDaLetra)
{
    const qint64 pct = Lancar({.complemento = "DESC 10% NF"});
    const qint64 cem = Lancar({.complemento = "DESC 100 NF"});
    const qint64 sub = Lancar({.complemento = "COD A_B"});
    const qint64 sem = Lancar({.complemento = "COD AXB"});
    Alterar(Complemento("10%", "DEZ%"));
    Alterar(Complemento("A_B", "A-B"));
    EXPECT_EQ(Campo(pct, "COMPLHIST"), "DESC DEZ% NF");
    EXPECT_EQ(Campo(cem, "COMPLHIST"), "DESC 100 NF");
    EXPECT_EQ(Campo(sub, "COMPLHIST"), "COD A-B");
    EXPECT_EQ(Campo(sem, "COMPLHIST"), "COD AXB");
}

// A new date the window, a closed batch or the fiscal year refuses leaves the pair as it was;
// an accepted one moves the managerial and activity lines, and the stored balances follow.
TEST_F(AlterarDados, NovaData)
{
    Exec("insert into LOTECTB (CODIGOEMPRESA, CODIGOLOTECTB, DESCRLOTECTB, DATAINICIALLOTECTB, DATAFINALLOTECTB, "
         "SITUACAOLOTECTB) values (1, 5, 'FECHADO', ?, ?, '1'), (1, 6, 'JUNHO', ?, ?, '0')",
         {QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 6, 1), QDate(2026, 6, 30)});
    const qint64 a = Lancar({.estab = 1});
    const qint64 b = Lancar({.estab = 2});
    Gerencial(a, 1, 110, "100.00");
    Exec("insert into LCTOATIVDIFERENC (CODIGOEMPRESA, CHAVELCTOCTB, CONTACTB, NATURLCTOCTB, CODIGOATIVDIF, DATALCTOCTB, "
         "VALORLCTOATIV, ORIGEMDADO) values (1, ?, 101, 1, 7, ?, 100, 2)",
         {a, kJun});
    const qint64 fechado = Lancar({.estab = 2, .data = QDate(2026, 6, 29), .lote = 5});
    const qint64 junho = Lancar({.estab = 2, .data = QDate(2026, 6, 28), .lote = 6});

    const struct { const char* caso; Params params; const char* recusa; } recusas[] = {
        {"fora do exercício", NovaData("30/06/2026", "05/01/2027"), "Data do lançamento fora do exercício social"},
        {"lote fechado", NovaData("29/06/2026", "01/06/2026"), "Lote 5: O lote está fechado"},
        {"fora do lote", NovaData("28/06/2026", "01/07/2026"), "Lote 6: Data do lançamento fora do período do lote"},
    };
    for (const auto& r : recusas) {
        const QString arvore = Alterar(r.params);
        EXPECT_TRUE(arvore.contains(QString::fromUtf8(r.recusa))) << r.caso << "\n" << arvore.toStdString();
        EXPECT_FALSE(arvore.contains(QStringLiteral("atualizados: 1"))) << r.caso;
    }
    EXPECT_EQ(Data(fechado), QDate(2026, 6, 29));
    EXPECT_EQ(Data(junho), QDate(2026, 6, 28));
    EXPECT_EQ(Data(a), kJun);

    // the window refuses the new date: an inconsistency under each pair, nothing moved
    Janela(QDate(2026, 1, 1), kJun);
    QString arvore = Alterar(NovaData("30/06/2026", "15/07/2026"));
    EXPECT_EQ(arvore.count(QStringLiteral("[AVISO] Data do lançamento fora do período")), 2) << arvore.toStdString();
    EXPECT_EQ(Data(a), kJun);
    EXPECT_EQ(Data(b), kJun);

    Exec("delete from LIMITELCTOUSUARIO");
    Usuario(2, {QStringLiteral("DireitoLctoCtb"), QStringLiteral("DireitoAlterarLctoOutroModulo")});
    arvore = Alterar(NovaData("30/06/2026", "15/07/2026"));
    EXPECT_TRUE(arvore.contains(QStringLiteral("0001 - FILIAL 1\n    [AVISO] Lançamentos contábeis atualizados: 1\n"
                                               "    [AVISO] Lançamentos gerenciais atualizados: 1\n")))
        << arvore.toStdString();
    EXPECT_EQ(Data(a), QDate(2026, 7, 15));
    EXPECT_EQ(Data(b), QDate(2026, 7, 15));
    EXPECT_EQ(Contar("select count(*) from LCTOGER where DATALCTOCTB = ?", {QDate(2026, 7, 15)}), 1);
    EXPECT_EQ(Contar("select count(*) from LCTOATIVDIFERENC where DATALCTOCTB = ?", {QDate(2026, 7, 15)}), 1);
    EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(Con()), 0);
}

// Without DireitoAlterarLctoOutroModulo an entry with an origin key never changes.
TEST_F(AlterarDados, LancamentosDeOutrosModulos)
{
    const qint64 proprio = Lancar({.complemento = "NF 1"});
    const qint64 modulo = Lancar({.origem = "XX", .chaveOrigem = "K1", .complemento = "NF 1"});
    Usuario(2, {QStringLiteral("DireitoLctoCtb")});
    Alterar(Complemento("NF 1", "NF 2"));
    EXPECT_EQ(Campo(proprio, "COMPLHIST"), "NF 2");
    EXPECT_EQ(Campo(modulo, "COMPLHIST"), "NF 1");
    Usuario(2, {QStringLiteral("DireitoLctoCtb"), QStringLiteral("DireitoAlterarLctoOutroModulo")});
    Alterar(Complemento("NF 1", "NF 2"));
    EXPECT_EQ(Campo(modulo, "COMPLHIST"), "NF 2");
}

// The dictionaries of a replacement: in number (exactly, or at least with more allowed) and,
// place by place, of the same kind unless the new one is a text.
TEST_F(AlterarDados, DicionariosDaSubstituicao)
{
    using H = TVornAlterarHistoricoLctoCtb;
    const QString numero = QStringLiteral("Os históricos diferem no número de dicionários utilizados!");
    const QString tipo = QStringLiteral("Os dicionários dos históricos utilizados são imcompatíveis!");
    const struct { int atual, novo; bool mais; QString recusa; } casos[] = {
        {2, 3, false, numero},   // two dictionaries against one
        {3, 2, false, numero},
        {3, 2, true, QString()},   // more in the new history
        {2, 4, false, QString()},  // a text takes the date
        {4, 2, false, tipo},       // a date does not take the text
        {2, 5, false, tipo},       // a date does not take the number
        {9, 2, false, QStringLiteral("Histórico atual inválido!")},
        {2, 9, false, QStringLiteral("Novo histórico inválido!")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(H::RecusaSubstituicao(c.atual, c.novo, c.mais), c.recusa) << c.atual << ">" << c.novo;

    // through the process: refused under the pair, accepted and written
    const qint64 l = Lancar({});
    Historico(l, 2);
    const Params base{{"pCodigoEmpresa", "1"}, {"pCodigoEstab", "1"}, {"pAlterarCampo", "1"}, {"pDataInicial", "01/01/2026"},
                      {"pDataFinal", "31/12/2026"}, {"pAltHistZero", "0"}, {"pHistoricoAtual", "2"}};
    auto com = [&](const char* novo) {
        Params p = base;
        p.push_back({"pHistoricoNovo", QString::fromLatin1(novo)});
        return p;
    };
    EXPECT_TRUE(Alterar(com("3")).contains(QStringLiteral("[ERRO] ") + numero));
    EXPECT_EQ(Campo(l, "CODIGOHISTCTB"), "2");
    EXPECT_TRUE(Alterar(com("4")).contains(QStringLiteral("[AVISO] Lançamentos atualizados: 1")));
    EXPECT_EQ(Campo(l, "CODIGOHISTCTB"), "4");
}

// Folding: without history 0 an error under each pair and nothing changed; with it, the
// description goes into the complement of the chosen histories' entries of the period.
TEST_F(AlterarDados, DobrarNoHistoricoZero)
{
    const qint64 a = Lancar({.estab = 1, .complemento = "NF 7"});
    const qint64 b = Lancar({.estab = 2});
    const qint64 outro = Lancar({.estab = 1, .complemento = "X"});
    const qint64 fora = Lancar({.estab = 1, .data = QDate(2026, 7, 1), .complemento = "Y"});
    Historico(a, 3);
    Historico(b, 3);
    Historico(outro, 1);
    Historico(fora, 3);
    const Params dobrar{{"pCodigoEmpresa", "1"}, {"pAlterarCampo", "1"}, {"pAltHistZero", "1"}, {"pHistoricoAtual", "3;5"},
                        {"pDataInicial", "01/06/2026"}, {"pDataFinal", "30/06/2026"}};
    QString arvore = Alterar(dobrar);
    EXPECT_EQ(arvore.count(QStringLiteral("[ERRO] ") + TVornAlterarHistoricoLctoCtb::HistoricoZeroInexistente()), 2)
        << arvore.toStdString();
    EXPECT_EQ(Campo(a, "CODIGOHISTCTB"), "3");

    Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB, STATUS) values (0, 'ZERO', 0)");
    arvore = Alterar(dobrar);
    EXPECT_EQ(arvore.count(QStringLiteral("[AVISO] Lançamentos atualizados: 1")), 2) << arvore.toStdString();
    EXPECT_EQ(Campo(a, "CODIGOHISTCTB") + "|" + Campo(a, "COMPLHIST"), "0|VENDA [DICNUMERO] NF 7");
    EXPECT_EQ(Campo(b, "CODIGOHISTCTB") + "|" + Campo(b, "COMPLHIST"), "0|VENDA [DICNUMERO]");
    EXPECT_EQ(Campo(outro, "CODIGOHISTCTB"), "1");
    EXPECT_EQ(Campo(fora, "CODIGOHISTCTB"), "3");
}

} // namespace
