// Variables of standard entry descriptions.
#include "history/VornHistoricoVariaveis_U.h"

#include "history/HostHistorico_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/data/Nutildicionario_U.h"

namespace VornHistoricoVariaveis {

// Reads the variables of a description and judges them by the host's field dictionary.
// ValidarVariaveis checks one list by itself, while VariaveisCompativeis compares two lists
// position by position.
QStringList ExtrairVariaveis(const QString& texto)
{
    return Nutildicionario::ExtrairVariaveis(texto);
}

void ValidarVariaveis(const QStringList& variaveis)
{
    for (const QString& v : variaveis) {
        if (!v.left(3).startsWith(QLatin1String("DIC"), Qt::CaseInsensitive))
            throw EnField(QStringLiteral("DESCRHISTCTB"), Format(Woconsts::VornSHistCtbDicNaoValido(), {v}));
        if (!Nutildicionario::Dicionario(v))
            throw EnField(QStringLiteral("DESCRHISTCTB"), Format(Woconsts::VornSHistCtbDicNaoEncontrado(), {v}));
    }
}

bool VariaveisCompativeis(const QStringList& antigas, const QStringList& novas)
{
    // This also keeps novas[i] within range in the loop below.
    if (novas.size() < antigas.size())
        return false;
    for (int i = 0; i < antigas.size(); ++i) {
        // The same name passes without a dictionary lookup, so DICDATA matches dicdata. Different
        // names need entries of equal Tipo, and an unknown name on either side fails.
        if (antigas[i].trimmed().compare(novas[i].trimmed(), Qt::CaseInsensitive) == 0)
            continue;
        const auto a = Nutildicionario::Dicionario(antigas[i]);
        const auto n = Nutildicionario::Dicionario(novas[i]);
        if (!a || !n || a->Tipo != n->Tipo)
            return false;
    }
    return true;
}

} // namespace VornHistoricoVariaveis
