// Purge of the company accounts that lie inside the standard plan's account range but are not
// accounts of that plan: unused ones are deleted; ones in use are copied to a free code above the
// range (below the person-account ranges), their records moved there and the old code deleted.
#pragma once

#include "host/db/NCriarNoBanco_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QList>
#include <QString>
#include <vector>

class TVornDPLimparContaPadraoPlanoEspec : public TnDMPowerParam
{
public:
    TVornDPLimparContaPadraoPlanoEspec();

    void Executar() override;

    // One account of the work list of accounts in use.
    struct TContaEmUso
    {
        int CodigoEmpresa = 0;
        qint64 ContaCtb = 0;
        QString DescrConta;
        bool ImplSaldoCtb = false;
        bool LctoCtb = false;
    };

    // The highest code a new account of the company may take: below the client and supplier
    // ranges of its person group, when it takes its person accounts from one.
    void CarregarLimiteEmpresa(int codigoEmpresa);
    // Copies the company's account to the next free code above `contaFinal`; answers the new
    // code, 0 when no row was copied. Raises when no code up to the limit is free.
    qint64 CriarContaPlanoEspec(int codigoEmpresa, qint64 contaCtb, qint64 contaFinal);
    // Moves each account of the list, with everything that refers to it, to a new code.
    void TransferirContaCtb(const std::vector<TContaEmUso>& lista, qint64 contaFinal);

    qint64 LimiteConta() const { return FLimiteConta; }

private:
    struct TEmpresa
    {
        int codigo = 0;
        QString nome;
        int codigoPadrao = 0;
        qint64 contaInicial = 0;
        qint64 contaFinal = 0;
        bool temPadrao = false;
    };
    struct TContaInvalida
    {
        qint64 conta = 0;
        QString descr;
        int tipo = 0;
        QString classif;
    };

    std::vector<TEmpresa> ListarEmpresas();
    void ProcessarEmpresa(const TEmpresa& e);
    std::vector<TContaInvalida> ContasInvalidas(const TEmpresa& e);
    void ArrumarSinteticas(const TEmpresa& e, const std::vector<TContaInvalida>& contas);
    // Copy to a new code, move of the records (the entries through the transfer when `comLctos`)
    // and deletion of the old code, all undone when anything is refused; reported in the tree.
    void ArrumarConta(int empresa, qint64 conta, const QString& descr, qint64 contaFinal, bool comLctos, bool sintetica);
    // Re-points the account's records to `nova` and deletes it; answers why it could not ("" when
    // it did).
    QString MoverConta(int empresa, qint64 conta, qint64 nova, bool comLctos);
    // Deletes the account after the explicit in-use check; answers the refusal ("" when deleted).
    QString ExcluirConta(int empresa, qint64 conta);
    void MsgNaoArrumou(qint64 conta, const QString& descr, const QString& motivo = QString());

    TnNoMensagem FEmpItem = nmRaiz;
    qint64 FContaCtbNova = 0;
    qint64 FLimiteConta = 0;
    QList<Nutildb::ColunaTabela> curFields;
    TnDMPowerParam* FTransferir = nullptr;
};
