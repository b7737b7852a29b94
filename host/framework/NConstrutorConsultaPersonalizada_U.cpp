// SQL builder of the custom queries.
#include "host/framework/NConstrutorConsultaPersonalizada_U.h"

#include "host/core/Excecoes.h"

namespace {
const QStringList kOperadores{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"), QStringLiteral("<="),
                              QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("like")};
} // namespace

TnConstrutorConsultaPersonalizada::TnConstrutorConsultaPersonalizada(TnDefConsultaPersonalizada def) : m_def(std::move(def))
{
    for (size_t i = 0; i < m_def.tabelas.size(); ++i)
        if (m_def.tabelas[i].alias.isEmpty())
            m_def.tabelas[i].alias = QStringLiteral("T%1").arg(i + 1);
}

const TnTabelaConsulta* TnConstrutorConsultaPersonalizada::Tabela(const QString& classe, const QString& lado) const
{
    for (const TnTabelaConsulta& t : m_def.tabelas)
        if (t.classe == classe && t.lado == lado)
            return &t;
    return nullptr;
}

const TnTabelaConsulta& TnConstrutorConsultaPersonalizada::PorAlias(const QString& alias) const
{
    for (const TnTabelaConsulta& t : m_def.tabelas)
        if (t.alias.compare(alias, Qt::CaseInsensitive) == 0)
            return t;
    throw Exception(QStringLiteral("Tabela %1 não faz parte da consulta.").arg(alias));
}

QString TnConstrutorConsultaPersonalizada::Condicao(const TnTabelaConsulta& a, const TnTabelaConsulta& b) const
{
    QStringList partes;
    auto igual = [&partes](const TnTabelaConsulta& x, const QString& cx, const TnTabelaConsulta& y, const QString& cy) {
        const QString p = x.alias + QLatin1Char('.') + cx + QStringLiteral(" = ") + y.alias + QLatin1Char('.') + cy;
        if (!partes.contains(p))
            partes << p;
    };
    // shared key columns
    QStringList chaves = a.chave;
    for (const QString& c : b.chave)
        if (!chaves.contains(c))
            chaves << c;
    for (const QString& c : chaves)
        if (a.campos.contains(c) && b.campos.contains(c))
            igual(a, c, b, c);
    // links of one to the other's key
    for (const auto& [campo, chave] : a.ligacoes)
        if (a.campos.contains(campo) && b.chave.contains(chave) && !a.chave.contains(chave))
            igual(a, campo, b, chave);
    for (const auto& [campo, chave] : b.ligacoes)
        if (b.campos.contains(campo) && a.chave.contains(chave) && !b.chave.contains(chave))
            igual(a, chave, b, campo);
    return partes.join(QStringLiteral(" and "));
}

QString TnConstrutorConsultaPersonalizada::SQL()
{
    if (m_def.tabelas.empty())
        throw Exception(QStringLiteral("Escolha ao menos uma tabela para a consulta."));
    m_params.clear();
    QStringList colunas;
    if (m_def.campos.isEmpty()) {
        for (const TnTabelaConsulta& t : m_def.tabelas)
            for (const QString& c : t.campos)
                colunas << t.alias + QLatin1Char('.') + c;
    } else {
        for (const QString& c : m_def.campos) {
            const QString alias = c.section(QLatin1Char('.'), 0, 0), campo = c.section(QLatin1Char('.'), 1);
            const TnTabelaConsulta& t = PorAlias(alias);
            if (!t.campos.contains(campo))
                throw Exception(QStringLiteral("Campo %1 não existe na tabela %2.").arg(campo, t.caption));
            colunas << t.alias + QLatin1Char('.') + campo;
        }
    }
    QString sql = QStringLiteral("select ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" from ")
                  + m_def.tabelas[0].tabela + QLatin1Char(' ') + m_def.tabelas[0].alias;
    for (size_t i = 1; i < m_def.tabelas.size(); ++i) {
        const TnTabelaConsulta& segunda = m_def.tabelas[i];
        QString join;
        const TnTabelaConsulta* primeira = nullptr;
        for (size_t j = 0; j < i && join.isEmpty(); ++j) {
            join = Condicao(m_def.tabelas[j], segunda);
            primeira = &m_def.tabelas[j];
        }
        if (join.isEmpty())
            throw Exception(QStringLiteral("A tabela %1 não se liga às anteriores da consulta.").arg(segunda.caption));
        OnIncluirFiltroAdicionalJoin(*primeira, segunda, join);
        sql += QStringLiteral(" inner join ") + segunda.tabela + QLatin1Char(' ') + segunda.alias + QStringLiteral(" on ")
               + join;
    }
    QStringList condicoes;
    for (const TnFiltroConsulta& f : m_def.filtros) {
        const TnTabelaConsulta& t = PorAlias(f.alias);
        if (!t.campos.contains(f.campo))
            throw Exception(QStringLiteral("Campo %1 não existe na tabela %2.").arg(f.campo, t.caption));
        const QString op = f.operador.trimmed().toLower();
        if (!kOperadores.contains(op))
            throw Exception(QStringLiteral("Operador %1 não é aceito no filtro.").arg(f.operador));
        const QString nome = QStringLiteral("f%1").arg(m_params.size());
        m_params.insert(nome, f.valor);
        condicoes << t.alias + QLatin1Char('.') + f.campo + QLatin1Char(' ') + op + QStringLiteral(" :") + nome;
    }
    QString where = condicoes.isEmpty() ? QString() : QStringLiteral(" where ") + condicoes.join(QStringLiteral(" and "));
    QStringList lados;
    for (const TnTabelaConsulta& t : m_def.tabelas)
        if (!lados.contains(t.lado))
            lados << t.lado;
    for (const QString& lado : lados)
        OnIncluirWhereAdicional(lado, where);
    return sql + where;
}
