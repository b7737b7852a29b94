// Fixture of the year-end closing tests: a company with two branches, its fiscal year and a
// small chart, the closing configuration, entries, opening balances and IFRS option, sums by
// plain SQL of what the closing wrote, and the closing run in a transaction of its own.
#pragma once

#include "BancoProdutoTeste.h"

#include "core/processing/VornDPZeramentoLctoCtb_U.h"
#include "core/processing/VornZeramentoLctoCtbMoedaNacional_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NDMDireitoUsuario_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"
#include "posting/VornDMLctoCtb_U.h"

#include <QMap>
#include <ostream>
#include <QRegularExpression>
#include <map>
#include <functional>


// Message trees in failure messages.
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }

namespace ZeramentoCtbTeste {

using ProdutoTeste::Exec;

inline const QDate kBase(2026, 12, 31);
inline constexpr qint64 kConPart = 239;   // 2.3.09, beside the profit (231) and loss (232) accounts

inline Decimal Dec(const char* texto) { return Decimal::FromText(QString::fromLatin1(texto)); }

inline QVariant Valor(const QString& sql, const QVariantList& params = {})
{
    return Nutilproduto::PegarValor(sql, params);
}

inline Decimal Soma(const QString& sql, const QVariantList& params = {})
{
    return Decimal::FromVariant(Valor(sql, params));
}

// The national closing with each group of rows it writes recorded.
class ZeramentoTeste : public TVornZeramentoLctoCtbMoedaNacional
{
public:
    std::vector<int> grupos;
    // Called before each group is written (a test may fail it).
    std::function<void(int)> antesGravar;

protected:
    int GravarLctosPendentes(const QString& mensagem) override
    {
        if (antesGravar)
            antesGravar(int(grupos.size()));
        const int n = TVornZeramentoLctoCtbMoedaNacional::GravarLctosPendentes(mensagem);
        if (n > 0)
            grupos.push_back(n);
        return n;
    }
};

struct Cfg
{
    int tipo = 2;                 // 1 single, 2 double entry
    qint64 conPart = kConPart;
    const char* grupos = "34";
    const char* outros = "";
    bool transferir = false;
    int historico = 1;
};

class Zeramento : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDMLctoCtb")))
            Nutilform::nRegisterClass(TVornDMLctoCtb::InfoClasse());
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDPZeramentoLctoCtb")))
            Nutilform::nRegisterClass<TVornDPZeramentoLctoCtb>(QStringLiteral("TVornDPZeramentoLctoCtb"),
                                                              Nutilform::TnTipoClasse::Processo);
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_anteriores = SetDialogos(m_dialogos);
        Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB, STATUS) values (1, 'ZERAMENTO', 0)");
        Empresa(1);
    }
    void TearDown() override
    {
        SetDialogos(m_anteriores);
        Nutilform::DestruirTodosDM();
        ProdutoTeste::BancoProduto::TearDown();
    }

    // A company with branches 1 and 2 (or only `estab`), its 2026 fiscal year and the chart:
    // 1 / 1.1.01 (101); 2 / 2.1.01 (201); 2.3 / 2.3.01 profit (231), 2.3.02 loss (232),
    // 2.3.03 adjustments (233), 2.3.09 the counterpart (239); 3 / 3.1 / 3.1.01.. revenues
    // (311..); 4 / 4.1.01.. expenses (411..).
    void Empresa(int e, int receitas = 2, int estab = 0)
    {
        if (e != 1 || estab != 0) {
            Exec("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA, NOMEFANTASIA, INSCRFEDERAL, TIPOINSCR) "
                 "values (?, ?, 'T', '11222333000181', 1)",
                 {e, QStringLiteral("EMPRESA TESTE %1").arg(e)});
            for (int b : {1, 2})
                if (estab == 0 || estab == b)
                    Exec("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, APELIDOESTAB, INSCRFEDERAL, TIPOINSCR, "
                         "DATAINICIOATIV, SIGLAESTADO) values (?, ?, 'F', 'F', '11222333000181', 1, ?, 'SP')",
                         {e, b, QDate(2020, 1, 1)});
        } else {
            VornTestKit::SemearEmpresa(Con(), e);
        }
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) values (?, 1, ?, ?)",
             {e, QDate(2026, 1, 1), QDate(2026, 12, 31)});
        Exec("insert into CFGPLANOESPEC (CODIGOEMPRESA, NATURGRUPO1, NATURGRUPO2, NATURGRUPO3, NATURGRUPO4) "
             "values (?, 1, -1, -1, 1)",
             {e});
        struct C { qint64 c; int t; const char* cl; };
        for (const C& c : {C{1, 1, "1"}, C{11, 1, "1.1"}, C{101, 2, "1.1.01"}, C{2, 1, "2"}, C{21, 1, "2.1"},
                           C{201, 2, "2.1.01"}, C{23, 1, "2.3"}, C{231, 2, "2.3.01"}, C{232, 2, "2.3.02"},
                           C{233, 2, "2.3.03"}, C{239, 2, "2.3.09"}, C{3, 1, "3"}, C{31, 1, "3.1"}, C{39, 1, "3.9"},
                           C{391, 2, "3.9.01"}, C{4, 1, "4"}, C{41, 1, "4.1"}})
            Conta(e, c.c, c.t, QString::fromLatin1(c.cl));
        for (int i = 1; i <= receitas; ++i)
            Conta(e, 3100 + i, 2, QStringLiteral("3.1.%1").arg(i, 3, 10, QLatin1Char('0')));
        Conta(e, 4101, 2, QStringLiteral("4.1.001"));
    }
    void Conta(int e, qint64 c, int tipo, const QString& classif)
    {
        Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, APELIDOCONTA, "
             "TIPOCONTROLECONTABIL) values (?, ?, ?, ?, ?, ?, 'LN')",
             {e, c, tipo, classif, QStringLiteral("CONTA %1").arg(classif), QStringLiteral("AP%1").arg(c)});
    }
    void Configurar(int e, const Cfg& c)
    {
        Exec("delete from CFGZERAMENTOCTB where CODIGOEMPRESA = ?", {e});
        QVariantList v{e, c.tipo, c.conPart, c.historico, QStringLiteral("ZERAMENTO [CLACON]"), c.historico,
                       QStringLiteral("ZERADA [NOMCON]")};
        for (int g = 1; g <= 9; ++g)
            v << QString::fromLatin1(QByteArray(c.grupos).contains(char('0' + g)) ? "1" : "0");
        v << QString::fromLatin1(c.outros) << QString::fromLatin1(c.transferir ? "1" : "0");
        Exec("insert into CFGZERAMENTOCTB (CODIGOEMPRESA, TIPOLCTOCTB, CONTACTBCONPART, CODIGOHISTCTBCONPART, "
             "COMPLHISTCONPART, CODIGOHISTCTBCONREST, COMPLHISTCONREST, ZERAGRUPO1, ZERAGRUPO2, ZERAGRUPO3, ZERAGRUPO4, "
             "ZERAGRUPO5, ZERAGRUPO6, ZERAGRUPO7, ZERAGRUPO8, ZERAGRUPO9, ZERAGRUPOOUTROS, GERALCTOAUTO) "
             "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             v);
    }
    // The company opts for IFRS from 2025 (model 1 over 2026).
    void IFRS(int e)
    {
        Exec("insert into OPCAOIFRS (CODIGOEMPRESA, DATAOPCAO) values (?, ?)", {e, QDate(2025, 1, 1)});
        Exec("insert into OPCAOIFRSMODELO (CODIGOEMPRESA, DATAINICIAL, DATAFINAL, MODELOADOCAO) values (?, ?, ?, 1)",
             {e, QDate(2026, 1, 1), QDate(2026, 12, 31)});
    }
    void Definicoes(int e)
    {
        Exec("insert into DEFPLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CODIGOHISTCTBDEB, CODIGOHISTCTBCRED) "
             "values (?, 231, 1, 1, 1), (?, 232, 2, 1, 1)",
             {e, e});
    }
    // An entry; a zero account leaves that side empty.
    void Lancar(int e, int estab, const QDate& d, qint64 deb, qint64 cred, const char* valor, const char* tipo = "LN")
    {
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, CONTACTBDEB, "
             "CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 2, 'AA')",
             {e, Nutilsequence::ProximaChaveLctoCtb(Con(), e), estab, d, QString::fromLatin1(tipo), deb ? QVariant(deb) : QVariant(QMetaType(QMetaType::LongLong)),
              cred ? QVariant(cred) : QVariant(QMetaType(QMetaType::LongLong)), Dec(valor).ToVariant(),
              QDateTime(QDate(2026, 1, 1), QTime(8, 0))});
    }
    void Implantar(int e, int estab, qint64 conta, int natureza, const char* valor)
    {
        Exec("insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATASALDO, NATUREZASALDO, VALORSALDO, "
             "DATAHORAIMPLSALDOCTB) values (?, ?, ?, ?, ?, ?, ?)",
             {e, estab, conta, QDate(2025, 12, 31), natureza, Dec(valor).ToVariant(), QDateTime(QDate(2026, 1, 1), QTime(8, 0))});
    }
    // Debit minus credit of an account up to the base date from the entries and opening
    // balances, by plain SQL (branch 0: every branch; type empty: every type).
    Decimal SaldoDevedor(int e, qint64 conta, int estab = 0, const char* tipo = "")
    {
        const QString filtro = QStringLiteral(" and CODIGOEMPRESA = ? and (? = 0 or CODIGOESTAB = ?) and (? = '' or TIPOLANCAMENTO = ?)");
        const QVariantList p{e, estab, estab, QString::fromLatin1(tipo), QString::fromLatin1(tipo)};
        const Decimal deb = Soma(QStringLiteral("select coalesce(sum(VALORLCTOCTB), 0) from LCTOCTB where CONTACTBDEB = ? "
                                                "and DATALCTOCTB <= ?") + filtro,
                                 QVariantList{conta, kBase} + p);
        const Decimal cred = Soma(QStringLiteral("select coalesce(sum(VALORLCTOCTB), 0) from LCTOCTB where CONTACTBCRED = ? "
                                                 "and DATALCTOCTB <= ?") + filtro,
                                  QVariantList{conta, kBase} + p);
        const Decimal impl = Soma(QStringLiteral("select coalesce(sum(VALORSALDO * NATUREZASALDO), 0) from IMPLSALDOCTB "
                                                 "where CONTACTB = ?") + filtro,
                                  QVariantList{conta} + p);
        return deb - cred + impl;
    }
    // Closing rows of the base date: "deb>cred value branch type" in key order.
    QStringList LinhasZZ(int e)
    {
        QStringList r;
        const auto c = Con().ExecuteQuery(
            QStringLiteral("select CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB, CODIGOESTAB, TIPOLANCAMENTO from LCTOCTB "
                           "where CODIGOEMPRESA = :e and CODIGOORIGLCTOCTB = 'ZZ' order by CHAVELCTOCTB"),
            {{QStringLiteral("e"), e}});
        while (c->Next())
            r << QStringLiteral("%1>%2 %3 %4 %5")
                     .arg(c->Value(0).toString(), c->Value(1).toString(), Decimal::FromVariant(c->Value(2)).ToString(2),
                          c->Value(3).toString(), c->Value(4).toString().trimmed());
        return r;
    }
    int ContarZZ(int e = 0)
    {
        return Valor(QStringLiteral("select count(*) from LCTOCTB where CODIGOORIGLCTOCTB = 'ZZ' and (? = 0 or CODIGOEMPRESA = ?)"),
                     {e, e})
            .toInt();
    }

    // The closing object run in a transaction of its own; the message tree as text.
    QString Rodar(ZeramentoTeste& z, const QString& empresas, int tipoSaldo = 0, const QString& estab = QString())
    {
        z.SetEmpresas(empresas);
        z.SetCodigoEstab(estab);
        z.SetDataBase(kBase);
        z.SetComplHistCtb(QStringLiteral("2026"));
        z.SetTipoSaldoCtb(tipoSaldo);
        z.SetMsgTreeLista(&m_arvore);
        z.SetProgresso(&m_progresso);
        GuardaTransacao t(Con());
        z.Executar();
        t.Commit();
        return m_arvore.Texto();
    }
    QString Rodar(const QString& empresas, int tipoSaldo = 0)
    {
        ZeramentoTeste z;
        return Rodar(z, empresas, tipoSaldo);
    }
    // The process as the host runs it: the refusal, or "" and its tree (and its message list).
    QString Processo(const std::vector<std::pair<const char*, QString>>& params, QString* arvore = nullptr)
    {
        return Processo(QStringLiteral("TVornDPZeramentoLctoCtb"), params, arvore);
    }
    QString Processo(const QString& classe, const std::vector<std::pair<const char*, QString>>& params,
                     QString* arvore = nullptr, QString* lista = nullptr)
    {
        auto* dp = Nutilform::CriarDMNovo<TnDMPowerParam>(classe);
        std::unique_ptr<TnDM> dono(dp);
        dp->npqPowerParam.Param(QStringLiteral("pDataBase")).SetValue(QStringLiteral("31/12/2026"));
        dp->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        for (const auto& [a, v] : params)
            dp->npqPowerParam.Param(QLatin1String(a)).SetValue(v);
        QString erro;
        try {
            ExecutarProcesso(*dp, false);
        } catch (const EnParam& e) {
            erro = e.Message();
        } catch (const Exception& e) {
            erro = e.Message();
        }
        if (arvore)
            *arvore = dp->Tree().Texto();
        if (lista)
            *lista = dp->ListaMensagem().Texto();
        m_teveErro = dp->TeveErro();
        return erro;
    }

    // The reconciliation data: two branches, groups 1 to 4, opening balances (one in a result
    // account) and entries changed and deleted after posting; `ContasConciliacao` once before.
    void ContasConciliacao()
    {
        for (int e = 4101; e <= 4103; ++e)
            Conta(1, e + 1, 2, QStringLiteral("4.1.%1").arg(e - 4099, 3, 10, QLatin1Char('0')));
    }
    void DadosConciliacao()
    {
        Exec("delete from LCTOCTB");
        Exec("delete from IMPLSALDOCTB");
        Implantar(1, 1, 101, 1, "5000.00");
        Implantar(1, 1, 201, -1, "2000.00");
        Implantar(1, 1, 231, -1, "3000.00");
        Implantar(1, 2, 101, 1, "800.00");
        Implantar(1, 2, 231, -1, "790.00");
        Implantar(1, 2, 3101, -1, "10.00");   // an opening balance in a result account too
        const struct { int b; int m; qint64 d, c; const char* v; } lctos[] = {
            {1, 2, 101, 3101, "1234.56"}, {1, 3, 4101, 101, "333.33"}, {1, 4, 101, 3102, "99.99"}, {2, 5, 101, 3101, "777.77"},
            {2, 6, 4102, 201, "120.05"},  {2, 7, 3102, 101, "15.50"},  {1, 8, 4103, 101, "0.01"},  {2, 9, 4101, 101, "40.00"},
        };
        for (const auto& l : lctos)
            Lancar(1, l.b, QDate(2026, l.m, 10), l.d, l.c, l.v);
        // changed and deleted after posting
        Exec("update LCTOCTB set VALORLCTOCTB = ? where CODIGOEMPRESA = 1 and CONTACTBDEB = 4102", {Dec("121.15").ToVariant()});
        Exec("delete from LCTOCTB where CODIGOEMPRESA = 1 and CONTACTBDEB = 4103");
    }

    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
    TnTreeMessager m_arvore;
    TnFraProgresso m_progresso;
    bool m_teveErro = false;
};

inline const QDate kJun(2026, 6, 30);

} // namespace ZeramentoCtbTeste
