// Managerial budget query frame: the months over budget highlighted on their balance and share cells.
#include "workarea/VornFPConsultaOrcamentoGerencial_U.h"

#include "host/core/Conversoes_U.h"
#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMcxStyles_U.h"
#include "host/framework/NGerentecxGrid_U.h"
#include "host/framework/NpqPowerParam_U.h"

// Colours the balance and share cells of a month whose realised value exceeds its budget. The list
// of periods is borrowed from the process's parameters and fetched again for each cell painted;
// the month text made from each date links the cell's field to that month's Orcado and Realizado
// fields.
void TVornFPConsultaOrcamentoGerencial::ConfigurarGerente()
{
    TnFrmPowerParamCxGrid::ConfigurarGerente();
    LerPeriodos();
}

void TVornFPConsultaOrcamentoGerencial::LerPeriodos()
{
    TnpqPowerParam* pq = Parametros();
    FLstPeriodo = pq ? pq->Objeto<QList<QDate>>(QStringLiteral("FLstPeriodo")) : nullptr;
}

void TVornFPConsultaOrcamentoGerencial::DoOnGetContentStyle(TnGerentecxGrid& view, TField* campo, TnEstilo& estilo)
{
    TnClientDataSet* ds = view.DataSet();
    if (!campo || !ds || !ds->Active() || ds->IsEmpty())
        return;
    LerPeriodos();
    if (!FLstPeriodo)
        return;
    const QString nome = campo->FieldName();
    for (const QDate& p : *FLstPeriodo) {
        const QString m = MesExtenso(p);
        // With X as the text MesExtenso gives for the date, SaldoX and PercentX both lead to
        // OrcadoX and RealizadoX; cells of other fields match no period and stay plain.
        if (nome.compare(QStringLiteral("Saldo") + m, Qt::CaseInsensitive) != 0
            && nome.compare(QStringLiteral("Percent") + m, Qt::CaseInsensitive) != 0)
            continue;
        TField* orcado = ds->FindField(QStringLiteral("Orcado") + m);
        TField* realizado = ds->FindField(QStringLiteral("Realizado") + m);
        // A null is not read as zero: without both values the cell keeps its normal style.
        if (!orcado || !realizado || orcado->IsNull() || realizado->IsNull())
            return;
        // Strictly over: 100.00 realised against 100.00 budgeted is not marked, 100.01 is.
        if (realizado->AsDecimal() > orcado->AsDecimal()) {
            TField* tipo = ds->FindField(QStringLiteral("TipoConta"));
            const bool sintetica = tipo && tipo->AsString() == QLatin1String("S");
            estilo.Aplicar(sintetica ? nDMcxStyles().cxStyleAlterado : nDMcxStyles().cxStyleVermelho);
        }
        return;
    }
}
