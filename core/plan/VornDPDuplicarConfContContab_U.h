// Copy of one account's automatic apportionment lines (RATCENTROCUSTO: cost centre and
// percentage) to many analytic accounts of the same company under a distribution account; with
// the overwrite flag the destinations' old lines are replaced in the same transaction.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <QString>
#include <map>
#include <utility>
#include <vector>

class TVornDPDuplicarConfContContab : public TnDMPowerParam
{
public:
    TVornDPDuplicarConfContContab();

    void ValidarDado() override;
    void Executar() override;

private:
    struct TLinha
    {
        QString centro;
        QVariant percentual;
    };
    struct TDestino
    {
        qint64 conta = 0;
        QString classif;
        int tipo = 0;
        QString descr;
        bool temLinha = false;   // the destination has a line with a percentage
        QString centro;          // its cost centre
    };

    std::vector<TLinha> LerOrigem();
    std::vector<TDestino> LerDestinos();
    QStringList ClassifDistribuicao();
    void ExcluirDestinos();
    void Copiar(const TLinha& linha, const TDestino& destino, const QStringList& distribuicao);
    void Concluir();

    int FEmpresa = 0;
    qint64 FContaOrig = 0;
    QString FDestinos;
    bool FAlterarPercentuais = false;
    int FTotal = 0;
    // Accounts and cost centres left alone because they already had a line, with the description.
    std::map<std::pair<qint64, QString>, QString> cdsErro;
};
