// The fixture of the rural cash-book tests: two companies, one property and the Q100 entries of
// company 1, drawn where they are seeded.
#pragma once

#include "BancoProdutoTeste.h"
#include "TextoTeste.h"

#include "entry/activities/VornDPLivroCaixaAtividadeRural_U.h"

#include "host/core/Decimal.h"
#include "host/data/Field_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/testkit/BancoTeste.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <memory>

namespace LivroCaixaTeste {

const QString kClasse = QStringLiteral("TVornDPLivroCaixaAtividadeRural");

// Companies 1 and 2 (branches 1 and 2 each); only company 1's branch 1 is in a known municipality.
// Company 1's plan: 1.1.01 CAIXA, 3.1 VENDAS (title) / 3.1.01 SOJA, 4.1 CUSTEIO (title) / 4.1.01 SEMENTES.
// Q100 entries of company 1, branch 1, property 10:
//   10/03/2026 payment  (type 2) D 4.1.01 C 1.1.01 100,00 "COMPRA ADUBO"
//   20/03/2026 receipt  (type 1) D 1.1.01 C 3.1.01 250,00 "VENDA SOJA"
//   05/05/2026 receipts (type 1) D 1.1.01 C 3.1.01 40,00 + 60,00 "VENDA MILHO"
//   15/01/2027 receipt  (type 1) D 1.1.01 C 3.1.01 30,00 "VENDA SOJA"
class LivroCaixa : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        if (!Nutilform::ClasseRegistrada(kClasse))
            Nutilform::nRegisterClass(TVornDPLivroCaixaAtividadeRural::InfoClasse());
        TVornDPLivroCaixaAtividadeRural::RegistrarModelos();
        for (int e : {1, 2})
            VornTestKit::SemearEmpresa(Con(), e);
        Exec("INSERT INTO MUNICIPIO (CODIGOMUNIC, NOMEMUNIC, SIGLAESTADO) VALUES (4104808, 'CASCAVEL', 'PR')");
        Exec("UPDATE ESTAB SET CODIGOMUNIC = 4104808, SIGLAESTADO = 'PR', DDDFONE = '45', NUMEROFONE = '3222-0000', "
             "ENDERECOESTAB = 'ESTRADA RURAL', NUMENDERESTAB = '12' WHERE CODIGOEMPRESA = 1 AND CODIGOESTAB = 1");
        Exec("INSERT INTO MOEDA (CODIGOMOEDA, NOMEMOEDA, SIGLAMOEDA) VALUES (9, 'REAL', 'R$')");
        Exec("INSERT INTO IMOVEL (CODIGOIMOVEL, NOMEIMOVEL, CEP, ENDERECO, BAIRRO, CODIGOPAISISO, CODIGOMOEDA, SIGLAESTADO, "
             "CODIGOMUNIC, CADITR) VALUES (10, 'FAZENDA', '85800000', 'ESTRADA', 'RURAL', 'BRA', 9, 'PR', 4104808, 1)");
        Exec("INSERT INTO HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB) VALUES (1, 'VENDA'), (2, 'COMPRA')");
        struct Conta { qint64 c; int tipo; const char* cl; const char* d; };
        for (const Conta& c : {Conta{11, 2, "1.1.01", "CAIXA"}, {31, 1, "3.1", "VENDAS"}, {3101, 2, "3.1.01", "SOJA"},
                               {41, 1, "4.1", "CUSTEIO"}, {4101, 2, "4.1.01", "SEMENTES"}})
            Exec("INSERT INTO PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) VALUES (1, ?, ?, ?, ?)",
                 {c.c, c.tipo, QString::fromLatin1(c.cl), QString::fromLatin1(c.d)});
        Lancar(QDate(2026, 3, 10), 2, 4101, 11, "100.00", 2, "ADUBO");
        Lancar(QDate(2026, 3, 20), 1, 11, 3101, "250.00", 1, "SOJA");
        Lancar(QDate(2026, 5, 5), 1, 11, 3101, "40.00", 1, "MILHO");
        Lancar(QDate(2026, 5, 5), 1, 11, 3101, "60.00", 1, "MILHO");
        Lancar(QDate(2027, 1, 15), 1, 11, 3101, "30.00", 1, "SOJA");
    }
    void TearDown() override
    {
        TVornDPLivroCaixaAtividadeRural::RemoverModelos();
        BancoProduto::TearDown();
    }
    static void Exec(const QString& sql, const QVariantList& v = {}) { ProdutoTeste::Exec(sql, v); }
    void Lancar(const QDate& data, int tipo, qint64 deb, qint64 cred, const char* valor, int hist, const char* complemento)
    {
        ++m_chave;
        Exec("INSERT INTO LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, CONTACTBDEB, "
             "CONTACTBCRED, VALORLCTOCTB, CODIGOHISTCTB, COMPLHIST, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) "
             "VALUES (1, ?, 1, ?, 'LN', ?, ?, ?, ?, ?, ?, 2, 'AA')",
             {m_chave, data, deb, cred, Decimal::FromText(QString::fromLatin1(valor)), hist, QString::fromLatin1(complemento),
              QDateTime(data, QTime(8, 0))});
        Exec("INSERT INTO LCTOCTBQ100 (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOIMOVEL, ORIGEMRECURSO, TIPODOCUMENTO, "
             "TIPOLANCAMENTO, CODIGOPESSOA) VALUES (1, ?, 10, 'P', 1, ?, 1)",
             {m_chave, tipo});
    }
    std::unique_ptr<TVornDPLivroCaixaAtividadeRural> Rodar(const char* empresas, const char* inicio, const char* fim,
                                                          const char* estabs = "", const char* imoveis = "")
    {
        std::unique_ptr<TVornDPLivroCaixaAtividadeRural> dp(
            Nutilform::CriarDMNovo<TVornDPLivroCaixaAtividadeRural>(kClasse));
        for (const auto& [alias, valor] : {std::pair{"pCodigoEmpresa", empresas}, {"pDataInicial", inicio},
                                           {"pDataFinal", fim}, {"pCodigoEstab", estabs}, {"pCodigoImovel", imoveis}})
            dp->npqPowerParam.Param(QString::fromLatin1(alias)).SetValue(QString::fromLatin1(valor));
        dp->Validar();
        dp->Executar();
        return dp;
    }
    // Rows of a dataset as "field|field|..." with the given fields, amounts with two places.
    static QStringList Linhas(TnClientDataSet& ds, const QStringList& campos)
    {
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList l;
            for (const QString& c : campos) {
                TField* f = ds.FieldByName(c);
                l << (f->DataType() == ftFMTBcd ? f->AsDecimal().ToString(2)
                      : f->DataType() == ftDate  ? f->AsDate().toString(QStringLiteral("dd/MM/yyyy"))
                                                 : f->AsString());
            }
            r << l.join(QLatin1Char('|'));
        }
        return r;
    }
    qint64 m_chave = 0;
};

} // namespace LivroCaixaTeste
