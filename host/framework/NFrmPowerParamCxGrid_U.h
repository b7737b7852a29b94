// Result form of a process with a grid manager (a form class of kind Form, created by name
// with the process as owner): it shares the process's parameter component, shows the
// published "dataset" in its main view, adds the actions the process runs by name and reads
// the parameter controls' texts. Subclasses override Configurar/ConfigurarGerente and the
// double-click and content-style hooks. Contract: host/docs/grades-resultado.md.
#pragma once

#include "host/framework/NControleParametro_U.h"
#include "host/framework/NDM_U.h"
#include "host/framework/NGerentecxGrid_U.h"

#include <QStringList>

class TnAction;
class TnDMPowerParam;
class TnpqPowerParam;

class TnFrmPowerParamCxGrid : public TnDM
{
public:
    TnFrmPowerParamCxGrid();
    ~TnFrmPowerParamCxGrid() override;

    // The process that shows this result (the owner), and its parameter component.
    TnDMPowerParam* Processo() const;
    TnpqPowerParam* Parametros() const;
    // The grid's manager (FGerente): its tabs, or the main view.
    TnGerentecxGrid* Gerente() { return &FGerente; }
    // The view over "dataset" (nullptr when the process publishes none).
    TnGerentecxGrid* ViewPrincipal() const { return m_principal; }

    // Set-up once the form model is built: ConfigurarGerente.
    virtual void Configurar();
    // Base: the main view over "dataset" with its columns, the hooks below bound to it, and
    // the footer sums of the numeric fields when the dataset asks for value totals.
    virtual void ConfigurarGerente();
    virtual void nDBGridCellDblClick(TnGerentecxGrid& view, int linha, const QString& campo) {}
    virtual void DoOnGetContentStyle(TnGerentecxGrid& view, TField* campo, TnEstilo& estilo) {}

    // An action of the process's component that this form provides (removed when it goes).
    TnAction* AddActionProcesso(const QString& nome, const std::function<void(TnAction&)>& fn);
    // The current text of a parameter's control on the process form.
    TnControleParametro EdFindFieldControl(const QString& alias) const;
    // The form closes: layouts of the views that save theirs are stored.
    void Fechando();

protected:
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    // The main view shows the dataset's header bands (a banded view).
    virtual bool PrincipalComBandas() const { return false; }
    // Caption of the main view's tab.
    virtual QString CaptionResultado() { return QStringLiteral("Resultado"); }
    TnGerentecxGrid FGerente{QStringLiteral("nDBGrid")};

private:
    TnGerentecxGrid* m_principal = nullptr;
    QStringList m_acoes;
};
