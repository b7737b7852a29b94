// Formula functions of the spreadsheet reports.
#include "host/framework/NRepositorioFuncoesPlanilha_U.h"

QString TnResultadoFormula::Texto() const
{
    return erro == kErroValor ? QStringLiteral("#VALUE!") : valor.toString();
}

void TnRepositorioFuncoesPlanilha::Registrar(const TnDefFuncaoPlanilha& def)
{
    if (const TnDefFuncaoPlanilha* outra = FuncaoPorId(def.id))
        m_funcoes.erase(outra->nome.toUpper());
    m_funcoes[def.nome.toUpper()] = def;
}

void TnRepositorioFuncoesPlanilha::Remover(const QString& nome) { m_funcoes.erase(nome.toUpper()); }

bool TnRepositorioFuncoesPlanilha::Existe(const QString& nome) const { return Funcao(nome) != nullptr; }

const TnDefFuncaoPlanilha* TnRepositorioFuncoesPlanilha::Funcao(const QString& nome) const
{
    const auto it = m_funcoes.find(nome.toUpper());
    return it == m_funcoes.end() ? nullptr : &it->second;
}

const TnDefFuncaoPlanilha* TnRepositorioFuncoesPlanilha::FuncaoPorId(int id) const
{
    for (const auto& [nome, def] : m_funcoes)
        if (def.id == id)
            return &def;
    return nullptr;
}

TnResultadoFormula TnRepositorioFuncoesPlanilha::Chamar(const TnDefFuncaoPlanilha* def, const QVariantList& parametros)
{
    if (!def || !def->funcao || parametros.size() > def->parametros)
        return TnResultadoFormula::ErroValor();
    try {
        return def->funcao(parametros);
    } catch (...) {
        return TnResultadoFormula::ErroValor();
    }
}

TnResultadoFormula TnRepositorioFuncoesPlanilha::Avaliar(const QString& nome, const QVariantList& parametros) const
{
    return Chamar(Funcao(nome), parametros);
}

TnResultadoFormula TnRepositorioFuncoesPlanilha::Avaliar(int id, const QVariantList& parametros) const
{
    return Chamar(FuncaoPorId(id), parametros);
}

TnRepositorioFuncoesPlanilha& RepositorioFuncoesPlanilha()
{
    static TnRepositorioFuncoesPlanilha repositorio;
    return repositorio;
}
