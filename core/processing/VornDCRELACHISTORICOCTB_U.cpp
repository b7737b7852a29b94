// Consultation of the relations of ERP history codes with the standard entry descriptions.
#include "core/processing/VornDCRELACHISTORICOCTB_U.h"

#include "core/processing/VornDMRELACHISTORICOCTB_U.h"

// Derives a lookup grid from the description of the history relation register, adjusting key,
// order and menu on a local copy before storing it.
TVornDCRELACHISTORICOCTB::TVornDCRELACHISTORICOCTB()
{
    TnDescricaoCadastro d = TVornDMRELACHISTORICOCTB::DescricaoRelacHistorico();
    d.chave = QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOHISTORICOERP;CODIGOHISTORICOORVANE");
    // Appended with a leading comma, so the register's own order must not be empty; it becomes the
    // last sort column.
    d.ordem += QStringLiteral(", CODIGOHISTORICOORVANE");
    d.caption = QStringLiteral("Consulta");
    d.consulta = true;
    d.cadCons = QStringLiteral("TVornDMRELACHISTORICOCTB");
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.menu.categoria = QStringLiteral("01 Cadastros\\00 Consultas");
    d.menu.caption = QStringLiteral("Consulta");
    d.menu.indice = 10;
    Descricao = d;
    SetVerificaSelecaoManual(QStringLiteral("CODIGOEMPRESA"));
}
