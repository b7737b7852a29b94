// Translation grid of a chart of accounts.
#include "core/plan/VornConfigurarIdiomaCriarDataSetTraducao_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/framework/NEstilo_U.h"

using namespace VornConfigIdioma;

// Rebuilds the grid's dataset for the current languages and answers that same dataset. The
// previous fields are dropped, the account fields and two fields per language are declared, and
// only then is the dataset created, since labels, visibility and styles are set on fields that
// must already exist. The languages cursor is walked once and its names are kept in a list for the
// labelling afterwards.
std::shared_ptr<ICriarDataSetTraducao> TnConfigurarIdiomaCriarDataSetTraducao::New(IConfigIdiomas& config)
{
    return std::make_shared<TnConfigurarIdiomaCriarDataSetTraducao>(config);
}

TnClientDataSet* TnConfigurarIdiomaCriarDataSetTraducao::Executar()
{
    // the grid keeps its dataset: the fields are made again on it
    TnClientDataSet& ds = *m_config.PegarDataSetTraducao();
    TnClientDataSet& idiomas = *m_config.PegarDataSetIdiomas();
    // The old handler is dropped and not put back here, so whoever needs one assigns it after this
    // step.
    ds.BeforePost = nullptr;
    // Closing is what drops the old fields, so a dataset that has fields but is closed is created
    // first, to have something to close.
    if (ds.FieldCount() > 0) {
        if (!ds.Active())
            ds.CreateDataSet();
        ds.MarcarCamposDinamicos();   // closing drops the previous fields
        ds.Close();
    }
    ds.FieldDefs().clear();
    ds.AddField(kAlterado, ftInteger);
    ds.AddField(m_config.CampoChave(), ftInteger);
    ds.AddField(m_config.CampoConta(), ftLargeint);
    ds.AddField(kTipoConta, ftInteger);
    ds.AddField(kClassifConta, ftString, 20);
    ds.AddField(kDescrConta, ftString, 70);
    ds.AddField(kDescrContaSep, ftString, 70);
    struct Coluna { int codigo; QString nome; };
    std::vector<Coluna> colunas;
    for (idiomas.First(); !idiomas.Eof(); idiomas.Next()) {
        const int codigo = idiomas.FieldByName(kCodigoIdioma)->AsInteger();
        colunas.push_back({codigo, idiomas.FieldByName(kDescrIdioma)->AsString()});
        // The 50 characters match the cut made when the text is saved.
        ds.AddField(CampoIdioma(codigo), ftString, 50);
        ds.AddField(CampoOriginal(codigo), ftString, 50);
    }
    ds.CreateDataSet();

    // Everything starts hidden and read-only; the lines below open just the account description
    // and the language cells, so keys and ORIGINAL twins stay out of sight.
    for (int i = 0; i < ds.FieldCount(); ++i) {
        TField* f = ds.Fields(i);
        f->Visible = false;
        f->ReadOnly = true;
    }
    TField* descr = ds.FieldByName(kDescrConta);
    descr->Visible = true;
    descr->DisplayLabel = QStringLiteral("Conta");
    descr->DisplayWidth = 70;
    for (const Coluna& c : colunas) {
        TField* f = ds.FieldByName(CampoIdioma(c.codigo));
        f->Visible = true;
        f->ReadOnly = false;
        f->DisplayLabel = c.nome;
        f->DisplayWidth = 50;
    }

    Nutilestilo::LimparEstilos(ds);
    Nutilestilo::SetCampoStyle(ds, kAlterado);
    Nutilestilo::AddEstiloValor(ds, QStringLiteral("1"), Nutilestilo::Estilo(false, Nutilestilo::RGB(0, 128, 0)));
    // the grid neither appends nor deletes rows, and its columns stay in place
    TnConfigGrid& grade = Nutilgrid::ConfigGrid(ds);
    for (TnOpcaoGrid o : {goAutoInsert, goPermitirFiltro, goPermiteDeletar, goExibirNavigator, goPermitirMoverColuna})
        grade.Set(o, false);
    grade.Set(goCriarColunasOcultas, true);
    // The load appends by plan and account number; this index is what orders the rows by
    // classification, then kind.
    ds.SetIndexFieldNames(kClassifConta + QLatin1Char(';') + kTipoConta);
    return &ds;
}
