// Fixture of the manual transaction tests: companies 1 and 2, two accounts of the company chart,
// entry rows written from a table, scripted dialogs that fail on an unexpected question, and a
// write to TRANSCTB that fails on one entry.
#pragma once

#include "BancoProdutoTeste.h"

#include "host/core/Decimal.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include <vector>

namespace TransacoesManuaisTeste {

inline QDate D(int mes, int dia) { return QDate(2026, mes, dia); }

// One entry row of company 1: key, day of March (0 = the 6th of April), origin, amount as text,
// debit and credit accounts (0 = none), transaction (0 = none).
struct Lcto
{
    int chave;
    int dia;
    const char* origem;
    const char* valor;
    qint64 debito, credito;
    qint64 trans;
};

// Company 1; day 5 is March 5th, day 0 April 6th:
//   trans  day  rows (debit / credit)
//    499    5   1,00 double-sided              (below the range)
//    500    5   300,00 / 300,00                 (the destination)
//    501    5   100,00 / 100,00;  day 0: 20,00 / 20,00
//    502    5    50,00 /  40,00
//    503    5        - /  10,00
//    505    0     5,00 double-sided            (used on another date only)
inline const std::vector<Lcto> kLctosAglutinacao = {
    {1, 5, "FI", "300.00", 1001, 0, 500}, {2, 5, "FI", "300.00", 0, 1002, 500}, {3, 5, "FI", "100.00", 1001, 0, 501},
    {4, 5, "FI", "100.00", 0, 1002, 501}, {5, 5, "FI", "50.00", 1001, 0, 502},  {6, 5, "FI", "40.00", 0, 1002, 502},
    {7, 5, "FI", "10.00", 0, 1002, 503},  {8, 0, "FI", "20.00", 1001, 0, 501},  {9, 0, "FI", "20.00", 0, 1002, 501},
    {10, 0, "FI", "5.00", 1001, 1002, 505}, {11, 5, "FI", "1.00", 1001, 1002, 499},
};

class Fixture : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        for (int e : {1, 2})
            VornTestKit::SemearEmpresa(Con(), e);
        for (const auto& [conta, tipo, descricao] : {std::tuple{1000, 1, "ATIVO"}, {1001, 2, "CAIXA"}, {1002, 2, "BANCO"}})
            ProdutoTeste::Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
                               "values (1, ?, ?, ?, ?)",
                               {conta, tipo, QString::number(conta), QString::fromLatin1(descricao)});
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_anteriores = SetDialogos(m_dialogos);
        SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QStringLiteral("1"));
    }
    void TearDown() override
    {
        SetDialogos(m_anteriores);
        ProdutoTeste::BancoProduto::TearDown();
    }

    static void Gravar(const std::vector<Lcto>& lctos)
    {
        ProdutoTeste::Exec("delete from LCTOCTB");
        for (const Lcto& l : lctos)
            ProdutoTeste::Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CODIGOORIGLCTOCTB, "
                               "CONTACTBDEB, CONTACTBCRED, TRANSCTB, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO) "
                               "values (1, ?, 1, ?, ?, ?, ?, ?, ?, ?, 2)",
                               {l.chave, l.dia ? D(3, l.dia) : D(4, 6), QString::fromLatin1(l.origem),
                                l.debito ? QVariant(l.debito) : QVariant(), l.credito ? QVariant(l.credito) : QVariant(),
                                l.trans ? QVariant(l.trans) : QVariant(),
                                QVariant::fromValue(Decimal::FromText(QString::fromLatin1(l.valor))),
                                QDateTime(D(1, 1), QTime(8, 0))});
    }
    // TRANSCTB of an entry of company 1 (0 = none).
    qint64 Transacao(int chave)
    {
        auto c = Con().ExecuteQuery(QStringLiteral("select TRANSCTB from LCTOCTB where CODIGOEMPRESA = 1 and CHAVELCTOCTB = :c"),
                                    {{QStringLiteral("c"), chave}});
        return c->Next() ? c->Value(0).toLongLong() : -1;
    }
    // A write to TRANSCTB of entry `chave` fails.
    void FalharGravacaoDaChave(int chave)
    {
        const QString cond = QStringLiteral("NEW.CHAVELCTOCTB = %1").arg(chave);
        if (Con().EhSQLite()) {
            Con().ExecuteDirect(QStringLiteral("create trigger TESTE_FALHA before update of TRANSCTB on LCTOCTB "
                                               "when %1 begin select raise(abort, 'falha de teste'); end")
                                    .arg(cond));
            return;
        }
        Con().ExecuteDirect(QStringLiteral("create function TESTE_FALHA() returns trigger as $$ begin "
                                           "if %1 then raise exception 'falha de teste'; end if; return NEW; end $$ "
                                           "language plpgsql")
                                .arg(cond));
        Con().ExecuteDirect("create trigger TESTE_FALHA before update of TRANSCTB on LCTOCTB for each row "
                            "execute function TESTE_FALHA()");
    }
    // The texts of the dialogs shown so far.
    QStringList Dialogos() const
    {
        QStringList t;
        for (const auto& r : m_dialogos->Transcricao())
            t << r.texto;
        return t;
    }

    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
};

} // namespace TransacoesManuaisTeste
