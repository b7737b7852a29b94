// The activity fixture of the balance-by-activity tests, drawn where it is seeded.
#pragma once

#include "BancoProdutoTeste.h"
#include "TextoTeste.h"

#include "host/core/Decimal.h"
#include "host/testkit/BancoTeste.h"

#include <QDate>
#include <QDateTime>


namespace SaldoAtividadeTeste {

// Company 1, groups 1 debit, 2 credit, 3 without a nature:
//   1 ATIVO (S)  1.1 CIRCULANTE (S)  1.1.01 CAIXA  1.1.02 BANCO
//   2 PASSIVO (S)  2.1.01 FORNECEDORES (no 2.1 synthetic)   3 RESULTADO (S)  3.1.01 RECEITA
// Activities 1 AGRICOLA, 2 PECUARIA (2026) and 3 ENCERRADA (ended in 2025).
// Amounts (branch 1 unless said): CAIXA D 100 / C 30 on 1; BANCO D 50 on 2 (branch 2);
// FORNECEDORES C 100 on 1; RECEITA C 40 on 2; CAIXA D 999 on 3 (ended); CAIXA D 500 on 1 in 2025.
class Fixture : public ProdutoTeste::BancoProduto
{
protected:
    static void Exec(const QString& sql, const QVariantList& v = {}) { ProdutoTeste::Exec(sql, v); }
    void Semear()
    {
        VornTestKit::SemearEmpresa(Con(), 1);
        Exec("INSERT INTO CFGPLANOESPEC (CODIGOEMPRESA, NATURGRUPO1, NATURGRUPO2) VALUES (1, 1, -1)");
        struct Conta { qint64 c; int tipo; const char* cl; const char* d; };
        for (const Conta& c : {Conta{1, 1, "1", "ATIVO"}, {11, 1, "1.1", "CIRCULANTE"}, {111, 2, "1.1.01", "CAIXA"},
                               {112, 2, "1.1.02", "BANCO"}, {2, 1, "2", "PASSIVO"}, {211, 2, "2.1.01", "FORNECEDORES"},
                               {3, 1, "3", "RESULTADO"}, {311, 2, "3.1.01", "RECEITA"}})
            Exec("INSERT INTO PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) VALUES (1, ?, ?, ?, ?)",
                 {c.c, c.tipo, QString::fromLatin1(c.cl), QString::fromLatin1(c.d)});
        struct Ativ { int a; const char* d; QDate ini, fim; };
        for (const Ativ& a : {Ativ{1, "AGRICOLA", QDate(2026, 1, 1), QDate(2026, 12, 31)},
                              {2, "PECUARIA", QDate(2026, 1, 1), QDate(2026, 12, 31)},
                              {3, "ENCERRADA", QDate(2025, 1, 1), QDate(2025, 12, 31)}})
            Exec("INSERT INTO ATIVDIFERENC (CODIGOEMPRESA, CODIGOATIVDIF, DESCRATIVDIF, DATAINICIAL, DATAFINAL) "
                 "VALUES (1, ?, ?, ?, ?)",
                 {a.a, QString::fromLatin1(a.d), a.ini, a.fim});
        struct Parte { qint64 conta; int nat; int ativ; QDate data; const char* valor; int estab; };
        const Parte partes[] = {
            {111, 1, 1, QDate(2026, 2, 10), "100.00", 1}, {111, 2, 1, QDate(2026, 3, 5), "30.00", 1},
            {112, 1, 2, QDate(2026, 4, 1), "50.00", 2},   {211, 2, 1, QDate(2026, 2, 10), "100.00", 1},
            {311, 2, 2, QDate(2026, 5, 1), "40.00", 1},   {111, 1, 3, QDate(2026, 6, 1), "999.00", 1},
            {111, 1, 1, QDate(2025, 12, 31), "500.00", 1},
        };
        qint64 chave = 0;
        for (const Parte& p : partes) {
            const Decimal valor = Decimal::FromText(QString::fromLatin1(p.valor));
            ++chave;
            Exec("INSERT INTO LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, CONTACTBDEB, "
                 "CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) "
                 "VALUES (1, ?, ?, ?, 'LN', ?, ?, ?, ?, 2, 'AA')",
                 {chave, p.estab, p.data, p.nat == 1 ? QVariant(p.conta) : QVariant(), p.nat == 2 ? QVariant(p.conta) : QVariant(),
                  valor, QDateTime(p.data, QTime(8, 0))});
            Exec("INSERT INTO LCTOATIVDIFERENC (CODIGOEMPRESA, CHAVELCTOCTB, CONTACTB, NATURLCTOCTB, CODIGOATIVDIF, "
                 "DATALCTOCTB, VALORLCTOATIV, ORIGEMDADO) VALUES (1, ?, ?, ?, ?, ?, ?, 1)",
                 {chave, p.conta, p.nat, p.ativ, p.data, valor});
        }
    }

};

} // namespace SaldoAtividadeTeste
