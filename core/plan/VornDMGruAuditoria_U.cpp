// Register of the audit rule groups.
#include "core/plan/VornDMGruAuditoria_U.h"

// Defines the audit rule group register as a numbered code and a description. DescricaoGrupo
// builds the table part alone, and the constructor starts from it and adds the report and the menu
// entry. The strict bounds on the code accept 1 to 9999.
TnDescricaoCadastro TVornDMGruAuditoria::DescricaoGrupo()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("GRUAUDITORIA");
    d.chave = QStringLiteral("CODIGOGRUAUDITORIA");
    d.ordem = QStringLiteral("CODIGOGRUAUDITORIA");
    d.caption = QStringLiteral("Grupo de Regras de Auditoria");
    d.cadCons = QStringLiteral("TVornDCGruAuditoria");
    d.campos = {
        TnCampoCadastro("CODIGOGRUAUDITORIA", ftSmallint, 0, "Código").Requerido().AutoNumerar()
            .Dicionario("CODIGOGRUAUDITORIA")
            .Restricao("CODIGOGRUAUDITORIA > 0 AND CODIGOGRUAUDITORIA < 10000", "Código do grupo de auditoria inválido!"),
        TnCampoCadastro("DESCRGRUAUDITORIA", ftString, 50, "Descrição").Requerido()
            .Hint("Informe uma descrição para o grupo de regras da auditoria"),
    };
    return d;
}

// Report and menu are set on this object's own copy, so other users of DescricaoGrupo do not
// receive them.
TVornDMGruAuditoria::TVornDMGruAuditoria()
{
    Descricao = DescricaoGrupo();
    Descricao.relatorios = {QStringLiteral("VornRRGruAuditoria")};
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\05 -Auditoria");
    Descricao.menu.caption = QStringLiteral("Grupo de Regras de Auditoria");
    Descricao.menu.indice = 1;
}
