// Changes-in-equity result frame.
#include "workarea/VornFMConsultaDMPL_U.h"

#include "core/queries/VornDPConsultaDMPL_U.h"

#include "host/data/Field_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NGerenteColunas_U.h"
#include "host/framework/NpqPowerParam_U.h"

namespace {
// Decides which equity columns of the statement are seen. The set-up registers an action under
// this name, and when the process runs it the plan "cdsPlano" is walked row by row, each row's
// print condition is tested against its amount in "dictotal", and the result goes to the grid, the
// field and the plan itself. The plan's ORDEM text serves both as key of the dictionary and as
// name of the grid field.
const QString kAcao = QStringLiteral("ActOcultarBandasSemColunasVisiveis");
}

void TVornFMConsultaDMPL::ConfigurarGerente()
{
    TnFrmPowerParamCxGrid::ConfigurarGerente();
    if (TnAction* a = AddActionProcesso(kAcao, [this](TnAction&) { ActOcultarBandasSemColunasVisiveis(); })) {
        a->Category = QStringLiteral("cxActions");
        a->Caption = kAcao;
    }
    if (TnGerentecxGrid* v = ViewPrincipal())
        v->OcultarBandasSemColunasVisiveis();
}

bool TVornFMConsultaDMPL::MostrarColuna(const QString& imprimir, const TValor* valor)
{
    // A column without an amount counts as zero: conditions 4 and 6 show it, while 2, 3 and 5 hide
    // it.
    const Decimal v = valor ? valor->Valor : Decimal();
    const Decimal zero;
    switch (imprimir.trimmed().toInt()) {
    case 1: case 7: return true;
    case 2: return !v.IsZero();
    case 3: return v > zero;
    case 4: return v >= zero;
    case 5: return v < zero;
    case 6: return v <= zero;
    // Looks at the flag instead of the amount, so a column that closes at zero can still be shown.
    case 8: return valor && valor->MostraColuna;
    default: return false;
    }
}

void TVornFMConsultaDMPL::ActOcultarBandasSemColunasVisiveis()
{
    TnpqPowerParam* pq = Parametros();
    TnGerentecxGrid* v = ViewPrincipal();
    if (!pq || !v)
        return;
    TnClientDataSet* plano = pq->Objeto<TnClientDataSet>(QStringLiteral("cdsPlano"));
    const TDicTotal* dic = pq->Objeto<TDicTotal>(QStringLiteral("dictotal"));
    const QString* ehRelatorio = pq->Objeto<QString>(QStringLiteral("pEhRelatorio"));
    TnClientDataSet* ds = v->DataSet();
    if (!plano || !dic || !ds)
        return;
    const bool relatorio = ehRelatorio && ehRelatorio->trimmed().toInt() != 0;
    // the run made the fields and bands again
    v->LimparBandas();
    v->ConfigurarGridFields(true, false);
    TField* ordem = plano->FieldByName(QStringLiteral("ORDEM"));
    TField* imprimir = plano->FieldByName(QStringLiteral("IMPRIMIR"));
    TField* visivel = plano->FieldByName(QStringLiteral("VISIVEL"));
    for (plano->First(); !plano->Eof(); plano->Next()) {
        const QString campo = ordem->AsString();
        const auto it = dic->constFind(campo);
        const bool mostrar = MostrarColuna(imprimir->AsString(), it == dic->constEnd() ? nullptr : &it.value());
        // For a report the grid's column manager is left alone; the field and VISIVEL still
        // receive the result.
        if (!relatorio)
            v->GerenteColunas().Visivel(campo, mostrar);
        if (TField* f = ds->FindField(campo))
            f->Visible = mostrar;
        plano->Edit();
        visivel->SetAsInteger(mostrar ? 1 : 0);
        plano->Post();
    }
    // Has to follow the loop, since a band can be judged empty only once its columns have their
    // final visibility.
    v->OcultarBandasSemColunasVisiveis();
}
