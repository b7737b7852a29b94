// Rights of the tax-calendar module, which the accounting rights builder lets add to the
// rights list first. That module is not part of this system: the stand-in adds nothing
// unless a builder is installed (tests install one).
#pragma once

#include <functional>

class TnActionList;

class TnBrkPermissoes
{
public:
    using TnGerador = std::function<void(TnActionList&)>;

    // Appends the tax-calendar module's rights to the list.
    static void nBrkDoGerarPrincAction(TnActionList& lista);
    // Installs the builder that stands for that module (empty: adds nothing).
    static void SetGerador(TnGerador gerador);
};
