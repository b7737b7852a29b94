// Relation of a chart's accounts to the accounts of one referential plan of the digital
// bookkeeping, edited in one grid (cdsPlano): one row per account, the referential account
// typed, chosen or copied to the sister accounts. A save writes, in one transaction, only the
// rows whose referential account changed; the variants name the chart and relation tables.
// Class: TVornDPRelacPlanoReferBase (variants TVornDPRelacPlanoReferPlanoPadrao, ...PlanoEspec).
#pragma once

#include "host/data/NFieldMapper_U.h"
#include "host/framework/NDMPowerParamTab_U.h"

#include <QHash>
#include <memory>

class TVornDPRelacPlanoReferBase : public TnDMPowerParamTab
{
public:
    ~TVornDPRelacPlanoReferBase() override;

    // The chart cursor's fields.
    struct TMapPlano : TnFieldMap
    {
        TnCampoMapa CONTACTB{this, "CONTACTB"};
        TnCampoMapa TIPOCONTA{this, "TIPOCONTA"};
        TnCampoMapa DESCRCONTA{this, "DESCRCONTA"};
        TnCampoMapa CLASSIFCONTA{this, "CLASSIFCONTA"};
    };
    // The relation cursor's fields.
    struct TMapRelac : TnFieldMap
    {
        TnCampoMapa CONTACTB{this, "CONTACTB"};
        TnCampoMapa CODIGOCONTA{this, "CODIGOCONTA"};
    };

    QString CodigoPlanoReferencial() const { return FCodigoPlanoReferencial; }
    int CodigoPlanoPadrao() const { return FCodigoPlanoPadrao; }
    int CodigoEmpresaPlanoEspec() const { return FCodigoEmpresaPlanoEspec; }
    bool ExibeSemCfg() const { return FExibeSemCfg; }
    // The grid's rows.
    TnClientDataSet& Plano() const { return *cdsPlano; }

    void ValidarDado() override;
    // Lists the chart's accounts with their referential account in the chosen plan.
    void Executar() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ConfigurarDBGrid(Nutilform::TnGrade* grade) override;
    void nDBGridDrawColumnCell(Nutilform::TnGrade* grade, TField* campo, TnEstilo& estilo) override;
    // Writes the changed rows (all or nothing), then lists again.
    void actGravarExecute() override;
    // Drops the changes and lists again.
    void actCancelarExecute() override;
    // The current analytic row's referential account to every row of the same classification.
    void ReplicarParaContasIrmas();

protected:
    // `chave`: the parameter of the chart (standard plan or company), first on the form;
    // `caption`: the process's and its menu entry's.
    TVornDPRelacPlanoReferBase(const TnDefParam& chave, const QString& caption);

    virtual QString TabelaPlanoContas() const = 0;
    virtual QString CampoChaveRelac() const = 0;
    virtual int ValorChave() const = 0;
    virtual QString TabelaRelac() const = 0;
    // Extra condition on the relation rows of alias `alias` ("R."), values added to `params`.
    virtual QString FiltroRelac(const QString& alias, QVariantMap& params) const;
    virtual bool PlanoReferConfigurado() const { return true; }
    // The integer value of a parameter (0 when it is not a number).
    int ParametroInteiro(const QString& alias) const;
    // The chart's code from its parameter; 0 is refused with `mensagem`.
    int CodigoDaChave(const QString& mensagem) const;

    QString FCodigoPlanoReferencial;
    int FCodigoPlanoPadrao = 0;
    int FCodigoEmpresaPlanoEspec = 0;
    bool FExibeSemCfg = false;
    bool FCarregandoDados = false;

private:
    void CriarPlano();
    QString FiltroPlanoRefer(const QString& coluna, QVariantMap& params) const;
    void CarregarContas();
    void CarregarRelacoes();
    void ValidarLinha(TnClientDataSet& ds);
    void GravarAlteracoes();

    QString m_paramChave;
    std::unique_ptr<TnClientDataSetMem> cdsPlano;
    Nutilform::TnGrade* m_grade = nullptr;
    // Row of each account in the grid's order, for the alternate shading.
    QHash<qint64, int> m_linhaDaConta;
};
