// Ini files of the host: the module configuration ini (saved process parameters, entry
// filter; one section per process class) and the program ini ("PowerCaminhos"), both
// QSettings in ini format in the user's configuration folder (overridable for tests).
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace Nutilarquivo {
// Folder of the ini files: SetPastaConfiguracao, else VORN_CONFIG_DIR, else ~/.config/vorn.
QString PastaConfiguracao();
void SetPastaConfiguracao(const QString& pasta);
// The ini folder with a trailing separator, and the logged user's module ini name without
// extension ("vorn-modulo-usuario-3"; "vorn-modulo" when nobody is logged).
QString PegarDirInis();
QString PegarNameInisModuloUsuario();
// The module configuration ini ("<folder>/vorn-modulo.ini").
std::unique_ptr<QSettings> CriarINIModuloCfg();
// The program ini ("<folder>/Vorn.ini", named after the product).
std::unique_ptr<QSettings> CriarINIPrograma();
// Folder of the running program with a trailing separator (SetPastaPrograma for tests).
QString PastaPrograma();
void SetPastaPrograma(const QString& pasta);
// Temporary folder of the session (created on demand, mode 0700); refused (Exception) when it
// is a link or belongs to another account.
QString PegarDirTemp();
// Creates the folder when missing; false when it cannot be made.
bool ValidarForcarDir(const QString& pasta);
} // namespace Nutilarquivo
