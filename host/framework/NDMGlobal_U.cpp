// Global values and the current selection.
#include "host/framework/NDMGlobal_U.h"

#include <algorithm>

const QString& TnDMGlobal::Chave(const QString& nome) const
{
    auto it = m_chaves.constFind(nome);
    if (it == m_chaves.constEnd()) {
        if (m_chaves.size() >= 256)
            m_chaves.clear();
        it = m_chaves.insert(nome, nome.toUpper());
    }
    return *it;
}

QString TnDMGlobal::ExternalVar(const QString& nome) const
{
    const auto it = m_valores.constFind(Chave(nome));
    return it == m_valores.constEnd() ? QString() : it->valor;
}

void TnDMGlobal::SetExternalVar(const QString& nome, const QString& valor)
{
    m_valores.insert(nome.toUpper(), {nome, valor});
    m_observadores.Notificar(nome, valor);
}

bool TnDMGlobal::TemExternalVar(const QString& nome) const { return m_valores.contains(Chave(nome)); }

void TnDMGlobal::RemoverExternalVar(const QString& nome) { m_valores.remove(nome.toUpper()); }

int TnDMGlobal::ExternalVarInt(const QString& nome, int padrao) const
{
    bool ok = false;
    const int v = ExternalVar(nome).trimmed().toInt(&ok);
    return ok ? v : padrao;
}

QStringList TnDMGlobal::Nomes() const
{
    QStringList l;
    for (const auto& v : m_valores)
        l << v.nome;
    l.sort(Qt::CaseInsensitive);
    return l;
}

void TnDMGlobal::Limpar() { m_valores.clear(); }

TnDMGlobal& nDMGlobal()
{
    static TnDMGlobal g;
    return g;
}

QString ExternalVar(const QString& nome) { return nDMGlobal().ExternalVar(nome); }
void SetExternalVar(const QString& nome, const QString& valor) { nDMGlobal().SetExternalVar(nome, valor); }

void TnSelecao::Add(const QString& nome, const QVariant& valor)
{
    for (auto& p : m_params)
        if (p.nome.compare(nome, Qt::CaseInsensitive) == 0) {
            p.valor = valor;
            return;
        }
    m_params.push_back({nome, valor});
}

void TnSelecao::Delete(const QString& nome)
{
    m_params.erase(std::remove_if(m_params.begin(), m_params.end(),
                                  [&](const TnParamSelecao& p) { return p.nome.compare(nome, Qt::CaseInsensitive) == 0; }),
                   m_params.end());
}

bool TnSelecao::Existe(const QString& nome) const
{
    return std::any_of(m_params.begin(), m_params.end(),
                       [&](const TnParamSelecao& p) { return p.nome.compare(nome, Qt::CaseInsensitive) == 0; });
}

QVariant TnSelecao::Valor(const QString& nome) const
{
    for (const auto& p : m_params)
        if (p.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return p.valor;
    return QVariant();
}

QString TnSelecao::Texto(const QString& nome, const QString& naoDefinido) const
{
    const QVariant v = Valor(nome);
    QString t;
    if (v.typeId() == QMetaType::QDate)
        t = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    else
        t = v.toString();
    return t.isEmpty() ? naoDefinido : t;
}

void TnSelecao::Limpar() { m_params.clear(); }

QStringList TnSelecao::Faltantes(const QString& nomes) const
{
    QStringList l;
    for (const QString& n : nomes.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (Texto(n.trimmed()).isEmpty())
            l << n.trimmed();
    return l;
}

QString TnSelecao::Condicao(const QString& nomes, QHash<QString, QVariant>& params, const QString& prefixo) const
{
    QStringList partes;
    for (QString nome : nomes.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        nome = nome.trimmed();
        if (!Existe(nome))
            continue;
        const QVariant v = Valor(nome);
        if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
            continue;
        QString coluna = nome.toUpper();
        QString op = QStringLiteral("=");
        if (coluna.endsWith(QLatin1String("_MAIORIGUAL"))) {
            coluna.chop(11);
            op = QStringLiteral(">=");
        } else if (coluna.endsWith(QLatin1String("_MENORIGUAL"))) {
            coluna.chop(11);
            op = QStringLiteral("<=");
        }
        // identifiers come from code; refuse anything but a plain column name
        if (!std::all_of(coluna.begin(), coluna.end(), [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }))
            continue;
        const QString param = QStringLiteral("psel") + nome.toUpper();
        partes << QStringLiteral("%1%2 %3 :%4").arg(prefixo, coluna, op, param);
        params.insert(param, v);
    }
    return partes.join(QStringLiteral(" and "));
}

TnSelecao& SelecaoAtual()
{
    static TnSelecao s;
    return s;
}

int CodigoEmpresaAtiva() { return nDMGlobal().ExternalVarInt(QStringLiteral("gCodigoEmpresaAtiva"), -1); }
int CodigoEstabAtiva() { return nDMGlobal().ExternalVarInt(QStringLiteral("gCodigoEstabAtiva"), -1); }

void SetEmpresaAtiva(int codigoEmpresa, int codigoEstab)
{
    TnDMGlobal& g = nDMGlobal();
    g.SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QString::number(codigoEmpresa));
    g.SetExternalVar(QStringLiteral("gCodigoEmpresa"), QString::number(codigoEmpresa));
    SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), codigoEmpresa);
    if (codigoEstab >= 0) {
        g.SetExternalVar(QStringLiteral("gCodigoEstabAtiva"), QString::number(codigoEstab));
        g.SetExternalVar(QStringLiteral("gCodigoEstab"), QString::number(codigoEstab));
        SelecaoAtual().Add(QStringLiteral("CodigoEstab"), codigoEstab);
    }
}
