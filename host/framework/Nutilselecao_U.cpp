// The rows of the current selection fetched into an on-demand register.
#include "host/framework/Nutilselecao_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"

#include <QDate>
#include <QDateTime>

namespace Nutilselecao {

namespace {

// A selection value as an SQL literal: dates and whole numbers only (nothing typed by hand
// reaches the text); empty when the value is neither.
QString LiteralSelecao(const QVariant& v)
{
    QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : QDate();
    if (!d.isValid() && v.typeId() == QMetaType::QDateTime)
        d = v.toDateTime().date();
    if (!d.isValid() && v.typeId() == QMetaType::QString)
        d = QDate::fromString(v.toString().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (d.isValid())
        return QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    return ok ? QString::number(n) : QString();
}

} // namespace

QString FiltroDaSelecao(TnDMClientDataSet& cad)
{
    const QStringList nomes = cad.PegarVerificaSelecao().toUpper().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList partes;
    for (const TnParamSelecao& p : SelecaoAtual().Parametros()) {
        QString coluna = p.nome.trimmed().toUpper();
        QString op = QStringLiteral("=");
        if (coluna.endsWith(QLatin1String("_MAIORIGUAL")) || coluna.endsWith(QLatin1String("_MENORIGUAL"))) {
            op = coluna.endsWith(QLatin1String("_MAIORIGUAL")) ? QStringLiteral(">=") : QStringLiteral("<=");
            coluna.chop(11);
        } else if (!nomes.contains(coluna)) {
            continue;
        }
        const QString valor = LiteralSelecao(p.valor);
        if (valor.isEmpty() || !cad.nClientDataSet->FindField(coluna))
            continue;
        Nutildb::ValidarIdentificador(coluna);
        partes << QStringLiteral("%1 %2 %3").arg(coluna, op, valor);
    }
    return partes.join(QStringLiteral(" and "));
}

bool BuscarSelecao(TnDMClientDataSet& cad)
{
    TnClientDataSet* ds = cad.nClientDataSet.get();
    if (cad.ModoFetch() == 0 || !ds->Active() || ds->State() != dsBrowse || ds->RecordCount() > 0)
        return false;
    const QString filtro = FiltroDaSelecao(cad);
    if (filtro.isEmpty())
        return false;
    if (cad.nDataSetProvider.TamanhoPagina > 0)
        cad.nDataSetProvider.AbrirPaginas(*ds, filtro);   // its first page; the rest as the grid scrolls
    else
        ds->FetchRegistros(filtro);
    return true;
}

} // namespace Nutilselecao
