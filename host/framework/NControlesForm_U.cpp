// Page controls, labels, aligned panels, tool buttons with shortcuts, renamed actions.
#include "host/framework/NControlesForm_U.h"

namespace Nutilform {

namespace {
const QString kAlinhamento = QStringLiteral("align");
const QString kCampos = QStringLiteral("Campos");
const QString kPopup = QStringLiteral("Popup");
const QString kAreaParametros = QStringLiteral("nScrollBoxParam");
} // namespace

std::vector<TnTabSheet*> TnPageControl::Paginas() const
{
    std::vector<TnTabSheet*> v;
    for (auto* t : Form()->ControlesDe<TnTabSheet>())
        if (t->Parent() == this)
            v.push_back(t);
    return v;
}

TnTabSheet* TnPageControl::Pagina(int i) const
{
    const auto v = Paginas();
    return i >= 0 && i < int(v.size()) ? v[size_t(i)] : nullptr;
}

bool TnPageControl::SetPaginaAtiva(int i)
{
    if (!Pagina(i))
        return false;
    if (i == m_ativa)
        return true;
    bool permitir = true;
    if (OnChanging)
        OnChanging(*this, permitir);
    if (!permitir)
        return false;
    m_ativa = i;
    Mudou();
    if (OnChange)
        OnChange(*this);
    return true;
}

bool TnPageControl::SetTabAtiva(const TnTabSheet* tab)
{
    const auto v = Paginas();
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] == tab)
            return SetPaginaAtiva(int(i));
    return false;
}

bool TnPageControl::Proxima() { return SetPaginaAtiva(m_ativa + 1); }
bool TnPageControl::Anterior() { return SetPaginaAtiva(m_ativa - 1); }

TnPageControl* CriarPageControl(TnForm* form, const QString& nome, TnControleForm* parent)
{
    return form->CriarControle<TnPageControl>(TnTipoControle::PageControl, nome, parent);
}

TnRotulo* CriarRotulo(TnForm* form, const QString& nome, const QString& texto, const QString& campo,
                      TnPosicaoRotulo posicao, TnControleForm* parent)
{
    auto* r = form->CriarControle<TnRotulo>(TnTipoControle::Rotulo, nome, parent);
    r->Campo = campo;
    r->Posicao = posicao;
    r->SetCaption(texto);
    return r;
}

void SetAlinhamento(TnPainel* painel, TnAlinhamento alinhamento)
{
    static const char* const nomes[] = {"", "top", "bottom", "client", "left"};
    painel->SetLayout(kAlinhamento, QString::fromLatin1(nomes[int(alinhamento)]));
}

TnAlinhamento Alinhamento(const TnControleForm* painel)
{
    const QString a = painel->Layout(kAlinhamento).toString();
    if (a == QLatin1String("top"))
        return TnAlinhamento::Topo;
    if (a == QLatin1String("bottom"))
        return TnAlinhamento::Base;
    if (a == QLatin1String("client"))
        return TnAlinhamento::Cliente;
    if (a == QLatin1String("left"))
        return TnAlinhamento::Esquerda;
    return TnAlinhamento::Nenhum;
}

void SetSplitter(TnPainel* painel, bool v) { painel->SetLayout(QStringLiteral("splitter"), v); }

TnPainel* PainelDoCampo(const TnForm* form, const QString& campo)
{
    // a field list names the form's fields in order: their editors stay on the pages
    for (auto* p : form->ControlesDe<TnPainel>())
        if (p->Layout(QStringLiteral("Tipo")).toString() != QLatin1String("ListaCampos")
            && p->Layout(kCampos).toStringList().contains(campo, Qt::CaseInsensitive))
            return p;
    return nullptr;
}

void MoverCampoParaPainel(TnForm* form, const QString& campo, TnPainel* painel)
{
    if (TnPainel* antes = PainelDoCampo(form, campo)) {
        QStringList c = antes->Layout(kCampos).toStringList();
        c.removeIf([&](const QString& x) { return x.compare(campo, Qt::CaseInsensitive) == 0; });
        antes->SetLayout(kCampos, c);
    }
    QStringList c = painel->Layout(kCampos).toStringList();
    c << campo.toUpper();
    painel->SetLayout(kCampos, c);
}

TnToolButton* CriarToolButtonAcao(TnForm* form, const QString& nome, const QString& caption, const QString& hint,
                                  const QString& atalho, int imagem, const TnNotifyAction& fn, bool novoGrupo)
{
    TnAction* a = form->AddAcao(nome, caption, fn);
    a->Hint = hint;
    a->ShortCut = atalho;
    a->ImageIndex = imagem;
    return form->CriarToolButton(nome, caption, hint, novoGrupo);
}

void SetPopupToolButton(TnToolButton* botao, const TnPopupMenu* popup)
{
    botao->SetLayout(kPopup, popup ? popup->Name() : QString());
}

TnPopupMenu* PopupDoToolButton(const TnToolButton* botao)
{
    const QString nome = botao->Layout(kPopup).toString();
    return nome.isEmpty() ? nullptr : botao->Form()->Find<TnPopupMenu>(nome);
}

TnAction* RenomearAcao(TnForm* form, const QString& nome, const QString& caption, int imagem,
                       const QString& atalhoSecundario)
{
    TnAction* a = form->FindAction(nome);
    if (!a)
        return nullptr;
    a->Caption = caption;
    if (imagem >= 0)
        a->ImageIndex = imagem;
    if (!atalhoSecundario.isEmpty() && !a->SecondaryShortCuts.contains(atalhoSecundario))
        a->SecondaryShortCuts << atalhoSecundario;
    for (auto* b : form->ControlesDe<TnToolButton>())
        if (b->Acao.compare(nome, Qt::CaseInsensitive) == 0)
            b->SetCaption(caption);
    form->Notificar(nullptr);
    return a;
}

TnPainel* AreaParametros(TnForm* form)
{
    if (auto* p = form->Find<TnPainel>(kAreaParametros))
        return p;
    return form->CriarPainel(kAreaParametros);
}

} // namespace Nutilform
