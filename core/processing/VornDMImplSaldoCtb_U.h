// Opening balances register (IMPLSALDOCTB): one balance per company, establishment, currency,
// entry type and analytic account, dated the day before the fiscal year starts; accounts
// apportioned to cost centres show their managerial split as an embedded detail.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

#include <QStringList>

// Rules the opening balance and its managerial split share.
namespace ImplSaldo {
// A new row takes the selected company and establishment, the national currency and type "LN".
void PreencherChaveNova(TnDMClientDataSet& dm);
// The row is being inserted or edited, or the register holds changes.
bool LinhaAlterada(const TnClientDataSet& ds);
// ORIGEMDADO: 3 when importing, else 2 when empty.
void DefinirOrigemDado(TnDMClientDataSet& dm);
// An amount below zero: field error on it.
void RecusarValorNegativo(TnDMClientDataSet& dm, const QString& campo);
// A type column read as text ("2" analytic), "1" when there is no row.
QString TipoLido(const QVariant& tipo);
// Deletes the managerial rows of the opening balance on the dataset's row (its five key fields).
void ExcluirGerenciais(const TnClientDataSet& saldo);
} // namespace ImplSaldo

class TVornDMImplSaldoCtb : public TnDMClientDataSet
{
public:
    TVornDMImplSaldoCtb();
    // Table, key, fields and menu of the register; the consultation companion starts from it.
    static TnDescricaoCadastro DescricaoImplSaldo();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa;CodigoEstab"); }
    int PegarTipoObjeto() override { return ntoCadastro; }
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ConfigurarCampo(TField* campo) override;
    void ConfigurarAutoValor(TnDM* sender) override;
    QString ChavePrimaria() override;
    void ValidarDado() override;

    // Typing into the account: a registration number, an alias or a code (0 clears it).
    void nClientDataSetCONTACTBSetText(TField* campo, const QString& texto);
    // Tool buttons: the account of a corporate name; the currency duplication process.
    void actPesquisaPessoa();
    void actDuplicarExcluirImplantacao();

    // The account, or one of its ancestors by classification, is linked to cost centres.
    bool VerificarContaRateio(int codigoEmpresa, double conta);
    // The classification and its ancestors, own level first ("1.1.02" -> 1.1.02, 1.1, 1).
    static QStringList ClassificacoesRateio(const QString& classificacao);
    // A row of PLESPECCENCUS exists for an account of the company with one of those classifications.
    static bool ClassificacaoTemRateio(int codigoEmpresa, const QString& classificacao);

    // The embedded managerial detail (null without a scroll-box form).
    Nutilform::TnDetalhe* FormDetalhe() const { return FFormDetalhe; }

    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;
    void nClientDataSetBeforePost(TnClientDataSet* ds) override;
    void nClientDataSetAfterScroll(TnClientDataSet* ds) override;
    // A deleted opening balance takes its managerial split with it, in the same apply.
    void nDataSetProviderBeforeUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta, TUpdateKind tipo,
                                            bool& aplicado) override;

protected:
    void AfterConstruction() override;

private:
    void DefinirConta(TField* campo, const QString& texto);
    void MostrarDetalhe();
    void MostrarCadastro();

    Nutilform::TnDetalhe* FFormDetalhe = nullptr;
};
