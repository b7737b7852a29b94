// Register of the standard plan configurations (CFGPLANOPADRAO, one row per standard plan):
// the plan's account range, which must not overlap the client and supplier ranges of its
// person group, the mask, natural balance and kind of the nine account groups, the client and
// supplier classifications and the statement plans. A change of statement plan is carried to
// the plan's accounts and to the companies that follow the plan.
#pragma once

#include "core/plan/VornAtualizarDemonstPlanoPadrao_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NForm_U.h"

#include <QHash>
#include <QList>

class TVornDMCfgPlanoPadrao : public TnDMClientDataSet
{
public:
    TVornDMCfgPlanoPadrao();

    // Client and supplier ranges of the row's person group (0..0 without a group or client start).
    qint64 IntervaloMinCli() { LerIntervalosGrupo(); return FIntervaloMinCli; }
    qint64 IntervaloMaxCli() { LerIntervalosGrupo(); return FIntervaloMaxCli; }
    qint64 IntervaloMinFor() { LerIntervalosGrupo(); return FIntervaloMinFor; }
    qint64 IntervaloMaxFor() { LerIntervalosGrupo(); return FIntervaloMaxFor; }

    // Mask of the group named by the text's first character; "" when there is none.
    QString PegarMascaraGrupo(const QString& texto) const;
    // Editor of CLASSIFCLIENTE / CLASSIFFORNEC after a key release: digits and separators lay
    // the text on its group's mask and put the caret at the end.
    void ClassifDoKeyUp(Nutilform::TnEditorCampo& editor, int tecla) const;

    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ConfigurarAutoValor(TnDM* sender) override;
    void ValidarDado() override;
    void LimparChaveConfig() override;
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;
    void nDataSetProviderAfterUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta,
                                           TUpdateKind tipo) override;
    void nDataSetProviderAfterApplyUpdates(TnDataSetProvider* sender) override;

protected:
    void AfterConstruction() override;

private:
    void LerIntervalosGrupo();
    void ValidarMudancaGrupo();
    void ValidarIntervalos();
    void ValidarMascaras();
    void ValidarClassificacoes();
    void ValidarIntervaloPlano();
    void ValidarDemonstDistintas();
    void ConfirmarMudancaDemonst();
    void ValidarTiposGrupo();
    void LimparClassificacoes();

    qint64 FIntervaloMinCli = 0, FIntervaloMaxCli = 0, FIntervaloMinFor = 0, FIntervaloMaxFor = 0;
    QString FChaveGruPessoa;
    bool FChaveLida = false;
    // per standard plan, the statement changes confirmed by the posted row and whether the
    // saved DRE links return, for the apply
    struct TMudancas
    {
        QList<TVornAtualizarDemonstPlanoPadrao::TAlteracao> alteracoes;
        bool restaurar = false;
    };
    QHash<int, TMudancas> m_mudancas;
    QStringList m_avisos;   // shown once the apply stands
};
