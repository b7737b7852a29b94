// Internal: one prepared statement of a connection's cache.
#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>

struct ComandoSQL
{
    QSqlQuery q;
    QString sql;              // final text (after macro translation)
    QStringList nomes;        // distinct named parameters, in order of appearance
    QStringList marcadores;   // the same with their colon, as Qt binds them
    bool escrita = false;     // not a SELECT/WITH/VALUES/PRAGMA
    bool direto = false;      // run unprepared (PostgreSQL utility statements)
    bool emUso = false;
    bool cacheado = false;
};
