// Register of the managerial budget.
#include "core/queries/VornDMOrcamentoGer_U.h"

#include "host/core/Excecoes.h"
#include "host/db/Nutildb_U.h"
#include "host/product/Woconsts_U.h"

namespace {
// Describes the managerial budget table, builds its register and checks each row before it is
// accepted. The static description serves both the register and its consultation. ValidarDado runs
// the base checks, then asks UsaCentroCusto about the row's company, then looks up the account's
// type, and the first check that fails throws an error tied to a field. These names are used both
// to read the row and to place those errors.
const QString kEmpresa = QStringLiteral("CODIGOEMPRESA");
const QString kConta = QStringLiteral("CONTACTB");
const QString kTipo = QStringLiteral("CODIGOTIPOORCAM");
} // namespace

TnDescricaoCadastro TVornDMOrcamentoGer::DescricaoOrcamentoGer()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("ORCAMENTOGER");
    // CODIGOCENTROCUSTO is part of the key, so one account may have a value for each cost centre
    // on the same date.
    d.chave = QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOTIPOORCAM;CODIGOMOEDA;CONTACTB;CODIGOCENTROCUSTO;DATAORCAMGER");
    d.ordem = QStringLiteral(
        "CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPOORCAM, CODIGOMOEDA, CONTACTB, CODIGOCENTROCUSTO, DATAORCAMGER");
    d.caption = QStringLiteral("Orçamento Gerencial");
    d.selecao = QStringLiteral("CodigoEmpresa;CodigoEstab");
    d.campos = CamposOrcamento(
        true, QStringLiteral("DATAORCAMGER"), QStringLiteral("VALORORCAMGER"),
        QStringLiteral("Informe o valor que será orçado para a Empresa/Filial/Conta Contábil/Centro de Custo"));
    return d;
}

TVornDMOrcamentoGer::TVornDMOrcamentoGer()
    : TVornDMCadastroOrcamento(QStringLiteral("TVornDPDuplicarOrcamentoGer"), QStringLiteral("DuplicarOrcamGer"))
{
    Descricao = DescricaoOrcamentoGer();
    Descricao.cadCons = QStringLiteral("TVornDCOrcamentoGer");
    Descricao.relatorios = {QStringLiteral("VornRROrcamentoGer")};
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\31 Orçamento");
    Descricao.menu.caption = QStringLiteral("Orçamento Gerencial");
    Descricao.menu.indice = 40;
}

bool TVornDMOrcamentoGer::UsaCentroCusto()
{
    // The company is taken from the current row, so the answer follows the row being validated.
    const QVariant v = Nutildb::PegarValorCampo(QStringLiteral("CFGEMPRESACTB"), QStringLiteral("UTILCENTROCUSTO"),
                                                QStringLiteral("CODIGOEMPRESA = :pCodigoEmpresa"),
                                                {{QStringLiteral("pCodigoEmpresa"), Campo(kEmpresa)->AsInteger()}});
    // A null value counts as no. Spaces are trimmed first, so " 1 " means yes, while "0" or an
    // empty text means no.
    FUsaCentroCusto = !v.isNull() && v.toString().trimmed() == QLatin1String("1");
    return FUsaCentroCusto;
}

void TVornDMOrcamentoGer::ValidarDado()
{
    TVornDMCadastroOrcamento::ValidarDado();
    // The error is placed on the budget type field; the company column is hidden in the form.
    if (!UsaCentroCusto())
        throw EnField(kTipo, Woconsts::VornSEmpresaNaoUsaCentroCusto());
    // Accounts are read as 64-bit numbers, since a code such as 3000000000 does not fit in an int.
    const QVariant tipoConta = Nutildb::PegarValorCampo(
        QStringLiteral("PLANOESPEC"), QStringLiteral("TIPOCONTA"),
        QStringLiteral("CODIGOEMPRESA = :pCodigoEmpresa and CONTACTB = :pContaCtb"),
        {{QStringLiteral("pCodigoEmpresa"), Campo(kEmpresa)->AsInteger()},
         {QStringLiteral("pContaCtb"), Campo(kConta)->AsLargeInt()}});
    // A null value converts to 0, so this test turns away only accounts stored with type 1.
    if (tipoConta.toInt() == 1)
        throw EnField(kConta, Woconsts::VornSTipoContaInvalida());
}
