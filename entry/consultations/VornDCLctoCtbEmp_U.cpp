// Consultation of a company's journal entries.
#include "entry/consultations/VornDCLctoCtbEmp_U.h"

#include "entry/consultations/VornConsultaLctoCtb_U.h"

// Describes the grid consultation of LCTOCTB entries joined to their standard history, bounded by
// company alone. The constructor fills a local description, stores it in Descricao, then sets the
// page size and hooks the composing of HISTORICO onto nSQLDataSet. AfterConstruction runs the base
// step before it indexes nClientDataSet.
TVornDCLctoCtbEmp::TVornDCLctoCtbEmp()
{
    using namespace VornConsultaLctoCtb;
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("LCTOCTB");
    // The inner join leaves out entries whose history code is null or has no row in HISTORICOCTB.
    // 'Vazio' only holds the place of the 300-character text composed as rows are fetched.
    d.select = QStringLiteral(
        "Select t_t.CODIGOEMPRESA,t_t.CHAVELCTOCTB,t_t.TRANSCTB,t_t.DATALCTOCTB,t_t.CONTACTBDEB,t_t.CONTACTBCRED, "
        "t_t.CODIGOLOTECTB, t_t.VALORLCTOCTB,t_t.CODIGOESTAB,t_t.CODIGOHISTCTB,t_t.COMPLHIST, "
        "cast('Vazio' as varchar(300)) HISTORICO, H.DESCRHISTCTB DESCRICAO, t_t.TIPOLANCAMENTO from LCTOCTB t_t "
        "join HISTORICOCTB H on H.CODIGOHISTCTB = t_t.CODIGOHISTCTB ORDER BY t_t.CodigoEmpresa,t_t.ChaveLctoCtb");
    d.chave = QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB");
    // With no date bounds named here, an entry of 31/12/2025 is listed even when the current
    // period is 2026.
    d.selecao = QStringLiteral("CodigoEmpresa");
    d.ordem = QStringLiteral("CodigoEmpresa, ChaveLctoCtb");
    d.caption = QStringLiteral("Lançamentos Contábeis Empresa");
    d.cadCons = QStringLiteral("TVornDMLctoCtb");
    d.consulta = true;
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.menu = Menu(QStringLiteral("02 Movimentos\\00 Consultas"), QStringLiteral("Lançamentos Contábeis Empresa"));
    const QString tipos = QStringLiteral("Normal=LN;Societário=LS;Fiscal=LF");
    d.campos = CamposLctoCtb({"CODIGOEMPRESA", "CHAVELCTOCTB", "TRANSCTB", "DATALCTOCTB", "CONTACTBDEB", "CONTACTBCRED",
                              "CODIGOLOTECTB", "VALORLCTOCTB", "CODIGOESTAB", "CODIGOHISTCTB", "COMPLHIST", "HISTORICO"},
                             tipos);
    // DESCRICAO is the alias the select gives to H.DESCRHISTCTB; this field, the alias and the
    // name passed to ComporHistoricoNaBusca must stay equal.
    d.campos.push_back(CampoConsulta("DESCRICAO", ftString, 100, "Descrição"));
    d.campos.push_back(CampoLctoCtb(QStringLiteral("TIPOLANCAMENTO"), tipos));
    Descricao = d;
    nDataSetProvider.TamanhoPagina = TnDataSetProvider::PaginaPadrao;   // rows read as the grid scrolls
    // the history column carries the entry's composed history, as in the entries' consultation
    ComporHistoricoNaBusca(nSQLDataSet, QStringLiteral("DESCRICAO"));
}

Nutilform::TnClassInfo TVornDCLctoCtbEmp::InfoClasse()
{
    return Nutilform::ClassInfoConsulta<TVornDCLctoCtbEmp>("TVornDCLctoCtbEmp");
}

void TVornDCLctoCtbEmp::AfterConstruction()
{
    TnDMClientDataSet::AfterConstruction();
    VornConsultaLctoCtb::IndexarPorTransacao(*nClientDataSet);
}
