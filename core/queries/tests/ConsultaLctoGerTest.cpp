// Managerial entries query on both engines: the rows of lines and closings in the result's
// descending order, users and descriptions not found, the one company of entries and closings,
// the currency conversion at each row's date, the entry filter's count, and the large-result
// export (chunk size lowered) with its files, messages and status count.
#include "BancoBalancete.h"

#include "core/queries/VornDPConsultaLctoGer_U.h"

#include "host/data/Field_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NExportacaoArquivos_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/core/Excecoes.h"
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"
#include "host/product/Woconsts_U.h"
#include "posting/NUtilCotacao_U.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

using namespace BalanceteTeste;
using ProdutoTeste::Exec;

using Consulta = std::unique_ptr<TVornDPConsultaLctoGer>;

// The order fixes what a position means in the expected rows: in
// "12/01|2|210||31|30.00||F2||Digitado|" the empty fourth field is the debit account, 31 the
// credit account, and the empty ninth the user name. Adding or moving a column here shifts the
// expected texts of the tests that call Texto.
const QStringList kColunas{"DATALCTOCTB", "CHAVELCTOCTB", "CODIGOCENTROCUSTO", "CONTACTBDEB", "CONTACTBCRED", "VALORLCTOGER",
                           "TRANSCTB", "APELIDOESTAB", "NOMEUSUARIO", "ORIGEMDADO", "HISTORICO"};

// Rows as "field|field|..." in the result's order, one a line.
std::string Texto(TnClientDataSet& ds)
{
    QStringList linhas;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList v;
        for (const QString& c : kColunas) {
            TField* f = ds.FieldByName(c);
            // The null checks come first, so a null date or decimal falls through to AsString
            // instead of being formatted as a value. Decimals are written with two places, which
            // keeps 30 and 30.00 from comparing as different texts.
            v << (f->DataType() == ftFMTBcd && !f->IsNull() ? f->AsDecimal().ToString(2)
                  : f->DataType() == ftDate && !f->IsNull() ? f->AsDate().toString(QStringLiteral("dd/MM"))
                                                            : f->AsString());
        }
        linhas << v.join(u'|');
    }
    return linhas.join(u'\n').toStdString();
}
// Joins with the same separator as Texto, so a whole result is compared as one text: a missing,
// extra or misplaced row fails as surely as a wrong field.
std::string Linhas(const QStringList& l)
{
    return l.join(u'\n').toStdString();
}

