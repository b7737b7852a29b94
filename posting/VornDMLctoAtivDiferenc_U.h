// TVornDMLctoAtivDiferenc: the activity detail of one side of a journal entry
// (LCTOATIVDIFERENC), where the user reviews the automatic split by activity and types or
// corrects its rows until they total the side's value.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/Nutilform_U.h"
#include "posting/VornServicoAtividade_U.h"

#include <QHash>
#include <QString>
#include <memory>

class TVornDMLctoAtivDiferenc : public TnDMClientDataSet
{
public:
    TVornDMLctoAtivDiferenc();
    ~TVornDMLctoAtivDiferenc() override;

    static Nutilform::TnClassInfo InfoClasse();
    // Form description of the rows (shared with the consultation companion).
    static TnDescricaoCadastro DescricaoLctoAtivDiferenc();

    // ---- host operations
    QString ChavePrimaria() override
    {
        return QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB;CONTACTB;NATURLCTOCTB;CODIGOATIVDIF");
    }
    int PegarTipoObjeto() override { return ntoCadastro; }
    QString PegarVerificaSelecao() override;
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void AntesConfigurar(Nutilform::TnForm* form) override;
    void ValidarDado() override;
    void Refresh() override;
    void nClientDataSetAfterPost(TnClientDataSet* ds) override;
    void nClientDataSetAfterDelete(TnClientDataSet* ds) override;

    // ---- the side shown
    const TInfoLctoCtb& InfoLcto() const { return m_info; }
    // Shows the rows of the side (fetched again when the side changed).
    void AtualizarFiltroChaveLctoCtb(const TInfoLctoCtb& info);
    // Header texts: company, key, date, account (captioned "Débito" or "Crédito"), value.
    void MostrarParams();
    // ValorLctoAtiv again, and the footer texts.
    void MostrarTotais();
    void CalcularTotais();
    // The activity of the row: period, duplicate, existence.
    void ValidarAtividade();
    // Entering an empty value fills it with what is left of the side.
    void nClientDataSetVALORLCTOATIVDefIntEnter();
    // "Refaz rateio automático": the rows of the side's rules redone.
    void actRefazLctoAtivAutoExecute();
    // Close check of the screen: a difference to the side is confirmed by the user.
    bool PodeFechar();

    // Sum of the rows shown, and what is left of the side.
    Decimal ValorLctoAtiv() const { return m_valorLctoAtiv; }
    Decimal Diferenca() const { return m_info.ValorLcto - m_valorLctoAtiv; }
    // Rules of the side handed in by the entry register (owned here).
    TnClientDataSet* CdsAtividades() const { return m_cdsAtividades.get(); }
    void SetCdsAtividades(std::unique_ptr<TnClientDataSet> ds) { m_cdsAtividades = std::move(ds); }

    // Texts of the header and footer parameters, by alias (pCodigoEmpresa, pChaveLctoCtb,
    // pDataLctoCtb, pContaCtb, pValorLctoGer, pDiferenca, pValorLctoCtb); the caption of
    // pContaCtb; whether the remainder shows in red.
    QString TextoParam(const QString& alias) const { return m_params.value(alias); }
    QString CaptionContaCtb() const { return m_captionConta; }
    bool DiferencaEmVermelho() const { return m_diferencaVermelha; }

    // Lookup filter of the activity column: the activities of CdsAtividades valid on the date.
    QString FiltroAtividades() const;

protected:
    void AfterConstruction() override;

private:
    QString m_filtroAtual;
    TInfoLctoCtb m_info;
    Decimal m_valorLctoAtiv;
    std::unique_ptr<TnClientDataSet> m_cdsAtividades;
    QHash<QString, QString> m_params;
    QString m_captionConta = QStringLiteral("Débito");
    bool m_diferencaVermelha = false;
};
