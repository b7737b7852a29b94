// Descriptions of person accounts from the persons' names: in every company with a person-group
// option, the client and supplier accounts of the chosen persons (from the group's reservation
// or the company's own) are described by the person's name, one short transaction per account.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <QHash>
#include <QString>
#include <vector>

class TVornDPAjustarDescrPlanoEspec : public TnDMPowerParam
{
public:
    TVornDPAjustarDescrPlanoEspec();

    void Executar() override;

private:
    struct TPessoa { int codigo = 0; QString nome; };
    struct TContas { qint64 cli = 0; qint64 forn = 0; };
    struct TEmpresa { int codigo = 0; QString nome; bool usaGrupo = false; int grupo = 0; };
    // The run's working rows, read once at its start.
    struct TDados
    {
        std::vector<TPessoa> pessoas;
        QHash<QPair<int, int>, TContas> reservasGrupo;     // (group, person)
        QHash<QPair<int, int>, TContas> contasEmpresa;     // (company, person)
        std::vector<TEmpresa> empresas;
    };

    void LerDados(TDados& d);
    // Sets one account's description; true when exactly one row changed.
    bool AjustarConta(const TEmpresa& e, qint64 conta, const QString& nome);
    TnNoMensagem NoEmpresa(const TEmpresa& e);

    TnNoMensagem FNoEmpresas = nmRaiz;
    TnNoMensagem FNoEmpresa = nmRaiz;
    int FEmpresaDoNo = 0;
};
