// Fiscal-year status of IFRS adopters: consultation.
#include "config/VornDCSTatusExercSocialCTB_U.h"

#include "config/VornDMSTatusExercSocialCTB_U.h"

// Derives the consultation grid from the fiscal-year status register, whose fields are taken over
// unchanged. The edits touch a local copy, so the description the register builds for itself is
// not affected.
TVornDCSTatusExercSocialCTB::TVornDCSTatusExercSocialCTB()
{
    TnDescricaoCadastro d = TVornDMSTatusExercSocialCTB::DescricaoStatus();
    d.consulta = true;
    d.cadCons = QStringLiteral("TVornDMSTatusExercSocialCTB");
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.menu.categoria = QStringLiteral("10 Configurações\\00 Consultas");
    d.menu.caption = QStringLiteral("Status do Exercício Social");
    d.menu.indice = 5;
    d.menu.controlaDireito = false;
    d.menu.pacote = QStringLiteral("Config");
    Descricao = d;
}
