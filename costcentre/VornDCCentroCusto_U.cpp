// Lookup of cost centres.
#include "costcentre/VornDCCentroCusto_U.h"

#include "costcentre/VornFCCentroCusto_U.h"
#include "host/classificacao/Nutilmascara_U.h"

TVornDCCentroCusto::TVornDCCentroCusto()
{
    Descricao.tabela = QStringLiteral("CENTROCUSTO");
    Descricao.chave = QStringLiteral("CODIGOEMPRESA;CODIGOCENTROCUSTO");
    Descricao.ordem = QStringLiteral("CODIGOEMPRESA, CODIGOCENTROCUSTO");
    Descricao.caption = QStringLiteral("Centro de Custos");
    Descricao.consulta = true;
    Descricao.cadCons = QStringLiteral("TVornDMCentroCusto");
    Descricao.tipoForm = Nutilform::TnTipoForm::ConGrid;
    Descricao.select = SelectLookup();
    Descricao.campos = CamposLookup();
    SetFormConsulta<TVornFCCentroCusto>(Descricao, QStringLiteral("TVornFCCentroCusto"));
    const QString consultas = QStringLiteral("Centro de Custos");
    Menus = {
        {QStringLiteral("01 Cadastros\\07 Centro de Custos\\00 Consultas"), consultas, 1, -1, false, false, false},
        {QStringLiteral("01 Cadastros\\25 Custos e Produtividade\\00 Consultas"), consultas, 60, -1, false, false},
        {QStringLiteral("01 Cadastros\\00 Consultas"), consultas, 0, -1, false, false},
        {QStringLiteral("01 Cadastros\\07 Tabelas Contábeis\\00 Consultas\\00 Contabilidade"), consultas, 10, -1, false,
         false},
        {QStringLiteral("05 Utilitários\\121 Produtos e Serviços"), QStringLiteral("Manutenção Conta Contábil"), 15, -1,
         false, false, false},
    };
}

QString TVornDCCentroCusto::TextoLookup(const QString& classificacao, int tipo, const QString& descricao)
{
    return Nutil::DescrContaLookup(classificacao, tipo, descricao);
}

QString TVornDCCentroCusto::SelectLookup()
{
    return QStringLiteral(
        "select t_t.CODIGOEMPRESA, t_t.CODIGOCENTROCUSTO, t_t.TIPOCENTROCUSTO, t_t.CLASSIFCENTROCUSTO, "
        "substr(t_t.CLASSIFCENTROCUSTO || '  ' || (case when t_t.TIPOCENTROCUSTO = 1 then ' ' else '.' end) || '  ' "
        "|| t_t.DESCRCENTROCUSTO, 1, 90) as DESCRCENTROCUSTO from CENTROCUSTO t_t");
}

std::vector<TnCampoCadastro> TVornDCCentroCusto::CamposLookup()
{
    return {
        TnCampoCadastro("CODIGOEMPRESA", ftSmallint, 0, "Empresa"),
        TnCampoCadastro("CODIGOCENTROCUSTO", ftLargeint, 0, "Código").Dicionario("CODIGOCENTROCUSTO"),
        TnCampoCadastro("TIPOCENTROCUSTO", ftSmallint, 0, "S/A"),
        TnCampoCadastro("CLASSIFCENTROCUSTO", ftString, 30, QStringLiteral("Classificação")).Oculto(),
        TnCampoCadastro("DESCRCENTROCUSTO", ftString, Nutil::TamanhoDescrContaLookup,
                        QStringLiteral("Classificação / Descrição")),
    };
}

void TVornDCCentroCusto::ConfigurarExibicao(TnClientDataSet* ds)
{
    ds->FieldByName(QStringLiteral("TIPOCENTROCUSTO"))->OnGetText = [](TField* f, QString& texto, bool exibir) {
        if (exibir)
            texto = f->AsInteger() == 1 ? QStringLiteral("S") : QString();
    };
    // read through the field's own dataset: consultation forms show it on their cursors
    ds->FieldByName(QStringLiteral("DESCRCENTROCUSTO"))->OnGetText = [](TField* f, QString& texto, bool exibir) {
        if (exibir && f->DataSet()->FieldByName(QStringLiteral("TIPOCENTROCUSTO"))->AsInteger() == 2)
            texto = f->AsString().replace(QStringLiteral("  .  "), QStringLiteral("     "));
    };
}

void TVornDCCentroCusto::nClientDataSetAfterOpen(TnClientDataSet* ds) { ConfigurarExibicao(ds); }
