// Lookup of the group charts of accounts.
#include "chart/VornDCPlanoGrupoEmpresaCfg_U.h"

#include "chart/VornAcoesOcultas_U.h"

TVornDCPlanoGrupoEmpresaCfg::TVornDCPlanoGrupoEmpresaCfg()
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("PLANOGRUPOEMPRESACFG");
    d.chave = QStringLiteral("CODIGOPLANOGRUPOEMP");
    d.ordem = QStringLiteral("CODIGOPLANOGRUPOEMP");
    d.caption = QStringLiteral("Plano de Contas por Grupo de Empresas - Holding");
    d.cadCons = QStringLiteral("VornDMPlanoGrupoEmpresaCfg");
    d.consulta = true;
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOPLANOGRUPOEMP"), ftSmallint, 0, QStringLiteral("Código Plano de Contas"))
            .AutoNumerar(),
        TnCampoCadastro(QStringLiteral("DESCRPLANOGRUPOEMP"), ftString, 50, QStringLiteral("Descrição")),
        TnCampoCadastro(QStringLiteral("MASCCLASSIFPLANO"), ftString, 30, QStringLiteral("Máscara Classificação")),
    };
}

void TVornDCPlanoGrupoEmpresaCfg::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    const int desde = lista.Count();
    TnMenuClasse m;
    m.categoria = QStringLiteral("01 Cadastros\\03 Grupo de Empresas - Holding\\000 Consulta");
    m.caption = QStringLiteral("Plano de Contas por Grupo de Empresas");
    m.indice = 5;
    GerarActionMenu(lista, m, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde, true);
}
