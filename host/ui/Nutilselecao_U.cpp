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

#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace Nutilselecao {

namespace {
QList<QPair<int, QString>> Lista(TnDMConexao& con, const QString& sql, const QVariantMap& params)
{
    QList<QPair<int, QString>> r;
    auto c = con.ExecuteQuery(sql, params);
    while (c->Next())
        r << qMakePair(c->Value(0).toInt(), c->Value(1).toString());
    return r;
}

QString NomeDe(const QList<QPair<int, QString>>& lista, int codigo)
{
    for (const auto& p : lista)
        if (p.first == codigo)
            return p.second;
    return QString();
}

// The period dialog of a "<X>_MAIORIGUAL"/"<X>_MENORIGUAL" pair.
bool PedirPeriodo(const QString& base, QWidget* parent)
{
    const QString nomeIni = base + QStringLiteral("_MAIORIGUAL");
    const QString nomeFim = base + QStringLiteral("_MENORIGUAL");
    QDialog dlg(parent);
    dlg.setObjectName(QStringLiteral("nFrmSelecaoPeriodo"));
    dlg.setWindowTitle(QStringLiteral("Selecionar Período"));
    auto* lay = new QFormLayout(&dlg);
    const QDate hoje = QDate::currentDate();
    auto* ini = new QDateEdit(SelecaoAtual().Valor(nomeIni).toDate().isValid() ? SelecaoAtual().Valor(nomeIni).toDate()
                                                                                 : QDate(hoje.year(), hoje.month(), 1),
                              &dlg);
    auto* fim = new QDateEdit(SelecaoAtual().Valor(nomeFim).toDate().isValid() ? SelecaoAtual().Valor(nomeFim).toDate()
                                                                                 : QDate(hoje.year(), hoje.month(), hoje.daysInMonth()),
                              &dlg);
    for (QDateEdit* d : {ini, fim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    ini->setObjectName(QStringLiteral("edtDataInicial"));
    fim->setObjectName(QStringLiteral("edtDataFinal"));
    lay->addRow(QStringLiteral("Data inicial"), ini);
    lay->addRow(QStringLiteral("Data final"), fim);
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    bb->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    lay->addRow(bb);
    QObject::connect(bb, &QDialogButtonBox::accepted, &dlg, [&] {
        if (ini->date() > fim->date()) {
            nMessageDlg(QStringLiteral("A data inicial deve ser anterior ou igual à data final."), TnTipoDlg::Aviso);
            return;
        }
        dlg.accept();
    });
    QObject::connect(bb, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    TnDialogosQt::AoExibir(&dlg);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    SelecaoAtual().Add(nomeIni, ini->date());
    SelecaoAtual().Add(nomeFim, fim->date());
    SetExternalVar(QStringLiteral("g") + nomeIni, ini->date().toString(QStringLiteral("dd/MM/yyyy")));
    SetExternalVar(QStringLiteral("g") + nomeFim, fim->date().toString(QStringLiteral("dd/MM/yyyy")));
    return true;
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
    Nutilform::ReconfigurarDM(QStringLiteral("CodigoEmpresa;CodigoEstab"));
}

void CancelarSelecaoEmpresa()
{
    for (const char* nome : {"gCodigoEmpresaAtiva", "gCodigoEmpresa", "gCodigoEstabAtiva", "gCodigoEstab", "gNomeEmpresaAtiva",
                             "gNomeEstabAtiva", "gUTILLOTE", "gUTILCENTROCUSTO"})
        nDMGlobal().RemoverExternalVar(QString::fromLatin1(nome));
    SelecaoAtual().Delete(QStringLiteral("CodigoEmpresa"));
    SelecaoAtual().Delete(QStringLiteral("CodigoEstab"));
    Nutilform::ReconfigurarDM(QStringLiteral("CodigoEmpresa;CodigoEstab"));
}

QString TextoEmpresaAtiva()
{
    const int empresa = CodigoEmpresaAtiva();
    if (empresa < 0 || !SelecaoAtual().Existe(QStringLiteral("CodigoEmpresa")))
        return QStringLiteral("Nenhuma empresa selecionada");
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
            const QString base = nome.left(nome.size() - int(qstrlen("_MAIORIGUAL")));
            if (feitos.contains(base.toUpper()))
                continue;
            if (!PedirPeriodo(base, parent))
                return false;
            feitos << base.toUpper();
            continue;
        }
        QString valor;
        if (!nInputQuery(QStringLiteral("Seleção"), nome, valor) || valor.trimmed().isEmpty())
            return false;
        SelecaoAtual().Add(nome, valor.trimmed());
    }
    return true;
}

} // namespace Nutilselecao
