// User creation and password verification over USUARIO.
#include "host/schema/Nusuario_U.h"

#include "host/core/Excecoes.h"
#include "host/db/Nutildb_U.h"

#include <QRandomGenerator>

#include <openssl/evp.h>

namespace Nusuario {
namespace {

// libcrypto's PBKDF2: several times faster than a loop of HMACs, which matters at 600,000 rounds
QByteArray Derivar(const QString& senha, const QByteArray& sal, int iteracoes)
{
    const QByteArray texto = senha.toUtf8();
    // 32 bytes is the full output of SHA-256. The length is part of the stored format: Iguais
    // refuses digests of different sizes, so changing it would make existing passwords fail.
    QByteArray chave(32, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(texto.constData(), int(texto.size()), reinterpret_cast<const unsigned char*>(sal.constData()),
                          int(sal.size()), iteracoes, EVP_sha256(), int(chave.size()),
                          reinterpret_cast<unsigned char*>(chave.data()))
        != 1)
        throw Exception(QStringLiteral("Não foi possível calcular o resumo da senha."));
    return chave;
}

QByteArray NovoSal()
{
    QByteArray sal(16, Qt::Uninitialized);
    // The generator fills whole 32-bit words, here four for 16 bytes, so the salt's size must stay
    // a multiple of 4.
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(sal.data()),
                                         reinterpret_cast<quint32*>(sal.data() + sal.size()));
    return sal;
}

// Constant-time comparison of two digests.
bool Iguais(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Gathers the differing bits of every pair of bytes: equal bytes add 0, and a bit once set
    // stays set. The loop does not stop at the first difference, which would let the time tell
    // where it is.
    unsigned char dif = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        dif |= static_cast<unsigned char>(a[i] ^ b[i]);
    return dif == 0;
}

// Used when a password is set, not when it is verified. Spaces count as characters, since the
// password is not trimmed here or elsewhere.
void ValidarSenha(const QString& senha)
{
    if (senha.isEmpty())
        throw Exception(QStringLiteral("A senha não pode ser vazia."));
}

// Builds the values for the :hash, :sal and :iter parameters. Each call draws a new salt, so the
// same password gives a different hash each time. The digest takes 64 hex characters and the salt
// 32.
QVariantMap Segredo(const QString& senha)
{
    const QByteArray sal = NovoSal();
    return {{QStringLiteral("hash"), QString::fromLatin1(Derivar(senha, sal, IteracoesPbkdf2).toHex())},
            {QStringLiteral("sal"), QString::fromLatin1(sal.toHex())},
            {QStringLiteral("iter"), IteracoesPbkdf2}};
}

// A hash of fewer iterations, checked right now, derived again at today's count. A database
// that cannot be written keeps the old hash: the log-in itself stands.
void AtualizarHash(TnDMConexao& con, const QString& login, const QString& senha)
{
    try {
        // Derived before the transaction begins, so the slow calculation does not hold it open.
        QVariantMap p = Segredo(senha);
        p.insert(QStringLiteral("login"), login.trimmed());
        GuardaTransacao t(con);
        con.ExecuteDirect(QStringLiteral("UPDATE USUARIO SET SENHAHASH = :hash, SENHASALT = :sal, SENHAITERACOES = :iter "
                                         "WHERE upper(LOGIN) = upper(:login) AND ATIVO = 1"),
                          p);
        t.Commit();
    } catch (const Exception& e) {
        qWarning("Hash da senha não atualizado: %s", qPrintable(e.Message()));
    }
}

} // namespace

