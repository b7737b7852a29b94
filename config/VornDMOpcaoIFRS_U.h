// IFRS option of a company (OPCAOIFRS, one row per company): from the adoption date on the
// closing posts corporate and tax entries apart and the fiscal years are tracked by status.
// The detail variant, opened from the configuration hub, shows only the adoption models.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMOpcaoIFRS : public TnDMClientDataSet
{
public:
    TVornDMOpcaoIFRS();
    static TnDescricaoCadastro DescricaoOpcao();

    QString PegarVerificaSelecao() override { return QStringLiteral("CODIGOEMPRESA"); }
    int PegarTipoObjeto() override { return ntoCadastro; }
    QString ChavePrimaria() override { return QStringLiteral("CODIGOEMPRESA"); }
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ConfigurarCampo(TField* campo) override;
    void ConfigurarAutoValor(TnDM* sender) override;
    void ValidarDado() override;

    void nClientDataSetBeforeInsert(TnClientDataSet* ds) override;
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;
    void nClientDataSetAfterPost(TnClientDataSet* ds) override;
    void nClientDataSetBeforeDelete(TnClientDataSet* ds) override;
    void nDataSetProviderAfterUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta, TUpdateKind tipo) override;

    // The company has entries of the IFRS adoption (origin "AI").
    static bool TemLctoAdocao(int empresa);
    static bool TemOpcao(int empresa);
    bool AbreDetalhe() const { return FAbreDetalhe; }

protected:
    void AfterConstruction() override;
    bool FAbreDetalhe = true;

private:
    void AtualizarAcaoInserir();
    static void HabilitarAcoesIFRS(bool habilitado);
};

class TVornDMOpcaoIFRSDetalhe : public TVornDMOpcaoIFRS
{
public:
    TVornDMOpcaoIFRSDetalhe();
    // Its action has no menu entry: the configuration hub opens it.
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;

protected:
    void AfterConstruction() override;
};
