// The books' custom-query builder on both engines: each side's entry table keeps the entries
// with an account on that side, the managerial lines pair with that account, joins go through
// the side's account column (credit last), the chart with the descriptions is left alone, and
// filter values are bound; saved queries are kept in the database, become menu actions of
// kind 8 and run through the books' runner.
#include "BancoProdutoTeste.h"

#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NConsultasSalvas_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "workarea/VornConstrutorConsultaPersonalizada_U.h"
#include "workarea/VornCoreWorkArea_U.h"
#include "workarea/VornDPConfiguradorConsultaPersonalizada_U.h"

#include <QDate>
#include <QDateTime>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

using namespace VornConsultaPersonalizada;
using ProdutoTeste::Exec;

// The tables as the configurator offers them (the left-out fields removed).
TnTabelaConsulta Lcto(const QString& lado, const QString& alias)
{
    // The two pairs map both account columns to CONTACTB, the chart's own name for its key. That
    // mapping is what lets an entry join PLANOESPEC although the column names differ. Only the
    // side's own account is among the fields, so kDebito offers CONTACTBDEB and leaves
    // CONTACTBCRED out.
    TnTabelaConsulta t{kLctoCtb, "Lançamentos", lado, "Lançamento a " + lado, "LCTOCTB", {"CODIGOEMPRESA", "CHAVELCTOCTB"},
                       {"CODIGOEMPRESA", "CHAVELCTOCTB", "VALORLCTOCTB", lado == kDebito ? "CONTACTBDEB" : "CONTACTBCRED"},
                       {{"CONTACTBDEB", "CONTACTB"}, {"CONTACTBCRED", "CONTACTB"}}, alias, {}, {}};
    return t;
}
TnTabelaConsulta Ger(const QString& lado, const QString& alias)
{
    // NATURLCTOCTB belongs to the key but is left out of the fields. The account is already called
    // CONTACTB here, so no name mapping is needed.
    return {kLctoGer, "Lançamentos", lado, "Gerenciais a " + lado, "LCTOGER",
            {"CODIGOEMPRESA", "CHAVELCTOCTB", "NATURLCTOCTB", "CODIGOCENTROCUSTO"},
            {"CODIGOEMPRESA", "CHAVELCTOCTB", "CODIGOCENTROCUSTO", "CONTACTB", "VALORLCTOGER"}, {}, alias, {}, {}};
}
TnTabelaConsulta Plano(const QString& alias)
{
    // The side is kCadastro, so the builder adds no account condition for this table.
    return {"TVornDMPlanoEspec", "Cadastros", kCadastro, "", "PLANOESPEC", {"CODIGOEMPRESA", "CONTACTB"},
            {"CODIGOEMPRESA", "CONTACTB", "CLASSIFCONTA", "DESCRCONTA"}, {}, alias, {}, {}};
}
TnTabelaConsulta Historico(const QString& alias)
{
    // The only key column is CODIGOHISTCTB, which the chart does not have. Pairing the two
    // therefore gives the builder nothing to join on.
    return {"TVornDMHistoricoCtb", "Cadastros", kCadastro, "", "HISTORICOCTB", {"CODIGOHISTCTB"},
            {"CODIGOHISTCTB", "DESCRHISTCTB"}, {}, alias, {}, {}};
}

