// Person accounts with opening balances: the clients (or suppliers) of a company are listed with
// their account and its opening balance; the balances typed in the grid are written dated the day
// before the fiscal year starts, together with the accounts still missing, in one transaction.
#pragma once

#include "host/framework/NDMPowerParamTab_U.h"

#include <QDate>
#include <memory>

class TnDMContaCtbPessoa;

class TVornDPCriarContaPessoaSaldo : public TnDMPowerParamTab
{
public:
    TVornDPCriarContaPessoaSaldo();
    ~TVornDPCriarContaPessoaSaldo() override;

    // Lists the persons with their accounts and opening balances.
    void Executar() override;
    // Writes the accounts and balances of the rows marked "Sim", all or nothing.
    void actGravarExecute() override;
    // Clears the typed balances.
    void actCancelarExecute() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ConfigurarDBGrid(Nutilform::TnGrade* grade) override;
    void nDBGridDrawColumnCell(Nutilform::TnGrade* grade, TField* campo, TnEstilo& estilo) override;

private:
    // What a search and a save read from the parameters.
    struct TPedido
    {
        int empresa = 0;
        int estab = 0;
        int tipoPessoa = 1;   // 1 clients, 2 suppliers
        QString pessoas;
        QString tipoLancamento;
    };
    // A balance row to append.
    struct TSaldo
    {
        qint64 conta;
        int natureza;
        QVariant valor;
        QString tipoLancamento;
    };

    void CriarCampos();
    void LigarEventos();
    TPedido LerPedido();
    void PrepararModulo(const TPedido& p);
    void Preencher(const TPedido& p);
    QDate DataSaldo(int empresa) const;
    // The rows marked "Sim" written; answers the names of the rows without a free number.
    QStringList Gravar(const TPedido& p, const QDate& data);
    int NaturezaPadrao() const;

    std::unique_ptr<TnDMContaCtbPessoa> FModulo;
    bool FPreenchendo = false;
    bool FPesquisou = false;
    int FTipoPessoa = 1;
};
