// Re-cut of a chart to the non-current groups: the levels of a classification; a company's chart
// (groups moved under the new group, the former permanent subgroups lifted and numbered past the
// used numbers, the standard range left alone, one side only, an existing group code, a side
// rolled back whole, deletions refused by references); the validation texts; a standard plan and
// the charts of its companies (group accounts and third-level numbers of each company, a company
// without the permanent group, a deletion undone by one company's entries, a plan no company uses).
#include "BancoPlanoPadrao.h"

#include "chart/VornDMPlanoEspec_U.h"
#include "core/plan/VornDPCorrigirClassifContabilEspec_U.h"
#include "core/plan/VornDPCorrigirClassifContabilPadrao_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {
using P = std::vector<std::pair<QString, QString>>;

// code, type, classification of a small asset and liability chart
struct TnLinhaPlano
{
    // Type 2 is on the rows with nothing beneath them in the charts below, and type 1 on the
    // heads. conta is 64 bits wide, like the account argument of Linha.
    qint64 conta;
    int tipo;
    const char* classif;
};
// The branch under 1.3 is the one that matters most: account 20 heads two subgroups, 1.3.01 and
// 1.3.02, with one leaf each, and these are what a run lifts once 20 is under the new group.
// Account 31 (2.1) has no children, so only references from other tables can stand in the way of
// its deletion.
const TnLinhaPlano kPlano[] = {
    {1, 1, "1"},      {2, 1, "1.1"},        {3, 2, "1.1.01"},     {10, 1, "1.2"}, {11, 2, "1.2.01"},
    {20, 1, "1.3"},   {21, 1, "1.3.01"},    {22, 2, "1.3.01.001"}, {23, 1, "1.3.02"}, {24, 2, "1.3.02.001"},
    {30, 1, "2"},     {31, 1, "2.1"},       {32, 1, "2.2"},       {33, 2, "2.2.01"},
};
// The levels are 1, 1, 1, 2 and 3 digits wide. A moved leaf such as 1.2.3.01.001 uses all five,
// and once its third level is taken out the account number is rewritten to the two digits of the
// fourth level, as in 1.2.4.01.
const QString kMascara = QStringLiteral("9.9.9.99.999");

