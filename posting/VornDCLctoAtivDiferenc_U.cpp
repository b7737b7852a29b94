// Activity detail of entries: consultation grid.
#include "posting/VornDCLctoAtivDiferenc_U.h"

#include "posting/VornDMLctoAtivDiferenc_U.h"

TVornDCLctoAtivDiferenc::TVornDCLctoAtivDiferenc()
{
    TnDescricaoCadastro d = TVornDMLctoAtivDiferenc::DescricaoLctoAtivDiferenc();
    d.consulta = true;
    d.cadCons = QStringLiteral("TVornDMLctoAtivDiferenc");
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.ordem.clear();
    d.selecao.clear();
    d.menu.categoria = QStringLiteral("Movimentos\\000 Consulta");
    d.menu.caption = QStringLiteral("Detalhamento de Atividades");
    d.menu.indice = 10;
    d.menu.controlaDireito = false;
    for (TnCampoCadastro& c : d.campos)
        if (c.nome == QLatin1String("ORIGEMDADO"))
            c.visivel = true;
    Descricao = d;
}

Nutilform::TnClassInfo TVornDCLctoAtivDiferenc::InfoClasse()
{
    return Nutilform::ClassInfoDe<TVornDCLctoAtivDiferenc>(QStringLiteral("TVornDCLctoAtivDiferenc"),
                                                           Nutilform::TnTipoClasse::Consulta);
}

void TVornDCLctoAtivDiferenc::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterOpen(ds);
    ds->SetLogChanges(false);
}
