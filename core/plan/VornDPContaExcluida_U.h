// Disabling a standard-plan account for one company together with every account below it: they
// leave the company's plan (PLANOESPEC) and are listed in CONTAEXCLUIDA; enabling removes them
// from the list again (they come back at the company's next update by the standard plan).
#pragma once

#include "host/classificacao/NClassification_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QSet>
#include <QString>
#include <vector>

// One account of the work list.
struct TnContaExcluir
{
    qint64 ContaCtb = 0;
    QString Classif;
    int TipoConta = 0;   // 1 synthetic, 2 analytic
    QString Descricao;   // of the standard plan, for the messages
};

class TVornDPContaExcluida : public TnDMPowerParam
{
public:
    TVornDPContaExcluida();
    void Executar() override;

    // Interactive use: confirmation, progress, closing messages, one transaction per account.
    void SetControleVisual(bool v) { FControleVisual = v; }
    // Reads the standard plan again on the next run even when it did not change.
    void SetForcarRefresh(bool v) { FForcarRefresh = v; }

    // Read and written by the transport between companies.
    bool FControlarTransacao = true;   // one host transaction per account
    int FErros = 0;                    // accounts whose disabling failed in the last run

private:
    struct TCfgEmpresa
    {
        int codigoPadrao = 0;
        qint64 intervaloMin = 0;   // CONTAINICIAL..CONTAFINAL of the standard plan
        qint64 intervaloMax = 0;
    };
    const TCfgEmpresa& CfgEmpresa(int empresa);
    bool ContrapartidaZeramento(int empresa, qint64 conta);
    TnContaExcluir ContaPadrao(qint64 conta);
    bool Confirmar(bool desabilitar, const TnContaExcluir& conta);
    void LerPlanoPadrao();
    std::vector<TnContaExcluir> MontarLista(const TnContaExcluir& conta) const;
    // Each entry from the last to the first (sub-accounts before their parents); `fazer` answers
    // the failure text ("" on success); a failure is named in the list and, with `contarErros`, counted.
    template<class F>
    void Processar(const std::vector<TnContaExcluir>& lista, const QString& mensagem, bool contarErros, F&& fazer);
    QString Habilitar(int empresa, const TnContaExcluir& c);
    QString Desabilitar(int empresa, const TnContaExcluir& c, const QSet<qint64>& noPlano);
    QSet<qint64> LerPlanoEspec(int empresa, const QString& classif);

    bool FControleVisual = true;
    bool FForcarRefresh = false;
    QString FChaveConfig;
    TCfgEmpresa m_cfg;
    // curPlanoPadrao: the accounts of the cached standard plan, by classification then type
    int m_planoLido = 0;
    std::vector<TnContaExcluir> m_planoPadrao;
    TnClassification nClassification;
};
