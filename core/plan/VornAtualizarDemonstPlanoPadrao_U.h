// A standard plan's change of statement plan carried to its accounts and to the companies that
// follow it: the accounts take the new statement code and lose their statement line; a company
// that had chosen another statement plan keeps its own. The income-statement links are saved
// first, per plan and per company, so that choosing that statement plan again can restore them.
#pragma once

#include <QList>
#include <QVariant>

class TnFraProgresso;
enum class TTipoDemonstracao : int;

class TVornAtualizarDemonstPlanoPadrao
{
public:
    struct TAlteracao
    {
        TTipoDemonstracao tipo;
        QVariant anterior;   // statement code before the change (null: none)
        QVariant novo;       // statement code after it (null: none)
    };

    // Runs on the host connection inside its open transaction; `restaurar` brings the saved
    // income-statement links of the new DRE plan back.
    static void Executar(int codigoPadrao, const QList<TAlteracao>& alteracoes, bool restaurar,
                         TnFraProgresso* progresso = nullptr);

    // Whether links of the plan on that DRE plan were saved (or are on its accounts now).
    static bool TemRelacionamentoGuardado(int codigoPadrao, const QVariant& codigoDRE);
};