//   key  date   br  cost centre / account / nature / value   user   history        (company 1)
//   1    10/01  1   110 / 32 / D / 60                         7      1 "NF 1", trans 40
//   2    12/01  2   210 / 31 / C / 30                         99 (not in USUARIO)
//   3    10/01  1   120 / 32 / D / 40                         -      5 (not in HISTORICOCTB) "X"
//   4    11/01  1   110 / 32 / D / 0 (never listed)
//   5    10/01  1   110 / 32 / D / 70                         (company 2)
//   closings: 12/01 branch 1, 110 / 32 / C / 60 (company 1); 12/01 110 / 32 / C / 99 (company 2)
class ConsultaLctoGer : public BancoBalancete
{
protected:
    void SetUp() override
    {
        BancoBalancete::SetUp();
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_anteriores = SetDialogos(m_dialogos);
        // These globals outlive a test and TearDown does not clear them. Without this reset, the
        // entry filter set by FiltroDoUsuarioContaAsLinhasOcultas could hide rows in whichever
        // test runs next.
        for (const char* v : {"gFiltroLctoCtb", "gFiltroLctoCtbDataInicial", "gFiltroLctoCtbDataFinal"})
            nDMGlobal().SetExternalVar(QLatin1String(v), QString());
        // Consultar sets no company of its own, so this is the company a test reads unless it
        // passes pCodigoEmpresa or changes the variable.
        nDMGlobal().SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QStringLiteral("1"));
        ControleCotacao().LimparChave();
        Exec("insert into USUARIO (CODIGOUSUARIO, LOGIN, NOMEUSUARIO, ATIVO) values (7, 'maria', 'MARIA SILVA', 1)");
        Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB) values (1, 'VENDA')");
        // The tests name the keys 1 to 5 literally and ResultadoGrandeVaiParaArquivos counts on
        // from 6, so the order and number of the Linha calls in this method must not change.
        const qint64 k1 = Linha(1, QDate(2026, 1, 10), 1, 110, 32, 1, "60");
        Exec("update LCTOCTB set CODIGOUSUARIO = 7, TRANSCTB = 40, CODIGOHISTCTB = 1, COMPLHIST = 'NF 1' where CHAVELCTOCTB = ?", {k1});
        const qint64 k2 = Linha(1, QDate(2026, 1, 12), 2, 210, 31, -1, "30");
        // User 99 has no row in USUARIO, which differs from having no user: this entry is expected
        // with an empty name, while entry 3, whose user is left unset, is expected as
        // "Desconhecido".
        Exec("update LCTOCTB set CODIGOUSUARIO = 99 where CHAVELCTOCTB = ?", {k2});
        const qint64 k3 = Linha(1, QDate(2026, 1, 10), 1, 120, 32, 1, "40");
        // The code has no description, and the expected HISTORICO is then empty although the
        // complement "X" is stored. The code itself can still be filtered on, as the "historico"
        // case does with 5.
        Exec("update LCTOCTB set CODIGOHISTCTB = 5, COMPLHIST = 'X' where CHAVELCTOCTB = ?", {k3});
        Linha(1, QDate(2026, 1, 11), 1, 110, 32, 1, "0");
        Linha(2, QDate(2026, 1, 10), 1, 110, 32, 1, "70");
        Zeramento(1, QDate(2026, 1, 12), "60");
        Zeramento(2, QDate(2026, 1, 12), "99");
    }
    void TearDown() override
    {
        SetDialogos(m_anteriores);
        // Done here and not at the end of the export test, so the lowered chunk size is dropped
        // even when an ASSERT leaves that test early.
        TnExportacaoArquivos::SetLimiteTeste(0);
        BancoBalancete::TearDown();
    }
    // An entry with one managerial line of its value (valor 0: the entry keeps 1).
    qint64 Linha(int empresa, const QDate& data, int estab, qint64 centro, qint64 conta, int natureza, const char* valor)
    {
        const QString v = QString::fromLatin1(valor);
        // The account under test goes to the debit side for nature 1 and to the credit side
        // otherwise, with 111 as the other side. For (31, -1) the entry is 111 against 31. The
        // value "0" is replaced by "1" for the entry alone, so what keeps that row out of the
        // result is its managerial line of 0.
        const qint64 k = Lancar(empresa, data, estab, natureza == 1 ? conta : 111, natureza == 1 ? 111 : conta,
                                v == QLatin1String("0") ? QStringLiteral("1") : v);
        // The currency value is stored as a fifth of the value, rounded to two places: 60 gives
        // 12.00, 40 gives 8.00 and 30 gives 6.00. The functional-currency test expects exactly
        // these, and its quotations are 2 and 3, so a converted value cannot pass for a stored
        // one.
        Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
             "VALORLCTOGER, VALORLCTOGERMOEDA, ORIGEMDADO) values (?, ?, ?, ?, ?, ?, ?, ?, 2)",
             {empresa, k, natureza, centro, conta, data, Decimal::FromText(v), Decimal::Div(Decimal::FromText(v), Decimal(5), 2)});
        return k;
    }
    void Zeramento(int empresa, const QDate& data, const char* valor)
    {
        // Nature -1 puts account 32 in the credit column of the result. A closing has no entry
        // key: the tests expect it with key 0 and with no branch, transaction or user.
        Exec("insert into ZERAMENTOGER (CODIGOEMPRESA, CODIGOESTAB, DATAZERAGER, CODIGOCENTROCUSTO, CONTACTB, NATURLCTOGER, "
             "VALORZERAGER, ORIGEMDADO) values (?, 1, ?, 110, 32, -1, ?, 1)",
             {empresa, data, Decimal::FromText(QString::fromLatin1(valor))});
    }
    // Builds a new query object per call, so parameters do not carry over from one case to the
    // next. They are set before Executar because the run reads them; the caller owns the object
    // and must keep it alive while using its data set.
    Consulta Consultar(const Params& params)
    {
        Consulta dp(Nutilform::CriarDMNovo<TVornDPConsultaLctoGer>(QStringLiteral("TVornDPConsultaLctoGer")));
        EXPECT_TRUE(dp);
        for (const auto& [alias, valor] : params)
            dp->npqPowerParam.Param(QLatin1String(alias)).SetValue(valor);
        dp->Executar();
        return dp;
    }
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
};

