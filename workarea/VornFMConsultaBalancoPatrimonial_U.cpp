// Balance sheet: the result form with the company tabs.
#include "workarea/VornFMConsultaBalancoPatrimonial_U.h"

#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMcxStyles_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NGerenteColunas_U.h"
#include "host/framework/Nutilform_U.h"

namespace {
// The thirteen asset fields come first in the two-column dataset; the first two liability
// fields (hidden, under no band) still count as the asset side.
constexpr int kPrimeiraColunaPassivo = 15;
} // namespace

// Replaces the base routine, so no layout is stored or restored here. The model is read before the
// tabs are built because DoOnGetContentStyle depends on it; a text that is not a number becomes 0,
// which leaves the cells unstyled.
void TVornFMConsultaBalancoPatrimonial::actConfigurarCxGridExecute()
{
    FModeloBalanco = TextoParametro(QStringLiteral("pModelo")).trimmed().toInt();
    AjustarAbasAtivando(MontarAbas(NomeObjetoAbas(), AbasBanded()));
}

void TVornFMConsultaBalancoPatrimonial::ConfigurarAba(TnGerentecxGrid& aba, const QString& chave, bool nova)
{
    TVornFMAbasEmpresa::ConfigurarAba(aba, chave, nova);
    // Must follow the base call, which turns layout saving on for a new tab.
    aba.SetGravarCfgGrid(false);
}

void TVornFMConsultaBalancoPatrimonial::ConfigurarColunas(TnGerentecxGrid& aba)
{
    const QString ocultos = QStringLiteral("CODIGOCENTROCUSTO;DESCRCENTROCUSTO;Filial");
    aba.GerenteColunas().Visivel(ocultos, false);
    aba.GerenteColunas().VisivelParaCustomizacao(ocultos, false);
    aba.GerenteColunas().Visivel(QStringLiteral("SALDOATUAL"), true);
    // Runs last, so in a banded tab a field bound to no band ends up hidden even if it was made
    // visible above, SALDOATUAL included.
    OcultarCamposForaDasBandas(aba);
}

void TVornFMConsultaBalancoPatrimonial::DoOnGetContentStyle(TnGerentecxGrid& view, TField* campo, TnEstilo& estilo)
{
    if (FModeloBalanco != 1 || !campo || !view.DataSet())
        return;
    // In model 1 a row holds an asset account and a liability account side by side, so each cell
    // takes the style of its own side: the row's asset half can be styled while the liability half
    // is not.
    const QString lado = campo->FieldName().contains(QStringLiteral("Ativo")) ? QStringLiteral("Ativo") : QStringLiteral("Passivo");
    const TField* tipo = view.DataSet()->FindField(lado + QStringLiteral("TipoConta"));
    if (tipo && tipo->AsString() == QStringLiteral("S"))
        estilo.Aplicar(nDMcxStyles().cxStyleSintetica);
}

void TVornFMConsultaBalancoPatrimonial::nDBGridCellDblClick(TnGerentecxGrid& view, int, const QString& campo)
{
    TnClientDataSet* ds = view.DataSet();
    if (!ds || ds->IsEmpty())
        return;
    const QString modelo = EdFindFieldControl(QStringLiteral("pModelo")).GetAsString().trimmed();
    QString coluna;
    if (modelo == QStringLiteral("0")) {
        coluna = QStringLiteral("CodigoConta");
    } else if (modelo == QStringLiteral("1")) {
        const TField* f = ds->FindField(campo);
        // The clicked column decides which account opens: field index 14 still gives the asset
        // account, 15 the liability one. A column with no matching field falls to the liability
        // side.
        coluna = f && f->Index() < kPrimeiraColunaPassivo ? QStringLiteral("AtivoCodigoConta") : QStringLiteral("PassivoCodigoConta");
    } else {
        return;
    }
    const TField* conta = ds->FindField(coluna);
    // One side of a row may have no account; the click then does nothing.
    if (!conta || conta->IsNull() || conta->AsString().trimmed().isEmpty())
        return;
    if (!Nutilform::ClasseRegistrada(kClasseRazao)) {
        nShowMessage(kRazaoIndisponivel);
        return;
    }
    // The start date is fixed at the earliest day so that the ledger covers all movement up to
    // pDataBase, as a balance at a date does, and not just one period.
    Nutilform::ShowPowerParam(kClasseRazao,
                              {QStringLiteral("pCodigoEmpresa=") + ds->Name.mid(3),
                               QStringLiteral("pCodigoEstab=") + EdFindFieldControl(QStringLiteral("pCodigoEstab")).GetAsString(),
                               QStringLiteral("pContaCtb=") + conta->AsString().trimmed(),
                               QStringLiteral("pDataInicial=01/01/0001"),
                               QStringLiteral("pDataFinal=") + EdFindFieldControl(QStringLiteral("pDataBase")).GetAsString()},
                              {true, true, false, true, -1, -1, false});
}