// Company 1 keeps its own chart kPlano on mask 9.9.9.99.999. Company 2 follows standard plan 3
// (range 1 to 9) on mask 9.9.99.999.9999: account 9 (1.2.04) is a standard one.
class CorrigirClassif : public BancoPlanoPadrao
{
protected:
    void SetUp() override
    {
        BancoPlanoPadrao::SetUp();
        // Registered under its class name for the length of one test; TearDown takes the same name
        // out again before the base fixture is torn down.
        Nutilform::nRegisterClass(Nutilform::ClassInfoDe<TVornDMPlanoEspec>(QStringLiteral("TVornDMPlanoEspec"),
                                                                            Nutilform::TnTipoClasse::Cadastro));
        for (int e : {2, 3, 4, 5})
            VornTestKit::SemearEmpresa(Con(), e);
        // Plan 1 has the range 1 to 999, so the accounts from 1000 up that the derived fixture
        // adds belong to the companies. Plan 3 ends at 9, which makes 10 the first account a
        // company of that plan owns.
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL, MASCGRUPO1, MASCGRUPO2) "
             "values (1, 'PADRAO', 1, 999, ?, ?)",
             {kMascara, kMascara});
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL) values (3, 'FAIXA', 1, 9)");
        Empresa(1, QVariant(), kMascara);
        // The third level is two digits wide here, so the numbers a run hands out are written 05
        // and 06 where company 1 gets 4 and 5.
        Empresa(2, 3, QStringLiteral("9.9.99.999.9999"));
        for (const TnLinhaPlano& l : kPlano)
            Conta(1, l.conta, l.tipo, QString::fromLatin1(l.classif));
        // No row begins with 2, so a run on this company has to leave the liability side out.
        // Account 9 sits under 1.2, the very classification the new group takes, which tests both
        // that it stays put and that its number 04 is skipped.
        for (const TnLinhaPlano& l : std::initializer_list<TnLinhaPlano>{
                 {1, 1, "1"}, {9, 2, "1.2.04"}, {10, 1, "1.2"}, {11, 2, "1.2.01"}, {20, 1, "1.3"}, {21, 1, "1.3.01"},
                 {22, 2, "1.3.01.001"}, {23, 1, "1.3.02"}, {24, 2, "1.3.02.001"}})
            Conta(2, l.conta, l.tipo, QString::fromLatin1(l.classif));
        // Company 1 is the active one by default; a test about another company overwrites this
        // variable before it builds the process.
        SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QStringLiteral("1"));
    }
    void TearDown() override
    {
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDMPlanoEspec"));
        BancoPlanoPadrao::TearDown();
    }
    // Writes a company's settings; the overload with one argument reads its chart back.
    void Empresa(int empresa, const QVariant& padrao, const QString& mascara)
    {
        // An invalid padrao is turned into a typed null integer, so the company is stored with no
        // standard plan and keeps its own chart.
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) values (?, ?, ?, ?)",
             {empresa, padrao.isValid() ? padrao : QVariant(QMetaType(QMetaType::Int)), QDate(2026, 1, 1),
              QDate(2026, 12, 31)});
        Exec("insert into CFGPLANOESPEC (CODIGOEMPRESA, MASCGRUPO1, MASCGRUPO2) values (?, ?, ?)", {empresa, mascara, mascara});
    }
    // Builds a process with its form and then fills in the parameters by alias. Nothing runs yet,
    // so a test can still look at the lookups and the notice before calling Rodar.
    template<class T> std::unique_ptr<T> Processo(const P& params)
    {
        auto dp = std::make_unique<T>();
        dp->CriarForm();
        for (const auto& [alias, valor] : params)
            dp->npqPowerParam.Param(alias).SetAsString(valor);
        return dp;
    }
    // The host's run: validation, then the run; the refusal's text and parameter.
    QString Rodar(TnDMPowerParam& dp, QString* parametro = nullptr)
    {
        // An empty string means that the run was not refused. It does not mean that all changes
        // were kept: a side that is undone shows up only in the text of the tree.
        return ErroParam([&] { ExecutarProcesso(dp, false); }, parametro);
    }
    // Gives the chart as one string ordered by account, such as "1,1;2,1.1", so a single
    // comparison also catches rows that are missing or extra. Table and column names cannot be
    // bound as values and are put into the text; the code is bound.
    QString Plano(const char* tabela, const char* dono, int codigo)
    {
        return Linhas(QStringLiteral("select CONTACTB, CLASSIFCONTA from %1 where %2 = ? order by CONTACTB")
                          .arg(QLatin1String(tabela), QLatin1String(dono)),
                      {codigo});
    }
    QString Empresa(int e) { return Plano("PLANOESPEC", "CODIGOEMPRESA", e); }
    // The run's messages as plain text, where the tests look for what was done, refused or undone.
    static QString Arvore(TnDMPowerParam& dp) { return dp.Tree().Texto(); }
    static int Contar(const QString& texto, const QString& trecho) { return int(texto.count(trecho)); }
};

// The nine parameters of a run on company 1's chart (both sides).
P Completo()
{
    // Account 100 becomes the asset group at 1.2 and takes in accounts 10 and 20; account 101
    // becomes the liability group at 2.2 and takes in 32. Account 20 is also the permanent head
    // whose subgroups are lifted, and it is then on the list of deletions, as 31 is for the
    // liabilities. Lists are separated by semicolons.
    return {{"pCodigoContabilAtivoNReali", "100"}, {"pClassifGrupoAtivoNReali", "1.2"}, {"pGruposAtivo", "10;20"},
            {"pCodigoContabilPassivoNReali", "101"}, {"pClassifGrupoPassivoNReali", "2.2"}, {"pGruposPassivo", "32"},
            {"pCoigoContGrupoAtivoPerm", "20"}, {"pContasAtivoExcluir", "20"}, {"pContasPassivoExcluir", "31"}};
}

