// Fixture of the group statement tests: group 1 of companies 1 and 2 (members since 2020) on
// group chart 1, whose income statement is plan 1, cash flows plans 2 and 3; entries in 2025
// (company 1) and 2026 (both). Written straight to the tables.
//
//   group chart (= both companies' charts, accounts related one to one; groups 3 credit, 4 debit)
//     1 / 1.1 Caixa (11)        3 / 3.1 Vendas (31), 3.2 Outras (32)     4 / 4.1 Custo (41), 4.2 Despesas (42)
//   income statement (plan 1; nature, kind of balance: 2 movement, 5 current)
//     1       Receita Bruta        type 5, credit, levels only          (100)
//     1.01    Vendas               normal, credit  <- 31                (101)
//     1.02    Outras receitas      normal, credit  <- 32, parent        (102)
//     1.02.01 Receita calculada    formula [31:2] / 10, credit          (10201)
//     2       Custos e Despesas    normal, debit, levels only           (200)
//     2.01    Custo                normal, debit   <- 41                (201)
//     2.02    Despesas             normal, credit  <- 42 (a debit group) (202)
//     3       Resultado Bruto      result 1 - 2, credit, printed when positive (300)
//     4       Resultado Líquido    net result 3 - 1.02, credit          (400)
//     5       Caixa Agrupado       type 5, debit, current balance <- 11; a detail 5 = 3 is never applied (500)
//   2026 movements   company 1: 3.1 1000, 3.2 50, 4.1 400, 4.2 100   company 2: 3.1 500, 3.2 -30, 4.1 200
//   2025 movements   company 1: 3.1 300, 4.1 500
#pragma once

#include "BancoProdutoTeste.h"
#include "host/core/Decimal.h"

#include <QDate>
#include <QDateTime>

namespace DemonstracoesGrupoTeste {

inline void Lancar(int empresa, int chave, const QDate& data, qint64 deb, qint64 cred, int valor)
{
    ProdutoTeste::Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, "
                       "CONTACTBCRED, CODIGOHISTCTB, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) "
                       "values (?, ?, 1, ?, ?, ?, 1, ?, ?, 2, 'AA')",
                       {empresa, chave, data, deb, cred, Decimal(valor), QDateTime(data, QTime(9, 0))});
}

// A statement line of `plano`.
inline void Linha(int plano, qint64 conta, const char* classif, int tipo, const char* descr, int natureza,
                  int tipoSaldo = 2, int imprimir = 1, const char* formula = nullptr)
{
    ProdutoTeste::Exec("insert into DRE (CODIGODRE, CONTADRE, CLASSIFCONTADRE, DESCRCONTADRE, TIPOCONTADRE, NATUREZACONTADRE, "
                       "TIPOSALDOCONTACTB, IMPRIMIRCONTADRE, FORMULACONTADRE) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {plano, conta, QString::fromLatin1(classif), QString::fromUtf8(descr), tipo, natureza, tipoSaldo, imprimir,
                        formula ? QVariant(QString::fromLatin1(formula)) : QVariant(QMetaType(QMetaType::QString))});
}

inline void Relacao(int plano, qint64 contaGrupo, qint64 linha, int planoGrupo = 1)
{
    ProdutoTeste::Exec("insert into GRUPOEMPCFGDEMONSTRACOES (CODIGOPLANOGRUPOEMP, CODIGOCONTAGRUPOEMP, CODIGODEMONSTRACAO, "
                       "CONTADEMONSTRACAO) values (?, ?, ?, ?)",
                       {planoGrupo, contaGrupo, plano, linha});
}

inline void Detalhe(int plano, qint64 linha, qint64 calc, int operacao)
{
    ProdutoTeste::Exec("insert into DREDETALHE (CODIGODRE, CONTADRE, CONTADRECALC, OPERACAO) values (?, ?, ?, ?)",
                       {plano, linha, calc, operacao});
}

