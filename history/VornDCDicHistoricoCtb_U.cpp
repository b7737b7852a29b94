// List of the dictionary variables of descriptions, rebuilt on every open and refresh.
#include "history/VornDCDicHistoricoCtb_U.h"

#include "host/data/Nutildicionario_U.h"

// Shows the host's field dictionary as a dataset filled by code instead of by a query. The
// constructor detaches the provider and declares two columns; opening the dataset or refreshing it
// then leads to CarregarDicionarios, which empties the rows and appends the matching entries
// again.
TVornDCDicHistoricoCtb::TVornDCDicHistoricoCtb()
{
    // an in-memory list: no provider, no change log
    nClientDataSet->SetProvider(nullptr);
    Descricao.select = QStringLiteral("select DICIONARIO, DESCRICAODIC from NENHUMA");
    Descricao.chave = QStringLiteral("DICIONARIO");
    Descricao.caption = QStringLiteral("Dicionários para Históricos Contábeis");
    Descricao.tipoForm = Nutilform::TnTipoForm::ConGrid;
    Descricao.menu.categoria = QStringLiteral("Consultas");
    Descricao.menu.caption = QStringLiteral("Dicionários para Históricos Contábeis");
    Descricao.menu.controlaDireito = false;
    Descricao.campos = {
        TnCampoCadastro("DICIONARIO", ftString, 100, "Dicionário"),
        TnCampoCadastro("DESCRICAODIC", ftString, 500, "Descrição"),
    };
}

void TVornDCDicHistoricoCtb::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    TVornDCHistoricoBase::nClientDataSetAfterOpen(ds);
    CarregarDicionarios();
}

// A closed dataset is left alone, since the next open loads the list anyway.
void TVornDCDicHistoricoCtb::Refresh()
{
    if (nClientDataSet->Active())
        CarregarDicionarios();
}

void TVornDCDicHistoricoCtb::CarregarDicionarios()
{
    // A dataset event that led back here during a load would empty the rows already appended.
    if (m_carregando)
        return;
    m_carregando = true;
    TnClientDataSet* ds = nClientDataSet.get();
    ds->SetLogChanges(false);
    ds->EmptyDataSet();
    ds->DisableControls();
    try {
        for (const QString& nome : Nutildicionario::Nomes()) {
            if (!nome.startsWith(QLatin1String("DIC"), Qt::CaseInsensitive))
                continue;
            const auto d = Nutildicionario::Dicionario(nome);
            // A missing or blank caption falls back to the entry's name, so the description is not
            // left blank.
            const QString descricao = d && !d->Caption.trimmed().isEmpty() ? d->Caption : nome;
            ds->Append();
            ds->FieldByName(QStringLiteral("DICIONARIO"))->SetAsString(u'[' + (d ? d->Nome.trimmed() : nome) + u']');
            ds->FieldByName(QStringLiteral("DESCRICAODIC"))->SetAsString(descricao);
            ds->Post();
        }
        ds->First();
    } catch (...) {
        // Both exits must undo these two: with the flag still set, later loads would return at
        // once.
        ds->EnableControls();
        m_carregando = false;
        throw;
    }
    ds->EnableControls();
    m_carregando = false;
}
