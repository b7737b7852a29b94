// Register of the justification of a consolidated account for the bookkeeping record K935
// (CONTAJUSTIFICATIVAREGK935), with the K915 register's rules.
// Class: TVornDMContaJustificativaRegK935.
#pragma once

#include "chart/VornDMContaJustificativaRegK915_U.h"

class TVornDMContaJustificativaRegK935 : public TVornDMContaJustificativaRegK915
{
public:
    TVornDMContaJustificativaRegK935()
        : TVornDMContaJustificativaRegK915(QStringLiteral("K935"))
    {
    }
};
