// Report layouts of the balance trees.
#include "core/queries/VornRelatoriosSaldos_U.h"

#include "host/framework/NRelatorio_U.h"

namespace VornRelatoriosSaldos {

namespace {
// Builds and registers two landscape layouts for balance trees. Each begins with its own
// identifying columns and ends with those of Valores, so the amounts come in the same order in
// both. Remover unregisters them through the same name constants.
const QString kSaldoCtb = QStringLiteral("VornRRSaldoCtb");
const QString kSaldoGer = QStringLiteral("VornRRSaldoGer");
const QString kValor = QStringLiteral("#,##0.00");

// The date, branch and the five amounts that close every line.
std::vector<TnColunaRelatorio> Valores()
{
    return {
        {QStringLiteral("DATASALDO"), QStringLiteral("Data"), QStringLiteral("dd/mm/yyyy"), 10, false},
        {QStringLiteral("CODIGOESTAB"), QStringLiteral("Filial"), QString(), 6, false},
        {QStringLiteral("SALDOANTERIOR"), QStringLiteral("Saldo Anterior"), kValor, 18, false},
        {QStringLiteral("DEBITO"), QStringLiteral("Débito"), kValor, 18, false},
        {QStringLiteral("CREDITO"), QStringLiteral("Crédito"), kValor, 18, false},
        {QStringLiteral("MOVIMENTO"), QStringLiteral("Movimento"), kValor, 18, false},
        {QStringLiteral("SALDOATUAL"), QStringLiteral("Saldo Atual"), kValor, 18, false},
    };
}
} // namespace

void Registrar()
{
    TnModeloRelatorio ctb;
    ctb.nome = kSaldoCtb;
    ctb.titulo = QStringLiteral("Saldos Contábeis");
    ctb.paisagem = true;
    // These widths add up to 64 and those of Valores to 106 (10 + 6 + 5 × 18), 170 in all on the
    // landscape page.
    ctb.colunas = {
        {QStringLiteral("CLASSIFCONTA"), QStringLiteral("Classificação"), QString(), 16, false},
        {QStringLiteral("CONTACTB"), QStringLiteral("Conta"), QString(), 8, false},
        {QStringLiteral("DESCRCONTA"), QStringLiteral("Descrição"), QString(), 40, false},
    };
    // Appended after the assignment above, which replaces the whole list and would drop columns
    // added earlier.
    for (const TnColunaRelatorio& c : Valores())
        ctb.colunas.push_back(c);
    Nutilrelatorio::RegistrarModelo(ctb);

    TnModeloRelatorio ger;
    ger.nome = kSaldoGer;
    ger.titulo = QStringLiteral("Saldos Gerenciais");
    ger.paisagem = true;
    // The extra cost centre column brings the widths to 72 + 106 = 178, so a wider column here has
    // less room than in the account layout.
    ger.colunas = {
        {QStringLiteral("CLASSIFCONTA"), QStringLiteral("Classificação"), QString(), 16, false},
        {QStringLiteral("CODIGOCENTROCUSTO"), QStringLiteral("Centro Custo"), QString(), 8, false},
        {QStringLiteral("CONTACTB"), QStringLiteral("Conta"), QString(), 8, false},
        {QStringLiteral("DESCRCONTA"), QStringLiteral("Descrição"), QString(), 40, false},
    };
    for (const TnColunaRelatorio& c : Valores())
        ger.colunas.push_back(c);
    Nutilrelatorio::RegistrarModelo(ger);
}

// Names are removed one by one, so a layout added to Registrar needs its own line here.
void Remover()
{
    Nutilrelatorio::RemoverModelo(kSaldoCtb);
    Nutilrelatorio::RemoverModelo(kSaldoGer);
}

} // namespace VornRelatoriosSaldos
