// Lookup of the accounts of a group chart of accounts.
#include "chart/VornDCPlanoGrupoEmpresaContas_U.h"

#include "chart/VornAcoesOcultas_U.h"

TVornDCPlanoGrupoEmpresaContas::TVornDCPlanoGrupoEmpresaContas()
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("PLANOGRUPOEMPRESACONTAS");
    d.chave = QStringLiteral("CODIGOPLANOGRUPOEMP;CODIGOCONTAGRUPOEMP");
    d.ordem = QStringLiteral("CODIGOPLANOGRUPOEMP, CODIGOCONTAGRUPOEMP");
    d.caption = QStringLiteral("Contas do Plano de Contas por Grupo de Empresas");
    d.cadCons = QStringLiteral("VornDMPlanoGrupoEmpresaContas");
    d.consulta = true;
    d.campos = {
        TnCampoCadastro(QStringLiteral("TIPOCONTA"), ftSmallint, 0, QStringLiteral("S/A")).Itens(QStringLiteral("S=1;A=2")),
        TnCampoCadastro(QStringLiteral("DESCRCONTA"), ftString, 50, QStringLiteral("Descrição")),
        TnCampoCadastro(QStringLiteral("CLASSIFCONTA"), ftString, 30, QStringLiteral("Classificação")),
        TnCampoCadastro(QStringLiteral("CODIGOCONTAGRUPOEMP"), ftLargeint, 0, QStringLiteral("Código Conta")),
        TnCampoCadastro(QStringLiteral("CODIGOPLANOGRUPOEMP"), ftSmallint, 0, QStringLiteral("Código Plano de Contas")).Oculto(),
    };
}

void TVornDCPlanoGrupoEmpresaContas::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    const int desde = lista.Count();
    TnMenuClasse m;
    m.categoria = QStringLiteral("01 Cadastros\\03 Grupo de Empresas - Holding\\000 Consulta");
    m.caption = QStringLiteral("Contas do Plano");
    GerarActionMenu(lista, m, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde);
}
