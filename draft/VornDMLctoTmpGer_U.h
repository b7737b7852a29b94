// Register of temporary managerial entries (LCTOTMPGER): the split of a temporary
// accounting line per cost centre and nature (1 debit, -1 credit).
#pragma once

#include "draft/VornDMLctoTmp_U.h"

class TVornDMLctoTmpGer : public TVornDMLctoTmp
{
public:
    TVornDMLctoTmpGer();
};
