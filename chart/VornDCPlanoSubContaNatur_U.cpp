// Lookup of the natures of a correlated subaccount.
#include "chart/VornDCPlanoSubContaNatur_U.h"

#include "chart/VornAcoesOcultas_U.h"

// Describes the PLANOSUBCONTANATUR consultation, keyed and ordered by NATUREZA, and offers it in
// three places of the menu.
TVornDCPlanoSubContaNatur::TVornDCPlanoSubContaNatur()
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("PLANOSUBCONTANATUR");
    d.chave = QStringLiteral("NATUREZA");
    d.ordem = QStringLiteral("NATUREZA");
    d.caption = QStringLiteral("Natureza Subcontas Correlatas");
    d.consulta = true;
    d.campos = {
        TnCampoCadastro(QStringLiteral("NATUREZA"), ftFixedChar, 2, QStringLiteral(" Natureza")),
        TnCampoCadastro(QStringLiteral("DESCRICAO"), ftString, 100, QStringLiteral("Descrição")),
    };
}

void TVornDCPlanoSubContaNatur::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    const int desde = lista.Count();
    TnMenuClasse m;
    m.caption = QStringLiteral("Natureza Subcontas Correlatas");
    // One menu object serves the three entries and only its category changes, so they share
    // caption and handler. The categories hold accented letters and need fromUtf8. As desde was
    // taken before the loop, Ocultar covers all three.
    for (const char* categoria : {"01 Cadastros\\02 Plano de Contas Específico\\00 Consultas",
                                  "01 Cadastros\\07 Tabelas Contábeis\\00 Consultas",
                                  "01 Cadastros\\06 Plano de Contas\\00 Consultas"}) {
        m.categoria = QString::fromUtf8(categoria);
        GerarActionMenu(lista, m, onExecute);
    }
    VornAcoesOcultas::Ocultar(lista, desde);
}
