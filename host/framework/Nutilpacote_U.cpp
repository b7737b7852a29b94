// Libraries with ordered units and the plug-in loader.
#include "host/framework/Nutilpacote_U.h"

#include "host/db/Migracoes_U.h"

#include "host/core/Excecoes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <algorithm>

// Runs start-up and finalization code in a fixed order, for a library's units and for plug-ins
// loaded from disk. A library is first described by chained calls and then started; a plug-in is
// driven through its exported start and stop functions. Library starts are counted, so each
// Iniciar needs its Finalizar and only the outermost pair does the work. Loaded plug-ins sit in
// one list in load order and are unloaded from the back.
TnBiblioteca::TnBiblioteca(QString nome) : m_nome(std::move(nome)) {}

TnBiblioteca& TnBiblioteca::UnidadeSchema(const QString& nome, const QStringList& pastas)
{
    return Unidade(nome, [] {}, [pastas] {
        for (const QString& pasta : pastas)
            Migracoes::Remover(pasta);
    });
}

// The order of these calls is the start-up order. Units have to be added before the first Iniciar:
// once the library is started, further calls only count and would not run a new one.
TnBiblioteca& TnBiblioteca::Unidade(const QString& nome, std::function<void()> iniciar, std::function<void()> finalizar)
{
    auto u = std::make_unique<Unid>();
    u->nome = nome;
    u->iniciar = std::move(iniciar);
    u->finalizar = std::move(finalizar);
    m_unidades.push_back(std::move(u));
    return *this;
}

TnBiblioteca& TnBiblioteca::UnidadeClasses(const QString& nome, std::vector<Nutilform::TnClassInfo> classes)
{
    QStringList nomes;
    for (const auto& c : classes)
        nomes << c.nome;
    return Unidade(
        nome,
        [classes] {
            // a refused class takes back the ones this unit registered before it
            size_t feitas = 0;
            try {
                // If the third of three classes is refused, feitas is 2 and the catch unregisters
                // index 1, then 0. The refused name is left alone, as it may belong to an earlier
                // registration.
                for (; feitas < classes.size(); ++feitas)
                    Nutilform::nRegisterClass(classes[feitas]);
            } catch (...) {
                while (feitas-- > 0)
                    Nutilform::nUnRegisterClass(classes[feitas].nome);
                throw;
            }
        },
        [nomes] {
            for (const auto& n : nomes)
                Nutilform::nUnRegisterClass(n);
        });
}

TnBiblioteca& TnBiblioteca::Requer(TnBiblioteca& outra)
{
    m_requeridas.push_back(&outra);
    return *this;
}

void TnBiblioteca::Iniciar()
{
    if (m_inicios++ > 0)
        return;
    for (TnBiblioteca* r : m_requeridas)
        r->Iniciar();
    // Starts nest, so the name found here is put back on success and on failure; it is replaced
    // meanwhile to stamp this library's registrations.
    const QString anterior = Nutilform::BibliotecaAtual();
    Nutilform::SetBibliotecaAtual(m_nome);
    size_t i = 0;
    try {
        for (; i < m_unidades.size(); ++i) {
            Unid& u = *m_unidades[i];
            // The counter is tested first so that it moves even for a unit without a start-up
            // function: it goes from 0 to -1 here, and finalization brings it back to 0.
            if (u.contador.Iniciar() && u.iniciar)
                u.iniciar();
        }
    } catch (...) {
        // undo what started so a failed start leaves nothing registered
        Unid& falhou = *m_unidades[i];
        // Only the counter goes back; the finalization is not run for a start-up that did not
        // complete.
        falhou.contador.Finalizar();
        while (i-- > 0) {
            Unid& u = *m_unidades[i];
            if (u.contador.Finalizar() && u.finalizar)
                u.finalizar();
        }
        m_inicios = 0;
        Nutilform::SetBibliotecaAtual(anterior);
        for (auto it = m_requeridas.rbegin(); it != m_requeridas.rend(); ++it)
            (*it)->Finalizar();
        throw;
    }
    Nutilform::SetBibliotecaAtual(anterior);
}

void TnBiblioteca::Finalizar()
{
    // Surplus calls at 0 are ignored; after three starts, only the third call gets past this line.
    if (m_inicios == 0 || --m_inicios > 0)
        return;
    const QString anterior = Nutilform::BibliotecaAtual();
    Nutilform::SetBibliotecaAtual(m_nome);
    for (auto it = m_unidades.rbegin(); it != m_unidades.rend(); ++it) {
        Unid& u = **it;
        if (u.contador.Finalizar() && u.finalizar)
            u.finalizar();
    }
    Nutilform::SetBibliotecaAtual(anterior);
    // Comes last because this library's own finalizations may still use what the required ones
    // provide.
    for (auto it = m_requeridas.rbegin(); it != m_requeridas.rend(); ++it)
        (*it)->Finalizar();
}

