// Optional steps of the update of a company from its standard plan: history groups of the
// accounts, audit rules, financial-ratio indices and revenues (the company's own ones kept, the
// deactivated ones still marked so), programmed entries and the exchange-variation configuration.
// Class: TVornAtualizarCadastrosEmpresaPlano.
#pragma once

#include "core/plan/VornAtualizarContasEmpresaPlano_U.h"

#include <map>

class TVornAtualizarCadastrosEmpresaPlano
{
public:
    // One member of the rules / indices / revenues family.
    struct TFamilia;

    TVornAtualizarCadastrosEmpresaPlano(TnDMPowerParam& processo, TVornAtualizarContasEmpresaPlano& contas);
    ~TVornAtualizarCadastrosEmpresaPlano();

    // Option 0, 1, 2, 3, 5 or 6 for one company, inside its transaction; raises on failure.
    void Executar(int opcao, const TEmpresaPlano& empresa);

    void AtualizarGruposHistorico();
    void AtualizarFamilia(const TFamilia& f);
    void AtualizarLctoProgramado();
    void AtualizarCfgVariacaoCambial();

private:
    // A programmed-entry line whose accounts the company plan has and has not deactivated.
    bool LinhaAceita(const QVariant& debito, const QVariant& credito);
    void Caption(const QString& texto);

    TnDMPowerParam& m_processo;
    TVornAtualizarContasEmpresaPlano& m_contas;
    const TEmpresaPlano* m_emp = nullptr;
    // per table: the standard source and the company target, refreshed for each company
    std::map<QString, Nutildb::TnResultadoSQL> m_ds;
};