TEST_F(ConsultaLctoGer, LinhasEZeramentosEmOrdemDecrescente)
{
    auto dp = Consultar({});
    // Newest date first, then the highest key, so the closing with key 0 comes after the entries
    // of its day. Entry 4 is absent for its value of 0, and entry 5 and the 99 closing for
    // belonging to company 2.
    EXPECT_EQ(Texto(*dp->nClientDataSet), Linhas(QStringList{
                                               "12/01|2|210||31|30.00||F2||Digitado|",
                                               "12/01|0|110||32|60.00||||Automático|Zeramento Gerencial",
                                               "10/01|3|120|32||40.00||F1|Desconhecido|Digitado|",
                                               "10/01|1|110|32||60.00|40|F1|Maria Silva|Digitado|VENDA NF 1",
                                           }));
    // The closing counts as an entry here: three lines and one closing make 4.
    EXPECT_EQ(dp->TextoStatus(), QStringLiteral("Foram encontrados 4 lançamentos"));
    EXPECT_TRUE(dp->ListaMensagem().Itens().empty());
}

// Entries and closings always of one company: the parameter's, else the logged one.
TEST_F(ConsultaLctoGer, UmaEmpresaParaLancamentosEZeramentos)
{
    struct Caso { const char* nome; const char* ativa; const char* parametro; QStringList chaves; QStringList valores; };
    // An empty parameter counts as none given, so the first case falls back to logged company 2
    // and gets its closing and entry 5. In the second, parameter 1 wins over logged company 2 for
    // both kinds of row; had it reached the entries alone, the closing would show 99.00 instead of
    // 60.00.
    const Caso casos[] = {
        {"empresa logada", "2", "", {"0", "5"}, {"99.00", "70.00"}},
        {"parametro sobre a logada", "2", "1", {"2", "0", "3", "1"}, {"30.00", "60.00", "40.00", "60.00"}},
    };
    for (const Caso& c : casos) {
        nDMGlobal().SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QLatin1String(c.ativa));
        auto dp = Consultar({{"pCodigoEmpresa", QLatin1String(c.parametro)}});
        QStringList chaves, valores;
        TnClientDataSet& r = *dp->nClientDataSet;
        for (r.First(); !r.Eof(); r.Next()) {
            chaves << r.FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsString();
            valores << r.FieldByName(QStringLiteral("VALORLCTOGER"))->AsDecimal().ToString(2);
        }
        EXPECT_EQ(Linhas(chaves), Linhas(c.chaves)) << c.nome;
        EXPECT_EQ(Linhas(valores), Linhas(c.valores)) << c.nome;
    }
}

TEST_F(ConsultaLctoGer, FiltrosDosParametros)
{
    struct Caso { const char* nome; Params params; QStringList chaves; };
    // Key 0 is the closing. Cost centre, account, branch and period apply to it as well: branch 2
    // leaves it out because it belongs to branch 1. The sequence, transaction, user, history,
    // complement, type and origin cases restrict the entries and leave the closing in, which is
    // why "LF" and "ZZ", matching no entry, still return one row.
    const Caso casos[] = {
        {"centro de custo", {{"pCodigoCentroCusto", "110"}}, {"0", "1"}},
        {"conta sintetica pelas analiticas", {{"pContaCtb", "3"}}, {"2", "0", "3", "1"}},
        {"conta credora", {{"pContaCtb", "31"}}, {"2"}},
        {"filial", {{"pCodigoEstab", "2"}}, {"2"}},
        {"periodo", {{"pDataInicial", "11/01/2026"}, {"pDataFinal", "31/01/2026"}}, {"2", "0"}},
        {"sequencia", {{"pChaveInicial", "2"}, {"pChaveFinal", "3"}}, {"2", "0", "3"}},
        {"transacao", {{"pTransCtbInicial", "40"}, {"pTransCtbFinal", "40"}}, {"0", "1"}},
        {"usuario", {{"pCodigoUsuario", "7"}}, {"0", "1"}},
        {"historico", {{"pCodigoHistCtb", "5"}}, {"0", "3"}},
        {"complemento sem caixa", {{"pComplementoHist", "nf"}}, {"0", "1"}},
        {"tipo de lancamento", {{"pTipoLancamento", "LF"}}, {"0"}},
        {"origem", {{"pOrigemLcto", "ZZ"}}, {"0"}},
    };
    for (const Caso& c : casos) {
        auto dp = Consultar(c.params);
        QStringList chaves;
        TnClientDataSet& r = *dp->nClientDataSet;
        for (r.First(); !r.Eof(); r.Next())
            chaves << r.FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsString();
        EXPECT_EQ(Linhas(chaves), Linhas(c.chaves)) << c.nome;
    }
}

