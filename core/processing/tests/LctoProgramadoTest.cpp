// Programmed-entry tables: the code ranges of standard and company templates (header and lines
// alike), the account checks of a line against its own plan, the establishment rule, the
// history restriction by the accounts' groups and the history dialog, the company's standard
// plan, and deletes: refused while entries use the template, else with its lines and percentages.
#include "LctoProgramadoTeste.h"

#include "core/processing/VornDMTabelaLctoProgEspecDet_U.h"
#include "core/processing/VornDMTabelaLctoProgEspec_U.h"
#include "core/processing/VornDMTabelaLctoProgPadraoDet_U.h"
#include "core/processing/VornDMTabelaLctoProgPadrao_U.h"
#include "core/processing/VornLctoProgramado_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutil_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NFrmDlgScrollBox_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Woconsts_U.h"
#include "host/testkit/BancoTeste.h"

#include <memory>

using LctoProgTeste::Gravar;
using ProdutoTeste::Exec;

namespace {

// Company 1 (standard plan null), 2 (plan 0), 3 (plan 1), 4 (no configuration).
// Company 1's chart: 1 synthetic, 1101 and 2101 analytic, 10 analytic. Standard plan 1: 10 synthetic.
// History groups of company 1: 1101 in group 3, 2101 in group 5; standard plan 1: 10 in group 7.
// Histories: 1 (group 3), 2 (group 5), 3 (group 7), 4 (none).
// Templates: company 1 has copy 10 (a standard one) and 6001 with line 1; standard plan 1 has 1.
class LctoProgramado : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        for (int e : {1, 2, 3, 4})
            VornTestKit::SemearEmpresa(Con(), e);
        for (auto [empresa, padrao] : {std::pair{1, QVariant(QMetaType(QMetaType::Int))}, std::pair{2, QVariant(0)},
                                       std::pair{3, QVariant(1)}})
            Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC, CODIGOPADRAO) values (?, ?, ?, ?)",
                 {empresa, QDate(2026, 1, 1), QDate(2026, 12, 31), padrao});
        for (auto [conta, tipo, classif] : {std::tuple{1, 1, "1"}, std::tuple{1101, 2, "1.1.01"}, std::tuple{2101, 2, "2.1.01"},
                                            std::tuple{10, 2, "1.9"}})
            Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, NATURSALDO) "
                 "values (1, ?, ?, ?, 'CONTA', 1)",
                 {conta, tipo, QString::fromLatin1(classif)});
        Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, 10, 1, '1', 'ATIVO')");
        Exec("insert into PLESPGRHISTCTB (CODIGOGRUPOHISTCTB, CODIGOEMPRESA, CONTACTB) values (3, 1, 1101), (5, 1, 2101)");
        Exec("insert into PLPADGRHISTCTB (CODIGOPADRAO, CONTACTB, CODIGOGRUPOHISTCTB) values (1, 10, 7)");
        Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB, CODIGOGRUPOHISTCTB, STATUS) values "
             "(1, 'PAGTO', 3, 0), (2, 'RECTO', 5, 0), (3, 'DEPREC', 7, 0), (4, 'DIVERSOS', null, 0)");
        Exec("insert into TABLCTOCTBPROGESPEC (CODIGOEMPRESA, CODIGOLCTOPROG, DESCRICAO) values (1, 10, 'COPIA'), "
             "(1, 6001, 'ALUGUEL')");
        Exec("insert into TABLCTOCTBPROGESPECDET (CODIGOEMPRESA, CODIGOLCTOPROG, SEQUENCIA, TIPOCODIGOESTAB, CONTACTBDEB, "
             "CONTACTBCRED, CODIGOHISTCTB, COMPLHIST, VALORLCTOCTB) values (1, 6001, 1, 2, 1101, 2101, 1, 'JANEIRO', 100)");
        Exec("insert into TABLCTOCTBPROGPADRAO (CODIGOPADRAO, CODIGOLCTOPROG, DESCRICAO) values (1, 1, 'PADRAO')");
        Selecionar(1);
        Registrar<TVornDMTabelaLctoProgPadrao>();
        Registrar<TVornDMTabelaLctoProgPadraoDet>();
        Registrar<TVornDMTabelaLctoProgEspec>();
        Registrar<TVornDMTabelaLctoProgEspecDet>();
    }
    template<class T> void Registrar()
    {
        const QString nome = Nutilform::NomeTipo(typeid(T));
        if (Nutilform::ClasseRegistrada(nome))
            Nutilform::nUnRegisterClass(nome);
        Nutilform::nRegisterClass<T>(nome, Nutilform::TnTipoClasse::Cadastro);
        m_registradas << nome;
    }
    void TearDown() override
    {
        for (const QString& n : m_registradas)
            Nutilform::nUnRegisterClass(n);
        SelecaoAtual().Limpar();
        TnFrmDlgScrollBox::SetExibidor({});
        ProdutoTeste::BancoProduto::TearDown();
    }
    static void Selecionar(int empresa)
    {
        SelecaoAtual().Limpar();
        SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), empresa);
    }
    template<class T> static std::unique_ptr<T> Abrir()
    {
        std::unique_ptr<T> dm(Nutilform::CriarDMNovo<T>(Nutilform::NomeTipo(typeid(T))));
        dm->ConfigurarSemTela();
        dm->Abrir();
        return dm;
    }
    static int Contar(const char* sql, const QVariantList& p = {})
    {
        return Nutilproduto::PegarValor(QString::fromLatin1(sql), p).toInt();
    }
    static QVariant Nulo() { return QVariant(QMetaType(QMetaType::LongLong)); }
    QStringList m_registradas;
};

} // namespace