QStringList TnBiblioteca::Unidades() const
{
    QStringList l;
    for (const auto& u : m_unidades)
        l << u->nome;
    return l;
}

namespace Nutilpacote {

namespace {
struct Carregado
{
    QString arquivo;
    QString nome;
    std::unique_ptr<QLibrary> lib;
    void (*finalizar)() = nullptr;
};
struct Estado
{
    QString pasta;
    std::vector<Carregado> pacotes;
};
Estado& E()
{
    static Estado e;
    return e;
}
} // namespace

QString PastaPlugins()
{
    // A folder given to SetPastaPlugins beats the environment variable. The default is relative to
    // the executable: a program in /opt/x/bin looks in /opt/x/plugins. Without an application
    // object the current directory is the base.
    if (!E().pasta.isEmpty())
        return E().pasta;
    const QString env = qEnvironmentVariable("VORN_PLUGIN_DIR");
    if (!env.isEmpty())
        return env;
    const QString app = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(app).absoluteFilePath(QStringLiteral("../plugins"));
}

void SetPastaPlugins(const QString& pasta) { E().pasta = pasta; }

void CarregarPacote(const QString& arquivo)
{
    // Loaded files are compared by absolute path, so loading the same one again returns without a
    // second start-up.
    const QString caminho = QFileInfo(arquivo).absoluteFilePath();
    for (const auto& c : E().pacotes)
        if (c.arquivo == caminho)
            return;
    auto lib = std::make_unique<QLibrary>(caminho);
    // texts of a plug-in (literals) may outlive its finalization in copies held by the
    // host: the code stays mapped after unload
    lib->setLoadHints(QLibrary::PreventUnloadHint);
    if (!lib->load())
        throw Exception(QStringLiteral("Não foi possível carregar o pacote \"%1\": %2").arg(caminho, lib->errorString()));
    using FnIniciar = const char* (*)();
    using FnFinalizar = void (*)();
    auto iniciar = reinterpret_cast<FnIniciar>(lib->resolve(VORN_PACOTE_INICIAR));
    auto finalizar = reinterpret_cast<FnFinalizar>(lib->resolve(VORN_PACOTE_FINALIZAR));
    if (!iniciar || !finalizar) {
        lib->unload();
        throw Exception(QStringLiteral("O pacote \"%1\" não exporta as funções de início e fim.").arg(caminho));
    }
    if (const char* erro = iniciar()) {
        // Copied while the plug-in is still loaded, because the text belongs to it.
        const QString msg = QString::fromUtf8(erro);
        lib->unload();
        throw Exception(QStringLiteral("Falha ao iniciar o pacote \"%1\": %2").arg(caminho, msg));
    }
    // Recorded only after a successful start, so a plug-in that failed is not finalized at
    // unloading.
    Carregado c;
    c.arquivo = caminho;
    c.nome = QFileInfo(caminho).completeBaseName();
    c.lib = std::move(lib);
    c.finalizar = finalizar;
    E().pacotes.push_back(std::move(c));
}

int CarregarPacotes(const QString& pasta, QStringList* erros)
{
    const QDir dir(pasta.isEmpty() ? PastaPlugins() : pasta);
    int n = 0;
    const QStringList arquivos = dir.entryList({QStringLiteral("*.so")}, QDir::Files, QDir::Name);
    for (const QString& a : arquivos) {
        try {
            CarregarPacote(dir.absoluteFilePath(a));
            ++n;
        } catch (const std::exception& e) {
            if (erros)
                *erros << QString::fromUtf8(e.what());
        }
    }
    return n;
}

void DescarregarPacotes()
{
    auto& v = E().pacotes;
    // instances made by a plug-in's code must go before its code does
    Nutilform::DestruirTodosDM();
    while (!v.empty()) {
        Carregado c = std::move(v.back());
        v.pop_back();
        // Has to precede the unload, as this pointer leads into the plug-in's code.
        c.finalizar();
        c.lib->unload();
    }
}

std::vector<TnPacoteCarregado> PacotesCarregados()
{
    std::vector<TnPacoteCarregado> l;
    for (const auto& c : E().pacotes)
        l.push_back({c.arquivo, c.nome});
    return l;
}

} // namespace Nutilpacote
