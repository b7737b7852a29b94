// Customer and supplier accounts of a person group: the three ways of reserving (next free
// numbers, the person's code, the charts' accounts by name), the interval overflow that rolls the
// group back, head office and branches sharing accounts, the re-alignment with and without the
// shared-account option (the plan library's account maintenance moving the branch's account),
// cancellation and the DOS-integration stop.
#include "BancoPlano.h"

#include "host/testkit/BancoTeste.h"

#include "chart/VornDPGerarGruPessoaContaCtb_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/framework/Nutilpacote_U.h"

#include <QDate>
#include <QDateTime>
#include <QDir>

using namespace PlanoTeste;
using ProdutoTeste::Exec;

namespace {
class GruPessoaContas : public BancoPlano
{
protected:
    void SetUp() override
    {
        BancoPlano::SetUp();
        Exec("insert into GRUPESSOA (CODIGOGRUPESSOA, DESCRGRUPESSOA, INTCONTACLIINI, INTCONTACLIFIM, INTCONTAFORINI, "
             "INTCONTAFORFIM) values (1, 'GRUPO', 100000, 100999, 200000, 200999)");
        struct P { int codigo; const char* nome; int tipo; const char* inscr; };
        const P pessoas[] = {
            {11, "ALFA", 2, "11.222.333/0001-81"}, {12, "ALFA FILIAL", 2, "11.222.333/0002-62"},
            {13, "BETA", 1, "123.456.789-09"},     {14, "GAMA", 2, "44.555.666/0001-81"},
            {15, "DELTA", 1, "987.654.321-00"},    {16, "GAMA FILIAL", 2, "44.555.666/0002-62"},
            {17, "EPSILON", 3, ""},                {18, "ZETA", 2, "77.888.999/1001-35"},
            {19, "ETA", 1, "111.222.333-96"},      {20, "TETA", 1, "222.333.444-05"},
        };
        for (const P& p : pessoas)
            Exec("insert into PESSOA (CODIGOPESSOA, NOMEPESSOA, TIPOINSCR, INSCRFEDERAL) values (?, ?, ?, ?)",
                 {p.codigo, p.nome, p.tipo, p.inscr});
        Opcoes(0, 0);
    }
    void Opcoes(int integracao, int mesmaConta)
    {
        Exec("update OPCAOSISTEMA set USAINTEGRACAODOSWIN = ?, USAMESMACONTACTBMATFIL = ?", {integracao, mesmaConta});
    }
    // Runs the process with the parameters given ("pTipoProcesso=2"), no question asked.
    std::unique_ptr<TVornDPGerarGruPessoaContaCtb> Rodar(const QStringList& parametros, bool* erro = nullptr,
                                                         QString* mensagem = nullptr)
    {
        std::unique_ptr<TVornDPGerarGruPessoaContaCtb> p(
            Nutilform::CriarDMNovo<TVornDPGerarGruPessoaContaCtb>("TVornDPGerarGruPessoaContaCtb"));
        p->SetIgnoraPerguntas(true);
        for (const QString& par : parametros)
            p->npqPowerParam.Param(par.section('=', 0, 0)).SetAsString(par.section('=', 1));
        const QString e = Erro([&] { p->ValidarDado(); p->Executar(); });
        if (erro)
            *erro = !e.isEmpty();
        if (mensagem)
            *mensagem = e;
        return p;
    }
    QString Reserva(int pessoa)
    {
        auto c = Con().ExecuteQuery("select CONTACTBCLI, CONTACTBFOR from GRUPESSOACONTACTB where CODIGOGRUPESSOA = 1 "
                                    "and CODIGOPESSOA = :p",
                                    {{"p", pessoa}});
        return c->Next() ? c->Value(0).toString() + "/" + c->Value(1).toString() : QString();
    }
    int Reservas()
    {
        auto c = Con().ExecuteQuery("select count(*) from GRUPESSOACONTACTB");
        return c->Next() ? c->Value(0).toInt() : -1;
    }
    static QStringList Mensagens(TVornDPGerarGruPessoaContaCtb& p)
    {
        QStringList l;
        for (const auto& n : p.Tree().Nos())
            l << n.texto;
        return l;
    }
    void Reservar(int pessoa, qint64 cli, qint64 forn)
    {
        Exec("insert into GRUPESSOACONTACTB (CODIGOGRUPESSOA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR) values (1, ?, ?, ?)",
             {pessoa, cli, forn});
    }
    // Companies 1 and 2 take their person accounts from group 1.
    void EmpresasDoGrupo()
    {
        VornTestKit::SemearEmpresa(Con(), 2);
        for (int e : {1, 2}) {
            Exec("insert into CFGPLANOESPEC (CODIGOEMPRESA, CODIGOGRUPESSOA, CLASSIFCLIENTE, CLASSIFFORNEC) values (?, 1, "
                 "'1.01.001', '2.01.001')",
                 {e});
            Exec("insert into CFGEMPRESAGEM (CODIGOEMPRESA, USAGRUPESSOAPADRAO) values (?, 1)", {e});
        }
    }
    void ContaPessoa(int empresa, qint64 conta, const QString& classif, const QString& descr)
    {
        Conta(conta, 2, classif, 1, empresa);
        Exec("update PLANOESPEC set DESCRCONTA = ? where CODIGOEMPRESA = ? and CONTACTB = ?", {descr, empresa, conta});
    }
};
} // namespace

