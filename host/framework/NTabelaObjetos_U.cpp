// Handle table of objects passed as text.
#include "host/framework/NTabelaObjetos_U.h"

#include "host/core/Excecoes.h"

#include <QHash>

namespace Nutilobjeto {

namespace {
struct Entrada { void* objeto; const std::type_info* tipo; };
struct Tabela
{
    QHash<qint64, Entrada> entradas;
    qint64 proximo = 1;
};
Tabela& T()
{
    static Tabela t;
    return t;
}
} // namespace

QString Registrar(void* objeto, const std::type_info& tipo)
{
    const qint64 id = T().proximo++;
    T().entradas.insert(id, {objeto, &tipo});
    return QString::number(id);
}

void* Obter(const QString& handle, const std::type_info& tipo)
{
    bool ok = false;
    const qint64 id = handle.trimmed().toLongLong(&ok);
    auto it = ok ? T().entradas.constFind(id) : T().entradas.constEnd();
    if (it == T().entradas.constEnd())
        throw Exception(QStringLiteral("Referência de objeto inválida ou expirada: \"%1\".").arg(handle));
    if (*it->tipo != tipo)
        throw Exception(QStringLiteral("Referência de objeto \"%1\" não é do tipo esperado.").arg(handle));
    return it->objeto;
}

void Liberar(const QString& handle)
{
    bool ok = false;
    const qint64 id = handle.trimmed().toLongLong(&ok);
    if (ok)
        T().entradas.remove(id);
}

bool Valido(const QString& handle)
{
    bool ok = false;
    const qint64 id = handle.trimmed().toLongLong(&ok);
    return ok && T().entradas.contains(id);
}

} // namespace Nutilobjeto
