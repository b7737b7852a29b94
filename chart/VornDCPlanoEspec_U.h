// Account lookup of a company's chart: the query companion through which every screen picks an
// account (code, synthetic/analytic, "classification  .  description", alias). The variants
// below it narrow the list (level window, accounts under a cost-centre distribution,
// fixed-asset accounts); the "SemFiltrarEmpresa" subclass lists every company's accounts.
// Classes TVornDCPlanoEspec and TVornDCPlanoEspecSemFiltrarEmpresa.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCPlanoEspec : public TnDMClientDataSet
{
public:
    TVornDCPlanoEspec();

    static constexpr qint64 ContaMaxima = 99999999999999LL;
    // Lookup of a field holding an account of the row's company (CODIGOEMPRESA and that field).
    static TLookupCadastro LookupConta(const QString& campo);
    // The composed DESCRCONTA expression of the selects (classification, marker, description, 90 wide).
    static QString ExpressaoDescrConta(const QString& prefixo = QString());
    // Text the grid draws for DESCRCONTA: an analytic row's "  .  " marker as five blanks.
    static QString TextoExibido(const QString& descrConta, int tipoConta);
    // Heading of a complete-description dialog: "Descrição Completa da Conta:  ", the code, "S - " or
    // "A - ", the composed line and the alias (the chart listing and the standard plan's lookup too).
    static QString TituloDescricao(const QString& conta, bool sintetica, const QString& descr, const QString& apelido);
    // Heading and text of the complete-description dialog of the current row ("" heading: empty list).
    QString TituloDescricaoCompleta() const;
    QString DescricaoCompleta() const;
    // "Descrição Completa da Conta" button: the host memo dialog with the account's complete text.
    void ListarDescricaoDetalhada();
    // Lists the distinct accounts of the accounting offices' companies (the financial program).
    bool ModoEscritorio() const;

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override;
    void AntesConfigurar(Nutilform::TnForm* form) override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void SincroCopiarDados(TnDMClientDataSet* cadastro) override;
    void nClientDataSetBeforeOpen(TnClientDataSet* ds) override;

protected:
    // Which lookup this is: the select, the form, the selection and the menu differ.
    enum class Variante { Plano, Filtro, CentroCusto, Imobilizado };
    TVornDCPlanoEspec(Variante v, bool filtrarEmpresa);
    void AfterConstruction() override;
    Variante m_variante;
    bool m_filtrarEmpresa;
    QString m_selectPadrao;
};

// Every company's accounts: no company is asked for.
class TVornDCPlanoEspecSemFiltrarEmpresa : public TVornDCPlanoEspec
{
public:
    TVornDCPlanoEspecSemFiltrarEmpresa() : TVornDCPlanoEspec(Variante::Plano, false) {}
};
