// History change of posted entries: the standard description of the selected entries is
// replaced by another whose dictionary variables fit the complement already written, or the
// description's text is folded into the complement and the entry takes history zero.
#pragma once

#include "core/processing/VornAlterarDadosLctoCtb_U.h"

class TVornAlterarHistoricoLctoCtb : public TnAlterarDadosLctoCtb
{
public:
    void Executar() override;
    // A replacement accepts a new history with more dictionary variables than the current one.
    bool FAceitaMaisDicionarios = false;

    // Why the current history cannot be replaced by the new one ("" when it can): both must
    // exist; the new one needs as many dictionary variables (at least as many with
    // `maisDicionarios`) and, place by place, a variable of the same kind or a text one.
    static QString RecusaSubstituicao(int atual, int novo, bool maisDicionarios, bool* dicionarios = nullptr);
    static QString HistoricoZeroInexistente();
    // History 0 exists.
    static bool ExisteHistoricoZero();
    // The current history of a replacement, refused when it is not one whole code.
    static bool LerHistoricoAtual(const QString& texto, int& codigo);

private:
    void Substituir();
    void Dobrar();
};
