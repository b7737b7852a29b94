// Record layouts of exchanged files: field values and their file texts.
#include "host/framework/Ugeraarquivo_U.h"

#include "host/core/Excecoes.h"

namespace Ugeraarquivo {

QString FormatoDataQt(const QString& formato)
{
    QString f = formato.toUpper();
    f.replace(QLatin1String("YYYY"), QLatin1String("yyyy"));
    f.replace(QLatin1String("YY"), QLatin1String("yy"));
    f.replace(QLatin1String("DD"), QLatin1String("dd"));
    return f;   // "MM" is already Qt's month
}

TColuna::TColuna(TRecord* registro, QString nome, TTipoColuna tipo, int tamanho)
    : m_registro(registro), m_nome(std::move(nome)), m_tipo(tipo), m_tamanho(tamanho)
{
}

QString TColuna::Identificacao() const
{
    return QStringLiteral("campo \"%1\" do registro \"%2\"").arg(m_nome, m_registro ? m_registro->Nome() : QString());
}

void TColuna::Clear()
{
    if (m_marcador)
        return;
    m_texto.clear();
    m_numero = Decimal();
    m_data = QDate();
    m_nulo = true;
}

void TColuna::SetAsString(const QString& v)
{
    m_nulo = false;
    switch (m_tipo) {
    case TTipoColuna::Texto: m_texto = v; break;
    case TTipoColuna::Numero: {
        const auto d = Decimal::Parse(v.trimmed());
        if (!d)
            throw Exception(QStringLiteral("Valor \"%1\" inválido para o %2!").arg(v, Identificacao()));
        m_numero = *d;
        break;
    }
    case TTipoColuna::Data:
        m_data = QDate::fromString(v.trimmed(), m_formatoData);
        if (!m_data.isValid())
            throw Exception(QStringLiteral("Data \"%1\" inválida para o %2!").arg(v, Identificacao()));
        break;
    }
}

void TColuna::SetAsInteger(qint64 v)
{
    if (m_tipo == TTipoColuna::Texto) {
        m_texto = QString::number(v);
        m_nulo = false;
    } else {
        SetAsDecimal(Decimal(v));
    }
}

void TColuna::SetAsDecimal(const Decimal& v)
{
    if (m_tipo == TTipoColuna::Data)
        throw Exception(QStringLiteral("O %1 não é numérico!").arg(Identificacao()));
    m_nulo = false;
    if (m_tipo == TTipoColuna::Texto)
        m_texto = v.ToString();
    else
        m_numero = v;
}

void TColuna::SetAsDate(const QDate& v)
{
    if (m_tipo != TTipoColuna::Data)
        throw Exception(QStringLiteral("O %1 não é uma data!").arg(Identificacao()));
    m_data = v;
    m_nulo = !v.isValid();
}

QString TColuna::AsString() const
{
    if (m_nulo)
        return QString();
    switch (m_tipo) {
    case TTipoColuna::Texto: return m_texto;
    case TTipoColuna::Numero: return m_numero.ToString();
    case TTipoColuna::Data: return m_data.toString(m_formatoData);
    }
    return QString();
}

qint64 TColuna::AsInteger() const { return AsDecimal().ToInt64(); }

Decimal TColuna::AsDecimal() const
{
    if (m_nulo)
        return Decimal();
    if (m_tipo == TTipoColuna::Texto)
        return Decimal::FromText(m_texto);
    return m_numero;
}

QDate TColuna::AsDate() const { return m_tipo == TTipoColuna::Data && !m_nulo ? m_data : QDate(); }

QString TColuna::Formatar(bool delimitado) const
{
    if (m_marcador)
        return m_texto;
    switch (m_tipo) {
    case TTipoColuna::Texto: {
        QString t = m_texto;
        if (m_tamanho > 0 && t.size() > m_tamanho) {
            if (!m_cortar)
                throw Exception(QStringLiteral("O texto \"%1\" não cabe no %2 (%3 posições)!")
                                    .arg(t, Identificacao()).arg(m_tamanho));
            t.truncate(m_tamanho);
        }
        if (delimitado || t.size() >= m_tamanho)
            return t;
        const QString fill(m_tamanho - t.size(), m_preenchimento);
        return m_alinhamento == taDireita ? fill + t : t + fill;
    }
    case TTipoColuna::Numero: {
        if (m_nulo && !m_textoNulo.isEmpty())
            return m_textoNulo;
        const Decimal v = m_numero.Round(m_decimais);
        const bool negativo = v.Sign() < 0;
        QString digitos = v.Abs().ToString(m_decimais);
        if (delimitado) {
            digitos.replace(QLatin1Char('.'), QLatin1Char(','));
            const QString r = negativo ? QLatin1Char('-') + digitos : digitos;
            if (m_tamanho > 0 && r.size() > m_tamanho + (m_decimais > 0 ? 1 : 0))
                throw Exception(QStringLiteral("O valor %1 não cabe no %2 (%3 posições)!")
                                    .arg(v.ToString(m_decimais), Identificacao()).arg(m_tamanho));
            return r;
        }
        digitos.remove(QLatin1Char('.'));
        const int largura = int(digitos.size()) + (negativo ? 1 : 0);
        if (largura > m_tamanho)
            throw Exception(QStringLiteral("O valor %1 não cabe no %2 (%3 posições)!")
                                .arg(v.ToString(m_decimais), Identificacao()).arg(m_tamanho));
        const QString fill(m_tamanho - largura, m_preencher ? QLatin1Char('0') : QLatin1Char(' '));
        if (!negativo)
            return fill + digitos;
        return m_preencher ? QLatin1Char('-') + fill + digitos : fill + QLatin1Char('-') + digitos;
    }
    case TTipoColuna::Data: {
        QString t = m_nulo ? QString() : m_data.toString(m_formatoData);
        if (delimitado)
            return t;
        if (t.size() > m_tamanho)
            t.truncate(m_tamanho);
        return t + QString(m_tamanho - t.size(), QLatin1Char(' '));
    }
    }
    return QString();
}

bool TColuna::LerTexto(QStringView texto)
{
    if (m_tipo == TTipoColuna::Texto) {
        m_texto = texto.toString();
        m_nulo = false;
        return true;
    }
    const QStringView t = texto.trimmed();
    if (t.isEmpty()) {
        Clear();
        return true;
    }
    if (m_tipo == TTipoColuna::Numero) {
        const auto d = Decimal::Parse(t);
        if (!d)
            return false;
        m_numero = *d;
    } else {
        m_data = QDate::fromString(t.toString(), m_formatoData);
        if (!m_data.isValid())
            return false;
    }
    m_nulo = false;
    return true;
}

TColuna& TRecord::Adicionar(std::unique_ptr<TColuna> c)
{
    if (FindField(c->Nome()))
        throw Exception(QStringLiteral("O campo \"%1\" já existe no registro \"%2\"!").arg(c->Nome(), m_nome));
    m_campos.push_back(std::move(c));
    return *m_campos.back();
}

TColuna& TRecord::CreateFieldToString(const QString& nome, int tamanho, QChar preenchimento, TAlinhamento alinhamento,
                                      bool cortar, bool marcador)
{
    auto c = std::make_unique<TColuna>(this, nome, TTipoColuna::Texto, tamanho);
    c->m_preenchimento = preenchimento;
    c->m_alinhamento = alinhamento;
    c->m_cortar = cortar;
    c->m_marcador = marcador;
    if (marcador)
        c->m_nulo = false;
    return Adicionar(std::move(c));
}

TColuna& TRecord::CreateFieldToNumeric(const QString& nome, int tamanho, int decimais, bool preencher,
                                       const QString& textoNulo)
{
    if (decimais < 0 || decimais > Decimal::Escala)
        throw Exception(QStringLiteral("Casas decimais inválidas para o campo \"%1\"!").arg(nome));
    auto c = std::make_unique<TColuna>(this, nome, TTipoColuna::Numero, tamanho);
    c->m_decimais = decimais;
    c->m_preencher = preencher;
    c->m_textoNulo = textoNulo;
    return Adicionar(std::move(c));
}

TColuna& TRecord::CreateFieldToDate(const QString& nome, const QString& formato, int tamanho)
{
    auto c = std::make_unique<TColuna>(this, nome, TTipoColuna::Data, tamanho);
    c->m_formatoData = FormatoDataQt(formato);
    return Adicionar(std::move(c));
}

TColuna* TRecord::FindField(const QString& nome)
{
    for (auto& c : m_campos)
        if (c->Nome().compare(nome, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

TColuna& TRecord::FieldByName(const QString& nome)
{
    if (TColuna* c = FindField(nome))
        return *c;
    throw Exception(QStringLiteral("Campo \"%1\" não encontrado no registro \"%2\"!").arg(nome, m_nome));
}

void TRecord::Clear()
{
    for (auto& c : m_campos)
        c->Clear();
}

TRecords& TRecord::Filhos()
{
    if (!m_filhos)
        m_filhos = std::make_unique<TRecords>();
    return *m_filhos;
}

QString TRecord::Formatar(const QString& delimitador) const
{
    const bool delimitado = !delimitador.isEmpty();
    QString linha;
    for (size_t i = 0; i < m_campos.size(); ++i) {
        if (delimitado && i > 0)
            linha += delimitador;
        linha += m_campos[i]->Formatar(delimitado);
    }
    return linha;
}

TRecord& TRecords::CreateRecord(const QString& nome)
{
    if (Find(nome))
        throw Exception(QStringLiteral("O registro \"%1\" já existe!").arg(nome));
    m_itens.push_back(std::make_unique<TRecord>(nome));
    return *m_itens.back();
}

TRecord* TRecords::Find(const QString& nome)
{
    for (auto& r : m_itens) {
        if (r->Nome().compare(nome, Qt::CaseInsensitive) == 0)
            return r.get();
        if (r->m_filhos)
            if (TRecord* f = r->m_filhos->Find(nome))
                return f;
    }
    return nullptr;
}

} // namespace Ugeraarquivo
