// Closing configuration of a company (CFGZERAMENTOCTB): how the year-end zeroing entries of
// the result accounts are made (single or double entries, counterpart account, histories,
// which chart groups and which other classifications are zeroed).
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMCfgZeramentoCtb : public TnDMClientDataSet
{
public:
    TVornDMCfgZeramentoCtb();
    static TnDescricaoCadastro DescricaoZeramento();

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    int PegarTipoObjeto() override { return ntoCadastro; }
    QString ChavePrimaria() override { return QStringLiteral("CODIGOEMPRESA"); }
    void ConfigurarCampo(TField* campo) override;
    void ConfigurarAutoValor(TnDM* sender) override;
    void ValidarDado() override;
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;

    // The chart group of column TIPOGRUPOn is an income-statement group (type 3).
    bool UsaTipoGrupo3(const QString& coluna);
    // {"TipoGrupo1EhTipo3": ..., ...} for the web front end.
    QString PegarJsonConfigExtra();
    // Condition on CLASSIFCONTA of an inclusion text (lists and ranges), every value bound as text.
    static QString FiltroClassificacoes(const QString& texto, QVariantMap& params);

protected:
    void AfterConstruction() override;
};
