// Program runner of the desktop: ExecutarProjeto(title, splash class, menu class, ...)
// opens the database, loads the plug-ins, brings the schema up to date, logs the user in,
// selects the company and runs the main menu until it closes.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TnFrmSplashOrvane;
class TnFrmMenu;

namespace Nutilprojeto {

using TnClasseSplash = std::function<TnFrmSplashOrvane*()>;
using TnClasseMenu = std::function<TnFrmMenu*()>;
template<class T> TnClasseSplash ClasseSplash() { return [] { return static_cast<TnFrmSplashOrvane*>(new T); }; }
template<class T> TnClasseMenu ClasseMenu() { return [] { return static_cast<TnFrmMenu*>(new T); }; }

// Command line: --db FILE | --pg CONNINFO, --plugins DIR, --usuario LOGIN, --help.
struct TnOpcoesPrograma
{
    QString db;
    QString pg;
    QString plugins;
    QString usuario;
    bool ajuda = false;
    QString erro;            // not empty when the line could not be read
};
TnOpcoesPrograma LerOpcoes(const QStringList& argumentos);
QString TextoAjuda(const QString& programa);

// Loads Qt's own Brazilian Portuguese texts (the buttons of its standard dialogs) into the
// running application, once; answers whether they were found.
bool CarregarTraducoesQt();

// The program's arguments (argc/argv must live until ExecutarProjeto returns).
void SetArgumentos(int& argc, char** argv);

// Runs the program; answers its exit code. `referencia`, when given, is a TnFrmMenu**
// filled with the main window while it runs; `classe` is not used.
int ExecutarProjeto(const QString& titulo, const TnClasseSplash& splash, const TnClasseMenu& menu,
                    void* referencia = nullptr, const void* classe = nullptr);

} // namespace Nutilprojeto
