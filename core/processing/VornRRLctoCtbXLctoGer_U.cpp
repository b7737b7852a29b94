// Report of entries beside their managerial lines.
#include "core/processing/VornRRLctoCtbXLctoGer_U.h"

#include "host/framework/NRelatorio_U.h"

namespace VornRRLctoCtbXLctoGer {

namespace {
const QString kNome = QStringLiteral("VornRRLctoCtbXLctoGer");
}

void Registrar()
{
    TnModeloRelatorio m;
    m.nome = kNome;
    m.titulo = QStringLiteral("Lançamentos Contábeis x Lançamentos Gerenciais");
    m.campoGrupo = QStringLiteral("CHAVELCTOCTB");
    m.textoGrupo = QStringLiteral("Lançamento: %s");
    m.colunas = {
        {QStringLiteral("DATALCTOCTB"), QStringLiteral("Data"), QStringLiteral("dd/mm/yyyy"), 10, false},
        {QStringLiteral("NATURLCTOCTB"), QStringLiteral("Natureza"), QString(), 8, false},
        {QStringLiteral("CONTACTB"), QStringLiteral("Conta"), QString(), 12, false},
        {QStringLiteral("VALORLCTOCTB"), QStringLiteral("Valor Lançamento"), QStringLiteral("#,##0.00"), 22, false},
        {QStringLiteral("CODIGOCENTROCUSTO"), QStringLiteral("Centro de Custo"), QString(), 12, false},
        {QStringLiteral("VALORLCTOGER"), QStringLiteral("Valor Gerencial"), QStringLiteral("#,##0.00"), 22, true},
        {QStringLiteral("ORIGEMDADO"), QStringLiteral("Origem"), QString(), 6, false},
    };
    m.totaisGrupo = true;
    Nutilrelatorio::RegistrarModelo(m);
}

void Remover()
{
    Nutilrelatorio::RemoverModelo(kNome);
}

} // namespace VornRRLctoCtbXLctoGer
