// Relation of an outside ERP's history codes with the standard entry descriptions.
#include "core/processing/VornDMRELACHISTORICOCTB_U.h"

#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NEventosForm_U.h"

// Describes the relation table once for the register and its consultation, and prepares each new
// row. Company and establishment are read-only on screen, so they reach a row through the insert
// handler, which copies them from the selection. The user then types the ERP code and picks the
// standard history through a linked consultation.
TnDescricaoCadastro TVornDMRELACHISTORICOCTB::DescricaoRelacHistorico()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("RELACHISTORICOCTB");
    d.chave = QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOHISTORICOERP");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CODIGOESTAB, CODIGOHISTORICOERP");
    d.selecao = QStringLiteral("CodigoEmpresa");
    d.campos = {
        TnCampoCadastro("CODIGOEMPRESA", ftSmallint, 0, "Empresa").Requerido().SomenteLeitura(),
        TnCampoCadastro("CODIGOESTAB", ftSmallint, 0, "Estabelecimento").Requerido().SomenteLeitura(),
        TnCampoCadastro("CODIGOHISTORICOERP", ftSmallint, 0, "Histórico do ERP").Requerido(),
        TnCampoCadastro("CODIGOHISTORICOORVANE", ftSmallint, 0, "Histórico Orvane").Requerido()
            .Dicionario(QStringLiteral("CODIGOHISTCTBATIVO")),
    };
    return d;
}

TVornDMRELACHISTORICOCTB::TVornDMRELACHISTORICOCTB()
{
    Descricao = DescricaoRelacHistorico();
    // Caption, form type and menu are added to this copy, so the shared description stays limited
    // to table, key, order and fields.
    Descricao.caption = QStringLiteral("Cadastro Historico ERP");
    Descricao.cadCons = QStringLiteral("TVornDCRELACHISTORICOCTB");
    Descricao.tipoForm = Nutilform::TnTipoForm::CadGrid;
    Descricao.menu.categoria = QStringLiteral("01 Cadastros");
    Descricao.menu.caption = QStringLiteral("Cadastro Historico ERP");
    Descricao.menu.indice = 0;
    SetVerificaSelecaoManual(QStringLiteral("CODIGOEMPRESA"));
}

void TVornDMRELACHISTORICOCTB::DepoisConfigurar(Nutilform::TnForm* form)
{
    TVornCadastroSemItemMenu::DepoisConfigurar(form);
    // The link joins fields of different names: the code chosen as CODIGOHISTCTB in the
    // consultation belongs to CODIGOHISTORICOORVANE here. It needs a form to attach to.
    if (form)
        form->CriarControleLink(QStringLiteral("CODIGOHISTORICOORVANE"), QStringLiteral("TVornDCHistoricoCtb"),
                                QStringLiteral("CODIGOHISTCTB"));
}

void TVornDMRELACHISTORICOCTB::nClientDataSetAfterInsert(TnClientDataSet* ds)
{
    // Values can be set only while the row is being edited, hence the switch to edit if the insert
    // state is already gone.
    if (ds->State() != dsInsert)
        ds->Edit();
    for (const char* nome : {"CodigoEmpresa", "CodigoEstab"}) {
        // Upper-casing turns the selection's name into the field's: "CodigoEmpresa" becomes
        // CODIGOEMPRESA.
        const QString n = QString::fromLatin1(nome);
        if (SelecaoAtual().Existe(n))
            TnSetValorManut(Campo(n.toUpper()), SelecaoAtual().Valor(n));
    }
    if (Form())
        Form()->Eventos().FocarCampo(QStringLiteral("CODIGOHISTORICOERP"));
}
