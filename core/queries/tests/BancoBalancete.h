// Test database of the statements: companies 1 and 2 with branches 1 and 2, the same
// three-level chart in both, its plan configuration (group natures, the customer and supplier
// classifications, a persons' classification) and helpers to post entries and to read a
// result dataset as text.
//
//   1 S Ativo           2 S Passivo              3 S Resultado
//   1.1 S Disponível    2.1 S Fornecedores       3.1 A Receitas (credit)
//   1.1.01 A Caixa      2.1.01 A Fornecedor 211  3.2 A Despesas
//   1.1.02 A Bancos     2.2 A Capital            3.3 A Outras (first moves in March)
//   1.2 S Clientes
//   1.2.01 A Cliente 121, Cliente 122 (customers' classification)
//   1.2.02 A Pessoa 123 (persons' classification)
#pragma once

#include "BancoProdutoTeste.h"

#include "host/core/Decimal.h"
#include "host/framework/Nutilpacote_U.h"

#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class TnClientDataSet;
class TVornDPConsultaBalanceteMovimento;

namespace BalanceteTeste {

using Params = std::vector<std::pair<const char*, QString>>;

class BancoBalancete : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Seeds a company with branches 1 and 2, the chart and the plan configuration.
    void SemearEmpresa(int empresa);
    // An entry of `tipo` ("LN", "LS", "LF"); 0 for a side that is not posted.
    qint64 Lancar(int empresa, const QDate& data, int estab, qint64 deb, qint64 cred, const QString& valor,
                  const char* tipo = "LN", const char* origem = "AA");
    // An opening balance (natureza 1 debit, -1 credit).
    void Abertura(int empresa, const QDate& data, int estab, qint64 conta, int natureza, const QString& valor,
                  const char* tipo = "LN");

    // The trial balance created by name with these parameters (over the defaults: company 1,
    // 01/01/2026 to 31/03/2026, every yes/no 0) and run.
    std::unique_ptr<TVornDPConsultaBalanceteMovimento> Rodar(const Params& params);

    qint64 m_chave = 0;
    std::unique_ptr<TnBiblioteca> m_biblioteca;
};

// "account|branch|cost centre" -> the named fields' values as text, in dataset order.
QStringList Linhas(TnClientDataSet& ds, const QStringList& campos);
// Values of one row ("account|branch|cost centre"), empty when absent.
QString Linha(TnClientDataSet& ds, const QString& chave, const QStringList& campos);

} // namespace BalanceteTeste
