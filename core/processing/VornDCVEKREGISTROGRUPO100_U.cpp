// Consultation of the records of the document service's group-100 files.
#include "core/processing/VornDCVEKREGISTROGRUPO100_U.h"

#include "core/processing/VornDMVEKREGISTROGRUPO100_U.h"

TVornDCVEKREGISTROGRUPO100::TVornDCVEKREGISTROGRUPO100()
{
    TnDescricaoCadastro d = TVornDMVEKREGISTROGRUPO100::DescricaoRegistro();
    d.consulta = true;
    d.cadCons = QStringLiteral("TVornDMVEKREGISTROGRUPO100");
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    Descricao = d;
}
