// Justifications of the digital-bookkeeping registers K915 and K935: every account of the
// company's chart (or of a standard plan) with its stored text, edited in a grid and saved
// as inserts, updates and deletes in one transaction; texts under 20 characters are refused
// because the file's validation would reject them.
#pragma once

#include "host/data/NFieldMapper_U.h"
#include "host/data/NUtilCopiaEstruturaCds_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <map>
#include <memory>

struct TMapPrincipal : TnFieldMap
{
    TnCampoMapa CODIGOEMPRESA{this, "CODIGOEMPRESA"};
    TnCampoMapa CONTACTB{this, "CONTACTB"};
    TnCampoMapa DESCRICAO{this, "DESCRICAO"};
    TnCampoMapa JUSTIFICATIVA{this, "JUSTIFICATIVA"};
    TnCampoMapa TIPOALTERACAO{this, "TIPOALTERACAO"};
    TnCampoMapa JUSTIFICATIVAORIGINAL{this, "JUSTIFICATIVAORIGINAL"};
};

class TVornDPGerarJustificativaRegK915_K935 : public TnDMPowerParam
{
public:
    // change kinds of a row
    enum { taNenhuma = 0, taNova = 1, taAlterada = 2, taExcluir = 3 };

    TVornDPGerarJustificativaRegK915_K935();
    ~TVornDPGerarJustificativaRegK915_K935() override;

    QString GetFormClass() override { return QStringLiteral("TVornFPGerarJustificativaRegK915_K935"); }
    QStringList NomesSelecaoUsados() const override { return {QStringLiteral("CODIGOESTAB")}; }
    void ValidarDado() override;
    void Executar() override;

    // The edited rows to the register's table; refused rows block the whole save.
    void Salvar();
    // Close question: whether the form may close.
    bool PodeFechar();
    // The focused row's justification to every account (asks first).
    void nActReplicarConfiguracoesExecute();
    bool TemAlteracaoPendente() const;

    TnClientDataSet& CdsPrincipal() { return *FCdsPrincipal; }
    TnClientDataSet& ACdsK915() { return *m_k915; }
    TnClientDataSet& ACdsK935() { return *m_k935; }

protected:
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    // FCdsPrincipal as a copy of the chosen register's dataset.
    void ConfigurarDataSetDinamico();

private:
    void Carregar();
    void CarregarRegistro(TnClientDataSet& destino, const QString& tabela);
    void AntesPost(TnClientDataSet& ds);
    void SetTeveAlteracao(bool v);
    QString Tabela() const;

    std::unique_ptr<TnClientDataSetMem> m_k915, m_k935;
    std::shared_ptr<TnClientDataSet> FCdsPrincipal;
    std::map<QString, TnClientDataSet*> FRegistrosCDS;
    TnUtilCopiaEstruturaCds FCopiaEstruturaCDS;
    QString FCodigoEmpresa = QStringLiteral("0");
    int FCodigoPadrao = 0;
    QString FCFGEmpresaCodigoPadrao;
    bool FSomentePlanoEspec = true;
    bool FPodeAlterar = false;
    bool FErroLength = false;
};
