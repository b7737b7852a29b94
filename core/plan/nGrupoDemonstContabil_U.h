// The seven accounting statements a standard plan can point to, in the order they are always
// handled (DRE, DRA, DOAR, DVA, DFCD, DFCI, DLPA).
#pragma once

#include "core/plan/nDemonstContabil_U.h"
#include "host/classificacao/Nutilctbdemonstcontabil_U.h"

#include <array>

class TnGrupoDemonstContabil
{
public:
    TnGrupoDemonstContabil()
        : FDRE(Sigla(TTipoDemonstracao::DRE)), FDRA(Sigla(TTipoDemonstracao::DRA)), FDOAR(Sigla(TTipoDemonstracao::DOAR)),
          FDVA(Sigla(TTipoDemonstracao::DVA)), FDFCD(Sigla(TTipoDemonstracao::DFCD)),
          FDFCI(Sigla(TTipoDemonstracao::DFCI)), FDLPA(Sigla(TTipoDemonstracao::DLPA))
    {
    }
    TnGrupoDemonstContabil(const TnGrupoDemonstContabil&) = delete;
    TnGrupoDemonstContabil& operator=(const TnGrupoDemonstContabil&) = delete;

    TnDemonstContabil& DRE() { return FDRE; }
    TnDemonstContabil& DRA() { return FDRA; }
    TnDemonstContabil& DOAR() { return FDOAR; }
    TnDemonstContabil& DVA() { return FDVA; }
    TnDemonstContabil& DFCD() { return FDFCD; }
    TnDemonstContabil& DFCI() { return FDFCI; }
    TnDemonstContabil& DLPA() { return FDLPA; }
    // The seven in their order.
    std::array<TnDemonstContabil*, QtdDemonstracoes> Todos() { return {&FDRE, &FDRA, &FDOAR, &FDVA, &FDFCD, &FDFCI, &FDLPA}; }
    // The statement whose code or line column is `coluna` ("CODIGODRE", "CONTADFCI" ...), or null.
    TnDemonstContabil* DaColuna(const QString& coluna, bool* ehCodigo = nullptr)
    {
        for (TnDemonstContabil* d : Todos()) {
            if (coluna == QStringLiteral("CODIGO") + d->Demonstrativo()) {
                if (ehCodigo)
                    *ehCodigo = true;
                return d;
            }
            if (coluna == QStringLiteral("CONTA") + d->Demonstrativo()) {
                if (ehCodigo)
                    *ehCodigo = false;
                return d;
            }
        }
        return nullptr;
    }

private:
    static QString Sigla(TTipoDemonstracao t) { return TnUtilDemonstContabil::Sigla(t); }

    TnDemonstContabil FDRE, FDRA, FDOAR, FDVA, FDFCD, FDFCI, FDLPA;
};
