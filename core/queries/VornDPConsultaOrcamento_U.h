// The two budget queries' process: budget and realised periods of one year and company, the budget
// type, which accounts to list and how to accumulate; the month-by-month query object does the work.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <QDate>
#include <memory>

class TVornConsultaOrcamentoBase;

class TVornDPConsultaOrcamento : public TnDMPowerParam
{
public:
    explicit TVornDPConsultaOrcamento(bool gerencial);
    ~TVornDPConsultaOrcamento() override;

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    void ValidarDado() override;
    void Executar() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;

    // The query object of the last run (none before one).
    TVornConsultaOrcamentoBase* Consulta() const { return FConsulta.get(); }
    TnClientDataSet* CdsPeriodos() const;

protected:
    virtual std::unique_ptr<TVornConsultaOrcamentoBase> NovaConsulta() = 0;

private:
    QDate FDataIniOrcado, FDataFimOrcado, FDataIniRealizado, FDataFimRealizado;
    std::unique_ptr<TVornConsultaOrcamentoBase> FConsulta;
};

namespace VornConsultaOrcamento {
// The report layouts "VornRROrcadoRealizadoEmPeriodosCtb" and "...Ger": the visible columns of
// the query's grid, landscape.
void RegistrarRelatorios();
void RemoverRelatorios();
} // namespace VornConsultaOrcamento
