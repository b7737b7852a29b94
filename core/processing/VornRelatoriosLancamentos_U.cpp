// Report layouts of the entry checks.
#include "core/processing/VornRelatoriosLancamentos_U.h"

#include "host/framework/NRelatorio_U.h"

namespace VornRelatoriosLancamentos {

namespace {
const QString kConferencia = QStringLiteral("VornRRConferenciaLanc");
const QString kDiferenca = QStringLiteral("VornRRDiferencaLctoCtb");
const QString kValor = QStringLiteral("#,##0.00");
} // namespace

void Registrar()
{
    TnModeloRelatorio conf;
    conf.nome = kConferencia;
    conf.titulo = QStringLiteral("Conferência dos Lançamentos Contábeis");
    conf.paisagem = true;
    conf.campoGrupo = QStringLiteral("CHAVELCTOCTB");
    conf.textoGrupo = QStringLiteral("Lançamento: %s");
    conf.colunas = {
        {QStringLiteral("DATALCTO"), QStringLiteral("Data"), QString(), 24, false},
        {QStringLiteral("FILIAL"), QStringLiteral("Filial"), QString(), 20, false},
        {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), QString(), 10, false},
        {QStringLiteral("CONTACTB"), QStringLiteral("Conta"), QString(), 40, false},
        {QStringLiteral("HISTORICO"), QStringLiteral("Histórico"), QString(), 50, false},
        {QStringLiteral("NATURLCTO"), QStringLiteral("Natureza"), QString(), 8, false},
        {QStringLiteral("VALORCTB"), QStringLiteral("Valor"), kValor, 18, false},
    };
    Nutilrelatorio::RegistrarModelo(conf);

    TnModeloRelatorio dif;
    dif.nome = kDiferenca;
    dif.titulo = QStringLiteral("Diferenças entre Débitos e Créditos");
    dif.colunas = {
        {QStringLiteral("DATASALDO"), QStringLiteral("Data"), QStringLiteral("dd/mm/yyyy"), 10, false},
        {QStringLiteral("CODIGOESTAB"), QStringLiteral("Filial"), QString(), 6, false},
        {QStringLiteral("CODIGOUSUARIO"), QStringLiteral("Usuário"), QString(), 8, false},
        {QStringLiteral("CODIGOLOTECTB"), QStringLiteral("Lote"), QString(), 8, false},
        {QStringLiteral("VALORDEB"), QStringLiteral("Débitos"), kValor, 18, true},
        {QStringLiteral("VALORCRED"), QStringLiteral("Créditos"), kValor, 18, true},
        {QStringLiteral("DIFERENCA"), QStringLiteral("Diferença"), kValor, 18, true},
    };
    Nutilrelatorio::RegistrarModelo(dif);
}

void Remover()
{
    Nutilrelatorio::RemoverModelo(kConferencia);
    Nutilrelatorio::RemoverModelo(kDiferenca);
}

} // namespace VornRelatoriosLancamentos