// Company 1: entry 1 debit 10 / credit 20, entry 2 debit 10 only, entry 3 credit 20 only;
// managerial lines of entry 1: cost centre 5 on account 10 (debit), 6 on account 20 (credit).
class ConsultaPersonalizada : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        // Only the first element spells out std::pair: the list's element type is deduced from it
        // and the later braces convert to it. The descriptions become "Conta 10" and "Conta 20",
        // and the filter tests rely on those texts.
        for (const auto& [conta, classif] : {std::pair{10, "1.1"}, {20, "2.1"}})
            Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, ?, 2, ?, ?)",
                 {conta, QString::fromLatin1(classif), QStringLiteral("Conta ") + QString::number(conta)});
        // An empty QVariant is stored as null, which makes entries 2 and 3 one-sided. They are the
        // rows that show whether a side's "is not null" condition works.
        const struct { int chave; QVariant deb, cred; } lctos[] = {{1, 10, 20}, {2, 10, QVariant()}, {3, QVariant(), 20}};
        for (const auto& l : lctos)
            Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, CONTACTBCRED, "
                 "VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO) values (1, ?, 1, ?, ?, ?, 100, ?, 1)",
                 {l.chave, QDate(2026, 1, 5), l.deb, l.cred, QDateTime(QDate(2026, 1, 5), QTime(10, 0))});
        // Both lines hang on entry 1, so a join by company and entry key alone would return the
        // two of them. Only the comparison of accounts can tell the debit line from the credit
        // one.
        for (const auto& [natur, cc, conta] : {std::tuple{1, 5, 10}, {2, 6, 20}})
            Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
                 "VALORLCTOGER, ORIGEMDADO) values (1, 1, ?, ?, ?, ?, 100, 1)",
                 {natur, cc, conta, QDate(2026, 1, 5)});
    }
    // Rows of the query as "a|b|..." in the order of the first columns.
    static QStringList Linhas(TVornConstrutorConsultaPersonalizada& c, const QString& ordem)
    {
        // The order is given by column position, such as "1, 2", so the helper works whatever the
        // columns are called. The builder's parameters go along with the text, because filter
        // values appear in it only as names like :f0.
        Nutildb::TnResultadoSQL r = Nutildb::AbrirSQL(c.SQL() + " order by " + ordem, c.Parametros());
        QStringList l;
        for (r->First(); !r->Eof(); r->Next()) {
            QStringList v;
            for (int i = 0; i < r->FieldCount(); ++i)
                v << r->Fields(i)->AsString();
            l << v.join("|");
        }
        return l;
    }
};

// Entry 3 has no debit account and entry 2 no credit one, so the debit query returns 1 and 2 and
// the credit query 1 and 3. The SQL is compared to the letter, including the blank that ends the
// side condition.
TEST_F(ConsultaPersonalizada, CadaLadoSoComSuaConta)
{
    TVornConstrutorConsultaPersonalizada deb({{Lcto(kDebito, "D")}, {"D.CHAVELCTOCTB", "D.CONTACTBDEB"}, {}});
    EXPECT_EQ(deb.SQL(), "select D.CHAVELCTOCTB, D.CONTACTBDEB from LCTOCTB D where D.CONTACTBDEB is not null ");
    EXPECT_EQ(Linhas(deb, "1"), (QStringList{"1|10", "2|10"}));

    TVornConstrutorConsultaPersonalizada cred({{Lcto(kCredito, "C")}, {"C.CHAVELCTOCTB", "C.CONTACTBCRED"}, {}});
    EXPECT_EQ(cred.SQL(), "select C.CHAVELCTOCTB, C.CONTACTBCRED from LCTOCTB C where C.CONTACTBCRED is not null ");
    EXPECT_EQ(Linhas(cred, "1"), (QStringList{"1|20", "3|20"}));
}

// Entry 1 matches two managerial lines by company and key. G.CONTACTB = D.CONTACTBDEB keeps cost
// centre 5 on account 10 and drops 6 on account 20. Entry 2 has no managerial line, so the inner
// join loses it.
TEST_F(ConsultaPersonalizada, GerenciaisDoLadoPelaContaDoLado)
{
    TVornConstrutorConsultaPersonalizada c(
        {{Lcto(kDebito, "D"), Ger(kDebito, "G")}, {"D.CHAVELCTOCTB", "G.CODIGOCENTROCUSTO", "G.CONTACTB"}, {}});
    // The double blank before "and" comes from joining two conditions: the first ends with a blank
    // and the next starts with one.
    EXPECT_EQ(c.SQL(), "select D.CHAVELCTOCTB, G.CODIGOCENTROCUSTO, G.CONTACTB from LCTOCTB D inner join LCTOGER G on "
                       "D.CODIGOEMPRESA = G.CODIGOEMPRESA and D.CHAVELCTOCTB = G.CHAVELCTOCTB where D.CONTACTBDEB is not "
                       "null  and G.CONTACTB = D.CONTACTBDEB ");
    EXPECT_EQ(Linhas(c, "1, 2"), QStringList{"1|5|10"});

    // the chart joined to each side through that side's account
    TVornConstrutorConsultaPersonalizada p({{Lcto(kCredito, "C"), Plano("P")}, {"C.CHAVELCTOCTB", "P.CLASSIFCONTA"}, {}});
    // The chart is reached through CONTACTBCRED, so entries 1 and 3 both find account 20 with
    // classification 2.1, while entry 2 has no credit account to match.
    EXPECT_EQ(p.SQL(), "select C.CHAVELCTOCTB, P.CLASSIFCONTA from LCTOCTB C inner join PLANOESPEC P on "
                       "C.CODIGOEMPRESA = P.CODIGOEMPRESA and C.CONTACTBCRED = P.CONTACTB where C.CONTACTBCRED is not null ");
    EXPECT_EQ(Linhas(p, "1"), (QStringList{"1|2.1", "3|2.1"}));
}

