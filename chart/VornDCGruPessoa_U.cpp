// Customer/supplier group lookup.
#include "chart/VornDCGruPessoa_U.h"

#include "host/framework/NAction_U.h"

TVornDCGruPessoa::TVornDCGruPessoa()
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("GRUPESSOA");
    d.chave = QStringLiteral("CODIGOGRUPESSOA");
    d.ordem = QStringLiteral("CODIGOGRUPESSOA");
    d.caption = QStringLiteral("Código Grupo Pessoa");
    d.cadCons = QStringLiteral("TVornDMGruPessoa");
    d.consulta = true;
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOGRUPESSOA"), ftSmallint, 0, QStringLiteral("Código Grupo Pessoa"))
            .Restricao(QStringLiteral("CODIGOGRUPESSOA > 0 AND CODIGOGRUPESSOA < 10000"),
                       QStringLiteral("Código da grupo clientes e fornecedores inválido!")),
        TnCampoCadastro(QStringLiteral("DESCRGRUPESSOA"), ftString, 50, QStringLiteral("Descrição Grupo")),
    };
}

void TVornDCGruPessoa::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    TnMenuClasse m;
    m.categoria = QStringLiteral("01 Cadastros\\01 Plano de Contas Padrão\\00 Consultas");
    m.caption = QStringLiteral("Grupo de Clientes/Fornecedores");
    m.indice = 50;
    for (int i = 0; i < 2; ++i)
        if (TnAction* a = GerarActionMenu(lista, m, onExecute))
            a->CriarMenu = false;
}
