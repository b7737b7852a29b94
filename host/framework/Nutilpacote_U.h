// Libraries and plug-ins: a library lists its units (start-up and finalization in a fixed
// order, each guarded by its counter); plug-ins are shared objects loaded from the
// program's plug-in folder that export start/stop functions running their library.
#pragma once

#include "host/framework/Nutilform_U.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One library's units. Start-up runs them in order, finalization in reverse; the library
// itself counts its starts so a linked library started by several plug-ins runs once.
class TnBiblioteca
{
public:
    explicit TnBiblioteca(QString nome);
    const QString& Nome() const { return m_nome; }

    // A unit whose start-up and finalization run under the unit counter rule.
    TnBiblioteca& Unidade(const QString& nome, std::function<void()> iniciar, std::function<void()> finalizar = {});
    // A unit registering classes in start-up and unregistering them in finalization.
    TnBiblioteca& UnidadeClasses(const QString& nome, std::vector<Nutilform::TnClassInfo> classes);
    // The migrations of the library's schema folders register when it is mapped; this unit's
    // finalization withdraws them with the library.
    TnBiblioteca& UnidadeSchema(const QString& nome, const QStringList& pastas);
    template<class T> TnBiblioteca& Classe(const QString& unidade, const QString& nomeClasse = QString(),
                                           Nutilform::TnTipoClasse tipo = Nutilform::TnTipoClasse::DataModule)
    {
        return UnidadeClasses(unidade, {Nutilform::ClassInfoDe<T>(
                                           nomeClasse.isEmpty() ? Nutilform::NomeTipo(typeid(T)) : nomeClasse, tipo)});
    }
    // Another library started before this one and stopped after it (a linked library).
    TnBiblioteca& Requer(TnBiblioteca& outra);

    // Runs the start-ups on the first call; later calls only count.
    void Iniciar();
    // Runs the finalizations when the count returns to 0.
    void Finalizar();
    bool Iniciada() const { return m_inicios > 0; }
    QStringList Unidades() const;

private:
    struct Unid
    {
        QString nome;
        std::function<void()> iniciar;
        std::function<void()> finalizar;
        TnContadorUnidade contador;
    };
    QString m_nome;
    std::vector<std::unique_ptr<Unid>> m_unidades;
    std::vector<TnBiblioteca*> m_requeridas;
    int m_inicios = 0;
};

// Names of the functions every plug-in exports.
#define VORN_PACOTE_INICIAR "VornPacoteIniciar"
#define VORN_PACOTE_FINALIZAR "VornPacoteFinalizar"

// Defines the exported start/stop functions of a plug-in over its library object.
#define VORN_PACOTE(bibliotecaFn)                                                              \
    extern "C" __attribute__((visibility("default"))) const char* VornPacoteIniciar()          \
    {                                                                                          \
        try {                                                                                  \
            (bibliotecaFn)().Iniciar();                                                        \
            return nullptr;                                                                    \
        } catch (const std::exception& e) {                                                   \
            static thread_local std::string erro;                                              \
            erro = e.what();                                                                   \
            return erro.c_str();                                                               \
        }                                                                                      \
    }                                                                                          \
    extern "C" __attribute__((visibility("default"))) void VornPacoteFinalizar()               \
    {                                                                                          \
        (bibliotecaFn)().Finalizar();                                                          \
    }

namespace Nutilpacote {

// Plug-in folder: the `--plugins` option, else VORN_PLUGIN_DIR, else "plugins" next to the program.
QString PastaPlugins();
void SetPastaPlugins(const QString& pasta);

struct TnPacoteCarregado
{
    QString arquivo;
    QString nome;
};

// Loads every plug-in of the folder (file name order) and runs its start-up. Plug-ins that
// fail to load or start are skipped and reported in `erros`. Answers how many started.
int CarregarPacotes(const QString& pasta = QString(), QStringList* erros = nullptr);
// Loads one plug-in file; throws Exception on failure.
void CarregarPacote(const QString& arquivo);
// Runs the plug-ins' finalizations in reverse order and unloads them.
void DescarregarPacotes();
std::vector<TnPacoteCarregado> PacotesCarregados();

} // namespace Nutilpacote
