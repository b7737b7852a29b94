// Base of the two budget registers (accounting ORCAMENTOCTB and managerial ORCAMENTOGER): the
// columns they share, one planned value per branch, type, currency, account and month, and the
// toolbar button that opens the register's duplication and deletion process.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMCadastroOrcamento : public TnDMClientDataSet
{
public:
    // The columns of a budget table in its order: company, branch, type, currency, account, then
    // (managerial) the cost centre, the month and the value, with the date and value column names.
    static std::vector<TnCampoCadastro> CamposOrcamento(bool gerencial, const QString& data, const QString& valor,
                                                        const QString& hintValor);

    void DepoisConfigurar(Nutilform::TnForm* form) override;
    // Opens the duplication process of this register.
    void actDuplicarExcluirOrcamentos();
    // The name the duplication is opened under ("DuplicarOrcamCtb", "DuplicarOrcamGer").
    const QString& TagDuplicacao() const { return m_tag; }

protected:
    // `processo`: the duplication class; `tag`: the name the register opens it under.
    TVornDMCadastroOrcamento(const QString& processo, const QString& tag) : m_processo(processo), m_tag(tag) {}

private:
    QString m_processo;
    QString m_tag;
};
