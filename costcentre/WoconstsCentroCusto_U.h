// Texts of the cost-centre registers and of the apportionment rules (resource strings VornS...),
// with their placeholders as Format takes them.
#pragma once

#include "host/classificacao/Nutilmascara_U.h"   // VornSValidarPrimDigClassificacao, VornSFormatoMascGrupoInvalido
#include "host/product/Woconsts_U.h"   // VornSEmpresaNaoUsaCentroCusto, VornSTipoCentroCustoSintetico, VornSRatCenCustoValPerc, VornSRatCenCustoValConta ...

#include <QString>

namespace Woconsts {
inline QString VornSFaltaConfigCentroCusto()
{
    return QStringLiteral("Falta a configuração das máscaras dos centros de custo da empresa!");
}
inline QString VornSRelContaCenCustoValConta()
{
    return QStringLiteral("Informe uma conta sintética: a distribuição gerencial vale para as contas subordinadas!");
}
} // namespace Woconsts

namespace WoconstsCentroCusto {
// "%d" group number.
inline QString MascaraCongelada()
{
    return QStringLiteral("A máscara do grupo %d não pode ser alterada: o grupo já possui centro de custo de "
                          "primeiro nível!");
}
// "%d" group number.
inline QString NaturezaInvalida() { return QStringLiteral("Natureza do grupo %d inválida: informe Devedor ou Credor!"); }
inline QString ConfiguracaoComCentros()
{
    return QStringLiteral("A configuração não pode ser excluída: a empresa possui centros de custo cadastrados!");
}
inline QString ClassificacaoSemGrupo()
{
    return QStringLiteral("A classificação deve começar pelo dígito do grupo (1 a 9)!");
}
// "%s" classification, "%s" mask.
inline QString ClassificacaoForaMascara()
{
    return QStringLiteral("A classificação \"%s\" não segue a máscara \"%s\" do grupo: cada nível deve estar completo!");
}
inline QString CentroEmUsoExcluir()
{
    return QStringLiteral("O centro de custo possui lançamentos gerenciais ou regras de rateio e não pode ser excluído!");
}
inline QString CentroEmUsoSintetico()
{
    return QStringLiteral("O centro de custo possui lançamentos gerenciais ou regras de rateio e não pode ser sintético!");
}
inline QString CentroCustoInexistente() { return QStringLiteral("Centro de custo inexistente!"); }
// "%s" account.
inline QString ContaJaCadastrada() { return QStringLiteral("Conta contábil %s já cadastrada."); }
// "%s" account.
inline QString ContaInexistente() { return QStringLiteral("Conta contábil %s inexistente."); }
// "%s" the filter text.
inline QString FiltroInvalido()
{
    return QStringLiteral("Filtro inválido para a consulta de centros de custo: \"%s\". Use CAMPO = valor unidos por and.");
}
} // namespace WoconstsCentroCusto
