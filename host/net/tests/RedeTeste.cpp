// Fixture of the network tests.
#include "RedeTeste.h"

#include "host/core/Excecoes.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/testkit/TestKit.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSettings>

namespace VornTesteRede {

namespace {
// Records Qt log messages while a test runs and fails the test if the token appears in one. SetUp
// empties the shared list before installing Capturar, which appends each message to it; TearDown
// restores the previous handler and then scans the list. Configurar depends on the folder chosen
// in SetUp, so a derived fixture must call the base SetUp first.
QtMessageHandler g_anterior = nullptr;
void Capturar(QtMsgType tipo, const QMessageLogContext& ctx, const QString& msg)
{
    RedeFixture::Linhas() << msg;
    // Debug messages are recorded without being passed on to the previous handler.
    if (tipo >= QtWarningMsg && g_anterior)
        g_anterior(tipo, ctx, msg);
}
} // namespace

QStringList& RedeFixture::Linhas()
{
    static QStringList l;
    return l;
}

void RedeFixture::SetUp()
{
    const QString pasta = VornTestKit::PastaTemporaria() + QStringLiteral("/config");
    QDir().mkpath(pasta);
    QFile::remove(pasta + QStringLiteral("/Vorn.ini"));
    Nutilarquivo::SetPastaConfiguracao(pasta);
    qunsetenv("VORN_VEK_TOKEN");
    Linhas().clear();
    QLoggingCategory::setFilterRules(QStringLiteral("vorn.http.debug=true"));
    g_anterior = qInstallMessageHandler(Capturar);
}

void RedeFixture::TearDown()
{
    qInstallMessageHandler(g_anterior);
    for (const QString& l : Linhas())
        EXPECT_FALSE(l.contains(kToken)) << l.toStdString();
}

void RedeFixture::Configurar(const QString& chave, const QVariant& valor)
{
    auto ini = Nutilarquivo::CriarINIPrograma();
    ini->setValue(chave, valor);
    ini->sync();
}

void RedeFixture::ConfiarNoCertificadoDoFalso()
{
    Configurar(QStringLiteral("Rede/CertificadosConfiaveis"), VornTestKit::ServidorHTTPFalso::CaminhoCertificado());
}

// Only Exception is caught; other exception types pass through to the test.
QString RedeFixture::ErroDe(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

} // namespace VornTesteRede
