// Main menu of the accounting program: the host menu window plus the three actions it
// handles itself, the user process files, the saved entry filter, the enabling by the
// company's configuration and branch, the period and filter status texts and the toolbar;
// the movement period saved by its dialog is the user's period again after a restart.
#pragma once

#include "host/ui/NFrmMenuOrvane_U.h"

class TnDMPowerParam;

class TVornSMenu : public TnFrmMenuOrvane
{
public:
    explicit TVornSMenu(QWidget* parent = nullptr);

    void actShowForm(TnAction& sender) override;
    // Inherited actions, then the process-folder keys and one action per user process file.
    void EncontrarForms() override;
    void ConfigurarVisualMenu() override;
    void CriarBtnToolBar() override;
    // Saved filter, inherited activation, process compiler, spreadsheet update of old versions.
    void FormActivate() override;
    // Panel 2 takes what the other panels leave.
    void nStatusBarResize() override;

    // The program's settings file: "<program folder>/<ProductName>.ini".
    static QString ArquivoConfiguracao();

protected:
    // Runs a host process created on activation (the compiler, the spreadsheet update).
    virtual void ExecutarProcessoHost(TnDMPowerParam& processo);

private:
    void MostrarCfgEmpresaCtb(TnAction& sender);
    void MostrarPeriodoMovimento(TnAction& sender);
    void MostrarFiltroLctoCtb(TnAction& sender);
    void CarregarFiltroLctoCtb();
    void RestaurarPeriodoMovimento();
    bool EhEstabProdutorRural();
    QString PegarParametroSelecao(const QString& nome);
    void ExecutarComParametros(TnDMPowerParam& processo, const QList<QPair<QString, QString>>& parametros);

    int m_empresaPeriodo = 0;   // company whose saved period was last restored
};
