// Company programmed entries (TABLCTOCTBPROGESPEC): a company's own templates, coded above
// 5000; its copies of standard templates (5000 or less) are not changed here.
#pragma once

#include "core/processing/VornTabelaLctoProg_U.h"

namespace Nutilform {
struct TnClassInfo;
}

class TVornDMTabelaLctoProgEspec : public TVornTabelaLctoProg
{
public:
    TVornDMTabelaLctoProgEspec() : TVornTabelaLctoProg(true) {}
    static void DescreverClasse(Nutilform::TnClassInfo& info);

    // The selected company is bound to a standard plan (CFGEMPRESACTB.CODIGOPADRAO not 0 nor null).
    bool UsaPlanoPadrao();

private:
    int FEmpresaUsaPlanoPadrao = -1;
    bool FUsaPlanoPadrao = false;
};
