// Register of the translations of single terms.
#include "costcentre/VornDMIdiomaOrtografia_U.h"

#include "costcentre/VornDMIdioma_U.h"
#include "host/product/NTradutorTermo_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/product/NUtilIdiomaOrtografia_U.h"

TnDescricaoCadastro TVornDMIdiomaOrtografia::DescricaoIdiomaOrtografia()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("IDIOMAORTOGRAFIA");
    d.chave = QStringLiteral("CODIGOIDIOMA;TERMOORIGINAL");
    d.ordem = QStringLiteral("CODIGOIDIOMA, TERMOORIGINAL");
    d.caption = QStringLiteral("Sintaxes Ortográficas");
    d.campos = {
        TVornDMIdioma::CampoIdioma(QStringLiteral("Código Idioma"), QStringLiteral("Informe o código do Idioma")),
        TnCampoCadastro("TERMOORIGINAL", ftString, 70, QStringLiteral("Termo Original")).Requerido()
            .Hint(QStringLiteral("Informe o termo original, ou seja, o termo em português a ser traduzido.")),
        TnCampoCadastro("TERMOTRADUZIDO", ftString, 70, QStringLiteral("Termo Traduzido")).Requerido()
            .Hint(QStringLiteral("Informe a tradução do termo original para o idioma selecionado")),
    };
    return d;
}

TVornDMIdiomaOrtografia::TVornDMIdiomaOrtografia()
{
    Descricao = DescricaoIdiomaOrtografia();
    Descricao.cadCons = QStringLiteral("TVornDCIdiomaOrtografia");
    Menus = {{QStringLiteral("01 Cadastros\\25 Idiomas"), QStringLiteral("Sintaxes Ortográficas"), 20}};
}

void TVornDMIdiomaOrtografia::DepoisConfigurar(Nutilform::TnForm* form)
{
    TVornCadastroCentroCusto::DepoisConfigurar(form);
    if (form && !Nutil::EhCloud())
        Nutilform::CriarToolButtonAcao(form, QStringLiteral("actTraduzirTermoOriginal"),
                                       QStringLiteral("Traduzir Termo Original"),
                                       QStringLiteral("Clique aqui para traduzir o termo original"),
                                       QStringLiteral("Shift+Ctrl+T"), 285, [this](TnAction&) { actTraduzirTermoOriginal(); });
}

void TVornDMIdiomaOrtografia::actTraduzirTermoOriginal()
{
    TnClientDataSet& ds = *nClientDataSet;
    if (!ds.Active())
        return;
    const QString traducao = Ntradutortermo::Traduzir(Campo(QStringLiteral("TERMOORIGINAL"))->AsString());
    if (traducao.isEmpty())
        return;
    if (ds.State() != dsEdit && ds.State() != dsInsert)
        ds.Edit();
    Campo(QStringLiteral("TERMOTRADUZIDO"))->SetAsString(traducao);
}

void TVornDMIdiomaOrtografia::nDataSetProviderAfterApplyUpdates(TnDataSetProvider* sender)
{
    TVornCadastroCentroCusto::nDataSetProviderAfterApplyUpdates(sender);
    Nutilidiomaortografia::UtilIdiomaOrtografia().Refresh();
}
