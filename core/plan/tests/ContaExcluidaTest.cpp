// Deactivated accounts: the checks on saving in their order (range bounds, plan, closing
// counterpart), the deactivation that removes the company's account (refused for a synthetic
// account with dependents and for an account in use) and the enabling, parents first.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornDCContaExcluida_U.h"
#include "core/plan/VornDMContaExcluida_U.h"
#include "core/plan/WoconstsContaExcluida_U.h"
#include "host/core/Formatacao_U.h"
#include "host/product/NContaCtbEmUso_U.h"

#include <QDate>
#include <QDateTime>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {
const char* const kOk = "";

// Standard plan 1, range 10..40:        company 1 (follows plan 1):
//   10 S 1          ATIVO                 10, 11, 12, 13 (with an entry), 14, 15, 16, 17
//   11 S 1.1                              52 A 1.3 (its own analytic account)
//   12 A 1.1.01                           counterpart of its closing: 16
//   13 A 1.1.02                         company 2: own plan, no standard plan
//   14 S 1.2
//   15 A 1.2.01
//   16 A 1.1.03
//   17 S 1.3
//   40 A 2.1.01 (not in company 1's plan)
class ContaExcluida : public BancoPlanoPadrao
{
protected:
    void SetUp() override
    {
        BancoPlanoPadrao::SetUp();
        Nutilform::nRegisterClass(Nutilform::ClassInfoDe<TVornDMContaExcluida>(QStringLiteral("TVornDMContaExcluida"),
                                                                                Nutilform::TnTipoClasse::Cadastro));
        Nutilform::nRegisterClass(Nutilform::ClassInfoDe<TVornDCContaExcluida>(QStringLiteral("TVornDCContaExcluida"),
                                                                                Nutilform::TnTipoClasse::Consulta));
        VornTestKit::SemearEmpresa(Con(), 2);
        const QDate ini(2026, 1, 1), fim(2026, 12, 31);
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) values (1, 1, ?, ?)",
             {ini, fim});
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC) values (2, ?, ?)", {ini, fim});
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL) values (1, 'PADRAO', 10, 40)");
        struct C { qint64 conta; int tipo; const char* classif; };
        const C contas[] = {{10, 1, "1"},      {11, 1, "1.1"},    {12, 2, "1.1.01"}, {13, 2, "1.1.02"}, {14, 1, "1.2"},
                            {15, 2, "1.2.01"}, {16, 2, "1.1.03"}, {17, 1, "1.3"},    {40, 2, "2.1.01"}};
        for (const C& c : contas) {
            Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, ?, ?, ?, ?)",
                 {c.conta, c.tipo, c.classif, QStringLiteral("CONTA %1").arg(c.conta)});
            if (c.conta != 40)
                Conta(1, c.conta, c.tipo, c.classif);
        }
        Conta(1, 52, 2, "1.3");
        Exec("insert into CFGZERAMENTOCTB (CODIGOEMPRESA, TIPOLCTOCTB, CONTACTBCONPART, CODIGOHISTCTBCONPART, "
             "CODIGOHISTCTBCONREST) values (1, 1, 16, 1, 1)");
        const QDate dia(2026, 3, 10);
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, VALORLCTOCTB, "
             "DATAHORALCTOCTB, ORIGEMDADO) values (1, 1, 1, ?, 13, 100, ?, 2)",
             {dia, QDateTime(dia, QTime(9, 0))});
    }
    void TearDown() override
    {
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDMContaExcluida"));
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDCContaExcluida"));
        BancoPlanoPadrao::TearDown();
    }
    std::unique_ptr<TVornDMContaExcluida> Registro() { return Abrir<TVornDMContaExcluida>("TVornDMContaExcluida"); }

    // Posts a row of `empresa` for `conta` (the plan as the register fills it, unless `plano`).
    QString Postar(TVornDMContaExcluida& r, int empresa, qint64 conta, QString* campo = nullptr, int plano = 0)
    {
        TnClientDataSet* ds = r.nClientDataSet.get();
        ds->Append();
        ds->FieldByName("CODIGOEMPRESA")->SetValue(empresa);
        ds->FieldByName("CONTACTB")->SetValue(conta);
        if (plano)
            ds->FieldByName("CODIGOPADRAO")->SetValue(plano);
        const QString erro = Erro([&] { ds->Post(); }, campo);
        if (!erro.isEmpty())
            ds->Cancel();
        return erro;
    }
    QString Aplicar(TVornDMContaExcluida& r)
    {
        const QString erro = Erro([&] {
            if (r.ApplyUpdates(0) != 0)
                throw Exception(r.nDataSetProvider.LastError());
        });
        if (!erro.isEmpty())
            r.nClientDataSet->CancelUpdates();
        return erro;
    }
    // Deactivates `conta` of company 1: the refusal's text.
    QString Desativar(qint64 conta)
    {
        auto r = Registro();
        const QString erro = Postar(*r, 1, conta);
        return erro.isEmpty() ? Aplicar(*r) : erro;
    }
    // Enables `conta` of company 1 again by deleting its row.
    QString Habilitar(qint64 conta)
    {
        auto r = Registro();
        if (!r->nClientDataSet->Locate(QStringLiteral("CONTACTB"), conta))
            return QStringLiteral("sem linha");
        const QString erro = Erro([&] { r->nClientDataSet->Delete(); });
        return erro.isEmpty() ? Aplicar(*r) : erro;
    }
    QString Excluidas() { return Linhas("select CODIGOEMPRESA, CODIGOPADRAO, CONTACTB from CONTAEXCLUIDA order by CONTACTB"); }
    bool NoPlano(qint64 conta)
    {
        return Valor("select count(*) from PLANOESPEC where CODIGOEMPRESA = 1 and CONTACTB = ?", {conta}).toInt() == 1;
    }
};
} // namespace

