// Parameter record of the trial balance.
#include "core/queries/VornConsultaBalanceteMovimentoConfig_U.h"

QStringList TnParametroConf::Meses() const
{
    QStringList meses;
    if (!DataInicial.isValid() || !DataFinal.isValid())
        return meses;
    // Starting from day 1 makes the last month count whatever its day: 20 January to 3 March 2024
    // gives 012024, 022024 and 032024.
    for (QDate m(DataInicial.year(), DataInicial.month(), 1); m <= DataFinal; m = m.addMonths(1))
        meses << VornConsultaBalancete::Mes(m);
    return meses;
}

int VornConsultaBalancete::Inteiro(const QString& texto, int padrao)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    // Empty text, "12a" or a number beyond int gives `padrao`.
    return ok ? v : padrao;
}

QString VornConsultaBalancete::Mes(const QDate& data) { return data.toString(QStringLiteral("MMyyyy")); }
