// Statement of changes in equity (DMPL) of one company: the equity columns it configured, each
// gathering a set of accounts, with the opening balance, one row per entry description that moved
// them and the closing balance, optionally after a comparative period.
#pragma once

#include "host/core/Decimal.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <memory>
#include <vector>

class TnSQLCursor;

// A column's running amount of the period that feeds the closing row, and whether some amount
// of it was not zero.
struct TValor
{
    Decimal Valor;
    bool MostraColuna = false;
};
// Column name -> its amount, published as "dictotal".
using TDicTotal = QMap<QString, TValor>;

class TVornDPConsultaDMPL : public TnDMPowerParam
{
public:
    TVornDPConsultaDMPL();
    ~TVornDPConsultaDMPL() override;

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    QStringList PegarRelatorios() override { return {QStringLiteral("VornRRDMPL")}; }
    QString GetFormClass() override { return QStringLiteral("TVornFMConsultaDMPL"); }
    void ValidarDado() override;
    void Executar() override;

    // The printout "VornRRDMPL": the statement's visible columns, A4 landscape.
    static void RegistrarRelatorio();
    static void RemoverRelatorio();

    const QString& TipoLctoCtb() const { return FTipoLctoCtb; }
    bool GerarSaldoMoedaFuncional() const { return FGerarSaldoMoedaFuncional; }
    const TDicTotal& DicTotal() const { return *FDicTotal; }

private:
    struct Coluna { QString nome; TField* campo = nullptr; };
    void LerColunas();
    void CriarResultado();
    void ProcessarPeriodo(const QDate& inicial, const QDate& final, bool somarSaldoTotal);
    TnClientDataSet& Saldos();
    void LinhaSaldoInicial();
    void Movimentos();
    QString SQLMovimento(QVariantMap& params);
    void Acumular(qint64 conta, const Decimal& valor, std::vector<Decimal>& linha);
    void GravarLinha(const QString& historico, const std::vector<Decimal>& linha);
    void LinhaSaldoFinal();
    Decimal Converter(const Decimal& valor) const;

    QString FComplementoHistorico;
    int FCodigoHistorico = 0;
    std::unique_ptr<TnDMPowerParam> FDMGerarSaldoIndCTB;
    TnClientDataSet* cdsSaldosCtb = nullptr;
    QDate FDataFinal, FDataInicial;
    Nutildb::TnResultadoSQL FCdsContas;
    bool FGerarSaldoMoedaFuncional = false;
    bool FSomarSaldoTotal = false;
    QString FTipoLctoCtb;
    int FCodigoMoeda = 0;
    std::shared_ptr<TDicTotal> FDicTotal;
    Nutildb::TnResultadoSQL FcdsPlano;
    // the result's value columns in order, and for each account the columns that hold it
    std::vector<Coluna> FColunas;
    QHash<qint64, std::vector<int>> FColunasDaConta;
    TField* FHistorico = nullptr;
    TField* FTotal = nullptr;
};
