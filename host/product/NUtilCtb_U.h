// The company-configuration cache of the accounting services (ControleCTB): the company's
// CFGEMPRESACTB row, and the account control (valid account, cost-centre split, parent title).
#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

// A company's accounting configuration; `Existe` false when the company has no row
// (the fields then keep the defaults below).
struct TCfgEmpresaCtb
{
    bool Existe = false;
    int CodigoEmpresa = 0;
    int CodigoPadrao = 0;                 // 0 = the company follows no standard plan
    int FormaGeracaoPlanoConta = 2;
    QDate DataInicialExerc;
    QDate DataFinalExerc;
    bool InformaOrigemLctoCtb = false;
    bool InformaCodigoVek = false;
    bool NumeroDcto = false;
    bool UtilDiferencaLctoCtb = true;
    bool UtilLote = false;
    bool UtilListaUltimosLctoCtb = false;
    QString ExibeDescTitDebCred = QStringLiteral("1");
    bool UtilCentroCusto = false;
    QDate InicioUtilCentroCusto;
    int ControlaFecham = 1;
    bool ConsolidaContaCaixa = false;
    int CodigoCont = 0;
    QDate DataInicialLctoUsu;
    QDate DataFinalLctoUsu;
    QVariantMap Linha;                    // the row as read, column name -> value
};

class TnUtilCtb
{
public:
    void SetCodigoEmpresa(int codigoEmpresa);
    int GetCodigoEmpresa() const { return m_empresa; }
    // The company's row, read once per company until LimparChaveOld.
    const TCfgEmpresaCtb& GetCFGEmpresaCtb();
    bool GetUsaCentroCusto() { return GetCFGEmpresaCtb().UtilCentroCusto; }

    // Account control of the current company.
    bool ContaValida(qint64 conta);                 // the account is in the company's chart
    bool ContaAnalitica(qint64 conta);              // TIPOCONTA 2
    int TipoConta(qint64 conta);                    // 1, 2, or 0 when missing
    QString ClassifConta(qint64 conta);
    // Type of the account's group in the chart configuration (TIPOGRUPOn of CFGPLANOESPEC, n the
    // first character of the classification, 1 when not a digit 1 to 9): 1 asset, 2 liability,
    // 3 result; 0 when the account or the type is missing.
    int TipoGrupoConta(qint64 conta);
    // The company uses cost centres from `data` on (null: any date) and the account, or
    // one of its ancestors by classification, takes a managerial split (PLESPECCENCUS).
    bool ContaUsaCentroCusto(qint64 conta, const QDate& data = QDate());

    // Parent (title) account of the debit and credit accounts, for the entry screen.
    void SetContaDeb(qint64 conta);
    void SetContaCred(qint64 conta);
    qint64 GetContaDebPai() const { return m_paiDeb.conta; }
    QString GetDescrDebPai() const { return m_paiDeb.descr; }
    qint64 GetContaCredPai() const { return m_paiCred.conta; }
    QString GetDescrCredPai() const { return m_paiCred.descr; }

    // Forgets the cached company and accounts; the next use reads again.
    void LimparChaveOld();

private:
    struct Pai { qint64 conta = 0; QString descr; };
    Pai LerPai(qint64 conta);

    int m_empresa = 0;
    int m_chaveCfg = -1;
    TCfgEmpresaCtb m_cfg;
    Pai m_paiDeb;
    Pai m_paiCred;
};

// The session's single instance.
TnUtilCtb& ControleCTB();
