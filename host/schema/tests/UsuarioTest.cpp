// Users: passwords kept only as salted PBKDF2, checked against the login.
#include "host/core/Excecoes.h"
#include "host/db/Nutildb_U.h"
#include "host/schema/Nusuario_U.h"
#include "host/testkit/BancoTeste.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>

using VornTestKit::BancoTesteFixture;

namespace {

using UsuarioTest = BancoTesteFixture;

TEST_F(UsuarioTest, SenhaGuardadaNaoEhASenhaNemSeuResumoSimples)
{
    const QString senha = QStringLiteral("Segredo#2026");
    const int codigo = Nusuario::CriarUsuario(QStringLiteral("ana"), QStringLiteral("Ana"), senha);
    // The second user shares the password on purpose: the comparison at the end needs two rows
    // that differ only through their salts.
    Nusuario::CriarUsuario(QStringLiteral("bia"), QStringLiteral("Bia"), senha);
    const QVariantList linha = Nutildb::PegarValorCampo(QStringLiteral("USUARIO"), QStringLiteral("SENHAHASH;SENHASALT;SENHAITERACOES"),
                                                        QStringLiteral("CODIGOUSUARIO = :c"), {{QStringLiteral("c"), codigo}})
                                   .toList();
    const QString guardado = linha.value(0).toString();
    EXPECT_FALSE(guardado.isEmpty());
    EXPECT_FALSE(guardado.contains(senha));
    // Unsalted digests of the password, in hex and in base64, must not be what is stored. Checking
    // four algorithms catches a fall back to a plain hash whichever of them it used.
    for (auto alg : {QCryptographicHash::Sha256, QCryptographicHash::Sha1, QCryptographicHash::Md5, QCryptographicHash::Sha512}) {
        const QByteArray resumo = QCryptographicHash::hash(senha.toUtf8(), alg);
        EXPECT_NE(guardado.toLatin1(), resumo.toHex());
        EXPECT_NE(guardado.toLatin1(), resumo.toBase64());
    }
    // Written as a number instead of IteracoesPbkdf2, so that changing the constant makes this
    // test fail and the change has to be deliberate.
    EXPECT_EQ(linha.value(2).toInt(), 600000);
    // same password, other user: other salt, other digest
    const QVariantList outra = Nutildb::PegarValorCampo(QStringLiteral("USUARIO"), QStringLiteral("SENHAHASH;SENHASALT"),
                                                        QStringLiteral("LOGIN = 'bia'")).toList();
    EXPECT_NE(outra.value(1), linha.value(1));
    EXPECT_NE(outra.value(0), linha.value(0));
}

TEST_F(UsuarioTest, VerificaSenhaELogin)
{
    // An empty name is accepted; only the login and the password are mandatory.
    Nusuario::CriarUsuario(QStringLiteral("Carlos"), QString(), QStringLiteral("abc123"));
    struct Caso { const char* login; const char* senha; bool ok; };
    // The login matches in any letter case, the password only in its exact case. An empty password
    // and an unknown login answer false instead of throwing.
    const Caso casos[] = {
        {"Carlos", "abc123", true},
        {"carlos", "abc123", true},
        {"Carlos", "ABC123", false},
        {"Carlos", "", false},
        {"ninguem", "abc123", false},
    };
    for (const Caso& c : casos) {
        // Names the failing row in the test output, for example "Carlos/ABC123", since all rows
        // share one EXPECT line.
        SCOPED_TRACE(c.login + std::string("/") + c.senha);
        EXPECT_EQ(Nusuario::VerificarSenha(QString::fromLatin1(c.login), QString::fromLatin1(c.senha)), c.ok);
    }
    // Without a WHERE this deactivates all users, here just Carlos. The password that was accepted
    // above must now be refused.
    Con().ExecuteDirect(QStringLiteral("UPDATE USUARIO SET ATIVO = 0"));
    EXPECT_FALSE(Nusuario::VerificarSenha(QStringLiteral("Carlos"), QStringLiteral("abc123")));
}

// A hash of an older, smaller iteration count is derived again at the next successful log-in;
// a failed one leaves it alone.
TEST_F(UsuarioTest, HashAntigoAtualizadoNoProximoLogin)
{
    Nusuario::CriarUsuario(QStringLiteral("fabio"), QString(), QStringLiteral("antiga"));
    const QByteArray sal("0123456789abcdef");
    // Derives the old-style hash outside Nusuario: 1000 iterations and a 32-byte key, which
    // becomes 64 hex digits when stored.
    const QByteArray antigo = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "antiga", sal, 1000, 32);
    // Hash and salt are stored as hex text, but the derivation above used the 16 raw salt bytes.
    // The log-in below can succeed only if the check decodes the salt and uses the row's own
    // iteration count, so this statement also pins the storage format.
    Con().ExecuteDirect(QStringLiteral("UPDATE USUARIO SET SENHAHASH = :h, SENHASALT = :s, SENHAITERACOES = 1000 "
                                       "WHERE LOGIN = 'fabio'"),
                        {{QStringLiteral("h"), QString::fromLatin1(antigo.toHex())}, {QStringLiteral("s"), QString::fromLatin1(sal.toHex())}});
    // Queries the row again at each call, so the values before and after a log-in can be compared.
    auto guardado = [&] {
        return Nutildb::PegarValorCampo(QStringLiteral("USUARIO"), QStringLiteral("SENHAHASH;SENHAITERACOES"),
                                        QStringLiteral("LOGIN = 'fabio'")).toList();
    };
    // The wrong password has to come first. After a successful log-in the count would already be
    // 600000, and the test could no longer show that a failure leaves the row alone.
    EXPECT_FALSE(Nusuario::VerificarSenha(QStringLiteral("fabio"), QStringLiteral("errada")));
    EXPECT_EQ(guardado().value(1).toInt(), 1000);
    EXPECT_TRUE(Nusuario::VerificarSenha(QStringLiteral("fabio"), QStringLiteral("antiga")));
    const QVariantList novo = guardado();
    EXPECT_EQ(novo.value(1).toInt(), Nusuario::IteracoesPbkdf2);
    EXPECT_NE(novo.value(0).toString(), QString::fromLatin1(antigo.toHex()));
    // Once upgraded, the same password must still match the new hash and a wrong one must still
    // fail.
    EXPECT_TRUE(Nusuario::VerificarSenha(QStringLiteral("fabio"), QStringLiteral("antiga")));
    EXPECT_FALSE(Nusuario::VerificarSenha(QStringLiteral("fabio"), QStringLiteral("errada")));
}

TEST_F(UsuarioTest, RecusaLoginRepetidoESenhaVazia)
{
    Nusuario::CriarUsuario(QStringLiteral("dan"), QStringLiteral("Dan"), QStringLiteral("x"));
    // "DAN" collides with "dan": uniqueness ignores letter case, just as the log-in check does.
    EXPECT_THROW(Nusuario::CriarUsuario(QStringLiteral("DAN"), QStringLiteral("Outro"), QStringLiteral("y")), Exception);
    EXPECT_THROW(Nusuario::CriarUsuario(QStringLiteral("eva"), QStringLiteral("Eva"), QString()), Exception);
    // The change is made on Con() and checked through the host connection, which are the same
    // object in this fixture. The old password must stop working at once.
    Nusuario::TrocarSenha(Con(), QStringLiteral("dan"), QStringLiteral("nova"));
    EXPECT_TRUE(Nusuario::VerificarSenha(QStringLiteral("dan"), QStringLiteral("nova")));
    EXPECT_FALSE(Nusuario::VerificarSenha(QStringLiteral("dan"), QStringLiteral("x")));
}

} // namespace
