// Information frame of a form.
#include "host/framework/NFisFraMsgInfo_U.h"

#include "host/framework/NAction_U.h"

TnFisFraMsgInfo::TnFisFraMsgInfo(Nutilform::TnForm* form, Nutilform::TnTipoControle tipo, const QString& nome)
    : Nutilform::TnBarraInformacao(form, tipo, nome)
{
}

TnFisFraMsgInfo* TnFisFraMsgInfo::Criar(Nutilform::TnForm* form, const QString& nome, int topo, int altura)
{
    auto* f = form->CriarControle<TnFisFraMsgInfo>(Nutilform::TnTipoControle::BarraInformacao, nome);
    f->SetLayout(QStringLiteral("align"), QStringLiteral("top"));
    f->SetLayout(QStringLiteral("top"), topo);
    f->SetLayout(QStringLiteral("height"), altura);
    return f;
}

void TnFisFraMsgInfo::SetTextoInfo(const QString& texto)
{
    m_textoInfo = texto;
    Montar();
}

void TnFisFraMsgInfo::SetMenuAction(const QString& nomeAction)
{
    m_acao = nomeAction;
    m_caminho = nomeAction.isEmpty() ? QString() : Wosfuncoes_u::GetMenuAction(nomeAction);
    Montar();
}

void TnFisFraMsgInfo::Montar() { SetTexto(m_textoInfo + m_caminho); }
