// Consultation of journal entries: the entries with their standard history, the composed
// history text and the entry type; and its variant limited to corporate entries ("LS"), the
// lookup of the corporate entry a fiscal entry is related to.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/Nutilform_U.h"

class TVornDCLctoCtb : public TnDMClientDataSet
{
public:
    TVornDCLctoCtb();
    static Nutilform::TnClassInfo InfoClasse();

    int PegarTipoObjeto() override { return ntoConsulta; }
    void SincroCopiarDados(TnDMClientDataSet* cadastro) override { TnDMClientDataSet::SincroCopiarDados(cadastro); }
    void ConfigurarFormConsulta(TnFrmConGrid* form) override;
    void nClientDataSetBeforeOpen(TnClientDataSet* ds) override;
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;

    // The history description up to its first "[" (the whole text when it has none).
    static QString DescricaoAteColchete(const QString& descricao);

protected:
    void AfterConstruction() override;
};

class TVornDCLctoCtbRelacSocietario : public TVornDCLctoCtb
{
public:
    TVornDCLctoCtbRelacSocietario();
    static Nutilform::TnClassInfo InfoClasse();
};
