// Register of groups of standard entry descriptions.
#include "history/VornDMGrupoHistCtb_U.h"

// Builds the description that drives the group register: a static function gives the table, key,
// order and fields, and the constructor adds what belongs to the register alone, its consultation,
// report and menu entry.
TnDescricaoCadastro TVornDMGrupoHistCtb::DescricaoGrupo()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("GRUPOHISTCTB");
    d.chave = QStringLiteral("CODIGOGRUPOHISTCTB");
    d.ordem = QStringLiteral("CODIGOGRUPOHISTCTB");
    d.caption = QStringLiteral("Grupos para Históricos Contábeis");
    // The code is numbered automatically and must lie from 1 to 9999: 0 and 10000 both fail the
    // restriction.
    d.campos = {
        TnCampoCadastro("CODIGOGRUPOHISTCTB", ftSmallint, 0, "Código").Requerido().AutoNumerar()
            .Dicionario("CODIGOGRUPOHISTCTB")
            .Restricao("CODIGOGRUPOHISTCTB > 0 AND CODIGOGRUPOHISTCTB < 10000",
                       "Código do grupo para históricos inválido!"),
        TnCampoCadastro("DESCRGRUPOHISTCTB", ftString, 50, "Descrição").Requerido()
            .Hint("Informe a descrição para o Grupo de Histórico Contábil que está cadastrando"),
    };
    return d;
}

TVornDMGrupoHistCtb::TVornDMGrupoHistCtb()
{
    // The shared description must be assigned first; later it would overwrite the settings below.
    Descricao = DescricaoGrupo();
    Descricao.cadCons = QStringLiteral("VornDCGrupoHistCtb");
    Descricao.relatorios = {QStringLiteral("VornRRGrupoHistCtb")};
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\13 Históricos Contábeis");
    Descricao.menu.caption = QStringLiteral("Grupos para Históricos Contábeis");
    Descricao.menu.indice = 2;
}
