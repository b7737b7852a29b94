// The kinds of digital bookkeeping, rebuilt on every open and refresh.
#include "entry/consultations/VornDCOpcaoSpedCtbTipoEscrituracao_U.h"

#include "entry/consultations/VornConsultaLctoCtb_U.h"

using VornConsultaLctoCtb::CampoConsulta;

// Serves a fixed list of two bookkeeping types from memory. The constructor detaches the provider
// and describes the two fields, and CarregarTipos writes the rows. It runs after each open and on
// a refresh of an open dataset, emptying the list before filling it.
TVornDCOpcaoSpedCtbTipoEscrituracao::TVornDCOpcaoSpedCtbTipoEscrituracao()
{
    // an in-memory list: no provider, no change log
    nClientDataSet->SetProvider(nullptr);
    nClientDataSet->SetLogChanges(false);
    // With the provider detached, the rows come from CarregarTipos and not from this query; its
    // column names match the fields below.
    Descricao.select = QStringLiteral("select CODIGOTIPOESCRITURACAO, DESCRICAOTIPOESCRITURACAO from NENHUMA");
    Descricao.chave = QStringLiteral("CODIGOTIPOESCRITURACAO");
    Descricao.caption = QStringLiteral("Optante pelo SPED - Tipo de Escrituração");
    Descricao.consulta = true;
    Descricao.tipoForm = Nutilform::TnTipoForm::ConGrid;
    Descricao.menu = VornConsultaLctoCtb::Menu(QStringLiteral("10 Configurações\\00 Consultas"),
                                               QStringLiteral("Optante pelo SPED - Tipo de Escrituração"));
    // The description size of 15 is exactly the length of "Descentralizada"; a longer text needs a
    // larger size.
    Descricao.campos = {CampoConsulta("CODIGOTIPOESCRITURACAO", ftSmallint, 0, "Tipo Escrituração"),
                        CampoConsulta("DESCRICAOTIPOESCRITURACAO", ftString, 15, "Descrição")};
}

Nutilform::TnClassInfo TVornDCOpcaoSpedCtbTipoEscrituracao::InfoClasse()
{
    return Nutilform::ClassInfoConsulta<TVornDCOpcaoSpedCtbTipoEscrituracao>("TVornDCOpcaoSpedCtbTipoEscrituracao");
}

void TVornDCOpcaoSpedCtbTipoEscrituracao::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterOpen(ds);
    CarregarTipos();
}

// Does not call the base refresh. A closed dataset is left alone, as the next open fills it.
void TVornDCOpcaoSpedCtbTipoEscrituracao::Refresh()
{
    if (nClientDataSet->Active())
        CarregarTipos();
}

void TVornDCOpcaoSpedCtbTipoEscrituracao::CarregarTipos()
{
    TnClientDataSet* ds = nClientDataSet.get();
    ds->SetLogChanges(false);
    // Without this, each refresh would add the two rows again.
    ds->EmptyDataSet();
    // Keeps bound controls from following each appended row; both ways out below must enable them
    // again.
    ds->DisableControls();
    try {
        for (const auto& [codigo, descricao] : {std::pair{1, "Centralizada"}, std::pair{2, "Descentralizada"}}) {
            ds->Append();
            ds->FieldByName(QStringLiteral("CODIGOTIPOESCRITURACAO"))->SetAsInteger(codigo);
            ds->FieldByName(QStringLiteral("DESCRICAOTIPOESCRITURACAO"))->SetAsString(QString::fromLatin1(descricao));
            ds->Post();
        }
        // Appending leaves the cursor on the last row, so it is moved back to the start.
        ds->First();
    } catch (...) {
        // Without this a failed append would leave the controls disabled. The error then goes on
        // to the caller.
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
}