// The join rewriting alone, as the host calls it.
class Ganchos : public TVornConstrutorConsultaPersonalizada
{
public:
    using TVornConstrutorConsultaPersonalizada::TVornConstrutorConsultaPersonalizada;
    using TVornConstrutorConsultaPersonalizada::OnIncluirFiltroAdicionalJoin;
    using TVornConstrutorConsultaPersonalizada::OnIncluirWhereAdicional;
};

TEST_F(ConsultaPersonalizada, JuncaoEntreLadosTerminaNoCredito)
{
    // No columns are chosen because this builder never produces a query here. The definition only
    // has to supply the aliases D and C, and the hooks are then called directly.
    Ganchos g({{Lcto(kDebito, "D"), Lcto(kCredito, "C")}, {}, {}});
    // Each case holds two tables, the join text going in and the text expected back. With both
    // sides present the credit column wins on both ends, even for alias D. With one side present
    // its own column replaces the other, and with two registers the text stays as it was, whatever
    // columns it names.
    const struct { TnTabelaConsulta a, b; const char* antes; const char* depois; } casos[] = {
        {Lcto(kDebito, "D"), Lcto(kCredito, "C"), "D.CONTACTBDEB = C.CONTACTBCRED", "D.CONTACTBCRED = C.CONTACTBCRED"},
        {Lcto(kDebito, "D"), Plano("P"), "D.CONTACTBCRED = P.CONTACTB", "D.CONTACTBDEB = P.CONTACTB"},
        {Plano("P"), Lcto(kCredito, "C"), "P.CONTACTB = C.CONTACTBDEB", "P.CONTACTB = C.CONTACTBCRED"},
        {Plano("P"), Historico("H"), "P.CONTACTBDEB = H.CONTACTBCRED", "P.CONTACTBDEB = H.CONTACTBCRED"},
    };
    for (const auto& c : casos) {
        QString join = QString::fromLatin1(c.antes);
        // The join text is passed by reference and rewritten in place, so every case starts from a
        // fresh copy.
        g.OnIncluirFiltroAdicionalJoin(c.a, c.b, join);
        EXPECT_EQ(join, QString::fromLatin1(c.depois)) << c.antes;
    }
    // a where text already there is extended
    QString where = " where D.VALORLCTOCTB > :f0";
    // The text already has a "where", so the condition must be added with "and"; a second "where"
    // would break the statement. The alias D comes from the debit table in the definition of g.
    g.OnIncluirWhereAdicional(kDebito, where);
    EXPECT_EQ(where, " where D.VALORLCTOCTB > :f0 and D.CONTACTBDEB is not null ");
}

