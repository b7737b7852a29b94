// Consultation of the digital-bookkeeping option.
#include "entry/consultations/VornDCOpcaoSpedCtbData_U.h"

#include "entry/consultations/VornConsultaLctoCtb_U.h"

using VornConsultaLctoCtb::CampoConsulta;

// Lists the digital bookkeeping options by company, date and type. The constructor stores the
// description in Descricao without a selection or a page size, so options of companies other than
// the current one are listed too. AfterConstruction runs the base step and then turns off the
// change log.
TVornDCOpcaoSpedCtbData::TVornDCOpcaoSpedCtbData()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("OPCAOSPEDCTB");
    d.select = QStringLiteral(
        "Select t_t.CodigoEmpresa,t_t.DataOpcao,t_t.TipoEscrituracao from OPCAOSPEDCTB t_t "
        "ORDER BY t_t.CodigoEmpresa,t_t.DataOpcao,t_t.TipoEscrituracao");
    // The date belongs to the key, so a company can hold several options over time.
    d.chave = QStringLiteral("CODIGOEMPRESA;DATAOPCAO;TIPOESCRITURACAO");
    d.ordem = QStringLiteral("CodigoEmpresa, DataOpcao, TipoEscrituracao");
    d.caption = QStringLiteral("Optante pelo SPED");
    // its register (TVornDMOpcaoSpedCtb) belongs to the statutory books and is named once it exists
    d.consulta = true;
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.menu = VornConsultaLctoCtb::Menu(QStringLiteral("10 Configurações\\00 Consultas"), QStringLiteral("Optante pelo SPED"));
    auto& c = d.campos;
    // Left visible, since rows of several companies share the list and this column tells them
    // apart.
    c.push_back(CampoConsulta("CODIGOEMPRESA", ftSmallint).Requerido().Dicionario(QStringLiteral("CODIGOEMPRESA")));
    c.push_back(CampoConsulta("DATAOPCAO", ftDate, 0, "Data Opção").Requerido());
    // The codes must match the ones CarregarTipos writes in the consultation of bookkeeping types:
    // 1 centralized, 2 decentralized.
    c.push_back(CampoConsulta("TIPOESCRITURACAO", ftSmallint, 0, "Tipo da Escrituração").Requerido()
                    .Dicionario(QStringLiteral("CODIGOTIPOESCRITURACAO"))
                    .Itens(QStringLiteral("Centralizada=1;Descentralizada=2")));
    Descricao = d;
}

Nutilform::TnClassInfo TVornDCOpcaoSpedCtbData::InfoClasse()
{
    return Nutilform::ClassInfoConsulta<TVornDCOpcaoSpedCtbData>("TVornDCOpcaoSpedCtbData");
}

void TVornDCOpcaoSpedCtbData::AfterConstruction()
{
    TnDMClientDataSet::AfterConstruction();
    nClientDataSet->SetLogChanges(false);
}