// Without a functional option the values are converted at each row's own date; with it the
// currency columns and closings are read as stored.
TEST_F(ConsultaLctoGer, MoedaConvertidaNaDataDeCadaLinha)
{
    Exec("insert into MOEDA (CODIGOMOEDA, NOMEMOEDA) values (3, 'EURO')");
    // A rate of 2 on 10/01 and 3 on 12/01 makes the date used visible in the result. In result
    // order: 30 / 3 = 10.00, 60 / 3 = 20.00 for the closing, 40 / 2 = 20.00 and 60 / 2 = 30.00.
    Exec("insert into COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO, VALORCOTACAOVENDA) values (3, ?, 2, 2)", {QDate(2026, 1, 10)});
    Exec("insert into COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO, VALORCOTACAOVENDA) values (3, ?, 3, 3)", {QDate(2026, 1, 12)});
    auto dp = Consultar({{"pCodigoMoeda", "3"}});
    EXPECT_FALSE(dp->GerarSaldoMoedaFuncional());
    QStringList valores;
    TnClientDataSet& r = *dp->nClientDataSet;
    for (r.First(); !r.Eof(); r.Next())
        valores << r.FieldByName(QStringLiteral("VALORLCTOGER"))->AsDecimal().ToString(2);
    EXPECT_EQ(Linhas(valores), "10.00\n20.00\n20.00\n30.00");

    Exec("insert into OPCAOMOEDAFUNCIONAL (CODIGOEMPRESA, CODIGOESTAB, DATAINICIAL, CODIGOMOEDA) values (1, 1, ?, 3)",
         {QDate(2020, 1, 1)});
    // Placed on another date and cost centre than the closing of ZERAMENTOGER, so the rows show
    // which table was read: this one is expected with 8.00 and the 60 of 12/01 is gone.
    Exec("insert into ZERAMENTOGERMOEDA (CODIGOEMPRESA, CODIGOESTAB, DATAZERAGER, CODIGOCENTROCUSTO, CONTACTB, NATURLCTOGER, "
         "VALORZERAGER) values (1, 1, ?, 120, 32, -1, 8)",
         {QDate(2026, 1, 10)});
    // A query has already looked for an option in this test and found none. The key held by the
    // control is cleared so that the row just inserted is taken into account.
    ControleOpcaoMoedaFuncional().LimparChave();
    auto funcional = Consultar({{"pCodigoMoeda", "3"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/01/2026"}});
    EXPECT_TRUE(funcional->GerarSaldoMoedaFuncional());
    EXPECT_EQ(Texto(*funcional->nClientDataSet), Linhas(QStringList{
                                                     "12/01|2|210||31|6.00||F2||Digitado|",
                                                     "10/01|3|120|32||8.00||F1|Desconhecido|Digitado|",
                                                     "10/01|1|110|32||12.00|40|F1|Maria Silva|Digitado|VENDA NF 1",
                                                     "10/01|0|120||32|8.00||||Automático|Zeramento Gerencial",
                                                 }));
}

TEST_F(ConsultaLctoGer, FiltroDoUsuarioContaAsLinhasOcultas)
{
    // The filter hides origin AA on 10/01, which takes out entries 1 and 3. Entry 2 and the
    // closing are dated 12/01 and stay, hence 2 found and 2 filtered.
    nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtb"), QStringLiteral("AA"));
    nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtbDataInicial"), QStringLiteral("10/01/2026"));
    nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtbDataFinal"), QStringLiteral("10/01/2026"));
    auto dp = Consultar({});
    EXPECT_EQ(dp->LctoCtbFiltrado(), 2);
    EXPECT_EQ(dp->TextoStatus(), QStringLiteral("Foram encontrados 2 lançamentos (Filtrados: 2)"));
    // The filter is still set, but the hidden entries lie outside February. They are not counted,
    // and the text has no "Filtrados" part.
    auto vazio = Consultar({{"pDataInicial", "01/02/2026"}, {"pDataFinal", "28/02/2026"}});
    EXPECT_EQ(vazio->TextoStatus(), QStringLiteral("Nenhum lançamento foi encontrado"));
}

TEST_F(ConsultaLctoGer, DatasRecusadas)
{
    // a text that is no date is refused by the host's own check first, on its parameter
    struct Caso { const char* nome; Params params; const char* param; QString mensagem; };
    // A null message means that only the refused parameter is compared, since the text then comes
    // from the host's check. In the last case both dates are valid by themselves and only their
    // order is wrong; the refusal is expected on the initial date.
    const Caso casos[] = {
        {"inicial invalida", {{"pDataInicial", "32/01/2026"}}, "pDataInicial", QString()},
        {"final invalida", {{"pDataFinal", "xx"}}, "pDataFinal", QString()},
        {"inicial depois da final", {{"pDataInicial", "02/02/2026"}, {"pDataFinal", "01/02/2026"}}, "pDataInicial",
         Woconsts::VornSValidarData()},
    };
    for (const Caso& c : casos) {
        // Not built through Consultar, which would go on to run the query: here ValidarDado is
        // called by itself and has to throw.
        Consulta dp(Nutilform::CriarDMNovo<TVornDPConsultaLctoGer>(QStringLiteral("TVornDPConsultaLctoGer")));
        for (const auto& [alias, valor] : c.params)
            dp->npqPowerParam.Param(QLatin1String(alias)).SetValue(valor);
        try {
            dp->ValidarDado();
            ADD_FAILURE() << c.nome;
        } catch (const EnParam& e) {
            EXPECT_EQ(e.Parametro(), QLatin1String(c.param)) << c.nome;
            if (!c.mensagem.isNull())
                EXPECT_EQ(e.Message(), c.mensagem) << c.nome;
        }
    }
}

// Date and key of each row of an export file, in file order.
QStringList ChavesArquivo(const QString& arquivo)
{
    QFile f(arquivo);
    // The marker stands in for the rows, so an absent file shows up as a plain mismatch in the
    // caller's comparison.
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("sem arquivo")};
    QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    linhas.removeFirst();   // the header
    QStringList r;
    for (const QString& l : linhas) {
        const QStringList c = l.trimmed().split(u';');
        // Field 0 is the date, cut to its "dd/MM", and field 7 the key. value() returns an empty
        // text when a row has fewer fields, so a short row gives a mismatch and not an access out
        // of range.
        r << c.value(0).left(5) + u'/' + c.value(7);
    }
    return r;
}

// 25 lines, one a day from 01/02 (keys from 6), chunks of 10: three files, each by date and key
// descending; 9 lines stay in the grid.
TEST_F(ConsultaLctoGer, ResultadoGrandeVaiParaArquivos)
{
    // One entry a day from 01/02 to 25/02, taking keys 6 to 30 after the five of SetUp.
    for (int i = 0; i < 25; ++i)
        Linha(1, QDate(2026, 2, 1).addDays(i), 1, 110, 32, 1, "10");
    TnExportacaoArquivos::SetLimiteTeste(10);
    const Params fevereiro{{"pDataInicial", "01/02/2026"}, {"pDataFinal", "28/02/2026"}};
    auto dp = Consultar(fevereiro);
    // The grid stays empty once the result goes to files, while the status text still gives the
    // full count.
    EXPECT_EQ(dp->nClientDataSet->RecordCount(), 0);
    EXPECT_EQ(dp->TextoStatus(), QStringLiteral("Foram encontrados 25 lançamentos"));
    const auto& msgs = dp->ListaMensagem().Itens();
    ASSERT_EQ(msgs.size(), 3u);
    EXPECT_EQ(msgs[0].tipo, int(ntmObservacao));
    EXPECT_EQ(msgs[0].mensagem, QStringLiteral("O volume de dados gerado é muito grande e não poderá ser exibido. "
                                               "Portanto o sistema exportou os dados para arquivos."));
    // Both the cut at 20, the length of this prefix, and the removal of the folder below depend on
    // this check. It must stay an ASSERT placed before them, or a changed message would hand some
    // other path to removeRecursively.
    ASSERT_TRUE(msgs[1].mensagem.startsWith(QStringLiteral("Arquivos gerados em ")));
    const QString pasta = msgs[1].mensagem.mid(20);
    auto limpar = qScopeGuard([&] { QDir(pasta).removeRecursively(); });
    EXPECT_EQ(msgs[2].mensagem, QStringLiteral("Número de registros exportados: 25"));
    EXPECT_TRUE(QFileInfo(pasta).fileName().startsWith(QStringLiteral("ConsultaLctoGer_"))) << pasta.toStdString();
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files, QDir::Name),
              (QStringList{"exportacao_0001.txt", "exportacao_0002.txt", "exportacao_0003.txt"}));
    // Builds the rows for days de to ate, last day first; the key is the day's index plus 6. For
    // (0, 9) it runs from "10/02/15" down to "01/02/6".
    auto esperado = [](int de, int ate) {
        QStringList r;
        for (int i = ate; i >= de; --i)
            r << QDate(2026, 2, 1).addDays(i).toString(QStringLiteral("dd/MM")) + u'/' + QString::number(i + 6);
        return r;
    };
    // The files advance in time while the rows inside each go backwards: the first holds 01/02 to
    // 10/02, the second 11/02 to 20/02 and the third the remaining five days, keys 30 down to 26.
    EXPECT_EQ(ChavesArquivo(QDir(pasta).filePath(QStringLiteral("exportacao_0001.txt"))), esperado(0, 9));
    EXPECT_EQ(ChavesArquivo(QDir(pasta).filePath(QStringLiteral("exportacao_0002.txt"))), esperado(10, 19));
    EXPECT_EQ(ChavesArquivo(QDir(pasta).filePath(QStringLiteral("exportacao_0003.txt"))), esperado(20, 24));

    // The chunk size of 10 is still in force; nine rows stay below it, so they are shown in the
    // grid and no message is issued.
    auto poucos = Consultar({{"pDataInicial", "01/02/2026"}, {"pDataFinal", "09/02/2026"}});
    EXPECT_EQ(poucos->nClientDataSet->RecordCount(), 9);
    EXPECT_TRUE(poucos->ListaMensagem().Itens().empty());
}

