// Duplication of chosen accounts of one company's chart into the charts of other companies:
// absent accounts inserted and present ones overwritten as the user allows, optionally with
// their complete descriptions, languages and referential links; one transaction per company.
#pragma once

#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"

#include <QHash>
#include <QSet>
#include <memory>
#include <vector>

class TVornDPDuplicarPlanoEspec : public TnDMPowerParam
{
public:
    TVornDPDuplicarPlanoEspec();
    ~TVornDPDuplicarPlanoEspec() override;

    static void DescreverClasse(Nutilform::TnClassInfo& info);

    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void Executar() override;
    // The progress frame's cancel button: asks, then takes effect after the current company.
    void btnCancelarClick();

    int CodEmpresaOrigem() const { return FCodEmpresaOrigem; }
    void SetCodEmpresaOrigem(int v) { FCodEmpresaOrigem = v; }
    int CodEmpresaDestino() const { return FCodEmpresaDestino; }
    void SetCodEmpresaDestino(int v) { FCodEmpresaDestino = v; }
    QString EmpresasDestino() const { return FEmpresasDestino; }
    void SetEmpresasDestino(QString v) { FEmpresasDestino = std::move(v); }
    QString ContasCtb() const { return FContasCtb; }
    void SetContasCtb(QString v) { FContasCtb = std::move(v); }
    bool Incluir() const { return FIncluir; }
    void SetIncluir(bool v) { FIncluir = v; }
    bool Alterar() const { return FAlterar; }
    void SetAlterar(bool v) { FAlterar = v; }
    int EmpItem() const { return FEmpItem; }
    void SetEmpItem(int v) { FEmpItem = v; }

private:
    struct TDadosDuplicacao;

    void CriarEmpresasDestino();
    void CriarContasOrigem();
    void CriarContasExistentes();
    void GravaRegistros();
    bool TemContaTitulo(const QString& classif) const;

    int FCodEmpresaOrigem = 0;
    int FCodEmpresaDestino = 0;
    QString FEmpresasDestino;
    QString FContasCtb;
    bool FIncluir = true;
    bool FAlterar = true;
    int FEmpItem = 0;
    bool FCancelar = false;
    std::unique_ptr<TDadosDuplicacao> m_dados;
};
