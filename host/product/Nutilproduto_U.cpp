// Helpers shared by the accounting services.
#include "host/product/Nutilproduto_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMDireitoUsuario_U.h"

namespace Nutilproduto {

// Runs SQL written with positional "?" on the host connection and converts the values that come
// back. Reads pass through Consulta and writes through Executar; both have ParametrosNomeados
// rewrite the markers and fill the map that is bound. ParaData and ParaInt64 accept column values
// of several types and fall back on the text conversions. Input that cannot be converted gives a
// null date or the caller's default, not an exception.
QString ParametrosNomeados(const QString& sql, const QVariantList& params, QVariantMap& nomeados)
{
    QString saida;
    saida.reserve(sql.size() + 4 * params.size());
    bool aspas = false;
    int n = 0;
    for (QChar c : sql) {
        // A doubled quote inside a literal flips the flag twice and leaves it as it was, so the
        // literal is still seen as open.
        if (c == '\'')
            aspas = !aspas;
        if (c == '?' && !aspas) {
            // For example, "A = ? and B = '?' and C = ?" becomes "A = :p1 and B = '?' and C =
            // :p2".
            const QString nome = QStringLiteral("p%1").arg(n + 1);
            // A marker with no matching value is bound to an empty QVariant; surplus values are
            // ignored.
            nomeados.insert(nome, n < params.size() ? params.at(n) : QVariant());
            saida += ':' + nome;
            ++n;
        } else {
            saida += c;
        }
    }
    return saida;
}

namespace {
std::unique_ptr<TnSQLCursor> Consulta(const QString& sql, const QVariantList& params)
{
    QVariantMap nomeados;
    const QString texto = ParametrosNomeados(sql, params, nomeados);
    return ConexaoHost().ExecuteQuery(texto, nomeados);
}
} // namespace

QVariantList PegarLinha(const QString& sql, const QVariantList& params)
{
    auto cursor = Consulta(sql, params);
    return cursor->Next() ? cursor->Row() : QVariantList();
}

QVariant PegarValor(const QString& sql, const QVariantList& params)
{
    auto cursor = Consulta(sql, params);
    return cursor->Next() ? cursor->Value(0) : QVariant();
}

bool PegarTemRegistro(const QString& sql, const QVariantList& params)
{
    return Consulta(sql, params)->Next();
}

QList<QVariantList> PegarLinhas(const QString& sql, const QVariantList& params)
{
    return Consulta(sql, params)->FetchAll();
}

int Executar(const QString& sql, const QVariantList& params)
{
    QVariantMap nomeados;
    const QString texto = ParametrosNomeados(sql, params, nomeados);
    return ConexaoHost().ExecuteDirect(texto, nomeados);
}

QDate ParaData(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    // Ten characters drop a time part: "2024-03-15 08:30:00" is read as "2024-03-15". Text in
    // day-first form fails here and goes to TextoParaData.
    const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    return d.isValid() ? d : TextoParaData(t);
}

qint64 ParaInt64(const QVariant& v, qint64 padrao)
{
    if (v.isNull() || !v.isValid())
        return padrao;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? n : TextoParaInt64(v.toString(), padrao);
}

qint64 TextoParaInt64(const QString& texto, qint64 padrao)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : padrao;
}

QDate TextoParaData(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    // The first format wants two digits, so "5/3/2024" is only accepted here, as 5 March.
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t.left(10), Qt::ISODate);
    return d;
}

QString DataParaTexto(const QDate& data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

bool DireitoConcedido(const QString& nome)
{
    TnDMDireitoUsuario* direitos = nDMDireitoUsuario();
    // Without a rights service the right is refused, not granted.
    return direitos && direitos->TemDireito(nome);
}

} // namespace Nutilproduto