TEST_F(ConsultaPersonalizada, CadastrosSemCondicaoEFiltroVinculado)
{
    // The chart and the histories share no column, so SQL() must raise an error instead of
    // returning every combination of their rows.
    TVornConstrutorConsultaPersonalizada c({{Plano("P"), Historico("H")}, {}, {}});
    EXPECT_FALSE(ProdutoTeste::ErroDe([&] { c.SQL(); }).isEmpty());   // nothing links them

    // Written straight into the text, this value would close the quote and make the condition true
    // for both accounts. Bound as f0 it is one long description that no account has, so the result
    // is empty.
    const QString aspas = QStringLiteral("Conta 10' or '1'='1");
    TVornConstrutorConsultaPersonalizada p({{Plano("P")}, {"P.CONTACTB"}, {{"P", "DESCRCONTA", "=", aspas}}});
    EXPECT_EQ(p.SQL(), "select P.CONTACTB from PLANOESPEC P where P.DESCRCONTA = :f0");
    EXPECT_EQ(p.Parametros().value("f0").toString(), aspas);
    EXPECT_TRUE(Linhas(p, "1").isEmpty());
    // The same filter with a plain value finds account 10, which proves that the empty result
    // above comes from the value and not from a filter that never matches.
    TVornConstrutorConsultaPersonalizada q({{Plano("P")}, {"P.CONTACTB"}, {{"P", "DESCRCONTA", "=", "Conta 10"}}});
    EXPECT_EQ(Linhas(q, "1"), QStringList{"10"});
    // columns and operators only from the definition
    TVornConstrutorConsultaPersonalizada r({{Plano("P")}, {"P.CONTACTB"}, {{"P", "DESCRCONTA; drop", "=", 1}}});
    // A column name cannot be bound as a parameter, so it has to be one of the table's listed
    // fields. "DESCRCONTA; drop" is not, and building the SQL fails.
    EXPECT_FALSE(ProdutoTeste::ErroDe([&] { r.SQL(); }).isEmpty());
    TVornConstrutorConsultaPersonalizada s({{Plano("P")}, {"P.CONTACTB"}, {{"P", "DESCRCONTA", "= 1 or", 1}}});
    // The operator goes into the text as well, so "= 1 or" is refused in the same way.
    EXPECT_FALSE(ProdutoTeste::ErroDe([&] { s.SQL(); }).isEmpty());
}

// Stand-ins of the registers the generator offers: their table, key and fields (the entry's
// accounts with the chart's account dictionary).
template<int N> class TTesteCadastro : public TnDMClientDataSet
{
public:
    // N selects the row of kCad, so one template yields four distinct types. The tests need that
    // because nRegisterClass receives the class as a type argument.
    TTesteCadastro()
    {
        static const struct { const char* tabela; const char* chave; QStringList campos; } kCad[] = {
            {"LCTOCTB", "CODIGOEMPRESA;CHAVELCTOCTB", {"CODIGOEMPRESA", "CHAVELCTOCTB", "CONTACTBDEB", "CONTACTBCRED", "VALORLCTOCTB"}},
            {"LCTOGER", "CODIGOEMPRESA;CHAVELCTOCTB;NATURLCTOCTB;CODIGOCENTROCUSTO",
             {"CODIGOEMPRESA", "CHAVELCTOCTB", "NATURLCTOCTB", "CODIGOCENTROCUSTO", "CONTACTB"}},
            {"PLANOESPEC", "CODIGOEMPRESA;CONTACTB", {"CODIGOEMPRESA", "CONTACTB", "CLASSIFCONTA"}},
            {"HISTORICOCTB", "CODIGOHISTCTB", {"CODIGOHISTCTB", "DESCRHISTCTB"}},
        };
        Descricao.tabela = QString::fromLatin1(kCad[N].tabela);
        Descricao.chave = QString::fromLatin1(kCad[N].chave);
        for (const QString& c : kCad[N].campos) {
            TnCampoCadastro campo(c, ftLargeint);
            // CONTACTBDEB and CONTACTBCRED start with CONTACTB and get it as their dictionary, as
            // the pairs in Lcto do by hand. The plain CONTACTB already bears that name and is
            // skipped.
            if (c.startsWith("CONTACTB") && c != "CONTACTB")
                campo.Dicionario("CONTACTB");
            Descricao.campos.push_back(campo);
        }
    }
};

class GeradorConsultas : public ConsultaPersonalizada
{
protected:
    void SetUp() override
    {
        ConsultaPersonalizada::SetUp();
        using Nutilform::TnTipoClasse;
        Nutilform::nRegisterClass<TTesteCadastro<0>>(kLctoCtb, TnTipoClasse::Cadastro);
        Nutilform::nRegisterClass<TTesteCadastro<1>>(kLctoGer, TnTipoClasse::Cadastro);
        Nutilform::nRegisterClass<TTesteCadastro<2>>("TVornDMPlanoEspec", TnTipoClasse::Cadastro);
        Nutilform::nRegisterClass<TTesteCadastro<3>>("TVornDMHistoricoCtb", TnTipoClasse::Cadastro);
        BibliotecaVornCoreWorkArea().Iniciar();
    }
    void TearDown() override
    {
        // Saved queries are rows in the database, not objects of the test, so they have to be
        // deleted explicitly.
        Exec("delete from CONSULTAPERSONALIZADA");
        // Live data modules are destroyed while their library and classes are still registered.
        Nutilform::DestruirTodosDM();
        BibliotecaVornCoreWorkArea().Finalizar();
        for (const QString& c : {kLctoCtb, kLctoGer, QStringLiteral("TVornDMPlanoEspec"), QStringLiteral("TVornDMHistoricoCtb")})
            Nutilform::nUnRegisterClass(c);
        ConsultaPersonalizada::TearDown();
    }
};

