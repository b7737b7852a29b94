// Closing configurations of companies: consultation.
#include "config/VornDCCfgZeramentoCtb_U.h"

#include "config/VornDMCfgZeramentoCtb_U.h"

// Builds the consultation grid from the closing register's own description, so captions and field
// rules are kept in one place. The changes are made on a local copy before it becomes Descricao.
TVornDCCfgZeramentoCtb::TVornDCCfgZeramentoCtb()
{
    TnDescricaoCadastro d = TVornDMCfgZeramentoCtb::DescricaoZeramento();
    const QStringList colunas{QStringLiteral("CODIGOEMPRESA"), QStringLiteral("TIPOLCTOCTB"), QStringLiteral("CONTACTBCONPART"), QStringLiteral("CODIGOHISTCTBCONPART"), QStringLiteral("COMPLHISTCONPART"), QStringLiteral("CODIGOHISTCTBCONREST"), QStringLiteral("COMPLHISTCONREST"), QStringLiteral("GERALCTOAUTO")};
    // Columns keep the register's order, not that of this list, and a listed name that the
    // register lacks is simply ignored.
    std::erase_if(d.campos, [&](const TnCampoCadastro& c) { return !colunas.contains(c.nome); });
    d.consulta = true;
    d.cadCons = QStringLiteral("TVornDMCfgZeramentoCtb");
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.menu.categoria = QStringLiteral("05 Utilitários\\105 Zeramento\\00 Consultas");
    d.menu.caption = QStringLiteral("Configuração dos Zeramentos Contábeis");
    d.menu.indice = 1;
    d.menu.controlaDireito = false;
    d.menu.pacote = QStringLiteral("Config");
    Descricao = d;
}
