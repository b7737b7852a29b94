// Consultation of the automatic apportionment rules.
#include "costcentre/VornDCRatCentroCusto_U.h"

#include "costcentre/VornDMRatCentroCusto_U.h"

TVornDCRatCentroCusto::TVornDCRatCentroCusto()
{
    Descricao = TVornDMRatCentroCusto::DescricaoRatCentroCusto();
    Descricao.consulta = true;
    Descricao.cadCons = QStringLiteral("TVornDMRatCentroCusto");
    Descricao.tipoForm = Nutilform::TnTipoForm::ConGrid;
    Descricao.relatorios.clear();
    Menus = {{QStringLiteral("01 Cadastros\\07 Centro de Custos\\00 Consultas"),
              QStringLiteral("Contas Específicas com Distribuição Gerencial Automática"), 31, -1, false, false, false}};
}
