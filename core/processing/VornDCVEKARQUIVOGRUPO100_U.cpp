// Consultation of the document service's group-100 files.
#include "core/processing/VornDCVEKARQUIVOGRUPO100_U.h"

#include "core/processing/VornDMVEKARQUIVOGRUPO100_U.h"

// Starts from the register's own description, so columns and key stay defined once, and changes
// only what makes it a grid consultation.
TVornDCVEKARQUIVOGRUPO100::TVornDCVEKARQUIVOGRUPO100()
{
    TnDescricaoCadastro d = TVornDMVEKARQUIVOGRUPO100::DescricaoArquivo();
    d.consulta = true;
    d.cadCons = QStringLiteral("TVornDMVEKARQUIVOGRUPO100");
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    Descricao = d;
}
