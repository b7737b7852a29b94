// The program's plug-ins and demo database for its GUI tests.
#include "ProgramaDemoTeste.h"

#include "PassosUsuarioTeste.h"
#include "VornSMenu_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMDireitoUsuario_U.h"
#include "host/framework/Ninicializacao_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/testkit/TestKit.h"
#include "host/ui/NDialogosQt_U.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace VornTesteDemo {

TnDMConexao* AbrirProgramaDemo(const QString& pasta)
{
    const QString base = VornTestKit::PastaTemporaria() + QLatin1Char('/') + pasta;
    QDir(base).removeRecursively();
    QDir().mkpath(base + QStringLiteral("/programa"));
    Nutilarquivo::SetPastaConfiguracao(base + QStringLiteral("/config"));
    Nutilarquivo::SetPastaPrograma(base + QStringLiteral("/programa/"));
    QStringList erros;
    Nutilpacote::CarregarPacotes(qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_REAL_PLUGIN_DIR)), &erros);
    for (const QString& e : erros)
        ADD_FAILURE() << e.toStdString();
    auto* con = new TnDMConexao(ConfigConexao::SQLiteArquivo(base + QStringLiteral("/vorn.db")));
    con->Interativo = false;
    SetnDMConexao(con);
    Ninicializacao::PrepararBanco(*con, true, [] { return QStringLiteral("senha-demo"); });
    LogarUsuario(*con, QStringLiteral("admin"));
    return con;
}

void FecharProgramaDemo(TnDMConexao*& con)
{
    Nutilform::DestruirTodosDM();
    Nutilpacote::DescarregarPacotes();
    SetnDMConexao(nullptr);
    delete con;
    con = nullptr;
    nDMDireitoUsuario()->SetArmazem(nullptr);
    Nutilsessao::SetUsuario(0, QString(), false);
}

std::unique_ptr<TVornSMenu> MostrarMenu()
{
    auto menu = std::make_unique<TVornSMenu>();
    menu->Inicializar();
    menu->resize(1280, 800);
    menu->show();
    QApplication::processEvents();
    return menu;
}

void AnotarJanelas(QStringList& anotadas)
{
    TnDialogosQt::SetAoExibir([&anotadas](QDialog* d) {
        auto* box = dynamic_cast<QMessageBox*>(d);
        anotadas << (box ? box->text() : d->windowTitle());
        QTimer::singleShot(0, d, [d] { d->reject(); });
    });
}

void DuploClique(QTableView* v, int linha) { VornTesteUsuario::DuploClique(v, linha); }

} // namespace VornTesteDemo
