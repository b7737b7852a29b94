// SQL builder of the books' custom queries.
#include "workarea/VornConstrutorConsultaPersonalizada_U.h"

using namespace VornConsultaPersonalizada;

// Steers generated SQL to the account column of its side by editing the caller's string in place.
// The join hook swaps column names; the where hook adds conditions for one side per call. A join
// between a debit and a credit table passes both swaps, so it ends on CONTACTBCRED.
void TVornConstrutorConsultaPersonalizada::OnIncluirFiltroAdicionalJoin(const TnTabelaConsulta& primeira,
                                                                        const TnTabelaConsulta& segunda, QString& join)
{
    if (primeira.lado == kDebito || segunda.lado == kDebito)
        join.replace(QStringLiteral("CONTACTBCRED"), QStringLiteral("CONTACTBDEB"));
    if (primeira.lado == kCredito || segunda.lado == kCredito)
        join.replace(QStringLiteral("CONTACTBDEB"), QStringLiteral("CONTACTBCRED"));
}

void TVornConstrutorConsultaPersonalizada::OnIncluirWhereAdicional(const QString& lado, QString& where)
{
    // Any other side, such as kCadastro, leaves the clause untouched.
    if (lado != kDebito && lado != kCredito)
        return;
    // Taken before anything is appended: only a clause that arrived empty gets the " where "
    // keyword below.
    const bool vazio = where.isEmpty();
    const QString coluna = lado == kDebito ? QStringLiteral(".CONTACTBDEB") : QStringLiteral(".CONTACTBCRED");
    auto incluir = [&where](const QString& condicao) {
        where = where.isEmpty() ? condicao : where + QStringLiteral(" and ") + condicao;
    };
    if (const TnTabelaConsulta* lcto = Tabela(kLctoCtb, lado)) {
        incluir(lcto->alias + coluna + QStringLiteral(" is not null "));
        // The managerial condition needs the entry table's alias, so it is added only when both
        // registers are on this side.
        if (const TnTabelaConsulta* ger = Tabela(kLctoGer, lado))
            incluir(ger->alias + QStringLiteral(".CONTACTB = ") + lcto->alias + coluna + QLatin1Char(' '));
    }
    if (vazio && !where.isEmpty())
        where = QStringLiteral(" where ") + where;
}