TEST_F(LctoProgramado, FaixaDeCodigosDoCabecalho)
{
    struct Caso { bool especifico; int codigo; QString erro; };
    const Caso casos[] = {
        {false, 5000, {}},
        {false, 5001, VornLctoProgramado::MsgCodigoPadraoInvalido()},
        {true, 5000, VornLctoProgramado::MsgCodigoEspecificoReservado()},
        {true, 5001, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        std::unique_ptr<TnDMClientDataSet> dm;
        if (c.especifico)
            dm = Abrir<TVornDMTabelaLctoProgEspec>();
        else
            dm = Abrir<TVornDMTabelaLctoProgPadrao>();
        TnClientDataSet* ds = dm->nClientDataSet.get();
        ds->Append();
        if (!c.especifico)
            ds->FieldByName("CODIGOPADRAO")->SetValue(1);
        ds->FieldByName("CODIGOLCTOPROG")->SetValue(c.codigo);
        ds->FieldByName("DESCRICAO")->SetValue(QStringLiteral("MENSAL"));
        EXPECT_EQ(Gravar(*dm), c.erro);
        const char* sql = c.especifico ? "select count(*) from TABLCTOCTBPROGESPEC where CODIGOLCTOPROG = ?"
                                       : "select count(*) from TABLCTOCTBPROGPADRAO where CODIGOLCTOPROG = ?";
        EXPECT_EQ(Contar(sql, {c.codigo}), c.erro.isEmpty() ? 1 : 0);
    }
    // a company's copy of a standard template is not changed in the company; its own numbering starts above
    auto espec = Abrir<TVornDMTabelaLctoProgEspec>();
    TnClientDataSet* ds = espec->nClientDataSet.get();
    ASSERT_TRUE(ds->Locate("CODIGOLCTOPROG", 10));
    ds->Edit();
    ds->FieldByName("DESCRICAO")->SetValue(QStringLiteral("ALTERADA"));
    EXPECT_EQ(Gravar(*espec), VornLctoProgramado::MsgCodigoEspecificoReservado());
    Selecionar(2);
    auto outra = Abrir<TVornDMTabelaLctoProgEspec>();
    outra->nClientDataSet->Append();
    EXPECT_EQ(outra->nClientDataSet->FieldByName("CODIGOLCTOPROG")->AsInteger(), 5001);
    EXPECT_EQ(outra->nClientDataSet->FieldByName("CODIGOEMPRESA")->AsInteger(), 2);
}

TEST_F(LctoProgramado, ContasDaLinhaNaOrdemDaRegra)
{
    struct Caso { const char* nome; bool especifico; int codigo; QVariant deb, cred; const char* campo; QString erro; };
    const QVariant n = Nulo();
    const Caso casos[] = {
        {"só crédito", true, 6001, n, 2101, nullptr, {}},
        {"conta fora do plano", true, 6001, 999, 2101, nullptr, {}},
        {"nenhuma conta", true, 6001, n, n, "CONTACTBDEB", Woconsts::VornSContaDebCredNula()},
        {"mesma conta", true, 6001, 1101, 1101, "CONTACTBDEB", Woconsts::VornSLctoMesmaContaDedCred()},
        {"débito sintético", true, 6001, 1, 2101, "CONTACTBDEB", Woconsts::VornSTipoContaInvalidaDeb()},
        {"crédito sintético", true, 6001, 1101, 1, "CONTACTBCRED", Woconsts::VornSTipoContaInvalidaCred()},
        // the same bound as the header's
        {"cabeçalho 5000", true, 5000, 1101, 2101, nullptr, VornLctoProgramado::MsgCodigoEspecificoReservado()},
        {"cabeçalho 4999", true, 4999, 1101, 2101, nullptr, VornLctoProgramado::MsgCodigoEspecificoReservado()},
        // a standard line is checked against its standard plan, not a company's chart
        {"padrão sintética no plano", false, 1, 10, n, "CONTACTBDEB", Woconsts::VornSTipoContaInvalidaDeb()},
        {"padrão fora do plano", false, 1, 1, 1101, nullptr, {}},
    };
    int sequencia = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<TnDMClientDataSet> dm;
        if (c.especifico)
            dm = Abrir<TVornDMTabelaLctoProgEspecDet>();
        else
            dm = Abrir<TVornDMTabelaLctoProgPadraoDet>();
        TnClientDataSet* ds = dm->nClientDataSet.get();
        ds->Append();
        ds->FieldByName(c.especifico ? "CODIGOEMPRESA" : "CODIGOPADRAO")->SetValue(1);
        ds->FieldByName("CODIGOLCTOPROG")->SetValue(c.codigo);
        ds->FieldByName("SEQUENCIA")->SetValue(++sequencia);
        ds->FieldByName("TIPOCODIGOESTAB")->SetValue(1);
        ds->FieldByName("CONTACTBDEB")->SetValue(c.deb);
        ds->FieldByName("CONTACTBCRED")->SetValue(c.cred);
        QString campo;
        EXPECT_EQ(Gravar(*dm, &campo), c.erro);
        EXPECT_EQ(campo, c.campo ? QString::fromLatin1(c.campo) : QString());
        const char* sql = c.especifico ? "select count(*) from TABLCTOCTBPROGESPECDET where SEQUENCIA = ?"
                                       : "select count(*) from TABLCTOCTBPROGPADRAODET where SEQUENCIA = ?";
        EXPECT_EQ(Contar(sql, {sequencia}), c.erro.isEmpty() ? 1 : 0);
    }
}