inline void Semear()
{
    ProdutoTeste::Exec("insert into PLANOGRUPOEMPRESACFG (CODIGOPLANOGRUPOEMP, DESCRPLANOGRUPOEMP, CODIGODRE, CODIGODFCD, "
                       "CODIGODFCI, NATUREZAGRUPO3, NATUREZAGRUPO4) values (1, 'Plano Grupo', 1, 2, 3, -1, 1)");
    ProdutoTeste::Exec("insert into RELACAOEMPCONSOLIDADAS (CODIGORELACAOEMP, NOMEEMPRESARIAL, CODIGOPLANOGRUPOEMP) "
                       "values (1, 'Holding', 1)");
    const struct { qint64 conta; int tipo; const char* classif; const char* descr; } contas[] = {
        {1, 1, "1", "Ativo"}, {11, 2, "1.1", "Caixa"}, {3, 1, "3", "Receitas"}, {31, 2, "3.1", "Vendas"},
        {32, 2, "3.2", "Outras"}, {4, 1, "4", "Despesas"}, {41, 2, "4.1", "Custo"}, {42, 2, "4.2", "Despesas gerais"}};
    for (const auto& c : contas) {
        const QString classif = QString::fromLatin1(c.classif);
        ProdutoTeste::Exec("insert into PLANOGRUPOEMPRESACONTAS (CODIGOPLANOGRUPOEMP, CODIGOCONTAGRUPOEMP, TIPOCONTA, "
                           "CLASSIFCONTA, DESCRCONTA) values (1, ?, ?, ?, ?)",
                           {c.conta, c.tipo, classif, QStringLiteral("Grupo ") + QString::fromLatin1(c.descr)});
        for (int e = 1; e <= 2; ++e) {
            ProdutoTeste::Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
                               "values (?, ?, ?, ?, ?)",
                               {e, c.conta, c.tipo, classif, QString::fromLatin1(c.descr)});
            if (c.tipo == 2)
                ProdutoTeste::Exec("insert into PLANOGRUPOEMPRELACESPEC (CODIGOEMPRESA, CONTACTB, CODIGOPLANOGRUPOEMP, "
                                   "CODIGOCONTAGRUPOEMP) values (?, ?, 1, ?)",
                                   {e, c.conta, c.conta});
        }
    }
    for (int e = 1; e <= 2; ++e) {
        ProdutoTeste::Exec("insert into CFGPLANOESPEC (CODIGOEMPRESA, NATURGRUPO1, NATURGRUPO2, NATURGRUPO3, NATURGRUPO4) "
                           "values (?, 1, -1, -1, 1)",
                           {e});
        ProdutoTeste::Exec("insert into RELACAOEMPCONSOLIDADASDET (CODIGORELACAOEMP, CODIGOEMPRESA, DATAINICIAL, TIPOEMPRESA, "
                           "SOCIORESPONSAVEL, CONTADORRESPONSAVEL) values (1, ?, ?, ?, ?, ?)",
                           {e, QDate(2020, 1, 1), e == 1 ? 0 : 1, e == 1 ? QVariant(1) : QVariant(), e == 1 ? QVariant(1) : QVariant()});
    }
    Linha(1, 100, "1", 5, "Receita Bruta", -1);
    Linha(1, 101, "1.01", 1, "Vendas", -1);
    Linha(1, 102, "1.02", 1, "Outras receitas", -1);
    Linha(1, 10201, "1.02.01", 3, "Receita calculada", -1, 2, 1, "[31:2] / 10");
    Linha(1, 200, "2", 1, "Custos e Despesas", 1);
    Linha(1, 201, "2.01", 1, "Custo", 1);
    Linha(1, 202, "2.02", 1, "Despesas", -1);
    Linha(1, 300, "3", 2, "Resultado Bruto", -1, 2, 3);
    Linha(1, 400, "4", 4, "Resultado Líquido", -1);
    Linha(1, 500, "5", 5, "Caixa Agrupado", 1, 5);
    Relacao(1, 31, 101);
    Relacao(1, 32, 102);
    Relacao(1, 41, 201);
    Relacao(1, 42, 202);
    Relacao(1, 11, 500);
    Detalhe(1, 300, 100, 1);
    Detalhe(1, 300, 200, 2);
    Detalhe(1, 400, 300, 1);
    Detalhe(1, 400, 102, 2);
    Detalhe(1, 500, 300, 1);
    // the cash flows: one line each, on the cash account and on sales
    Linha(2, 1, "1", 1, "Caixa Direto", 1, 5);
    Relacao(2, 11, 1);
    Linha(3, 1, "1", 1, "Vendas Indireto", -1);
    Relacao(3, 31, 1);
    int chave = 0;
    const QDate d26(2026, 5, 4), d25(2025, 6, 10);
    Lancar(1, ++chave, d26, 11, 31, 1000);
    Lancar(1, ++chave, d26, 11, 32, 50);
    Lancar(1, ++chave, d26, 41, 11, 400);
    Lancar(1, ++chave, d26, 42, 11, 100);
    Lancar(2, ++chave, d26, 11, 31, 500);
    Lancar(2, ++chave, d26, 32, 11, 30);
    Lancar(2, ++chave, d26, 41, 11, 200);
    Lancar(1, ++chave, d25, 11, 31, 300);
    Lancar(1, ++chave, d25, 41, 11, 500);
}

} // namespace DemonstracoesGrupoTeste
