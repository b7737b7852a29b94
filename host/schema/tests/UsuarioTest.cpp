// Users: passwords kept only as salted PBKDF2, checked against the login.
#include "host/core/Excecoes.h"
#include "host/db/Nutildb_U.h"
#include "host/schema/Nusuario_U.h"
#include "host/testkit/BancoTeste.h"

#include <QCryptographicHash>

using VornTestKit::BancoTesteFixture;

namespace {

using UsuarioTest = BancoTesteFixture;

TEST_F(UsuarioTest, SenhaGuardadaNaoEhASenhaNemSeuResumoSimples)
{
    const QString senha = QStringLiteral("Segredo#2026");
    const int codigo = Nusuario::CriarUsuario(QStringLiteral("ana"), QStringLiteral("Ana"), senha);
    Nusuario::CriarUsuario(QStringLiteral("bia"), QStringLiteral("Bia"), senha);
    const QVariantList linha = Nutildb::PegarValorCampo(QStringLiteral("USUARIO"), QStringLiteral("SENHAHASH;SENHASALT;SENHAITERACOES"),
                                                        QStringLiteral("CODIGOUSUARIO = :c"), {{QStringLiteral("c"), codigo}})
                                   .toList();
    const QString guardado = linha.value(0).toString();
    EXPECT_FALSE(guardado.isEmpty());
    EXPECT_FALSE(guardado.contains(senha));
    for (auto alg : {QCryptographicHash::Sha256, QCryptographicHash::Sha1, QCryptographicHash::Md5, QCryptographicHash::Sha512}) {
        const QByteArray resumo = QCryptographicHash::hash(senha.toUtf8(), alg);
        EXPECT_NE(guardado.toLatin1(), resumo.toHex());
        EXPECT_NE(guardado.toLatin1(), resumo.toBase64());
    }
    EXPECT_GE(linha.value(2).toInt(), 100000);
    // same password, other user: other salt, other digest
    const QVariantList outra = Nutildb::PegarValorCampo(QStringLiteral("USUARIO"), QStringLiteral("SENHAHASH;SENHASALT"),
                                                        QStringLiteral("LOGIN = 'bia'")).toList();
    EXPECT_NE(outra.value(1), linha.value(1));
    EXPECT_NE(outra.value(0), linha.value(0));
}

TEST_F(UsuarioTest, VerificaSenhaELogin)
{
    Nusuario::CriarUsuario(QStringLiteral("Carlos"), QString(), QStringLiteral("abc123"));
    struct Caso { const char* login; const char* senha; bool ok; };
    const Caso casos[] = {
        {"Carlos", "abc123", true},
        {"carlos", "abc123", true},
        {"Carlos", "ABC123", false},
        {"Carlos", "", false},
        {"ninguem", "abc123", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.login + std::string("/") + c.senha);
        EXPECT_EQ(Nusuario::VerificarSenha(QString::fromLatin1(c.login), QString::fromLatin1(c.senha)), c.ok);
    }
    Con().ExecuteDirect(QStringLiteral("UPDATE USUARIO SET ATIVO = 0"));
    EXPECT_FALSE(Nusuario::VerificarSenha(QStringLiteral("Carlos"), QStringLiteral("abc123")));
}

TEST_F(UsuarioTest, RecusaLoginRepetidoESenhaVazia)
{
    Nusuario::CriarUsuario(QStringLiteral("dan"), QStringLiteral("Dan"), QStringLiteral("x"));
    EXPECT_THROW(Nusuario::CriarUsuario(QStringLiteral("DAN"), QStringLiteral("Outro"), QStringLiteral("y")), Exception);
    EXPECT_THROW(Nusuario::CriarUsuario(QStringLiteral("eva"), QStringLiteral("Eva"), QString()), Exception);
    Nusuario::TrocarSenha(Con(), QStringLiteral("dan"), QStringLiteral("nova"));
    EXPECT_TRUE(Nusuario::VerificarSenha(QStringLiteral("dan"), QStringLiteral("nova")));
    EXPECT_FALSE(Nusuario::VerificarSenha(QStringLiteral("dan"), QStringLiteral("x")));
}

} // namespace
