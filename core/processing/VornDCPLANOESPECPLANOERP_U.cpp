// Consultation of the relations of ERP accounts with the company chart.
#include "core/processing/VornDCPLANOESPECPLANOERP_U.h"

#include "core/processing/VornDMPLANOESPECPLANOERP_U.h"

TVornDCPLANOESPECPLANOERP::TVornDCPLANOESPECPLANOERP()
{
    TnDescricaoCadastro d = TVornDMPLANOESPECPLANOERP::DescricaoPlanoERP();
    d.consulta = true;
    d.cadCons = QStringLiteral("TVornDMPLANOESPECPLANOERP");
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    Descricao = d;
    SetVerificaSelecaoManual(QStringLiteral("CODIGOEMPRESA"));
}
