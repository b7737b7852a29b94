// Address builder of the network clients: base address, path and query parameters in
// order, answered percent-encoded (UTF-8), so dates, blanks, "&" and accents travel intact.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

class TnUrlBuilder
{
public:
    TnUrlBuilder() = default;
    explicit TnUrlBuilder(const QString& base) : m_base(base) {}

    void SetBase(const QString& base) { m_base = base; }
    QString Base() const { return m_base; }
    // Path below the base, joined with one "/".
    void SetPath(const QString& caminho) { m_caminho = caminho; }
    QString Path() const { return m_caminho; }
    void AddQueryParam(const QString& nome, const QString& valor);
    void ClearQueryParams() { m_query.clear(); }
    const QList<QPair<QString, QString>>& QueryParams() const { return m_query; }
    // The whole address, every path segment and query value percent-encoded.
    QString GetURL() const;

private:
    QString m_base;
    QString m_caminho;
    QList<QPair<QString, QString>> m_query;
};
