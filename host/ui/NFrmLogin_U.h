// Log-in dialog: the user's login and password checked against the stored PBKDF2 hash;
// on a database without users it sets up the first administrator instead. A user that
// passes is logged in (code, name, rights).
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class TnDMConexao;

class TnFrmLogin : public QDialog
{
public:
    explicit TnFrmLogin(TnDMConexao& con, QWidget* parent = nullptr);

    QLineEdit* EdtLogin() const { return m_login; }
    QLineEdit* EdtSenha() const { return m_senha; }
    QLineEdit* EdtConfirmacao() const { return m_confirmacao; }
    QLabel* LblMensagem() const { return m_mensagem; }
    bool PrimeiroAcesso() const { return m_primeiro; }
    int Tentativas() const { return m_tentativas; }
    // Checks the typed login and password; on success sets the session user and closes.
    bool Entrar();

    // Attempts before the dialog gives up.
    static constexpr int MaxTentativas = 3;

private:
    bool CriarAdministrador();
    TnDMConexao& m_con;
    QLineEdit* m_login;
    QLineEdit* m_senha;
    QLineEdit* m_confirmacao;
    QLabel* m_mensagem;
    bool m_primeiro = false;
    int m_tentativas = 0;
};

namespace Nutillogin {
bool ExistemUsuarios(TnDMConexao& con);
} // namespace Nutillogin
