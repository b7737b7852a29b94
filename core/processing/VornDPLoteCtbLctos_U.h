// Entries of a batch and their balance: debit and credit counts and sums, the calculated
// total against the total informed in the batch.
#pragma once

#include "host/core/Decimal.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QDate>
#include <vector>

class TVornDPLoteCtbLctos : public TnDMPowerParam
{
public:
    TVornDPLoteCtbLctos();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    // Reads the batch's entries again and recomputes the totals.
    void Executar() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;

    // Walks the entries and fills the display parameters (all zero when nothing is loaded).
    void VerificarSaldos();
    // A difference ("pDiferenca", "pTotalDiferenca") is drawn red when not exactly zero.
    bool DiferencaEmVermelho(const QString& alias);

    struct TnLinha
    {
        qint64 chave = 0;
        int estab = 0;
        QDate data;
        QVariant contaDeb, contaCred;
        QString historico;   // description and complement
        Decimal valor;
    };
    const std::vector<TnLinha>& Linhas() const { return m_linhas; }
    bool Aberto() const { return m_aberto; }

    int CodigoEmpresa = 0;
    int CodigoLoteCtb = 0;
    Decimal ValorLoctbCtb;
    QString DescrLoteCtb;

private:
    void Carregar();
    std::vector<TnLinha> m_linhas;
    bool m_aberto = false;
};
