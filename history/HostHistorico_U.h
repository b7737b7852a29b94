// Host services the description registers call that the host does not offer yet: the
// running product, the syntax of a description, the tables that hold description codes
// and the resource texts of the description rules. Narrow stand-ins kept with their only user.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TnDMConexao;

#include "host/framework/Nutilsessao_U.h"   // Nutil::PegarProduto

namespace Vornsfuncoes_u {
// Refuses (EnField on DESCRHISTCTB) a description whose brackets do not pair: a "]" with no
// "[" before it, a "[" inside a variable, a "[" never closed, or an empty variable "[]".
void ValidarSintaxeHistorico(const QString& descricao);
} // namespace Vornsfuncoes_u

// One column of a table that holds a description code.
struct TnDadoTabela
{
    QString Tabela;
    QString Coluna;
    bool operator==(const TnDadoTabela& o) const
    {
        return Tabela.compare(o.Tabela, Qt::CaseInsensitive) == 0 && Coluna.compare(o.Coluna, Qt::CaseInsensitive) == 0;
    }
};
using TnListaTabelas = QList<TnDadoTabela>;

namespace Nutildb {
// Columns whose declared foreign key refers to `tabela` (names in upper case, catalogue order).
TnListaTabelas GetListaTabelasDependentes(const QString& tabela);
TnListaTabelas GetListaTabelasDependentes(TnDMConexao& con, const QString& tabela);
// Appends the columns that hold a description code without a declared relation: every
// column named CODIGOHISTCTB outside HISTORICOCTB and the financial tables, and the known
// columns of other names; only those present in the database, none twice.
void CarregarTabelasSemRelacionamentoHISTORICOCTB(TnListaTabelas& lista);
void CarregarTabelasSemRelacionamentoHISTORICOCTB(TnDMConexao& con, TnListaTabelas& lista);
} // namespace Nutildb

namespace Woconsts {
// "%s" variable.
inline QString VornSHistCtbDicNaoValido()
{
    return QStringLiteral("O dicionário \"%s\" não é válido: as variáveis do histórico devem começar com \"DIC\"!");
}
// "%s" variable.
inline QString VornSHistCtbDicNaoEncontrado()
{
    return QStringLiteral("O dicionário \"%s\" não foi encontrado no dicionário de dados!");
}
inline QString VornSHistCtbDicAlterado()
{
    return QStringLiteral("Histórico contábil já utilizado: não é permitido retirar dicionários nem trocar um "
                          "dicionário por outro de tipo diferente, apenas acrescentar novos dicionários!");
}
inline QString VornSHistCtbZeroInativar()
{
    return QStringLiteral("O histórico contábil 0 (zero) não pode ser inativado!");
}
inline QString VornSHistCtbUtilizado()
{
    return QStringLiteral("Histórico contábil utilizado em lançamentos, cadastros ou configurações: não pode ser "
                          "inativado!");
}
} // namespace Woconsts
