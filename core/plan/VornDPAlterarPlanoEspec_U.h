// Maintenance of a company's chart of accounts: unlink it from its standard plan (the company
// keeps its accounts as a plan of its own) or purge it, deleting in one transaction every row
// that depends on the chart, entries and balances included, children before their parents.
#pragma once

#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"

#include <vector>

class TVornDPAlterarPlanoEspec : public TnDMPowerParam
{
public:
    // One plan-dependent register: its table, the caption of its step and the classes whose
    // open instances are refreshed afterwards (empty: none).
    struct TRegistroPlano
    {
        QString tabela;
        QString caption;
        QString classeDM;
        QString classeDC;
    };

    TVornDPAlterarPlanoEspec();

    static void DescreverClasse(Nutilform::TnClassInfo& info);
    // The purge's tables in the order they are deleted.
    static std::vector<TRegistroPlano> RegistrosPlano();

    void DepoisConfigurar(Nutilform::TnForm* form) override;
    // The option and the company are checked before the required parameters.
    void ValidarDado() override;
    void Executar() override;

    // Run by a program without a user: the purge asks nothing and always refreshes.
    bool EhImportacao() const { return FEhImportacao; }
    void SetEhImportacao(bool v) { FEhImportacao = v; }
    // After Executar: 1 when the purge failed and was rolled back (headless callers stop on it).
    int ErrosLimpeza() const { return FErrosLimpeza; }
    void SetErrosLimpeza(int v) { FErrosLimpeza = v; }

protected:
    // Refresh of the open instances of one class for the company.
    virtual void AtualizarClasse(const QString& classe, int empresa);

private:
    void LerParametros(int& tipo, int& empresa);
    void Desvincular(int empresa);
    void Limpar(int empresa);
    int ExcluirRegistro(const TRegistroPlano& reg, const QVariantMap& params);
    void AtualizarCadastros(int empresa);

    bool FEhImportacao = false;
    int FErrosLimpeza = 0;
};
