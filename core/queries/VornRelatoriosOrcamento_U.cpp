// Report layouts of the budget registers.
#include "core/queries/VornRelatoriosOrcamento_U.h"

#include "host/framework/NRelatorio_U.h"

namespace VornRelatoriosOrcamento {

namespace {
// Describes three report layouts and registers them with Nutilrelatorio under fixed names.
// Orcamento builds both budget layouts from one set of columns, while the budget type layout is
// written out in Registrar. Remover takes out the same three names, so both functions depend on
// these constants.
const QString kTipo = QStringLiteral("VornRRTipoOrcamento");
const QString kCtb = QStringLiteral("VornRROrcamentoCtb");
const QString kGer = QStringLiteral("VornRROrcamentoGer");

TnModeloRelatorio Orcamento(const QString& nome, const QString& titulo, bool gerencial)
{
    TnModeloRelatorio m;
    m.nome = nome;
    m.titulo = titulo;
    m.campoGrupo = QStringLiteral("CODIGOESTAB");
    m.textoGrupo = QStringLiteral("Filial: %s");
    m.totaisGrupo = true;
    m.colunas = {
        {gerencial ? QStringLiteral("DATAORCAMGER") : QStringLiteral("DATAORCAM"), QStringLiteral("Mês"),
         QStringLiteral("mm/yyyy"), 8, false},
        {QStringLiteral("CODIGOTIPOORCAM"), QStringLiteral("Tipo"), QString(), 6, false},
        {QStringLiteral("CODIGOMOEDA"), QStringLiteral("Moeda"), QString(), 6, false},
        {QStringLiteral("CONTACTB"), QStringLiteral("Conta Contábil"), QString(), 14, false},
    };
    // The cost centre belongs between the account and the value, which is why the value column is
    // appended after it and not kept in the list above.
    if (gerencial)
        m.colunas.push_back({QStringLiteral("CODIGOCENTROCUSTO"), QStringLiteral("Centro de Custo"), QString(), 14, false});
    // The value is the one column with its last flag true, and the only amount in the layout.
    m.colunas.push_back({gerencial ? QStringLiteral("VALORORCAMGER") : QStringLiteral("VALORORCAM"), QStringLiteral("Valor"),
                         QStringLiteral("#,##0.00"), 18, true});
    return m;
}
} // namespace

void Registrar()
{
    TnModeloRelatorio tipo;
    tipo.nome = kTipo;
    tipo.titulo = QStringLiteral("Tipos de Orçamento");
    tipo.colunas = {
        {QStringLiteral("CODIGOTIPOORCAM"), QStringLiteral("Código"), QString(), 8, false},
        {QStringLiteral("DESCRTIPOORCAM"), QStringLiteral("Descrição"), QString(), 50, false},
    };
    Nutilrelatorio::RegistrarModelo(tipo);
    Nutilrelatorio::RegistrarModelo(Orcamento(kCtb, QStringLiteral("Orçamento Contábil"), false));
    Nutilrelatorio::RegistrarModelo(Orcamento(kGer, QStringLiteral("Orçamento Gerencial"), true));
}

void Remover()
{
    // A layout added to Registrar needs its name in this list too, or it would stay registered.
    for (const QString& nome : {kTipo, kCtb, kGer})
        Nutilrelatorio::RemoverModelo(nome);
}

} // namespace VornRelatoriosOrcamento
