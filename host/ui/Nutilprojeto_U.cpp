// Desktop program runner.
#include "host/ui/Nutilprojeto_U.h"

#include "host/core/Excecoes.h"
#include "host/db/Migracoes_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMDireitoUsuario_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NFrmDlgScrollBox_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/schema/HostSchema_U.h"
#include "host/ui/NAbridorClassesQt_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmDlgScrollBoxQt_U.h"
#include "host/ui/NFrmLogin_U.h"
#include "host/ui/NFrmMenu_U.h"
#include "host/ui/NFrmSplashOrvane_U.h"
#include "host/ui/NFrmVisRepPower_U.h"
#include "host/ui/Nutilselecao_U.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <QFileInfo>
#include <QLineEdit>
#include <cstdio>
#include <memory>

namespace Nutilprojeto {

namespace {
// Runs the desktop program from the command line to its exit code. SetArgumentos keeps pointers to
// the arguments, LerOpcoes turns them into options, and ExecutarProjeto installs the Qt services,
// connects, loads packages, applies migrations, logs in, chooses a company and enters the event
// loop. A cancelled login or an exception in that sequence gives exit code 1, and the same
// teardown follows as after a normal run. The teardown goes from the window back to the
// connection, then restores the services that were active before.
int* g_argc = nullptr;
char** g_argv = nullptr;
} // namespace

void SetArgumentos(int& argc, char** argv)
{
    // The address of argc is kept, not its value: QApplication takes argc by reference and may
    // lower it when it removes its own options.
    g_argc = &argc;
    g_argv = argv;
}

TnOpcoesPrograma LerOpcoes(const QStringList& argumentos)
{
    TnOpcoesPrograma o;
    for (int i = 1; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        // Advances i past the value, so the loop does not read it as an option. With "--db" as the
        // last argument there is no next entry, and erro is set instead.
        auto valor = [&](QString& destino) {
            if (i + 1 >= argumentos.size()) {
                o.erro = QStringLiteral("A opção %1 precisa de um valor.").arg(a);
                return;
            }
            destino = argumentos[++i];
        };
        // A bare word is taken as the SQLite file only when it is the last argument and no
        // database is set yet. "vorn dados.db" gives db = "dados.db"; "vorn a.db b.db" stops at
        // a.db as an unknown option.
        if (a == QLatin1String("--db"))
            valor(o.db);
        else if (a == QLatin1String("--pg"))
            valor(o.pg);
        else if (a == QLatin1String("--plugins"))
            valor(o.plugins);
        else if (a == QLatin1String("--usuario"))
            valor(o.usuario);
        else if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            o.ajuda = true;
        else if (!a.startsWith(QLatin1Char('-')) && i == argumentos.size() - 1 && o.db.isEmpty() && o.pg.isEmpty())
            o.db = a;
        else if (a == QLatin1String("-platform") || a == QLatin1String("-style") || a == QLatin1String("-display"))
            ++i;   // Qt's own options and their values
        else
            o.erro = QStringLiteral("Opção desconhecida: %1").arg(a);
        if (!o.erro.isEmpty())
            break;
    }
    // Tested after the loop, so the order of the two options does not matter and an earlier error
    // keeps its own text. Giving neither is no error here; ExecutarProjeto then takes the
    // configuration from the environment.
    if (o.erro.isEmpty() && !o.db.isEmpty() && !o.pg.isEmpty())
        o.erro = QStringLiteral("Use --db ou --pg, não os dois.");
    return o;
}

QString TextoAjuda(const QString& programa)
{
    return QStringLiteral("Uso: %1 [--db ARQUIVO | --pg CONNINFO] [--plugins PASTA] [--usuario LOGIN]\n"
                          "  --db ARQUIVO     banco SQLite\n"
                          "  --pg CONNINFO    servidor PostgreSQL (\"host=... dbname=... user=...\"; senha por PGPASSWORD ou ~/.pgpass)\n"
                          "  --plugins PASTA  pasta dos plug-ins\n"
                          "  --usuario LOGIN  usuário sugerido na entrada\n"
                          "Sem --db/--pg, VORN_DB indica o banco.\n")
        .arg(programa);
}

bool CarregarTraducoesQt()
{
    // Since the pointer turns null by itself, a later application in the same process loads the
    // texts again.
    static QPointer<QTranslator> traducao;   // gone with the application that owns it
    if (traducao)
        return true;
    auto* t = new QTranslator(qApp);
    if (!t->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traducao = t;
    return true;
}

// Answers 0 for the help text, 2 for a command line it cannot read, 1 for a cancelled or failed
// start, and otherwise the code of the event loop. The two early returns come before any service
// is replaced, so they need no teardown.
int ExecutarProjeto(const QString& titulo, const TnClasseSplash& splash, const TnClasseMenu& menu, void* referencia,
                    const void*)
{
    // Used when SetArgumentos was not called. They are static because QApplication refers to argc
    // and argv for as long as it lives.
    static int argcVazio = 1;
    static char nome[] = "vorn";
    static char* argvVazio[] = {nome, nullptr};
    // the options are read before any window system is needed (--help without a display)
    QStringList argumentos;
    if (g_argc)
        for (int i = 0; i < *g_argc; ++i)
            argumentos << QString::fromLocal8Bit(g_argv[i]);
    else if (QCoreApplication::instance())
        argumentos = QCoreApplication::arguments();
    const TnOpcoesPrograma opcoes = LerOpcoes(argumentos);
    const QString programa = QFileInfo(argumentos.value(0, QStringLiteral("vorn"))).fileName();
    if (opcoes.ajuda) {
        std::fputs(qUtf8Printable(TextoAjuda(programa)), stdout);
        return 0;
    }
    if (!opcoes.erro.isEmpty()) {
        std::fprintf(stderr, "%s\n%s", qUtf8Printable(opcoes.erro), qUtf8Printable(TextoAjuda(programa)));
        return 2;
    }
    // Declared before the splash and the window so that it is destroyed after them; widgets must
    // not outlive the application. It stays empty when the caller already has one, which is then
    // left alone.
    std::unique_ptr<QApplication> app;
    if (!QApplication::instance())
        app = std::make_unique<QApplication>(g_argc ? *g_argc : argcVazio, g_argv ? g_argv : argvVazio);
    QApplication::setApplicationName(QStringLiteral("Vorn"));
    QApplication::setApplicationDisplayName(titulo);
    if (!CarregarTraducoesQt())
        qWarning("Traduções do Qt (qtbase_pt_BR) não encontradas: os botões dos diálogos padrão ficam em inglês.");

    auto dialogos = std::make_shared<TnDialogosQt>();
    // The services in place before the run are kept here and below, and are put back at the end.
    const auto anteriores = SetDialogos(dialogos);
    TnDialogosQt::SetTitulo(titulo);
    Nutilsessao::SetConexaoInterativa(true);
    auto abridor = std::make_shared<TnAbridorClassesQt>();
    const auto abridorAnterior = Nutilform::SetAbridorClasses(abridor);
    const auto relatorioAnterior = SetServicoRelatorio(std::make_shared<TnServicoRelatorioPrevia>());
    const auto scrollBoxAnterior = TnFrmDlgScrollBoxQt::Instalar();

    std::unique_ptr<TnFrmSplashOrvane> telaInicial(splash ? splash() : new TnFrmSplashOrvane);
    telaInicial->Preparar(titulo);
    telaInicial->show();

    // Declared outside the try block so that the teardown can release both in its own order,
    // whichever step failed.
    std::unique_ptr<TnDMConexao> con;
    std::unique_ptr<TnFrmMenu> janela;
    int codigo = 0;
    try {
        telaInicial->SetMensagem(QStringLiteral("Conectando ao banco de dados..."));
        ConfigConexao config = !opcoes.pg.isEmpty() ? ConfigConexao::PostgreSQL(opcoes.pg)
            : !opcoes.db.isEmpty()                  ? ConfigConexao::SQLiteArquivo(opcoes.db)
                                                    : ConfigConexao::DeAmbiente();
        if (config.tipo == TipoConexao::SQLite && config.arquivo.isEmpty())
            throw Exception(QStringLiteral("Informe o banco de dados (--db ARQUIVO ou --pg CONNINFO)."));
        con = std::make_unique<TnDMConexao>(config);
        con->Interativo = true;
        SetnDMConexao(con.get());
        nDMDireitoUsuario()->SetArmazem(std::make_shared<TnArmazemDireitosBanco>(con.get()));

        telaInicial->SetMensagem(QStringLiteral("Carregando módulos..."));
        if (!opcoes.plugins.isEmpty())
            Nutilpacote::SetPastaPlugins(opcoes.plugins);
        // Loading errors are gathered instead of ending the start; the user sees them in one
        // message after the splash is hidden.
        QStringList erros;
        Nutilpacote::CarregarPacotes(Nutilpacote::PastaPlugins(), &erros);

        telaInicial->SetMensagem(QStringLiteral("Atualizando o banco de dados..."));
        Nhostschema::Carregar();
        Migracoes::Aplicar(*con);
        telaInicial->hide();
        if (!erros.isEmpty())
            nMessageDlg(QStringLiteral("Módulos não carregados:\n") + erros.join(QLatin1Char('\n')), TnTipoDlg::Aviso);

        TnFrmLogin login(*con);
        if (!opcoes.usuario.isEmpty())
            login.EdtLogin()->setText(opcoes.usuario);
        TnDialogosQt::AoExibir(&login);
        // A dismissed login leaves through EAbort, which ends the run with code 1 and no error
        // message.
        if (login.exec() != QDialog::Accepted)
            throw EAbort();

        const auto empresas = Nutilselecao::Empresas(*con);
        // A single company is selected without asking, with its lowest establishment code, or -1
        // when it has none. With several, the dialog's answer is not tested, so cancelling it
        // still leads to the main window.
        if (empresas.size() == 1) {
            const auto estabs = Nutilselecao::Estabelecimentos(*con, empresas.first().first);
            Nutilselecao::SelecionarEmpresa(*con, empresas.first().first, estabs.isEmpty() ? -1 : estabs.first().first);
        } else if (empresas.size() > 1) {
            Nutilselecao::MostrarSelecaoEmpresa(nullptr);
        }

        janela.reset(menu ? menu() : new TnFrmMenu);
        // a menu class with a caption of its own keeps it
        if (janela->windowTitle().isEmpty())
            janela->setWindowTitle(titulo);
        abridor->SetMenu(janela.get());
        // The cast is unchecked: referencia must point to a TnFrmMenu* variable, not to a pointer
        // of a derived menu class. It is set to null again before the window is deleted.
        if (referencia)
            *static_cast<TnFrmMenu**>(referencia) = janela.get();
        janela->Inicializar();
        janela->Mostrar();
        QApplication::setQuitOnLastWindowClosed(true);
        telaInicial.reset();
        codigo = QApplication::exec();
    } catch (const EAbort&) {
        codigo = 1;
    } catch (const std::exception& e) {
        telaInicial.reset();
        Nutilui::MostrarErro(e);
        codigo = 1;
    }
    if (referencia)
        *static_cast<TnFrmMenu**>(referencia) = nullptr;
    abridor->SetMenu(nullptr);
    // The window and the data modules go before the packages, because unloading a package takes
    // away the code that objects of its classes need for their destruction. The global connection
    // pointer is cleared before the connection itself is deleted.
    janela.reset();
    Nutilform::DestruirTodosDM();
    Nutilpacote::DescarregarPacotes();
    SetnDMConexao(nullptr);
    con.reset();
    SetDialogos(anteriores);
    Nutilform::SetAbridorClasses(abridorAnterior);
    SetServicoRelatorio(relatorioAnterior);
    TnFrmDlgScrollBox::SetExibidor(scrollBoxAnterior);
    Nutilsessao::SetConexaoInterativa(false);
    return codigo;
}

} // namespace Nutilprojeto
