// Company programmed entries: whether the company takes templates from a standard plan.
#include "core/processing/VornDMTabelaLctoProgEspec_U.h"

#include "core/processing/VornLctoProgramado_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/Nutilform_U.h"

// Exposes by name whether the selected company uses a standard plan. The property getter casts the
// module and calls UsaPlanoPadrao, which keeps its last answer.
void TVornDMTabelaLctoProgEspec::DescreverClasse(Nutilform::TnClassInfo& info)
{
    info.propriedades.push_back({QStringLiteral("UsaPlanoPadrao"),
                                 [](TnDM& dm) { return QVariant(static_cast<TVornDMTabelaLctoProgEspec&>(dm).UsaPlanoPadrao()); },
                                 {}});
}

bool TVornDMTabelaLctoProgEspec::UsaPlanoPadrao()
{
    const int empresa = SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")).toInt();
    // A repeated call for the same company reuses the stored flag; a different selected company,
    // or the initial -1, triggers a new lookup.
    if (empresa != FEmpresaUsaPlanoPadrao) {
        FUsaPlanoPadrao = VornLctoProgramado::CodigoPadraoEmpresa(empresa) != 0;
        FEmpresaUsaPlanoPadrao = empresa;
    }
    return FUsaPlanoPadrao;
}
