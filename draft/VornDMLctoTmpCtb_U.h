// Register of temporary accounting entries (LCTOTMPCTB): one row per line of the originating
// document (company, origin key, line number) with accounts, description and amount.
#pragma once

#include "draft/VornDMLctoTmp_U.h"

class TVornDMLctoTmpCtb : public TVornDMLctoTmp
{
public:
    TVornDMLctoTmpCtb();
    void ValidarDado() override;
};
