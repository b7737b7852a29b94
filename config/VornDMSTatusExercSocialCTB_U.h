// Fiscal-year periods of an IFRS adopter (STATUSEXERCSOCIALCTB) and their situation: open
// for entries, being closed, closed or re-elaborated. Periods are created by the IFRS option
// and by the closing; users only move a closing or closed period.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMSTatusExercSocialCTB : public TnDMClientDataSet
{
public:
    TVornDMSTatusExercSocialCTB();
    static TnDescricaoCadastro DescricaoStatus();

    QString PegarVerificaSelecao() override { return QStringLiteral("CODIGOEMPRESA"); }
    int PegarTipoObjeto() override { return ntoCadastro; }
    QString ChavePrimaria() override { return QStringLiteral("CODIGOEMPRESA;DATAINICIAL"); }
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ConfigurarCampo(TField* campo) override;
    void ValidarDado() override;

    void nClientDataSetBeforeEdit(TnClientDataSet* ds) override;
    void nClientDataSetBeforeInsert(TnClientDataSet* ds) override;
    void nClientDataSetAfterPost(TnClientDataSet* ds) override;

private:
    int FSituacaoAnterior = 0;
};
