// TnDM: components, properties, interfaces and the form life cycle.
#include "host/framework/NDM_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutil_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"

#include <algorithm>

namespace {
std::vector<TnDM*>& Vivas()
{
    static std::vector<TnDM*> v;
    return v;
}
} // namespace

TnDM::TnDM() { Vivas().push_back(this); }

TnDM::~TnDM()
{
    m_form.reset();
    auto& v = Vivas();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

const std::vector<TnDM*>& TnDM::Instancias() { return Vivas(); }

QString TnDM::ClassName() const
{
    return m_classe.isEmpty() ? Nutilform::NomeTipo(typeid(*this)) : m_classe;
}

QString TnDM::Name() const
{
    if (!m_nome.isEmpty())
        return m_nome;
    const QString c = ClassName();
    return c.startsWith(QLatin1Char('T'), Qt::CaseInsensitive) ? c.mid(1) : c;
}

void TnDM::AddComponent(const QString& nome, void* objeto, const std::type_info& tipo)
{
    RemoveComponent(nome);
    m_componentes.push_back({nome, objeto, &tipo});
}

void TnDM::RemoveComponent(const QString& nome)
{
    m_componentes.erase(std::remove_if(m_componentes.begin(), m_componentes.end(),
                                       [&](const Componente& c) { return c.nome.compare(nome, Qt::CaseInsensitive) == 0; }),
                        m_componentes.end());
}

void* TnDM::FindComponent(const QString& nome) const
{
    for (const auto& c : m_componentes)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return c.objeto;
    return nullptr;
}

const std::type_info* TnDM::TipoComponente(const QString& nome) const
{
    for (const auto& c : m_componentes)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return c.tipo;
    return nullptr;
}

QStringList TnDM::ComponentNames() const
{
    QStringList l;
    for (const auto& c : m_componentes)
        l << c.nome;
    return l;
}

bool TnDM::Interativo() const { return m_modoTela && Nutilsessao::ConexaoInterativa(); }

void TnDM::GerarPrincAction(TnActionList&, const TnNotifyAction&) {}

TnAction* TnDM::GerarActionMenu(TnActionList& lista, const TnMenuClasse& m, const TnNotifyAction& onExecute)
{
    if (m.caption.isEmpty())
        return nullptr;
    TnAction* a = lista.Add(QStringLiteral("act") + ClassName());
    a->Category = m.categoria;
    a->Caption = m.caption;
    a->Index = m.indice;
    a->ImageIndex = m.imagem;
    a->Pacote = m.pacote;
    a->ShortCut = m.atalho;
    a->Separador = m.separador;
    a->ControlaDireito = m.controlaDireito;
    a->VerificaSelecao = PegarVerificaSelecao();
    a->Classe = ClassName();
    a->OnExecute = onExecute;
    return a;
}

QString TnDM::CaptionForm() const
{
    for (TnAction* a : Nutilaction::AcoesMenu().Acoes())
        if (!a->Caption.isEmpty() && a->Classe.compare(ClassName(), Qt::CaseInsensitive) == 0)
            return a->Caption;
    if (m_owner && m_owner != this)
        return m_owner->CaptionForm();
    Nutil::LogAviso(QStringLiteral("Formulário sem título: %1").arg(ClassName()));
    return ClassName();
}

void TnDM::ConfigurarSemTela()
{
    m_modoTela = false;
    m_podeConfigurarVisual = false;
}

QStringList TnDM::NomesSelecaoUsados() const
{
    return const_cast<TnDM*>(this)->PegarVerificaSelecao().split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

Nutilform::TnForm* TnDM::CriarForm()
{
    if (m_form)
        FormRemovido(m_form.get());
    m_form = std::make_unique<Nutilform::TnForm>(this);
    m_form->SetCaption(CaptionForm());
    m_modoTela = true;
    AntesConfigurar(m_form.get());
    MontarForm(m_form.get());
    if (!PegarRelatorios().isEmpty())
        m_form->AddAcao(QStringLiteral("actRelatorios"), QStringLiteral("Relatórios"),
                        [this](TnAction&) { Nutilrelatorio::ImprimirRelatoriosDoForm(*this, DataSetForm()); });
    DepoisConfigurar(m_form.get());
    return m_form.get();
}

void TnDM::DestruirForm()
{
    if (m_form)
        FormRemovido(m_form.get());
    m_form.reset();
}

void TnDM::SetRttiProperty(TnDM* instancia, const QString& propriedade, const QVariant& valor)
{
    const Nutilform::TnPropriedade* p = instancia && instancia->ClassInfo()
        ? instancia->ClassInfo()->Propriedade(propriedade) : nullptr;
    if (!p || !p->gravar)
        throw Exception(QStringLiteral("Propriedade \"%1\" não encontrada na classe \"%2\".")
                            .arg(propriedade, instancia ? instancia->ClassName() : QString()));
    p->gravar(*instancia, valor);
}

QVariant TnDM::GetPropertyValue(TnDM* instancia, const QString& propriedade)
{
    const Nutilform::TnPropriedade* p = instancia && instancia->ClassInfo()
        ? instancia->ClassInfo()->Propriedade(propriedade) : nullptr;
    if (!p || !p->ler)
        throw Exception(QStringLiteral("Propriedade \"%1\" não encontrada na classe \"%2\".")
                            .arg(propriedade, instancia ? instancia->ClassName() : QString()));
    return p->ler(*instancia);
}

void* TnDM::Supports(const QString& iid)
{
    if (!m_info)
        return nullptr;
    auto it = m_info->interfaces.constFind(iid.toUpper());
    return it == m_info->interfaces.constEnd() ? nullptr : (*it)(this);
}