// Works on its own copy, so the base set stays as it was. Only aliases already in the set are
// changed and an unknown one is dropped without notice, which is why pCodigoPlanoPadrao is
// appended with push_back instead.
P Com(P p, const P& trocas)
{
    for (const auto& [alias, valor] : trocas)
        for (auto& par : p)
            if (par.first == alias)
                par.second = valor;
    return p;
}

// Builds the line expected for one moved account. The left part is filled up to 60 characters so
// that the new classifications line up: for account 10 at 1.2 it has 39 characters and gets 21
// blanks. The spacing is part of the comparison.
QString Linha(qint64 conta, const QString& antiga, const QString& nova)
{
    return (QStringLiteral("Conta ") + QString::number(conta).rightJustified(6, '0') + QStringLiteral("  Classificação antiga: ")
            + antiga)
               .leftJustified(60, ' ')
        + QStringLiteral(" Nova Classificação: ") + nova;
}
} // namespace

TEST(CorrigirClassifNiveis, NovaClassificacaoETerceiroNivel)
{
    using D = TVornDPCorrigirClassifContabil;
    const struct
    {
        const char* antiga;
        const char* grupo;
        const char* nova;
    } novas[] = {{"1.2", "1.2", "1.2.2"}, {"1.3", "1.2", "1.2.3"}, {"1.3.01.001", "1.2", "1.2.3.01.001"}, {"1", "1.2", "1.2"},
                 {"2.2.01", "2.2", "2.2.2.01"}};
    for (const auto& c : novas)
        EXPECT_EQ(D::NovaClassificacao(c.antiga, c.grupo), c.nova) << c.antiga;
    EXPECT_EQ(D::RetirarTerceiroNivel("1.2.3.01"), "1.2.01");
    EXPECT_EQ(D::RetirarTerceiroNivel("1.2"), "1.2");
    EXPECT_EQ(D::TrocarNivel("1.2.01.001", "5"), "1.2.5.001");
    EXPECT_EQ(D::TrocarNivel("1.2", "5"), "1.2.5");
}

TEST_F(CorrigirClassif, PlanoEspecRecortaOsDoisLados)
{
    // an opening balance keeps account 31 (2.1) from going
    LinhaMinima(QStringLiteral("IMPLSALDOCTB"), QStringLiteral("CODIGOEMPRESA"), 1, 31);
    // Answer 0 accepts the confirmation; the case "cancelado" further down uses 1 to decline it.
    m_dialogos->Responder(0);
    auto dp = Processo<TVornDPCorrigirClassifContabilEspec>(Completo());
    ASSERT_EQ(Rodar(*dp), "");
    // 1.3.01 and 1.3.02 lose their third level and take 4 and 5; the old permanent head (1.2.3) goes
    EXPECT_EQ(Empresa(1), "1,1;2,1.1;3,1.1.01;10,1.2.2;11,1.2.2.01;21,1.2.4;22,1.2.4.01;23,1.2.5;24,1.2.5.01;30,2;31,2.1;"
                          "32,2.2.2;33,2.2.2.01;100,1.2;101,2.2");
    // The last number handed out, the 5 given to account 23.
    EXPECT_EQ(dp->NovoNivel(), "5");
    // The two group accounts differ only in the sign of their balance, 1 for assets and -1 for
    // liabilities.
    EXPECT_EQ(Linhas("select TIPOCONTA, DESCRCONTA, NATURSALDO, APELIDOCONTA from PLANOESPEC where CODIGOEMPRESA = 1 "
                     "and CONTACTB in (100, 101) order by CONTACTB"),
              QStringLiteral("1,NÃO CIRCULANTE,1,NC;1,NÃO CIRCULANTE,-1,NC"));
    // The lines show the move under the group before the lift: account 22 is logged at
    // 1.2.3.01.001 though it ends at 1.2.4.01. The deletion of account 20 is likewise logged under
    // 1.2.3, the classification it had by then.
    const QString arvore = Arvore(*dp);
    for (const QString& m : {QStringLiteral("Nova Conta Inserida: 100 - '1.2' - 'NÃO CIRCULANTE'"),
                             QStringLiteral("Nova Conta Inserida: 101 - '2.2' - 'NÃO CIRCULANTE'"), Linha(10, "1.2", "1.2.2"),
                             Linha(20, "1.3", "1.2.3"), Linha(22, "1.3.01.001", "1.2.3.01.001"), Linha(33, "2.2.01", "2.2.2.01"),
                             QStringLiteral("[OK] 1.2.3"),
                             QStringLiteral("Conta 2.1 não foi excluída pois apresenta relacionamentos com outras tabelas"),
                             QStringLiteral("Concluído")})
        EXPECT_TRUE(arvore.contains(m)) << m.toStdString() << "\n" << arvore.toStdString();
    // Two are expected although the only deletion asked for on the liability side was refused.
    EXPECT_EQ(Contar(arvore, QStringLiteral("Contas Excluídas")), 2) << arvore.toStdString();
    EXPECT_FALSE(arvore.contains(QStringLiteral("Alterações canceladas"))) << arvore.toStdString();
}

