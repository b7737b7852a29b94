// Form model: controls, form actions, field states and change notifications.
#include "host/framework/NForm_U.h"

#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDM_U.h"
#include "host/framework/NEditoresCampo_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NInsercaoForm_U.h"

#include <algorithm>

namespace Nutilform {

TnControleForm::TnControleForm(TnForm* form, TnTipoControle tipo, const QString& nome)
    : m_form(form), m_tipo(tipo), m_nome(nome)
{
}

void TnControleForm::Mudou()
{
    if (m_form)
        m_form->Notificar(this);
}

void TnControleForm::SetCaption(const QString& c)
{
    if (m_caption != c) {
        m_caption = c;
        Mudou();
    }
}

void TnControleForm::SetHint(const QString& h)
{
    if (m_hint != h) {
        m_hint = h;
        Mudou();
    }
}

void TnControleForm::SetVisible(bool v)
{
    if (m_visible != v) {
        m_visible = v;
        Mudou();
    }
}

void TnControleForm::SetEnabled(bool v)
{
    if (m_enabled != v) {
        m_enabled = v;
        Mudou();
    }
}

void TnControleForm::SetParent(TnControleForm* p)
{
    m_parent = p;
    Mudou();
}

void TnControleForm::SetLayout(const QString& chave, const QVariant& v)
{
    m_layout.insert(chave, v);
    Mudou();
}

void TnControleForm::SetEstilo(const TnEstilo& e)
{
    if (!(m_estilo == e)) {
        m_estilo = e;
        Mudou();
    }
}

void TnBarraInformacao::SetTexto(const QString& t)
{
    if (t != m_texto) {
        m_texto = t;
        Mudou();
    }
}

void TnWidgetContainer::AddItem(const QString& nome, const QString& caption, const QString& expressao,
                                const QString& formato)
{
    m_itens.push_back({nome, caption, expressao, QVariant(), formato, TnEstilo()});
    Mudou();
}

void TnWidgetContainer::SetValor(const QString& nome, const QVariant& valor)
{
    for (auto& i : m_itens)
        if (i.nome.compare(nome, Qt::CaseInsensitive) == 0) {
            i.valor = valor;
            Mudou();
            return;
        }
}

void TnWidgetContainer::SetEstiloValor(const QString& nome, const TnEstilo& estilo)
{
    for (auto& i : m_itens)
        if (i.nome.compare(nome, Qt::CaseInsensitive) == 0) {
            i.estilo = estilo;
            Mudou();
            return;
        }
}

void TnPopupMenu::AddItem(const QString& caption, const QString& acao, bool separador)
{
    m_itens.push_back({caption, acao, separador});
    Mudou();
}

TnForm::TnForm(TnDM* dm) : m_dm(dm) {}

TnForm::~TnForm()
{
    EsquecerInsercao(this);
    m_observadores.Limpar();
}

void TnForm::SetCaption(const QString& c)
{
    m_caption = c;
    Notificar(nullptr);
}

void TnForm::SetCorFundo(int cor)
{
    if (m_corFundo == cor)
        return;
    m_corFundo = cor;
    Notificar(nullptr);
}

QString TnForm::NomeLivre(const QString& base) const
{
    QString nome = base;
    for (int i = 1; FindControle(nome); ++i)
        nome = base + QString::number(i);
    return nome;
}

template<class T> T* TnForm::Novo(TnTipoControle tipo, const QString& nome, TnControleForm* parent)
{
    return static_cast<T*>(Adicionar(std::make_unique<T>(this, tipo, NomeLivre(nome)), parent));
}

TnControleForm* TnForm::Adicionar(std::unique_ptr<TnControleForm> c, TnControleForm* parent)
{
    TnControleForm* p = c.get();
    m_controles.push_back(std::move(c));
    if (parent)
        p->SetParent(parent);
    Notificar(p);
    return p;
}

TnEventosForm& TnForm::Eventos()
{
    if (!m_eventos)
        m_eventos = std::make_unique<TnEventosForm>(this);
    return *m_eventos;
}

TnEditoresCampo& TnForm::EditoresCampo()
{
    if (!m_editoresCampo)
        m_editoresCampo = std::make_unique<TnEditoresCampo>(this);
    return *m_editoresCampo;
}

TnTabSheet* TnForm::CriarTabSheet(const QString& caption, const QString& nome, TnControleForm* parent)
{
    auto* t = Novo<TnTabSheet>(TnTipoControle::TabSheet, nome.isEmpty() ? QStringLiteral("TabSheet") : nome, parent);
    t->SetCaption(caption);
    return t;
}

TnDetalhe* TnForm::CriarDetalhe(const QString& classe, const QString& camposMestre, TnControleForm* parent,
                                const QString& sufixo)
{
    auto* d = Novo<TnDetalhe>(TnTipoControle::Detalhe, QStringLiteral("Detalhe") + classe, parent);
    d->Classe = classe;
    d->CamposMestre = camposMestre;
    d->CamposDetalhe = camposMestre;
    d->Sufixo = sufixo;
    return d;
}

TnDetalhe* TnForm::CriarDetalheEmPage(const QString& classe, const QString& camposLink, const QString& caption)
{
    TnTabSheet* page = CriarTabSheet(caption, QStringLiteral("ts") + classe);
    TnDetalhe* d = CriarDetalhe(classe, camposLink, page);
    d->SetCaption(caption);
    return d;
}

TnDetalhe* TnForm::AddInfoDetalhe(const QString& classe, const QString& camposMestre, const QString& camposDetalhe,
                                  const QString& nome, const QString& caption, const QVariant& valorFixo)
{
    auto* d = Novo<TnDetalhe>(TnTipoControle::Detalhe, nome.isEmpty() ? QStringLiteral("Info") + classe : nome, nullptr);
    d->Classe = classe;
    d->CamposMestre = camposMestre;
    d->CamposDetalhe = camposDetalhe.isEmpty() ? camposMestre : camposDetalhe;
    d->ValorFixo = valorFixo;
    d->SomenteInfo = true;
    d->SetCaption(caption);
    return d;
}

TnToolButton* TnForm::CriarToolButton(const QString& acao, const QString& caption, const QString& hint, bool novoGrupo)
{
    auto* b = Novo<TnToolButton>(TnTipoControle::ToolButton, QStringLiteral("tb") + acao, nullptr);
    b->Acao = acao;
    b->NovoGrupo = novoGrupo;
    b->SetCaption(caption);
    b->SetHint(hint);
    return b;
}

TnBarraInformacao* TnForm::CriarBarraInformacao(const QString& nome, const QString& texto)
{
    auto* b = Novo<TnBarraInformacao>(TnTipoControle::BarraInformacao, nome, nullptr);
    b->SetTexto(texto);
    return b;
}

TnWidgetContainer* TnForm::CriarWidgetContainer(const QString& nome, TnControleForm* parent)
{
    return Novo<TnWidgetContainer>(TnTipoControle::WidgetContainer, nome, parent);
}

TnPainel* TnForm::CriarPainel(const QString& nome, TnControleForm* parent)
{
    return Novo<TnPainel>(TnTipoControle::Painel, nome, parent);
}

TnPopupMenu* TnForm::CriarPopupMenu(const QString& nome, const QString& campo)
{
    auto* p = Novo<TnPopupMenu>(TnTipoControle::PopupMenu, nome, nullptr);
    p->Campo = campo;
    return p;
}

TnControleLink* TnForm::CriarControleLink(const QString& campo, const QString& classe, const QString& campoChave)
{
    auto* l = Novo<TnControleLink>(TnTipoControle::ControleLink, QStringLiteral("lnk") + campo, nullptr);
    l->Campo = campo;
    l->Classe = classe;
    l->CampoChave = campoChave.isEmpty() ? campo : campoChave;
    return l;
}

TnControleHistorico* TnForm::CriarControleHistorico(const QString& campo, const QString& campoComplemento)
{
    auto* h = Novo<TnControleHistorico>(TnTipoControle::ControleHistorico, QStringLiteral("hist") + campo, nullptr);
    h->Campo = campo;
    h->CampoComplemento = campoComplemento;
    return h;
}

TnGrade* TnForm::CriarGrade(const QString& nome, const QString& dataSet, TnControleForm* parent)
{
    auto* g = Novo<TnGrade>(TnTipoControle::Grade, nome, parent);
    g->DataSet = dataSet;
    return g;
}

TnControleForm* TnForm::FindControle(const QString& nome) const
{
    for (const auto& c : m_controles)
        if (c->Name().compare(nome, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

void TnForm::MoverParaFrente(TnControleForm* controle)
{
    auto it = std::find_if(m_controles.begin(), m_controles.end(), [controle](const auto& c) { return c.get() == controle; });
    if (it == m_controles.end())
        return;
    std::rotate(m_controles.begin(), it, it + 1);
    Notificar(nullptr);
}

std::vector<TnControleForm*> TnForm::Controles() const
{
    std::vector<TnControleForm*> v;
    for (const auto& c : m_controles)
        v.push_back(c.get());
    return v;
}

TnAction* TnForm::AddAcao(const QString& nome, const QString& caption, const TnNotifyAction& fn)
{
    TnAction* a = m_acoes.Find(nome);
    if (!a)
        a = m_acoes.Add(nome);
    a->Caption = caption;
    if (fn)
        a->OnExecute = fn;
    Notificar(nullptr);
    return a;
}

TnActAbrirProcesso* TnForm::CriarActAbrirProcesso(const QString& nome, const QString& caption, const QString& classe,
                                                  const QStringList& parametros)
{
    auto a = std::make_unique<TnActAbrirProcesso>();
    a->Name = nome;
    a->Caption = caption;
    a->Classe = classe;
    a->Parametros = parametros;
    TnActAbrirProcesso* p = a.get();
    a->OnExecute = [p](TnAction&) { ShowPowerParam(p->Classe, p->Parametros); };
    m_acoes.Add(std::move(a));
    Notificar(nullptr);
    return p;
}

namespace {
struct AcaoPadrao { const char* nome; unsigned bit; };
const AcaoPadrao kAcoesPadrao[] = {
    {"actDataSetInsert", nafInsert}, {"actDataSetEdit", nafEdit}, {"actDataSetDelete", nafDelete},
    {"actDataSetPost", nafPost}, {"actDataSetCancel", nafCancel}, {"actDataSetRefresh", nafRefresh},
    {"actImprimir", nafPrint}, {"actExecutar", nafExecutar}, {"actConsultar", nafConsultar},
};
} // namespace

void TnForm::ConfigurarActionForm(unsigned permitidas, unsigned)
{
    m_permitidas = permitidas;
    for (const auto& p : kAcoesPadrao)
        if (TnAction* a = m_acoes.Find(QString::fromLatin1(p.nome)))
            a->SetEnabled((permitidas & p.bit) != 0);
    Notificar(nullptr);
}

void TnForm::EsconderActions()
{
    m_acoesEscondidas = true;
    for (const auto& p : kAcoesPadrao) {
        // a process form (with its grid too) keeps its run: the standard actions are the register's
        if ((m_tipo == TnTipoForm::PowerParam || m_tipo == TnTipoForm::PowerParamGrid) && p.bit == nafExecutar)
            continue;
        if (TnAction* a = m_acoes.Find(QString::fromLatin1(p.nome)))
            a->SetVisible(false);
    }
    Notificar(nullptr);
}

TnEstadoCampo TnForm::EstadoCampo(const QString& campo) const
{
    return m_campos.value(campo.toUpper());
}

void TnForm::SetCampoHabilitado(const QString& campo, bool v)
{
    bool& atual = m_campos[campo.toUpper()].habilitado;
    if (atual == v)
        return;   // no news: the screen keeps its state (and the field the user is leaving)
    atual = v;
    Notificar(nullptr);
}

void TnForm::SetCampoVisivel(const QString& campo, bool v)
{
    bool& atual = m_campos[campo.toUpper()].visivel;
    if (atual == v)
        return;   // no news: the screen keeps its state (and the field the user is leaving)
    atual = v;
    Notificar(nullptr);
}

void TnForm::SetCampoRequerido(const QString& campo, bool v)
{
    bool& atual = m_campos[campo.toUpper()].requerido;
    if (atual == v)
        return;   // no news: the screen keeps its state (and the field the user is leaving)
    atual = v;
    Notificar(nullptr);
}

void TnForm::SetCampoPagina(const QString& campo, const QString& pagina)
{
    m_campos[campo.toUpper()].pagina = pagina;
    Notificar(nullptr);
}

void TnForm::MoverCampoParaFim(const QString& campo, int ordem)
{
    TnEstadoCampo& e = m_campos[campo.toUpper()];
    if ((e.ordemFim > 0) == (ordem > 0) && (ordem <= 0 || e.ordemFim / 1000 == ordem))
        return;
    // the order, then the call: a later call of the same order goes after
    e.ordemFim = ordem > 0 ? ordem * 1000 + (++m_movidosParaFim % 1000) : 0;
    Notificar(nullptr);
}

QStringList TnForm::OrdenarCampos(const QStringList& campos) const
{
    QStringList r = campos;
    std::stable_sort(r.begin(), r.end(), [this](const QString& a, const QString& b) {
        const int oa = m_campos.value(a.toUpper()).ordemFim, ob = m_campos.value(b.toUpper()).ordemFim;
        return (oa > 0 && ob > 0) ? oa < ob : (ob > 0 && oa == 0);
    });
    return r;
}

void TnForm::SetRegraCorCampo(const QString& campo, std::function<int()> regra)
{
    if (regra)
        m_coresCampo.insert(campo.toUpper(), std::move(regra));
    else
        m_coresCampo.remove(campo.toUpper());
    Notificar(nullptr);
}

int TnForm::CorCampo(const QString& campo) const
{
    const auto it = m_coresCampo.constFind(campo.toUpper());
    return it == m_coresCampo.cend() ? -1 : (*it)();
}

void TnForm::SetEditLock(bool v)
{
    m_editLock = v;
    Notificar(nullptr);
}

TnDetalhe* CriarDetalheEmPage(TnForm* form, const QString& classe, const QString& camposLink, const QString& caption)
{
    return form ? form->CriarDetalheEmPage(classe, camposLink, caption) : nullptr;
}

bool GetFormInsercao(TnDM* dm)
{
    return dm && dm->Form() && dm->Form()->Insercao();
}

} // namespace Nutilform
