// Entry totals by branch: how many entries of a company's period have a debit side, a credit side
// and in all, their sums and the debit-minus-credit difference per branch (per company when the
// company controls its differences so), closed by a "Total" row (branch 9999).
#pragma once

#include "host/core/Decimal.h"
#include "host/framework/NDMPowerParamGrid_U.h"

#include <QDate>
#include <memory>

class TVornDPConsultaConjLcto : public TnDMPowerParamGrid
{
public:
    TVornDPConsultaConjLcto();
    ~TVornDPConsultaConjLcto() override;

    static constexpr int kEstabTotal = 9999;

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    void ValidarDado() override;
    void Executar() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ConfigurarDBGrid(Nutilform::TnGrade* grade) override;
    void nDBGridDrawColumnCell(Nutilform::TnGrade* grade, TField* campo, TnEstilo& estilo) override;

    // The totals statement of the validated parameters (closings included when they count).
    QString MontarSQL(QVariantMap& params);
    bool GerarSaldoMoedaFuncional() const { return FGerarSaldoMoedaFuncional; }

private:
    struct TMapClientDataSet;
    struct Totais;
    void ConfigurarFields();
    QString Texto(const char* alias) const;
    QString CampoValor() const;
    void VerificarMoedaFuncional();
    QString MontarSQLTotais(QVariantMap& params, bool zeramento);
    bool IncluirZeramento() const;
    void TotalizarFiliais(Totais& t);
    void CalcularDiferencas();
    void IncluirLinhaTotal(const Totais& t);
    Decimal ConverterValorMoeda(const Decimal& valor);

    bool FGerarSaldoMoedaFuncional = false;
    int FCodigoEmpresa = 0;
    int FCodigoMoeda = 0;
    QDate FDataInicial, FDataFinal;
    std::unique_ptr<TMapClientDataSet> FMapClientDataSet;
};