TEST_F(CorrigirClassif, PlanoEspecSubgruposPulamNumeroUsadoEFaixaPadraoFica)
{
    SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QStringLiteral("2"));
    m_dialogos->Responder(0);
    // The three liability parameters are blanked together, because a code without its
    // classification or its groups is refused. Account 999 is not in the chart, so nothing is
    // deleted and account 20 stays at 1.2.03.
    auto dp = Processo<TVornDPCorrigirClassifContabilEspec>(
        Com(Completo(), {{"pCodigoContabilPassivoNReali", ""}, {"pClassifGrupoPassivoNReali", ""}, {"pGruposPassivo", ""},
                         {"pContasAtivoExcluir", "999"}, {"pContasPassivoExcluir", "999"}}));
    // the group lookups offer only the company's own accounts
    QString filtro;
    dp->Form()->Eventos().FiltrarLookup(QStringLiteral("pGruposAtivo"), filtro);
    EXPECT_EQ(filtro, "CONTACTB > 9");
    // Emptied so that the next check sees only what the second call writes.
    filtro.clear();
    dp->Form()->Eventos().FiltrarLookup(QStringLiteral("pContasPassivoExcluir"), filtro);
    EXPECT_EQ(filtro, "CLASSIFCONTA like '2%' ");
    const auto* aviso = dp->Form()->Find<Nutilform::TnBarraInformacao>(QStringLiteral("lblAviso"));
    // Stops the test here, since the next lines dereference the pointer.
    ASSERT_TRUE(aviso);
    EXPECT_TRUE(aviso->Texto().startsWith(QStringLiteral("ATENÇÃO! \r\nEsta rotina")));
    EXPECT_EQ(aviso->Estilo().cor, Nutilestilo::clVermelho);
    ASSERT_EQ(Rodar(*dp), "");
    // 1.2.04 belongs to the standard plan: the subgroups 1.2.01 and 1.2.02 become 1.2.05 and 1.2.06
    EXPECT_EQ(Empresa(2), "1,1;9,1.2.04;10,1.2.02;11,1.2.02.001;20,1.2.03;21,1.2.05;22,1.2.05.001;23,1.2.06;24,1.2.06.001;"
                          "100,1.2");
    const QString arvore = Arvore(*dp);
    EXPECT_EQ(Contar(arvore, "Nova Conta Inserida: "), 1) << arvore.toStdString();
    EXPECT_FALSE(arvore.contains("Contas Passivo")) << arvore.toStdString();
}

