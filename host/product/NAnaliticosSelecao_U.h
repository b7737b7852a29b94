// The analytic codes a selection stands for in a classified register (accounts of PLANOESPEC,
// cost centres of CENTROCUSTO): analytic codes as selected, synthetic ones replaced by the
// analytic codes whose classification begins with theirs.
#pragma once

#include <QString>

namespace Nutilanaliticos {

// Columns of one classified register (names from code).
struct TnCadastroClassificado
{
    const char* tabela;
    const char* codigo;
    const char* tipo;     // 1 synthetic, else analytic
    const char* classif;
};
extern const TnCadastroClassificado kPlanoEspec;
extern const TnCadastroClassificado kCentroCusto;

// Ascending, ";"-separated, no repeats; "" for an empty selection or one that covers no analytic
// code ("*" covers them all).
QString PegarAnaliticos(const TnCadastroClassificado& cadastro, int codigoEmpresa, const QString& selecao);

} // namespace Nutilanaliticos
