// Scroll-box dialog model.
#include "host/framework/NFrmDlgScrollBox_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"

#include <QMutex>

namespace {
QMutex gMutex;
TnFrmDlgScrollBox::TnExibidor& Exibidor()
{
    static TnFrmDlgScrollBox::TnExibidor e;
    return e;
}
} // namespace

TnFrmDlgScrollBox::TnFrmDlgScrollBox(TnClientDataSet* ds, const QString& caption, int largura, int altura)
    : m_ds(ds), m_caption(caption), m_largura(largura), m_altura(altura)
{
}

void TnFrmDlgScrollBox::AddCampo(const QString& campo, bool somenteLeitura)
{
    if (!m_ds->FindField(campo))
        throw Exception(QStringLiteral("Campo %1 não encontrado").arg(campo));
    m_campos.push_back({campo, somenteLeitura, QString(), {}});
}

QStringList TnFrmDlgScrollBox::Campos() const
{
    QStringList l;
    for (const Campo& c : m_campos)
        l << c.nome;
    return l;
}

TnFrmDlgScrollBox::Campo* TnFrmDlgScrollBox::Achar(const QString& campo)
{
    for (Campo& c : m_campos)
        if (c.nome.compare(campo, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const TnFrmDlgScrollBox::Campo* TnFrmDlgScrollBox::Achar(const QString& campo) const
{
    return const_cast<TnFrmDlgScrollBox*>(this)->Achar(campo);
}

bool TnFrmDlgScrollBox::SomenteLeitura(const QString& campo) const
{
    const Campo* c = Achar(campo);
    return !c || c->somenteLeitura;
}

void TnFrmDlgScrollBox::SetSomenteLeitura(const QString& campo, bool v)
{
    if (Campo* c = Achar(campo))
        c->somenteLeitura = v;
}

QString TnFrmDlgScrollBox::Texto(const QString& campo) const
{
    TField* f = m_ds->FindField(campo);
    return f ? f->DisplayText() : QString();
}

void TnFrmDlgScrollBox::Digitar(const QString& campo, const QString& texto)
{
    const Campo* c = Achar(campo);
    if (!c)
        throw Exception(QStringLiteral("O diálogo não tem o campo %1.").arg(campo));
    if (c->somenteLeitura)
        throw Exception(QStringLiteral("O campo %1 não pode ser alterado.").arg(campo));
    if (m_ds->State() == dsBrowse)
        m_ds->Edit();
    m_ds->FieldByName(campo)->SetText(texto);
    if (OnCampoAlterado)
        OnCampoAlterado(c->nome);
}

void TnFrmDlgScrollBox::SetDescricao(const QString& campo, const QString& texto)
{
    if (Campo* c = Achar(campo))
        c->descricao = texto;
}

QString TnFrmDlgScrollBox::Descricao(const QString& campo) const
{
    const Campo* c = Achar(campo);
    return c ? c->descricao : QString();
}

void TnFrmDlgScrollBox::SetBotao(const QString& campo, std::function<void()> fn)
{
    if (Campo* c = Achar(campo))
        c->botao = std::move(fn);
}

bool TnFrmDlgScrollBox::TemBotao(const QString& campo) const
{
    const Campo* c = Achar(campo);
    return c && c->botao;
}

void TnFrmDlgScrollBox::PressionarBotao(const QString& campo)
{
    if (const Campo* c = Achar(campo); c && c->botao) {
        c->botao();
        if (OnCampoAlterado)
            OnCampoAlterado(c->nome);
    }
}

bool TnFrmDlgScrollBox::ShowModal()
{
    TnExibidor e;
    {
        QMutexLocker l(&gMutex);
        e = Exibidor();
    }
    m_confirmado = false;
    m_confirmado = e ? e(*this) : false;
    return m_confirmado;
}

TnFrmDlgScrollBox::TnExibidor TnFrmDlgScrollBox::SetExibidor(TnExibidor fn)
{
    QMutexLocker l(&gMutex);
    std::swap(Exibidor(), fn);
    return fn;
}