// Company 1 with one thing different each time.
TEST_F(CorrigirClassif, PlanoEspecCasos)
{
    // Each case names only what it changes. mensagens must all appear in the tree and ausentes
    // must not.
    const struct
    {
        const char* nome;
        P params;
        int resposta;               // to the confirmation
        bool falharUpdate;          // every update of the company's chart fails
        const char* contas;         // the classifications of these accounts after the run
        std::vector<const char*> mensagens;
        std::vector<const char*> ausentes;
    } casos[] = {
        {"só o passivo",
         Com(Completo(), {{"pCodigoContabilAtivoNReali", ""}, {"pClassifGrupoAtivoNReali", ""}, {"pGruposAtivo", ""}}),
         0, false, "10,1.2;20,1.3;32,2.2.2;101,2.2",
         {"Nova Conta Inserida: 101 - '2.2'", "Contas Passivo"},
         {"Nova Conta Inserida: 100", "Contas Ativo"}},
        {"código do ativo já existe", Com(Completo(), {{"pCodigoContabilAtivoNReali", "50"}}), 0, false,
         "10,1.2.2;32,2.2.2;50,1.2;101,2.2", {"Nova Conta Inserida: 50 - '1.2'"}, {}},
        {"cancelado", Completo(), 1, false, "10,1.2;20,1.3;32,2.2", {"Cancelado pelo usuário!"}, {"Nova Conta Inserida"}},
        // each side stands or falls with its group account's classification
        // and a side undone deletes nothing
        {"lados desfeitos", Completo(), 0, true, "10,1.2;20,1.3;32,2.2;100,1.8;101,1.9",
         {"Alterações canceladas: "}, {"Contas Excluídas"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The run before has changed the chart, so each case starts again from kPlano.
        Exec("delete from PLANOESPEC where CODIGOEMPRESA = 1");
        for (const TnLinhaPlano& l : kPlano)
            Conta(1, l.conta, l.tipo, QString::fromLatin1(l.classif));
        // An account that already exists, for the case that reuses its code: there it ends at 1.2
        // as the asset group. It also explains 1.8 and 1.9 in the last case: they are the numbers
        // after 1.7, where accounts 100 and 101 are left when the update that should classify them
        // fails.
        Conta(1, 50, 1, QStringLiteral("1.7"));
        if (c.falharUpdate)
            Falhar(QStringLiteral("PLANOESPEC"), 1, QStringLiteral("UPDATE"));
        m_dialogos->Responder(c.resposta);
        auto dp = Processo<TVornDPCorrigirClassifContabilEspec>(c.params);
        // EXPECT and not ASSERT, so that a refusal does not skip the removal of the failure just
        // below.
        EXPECT_EQ(Rodar(*dp), "");
        if (c.falharUpdate)
            SemFalha(QStringLiteral("PLANOESPEC"));
        // Account 50 is left out while it still has 1.7, so only the case that reuses it has to
        // list it.
        EXPECT_EQ(Linhas("select CONTACTB, CLASSIFCONTA from PLANOESPEC where CODIGOEMPRESA = 1 and CONTACTB in "
                         "(10, 20, 32, 50, 100, 101) and not (CONTACTB = 50 and CLASSIFCONTA = '1.7') order by CONTACTB"),
                  c.contas);
        const QString arvore = Arvore(*dp);
        for (const char* m : c.mensagens)
            EXPECT_TRUE(arvore.contains(QString::fromUtf8(m))) << m << "\n" << arvore.toStdString();
        for (const char* m : c.ausentes)
            EXPECT_FALSE(arvore.contains(QString::fromUtf8(m))) << m << "\n" << arvore.toStdString();
        // Clears the data modules, so the next case does not start with those of this one.
        Nutilform::DestruirTodosDM();
    }
}

TEST_F(CorrigirClassif, ValidacaoDosDoisMembros)
{
    // Puts code 10 into standard plan 1, which the two cases about an existing code rely on. Only
    // the standard plan refuses such a code; on a company's own chart it is accepted, as in
    // PlanoEspecCasos.
    Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, 10, 1, '1.2', 'RLP')");
    // padrao picks the process and parametro is the alias the refusal points at. Two blank codes
    // count as equal, so leaving out both sides gets the same text as using 100 twice, and in both
    // cases the asset parameter is named.
    const struct
    {
        bool padrao;
        P trocas;
        const char* parametro;
        const char* texto;
    } casos[] = {
        {false, {{"pCodigoContabilPassivoNReali", "100"}}, "pCodigoContabilAtivoNReali",
         "As contas contábeis do ativo e do passivo não podem possuir o mesmo código!"},
        {false, {{"pCodigoContabilAtivoNReali", ""}, {"pCodigoContabilPassivoNReali", ""}}, "pCodigoContabilAtivoNReali",
         "As contas contábeis do ativo e do passivo não podem possuir o mesmo código!"},
        {false, {{"pClassifGrupoAtivoNReali", ""}}, "pClassifGrupoAtivoNReali",
         "Classificação para grupo Ativo Não Circulante é obrigatório ao inserir a conta para Ativo"},
        {false, {{"pClassifGrupoPassivoNReali", ""}}, "pClassifGrupoPassivoNReali",
         "Classificação para grupo Passivo Não Circulante é obrigatório ao inserir a conta para Passivo"},
        {false, {{"pGruposAtivo", ""}}, "pGruposAtivo", "Grupos a alterar do Ativo é obrigatório ao inserir a conta para Ativo"},
        {false, {{"pGruposPassivo", ""}}, "pGruposPassivo",
         "Grupos a alterar do Passivo é obrigatório ao inserir a conta para Passivo"},
        {true, {{"pCodigoContabilAtivoNReali", "10"}}, "pCodigoContabilAtivoNReali",
         "O código contábil do ativo não realizável deve ser um código não existente no plano!"},
        {true, {{"pCodigoContabilPassivoNReali", "10"}}, "pCodigoContabilPassivoNReali",
         "O código contábil do passivo não realizável deve ser um código não existente no plano!"},
        {true, {{"pCodigoContabilPassivoNReali", "100"}}, "pCodigoContabilAtivoNReali",
         "As contas contábeis do ativo e do passivo não podem possuir o mesmo código!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        P params = Com(Completo(), c.trocas);
        QString parametro;
        QString erro;
        if (c.padrao) {
            // Appended because Completo has no such alias for Com to replace.
            params.push_back({"pCodigoPlanoPadrao", "1"});
            erro = Rodar(*Processo<TVornDPCorrigirClassifContabilPadrao>(params), &parametro);
        } else {
            erro = Rodar(*Processo<TVornDPCorrigirClassifContabilEspec>(params), &parametro);
        }
        EXPECT_EQ(erro, QString::fromUtf8(c.texto));
        EXPECT_EQ(parametro, c.parametro);
    }
    // Fourteen rows make thirteen separators: none of the refused runs added or removed an account
    // of company 1.
    EXPECT_EQ(Empresa(1).count(';'), int(std::size(kPlano)) - 1);
}

// Standard plan 1 holds kPlano. Companies 3 and 4 follow it; 5 keeps its own chart.
// Company 3: the plan's accounts, its own 1000 (1.3.01.002) and 1005 (1.4.6, outside the moved
// groups), an entry on account 20. Company 4: no permanent group (1, 10, 11 and its own 1.3.07).
class CorrigirClassifPadrao : public CorrigirClassif
{
protected:
    void SetUp() override
    {
        CorrigirClassif::SetUp();
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL, MASCGRUPO1, MASCGRUPO2) "
             "values (2, 'SEM EMPRESAS', 1, 999, ?, ?)",
             {kMascara, kMascara});
        // Both plans get the same chart, so the two differ only in having companies or not.
        for (int plano : {1, 2})
            for (const TnLinhaPlano& l : kPlano)
                Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (?, ?, ?, ?, ?)",
                     {plano, l.conta, l.tipo, QString::fromLatin1(l.classif), QStringLiteral("CONTA %1").arg(l.conta)});
        Empresa(3, 1, kMascara);
        Empresa(4, 1, kMascara);
        Empresa(5, QVariant(), kMascara);
        for (const TnLinhaPlano& l : kPlano) {
            Conta(3, l.conta, l.tipo, QString::fromLatin1(l.classif));
            Conta(5, l.conta, l.tipo, QString::fromLatin1(l.classif));
        }
        // Account 1000 hangs under the plan's subgroup 1.3.01 and has to follow it, ending at
        // 1.4.7.02. Account 1005 already holds number 6 under 1.4, so this company's subgroups
        // cannot take the plan's 4 and 5 and go on at 7.
        Conta(3, 1000, 2, QStringLiteral("1.3.01.002"));
        Conta(3, 1005, 2, QStringLiteral("1.4.6"));
        Conta(4, 1, 1, QStringLiteral("1"));
        Conta(4, 10, 1, QStringLiteral("1.2"));
        Conta(4, 11, 2, QStringLiteral("1.2.01"));
        Conta(4, 1001, 1, QStringLiteral("1.3.07"));
        Conta(4, 1002, 2, QStringLiteral("1.3.07.001"));
        LinhaMinima(QStringLiteral("LCTOCTB"), QStringLiteral("CODIGOEMPRESA"), 3, 20);
        // Leaves account 20 as the only one the entry refers to, on the debit side, so that the
        // deletion of 20 alone is held up.
        Exec("update LCTOCTB set CONTACTBDEB = 20, CONTACTBCRED = null where CODIGOEMPRESA = 3");
    }
    static P Parametros(int plano)
    {
        // The new asset group goes to 1.4, which is free in kPlano, where 1.2 and 1.3 are taken.
        // Account 10 therefore ends at 1.4.2 and account 20 at 1.4.3.
        P p = Com(Completo(), {{"pClassifGrupoAtivoNReali", "1.4"}});
        p.push_back({"pCodigoPlanoPadrao", QString::number(plano)});
        return p;
    }
    QString Padrao(int plano) { return Plano("PLANOPADRAO", "CODIGOPADRAO", plano); }
};

