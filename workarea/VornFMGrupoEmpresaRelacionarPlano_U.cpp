// Relation of a company's plan to its group's plan: the result form.
#include "workarea/VornFMGrupoEmpresaRelacionarPlano_U.h"

#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"

void TVornFMGrupoEmpresaRelacionarPlano::ConfigurarGerente()
{
    TnFrmPowerParamcxGridCloseTab::ConfigurarGerente();
    TnGerentecxGrid* v = ViewPrincipal();
    if (!v)
        return;
    // a null mark lets the row be changed
    auto podeAlterar = [](TnClientDataSet& ds) {
        const TField* f = ds.FindField(QStringLiteral("PodeAlterar"));
        return !f || f->IsNull() || f->AsString().trimmed() != QStringLiteral("0");
    };
    v->OnPodeFocarRegistro = podeAlterar;
    v->OnPodeEditarRegistro = podeAlterar;
}