TEST_F(GruPessoaContas, PeloCodigoDaPessoaEEstouro)
{
    auto p = Rodar({"pTipoProcesso=2", "pCodigoGruPessoa=1"});
    EXPECT_EQ(Reserva(15), QString("100015/200015"));
    EXPECT_EQ(Reservas(), 10);
    EXPECT_TRUE(Mensagens(*p).contains("Operação Concluída! Incluídas 10 novas reservas de contas para o grupo 1"));
    // a person past the supplier interval: the whole group rolls back and the side is named
    Exec("delete from GRUPESSOACONTACTB");
    Exec("update GRUPESSOA set INTCONTAFORFIM = 200015");
    bool erro = false;
    QString mensagem;
    Rodar({"pTipoProcesso=2", "pCodigoGruPessoa=1"}, &erro, &mensagem);
    EXPECT_TRUE(erro);
    EXPECT_TRUE(mensagem.contains("Próximo Valor Fornecedor: \"200016\" Intervalo Fornecedor: \"200000 - 200015\""))
        << mensagem.toStdString();
    EXPECT_EQ(Reservas(), 0);
}

TEST_F(GruPessoaContas, SequenciaComMatrizEFilial)
{
    Opcoes(0, 1);
    Reservar(19, 100500, 200500);
    auto p = Rodar({"pTipoProcesso=1", "pCodigoPessoa=11..16"});
    // the head office draws from the generators, its branch shares them
    EXPECT_EQ(Reserva(11), QString("100501/200501"));
    EXPECT_EQ(Reserva(12), Reserva(11));
    EXPECT_EQ(Reserva(13), QString("100502/200502"));
    EXPECT_EQ(Reserva(16), Reserva(14));
    EXPECT_EQ(Reservas(), 7);
    // nothing left for those persons
    p = Rodar({"pTipoProcesso=1", "pCodigoPessoa=11..16"});
    EXPECT_TRUE(Mensagens(*p).contains("Não foram encontrados Clientes/Fornecedores sem reserva de contas contábeis no grupo 1"));
}

TEST_F(GruPessoaContas, PeloPlanoDeContas)
{
    EmpresasDoGrupo();
    ContaPessoa(1, 100011, "1.01.001", "ALFA");
    ContaPessoa(1, 200011, "2.01.001", "ALFA");
    ContaPessoa(1, 100013, "1.01.001", "BETA");       // no supplier account: skipped
    ContaPessoa(1, 100600, "1.01.001", "GAMA");       // company 2 names it otherwise
    ContaPessoa(2, 100600, "1.01.001", "OUTRO");
    ContaPessoa(1, 100601, "1.01.001", "GAMA");
    ContaPessoa(1, 200014, "2.01.001", "GAMA");
    auto p = Rodar({"pTipoProcesso=3", "pValidarDecricao=1"});
    EXPECT_EQ(Reserva(11), QString("100011/200011"));
    EXPECT_EQ(Reserva(13), QString());
    EXPECT_EQ(Reserva(14), QString("100601/200014"));
    EXPECT_EQ(Reservas(), 2);
    EXPECT_TRUE(Mensagens(*p).contains("Problema na Conta: 100600 - GAMA usada por Empresa: 2 na Conta: 100600 - OUTRO"));
    // without the check the first account of the name is taken
    Exec("delete from GRUPESSOACONTACTB");
    Rodar({"pTipoProcesso=3"});
    EXPECT_EQ(Reserva(14), QString("100600/200014"));
}