TEST_F(CorrigirClassifPadrao, PlanoEEmpresasRecortados)
{
    // Company 5 has the same accounts but no standard plan, so its chart must come out unchanged.
    const QString empresa5 = Empresa(5);
    m_dialogos->Responder(0);
    auto dp = Processo<TVornDPCorrigirClassifContabilPadrao>(Parametros(1));
    // In the plan 2 and 3 are taken by accounts 10 and 20, so its subgroups become 1.4.4 and
    // 1.4.5. Company 3 is numbered on its own, which is why account 21 ends at 1.4.4 in the plan
    // and at 1.4.7 in the company.
    ASSERT_EQ(Rodar(*dp), "");
    const QString arvore = Arvore(*dp);
    // account 20 stays everywhere: company 3's entry undid its deletion; 2.1 went everywhere
    EXPECT_EQ(Padrao(1), "1,1;2,1.1;3,1.1.01;10,1.4.2;11,1.4.2.01;20,1.4.3;21,1.4.4;22,1.4.4.01;23,1.4.5;24,1.4.5.01;30,2;"
                         "32,2.2.2;33,2.2.2.01;100,1.4;101,2.2")
        << arvore.toStdString();
    // the company's subgroups go on from 5, past its own 1.4.6, and it gets both group accounts
    EXPECT_EQ(Empresa(3), "1,1;2,1.1;3,1.1.01;10,1.4.2;11,1.4.2.01;20,1.4.3;21,1.4.7;22,1.4.7.01;23,1.4.8;24,1.4.8.01;30,2;"
                          "32,2.2.2;33,2.2.2.01;100,1.4;101,2.2;1000,1.4.7.02;1005,1.4.6");
    // without the permanent group nothing is renumbered; no liability account, no liability group
    EXPECT_EQ(Empresa(4), "1,1;10,1.4.2;11,1.4.2.01;100,1.4;1001,1.4.3.07;1002,1.4.3.07.001");
    EXPECT_EQ(Empresa(5), empresa5);
    // The level belongs to the last chart that was renumbered: the plan stopped at 5, company 3 at
    // 8, and company 4 gave out no number.
    EXPECT_EQ(dp->NovoNivel(), "8");
    // The query covers all companies, so it also shows that 1, 2 and 5 received no group account.
    EXPECT_EQ(Linhas("select CODIGOEMPRESA, NATURSALDO, DESCRCONTA from PLANOESPEC where CONTACTB in (100, 101) "
                     "order by CODIGOEMPRESA, CONTACTB"),
              QStringLiteral("3,1,NÃO CIRCULANTE;3,-1,NÃO CIRCULANTE;4,1,NÃO CIRCULANTE"));
    for (const QString& m :
         {QStringLiteral("000020: Exclusão cancelada, existem lançamentos referenciados na Empresa 000003 - EMPRESA TESTE 3"),
          QStringLiteral("000031: Excluída com sucesso"), QStringLiteral("Planos Específicos"),
          QStringLiteral("000004 - EMPRESA TESTE 4"), Linha(1001, "1.3.07", "1.4.3.07"), QStringLiteral("Concluído")})
        EXPECT_TRUE(arvore.contains(m)) << m.toStdString() << "\n" << arvore.toStdString();
    EXPECT_FALSE(arvore.contains(QStringLiteral("Alterações canceladas"))) << arvore.toStdString();
}

