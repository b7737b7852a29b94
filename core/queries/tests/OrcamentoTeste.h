// Fixture of the budget tests: the statements' test database with branch 3 of company 1,
// company 1 using cost centres (centres 10 and 20, analytic), budget types 1 and 2 of
// companies 1 and 2, scripted dialogs that fail on any question, and small writers and
// readers of budget rows.
#pragma once

#include "BancoBalancete.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QDate>

#include <ostream>

// Readable texts and lists in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']'; }
QT_END_NAMESPACE

namespace OrcamentoTeste {

using ProdutoTeste::ErroDe;
using ProdutoTeste::Exec;

class OrcamentoTest : public BalanceteTeste::BancoBalancete
{
protected:
    void SetUp() override
    {
        BancoBalancete::SetUp();
        Exec("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, APELIDOESTAB, INSCRFEDERAL, TIPOINSCR, "
             "DATAINICIOATIV, SIGLAESTADO) values (1, 3, 'FILIAL 3', 'F3', '11222333000343', 1, ?, 'SP')",
             {QDate(2020, 1, 1)});
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC, UTILCENTROCUSTO) "
             "values (1, ?, ?, '1')",
             {QDate(2026, 1, 1), QDate(2026, 12, 31)});
        for (int e : {1, 2})
            for (int t : {1, 2})
                Exec("insert into TIPOORCAMENTO (CODIGOEMPRESA, CODIGOTIPOORCAM, DESCRTIPOORCAM) values (?, ?, ?)",
                     {e, t, QStringLiteral("TIPO %1").arg(t)});
        for (int c : {10, 20})
            Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, CLASSIFCENTROCUSTO, "
                 "DESCRCENTROCUSTO) values (1, ?, 2, ?, ?)",
                 {c, QStringLiteral("1.%1").arg(c), QStringLiteral("CENTRO %1").arg(c)});
        Selecionar(1);
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_anteriores = SetDialogos(m_dialogos);
    }
    void TearDown() override
    {
        EXPECT_EQ(m_dialogos->Falhas(), 0);
        SetDialogos(m_anteriores);
        SelecaoAtual().Limpar();
        BancoBalancete::TearDown();
    }
    static void Selecionar(int empresa)
    {
        SelecaoAtual().Limpar();
        SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), empresa);
        SelecaoAtual().Add(QStringLiteral("CodigoEstab"), 1);
        nDMGlobal().SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QString::number(empresa));
    }
    // The cost-centre configuration of company 1: masks "9.99", every group debit but `credito`.
    static void ConfigurarCentros(int credito = 0)
    {
        QStringList col{"CODIGOEMPRESA"}, marcas{"?"};
        QVariantList val{1};
        for (int g = 1; g <= 9; ++g) {
            col << QStringLiteral("MASCGRUPO%1").arg(g) << QStringLiteral("NATURGRUPO%1").arg(g);
            val << QStringLiteral("9.99") << (g == credito ? -1 : 1);
            marcas << "?" << "?";
        }
        Exec(QStringLiteral("insert into CFGCENTROCUSTO (%1) values (%2)").arg(col.join(u','), marcas.join(u',')), val);
    }
    template<class T> std::unique_ptr<T> Abrir(const char* classe)
    {
        std::unique_ptr<T> dm(Nutilform::CriarDMNovo<T>(QString::fromLatin1(classe)));
        dm->ConfigurarSemTela();
        dm->Abrir();
        return dm;
    }
    // Appends, posts and applies one row with these values; the refusal ("" when stored) and its field.
    static QString Gravar(TnDMClientDataSet& dm, const std::vector<std::pair<const char*, QVariant>>& valores,
                          QString* campo = nullptr)
    {
        TnClientDataSet* ds = dm.nClientDataSet.get();
        const QString erro = ErroDe([&] {
            ds->Append();
            for (const auto& [nome, v] : valores)
                ds->FieldByName(QString::fromLatin1(nome))->SetValue(v);
            ds->Post();
            if (dm.ApplyUpdates(0) > 0)
                throw Exception(QStringLiteral("recusado pelo banco"));
        }, campo);
        if (ds->State() != dsBrowse)
            ds->Cancel();
        ds->CancelUpdates();
        return erro;
    }
    static QVariantList RowCtb(int estab, int tipo, int moeda, qint64 conta, const QDate& d, const char* valor)
    {
        return {1, estab, tipo, moeda, conta, d, Decimal::FromText(QString::fromLatin1(valor))};
    }
    static void Ctb(int estab, int tipo, int moeda, qint64 conta, const QDate& d, const char* valor)
    {
        Exec("insert into ORCAMENTOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPOORCAM, CODIGOMOEDA, CONTACTB, DATAORCAM, "
             "VALORORCAM) values (?, ?, ?, ?, ?, ?, ?)",
             RowCtb(estab, tipo, moeda, conta, d, valor));
    }
    static void Ger(int estab, int tipo, qint64 conta, qint64 centro, const QDate& d, const char* valor)
    {
        Exec("insert into ORCAMENTOGER (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPOORCAM, CODIGOMOEDA, CONTACTB, "
             "CODIGOCENTROCUSTO, DATAORCAMGER, VALORORCAMGER) values (1, ?, ?, 0, ?, ?, ?, ?)",
             {estab, tipo, conta, centro, d, Decimal::FromText(QString::fromLatin1(valor))});
    }
    // "branch|type|account|month|value" of every stored accounting row, in key order.
    static QStringList LinhasCtb(const char* onde = "1 = 1")
    {
        QStringList r;
        for (const QVariantList& l : Nutilproduto::PegarLinhas(
                 QStringLiteral("select CODIGOESTAB, CODIGOTIPOORCAM, CONTACTB, DATAORCAM, VALORORCAM from ORCAMENTOCTB "
                                "where CODIGOEMPRESA = 1 and %1 order by CODIGOESTAB, CODIGOTIPOORCAM, CONTACTB, DATAORCAM")
                     .arg(QString::fromLatin1(onde)),
                 {}))
            r << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(l[0].toString(), l[1].toString(), l[2].toString(), l[3].toDate().toString("MM/yyyy"),
                          Decimal::FromVariant(l[4]).ToString(2));
        return r;
    }
    // Runs a duplication with these parameters, answering "Sim"; the error text ("" when none).
    template<class T> QString Duplicar(const char* classe, const std::vector<std::pair<const char*, QString>>& params,
                                       std::unique_ptr<T>* saida = nullptr)
    {
        std::unique_ptr<T> dp(Nutilform::CriarDMNovo<T>(QString::fromLatin1(classe)));
        for (const auto& [alias, valor] : params)
            dp->npqPowerParam.Param(QString::fromLatin1(alias)).SetValue(valor);
        m_dialogos->Responder(QStringLiteral("Sim"));
        const QString erro = ErroDe([&] {
            dp->ValidarDado();
            dp->Executar();
        });
        if (saida)
            *saida = std::move(dp);
        return erro;
    }
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
    const QDate jan{2026, 1, 1}, fev{2026, 2, 1}, mar{2026, 3, 1};
};

} // namespace OrcamentoTeste