TEST_F(GeradorConsultas, TabelasConsultaSalvaEExecutorDoTipo8)
{
    std::unique_ptr<TVornDPConfiguradorConsultaPersonalizada> g(
        Nutilform::CriarDMNovo<TVornDPConfiguradorConsultaPersonalizada>("TVornDPConfiguradorConsultaPersonalizada"));
    ASSERT_NE(g, nullptr);
    g->CriarForm();
    EXPECT_EQ(g->TipoAcao, 8);
    EXPECT_EQ(g->NavBar(), (QStringList{"Lançamentos/Lançamento a Débito", "Lançamentos/Gerenciais a Débito",
                                        "Lançamentos/Lançamento a Crédito", "Lançamentos/Gerenciais a Crédito",
                                        "Cadastros/TVornDMPlanoEspec", "Cadastros/TVornDMHistoricoCtb"}));
    const auto& t = g->Tabelas();
    ASSERT_EQ(t.size(), 6u);
    EXPECT_FALSE(t[0].campos.contains("CONTACTBCRED"));
    EXPECT_FALSE(t[2].campos.contains("CONTACTBDEB"));
    EXPECT_FALSE(t[1].campos.contains("NATURLCTOCTB"));

    // the preview goes through the books' builder: the debit entries joined to the chart by the debit account
    TnTabelaConsulta deb = t[0], plano = t[4];
    // deb and plano are copies, so setting an alias leaves the configurator's own list untouched.
    deb.alias = "D";
    plano.alias = "P";
    const TnDefConsultaPersonalizada def{{deb, plano}, {"D.CHAVELCTOCTB", "P.CLASSIFCONTA"}, {}};
    EXPECT_EQ(g->MostrarSQL(def), "select D.CHAVELCTOCTB, P.CLASSIFCONTA from LCTOCTB D inner join PLANOESPEC P on "
                                  "D.CODIGOEMPRESA = P.CODIGOEMPRESA and D.CONTACTBDEB = P.CONTACTB where "
                                  "D.CONTACTBDEB is not null ");
    // a filter value with a quote is kept as typed and bound when the saved query runs
    TnDefConsultaPersonalizada filtrada = def;
    // No account has this odd classification, so "<>" lets every row through. The filtered query
    // must then return the same rows as the unfiltered one.
    filtrada.filtros = {{"P", "CLASSIFCONTA", "<>", "1.1' or '1'='1"}};
    const int codigo = g->SalvarConsulta("Débitos por conta", filtrada);
    // Saving under an existing title keeps the code and replaces the definition, so this query no
    // longer has the filter. That is why its SQL is later equal to the preview of def.
    EXPECT_EQ(g->SalvarConsulta("Débitos por conta", def), codigo);   // the same title is replaced
    const int outra = g->SalvarConsulta("Outra consulta", filtrada);
    EXPECT_NE(outra, codigo);
    auto salva = Nconsultasalva::Ler(codigo);
    ASSERT_TRUE(salva.has_value());
    EXPECT_EQ(salva->categoria, "03 Consultas\\10 Consultas Personalizadas");
    EXPECT_EQ(salva->tipoAcao, 8);
    EXPECT_EQ(TVornConstrutorConsultaPersonalizada(salva->definicao).SQL(), g->MostrarSQL(def));
    EXPECT_EQ(Nconsultasalva::Ler(outra)->definicao.filtros[0].valor.toString(), "1.1' or '1'='1");

    // each saved query is a menu action of kind 8, by title
    TnActionList acoes;
    Nconsultasalva::GerarAcoes(acoes);
    ASSERT_EQ(acoes.Count(), 2);
    EXPECT_EQ(acoes[0]->Caption, "Débitos por conta");
    EXPECT_EQ(acoes[0]->Category, "03 Consultas\\10 Consultas Personalizadas");
    EXPECT_EQ(acoes[0]->Tag, 8);
    EXPECT_EQ(acoes[0]->Classe, "TVornDPConsultaPersonalizada");
    EXPECT_EQ(Nconsultasalva::CodigoDaAcao(*acoes[0]), codigo);
    EXPECT_EQ(Nconsultasalva::CodigoDaAcao(*acoes[1]), outra);

    // the saved query runs through the class of kind 8, which nothing creates by its name
    EXPECT_EQ(Nutilform::GetActionPowerInfo(8), QStringLiteral("TVornDPConsultaPersonalizada"));
    EXPECT_FALSE(Nutilform::ClasseRegistrada("TVornDPConsultaPersonalizada"));
    // If the creation went through against expectation, the delete would free the module, so the
    // failing check leaves nothing behind.
    EXPECT_FALSE(ProdutoTeste::ErroDe([] { delete Nutilform::CriarDMNovo("TVornDPConsultaPersonalizada"); }).isEmpty());
    // The saved definition has no order clause, so the rows are sorted here before they are
    // compared.
    const auto linhas = [](TnDPConsultaPersonalizada& p) {
        QStringList l;
        TnClientDataSet& ds = *p.nClientDataSet;
        for (ds.First(); !ds.Eof(); ds.Next())
            l << ds.Fields(0)->AsString() + "|" + ds.Fields(1)->AsString();
        std::sort(l.begin(), l.end());
        return l;
    };
    std::unique_ptr<TnDPConsultaPersonalizada> r = ExecutarConsultaSalva("Débitos por conta");
    // Entries 1 and 2 are the ones with a debit account, and both use account 10, classified 1.1.
    EXPECT_EQ(linhas(*r), (QStringList{"1|1.1", "2|1.1"}));
    // opened from its action with the user's right on it, as any menu action
    const auto sessao = qScopeGuard([u = Nutilsessao::CodigoUsuario(), n = Nutilsessao::NomeUsuario(),
                                     a = Nutilsessao::UsuarioAdministrador()] { Nutilsessao::SetUsuario(u, n, a); });
    // User 7 is not an administrator and has no right on this action, so opening it fails. The
    // guard above puts the former user back even when an ASSERT leaves the test early.
    Nutilsessao::SetUsuario(7, "Contador", false);
    EXPECT_FALSE(ProdutoTeste::ErroDe([&] { AbrirConsultaSalva(*acoes[1]); }).isEmpty());
    Nutilsessao::SetUsuario(1, "Administrador", true);
    r = AbrirConsultaSalva(*acoes[1]);
    ASSERT_NE(r->Form(), nullptr);
    EXPECT_EQ(r->Form()->Caption(), "Outra consulta");
    // Opening the action only prepares the runner and its form, with the query's title as caption;
    // the rows arrive with this call.
    ExecutarProcesso(*r, false);
    EXPECT_EQ(linhas(*r), (QStringList{"1|1.1", "2|1.1"}));
    // The runner is released before the library that provides its class is finished below.
    r.reset();

    // a stored alias that is not a plain name is refused, not written into the SQL
    Exec("update CONSULTAPERSONALIZADA set DEFINICAO = replace(DEFINICAO, '\"alias\":\"D\"', '\"alias\":\"D; drop\"')");
    // The update bypasses SalvarConsulta, so the alias has to be checked when the stored
    // definition is run, not just when it is saved.
    EXPECT_FALSE(ProdutoTeste::ErroDe([] { ExecutarConsultaSalva("Débitos por conta"); }).isEmpty());

    // unloading takes the runner back
    BibliotecaVornCoreWorkArea().Finalizar();
    EXPECT_EQ(Nutilform::GetActionPowerClass(8), nullptr);
    EXPECT_TRUE(Nutilform::GetActionPowerInfo(8).isEmpty());
    EXPECT_FALSE(ProdutoTeste::ErroDe([] { ExecutarConsultaSalva("Débitos por conta"); }).isEmpty());
    // TearDown calls Finalizar once more, so the library is started again to leave the state it
    // expects.
    BibliotecaVornCoreWorkArea().Iniciar();
}

} // namespace
