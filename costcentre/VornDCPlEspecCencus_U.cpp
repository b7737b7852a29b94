// Consultation of the group accounts with managerial distribution.
#include "costcentre/VornDCPlEspecCencus_U.h"

#include "costcentre/VornDMPlEspecCenCus_U.h"

TVornDCPlEspecCencus::TVornDCPlEspecCencus()
{
    Descricao = TVornDMPlEspecCenCus::DescricaoPlEspecCenCus();
    Descricao.consulta = true;
    Descricao.cadCons = QStringLiteral("TVornDMPlEspecCenCus");
    Descricao.tipoForm = Nutilform::TnTipoForm::ConGrid;
    Menus = {{QStringLiteral("01 Cadastros\\07 Centro de Custos\\00 Consultas"),
              QStringLiteral("Contas Específicas com Distribuição Gerencial"), 30, -1, false, false, false}};
}
