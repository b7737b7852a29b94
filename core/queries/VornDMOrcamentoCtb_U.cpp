// Register of the accounting budget.
#include "core/queries/VornDMOrcamentoCtb_U.h"

// Describes the accounting budget table and builds its register from that description. The static
// function holds what register and consultation have in common; the constructor adds what belongs
// to the register alone.
TnDescricaoCadastro TVornDMOrcamentoCtb::DescricaoOrcamentoCtb()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("ORCAMENTOCTB");
    // The date closes the key, so one account can hold a row for each date. The order below lists
    // the same six columns.
    d.chave = QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOTIPOORCAM;CODIGOMOEDA;CONTACTB;DATAORCAM");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPOORCAM, CODIGOMOEDA, CONTACTB, DATAORCAM");
    d.caption = QStringLiteral("Orçamento Contábil");
    d.selecao = QStringLiteral("CodigoEmpresa;CodigoEstab");
    d.campos = CamposOrcamento(false, QStringLiteral("DATAORCAM"), QStringLiteral("VALORORCAM"),
                               QStringLiteral("Informe o valor orçado para a Empresa/Filial/Conta"));
    return d;
}

TVornDMOrcamentoCtb::TVornDMOrcamentoCtb()
    : TVornDMCadastroOrcamento(QStringLiteral("TVornDPDuplicarOrcamentoCtb"), QStringLiteral("DuplicarOrcamCtb"))
{
    Descricao = DescricaoOrcamentoCtb();
    // Lookup, report and menu are set on this instance only, because the consultation replaces all
    // three with its own.
    Descricao.cadCons = QStringLiteral("TVornDCOrcamentoCtb");
    Descricao.relatorios = {QStringLiteral("VornRROrcamentoCtb")};
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\31 Orçamento");
    Descricao.menu.caption = QStringLiteral("Orçamento Contábil");
    Descricao.menu.indice = 30;
}
