// Lookup of the standard charts of accounts.
#include "config/VornDCCfgPlanoPadrao_U.h"

// Describes the CFGPLANOPADRAO lookup through Descricao, which the constructor fills with the key,
// the fields and the menu entry. Rows are ordered by code, and an index by description is added
// once the data set has opened.
TVornDCCfgPlanoPadrao::TVornDCCfgPlanoPadrao()
{
    Descricao.tabela = QStringLiteral("CFGPLANOPADRAO");
    Descricao.chave = QStringLiteral("CODIGOPADRAO");
    Descricao.ordem = QStringLiteral("CODIGOPADRAO");
    Descricao.caption = QStringLiteral("Plano Padrão");
    Descricao.consulta = true;
    Descricao.tipoForm = Nutilform::TnTipoForm::ConGrid;
    // Codes run from 1 to 9999, so 0 and 10000 are both refused with the message given, although a
    // smallint could hold the latter.
    Descricao.campos = {
        TnCampoCadastro("CODIGOPADRAO", ftSmallint, 0, "Plano Padrão")
            .Requerido()
            .AutoNumerar()
            .Restricao("CODIGOPADRAO >= 1 AND CODIGOPADRAO <= 9999", "Valor inválido para código do Plano de Contas Padrão!"),
        TnCampoCadastro("DESCRPLANO", ftString, 50, "Descrição").Requerido().Hint("Descrição do plano padrão"),
    };
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\01 Plano de Contas Padrão\\00 Consultas");
    Descricao.menu.caption = QStringLiteral("Configurações do Plano de Contas Padrão");
    Descricao.menu.indice = 20;
    Descricao.menu.controlaDireito = false;
    Descricao.menu.pacote = QStringLiteral("Config");
}

void TVornDCCfgPlanoPadrao::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterOpen(ds);
    // second order: by description
    ds->AddIndex(QStringLiteral("Descrição"), QStringLiteral("DESCRPLANO"));
}
