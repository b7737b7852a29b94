// Display panel of a parameter component: the captions and values of its parameters shown
// read-only (a process's totals, a second component such as npqPowerParamTotal), side by
// side, optionally from the right edge. The values are read live from the component.
#pragma once

#include "host/framework/NForm_U.h"

#include <memory>

class TnpqPowerParam;

class TnPainelParametros : public Nutilform::TnControleForm
{
public:
    TnPainelParametros(Nutilform::TnForm* form, Nutilform::TnTipoControle tipo, const QString& nome);

    // Creates the panel on a form over a component (every visible parameter when `aliases`
    // is empty); `parent` a page or panel of the form.
    static TnPainelParametros* Criar(Nutilform::TnForm* form, const QString& nome, TnpqPowerParam* componente,
                                     const QStringList& aliases = {}, Nutilform::TnControleForm* parent = nullptr);

    TnpqPowerParam* Componente() const { return m_componente; }
    QStringList Aliases() const;
    // Laid out from the right edge of the panel.
    bool DaDireita() const { return m_direita; }
    void SetDaDireita(bool v);

    struct Item
    {
        QString alias;
        QString caption;
        QString texto;
        QString hint;
    };
    std::vector<Item> Itens() const;

private:
    TnpqPowerParam* m_componente = nullptr;
    QStringList m_aliases;
    bool m_direita = false;
    std::shared_ptr<bool> m_vivo = std::make_shared<bool>(true);
};
