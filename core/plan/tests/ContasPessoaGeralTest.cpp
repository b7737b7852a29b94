// General person-account maintenance: the phonetic name key; the complete and the partial
// search (scores, short words compared with everyone, rows already reserved locked, the two
// operations, the account type); the refusals; the row styles and the save of the changed rows
// only, stopping at a failing row; the cancel; no user inserts; the person search (F6).
#include "BancoContasPessoa.h"

#include "core/plan/VornDPManutencaoContaCtbGeral_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/product/Nutilproduto_U.h"

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {

TEST(ChaveNomePessoa, PalavrasENomes)
{
    struct Caso { const char* entrada; const char* chave; };
    const Caso palavras[] = {
        {"Gelo", "JL"},     {"Carroça", "KRK"}, {"Chaves", "XV"}, {"Química", "KMK"},      {"Pharol", "FRL"},
        {"Rosa", "RZ"},     {"Sala", "SL"},     {"Kiwi", "KV"},   {"Paz", "PS"},           {"Construção", "KNTRK"},
        {"Warrrd", "VRRD"}, {"Yara", "R"},      {"Gigi", "GG"},   {"Quartzo", "KRTZ"},    {"", ""},
        {"XÆDAÆY", "X"},   // a folded character makes a space, and " DA " goes
    };
    for (const Caso& c : palavras)
        EXPECT_EQ(TVornDPManutencaoContaCtbGeral::ChavePalavra(QString::fromUtf8(c.entrada)), QString::fromLatin1(c.chave))
            << c.entrada;
    const Caso nomes[] = {
        {"Casa das Tintas Ltda", ".KZ.D.TNT"},
        {"TINTAS BRASIL LTDA", ".TNT.BRZL"},
        {"Casa  e Aço", ".KZ.K"},   // empty words and words without a key add nothing
        {"ltda", ""},
    };
    for (const Caso& c : nomes)
        EXPECT_EQ(TVornDPManutencaoContaCtbGeral::ChaveNome(QString::fromUtf8(c.entrada)), QString::fromLatin1(c.chave))
            << c.entrada;
}

/* Fixture (company 1 uses person group 1; clients "1.1.01", suppliers "2.1.01")
     persons (registration order = code order), reserved client / supplier accounts:
       1 "Casa das Tintas Ltda" 100001/200001   2 "Tintas Brasil" 100002/200002
       3 "Padaria Pão Quente"   100003/200003   4 "Mercado Sol"   100004/200004
       5 "Sem Reserva"          100005/-
     supplier accounts: 200003 "PADARIA PAO QUENTE" (person 3's own), 200050 "CASA TINTAS LTDA",
       200060 "SOL E MAR" (short words only), 200070 "XYZW" (nobody), 200080 "Tintas Brasil"
     client account: 100002 "TINTAS BRASIL"; company 2 uses no group
*/
class ContasPessoaGeral : public BancoContasPessoa
{
protected:
    void SetUp() override
    {
        BancoContasPessoa::SetUp();
        Exec("insert into CFGEMPRESAGEM (CODIGOEMPRESA, USAGRUPESSOAPADRAO) values (2, 0)");
        const char* nomes[] = {"Casa das Tintas Ltda", "Tintas Brasil", "Padaria Pão Quente", "Mercado Sol", "Sem Reserva"};
        for (int i = 1; i <= 5; ++i) {
            Exec("insert into PESSOA (CODIGOPESSOA, NOMEPESSOA, INSCRFEDERAL, TIPOINSCR) values (?, ?, ?, 2)",
                 {i, QString::fromUtf8(nomes[i - 1]), QStringLiteral("0%1").arg(i)});
            Exec("insert into GRUPESSOACONTACTB (CODIGOGRUPESSOA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR) values (1, ?, ?, ?)",
                 {i, 100000 + i, i == 5 ? QVariant() : QVariant(200000 + i)});
        }
        Conta(1, 1, 1, "1");
        Conta(1, 2, 1, "2");
        for (auto [conta, descr] : {std::pair{200003, "PADARIA PAO QUENTE"}, {200050, "CASA TINTAS LTDA"}, {200060, "SOL E MAR"},
                                    {200070, "XYZW"}, {200080, "Tintas Brasil"}}) {
            Conta(1, conta, 2, "2.1.01");
            Exec("update PLANOESPEC set DESCRCONTA = ? where CODIGOEMPRESA = 1 and CONTACTB = ?", {QString::fromLatin1(descr), conta});
        }
        Conta(1, 100002, 2, "1.1.01");
        Exec("update PLANOESPEC set DESCRCONTA = 'TINTAS BRASIL' where CODIGOEMPRESA = 1 and CONTACTB = 100002");
        m_dp.reset(Nutilform::CriarDMNovo<TVornDPManutencaoContaCtbGeral>("TVornDPManutencaoContaCtbGeral"));
        m_dp->ConfigurarSemTela();
    }
    void TearDown() override
    {
        m_dp.reset();
        BancoContasPessoa::TearDown();
    }
    // A search with (account type, search type, operation); the refusal's text ("" when none).
    QString Pesquisar(int tipoConta, int pesquisa, int operacao, int empresa = 1, QString* parametro = nullptr)
    {
        for (const auto& [alias, valor] : {std::pair{"pCodigoEmpresa", empresa}, {"pTipoConta", tipoConta},
                                           {"pTipoPesquisa", pesquisa}, {"pTipoOperacao", operacao}})
            m_dp->npqPowerParam.Param(QString::fromLatin1(alias)).SetAsString(QString::number(valor));
        return ErroParam([&] { m_dp->Executar(); }, parametro);
    }
    // "account:person:style" of the rows shown ("-" without a person).
    QString Grade()
    {
        TnClientDataSet& ds = *m_dp->nClientDataSet;
        QStringList linhas;
        for (int i = 0; i < ds.RecordCount(); ++i)
            ds.NaLinha(i, [&] {
                TField* p = ds.FieldByName("CodigoPessoa");
                linhas << QStringLiteral("%1:%2:%3").arg(ds.FieldByName("ContaCtb")->AsString(),
                                                          p->IsNull() ? QStringLiteral("-") : p->AsString(),
                                                          ds.FieldByName("ControlaStyle")->AsString());
            });
        return linhas.join(QLatin1Char(' '));
    }
    // The person typed on the row of that account.
    void Trocar(qint64 conta, const QVariant& pessoa)
    {
        TnClientDataSet& ds = *m_dp->nClientDataSet;
        ASSERT_TRUE(ds.Locate("ContaCtb", conta));
        ds.Edit();
        ds.FieldByName("CodigoPessoa")->SetValue(pessoa);
        ds.Post();
    }
    QString Contas() { return Linhas("select CONTACTB from PLANOESPEC where CODIGOEMPRESA = 1 and TIPOCONTA = 2 order by 1"); }
    bool TeveAlteracao() { return m_dp->TeveAlteracao(); }

    std::unique_ptr<TVornDPManutencaoContaCtbGeral> m_dp;
};

TEST_F(ContasPessoaGeral, PesquisasEOperacoes)
{
    struct Caso { const char* nome; int tipoConta, pesquisa, operacao; const char* grade; };
    const Caso casos[] = {
        // the score picks Casa das Tintas (KZ + TNT = 5) over Tintas Brasil (TNT = 3); SOL E MAR has
        // only short keys, so everyone is compared; nobody sounds like XYZW
        {"parcial, configurar", 1, 2, 2, "200050:1:1 200060:4:1 200070:-:2 200080:2:1"},
        {"parcial, consultar", 1, 2, 1, "200003:3:0"},
        {"completa, configurar", 1, 1, 2, "200003:-:2 200050:-:2 200060:-:2 200070:-:2 200080:2:1"},
        {"clientes, parcial", 2, 2, 1, "100002:2:0"},
        {"clientes, completa", 2, 1, 2, "100002:-:2"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Pesquisar(c.tipoConta, c.pesquisa, c.operacao), QString()) << c.nome;
        EXPECT_EQ(Grade(), QString::fromLatin1(c.grade)) << c.nome;
    }
    // the reserved account is looked for among the persons the search left only
    Exec("update PLANOESPEC set DESCRCONTA = 'XYZW' where CODIGOEMPRESA = 1 and CONTACTB = 200003");
    EXPECT_EQ(Pesquisar(1, 2, 2), QString());
    EXPECT_EQ(Grade(), QString("200003:-:2 200050:1:1 200060:4:1 200070:-:2 200080:2:1"));
    // a tie goes to the first person in registration order, whichever key reached it
    Exec("update PLANOESPEC set DESCRCONTA = 'PADARIA TINTAS' where CODIGOEMPRESA = 1 and CONTACTB = 200070");
    EXPECT_EQ(Pesquisar(1, 2, 2), QString());
    EXPECT_EQ(Grade(), QString("200003:-:2 200050:1:1 200060:4:1 200070:1:1 200080:2:1"));
}

TEST_F(ContasPessoaGeral, Recusas)
{
    struct Caso { const char* nome; const char* sql; int empresa; const char* parametro; QString msg; };
    const Caso casos[] = {
        {"empresa sem grupo", "", 2, "", "Esta empresa não usa grupo de clientes/fornecedores!"},
        {"sem classificação", "update CFGPLANOESPEC set CLASSIFFORNEC = null", 1, "pTipoConta",
         "A classificação para fornecedores não está configurada nesta empresa!\nVerifique a configuração do plano de contas."},
        {"sem grupo no plano", "update CFGPLANOESPEC set CODIGOGRUPESSOA = null", 1, "pTipoConta",
         "O grupo de pessoa não está configurado nesta empresa!\nVerifique a configuração do plano de contas."},
    };
    for (const Caso& c : casos) {
        Exec("update CFGPLANOESPEC set CLASSIFFORNEC = '2.1.01', CODIGOGRUPESSOA = 1");
        if (*c.sql)
            Exec(c.sql);
        QString parametro;
        EXPECT_EQ(Pesquisar(1, 2, 2, c.empresa, &parametro), c.msg) << c.nome;
        EXPECT_EQ(parametro, QString::fromLatin1(c.parametro)) << c.nome;
    }
    Exec("update CFGPLANOESPEC set CLASSIFFORNEC = '2.1.01', CODIGOGRUPESSOA = 1");
    // the user cannot add rows
    EXPECT_EQ(Pesquisar(1, 2, 2), QString());
    EXPECT_EQ(Erro([&] { m_dp->nClientDataSet->Append(); }), QString("Não é permitido incluir registro nesta tabela!"));
    EXPECT_EQ(m_dp->nClientDataSet->RecordCount(), 4);
}

TEST_F(ContasPessoaGeral, EstilosDasLinhasEditadas)
{
    ASSERT_EQ(Pesquisar(1, 2, 2), QString());
    EXPECT_TRUE(TeveAlteracao());   // candidates found wait for the save
    struct Caso { const char* nome; qint64 conta; QVariant pessoa; const char* grade; };
    const Caso casos[] = {
        {"pessoa dada a uma conta sem candidato", 200070, 2, "200050:1:1 200060:4:1 200070:2:1 200080:2:1"},
        {"candidato tirado", 200060, QVariant(), "200050:1:1 200060:-:2 200070:2:1 200080:2:1"},
        {"outra pessoa", 200050, 2, "200050:2:1 200060:-:2 200070:2:1 200080:2:1"},
    };
    for (const Caso& c : casos) {
        Trocar(c.conta, c.pessoa);
        EXPECT_EQ(Grade(), QString::fromLatin1(c.grade)) << c.nome;
    }
    // a row reserved for its person does not change
    ASSERT_EQ(Pesquisar(1, 2, 1), QString());
    EXPECT_THROW(Trocar(200003, 1), EAbort);
    m_dp->nClientDataSet->Cancel();
    EXPECT_EQ(Grade(), QString("200003:3:0"));
}

TEST_F(ContasPessoaGeral, GravarSoAsLinhasAlteradas)
{
    ASSERT_EQ(Pesquisar(1, 2, 2), QString());
    Trocar(200080, QVariant());   // left out of the save
    m_dp->actGravarExecute();
    // 200050 went to person 1's 200001 and 200060 to person 4's 200004
    EXPECT_EQ(Contas(), QString("100002;200001;200003;200004;200070;200080"));
    EXPECT_FALSE(TeveAlteracao());
    EXPECT_EQ(Grade(), QString("200050:1:2 200060:4:2 200070:-:2 200080:-:2"));
    // a second save finds nothing changed
    EXPECT_EQ(Erro([&] { m_dp->actGravarExecute(); }), QString());
    EXPECT_EQ(Contas(), QString("100002;200001;200003;200004;200070;200080"));
}

TEST_F(ContasPessoaGeral, LinhaQueFalhaParaAGravacaoAli)
{
    ASSERT_EQ(Pesquisar(1, 2, 2), QString());
    Trocar(200060, 5);   // person 5 has no supplier reservation
    Trocar(200070, 2);
    EXPECT_EQ(Erro([&] { m_dp->actGravarExecute(); }), QString("Não foi encontrada a reserva de código para o cliente/fornecedor 5!"));
    // 200050 moved before the failure; 200070 and 200080 were not reached
    EXPECT_EQ(Contas(), QString("100002;200001;200003;200060;200070;200080"));
    EXPECT_FALSE(TeveAlteracao());
}

TEST_F(ContasPessoaGeral, CancelarPesquisaDeNovo)
{
    ASSERT_EQ(Pesquisar(1, 2, 2), QString());
    int configuracoes = 0;
    m_dp->npqPowerParam.AddAction(QStringLiteral("nActConfigurarGrid"), [&](TnAction&) { ++configuracoes; });
    Trocar(200070, 3);
    Trocar(200050, QVariant());
    Exec("update PLANOESPEC set DESCRCONTA = 'QUIMICA RAPIDA' where CODIGOEMPRESA = 1 and CONTACTB = 200080");
    m_dp->actCancelarExecute();
    EXPECT_EQ(Grade(), QString("200050:1:1 200060:4:1 200070:-:2 200080:-:2"));
    EXPECT_FALSE(TeveAlteracao());
    EXPECT_EQ(configuracoes, 1);   // the form's grid set-up runs after every search
    EXPECT_EQ(Contas(), QString("100002;200003;200050;200060;200070;200080"));
}

// The person consultation is a sibling module's: absent, the button says so; present, the
// chosen person goes into the current row.
class AbridorConsulta : public Nutilform::TnAbridorClassesSemTela
{
public:
    QVariant ShowConsulta(const QString& classe, const QString& campo) override
    {
        pedidos << classe + QLatin1Char('.') + campo;
        return 3;
    }
    QStringList pedidos;
};

TEST_F(ContasPessoaGeral, PesquisarPessoa)
{
    ASSERT_EQ(Pesquisar(1, 2, 2), QString());
    ASSERT_TRUE(m_dp->nClientDataSet->Locate("ContaCtb", 200070));
    m_dp->npqPowerParam.ExecutarAction(QStringLiteral("actPesquisarPessoa"));
    EXPECT_EQ(m_dialogos->Mensagens(), QStringList{QString("A consulta de clientes/fornecedores não está disponível.")});

    auto abridor = std::make_shared<AbridorConsulta>();
    auto anterior = Nutilform::SetAbridorClasses(abridor);
    Nutilform::nRegisterClass<TnDM>(QStringLiteral("TzEzuRUVozizu"), Nutilform::TnTipoClasse::Consulta);
    m_dp->npqPowerParam.ExecutarAction(QStringLiteral("actPesquisarPessoa"));
    m_dp->nClientDataSet->CheckBrowseMode();
    Nutilform::nUnRegisterClass(QStringLiteral("TzEzuRUVozizu"));
    Nutilform::SetAbridorClasses(anterior);
    EXPECT_EQ(abridor->pedidos, QStringList{QString("TzEzuRUVozizu.CODIGOPESSOA")});
    EXPECT_EQ(Grade(), QString("200050:1:1 200060:4:1 200070:3:1 200080:2:1"));
}

} // namespace
