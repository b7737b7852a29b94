// Failures of the system are exceptions: a plain one with a message, a field error of a
// register, a parameter error of a process, a register-link error, the silent abort and
// database errors classified by kind.
#pragma once

#include <QString>
#include <QByteArray>
#include <exception>

// Plain exception with a (Portuguese) message.
class Exception : public std::exception
{
public:
    explicit Exception(QString mensagem);
    const QString& Message() const { return m_mensagem; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_mensagem;
    QByteArray m_utf8;
};

// Field error of a register: the host shows it at the field and keeps the row in edit.
class EnField : public Exception
{
public:
    EnField(QString campo, QString mensagem);
    const QString& Campo() const { return m_campo; }

private:
    QString m_campo;
};

// Parameter error of a process: the run is refused and the parameter focused.
class EnParam : public Exception
{
public:
    EnParam(QString parametro, QString mensagem);
    const QString& Parametro() const { return m_parametro; }

private:
    QString m_parametro;
};

// Register-link error: the message suggests opening a register.
class EnLinkDM : public Exception
{
public:
    EnLinkDM(QString classeCadastro, QString mensagem, QString sugestao = QString());
    const QString& ClasseCadastro() const { return m_classe; }
    const QString& Sugestao() const { return m_sugestao; }

private:
    QString m_classe;
    QString m_sugestao;
};

// Silent abort: ends the operation without any message.
class EAbort : public Exception
{
public:
    EAbort();
};
[[noreturn]] void Abort();

// Kinds of database errors (Nutilexception::ErroBanco).
enum class TipoErroBanco : int {
    Outro = 0,
    ChavePrimaria = 1,
    ChaveEstrangeira = 2,
    NaoEncontrado = 3,   // record not found or changed by someone else
    Unico = 4,
    // kinds of our own (ErroBanco answers 0 for them)
    Bloqueio = 5,        // busy or locked: another user holds the rows
    Estouro = 6,         // numeric overflow, or a value beyond the money range
    ValorInvalido = 7,   // a value the column's type cannot read
    ConexaoPerdida = 8,
};

class EDatabaseError : public Exception
{
public:
    EDatabaseError(QString mensagem, TipoErroBanco tipo = TipoErroBanco::Outro,
                   QString tabela = QString(), QString restricao = QString(),
                   QString codigoNativo = QString(), QString textoMotor = QString());
    TipoErroBanco Tipo() const { return m_tipo; }
    // The engine's own text (for the log; Message() is what a user reads).
    const QString& TextoMotor() const { return m_textoMotor; }
    const QString& Tabela() const { return m_tabela; }
    const QString& Restricao() const { return m_restricao; }
    const QString& CodigoNativo() const { return m_codigoNativo; }

private:
    TipoErroBanco m_tipo;
    QString m_tabela;
    QString m_restricao;
    QString m_codigoNativo;
    QString m_textoMotor;
};

namespace Nutilexception {
// 0 other, 1 primary key, 2 foreign key, 3 not found or changed, 4 unique; 0 for non-database errors.
int ErroBanco(const std::exception& e);
} // namespace Nutilexception
