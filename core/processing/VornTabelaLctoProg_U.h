// Header register of programmed entries (templates of journal entries), standard or of a
// company: the code and description, the lines on a page of the form. The lines and their
// cost-centre percentages are deleted with the header.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornTabelaLctoProg : public TnDMClientDataSet
{
public:
    // `especifico`: a company's templates (TABLCTOCTBPROGESPEC), else a standard plan's.
    explicit TVornTabelaLctoProg(bool especifico);

    // Table, key, order and fields, shared with the consultation.
    static TnDescricaoCadastro DescricaoCabecalho(bool especifico);

    int PegarTipoObjeto() override { return ntoCadastro; }
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    QString ChavePrimaria() override;
    // The code's range: 1 to 5000 for a standard template, above 5000 for a company's.
    void ValidarDado() override;
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;
    void nDataSetProviderBeforeUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta, TUpdateKind tipo,
                                            bool& aplicado) override;

protected:
    bool Especifico() const { return m_especifico; }

private:
    QString Dono() const;
    bool m_especifico;
};
