// Step wizard: a list of steps (registers with AddDM, processes with AddDP) walked with
// Next/Previous; steps implement IWizardItem and share values and objects through the
// wizard control (IWizardControl).
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <QHash>
#include <functional>
#include <memory>
#include <vector>

class IWizardControl
{
public:
    virtual ~IWizardControl() = default;
    // Text values shared by the steps.
    virtual QHash<QString, QString>& Valores() = 0;
    // Objects shared by the steps (not owned).
    virtual QHash<QString, void*>& Objetos() = 0;
    // Handler of the Next button for the current step (may throw to stay on the step).
    virtual void RegistrarProximo(std::function<void()> fn) = 0;
    // Other handler: the step asks the wizard to advance.
    virtual void RegistrarAvancar(std::function<void()>& avancar) = 0;
    virtual void Avancar() = 0;
};

class IWizardItem
{
public:
    static constexpr const char* IID = "{7A1D2C55-1B0E-4C3B-9E57-3C0B2D8F4A11}";
    virtual ~IWizardItem() = default;
    virtual void SetControl(IWizardControl* controle) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class TnDMPowerParamWizard : public TnDMPowerParam, public IWizardControl
{
public:
    ~TnDMPowerParamWizard() override;
    struct Passo
    {
        QString classe;
        bool cadastro = false;
        int flag1 = 0;
        int flag2 = 0;
        TnDM* instancia = nullptr;
    };

    // The wizard's operations the processes override.
    virtual void CriarListaDM() {}
    virtual QString GetTituloWizard() { return QString(); }
    virtual bool getExibirBotoesNavegacao() { return true; }
    void AddDM(const QString& classe, int flag1 = 1, int flag2 = 0);
    void AddDP(const QString& classe, int flag = 0);

    // Builds the steps (CriarListaDM), creates them by name and shows the first.
    void Iniciar();
    // Runs the current step's Next handler and shows the next step; false at the end.
    bool Proximo();
    bool Anterior();
    int PassoAtual() const { return m_atual; }
    const std::vector<Passo>& Passos() const { return m_passos; }
    TnDM* DMAtual() const;

    // IWizardControl
    QHash<QString, QString>& Valores() override { return m_valores; }
    QHash<QString, void*>& Objetos() override { return m_objetos; }
    void RegistrarProximo(std::function<void()> fn) override;
    void RegistrarAvancar(std::function<void()>& avancar) override;
    void Avancar() override { Proximo(); }

private:
    void Mostrar(int i);
    std::vector<Passo> m_passos;
    std::vector<std::function<void()>> m_proximos;
    int m_atual = -1;
    int m_registrando = -1;
    QHash<QString, QString> m_valores;
    QHash<QString, void*> m_objetos;
};
