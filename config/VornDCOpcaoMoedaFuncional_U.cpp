// Functional-currency options of branches: consultation.
#include "config/VornDCOpcaoMoedaFuncional_U.h"

#include "config/VornDMOpcaoMoedaFuncional_U.h"

// Starts from the functional-currency register's description and turns it into a consultation
// grid. cadCons must hold the name under which that register's class is registered, or the two no
// longer match.
TVornDCOpcaoMoedaFuncional::TVornDCOpcaoMoedaFuncional()
{
    TnDescricaoCadastro d = TVornDMOpcaoMoedaFuncional::DescricaoOpcao();
    d.consulta = true;
    d.cadCons = QStringLiteral("TVornDMOpcaoMoedaFuncional");
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.menu.categoria = QStringLiteral("10 Configurações\\00 Consultas");
    d.menu.caption = QStringLiteral("Optante pela Moeda Funcional");
    d.menu.indice = 0;
    d.menu.controlaDireito = false;
    d.menu.pacote = QStringLiteral("Config");
    Descricao = d;
}
