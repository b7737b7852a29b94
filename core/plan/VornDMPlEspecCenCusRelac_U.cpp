// Register of the accounts related to cost centres.
#include "core/plan/VornDMPlEspecCenCusRelac_U.h"

#include "host/core/Excecoes.h"
#include "host/product/Nutilproduto_U.h"

namespace {
// Keeps the relation between a company's accounts and its cost centres, and checks each row
// against the database before it is accepted. DescricaoRelacao supplies the table, key and field
// limits; the constructor adds the consultation and the menu place. ValidarDado runs the base
// checks first, then looks for the cost centre, and for a new row also looks for the same relation
// already stored.
const QString kEmpresa = QStringLiteral("CODIGOEMPRESA");
const QString kConta = QStringLiteral("CONTACTB");
const QString kCentro = QStringLiteral("CODIGOCENTROCUSTO");
} // namespace

TnDescricaoCadastro TVornDMPlEspecCenCusRelac::DescricaoRelacao()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("PLESPECCENCUSRELAC");
    d.chave = QStringLiteral("CODIGOEMPRESA;CONTACTB;CODIGOCENTROCUSTO");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CONTACTB, CODIGOCENTROCUSTO");
    d.selecao = QStringLiteral("CodigoEmpresa");
    d.caption = QStringLiteral("Contas Contábeis X Centros de Custos");
    d.tipoForm = Nutilform::TnTipoForm::CadGrid;
    // The limits let through companies 1 to 9999 and accounts and centres 1 to 9999999999. Ten
    // digits do not fit in 32 bits, hence ftLargeint here and qint64 in ValidarDado.
    d.campos = {
        TnCampoCadastro(kEmpresa, ftSmallint, 0, QStringLiteral("Empresa")).Requerido().Dicionario(kEmpresa)
            .Restricao(QStringLiteral("CODIGOEMPRESA > 0 AND CODIGOEMPRESA < 10000"), QStringLiteral("Empresa inválida!")),
        TnCampoCadastro(kConta, ftLargeint, 0, QStringLiteral("Conta Contábil")).Requerido().Dicionario(kConta)
            .Restricao(QStringLiteral("CONTACTB > 0 AND CONTACTB <= 9999999999"), QStringLiteral("Conta contábil inválida!")),
        TnCampoCadastro(kCentro, ftLargeint, 0, QStringLiteral("Centro de Custo")).Requerido().Dicionario(kCentro)
            .Restricao(QStringLiteral("CODIGOCENTROCUSTO > 0 AND CODIGOCENTROCUSTO <= 9999999999"),
                       QStringLiteral("Centro de custo inválido!")),
    };
    return d;
}

TVornDMPlEspecCenCusRelac::TVornDMPlEspecCenCusRelac()
{
    Descricao = DescricaoRelacao();
    // Set on this register's copy only, so the shared description names no consultation.
    Descricao.cadCons = QStringLiteral("TVornDCPlEspecCenCusRelac");
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\07 Centro de Custos");
    Descricao.menu.caption = Descricao.caption;
    Descricao.menu.indice = 55;
    Descricao.menu.separador = true;
}

void TVornDMPlEspecCenCusRelac::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    const int empresa = Campo(kEmpresa)->AsInteger();
    const qint64 conta = Campo(kConta)->AsLargeInt();
    const qint64 centro = Campo(kCentro)->AsLargeInt();
    const QString codigo = QString::number(centro);
    // The search includes the company, so a centre that exists only in another company is refused
    // as not registered.
    if (!Nutilproduto::PegarTemRegistro(
            QStringLiteral("select 1 from CENTROCUSTO where CODIGOEMPRESA = ? and CODIGOCENTROCUSTO = ?"), {empresa, centro}))
        throw EnField(kCentro, QStringLiteral("Centro de custo ") + codigo + QStringLiteral(" não cadastrado!"));
    // Limited to inserts because a stored row being edited would find itself in this query and
    // could not be saved. Both errors are raised on the cost centre field.
    if (nClientDataSet->State() == dsInsert
        && Nutilproduto::PegarTemRegistro(QStringLiteral("select 1 from PLESPECCENCUSRELAC where CODIGOEMPRESA = ? and "
                                                         "CONTACTB = ? and CODIGOCENTROCUSTO = ?"),
                                          {empresa, conta, centro}))
        throw EnField(kCentro, QStringLiteral("Conta Contábil ") + QString::number(conta) + QStringLiteral(" já relacionada ao ")
                                   + QStringLiteral("Centro de custo ") + codigo + QStringLiteral("!"));
}
