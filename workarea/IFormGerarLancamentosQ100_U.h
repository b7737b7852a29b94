// What the Q100 entry generation asks its result form: the field of the grid's focused
// column, whose value the process copies to every row ("Aplicar Configuração para coluna
// selecionada...").
#pragma once

#include <QString>

class IFormGerarLancamentosQ100
{
public:
    static constexpr const char* IID = "{46F6F5D3-1F3C-4741-A603-2AA1BA469CE0}";

    // The form's lifetime is its owner's: nothing is freed through the interface.
    // Field name of the first focused column in column order; empty when none is focused.
    virtual QString GetNomeColunaSelecionada() = 0;

protected:
    ~IFormGerarLancamentosQ100() = default;
};
