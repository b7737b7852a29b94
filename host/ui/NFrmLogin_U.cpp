// Log-in dialog and the session's user.
#include "host/ui/NFrmLogin_U.h"

#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMDireitoUsuario_U.h"
#include "host/framework/Ninicializacao_U.h"
#include "host/schema/Nusuario_U.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Nutillogin {

// A count of zero, or no row at all, answers false, which puts the dialog in its first-access
// mode.
bool ExistemUsuarios(TnDMConexao& con)
{
    auto c = con.ExecuteQuery(QStringLiteral("select count(*) from USUARIO"));
    return c->Next() && c->Value(0).toInt() > 0;
}

} // namespace Nutillogin

TnFrmLogin::TnFrmLogin(TnDMConexao& con, QWidget* parent) : QDialog(parent), m_con(con)
{
    setObjectName(QStringLiteral("nFrmLogin"));
    // Read before the widgets are built, since the title, the suggested login and the confirmation
    // row depend on it.
    m_primeiro = !Nutillogin::ExistemUsuarios(con);
    setWindowTitle(m_primeiro ? QStringLiteral("Primeiro acesso") : QStringLiteral("Entrar"));
    auto* lay = new QFormLayout(this);
    if (m_primeiro)
        lay->addRow(new QLabel(QStringLiteral("Defina o usuário administrador e a sua senha."), this));
    m_login = new QLineEdit(m_primeiro ? QStringLiteral("admin") : QString(), this);
    m_login->setObjectName(QStringLiteral("edtLogin"));
    m_senha = new QLineEdit(this);
    m_senha->setObjectName(QStringLiteral("edtSenha"));
    m_senha->setEchoMode(QLineEdit::Password);
    // Created in both modes because Entrar clears it either way; outside first access it is hidden
    // and kept out of the layout.
    m_confirmacao = new QLineEdit(this);
    m_confirmacao->setObjectName(QStringLiteral("edtConfirmacao"));
    m_confirmacao->setEchoMode(QLineEdit::Password);
    lay->addRow(QStringLiteral("Usuário"), m_login);
    lay->addRow(QStringLiteral("Senha"), m_senha);
    if (m_primeiro)
        lay->addRow(QStringLiteral("Confirmação"), m_confirmacao);
    else
        m_confirmacao->hide();
    m_mensagem = new QLabel(this);
    m_mensagem->setObjectName(QStringLiteral("lblMensagem"));
    m_mensagem->setStyleSheet(QStringLiteral("color: #b00020"));
    lay->addRow(m_mensagem);
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    bb->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Entrar"));
    bb->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    lay->addRow(bb);
    // OK runs the check instead of accepting, so the dialog closes with success only through
    // Entrar.
    connect(bb, &QDialogButtonBox::accepted, this, [this] { Entrar(); });
    connect(bb, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (!m_primeiro)
        m_login->setFocus();
    else
        m_senha->setFocus();
}

// Checks the fields before anything is written. The login is trimmed, the password is taken as
// typed. A false answer leaves the dialog open with the reason shown and does not count as an
// attempt.
bool TnFrmLogin::CriarAdministrador()
{
    const QString login = m_login->text().trimmed();
    if (login.isEmpty() || m_senha->text().isEmpty()) {
        m_mensagem->setText(QStringLiteral("Informe o usuário e a senha."));
        return false;
    }
    if (m_senha->text() != m_confirmacao->text()) {
        m_mensagem->setText(QStringLiteral("A confirmação não confere com a senha."));
        return false;
    }
    try {
        // the user and its administrator right stand or fall together
        Ninicializacao::CriarAdministrador(m_con, login, m_senha->text());
    } catch (const std::exception& e) {
        m_mensagem->setText(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// On first access the administrator is created first and then logged in through the same password
// check as any other user.
bool TnFrmLogin::Entrar()
{
    if (m_primeiro && !CriarAdministrador())
        return false;
    const QString login = m_login->text().trimmed();
    bool ok = false;
    try {
        // An empty login fails without a query but still counts as an attempt. The session user is
        // set only after the password has matched.
        ok = !login.isEmpty() && Nusuario::VerificarSenha(m_con, login, m_senha->text());
        if (ok)
            LogarUsuario(m_con, login);
    } catch (const std::exception& e) {
        // An error, such as a failed query, returns before the counter, so it costs no attempt.
        m_mensagem->setText(QString::fromUtf8(e.what()));
        return false;
    }
    // the typed password does not stay in the widget
    m_senha->clear();
    m_confirmacao->clear();
    if (!ok) {
        // With MaxTentativas at 3, the first two failures leave the dialog open for another try
        // and the third rejects it.
        ++m_tentativas;
        m_mensagem->setText(QStringLiteral("Usuário ou senha inválidos."));
        if (m_tentativas >= MaxTentativas)
            reject();
        return false;
    }
    accept();
    return true;
}
