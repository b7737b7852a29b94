// Categories of accounting entries: our own list; the blank slots are free.
#include "host/product/LstCatLanContabil_U.h"

namespace Woconsts {

const QStringList& LstCatLanContabil()
{
    static const QStringList lista = [] {
        QStringList l = {
            QStringLiteral("1 - Recebimento de clientes"),
            QStringLiteral("2 - Pagamento a fornecedores"),
            QStringLiteral("3 - Pagamento de salários e encargos"),
            QStringLiteral("4 - Pagamento de tributos"),
            QStringLiteral("5 - Tarifas bancárias"),
            QStringLiteral("6 - Juros recebidos"),
            QStringLiteral("7 - Juros pagos"),
            QStringLiteral("8 - Transferência entre contas"),
            QStringLiteral("9 - Aplicação financeira"),
            QStringLiteral("10 - Resgate de aplicação financeira"),
            QStringLiteral("11 - Empréstimos e financiamentos - captação"),
            QStringLiteral("12 - Empréstimos e financiamentos - amortização"),
            QStringLiteral("13 - Aporte de capital"),
            QStringLiteral("14 - Distribuição de lucros"),
            QStringLiteral("15 - Adiantamento a fornecedores"),
            QStringLiteral("16 - Adiantamento de clientes"),
            QStringLiteral("17 - Depósito judicial"),
            QStringLiteral("18 - Devolução de vendas"),
            QStringLiteral("19 - Estorno de lançamento"),
            QStringLiteral("20 - Outros recebimentos"),
            QStringLiteral("21 - Outros pagamentos"),
        };
        while (l.size() < kSlotsCatLanContabil)
            l << QString();
        return l;
    }();
    return lista;
}

} // namespace Woconsts
