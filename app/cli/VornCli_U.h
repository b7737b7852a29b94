// The headless runner behind vorn-cli: creates or upgrades a database, lists classes and
// menu actions, runs a process with parameters from the command line, and opens, posts to
// or deletes from a register. A library function so tests run it in-process.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace Vorncli {

// Exit codes.
enum : int { SaidaOk = 0, SaidaErro = 1, SaidaUso = 2 };

// Runs one command line (without the program name); output on `saida`, diagnostics and
// progress on `erros`. Answers the exit code.
int Executar(const QStringList& argumentos, QTextStream& saida, QTextStream& erros);

// The help text.
QString Ajuda();

// Default SQLite file: ~/.local/share/vorn/vorn.db.
QString BancoPadrao();

} // namespace Vorncli
