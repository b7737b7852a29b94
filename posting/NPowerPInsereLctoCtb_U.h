// TnPowerPInsereLctoCtb: base of processes that make journal entries from their own logic. A
// derived process implements ExecutarInterno and calls InserirLcto once per entry (optionally
// with a fixed cost-centre split from ConfigurarRateio); the run keeps every entry only when
// none of them failed, in one database transaction.
#pragma once

#include "host/core/Decimal.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class TVornDMLctoCtb;
class TVornDMLctoGer;
class TnParam;

class TnPowerPInsereLctoCtb : public TnDMPowerParam
{
public:
    TnPowerPInsereLctoCtb();
    ~TnPowerPInsereLctoCtb() override;

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    // One run: ExecutarInterno inside one transaction, kept only when no insertion failed.
    void Executar() override;
    // Parameters of the form: descriptions of history codes, accounts typed by alias.
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    // The derived process's work.
    virtual void ExecutarInterno() {}

    // One entry. Each argument is a value or the alias of one of the process's parameters.
    // A failure is recorded for the end of the run, never raised.
    void InserirLcto(QVariant& CodigoEstab, QVariant& CodigoLoteCtb, QVariant& NumeroDcto, QVariant& DataLctoCtb,
                     QVariant& CodigoOrigLctoCtb, QVariant& CodigoHistCtb, QVariant& ComplHist, QVariant& ContaCtbDeb,
                     QVariant& ContaCtbCred, QVariant& ValorLctoCtb);
    // A line of the fixed split (percentage in percent), used while the automatic split is off.
    void ConfigurarRateio(double codigoCentroCusto, double percentual);
    void LimparRateio() { m_rateio.clear(); }
    // True: the entry register's own apportionment applies; false: the split of ConfigurarRateio.
    bool RateioAutomatico() const { return m_automatico; }
    void SetRateioAutomatico(bool v) { m_automatico = v; }
    // Failures of the current run, one per line.
    const QString& Mensagens() const { return m_mensagens; }

    // Keys the database refused and the ones given instead.
    TnClientDataSetMem cdsLctoCtbErroPK;

    // ---- argument conversion (the argument's value, or its parameter's when it names one)
    QVariant VerificaParametro(const QVariant& valor) const;
    int ConverteParamInteiro(const QVariant& valor, const QString& nome) const;           // null: -1
    qint64 ConverteParamInteiro64(const QVariant& valor, const QString& nome) const;      // null: -1
    QString ConverteParamCaracter(const QVariant& valor, const QString& nome) const;      // null: ""
    QDate ConverteParamData(const QVariant& valor, const QString& nome) const;
    Decimal ConverteParamNumerico(const QVariant& valor, const QString& nome) const;      // null: 0
    // The split lines total between 0.01 % and 100 %.
    bool VerificaSomaPercentuais() const;

    // ---- form handlers
    // Description of a history code ("" when not an integer or unknown).
    QString DoGetHistorico(const QString& codigo) const;
    void DoChangeHistorico(TnParam* param);
    // An account typed by its alias becomes its number.
    void DoSetTextCONTACTB(TnParam* param, const QString& texto);
    // The synthetic account above the typed one, shown beside the parameter.
    void DoExitCONTACTB(TnParam* param);

protected:
    // Alias groups of the company's plan for account aliases.
    QStringList m_gruposConta;

private:
    struct LinhaRateio
    {
        qint64 CodigoCentroCusto;
        Decimal Percentual;   // fraction
    };
    void ExecutaInsercao(int estab, int lote, const QString& numeroDcto, const QDate& data, const QString& origem,
                         int hist, const QString& complemento, qint64 deb, qint64 cred, const Decimal& valor);
    void PrepararLcto();
    void PrepararGer(int empresa);
    void Gravar();
    int EmpresaDoProcesso(TnParam* param) const;

    std::unique_ptr<TVornDMLctoCtb> m_lcto;
    std::unique_ptr<TVornDMLctoGer> m_ger;
    bool m_automatico = true;
    std::vector<LinhaRateio> m_rateio;
    QString m_mensagens;
    // parameter change handlers the form had before the bindings
    std::function<void(TnpqPowerParam*, TnParam*)> m_changeAnterior, m_exitAnterior;
    QHash<QString, QString> m_camposParam;   // alias -> field of its control
};
