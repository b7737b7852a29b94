// IFRS option of companies: consultation.
#include "config/VornDCOpcaoIFRS_U.h"

#include "config/VornDMOpcaoIFRS_U.h"

// Takes the IFRS option register's description as it stands and overrides the consultation
// settings and the menu entry, so a field added to the register also shows up in this grid.
TVornDCOpcaoIFRS::TVornDCOpcaoIFRS()
{
    TnDescricaoCadastro d = TVornDMOpcaoIFRS::DescricaoOpcao();
    d.consulta = true;
    d.cadCons = QStringLiteral("TVornDMOpcaoIFRS");
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.menu.categoria = QStringLiteral("10 Configurações\\00 Consultas");
    d.menu.caption = QStringLiteral("Optante pelo IFRS");
    d.menu.indice = 0;
    d.menu.controlaDireito = false;
    d.menu.pacote = QStringLiteral("Config");
    Descricao = d;
}