TEST_F(GruPessoaContas, RealinharMatrizEFilial)
{
    // the account maintenance of the plan library moves the branch's account to the head office's
    Nutilpacote::CarregarPacote(QDir(Nutilpacote::PastaPlugins()).filePath("VornCore.so"));
    ASSERT_TRUE(Nutilform::ClasseRegistrada("TVornDPManutencaoContaCtb"));
    EmpresasDoGrupo();
    ContaPessoa(1, 100012, "1.01.001", "ALFA FILIAL");
    Conta(900, 2, "3.01");
    Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB, "
         "DATAHORALCTOCTB, ORIGEMDADO) values (1, 1, 1, ?, 100012, 900, 100, ?, 2)",
         {QDate(2026, 3, 10), QDateTime(QDate(2026, 3, 10), QTime(9, 0))});
    Reservar(11, 100011, 200011);
    Reservar(12, 100012, 200012);
    Reservar(18, 100018, 200018);
    Reservar(19, 100011, 200019);   // another person, not of the root
    Opcoes(0, 1);
    auto p = Rodar({"pTipoProcesso=4"});
    EXPECT_EQ(Reserva(12), QString("100011/200011"));
    auto c = Con().ExecuteQuery("select CONTACTB, DESCRCONTA from PLANOESPEC where CODIGOEMPRESA = 1 and CONTACTB in (100011, 100012)");
    ASSERT_TRUE(c->Next());
    EXPECT_EQ(c->Value(0).toLongLong(), 100011);
    EXPECT_EQ(c->Value(1).toString(), QString("ALFA FILIAL"));   // the description kept
    EXPECT_FALSE(c->Next());
    c = Con().ExecuteQuery("select CONTACTBDEB from LCTOCTB where CODIGOEMPRESA = 1 and CHAVELCTOCTB = 1");
    ASSERT_TRUE(c->Next());
    EXPECT_EQ(c->Value(0).toLongLong(), 100011);
    EXPECT_TRUE(Mensagens(*p).contains("Operação Concluída! Corrigido 1 Contas Contábeis para Cliente/Fornecedor."));
    // option off: the branch sharing the head office's numbers is renumbered past every reserved one
    Opcoes(0, 0);
    p = Rodar({"pTipoProcesso=4"});
    EXPECT_EQ(Reserva(12), QString("100019/200020"));
    EXPECT_EQ(Reserva(11), QString("100011/200011"));
    EXPECT_EQ(Reserva(18), QString("100018/200018"));
    // without the maintenance process a reservation that needs it fails alone and is counted apart
    p.reset();
    Nutilpacote::DescarregarPacotes();
    ContaPessoa(1, 100019, "1.01.001", "ALFA FILIAL");
    Opcoes(0, 1);
    p = Rodar({"pTipoProcesso=4"});
    EXPECT_EQ(Reserva(12), QString("100019/200020"));
    const QStringList m = Mensagens(*p);
    EXPECT_TRUE(m.contains("Não foi possível corrigir as contas contábeis para Cliente/Fornecedor: 12"));
    EXPECT_TRUE(m.contains("Não foi possível corrigir 1 Contas Contábeis para Cliente/Fornecedor."));
}

TEST_F(GruPessoaContas, CancelamentoEIntegracaoDOS)
{
    m_dialogos->Responder(QStringLiteral("Sim"));
    const int obs = ObservarProgressos([](const TnFraProgresso& f) {
        if (!f.Cancelado() && f.Total().posicao == 3)
            const_cast<TnFraProgresso&>(f).btnCancelarClick();
    });
    auto p = Rodar({"pTipoProcesso=2"});
    DeixarDeObservarProgressos(obs);
    EXPECT_TRUE(p->Cancelou());
    EXPECT_TRUE(Mensagens(*p).contains("Operação Cancelada pelo usuário."));
    EXPECT_EQ(Reservas(), 0);
    Opcoes(1, 0);
    p = Rodar({"pTipoProcesso=1"});
    EXPECT_EQ(Reservas(), 0);
    EXPECT_EQ(Mensagens(*p), QStringList({"O sistema utiliza integração entre o Orvane DOS e o Orvane Windows. Dessa forma "
                                          "não sendo possível a geração das contas por este processo."}));
    EXPECT_EQ(TVornDPGerarGruPessoaContaCtb::ChaveInscricao(2, "00.000.000/0001-91"), QString());
    EXPECT_EQ(TVornDPGerarGruPessoaContaCtb::ChaveInscricao(2, "11.222.333/0001-81"), QString("11.222.333"));
    EXPECT_EQ(TVornDPGerarGruPessoaContaCtb::ChaveInscricao(3, "123"), QString());
}
