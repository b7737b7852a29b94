// Register of the financial module's descriptions (FPRHISTORICO) with the same variable
// rules as the accounting ones; each maps to an active accounting description
// (CODIGOHISTCTBCTB). It has no status of its own and no replacement button.
#pragma once

#include "history/VornDMHistoricoCtb_U.h"

class TVornDMHistoricoCtbFpr : public TVornDMHistoricoCtb
{
public:
    TVornDMHistoricoCtbFpr();
    // Table, query and fields of FPRHISTORICO, shared with the consultation.
    static void AjustarDescricaoFpr(TnDescricaoCadastro& d);

    void AdicionarBotaoAtualizar(Nutilform::TnForm*) override {}
    QStringList PegarRelatorios() override { return {}; }

protected:
    // A description is in use when the financial cash book cites it.
    bool HistoricoEmUso(const QVariant& codigo) override;
    void ValidarStatus() override {}
};
