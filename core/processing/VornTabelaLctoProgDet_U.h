// Lines of a programmed entry (template of journal entries), standard or of a company: the
// establishment rule, the debit and/or credit account (analytic when in the plan, never the
// same on both sides), the history restricted to the accounts' history groups, and a value.
#pragma once

#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NDMClientDataSet_U.h"

class TnFrmDlgScrollBox;

class TVornTabelaLctoProgDet : public TnDMClientDataSet
{
public:
    // `especifico`: lines of a company's templates (TABLCTOCTBPROGESPECDET), else a standard plan's.
    explicit TVornTabelaLctoProgDet(bool especifico);

    // Table, key, order and fields, shared with the consultation.
    static TnDescricaoCadastro DescricaoLinha(bool especifico);

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    int PegarTipoObjeto() override { return ntoCadastro; }
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    QString ChavePrimaria() override;
    // Accounts (the plan's type of each side, then presence and difference), then, for a
    // company's line, the template's code above 5000.
    void ValidarDado() override;
    // The history lookup offers the histories of the groups of either account.
    QString FiltroConsulta(const QString& campo) override;
    void nClientDataSetCalcFields(TnClientDataSet* ds) override;
    void nDataSetProviderBeforeUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta, TUpdateKind tipo,
                                            bool& aplicado) override;

    // Extends the history lookup's filter by the groups of the line's accounts (unchanged when
    // neither account has a group).
    void DoDepoisCriarFiltroCODIGOHISTCTB(QString& filtro);
    // Description of the line's history (empty without one).
    QString GetHistorico();
    // Hands the history's description to the dialog's complement.
    void DoGetHistorico(TnFrmDlgScrollBox& dialogo);
    // The grid's edit button: the history dialog on the history cell.
    void nDBGridEditButtonClick(const QString& campo);
    // The dialog "Histórico" over the current line; true when confirmed. A cancel puts back the
    // history and complement the row had, or cancels the row when it was not being edited.
    bool AbrirHistorico();

protected:
    void AfterConstruction() override;
    bool Especifico() const { return m_especifico; }

private:
    QString Dono() const;
    // TIPOCONTA of the account in the line's plan (null when not there).
    QVariant TipoConta(qint64 conta) const;
    bool m_especifico;
    Nutildb::TnResultadoSQL FcurGrupos;
    QString FFiltroCODIGOHISTCTB;
    bool FFiltroCODIGOHISTCTBAtualizar = true;
};
