// Information frame at the top of a register or process form: a notice text, optionally
// followed by the menu path of the action that solves it ("... acesse o menu: Movimentos >
// ..."). It is an information bar of the form model, so every front end shows it.
#pragma once

#include "host/framework/NForm_U.h"

class TnFisFraMsgInfo : public Nutilform::TnBarraInformacao
{
public:
    TnFisFraMsgInfo(Nutilform::TnForm* form, Nutilform::TnTipoControle tipo, const QString& nome);

    // Creates the frame on a form: aligned to the top at `topo`, `altura` high, hidden until
    // a text is given.
    static TnFisFraMsgInfo* Criar(Nutilform::TnForm* form, const QString& nome, int topo = 1, int altura = 35);

    void SetTextoInfo(const QString& texto);
    QString TextoInfo() const { return m_textoInfo; }
    // The action whose menu path follows the text (empty: none).
    void SetMenuAction(const QString& nomeAction);
    QString MenuAction() const { return m_acao; }
    // The menu path as the host gives it (empty when the action is not in the menu).
    QString MenuPath() const { return m_caminho; }

private:
    void Montar();
    QString m_textoInfo;
    QString m_acao;
    QString m_caminho;
};
