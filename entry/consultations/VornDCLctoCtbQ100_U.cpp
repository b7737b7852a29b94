// Consultation of the Q100 data of journal entries.
#include "entry/consultations/VornDCLctoCtbQ100_U.h"

#include "entry/consultations/VornConsultaLctoCtb_U.h"

using VornConsultaLctoCtb::CampoConsulta;

// Lists the LCTOCTBQ100 rows in a grid, ordered by company and entry. The constructor gathers
// query, key, register, menu and fields in a local description, stores it in Descricao and turns
// on paging; AfterConstruction later switches off the change log. No selection is described, so
// neither company nor period is named as a limit.
TVornDCLctoCtbQ100::TVornDCLctoCtbQ100()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("LCTOCTBQ100");
    d.select = QStringLiteral(
        "Select t_t.CODIGOEMPRESA,t_t.CHAVELCTOCTB,t_t.CODIGOIMOVEL,t_t.CODIGOCONTABANCARIA,t_t.TIPODOCUMENTO,"
        "t_t.TIPOLANCAMENTO from LCTOCTBQ100 t_t ORDER BY T_T.CODIGOEMPRESA,T_T.CHAVELCTOCTB");
    // This is the key of the journal entry itself, so the consultation counts on at most one row
    // per entry.
    d.chave = QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CHAVELCTOCTB");
    d.caption = QStringLiteral("Lançamento Contábil - Registro Q100");
    d.cadCons = QStringLiteral("TVornDMLctoCtbQ100");
    d.consulta = true;
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.menu = VornConsultaLctoCtb::Menu(QStringLiteral("Consultas"), QStringLiteral("Lançamento Contábil - Registro Q100"));
    auto& c = d.campos;
    // The lookup goes by both key columns because an entry number repeats from one company to
    // another.
    const TLookupCadastro lcto{QStringLiteral("TVornDMLctoCtb"), QStringLiteral("TVornDCLctoCtb"),
                               QStringLiteral("CodigoEmpresa;ChaveLctoCtb"), QString(), QString()};
    // Hidden from the user but kept as a field, since the key and the entry lookup both name it.
    c.push_back(CampoConsulta("CODIGOEMPRESA", ftSmallint).Requerido().Oculto().Dicionario(QStringLiteral("CODIGOEMPRESA")));
    c.push_back(CampoConsulta("CHAVELCTOCTB", ftInteger).Requerido().Dicionario(QStringLiteral("CHAVELCTOCTB")).Lookup(lcto));
    c.push_back(CampoConsulta("CODIGOIMOVEL", ftInteger, 0, "Código do imóvel").Requerido().Dicionario(QStringLiteral("CODIGOIMOVEL")));
    // Not marked as required, unlike its neighbours: a row may come without a bank account.
    c.push_back(CampoConsulta("CODIGOCONTABANCARIA", ftLargeint, 0, "Conta Bancária").Dicionario(QStringLiteral("CODIGOCONTABANCARIA")));
    // Each item pairs a caption with the stored code, so a stored 3 stands for Recibo.
    c.push_back(CampoConsulta("TIPODOCUMENTO", ftSmallint, 0, "Tipo Documento").Requerido()
                    .Itens(QStringLiteral("Nota Fiscal=1;Fatura=2;Recibo=3;Contrato=4;Folha de Pagamento=5;Outros=6")));
    // These numeric codes are unrelated to the LN, LS and LF letters that the column of the same
    // name holds in LCTOCTB.
    c.push_back(CampoConsulta("TIPOLANCAMENTO", ftSmallint, 0, "Tipo Lançamento").Requerido()
                    .Itens(QStringLiteral("Receita da Atividade Rural=1;Despesas de custeio e investimentos=2;"
                                          "Despesas não dedutíveis=3;Produtos entregues no ano referente a adiantamentos "
                                          "de recursos financeiros=4;Adiantamentos recebidos por conta de vendas para "
                                          "entregas futuras=5;Saldo de prejuízo de períodos anteriores=6")));
    Descricao = d;
    nDataSetProvider.TamanhoPagina = TnDataSetProvider::PaginaPadrao;   // rows read as the grid scrolls
}

Nutilform::TnClassInfo TVornDCLctoCtbQ100::InfoClasse()
{
    return Nutilform::ClassInfoConsulta<TVornDCLctoCtbQ100>("TVornDCLctoCtbQ100");
}

void TVornDCLctoCtbQ100::AfterConstruction()
{
    TnDMClientDataSet::AfterConstruction();
    nClientDataSet->SetLogChanges(false);
}
