// Seams of the accounting services: the connection they read, the session's global
// values, user and rights, and the key sequences. The host installs its own; tests fakes.
#pragma once

#include "host/core/Decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

namespace Nutilproduto {

// Global values, logged user and rights as the services need them.
class ISessao
{
public:
    virtual ~ISessao() = default;
    // Text of a global value ("" when absent).
    virtual QString ValorGlobal(const QString& nome) const = 0;
    virtual void DefinirValorGlobal(const QString& nome, const QString& valor) = 0;
    virtual int CodigoUsuario() const = 0;
    // Whether a rights service is present, and its answer for a right ("8" = granted).
    virtual bool TemServicoDireitos() const = 0;
    virtual QString PegarDireito(const QString& nome) const = 0;
};

// Session kept in memory: the default until the host installs its own, and the tests' one.
class TSessaoMemoria : public ISessao
{
public:
    QString ValorGlobal(const QString& nome) const override;
    void DefinirValorGlobal(const QString& nome, const QString& valor) override;
    int CodigoUsuario() const override { return m_usuario; }
    bool TemServicoDireitos() const override { return m_temDireitos; }
    QString PegarDireito(const QString& nome) const override;

    void SetCodigoUsuario(int u) { m_usuario = u; }
    void SetTemServicoDireitos(bool v) { m_temDireitos = v; }
    void ConcederDireito(const QString& nome, bool concedido = true);
    void Limpar();

private:
    QHash<QString, QString> m_globais;       // upper-case names
    QHash<QString, bool> m_direitos;
    int m_usuario = 0;
    bool m_temDireitos = false;
};

// Named key sequences (next value of a generator).
class ISequencias
{
public:
    virtual ~ISequencias() = default;
    virtual qint64 Proximo(const QString& nome) = 0;
};

// Installed seams; not owned. Null resets to the defaults (memory session, no sequences).
void DefinirSessao(ISessao* sessao);
ISessao& Sessao();
void DefinirSequencias(ISequencias* sequencias);
// The installed sequences; an Exception when none is installed.
ISequencias& Sequencias();

// Connection the services read (the host connection once installed).
void DefinirProvedorConexao(std::function<QSqlDatabase()> provedor);
QSqlDatabase Conexao();

// Single-row reads and writes with bound positional parameters ("?").
// First row as a list of values; empty when there is no row.
QVariantList PegarLinha(const QString& sql, const QVariantList& params = {});
// First column of the first row; invalid QVariant when there is no row.
QVariant PegarValor(const QString& sql, const QVariantList& params = {});
bool PegarTemRegistro(const QString& sql, const QVariantList& params = {});
// Every row, each as a list of values.
QList<QVariantList> PegarLinhas(const QString& sql, const QVariantList& params = {});
int Executar(const QString& sql, const QVariantList& params = {});

// Column values as the engines return them (SQLite keeps dates as text, numbers as REAL).
QDate ParaData(const QVariant& v);
qint64 ParaInt64(const QVariant& v, qint64 padrao = 0);
// Text read as a whole number; `padrao` when empty or not a number.
qint64 TextoParaInt64(const QString& texto, qint64 padrao = 0);
// Date text "dd/MM/yyyy" or ISO "yyyy-MM-dd"; null date when neither.
QDate TextoParaData(const QString& texto);
QString DataParaTexto(const QDate& data);    // "dd/MM/yyyy", "" for a null date

// A right is held when the rights service answers "8"; without a service it is not held.
bool DireitoConcedido(const QString& nome);

} // namespace Nutilproduto
