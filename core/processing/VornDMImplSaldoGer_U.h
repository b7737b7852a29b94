// Managerial opening balances register (IMPLSALDOGER): the split of an opening balance per
// cost centre, normally the detail of the opening balances register, with a totals bar that
// compares the accounting balance with the sum of its saved managerial rows.
#pragma once

#include "host/core/Decimal.h"
#include "host/framework/NDMClientDataSet_U.h"

class TVornDMImplSaldoGer : public TnDMClientDataSet
{
public:
    TVornDMImplSaldoGer();
    // Table, key, fields and menu of the register; the consultation companion starts from it.
    static TnDescricaoCadastro DescricaoImplSaldoGer();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa;CodigoEstab"); }
    int PegarTipoObjeto() override { return ntoCadastro; }
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ConfigurarAutoValor(TnDM* sender) override;
    QString ChavePrimaria() override;
    void ValidarDado() override;
    void nClientDataSetAfterScroll(TnClientDataSet* ds) override;
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;
    void nClientDataSetBeforePost(TnClientDataSet* ds) override;

    // The totals bar (null in cloud mode or without a form) and its last figures.
    Nutilform::TnWidgetContainer* PainelTotais() const { return m_totais; }
    Decimal TotalSaldoCtb() const { return m_saldoCtb; }
    Decimal TotalSaldoGer() const { return m_saldoGer; }
    Decimal TotalDiferenca() const { return m_saldoCtb - m_saldoGer; }
    // The difference is drawn in red (it is not exactly 0).
    bool DiferencaEmVermelho() const { return TotalDiferenca() != Decimal(); }

private:
    void AtualizarTotais();

    Nutilform::TnWidgetContainer* m_totais = nullptr;
    Decimal m_saldoCtb;
    Decimal m_saldoGer;
};
