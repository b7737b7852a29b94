// Financial indices statement of one company: each index of its chart (PLESPINDICE) is a
// fraction whose sequence rows (PLESPINDICESEQ) add or subtract a kind of balance of an account
// to the dividend or the divisor, computed for every day, month, quarter, half-year or year.
#pragma once

#include "host/core/Decimal.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <memory>
#include <vector>

class TField;
class TnFraProgresso;

struct TIndiceParams
{
    int CodigoEmpresa = 0;
    QString CodigoEstab;       // branches, inclusion syntax
    QDate DataInicial;
    QDate DataFinal;
    int AgruparPeriodo = 2;    // 1 daily, 2 monthly, 3 quarterly, 4 half-yearly, 5 yearly
    QString CodigoIndice;      // indices, inclusion syntax; empty: all
    QString FiltroOrigem;      // entry-origin codes
    int CodigoMoeda = 0;       // 0: national currency
};

// The sums of one index in one period.
struct TSaldo
{
    Decimal Dividendo;
    Decimal Divisor;
};

class TVornDemonstrativoIndicesCalc
{
public:
    TVornDemonstrativoIndicesCalc();
    ~TVornDemonstrativoIndicesCalc();

    void SetProgresso(TnFraProgresso* progresso) { FProgresso = progresso; }
    void Executar(const TIndiceParams& params);
    // One row per index with some non-zero result, then per period D ("ddMMyyyy") the fields
    // D + "Dividendo", D + "Divisor" and D + "Resultado".
    std::shared_ptr<TnClientDataSet> Indices() const { return FcdsIndices; }
    std::shared_ptr<QList<QDate>> Periodos() const { return FLstPeriodos; }
    // Every balance row of the range, indexed on CONTACTB;DATASALDO.
    TnClientDataSet* SaldosCtb() const { return curSaldoCtb.get(); }

    static QString ChavePeriodo(const QDate& inicio);
    static QString DescricaoPeriodo(const QDate& inicio, int agrupar, const QDate& dataFinal);

private:
    // One balance row of an account: its period and the fields a sequence row reads.
    struct TLinhaSaldo
    {
        QDate periodo;
        Decimal anterior, atual, debito, credito, movimento;
    };
    void CarregarIndices();
    void CarregarSaldos();
    void RodarMotor(const QDate& inicial, const QDate& final, int agruparData);
    void MontarPeriodos();
    void CriarResultado();
    QHash<qint64, std::vector<TLinhaSaldo>> SaldosPorConta();
    void CalcularIndices();
    void GravarIndice(const QMap<QDate, TSaldo>& saldos);
    QDate ChaveDoSaldo(const QDate& dataSaldo) const;
    Decimal Converter(const Decimal& valor) const;
    void Texto(const QString& texto);

    TIndiceParams FParams;
    TnFraProgresso* FProgresso = nullptr;
    std::unique_ptr<TnDMPowerParam> FDMSaldoCtb;
    std::unique_ptr<TnClientDataSet> curSaldoCtb;
    Nutildb::TnResultadoSQL curPlanoEspecIndice;
    Nutildb::TnResultadoSQL curPlanoEspecIndiceSeq;
    QString FSQLIndice, FSQLIndiceSeq;
    std::shared_ptr<TnClientDataSet> FcdsIndices;
    std::shared_ptr<QList<QDate>> FLstPeriodos;
    // the result's three fields of each period, in period order, and each period's position
    struct TCamposPeriodo { TField* dividendo; TField* divisor; TField* resultado; };
    std::vector<TCamposPeriodo> FCamposPeriodo;
    QHash<QDate, int> FPosicaoPeriodo;
};

class TVornDPDemonstrativoIndices : public TnDMPowerParam
{
public:
    TVornDPDemonstrativoIndices();
    ~TVornDPDemonstrativoIndices() override;

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    QString GetFormClass() override { return QStringLiteral("TVornFPDemonstrativoIndices"); }
    void ValidarDado() override;
    void Executar() override;

    const TIndiceParams& Params() const { return FParams; }
    // After a run: the calculation's result.
    std::shared_ptr<TnClientDataSet> cdsIndices;

protected:
    void DepoisConfigurar(Nutilform::TnForm* form) override;

private:
    TIndiceParams FParams;
    std::unique_ptr<TVornDemonstrativoIndicesCalc> FDemonstrativoIndicesCalc;
};
