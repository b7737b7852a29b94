// Change of the date, the standard description or a part of the complement of many posted
// entries at once, company by company and branch by branch: each pair is checked against the
// user's posting window and changed in its own transaction, its outcome under its own node.
#pragma once

#include "core/processing/VornAlterarDadosLctoCtb_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <memory>

class TVornDPAlterarDadosLCTOCTB : public TnDMPowerParam
{
public:
    TVornDPAlterarDadosLCTOCTB();
    ~TVornDPAlterarDadosLCTOCTB() override;

    void ValidarDado() override;
    void Executar() override;

    // The change a kind of `pAlterarCampo` makes (0 date, 1 history, 2 complement).
    static std::unique_ptr<TnAlterarDadosLctoCtb> CriarAlteracao(int alterarCampo);

protected:
    void DepoisConfigurar(Nutilform::TnForm* form) override;

private:
    // Shows, requires and enables the parameters of the kind of change.
    void AplicarAlterarCampo();
    // The posting-window refusal of the pair's company ("" when the dates are open).
    QString RecusaPeriodo(int empresa) const;

    std::unique_ptr<TnAlterarDadosLctoCtb> m_alteracao;
    QString m_empresas, m_estabs;
};
