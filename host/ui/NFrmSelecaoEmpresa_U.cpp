// Company and branch selection dialog.
#include "host/ui/NFrmSelecaoEmpresa_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/Nutilselecao_U.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

// Lets the user pick a company and one of its branches and hands the pair to Nutilselecao to make
// it active. The company list is filled once here, while the branch list is reloaded by
// CarregarEstabs when the current company changes. The change signal is connected after the
// filling, so the selection of the first item loads no branches; the constructor ends by selecting
// the active pair, or by loading the branches of the current company when that fails. Confirmar
// closes the dialog only after the selection has succeeded.
TnFrmSelecaoEmpresa::TnFrmSelecaoEmpresa(TnDMConexao& con, QWidget* parent) : QDialog(parent), m_con(con)
{
    setObjectName(QStringLiteral("nFrmSelecaoEmpresa"));
    setWindowTitle(QStringLiteral("Selecionar Empresa"));
    auto* lay = new QFormLayout(this);
    m_empresa = new QComboBox(this);
    m_empresa->setObjectName(QStringLiteral("cbEmpresa"));
    m_estab = new QComboBox(this);
    m_estab->setObjectName(QStringLiteral("cbEstab"));
    m_empresa->setMinimumWidth(320);
    lay->addRow(QStringLiteral("Empresa"), m_empresa);
    lay->addRow(QStringLiteral("Estabelecimento"), m_estab);
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    bb->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    lay->addRow(bb);
    // The item data keeps the plain number for findData and currentData; only the text is padded,
    // so company 7 reads "0007 - name".
    for (const auto& [codigo, nome] : Nutilselecao::Empresas(con))
        m_empresa->addItem(QStringLiteral("%1 - %2").arg(codigo, 4, 10, QLatin1Char('0')).arg(nome), codigo);
    connect(m_empresa, &QComboBox::currentIndexChanged, this, [this] { CarregarEstabs(); });
    connect(bb, &QDialogButtonBox::accepted, this, [this] { Confirmar(); });
    connect(bb, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (!SelecionarCodigo(CodigoEmpresaAtiva(), CodigoEstabAtiva()))
        CarregarEstabs();
}

void TnFrmSelecaoEmpresa::CarregarEstabs()
{
    m_estab->clear();
    if (m_empresa->currentIndex() < 0)
        return;
    for (const auto& [codigo, nome] : Nutilselecao::Estabelecimentos(m_con, CodigoEmpresa()))
        m_estab->addItem(QStringLiteral("%1 - %2").arg(codigo, 2, 10, QLatin1Char('0')).arg(nome), codigo);
}

// A false result can still leave the company changed: the branch is looked up only after the
// company is set. With the default of -1 the branch stays as CarregarEstabs left it.
bool TnFrmSelecaoEmpresa::SelecionarCodigo(int codigoEmpresa, int codigoEstab)
{
    const int i = m_empresa->findData(codigoEmpresa);
    if (i < 0)
        return false;
    // Setting the index it already has emits no change signal, so the branches are loaded by hand
    // in that case.
    if (m_empresa->currentIndex() == i)
        CarregarEstabs();
    m_empresa->setCurrentIndex(i);
    if (codigoEstab >= 0) {
        const int j = m_estab->findData(codigoEstab);
        if (j < 0)
            return false;
        m_estab->setCurrentIndex(j);
    }
    return true;
}

int TnFrmSelecaoEmpresa::CodigoEmpresa() const { return m_empresa->currentIndex() < 0 ? -1 : m_empresa->currentData().toInt(); }
int TnFrmSelecaoEmpresa::CodigoEstab() const { return m_estab->currentIndex() < 0 ? -1 : m_estab->currentData().toInt(); }

void TnFrmSelecaoEmpresa::Confirmar()
{
    if (CodigoEmpresa() < 0) {
        nMessageDlg(QStringLiteral("Selecione uma empresa."), TnTipoDlg::Aviso);
        return;
    }
    try {
        // A failure here keeps the dialog open so that another choice can be made.
        Nutilselecao::SelecionarEmpresa(m_con, CodigoEmpresa(), CodigoEstab());
    } catch (const std::exception& e) {
        Nutilui::MostrarErro(e, this);
        return;
    }
    accept();
}
