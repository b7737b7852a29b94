// Base of the two budget duplications (accounting and managerial): copies the budget of one
// branch and month to other branches and a month, adjusted by an index between 0 and 2, or
// deletes it. A duplication writes all its rows or none: a destination key already stored is
// reported by its key and nothing is written.
#pragma once

#include "host/core/Decimal.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QDate>

class TnClientDataSet;

class TVornDPDuplicarOrcamento : public TnDMPowerParam
{
public:
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    // The destination parameters follow the option, then the host's checks.
    void ValidarDado() override;
    void Executar() override;

protected:
    // The table and the words of one twin.
    struct TnTabelaOrcamento
    {
        QString tabela;       // ORCAMENTOCTB
        QString data;         // DATAORCAM
        QString valor;        // VALORORCAM
        bool gerencial;       // the key has CODIGOCENTROCUSTO
        QString tipo;         // "Contábil" for the confirmation
        QString naoDuplicado; // the refusal text (branch, month, currency, type, account [, cost centre])
    };
    explicit TVornDPDuplicarOrcamento(TnTabelaOrcamento t);

private:
    void AoMudarParametro(TnParam* p);
    void Duplicar(int empresa, int estab, const QDate& destino, const Decimal& indice);
    void Excluir(int empresa, int estab);
    // " and ..." conditions of the optional origin filters.
    QString FiltrosOrigem(QVariantMap& params) const;
    QStringList ColunasChave() const;
    QString TextoRecusa(TnClientDataSet& ds) const;
    // The key of the current row of `ds` as text.
    QString Chave(TnClientDataSet& ds) const;

    TnTabelaOrcamento m_t;
};
