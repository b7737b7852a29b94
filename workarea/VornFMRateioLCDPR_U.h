// Base of the rural cash book's result forms with an apportionment detail (apportioned
// entries, imported invoices): the main grid's rows and, under each, its apportionment rows
// from the dataset the process publishes; both grids highlight rows the process marked (1
// changed, 2 refused); the process runs the detail, replication and filter actions by name.
#pragma once

#include "host/framework/NFrmPowerParamcxGridCloseTab_U.h"

#include <QStringList>

class TVornFMRateioLCDPR : public TnFrmPowerParamcxGridCloseTab
{
public:
    void ConfigurarGerente() override;
    void DoOnGetContentStyle(TnGerentecxGrid& view, TField* campo, TnEstilo& estilo) override;

    // The detail grid's manager and dataset (nullptr before the set-up).
    TnGerentecxGrid* GerenteRateio() const { return FGerenteCxGridRateioProdutor; }
    TnClientDataSet* DataSetRateio() const { return dsRateioProdutor; }

    // Named actions: unfold every detail from the first row; unfold or fold all; the main
    // view's filter text into "pFiltro"; its focused column's field into "pFieldReplicar".
    void ActMostrarGrid();
    void ActExpandirGridDetalhe(bool expandir);
    void ActFiltro();
    void ActGetFieldReplicar();

protected:
    struct TColunasGrade
    {
        QString bloqueadas;            // shown, neither enabled nor editable
        QString ocultas;
        QString naoCustomizaveis;
    };
    // The detail dataset's published name and the field it hangs on.
    virtual QString NomeDetalhe() const = 0;
    virtual QString CampoVinculo() const = 0;
    virtual TColunasGrade ColunasPrincipal() const = 0;
    virtual TColunasGrade ColunasDetalhe() const = 0;
    // The names and handlers of the form's actions beyond the common ones.
    virtual void AdicionarAcoes() {}

    TnGerentecxGrid* FGerenteCxGridRateioProdutor = nullptr;
    TnClientDataSet* dsRateioProdutor = nullptr;
};
