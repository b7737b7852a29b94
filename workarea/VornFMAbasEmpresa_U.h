// Result frame of the statements run over several companies (trial balance, balance sheet,
// income statement, company groups, plan-swap preview): one tab per company of the dictionary
// the process publishes, made on the first run and re-pointed on later ones, each tab's columns
// shown to match the parameters, fitted and restored from the user's layout, and the account
// ledger opened by class name from a row. Each frame says which columns it shows.
#pragma once

#include "host/framework/NFrmPowerParamcxGridCloseTab_U.h"

#include <QDate>
#include <QStringList>
#include <map>
#include <vector>

class TVornFMAbasEmpresa : public TnFrmPowerParamcxGridCloseTab
{
public:
    // The ledger opened from a row, by class name.
    static inline const QString kClasseRazao = QStringLiteral("TVornDPConsultaContaCtb");
    // Told when the ledger's class is not registered (its library not loaded).
    static inline const QString kRazaoIndisponivel =
        QStringLiteral("A Consulta de Razão Contas Contábeis não está disponível nesta instalação.");

    void AfterConstruction() override;
    // Host work, then the action "actConfigurarCxGrid" the process runs after each run; in
    // cloud mode the base form's own view lets go of the template dataset.
    void ConfigurarGerente() override;
    // Builds or refreshes the tabs of the run, then fits each and restores its saved layout.
    virtual void actConfigurarCxGridExecute();
    // Opens the ledger for the tab's company and the focused row's account.
    void nDBGridCellDblClick(TnGerentecxGrid& view, int linha, const QString& campo) override;

    // The tabs made so far, by view name (the host's manager owns them).
    const std::map<QString, TnGerentecxGrid*>& DicGerentes() const { return FDicGerentes; }
    // The refit routine: fits the view's columns and applies the column visibility again.
    void Reajustar(TnGerentecxGrid& view);

    // Text of a parameter of the owning process (empty when it has none).
    QString TextoParametro(const QString& alias) const;
    QDate DataParametro(const QString& alias) const;
    // Months of a period as "mmyyyy", from the month of the first day to that of the last.
    static QStringList MesesPeriodo(const QDate& inicial, const QDate& final);
    // Each tab made active in turn and its columns fitted; the tab active before stays active.
    void AjustarAbasAtivando(const std::vector<TnGerentecxGrid*>& abas);
    // A banded tab shows what its bands bind: the other fields stay in the customisation list.
    static void OcultarCamposForaDasBandas(TnGerentecxGrid& aba);

protected:
    // Named object holding the company datasets, and whether tabs are banded.
    virtual QString NomeObjetoAbas() const { return QStringLiteral("LstCds"); }
    virtual bool AbasBanded() const { return true; }
    // Column visibility of one tab, from the parameters.
    virtual void ConfigurarColunas(TnGerentecxGrid& aba) {}
    // Field of the row's account, for the ledger.
    virtual QString CampoContaRazao() const { return QStringLiteral("CodigoConta"); }
    void ConfigurarAba(TnGerentecxGrid& aba, const QString& chave, bool nova) override;

private:
    std::map<QString, TnGerentecxGrid*> FDicGerentes;
};
