// Person accounts: reserved numbers and their creation in the company chart.
#include "host/product/VornsfuncoesPessoa_U.h"

#include "host/core/Excecoes.h"
#include "host/product/NUtilNaturezaGrupoContaPlanoEspecifico_U.h"
#include "host/product/Nutilproduto_U.h"

namespace Vornsfuncoes_u {

namespace {
// Finds the account number reserved for a person as client or supplier and adds that account to
// the company's chart when it is missing. GerarNovaContaCtbParaPessoa starts from
// PegarReservaContaPessoa, which asks GrupoPessoaDaEmpresa whether to read the group's table or
// the company's own. Zero means "none" all the way through: no group, no reservation, nothing
// created. The letter chooses the column at each step and is accepted in either case.
bool Cliente(QChar tipo) { return tipo.toUpper() == QLatin1Char('C'); }
// Cliente alone treats every other letter as a supplier, so the letter has to pass this test
// before a column is chosen.
bool TipoValido(QChar tipo) { return Cliente(tipo) || tipo.toUpper() == QLatin1Char('F'); }
} // namespace

int GrupoPessoaDaEmpresa(int codigoEmpresa)
{
    const QVariantList grupo = Nutilproduto::PegarLinha(
        QStringLiteral("select C.CODIGOGRUPESSOA from CFGEMPRESAGEM G join CFGPLANOESPEC C on "
                       "C.CODIGOEMPRESA = G.CODIGOEMPRESA where G.CODIGOEMPRESA = ? and G.USAGRUPESSOAPADRAO = 1"),
        {codigoEmpresa});
    // A company without the flag, without a plan configuration or with a null group gets 0 and so
    // uses its own reservations.
    return grupo.isEmpty() ? 0 : int(Nutilproduto::ParaInt64(grupo[0], 0));
}

qint64 PegarReservaContaPessoa(int codigoEmpresa, int codigoPessoa, QChar tipo)
{
    if (!TipoValido(tipo))
        return 0;
    // A column name cannot be a bound parameter, so it is put into the text; it comes from these
    // two literals, not from the caller.
    const QString coluna = Cliente(tipo) ? QStringLiteral("CONTACTBCLI") : QStringLiteral("CONTACTBFOR");
    // a company of a standard group takes the group's reservation
    const int grupo = GrupoPessoaDaEmpresa(codigoEmpresa);
    QVariant conta;
    // The choice is exclusive: when the group has no number for the person, the company's own
    // table is not tried.
    if (grupo != 0)
        conta = Nutilproduto::PegarValor(QStringLiteral("select %1 from GRUPESSOACONTACTB where CODIGOGRUPESSOA = ? "
                                                        "and CODIGOPESSOA = ?").arg(coluna),
                                         {grupo, codigoPessoa});
    else
        conta = Nutilproduto::PegarValor(QStringLiteral("select %1 from PESSOACONTACTB where CODIGOEMPRESA = ? "
                                                        "and CODIGOPESSOA = ?").arg(coluna),
                                         {codigoEmpresa, codigoPessoa});
    return Nutilproduto::ParaInt64(conta, 0);
}

qint64 GerarNovaContaCtbParaPessoa(int codigoEmpresa, int codigoPessoa, QChar tipo)
{
    const qint64 conta = PegarReservaContaPessoa(codigoEmpresa, codigoPessoa, tipo);
    if (conta == 0)
        return 0;
    // An account already in the chart is returned as it stands, whatever its classification or
    // description, so a repeated call inserts nothing.
    if (Nutilproduto::PegarTemRegistro(QStringLiteral("select 1 from PLANOESPEC where CODIGOEMPRESA = ? and CONTACTB = ?"),
                                       {codigoEmpresa, conta}))
        return conta;
    const QString coluna = Cliente(tipo) ? QStringLiteral("CLASSIFCLIENTE") : QStringLiteral("CLASSIFFORNEC");
    const QString classif = Nutilproduto::PegarValor(
        QStringLiteral("select %1 from CFGPLANOESPEC where CODIGOEMPRESA = ?").arg(coluna), {codigoEmpresa})
                                .toString().trimmed();
    // This stops before the insert, since both the new account's place in the chart and its nature
    // come from the classification. Only the side asked for is tested: a client can fail while
    // suppliers are configured.
    if (classif.isEmpty())
        throw Exception(QStringLiteral("A classificação das contas de %1 não está configurada no plano de contas da "
                                       "empresa %2!")
                            .arg(Cliente(tipo) ? QStringLiteral("clientes") : QStringLiteral("fornecedores"))
                            .arg(codigoEmpresa));
    const QString nome = Nutilproduto::PegarValor(QStringLiteral("select NOMEPESSOA from PESSOA where CODIGOPESSOA = ?"),
                                                  {codigoPessoa})
                             .toString().trimmed();
    const int natureza = Nutilnaturezagrupocontaplanoespecifico_u::BuscarNaturezaGrupoCtb(
        Nutilnaturezagrupocontaplanoespecifico_u::PlanoEspecifico(), codigoEmpresa, classif);
    // The description is cut to 50 characters. A person without a name gets the account number as
    // text, so account 11234 is described as "11234".
    Nutilproduto::Executar(QStringLiteral("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, "
                                          "DESCRCONTA, NATURSALDO) values (?, ?, 2, ?, ?, ?)"),
                           {codigoEmpresa, conta, classif, nome.isEmpty() ? QString::number(conta) : nome.left(50),
                            natureza});
    return conta;
}

} // namespace Vornsfuncoes_u