TEST_F(ContaExcluida, VerificacoesAoGravarNaOrdem)
{
    struct Caso { const char* nome; int empresa; qint64 conta; int plano; QString msg; };
    const Caso casos[] = {
        {"empresa sem plano padrão", 2, 12, 0, Woconsts::VornSEmpresaNaoUsaPlanoPadrao()},
        {"conta inicial do intervalo", 1, 10, 0, kOk},
        {"conta final do intervalo", 1, 40, 0, kOk},
        {"logo antes do intervalo", 1, 9, 0, Woconsts::VornSContraForaIntervaloPPadrao()},
        {"logo depois do intervalo", 1, 41, 0, Woconsts::VornSContraForaIntervaloPPadrao()},
        {"outro plano padrão", 1, 12, 2, Woconsts::VornSContaExcluidaCodPadraoInvalido()},
        {"contrapartida do zeramento", 1, 16, 0,
         "A conta 16 não pode ser desativada, a mesma encontra-se em uso no Zeramento de Saldos Contabéis"},
    };
    for (const Caso& c : casos) {
        auto r = Registro();
        QString campo;
        EXPECT_EQ(Postar(*r, c.empresa, c.conta, &campo, c.plano), c.msg) << c.nome;
        EXPECT_EQ(campo, c.msg.isEmpty() ? QString() : QStringLiteral("CONTACTB")) << c.nome;
        if (c.msg.isEmpty())
            EXPECT_EQ(r->nClientDataSet->FieldByName("CODIGOPADRAO")->AsInteger(), 1) << c.nome;
    }
    EXPECT_EQ(Excluidas(), "");

    // a posted row keeps its key: enabling is a delete, another account another row
    auto r = Registro();
    ASSERT_EQ(Postar(*r, 1, 40), kOk);
    r->nClientDataSet->Edit();
    r->nClientDataSet->FieldByName("CONTACTB")->SetValue(12);
    QString campo;
    EXPECT_EQ(Erro([&] { r->nClientDataSet->Post(); }, &campo), Woconsts::VornSContaExcluidaChaveFixa());
    EXPECT_EQ(campo, "CONTACTB");
}

TEST_F(ContaExcluida, DesativarRetiraAContaDoPlanoDaEmpresa)
{
    const QString emUso = Format(Woconsts::VornSContaExcluidaEmUso(),
                                 {"13", Ncontactbemuso::ReferenciasContaCtb().front().descricao});
    struct Caso { const char* nome; qint64 conta; QString msg; bool ficaNoPlano; };
    const Caso casos[] = {
        {"sintética com subconta na empresa", 11, Woconsts::VornSContaExcluidaSinteticaDependentes(), true},
        {"sintética com analítica de mesma classificação", 17, Woconsts::VornSContaExcluidaSinteticaDependentes(), true},
        {"analítica com lançamentos", 13, emUso, true},
        {"analítica", 12, kOk, false},
        {"analítica que a empresa não tem", 40, kOk, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Desativar(c.conta), c.msg) << c.nome;
        EXPECT_EQ(NoPlano(c.conta), c.ficaNoPlano) << c.nome;
    }
    // only the accepted ones are listed; nothing else of the company's plan moved
    EXPECT_EQ(Excluidas(), "1,1,12;1,1,40");
    EXPECT_EQ(Valor("select count(*) from PLANOESPEC where CODIGOEMPRESA = 1").toInt(), 8);
}

TEST_F(ContaExcluida, HabilitarOsTotalizadoresAntes)
{
    // 1.2 can go once 1.2.01 is gone
    ASSERT_EQ(Desativar(14), Woconsts::VornSContaExcluidaSinteticaDependentes());
    ASSERT_EQ(Desativar(15), kOk);
    ASSERT_EQ(Desativar(14), kOk);
    EXPECT_EQ(Excluidas(), "1,1,14;1,1,15");

    EXPECT_EQ(Habilitar(15), Woconsts::VornSContaExcluidaExistemContaTotalizadora());
    // meanwhile the company made a synthetic account of its own on 1.2
    Conta(1, 53, 1, "1.2");
    EXPECT_EQ(Habilitar(14), Woconsts::VornSContaExcluidaExistemContaSintEspec());
    Exec("delete from PLANOESPEC where CONTACTB = 53");
    EXPECT_EQ(Habilitar(14), kOk);
    EXPECT_EQ(Habilitar(15), kOk);
    EXPECT_EQ(Excluidas(), "");
    // enabling only lifts the row: the accounts come back with the next update of the company
    EXPECT_FALSE(NoPlano(14));
    EXPECT_FALSE(NoPlano(15));
}
