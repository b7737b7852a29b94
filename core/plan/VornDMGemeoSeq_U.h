// Base of the ordered lines of a register kept per standard plan and per company (the formula
// lines of an index, the accounts of an audit rule or of a revenue): each line names an account,
// the balance figure taken from it and whether it is added or subtracted, in SEQ order. Lines
// move up and down; some refuse to move while a line is being typed.
#pragma once

#include "core/plan/VornMembroGemeo_U.h"
#include "host/framework/NDMClientDataSet_U.h"

class TVornDMGemeoSeq : public TnDMClientDataSet
{
public:
    TVornDMGemeoSeq(const TVornMembroGemeo& membro, bool padrao);
    // Table, key and fields of the standard (padrao) or the company lines, shared with the consultations.
    static TnDescricaoCadastro DescricaoLinhas(const TVornMembroGemeo& membro, bool padrao);
    // The lines declared on the head's form: on a page of their own when `pagina` is given, else
    // under the head (declared only, in the cloud).
    static void DeclararLinhas(Nutilform::TnForm* form, const QString& classe, const QString& mestre,
                               const QString& pagina = QString());

    // "Mover Acima" (Ctrl+Up) and "Mover Abaixo" (Ctrl+Down).
    void nActMoverRegAcimaExecute() { Mover(QStringLiteral("acima")); }
    void nActMoverRegAbaixoExecute() { Mover(QStringLiteral("abaixo")); }

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;

private:
    void Mover(const QString& direcao);
    bool m_padrao;
    bool m_verificaEdicao;
    QString m_hintAcima, m_hintAbaixo;
};
