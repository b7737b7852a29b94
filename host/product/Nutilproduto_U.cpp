// Seams of the accounting services and the small SQL helpers they share.
#include "host/product/Nutilproduto_U.h"

#include "host/core/Excecoes.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Nutilproduto {

namespace {
TSessaoMemoria& SessaoPadrao()
{
    static TSessaoMemoria s;
    return s;
}
ISessao* g_sessao = nullptr;
ISequencias* g_sequencias = nullptr;
std::function<QSqlDatabase()> g_provedor;

QSqlQuery Preparar(const QString& sql, const QVariantList& params)
{
    QSqlDatabase db = Conexao();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw EDatabaseError(q.lastError().text() + "\n" + sql);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params.at(i));
    if (!q.exec())
        throw EDatabaseError(q.lastError().text() + "\n" + sql);
    return q;
}
} // namespace

QString TSessaoMemoria::ValorGlobal(const QString& nome) const
{
    return m_globais.value(nome.toUpper());
}

void TSessaoMemoria::DefinirValorGlobal(const QString& nome, const QString& valor)
{
    m_globais.insert(nome.toUpper(), valor);
}

QString TSessaoMemoria::PegarDireito(const QString& nome) const
{
    return m_direitos.value(nome.toUpper(), false) ? QStringLiteral("8") : QStringLiteral("0");
}

void TSessaoMemoria::ConcederDireito(const QString& nome, bool concedido)
{
    m_direitos.insert(nome.toUpper(), concedido);
}

void TSessaoMemoria::Limpar()
{
    m_globais.clear();
    m_direitos.clear();
    m_usuario = 0;
    m_temDireitos = false;
}

void DefinirSessao(ISessao* sessao) { g_sessao = sessao; }
ISessao& Sessao() { return g_sessao ? *g_sessao : SessaoPadrao(); }
void DefinirSequencias(ISequencias* sequencias) { g_sequencias = sequencias; }

ISequencias& Sequencias()
{
    if (!g_sequencias)
        throw Exception(QStringLiteral("Serviço de sequências não configurado."));
    return *g_sequencias;
}

void DefinirProvedorConexao(std::function<QSqlDatabase()> provedor) { g_provedor = std::move(provedor); }

QSqlDatabase Conexao()
{
    if (!g_provedor)
        throw Exception(QStringLiteral("Conexão com o banco de dados não configurada."));
    return g_provedor();
}

QVariantList PegarLinha(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = Preparar(sql, params);
    QVariantList linha;
    if (q.next()) {
        const int n = q.record().count();
        linha.reserve(n);
        for (int i = 0; i < n; ++i)
            linha.append(q.value(i));
    }
    return linha;
}

QVariant PegarValor(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = Preparar(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

bool PegarTemRegistro(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = Preparar(sql, params);
    return q.next();
}

QList<QVariantList> PegarLinhas(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = Preparar(sql, params);
    QList<QVariantList> linhas;
    while (q.next()) {
        QVariantList linha;
        const int n = q.record().count();
        for (int i = 0; i < n; ++i)
            linha.append(q.value(i));
        linhas.append(linha);
    }
    return linhas;
}

int Executar(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = Preparar(sql, params);
    return q.numRowsAffected();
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
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    return d.isValid() ? d : TextoParaData(t);
}

qint64 ParaInt64(const QVariant& v, qint64 padrao)
{
    if (v.isNull() || !v.isValid())
        return padrao;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (ok)
        return n;
    return TextoParaInt64(v.toString(), padrao);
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
    const ISessao& s = Sessao();
    return s.TemServicoDireitos() && s.PegarDireito(nome) == QLatin1String("8");
}

} // namespace Nutilproduto
