// What the bank-reconciliation workspace tells its screen after each run: the balance cards of
// the bank statement and of the bank account's journal entries, whether the statement shows
// its category column, and the focus moves off the selection column after a refused selection.
#pragma once

class IFormConciliacaoBancaria
{
public:
    static constexpr const char* IID = "{DD68C697-2E56-4EF7-BAE1-467FBA976B33}";

    // The form's lifetime is its owner's: nothing is freed through the interface.
    virtual void SetExibirCategoria(bool exibir) = 0;
    virtual void SetExtratoBancarioSaldoInicial(double valor) = 0;
    virtual void SetExtratoBancarioDebito(double valor) = 0;
    virtual void SetExtratoBancarioCredito(double valor) = 0;
    virtual void SetExtratoBancarioSaldoFinal(double valor) = 0;
    virtual void SetLctoContabilSaldoInicial(double valor) = 0;
    virtual void SetLctoContabilDebito(double valor) = 0;
    virtual void SetLctoContabilCredito(double valor) = 0;
    virtual void SetLctoContabilSaldoFinal(double valor) = 0;
    virtual void FocarPrimeiraColunaLctosContabeis() = 0;
    virtual void FocarPrimeiraColunaExtratoBancario() = 0;

protected:
    ~IFormConciliacaoBancaria() = default;
};
