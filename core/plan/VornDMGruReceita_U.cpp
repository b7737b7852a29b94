// Register of the revenue groups.
#include "core/plan/VornDMGruReceita_U.h"

// Defines the revenue group register, a numbered code with a description. DescricaoGrupo holds
// what concerns the table, and the constructor completes it with the report and the menu entry.
// Codes from 1 to 9999 pass the restriction, as both of its bounds are strict.
TnDescricaoCadastro TVornDMGruReceita::DescricaoGrupo()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("GRURECEITA");
    d.chave = QStringLiteral("CODIGOGRURECEITA");
    d.ordem = QStringLiteral("CODIGOGRURECEITA");
    d.caption = QStringLiteral("Grupo de Receitas");
    d.cadCons = QStringLiteral("TVornDCGruReceita");
    d.campos = {
        TnCampoCadastro("CODIGOGRURECEITA", ftSmallint, 0, "Código").Requerido().AutoNumerar()
            .Dicionario("CODIGOGRURECEITA")
            .Restricao("CODIGOGRURECEITA > 0 AND CODIGOGRURECEITA < 10000", "Código do grupo receitas inválido!"),
        TnCampoCadastro("DESCRGRURECEITA", ftString, 50, "Descrição").Requerido()
            .Hint("Informe a descrição para o grupo de receitas"),
    };
    return d;
}

// The additions go to this object's copy, which leaves the description returned by DescricaoGrupo
// without report or menu.
TVornDMGruReceita::TVornDMGruReceita()
{
    Descricao = DescricaoGrupo();
    Descricao.relatorios = {QStringLiteral("VornRRGruReceita")};
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\09 Demonstrações Contábeis\\10 Receitas");
    Descricao.menu.caption = QStringLiteral("Grupo de Receitas");
    Descricao.menu.indice = 1;
}
