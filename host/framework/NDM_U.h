// TnDM: the data module every register, consultation and process derives from.
// It carries its class name, owner, named components, modes (import, screen, headless)
// and the virtual operations the host calls while building menus and forms.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

class TnActionList;
class TnAction;
class TnClientDataSet;
namespace Nutilform {
class TnForm;
struct TnClassInfo;
}

// Kind of object a class is (PegarTipoObjeto): 1 register, 2 consultation companion.
enum TnTipoObjeto : int { ntoOutro = 0, ntoCadastro = 1, ntoConsulta = 2, ntoProcesso = 3 };

using TnNotifyAction = std::function<void(TnAction&)>;

// Menu entry of a class declared as data: category path, caption, position, library.
struct TnMenuClasse
{
    QString categoria;   // "01 Cadastros\\01 Plano de Contas Padrão"
    QString caption;
    int indice = 0;
    QString pacote;
    QString atalho;
    int imagem = -1;
    bool separador = false;
    bool controlaDireito = true;
};

class TnDM
{
public:
    TnDM();
    virtual ~TnDM();
    TnDM(const TnDM&) = delete;
    TnDM& operator=(const TnDM&) = delete;

    // Registered class name (or the C++ class name when made without the registry).
    QString ClassName() const;
    void SetClassName(const QString& nome) { m_classe = nome; }
    // Component name; children use it as suffix of modules they create under it.
    QString Name() const;
    void SetName(const QString& nome) { m_nome = nome; }
    QString Sufixo() const { return m_sufixo; }
    void SetSufixo(const QString& s) { m_sufixo = s; }
    TnDM* Owner() const { return m_owner; }
    void SetOwner(TnDM* owner) { m_owner = owner; }
    const Nutilform::TnClassInfo* ClassInfo() const { return m_info.get(); }
    void SetClassInfo(std::shared_ptr<const Nutilform::TnClassInfo> info) { m_info = std::move(info); }

    // Named components (nClientDataSet, nSQLDataSet, npqPowerParam, ...). Not owned.
    void AddComponent(const QString& nome, void* objeto, const std::type_info& tipo);
    template<class T> void AddComponent(const QString& nome, T* objeto) { AddComponent(nome, objeto, typeid(T)); }
    void RemoveComponent(const QString& nome);
    // Untyped look-up; nullptr when absent.
    void* FindComponent(const QString& nome) const;
    template<class T> T* FindComponent(const QString& nome) const;
    QStringList ComponentNames() const;

    // Modes
    bool Importacao() const { return m_importacao; }
    virtual void SetImportacao(bool v) { m_importacao = v; }
    bool ModoTela() const { return m_modoTela; }           // created with its own form
    void SetModoTela(bool v) { m_modoTela = v; }
    bool PodeConfigurarVisual() const { return m_podeConfigurarVisual; }
    void SetPodeConfigurarVisual(bool v) { m_podeConfigurarVisual = v; }
    bool SobDemanda() const { return m_sobDemanda; }
    void SetSobDemanda(bool v) { m_sobDemanda = v; }
    // Whether questions may be asked: only on an interactive connection and with a screen.
    bool Interativo() const;

    // Menu entry of the class (host builds menus from every registered class).
    virtual void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute);
    // ";"-list of selection names the host requires before opening ("CodigoEmpresa", ...).
    virtual QString PegarVerificaSelecao() { return QString(); }
    virtual int PegarTipoObjeto() { return ntoOutro; }
    // Report templates the class offers.
    virtual QStringList PegarRelatorios() { return {}; }
    // Dataset the form shows and its reports print (nullptr = none).
    virtual TnClientDataSet* DataSetForm() const { return nullptr; }

    // Form life cycle: CriarForm builds the form model and calls the configuration hooks.
    Nutilform::TnForm* CriarForm();
    Nutilform::TnForm* Form() const { return m_form.get(); }
    void DestruirForm();
    // The form model is about to go (destroyed, or replaced by a new CriarForm).
    virtual void FormRemovido(Nutilform::TnForm* form) {}
    virtual void AntesConfigurar(Nutilform::TnForm* form) {}
    virtual void DepoisConfigurar(Nutilform::TnForm* form) {}

    // Reload (caches reset); the host calls it from AtualizarDM/ReconfigurarDM.
    virtual void Refresh() {}
    // Clears cached configuration keys.
    virtual void LimparChaveConfig() {}
    // Called once after the factory made the object and the registry named it.
    virtual void AfterConstruction() {}
    // Headless set-up (PrepararDM): no screen, no visual configuration.
    virtual void ConfigurarSemTela();

    // Dataset state of the module's form for FORMSTATE ("dsInsert", "dsEdit", "dsBrowse").
    virtual QString EstadoForm() const { return QStringLiteral("dsInactive"); }

    // Company the open instance shows (AtualizarDM filters by it; 0 = none).
    int EmpresaAberta() const { return m_empresaAberta; }
    void SetEmpresaAberta(int e) { m_empresaAberta = e; }
    // Selection names the open instance uses (ReconfigurarDM).
    virtual QStringList NomesSelecaoUsados() const;

    // Properties by name (class info property table).
    static void SetRttiProperty(TnDM* instancia, const QString& propriedade, const QVariant& valor);
    static QVariant GetPropertyValue(TnDM* instancia, const QString& propriedade);
    // Interface query by identifier ("supports"); nullptr when the class does not implement it.
    void* Supports(const QString& iid);
    template<class I> I* Supports()
    {
        if (void* p = Supports(QString::fromLatin1(I::IID)))
            return static_cast<I*>(p);
        return dynamic_cast<I*>(this);
    }

    // Every live data module, for refresh by class name.
    static const std::vector<TnDM*>& Instancias();

protected:
    // The menu action "act"+class of a declared entry (nothing when it has no caption).
    TnAction* GerarActionMenu(TnActionList& lista, const TnMenuClasse& menu, const TnNotifyAction& onExecute);
    // Builds the form model's contents for the kind of module (register fields, parameters).
    virtual void MontarForm(Nutilform::TnForm* form) {}
    // Title of the class's window: the caption of its menu action, else its owner's title (a
    // result form takes its process's), else its class name (logged).
    virtual QString CaptionForm() const;

private:
    struct Componente { QString nome; void* objeto; const std::type_info* tipo; };
    QString m_classe;
    QString m_nome;
    QString m_sufixo;
    TnDM* m_owner = nullptr;
    std::shared_ptr<const Nutilform::TnClassInfo> m_info;
    std::vector<Componente> m_componentes;
    std::unique_ptr<Nutilform::TnForm> m_form;
    bool m_importacao = false;
    bool m_modoTela = false;
    bool m_podeConfigurarVisual = true;
    bool m_sobDemanda = false;
    int m_empresaAberta = 0;
    const std::type_info* TipoComponente(const QString& nome) const;
};

template<class T> T* TnDM::FindComponent(const QString& nome) const
{
    const std::type_info* tipo = TipoComponente(nome);
    if (!tipo || *tipo != typeid(T))
        return nullptr;
    return static_cast<T*>(FindComponent(nome));
}
