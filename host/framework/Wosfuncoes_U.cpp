// Registration stamp and utility singletons.
#include "host/framework/Wosfuncoes_U.h"

#include <QHash>
#include <map>

namespace Wosfuncoes_u {
namespace {
// Keeps the installed resolver in a function-local static, built on first call, so it can be set
// from another file's static initialization.
std::function<QString(int)>& Resolvedor()
{
    static std::function<QString(int)> fn;
    return fn;
}
} // namespace

void SetResolvedorNomeUsuario(std::function<QString(int)> fn) { Resolvedor() = std::move(fn); }

QString FormatarNomeDataCadastro(int codigoUsuario, const QDateTime& dataHora)
{
    // The stamp is empty only when both parts are missing. With no resolver, code 7 and no valid
    // date give "Cadastrado por 7", and code 0 with a date gives "Cadastrado por 0 em ...".
    if (codigoUsuario <= 0 && !dataHora.isValid())
        return QString();
    QString nome = Resolvedor() ? Resolvedor()(codigoUsuario) : QString();
    if (nome.isEmpty())
        nome = QString::number(codigoUsuario);
    QString s = QStringLiteral("Cadastrado por ") + nome;
    if (dataHora.isValid())
        s += QStringLiteral(" em ") + dataHora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return s;
}
} // namespace Wosfuncoes_u

TnUtilitario::~TnUtilitario() = default;

namespace {
std::map<QString, std::unique_ptr<TnUtilitario>>& Utilitarios()
{
    static std::map<QString, std::unique_ptr<TnUtilitario>> m;
    return m;
}
} // namespace

// The registry keeps ownership, so the pointer dies with DesRegistrarUtilitarios. When the
// upper-cased name exists `fabrica` is not run; the template's cast therefore needs one type per
// name.
TnUtilitario* CriarUtilitarios(const QString& nome, const std::function<std::unique_ptr<TnUtilitario>()>& fabrica)
{
    auto& m = Utilitarios();
    auto it = m.find(nome.toUpper());
    if (it != m.end())
        return it->second.get();
    auto u = fabrica();
    TnUtilitario* p = u.get();
    m.emplace(nome.toUpper(), std::move(u));
    return p;
}

void DesRegistrarUtilitarios(const QString& nome)
{
    auto& m = Utilitarios();
    if (nome.isEmpty())
        m.clear();
    else
        m.erase(nome.toUpper());
}