TEST_F(LctoProgramado, FilialFixaSoNaRegraTres)
{
    auto dm = Abrir<TVornDMTabelaLctoProgEspecDet>();
    TnClientDataSet* ds = dm->nClientDataSet.get();
    ASSERT_TRUE(ds->Locate("SEQUENCIA", 1));
    ds->Edit();
    ds->FieldByName("TIPOCODIGOESTAB")->SetValue(3);
    QString campo;
    EXPECT_FALSE(ProdutoTeste::ErroDe([&] { ds->Post(); }, &campo).isEmpty());
    EXPECT_EQ(campo, "CODIGOESTAB");
    ds->FieldByName("CODIGOESTAB")->SetValue(2);
    EXPECT_EQ(Gravar(*dm), QString());
    EXPECT_EQ(Contar("select CODIGOESTAB from TABLCTOCTBPROGESPECDET where SEQUENCIA = 1"), 2);
    // back to "Informar": the fixed establishment goes
    ds->Edit();
    ds->FieldByName("TIPOCODIGOESTAB")->SetValue(1);
    EXPECT_TRUE(ds->FieldByName("CODIGOESTAB")->IsNull());
    EXPECT_EQ(Gravar(*dm), QString());
    EXPECT_TRUE(Nutilproduto::PegarValor("select CODIGOESTAB from TABLCTOCTBPROGESPECDET where SEQUENCIA = 1").isNull());
}

