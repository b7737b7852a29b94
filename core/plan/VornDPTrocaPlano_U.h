// Swap of a company's own chart of accounts for a standard plan ("Converter Plano Específico
// para Padrão"): the relation grid lists every synthetic account of the company and each
// analytic account that has records, beside the standard account it is to become and the
// branch its rows move to; commands suggest, copy and audit relations, and relations are saved
// to the company's files and reopened. Class: TVornDPTrocaPlano.
#pragma once

#include "core/plan/VornInventarioTrocaPlano_U.h"
#include "host/data/NFieldMapper_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QSet>
#include <memory>

class TVornDPTrocaPlano : public TnDMPowerParam
{
public:
    TVornDPTrocaPlano();
    ~TVornDPTrocaPlano() override;

    // A standard plan's rows.
    struct TMapPlano : TnFieldMap
    {
        TnCampoMapa TIPOCONTA{this, "TIPOCONTA"};
        TnCampoMapa CLASSIFCONTA{this, "CLASSIFCONTA"};
        TnCampoMapa DESCRCONTA{this, "DESCRCONTA"};
        TnCampoMapa CONTACTB{this, "CONTACTB"};
    };
    // The map of a dataset, made on first use and kept with it.
    static const TMapPlano& MapPlano(TnClientDataSet& ds) { return TnFieldMapper::MapearFields<TMapPlano>(ds); }

    QString GetFormClass() override { return QStringLiteral("TVornFPTrocaPlano"); }
    void ValidarDado() override;
    // Lists the company's accounts in the relation grid and offers the saved relation.
    void Executar() override;
    void AntesConfigurar(Nutilform::TnForm* form) override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;

    TnClientDataSet& cdsPlanoEspec() const { return *m_cdsPlanoEspec; }
    // Old account -> new account and branch, filled by the conversion.
    TnClientDataSet& cdsNovoCodigo() const { return *m_cdsNovoCodigo; }
    TnInventarioTrocaPlano& Inventario() { return m_inventario; }
    int CodigoEmpresa() const { return FCodigoEmpresa; }
    int CodigoPadrao() const { return FCodigoPadrao; }
    bool PodeInserir() const { return FPodeInserir; }
    bool GravarTXT() const { return FGravarTXT; }
    bool TemContasParaAuditar() const { return FTemContasParaAuditar; }
    bool TeveAlteracao() const;

    // Diagnostic text mode on and off; the form is painted red while it is on.
    void AlternarGravarTXT();
    // Close query: with pending changes asks whether to save them to the default file.
    bool VerificarAlteracoesPendentes();
    // Asks, then loads the grid again from the database.
    void ReiniciarConfiguracoes();
    // Save action: converts the company's chart to the standard plan (nothing is written when
    // a row with records has no relation, or when collisions were logged).
    void ConverterPlano();
    // Every row with records related: saves the relation and answers true; otherwise asks
    // whether to save it and answers false.
    bool ChecarConfiguracoes();
    // Rows per saved page of the entry split.
    int TamanhoPaginaSeparacao = 200000;
    // Path of the inconsistency file of the last conversion, empty when none.
    const QString& ArquivoInconsistencias() const { return FArquivoInconsistencias; }

    void nActSugerirRelacionamentoExecute();
    void nActReplicarParaContasIrmasExecute();
    void nActAuditarRelacionamentoExecute();
    void nActPreVisualizarBalanceteExecute();
    // One code (or "=", each account's own) for every unrelated account with records.
    void Atribuircdigoparatodas1Click(const QString& titulo);
    void Abrirconfiguraes1Click(const QString& titulo);
    void Salvarconfiguraes1Click(const QString& titulo);

    // Relation files: the short form (old account, new account, branch) or the full one (all
    // the grid's stored fields), one record per related row.
    void SalvarRelacionamento(const QString& arquivo, bool completo);
    void CarregarRelacionamento(const QString& arquivo);
    void SalvarRelacionamentoPadrao();
    void OferecerRelacionamentoSalvo();
    // <program>/temp/TrocaPlano/Empresa_<registration digits>, created when missing.
    QString PastaEmpresa();
    QString PegarArquivoRelacionamento();
    QString PegarArquivoPreVisualiza();
    // The company's registration digits; its folder; the preview's relation file there.
    static QString LerEmpresaCNPJ(int empresa);
    static QString PastaEmpresaCNPJ(const QString& cnpj);
    static QString ArquivoPreVisualizaCNPJ(const QString& cnpj, int padrao);

private:
    void CriarPlanoEspec();
    void CriarNovoCodigo();
    void LerEstabelecimentos();
    void CarregarContas();
    void CodigoEstabSetText(TField* campo, const QString& texto);
    void AplicarRegraStyle();
    void SetTeveAlteracao(bool v);
    QString EmpresaCNPJ();

    TnInventarioTrocaPlano m_inventario;
    std::unique_ptr<TnClientDataSetMem> m_cdsPlanoEspec;
    std::unique_ptr<TnClientDataSetMem> m_cdsNovoCodigo;
    QSet<int> FCdsEstab;
    int FCodigoEmpresa = 0;
    int FCodigoPadrao = 0;
    bool FPodeInserir = false;
    bool FGravarTXT = false;
    QString FEmpresaCNPJ;
    QString FUltimaClassifSintetica;
    bool FTemContasParaAuditar = false;
    QString FArquivoInconsistencias;
};
