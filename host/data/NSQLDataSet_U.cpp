// SQL dataset: parameters, the run on the connection and a light reading of the SELECT
// text (top-level FROM table and ORDER BY columns), skipping quotes, comments and parentheses.
#include "host/data/NSQLDataSet_U.h"

#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildialeto_U.h"

namespace {

struct Token
{
    QString texto;
    int nivel;   // parenthesis depth
    int inicio = 0;   // position in the text
};

std::vector<Token> Tokens(const QString& s)
{
    std::vector<Token> r;
    int nivel = 0;
    for (int i = 0; i < s.size();) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == '\'' || c == '"') {
            int j = i + 1;
            while (j < s.size()) {
                if (s[j] == c) {
                    if (j + 1 < s.size() && s[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            r.push_back({s.mid(i, j + 1 - i), nivel, i});
            i = j + 1;
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            while (i < s.size() && s[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const int fim = s.indexOf(QStringLiteral("*/"), i + 2);
            i = fim < 0 ? s.size() : fim + 2;
        } else if (c.isLetterOrNumber() || c == '_' || c == '.' || c == ':') {
            int j = i;
            while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == '_' || s[j] == '.' || s[j] == ':'))
                ++j;
            r.push_back({s.mid(i, j - i), nivel, i});
            i = j;
        } else {
            if (c == ')')
                --nivel;
            r.push_back({QString(c), nivel, i});
            if (c == '(')
                ++nivel;
            ++i;
        }
    }
    return r;
}

bool Eh(const Token& t, const char* p)
{
    return t.nivel == 0 && t.texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
}

} // namespace

TParam* TParams::FindParam(const QString& nome) const
{
    QStringView n(nome);
    if (n.startsWith(u':'))
        n = n.mid(1);
    for (auto& p : m_params)
        if (n.compare(p->Name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

TParam& TParams::ParamByName(const QString& nome) const
{
    TParam* p = FindParam(nome);
    if (!p)
        throw Exception(QStringLiteral("Parâmetro %1 não encontrado.").arg(nome));
    return *p;
}

void TParams::Definir(const QStringList& nomes)
{
    std::vector<std::unique_ptr<TParam>> novos;
    for (const QString& n : nomes) {
        std::unique_ptr<TParam> p;
        for (auto& a : m_params)
            if (a && a->Name.compare(n, Qt::CaseInsensitive) == 0)
                p = std::move(a);
        novos.push_back(p ? std::move(p) : std::make_unique<TParam>(n));
    }
    m_params = std::move(novos);
}

QVariantMap TParams::Valores() const
{
    QVariantMap r;
    for (auto& p : m_params)
        r.insert(p->Name, p->Value);
    return r;
}

QStringList TParams::Nomes() const
{
    QStringList r;
    for (auto& p : m_params)
        r << p->Name;
    return r;
}

void TnSQLDataSet::SetCommandText(const QString& sql)
{
    m_comando = sql;
    m_agregados.clear();
    m_params.Definir(Nutildialeto::NomesParametros(sql));
}

void TnSQLDataSet::SetCommandText(const QString& sql, const QString& agregados)
{
    SetCommandText(sql);
    m_agregados = agregados;
}

TnDMConexao& TnSQLDataSet::Conexao() const
{
    return m_conexao ? *m_conexao : ConexaoHost();
}

std::unique_ptr<TnSQLCursor> TnSQLDataSet::Abrir(const QString& filtro, bool semLinhas,
                                                 const QVariantMap& paramsFiltro) const
{
    if (m_comando.trimmed().isEmpty())
        throw Exception(QStringLiteral("Comando SQL não informado."));
    QVariantMap valores = m_params.Valores();
    for (auto it = paramsFiltro.cbegin(); it != paramsFiltro.cend(); ++it)
        valores.insert(it.key(), it.value());
    QString sql = m_comando.trimmed();
    while (sql.endsWith(';'))
        sql.chop(1);
    if (semLinhas)
        sql = QStringLiteral("select * from (%1) vorn_cds where 1 = 0").arg(sql);
    else if (!filtro.trimmed().isEmpty())
        sql = QStringLiteral("select * from (%1) vorn_cds where %2").arg(sql, filtro);
    return Conexao().ExecuteQuery(sql, valores);
}

std::unique_ptr<TnSQLCursor> TnSQLDataSet::AbrirSobre(const QString& colunas, const QString& filtro,
                                                      const QVariantMap& paramsFiltro, const QString& ordem,
                                                      int limite) const
{
    return AbrirSobreComando(m_comando, colunas, filtro, paramsFiltro, ordem, limite);
}

std::unique_ptr<TnSQLCursor> TnSQLDataSet::AbrirAgregado(const QString& colunas, const QString& filtro,
                                                         const QVariantMap& paramsFiltro, const QString& ordem,
                                                         int limite) const
{
    return AbrirSobreComando(m_agregados.isEmpty() ? m_comando : m_agregados, colunas, filtro, paramsFiltro, ordem, limite);
}

QVariantMap TnSQLDataSet::Valores(const QVariantMap& paramsFiltro) const
{
    QVariantMap valores = m_params.Valores();
    for (auto it = paramsFiltro.cbegin(); it != paramsFiltro.cend(); ++it)
        valores.insert(it.key(), it.value());
    return valores;
}

QString TnSQLDataSet::TextoSobre(const QString& comando, const QString& colunas, const QString& filtro, const QString& ordem,
                                 int limite) const
{
    if (comando.trimmed().isEmpty())
        throw Exception(QStringLiteral("Comando SQL não informado."));
    QString sql = QStringLiteral("select %1 from (%2) vorn_cds").arg(colunas, SemOrderBy(comando));
    if (!filtro.trimmed().isEmpty())
        sql += QStringLiteral(" where ") + filtro;
    if (!ordem.isEmpty())
        sql += QStringLiteral(" order by ") + ordem;
    if (limite > 0)
        sql += QStringLiteral(" limit ") + QString::number(limite);
    return sql;
}

std::unique_ptr<TnSQLCursor> TnSQLDataSet::AbrirSobreComando(const QString& comando, const QString& colunas,
                                                             const QString& filtro, const QVariantMap& paramsFiltro,
                                                             const QString& ordem, int limite) const
{
    return Conexao().ExecuteQuery(TextoSobre(comando, colunas, filtro, ordem, limite), Valores(paramsFiltro));
}

bool TnSQLDataSet::AgregadoSoDeIndices(const QString& colunas, const QString& filtro, const QVariantMap& paramsFiltro,
                                       const QString& ordem, int limite) const
{
    if (!Conexao().EhSQLite())
        return true;
    const QString sql = TextoSobre(m_agregados.isEmpty() ? m_comando : m_agregados, colunas, filtro, ordem, limite);
    // each table is searched or scanned through a covering index ("SCAN t USING COVERING INDEX i")
    auto plano = Conexao().ExecuteQuery(QStringLiteral("explain query plan ") + sql, Valores(paramsFiltro));
    while (plano->Next()) {
        const QString passo = plano->Value(3).toString();
        if ((passo.startsWith(QLatin1String("SCAN ")) || passo.startsWith(QLatin1String("SEARCH ")))
            && !passo.contains(QLatin1String("COVERING INDEX")) && !passo.contains(QLatin1String("CONSTANT ROW")))
            return false;
    }
    return true;
}

QString TnSQLDataSet::SemOrderBy(const QString& sql)
{
    QString r = sql.trimmed();
    while (r.endsWith(';'))
        r.chop(1);
    const auto t = Tokens(r);
    for (size_t i = 0; i + 1 < t.size(); ++i)
        if (Eh(t[i], "order") && Eh(t[i + 1], "by")) {
            for (size_t k = i + 2; k < t.size(); ++k)
                if (Eh(t[k], "limit") || Eh(t[k], "offset") || Eh(t[k], "fetch") || Eh(t[k], "for"))
                    return r;
            return r.left(t[i].inicio).trimmed();
        }
    return r;
}

bool TnSQLDataSet::Paginavel(const QString& sql)
{
    for (const Token& t : Tokens(sql))
        if (Eh(t, "limit") || Eh(t, "offset") || Eh(t, "fetch") || Eh(t, "union") || Eh(t, "except")
            || Eh(t, "intersect"))
            return false;
    return true;
}

QString TnSQLDataSet::TabelaDoSelect(const QString& sql)
{
    const auto t = Tokens(sql);
    for (size_t i = 0; i + 1 < t.size(); ++i)
        if (Eh(t[i], "from")) {
            const QString nome = t[i + 1].texto;
            if (nome == "(")
                return QString();
            return nome.section('.', -1).toUpper();
        }
    return QString();
}

QStringList TnSQLDataSet::CamposOrderBy(const QString& sql, const QStringList& colunas, QStringList* desc)
{
    const auto t = Tokens(sql);
    size_t inicio = 0;
    for (size_t i = 0; i + 1 < t.size(); ++i)
        if (Eh(t[i], "order") && Eh(t[i + 1], "by"))
            inicio = i + 2;
    QStringList r;
    if (!inicio)
        return r;
    size_t i = inicio;
    while (i < t.size()) {
        if (Eh(t[i], "limit") || Eh(t[i], "offset") || Eh(t[i], "for") || Eh(t[i], "fetch"))
            break;
        // one item: a column name or position, then asc/desc, nulls first/last, collate x
        const QString item = t[i].texto;
        if (t[i].nivel != 0)
            break;
        QString coluna;
        bool ok = false;
        const int pos = item.toInt(&ok);
        if (ok) {
            if (pos >= 1 && pos <= colunas.size())
                coluna = colunas[pos - 1];
        } else {
            const QString nome = item.section('.', -1);
            for (const QString& c : colunas)
                if (c.compare(nome, Qt::CaseInsensitive) == 0)
                    coluna = c;
        }
        if (coluna.isEmpty())
            break;
        ++i;
        bool descendente = false;
        while (i < t.size() && !(t[i].nivel == 0 && t[i].texto == ",")) {
            if (Eh(t[i], "limit") || Eh(t[i], "offset") || Eh(t[i], "for") || Eh(t[i], "fetch"))
                break;
            if (Eh(t[i], "desc"))
                descendente = true;
            else if (!(Eh(t[i], "asc") || Eh(t[i], "nulls") || Eh(t[i], "first") || Eh(t[i], "last")
                       || Eh(t[i], "collate") || (i > 0 && Eh(t[i - 1], "collate"))))
                return r;   // an expression: the index stops before it
            ++i;
        }
        r << coluna;
        if (descendente && desc)
            *desc << coluna;
        if (i < t.size() && t[i].texto == ",")
            ++i;
    }
    return r;
}
