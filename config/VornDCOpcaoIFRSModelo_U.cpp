// IFRS adoption-model periods: consultation.
#include "config/VornDCOpcaoIFRSModelo_U.h"

#include "config/VornDMOpcaoIFRSModelo_U.h"

// Reuses the model register's description with all its fields and changes only what makes it a
// grid: the consultation flag, the form type, the menu entry and the register named in cadCons.
TVornDCOpcaoIFRSModelo::TVornDCOpcaoIFRSModelo()
{
    TnDescricaoCadastro d = TVornDMOpcaoIFRSModelo::DescricaoModelo();
    d.consulta = true;
    d.cadCons = QStringLiteral("TVornDMOpcaoIFRSModelo");
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.menu.categoria = QStringLiteral("10 Configurações\\00 Consultas");
    d.menu.caption = QStringLiteral("Modelo Adoção IFRS");
    d.menu.indice = 1;
    d.menu.controlaDireito = false;
    d.menu.pacote = QStringLiteral("Config");
    Descricao = d;
}
