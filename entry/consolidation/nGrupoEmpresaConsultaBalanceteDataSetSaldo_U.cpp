// Group trial balance: the result dataset.
#include "entry/consolidation/nGrupoEmpresaConsultaBalanceteDataSetSaldo_U.h"

#include "host/data/NConfigGrid_U.h"
#include "host/framework/NEstilo_U.h"

namespace {
// Builds the empty dataset that receives the trial balance rows. The table below drives the
// fields: Configurar creates them in its order, then opens the dataset and sets up the grid and
// the row style. CriarDataSet does this on a new in-memory dataset, while Configurar can also be
// given one by the caller.
const QString kFormatoValor = QStringLiteral("#,##0.00;(#,##0.00);#,##0.00");

struct Campo { const char* nome; TFieldType tipo; int tamanho; const char* label; };
// The size counts for the non-money fields alone; money fields get a fixed size in Configurar.
// DescrConta holds the classification, three spaces and the description, so a 30-character
// classification leaves 97 of the 130 for the text.
const Campo kCampos[] = {
    {"CodigoConta", ftFloat, 0, "Conta Contábil"},
    {"ClassifConta", ftString, 30, ""},
    {"TipoConta", ftString, 3, "S/A"},
    {"DescrConta", ftString, 130, "Descrição"},
    {"SaldoAnterior", ftFMTBcd, 0, "Saldo Anterior"},
    {"Debito", ftFMTBcd, 0, "Débito"},
    {"Credito", ftFMTBcd, 0, "Crédito"},
    {"Movimento", ftFMTBcd, 0, "Movimento"},
    {"SaldoAtual", ftFMTBcd, 0, "Saldo Atual"},
    {"ValoresEliminacaoD", ftFMTBcd, 0, "Valores Eliminação/Débito"},
    {"ValoresEliminacaoC", ftFMTBcd, 0, "Valores Eliminação/Crédito"},
    {"SaldoAjustado", ftFMTBcd, 0, "Saldo Ajustado"},
};
} // namespace

std::shared_ptr<grupobalancete::IDataSetSaldo> TnGrupoEmpresaConsultaBalanceteDataSetSaldo::New()
{
    return std::make_shared<TnGrupoEmpresaConsultaBalanceteDataSetSaldo>();
}

std::shared_ptr<TnClientDataSet> TnGrupoEmpresaConsultaBalanceteDataSetSaldo::CriarDataSet()
{
    cdsSaldo = std::make_shared<TnClientDataSetMem>(QStringLiteral("cdsSaldo"));
    Configurar(*cdsSaldo);
    return cdsSaldo;
}

// Expects a dataset that does not have these fields yet, since it adds every one and then creates
// the dataset.
void TnGrupoEmpresaConsultaBalanceteDataSetSaldo::Configurar(TnClientDataSet& ds)
{
    for (const Campo& c : kCampos) {
        TField* f = c.tipo == ftFMTBcd ? ds.AddField(QString::fromLatin1(c.nome), ftFMTBcd, 2, false, 18)
                                       : ds.AddField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
        f->DisplayLabel = QString::fromUtf8(c.label);
        if (c.tipo == ftFMTBcd) {
            f->Dicionario = QStringLiteral("DICVALORCONTABIL");
            f->DisplayFormat = kFormatoValor;
        }
    }
    // Hidden because the processing step already writes the classification at the start of
    // DescrConta; the field stays available to code.
    ds.FieldByName(QStringLiteral("ClassifConta"))->Visible = false;
    ds.CreateDataSet();
    // a result, never applied
    ds.SetLogChanges(false);
    TnConfigGrid& grade = Nutilgrid::ConfigGrid(ds);
    grade.Set(goGridReadOnly);
    for (TnOpcaoGrid o : {goAutoInsert, goPermiteDeletar, goExibirNavigator})
        grade.Set(o, false);
    // Earlier styles are dropped first, so that the one added below is the only one set here.
    Nutilestilo::LimparEstilos(ds);
    Nutilestilo::SetCampoStyle(ds, QStringLiteral("TipoConta"));
    // Matches the "S" that the processing step writes to TipoConta for synthetic accounts.
    Nutilestilo::AddEstiloValor(ds, QStringLiteral("S"), Nutilestilo::Estilo(true, -1, Nutilestilo::clVerdeClaro));
}
