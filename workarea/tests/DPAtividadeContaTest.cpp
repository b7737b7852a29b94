// Activities per account on both engines: a title row per account then its activity rows with
// the shares as stored, accounts in code order, rows of an activity or account the company lacks
// left out.
#include "BancoProdutoTeste.h"

#include "workarea/VornDPAtividadeConta_U.h"

#include "host/data/Field_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/testkit/TestKit.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
using ProdutoTeste::Exec;

// Rows as "kind|account|activity|description|share".
std::string Linhas(TnClientDataSet& ds)
{
    QStringList r;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList l;
        for (const char* c : {"TipoRegistro", "ContaCtb", "Atividade", "DescrAtividade", "Percentual"})
            l << ds.FieldByName(QLatin1String(c))->AsString();
        r << l.join(u'|');
    }
    return r.join(u'\n').toStdString();
}

// Company 1: accounts 10 "1.1" CAIXA, 20 "2.1" FORNECEDORES; activities 1 COMERCIO, 2 SERVICOS,
// 3 LOCACAO. Company 2: account 10 only, apportioned to 1 with no activity 1 of its own.
class AtividadeConta : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        if (!Nutilform::ClasseRegistrada(TVornDPAtividadeConta::kClasse))
            Nutilform::nRegisterClass(TVornDPAtividadeConta::InfoClasse());
        for (int empresa : {1, 2})
            VornTestKit::SemearEmpresa(Con(), empresa);
        for (auto [empresa, conta, classif, descr] : {std::tuple{1, 10, "1.1", "CAIXA"}, {1, 20, "2.1", "FORNECEDORES"},
                                                      {2, 10, "1.1", "CAIXA"}})
            Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (?, ?, 2, ?, ?)",
                 {empresa, conta, QString::fromLatin1(classif), QString::fromLatin1(descr)});
        for (auto [codigo, descr] : {std::pair{1, "COMERCIO"}, {2, "SERVICOS"}, {3, "LOCACAO"}})
            Exec("insert into ATIVDIFERENC (CODIGOEMPRESA, CODIGOATIVDIF, DESCRATIVDIF, DATAINICIAL, DATAFINAL) values (1, ?, ?, ?, ?)",
                 {codigo, QString::fromLatin1(descr), QDate(2026, 1, 1), QDate(2026, 12, 31)});
    }
    void TearDown() override
    {
        Nutilform::DestruirTodosDM();
        BancoProduto::TearDown();
    }
    void Rateio(int empresa, qint64 conta, qint64 atividade, const char* percentual)
    {
        Exec("insert into ATIVDIFERENCPLESPECRATEIO (CODIGOEMPRESA, CONTACTB, CODIGOATIVDIF, PERCENTUAL) values (?, ?, ?, ?)",
             {empresa, conta, atividade, Decimal::FromText(QString::fromLatin1(percentual))});
    }
    std::string Rodar(int empresa)
    {
        std::unique_ptr<TVornDPAtividadeConta> dp(Nutilform::CriarDMNovo<TVornDPAtividadeConta>(TVornDPAtividadeConta::kClasse));
        dp->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QString::number(empresa));
        dp->Executar();
        return Linhas(*dp->nClientDataSet);
    }
};

TEST_F(AtividadeConta, TituloDaContaESuasAtividades)
{
    EXPECT_EQ(Rodar(1), "") << "a company without apportionments";
    // shares as stored, not checked to add up to 100; account 20 typed first
    Rateio(1, 20, 2, "100");
    Rateio(1, 10, 3, "25.5");
    Rateio(1, 10, 1, "50");
    Rateio(1, 10, 2, "30");
    // an activity and an account the company lacks
    Rateio(1, 10, 9, "5");
    Rateio(1, 99, 1, "10");
    Rateio(2, 10, 1, "100");
    EXPECT_EQ(Rodar(1),
              "1|10||Conta: 10 - 1.1  CAIXA|\n"
              "2|10|1|COMERCIO|50\n"
              "2|10|2|SERVICOS|30\n"
              "2|10|3|LOCACAO|25,5\n"
              "1|20||Conta: 20 - 2.1  FORNECEDORES|\n"
              "2|20|2|SERVICOS|100");
    EXPECT_EQ(Rodar(2), "");
}

} // namespace