// The printed pairs, in order; "Cancelar" prints nothing.
TEST_F(ConsultaLctoGer, ImpressaoPelosPares)
{
    auto gravador = std::make_shared<TnServicoRelatorioGravador>();
    auto anterior = SetServicoRelatorio(gravador);
    auto restaurar = qScopeGuard([&] { SetServicoRelatorio(anterior); });
    auto dp = Consultar({{"pDataInicial", "01/01/2026"}, {"pCodigoCentroCusto", "110;120"}});
    // The answer is queued before the action because the action asks for the print mode while it
    // runs.
    m_dialogos->Responder(QStringLiteral("Cancelar"));
    dp->actExibirRelatorioLctoCtb();
    EXPECT_TRUE(gravador->Pedidos.empty());
    m_dialogos->Responder(QStringLiteral("Texto"));
    dp->actExibirRelatorioLctoCtb();
    ASSERT_EQ(gravador->Pedidos.size(), 1u);
    const TnPedidoRelatorio& p = gravador->Pedidos.front();
    EXPECT_EQ(p.modelo, QStringLiteral("VornRRConferenciaLctoGer"));
    QStringList pares;
    // The value of pClientRefer is replaced by "#", so the comparison covers its presence and
    // position but not its content.
    for (const auto& [n, v] : p.pares)
        pares << n + u'=' + (n == QLatin1String("pClientRefer") ? QStringLiteral("#") : v);
    // Parameters left blank are still passed, as empty pairs. The company was not set as a
    // parameter either, yet it is passed as 1, the logged one.
    EXPECT_EQ(pares.join(u' ').toStdString(),
              "ReportFor=2 pDataInicial=01/01/2026 pDataFinal= pCodigoCentroCusto=110;120 pContaCtb= pCodigoEstab= "
              "pChaveInicial= pChaveFinal= pCodigoHistCtb= pComplementoHist= pCodigoUsuario= pCodigoOrigLctoCtb= "
              "pCodigoLoteCtb= pCodigoEmpresa=1 pClientRefer=# pTipoPeriodo=1");
    ASSERT_TRUE(p.dados);
    // Entries 3 and 1 and the closing of 12/01; entry 2 is left out by its cost centre 210.
    EXPECT_EQ(p.dados->RecordCount(), 3);
}

} // namespace
