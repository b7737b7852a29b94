// Trial-balance result frame.
#include "workarea/VornFMConsultaBalanceteMovimento_U.h"

#include "host/framework/NGerenteColunas_U.h"

namespace {
// The query type as the query reads it: a text that is not a number is movement only (2).
int TipoConsulta(const QString& texto)
{
    bool ok = false;
    const int t = texto.trimmed().toInt(&ok);
    // The ok flag is needed because a failed conversion also yields 0, which is a valid type here
    // and would hide the movement column.
    return ok ? t : 2;
}
} // namespace

void TVornFMConsultaBalanceteMovimento::ConfigurarColunas(TnGerentecxGrid& aba)
{
    TnGerenteColunas& col = aba.GerenteColunas();
    const bool centroCusto = TextoParametro(QStringLiteral("pGerarCentroCusto")) == QLatin1String("1");
    col.Visivel(QStringLiteral("CODIGOCENTROCUSTO;DESCRCENTROCUSTO"), centroCusto);
    col.VisivelParaCustomizacao(QStringLiteral("CODIGOCENTROCUSTO;DESCRCENTROCUSTO"), centroCusto);
    // Shown unless the parameter is exactly "0", so a missing one shows the branch; the cost
    // centre above needs an exact "1".
    const bool filial = TextoParametro(QStringLiteral("pRelacionarEstab")) != QLatin1String("0");
    col.Visivel(QStringLiteral("Filial"), filial);
    col.VisivelParaCustomizacao(QStringLiteral("Filial"), filial);
    col.Visivel(QStringLiteral("SALDOATUAL"), true);

    const int tipo = TipoConsulta(TextoParametro(QStringLiteral("pTipoConsultaBalancete")));
    // The single empty suffix stands for the unbroken columns, such as MOVIMENTO itself.
    QStringList sufixos{QString()};
    if (TextoParametro(QStringLiteral("pQuebrarMovPeriodo")) == QLatin1String("1"))
        sufixos = MesesPeriodo(DataParametro(QStringLiteral("pDataInicial")), DataParametro(QStringLiteral("pDataFinal")));
    for (const QString& s : sufixos) {
        // Type 0 hides movement, type 2 hides debit and credit, and type 1 shows all three; for
        // January 2024 the names are MOVIMENTO012024, DEBITO012024 and CREDITO012024.
        col.Visivel(QStringLiteral("MOVIMENTO") + s, tipo != 0);
        col.Visivel(QStringList{QStringLiteral("DEBITO") + s, QStringLiteral("CREDITO") + s}, tipo != 2);
    }
}
