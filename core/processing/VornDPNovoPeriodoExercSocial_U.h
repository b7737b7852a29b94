// New fiscal year of the active company: the year's start and end only move forward; a later
// start carries every balance before it into opening balances (per branch, account, currency and
// entry type), removes what lies before it and renumbers the entry keys, all in one transaction.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <QDate>
#include <QList>

#include <array>

class TVornDPNovoPeriodoExercSocial : public TnDMPowerParam
{
public:
    TVornDPNovoPeriodoExercSocial();

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    void ValidarDado() override;
    void Executar() override;

    // Keys of the company's entries from 1 in (date, branch, key) order, the rows that refer to
    // them following, and the key sequence set so that the next entry gets N + 1.
    void RenumerarChavesLcto(int ACodigoEmpresa);
    // NATURGRUPO1..9 of the company's plan configuration (index 0 = group 1; 0 when missing).
    std::array<int, 9> CriarNaturezaGrupos(int ACodigoEmpresa);
    // Foreign currencies the company has opening balances in, by code.
    QList<int> CriarMoedaImplantacao(int ACodigoEmpresa);

private:
    void NovoExercicio(int empresa, const QDate& inicio, const QDate& fim);
};
