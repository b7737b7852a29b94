// Step wizard.
#include "host/framework/NDMPowerParamWizard_U.h"

#include "host/framework/Nutilform_U.h"

TnDMPowerParamWizard::~TnDMPowerParamWizard()
{
    for (Passo& p : m_passos)
        delete p.instancia;
}

void TnDMPowerParamWizard::AddDM(const QString& classe, int flag1, int flag2)
{
    m_passos.push_back({classe, true, flag1, flag2, nullptr});
}

void TnDMPowerParamWizard::AddDP(const QString& classe, int flag) { m_passos.push_back({classe, false, flag, 0, nullptr}); }

void TnDMPowerParamWizard::Iniciar()
{
    for (Passo& p : m_passos)
        delete p.instancia;
    m_passos.clear();
    CriarListaDM();
    m_proximos.assign(m_passos.size(), {});
    for (size_t i = 0; i < m_passos.size(); ++i) {
        Passo& p = m_passos[i];
        p.instancia = Nutilform::CriarDMNovo(p.classe, this);
        if (!PodeConfigurarVisual())
            p.instancia->ConfigurarSemTela();
        m_registrando = int(i);
        if (auto* item = p.instancia->Supports<IWizardItem>())
            item->SetControl(this);
        else if (auto* item2 = dynamic_cast<IWizardItem*>(p.instancia))
            item2->SetControl(this);
    }
    m_registrando = -1;
    m_atual = -1;
    if (!m_passos.empty())
        Mostrar(0);
}

TnDM* TnDMPowerParamWizard::DMAtual() const
{
    return m_atual >= 0 && m_atual < int(m_passos.size()) ? m_passos[size_t(m_atual)].instancia : nullptr;
}

void TnDMPowerParamWizard::RegistrarProximo(std::function<void()> fn)
{
    if (m_registrando >= 0)
        m_proximos[size_t(m_registrando)] = std::move(fn);
}

void TnDMPowerParamWizard::RegistrarAvancar(std::function<void()>& avancar)
{
    avancar = [this] { Proximo(); };
}

static IWizardItem* ItemDe(TnDM* dm)
{
    if (!dm)
        return nullptr;
    if (auto* i = dm->Supports<IWizardItem>())
        return i;
    return dynamic_cast<IWizardItem*>(dm);
}

void TnDMPowerParamWizard::Mostrar(int i)
{
    if (IWizardItem* atual = ItemDe(DMAtual()))
        atual->Hide();
    m_atual = i;
    if (IWizardItem* novo = ItemDe(DMAtual()))
        novo->Show();
}

bool TnDMPowerParamWizard::Proximo()
{
    if (m_atual < 0)
        return false;
    if (const auto& fn = m_proximos[size_t(m_atual)])
        fn();
    if (m_atual + 1 >= int(m_passos.size()))
        return false;
    Mostrar(m_atual + 1);
    return true;
}

bool TnDMPowerParamWizard::Anterior()
{
    if (m_atual <= 0)
        return false;
    Mostrar(m_atual - 1);
    return true;
}
