// Register of the group accounts with managerial distribution.
#include "costcentre/VornDMPlEspecCenCus_U.h"

#include "costcentre/HostCentroCusto_U.h"
#include "costcentre/WoconstsCentroCusto_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/product/Nutilproduto_U.h"

namespace {
const QString kConta = QStringLiteral("CONTACTB");
} // namespace

TnDescricaoCadastro TVornDMPlEspecCenCus::DescricaoPlEspecCenCus()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("PLESPECCENCUS");
    d.chave = QStringLiteral("CODIGOEMPRESA;CONTACTB");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CONTACTB");
    d.selecao = QStringLiteral("CodigoEmpresa");
    d.caption = QStringLiteral("Contas Específicas com Distribuição Gerencial");
    d.campos = CamposEmpresaConta();
    return d;
}

TVornDMPlEspecCenCus::TVornDMPlEspecCenCus()
{
    Descricao = DescricaoPlEspecCenCus();
    Descricao.cadCons = QStringLiteral("TVornDCPlEspecCencus");
    Menus = {{QStringLiteral("01 Cadastros\\07 Centro de Custos"),
              QStringLiteral("Contas Específicas com Distribuição Gerencial"), 30, 122, true}};
}

void TVornDMPlEspecCenCus::ValidarDado()
{
    TVornCadastroCentroCusto::ValidarDado();
    const int empresa = Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger();
    const qint64 conta = Campo(kConta)->AsLargeInt();
    if (!VornCentroCusto::UsaCentroCusto(empresa))
        throw EnField(kConta, Woconsts::VornSEmpresaNaoUsaCentroCusto());
    const QVariantList dados = VornCentroCusto::DadosConta(empresa, conta);
    if (dados.isEmpty())
        throw EnField(kConta, Format(WoconstsCentroCusto::ContaInexistente(), {QString::number(conta)}));
    if (dados.at(1).toInt() == 2)
        throw EnField(kConta, Woconsts::VornSRelContaCenCustoValConta());
    if (nClientDataSet->State() == dsInsert
        && Nutilproduto::PegarTemRegistro(
            QStringLiteral("select 1 from PLESPECCENCUS where CODIGOEMPRESA = ? and CONTACTB = ?"), {empresa, conta}))
        throw EnField(kConta, Format(WoconstsCentroCusto::ContaJaCadastrada(), {QString::number(conta)}));
}