TEST_F(CorrigirClassifPadrao, PlanoSemEmpresasNaoMudaEmpresa)
{
    // Taken before the run, for all five companies, and compared as a whole afterwards.
    QStringList antes;
    for (int e : {1, 2, 3, 4, 5})
        antes << Empresa(e);
    m_dialogos->Responder(0);
    auto dp = Processo<TVornDPCorrigirClassifContabilPadrao>(Parametros(2));
    ASSERT_EQ(Rodar(*dp), "");
    // Shows that the plan itself was re-cut; without this the unchanged companies would prove
    // nothing.
    EXPECT_TRUE(Padrao(2).contains("10,1.4.2;")) << Padrao(2).toStdString();
    QStringList depois;
    for (int e : {1, 2, 3, 4, 5})
        depois << Empresa(e);
    EXPECT_EQ(depois, antes);
    EXPECT_FALSE(Arvore(*dp).contains(QStringLiteral("Planos Específicos")));
}

TEST_F(CorrigirClassifPadrao, EmpresaQueFalhaNaoParaAsOutras)
{
    const QString empresa3 = Empresa(3);
    // Only updates of company 3's rows fail; the plan is in another table and company 4's rows are
    // not touched.
    Falhar(QStringLiteral("PLANOESPEC"), 3, QStringLiteral("UPDATE"));
    m_dialogos->Responder(0);
    // Nothing is deleted, as 999 is not in any of these charts, so what is undone comes from the
    // re-cut alone.
    auto dp = Processo<TVornDPCorrigirClassifContabilPadrao>(
        Com(Parametros(1), {{"pContasAtivoExcluir", "999"}, {"pContasPassivoExcluir", "999"}}));
    // One company's failure is reported in the tree and does not become a refusal of the run.
    EXPECT_EQ(Rodar(*dp), "");
    SemFalha(QStringLiteral("PLANOESPEC"));
    // company 3 keeps its chart whole, without group accounts; company 4 is re-cut
    EXPECT_EQ(Empresa(3), empresa3);
    EXPECT_EQ(Empresa(4), "1,1;10,1.4.2;11,1.4.2.01;100,1.4;1001,1.4.3.07;1002,1.4.3.07.001");
    // The plan keeps its new groups although one of its companies was undone.
    EXPECT_TRUE(Padrao(1).contains("100,1.4;101,2.2")) << Padrao(1).toStdString();
    // Company 3 is the only one set to fail, and it is undone once for the assets and once for the
    // liabilities.
    EXPECT_EQ(Contar(Arvore(*dp), QStringLiteral("Alterações canceladas: ")), 2) << Arvore(*dp).toStdString();
}