TEST_F(LctoProgramado, HistoricosDosGruposDasContas)
{
    // the histories each filter leaves on offer
    Nutildb::TnResultadoSQL historicos(
        Nutildb::ExecutarSQL("select CODIGOHISTCTB, CODIGOGRUPOHISTCTB from HISTORICOCTB order by CODIGOHISTCTB"));
    const auto oferecidos = [&](const QString& filtro) {
        historicos->SetFilter(filtro);
        historicos->SetFiltered(!filtro.isEmpty());
        QStringList codigos;
        for (historicos->First(); !historicos->Eof(); historicos->Next())
            codigos << historicos->FieldByName("CODIGOHISTCTB")->AsString();
        return codigos.join(u',');
    };
    auto espec = Abrir<TVornDMTabelaLctoProgEspecDet>();
    TnClientDataSet* ds = espec->nClientDataSet.get();
    ASSERT_TRUE(ds->Locate("SEQUENCIA", 1));
    struct Caso { const char* nome; QVariant deb, cred; const char* historicos; };
    const Caso casos[] = {
        {"grupos das duas contas", 1101, 2101, "1,2"},
        {"só a do débito", 1101, Nulo(), "1"},
        {"nenhuma conta com grupo", 10, Nulo(), "1,2,3,4"},
        {"a do crédito", 10, 2101, "2"},
    };
    ds->Edit();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ds->FieldByName("CONTACTBDEB")->SetValue(c.deb);
        ds->FieldByName("CONTACTBCRED")->SetValue(c.cred);
        EXPECT_EQ(oferecidos(espec->FiltroConsulta("CODIGOHISTCTB")), QString::fromLatin1(c.historicos));
    }
    ds->Cancel();
    // an existing filter is kept and narrowed
    ASSERT_TRUE(ds->Locate("SEQUENCIA", 1));
    QString filtro = QStringLiteral("CODIGOHISTCTB > 1");
    espec->DoDepoisCriarFiltroCODIGOHISTCTB(filtro);
    EXPECT_EQ(oferecidos(filtro), "2");
    // standard lines: the groups of the standard plan's account
    auto padrao = Abrir<TVornDMTabelaLctoProgPadraoDet>();
    TnClientDataSet* dp = padrao->nClientDataSet.get();
    dp->Append();
    dp->FieldByName("CODIGOPADRAO")->SetValue(1);
    dp->FieldByName("CONTACTBDEB")->SetValue(10);
    EXPECT_EQ(oferecidos(padrao->FiltroConsulta("CODIGOHISTCTB")), "3");
    dp->Cancel();
}

