// Grid settings shared by the result forms of the rural cash book and the plan maintenance.
#include "workarea/VornGradesProcesso_U.h"

#include "host/core/Excecoes.h"
#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMcxStyles_U.h"
#include "host/framework/NFrmPowerParamCxGrid_U.h"
#include "host/framework/NGerenteColunas_U.h"
#include "host/framework/NGerentecxGrid_U.h"
#include "host/framework/NGrade_U.h"

namespace VornGradesProcesso {

// Holds stateless helpers that change the view they are given, so a result form calls the ones it
// needs while it configures its grid. Row highlighting rests on a null-tolerant comparison with
// the current row. The detail helpers work on the views already attached to a master and on the
// datasets the process publishes by name.
void EditavelSemPaineis(TnGerentecxGrid& view)
{
    view.ExibirNavigator(false);
    view.MostrarOcultarCustomizacaoRapidaColunas(false);
    view.MostrarOcultarRodape(false);
    view.MostrarOcultarAgrupamento(false);
    view.GridReadOnly(false);
    view.GridAutoInsert(false);
}

void EditavelSemExclusao(TnGerentecxGrid& view)
{
    view.ExibirNavigator(false);
    view.GridReadOnly(false);
    view.GridDeletar(false);
    view.GridAutoInsert(false);
    view.Zebrado(false);
}

void Bloquear(TnGerentecxGrid& view, const QString& campos)
{
    view.GerenteColunas().Enabled(campos, false);
    view.GerenteColunas().Editing(campos, false);
}

void Ocultar(TnGerentecxGrid& view, const QString& campos, bool customizaveis)
{
    view.GerenteColunas().Visivel(campos, false);
    // Visibility and the customisation list are set apart: without this second call the user could
    // still find the hidden columns there.
    if (!customizaveis)
        view.GerenteColunas().VisivelParaCustomizacao(campos, false);
}

// The field's text is trimmed but `valor` is not, so a stored " 1 " equals "1", while a `valor`
// with outer spaces never matches.
bool CampoIgual(TnGerentecxGrid& view, const QString& campo, const QString& valor)
{
    const TField* f = view.DataSet() ? view.DataSet()->FindField(campo) : nullptr;
    return f && !f->IsNull() && f->AsString().trimmed() == valor;
}

void EstiloAlteracao(TnGerentecxGrid& view, TnEstilo& estilo, bool segundo)
{
    // Mark 1 is tested first; mark 2 counts only with `segundo`, and other marks leave `estilo` as
    // it came.
    if (CampoIgual(view, QStringLiteral("TEMALTERACAO"), QStringLiteral("1")))
        estilo.Aplicar(nDMcxStyles().cxStyleAlterado);
    else if (segundo && CampoIgual(view, QStringLiteral("TEMALTERACAO"), QStringLiteral("2")))
        estilo.Aplicar(nDMcxStyles().cxStyleVermelho);
}

void ExpandirDetalhes(TnGerentecxGrid& view, bool expandir)
{
    TnClientDataSet* ds = view.DataSet();
    if (!ds || !ds->Active())
        return;
    // Folding leaves the current row where it is; only unfolding moves to the first.
    if (expandir && !ds->IsEmpty())
        ds->First();
    for (TnGerentecxGrid* d : view.Detalhes())
        for (int l = 1; l <= ds->RecordCount(); ++l)
            d->ExpandirDetalhe(l, expandir);
}

TnGerentecxGrid* CriarDetalhePublicado(TnFrmPowerParamCxGrid& form, TnGerentecxGrid& mestre, const QString& nome,
                                       const QString& campos, TnClientDataSet*& ds)
{
    // `ds` is set before the check, so the caller's pointer is null when the exception leaves this
    // method.
    ds = Nutilform::DataSetDoNome(&form, nome);
    if (!ds)
        throw Exception(QStringLiteral("O processo não publicou o conjunto de dados \"%1\".").arg(nome));
    // A detail already bound to this dataset is returned as it is, so a repeated call adds no
    // second view and does not configure the fields again.
    for (TnGerentecxGrid* d : mestre.Detalhes())
        if (d->DataSet() == ds)
            return d;
    TnGerentecxGrid* det = mestre.CriarDetalhe(nome, ds, campos, campos);
    det->ConfigurarGridFields(true, false);
    return det;
}

} // namespace VornGradesProcesso
