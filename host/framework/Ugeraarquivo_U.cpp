// Record layouts of exchanged files: field values and their file texts.
#include "host/framework/Ugeraarquivo_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NLeitorTexto_U.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace Ugeraarquivo {

namespace {

// Empties a text, keeping its buffer for the next value when no one else holds it.
void Esvaziar(QString& s)
{
    if (s.isDetached())
        s.resize(0);
    else
        s.clear();
}

// Room for `n` more characters at the end of `d`; answers where they start.
QChar* Reservar(QString& d, qsizetype n)
{
    const qsizetype i = d.size();
    d.resize(i + n);
    return d.data() + i;
}

QChar* Digitos(QChar* o, int v, int largura)
{
    for (int i = largura - 1; i >= 0; --i) {
        o[i] = QChar(u'0' + v % 10);
        v /= 10;
    }
    return o + largura;
}

enum class TGrupoData { Literal, Ano4, Ano2, Dia, Mes };

// The letter group of a date format at `i` (its width is the width of the value).
TGrupoData GrupoData(QStringView formato, qsizetype i, int& largura)
{
    const auto tem = [&](char letra, int n) {
        if (i + n > formato.size())
            return false;
        for (int k = 0; k < n; ++k)
            if (formato[i + k] != QLatin1Char(letra))
                return false;
        largura = n;
        return true;
    };
    if (tem('Y', 4))
        return TGrupoData::Ano4;
    if (tem('Y', 2))
        return TGrupoData::Ano2;
    if (tem('D', 2))
        return TGrupoData::Dia;
    if (tem('M', 2))
        return TGrupoData::Mes;
    largura = 1;
    return TGrupoData::Literal;
}

// Date in the letter format (DD, MM, YYYY, YY; other characters as they stand): as many
// characters as the format.
QChar* EscreverData(QChar* o, const QString& formato, const QDate& data)
{
    int ano = 0, mes = 0, dia = 0;
    data.getDate(&ano, &mes, &dia);
    const qsizetype n = formato.size();
    for (qsizetype i = 0; i < n;) {
        int largura = 1;
        switch (GrupoData(formato, i, largura)) {
        case TGrupoData::Ano4: o = Digitos(o, ano, 4); break;
        case TGrupoData::Ano2: o = Digitos(o, ano % 100, 2); break;
        case TGrupoData::Dia: o = Digitos(o, dia, 2); break;
        case TGrupoData::Mes: o = Digitos(o, mes, 2); break;
        case TGrupoData::Literal: *o++ = formato[i]; break;
        }
        i += largura;
    }
    return o;
}

bool LerDigitos(QStringView t, qsizetype& pos, int largura, int& v)
{
    if (pos + largura > t.size())
        return false;
    v = 0;
    for (int i = 0; i < largura; ++i) {
        const char16_t c = t[pos + i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
    }
    pos += largura;
    return true;
}

} // namespace

QDate LerData(QStringView t, const QString& formato)
{
    int dia = 0, mes = 0, ano = 0;
    qsizetype pos = 0;
    const qsizetype n = formato.size();
    for (qsizetype i = 0; i < n;) {
        int largura = 1;
        bool ok = true;
        switch (GrupoData(formato, i, largura)) {
        case TGrupoData::Ano4: ok = LerDigitos(t, pos, 4, ano); break;
        case TGrupoData::Ano2:
            ok = LerDigitos(t, pos, 2, ano);
            ano += 2000;
            break;
        case TGrupoData::Dia: ok = LerDigitos(t, pos, 2, dia); break;
        case TGrupoData::Mes: ok = LerDigitos(t, pos, 2, mes); break;
        case TGrupoData::Literal:
            ok = pos < t.size() && t[pos] == formato[i];
            ++pos;
            break;
        }
        i += largura;
        if (!ok)
            return QDate();
    }
    return pos == t.size() ? QDate(ano, mes, dia) : QDate();
}

std::optional<Decimal> LerNumero(QStringView texto)
{
    // the forms files carry ("-1.234,56", "1234,5", "12") read here in 64 bits; the rest
    // (a decimal point, more places than kept, 19 digits or more, anything odd) by Decimal::Parse
    const QStringView s = texto.trimmed();
    const qsizetype n = s.size();
    qsizetype i = 0;
    const bool negativo = n > 0 && s[0] == u'-';
    if (n > 0 && (s[0] == u'-' || s[0] == u'+'))
        ++i;
    qint64 inteiro = 0;
    int digitos = 0, noGrupo = 0, pontos = 0;
    for (; i < n && s[i] != u','; ++i) {
        const char16_t c = s[i].unicode();
        if (c >= u'0' && c <= u'9') {
            // 19 digits or more do not fit: counted before they are added
            if (++digitos > 18)
                return Decimal::Parse(texto);
            inteiro = inteiro * 10 + (c - u'0');
            ++noGrupo;
        } else if (c == u'.' && (pontos == 0 ? noGrupo >= 1 && noGrupo <= 3 : noGrupo == 3)) {
            ++pontos;   // thousands, "1.234.567"
            noGrupo = 0;
        } else {
            return Decimal::Parse(texto);
        }
    }
    if (digitos == 0 || (pontos > 0 && (i == n || noGrupo != 3)))
        return Decimal::Parse(texto);   // without a comma a dot is the decimal point
    static constexpr qint64 kPotencias[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    qint64 fracao = 0;
    int casas = 0;
    for (++i; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9' || ++casas > Decimal::Escala)
            return Decimal::Parse(texto);
        fracao = fracao * 10 + (c - u'0');
    }
    const Decimal::Bruto bruto = Decimal::Bruto(inteiro) * kPotencias[Decimal::Escala] + fracao * kPotencias[Decimal::Escala - casas];
    return Decimal::FromRaw(negativo ? -bruto : bruto);
}

namespace {

// Digits of |valor| rounded half away from zero to `decimais` places, without separator.
int DigitosNumero(const Decimal& valor, int decimais, char16_t* buf, int tamanhoBuf)
{
    static constexpr qint64 kPotencias[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    Decimal::Bruto b = valor.Raw();
    if (b < 0)
        b = -b;
    const qint64 div = kPotencias[Decimal::Escala - decimais];
    Decimal::Bruto q;
    if (b <= std::numeric_limits<qint64>::max()) {
        // 64-bit division for every amount a ledger holds; 128-bit only beyond
        q = qint64(b) / div;
        if ((qint64(b) % div) * 2 >= div)
            ++q;
    } else {
        q = b / div;
        if ((b % div) * 2 >= div)
            ++q;
    }
    int n = 0;
    while (q > Decimal::Bruto(UINT64_MAX) && n < tamanhoBuf) {
        buf[tamanhoBuf - 1 - n++] = char16_t(u'0' + int(q % 10));
        q /= 10;
    }
    // 64-bit arithmetic for the rest: far cheaper than 128-bit division per digit
    quint64 r = quint64(q);
    do {
        buf[tamanhoBuf - 1 - n++] = char16_t(u'0' + int(r % 10));
        r /= 10;
    } while (r > 0 && n < tamanhoBuf);
    while (n < decimais + 1 && n < tamanhoBuf)   // "0.05" -> "005"
        buf[tamanhoBuf - 1 - n++] = u'0';
    return n;
}

} // namespace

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
    if (!m_texto.isEmpty())
        Esvaziar(m_texto);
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
        m_data = LerData(QStringView(v).trimmed(), m_formatoData);
        if (!m_data.isValid())
            throw Exception(QStringLiteral("Data \"%1\" inválida para o %2!").arg(v, Identificacao()));
        break;
    }
}

void TColuna::SetAsInteger(qint64 v)
{
    if (m_tipo == TTipoColuna::Texto) {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        Esvaziar(m_texto);
        std::copy(buf, r.ptr, Reservar(m_texto, r.ptr - buf));   // the buffer kept: no allocation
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
    case TTipoColuna::Data: {
        if (m_formatoData.isEmpty())
            return QString();
        QString r(m_formatoData.size(), Qt::Uninitialized);
        EscreverData(r.data(), m_formatoData, m_data);
        return r;
    }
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
    QString r;
    Anexar(r, delimitado);
    return r;
}

void TColuna::Anexar(QString& d, bool delimitado) const
{
    const qsizetype inicio = d.size();
    QChar* o = Reservar(d, LarguraMaxima(delimitado));
    try {
        o = Escrever(o, delimitado);
    } catch (...) {
        d.resize(inicio);
        throw;
    }
    d.resize(o - d.constData());
}

qsizetype TColuna::LarguraMaxima(bool delimitado) const
{
    constexpr qsizetype kNumero = 50;   // sign, 38 digits, comma
    if (m_marcador)
        return m_texto.size();
    switch (m_tipo) {
    case TTipoColuna::Texto: return std::max<qsizetype>(m_texto.size(), delimitado ? 0 : m_tamanho);
    case TTipoColuna::Numero: return std::max<qsizetype>({kNumero, m_tamanho, m_textoNulo.size()});
    case TTipoColuna::Data: return std::max<qsizetype>(m_formatoData.size(), m_tamanho);
    }
    return 0;
}

QChar* TColuna::Escrever(QChar* o, bool delimitado) const
{
    if (m_marcador)
        return std::copy_n(m_texto.constData(), m_texto.size(), o);
    switch (m_tipo) {
    case TTipoColuna::Texto: {
        qsizetype n = m_texto.size();
        if (m_tamanho > 0 && n > m_tamanho) {
            if (!m_cortar)
                throw Exception(QStringLiteral("O texto \"%1\" não cabe no %2 (%3 posições)!")
                                    .arg(m_texto, Identificacao()).arg(m_tamanho));
            n = m_tamanho;
        }
        const qsizetype fill = delimitado ? 0 : std::max<qsizetype>(m_tamanho - n, 0);
        if (m_alinhamento == taDireita)
            o = std::fill_n(o, fill, m_preenchimento);
        o = std::copy_n(m_texto.constData(), n, o);
        if (m_alinhamento != taDireita)
            o = std::fill_n(o, fill, m_preenchimento);
        return o;
    }
    case TTipoColuna::Numero: {
        if (m_nulo && !m_textoNulo.isEmpty())
            return std::copy_n(m_textoNulo.constData(), m_textoNulo.size(), o);
        constexpr int kBuf = 48;
        char16_t buf[kBuf];
        const int n = DigitosNumero(m_numero, m_decimais, buf, kBuf);
        const QChar* digitos = reinterpret_cast<const QChar*>(buf + kBuf - n);
        const bool negativo = m_numero.Sign() < 0 && !(n > 0 && std::all_of(digitos, digitos + n, [](QChar c) { return c == u'0'; }));
        const int largura = n + (negativo ? 1 : 0);
        if (largura > m_tamanho && (!delimitado || m_tamanho > 0))
            throw Exception(QStringLiteral("O valor %1 não cabe no %2 (%3 posições)!")
                                .arg(m_numero.Round(m_decimais).ToString(m_decimais), Identificacao()).arg(m_tamanho));
        if (delimitado) {
            if (negativo)
                *o++ = QLatin1Char('-');
            o = std::copy_n(digitos, n - m_decimais, o);
            if (m_decimais > 0) {
                *o++ = QLatin1Char(',');
                o = std::copy_n(digitos + n - m_decimais, m_decimais, o);
            }
            return o;
        }
        if (negativo && m_preencher)
            *o++ = QLatin1Char('-');
        o = std::fill_n(o, m_tamanho - largura, m_preencher ? QLatin1Char('0') : QLatin1Char(' '));
        if (negativo && !m_preencher)
            *o++ = QLatin1Char('-');
        return std::copy_n(digitos, n, o);
    }
    case TTipoColuna::Data: {
        QChar* inicio = o;
        if (!m_nulo)
            o = EscreverData(o, m_formatoData, m_data);
        if (delimitado)
            return o;
        if (o - inicio > m_tamanho)
            return inicio + m_tamanho;
        return std::fill_n(o, m_tamanho - (o - inicio), QLatin1Char(' '));
    }
    }
    return o;
}

bool TColuna::LerTexto(QStringView texto)
{
    if (m_tipo == TTipoColuna::Texto) {
        Nutildb::CopiarTexto(m_texto, texto);
        m_nulo = false;
        return true;
    }
    const QStringView t = texto.trimmed();
    if (t.isEmpty()) {
        Clear();
        return true;
    }
    if (m_tipo == TTipoColuna::Numero) {
        const auto d = LerNumero(t);
        if (!d)
            return false;
        m_numero = *d;
    } else {
        m_data = LerData(t, m_formatoData);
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
    c->m_formatoData = formato.toUpper();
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
    QString linha;
    Anexar(linha, delimitador);
    return linha;
}

void TRecord::Anexar(QString& linha, const QString& delimitador) const
{
    // room for the whole record at once, then every field written in place
    const bool delimitado = !delimitador.isEmpty();
    qsizetype largura = delimitador.size() * qsizetype(m_campos.size());
    for (const auto& c : m_campos)
        largura += c->LarguraMaxima(delimitado);
    const qsizetype inicio = linha.size();
    QChar* o = Reservar(linha, largura);
    try {
        for (size_t i = 0; i < m_campos.size(); ++i) {
            if (delimitado && i > 0)
                o = std::copy_n(delimitador.constData(), delimitador.size(), o);
            o = m_campos[i]->Escrever(o, delimitado);
        }
    } catch (...) {
        linha.resize(inicio);
        throw;
    }
    linha.resize(o - linha.constData());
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
