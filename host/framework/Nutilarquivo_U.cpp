// Ini files and folders of the session.
#include "host/framework/Nutilarquivo_U.h"

#include "host/core/Nutilpasta_U.h"
#include "host/framework/Nutilsessao_U.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace Nutilarquivo {

namespace {
// Decides where the session's ini files, program folder and temporary folder are, and opens the
// ini files there. The two overrides live in function statics, empty until a setter fills them.
// Folders are worked out anew at each call, so an override affects later calls, while a QSettings
// already opened keeps its old path.
QString& Pasta()
{
    static QString p;
    return p;
}
QString& PastaProgramaFixa()
{
    static QString p;
    return p;
}
} // namespace

QString PastaConfiguracao()
{
    if (!Pasta().isEmpty())
        return Pasta();
    const QString env = qEnvironmentVariable("VORN_CONFIG_DIR");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/vorn");
}

void SetPastaConfiguracao(const QString& pasta) { Pasta() = pasta; }

QString PegarDirInis()
{
    // Also turns a relative override into a full path, resolved against the current directory.
    return QDir(PastaConfiguracao()).absolutePath() + QLatin1Char('/');
}

QString PegarNameInisModuloUsuario()
{
    // Code 0 stands for nobody logged in, so the name depends on when it is asked for; after a
    // login it must be fetched again.
    const int usuario = Nutilsessao::CodigoUsuario();
    return usuario == 0 ? QStringLiteral("vorn-modulo") : QStringLiteral("vorn-modulo-usuario-%1").arg(usuario);
}

static std::unique_ptr<QSettings> Abrir(const QString& arquivo)
{
    ValidarForcarDir(PastaConfiguracao());
    auto s = std::make_unique<QSettings>(QDir(PastaConfiguracao()).absoluteFilePath(arquivo), QSettings::IniFormat);
    return s;
}

std::unique_ptr<QSettings> CriarINIModuloCfg() { return Abrir(QStringLiteral("vorn-modulo.ini")); }

std::unique_ptr<QSettings> CriarINIPrograma() { return Abrir(QStringLiteral("Vorn.ini")); }

QString PastaPrograma()
{
    QString pasta = PastaProgramaFixa().isEmpty() ? QCoreApplication::applicationDirPath() : PastaProgramaFixa();
    // "/opt/x" and "/opt/x/" both give "/opt/x/", so callers can append a file name directly.
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

void SetPastaPrograma(const QString& pasta) { PastaProgramaFixa() = pasta; }

QString PegarDirTemp()
{
    // a predictable name in a shared folder: ours alone, or not used
    const QString p = QDir::tempPath() + QStringLiteral("/vorn-") + qEnvironmentVariable("USER", QStringLiteral("usuario"));
    // Runs at every call, before the path is handed out.
    Nutilpasta::ValidarPastaPrivada(p);
    return p;
}

bool ValidarForcarDir(const QString& pasta)
{
    // An existing folder also answers true, and missing parents are created on the way.
    return !pasta.isEmpty() && QDir().mkpath(pasta);
}

} // namespace Nutilarquivo
