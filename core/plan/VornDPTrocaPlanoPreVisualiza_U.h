// Preview of a plan swap ("Converter Plano Específico para Padrão"): the company's trial
// balance of a period regrouped under the standard plan, the balances of the old accounts
// added up by their new account and the standard synthetic accounts above them totalled.
// Nothing is written. Class: TVornDPTrocaPlanoPreVisualiza.
#pragma once

#include "host/data/NFieldMapper_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QStringList>
#include <memory>

class TnDicionarioDataSet;

class TVornDPTrocaPlanoPreVisualiza : public TnDMPowerParam
{
public:
    TVornDPTrocaPlanoPreVisualiza();
    ~TVornDPTrocaPlanoPreVisualiza() override;

    // The standard plan's rows (the value fields only where the dataset has them).
    struct TMapCdsPlanoPadrao : TnFieldMap
    {
        TnCampoMapa ContaCtb{this, "CONTACTB"};
        TnCampoMapa TipoConta{this, "TIPOCONTA"};
        TnCampoMapa ClassifConta{this, "CLASSIFCONTA"};
        TnCampoMapa DescrConta{this, "DESCRCONTA"};
        TnCampoMapa SaldoAnterior{this, "SALDOANTERIOR", true};
        TnCampoMapa Debito{this, "DEBITO", true};
        TnCampoMapa Credito{this, "CREDITO", true};
        TnCampoMapa Movimento{this, "MOVIMENTO", true};
        TnCampoMapa SaldoAtual{this, "SALDOATUAL", true};
    };

    QString GetFormClass() override { return QStringLiteral("TVornFPTrocaPlanoPreVisualiza"); }
    // Opened by the plan swap only: its action exists by name, with no menu item of its own.
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void Executar() override;
    void AntesConfigurar(Nutilform::TnForm* form) override;

    TnClientDataSet& cdsBalanceteMovimento() const { return *m_cdsBalanceteMovimento; }
    TnClientDataSet& cdsPreVisualiza() const { return *m_cdsPreVisualiza; }
    TnClientDataSet& cdsMovimentacao() const { return *m_cdsMovimentacao; }
    // The dataset shown, a copy of the result with its labels, style and bands.
    TnClientDataSet* cdsAtual() const { return m_cdsAtual.get(); }

private:
    void GerarBalancete();
    void MontarPreVisualizacao(TnClientDataSet& planoPadrao);
    void ExibirPreVisualizacao();
    QString Texto(const char* alias) const;
    QString ArquivoRelacionamento();

    std::unique_ptr<TnClientDataSetMem> m_cdsBalanceteMovimento;
    std::unique_ptr<TnClientDataSetMem> m_cdsPreVisualiza;
    std::unique_ptr<TnClientDataSetMem> m_cdsMovimentacao;
    std::shared_ptr<TnClientDataSet> m_cdsAtual;
    std::shared_ptr<TnDicionarioDataSet> FLstCds;
    QStringList FLstClassBalancete;
    QString FEmpresaCNPJ;
};
