// Consultation of the document service's journal entries.
#include "entry/consultations/VornDCLCTOCTBVek_U.h"

#include "entry/consultations/VornConsultaLctoCtb_U.h"

// Describes a read-only grid over the journal entries that carry an IDVEK. The constructor sets
// the query, key, menu and fields, then hooks up the composed history; AfterConstruction later
// adds the transaction index. The fields follow the columns of the query, so a column added to one
// belongs in the other too.
TVornDCLCTOCTBVek::TVornDCLCTOCTBVek()
{
    using namespace VornConsultaLctoCtb;
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("LCTOCTB");
    // HISTORICO is selected as a fixed word cast to 300 characters, which gives the column its
    // width; the text shown is composed at fetch time. The inner join leaves out entries whose
    // history code has no match in HISTORICOCTB.
    d.select = QStringLiteral(
        "Select t_t.CODIGOEMPRESA,t_t.CHAVELCTOCTB,t_t.TRANSCTB,t_t.DATALCTOCTB,t_t.CONTACTBDEB,t_t.CONTACTBCRED, "
        "t_t.CODIGOLOTECTB, t_t.VALORLCTOCTB,t_t.CODIGOESTAB,t_t.CODIGOHISTCTB,t_t.COMPLHIST, "
        "cast('Vazio' as varchar(300)) HISTORICO, t_t.TIPOLANCAMENTO, t_t.IDVEK, H.DESCRHISTCTB from LCTOCTB t_t "
        "join HISTORICOCTB H on H.CODIGOHISTCTB = t_t.CODIGOHISTCTB and t_t.IDVEK is not null "
        "ORDER BY t_t.CodigoEmpresa,t_t.ChaveLctoCtb");
    d.chave = QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB");
    d.selecao = QStringLiteral("CODIGOEMPRESA");
    d.ordem = QStringLiteral("CodigoEmpresa, ChaveLctoCtb");
    d.caption = QStringLiteral("Lançamentos Contábeis Vek");
    d.cadCons = QStringLiteral("TVornDMLctoCtb");
    d.consulta = true;
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.menu = Menu(QStringLiteral("02 Movimentos\\00 Consultas"), QStringLiteral("Lançamentos Contábeis Vek"));
    // Each pair gives the caption shown and the two-letter code stored in TIPOLANCAMENTO.
    const QString tipos = QStringLiteral("Normal=LN;Societário=LS;Fiscal=LF");
    d.campos = CamposLctoCtb({"CODIGOEMPRESA", "CHAVELCTOCTB", "TRANSCTB", "DATALCTOCTB", "CONTACTBDEB", "CONTACTBCRED",
                              "CODIGOLOTECTB", "VALORLCTOCTB", "CODIGOESTAB", "CODIGOHISTCTB", "COMPLHIST", "HISTORICO",
                              "TIPOLANCAMENTO"},
                             tipos);
    // Not one of the shared fields, and CamposLctoCtb would have made it a string, so it is added
    // here with its integer type.
    d.campos.push_back(CampoConsulta("IDVEK", ftInteger, 0, "IdVek"));
    // Hidden, since the grid shows this text as part of HISTORICO, which is composed from it.
    d.campos.push_back(CampoConsulta("DESCRHISTCTB", ftString, 100, "Descrição").Oculto());
    Descricao = d;
    nDataSetProvider.TamanhoPagina = TnDataSetProvider::PaginaPadrao;   // rows read as the grid scrolls
    ComporHistoricoNaBusca(nSQLDataSet, QStringLiteral("DESCRHISTCTB"));
}

Nutilform::TnClassInfo TVornDCLCTOCTBVek::InfoClasse()
{
    return Nutilform::ClassInfoConsulta<TVornDCLCTOCTBVek>("TVornDCLCTOCTBVek");
}

void TVornDCLCTOCTBVek::AfterConstruction()
{
    // The inherited step runs first, so the change log setting and the index are applied to the
    // client dataset after it.
    TnDMClientDataSet::AfterConstruction();
    VornConsultaLctoCtb::IndexarPorTransacao(*nClientDataSet);
}
