// Consultation of standard entry descriptions.
#include "history/VornDCHistoricoCtb_U.h"

#include "history/VornDMHistoricoCtb_U.h"
#include "host/framework/NFrmConGridInativo_U.h"

// Builds the lookup from the register's description and hides inactive rows with a dataset filter,
// not a new query. The same field and value go to the consultation form, so both work on one rule.
TVornDCHistoricoCtb::TVornDCHistoricoCtb()
{
    Descricao = TVornDMHistoricoCtb::DescricaoHistorico();
    // Set again because the assignment above replaced the whole description, including the flag
    // from the base constructor.
    Descricao.consulta = true;
    Descricao.caption = QStringLiteral("Históricos Contábeis");
    Descricao.cadCons = QStringLiteral("VornDMHistoricoCtb");
    Descricao.tipoForm = Nutilform::TnTipoForm::ConGrid;
    Descricao.formConsulta = QStringLiteral("TnFrmConGridInativo");
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\00 Consultas\\13 Históricos Contábeis");
    Descricao.menu.caption = QStringLiteral("Históricos Contábeis");
    Descricao.menu.indice = 4;
    CaptionOrdem = QStringLiteral("Histórico");
}

void TVornDCHistoricoCtb::SetExibirInativos(bool exibir)
{
    m_exibirInativos = exibir;
    if (exibir) {
        nClientDataSet->SetFiltered(false);
        nClientDataSet->SetFilter(QString());
    } else {
        // The text is set before the filter is switched on, so no stale condition is applied.
        nClientDataSet->SetFilter(CampoInativo() + QStringLiteral(" <> ") + ValorInativo());
        nClientDataSet->SetFiltered(true);
    }
}

void TVornDCHistoricoCtb::ConfigurarFormConsulta(TnFrmConGrid* form)
{
    // Any other kind of form fails the cast and is left unchanged.
    if (auto* inativo = dynamic_cast<TnFrmConGridInativo*>(form))
        inativo->SetFiltroInativo(CampoInativo(), ValorInativo(), TipoFiltroInativo());
}

void TVornDCHistoricoCtb::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    TVornDCHistoricoBase::nClientDataSetAfterOpen(ds);
    CriarIndiceDescricao(QStringLiteral("DESCRHISTCTB"));
    ds->Last();
}
