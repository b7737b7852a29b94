// Register of cost centres (CENTROCUSTO): a small chart per company whose synthetic centres
// group analytic ones, in up to nine groups; the classification's first digit is the group and
// is laid on that group's mask. Hierarchy rules are the host classification checker's.
#pragma once

#include "costcentre/VornCadastroCentroCusto_U.h"
#include "host/classificacao/NClassification_U.h"

#include <QStringList>

class TVornDMCentroCusto : public TVornCadastroCentroCusto
{
public:
    TVornDMCentroCusto();

    TnClassification nClassification;

    // Properties other libraries read by name: UsaCentroCusto, MascGrupos.
    static void DescreverClasse(Nutilform::TnClassInfo& info);

    // The nine masks of the row's company when it uses cost centres, else none (cached per company).
    QStringList MascGrupos();
    // Mask of group n (1-9); "" when unknown.
    QString MascaraGrupo(int n);
    // Editor text of the classification after a key release, laid on its group's mask.
    QString ClassifContaDoKeyUp(int tecla, const QString& texto);

    void ValidarDado() override;
    void Refresh() override;
    // The "Idiomas" page: the centre's descriptions per language (when that register is loaded).
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void nClientDataSetBeforeOpen(TnClientDataSet* ds) override;
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;
    void nClientDataSetBeforePost(TnClientDataSet* ds) override;
    void nClientDataSetAfterPost(TnClientDataSet* ds) override;
    void nClientDataSetBeforeDelete(TnClientDataSet* ds) override;
    // A deleted centre takes its descriptions per language (CENTROCUSTOIDIOMA) with it.
    void nDataSetProviderBeforeUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta, TUpdateKind tipo,
                                            bool& aplicado) override;

    // Table, key, order and fields of CENTROCUSTO, shared with the lookups.
    static TnDescricaoCadastro DescricaoCentroCusto();

protected:
    void AfterConstruction() override;
    void LimparCache() override;

private:
    void FiltrarClassificacao();
    int m_empresaMascaras = -1;
    QStringList m_mascaras;
};
