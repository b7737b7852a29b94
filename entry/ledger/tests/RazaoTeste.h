// Fixture of the ledger tests: company 1 (branches F1 and F2) with a small chart, the standard
// plan's customer and supplier classifications, a user, a history, a participant, an opening
// balance and a few entries; the ledger run by its parameters and its rows as text.
#pragma once

#include "BancoProdutoTeste.h"

#include "entry/ledger/VornDPConsultaContaCtb_U.h"
#include "posting/VornDPGerarSaldoCtbIndividual_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/data/Field_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/product/Woconsts_U.h"

#include <QDateTime>
#include <QStringList>
#include <memory>
#include <utility>

namespace RazaoTeste {

using Pares = std::vector<std::pair<const char*, QString>>;

class Razao : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDPConsultaContaCtb")))
            Nutilform::nRegisterClass(TVornDPConsultaContaCtb::InfoClasse());
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDPGerarSaldoCtbIndividual")))
            Nutilform::nRegisterClass<TVornDPGerarSaldoCtbIndividual>(QStringLiteral("TVornDPGerarSaldoCtbIndividual"),
                                                                      Nutilform::TnTipoClasse::Processo);
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_anteriores = SetDialogos(m_dialogos);
        for (const char* v : {"gFiltroLctoCtb", "gFiltroLctoCtbDataInicial", "gFiltroLctoCtbDataFinal"})
            nDMGlobal().SetExternalVar(QLatin1String(v), QString());
        VornTestKit::SemearEmpresa(Con(), 1);
        Empresa(1);
        Exec("INSERT INTO USUARIO (CODIGOUSUARIO, LOGIN, NOMEUSUARIO, ATIVO) VALUES (77, 'jose', 'JOSÉ DA SILVA', 1)");
        Exec("INSERT INTO HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB) VALUES (1, 'VENDA A VISTA')");
        Exec("INSERT INTO PARTICIPANTE (CODIGOEMPRESA, CODIGOPART, NOME) VALUES (1, 5, 'CLIENTE ALFA')");
        Saldo(111, "2025-12-31", 1, "500");
        Saldo(21, "2025-12-31", -1, "500");
        Lancar(1, "2026-01-10", 111, 31, "1000", "AA", 1, "NF 10", 77);
        Exec("INSERT INTO LCTOCTBPARTICIPANTE (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOPARTDEB) VALUES (1, 1, 5)");
        Lancar(2, "2026-02-05", 41, 111, "300", "BB", 0, "ALUGUEL", 99);
        Lancar(1, "2026-03-01", 121, 31, "200", "AA", 1, "NF 11", 77);
    }
    void TearDown() override
    {
        SetDialogos(m_anteriores);
        Nutilform::DestruirTodosDM();
        ProdutoTeste::BancoProduto::TearDown();
    }

    void Exec(const QString& sql, const QVariantMap& params) { Con().ExecuteDirect(sql, params); }
    void Exec(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> valores)
    {
        QVariantMap params;
        for (const auto& [n, v] : valores)
            params.insert(QLatin1String(n), v);
        Con().ExecuteDirect(sql, params);
    }
    void Exec(const char* sql) { Con().ExecuteDirect(QString::fromUtf8(sql)); }

    // Chart (groups 1 and 4 debit, 2 and 3 credit), exercise 2026, customers "1.2", suppliers "2.2".
    void Empresa(int e)
    {
        const QVariantMap p{{QStringLiteral("e"), e}};
        if (!m_padrao) {
            Exec("INSERT INTO CFGPLANOPADRAO (CODIGOPADRAO, CLASSIFCLIENTE, CLASSIFFORNEC) VALUES (1, '1.2', '2.2')");
            m_padrao = true;
        }
        Exec(QStringLiteral("INSERT INTO CFGPLANOESPEC (CODIGOEMPRESA, NATURGRUPO1, NATURGRUPO2, NATURGRUPO3, NATURGRUPO4) "
                            "VALUES (:e, 1, -1, -1, 1)"), p);
        Exec(QStringLiteral("INSERT INTO CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC, CODIGOPADRAO) "
                            "VALUES (:e, '2026-01-01', '2026-12-31', 1)"), p);
        struct Conta { qint64 c; int tipo; const char* cl; const char* d; const char* controle; };
        for (const Conta& c : {Conta{1, 1, "1", "ATIVO", "LN"}, {111, 2, "1.1", "CAIXA", "LN"}, {121, 2, "1.2", "CLIENTE B", "LN"},
                               {122, 2, "1.2", "CLIENTE A", "LN"}, {2, 1, "2", "PASSIVO", "LN"}, {21, 2, "2.1", "CAPITAL", "LN"},
                               {3, 1, "3", "RECEITAS", "LN"}, {31, 2, "3.1", "VENDAS", "LN"}, {32, 2, "3.2", "AJUSTE FISCAL", "LF"},
                               {4, 1, "4", "DESPESAS", "LN"}, {41, 2, "4.1", "ALUGUEL", "LN"}})
            Exec(QStringLiteral("INSERT INTO PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, "
                                "TIPOCONTROLECONTABIL) VALUES (:e, :c, :t, :cl, :d, :tc)"),
                 {{"e", e}, {"c", c.c}, {"t", c.tipo}, {"cl", QLatin1String(c.cl)}, {"d", QLatin1String(c.d)},
                  {"tc", QLatin1String(c.controle)}});
    }
    void Saldo(qint64 conta, const char* data, int natureza, const char* valor, int estab = 1, const char* tipo = "LN")
    {
        Exec(QStringLiteral("INSERT INTO IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, TIPOLANCAMENTO, CONTACTB, DATASALDO, "
                            "NATUREZASALDO, VALORSALDO, DATAHORAIMPLSALDOCTB) VALUES (1, :b, :t, :c, :d, :n, :v, :dh)"),
             {{"b", estab}, {"t", QLatin1String(tipo)}, {"c", conta}, {"d", QDate::fromString(QLatin1String(data), Qt::ISODate)},
              {"n", natureza}, {"v", Decimal::FromText(QString::fromLatin1(valor))}, {"dh", QDateTime(QDate(2025, 12, 31), QTime(8, 0))}});
    }
    qint64 Lancar(int estab, const char* data, qint64 deb, qint64 cred, const char* valor, const char* origem = "AA",
                  int hist = 0, const char* complemento = "", int usuario = 77, const char* tipo = "LN")
    {
        ++m_chave;
        Exec(QStringLiteral("INSERT INTO LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, "
                            "CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB, "
                            "CODIGOHISTCTB, COMPLHIST, CODIGOUSUARIO) VALUES (1, :k, :b, :d, :t, :deb, :cred, :v, :dh, 2, :o, :h, "
                            ":c, :u)"),
             {{"k", m_chave}, {"b", estab}, {"d", QDate::fromString(QLatin1String(data), Qt::ISODate)}, {"t", QLatin1String(tipo)},
              {"deb", deb ? QVariant(deb) : QVariant(QMetaType(QMetaType::LongLong))},
              {"cred", cred ? QVariant(cred) : QVariant(QMetaType(QMetaType::LongLong))},
              {"v", Decimal::FromText(QString::fromLatin1(valor))}, {"dh", QDateTime(QDate(2026, 1, 1), QTime(8, 0))},
              {"o", QLatin1String(origem)}, {"h", hist ? QVariant(hist) : QVariant(QMetaType(QMetaType::Int))},
              {"c", QString::fromUtf8(complemento)}, {"u", usuario}});
        return m_chave;
    }

    std::unique_ptr<TVornDPConsultaContaCtb> Novo()
    {
        return std::unique_ptr<TVornDPConsultaContaCtb>(
            Nutilform::CriarDMNovo<TVornDPConsultaContaCtb>(QStringLiteral("TVornDPConsultaContaCtb")));
    }
    // Parameters of a year's ledger of company 1, changed by `pares`.
    static void Definir(TVornDPConsultaContaCtb& dp, const Pares& pares)
    {
        dp.LimparParamsINI();
        dp.npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        dp.npqPowerParam.Param(QStringLiteral("pDataInicial")).SetValue(QStringLiteral("01/01/2026"));
        dp.npqPowerParam.Param(QStringLiteral("pDataFinal")).SetValue(QStringLiteral("31/12/2026"));
        for (const auto& [alias, valor] : pares)
            dp.npqPowerParam.Param(QLatin1String(alias)).SetValue(valor);
    }
    // The rows as "account | date | history | amount | balance | key" lines.
    static QStringList Linhas(TnClientDataSet& ds)
    {
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            auto t = [&](const char* c) { return ds.FieldByName(QLatin1String(c))->AsString(); };
            r << QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6")
                     .arg(t("CONTACTB"), ds.FieldByName(QStringLiteral("DATALCTOCTB"))->AsDate().toString(QStringLiteral("dd/MM/yyyy")),
                          t("HISTORICO"), t("VALORLCTOCTB"), t("VALORSALDOCTB"), t("CHAVELCTOCTB"));
        }
        return r;
    }
    QStringList Rodar(const Pares& pares = {}, bool comForm = false)
    {
        auto dp = Novo();
        Definir(*dp, pares);
        if (comForm)
            dp->CriarForm();
        dp->Executar();
        return Linhas(*dp->nClientDataSet);
    }
    QString Erro(const Pares& pares)
    {
        try {
            Rodar(pares);
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("sem erro");
    }

    // A balance text "1.234,56D" as a number positive on the account's natural side.
    static Decimal SaldoTexto(const QString& texto, const QString& natureza)
    {
        QString n = texto;
        const QChar lado = n.isEmpty() ? u'D' : n.back();
        n.chop(1);
        n.remove(u'.').replace(u',', u'.');
        const Decimal v = Decimal::FromText(n);
        return lado == natureza.at(0) ? v : -v;
    }

    qint64 m_chave = 0;
    bool m_padrao = false;
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
};

} // namespace RazaoTeste
