// Raw SQL utilities on a connection (the host's by default).
#include "host/db/Nutildb_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"

#include <QRegularExpression>

#include <limits>

namespace Nutildb {
namespace {

// Field list from code: names or expressions separated by ";" (or by top-level ",").
QStringList Campos(const QString& campos)
{
    // The list is pasted into the SELECT as it stands, since field names cannot be bound, so
    // comment marks are refused.
    if (campos.contains(QLatin1String("--")) || campos.contains(QLatin1String("/*")))
        throw Exception(QStringLiteral("Lista de campos inválida: \"%1\"").arg(campos));
    QStringList lista;
    int nivel = 0;
    QString atual;
    for (const QChar c : campos) {
        if (c == u'(')
            ++nivel;
        else if (c == u')')
            --nivel;
        // Separators count only outside parentheses: "NOME;COALESCE(A,0),B" gives NOME,
        // COALESCE(A,0) and B. Blank entries, as after a trailing ";", are dropped.
        if ((c == u';' || c == u',') && nivel == 0) {
            if (!atual.trimmed().isEmpty())
                lista << atual.trimmed();
            atual.clear();
            continue;
        }
        atual += c;
    }
    if (!atual.trimmed().isEmpty())
        lista << atual.trimmed();
    if (lista.isEmpty())
        throw Exception(QStringLiteral("Nenhum campo informado."));
    return lista;
}

// The clause brings its own leading space, or is empty, so callers append it straight after the
// table name.
QString Onde(const QString& condicao)
{
    const QString c = SemPrefixoCondicao(condicao);
    return c.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c;
}

} // namespace

QString SemPrefixoCondicao(const QString& condicao)
{
    // Conditions may come with or without their leading "where"/"and".
    static const QRegularExpression reWhere(QStringLiteral("^(where|and)\\s+"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Trimming comes first because the pattern is anchored at the start. It also asks for a blank
    // after the word, so a column called ANDAR keeps its name.
    QString c = condicao.trimmed();
    c.remove(reWhere);
    return c;
}

QString EscaparLike(const QString& texto)
{
    QString t = texto;
    // The backslash goes first; done later, it would double the ones added for % and _. "50%_a"
    // becomes "50\%\_a". SQLite has no default escape character, so a LIKE there needs ESCAPE '\'.
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return t;
}

QString PrefixoLike(const QString& texto) { return EscaparLike(texto) + QLatin1Char('%'); }

bool IdentificadorValido(const QString& nome)
{
    // One dot is allowed, so ESQUEMA.TABELA passes, while A.B.C, quoted names and names with
    // blanks fail.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return re.match(nome).hasMatch();
}

void ValidarIdentificador(const QString& nome)
{
    if (!IdentificadorValido(nome))
        throw Exception(QStringLiteral("Identificador SQL inválido: \"%1\"").arg(nome));
}

bool ExisteTabela(TnDMConexao& con, const QString& tabela)
{
    // Both catalogs list views as well as tables, so a view counts as existing. Outside SQLite
    // just the current schema is searched.
    const QString sql = con.EhSQLite()
        ? QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND upper(name) = upper(:t)")
        : QStringLiteral("SELECT 1 FROM information_schema.tables WHERE upper(table_name) = upper(:t) "
                         "AND table_schema = current_schema()");
    return con.ExecuteQuery(sql, QVariantMap{{QStringLiteral("t"), tabela}})->Next();
}

int ExecutarSQLDireto(const QString& sql, const QVariantMap& params)
{
    return ConexaoHost().ExecuteDirect(sql, params);
}

int ExecutarSQLDireto(TnDMConexao& con, const QString& sql, const QVariantMap& params)
{
    return con.ExecuteDirect(sql, params);
}

QString TraduzirErroBD(const EDatabaseError& erro)
{
    const QString tabela = erro.Tabela().isEmpty() ? QString() : QStringLiteral(" na tabela %1").arg(erro.Tabela());
    // Each known kind gets its own sentence, with the table added when the error names one; other
    // kinds keep their original message.
    switch (erro.Tipo()) {
    case TipoErroBanco::ChavePrimaria:
        return QStringLiteral("Registro já existe: violação de chave primária%1.").arg(tabela);
    case TipoErroBanco::ChaveEstrangeira:
        return QStringLiteral("Registro relacionado inexistente ou em uso: violação de chave estrangeira%1.").arg(tabela);
    case TipoErroBanco::NaoEncontrado:
        return QStringLiteral("Registro não encontrado ou alterado por outro usuário%1.").arg(tabela);
    case TipoErroBanco::Unico:
        return QStringLiteral("Registro duplicado: violação de índice único%1.").arg(tabela);
    default:
        return erro.Message();
    }
}

QString TraduzirErroBD(const QString& mensagem)
{
    const QString m = mensagem.toLower();
    // Runs on the lowercased message. "UNIQUE constraint failed: CLIENTE.CODIGO" yields "cliente",
    // since the dot ends the capture, and the name is put back in upper case.
    static const QRegularExpression reTabela(QStringLiteral("(?:failed: |on table \")([a-z0-9_]+)"));
    const auto mt = reTabela.match(m);
    const QString tabela = mt.hasMatch() ? mt.captured(1).toUpper() : QString();
    TipoErroBanco tipo = TipoErroBanco::Outro;
    // The order of the tests matters: PostgreSQL reports a repeated primary key as a duplicate key
    // on a unique constraint such as "cliente_pkey", so the key tests must precede the unique one.
    if (m.contains(QLatin1String("foreign key")))
        tipo = TipoErroBanco::ChaveEstrangeira;
    else if (m.contains(QLatin1String("_pkey")) || m.contains(QLatin1String("primary key")))
        tipo = TipoErroBanco::ChavePrimaria;
    else if (m.contains(QLatin1String("unique")) || m.contains(QLatin1String("duplicate key")))
        tipo = TipoErroBanco::Unico;
    else if (m.contains(QLatin1String("não encontrado ou alterado")))
        tipo = TipoErroBanco::NaoEncontrado;
    // An unrecognised text goes back unchanged; the others are rebuilt as a typed error so that
    // the wording lives in one place.
    if (tipo == TipoErroBanco::Outro)
        return mensagem;
    return TraduzirErroBD(EDatabaseError(mensagem, tipo, tabela));
}

QVariant PegarValorCampo(TnDMConexao& con, const QString& tabela, const QString& campos,
                         const QString& condicao, const QVariantMap& params)
{
    ValidarIdentificador(tabela);
    const QStringList lista = Campos(campos);
    const QString sql = con.LimitarLinhas(
        QStringLiteral("SELECT %1 FROM %2%3").arg(lista.join(QLatin1String(", ")), tabela, Onde(condicao)), 1);
    auto cur = con.ExecuteQuery(sql, params);
    if (!cur->Next())
        return QVariant();
    // The shape follows the number of fields: one gives the bare value, several give a
    // QVariantList in the order asked, and no row gives an empty QVariant. "*" counts as one
    // field, so just its first column comes back.
    if (lista.size() == 1)
        return cur->Value(0);
    return cur->Row();
}

QVariant PegarValorCampo(const QString& tabela, const QString& campos, const QString& condicao,
                         const QVariantMap& params)
{
    return PegarValorCampo(ConexaoHost(), tabela, campos, condicao, params);
}

bool PegarValorCampo(const QString& tabela, const QString& campos, QVariant& valores,
                     const QString& condicao, const QVariantMap& params)
{
    valores = PegarValorCampo(ConexaoHost(), tabela, campos, condicao, params);
    // For a single field, false can mean no row or a null value. With several fields a found row
    // gives a list, which is not null even when its items are.
    return !valores.isNull();
}

bool PegarTemRegistro(TnDMConexao& con, const QString& tabela, const QString& coluna,
                      const QString& condicao, const QVariantMap& params)
{
    ValidarIdentificador(tabela);
    const QString col = coluna.trimmed().isEmpty() ? QStringLiteral("1") : coluna.trimmed();
    // "1" and "*" are not identifiers, so they skip the check; both end up selecting the constant
    // 1.
    if (col != u"1" && col != u"*")
        ValidarIdentificador(col);
    auto cur = con.ExecuteQuery(
        con.LimitarLinhas(QStringLiteral("SELECT %1 FROM %2%3").arg(col == u"*" ? QStringLiteral("1") : col, tabela, Onde(condicao)), 1),
        params);
    // The row's presence is the answer, so a null in the chosen column still gives true.
    return cur->Next();
}

bool PegarTemRegistro(const QString& tabela, const QString& coluna, const QString& condicao,
                      const QVariantMap& params)
{
    return PegarTemRegistro(ConexaoHost(), tabela, coluna, condicao, params);
}

int UpDateValorCampo(TnDMConexao& con, const QString& tabela, const QString& coluna,
                     const QString& condicao, const QVariant& valor, const QVariantMap& params)
{
    ValidarIdentificador(tabela);
    ValidarIdentificador(coluna);
    QVariantMap p = params;
    // Added to a copy, so the caller's map is unchanged. The name is reserved: an entry of the
    // same name in params would be replaced by valor.
    p.insert(QStringLiteral("vornValorNovo"), valor);
    // An empty condition makes Onde add nothing, and the UPDATE then reaches every row of the
    // table.
    return con.ExecuteDirect(
        QStringLiteral("UPDATE %1 SET %2 = :vornValorNovo%3").arg(tabela, coluna, Onde(condicao)), p);
}

int UpDateValorCampo(const QString& tabela, const QString& coluna, const QString& condicao,
                     const QVariant& valor, const QVariantMap& params)
{
    return UpDateValorCampo(ConexaoHost(), tabela, coluna, condicao, valor, params);
}

void ExecutarNaLinha(TnDMConexao& con, const QString& sql, const QVariantMap& params, const QString& tabela)
{
    // The count is known only after the statement has run, so when an exception follows for
    // several rows, undoing their changes is up to the caller's transaction.
    const int n = con.ExecuteDirect(sql, params);
    if (n == 0)
        throw EDatabaseError(QStringLiteral("Registro não encontrado ou alterado por outro usuário."),
                             TipoErroBanco::NaoEncontrado, tabela.toUpper());
    if (n > 1)
        throw EDatabaseError(QStringLiteral("Comando alterou %1 registros onde se esperava um.").arg(n),
                             TipoErroBanco::Outro, tabela.toUpper());
}

} // namespace Nutildb

namespace {

QString CondicaoFaixa(const QString& coluna, const QString& condicao, qint64 minimo,
                      std::optional<qint64> maximo)
{
    QString c = QStringLiteral(" WHERE %1 >= :vornMin").arg(coluna);
    if (maximo)
        c += QStringLiteral(" AND %1 <= :vornMax").arg(coluna);
    const QString extra = Nutildb::SemPrefixoCondicao(condicao);
    // The parentheses keep an "or" in the caller's condition inside the range: without them "A = 1
    // or B = 2" would also let in codes outside minimo and maximo.
    if (!extra.isEmpty())
        c += QStringLiteral(" AND (%1)").arg(extra);
    return c;
}

QVariantMap ParamsFaixa(const QVariantMap& params, qint64 minimo, std::optional<qint64> maximo)
{
    QVariantMap p = params;
    p.insert(QStringLiteral("vornMin"), minimo);
    // Bound under the same test by which CondicaoFaixa writes :vornMax; the two must change
    // together, or a placeholder and its value would no longer match.
    if (maximo)
        p.insert(QStringLiteral("vornMax"), *maximo);
    return p;
}

[[noreturn]] void SemCodigo(const QString& tabela, const QString& coluna, qint64 maximo)
{
    throw Exception(QStringLiteral("Não há código disponível para %1.%2: o limite %3 foi atingido.")
                        .arg(tabela, coluna).arg(maximo));
}

} // namespace

qint64 PegarProximoCodigo(TnDMConexao& con, const QString& tabela, const QString& coluna,
                          const QString& condicao, qint64 minimo, std::optional<qint64> maximo,
                          qint64 passo, const QVariantMap& params)
{
    Nutildb::ValidarIdentificador(tabela);
    Nutildb::ValidarIdentificador(coluna);
    if (passo < 1)
        passo = 1;
    // Codes outside the range do not count: with maximo 999, an existing 5000 has no effect on the
    // result.
    auto cur = con.ExecuteQuery(QStringLiteral("SELECT MAX(%1) FROM %2%3")
                                    .arg(coluna, tabela, CondicaoFaixa(coluna, condicao, minimo, maximo)),
                                ParamsFaixa(params, minimo, maximo));
    qint64 proximo = minimo;
    // MAX returns a row even when nothing matches, with null in it; proximo then stays at minimo.
    if (cur->Next() && !cur->Value(0).isNull()) {
        const qint64 atual = Decimal::FromVariant(cur->Value(0)).ToInt64();
        // Tested by subtraction before the sum, because atual + passo could overflow qint64.
        if (atual > std::numeric_limits<qint64>::max() - passo)
            SemCodigo(tabela, coluna, maximo.value_or(std::numeric_limits<qint64>::max()));
        proximo = atual + passo;
    }
    // With maximo 999 and step 1, a highest code of 41 gives 42, while 999 gives 1000 and ends in
    // SemCodigo, even if lower codes are free. The result is computed, not reserved: it is taken
    // once the caller inserts the row.
    if (maximo && proximo > *maximo)
        SemCodigo(tabela, coluna, *maximo);
    return proximo;
}

qint64 PegarProximoCodigo(const QString& tabela, const QString& coluna, const QString& condicao,
                          qint64 minimo, std::optional<qint64> maximo, qint64 passo,
                          const QVariantMap& params)
{
    return PegarProximoCodigo(ConexaoHost(), tabela, coluna, condicao, minimo, maximo, passo, params);
}

qint64 PegarCodigoVago(TnDMConexao& con, const QString& tabela, const QString& coluna,
                       const QString& condicao, qint64 minimo, std::optional<qint64> maximo,
                       const QVariantMap& params)
{
    Nutildb::ValidarIdentificador(tabela);
    Nutildb::ValidarIdentificador(coluna);
    // The walk below depends on ascending order; DISTINCT spares it repeated codes.
    auto cur = con.ExecuteQuery(QStringLiteral("SELECT DISTINCT %1 FROM %2%3 ORDER BY 1")
                                    .arg(coluna, tabela, CondicaoFaixa(coluna, condicao, minimo, maximo)),
                                ParamsFaixa(params, minimo, maximo));
    // Finds the lowest free code: with 1, 2 and 4 in use and minimo 1, the candidate moves to 2,
    // then to 3, and the 4 ends the loop with 3 as the answer.
    qint64 candidato = minimo;
    while (cur->Next()) {
        const qint64 usado = Decimal::FromVariant(cur->Value(0)).ToInt64();
        if (usado > candidato)
            break;
        if (usado == candidato) {
            // Checked before the increment, which would overflow at the largest qint64.
            if (candidato == std::numeric_limits<qint64>::max())
                SemCodigo(tabela, coluna, maximo.value_or(candidato));
            ++candidato;
        }
    }
    // Happens when the codes run without a gap up to maximo; an empty range leaves candidato at
    // minimo.
    if (maximo && candidato > *maximo)
        SemCodigo(tabela, coluna, *maximo);
    return candidato;
}

qint64 PegarCodigoVago(const QString& tabela, const QString& coluna, const QString& condicao,
                       qint64 minimo, std::optional<qint64> maximo, const QVariantMap& params)
{
    return PegarCodigoVago(ConexaoHost(), tabela, coluna, condicao, minimo, maximo, params);
}

qint64 PegarProximoCodigoInt(const QString& tabela, const QString& coluna)
{
    return PegarProximoCodigo(tabela, coluna, QString());
}

qint64 PegarProximoCodigoSomente(const QString& tabela, const QString& coluna, const QString& condicao,
                                 const QVariantMap& params)
{
    // Fixed at minimum 1, no upper limit and step 1, so just the condition narrows the search.
    return PegarProximoCodigo(tabela, coluna, condicao, 1, std::nullopt, 1, params);
}

// Keeps the arguments of a code search for later use. No number is stored: each GetProximoCodigo
// queries again and so sees rows inserted since the last call.
TnProximoCodigo::TnProximoCodigo(QString tabela, QString coluna, QString filtro, qint64 minimo,
                                 std::optional<qint64> maximo, QVariantMap params)
    : m_tabela(std::move(tabela)), m_coluna(std::move(coluna)), m_filtro(std::move(filtro)), m_minimo(minimo),
      m_maximo(maximo), m_params(std::move(params))
{
}

qint64 TnProximoCodigo::GetProximoCodigo(TnDMConexao& con) const
{
    return PegarProximoCodigo(con, m_tabela, m_coluna, m_filtro, m_minimo, m_maximo, 1, m_params);
}

qint64 TnProximoCodigo::GetProximoCodigo() const
{
    return GetProximoCodigo(ConexaoHost());
}