TEST_F(LctoProgramado, DialogoDoHistorico)
{
    auto dm = Abrir<TVornDMTabelaLctoProgEspecDet>();
    TnClientDataSet* ds = dm->nClientDataSet.get();
    ASSERT_TRUE(ds->Locate("SEQUENCIA", 1));
    // the grid shows the history composed with its complement
    EXPECT_EQ(ds->FieldByName("COMPLHISTGER")->AsString(), Nutil::MontarHist(QStringLiteral("PAGTO"), QStringLiteral("JANEIRO")));
    QString caption, descricao;
    bool confirmar = false;
    TnFrmDlgScrollBox::SetExibidor([&](TnFrmDlgScrollBox& dlg) {
        caption = QStringLiteral("%1 %2x%3").arg(dlg.Caption()).arg(dlg.Largura()).arg(dlg.Altura());
        descricao = dlg.Descricao("COMPLHIST");
        dlg.Digitar("CODIGOHISTCTB", QStringLiteral("2"));
        dlg.Digitar("COMPLHIST", QStringLiteral("FEVEREIRO"));
        return confirmar;
    });
    struct Caso { bool confirmar; bool editando; const char* historico; const char* complemento; };
    const Caso casos[] = {
        {false, false, "1", "JANEIRO"},   // cancelled: the row's changes go
        {false, true, "1", "JANEIRO"},    // cancelled while editing: the values it had come back, still in edit
        {true, false, "2", "FEVEREIRO"},
    };
    for (const Caso& c : casos) {
        confirmar = c.confirmar;
        if (c.editando)
            ds->Edit();
        EXPECT_EQ(dm->AbrirHistorico(), c.confirmar);
        EXPECT_EQ(caption, "Histórico 700x260");
        EXPECT_EQ(ds->FieldByName("CODIGOHISTCTB")->AsString(), c.historico);
        EXPECT_EQ(ds->FieldByName("COMPLHIST")->AsString(), c.complemento);
        EXPECT_EQ(ds->State() != dsBrowse, c.editando || c.confirmar);
        // the complement is typed only in the dialog
        EXPECT_TRUE(ds->FieldByName("COMPLHIST")->ReadOnly);
        if (!c.confirmar && c.editando)
            ds->Cancel();
    }
    EXPECT_EQ(descricao, "PAGTO");
    EXPECT_EQ(Gravar(*dm), QString());
    EXPECT_EQ(Nutilproduto::PegarValor("select COMPLHIST from TABLCTOCTBPROGESPECDET where SEQUENCIA = 1").toString(),
              "FEVEREIRO");
}

TEST_F(LctoProgramado, EmpresaComPlanoPadrao)
{
    for (auto [empresa, usa] : {std::pair{1, false}, std::pair{2, false}, std::pair{3, true}, std::pair{4, false}}) {
        SCOPED_TRACE(empresa);
        Selecionar(empresa);
        auto dm = Abrir<TVornDMTabelaLctoProgEspec>();
        EXPECT_EQ(dm->UsaPlanoPadrao(), usa);
    }
}

TEST_F(LctoProgramado, ExclusaoDoModelo)
{
    Exec("insert into TABLCTOCTBPROGESPECCENCUSTO (CODIGOEMPRESA, CODIGOLCTOPROG, SEQUENCIA, CONTACTB, CODIGOCENTROCUSTO, "
         "PERCENTUAL) values (1, 6001, 1, 1101, 5, 100)");
    Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB, "
         "DATAHORALCTOCTB, ORIGEMDADO, CODIGOLCTOPROG) values (1, 1, 1, ?, 1101, 2101, 100, ?, 1, 6001)",
         {QDate(2026, 3, 10), QDateTime(QDate(2026, 3, 10), QTime(9, 0))});
    auto dm = Abrir<TVornDMTabelaLctoProgEspec>();
    TnClientDataSet* ds = dm->nClientDataSet.get();
    ASSERT_TRUE(ds->Locate("CODIGOLCTOPROG", 6001));
    EXPECT_EQ(ProdutoTeste::ErroDe([&] { ds->Delete(); }),
              "Exclusão não permitida: o registro ainda é usado em lançamentos contábeis (LCTOCTB).");
    EXPECT_EQ(Contar("select count(*) from TABLCTOCTBPROGESPEC where CODIGOLCTOPROG = 6001"), 1);
    // with no entry on it the template goes with its lines and their percentages
    Exec("delete from LCTOCTB");
    ASSERT_TRUE(ds->Locate("CODIGOLCTOPROG", 6001));
    ds->Delete();
    EXPECT_EQ(dm->ApplyUpdates(0), 0);
    for (const char* t : {"TABLCTOCTBPROGESPEC", "TABLCTOCTBPROGESPECDET", "TABLCTOCTBPROGESPECCENCUSTO"})
        EXPECT_EQ(Contar((QStringLiteral("select count(*) from %1 where CODIGOLCTOPROG = 6001").arg(t)).toLatin1().constData()), 0)
            << t;
}