// Logins are compared in upper case, so "Ana" and "ANA" count as the same user, but the login is
// stored as typed, without outer spaces. Answers the new user's code.
int CriarUsuario(TnDMConexao& con, const QString& login, const QString& nome, const QString& senha)
{
    const QString l = login.trimmed();
    if (l.isEmpty())
        throw Exception(QStringLiteral("Informe o login do usuário."));
    ValidarSenha(senha);
    if (Nutildb::PegarTemRegistro(con, QStringLiteral("USUARIO"), QStringLiteral("CODIGOUSUARIO"),
                                  QStringLiteral("upper(LOGIN) = upper(:login)"), {{QStringLiteral("login"), l}}))
        throw Exception(QStringLiteral("Já existe um usuário com o login \"%1\".").arg(l));
    // Opened before the next code is taken, so that taking it and inserting the row belong to the
    // same transaction.
    GuardaTransacao t(con);
    const int codigo = int(PegarProximoCodigo(con, QStringLiteral("USUARIO"), QStringLiteral("CODIGOUSUARIO"), QString()));
    QVariantMap p = Segredo(senha);
    p.insert(QStringLiteral("codigo"), codigo);
    p.insert(QStringLiteral("login"), l);
    // A blank name falls back to the login.
    p.insert(QStringLiteral("nome"), nome.trimmed().isEmpty() ? l : nome.trimmed());
    con.ExecuteDirect(QStringLiteral("INSERT INTO USUARIO (CODIGOUSUARIO, LOGIN, NOMEUSUARIO, SENHAHASH, "
                                     "SENHASALT, SENHAITERACOES, ATIVO) VALUES (:codigo, :login, :nome, "
                                     ":hash, :sal, :iter, 1)"),
                      p);
    t.Commit();
    return codigo;
}

int CriarUsuario(const QString& login, const QString& nome, const QString& senha)
{
    return CriarUsuario(ConexaoHost(), login, nome, senha);
}

// Replaces hash, salt and iteration count together, as they are valid only as a set. The filter is
// by login alone, so an inactive user's row matches too.
void TrocarSenha(TnDMConexao& con, const QString& login, const QString& senha)
{
    ValidarSenha(senha);
    QVariantMap p = Segredo(senha);
    p.insert(QStringLiteral("login"), login.trimmed());
    Nutildb::ExecutarNaLinha(con, QStringLiteral("UPDATE USUARIO SET SENHAHASH = :hash, SENHASALT = :sal, "
                                                 "SENHAITERACOES = :iter WHERE upper(LOGIN) = upper(:login)"),
                             p, QStringLiteral("USUARIO"));
}

// Derives the given password with the row's own salt and iteration count and compares the digests.
// An unknown or inactive login gives false, not an exception.
bool VerificarSenha(TnDMConexao& con, const QString& login, const QString& senha)
{
    const QVariant v = Nutildb::PegarValorCampo(con, QStringLiteral("USUARIO"),
                                                QStringLiteral("SENHAHASH;SENHASALT;SENHAITERACOES"),
                                                QStringLiteral("upper(LOGIN) = upper(:login) AND ATIVO = 1"),
                                                {{QStringLiteral("login"), login.trimmed()}});
    if (v.isNull())
        return false;
    // The three fields come back as a list in the order they were requested: hash, salt,
    // iterations.
    const QVariantList c = v.toList();
    const QByteArray esperado = QByteArray::fromHex(c.value(0).toString().toLatin1());
    const QByteArray sal = QByteArray::fromHex(c.value(1).toString().toLatin1());
    const int iteracoes = c.value(2).toInt();
    // Missing or unreadable values end up here as empty arrays or 0, and such a row matches no
    // password.
    if (esperado.isEmpty() || sal.isEmpty() || iteracoes < 1)
        return false;
    // The stored count is used, not the current constant; otherwise raising the constant would
    // lock out users with older hashes.
    if (!Iguais(Derivar(senha, sal, iteracoes), esperado))
        return false;
    // The hash can be renewed just here, where the plain password is at hand and has been proven
    // right. A row already at the current count is not written.
    if (iteracoes < IteracoesPbkdf2)
        AtualizarHash(con, login, senha);
    return true;
}

bool VerificarSenha(const QString& login, const QString& senha)
{
    return VerificarSenha(ConexaoHost(), login, senha);
}

// Answers 0 when no active user has the login. It checks no password.
int CodigoUsuario(TnDMConexao& con, const QString& login)
{
    const QVariant v = Nutildb::PegarValorCampo(con, QStringLiteral("USUARIO"), QStringLiteral("CODIGOUSUARIO"),
                                                QStringLiteral("upper(LOGIN) = upper(:login) AND ATIVO = 1"),
                                                {{QStringLiteral("login"), login.trimmed()}});
    return v.isNull() ? 0 : v.toInt();
}

} // namespace Nusuario
