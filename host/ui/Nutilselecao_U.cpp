// Active company and the selection checks of classes opened from the menu.
#include "host/ui/Nutilselecao_U.h"

#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmSelecaoEmpresa_U.h"
#include "host/ui/NFrmVisual_U.h"
#include "host/ui/Nutilui_U.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHash>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>

namespace Nutilselecao {

namespace {
// Keeps the active company and sees that the values a class needs are selected before it opens.
// SelecionarEmpresa stores the chosen codes, names and accounting settings, then has the data
// modules reconfigured; CancelarSelecaoEmpresa removes them and does the same. VerificarSelecao
// goes through the required names and asks for the missing ones with the company dialog, a period
// dialog or a plain input. The results are shared through SelecaoAtual() and the external
// variables, not passed back to the caller.
QList<QPair<int, QString>> Lista(TnDMConexao& con, const QString& sql, const QVariantMap& params)
{
    QList<QPair<int, QString>> r;
    auto c = con.ExecuteQuery(sql, params);
    while (c->Next())
        r << qMakePair(c->Value(0).toInt(), c->Value(1).toString());
    return r;
}

// A code that is not in the list, such as -1 for no establishment, gives an empty name.
QString NomeDe(const QList<QPair<int, QString>>& lista, int codigo)
{
    for (const auto& p : lista)
        if (p.first == codigo)
            return p.second;
    return QString();
}

QHash<QString, QString>& DialogosPeriodo()
{
    // A static inside the function exists from its first use, so registrations may come even while
    // other static objects are being built. Keys are bases in upper case, values are class names.
    static QHash<QString, QString> d;
    return d;
}

// The host's period dialog of a "<X>_MAIORIGUAL"/"<X>_MENORIGUAL" pair: the date editors of
// every form (digits typed, "dd/mm/aaaa").
bool PedirPeriodo(const QString& base, QWidget* parent)
{
    const QString nomeIni = base + QStringLiteral("_MAIORIGUAL");
    const QString nomeFim = base + QStringLiteral("_MENORIGUAL");
    QDialog dlg(parent);
    dlg.setObjectName(QStringLiteral("nFrmSelecaoPeriodo"));
    dlg.setWindowTitle(QStringLiteral("Selecionar Período"));
    // the title shows whole beside the window buttons
    dlg.setMinimumWidth(dlg.fontMetrics().horizontalAdvance(dlg.windowTitle()) + 200);
    auto* lay = new QFormLayout(&dlg);
    const QDate hoje = QDate::currentDate();
    const QDate valorIni = SelecaoAtual().Valor(nomeIni).toDate(), valorFim = SelecaoAtual().Valor(nomeFim).toDate();
    QLineEdit* ini = Nutilui::CriarEditorData(&dlg);
    QLineEdit* fim = Nutilui::CriarEditorData(&dlg);
    // In Qt's date formats MM is the month, while lower-case mm would mean minutes.
    const QString formato = QStringLiteral("dd/MM/yyyy");
    // An end already in the selection is offered again when it converts to a valid date. Otherwise
    // the first and last day of the current month are proposed, each end decided on its own.
    ini->setText((valorIni.isValid() ? valorIni : QDate(hoje.year(), hoje.month(), 1)).toString(formato));
    fim->setText((valorFim.isValid() ? valorFim : QDate(hoje.year(), hoje.month(), hoje.daysInMonth())).toString(formato));
    ini->setObjectName(QStringLiteral("edtDataInicial"));
    fim->setObjectName(QStringLiteral("edtDataFinal"));
    lay->addRow(QStringLiteral("Data Inicial"), ini);
    lay->addRow(QStringLiteral("Data Final"), fim);
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    bb->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    lay->addRow(bb);
    // Filled by the accepted handler, which captures them by reference. It closes the dialog only
    // when both dates are valid and in order, so after an accepted exec() they can be stored
    // without another test. Equal dates pass and give a period of one day.
    QDate dataIni, dataFim;
    QObject::connect(bb, &QDialogButtonBox::accepted, &dlg, [&] {
        dataIni = QDate::fromString(ini->text(), formato);
        dataFim = QDate::fromString(fim->text(), formato);
        QLineEdit* invalida = !dataIni.isValid() ? ini : !dataFim.isValid() ? fim : nullptr;
        if (invalida) {
            nMessageDlg(QStringLiteral("Data inválida: \"%1\". Informe a data como dd/mm/aaaa.").arg(invalida->text()),
                        TnTipoDlg::Aviso);
            invalida->setFocus();
            return;
        }
        if (dataIni > dataFim) {
            nMessageDlg(QStringLiteral("A data inicial deve ser anterior ou igual à data final."), TnTipoDlg::Aviso);
            return;
        }
        dlg.accept();
    });
    QObject::connect(bb, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    TnDialogosQt::AoExibir(&dlg);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // Each end is stored twice: as a date in the selection, and as dd/MM/yyyy text in an external
    // variable with a "g" in front. The base DATA gives DATA_MAIORIGUAL and gDATA_MAIORIGUAL.
    SelecaoAtual().Add(nomeIni, dataIni);
    SelecaoAtual().Add(nomeFim, dataFim);
    SetExternalVar(QStringLiteral("g") + nomeIni, dataIni.toString(formato));
    SetExternalVar(QStringLiteral("g") + nomeFim, dataFim.toString(formato));
    return true;
}

// The period of a base asked by its registered dialog, else by the host's.
bool PedirPeriodoDaBase(const QString& base, QWidget* parent)
{
    // The host's dialog also serves when a class was registered for the base but Nutilform does
    // not know that class now.
    const QString classe = DialogosPeriodo().value(base.toUpper());
    if (classe.isEmpty() || !Nutilform::ClasseRegistrada(classe))
        return PedirPeriodo(base, parent);
    if (!Nutilui::ShowFormModal(classe, parent))
        return false;
    // A registered dialog has to add both ends to the selection itself; if one is missing, its
    // acceptance counts as a refusal.
    return SelecaoAtual().Existe(base + QStringLiteral("_MAIORIGUAL")) && SelecaoAtual().Existe(base + QStringLiteral("_MENORIGUAL"));
}
} // namespace

QList<QPair<int, QString>> Empresas(TnDMConexao& con)
{
    return Lista(con, QStringLiteral("select CODIGOEMPRESA, NOMEEMPRESA from EMPRESA order by CODIGOEMPRESA"), {});
}

QList<QPair<int, QString>> Estabelecimentos(TnDMConexao& con, int codigoEmpresa)
{
    return Lista(con,
                 QStringLiteral("select CODIGOESTAB, NOMEESTAB from ESTAB where CODIGOEMPRESA = :pEmpresa order by CODIGOESTAB"),
                 {{QStringLiteral("pEmpresa"), codigoEmpresa}});
}

void SelecionarEmpresa(TnDMConexao& con, int codigoEmpresa, int codigoEstab)
{
    SetEmpresaAtiva(codigoEmpresa, codigoEstab);
    SetExternalVar(QStringLiteral("gNomeEmpresaAtiva"), NomeDe(Empresas(con), codigoEmpresa));
    SetExternalVar(QStringLiteral("gNomeEstabAtiva"), NomeDe(Estabelecimentos(con, codigoEmpresa), codigoEstab));
    // These values stay when the settings table does not exist in this database or has no row for
    // the company. The table is looked for first because the query would fail without it.
    QString lote = QStringLiteral("0");
    QString centroCusto = QStringLiteral("0");
    if (Nutildb::ExisteTabela(con, QStringLiteral("CFGEMPRESACTB"))) {
        auto c = con.ExecuteQuery(
            QStringLiteral("select UTILLOTE, UTILCENTROCUSTO from CFGEMPRESACTB where CODIGOEMPRESA = :pEmpresa"),
            {{QStringLiteral("pEmpresa"), codigoEmpresa}});
        if (c->Next()) {
            lote = c->Value(0).toString().trimmed();
            centroCusto = c->Value(1).toString().trimmed();
        }
    }
    SetExternalVar(QStringLiteral("gUTILLOTE"), lote);
    SetExternalVar(QStringLiteral("gUTILCENTROCUSTO"), centroCusto);
    // Comes last so that the names and settings of the new company are already in place when the
    // data modules are reconfigured.
    Nutilform::ReconfigurarDM(QStringLiteral("CodigoEmpresa;CodigoEstab"));
}

void CancelarSelecaoEmpresa()
{
    for (const char* nome : {"gCodigoEmpresaAtiva", "gCodigoEmpresa", "gCodigoEstabAtiva", "gCodigoEstab", "gNomeEmpresaAtiva",
                             "gNomeEstabAtiva", "gUTILLOTE", "gUTILCENTROCUSTO"})
        nDMGlobal().RemoverExternalVar(QString::fromLatin1(nome));
    // VerificarSelecao looks for the codes in the selection, so without these two entries it asks
    // for the company again.
    SelecaoAtual().Delete(QStringLiteral("CodigoEmpresa"));
    SelecaoAtual().Delete(QStringLiteral("CodigoEstab"));
    Nutilform::ReconfigurarDM(QStringLiteral("CodigoEmpresa;CodigoEstab"));
}

QString TextoEmpresaAtiva()
{
    const int empresa = CodigoEmpresaAtiva();
    if (empresa < 0 || !SelecaoAtual().Existe(QStringLiteral("CodigoEmpresa")))
        return QStringLiteral("Nenhuma empresa selecionada");
    // Codes are padded with zeros to four and two digits: company 7 with establishment 1 reads
    // "0007 - name / 01 - name". A negative establishment code leaves out the second part.
    QString t = QStringLiteral("%1 - %2").arg(empresa, 4, 10, QLatin1Char('0')).arg(ExternalVar(QStringLiteral("gNomeEmpresaAtiva")));
    const int estab = CodigoEstabAtiva();
    if (estab >= 0)
        t += QStringLiteral(" / %1 - %2").arg(estab, 2, 10, QLatin1Char('0')).arg(ExternalVar(QStringLiteral("gNomeEstabAtiva")));
    return t;
}

QString TextoConexao()
{
    TnDMConexao* con = nDMConexao();
    if (!con)
        return QStringLiteral("Sem conexão.");
    if (con->EhSQLite())
        return QStringLiteral("Banco SQLite: %1").arg(con->Config().arquivo);
    return QStringLiteral("PostgreSQL: %1").arg(con->Config().ConnInfo());
}

bool MostrarSelecaoEmpresa(QWidget* parent)
{
    TnFrmSelecaoEmpresa dlg(ConexaoHost(), parent);
    TnDialogosQt::AoExibir(&dlg);
    return dlg.exec() == QDialog::Accepted;
}

void RegistrarDialogoPeriodo(const QString& bases, const QString& classe)
{
    // Bases are stored in upper case to match the lookup in PedirPeriodoDaBase. Registering a base
    // again replaces its class.
    for (const QString& base : bases.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        DialogosPeriodo().insert(base.trimmed().toUpper(), classe);
}

// Works through the names in their order and stops at the first refusal; answers given before it
// stay in the selection. An empty list answers true without asking.
bool VerificarSelecao(const QString& nomes, QWidget* parent)
{
    QStringList feitos;
    for (const QString& bruto : nomes.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString nome = bruto.trimmed();
        if (nome.isEmpty() || SelecaoAtual().Existe(nome))
            continue;
        if (nome.compare(QStringLiteral("CodigoEmpresa"), Qt::CaseInsensitive) == 0
            || nome.compare(QStringLiteral("CodigoEstab"), Qt::CaseInsensitive) == 0) {
            if (!MostrarSelecaoEmpresa(parent))
                return false;
            continue;
        }
        const QString upper = nome.toUpper();
        if (upper.endsWith(QStringLiteral("_MAIORIGUAL")) || upper.endsWith(QStringLiteral("_MENORIGUAL"))) {
            // Both suffixes have 11 characters, so one length serves for either: DATA_MENORIGUAL
            // has 15, and the first 4 give DATA.
            const QString base = nome.left(nome.size() - int(qstrlen("_MAIORIGUAL")));
            // One dialog answers both ends, so the second name of a pair must not open it again,
            // however its letters are cased.
            if (feitos.contains(base.toUpper()))
                continue;
            if (!PedirPeriodoDaBase(base, parent))
                return false;
            feitos << base.toUpper();
            continue;
        }
        QString valor;
        // A blank answer counts as a refusal, just like cancelling, so no empty value enters the
        // selection here.
        if (!nInputQuery(QStringLiteral("Seleção"), nome, valor) || valor.trimmed().isEmpty())
            return false;
        SelecaoAtual().Add(nome, valor.trimmed());
    }
    return true;
}

} // namespace Nutilselecao
