// Display panel of a parameter component.
#include "host/framework/NPainelParametros_U.h"

#include "host/framework/NpqPowerParam_U.h"

// Exposes a component's parameters as read-only display items on a form. Criar hooks the panel
// into the component's change callback, so a changed value makes the form notify its renderer,
// which can then ask Itens for the current captions and texts. Nothing is cached between calls.
TnPainelParametros::TnPainelParametros(Nutilform::TnForm* form, Nutilform::TnTipoControle tipo, const QString& nome)
    : Nutilform::TnControleForm(form, tipo, nome)
{
}

TnPainelParametros* TnPainelParametros::Criar(Nutilform::TnForm* form, const QString& nome, TnpqPowerParam* componente,
                                              const QStringList& aliases, Nutilform::TnControleForm* parent)
{
    TnPainelParametros* p = form->CriarControle<TnPainelParametros>(Nutilform::TnTipoControle::Painel, nome, parent);
    p->m_componente = componente;
    p->m_aliases = aliases;
    // the renderer follows the values; the component may outlive the panel
    std::weak_ptr<bool> vivo = p->m_vivo;
    // The earlier callback is kept and called first, so several panels can follow one component.
    auto anterior = componente->OnAlterado;
    componente->OnAlterado = [anterior, vivo, p](TnParam* prm) {
        if (anterior)
            anterior(prm);
        // The hook stays in the component after the panel is gone; the expired pointer keeps `p`
        // from being used then.
        if (!vivo.expired())
            p->Form()->Notificar(p);
    };
    return p;
}

QStringList TnPainelParametros::Aliases() const
{
    if (!m_aliases.isEmpty() || !m_componente)
        return m_aliases;
    QStringList l;
    // Worked out on each call, so a change of visibility is picked up.
    for (TnParam* p : m_componente->Params())
        if (p->Visivel())
            l << p->Alias();
    return l;
}

void TnPainelParametros::SetDaDireita(bool v)
{
    m_direita = v;
    Form()->Notificar(this);
}

std::vector<TnPainelParametros::Item> TnPainelParametros::Itens() const
{
    std::vector<Item> itens;
    if (!m_componente)
        return itens;
    // Aliases the component does not know are skipped.
    for (const QString& a : Aliases())
        if (TnParam* p = m_componente->VerificaParametro(a))
            itens.push_back({p->Alias(), p->Caption(true), p->TextoExibicao(), p->Hint()});
    return itens;
}
