// Consultation of managerial entries.
#include "entry/consultations/VornDCLctoGer_U.h"

#include "entry/consultations/VornConsultaLctoCtb_U.h"

using VornConsultaLctoCtb::CampoConsulta;

// Lists the LCTOGER rows, which split journal entries by nature and cost centre, for a company and
// period. The constructor describes query, key, selection and fields, stores them in Descricao and
// turns on paging. AfterConstruction adds an order by cost centre, and the change log is switched
// off both there and after each open.
TVornDCLctoGer::TVornDCLctoGer()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("LCTOGER");
    // Nature sorts by its stored number, so within an entry the credit lines (-1) come before the
    // debit lines (1).
    d.select = QStringLiteral(
        "Select t_t.CODIGOEMPRESA,t_t.CHAVELCTOCTB,t_t.CODIGOCENTROCUSTO,t_t.NATURLCTOCTB,t_t.CONTACTB,t_t.DATALCTOCTB,"
        "t_t.VALORLCTOGER,t_t.VALORLCTOGERMOEDA,t_t.ORIGEMDADO from LCTOGER t_t "
        "ORDER BY t_t.CODIGOEMPRESA,t_t.CHAVELCTOCTB,t_t.NATURLCTOCTB,t_t.CODIGOCENTROCUSTO");
    // Company and entry are not enough to identify a row: an entry may have a debit and a credit
    // line for the same cost centre, and several centres on each side.
    d.chave = QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB;NATURLCTOCTB;CODIGOCENTROCUSTO");
    d.selecao = QStringLiteral("CodigoEmpresa;DataLctoCtb_MAIORIGUAL;DataLctoCtb_MENORIGUAL");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO");
    d.caption = QStringLiteral("Lançamentos Gerenciais");
    d.cadCons = QStringLiteral("TVornDMLctoGer");
    d.consulta = true;
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.menu = VornConsultaLctoCtb::Menu(QStringLiteral("02 Movimentos\\00 Consultas"), QStringLiteral("Lançamentos Gerenciais"));
    auto& c = d.campos;
    c.push_back(CampoConsulta("CODIGOEMPRESA", ftSmallint).Requerido().Oculto().Dicionario(QStringLiteral("CODIGOEMPRESA")));
    c.push_back(CampoConsulta("CHAVELCTOCTB", ftInteger).Requerido().Dicionario(QStringLiteral("CHAVELCTOCTB")));
    c.push_back(CampoConsulta("CODIGOCENTROCUSTO", ftLargeint, 0, "Centro de Custo").Requerido()
                    .Dicionario(QStringLiteral("CODIGOCENTROCUSTO")));
    // The stored value is a sign, 1 for debit and -1 for credit, and not a running code.
    c.push_back(CampoConsulta("NATURLCTOCTB", ftSmallint, 0, "Natureza").Requerido().Oculto()
                    .Itens(QStringLiteral("Débito=1;Crédito=-1")));
    c.push_back(CampoConsulta("CONTACTB", ftLargeint).Requerido().Oculto().Dicionario(QStringLiteral("CONTACTB")));
    c.push_back(CampoConsulta("DATALCTOCTB", ftDate, 0, "Data").Requerido().Oculto());
    // For this decimal type the size 2 is the number of decimals; with a precision of 18 that
    // leaves 16 digits before the point.
    c.push_back(CampoConsulta("VALORLCTOGER", ftFMTBcd, 2, "Valor R$").Precisao(18).Requerido().Formato(QStringLiteral("#,##0.00")));
    // Not required, so a row may come without this value, unlike VALORLCTOGER.
    c.push_back(CampoConsulta("VALORLCTOGERMOEDA", ftFMTBcd, 2, "Valor").Precisao(18).Dicionario(QStringLiteral("DICVALOR")));
    c.push_back(CampoConsulta("ORIGEMDADO", ftSmallint).Requerido().Itens(QStringLiteral("Automático=1;Digitado=2;Importado=3")));
    Descricao = d;
    nDataSetProvider.TamanhoPagina = TnDataSetProvider::PaginaPadrao;   // rows read as the grid scrolls
}

Nutilform::TnClassInfo TVornDCLctoGer::InfoClasse()
{
    return Nutilform::ClassInfoConsulta<TVornDCLctoGer>("TVornDCLctoGer");
}

void TVornDCLctoGer::AfterConstruction()
{
    TnDMClientDataSet::AfterConstruction();
    nClientDataSet->SetLogChanges(false);
    nClientDataSet->AddIndex(QStringLiteral("Centro de Custo"), QStringLiteral("CodigoCentroCusto"));
}

void TVornDCLctoGer::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterOpen(ds);
    // Repeated after each open, so the setting holds for the rows just loaded.
    ds->SetLogChanges(false);
}
