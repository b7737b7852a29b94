// Consolidated balance sheet of a company group: the result form.
#include "workarea/VornFMGrupoEmpresaConsultaBalanco_U.h"

#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/framework/NDMcxStyles_U.h"

namespace {
// Splits the balance sheet into an asset and a liability half by field name. The model is read at
// the start of each run, and both the band set-up of a tab and the cell styling follow it. These
// two texts are at once band names, captions and the name parts that tell the halves apart, so
// changing one affects all three uses.
const QString kAtivo = QStringLiteral("Ativo");
const QString kPassivo = QStringLiteral("Passivo");
} // namespace

void TVornFMGrupoEmpresaConsultaBalanco::actConfigurarCxGridExecute()
{
    // Read before the tabs are built, since their bands depend on it; empty or non-numeric text
    // gives 0, the standard model.
    FModeloBalanco = TextoParametro(QStringLiteral("pModeloBalanco")).trimmed().toInt();
    TVornFMGrupoEmpresaConsulta::actConfigurarCxGridExecute();
}

void TVornFMGrupoEmpresaConsultaBalanco::ConfigurarAba(TnGerentecxGrid& aba, const QString& chave, bool nova)
{
    TVornFMGrupoEmpresaConsulta::ConfigurarAba(aba, chave, nova);
    TnClientDataSet* ds = aba.DataSet();
    if (!ds)
        return;
    TnGridBands& bandas = Nutilgrid::GridBands(*ds);
    // Cleared in both models, so a tab reused after a two-column run keeps no old bands in the
    // standard one.
    bandas.Clear();
    if (FModeloBalanco != 0) {
        TnGridBand* ativo = bandas.Add(kAtivo, kAtivo);
        TnGridBand* passivo = bandas.Add(kPassivo, kPassivo);
        for (int i = 0; i < ds->FieldCount(); ++i) {
            const QString campo = ds->Fields(i)->FieldName();
            // The match is case-sensitive, and a field without "Ativo" in its name falls under
            // "Passivo".
            bandas.AddField(campo.contains(kAtivo) ? ativo : passivo, campo);
        }
    }
    Nutilgrid::AtualizarBandasGrid(*ds);
    aba.LimparBandas();
    aba.ConfigurarGridFields(true, false);
}

void TVornFMGrupoEmpresaConsultaBalanco::DoOnGetContentStyle(TnGerentecxGrid& view, TField* campo, TnEstilo& estilo)
{
    if (FModeloBalanco == 0 || !campo || !view.DataSet())
        return;
    const QString lado = campo->FieldName().contains(kAtivo) ? kAtivo : kPassivo;
    // A cell in a field containing "Ativo" looks up "AtivoTipoConta", another cell
    // "PassivoTipoConta".
    const TField* tipo = view.DataSet()->FindField(lado + QStringLiteral("TipoConta"));
    if (tipo && !tipo->IsNull() && tipo->AsString() == QStringLiteral("S"))
        estilo.Aplicar(nDMcxStyles().cxStyleSintetica);
}
