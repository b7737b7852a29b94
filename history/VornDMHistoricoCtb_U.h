// Register of standard entry descriptions (HISTORICOCTB): numbered texts that journal
// entries cite by code, with bracketed dictionary variables, a group and an active/inactive
// status. A description in use keeps its variables; code 0 and used codes stay active.
#pragma once

#include "history/HostHistorico_U.h"
#include "host/framework/NDMClientDataSet_U.h"

#include <QStringList>

class TVornDMHistoricoCtb : public TnDMClientDataSet
{
public:
    TVornDMHistoricoCtb();

    // Table, key, order and fields of HISTORICOCTB, shared with the consultations.
    static TnDescricaoCadastro DescricaoHistorico();

    void ValidarDado() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;

    // Variables of `descricao` in order into `novos` (selector 1) or `antigos` (selector 0).
    static void GerarLista(const QString& descricao, int lista, QStringList& novos, QStringList& antigos);
    // True when no table holding description codes refers to the current row's code.
    bool HistoricoNaoUtilizado();
    // The toolbar button that opens the replacement process (accounting module only).
    virtual void AdicionarBotaoAtualizar(Nutilform::TnForm* form);

protected:
    // Whether the product's movement uses the code (then its variables are frozen).
    virtual bool HistoricoEmUso(const QVariant& codigo);
    // The status rules of the accounting product.
    virtual void ValidarStatus();
    // The variable rules shared with the financial variant.
    void ValidarDescricao();
};
