// Functional-currency options of a company's branches (OPCAOMOEDAFUNCIONAL): consecutive
// periods in which a branch keeps its books in another currency. Only the latest option may
// change, and only its end; no option may leave functional-currency movement uncovered.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMOpcaoMoedaFuncional : public TnDMClientDataSet
{
public:
    TVornDMOpcaoMoedaFuncional();
    static TnDescricaoCadastro DescricaoOpcao();

    QString PegarVerificaSelecao() override { return QStringLiteral("CODIGOEMPRESA;CODIGOESTAB"); }
    int PegarTipoObjeto() override { return ntoCadastro; }
    QString ChavePrimaria() override { return QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;DATAINICIAL"); }
    void ValidarDado() override;

    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;
    void nClientDataSetBeforeDelete(TnClientDataSet* ds) override;
    void nDataSetProviderAfterUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta, TUpdateKind tipo) override;

    // Latest functional-currency movement of the company on or after `data` (null when none).
    static QDate UltimaMovimentacao(int empresa, const QDate& data);
    // The company has functional-currency movement in [inicio, fim] (an empty end runs on).
    static bool TemMovimentacao(int empresa, const QDate& inicio, const QDate& fim);
};
