// Register of budget types.
#include "core/queries/VornDMTipoOrcamento_U.h"

// Describes the budget type table, offers a ready lookup for columns that hold a type code, and
// builds the register. The two static functions need no register instance, so the budget registers
// and the consultation can call them while building their own descriptions.
TnDescricaoCadastro TVornDMTipoOrcamento::DescricaoTipoOrcamento()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("TIPOORCAMENTO");
    d.chave = QStringLiteral("CODIGOEMPRESA;CODIGOTIPOORCAM");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CODIGOTIPOORCAM");
    d.caption = QStringLiteral("Tipos de Orçamento");
    d.selecao = QStringLiteral("CodigoEmpresa");
    // Codes are numbered automatically, but the restriction still limits them: 1 and 9999 pass, 0
    // and 10000 are refused. The smallint column alone would allow up to 32767.
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOEMPRESA"), ftSmallint, 0, QStringLiteral("Empresa")).Requerido().Oculto(),
        TnCampoCadastro(QStringLiteral("CODIGOTIPOORCAM"), ftSmallint, 0, QStringLiteral("Tipo Orçamento"))
            .Requerido()
            .AutoNumerar()
            .Restricao(QStringLiteral("CODIGOTIPOORCAM > 0 AND CODIGOTIPOORCAM < 10000"),
                       QStringLiteral("Código do tipo orçamento inválido!")),
        TnCampoCadastro(QStringLiteral("DESCRTIPOORCAM"), ftString, 50, QStringLiteral("Descrição"))
            .Requerido()
            .Hint(QStringLiteral("Descrição do tipo de orçamento")),
    };
    return d;
}

TLookupCadastro TVornDMTipoOrcamento::LookupTipo()
{
    TLookupCadastro l;
    l.Cadastro = QStringLiteral("TVornDMTipoOrcamento");
    l.DataSetNome = QStringLiteral("TVornDCTipoOrcamento");
    // The company is part of the lookup key, so type 1 of one company is not confused with type 1
    // of another.
    l.KeyFields = QStringLiteral("CODIGOEMPRESA;CODIGOTIPOORCAM");
    l.ResultField = QStringLiteral("DESCRTIPOORCAM");
    return l;
}

TVornDMTipoOrcamento::TVornDMTipoOrcamento()
{
    // The shared description comes first, as the assignment replaces the whole of Descricao; the
    // register's own settings would be lost if they were made before it.
    Descricao = DescricaoTipoOrcamento();
    Descricao.cadCons = QStringLiteral("TVornDCTipoOrcamento");
    Descricao.relatorios = {QStringLiteral("VornRRTipoOrcamento")};
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\31 Orçamento");
    Descricao.menu.caption = QStringLiteral("Tipos de Orçamento");
    Descricao.menu.indice = 10;
}
