// After-conversion hook of the accounting program: once the host has upgraded the
// database, the standard register jobs are inserted or updated.
#pragma once

class QObject;

class TVornJobCadastro
{
public:
    static void DepoisConverter(QObject* sender);
};
