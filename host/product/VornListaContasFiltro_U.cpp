// Account selections of the entry queries, expanded and split into statements.
#include "host/product/VornListaContasFiltro_U.h"

#include "host/db/NutilValorSQL_U.h"
#include "host/product/Vornsfuncoes_U.h"

namespace Vornsfuncoes_u {

// Expands an account selection into analytic accounts and spreads them over copies of an entry
// statement, one per block. The list from the first function feeds the second. An empty list there
// removes the condition instead of matching nothing, so a caller whose selection covered no
// account must test for that before building statements.
QStringList MontarListaContasParaFiltro(int codigoEmpresa, const QString& contas)
{
    const QString analiticas = PegarContasAnaliticas(codigoEmpresa, contas);
    return analiticas.isEmpty() ? QStringList() : analiticas.split(u';');
}

QList<TnSqlContas> MontarListaSqlContasParaFiltro(const QStringList& contas, const QString& sql, const QStringList& colunas,
                                                  int contasPorSql)
{
    const QString marca = QLatin1String(kMarcaContas);
    if (contas.isEmpty() || colunas.isEmpty())
        return {{QString(sql).replace(marca, QString()), {}}};
    // A size below 1 would keep the loop from advancing.
    if (contasPorSql < 1)
        contasPorSql = kContasPorSql;
    QList<TnSqlContas> saida;
    // With 2500 accounts and blocks of 1000, the statements carry 1000, 1000 and 500.
    for (qsizetype inicio = 0; inicio < contas.size(); inicio += contasPorSql) {
        QVariantList bloco;
        for (const QString& c : contas.mid(inicio, contasPorSql))
            bloco << c.toLongLong();
        TnSqlContas s;
        QStringList partes;
        for (const QString& coluna : colunas)
            partes << Wosfuncoes_u::QuebrarFiltro(coluna, bloco, s.params);
        // With two columns, a row whose accounts fall in different blocks matches both statements.
        s.sql = QString(sql).replace(marca, QStringLiteral(" and (") + partes.join(QLatin1String(" or ")) + u')');
        saida << s;
    }
    return saida;
}

} // namespace Vornsfuncoes_u
